/*
 * Keeps an elliptical arc as a centre, two axes, two radii and two parameter limits, and
 * evaluates, transforms and measures it. Evaluation and the search for a parameter rely on unit
 * axes at right angles, so the methods that write axes call fixAxes afterwards. Lengths and
 * closest points come from odgeExtension(), and paramOf turns such a closest point into a
 * parameter. The plane arc lifts itself to z = 0 for evaluation and length, and so shares the same
 * rules.
 */
#include "OdGeEllipArc3d.h"
#include "CJxGeExtension.h"
#include "OdError.h"
#include "OdGeMatrix3d.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {
const double kPi = 3.14159265358979323846;
const double k2Pi = 2 * kPi;

double wrapFrom(double t, double from)
{
  // fmod can answer a negative remainder; the added turn puts the result in [from, from + 2 pi).
  // From pi, t = 0 becomes 2 pi.
  double d = std::fmod(t - from, k2Pi);
  if (d < 0)
    d += k2Pi;
  return from + d;
}
} // namespace

OdGeEllipArc3d::OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                               double majorRadius, double minorRadius, double startAng, double endAng)
{
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
}

OdGeEllipArc3d& OdGeEllipArc3d::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                    const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                    double startAng, double endAng)
{
  m_center = center;
  m_major = majorAxis;
  m_minor = minorAxis;
  m_majorRadius = majorRadius;
  m_minorRadius = minorRadius;
  m_start = startAng;
  m_end = endAng;
  fixAxes();
  return *this;
}

OdGeEllipArc3d& OdGeEllipArc3d::setAngles(double startAng, double endAng)
{
  // The angles are kept in the order given; methods that need a low and a high end sort them
  // themselves.
  m_start = startAng;
  m_end = endAng;
  return *this;
}

// Unit axes at right angles: the minor one made perpendicular to the major
// one, either of no length replaced by a direction that completes the frame.
void OdGeEllipArc3d::fixAxes()
{
  const double lx = m_major.length();
  m_major = lx > 0 ? m_major / lx : OdGeVector3d(1, 0, 0);
  // The part along the major axis is taken away, which needs that axis at unit length already: (1,
  // 1, 0) beside (1, 0, 0) leaves (0, 1, 0).
  OdGeVector3d y = m_minor - m_major * m_major.dotProduct(m_minor);
  double ly = y.length();
  if (!(ly > 1e-300)) {
    // Z is tried first, so a major axis in the XY plane gets a minor one in that plane too. A
    // major axis along Z gives no product with it, and Y takes over.
    y = OdGeVector3d(0, 0, 1).crossProduct(m_major);
    if (y.length() < 1e-12)
      y = OdGeVector3d(0, 1, 0).crossProduct(m_major);
    ly = y.length();
  }
  m_minor = y / ly;
}

OdGeVector3d OdGeEllipArc3d::normal() const { return m_major.crossProduct(m_minor); }

bool OdGeEllipArc3d::isCircular(const OdGeTol& tol) const
{
  // The signs of the radii are ignored.
  return std::fabs(std::fabs(m_majorRadius) - std::fabs(m_minorRadius)) <= tol.equalPoint();
}

double OdGeEllipArc3d::length() const
{
  // The measure may be the host's: whatever it reports as an error (Boost's
  // math errors among them) becomes the kit's error with its text.
  try {
    return odgeExtension().ellipsePerimeter(*this);
  } catch (const OdError&) {
    // The kit's own errors keep their code and text instead of being wrapped by the handler below.
    throw;
  } catch (const std::exception& e) {
    throw OdError(eInvalidInput,
                  OdString(L"The length of the elliptical arc cannot be computed: ") + OdString(e.what()));
  }
}

double OdGeEllipArc3d::length(double fromParam, double toParam) const
{
  // A copy is measured, so this arc keeps its angles, and sorting the parameters gives the same
  // length in either direction.
  OdGeEllipArc3d piece(*this);
  piece.setAngles(std::min(fromParam, toParam), std::max(fromParam, toParam));
  return piece.length();
}

bool OdGeEllipArc3d::isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol) const
{
  if (other.type() != type())
    return false;
  const OdGeEllipArc3d& o = static_cast<const OdGeEllipArc3d&>(other);
  // The stored description is compared, not the set of points: the same curve with its angles
  // shifted by a turn is not equal. Angles use the vector tolerance, radii the point tolerance.
  return m_center.isEqualTo(o.m_center, tol) && std::fabs(m_majorRadius - o.m_majorRadius) <= tol.equalPoint() &&
         std::fabs(m_minorRadius - o.m_minorRadius) <= tol.equalPoint() && m_major.isEqualTo(o.m_major, tol) &&
         m_minor.isEqualTo(o.m_minor, tol) && std::fabs(m_start - o.m_start) <= tol.equalVector() &&
         std::fabs(m_end - o.m_end) <= tol.equalVector();
}

OdGeEntity3d& OdGeEllipArc3d::transformBy(const OdGeMatrix3d& matrix)
{
  const OdGeVector3d u = matrix * (m_major * m_majorRadius);
  const OdGeVector3d v = matrix * (m_minor * m_minorRadius);
  // c + u cos t + v sin t with conjugate u and v: the axes lie at the t0
  // where tan 2 t0 = 2 u.v / (u.u - v.v).
  double t0 = 0.5 * std::atan2(2 * u.dotProduct(v), u.dotProduct(u) - v.dotProduct(v));
  // Stretching a unit circle by 2 in y gives u = (1, 0) and v = (0, 2), so t0 = pi/2, the major
  // axis is (0, 2) and the minor one (-1, 0).
  OdGeVector3d major = u * std::cos(t0) + v * std::sin(t0);
  OdGeVector3d minor = u * -std::sin(t0) + v * std::cos(t0);
  // The atan2 above already picks the longer axis, so the swap matters only where rounding upsets
  // nearly equal lengths. A quarter turn of the parameter makes the old minor axis the major one
  // and the negated old major axis the minor one.
  if (major.length() < minor.length()) {
    t0 += kPi / 2;
    std::swap(major, minor);
    minor = -minor;
  }
  m_center = matrix * m_center;
  // The radii are read off before fixAxes brings the axes to unit length.
  m_majorRadius = major.length();
  m_minorRadius = minor.length();
  m_major = major;
  m_minor = minor;
  // The point once at t is now at t - t0, so both limits shift and the sweep is kept. A mirroring
  // matrix needs no case of its own, as the images of the axes already carry the reversal.
  m_start -= t0;
  m_end -= t0;
  fixAxes();
  return *this;
}

OdGePoint3d OdGeEllipArc3d::evalPoint(double param) const
{
  // The parameter is not the direction from the centre: radii 2 and 1 at pi/4 give the offsets
  // 1.414 and 0.707.
  return m_center + m_major * (m_majorRadius * std::cos(param)) + m_minor * (m_minorRadius * std::sin(param));
}

double OdGeEllipArc3d::paramOfPointInPlane(const OdGePoint3d& point) const
{
  const OdGeVector3d d = point - m_center;
  const double x = d.dotProduct(m_major), y = d.dotProduct(m_minor);
  const double lo = std::min(m_start, m_end);
  double t;
  // Scaling by the radii turns the ellipse into a unit circle, whose angle is the parameter. In
  // the flat cases the ratio is clamped, since acos and asin give NaN beyond 1. With both radii
  // zero, lo stands for the single point.
  if (m_majorRadius != 0 && m_minorRadius != 0)
    t = std::atan2(y / m_minorRadius, x / m_majorRadius);
  else if (m_majorRadius != 0)  // flat: a segment along the major axis, run there and back
    t = std::acos(std::max(-1.0, std::min(1.0, x / m_majorRadius)));
  else if (m_minorRadius != 0)
    t = std::asin(std::max(-1.0, std::min(1.0, y / m_minorRadius)));
  else
    t = lo;
  // The result can lie beyond the arc's high end, which paramOf sorts out.
  return wrapFrom(t, lo);
}

double OdGeEllipArc3d::paramOf(const OdGePoint3d& point, const OdGeTol& tol) const
{
  const double lo = std::min(m_start, m_end), hi = std::max(m_start, m_end);
  OdGePoint3d closest;
  if (!odgeExtension().getClosestPointTo(*this, point, closest, tol))
    return lo;
  double t = paramOfPointInPlane(closest);
  // Wrapping has ruled out values below lo, so one test is enough. On an open arc, a point that
  // rounding puts just before lo comes out almost a turn higher, and the comparison of distances
  // brings it back to lo.
  if (t > hi + 1e-12) {
    // Found outside the angles: the nearer end.
    t = evalPoint(lo).distanceTo(point) <= evalPoint(hi).distanceTo(point) ? lo : hi;
  }
  // Trims the overshoot of up to 1e-12 that the test above lets pass.
  return std::min(t, hi);
}

bool OdGeEllipArc3d::hasStartPoint(OdGePoint3d& point) const
{
  point = evalPoint(m_start);
  return true;
}

bool OdGeEllipArc3d::hasEndPoint(OdGePoint3d& point) const
{
  point = evalPoint(m_end);
  return true;
}

// The axes are stored as given; to3d brings them to unit length and right angles through the
// constructor of the space arc.
OdGeEllipArc2d::OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                               double majorRadius, double minorRadius, double startAng, double endAng)
  : m_center(center), m_major(majorAxis), m_minor(minorAxis), m_majorRadius(majorRadius), m_minorRadius(minorRadius),
    m_start(startAng), m_end(endAng)
{
}

OdGeEllipArc3d OdGeEllipArc2d::to3d() const
{
  return OdGeEllipArc3d(OdGePoint3d(m_center.x, m_center.y, 0), OdGeVector3d(m_major.x, m_major.y, 0),
                        OdGeVector3d(m_minor.x, m_minor.y, 0), m_majorRadius, m_minorRadius, m_start, m_end);
}

OdGePoint2d OdGeEllipArc2d::evalPoint(double param) const
{
  const OdGePoint3d p = to3d().evalPoint(param);
  return OdGePoint2d(p.x, p.y);
}

double OdGeEllipArc2d::length() const { return to3d().length(); }

OdGePoint2d OdGeEllipArc2d::closestPointTo(const OdGePoint2d& point, const OdGeTol& tol) const
{
  OdGePoint2d closest;
  // When the extension reports no closest point, the centre is returned in its place.
  if (!odgeExtension().getClosestPointTo(*this, point, closest, tol))
    return m_center;
  return closest;
}
