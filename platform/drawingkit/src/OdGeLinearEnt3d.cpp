/*
 * Implements what lines, rays and segments share: a point at parameter 0 and a vector that leads
 * to parameter 1. The types differ here by isBoundedBelow and isBoundedAbove, which clampParam
 * turns into limits on the parameter. Queries about two entities solve the unbounded lines first
 * and apply the bounds afterwards; an intersection outside them is rejected, while a closest pair
 * is moved into them. Parallel lines have no single solution and are handled apart.
 */
#include "OdGeLinearEnt3d.h"
#include "OdError.h"
#include "OdGeLine3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePlanarEnt.h"
#include <limits>
#include <vector>

// The bounds are dropped: the result runs on past the ends of a ray or segment.
OdGeLine3d& OdGeLinearEnt3d::getLine(OdGeLine3d& line) const { return line.set(m_point, m_vector); }

double OdGeLinearEnt3d::clampParam(double param) const
{
  if (isBoundedBelow() && param < 0)
    return 0;
  if (isBoundedAbove() && param > 1)
    return 1;
  return param;
}

double OdGeLinearEnt3d::paramOf(const OdGePoint3d& point, const OdGeTol&) const
{
  const double vv = m_vector.lengthSqrd();
  // A vector of no length would divide by zero; all points then map to the start.
  if (vv == 0)
    return 0;
  // The projection is measured in lengths of the vector. From the origin along (4, 0, 0), the
  // point (6, 3, 0) gives 24 / 16 = 1.5, which a segment clamps to 1.
  return clampParam((point - m_point).dotProduct(m_vector) / vv);
}

bool OdGeLinearEnt3d::isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const
{
  return m_vector.isParallelTo(line.m_vector, tol);
}

bool OdGeLinearEnt3d::isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const
{
  // Being parallel to a plane means standing at right angles to its normal, so the two tests are
  // exchanged here and in the perpendicular case. A line within the plane counts as parallel.
  return m_vector.isPerpendicularTo(plane.normal(), tol);
}

bool OdGeLinearEnt3d::isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const
{
  return m_vector.isPerpendicularTo(line.m_vector, tol);
}

bool OdGeLinearEnt3d::isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTol& tol) const
{
  return m_vector.isParallelTo(plane.normal(), tol);
}

bool OdGeLinearEnt3d::isColinearTo(const OdGeLinearEnt3d& line, const OdGeTol& tol) const
{
  if (!isParallelTo(line, tol))
    return false;
  OdGeLine3d unbounded;
  getLine(unbounded);
  // With the directions parallel, one point of the other line settles it. Bounds play no part, so
  // two segments apart on the same line are colinear.
  return unbounded.isOn(line.m_point, tol);
}

namespace {
// The parameters of the points by which two unbounded lines come closest;
// false for parallel lines.
bool closestParams(const OdGePoint3d& p1, const OdGeVector3d& d1, const OdGePoint3d& p2, const OdGeVector3d& d2,
                   double& s, double& t)
{
  // Solves for the connecting vector that is perpendicular to both directions. The x axis with d1
  // = (1, 0, 0) and a line from (2, -1, 3) along (0, 1, 0) give s = 2 and t = 1, the points (2, 0,
  // 0) and (2, 0, 3).
  const OdGeVector3d w = p1 - p2;
  const double a = d1.dotProduct(d1), b = d1.dotProduct(d2), c = d2.dotProduct(d2);
  const double d = d1.dotProduct(w), e = d2.dotProduct(w);
  const double den = a * c - b * b;
  // The limit is relative to a * c, as den shrinks with the lengths as well as with the angle.
  // Written as a negation, the test also refuses NaN.
  if (!(std::fabs(den) > 1e-300 * a * c) || a == 0 || c == 0)
    return false;
  s = (b * e - c * d) / den;
  t = (a * e - b * d) / den;
  return true;
}
}

bool OdGeLinearEnt3d::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTol& tol) const
{
  // Lines that overlap are parallel too and give false, as they share no single point.
  if (isParallelTo(line, tol) || m_vector.isZeroLength(tol) || line.m_vector.isZeroLength(tol))
    return false;
  double s, t;
  if (!closestParams(m_point, m_vector, line.m_point, line.m_vector, s, t))
    return false;
  const OdGePoint3d onThis = evalPoint(s), onOther = line.evalPoint(t);
  // In space two lines can pass each other; only a gap within the tolerance is a meeting.
  if (onThis.distanceTo(onOther) > tol.equalPoint())
    return false;
  // The parameters came from unbounded lines, so both points still have to lie on their own
  // entities.
  if (!isOn(onThis, tol) || !line.isOn(onOther, tol))
    return false;
  point = onThis;
  return true;
}

bool OdGeLinearEnt3d::intersectWith(const OdGePlanarEnt& plane, OdGePoint3d& point, const OdGeTol& tol) const
{
  return plane.intersectWith(*this, point, tol);
}

void OdGeLinearEnt3d::getClosestPointTo(const OdGeCurve3d& other, OdGePointOnCurve3d& pointOnThis,
                                        OdGePointOnCurve3d& pointOnOther, const OdGeTol& tol) const
{
  if (!other.isKindOf(OdGe::kLinearEnt3d))
    throw OdError(eNotImplementedYet);
  const OdGeLinearEnt3d& line = static_cast<const OdGeLinearEnt3d&>(other);
  double s = 0, t = 0;
  if (!isParallelTo(line, tol) && closestParams(m_point, m_vector, line.m_point, line.m_vector, s, t)) {
    // The feet of the common perpendicular, moved into the bounds: each
    // clamped parameter gives the other's closest point in turn, which
    // finds the pair of two segments (a convex problem).
    s = clampParam(s);
    t = line.paramOf(evalPoint(s), tol);
    // The second pass matters when t was clamped. For a segment from (0, 0) to (10, 0) and another
    // from (4, 1) to (6, 3), the lines cross at s = 0.3, t is clamped from -0.5 to 0, and s moves
    // to 0.4, opposite (4, 1).
    s = paramOf(line.evalPoint(t), tol);
  } else {
    // Parallel: the ends of each against the other; the nearest pair wins
    // (two unbounded lines: the start of this one).
    struct Pair {
      double s, t;
    };
    std::vector<Pair> pairs;
    // Parameter 0 lies within the bounds of each kind, so there is at least one pair to choose
    // from. Vectors of no length also end up in this branch.
    pairs.push_back({0, line.paramOf(m_point, tol)});
    if (isBoundedAbove())
      pairs.push_back({1, line.paramOf(evalPoint(1), tol)});
    if (line.isBoundedBelow())
      pairs.push_back({paramOf(line.m_point, tol), 0});
    if (line.isBoundedAbove())
      pairs.push_back({paramOf(line.evalPoint(1), tol), 1});
    double best = std::numeric_limits<double>::infinity();
    for (const Pair& p : pairs) {
      const double d = evalPoint(p.s).distanceTo(line.evalPoint(p.t));
      // Strictly less, so among equal distances the pair added first wins.
      if (d < best) {
        best = d;
        s = p.s;
        t = p.t;
      }
    }
  }
  pointOnThis = OdGePointOnCurve3d(*this, s);
  pointOnOther = OdGePointOnCurve3d(other, t);
}

OdGeEntity3d& OdGeLinearEnt3d::transformBy(const OdGeMatrix3d& matrix)
{
  m_point = matrix * m_point;
  // The vector is not brought to unit length, so a point keeps its parameter through the
  // transformation and any scaling shows in the vector.
  m_vector = matrix * m_vector;
  return *this;
}

bool OdGeLinearEnt3d::isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol) const
{
  if (other.type() != type())
    return false;
  const OdGeLinearEnt3d& line = static_cast<const OdGeLinearEnt3d&>(other);
  // The types are equal, so the bounds of this entity speak for both. Lines need only coincide,
  // rays must share start and direction, and segments may have their ends exchanged.
  if (!isBoundedBelow())
    return isColinearTo(line, tol);
  if (!isBoundedAbove())
    return m_point.isEqualTo(line.m_point, tol) && m_vector.isCodirectionalTo(line.m_vector, tol);
  const OdGePoint3d s1 = m_point, e1 = evalPoint(1), s2 = line.m_point, e2 = line.evalPoint(1);
  return (s1.isEqualTo(s2, tol) && e1.isEqualTo(e2, tol)) || (s1.isEqualTo(e2, tol) && e1.isEqualTo(s2, tol));
}
