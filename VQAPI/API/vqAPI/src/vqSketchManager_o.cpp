#include "vqSketchManager_o.h"
#include "vqSketchManager_oMake.h"
#include "vqCircleArc_o.h"
#include "vqCircle_o.h"
#include "vqDbObject.h"
#include "vqLine_o.h"
#include "vqEllipseArc_o.h"
#include "vqInfiniteLine_o.h"
#include "vqPoint_o.h"
#include "vqPolyLine3D_o.h"
#include "vqPolyLine_o.h"
#include "vqSpline_o.h"
#include "vqRay_o.h"
#include "vqUtility.h"
#include <OdDbArc.h>
#include <OdDbCircle.h>
#include <OdDbEllipse.h>
#include <OdDbLayout.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdDb3dPolyline.h>
#include <OdDb3dPolylineVertex.h>
#include <OdDbPoint.h>
#include <OdDbPolyline.h>
#include <OdDbSpline.h>
#include <OdDbRay.h>
#include <OdDbXline.h>
#include <OdError.h>
#include <OdGeExtents3d.h>
#include <OdResBuf.h>
#include <vqMathPoint.h>
#include <vqSelectionFilter.h>
#include "vqSelectionFilter_o.h"
#include <cmath>

namespace {

// Radii at or below this are refused; the comparison refuses NaN too.
const double kMinRadius = 1e-10;

// The angle from the x axis to v, counter-clockwise about the z axis, in
// [0, 2 pi).
double angleFromXAxis(OdGeVector3d const& v)
{
  const double l = v.length();
  if (!(l > 0))
    return 0;
  const double a = std::acos(std::max(-1.0, std::min(1.0, v.x / l)));
  return v.y < 0 ? 6.283185307179586 - a : a;
}

const double kFullTurn = 6.283185307179586;

// The unit vector of (h.y, -h.x, 0), the half axis turned a quarter
// clockwise in the XY plane; zero for a zero half axis.
OdGeVector3d across(OdGeVector3d const& h)
{
  const OdGeVector3d v(h.y, -h.x, 0);
  const double l = v.length();
  return l > 1e-10 ? v * (1.0 / l) : OdGeVector3d(0, 0, 0);
}

OdGeVector3d crossOf(OdGeVector3d const& a, OdGeVector3d const& b)
{
  return OdGeVector3d(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

double dotOf(OdGeVector3d const& a, OdGeVector3d const& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The circle through three points: its centre, radius and the unit normal
// about which the points run in their order; false for points on one line
// or coinciding.
bool circleThrough(OdGePoint3d const& p1, OdGePoint3d const& p2, OdGePoint3d const& p3, OdGePoint3d& centre,
                   double& radius, OdGeVector3d& normal)
{
  const OdGeVector3d a = p1 - p3, b = p2 - p3;
  const OdGeVector3d n = crossOf(a, b);
  const double nn = dotOf(n, n);
  if (!(nn > 1e-20 * dotOf(a, a) * dotOf(b, b)) || p1.isEqualTo(p2) || p2.isEqualTo(p3) || p1.isEqualTo(p3))
    return false;
  centre = p3 + crossOf(b * dotOf(a, a) - a * dotOf(b, b), n) * (0.5 / nn);
  radius = centre.distanceTo(p1);
  const OdGeVector3d turn = crossOf(p2 - p1, p3 - p2);
  normal = turn * (1.0 / turn.length());
  return true;
}

} // namespace

bool vqSketchManager_o::OfAnotherDrawing(OdDbEntity const* entity, OdDbDatabase const* db)
{
  return entity->database() && entity->database() != db;
}

bool vqSketchManager_o::positionOf(vqMathPoint* point, OdGePoint3d& p)
{
  return point && point->GetPosition(&p.x, &p.y, &p.z) == 1;
}

vqSketchManager_o::vqSketchManager_o(vqObject* parent)
{
  setVqParent(parent);
  setVqType(vqSketchManagerType);
}

vqDocument_o* vqSketchManager_o::GetvqDoc()
{
  vqObject* parent = getVqParent();
  if (!parent || (parent->getVqType() != vqModelType && parent->getVqType() != vqSheetType))
    return nullptr;
  // The cast across to the parent's kit-object side is costly and asked for
  // several times by every insert: it is kept while the parent stays (the
  // manager is its parent's child and goes with it).
  if (parent != m_pCastParent) {
    m_pOwner = dynamic_cast<vqDbObject*>(parent);
    m_pCastParent = parent;
    m_pOwnDoc = nullptr;
  }
  if (!m_pOwner)
    return nullptr;
  // A parent that is a child of its document gives that document, which
  // outlives the parent and this manager: it is kept while the parent stays
  // under it. Another parent's answer (the active document) is asked anew.
  vqObject* above = parent->getVqParent();
  if (m_pOwnDoc && above == static_cast<vqObject*>(m_pOwnDoc))
    return m_pOwnDoc;
  vqDocument_o* doc = m_pOwner->GetvqDoc();
  m_pOwnDoc = doc && above == static_cast<vqObject*>(doc) ? doc : nullptr;
  return doc;
}

// A document over a drawing alone has no host document: its own drawing
// serves, so that such a document can be drawn into as well.
CJxDatabase* vqSketchManager_o::drawing()
{
  vqDocument_o* doc = GetvqDoc();
  return doc ? doc->GetJxDatabase() : nullptr;
}

// A sheet draws into its own layout's block, not into whichever layout the
// drawing names as its paper space. Once the sheet is removed, or its
// layout erased, it has no space: nothing is drawn elsewhere in its stead.
OdDbObjectId vqSketchManager_o::sheetSpaceId()
{
  if (!m_pOwner || m_pOwner->IsKitObjectGone())
    return OdDbObjectId();
  OdDbObjectId block, layout;
  try {
    OdDbObjectPtr object = m_pOwner->GetObjectPtr(false, false);
    if (OdDbBlockTableRecord* record = OdDbBlockTableRecord::cast(object.get()).get()) {
      block = record->objectId();
      layout = record->getLayoutId();
    } else if (OdDbLayout* own = OdDbLayout::cast(object.get()).get()) {
      block = own->getBlockTableRecordId();
      layout = own->objectId();
    }
  } catch (const OdError&) {
    return OdDbObjectId();
  }
  if (block.isNull() || block.isErased() || layout.isNull() || layout.isErased())
    return OdDbObjectId();
  return block;
}

// A sheet whose space is gone has no drawing to work in either: every
// operation of its manager, inserts, edits and queries alike, refuses.
CJxDatabase* vqSketchManager_o::GetDatabase()
{
  CJxDatabase* db = drawing();
  if (db && getVqParent()->getVqType() == vqSheetType && sheetSpaceId().isNull())
    return nullptr;
  return db;
}

OdDbBlockTableRecordPtr vqSketchManager_o::GetBlockTableRecord()
{
  CJxDatabase* db = drawing();
  if (!db)
    return OdDbBlockTableRecordPtr();
  const OdDbObjectId space =
    getVqParent()->getVqType() == vqModelType ? db->getModelSpaceId() : sheetSpaceId();
  OdDbObjectPtr record;
  try {
    if (space.isNull() || space.openObject(record, OdDb::kForWrite, false) != eOk)
      return OdDbBlockTableRecordPtr();
  } catch (const OdError&) {
    return OdDbBlockTableRecordPtr();
  }
  // A space is a block record of the kit's own class: known without a cast.
  OdDbObject* object = record.get();
  if (object && object->isA() == OdDbBlockTableRecord::desc())
    return OdDbBlockTableRecordPtr(static_cast<OdDbBlockTableRecord*>(object));
  return OdDbBlockTableRecord::cast(object);
}

void vqSketchManager_o::StartUndoRecord(CJxString const& label)
{
  if (vqDocument_o* doc = GetvqDoc())
    doc->StartUndoRecord(label);
}

int vqSketchManager_o::IsSame(vqSketchManager* other)
{
  return other && getVqParent() && other->getVqParent() == getVqParent();
}

// The drawing's extents as its header holds them (EXTMIN and EXTMAX), for a
// model's manager and a sheet's alike: nothing is measured here.
int vqSketchManager_o::GetBoundingBox(double* x1, double* y1, double* z1, double* x2, double* y2, double* z2)
{
  if (!x1 || !y1 || !z1 || !x2 || !y2 || !z2 || !getVqParent())
    return 0;
  CJxDatabase* db = GetDatabase();
  if (!db)
    return 0;
  const OdResBufPtr low = db->getSysVar(L"EXTMIN");
  const OdResBufPtr high = db->getSysVar(L"EXTMAX");
  if (low.isNull() || high.isNull())
    return 0;
  const OdGePoint3d min = low->getPoint3d(), max = high->getPoint3d();
  *x1 = min.x;
  *y1 = min.y;
  *z1 = min.z;
  *x2 = max.x;
  *y2 = max.y;
  *z2 = max.z;
  return 1;
}

// The space's live entities in the order it holds them, with their types,
// appended to what the lists hold; an active filter keeps the entities of
// its kit classes only.
int vqSketchManager_o::GetEntities(vqSelectionFilter* filter, QList<QString*> const& layerNames, QList<long>* types,
                                   QList<vqObject*>* entities)
{
  if (!types || !entities)
    return 0;
  bool active = false;
  vqSelectionFilter_o* classes = nullptr;
  if (filter && filter->get_Active(&active) && active) {
    classes = dynamic_cast<vqSelectionFilter_o*>(filter);
    if (!classes)
      return 0;
  }
  OdDbBlockTableRecordPtr space = GetBlockTableRecord();
  if (space.isNull())
    return 0;
  vqDocument_o* doc = GetvqDoc();
  std::vector<OdDbObjectId> found;
  // Without a class filter or layers, nothing of an entity is looked at
  // here: it is opened once, below, when its object is found.
  const bool looked = classes || !layerNames.isEmpty();
  for (OdDbObjectIteratorPtr it = space->newIterator(true, true, false); !it->done(); it->step(true, true)) {
    if (!looked) {
      found.push_back(it->objectId());
      continue;
    }
    OdDbEntityPtr entity = it->entity(OdDb::kForRead, false);
    // An active filter lets through only its own classes: one without
    // any lets nothing through.
    if (entity.isNull() || (classes && !classes->IsContains(entity->isA(), classes->getObjectFilter())))
      continue;
    if (!layerNames.isEmpty()) {
      const QString layer = vqUtility::ConvertOdStringToQString(entity->layer());
      bool listed = false;
      for (QString const* name : layerNames)
        listed = listed || (name && *name == layer);
      if (!listed)
        continue;
    }
    found.push_back(it->objectId());
  }
  space.release();
  types->reserve(types->size() + int(found.size()));
  entities->reserve(entities->size() + int(found.size()));
  for (OdDbObjectId const& id : found) {
    vqObjectType_e type = vqObjectUndefinedType;
    bool opened = false;
    vqObject* object = vqDocument_o::getVqObjectById(id, doc, type, opened);
    // An entity that doesn't open is left out, as the filtered walk does.
    if (!opened)
      continue;
    types->append(long(type));
    entities->append(object);
  }
  return 1;
}

// Read from the drawing's header directly: a look-up by name and a value
// object for every insert are not needed for one of the drawing's own.
double vqSketchManager_o::thicknessOf(CJxDatabase* db)
{
  return db ? db->getTHICKNESS() : 0.0;
}

void vqSketchManager_o::setDefaults(OdDbEntity& entity, CJxDatabase* db)
{
  entity.setDatabaseDefaults(db, true);
}

int vqSketchManager_o::InsertLine(double startX, double startY, double startZ, double endX, double endY,
                                  double endZ, vqLine** line)
{
  // The label is made once: an add-in draws lines by the thousand.
  static const CJxString label(L"InsertLine");
  return insertMade<vqLine_o>(line, label, [&](CJxDatabase* db) {
    OdDbLinePtr entity = OdDbLine::createObject();
    setDefaults(*entity, db);
    entity->setThickness(thicknessOf(db));
    entity->setStartPoint(OdGePoint3d(startX, startY, startZ));
    entity->setEndPoint(OdGePoint3d(endX, endY, endZ));
    return entity;
  });
}

int vqSketchManager_o::insertCircle(OdGePoint3d const& center, double radius, CJxString const& label,
                                    vqCircle** circle)
{
  return insertMade<vqCircle_o>(circle, label, [&](CJxDatabase* db) {
    OdDbCirclePtr entity = OdDbCircle::createObject();
    setDefaults(*entity, db);
    entity->setThickness(thicknessOf(db));
    entity->setCenter(center);
    entity->setRadius(radius);
    return entity;
  });
}

int vqSketchManager_o::InsertCircle(double centerX, double centerY, double centerZ, double radius, vqCircle** circle)
{
  if (!circle)
    return 0;
  *circle = nullptr;
  if (!(radius > kMinRadius))
    return 0;
  return insertCircle(OdGePoint3d(centerX, centerY, centerZ), radius, CJxString(L"InsertCircle"),
                      circle);
}

int vqSketchManager_o::InsertCircleByDiameter(double centerX, double centerY, double centerZ, double diameter,
                                              vqCircle** circle)
{
  if (!circle)
    return 0;
  *circle = nullptr;
  const double radius = diameter * 0.5;
  if (!(radius > kMinRadius))
    return 0;
  return insertCircle(OdGePoint3d(centerX, centerY, centerZ), radius,
                      CJxString(L"InsertCircleByDiameter"), circle);
}

int vqSketchManager_o::insertArc(OdGePoint3d const& center, double radius, double startAngle, double endAngle,
                                 CJxString const& label, vqCircleArc** arc)
{
  return insertMade<vqCircleArc_o>(arc, label, [&](CJxDatabase* db) {
    OdDbArcPtr entity = OdDbArc::createObject();
    setDefaults(*entity, db);
    entity->setThickness(thicknessOf(db));
    entity->setCenter(center);
    entity->setRadius(radius);
    entity->setStartAngle(startAngle);
    entity->setEndAngle(endAngle);
    return entity;
  });
}

// Only a negative radius is refused here; whatever else the kit will not
// take as a radius (none, NaN) it refuses itself.
int vqSketchManager_o::InsertArc(double centerX, double centerY, double centerZ, double radius, double startAngle,
                                 double endAngle, vqCircleArc** arc)
{
  if (!arc)
    return 0;
  *arc = nullptr;
  if (0 > radius)
    return 0;
  return insertArc(OdGePoint3d(centerX, centerY, centerZ), radius, startAngle, endAngle, CJxString(L"InsertArc"),
                   arc);
}

// The radius is the first point's distance from the centre; the second
// point gives only the direction of the end.
int vqSketchManager_o::InsertArcByCenter2Points(QList<double> const& centerPoint, QList<double> const& firstPoint,
                                                QList<double> const& secondPoint, vqCircleArc** arc)
{
  if (!arc)
    return 0;
  *arc = nullptr;
  if (centerPoint.size() < 3 || firstPoint.size() < 3 || secondPoint.size() < 3)
    return 0;
  const OdGePoint3d c(centerPoint[0], centerPoint[1], centerPoint[2]);
  const OdGePoint3d first(firstPoint[0], firstPoint[1], firstPoint[2]);
  const OdGePoint3d second(secondPoint[0], secondPoint[1], secondPoint[2]);
  return insertArcByCentre(c, first, second, CJxString(L"InsertArcByCenter2Points"), arc);
}

int vqSketchManager_o::InsertPoint(double pointX, double pointY, double pointZ, vqPoint** point)
{
  return insertMade<vqPoint_o>(point, CJxString(L"InsertPoint"), [&](CJxDatabase* db) {
    OdDbPointPtr entity = OdDbPoint::createObject();
    setDefaults(*entity, db);
    entity->setPosition(OdGePoint3d(pointX, pointY, pointZ));
    entity->setThickness(thicknessOf(db));
    return entity;
  });
}

// Two coincident points give no direction: such a ray or line would be
// drawn along whatever the kit keeps, so it is refused. The direction is
// made a unit vector, as the kit's unit direction and drawing files hold
// it: readers take the stored vector as it is.
template <class T, class K, class Out>
int vqSketchManager_o::insertUnbounded(OdGePoint3d const& base, OdGePoint3d const& through, CJxString const& label,
                                       Out** out)
{
  if (!out)
    return 0;
  *out = nullptr;
  if (base.isEqualTo(through))
    return 0;
  return insertMade<T>(out, label, [&](CJxDatabase* db) {
    OdSmartPtr<K> entity = K::createObject();
    setDefaults(*entity, db);
    entity->setBasePoint(base);
    const OdGeVector3d direction = through - base;
    entity->setUnitDir(direction * (1.0 / direction.length()));
    return entity;
  });
}

int vqSketchManager_o::InsertRay(double startX, double startY, double startZ, double throughX, double throughY,
                                 double throughZ, vqRay** ray)
{
  return insertUnbounded<vqRay_o, OdDbRay>(OdGePoint3d(startX, startY, startZ), OdGePoint3d(throughX, throughY, throughZ),
                                           CJxString(L"InsertRay"), ray);
}

int vqSketchManager_o::InsertInfiniteLine(double x1, double y1, double z1, double x2, double y2, double z2,
                                          vqInfiniteLine** line)
{
  return insertUnbounded<vqInfiniteLine_o, OdDbXline>(OdGePoint3d(x1, y1, z1), OdGePoint3d(x2, y2, z2),
                                                      CJxString(L"InsertInfiniteLine"), line);
}

int vqSketchManager_o::insertEllipse(OdGePoint3d const& center, OdGeVector3d const& majorAxis, double ratio,
                                     double startAngle, double endAngle, CJxString const& label,
                                     vqEllipseArc** ellipse)
{
  return insertMade<vqEllipseArc_o>(ellipse, label, [&](CJxDatabase* db) {
    OdDbEllipsePtr entity = OdDbEllipse::createObject();
    setDefaults(*entity, db);
    // The kit refuses a zero axis and a ratio outside (0, 1]. The arc's
    // ends lie at the angles given from the major axis: the kit keeps
    // parameters, which differ from the angles off the axes.
    entity->set(center, OdGeVector3d(0, 0, 1), majorAxis, ratio);
    entity->setStartAngle(startAngle);
    entity->setEndAngle(endAngle);
    return entity;
  });
}

// P1 and P2 are the ends of one axis; the other half axis is the distance.
// The longer one is the major axis; a ratio below a hundredth is refused.
int vqSketchManager_o::InsertEllipseDistanceToOtherAxis(double x1, double y1, double x2, double y2, double distance,
                                                        vqEllipseArc** ellipse)
{
  if (!ellipse)
    return 0;
  *ellipse = nullptr;
  if ((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) == 0)
    return 0;
  const OdGeVector3d h((x2 - x1) / 2, (y2 - y1) / 2, 0);
  const double k = h.length() / distance;
  if (k > 100)
    return 0;
  const OdGePoint3d c((x1 + x2) / 2, (y1 + y2) / 2, 0);
  const bool along = k > 1;
  return insertEllipse(c, along ? h : across(h) * distance, along ? distance / h.length() : k, 0, kFullTurn,
                       CJxString(L"InsertEllipseDistanceToOtherAxis"), ellipse);
}

// An arc's parameters are measured from P1.
int vqSketchManager_o::InsertEllipseArcDistanceToOtherAxis(double x1, double y1, double x2, double y2,
                                                           double distance, double startAngle, double endAngle,
                                                           vqEllipseArc** ellipse)
{
  if (!ellipse)
    return 0;
  *ellipse = nullptr;
  const OdGeVector3d h((x2 - x1) / 2, (y2 - y1) / 2, 0);
  const double k = h.length() / distance;
  if (k > 100)
    return 0;
  const OdGePoint3d c((x1 + x2) / 2, (y1 + y2) / 2, 0);
  const bool along = k > 1;
  return insertEllipse(c, along ? h * -1.0 : across(h) * distance, along ? distance / h.length() : k, startAngle,
                       endAngle, CJxString(L"InsertEllipseArcDistanceToOtherAxis"), ellipse);
}

int vqSketchManager_o::InsertEllipseRotation(double x1, double y1, double x2, double y2, double rotation,
                                             vqEllipseArc** ellipse)
{
  if (!ellipse)
    return 0;
  *ellipse = nullptr;
  const OdGeVector3d h((x2 - x1) / 2, (y2 - y1) / 2, 0);
  return insertEllipse(OdGePoint3d((x1 + x2) / 2, (y1 + y2) / 2, 0), h, std::fabs(std::cos(rotation)), 0, kFullTurn,
                       CJxString(L"InsertEllipseRotation"), ellipse);
}

int vqSketchManager_o::InsertEllipseArcRotation(double x1, double y1, double x2, double y2, double rotation,
                                                double startAngle, double endAngle, vqEllipseArc** ellipse)
{
  if (!ellipse)
    return 0;
  *ellipse = nullptr;
  const OdGeVector3d h((x2 - x1) / 2, (y2 - y1) / 2, 0);
  return insertEllipse(OdGePoint3d((x1 + x2) / 2, (y1 + y2) / 2, 0), h * -1.0, std::fabs(std::cos(rotation)),
                       startAngle, endAngle, CJxString(L"InsertEllipseArcRotation"), ellipse);
}

// x, y pairs, one vertex each, without bulges or widths.
int vqSketchManager_o::InsertPolyline2D(QList<double> const& coordinates, bool closed, vqPolyLine** polyline)
{
  if (!polyline)
    return 0;
  *polyline = nullptr;
  if (coordinates.isEmpty() || coordinates.size() % 2)
    return 0;
  return insertMade<vqPolyLine_o>(polyline, CJxString(L"InsertPolyline2D"), [&](CJxDatabase* db) {
    OdDbPolylinePtr entity = OdDbPolyline::createObject();
    setDefaults(*entity, db);
    for (int i = 0; i + 1 < coordinates.size(); i += 2)
      entity->addVertexAt(unsigned(i / 2), OdGePoint2d(coordinates[i], coordinates[i + 1]), 0.0, -1.0, -1.0);
    entity->setClosed(closed);
    return entity;
  });
}

// x, y, z triples, one vertex each. The polyline holds its vertices until
// it goes into the drawing, and takes them with it; a temporary one keeps
// them.
int vqSketchManager_o::InsertPolyline3D(QList<double> const& coordinates, bool closed, vqPolyLine3D** polyline)
{
  if (!polyline)
    return 0;
  *polyline = nullptr;
  if (coordinates.isEmpty() || coordinates.size() % 3)
    return 0;
  return insertMade<vqPolyLine3D_o>(polyline, CJxString(L"InsertPolyline3D"), [&](CJxDatabase* db) {
    OdDb3dPolylinePtr entity = OdDb3dPolyline::createObject();
    setDefaults(*entity, db);
    for (int i = 0; i + 2 < coordinates.size(); i += 3) {
      OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
      vertex->setPosition(OdGePoint3d(coordinates[i], coordinates[i + 1], coordinates[i + 2]));
      entity->appendVertex(vertex.get());
    }
    if (closed)
      entity->makeClosed();
    else
      entity->makeOpen();
    return entity;
  });
}

// A cubic spline through the fit points, repeated points taken once; a
// closed one ends where it starts and takes the start tangency at both
// ends.
int vqSketchManager_o::InsertSpline(QList<double> const& coordinates, bool closed, double startTangencyX,
                                    double startTangencyY, double startTangencyZ, double endTangencyX,
                                    double endTangencyY, double endTangencyZ, vqSpline** spline)
{
  if (!spline)
    return 0;
  *spline = nullptr;
  if (coordinates.size() < 6 || coordinates.size() % 3)
    return 0;
  std::vector<OdGePoint3d> fit;
  for (int i = 0; i + 2 < coordinates.size(); i += 3) {
    const OdGePoint3d p(coordinates[i], coordinates[i + 1], coordinates[i + 2]);
    if (fit.empty() || !p.isEqualTo(fit.back()))
      fit.push_back(p);
  }
  if (fit.size() < 2)
    return 0;
  const OdGeVector3d start(startTangencyX, startTangencyY, startTangencyZ);
  const OdGeVector3d end(endTangencyX, endTangencyY, endTangencyZ);
  return insertMade<vqSpline_o>(spline, CJxString(L"InsertSpline"), [&](CJxDatabase* db) {
    OdDbSplinePtr entity = OdDbSpline::createObject();
    setDefaults(*entity, db);
    if (closed && !fit.front().isEqualTo(fit.back()))
      fit.push_back(fit.front());
    entity->setFitData(fit, 3, 0.0, start, closed ? start : end);
    return entity;
  });
}

// The circle through three points, in the XY plane's orientation: its
// normal stays the default whatever plane the points span.
int vqSketchManager_o::InsertCircleBy3Points(vqMathPoint* firstPoint, vqMathPoint* secondPoint,
                                             vqMathPoint* thirdPoint, vqCircle** circle)
{
  OdGePoint3d p1, p2, p3, c;
  double r = 0;
  OdGeVector3d n;
  if (!positionOf(firstPoint, p1) || !positionOf(secondPoint, p2) || !positionOf(thirdPoint, p3) || !GetDatabase())
    return 0;
  if (!circleThrough(p1, p2, p3, c, r, n) || !circle)
    return 0;
  *circle = nullptr;
  if (!(r > kMinRadius))
    return 0;
  return insertCircle(c, r, CJxString(L"InsertCircleBy3Points"), circle);
}

// The arc from the first point through the second to the third; points
// that run clockwise seen from above give the arc from the third point to
// the first, which runs counter-clockwise through the second.
int vqSketchManager_o::InsertArcBy3Points(vqMathPoint* firstPoint, vqMathPoint* secondPoint,
                                          vqMathPoint* thirdPoint, vqCircleArc** arc)
{
  OdGePoint3d p1, p2, p3, c;
  double r = 0;
  OdGeVector3d n;
  if (!positionOf(firstPoint, p1) || !positionOf(secondPoint, p2) || !positionOf(thirdPoint, p3) || !GetDatabase())
    return 0;
  if (!circleThrough(p1, p2, p3, c, r, n) || !arc)
    return 0;
  *arc = nullptr;
  if (!(r > kMinRadius))
    return 0;
  double start = angleFromXAxis(p1 - c), end = angleFromXAxis(p3 - c);
  if (!OdGeVector3d(0, 0, 1).isEqualTo(n))
    std::swap(start, end);
  return insertArc(c, r, start, end, CJxString(L"InsertArcBy3Points"), arc);
}

int vqSketchManager_o::insertArcByCentre(OdGePoint3d const& c, OdGePoint3d const& first, OdGePoint3d const& second,
                                         CJxString const& label, vqCircleArc** arc)
{
  if (c.isEqualTo(first) || c.isEqualTo(second))
    return 0;
  const double radius = c.distanceTo(first);
  if (!(radius > kMinRadius))
    return 0;
  return insertArc(c, radius, angleFromXAxis(first - c), angleFromXAxis(second - c), label, arc);
}

int vqSketchManager_o::InsertArcByCenter2Points2(vqMathPoint* centerPoint, vqMathPoint* firstPoint,
                                                 vqMathPoint* secondPoint, vqCircleArc** arc)
{
  if (!arc)
    return 0;
  *arc = nullptr;
  OdGePoint3d c, first, second;
  if (!positionOf(centerPoint, c) || !positionOf(firstPoint, first) || !positionOf(secondPoint, second))
    return 0;
  return insertArcByCentre(c, first, second, CJxString(L"InsertArcByCenter2Points2"), arc);
}
