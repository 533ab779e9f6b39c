#pragma once
// Kit-internal: the geometry behind the curve queries. A curve is a run of
// smooth pieces over a parameter range; each kind gives its points and
// derivatives, and where it can, its distances, closest points and area in
// closed form. What it does not give is found by quadrature (lengths and
// areas) and by sampling and Newton steps (closest points, parameters at
// distances).
#include "OdGePoint3d.h"
#include "OdResult.h"
#include <memory>
#include <vector>

class OdDbCurveGeom {
public:
  // The parameter that stands for the open end of a ray or infinite line.
  static constexpr double kUnbounded = 1e100;

  virtual ~OdDbCurveGeom() = default;

  double startParam() const { return m_t0; }
  double endParam() const { return m_t1; }
  bool isBounded() const { return m_t0 > -kUnbounded && m_t1 < kUnbounded; }
  // Whether the parameter lies in the range (a little slack for rounding).
  bool inRange(double t) const;

  // Point and derivatives (either may be null) at a parameter of the range.
  virtual void eval(double t, OdGePoint3d& p, OdGeVector3d* d1, OdGeVector3d* d2) const = 0;
  // The parameters where smooth pieces meet, the ends included.
  virtual std::vector<double> breaks() const { return {m_t0, m_t1}; }

  // The distance along the curve from the start parameter to t.
  virtual double distAt(double t) const;
  // The parameter at a distance from the start, or false beyond the ends.
  virtual bool paramAtDist(double s, double& t) const;
  // The parameter of the point of the curve closest to p.
  virtual double closestParam(const OdGePoint3d& p) const;
  // The point closest to p of the curve taken as extended beyond its ends
  // (along the tangents at the ends unless a kind knows better).
  virtual OdGePoint3d closestExtended(const OdGePoint3d& p) const;
  // The area enclosed by the curve and the chord from its end to its start.
  virtual double area() const;

protected:
  OdDbCurveGeom(double t0, double t1) : m_t0(t0), m_t1(t1) {}
  // The length of the piece [a, b] by Gauss-Kronrod quadrature of the speed.
  double integrateSpeed(double a, double b) const;
  // Newton steps on (C(t) - p) . C'(t) = 0 from t, kept within [a, b].
  double refineClosest(const OdGePoint3d& p, double t, double a, double b) const;
  double m_t0, m_t1;
};

typedef std::unique_ptr<OdDbCurveGeom> OdDbCurveGeomPtr;

namespace OdDbCurveGeoms {

// Lines, rays and infinite lines: base + dir * t over [t0, t1] (dir of unit
// length; a bound of +-kUnbounded is an open end).
OdDbCurveGeomPtr line(const OdGePoint3d& base, const OdGeVector3d& unitDir, double t0, double t1);
// Circles and circular arcs: c + r (cos t x + sin t y), t from t0 to t1.
OdDbCurveGeomPtr arc(const OdGePoint3d& c, const OdGeVector3d& x, const OdGeVector3d& y, double r, double t0, double t1);
// Ellipses: c + cos t major + sin t minor, t from t0 to t1.
OdDbCurveGeomPtr ellipse(const OdGePoint3d& c, const OdGeVector3d& major, const OdGeVector3d& minor, double t0,
                         double t1);
// A NURBS curve over the knots' domain (weights empty for a polynomial one).
OdDbCurveGeomPtr nurbs(int degree, const std::vector<OdGePoint3d>& ctrl, const std::vector<double>& knots,
                       const std::vector<double>& weights);

// One piece of a polyline: a straight segment or an arc of a bulge.
struct PolySegment {
  OdGePoint3d a, b;
  bool isArc = false;
  OdGePoint3d center;
  OdGeVector3d x, y;  // the arc's plane axes (x towards its start)
  double radius = 0, sweep = 0;  // sweep signed: negative turns clockwise
};
// The segment from a to b with the bulge, in the plane of the normal.
PolySegment polySegment(const OdGePoint3d& a, const OdGePoint3d& b, double bulge, const OdGeVector3d& normal);
// A polyline: parameter i at vertex i, i + 1 at the end of segment i.
OdDbCurveGeomPtr polyline(const std::vector<PolySegment>& segments);

} // namespace OdDbCurveGeoms

// NURBS helpers shared with the spline's interpolation.
namespace OdDbNurbs {

// The knot span index of u (degree p, n + 1 control points).
int findSpan(int n, int p, double u, const std::vector<double>& U);
// Point and the first nd derivatives of the curve at u.
void derivatives(int degree, const std::vector<OdGePoint3d>& ctrl, const std::vector<double>& knots,
                 const std::vector<double>& weights, double u, int nd, OdGeVector3d* out /* nd + 1 */);
// Cubic curve through the points (at chord-length parameters, which become
// the knots) with the given end tangents (zero ones are estimated). False
// when fewer than two distinct points are given.
bool interpolate(const std::vector<OdGePoint3d>& fit, const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                 std::vector<OdGePoint3d>& ctrl, std::vector<double>& knots);

} // namespace OdDbNurbs
