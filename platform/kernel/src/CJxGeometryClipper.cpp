/*
 * Clips polylines and filled outlines against one boundary polygon, using Boost.Geometry for the
 * work. SetBoundary checks and stores the outline, and the two clip methods convert their input to
 * Boost types, intersect it with the boundary or, when inverted, subtract the boundary, and
 * convert the pieces back. Without a boundary, polylines pass unchanged and valid outlines come
 * back whole.
 */
#include "CJxGeometryClipperImpl.h"
#include <OdError.h>
#include <OdRxClass.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/multi_linestring.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

KIT_RX_DEFINE(CJxGeometryClipper, OdRxObject, KIT_RX_NO_CREATOR)
KIT_RX_DEFINE(CJxGeometryClipperImpl, CJxGeometryClipper, KIT_RX_CREATOR(OdRxObjectImpl<CJxGeometryClipperImpl>))

namespace bg = boost::geometry;

namespace {
typedef bg::model::d2::point_xy<double> Point;
typedef bg::model::linestring<Point> Line;
typedef bg::model::multi_linestring<Line> Lines;
typedef bg::model::polygon<Point> Polygon;
typedef bg::model::multi_polygon<Polygon> Polygons;

// A closed outline as a valid polygon in Boost's turn; false when it is not
// one (too few points, crossing itself).
bool toPolygon(const CJxGeometryClipper::Points& outline, Polygon& polygon)
{
  polygon.clear();
  for (const OdGePoint2d& p : outline)
    polygon.outer().push_back(Point(p.x, p.y));
  // Closes the ring and sets its direction, without which is_valid would reject many plain
  // outlines: a square given as 4 points becomes 5, the last equal to the first.
  bg::correct(polygon);
  return bg::is_valid(polygon);
}

CJxGeometryClipper::Points toPoints(const bg::model::ring<Point>& ring)
{
  CJxGeometryClipper::Points points;
  for (const Point& p : ring)
    points.push_back(OdGePoint2d(p.x(), p.y()));
  return points;
}
} // namespace

// Defined here and not in the class, which keeps the Boost types out of the header.
struct CJxGeometryClipperImpl::Boundary {
  Polygon polygon;
};

CJxGeometryClipperImpl::CJxGeometryClipperImpl() = default;
CJxGeometryClipperImpl::~CJxGeometryClipperImpl() = default;

bool CJxGeometryClipperImpl::SetBoundary(const Points& outline, bool inverted)
{
  // The old boundary goes before the new one is checked, so after a false result nothing is
  // clipped.
  m_boundary.reset();
  m_inverted = inverted;
  auto boundary = std::make_unique<Boundary>();
  if (!toPolygon(outline, boundary->polygon))
    return false;
  m_boundary = std::move(boundary);
  return true;
}

bool CJxGeometryClipperImpl::HasBoundary() const { return m_boundary != nullptr; }

std::vector<CJxGeometryClipper::Points> CJxGeometryClipperImpl::ClipPolyline(const Points& polyline) const
{
  if (!m_boundary || polyline.size() < 2)
    return polyline.empty() ? std::vector<Points>() : std::vector<Points>{polyline};
  Line line;
  for (const OdGePoint2d& p : polyline)
    line.push_back(Point(p.x, p.y));
  Lines kept;
  // For a square from 0 to 10 and a line from (-5,5) to (15,5), intersection keeps (0,5) to
  // (10,5); difference keeps two pieces, x from -5 to 0 and from 10 to 15.
  if (m_inverted)
    bg::difference(line, m_boundary->polygon, kept);
  else
    bg::intersection(line, m_boundary->polygon, kept);
  std::vector<Points> pieces;
  for (const Line& piece : kept) {
    Points points;
    for (const Point& p : piece)
      points.push_back(OdGePoint2d(p.x(), p.y()));
    // A piece of a single point is no line and is dropped.
    if (points.size() >= 2)
      pieces.push_back(std::move(points));
  }
  return pieces;
}

std::vector<CJxGeometryClipper::Area> CJxGeometryClipperImpl::ClipPolygon(const Points& outline) const
{
  Polygon polygon;
  // An invalid outline gives no areas, even when there is no boundary.
  if (!toPolygon(outline, polygon))
    return {};
  Polygons kept;
  if (!m_boundary)
    kept.push_back(polygon);
  else if (m_inverted)
    bg::difference(polygon, m_boundary->polygon, kept);
  else
    bg::intersection(polygon, m_boundary->polygon, kept);
  std::vector<Area> areas;
  for (const Polygon& piece : kept) {
    Area area;
    // Rings come back closed, with the first point repeated at the end.
    area.outline = toPoints(piece.outer());
    for (const auto& hole : piece.inners())
      area.holes.push_back(toPoints(hole));
    areas.push_back(std::move(area));
  }
  return areas;
}
