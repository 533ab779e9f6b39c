/*
 * Classifies drawing entities and measures curves. Conversions turn arcs, circles, ellipses,
 * polylines and splines into plain geometry, and the extents functions box the results: conics by
 * the angles where a coordinate turns, splines by their control points or by a sampled search.
 * Conversions return false and measurements return 0 for input they cannot use. The state kept
 * between calls is a measurement count spread over slots and a small cache of type answers for
 * each thread.
 */
#include "JxCurvesHelper.h"
#include <OdDb2dPolyline.h>
#include <OdDb3dPolyline.h>
#include <OdDbArc.h>
#include <OdDbAttribute.h>
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockReference.h>
#include <OdDbCircle.h>
#include <OdDbDimension.h>
#include <OdDbEllipse.h>
#include <OdDbFace.h>
#include <OdDbLine.h>
#include <OdDbMText.h>
#include <OdDbPoint.h>
#include <OdDbPolyFaceMesh.h>
#include <OdDbPolygonMesh.h>
#include <OdDbPolyline.h>
#include <OdDbRay.h>
#include <OdDbShape.h>
#include <OdDbSolid.h>
#include <OdDbSpline.h>
#include <OdDbText.h>
#include <OdDbTrace.h>
#include <OdDbViewport.h>
#include <OdDbXline.h>
#include <OdGeMatrix3d.h>
#include <OdError.h>
#include <boost/math/tools/minima.hpp>
#include <algorithm>
#include <atomic>
#include <typeinfo>
#include <cmath>

namespace {
const double kPi = 3.14159265358979323846;
const double k2Pi = 2 * kPi;
// The curves measured, counted in slots of their own cache line that the
// threads take in turn: helpers measuring a drawing's entities at once
// would otherwise all write one line, and wait on each other at every
// curve. The count is their sum.
struct alignas(64) MeasuredSlot {
  std::atomic<unsigned long> count{0};
};
const unsigned kMeasuredSlots = 16;
MeasuredSlot g_measuredSlots[kMeasuredSlots];
std::atomic<unsigned> g_nextMeasuredSlot{0};
void countMeasured()
{
  // A thread takes its slot at its first measurement and keeps it. With 16 slots the seventeenth
  // thread shares the first one's, so the counters still have to be atomic.
  static thread_local MeasuredSlot& slot =
    g_measuredSlots[g_nextMeasuredSlot.fetch_add(1, std::memory_order_relaxed) % kMeasuredSlots];
  slot.count.fetch_add(1, std::memory_order_relaxed);
}

double dot(const OdGeVector3d& a, const OdGeVector3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

bool finite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool finite(const OdGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// The normal of the world's own plane: its plane axes are the world's.
bool isWorldZ(const OdGeVector3d& n) { return n.x == 0 && n.y == 0 && n.z == 1; }

double coord(const OdGePoint3d& p, int k) { return k == 0 ? p.x : k == 1 ? p.y : p.z; }

// The box of c + a cos t + b sin t for t from t0 over span (at most a full
// turn): its ends and the points where a coordinate turns.
void addConicExtents(OdGeExtents3d& ext, const OdGePoint3d& c, const OdGeVector3d& a, const OdGeVector3d& b, double t0,
                     double span)
{
  auto at = [&](double t) { return c + a * std::cos(t) + b * std::sin(t); };
  ext.addPoint(at(t0)).addPoint(at(t0 + span));
  const double ca[3] = {a.x, a.y, a.z}, cb[3] = {b.x, b.y, b.z};
  for (int k = 0; k < 3; ++k) {
    // A coordinate with both factors zero is constant, and its turning angle would have no
    // meaning.
    if (ca[k] == 0 && cb[k] == 0)
      continue;
    // a cos t + b sin t peaks at atan2(b, a) and bottoms out half a turn later, hence the two
    // passes below.
    const double base = std::atan2(cb[k], ca[k]);
    for (int s = 0; s < 2; ++s) {
      // The distance from t0 to the turn, brought into one positive turn. For a unit quarter arc
      // from 0 to pi/2, x turns at 0 and pi, y at pi/2 and 3pi/2; only 0 and pi/2 lie within the
      // span, so the box is (0,0) to (1,1).
      double d = std::fmod(base + s * kPi - t0, k2Pi);
      if (d < 0)
        d += k2Pi;
      // The small allowance keeps a turn that rounding has pushed just past the end of the arc.
      if (d <= span + 1e-12)
        ext.addPoint(at(t0 + d));
    }
  }
}

double spanOf(double start, double end)
{
  // Angles run forward through zero: 3pi/2 to pi/2 gives -pi, then pi. Equal angles mean a full
  // turn, and anything longer is cut to one.
  double span = end - start;
  if (span <= 0)
    span += k2Pi;
  return std::min(span, k2Pi);
}
} // namespace

// --- B-spline curve

OdGePoint3d CJxSislCurve::Evaluate(double t) const
{
  // Nothing is checked here; the indexing and the final division rely on a curve that passes
  // IsValid.
  const int p = order - 1;
  const size_t n = points.size();
  // The span k with knots[k] <= t < knots[k+1], inside [p, n-1].
  size_t k = size_t(p);
  // The end parameter lies in no half-open span, so it is given to the last one. A parameter
  // before the start stays in the first.
  if (t >= knots[n])
    k = n - 1;
  else
    while (k + 1 < n && knots[k + 1] <= t)
      ++k;
  const bool rational = !weights.empty();
  // Four numbers for each of the p + 1 points that act on this span: x, y and z times the weight,
  // then the weight. Blending them together makes rational curves work with the same steps as
  // plain ones.
  std::vector<double> d(size_t(4 * (p + 1)));
  for (int j = 0; j <= p; ++j) {
    const size_t i = k - size_t(p) + size_t(j);
    const double w = rational ? weights[i] : 1.0;
    d[size_t(4 * j)] = points[i].x * w;
    d[size_t(4 * j + 1)] = points[i].y * w;
    d[size_t(4 * j + 2)] = points[i].z * w;
    d[size_t(4 * j + 3)] = w;
  }
  // De Boor's scheme in place. j runs downwards because entry j needs entry j - 1 from the
  // previous round; upwards it would already be overwritten.
  for (int r = 1; r <= p; ++r)
    for (int j = p; j >= r; --j) {
      const size_t i = k - size_t(p) + size_t(j);
      const double den = knots[i + size_t(p) + 1 - size_t(r)] - knots[i];
      // Repeated knots can make the interval empty; a factor of 0 avoids dividing by zero.
      const double alpha = den > 0 ? (t - knots[i]) / den : 0.0;
      for (int c = 0; c < 4; ++c)
        d[size_t(4 * j + c)] = (1 - alpha) * d[size_t(4 * (j - 1) + c)] + alpha * d[size_t(4 * j + c)];
    }
  // The last entry holds the blended point, and dividing by its weight brings it back to ordinary
  // coordinates.
  const double w = d[size_t(4 * p + 3)];
  return OdGePoint3d(d[size_t(4 * p)] / w, d[size_t(4 * p + 1)] / w, d[size_t(4 * p + 2)] / w);
}

// Establishes what Evaluate relies on. A cubic has order 4, so with 4 points it needs 8 knots.
bool CJxSislCurve::IsValid() const
{
  if (order < 2 || points.size() < size_t(order) || knots.size() != points.size() + size_t(order))
    return false;
  if (!weights.empty() && weights.size() != points.size())
    return false;
  // Knots may repeat but not fall. The negated comparison also refuses NaN, as does the one for
  // the weights.
  for (size_t i = 1; i < knots.size(); ++i)
    if (!(knots[i] >= knots[i - 1]) || !std::isfinite(knots[i]))
      return false;
  for (double w : weights)
    if (!(w > 0) || !std::isfinite(w))
      return false;
  for (const OdGePoint3d& p : points)
    if (!finite(p))
      return false;
  // Also refuses a curve whose knots leave it no length in the parameter.
  return EndParam() > StartParam();
}

// --- entities as curves

bool geConvertToGeObject(const OdDbArc* arc, OdGeCircArc3d& result, bool)
{
  // The angles are not tested here; GetGeObjectExtents refuses an arc whose angles are not finite.
  if (!arc || !finite(arc->center()) || !std::isfinite(arc->radius()))
    return false;
  // The centre of an arc lies in its plane's own coordinates (those of the
  // world for the usual normal, the z axis).
  const OdGeVector3d normal = arc->normal();
  // For the usual normal the plane's axes are the world's, so no matrix is built. The comparison
  // is exact, and a normal that is slightly off takes the general path.
  if (isWorldZ(normal))
    return result.set(arc->center(), normal, OdGeVector3d(1, 0, 0), std::fabs(arc->radius()), arc->startAngle(),
                      arc->endAngle()) == eOk;
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal);
  // The first column of the matrix is the plane's x axis, from which the arc's angles are
  // measured.
  const OdGeVector3d x(toWorld.entry[0][0], toWorld.entry[1][0], toWorld.entry[2][0]);
  const OdGePoint3d c = toWorld * arc->center();
  return result.set(c, normal, x, std::fabs(arc->radius()), arc->startAngle(), arc->endAngle()) == eOk;
}

bool geConvertToGeObject(const OdDbCircle* circle, OdGeCircArc3d& result)
{
  if (!circle || !finite(circle->center()) || !std::isfinite(circle->radius()))
    return false;
  const OdGeVector3d normal = circle->normal();
  // A circle has no ends of its own, so it is given the range 0 to 2 pi, which spanOf reads as a
  // full turn.
  if (isWorldZ(normal))
    return result.set(circle->center(), normal, OdGeVector3d(1, 0, 0), std::fabs(circle->radius()), 0, k2Pi) == eOk;
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal);
  const OdGeVector3d x(toWorld.entry[0][0], toWorld.entry[1][0], toWorld.entry[2][0]);
  return result.set(circle->center(), normal, x, std::fabs(circle->radius()), 0, k2Pi) == eOk;
}

bool geConvertToGeObject(const OdDbEllipse* ellipse, OdGeEllipArc3d& result, bool)
{
  if (!ellipse)
    return false;
  const OdGeVector3d major = ellipse->majorAxis(), minor = ellipse->minorAxis();
  const double a = major.length(), b = minor.length();
  // The major axis must have a length, as its direction orients the ellipse; the minor one may be
  // zero.
  if (!finite(ellipse->center()) || !finite(major) || !finite(minor) || !(a > 0))
    return false;
  // A flat ellipse still needs a second direction, so one perpendicular to the major axis is built
  // from the normal. Its radius stays 0.
  result.set(ellipse->center(), major, b > 0 ? minor : OdGeMatrix3d::cross(ellipse->normal(), major), a, b,
             ellipse->startParam(), ellipse->endParam());
  return true;
}

namespace JxCurvesHelper {

namespace {
// The type of an entity by the kinds it is, in the order they are asked.
int typeByCasts(const OdDbEntity* e)
{
  // The order matters, because a cast also succeeds for derived classes. An attribute definition
  // is a kind of text, so it is asked before OdDbText and gives 22, not 12. An entity that matches
  // nothing gives 23.
  if (dynamic_cast<const OdDbLine*>(e)) return 2;
  if (dynamic_cast<const OdDbXline*>(e)) return 3;
  if (dynamic_cast<const OdDbRay*>(e)) return 4;
  if (dynamic_cast<const OdDbArc*>(e)) return 5;
  if (dynamic_cast<const OdDbCircle*>(e)) return 6;
  if (dynamic_cast<const OdDbEllipse*>(e)) return 7;
  if (dynamic_cast<const OdDbPolyline*>(e)) return 8;
  if (dynamic_cast<const OdDb2dPolyline*>(e)) return 9;
  if (dynamic_cast<const OdDb3dPolyline*>(e)) return 10;
  if (dynamic_cast<const OdDbSpline*>(e)) return 11;
  if (dynamic_cast<const OdDbBlockReference*>(e)) return 28;
  if (dynamic_cast<const OdDbPoint*>(e)) return 1;
  if (dynamic_cast<const OdDbAttributeDefinition*>(e)) return 22;
  if (dynamic_cast<const OdDbText*>(e)) return 12;
  if (dynamic_cast<const OdDbMText*>(e)) return 13;
  if (dynamic_cast<const OdDbSolid*>(e)) return 14;
  if (dynamic_cast<const OdDbFace*>(e)) return 15;
  if (dynamic_cast<const OdDbTrace*>(e)) return 16;
  if (dynamic_cast<const OdDbShape*>(e)) return 17;
  if (dynamic_cast<const OdDbDimension*>(e)) return 18;
  if (dynamic_cast<const OdDbViewport*>(e)) return 19;
  if (dynamic_cast<const OdDbPolyFaceMesh*>(e)) return 20;
  if (dynamic_cast<const OdDbPolygonMesh*>(e)) return 21;
  return 23;
}

// The answers for the C++ types met last on this thread. A cast that fails
// between libraries compares type names, and a pass over a drawing asks of
// the same few types again and again: the answer, which the type alone
// decides, is found once. A type may come with more than one description
// (one a library); each is an entry of its own with the same answer.
struct TypeAnswers {
  // The arrays form a ring: when all eight entries are filled, the next new type replaces the
  // oldest.
  static const int kSize = 8;
  const std::type_info* type[kSize] = {};
  int answer[kSize] = {};
  int next = 0;
};
thread_local TypeAnswers t_typeAnswers;
} // namespace

int GetDbObjectType(const OdRxObject* object, int typeGroup, const void*, bool)
{
  // Only type group 2 is answered; another group, a null object or one that is no entity gives 0.
  if (typeGroup != 2 || !object)
    return 0;
  const OdDbEntity* e = dynamic_cast<const OdDbEntity*>(object);
  if (!e)
    return 0;
  // Applied to the dereferenced pointer, typeid gives the entity's actual class, not OdDbEntity.
  // Entries are matched by the description's address, which spares the casts on a hit.
  const std::type_info* type = &typeid(*e);
  TypeAnswers& known = t_typeAnswers;
  for (int i = 0; i < TypeAnswers::kSize; ++i)
    if (known.type[i] == type)
      return known.answer[i];
  const int answer = typeByCasts(e);
  known.type[known.next] = type;
  known.answer[known.next] = answer;
  known.next = (known.next + 1) % TypeAnswers::kSize;
  return answer;
}

OdGeTol NormalizeGeometricTolerance(const OdGeTol& tol, const OdGeExtents3d& extents)
{
  // Scales the point tolerance by the largest absolute coordinate, as doubles grow coarser away
  // from the origin: 1e-10 with coordinates up to 1e6 becomes 1e-4. The size starts at 1, so the
  // tolerance is never tightened. The vector tolerance does not depend on position and stays.
  double size = 1;
  if (extents.isValidExtents())
    for (int k = 0; k < 3; ++k)
      size = std::max({size, std::fabs(coord(extents.minPoint(), k)), std::fabs(coord(extents.maxPoint(), k))});
  if (!std::isfinite(size))
    size = 1;
  return OdGeTol(tol.equalPoint() * size, tol.equalVector());
}

int GetGeObjectExtents(const OdGeCircArc3d& arc, OdGeExtents3d& extents, bool)
{
  // Counted before the checks, as in the other measuring functions, so refused curves count too.
  countMeasured();
  // The normal crossed with the reference direction gives the second axis, so angles run
  // counterclockwise about the normal.
  const OdGeVector3d x = arc.refVec(), y = OdGeMatrix3d::cross(arc.normal(), arc.refVec());
  const double r = arc.radius();
  // The checks come before extents is reset, so a refused curve leaves the caller's box unchanged.
  if (!finite(arc.center()) || !std::isfinite(r) || !std::isfinite(arc.startAng()) || !std::isfinite(arc.endAng()))
    return 0;
  extents = OdGeExtents3d();
  addConicExtents(extents, arc.center(), x * r, y * r, arc.startAng(), spanOf(arc.startAng(), arc.endAng()));
  return 1;
}

int GetGeObjectExtents(const OdGeEllipArc3d& arc, OdGeExtents3d& extents, bool)
{
  countMeasured();
  if (!finite(arc.center()) || !std::isfinite(arc.majorRadius()) || !std::isfinite(arc.minorRadius()) ||
      !std::isfinite(arc.startAng()) || !std::isfinite(arc.endAng()))
    return 0;
  extents = OdGeExtents3d();
  addConicExtents(extents, arc.center(), arc.majorAxis() * arc.majorRadius(), arc.minorAxis() * arc.minorRadius(),
                  arc.startAng(), spanOf(arc.startAng(), arc.endAng()));
  return 1;
}

int GetGeObjectExtents(const OdGeLineSeg3d& line, OdGeExtents3d& extents, bool)
{
  countMeasured();
  const OdGePoint3d a = line.startPoint(), b = line.endPoint();
  if (!finite(a) || !finite(b))
    return 0;
  extents = OdGeExtents3d();
  extents.addPoint(a).addPoint(b);
  return 1;
}

// Lets the entity explode itself and converts the resulting lines and arcs, in the order they
// come. The segments are to be used only when true is returned, since a failed arc conversion
// stops partway.
bool ExplodePolylineToGeCurves(const OdDbObject* polyline, CJxGeCurveSegments& segments, const OdGeTol&, void*, int,
                               const OdGePlane*, bool* planar)
{
  segments.clear();
  const OdDbEntity* e = dynamic_cast<const OdDbEntity*>(polyline);
  if (!e || !(dynamic_cast<const OdDbPolyline*>(e) || dynamic_cast<const OdDb2dPolyline*>(e) ||
              dynamic_cast<const OdDb3dPolyline*>(e)))
    return false;
  // A polyline of fewer than two vertices has no segments to give.
  unsigned vertices = 0;
  if (const OdDbPolyline* light = dynamic_cast<const OdDbPolyline*>(e)) {
    vertices = light->numVerts();
  } else {
    OdDbObjectIteratorPtr it = dynamic_cast<const OdDb2dPolyline*>(e)
                                   ? static_cast<const OdDb2dPolyline*>(e)->vertexIterator()
                                   : static_cast<const OdDb3dPolyline*>(e)->vertexIterator();
    // Two vertices are enough to decide, so the walk stops there however long the polyline is.
    for (; !it->done() && vertices < 2; it->step())
      ++vertices;
  }
  // Set before the early return, so a polyline without segments reports it as well. It follows
  // from the entity's class; the coordinates are not examined.
  if (planar)
    *planar = !dynamic_cast<const OdDb3dPolyline*>(e);
  if (vertices < 2)
    return true;
  std::vector<OdDbEntityPtr> pieces;
  // A refusal may come as a result code or as an exception; both end in false.
  try {
    if (e->explode(pieces) != eOk)
      return false;
  } catch (const OdError&) {
    return false;
  }
  for (const OdDbEntityPtr& piece : pieces) {
    CJxGeCurveSegment s;
    if (const OdDbLine* l = dynamic_cast<const OdDbLine*>(piece.get())) {
      s.kind = CJxGeCurveSegment::kLine;
      s.line.set(l->startPoint(), l->endPoint());
    } else if (const OdDbArc* a = dynamic_cast<const OdDbArc*>(piece.get())) {
      s.kind = CJxGeCurveSegment::kArc;
      if (!geConvertToGeObject(a, s.arc, false))
        return false;
    } else {
      continue;
    }
    segments.push_back(s);
  }
  return true;
}

bool CreateSislObjectFromDbObject(const OdDbObject* object, CJxSislCurveAutoPtr& curve, bool)
{
  // Cleared first and set only once the new curve is valid, so on false the caller holds no curve.
  curve.reset();
  const OdDbSpline* spline = dynamic_cast<const OdDbSpline*>(object);
  if (!spline)
    return false;
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  std::vector<OdGePoint3d> points;
  std::vector<double> knots, weights;
  double ctrlTol = 0, knotTol = 0;
  spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, ctrlTol, knotTol);
  // The fit points go into a temporary spline, which computes the control points and knots. With
  // fewer than two fit points nothing is computed, and IsValid refuses the empty curve below.
  if (points.empty() && spline->numFitPoints() > 1) {
    // Drawn through fit points only: the curve through them.
    std::vector<OdGePoint3d> fit;
    double fitTol = 0;
    bool tangents = false;
    OdGeVector3d t0, t1;
    spline->getFitData(fit, degree, fitTol, tangents, t0, t1);
    try {
      OdDbSplinePtr through = OdDbSpline::createObject();
      // Zero vectors stand in for the end tangents when the spline defines none.
      through->setFitData(fit, degree, fitTol, tangents ? t0 : OdGeVector3d(), tangents ? t1 : OdGeVector3d());
      through->getNurbsData(degree, rational, closed, periodic, points, knots, weights, ctrlTol, knotTol);
    } catch (const OdError&) {
      return false;
    }
  }
  CJxSislCurveAutoPtr made(new CJxSislCurve);
  // The order is one more than the degree: a cubic has degree 3 and order 4.
  made->order = degree + 1;
  made->knots = knots;
  made->points = points;
  if (rational)
    made->weights = weights;
  if (!made->IsValid())
    return false;
  curve = std::move(made);
  return true;
}

int GetSislObjectExtents(const CJxSislCurve* curve, OdGeExtents3d& extents, bool precise)
{
  countMeasured();
  if (!curve || !curve->IsValid())
    return 0;
  extents = OdGeExtents3d();
  // With positive weights a B-spline stays within the hull of its control points, so their box
  // encloses the curve, though often with room to spare. It needs no evaluation.
  if (!precise) {
    for (const OdGePoint3d& p : curve->points)
      extents.addPoint(p);
    return 1;
  }
  const double t0 = curve->StartParam(), t1 = curve->EndParam();
  extents.addPoint(curve->Evaluate(t0)).addPoint(curve->Evaluate(t1));
  // Each span is sampled; where a coordinate turns between samples, the
  // turning point is found by Brent's search between the neighbours.
  const int samples = 4 * curve->order;
  for (size_t k = size_t(curve->order - 1); k < curve->points.size(); ++k) {
    // Repeated knots give spans without length, which are skipped.
    const double a = std::max(t0, curve->knots[k]), b = std::min(t1, curve->knots[k + 1]);
    if (!(b > a))
      continue;
    std::vector<double> ts(size_t(samples) + 1);
    std::vector<OdGePoint3d> ps(ts.size());
    for (int i = 0; i <= samples; ++i) {
      // The last sample takes b itself, so rounding cannot move it off the end of the span.
      ts[size_t(i)] = i == samples ? b : a + (b - a) * i / samples;
      ps[size_t(i)] = curve->Evaluate(ts[size_t(i)]);
      extents.addPoint(ps[size_t(i)]);
    }
    for (int axis = 0; axis < 3; ++axis)
      for (int i = 1; i < samples; ++i) {
        const double prev = coord(ps[size_t(i - 1)], axis), here = coord(ps[size_t(i)], axis),
                     next = coord(ps[size_t(i + 1)], axis);
        for (int sign = -1; sign <= 1; sign += 2) {
          // sign 1 looks for a minimum, -1 for a maximum.
          if (!(sign * here <= sign * prev && sign * here <= sign * next) || (prev == here && here == next))
            continue;
          // Multiplying by the sign lets the one minimum search find maxima as well.
          auto f = [&](double t) { return sign * coord(curve->Evaluate(t), axis); };
          const auto found = boost::math::tools::brent_find_minima(f, ts[size_t(i - 1)], ts[size_t(i + 1)], 40);
          // The search returns the parameter first and the value second. The whole point is
          // evaluated again at that parameter, so what is added lies on the curve in all three
          // coordinates.
          extents.addPoint(curve->Evaluate(found.first));
        }
      }
  }
  return 1;
}

unsigned long MeasureCount()
{
  // The slots are read one after another without stopping other threads, so the sum is exact only
  // while no measuring is under way.
  unsigned long total = 0;
  for (const MeasuredSlot& s : g_measuredSlots)
    total += s.count.load(std::memory_order_relaxed);
  return total;
}

} // namespace JxCurvesHelper
