// The geometry of each kind of curve for the curve queries.
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbCircle.h"
#include "OdDbCurveGeom.h"
#include "OdDbEllipse.h"
#include "OdDbGeometry.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbRay.h"
#include "OdDbSpline.h"
#include "OdDbStub.h"
#include "OdDbXline.h"
#include <cmath>

namespace {

using OdDbGeometry::k2Pi;

// The end of a range that runs counter-clockwise from t0 to t1: more than
// t0 and at most a full turn on.
double sweepEnd(double t0, double t1)
{
  // fmod keeps the sign of the difference, so an end below the start leaves a negative remainder
  // that needs one more turn. From 3π/2 to π/2 it gives -π, raised to π, and the range ends at
  // 5π/2.
  double sweep = std::fmod(t1 - t0, k2Pi);
  if (sweep < 0)
    sweep += k2Pi;
  // Equal angles, or ones whole turns apart, mean the full curve and not an empty range; the small
  // margin absorbs rounding just above zero.
  if (sweep <= 1e-14)
    sweep = k2Pi;
  return t0 + sweep;
}

// Sets the status and yields the null pointer together, so a caller can refuse in one return; the
// curve queries test that pointer before they use the geometry.
OdDbCurveGeomPtr degenerate(OdResult& status)
{
  status = eDegenerateGeometry;
  return nullptr;
}

// The vertices of an old-style polyline that lie on it (the frame of a
// spline-fitted one left out), in order.
template <class V> std::vector<const V*> curveVertices(const OdDbSequence& seq)
{
  std::vector<const V*> out;
  auto take = [&](const OdDbObject* o) {
    const V* v = dynamic_cast<const V*>(o);
    // The cast gives null for an entity of another class, which is skipped as well.
    if (v && !(v->vertexFlags() & 16))
      out.push_back(v);
  };
  for (const OdDbEntity* e : seq.liveEntities())
    take(e);
  return out;
}

// bulges runs parallel to pts: entry i shapes the segment that leaves point i, so it needs at
// least as many entries as segments.
OdDbCurveGeomPtr polylineGeom(const std::vector<OdGePoint3d>& pts, const std::vector<double>& bulges, bool closed,
                              const OdGeVector3d& normal, OdResult& status)
{
  if (pts.size() < 2)
    return degenerate(status);
  std::vector<OdDbCurveGeoms::PolySegment> segs;
  const size_t n = pts.size();
  // Four points give three segments when open and four when closed, the modulo leading the last
  // one from point 3 back to point 0. The last vertex's bulge counts only in the closed case.
  for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i)
    segs.push_back(OdDbCurveGeoms::polySegment(pts[i], pts[(i + 1) % n], bulges[i], normal));
  status = eOk;
  return OdDbCurveGeoms::polyline(segs);
}

} // namespace

OdDbCurveGeomPtr OdDbLine::curveGeom(OdResult& status) const
{
  const OdGeVector3d d = m_end - m_start;
  const double len = d.length();
  status = eOk;
  // The parameter is the distance from the start: (0,0) to (3,4) gives direction (0.6,0.8) over 0
  // to 5. A line of no length avoids the division and still succeeds, with a zero direction and
  // the range 0 to 0.
  return OdDbCurveGeoms::line(m_start, len > 0 ? d * (1.0 / len) : OdGeVector3d(), 0.0, len);
}

OdDbCurveGeomPtr OdDbCircle::curveGeom(OdResult& status) const
{
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(m_normal, x, y);
  status = eOk;
  return OdDbCurveGeoms::arc(OdDbGeometry::ocsToWcs(m_center, m_normal), x, y, m_radius, 0.0, k2Pi);
}

OdDbCurveGeomPtr OdDbArc::curveGeom(OdResult& status) const
{
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(m_normal, x, y);
  const double t0 = OdDbGeometry::normalizeAngle(m_startAngle);
  status = eOk;
  // The sweep is measured from the same normalized t0 that starts the range, so the end stays
  // above the start and within one turn of it.
  return OdDbCurveGeoms::arc(OdDbGeometry::ocsToWcs(m_center, m_normal), x, y, m_radius, t0,
                             sweepEnd(t0, m_endAngle));
}

OdDbCurveGeomPtr OdDbEllipse::curveGeom(OdResult& status) const
{
  if (m_majorAxis.length() <= 0)
    return degenerate(status);
  status = eOk;
  // Unlike the circle's and the arc's, this centre is passed on without ocsToWcs.
  return OdDbCurveGeoms::ellipse(m_center, m_majorAxis, minorAxis(), m_startParam, sweepEnd(m_startParam, m_endParam));
}

OdDbCurveGeomPtr OdDbSpline::curveGeom(OdResult& status) const
{
  OdDbCurveGeomPtr g;
  // Control points win over fit points when both are present. An empty weight list stands for a
  // non-rational curve.
  if (!m_controlPoints.empty())
    g = OdDbCurveGeoms::nurbs(m_degree, m_controlPoints, m_knots, isRational() ? m_weights : std::vector<double>());
  else if (m_fitPoints.size() >= 2) {
    // Drawn through points only: the curve those points give.
    std::vector<OdGePoint3d> ctrl;
    std::vector<double> knots;
    // The interpolated curve is cubic whatever m_degree holds. A failed interpolation leaves g
    // null, which ends as degenerate below, as does a lone fit point.
    if (OdDbNurbs::interpolate(m_fitPoints, m_startTangent, m_endTangent, ctrl, knots))
      g = OdDbCurveGeoms::nurbs(3, ctrl, knots, std::vector<double>());
  }
  if (!g)
    return degenerate(status);
  status = eOk;
  return g;
}

OdDbCurveGeomPtr OdDbRay::curveGeom(OdResult& status) const
{
  if (m_dir.length() <= 0)
    return degenerate(status);
  status = eOk;
  // With a unit direction the parameter is the distance from the base point, starting at 0.
  return OdDbCurveGeoms::line(m_base, OdDbGeometry::unit(m_dir), 0.0, OdDbCurveGeom::kUnbounded);
}

OdDbCurveGeomPtr OdDbXline::curveGeom(OdResult& status) const
{
  if (m_dir.length() <= 0)
    return degenerate(status);
  status = eOk;
  return OdDbCurveGeoms::line(m_base, OdDbGeometry::unit(m_dir), -OdDbCurveGeom::kUnbounded, OdDbCurveGeom::kUnbounded);
}

OdDbCurveGeomPtr OdDbPolyline::curveGeom(OdResult& status) const
{
  std::vector<OdGePoint3d> pts(m_vertices.size());
  std::vector<double> bulges(m_vertices.size());
  for (unsigned i = 0; i < m_vertices.size(); ++i) {
    getPointAt(i, pts[i]);
    bulges[i] = m_vertices[i].bulge;
  }
  return polylineGeom(pts, bulges, isClosed(), m_normal, status);
}

OdDbCurveGeomPtr OdDb2dPolyline::curveGeom(OdResult& status) const
{
  std::vector<OdGePoint3d> pts;
  std::vector<double> bulges;
  for (const OdDb2dVertex* v : curveVertices<OdDb2dVertex>(m_vertices)) {
    const OdGePoint3d p = v->position();
    // Height comes from the polyline's elevation; the vertex's own z is ignored.
    pts.push_back(OdDbGeometry::ocsToWcs(OdGePoint3d(p.x, p.y, m_elevation), m_normal));
    bulges.push_back(v->bulge());
  }
  return polylineGeom(pts, bulges, isClosed(), m_normal, status);
}

OdDbCurveGeomPtr OdDb3dPolyline::curveGeom(OdResult& status) const
{
  std::vector<OdGePoint3d> pts;
  for (const OdDb3dPolylineVertex* v : curveVertices<OdDb3dPolylineVertex>(m_vertices))
    pts.push_back(v->position());
  // Zero bulges make every segment straight, one entry per point because polylineGeom indexes them
  // by vertex.
  return polylineGeom(pts, std::vector<double>(pts.size(), 0.0), isClosed(), OdGeVector3d(0, 0, 1), status);
}
