/*
 * Gives view table records and viewport entities one common way to be read, copied, zoomed and
 * given a coordinate system. The methods that work on a whole view go through a plain View value:
 * read fills it from either class, the method changes it, and write stores it back through that
 * class's own setters. worldToEye and zoomExtents share eyeOf, so a box measured in eye
 * coordinates matches the matrix callers receive. No state is kept between calls, and an object of
 * neither class is refused with false or, from worldToEye, a default matrix.
 */
#include "OdAbstractViewPE.h"
#include "OdDbAbstractViewTableRecord.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbDatabase.h"
#include "OdDbEntity.h"
#include "OdDbObjectIterator.h"
#include "OdDbViewport.h"
#include "OdDbViewportTableRecord.h"
#include <cmath>

namespace {

// The parts of a view the protocol reads and writes.
struct View {
  OdGePoint3d target;
  OdGeVector3d direction{0, 0, 1};
  double twist = 0;
  OdGePoint2d center;
  double height = 1, width = 1;
  double lens = 50, front = 0, back = 0;
  OdInt16 mode = 0;
  OdDb::RenderMode render = OdDb::k2DOptimized;
};

// Returns false and leaves v alone for a null pointer or an object of another class, since both
// casts then give null.
bool read(const OdRxObject* object, View& v)
{
  if (auto r = dynamic_cast<const OdDbAbstractViewTableRecord*>(object)) {
    v.target = r->target();
    v.direction = r->viewDirection();
    v.twist = r->viewTwist();
    v.center = r->centerPoint();
    v.height = r->height();
    v.width = r->width();
    v.lens = r->lensLength();
    v.front = r->frontClipDistance();
    v.back = r->backClipDistance();
    v.mode = r->viewMode();
    v.render = r->renderMode();
    return true;
  }
  if (auto p = dynamic_cast<const OdDbViewport*>(object)) {
    v.target = p->viewTarget();
    v.direction = p->viewDirection();
    v.twist = p->twistAngle();
    v.center = p->viewCenter();
    v.height = p->viewHeight();
    // The view width follows from the viewport's own shape: a view height of 10 in a viewport 4
    // wide and 2 high gives 10 * 4 / 2 = 20. Without a positive height the division is avoided and
    // the view counts as square.
    v.width = p->height() > 0 ? p->viewHeight() * p->width() / p->height() : p->viewHeight();
    v.lens = p->lensLength();
    v.front = p->frontClipDistance();
    v.back = p->backClipDistance();
    v.render = p->renderMode();
    return true;
  }
  return false;
}

// A viewport configuration's width is kept against its height as its
// shape; a named view's is its own.
bool write(OdRxObject* object, const View& v, bool keepShape)
{
  if (auto r = dynamic_cast<OdDbAbstractViewTableRecord*>(object)) {
    const bool config = dynamic_cast<OdDbViewportTableRecord*>(object) != nullptr;
    double width = v.width;
    double height = v.height;
    // The record's old proportions win, and the view grows until the requested area fits. With an
    // old size of 2 by 1 and a request 10 wide and 3 high, the aspect is 2, the height becomes
    // max(3, 10 / 2) = 5 and the width 10. This must run before the setters below overwrite the
    // old size.
    if (config && keepShape && r->height() > 0 && r->width() > 0) {
      const double aspect = r->width() / r->height();
      height = std::max(v.height, v.width / aspect);
      width = height * aspect;
    }
    r->setTarget(v.target);
    r->setViewDirection(v.direction);
    r->setViewTwist(v.twist);
    r->setCenterPoint(v.center);
    r->setHeight(height);
    r->setWidth(width);
    r->setLensLength(v.lens);
    r->setFrontClipDistance(v.front);
    r->setBackClipDistance(v.back);
    r->setViewMode(v.mode);
    r->setRenderMode(v.render);
    return true;
  }
  if (auto p = dynamic_cast<OdDbViewport*>(object)) {
    double height = v.height;
    // Only a height is stored here, so it is raised until the requested width fits too: 20 wide
    // and 5 high in a 4 by 2 viewport gives max(5, 20 * 2 / 4) = 10.
    if (p->height() > 0 && p->width() > 0)
      height = std::max(v.height, v.width * p->height() / p->width());
    p->setViewTarget(v.target);
    p->setViewDirection(v.direction);
    p->setTwistAngle(v.twist);
    p->setViewCenter(v.center);
    p->setViewHeight(height);
    p->setLensLength(v.lens);
    p->setRenderMode(v.render);
    return true;
  }
  return false;
}

// Builds the world to eye matrix: its rows are the screen's right, up and towards-the-viewer axes,
// and the target lands on the eye origin.
OdGeMatrix3d eyeOf(const View& v)
{
  OdGeVector3d z = v.direction;
  if (z.isZeroLength())
    z = OdGeVector3d(0, 0, 1);
  z.normalize();
  // Right is perpendicular to world Z and the view direction. Looking straight along Z that cross
  // product would have no length to normalize, so world X stands in. For direction (0, -1, 0) it
  // gives x = (1, 0, 0) and then y = (0, 0, 1).
  OdGeVector3d x = std::fabs(z.x) < 1e-12 && std::fabs(z.y) < 1e-12 ? OdGeVector3d(1, 0, 0)
                                                                      : OdGeVector3d(0, 0, 1).crossProduct(z);
  x.normalize();
  OdGeVector3d y = z.crossProduct(x);
  const double c = std::cos(v.twist), s = std::sin(v.twist);
  // The twist turns the picture counterclockwise: at 90 degrees xt = -y and yt = x, so what lay to
  // the right now points up.
  const OdGeVector3d xt = x * c - y * s, yt = x * s + y * c;
  OdGeMatrix3d m;
  const OdGeVector3d rows[3] = {xt, yt, z};
  const OdGeVector3d t(v.target.x, v.target.y, v.target.z);
  for (int r = 0; r < 3; ++r) {
    m.entry[r][0] = rows[r].x;
    m.entry[r][1] = rows[r].y;
    m.entry[r][2] = rows[r].z;
    // Subtracts the target's own coordinate along each axis, which is what moves it to the origin.
    m.entry[r][3] = -rows[r].dotProduct(t);
  }
  return m;
}

} // namespace

bool OdAbstractViewPE::isView(const OdRxObject* view)
{
  View v;
  return read(view, v);
}

bool OdAbstractViewPE::setView(OdRxObject* destination, const OdRxObject* source)
{
  View v;
  View d;
  // The read into d only checks that the destination is a supported class; its values are not
  // used.
  if (!read(source, v) || !read(destination, d))
    return false;
  return write(destination, v, false);
}

OdGeMatrix3d OdAbstractViewPE::worldToEye(const OdRxObject* view)
{
  View v;
  if (!read(view, v))
    return OdGeMatrix3d();
  return eyeOf(v);
}

// Fits the view around eyeBox, which must already be in this view's eye coordinates, or around
// model space when it is null. A factor above 1 leaves a margin: 1.1 makes the view ten percent
// larger than the box.
bool OdAbstractViewPE::zoomExtents(OdRxObject* view, const OdGeExtents3d* eyeBox, double factor)
{
  View v;
  // The negated test refuses NaN as well as zero and negative factors.
  if (!read(view, v) || !(factor > 0))
    return false;
  OdGeExtents3d box;
  if (eyeBox) {
    box = *eyeBox;
  } else {
    const OdDbObject* object = dynamic_cast<const OdDbObject*>(view);
    OdDbDatabase* db = object ? object->database() : nullptr;
    if (!db)
      return false;
    const OdGeMatrix3d eye = eyeOf(v);
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
    if (model.isNull())
      return false;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject().get());
      OdGeExtents3d one;
      // Entities that cannot be opened or have no usable extents are passed over, so one of them
      // does not stop the zoom.
      if (entity.isNull() || entity->getGeomExtents(one) != eOk || !one.isValidExtents())
        continue;
      const OdGePoint3d a = one.minPoint(), b = one.maxPoint();
      // Each bit of i picks the low or high end of one axis, so i = 5 gives b.x, a.y, b.z. All
      // eight corners are needed because, once the box is rotated into the eye system, any of them
      // may be the outermost.
      for (int i = 0; i < 8; ++i)
        box.addPoint(eye * OdGePoint3d(i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z));
    }
  }
  // Nothing measurable was found, or the caller's box is empty; the view stays unchanged.
  if (!box.isValidExtents())
    return false;
  const double w = box.maxPoint().x - box.minPoint().x, h = box.maxPoint().y - box.minPoint().y;
  // The target moves into the plane of the view; the centre is then the
  // box's middle about it.
  v.center = OdGePoint2d((box.minPoint().x + box.maxPoint().x) / 2, (box.minPoint().y + box.maxPoint().y) / 2);
  // The small floor keeps a flat or single-point box from giving a view of zero size.
  v.width = std::max(w, 1e-9) * factor;
  v.height = std::max(h, 1e-9) * factor;
  return write(view, v, true);
}

// Gives the screen axes of the six standard views; x cross y points towards the viewer, as (0, -1,
// 0) does for the front view. For another kind it returns false and leaves x and y untouched.
bool OdAbstractViewPE::orthographicAxes(OdDb::OrthographicView kind, OdGeVector3d& x, OdGeVector3d& y)
{
  switch (kind) {
  case OdDb::kTopView: x = OdGeVector3d(1, 0, 0); y = OdGeVector3d(0, 1, 0); return true;
  case OdDb::kBottomView: x = OdGeVector3d(1, 0, 0); y = OdGeVector3d(0, -1, 0); return true;
  case OdDb::kFrontView: x = OdGeVector3d(1, 0, 0); y = OdGeVector3d(0, 0, 1); return true;
  case OdDb::kBackView: x = OdGeVector3d(-1, 0, 0); y = OdGeVector3d(0, 0, 1); return true;
  case OdDb::kLeftView: x = OdGeVector3d(0, -1, 0); y = OdGeVector3d(0, 0, 1); return true;
  case OdDb::kRightView: x = OdGeVector3d(0, 1, 0); y = OdGeVector3d(0, 0, 1); return true;
  default: return false;
  }
}

bool OdAbstractViewPE::setUcs(OdRxObject* view, OdDb::OrthographicView kind, OdDbDatabase*)
{
  OdGeVector3d x, y;
  // The kind is checked before the view is touched, so a refused call changes nothing.
  if (!orthographicAxes(kind, x, y))
    return false;
  if (auto r = dynamic_cast<OdDbAbstractViewTableRecord*>(view)) {
    r->setUcs(OdGePoint3d(), x, y);
    r->setOrthographicUcs(kind);
    return true;
  }
  if (auto p = dynamic_cast<OdDbViewport*>(view)) {
    p->setUcs(OdGePoint3d(), x, y);
    return true;
  }
  return false;
}
