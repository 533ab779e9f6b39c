/*
 * Presents two kinds of kit polyline as one: the lightweight OdDbPolyline, whose vertices are
 * addressed by number, and the old-style OdDb2dPolyline, whose vertices are separate records with
 * ids. Nearly every method passes two lambdas to read() or change(), which open the curve, pick
 * the lambda for its kind and turn a refusal or kit exception into 0. On old-style polylines most
 * indexes count placed vertices through placedVertex(), but AddVertexAfter, RemoveVertex and
 * Straighten count every record. Indexed methods clear their success flag first and set it through
 * flagged() at the end.
 */
#include "vqPolyLine_o.h"
#include "vqMathPoint_o.h"
#include "vqMathVector_o.h"
#include <OdDbObjectIterator.h>
#include <OdError.h>
#include <vqMathVector.h>
#include <cmath>

namespace {

// A switch of the old-style polyline, which has one call to turn it on and
// another to turn it off.
auto switch2d(bool on, void (OdDb2dPolyline::*turnOn)(), void (OdDb2dPolyline::*turnOff)())
{
  // Captures by copy, because the lambda is used after this function has returned. The true it
  // returns tells change() that the switch was made.
  return [=](OdDb2dPolyline& p) {
    (p.*(on ? turnOn : turnOff))();
    return true;
  };
}

// Two pi, the included angle that a segment's arc can approach but not reach.
const double kFullTurn = 6.283185307179586;
// Tests of a full turn allow this much.
const double kTurnTolerance = 1e-10;

bool isPlaced(OdDb2dVertex const& v)
{
  // Vertices added by curve or spline fitting are computed, not placed, so they are left out of
  // the public count and of most indexes.
  const OdDb::Vertex2dType t = v.vertexType();
  return t == OdDb::k2dVertex || t == OdDb::k2dSplineCtlVertex;
}

// Whether the index names one of count vertices.
bool inRange(long index, unsigned count) { return index >= 0 && static_cast<unsigned long>(index) < count; }

// The flag out-argument of an indexed operation: false at the start, the
// result at the end.
int flagged(bool* flag, int result)
{
  *flag = result != 0;
  return result;
}

} // namespace

vqPolyLine_o::vqPolyLine_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqPolyLineType);
}

vqPolyLine_o::vqPolyLine_o(vqObject* parent, OdSmartPtr<OdDbPolyline> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqPolyLineType);
}

OdDbCurvePtr vqPolyLine_o::curve(bool forWrite)
{
  // A vanished object gives null, which then matches neither kind in read() and change() and so
  // yields 0.
  if (IsKitObjectGone())
    return OdDbCurvePtr();
  // Reads see erased polylines too; changes open live ones only, and the
  // entity layer opens none on a locked layer for write.
  return OdDbCurve::cast(GetObjectPtr(forWrite, !forWrite).get());
}

OdDbCurvePtr vqPolyLine_o::Curve() { return curve(false); }

template <class Light, class Old>
int vqPolyLine_o::read(Light&& light, Old&& old)
{
  try {
    OdDbCurvePtr c = curve(false);
    // The raw pointer outlives the temporary returned by cast because c still holds the same
    // object. A curve of neither kind falls through to 0.
    if (OdDbPolyline* p = OdDbPolyline::cast(c.get()).get())
      return light(*p) ? 1 : 0;
    if (OdDb2dPolyline* p = OdDb2dPolyline::cast(c.get()).get())
      return old(*p) ? 1 : 0;
    return 0;
  } catch (const OdError&) {
    return 0;
  }
}

template <class Light, class Old>
int vqPolyLine_o::change(Light&& light, Old&& old)
{
  try {
    // Same choice as in read(), but on a curve opened for write, so an erased polyline is refused
    // here while read() still answers for it.
    OdDbCurvePtr c = curve(true);
    if (OdDbPolyline* p = OdDbPolyline::cast(c.get()).get())
      return light(*p) ? 1 : 0;
    if (OdDb2dPolyline* p = OdDb2dPolyline::cast(c.get()).get())
      return old(*p) ? 1 : 0;
    return 0;
  } catch (const OdError&) {
    return 0;
  }
}

std::vector<OdDbObjectId> vqPolyLine_o::vertices(OdDb2dPolyline const& polyline, bool placedOnly)
{
  std::vector<OdDbObjectId> ids;
  for (OdDbObjectIteratorPtr it = polyline.vertexIterator(); !it->done(); it->step()) {
    // The vertices are opened only when their type matters; the full list takes the ids straight
    // from the iterator.
    if (placedOnly) {
      // An erased polyline's vertices were erased with it.
      OdDb2dVertexPtr v = OdDb2dVertex::cast(it->entity(OdDb::kForRead, true).get());
      if (v.isNull() || !isPlaced(*v))
        continue;
    }
    ids.push_back(it->objectId());
  }
  return ids;
}

OdDb2dVertexPtr vqPolyLine_o::placedVertex(OdDb2dPolyline const& polyline, long index, OdDb::OpenMode mode)
{
  if (index < 0)
    return OdDb2dVertexPtr();
  // The list is built afresh on each call, so an index stays right after edits, at the price of a
  // walk over all vertices for each access.
  const std::vector<OdDbObjectId> ids = vertices(polyline, true);
  if (size_t(index) >= ids.size())
    return OdDb2dVertexPtr();
  // Reading accepts an erased vertex, as vertices() does; writing needs a live one.
  return OdDb2dVertex::cast(ids[size_t(index)].openObject(mode, mode == OdDb::kForRead).get());
}

void vqPolyLine_o::refit(OdDb2dPolyline& polyline)
{
  // The curve fit and the two spline fits are derived from the placed vertices, so the same kind
  // of fit is run again after one of them moves. A simple polyline has nothing to recompute.
  switch (polyline.polyType()) {
  case OdDb::k2dFitCurvePoly: polyline.curveFit(); break;
  case OdDb::k2dQuadSplinePoly:
  case OdDb::k2dCubicSplinePoly: polyline.splineFit(polyline.polyType(), 0); break;
  default: break;
  }
}

void vqPolyLine_o::startUndoRecord()
{
  // Without a document there is no undo history to mark, and the edit simply goes on.
  if (vqDocument_o* doc = GetvqDoc())
    doc->StartUndoRecord(CJxString());
}

// Whole-polyline properties.

int vqPolyLine_o::get_GlobalWidth(double* width)
{
  if (!width)
    return 0;
  return read([&](OdDbPolyline& p) { *width = p.getConstantWidth(); return true; },
              [&](OdDb2dPolyline& p) {
                // An old-style polyline is judged by its first record, whose start width stands
                // for the whole; one without vertices has no width to give and the call returns 0.
                const std::vector<OdDbObjectId> ids = vertices(p, false);
                OdDb2dVertexPtr first =
                  ids.empty() ? OdDb2dVertexPtr() : OdDb2dVertex::cast(ids[0].openObject(OdDb::kForRead, true).get());
                if (first.isNull())
                  return false;
                *width = first->startWidth();
                return true;
              });
}

int vqPolyLine_o::put_GlobalWidth(double width)
{
  return change([&](OdDbPolyline& p) { p.setConstantWidth(width); return true; },
                [&](OdDb2dPolyline& p) {
                  // Fit vertices are included, since they carry the widths of the fitted curve
                  // that is drawn.
                  for (OdDbObjectId const& id : vertices(p, false)) {
                    OdDb2dVertexPtr v = OdDb2dVertex::cast(id.openObject(OdDb::kForWrite).get());
                    if (v.isNull())
                      return false;
                    v->setStartWidth(width);
                    v->setEndWidth(width);
                  }
                  return true;
                });
}

int vqPolyLine_o::get_Closed(bool* closed)
{
  if (!closed)
    return 0;
  // One lambda serves both kinds, because isClosed() belongs to the curve class they share.
  auto answer = [&](OdDbCurve& c) { *closed = c.isClosed(); return true; };
  return read(answer, answer);
}

int vqPolyLine_o::put_Closed(bool closed)
{
  // The lightweight kind takes the flag itself, while the old-style kind has one call for each
  // state, which switch2d() chooses between.
  return change([&](OdDbPolyline& p) { p.setClosed(closed); return true; },
                switch2d(closed, &OdDb2dPolyline::makeClosed, &OdDb2dPolyline::makeOpen));
}

int vqPolyLine_o::get_LineStyleGeneration(bool* on)
{
  if (!on)
    return 0;
  return read([&](OdDbPolyline& p) { *on = p.hasPlinegen(); return true; },
              [&](OdDb2dPolyline& p) { *on = p.isLinetypeGenerationOn(); return true; });
}

int vqPolyLine_o::put_LineStyleGeneration(bool on)
{
  return change([&](OdDbPolyline& p) { p.setPlinegen(on); return true; },
                switch2d(on, &OdDb2dPolyline::setLinetypeGenerationOn, &OdDb2dPolyline::setLinetypeGenerationOff));
}

int vqPolyLine_o::get_Type(vqPolyLine2DType_e* type)
{
  if (!type)
    return 0;
  return read([&](OdDbPolyline&) { *type = vqPolyLine2DType_Simple; return true; },
              [&](OdDb2dPolyline& p) {
                // Either spline type reads as Spline and any other old-style type as Fit, so
                // Simple is the answer for lightweight polylines alone.
                const OdDb::Poly2dType t = p.polyType();
                *type = t == OdDb::k2dQuadSplinePoly || t == OdDb::k2dCubicSplinePoly ? vqPolyLine2DType_Spline
                                                                                      : vqPolyLine2DType_Fit;
                return true;
              });
}

int vqPolyLine_o::get_Elevation(double* elevation)
{
  if (!elevation)
    return 0;
  return read([&](OdDbPolyline& p) { *elevation = p.elevation(); return true; },
              [&](OdDb2dPolyline& p) { *elevation = p.elevation(); return true; });
}

int vqPolyLine_o::put_Elevation(double elevation)
{
  return change([&](OdDbPolyline& p) { p.setElevation(elevation); return true; },
                [&](OdDb2dPolyline& p) { p.setElevation(elevation); return true; });
}

int vqPolyLine_o::get_Thickness(double* thickness)
{
  if (!thickness)
    return 0;
  return read([&](OdDbPolyline& p) { *thickness = p.thickness(); return true; },
              [&](OdDb2dPolyline& p) { *thickness = p.thickness(); return true; });
}

int vqPolyLine_o::put_Thickness(double thickness)
{
  return change([&](OdDbPolyline& p) { p.setThickness(thickness); return true; },
                [&](OdDb2dPolyline& p) { p.setThickness(thickness); return true; });
}

int vqPolyLine_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = nullptr;
  OdGeVector3d n;
  // The normal is first read into a local, and the math object is made only if that worked;
  // otherwise *normal stays null.
  if (!read([&](OdDbPolyline& p) { n = p.normal(); return true; },
            [&](OdDb2dPolyline& p) { n = p.normal(); return true; }))
    return 0;
  *normal = vqMathResult(new vqMathVector_o(vqApplication_o::GetVqApplication(), n));
  return 1;
}

int vqPolyLine_o::SetNormal(vqMathVector* normal)
{
  if (!normal)
    return 0;
  OdGeVector3d n;
  // A zero vector has no direction to normalize, so it is refused before the polyline is opened;
  // (0, 0, -2) passes and is stored as (0, 0, -1).
  if (normal->GetCoordinates(&n.x, &n.y, &n.z) != 1 || n.isZeroLength())
    return 0;
  // A normal keeps the vector's direction only: it is of unit length.
  n.normalize();
  return change([&](OdDbPolyline& p) { p.setNormal(n); return true; },
                [&](OdDb2dPolyline& p) { p.setNormal(n); return true; });
}

// Vertices and segments.

int vqPolyLine_o::GetVerticesCount(long* count)
{
  if (!count)
    return 0;
  *count = 0;
  // For an old-style polyline with 4 control vertices and 30 fit vertices the count is 4, which
  // matches the indexes GetVertexCoordinate accepts.
  return read([&](OdDbPolyline& p) { *count = long(p.numVerts()); return true; },
              [&](OdDb2dPolyline& p) { *count = long(vertices(p, true).size()); return true; });
}

int vqPolyLine_o::GetVertexCoordinate(long index, double* x, double* y, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  if (!x || !y || index < 0)
    return 0;
  // Collected in a local so that *x and *y change only when the whole read has succeeded.
  OdGePoint2d at;
  const int done = read(
    [&](OdDbPolyline& p) {
      if (!inRange(index, p.numVerts()))
        return false;
      p.getPointAt(unsigned(index), at);
      return true;
    },
    [&](OdDb2dPolyline& p) {
      OdDb2dVertexPtr v = placedVertex(p, index, OdDb::kForRead);
      if (v.isNull())
        return false;
      // Only the planar coordinates are returned; the height is a property of the whole polyline,
      // read with get_Elevation.
      at = OdGePoint2d(v->position().x, v->position().y);
      return true;
    });
  if (done) {
    *x = at.x;
    *y = at.y;
  }
  return flagged(success, done);
}

int vqPolyLine_o::SetVertexCoordinate(long index, double x, double y, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  if (index < 0)
    return 0;
  return flagged(success, change(
                            [&](OdDbPolyline& p) {
                              if (!inRange(index, p.numVerts()))
                                return false;
                              p.setPointAt(unsigned(index), OdGePoint2d(x, y));
                              return true;
                            },
                            [&](OdDb2dPolyline& p) {
                              OdDb2dVertexPtr v = placedVertex(p, index, OdDb::kForWrite);
                              if (v.isNull())
                                return false;
                              // The z given here is 0, since height is set for the whole polyline
                              // by put_Elevation.
                              v->setPosition(OdGePoint3d(x, y, 0));
                              // Closes the vertex with its new position before refit() computes
                              // the curve from it.
                              v.release();
                              refit(p);
                              return true;
                            }));
}

// A segment's start or end width; on an old-style polyline the width kept
// by its placed vertex.
int vqPolyLine_o::segmentWidth(long index, bool atEnd, double* width, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  if (!width || index < 0)
    return 0;
  double w = 0;
  const int done = read(
    [&](OdDbPolyline& p) {
      double start = 0, end = 0;
      if (!inRange(index, p.numVerts()))
        return false;
      // The kit hands out both widths of a segment together; atEnd then selects the one asked for.
      p.getWidthsAt(unsigned(index), start, end);
      w = atEnd ? end : start;
      return true;
    },
    [&](OdDb2dPolyline& p) {
      OdDb2dVertexPtr v = placedVertex(p, index, OdDb::kForRead);
      if (v.isNull())
        return false;
      // A segment is known by the vertex it starts from, so that vertex holds the width at both of
      // its ends.
      w = atEnd ? v->endWidth() : v->startWidth();
      return true;
    });
  if (done)
    *width = w;
  return flagged(success, done);
}

int vqPolyLine_o::GetSegmentStartWidth(long index, double* width, bool* success)
{
  return segmentWidth(index, false, width, success);
}

int vqPolyLine_o::GetSegmentEndWidth(long index, double* width, bool* success)
{
  return segmentWidth(index, true, width, success);
}

// Sets a segment's start or end width. A start width first spreads the
// polyline's constant width over its vertices, so the other segments keep
// the width they showed; an end width does not.
int vqPolyLine_o::setSegmentWidth(long index, bool atEnd, double width, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  if (index < 0)
    return 0;
  return flagged(success, change(
                            [&](OdDbPolyline& p) {
                              if (!inRange(index, p.numVerts()))
                                return false;
                              const double constant = p.getConstantWidth();
                              // With a constant width of 2 on three vertices, setting the start
                              // width of segment 1 to 5 first gives every segment 2 and 2, and
                              // then makes segment 1 run from 5 to 2.
                              if (!atEnd && constant != 0) {
                                // Has to come before the loop, because setting a constant width
                                // replaces the widths of the single vertices.
                                p.setConstantWidth(0);
                                for (unsigned i = 0; i < p.numVerts(); ++i)
                                  p.setWidthsAt(i, constant, constant);
                              }
                              double start = 0, end = 0;
                              // The kit sets both widths at once, so the present pair is read
                              // first and the one not asked for is written back unchanged.
                              p.getWidthsAt(unsigned(index), start, end);
                              if (atEnd)
                                p.setWidthsAt(unsigned(index), start, width);
                              else
                                p.setWidthsAt(unsigned(index), width, end);
                              return true;
                            },
                            [&](OdDb2dPolyline& p) {
                              // On this kind the two widths are separate properties of the vertex,
                              // so nothing needs to be read back or spread first.
                              OdDb2dVertexPtr v = placedVertex(p, index, OdDb::kForWrite);
                              if (v.isNull())
                                return false;
                              if (atEnd)
                                v->setEndWidth(width);
                              else
                                v->setStartWidth(width);
                              return true;
                            }));
}

int vqPolyLine_o::SetSegmentStartWidth(long index, double width, bool* success)
{
  return setSegmentWidth(index, false, width, success);
}

int vqPolyLine_o::SetSegmentEndWidth(long index, double width, bool* success)
{
  return setSegmentWidth(index, true, width, success);
}

// Gives the included angle of a segment's arc in radians. The kit stores it as a bulge, the
// tangent of a quarter of that angle; a straight segment has bulge 0 and so angle 0.
int vqPolyLine_o::GetSegmentAngle(long index, double* angle, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  if (!angle)
    return 0;
  *angle = 0;
  if (index < 0)
    return 0;
  double bulge = 0;
  const int done = read(
    [&](OdDbPolyline& p) {
      if (!inRange(index, p.numVerts()))
        return false;
      bulge = p.getBulgeAt(unsigned(index));
      return true;
    },
    [&](OdDb2dPolyline& p) {
      OdDb2dVertexPtr v = placedVertex(p, index, OdDb::kForRead);
      if (v.isNull())
        return false;
      bulge = v->bulge();
      return true;
    });
  // Reverses the tangent: a bulge of 1 gives 4 * atan(1), which is pi, a half circle. A negative
  // bulge gives a negative angle, an arc that runs clockwise.
  if (done)
    *angle = 4 * std::atan(bulge);
  return flagged(success, done);
}

int vqPolyLine_o::SetSegmentAngle(long index, double angle, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  // A full turn would need an infinite bulge; NaN fails the test as well.
  if (index < 0 || !(std::fabs(angle) < kFullTurn - kTurnTolerance))
    return 0;
  // The inverse of GetSegmentAngle: a quarter circle, pi / 2, becomes tan(pi / 8), about 0.414,
  // and an angle of 0 makes the segment straight. The sign carries over and sets the direction of
  // the arc.
  const double bulge = std::tan(angle / 4);
  return flagged(success, change(
                            [&](OdDbPolyline& p) {
                              if (!inRange(index, p.numVerts()))
                                return false;
                              p.setBulgeAt(unsigned(index), bulge);
                              return true;
                            },
                            [&](OdDb2dPolyline& p) {
                              OdDb2dVertexPtr v = placedVertex(p, index, OdDb::kForWrite);
                              if (v.isNull())
                                return false;
                              v->setBulge(bulge);
                              return true;
                            }));
}

int vqPolyLine_o::GetSegmentType(long index, vqPolyLineSegmentType_e* type)
{
  if (!type)
    return 0;
  *type = vqPolyLineSegmentType_Empty;
  if (index < 0)
    return 0;
  // The kit's segment type is carried over by number, so the two enumerations have to be numbered
  // alike. An old-style polyline gives no answer: the call returns 0 and *type stays Empty.
  return read([&](OdDbPolyline& p) { *type = vqPolyLineSegmentType_e(int(p.segType(unsigned(index)))); return true; },
              [&](OdDb2dPolyline&) { return false; });
}

bool vqPolyLine_o::AddVertexToSimplePolyLine(OdDbPolyline& polyline, long index, double x, double y)
{
  if (!inRange(index, polyline.numVerts()))
    return false;
  // The kit inserts in front of the position it is given, so one more than index puts the vertex
  // behind it. With three vertices and index 2 the position is 3, which appends.
  polyline.addVertexAt(unsigned(index) + 1, OdGePoint2d(x, y));
  return true;
}

bool vqPolyLine_o::AddVertexTo2dPolyLine(OdDb2dPolyline& polyline, long index, double x, double y)
{
  // The index steps over every vertex record, fit vertices included.
  const std::vector<OdDbObjectId> all = vertices(polyline, false);
  if (index < 0 || size_t(index) >= all.size())
    return false;
  OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
  vertex->setDatabaseDefaults(GetJxDatabase());
  vertex->setPosition(OdGePoint3d(x, y, 0));
  // Here the kit takes the id of the vertex to insert behind, so the index is used without the
  // added one of the lightweight case.
  polyline.insertVertexAt(all[size_t(index)], vertex.get());
  return true;
}

int vqPolyLine_o::AddVertexAfter(long index, double x, double y, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  if (index < 0)
    return 0;
  // The index has two meanings: a vertex number on a lightweight polyline, and on an old-style one
  // a position among all records, so a fitted curve needs larger numbers than GetVertexCoordinate
  // takes.
  return flagged(success, change([&](OdDbPolyline& p) { return AddVertexToSimplePolyLine(p, index, x, y); },
                                 [&](OdDb2dPolyline& p) { return AddVertexTo2dPolyLine(p, index, x, y); }));
}

int vqPolyLine_o::RemoveVertex(long index)
{
  if (index < 0)
    return 0;
  return change(
    [&](OdDbPolyline& p) {
      if (!inRange(index, p.numVerts()))
        return false;
      p.removeVertexAt(unsigned(index));
      return true;
    },
    [&](OdDb2dPolyline& p) {
      // Every vertex record counts, fit vertices included; the fit is left
      // as the edit leaves it.
      const std::vector<OdDbObjectId> all = vertices(p, false);
      if (size_t(index) >= all.size())
        return false;
      // Opened before the undo record starts, so a vertex that cannot be written leaves no empty
      // undo step.
      OdDbObjectPtr v = all[size_t(index)].openObject(OdDb::kForWrite);
      if (v.isNull())
        return false;
      startUndoRecord();
      v->erase();
      return true;
    });
}

int vqPolyLine_o::Straighten(long start, long end)
{
  // Neighbouring vertices have nothing between them to remove, so the two ends must be at least
  // two apart. They may come in either order.
  if (start < 0 || end < 0 || std::labs(start - end) < 2)
    return 0;
  const long low = std::min(start, end), high = std::max(start, end);
  return change(
    [&](OdDbPolyline& p) {
      // Testing the higher end is enough, since the lower one is smaller and not negative.
      if (!inRange(high, p.numVerts()))
        return false;
      // The removal position stays fixed while i only counts, because each removal moves the later
      // vertices down by one. For low 1 and high 4, position 2 is removed twice, taking the old
      // vertices 2 and 3 and leaving the old 4 at position 2.
      for (long i = low + 1; i < high; ++i)
        p.removeVertexAt(unsigned(low) + 1);
      return true;
    },
    [&](OdDb2dPolyline& p) {
      // Every vertex record counts, fit vertices included.
      const std::vector<OdDbObjectId> all = vertices(p, false);
      if (size_t(high) >= all.size())
        return false;
      // Every vertex opens before the first goes, so that none is lost
      // half-way; one undo record takes them all.
      std::vector<OdDbObjectPtr> between;
      for (long i = low + 1; i < high; ++i) {
        between.push_back(all[size_t(i)].openObject(OdDb::kForWrite));
        // Giving up here erases nothing, since the erasing loop has not begun.
        if (between.back().isNull())
          return false;
      }
      startUndoRecord();
      for (OdDbObjectPtr& v : between)
        v->erase();
      return true;
    });
}

// Splitting, joining and fitting: vqPolyLine_oJoin.cpp.

// The curve queries, answered by the kit's polyline.

int vqPolyLine_o::GetLength(double* length) { return vqKitCurveQueries<vqPolyLine_o>::GetLength(*this, length); }

int vqPolyLine_o::GetArea(double* area) { return vqKitCurveQueries<vqPolyLine_o>::GetArea(*this, area); }

int vqPolyLine_o::GetClosestPointOn(double x, double y, double z, bool extend, double* px, double* py, double* pz)
{
  return vqKitCurveQueries<vqPolyLine_o>::GetClosestPointOn(*this, x, y, z, extend, px, py, pz);
}

int vqPolyLine_o::GetClosestPointOn(double x, double y, double z, double* px, double* py, double* pz)
{
  // Without the extend argument the search stays within the polyline's ends.
  return GetClosestPointOn(x, y, z, false, px, py, pz);
}

int vqPolyLine_o::GetEndParams(double* start, double* end)
{
  return vqKitCurveQueries<vqPolyLine_o>::GetEndParams(*this, start, end);
}

int vqPolyLine_o::EvaluateAtParameter(double param, double* x, double* y, double* z, double* dist,
                                      QList<double>* first, QList<double>* second)
{
  return vqKitCurveQueries<vqPolyLine_o>::EvaluateAtParameter(*this, param, x, y, z, dist, first, second);
}

int vqPolyLine_o::EvaluateAtPoint(double x, double y, double z, double* param, double* dist, QList<double>* first,
                                  QList<double>* second)
{
  return vqKitCurveQueries<vqPolyLine_o>::EvaluateAtPoint(*this, x, y, z, param, dist, first, second);
}

int vqPolyLine_o::EvaluateAtDistance(double dist, double* x, double* y, double* z, double* param,
                                     QList<double>* first, QList<double>* second)
{
  return vqKitCurveQueries<vqPolyLine_o>::EvaluateAtDistance(*this, dist, x, y, z, param, first, second);
}

bool vqPolyLine_o::IsPointOnCurve(double x, double y, double z)
{
  double px = 0, py = 0, pz = 0;
  // The test asks for the nearest point on the curve and compares it with the given one. Extension
  // is off, so a point in line with an end segment but beyond the end does not count as on the
  // curve.
  if (GetClosestPointOn(x, y, z, false, &px, &py, &pz) != 1)
    return false;
  // Compared in all three coordinates within the kit's default tolerance, so a point directly
  // above the curve is not on it.
  return OdGePoint3d(px, py, pz).isEqualTo(OdGePoint3d(x, y, z));
}
