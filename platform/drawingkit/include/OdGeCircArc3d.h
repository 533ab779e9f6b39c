#pragma once
// A circular arc in space: centre, radius, the normal of its plane, and the
// angles from its reference direction. Made from three points, it runs
// from the first through the second to the third, counter-clockwise about
// its normal. As a curve its parameter is the angle, from the start to
// the end angle.
#include "OdGeCurve3d.h"
#include "OdGeMatrix3d.h"
#include "OdGePoint3d.h"
#include "OdResult.h"
#include <cmath>

class OdGeLinearEnt3d;
class OdGePlanarEnt;
class OdGePlane;

namespace OdGe {
// The kind of circular arcs in space, after the kinds of OdGe.h.
const EntityId kCircArc3d = EntityId(kNurbCurve2d + 1);
} // namespace OdGe

class ODKIT_API OdGeCircArc3d : public OdGeCurve3d {
public:
  OdGeCircArc3d() = default;
  // The full circle (its reference direction by the arbitrary-axis rule).
  OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
  OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec, double radius,
                double startAngle, double endAngle)
  {
    set(center, normal, refVec, radius, startAngle, endAngle);
  }

  // eOk, or eDegenerateGeometry when the points are (near) one line or two
  // of them coincide.
  OdResult set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3)
  {
    const OdGeVector3d a = p2 - p1, b = p3 - p1;
    const OdGeVector3d n = OdGeMatrix3d::cross(a, b);
    const double nn = dot(n, n);
    const double scale = std::max(dot(a, a), dot(b, b));
    if (!(nn > 1e-20 * scale * scale) || !(scale > 0))
      return eDegenerateGeometry;
    // The centre: p1 + (|a|^2 (b x n) + |b|^2 (n x a)) / (2 |n|^2).
    const OdGeVector3d off =
        (OdGeMatrix3d::cross(b, n) * dot(a, a) + OdGeMatrix3d::cross(n, a) * dot(b, b)) * (1.0 / (2 * nn));
    m_center = p1 + off;
    m_radius = off.length();
    m_normal = OdGeMatrix3d::unit(n);
    m_ref = OdGeMatrix3d::unit(p1 - m_center);
    m_start = 0;
    m_end = angleOf(p3);
    return eOk;
  }

  // An arc of its centre, the normal of its plane, the direction its angles
  // start from (made perpendicular to the normal), its radius and its
  // angles; eInvalidInput for a zero normal or a reference along it.
  OdResult set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec, double radius,
               double startAngle, double endAngle)
  {
    const OdGeVector3d n = OdGeMatrix3d::unit(normal);
    const OdGeVector3d r = refVec - n * dot(refVec, n);
    if (!(dot(n, n) > 0.5) || !(dot(r, r) > 1e-24))
      return eInvalidInput;
    m_center = center;
    m_normal = n;
    m_ref = OdGeMatrix3d::unit(r);
    m_radius = radius;
    m_start = startAngle;
    m_end = endAngle;
    return eOk;
  }

  OdGePoint3d center() const { return m_center; }
  double radius() const { return m_radius; }
  OdGeVector3d normal() const { return m_normal; }
  OdGeVector3d refVec() const { return m_ref; }
  double startAng() const { return m_start; }
  double endAng() const { return m_end; }

  // The start and end angles of the same arc measured counter-clockwise
  // about the given normal (one side of the arc's plane) from that plane's
  // x axis, as an entity of that normal holds them: the ends change places
  // when the arc turns the other way about it. False when the normal is
  // not one of the plane's two.
  bool anglesAbout(const OdGeVector3d& normal, double& startAngle, double& endAngle) const
  {
    const OdGeVector3d n = OdGeMatrix3d::unit(normal);
    const double d = dot(n, m_normal);
    if (std::fabs(std::fabs(d) - 1) > 1e-9)
      return false;
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(n);
    auto angle = [&](double t) {
      const OdGeVector3d y = OdGeMatrix3d::cross(m_normal, m_ref);
      const OdGeVector3d v = toPlane * (m_ref * std::cos(t) + y * std::sin(t));
      double a = std::atan2(v.y, v.x);
      return a < 0 ? a + 2 * 3.14159265358979323846 : a;
    };
    startAngle = angle(d > 0 ? m_start : m_end);
    endAngle = angle(d > 0 ? m_end : m_start);
    return true;
  }

  // The full circle; eInvalidInput for a zero normal.
  OdResult set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
  OdGeCircArc3d& setCenter(const OdGePoint3d& center)
  {
    m_center = center;
    return *this;
  }
  OdGeCircArc3d& setRadius(double radius)
  {
    m_radius = radius;
    return *this;
  }
  OdGeCircArc3d& setAngles(double startAngle, double endAngle)
  {
    m_start = startAngle;
    m_end = endAngle;
    return *this;
  }
  // A new plane for the arc; eInvalidInput (nothing changed) for a zero
  // normal or a reference along it.
  OdResult setAxes(const OdGeVector3d& normal, const OdGeVector3d& refVec);

  // The angle swept from the start to the end angle: an end below the
  // start counts a whole turn on, a sweep above one turn is the circle.
  double sweep() const;
  bool isClosed() const;
  OdGePoint3d startPoint() const { return evalPoint(m_start); }
  OdGePoint3d endPoint() const { return evalPoint(m_start + sweep()); }
  // The length of the arc: radius times sweep.
  double length() const;
  // The plane of the arc: its centre, the reference direction and the one
  // at right angles to it.
  void getPlane(OdGePlane& plane) const;

  OdGe::EntityId type() const override { return OdGe::kCircArc3d; }
  bool isKindOf(OdGe::EntityId kind) const override
  {
    return kind == OdGe::kCircArc3d || OdGeCurve3d::isKindOf(kind);
  }
  OdGeEntity3d* copy() const override { return new OdGeCircArc3d(*this); }
  // The same points: centre, radius and plane, and the same span of the
  // circle (however its angles are counted).
  bool isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  // Any map that keeps circles circles (rigid motions, mirrors, uniform
  // scales): the radius scales with the reference direction.
  OdGeEntity3d& transformBy(const OdGeMatrix3d& matrix) override;
  OdGePoint3d evalPoint(double param) const override;
  // The angle of the arc's point nearest the point, within the arc's span.
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  bool hasStartPoint(OdGePoint3d& point) const override
  {
    point = startPoint();
    return true;
  }
  bool hasEndPoint(OdGePoint3d& point) const override
  {
    point = endPoint();
    return true;
  }
  using OdGeCurve3d::getClosestPointTo;
  // Against a linear entity: the pair of least distance, searched over the
  // arc's angles against the entity within its own bounds; another curve
  // raises OdError with eNotImplementedYet.
  void getClosestPointTo(const OdGeCurve3d& other, OdGePointOnCurve3d& pointOnThis, OdGePointOnCurve3d& pointOnOther,
                         const OdGeTol& tol = OdGeContext::gTol) const override;

  // Where the arc meets the line, the other arc or the plane: the number of
  // points (0 to 2) and the points in the order found. False with no point
  // (and a count of 0) when they do not meet, and where they share a piece
  // of curve (a line through a flat arc does not: a circle is never flat).
  bool intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  bool intersectWith(const OdGeCircArc3d& arc, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  bool intersectWith(const OdGePlanarEnt& plane, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  // The arc's point nearest the plane (the first crossing when it crosses
  // it; its start point when it runs parallel to it) and the plane's point
  // under it.
  OdGePoint3d closestPointToPlane(const OdGePlanarEnt& plane, OdGePoint3d& pointOnPlane,
                                  const OdGeTol& tol = OdGeContext::gTol) const;

private:
  static double dot(const OdGeVector3d& a, const OdGeVector3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  double angleOf(const OdGePoint3d& p) const
  {
    const OdGeVector3d v = p - m_center;
    const OdGeVector3d y = OdGeMatrix3d::cross(m_normal, m_ref);
    double a = std::atan2(dot(v, y), dot(v, m_ref));
    return a <= 0 ? a + 2 * 3.14159265358979323846 : a;
  }
  OdGePoint3d m_center;
  OdGeVector3d m_normal{0, 0, 1}, m_ref{1, 0, 0};
  double m_radius = 0, m_start = 0, m_end = 0;
};
