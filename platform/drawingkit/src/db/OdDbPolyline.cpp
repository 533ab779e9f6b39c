/*
 * Keeps a lightweight polyline as 2D vertices with bulges, placed in space by one elevation and
 * normal. Widths and identifiers live in side lists matched to the vertices by index: two widths
 * and one identifier per vertex, or an empty list when none were given. An empty width list means
 * the constant width applies, an empty identifier list means 0. Whatever adds or removes a vertex
 * must therefore change all three lists together.
 */
#include "OdDbPolyline.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbGeometry.h"
#include "OdError.h"
#include "OdDbDxfFiling.h"
#include <cmath>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbPolyline, OdDbCurve, KIT_RX_CREATOR(OdDbPolyline), L"LWPOLYLINE", nullptr)

void OdDbPolyline::checkIndex(unsigned index) const
{
  // Called ahead of any change, so a bad index throws with the polyline untouched.
  if (index >= m_vertices.size())
    throw OdError(eInvalidIndex);
}

void OdDbPolyline::addVertexAt(unsigned index, const OdGePoint2d& point, double bulge, double startWidth, double endWidth,
                               OdInt32 vertexIdentifier)
{
  // An index equal to the vertex count is allowed and appends.
  if (index > m_vertices.size())
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  // A negative width means not given. One given width, or an existing list, is enough to need
  // entries for this vertex.
  const bool widths = startWidth >= 0 || endWidth >= 0 || !m_widths.empty();
  // Must run before the vertex goes in, as the fill covers only the old ones. With 3 vertices,
  // constant width 0.5 and a call at index 1 with widths 2 and -1, six entries of 0.5 are made,
  // then 2 and 0.5 go in at positions 2 and 3.
  if (widths && m_widths.empty())
    m_widths.assign(m_vertices.size() * 2, m_constantWidth);
  m_vertices.insert(m_vertices.begin() + index, Vertex{point, bulge});
  if (widths) {
    m_widths.insert(m_widths.begin() + 2 * index, startWidth >= 0 ? startWidth : m_constantWidth);
    m_widths.insert(m_widths.begin() + 2 * index + 1, endWidth >= 0 ? endWidth : m_constantWidth);
  }
  if (vertexIdentifier || !m_ids.empty()) {
    // The new vertex is already counted here, hence the minus one; its own identifier follows in
    // the insert.
    if (m_ids.empty())
      m_ids.assign(m_vertices.size() - 1, 0);
    m_ids.insert(m_ids.begin() + index, vertexIdentifier);
  }
}

void OdDbPolyline::removeVertexAt(unsigned index)
{
  checkIndex(index);
  assertWriteEnabled();
  m_vertices.erase(m_vertices.begin() + index);
  if (!m_widths.empty())
    m_widths.erase(m_widths.begin() + 2 * index, m_widths.begin() + 2 * index + 2);
  if (!m_ids.empty())
    m_ids.erase(m_ids.begin() + index);
}

void OdDbPolyline::reset(bool reuse, unsigned numVerts)
{
  assertWriteEnabled();
  // Only ever shortens: asking for 10 of 3 vertices keeps 3, and without reuse none remain.
  const size_t n = reuse ? std::min<size_t>(numVerts, m_vertices.size()) : 0;
  m_vertices.resize(n, Vertex{OdGePoint2d(), 0.0});
  if (!m_widths.empty())
    m_widths.resize(2 * n);
  if (!m_ids.empty())
    m_ids.resize(n);
}

void OdDbPolyline::getPointAt(unsigned index, OdGePoint2d& point) const { checkIndex(index); point = m_vertices[index].point; }

void OdDbPolyline::getPointAt(unsigned index, OdGePoint3d& point) const
{
  checkIndex(index);
  // The elevation serves as z in the polyline's own plane before the normal turns the point into
  // world coordinates.
  point = OdDbGeometry::ocsToWcs(OdGePoint3d(m_vertices[index].point.x, m_vertices[index].point.y, m_elevation), m_normal);
}

void OdDbPolyline::setPointAt(unsigned index, const OdGePoint2d& point) { checkIndex(index); assertWriteEnabled(); m_vertices[index].point = point; }
double OdDbPolyline::getBulgeAt(unsigned index) const { checkIndex(index); return m_vertices[index].bulge; }
void OdDbPolyline::setBulgeAt(unsigned index, double bulge) { checkIndex(index); assertWriteEnabled(); m_vertices[index].bulge = bulge; }

void OdDbPolyline::getWidthsAt(unsigned index, double& startWidth, double& endWidth) const
{
  checkIndex(index);
  if (m_widths.empty()) {
    startWidth = endWidth = m_constantWidth;
  } else {
    startWidth = m_widths[2 * index];
    endWidth = m_widths[2 * index + 1];
  }
}

void OdDbPolyline::setWidthsAt(unsigned index, double startWidth, double endWidth)
{
  checkIndex(index);
  assertWriteEnabled();
  // The first individual width gives the other vertices the constant one, so their look does not
  // change.
  if (m_widths.empty())
    m_widths.assign(m_vertices.size() * 2, m_constantWidth);
  m_widths[2 * index] = startWidth;
  m_widths[2 * index + 1] = endWidth;
}

OdInt32 OdDbPolyline::getVertexIdentifierAt(unsigned index) const { checkIndex(index); return m_ids.empty() ? 0 : m_ids[index]; }
void OdDbPolyline::setClosed(bool closed) { assertWriteEnabled(); m_flags = OdInt16(closed ? (m_flags | 1) : (m_flags & ~1)); }
void OdDbPolyline::setPlinegen(bool v) { assertWriteEnabled(); m_flags = OdInt16(v ? (m_flags | 128) : (m_flags & ~128)); }

void OdDbPolyline::setConstantWidth(double width)
{
  assertWriteEnabled();
  m_constantWidth = width;
  // A filled list would take precedence over the constant in getWidthsAt, so it has to go.
  m_widths.clear();
}

void OdDbPolyline::setElevation(double elevation) { assertWriteEnabled(); m_elevation = elevation; }
void OdDbPolyline::setThickness(double thickness) { assertWriteEnabled(); m_thickness = thickness; }
void OdDbPolyline::setNormal(const OdGeVector3d& normal) { assertWriteEnabled(); m_normal = normal; }

bool OdDbPolyline::hasBulges() const
{
  for (const Vertex& v : m_vertices)
    if (v.bulge != 0)
      return true;
  return false;
}

bool OdDbPolyline::hasWidth() const
{
  if (m_constantWidth != 0)
    return true;
  for (double w : m_widths)
    if (w != 0)
      return true;
  return false;
}

OdResult OdDbPolyline::getStartPoint(OdGePoint3d& point) const
{
  if (m_vertices.empty())
    return eDegenerateGeometry;
  getPointAt(0, point);
  return eOk;
}

OdResult OdDbPolyline::getEndPoint(OdGePoint3d& point) const
{
  if (m_vertices.empty())
    return eDegenerateGeometry;
  // A closed polyline ends where it starts, at vertex 0.
  getPointAt(isClosed() ? 0 : unsigned(m_vertices.size() - 1), point);
  return eOk;
}

void OdDbPolyline::dxfInClearLists(OdDbDxfFiler* pFiler)
{
  OdDbCurve::dxfInClearLists(pFiler);
  // The three lists are cleared together, and only if vertices are coming in; otherwise the
  // present ones stay.
  if (pFiler->holdsGroup(10)) {
    m_vertices.clear();
    m_widths.clear();
    m_ids.clear();
  }
}

OdResult OdDbPolyline::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDbPolyline", [&](int code) {
    switch (code) {
    case 90: {
      const OdInt32 n = pFiler->rdInt32();
      // The count only reserves memory. Its limit of 16777216 keeps a damaged file from forcing a
      // huge allocation, and the real number of vertices comes from the 10 groups.
      if (n > 0 && n < (1 << 24)) {
        m_vertices.reserve(size_t(n));
      }
      break;
    }
    case 70: m_flags = pFiler->rdInt16(); break;
    case 43: m_constantWidth = pFiler->rdDouble(); break;
    case 38: m_elevation = pFiler->rdDouble(); break;
    case 10:
      // Each group 10 starts a vertex, and the width, bulge and identifier groups after it belong
      // to that last vertex. Side lists already in use grow along with it.
      m_vertices.push_back(Vertex{pFiler->rdPoint2d(), 0.0});
      if (!m_widths.empty())
        m_widths.insert(m_widths.end(), {0.0, 0.0});
      if (!m_ids.empty())
        m_ids.push_back(0);
      break;
    case 40:
    case 41:
      if (!m_vertices.empty()) {
        if (m_widths.empty())
          m_widths.assign(m_vertices.size() * 2, 0.0);
        // With 3 vertices read, code 40 lands at entry 4 and code 41 at entry 5.
        m_widths[(m_vertices.size() - 1) * 2 + (code == 41 ? 1 : 0)] = pFiler->rdDouble();
      }
      break;
    case 42:
      if (!m_vertices.empty())
        m_vertices.back().bulge = pFiler->rdDouble();
      break;
    case 91:
      if (!m_vertices.empty()) {
        if (m_ids.empty())
          m_ids.assign(m_vertices.size(), 0);
        m_ids.back() = pFiler->rdInt32();
      }
      break;
    default: return dxfInThicknessNormal(pFiler, code, m_thickness, m_normal);
    }
    return true;
  });
  return eOk;
}

void OdDbPolyline::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbPolyline");
  pFiler->wrInt32(90, OdInt32(m_vertices.size()));
  pFiler->wrInt16(70, m_flags);
  // The constant width is written only when no vertex has widths of its own.
  if (m_widths.empty())
    pFiler->wrDouble(43, m_constantWidth);
  pFiler->wrDoubleOpt(38, m_elevation);
  pFiler->wrDoubleOpt(39, m_thickness);
  const bool ids = !m_ids.empty() && pFiler->dwgVersion() >= OdDb::vAC24;
  for (size_t i = 0; i < m_vertices.size(); ++i) {
    pFiler->wrPoint2d(10, m_vertices[i].point);
    // Must come after the vertex's group 10, since the reader attaches it to the last vertex read.
    if (ids)
      pFiler->wrInt32(91, m_ids[i]);
    if (!m_widths.empty()) {
      pFiler->wrDouble(40, m_widths[2 * i]);
      pFiler->wrDouble(41, m_widths[2 * i + 1]);
    }
    if (m_vertices[i].bulge != 0)
      pFiler->wrDouble(42, m_vertices[i].bulge);
  }
  pFiler->wrVector3dOpt(210, m_normal);
}

OdResult OdDbPolyline::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbCurve::dwgInFields(pFiler);
  std::vector<double> widths;
  std::vector<OdInt32> ids;
  std::vector<OdGePoint2d> points;
  std::vector<double> bulges;
  // Points and bulges are stored as separate lists, so they are read into locals and paired below;
  // the order must match dwgOutFields.
  rdAll(pFiler, points, bulges, widths, ids, m_normal, m_constantWidth, m_elevation, m_thickness, m_flags);
  m_vertices.clear();
  m_vertices.reserve(points.size());
  // A bulge list shorter than the points leaves the remaining segments straight.
  for (size_t i = 0; i < points.size(); ++i)
    m_vertices.push_back(Vertex{points[i], i < bulges.size() ? bulges[i] : 0.0});
  m_widths.take(std::move(widths));
  m_ids.take(std::move(ids));
  return res;
}

void OdDbPolyline::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbCurve::dwgOutFields(pFiler);
  std::vector<OdGePoint2d> points;
  std::vector<double> bulges;
  points.reserve(m_vertices.size());
  bulges.reserve(m_vertices.size());
  for (const Vertex& v : m_vertices) {
    points.push_back(v.point);
    bulges.push_back(v.bulge);
  }
  wrAll(pFiler, points, bulges, m_widths.list(), m_ids.list(), m_normal, m_constantWidth, m_elevation, m_thickness, m_flags);
}

OdResult OdDbPolyline::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  if (m_vertices.empty())
    return eInvalidExtents;
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(m_normal, x, y);
  const size_t n = m_vertices.size();
  for (size_t i = 0; i < n; ++i) {
    OdGePoint3d p;
    getPointAt(unsigned(i), p);
    extents.addPoint(p);
    // Here j is the segment's end vertex: the next one, vertex 0 when closing, or n when an open
    // polyline has no further segment. Straight segments are covered by their end points.
    const size_t j = i + 1 < n ? i + 1 : (isClosed() ? 0 : n);
    if (j == n || m_vertices[i].bulge == 0)
      continue;
    // An arc segment: its centre and radius from the chord and the bulge.
    const OdGePoint2d a = m_vertices[i].point, b = m_vertices[j].point;
    const double bulge = m_vertices[i].bulge;
    const double dx = b.x - a.x, dy = b.y - a.y, chord = std::hypot(dx, dy);
    // Coincident ends give no direction, and the centre formula divides by the chord.
    if (chord == 0)
      continue;
    // The bulge is the tangent of a quarter of the arc's angle, and d is the signed distance from
    // the chord's middle to the centre, to the left of a to b. From (0,0) to (2,0) with bulge
    // 0.4142, theta is 90 degrees, r 1.414, d 1 and the centre (1,1); the arc dips to y = -0.414,
    // which the end points alone would miss.
    const double theta = 4 * std::atan(bulge);
    const double r = std::fabs(chord / (2 * std::sin(theta / 2)));
    const double d = chord / (2 * std::tan(theta / 2));
    const OdGePoint2d c((a.x + b.x) / 2 - dy / chord * d, (a.y + b.y) / 2 + dx / chord * d);
    double t0 = std::atan2(a.y - c.y, a.x - c.x), t1 = std::atan2(b.y - c.y, b.x - c.x);
    // A negative bulge runs clockwise, so the ends are swapped to keep the sweep from t0 to t1
    // counterclockwise.
    if (bulge < 0)
      std::swap(t0, t1);
    const OdGePoint3d center = OdDbGeometry::ocsToWcs(OdGePoint3d(c.x, c.y, m_elevation), m_normal);
    OdDbGeometry::addArcExtents(extents, center, x * r, y * r, t0, t1);
  }
  return eOk;
}
