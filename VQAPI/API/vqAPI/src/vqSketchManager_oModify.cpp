// The sketch manager's command-driven edits: fillet, chamfer, trim, extend
// and stretch. Each checks its arguments, clears the host document's
// selection, opens its undo record and runs the application's editing
// command with a prepared chain of input items; the command does the
// geometry. A refused argument ends the operation before anything is sent.
#include "vqSketchManager_o.h"
#include "vqCircleArc_o.h"
#include "vqCircle_o.h"
#include "vqCommandRun.h"
#include "vqDbObject.h"
#include "vqInfiniteLine_o.h"
#include "vqLine_o.h"
#include "vqPolyLine_o.h"
#include "vqRay_o.h"
#include "vqResBufHelper.h"
#include "vqSelectionManager_o.h"
#include "vqUtility.h"
#include <CJxDocument.h>
#include <CJxSelectionSet.h>
#include <CJxUserIO.h>
#include <CJxView.h>
#include <OdDb2dPolyline.h>
#include <OdDb3dPolyline.h>
#include <OdDbAlignedDimension.h>
#include <OdDbArc.h>
#include <OdDbCircle.h>
#include <OdDbEllipse.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbOrdinateDimension.h>
#include <OdDbRay.h>
#include <OdDbRotatedDimension.h>
#include <OdDbSpline.h>
#include <OdDbXline.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbHostAppServices.h>
#include <OdDbObjectIterator.h>
#include <OdDbPolyline.h>
#include <OdError.h>
#include <OdGeContext.h>
#include <OdGeExtents3d.h>
#include <cmath>
#include <memory>
#include <vqEntity.h>

namespace {

// Cross-casts an API object to its database side, but only when it is also an entity. Null and
// non-entity objects both give null, so callers test one result, and each decides whether null
// skips the item or refuses the call.
vqDbObject* dbObjectOf(vqObject* item)
{
  return item && dynamic_cast<vqEntity*>(item) ? dynamic_cast<vqDbObject*>(item) : nullptr;
}

// The static_casts further down rest on this type test: an object is cast to its concrete class
// only after its type value has matched. A null item matches no type.
bool isKind(vqObject* item, vqObjectType_e type) { return item && item->getVqType() == type; }

bool isStraight(vqObject* item)
{
  return isKind(item, vqLineType) || isKind(item, vqRayType) || isKind(item, vqInfiniteLineType);
}

// Whether the point lies on the curve object, by its own test; false for
// other kinds.
bool onCurve(vqObject* item, OdGePoint3d const& p)
{
  if (!item)
    return false;
  // The type value alone picks the concrete class for the static_cast, so a new case here must
  // name the class that reports that type.
  switch (item->getVqType()) {
  case vqLineType: return static_cast<vqLine_o*>(item)->IsPointOnCurve(p);
  case vqCircleType: return static_cast<vqCircle_o*>(item)->IsPointOnCurve(p);
  case vqCircleArcType: return static_cast<vqCircleArc_o*>(item)->IsPointOnCurve(p);
  case vqPolyLineType: return static_cast<vqPolyLine_o*>(item)->IsPointOnCurve(p);
  case vqRayType: return static_cast<vqRay_o*>(item)->IsPointOnCurve(p);
  case vqInfiniteLineType: return static_cast<vqInfiniteLine_o*>(item)->IsPointOnCurve(p);
  default: return false;
  }
}

// The index counts points, not values: index 2 reads values 6, 7 and 8. There is no range check
// here, so the list must have passed pointList and the index must be below size / 3.
OdGePoint3d pointAt(QList<double> const& values, int index)
{
  return OdGePoint3d(values.at(3 * index), values.at(3 * index + 1), values.at(3 * index + 2));
}

// Coordinates come as flat x, y, z triples. An empty list is refused too, so a list that passes
// holds at least one point and pointAt(values, 0) is valid.
bool pointList(QList<double> const& values) { return !values.isEmpty() && values.size() % 3 == 0; }

// Opens the object for reading. A failed open that throws and an object that is not an entity both
// end as a null pointer, so callers need one isNull test and no try block.
OdDbEntityPtr readEntity(vqDbObject* object)
{
  try {
    return OdDbEntity::cast(object->GetObjectPtr(false, false).get());
  } catch (const OdError&) {
    return OdDbEntityPtr();
  }
}

// A straight piece of a polyline holds the point: within the segment's box
// and at most 1e-10 from its line, measured square to it (the cross product
// divided by the segment's length, so that long segments are not held to a
// finer test than short ones).
bool onStraightSegment(double px, double py, double x1, double y1, double x2, double y2)
{
  // The distance test below measures to the endless line through both ends; this box keeps points
  // beyond the ends from passing.
  if (px < std::min(x1, x2) || px > std::max(x1, x2) || py < std::min(y1, y2) || py > std::max(y1, y2))
    return false;
  const double length = std::hypot(x2 - x1, y2 - y1);
  // Two coincident vertices give no direction and would make the division below divide by zero, so
  // such a segment holds only its own point.
  if (length == 0)
    return px == x1 && py == y1;
  // For the segment (0,0)-(3,4) the length is 5. The point (1.5, 2) gives -6 + 6 = 0 and is on it;
  // (1.5, 2.1) gives -6 + 6.3 = 0.3, and 0.3 / 5 = 0.06 is its true distance, far over the limit.
  return std::fabs((y1 - y2) * px + (x2 - x1) * py + (x1 * y2 - y1 * x2)) / length <= 1e-10;
}

} // namespace

// --- checks

bool vqSketchManager_o::CheckPointForFillet(vqObject* entity, OdGePoint3d& point)
{
  if (!entity)
    return false;
  // The accepted kinds are the ones onCurve can test. Any other kind, an ellipse or a spline for
  // instance, is refused whatever the point.
  switch (entity->getVqType()) {
  case vqLineType:
  case vqCircleType:
  case vqCircleArcType:
  case vqPolyLineType:
  case vqRayType:
  case vqInfiniteLineType: return onCurve(entity, point);
  default: return false;
  }
}

// Narrower than the fillet check: circles and arcs are refused before their geometry is looked at,
// since a chamfer here takes only straight objects and polylines.
bool vqSketchManager_o::CheckPointForChamfer(vqObject* entity, OdGePoint3d& point)
{
  if (!(isStraight(entity) || isKind(entity, vqPolyLineType)))
    return false;
  return onCurve(entity, point);
}

// A polyline pairs with a line or with another polyline, in either order. Rays and infinite lines
// pair with lines and with each other, but not with a polyline. Null matches no kind, so a pair
// with a null is refused.
bool vqSketchManager_o::CheckEntitiesForChamfer(vqObject* a, vqObject* b)
{
  const bool aPoly = isKind(a, vqPolyLineType);
  const bool bPoly = isKind(b, vqPolyLineType);
  return (aPoly && (isKind(b, vqLineType) || bPoly)) || (isKind(a, vqLineType) && bPoly) ||
         (isStraight(a) && isStraight(b));
}

// Pair i is made of entry i of both entity lists and point i of both point lists, so all four must
// agree: two pairs need two entities and six values on each side. The later per-pair checks index
// the lists without testing again and depend on this having passed.
bool vqSketchManager_o::CheckArraysForFillet(QList<double> const& points1, QList<vqObject*> const& entities1,
                                             QList<double> const& points2, QList<vqObject*> const& entities2)
{
  if (!pointList(points1) || !pointList(points2) || entities1.isEmpty() || entities1.size() != entities2.size())
    return false;
  if (points1.size() != points2.size() || points1.size() / 3 != entities1.size())
    return false;
  // A pair may name the same object twice only if it is a polyline, where two of its own segments
  // can meet. Two nulls in one pair are equal and no polyline, so they are refused here as well.
  for (int i = 0; i < entities1.size(); ++i)
    if (entities1.at(i) == entities2.at(i) && !isKind(entities1.at(i), vqPolyLineType))
      return false;
  return true;
}

// Matters only when both sides are the same polyline; any other pair passes at once. For one
// polyline, both points must lie on straight segments, which are rebuilt from the vertices and
// compared in x and y only.
bool vqSketchManager_o::CheckAllPointsForPLine(vqObject* a, vqObject* b, OdGePoint3d const& p1,
                                               OdGePoint3d const& p2)
{
  if (a != b || !isKind(a, vqPolyLineType))
    return true;
  vqPolyLine_o* polyline = static_cast<vqPolyLine_o*>(a);
  long n = 0;
  // With fewer than three vertices there are no two different segments with a corner between them.
  if (!polyline->GetVerticesCount(&n) || n < 3)
    return false;
  std::vector<bool> arc(size_t(n), false);
  for (long i = 0; i < n; ++i) {
    double angle = 0;
    bool ok = false;
    if (!polyline->GetSegmentAngle(i, &angle, &ok) || !ok)
      return false;
    // Segment j runs from vertex j to the next one. A non-zero angle marks it as an arc, and
    // onSome passes over it, so a pick on an arc segment does not count.
    arc[size_t(i)] = angle != 0;
  }
  bool closed = false;
  polyline->get_Closed(&closed);
  OdDbEntityPtr kit = readEntity(polyline);
  // Only the two planar polyline classes go on, as the test below ignores z. A 3D polyline, or an
  // entity that could not be opened, is refused.
  if (OdDbPolyline::cast(kit.get()).isNull() && OdDb2dPolyline::cast(kit.get()).isNull())
    return false;
  std::vector<OdGePoint2d> v(static_cast<size_t>(n));
  for (long i = 0; i < n; ++i) {
    bool ok = false;
    if (!polyline->GetVertexCoordinate(i, &v[size_t(i)].x, &v[size_t(i)].y, &ok) || !ok)
      return false;
  }
  // A closed polyline has one more segment, from the last vertex back to the first. With n = 4 it
  // has 4 segments, and the last one ends at vertex (3 + 1) % 4 = 0; an open one has 3 and never
  // wraps.
  const long segments = closed ? n : n - 1;
  auto onSome = [&](OdGePoint3d const& p) {
    for (long j = 0; j < segments; ++j) {
      if (arc[size_t(j)])
        continue;
      OdGePoint2d const& s = v[size_t(j)];
      OdGePoint2d const& e = v[size_t((j + 1) % n)];
      if (onStraightSegment(p.x, p.y, s.x, s.y, e.x, e.y))
        return true;
    }
    return false;
  };
  return onSome(p1) && onSome(p2);
}

namespace {

// Shared by fillet and chamfer, which differ only in the point check passed in. The lists must
// have passed CheckArraysForFillet, and pair must be below the number of entities.
template <class Check>
bool checkPairPoints(QList<double> const& points1, QList<vqObject*> const& entities1, QList<double> const& points2,
                     QList<vqObject*> const& entities2, int pair, Check check)
{
  OdGePoint3d p1 = pointAt(points1, pair);
  OdGePoint3d p2 = pointAt(points2, pair);
  // Both picks at one place, within the library's global tolerance, cannot tell the two sides
  // apart.
  if (p1.isEqualTo(p2, OdGeContext::gTol))
    return false;
  vqObject* a = entities1.at(pair);
  vqObject* b = entities2.at(pair);
  // With one polyline on both sides each point lies on both "entities", so the exclusive test
  // below could never pass; the segment test takes its place.
  if (a == b && isKind(a, vqPolyLineType))
    return vqSketchManager_o::CheckAllPointsForPLine(a, b, p1, p2);
  // Each point must lie on its own entity and not on the other, because the command receives bare
  // points and has to find the entity from them. For lines (0,0)-(10,0) and (0,0)-(0,10), the
  // picks (5,0) and (0,5) pass, while a pick at the shared corner (0,0) lies on both and is
  // refused.
  return check(a, p1) && !check(a, p2) && check(b, p2) && !check(b, p1);
}

} // namespace

bool vqSketchManager_o::CheckAllPointsForFillet(QList<double> const& points1, QList<vqObject*> const& entities1,
                                                QList<double> const& points2, QList<vqObject*> const& entities2,
                                                int pair)
{
  return checkPairPoints(points1, entities1, points2, entities2, pair, &CheckPointForFillet);
}

bool vqSketchManager_o::CheckAllPointsForChamfer(QList<double> const& points1, QList<vqObject*> const& entities1,
                                                 QList<double> const& points2, QList<vqObject*> const& entities2,
                                                 int pair)
{
  return checkPairPoints(points1, entities1, points2, entities2, pair, &CheckPointForChamfer);
}

// --- running the commands

void vqSketchManager_o::clearHostSelection()
{
  vqDocument_o* doc = GetvqDoc();
  vqSelectionManager* manager = nullptr;
  if (doc && doc->GetSelectionManager(&manager) && manager)
    manager->ClearSelections(vqSelectionSetType_Current);
  CJxDocument* host = doc ? doc->GetJXDocument() : nullptr;
  CJxUserIO* io = host ? host->GetJxUserIO() : nullptr;
  if (CJxSelectionSet* main = io ? io->GetJxMainSelection() : nullptr)
    main->Clear();
}

// The common last step of the edits: opens the undo record first, so that the command's changes
// come after it, then runs the chain. Callers finish their checks before this, so a refused call
// opens no undo record.
int vqSketchManager_o::runEditCommand(OdResBufPtr const& chain, CJxString const& label)
{
  vqDocument_o* doc = GetvqDoc();
  CJxDocument* host = doc ? doc->GetJXDocument() : nullptr;
  if (!host)
    return 0;
  StartUndoRecord(label);
  // Starts as a failure value, so a run that reports no outcome is not taken for success. The
  // result is 1 only when the command both ran and reported success.
  vqRunCommandError_e error = vqRunCommand_InvalidCommand;
  const int ran = vqCommandRun::runCommand(host, chain, true, &error, true);
  return ran && error == vqRunCommand_Succeeded ? 1 : 0;
}

// Gathers two pick points for each usable pair and sends them all in one command. The entities
// serve only for checking; the command itself gets points. A pair with a non-entity or a locked
// layer is skipped, while a null, an unreadable entity or a failed point check ends the whole
// call, even if earlier pairs were good.
int vqSketchManager_o::Fillet_Chamfer(QList<double> const& points1, QList<vqObject*> const& entities1,
                                      QList<double> const& points2, QList<vqObject*> const& entities2,
                                      QString command)
{
  if (!CheckArraysForFillet(points1, entities1, points2, entities2))
    return 0;
  // The array checks come first, so a call refused by them leaves the user's selection alone. A
  // refusal inside the loop below comes after the clearing.
  clearHostSelection();
  const int n = entities1.size();
  // The exact command name decides which rules apply; any other text is checked as a chamfer. Only
  // the chamfer also restricts which kinds may be paired.
  const bool fillet = command == QLatin1String("_FILLET");
  vqDocument_o* doc = GetvqDoc();
  QList<OdGePoint3d> picks;
  for (int i = 0; i < n; ++i) {
    vqObject* a = entities1.at(i);
    vqObject* b = entities2.at(i);
    if (!a || !b)
      return 0;
    vqDbObject* oa = dbObjectOf(a);
    vqDbObject* ob = dbObjectOf(b);
    if (!oa || !ob)
      continue;
    if (oa->GetObjectId().isNull() || ob->GetObjectId().isNull())
      return 0;
    OdDbEntityPtr ea = readEntity(oa);
    OdDbEntityPtr eb = readEntity(ob);
    if (ea.isNull() || eb.isNull())
      return 0;
    if (doc && (doc->IsLayerLocked(ea->layer()) || doc->IsLayerLocked(eb->layer())))
      continue;
    const bool ok = fillet ? CheckAllPointsForFillet(points1, entities1, points2, entities2, i)
                           : CheckEntitiesForChamfer(a, b) &&
                               CheckAllPointsForChamfer(points1, entities1, points2, entities2, i);
    if (!ok)
      return 0;
    picks << pointAt(points1, i) << pointAt(points2, i);
  }
  // Reached with no picks when each pair was skipped, for example when all of them are on locked
  // layers.
  if (picks.isEmpty())
    return 0;
  // The form depends on the pairs given, not on those left: two pairs with one skipped still use
  // the "_M" form, with two picks.
  OdResBufPtr chain = n == 1 ? vqResBufHelper::create(command, picks)
                             : vqResBufHelper::create(command, QStringLiteral("_M"), picks, QString());
  return runEditCommand(chain, CJxString(L"Fillet_Chamfer"));
}

int vqSketchManager_o::FilletEntities(QList<double> const& points1, QList<vqObject*> const& entities1,
                                      QList<double> const& points2, QList<vqObject*> const& entities2)
{
  return Fillet_Chamfer(points1, entities1, points2, entities2, QStringLiteral("_FILLET"));
}

int vqSketchManager_o::ChamferEntities(QList<double> const& points1, QList<vqObject*> const& entities1,
                                       QList<double> const& points2, QList<vqObject*> const& entities2)
{
  return Fillet_Chamfer(points1, entities1, points2, entities2, QStringLiteral("_CHAMFER"));
}

// Applies the command to a whole polyline through its "_P" option, with the polyline's first
// vertex as the pick. A null, an object of another class, one without an id, one whose layer
// cannot be read and one on a locked layer are all refused before the selection is cleared.
int vqSketchManager_o::Fillet_ChamferPolyLine(vqPolyLine* polyLine, QString const& command)
{
  vqPolyLine_o* polyline = dynamic_cast<vqPolyLine_o*>(polyLine);
  if (!polyline || polyline->GetObjectId().isNull())
    return 0;
  QString layer;
  vqDocument_o* doc = GetvqDoc();
  if (!polyline->get_Layer(&layer) || (doc && doc->IsLayerLocked(vqUtility::ConvertQStringToOdString(layer))))
    return 0;
  clearHostSelection();
  double x = 0, y = 0;
  bool ok = false;
  if (!polyline->GetVertexCoordinate(0, &x, &y, &ok) || !ok)
    return 0;
  OdResBufPtr chain = vqResBufHelper::create(command, QStringLiteral("_P"), OdGePoint3d(x, y, 0));
  return runEditCommand(chain, CJxString(L"Fillet_ChamferPolyLine"));
}

int vqSketchManager_o::FilletPolyLine(vqPolyLine* polyLine)
{
  return Fillet_ChamferPolyLine(polyLine, QStringLiteral("_FILLET"));
}

int vqSketchManager_o::ChamferPolyLine(vqPolyLine* polyLine)
{
  return Fillet_ChamferPolyLine(polyLine, QStringLiteral("_CHAMFER"));
}

// Tells whether an entity may take part in a trim or extend. With layerOnly it may be an edge,
// which has to be visible but is not changed; without it, it is a target, which must also be on an
// unlocked layer and of a kind the operation can change.
bool vqSketchManager_o::isValidEdit(vqObject* item, bool trim, bool layerOnly)
{
  vqDbObject* object = dbObjectOf(item);
  if (!object || object->GetObjectId().isNull())
    return false;
  OdDbEntityPtr entity = readEntity(object);
  if (entity.isNull() || entity->isErased() || !entity->database())
    return false;
  // An entity whose layer cannot be opened is no valid edit.
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(entity->layerId().openObject().get());
  if (layer.isNull() || layer->isOff() || layer->isFrozen())
    return false;
  if (layerOnly)
    return true;
  if (layer->isLocked())
    return false;
  OdDbEntity* e = entity.get();
  // Trimming takes closed curves too, such as a circle, since cutting a piece out of one leaves an
  // arc.
  if (trim)
    return OdDbLine::cast(e).get() || OdDbRay::cast(e).get() || OdDbXline::cast(e).get() || OdDbArc::cast(e).get() ||
           OdDbCircle::cast(e).get() || OdDbEllipse::cast(e).get() || OdDbPolyline::cast(e).get() ||
           OdDb2dPolyline::cast(e).get() || OdDb3dPolyline::cast(e).get() || OdDbSpline::cast(e).get();
  if (OdDbLine::cast(e).get() || OdDbRay::cast(e).get())
    return true;
  // Extending needs a free end. Arcs, ellipses and polylines have one only while open; other
  // curves, such as circles, splines and infinite lines, are refused here and do not reach the
  // dimension test below.
  if (OdDbCurve* curve = OdDbCurve::cast(e).get()) {
    if (OdDbArc::cast(e).get() || OdDbEllipse::cast(e).get() || OdDbPolyline::cast(e).get() ||
        OdDb2dPolyline::cast(e).get() || OdDb3dPolyline::cast(e).get())
      return !curve->isClosed();
    return false;
  }
  return OdDbAlignedDimension::cast(e).get() || OdDbRotatedDimension::cast(e).get() ||
         OdDbOrdinateDimension::cast(e).get();
}

// The edges reach the command through the document's main selection, and the places to cut or
// extend through the points. The targets are only checked and are not sent, so their number is not
// compared with the number of points.
int vqSketchManager_o::trimOrExtend(QList<vqObject*> const& edges, QList<vqObject*> const& targets,
                                    QList<double> const& points, bool trim)
{
  if (!pointList(points) || edges.isEmpty() || targets.isEmpty())
    return 0;
  // All targets are checked before the selection is touched, so a bad target leaves it as the user
  // had it.
  for (vqObject* item : targets)
    if (!isValidEdit(item, trim, false))
      return 0;
  clearHostSelection();
  vqDocument_o* doc = GetvqDoc();
  CJxDocument* host = doc ? doc->GetJXDocument() : nullptr;
  CJxUserIO* io = host ? host->GetJxUserIO() : nullptr;
  CJxSelectionSet* main = io ? io->GetJxMainSelection() : nullptr;
  if (!main)
    return 0;
  // The edges go into the document's selection, where the command takes
  // them as its cutting edges or boundaries.
  for (vqObject* item : edges) {
    // The edges are checked while they are being added, so a bad one has to clear those already
    // selected. A locked layer is fine for an edge. The check also guarantees that dbObjectOf
    // below is not null.
    if (!isValidEdit(item, trim, true)) {
      clearHostSelection();
      return 0;
    }
    main->Add(dbObjectOf(item)->GetObjectId());
  }
  QList<OdGePoint3d> picks;
  for (int i = 0; i < points.size() / 3; ++i)
    picks << pointAt(points, i);
  OdResBufPtr chain = vqResBufHelper::create(trim ? QStringLiteral("_TRIM") : QStringLiteral("_EXTEND"), picks,
                                             QString());
  const int done = runEditCommand(chain, CJxString(trim ? L"TrimEntities" : L"ExtendEntities"));
  // The edges were put into the selection only for the command, so they are taken out again
  // whether it succeeded or not.
  clearHostSelection();
  return done;
}

int vqSketchManager_o::TrimEntities(QList<vqObject*> const& edges, QList<vqObject*> const& targets,
                                    QList<double> const& points)
{
  return trimOrExtend(edges, targets, points, true);
}

int vqSketchManager_o::ExtendEntities(QList<vqObject*> const& edges, QList<vqObject*> const& targets,
                                      QList<double> const& points)
{
  return trimOrExtend(edges, targets, points, false);
}

// Builds the rectangle whose opposite corners are p1 and p2, with sides along the view's axes, so
// it matches a window drawn on screen even in a turned view. Without a view the world axes are
// used. The points must not be references into corners, which is cleared before they are stored.
void MakeRect(OdArray<OdGePoint3d>& corners, OdGePoint3d const& p1, OdGePoint3d const& p2, CJxView const* view)
{
  const OdGeMatrix3d toView = view ? view->worldToEyeTransform() : OdGeMatrix3d::kIdentity;
  const OdGeMatrix3d toWorld = toView.inverse();
  OdGePoint3d a = p1, b = p2;
  a.transformBy(toView);
  b.transformBy(toView);
  // In view coordinates each missing corner takes x from one point and y from the other. With an
  // identity view, (0,0,0) and (4,3,0) give (0,3,0) and (4,0,0).
  OdGePoint3d c2(a.x, b.y, b.z), c4(b.x, a.y, a.z);
  c2.transformBy(toWorld);
  c4.transformBy(toWorld);
  corners.clear();
  // The order p1, c2, p2, c4 goes round the outline; with p1 and p2 next to each other the polygon
  // would cross itself.
  corners.push_back(p1);
  corners.push_back(c2);
  corners.push_back(p2);
  corners.push_back(c4);
}

bool vqSketchManager_o::anythingSelected(int mode, OdArray<OdGePoint3d> points)
{
  // A working set of the document selects by the entities' geometry as a
  // pick of the user would, quietly, and goes when the test is done; the
  // user's previous selection stays what it was.
  vqDocument_o* doc = GetvqDoc();
  CJxDocument* host = doc ? doc->GetJXDocument() : nullptr;
  CJxUserIO* io = host ? host->GetJxUserIO() : nullptr;
  if (!io)
    return false;
  std::unique_ptr<CJxSelectionSet> set(host->CreateSelectionSet(false, false));
  if (!set)
    return false;
  // Saved before the test selection and put back after it, since the selection call may replace
  // the previous set.
  const OdArray<OdDbObjectId> previous = io->GetPreviousSelectionSet();
  io->SetIsPrintSelectResults(false);
  const int result = io->DoSSGet(CJxUserIO::_SelectMode(mode), set.get(), 0, CJxString(), CJxString(), nullptr,
                                 &points, false, 0, nullptr);
  io->SetIsPrintSelectResults(true);
  io->SetPreviousSelectionSet(previous);
  // Both are needed: the call has to return 5100, and the set has to hold something.
  return result == 5100 && set->GetLength() != 0;
}

// The entities only decide whether the call goes ahead: at least one must be readable and on an
// unlocked layer. What is stretched is whatever the command finds at the corners, of which only
// the first point of each list is used. Temporary-entity mode is refused.
int vqSketchManager_o::StretchEntities(double dx, double dy, double dz, QList<vqObject*> const& entities,
                                       QList<double> const& corner1, QList<double> const& corner2)
{
  bool temporary = false;
  if (vqApplication_o* app = vqApplication_o::GetVqApplication())
    app->get_TemporaryEntityMode(&temporary);
  if (temporary || entities.isEmpty() || !pointList(corner1) || !pointList(corner2))
    return 0;
  vqDocument_o* doc = GetvqDoc();
  CJxDocument* host = doc ? doc->GetJXDocument() : nullptr;
  if (!host)
    return 0;
  int counted = 0;
  for (vqObject* item : entities) {
    // A null ends the call, while an object that is not an entity is merely not counted.
    if (!item)
      return 0;
    vqDbObject* object = dbObjectOf(item);
    if (!object)
      continue;
    OdDbEntityPtr entity = readEntity(object);
    if (!entity.isNull() && !doc->IsLayerLocked(entity->layer()))
      ++counted;
  }
  if (counted == 0)
    return 0;
  clearHostSelection();
  CJxView* view = host->GetActiveJxView();
  const OdGePoint3d p1 = pointAt(corner1, 0);
  const OdGePoint3d p2 = pointAt(corner2, 0);
  const OdGePoint3d displacement(dx, dy, dz);
  OdResBufPtr chain;
  // Only x and y are compared. Corners (2,3,0) and (2,3,5) span no window and are handled as a
  // single pick at the first one.
  if (p1.x != p2.x || p1.y != p2.y) {
    OdArray<OdGePoint3d> corners;
    MakeRect(corners, p1, p2, view);
    // The same polygon is tried first on a working set, so the command is not started, and no undo
    // record opened, when it would find nothing to stretch.
    if (!anythingSelected(CJxUserIO::eSelectCrossingPolygon, corners))
      return 0;
    QList<OdGePoint3d> polygon;
    for (OdGePoint3d const& p : corners)
      polygon << p;
    chain = vqResBufHelper::create(QStringLiteral("_STRETCH"), QStringLiteral("_CP"), polygon, QString(), QString(),
                                   QStringLiteral("_D"), displacement);
  } else {
    // A pick at the point within the pick box.
    OdArray<OdGePoint3d> at;
    at.push_back(p1);
    if (!anythingSelected(CJxUserIO::eSelectPoint, at))
      return 0;
    // The displacement goes in after "_D" as one vector, as in the polygon form, so no base point
    // and second point are needed.
    chain = vqResBufHelper::create(QStringLiteral("_STRETCH"), p1, QString(), QStringLiteral("_D"), displacement);
  }
  return runEditCommand(chain, CJxString(L"StretchEntities"));
}
