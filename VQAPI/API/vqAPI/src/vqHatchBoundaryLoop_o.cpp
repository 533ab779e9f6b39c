/*
 * Reads one boundary loop of a hatch, known by the parent hatch and a loop index. A loop is either
 * a polyline, read as a whole by GetPolyLineBoundaryLoopData, or a list of edges, read one by one:
 * GetEdgesCount, then GetEdgeType, then the data method for that type. No geometry is kept here;
 * the hatch is asked for anew on each read. The data methods for edges share edge(), which checks
 * index and type and hands out a copy.
 */
#include "vqHatchBoundaryLoop_o.h"
#include "vqHatch_o.h"
#include <OdError.h>
#include <OdGeEllipArc3d.h>

namespace {
// The loop type bits the loop object reads.
const OdInt32 kPolylineLoop = 2;
const OdInt32 kNotClosedLoop = 0x20;

// Whatever is no circular arc, ellipse arc or line counts as a spline, so a spline result does not
// by itself promise a NURBS curve.
vqHatchEdgeType_e edgeTypeOf(const OdGeCurve2d& edge)
{
  switch (edge.type()) {
  case OdGe::kCircArc2d: return vqHatchEdgeType_CircleArc;
  case OdGe::kEllipArc2d: return vqHatchEdgeType_EllipseArc;
  case OdGe::kLineSeg2d: return vqHatchEdgeType_Line;
  default: return vqHatchEdgeType_Spline;
  }
}
} // namespace

vqHatchBoundaryLoop_o::vqHatchBoundaryLoop_o(vqHatch_o* parent, long index)
  : m_index(index)
{
  setVqType(vqHatchBoundaryLoopType);
  if (parent)
    setVqParent(parent);
}

vqHatch_o* vqHatchBoundaryLoop_o::hatchObject() { return dynamic_cast<vqHatch_o*>(getVqParent()); }

int vqHatchBoundaryLoop_o::IsSame(vqHatchBoundaryLoop* other) { return other == this; }

int vqHatchBoundaryLoop_o::get_Type(long* type)
{
  if (!type)
    return 0;
  vqHatch_o* owner = hatchObject();
  OdDbHatchPtr h = owner ? owner->hatch(false) : OdDbHatchPtr();
  // Checked on each call, because the hatch may have lost loops since this object was made: index
  // 2 is refused once two loops remain.
  if (h.isNull() || m_index < 0 || m_index >= h->numLoops())
    return 0;
  try {
    *type = long(h->loopTypeAt(int(m_index)));
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}

// Tests one bit of the loop type: 7 & 2 is 2, a polyline, while 5 & 2 is 0, a loop of edges. On a
// failed read the flag is left true, so callers must check the result first.
int vqHatchBoundaryLoop_o::get_IsPolyLine(bool* polyline)
{
  if (!polyline)
    return 0;
  *polyline = true;
  long type = 0;
  if (!get_Type(&type))
    return 0;
  *polyline = (type & kPolylineLoop) != 0;
  return 1;
}

int vqHatchBoundaryLoop_o::GetPolyLineBoundaryLoopData(bool* hasBulge, bool* closed, QList<double>* coordinates,
                                                       QList<double>* bulges)
{
  if (!hasBulge || !closed || !coordinates || !bulges)
    return 0;
  *hasBulge = false;
  *closed = false;
  bool polyline = false;
  if (!get_IsPolyLine(&polyline) || !polyline)
    return 0;
  vqHatch_o* owner = hatchObject();
  OdDbHatchPtr h = owner ? owner->hatch(false) : OdDbHatchPtr();
  if (h.isNull())
    return 0;
  OdInt32 type = 0;
  OdGePoint2dArray vertices;
  OdGeDoubleArray kitBulges;
  if (h->getLoopAt(int(m_index), type, vertices, kitBulges) != eOk)
    return 0;
  // Values are appended and hasBulge looks at the whole bulge list, so the caller's lists must
  // come in empty. Vertices (0,0), (4,0), (4,3) give 0, 0, 4, 0, 4, 3, and bulges 0, 0.5, 0 give
  // just 0.5. A type of 0x22 has bit 0x20 set, so closed is false.
  for (const OdGePoint2d& p : vertices)
    *coordinates << p.x << p.y;
  // Only the bulges that are not 0, in vertex order.
  for (double b : kitBulges)
    if (b != 0.0)
      *bulges << b;
  *hasBulge = !bulges->isEmpty();
  *closed = (type & kNotClosedLoop) == 0;
  return 1;
}

int vqHatchBoundaryLoop_o::GetEdgesCount(long* count)
{
  if (!count)
    return 0;
  *count = 0;
  bool polyline = false;
  if (!get_IsPolyLine(&polyline))
    return 0;
  // A polyline loop succeeds with a count of 0, which sets it apart from a loop that cannot be
  // read.
  if (polyline)
    return 1;
  vqHatch_o* owner = hatchObject();
  OdDbHatchPtr h = owner ? owner->hatch(false) : OdDbHatchPtr();
  OdInt32 type = 0;
  EdgeArray edges;
  if (h.isNull() || h->getLoopAt(int(m_index), type, edges) != eOk)
    return 0;
  *count = long(edges.size());
  return 1;
}

int vqHatchBoundaryLoop_o::GetEdgeType(long index, vqHatchEdgeType_e* type)
{
  if (!type || index < 0)
    return 0;
  bool polyline = false;
  if (!get_IsPolyLine(&polyline) || polyline)
    return 0;
  vqHatch_o* owner = hatchObject();
  OdDbHatchPtr h = owner ? owner->hatch(false) : OdDbHatchPtr();
  OdInt32 loopType = 0;
  EdgeArray edges;
  if (h.isNull() || h->getLoopAt(int(m_index), loopType, edges) != eOk)
    return 0;
  // Negative indexes were refused above, so the conversion to size_t cannot wrap; index 3 of 3
  // edges fails here.
  if (size_t(index) >= edges.size() || !edges[size_t(index)])
    return 0;
  *type = edgeTypeOf(*edges[size_t(index)]);
  return 1;
}

// Returns a curve owned by the caller, or null unless the edge exists and has the wanted type.
// That check is what makes the static casts in the arc and ellipse methods valid.
std::unique_ptr<OdGeCurve2d> vqHatchBoundaryLoop_o::edge(long index, vqHatchEdgeType_e type)
{
  vqHatchEdgeType_e found = vqHatchEdgeType_e(0);
  if (!GetEdgeType(index, &found) || found != type)
    return nullptr;
  vqHatch_o* owner = hatchObject();
  OdDbHatchPtr h = owner ? owner->hatch(false) : OdDbHatchPtr();
  OdInt32 loopType = 0;
  EdgeArray edges;
  if (h.isNull() || h->getLoopAt(int(m_index), loopType, edges) != eOk || size_t(index) >= edges.size() ||
      !edges[size_t(index)])
    return nullptr;
  // A copy: the hatch owns its edges only while it is open.
  return std::unique_ptr<OdGeCurve2d>(edges[size_t(index)]->copy());
}

int vqHatchBoundaryLoop_o::GetLineEdgeData(long index, double* startX, double* startY, double* endX, double* endY)
{
  if (!startX || !startY || !endX || !endY)
    return 0;
  std::unique_ptr<OdGeCurve2d> e = edge(index, vqHatchEdgeType_Line);
  if (!e)
    return 0;
  OdGePoint2d p;
  if (!e->hasStartPoint(p))
    return 0;
  *startX = p.x;
  *startY = p.y;
  // The start point is already written by now, so on a result of 0 the outputs must not be used.
  if (!e->hasEndPoint(p))
    return 0;
  *endX = p.x;
  *endY = p.y;
  return 1;
}

int vqHatchBoundaryLoop_o::GetArcEdgeData(long index, double* centerX, double* centerY, double* radius,
                                          double* startAngle, double* endAngle, bool* counterclockwiseFlag)
{
  if (!centerX || !centerY || !radius || !startAngle || !endAngle || !counterclockwiseFlag)
    return 0;
  std::unique_ptr<OdGeCurve2d> e = edge(index, vqHatchEdgeType_CircleArc);
  if (!e)
    return 0;
  const OdGeCircArc2d* a = static_cast<const OdGeCircArc2d*>(e.get());
  *centerX = a->center().x;
  *centerY = a->center().y;
  *radius = a->radius();
  *startAngle = a->startAng();
  *endAngle = a->endAng();
  // the kit's clockwise test, whatever the flag's name says: callers that
  // want the other sense turn it themselves
  *counterclockwiseFlag = a->isClockWise();
  return 1;
}

int vqHatchBoundaryLoop_o::GetEllipseEdgeData(long index, double* centerX, double* centerY, double* majorX,
                                              double* majorY, double* ratio, double* startAngle, double* endAngle,
                                              bool* counterclockwiseFlag)
{
  if (!centerX || !centerY || !majorX || !majorY || !ratio || !startAngle || !endAngle || !counterclockwiseFlag)
    return 0;
  std::unique_ptr<OdGeCurve2d> e = edge(index, vqHatchEdgeType_EllipseArc);
  if (!e)
    return 0;
  const OdGeEllipArc2d* a = static_cast<const OdGeEllipArc2d*>(e.get());
  // The axis is passed on as the kit gives it, not scaled here. Radii 4 and 2 give a ratio of 0.5;
  // a major radius of 0 gives 0 instead of a division by zero.
  const OdGeVector2d x = a->majorAxis();
  *centerX = a->center().x;
  *centerY = a->center().y;
  *majorX = x.x;
  *majorY = x.y;
  *ratio = a->majorRadius() != 0 ? a->minorRadius() / a->majorRadius() : 0.0;
  *startAngle = a->startAng();
  *endAngle = a->endAng();
  // the clockwise test, as for a circular arc
  *counterclockwiseFlag = a->isClockWise();
  return 1;
}

int vqHatchBoundaryLoop_o::GetSplineEdgeData(long index, long* degree, bool* rational, bool* periodic,
                                             QList<double>* knots, QList<double>* controlPoints)
{
  if (!degree || !rational || !periodic || !knots || !controlPoints)
    return 0;
  std::unique_ptr<OdGeCurve2d> e = edge(index, vqHatchEdgeType_Spline);
  // Spline is also the fallback in edgeTypeOf, so the real curve type is tested before the cast
  // below.
  if (!e || e->type() != OdGe::kNurbCurve2d)
    return 0;
  const OdGeNurbCurve2d* s = static_cast<const OdGeNurbCurve2d*>(e.get());
  *degree = s->degree();
  *rational = s->isRational();
  *periodic = s->isPeriodic();
  // Knots and points are appended to the caller's lists, the points as x, y pairs: 4 control
  // points add 8 numbers. Weights are not handed out, even when rational is true.
  for (double k : s->knots())
    *knots << k;
  for (const OdGePoint2d& p : s->controlPoints())
    *controlPoints << p.x << p.y;
  return 1;
}
