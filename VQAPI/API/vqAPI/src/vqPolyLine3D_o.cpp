/*
 * Wraps a 3D polyline: its closed state and fit, access to its vertices, cutting and
 * straightening, and the curve queries. Reads open the polyline through polyline(false), while
 * edits hand a lambda to change(), which opens it for write and turns kit exceptions into 0. Two
 * index schemes are in use. Counting, reading, moving, inserting and splitting use placed
 * vertices, whereas RemoveVertex and Straighten count every record, fit vertices included. Edits
 * that move or insert a placed vertex finish with refit(), so that the fitted curve follows.
 */
#include "vqPolyLine3D_o.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <OdError.h>

namespace {

// Fit vertices are computed by the spline fit; simple and control vertices are the ones a user
// sets.
bool isPlaced(OdDb3dPolylineVertex const& v) { return v.vertexType() != OdDb::k3dFitVertex; }

// Lets a method set its flag and return in one expression, so that the two agree.
int flagged(bool* flag, int result)
{
  *flag = result != 0;
  return result;
}

} // namespace

vqPolyLine3D_o::vqPolyLine3D_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqPolyLine3DType);
}

vqPolyLine3D_o::vqPolyLine3D_o(vqObject* parent, OdSmartPtr<OdDb3dPolyline> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqPolyLine3DType);
}

OdDb3dPolylinePtr vqPolyLine3D_o::polyline(bool forWrite)
{
  // A vanished object gives null, which each caller turns into a result of 0.
  if (IsKitObjectGone())
    return OdDb3dPolylinePtr();
  // Reads see erased polylines too; changes open live ones only, and the
  // entity layer opens none on a locked layer for write.
  return OdDb3dPolyline::cast(GetObjectPtr(forWrite, !forWrite).get());
}

OdDbCurvePtr vqPolyLine3D_o::Curve() { return OdDbCurvePtr(polyline(false).get()); }

template <class Change>
int vqPolyLine3D_o::change(Change&& apply)
{
  try {
    OdDb3dPolylinePtr p = polyline(true);
    // The result is 1 only if the polyline opened for write and the lambda accepted the edit; a
    // lambda returns false to refuse an index or a vertex that would not open.
    return !p.isNull() && apply(*p) ? 1 : 0;
  } catch (const OdError&) {
    return 0;
  }
}

OdDb3dPolylineVertexPtr vqPolyLine3D_o::Placed::open(OdDb::OpenMode mode) const
{
  // An erased polyline's vertices were erased with it: reads open them.
  return held.isNull() ? OdDb3dPolylineVertex::cast(id.openObject(mode, mode == OdDb::kForRead).get()) : held;
}

std::vector<vqPolyLine3D_o::Placed> vqPolyLine3D_o::placed(OdDb3dPolyline const& polyline, bool placedOnly)
{
  // Keeps the polyline's own order, so a position in this list is the index the public methods
  // take.
  std::vector<Placed> vertices;
  for (OdDbObjectIteratorPtr it = polyline.vertexIterator(); !it->done(); it->step()) {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::cast(it->entity(OdDb::kForRead, true).get());
    if (v.isNull() || (placedOnly && !isPlaced(*v)))
      continue;
    const OdDbObjectId id = it->objectId();
    // A vertex with an id is remembered by the id alone, so the pointer opened here is let go and
    // does not stand in the way of a later open for write. A vertex without an id can be reached
    // again only through its pointer, so that is held instead.
    vertices.push_back(Placed{id, id.isNull() ? v : OdDb3dPolylineVertexPtr()});
  }
  return vertices;
}

void vqPolyLine3D_o::refit(OdDb3dPolyline& polyline)
{
  // A fit is derived from the control vertices and has to be computed anew when they change. A
  // simple polyline has none, and fitting it would turn it into something else.
  const OdDb::Poly3dType type = polyline.polyType();
  if (type != OdDb::k3dSimplePoly)
    polyline.splineFit(type, 0);
}

void vqPolyLine3D_o::startUndoRecord(CJxString const& label)
{
  // Without a document there is no undo history to mark, and the edit goes on regardless.
  if (vqDocument_o* doc = GetvqDoc())
    doc->StartUndoRecord(label);
}

int vqPolyLine3D_o::get_Closed(bool* closed)
{
  if (!closed)
    return 0;
  OdDb3dPolylinePtr p = polyline(false);
  if (p.isNull())
    return 0;
  *closed = p->isClosed();
  return 1;
}

int vqPolyLine3D_o::put_Closed(bool closed)
{
  return change([&](OdDb3dPolyline& p) {
    if (closed)
      p.makeClosed();
    else
      p.makeOpen();
    return true;
  });
}

int vqPolyLine3D_o::get_FitSmooth(vqPolyLine3DFitSmooth_e* fit)
{
  if (!fit)
    return 0;
  OdDb3dPolylinePtr p = polyline(false);
  if (p.isNull())
    return 0;
  const int type = int(p->polyType());
  // The kit's number is carried over as it stands, so only the three values the enumeration shares
  // with it, 0 to 2, are let through.
  if (type < 0 || type > 2)
    return 0;
  *fit = vqPolyLine3DFitSmooth_e(type);
  return 1;
}

int vqPolyLine3D_o::put_FitSmooth(vqPolyLine3DFitSmooth_e fit)
{
  const int type = int(fit);
  if (type < 0 || type > 2)
    return 0;
  return change([&](OdDb3dPolyline& p) {
    // Type 0 stands for no fit, which is reached by straightening; 1 and 2 are passed on as the
    // kit's spline types.
    if (type == 0)
      p.straighten();
    else
      p.splineFit(OdDb::Poly3dType(type), 0);
    return true;
  });
}

int vqPolyLine3D_o::GetVerticesCount(long* count)
{
  if (!count)
    return 0;
  *count = 0;
  // Fit vertices are left out: a spline over 4 control vertices reports 4, however many points the
  // fitted curve is drawn with. Valid indexes for GetVertexCoordinate then run from 0 to 3.
  try {
    OdDb3dPolylinePtr p = polyline(false);
    if (p.isNull())
      return 0;
    *count = long(placed(*p).size());
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqPolyLine3D_o::GetVertexCoordinate(long index, double* x, double* y, double* z, bool* success)
{
  if (!x || !y || !z || !success)
    return 0;
  *success = false;
  if (index < 0)
    return 0;
  try {
    OdDb3dPolylinePtr p = polyline(false);
    if (p.isNull())
      return 0;
    const std::vector<Placed> vertices = placed(*p);
    // Negative indexes were turned away above, so the conversion to an unsigned type cannot wrap.
    if (size_t(index) >= vertices.size())
      return 0;
    OdDb3dPolylineVertexPtr v = vertices[size_t(index)].open(OdDb::kForRead);
    if (v.isNull())
      return 0;
    // The coordinates are written only at this point; on each earlier exit they keep the caller's
    // values and *success is false.
    const OdGePoint3d at = v->position();
    *x = at.x;
    *y = at.y;
    *z = at.z;
    return flagged(success, 1);
  } catch (const OdError&) {
    return 0;
  }
}

int vqPolyLine3D_o::SetVertexCoordinate(long index, double x, double y, double z, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  if (index < 0)
    return 0;
  return flagged(success, change([&](OdDb3dPolyline& p) {
                   const std::vector<Placed> vertices = placed(p);
                   if (size_t(index) >= vertices.size())
                     return false;
                   OdDb3dPolylineVertexPtr v = vertices[size_t(index)].open(OdDb::kForWrite);
                   if (v.isNull())
                     return false;
                   v->setPosition(OdGePoint3d(x, y, z));
                   // Closes the vertex with its new position before the fit is computed from it.
                   v.release();
                   refit(p);
                   return true;
                 }));
}

// Inserts behind the placed vertex at index. A negative index is not refused as in the other
// methods but taken as 0, so -1 inserts after the first vertex.
int vqPolyLine3D_o::AddVertexAfter(long index, double x, double y, double z, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  if (index < 0)
    index = 0;
  return flagged(success, change([&](OdDb3dPolyline& p) {
                   const std::vector<Placed> vertices = placed(p);
                   // A temporary polyline's vertices have no ids to insert after.
                   if (size_t(index) >= vertices.size() || vertices[size_t(index)].id.isNull())
                     return false;
                   OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
                   vertex->setDatabaseDefaults(GetJxDatabase());
                   vertex->setPosition(OdGePoint3d(x, y, z));
                   // The id names the vertex to insert behind, so index 0 makes the new vertex the
                   // second one.
                   p.insertVertexAt(vertices[size_t(index)].id, vertex.get());
                   refit(p);
                   return true;
                 }));
}

int vqPolyLine3D_o::RemoveVertex(long index)
{
  if (index < 0)
    return 0;
  // On a fitted polyline an index here is not the one GetVertexCoordinate takes, since fit
  // vertices and placed ones are numbered together.
  return change([&](OdDb3dPolyline& p) {
    // Every vertex record counts, fit vertices included; the fit is left as
    // the edit leaves it.
    const std::vector<Placed> vertices = placed(p, false);
    if (size_t(index) >= vertices.size())
      return false;
    OdDb3dPolylineVertexPtr v = vertices[size_t(index)].open(OdDb::kForWrite);
    if (v.isNull())
      return false;
    // Started only once the vertex is open for write, so a refused call leaves no empty undo step.
    startUndoRecord(CJxString());
    v->erase();
    return true;
  });
}

int vqPolyLine3D_o::Straighten(long start, long end)
{
  // The two ends stay and what lies between them goes, so they must be at least two apart. The
  // ends may come in either order: Straighten(5, 2) erases records 3 and 4.
  if (start < 0 || end < 0 || std::labs(start - end) < 2)
    return 0;
  const long low = std::min(start, end), high = std::max(start, end);
  return change([&](OdDb3dPolyline& p) {
    // Every vertex record counts, fit vertices included.
    const std::vector<Placed> vertices = placed(p, false);
    // Checking the higher end covers the lower one as well.
    if (size_t(high) >= vertices.size())
      return false;
    // Every vertex opens before the first goes, so that none is lost
    // half-way; one undo record takes them all.
    std::vector<OdDb3dPolylineVertexPtr> between;
    for (long i = low + 1; i < high; ++i) {
      between.push_back(vertices[size_t(i)].open(OdDb::kForWrite));
      if (between.back().isNull())
        return false;
    }
    startUndoRecord(CJxString());
    for (OdDb3dPolylineVertexPtr& v : between)
      v->erase();
    return true;
  });
}

int vqPolyLine3D_o::Decurve(bool* result)
{
  if (!result)
    return 0;
  *result = false;
  return flagged(result, change([&](OdDb3dPolyline& p) {
                   // The record is opened before the fit is removed, so that undo brings the curve
                   // back.
                   startUndoRecord(CJxString(L"Decurve"));
                   p.straighten();
                   return true;
                 }));
}

int vqPolyLine3D_o::Spline(bool* result)
{
  if (!result)
    return 0;
  *result = false;
  return flagged(result, change([&](OdDb3dPolyline& p) {
                   startUndoRecord(CJxString(L"Spline"));
                   // Uses the kit's argument-free fit, where put_FitSmooth names the spline type
                   // itself.
                   p.splineFit();
                   return true;
                 }));
}

// Cuts the polyline at a placed vertex that both parts then share. With vertices 0 to 4 and index
// 2, the source keeps 0, 1, 2 and the new piece gets 2, 3, 4; if the source was closed, the piece
// gets 2, 3, 4, 0. Index 0 is refused because the source would be left with one point.
int vqPolyLine3D_o::Split(long index, vqPolyLine3D** piece, bool* result)
{
  if (!piece || !result)
    return 0;
  *piece = nullptr;
  *result = false;
  if (index <= 0)
    return 0;
  // Both are declared outside the try block so that the handler can tell whether a piece was added
  // and whether it was finished.
  OdDbObjectId pieceId;
  bool complete = false;
  try {
    OdDb3dPolylinePtr source = polyline(true);
    if (source.isNull())
      return 0;
    std::vector<OdDbObjectId> ids;
    for (Placed const& v : placed(*source))
      ids.push_back(v.id);
    // The last vertex would leave a piece of one point.
    if (size_t(index) + 1 >= ids.size())
      return 0;
    // The piece goes where the polyline is, model, sheet or block.
    OdDbObjectPtr owner;
    // A polyline outside a drawing has no owner and is refused here, before anything is changed.
    if (source->ownerId().isNull() || source->ownerId().openObject(owner, OdDb::kForWrite, false) != eOk)
      return 0;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(owner.get());
    owner.release();
    if (space.isNull())
      return 0;
    // Starts at index itself, not one further, because the cut vertex belongs to both parts.
    std::vector<OdDbObjectId> copied(ids.begin() + index, ids.end());
    // The closing segment ran from the last vertex back to the first; repeating the first vertex
    // at the end of the piece preserves it as an ordinary segment.
    if (source->isClosed())
      copied.push_back(ids.front());
    const OdDb::Poly3dType type = source->polyType();

    // The whole cut is one step; the piece is made complete before the
    // source loses anything, so that a refusal on the way loses no vertex.
    startUndoRecord(CJxString());
    OdDb3dPolylinePtr made = OdDb3dPolyline::createObject();
    made->setDatabaseDefaults(source->database(), true);
    made->setPropertiesFrom(source.get(), true);
    if (source->isClosed())
      made->makeOpen();
    pieceId = space->appendOdDbEntity(made.get());
    space.release();
    for (OdDbObjectId const& id : copied) {
      OdDb3dPolylineVertexPtr from = OdDb3dPolylineVertex::cast(id.openObject().get());
      // The exception leads to the handler below, which erases the unfinished piece while the
      // source is still whole.
      if (from.isNull())
        throw OdError(eNullObjectPointer);
      OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
      vertex->setPropertiesFrom(from.get());
      vertex->setPosition(from->position());
      made->appendVertex(vertex.get());
    }
    // The fit comes last because it is computed from all the vertices appended above.
    if (type != OdDb::k3dSimplePoly)
      made->splineFit(type, 0);
    made.release();
    complete = true;

    // Begins one past the cut so that the source keeps the shared vertex. Only placed vertices are
    // listed in ids; the fit is redone by refit() afterwards.
    for (size_t i = size_t(index) + 1; i < ids.size(); ++i) {
      OdDbObjectPtr v = ids[i].openObject(OdDb::kForWrite);
      if (!v.isNull())
        v->erase();
    }
    // The closing segment, if there was one, now belongs to the piece, so the source must not draw
    // it again.
    source->makeOpen();
    refit(*source);
  } catch (const OdError&) {
    // A piece left half made would double what the source still holds; a
    // complete one stays, since the source may have lost vertices to it.
    if (!pieceId.isNull() && !complete) {
      OdDbObjectPtr left;
      if (pieceId.openObject(left, OdDb::kForWrite, false) == eOk && !left.isNull())
        left->erase();
    }
    return 0;
  }
  *piece = vqDocument_o::getVqObject<vqPolyLine3D_o>(pieceId, GetvqDoc());
  // The cut has been made by now; a result of 0 at this point means only that no wrapper could be
  // had for the piece.
  return flagged(result, *piece ? 1 : 0);
}

// The curve queries, answered by the kit's polyline.

int vqPolyLine3D_o::GetLength(double* length) { return vqKitCurveQueries<vqPolyLine3D_o>::GetLength(*this, length); }

int vqPolyLine3D_o::GetArea(double* area) { return vqKitCurveQueries<vqPolyLine3D_o>::GetArea(*this, area); }

int vqPolyLine3D_o::GetClosestPointOn(double x, double y, double z, bool extend, double* px, double* py, double* pz)
{
  return vqKitCurveQueries<vqPolyLine3D_o>::GetClosestPointOn(*this, x, y, z, extend, px, py, pz);
}

int vqPolyLine3D_o::GetClosestPointOn(double x, double y, double z, double* px, double* py, double* pz)
{
  // Without the extend argument the search stays within the polyline's ends.
  return GetClosestPointOn(x, y, z, false, px, py, pz);
}

int vqPolyLine3D_o::GetEndParams(double* start, double* end)
{
  return vqKitCurveQueries<vqPolyLine3D_o>::GetEndParams(*this, start, end);
}

int vqPolyLine3D_o::EvaluateAtParameter(double param, double* x, double* y, double* z, double* dist,
                                        QList<double>* first, QList<double>* second)
{
  return vqKitCurveQueries<vqPolyLine3D_o>::EvaluateAtParameter(*this, param, x, y, z, dist, first, second);
}

int vqPolyLine3D_o::EvaluateAtPoint(double x, double y, double z, double* param, double* dist, QList<double>* first,
                                    QList<double>* second)
{
  return vqKitCurveQueries<vqPolyLine3D_o>::EvaluateAtPoint(*this, x, y, z, param, dist, first, second);
}

int vqPolyLine3D_o::EvaluateAtDistance(double dist, double* x, double* y, double* z, double* param,
                                       QList<double>* first, QList<double>* second)
{
  return vqKitCurveQueries<vqPolyLine3D_o>::EvaluateAtDistance(*this, dist, x, y, z, param, first, second);
}

bool vqPolyLine3D_o::IsPointOnCurve(double x, double y, double z)
{
  double px = 0, py = 0, pz = 0;
  // The point is on the curve if its nearest point on the curve coincides with it. Extension is
  // off, so a point on the line beyond an end finds that end instead and fails the comparison.
  if (GetClosestPointOn(x, y, z, false, &px, &py, &pz) != 1)
    return false;
  // Compared within the kit's default tolerance, not for exact equality.
  return OdGePoint3d(px, py, pz).isEqualTo(OdGePoint3d(x, y, z));
}
