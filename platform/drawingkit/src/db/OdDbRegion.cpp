/*
 * Builds planar regions from curves, measures, transforms and explodes them, and files them as
 * modeller text. Curves become edges, edges are chained into closed loops, and nested loops are
 * sorted into outer boundaries and holes. A region is in one of two states: its own loops with a
 * normal, or foreign, when the text could not be parsed and is kept as encoded lines with no
 * loops. Geometry queries refuse the foreign state. Own loops are turned into text on writing and
 * parsed back on reading, so modellerText and parseOwnBody must agree on every field position.
 */
#include "OdDbRegion.h"
#include "OdDbModelerText.h"
#include "dxf/OdDbModelerSection.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbCircle.h"
#include "OdDbDwgFiler.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include "OdDbGeometry.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdError.h"
#include "OdGeMatrix3d.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

using namespace OdDbFiling;
using OdDbGeometry::cross;
using OdDbGeometry::unit;

KIT_RX_DEFINE_DXF(OdDbRegion, OdDbEntity, KIT_RX_CREATOR(OdDbRegion), L"REGION", nullptr)

namespace {
// The distance, in drawing units, within which end points count as joined and points count as
// lying on a plane.
const double kJoinTol = 1e-6;
const char* const kOwnMark = "tessarine-loops";

double dot(const OdGeVector3d& a, const OdGeVector3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Angles are measured from the x axis that ocsAxes derives from the normal, counter-clockwise
// about it. arcAngle is the inverse and must use the same axes.
OdGePoint3d arcPoint(const OdGePoint3d& c, const OdGeVector3d& n, double r, double t)
{
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(n, x, y);
  return c + x * (r * std::cos(t)) + y * (r * std::sin(t));
}

double arcAngle(const OdGePoint3d& c, const OdGeVector3d& n, const OdGePoint3d& p)
{
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(n, x, y);
  return OdDbGeometry::normalizeAngle(std::atan2(dot(p - c, y), dot(p - c, x)));
}

// The counter-clockwise sweep, above 0 and at most a full turn. From 350 to 10 degrees gives 20;
// equal angles give a full turn, not zero.
double sweepOf(double a0, double a1)
{
  double s = a1 - a0;
  while (s <= 0)
    s += OdDbGeometry::k2Pi;
  return s > OdDbGeometry::k2Pi ? OdDbGeometry::k2Pi : s;
}

OdDbRegion::Edge arcEdge(const OdGePoint3d& c, const OdGeVector3d& n, double r, double a0, double a1)
{
  OdDbRegion::Edge e;
  e.isArc = true;
  e.center = c;
  e.normal = unit(n);
  e.radius = r;
  e.startAngle = a0;
  e.endAngle = a1;
  e.start = arcPoint(c, e.normal, r, a0);
  e.end = arcPoint(c, e.normal, r, a1);
  return e;
}

OdDbRegion::Edge lineEdge(const OdGePoint3d& a, const OdGePoint3d& b)
{
  OdDbRegion::Edge e;
  e.start = a;
  e.end = b;
  return e;
}

// Only the end points and the flag change. The angles still describe the counter-clockwise arc
// about the normal, so on a reversed arc start lies at endAngle and end at startAngle. Code that
// uses the angles has to look at the flag wherever direction matters.
OdDbRegion::Edge reversedEdge(OdDbRegion::Edge e)
{
  std::swap(e.start, e.end);
  e.reversed = !e.reversed;
  return e;
}

// Points along a loop, arcs in steps, for its plane and its area.
std::vector<OdGePoint3d> loopPoints(const OdDbRegion::Loop& loop)
{
  std::vector<OdGePoint3d> pts;
  for (const OdDbRegion::Edge& e : loop) {
    if (!e.isArc) {
      pts.push_back(e.start);
      continue;
    }
    const double sweep = sweepOf(e.startAngle, e.endAngle);
    const int steps = 64;
    // The last step stops short of the arc's end, because the next edge contributes that point as
    // its start. A reversed arc is walked from endAngle down.
    for (int i = 0; i < steps; ++i) {
      const double f = double(i) / steps;
      const double t = e.reversed ? e.startAngle + sweep * (1 - f) : e.startAngle + sweep * f;
      pts.push_back(arcPoint(e.center, e.normal, e.radius, t));
    }
  }
  return pts;
}

// The signed area vector of a loop (Newell), exact for straight edges; an
// arc adds its segment beyond the chord.
OdGeVector3d areaVector(const OdDbRegion::Loop& loop)
{
  OdGeVector3d v(0, 0, 0);
  for (const OdDbRegion::Edge& e : loop) {
    // Half the cross products of the end points add up to the polygon's area, whatever the origin,
    // but only for a closed loop.
    v += cross(e.start.asVector(), e.end.asVector()) * 0.5;
    if (e.isArc) {
      const double s = sweepOf(e.startAngle, e.endAngle);
      // The area between arc and chord. For a half circle of radius 2 the sweep is pi, which gives
      // 0.5 * 4 * pi, about 6.28. A full circle has start equal to end, so its cross product is
      // zero and this term is the whole area.
      const double segment = 0.5 * e.radius * e.radius * (s - std::sin(s));
      v += e.normal * (e.reversed ? -segment : segment);
    }
  }
  return v;
}

// The loop's plane normal; false when the loop is not planar.
bool planeOf(const OdDbRegion::Loop& loop, OdGeVector3d& normal)
{
  OdGeVector3d n = areaVector(loop);
  for (const OdDbRegion::Edge& e : loop)
    if (e.isArc) {
      n = e.normal;
      break;
    }
  // Loops whose area cancels out, such as edges running back over themselves, have no usable
  // normal.
  if (n.length() < 1e-12)
    return false;
  n = unit(n);
  const OdGePoint3d origin = loop.front().start;
  for (const OdGePoint3d& p : loopPoints(loop))
    if (std::fabs(dot(p - origin, n)) > kJoinTol)
      return false;
  // Normals pointing opposite ways pass, since their cross product is zero too; such arcs lie in
  // the same plane.
  for (const OdDbRegion::Edge& e : loop)
    if (e.isArc && cross(e.normal, n).length() > 1e-9)
      return false;
  normal = n;
  return true;
}

// The loop run the other way round.
OdDbRegion::Loop reversedLoop(const OdDbRegion::Loop& loop)
{
  // Both the order of the edges and each edge are turned, so that every end still meets the next
  // start.
  OdDbRegion::Loop out;
  for (auto e = loop.rbegin(); e != loop.rend(); ++e)
    out.push_back(reversedEdge(*e));
  return out;
}

// Whether the point lies inside the loop, both in the plane of the normal
// (crossings of a ray along the plane's x axis with the loop's points).
bool inside(const OdGePoint3d& point, const OdDbRegion::Loop& loop, const OdGeVector3d& normal)
{
  OdGeVector3d x, y;
  OdDbGeometry::ocsAxes(normal, x, y);
  const std::vector<OdGePoint3d> pts = loopPoints(loop);
  const double px = dot(point.asVector(), x), py = dot(point.asVector(), y);
  bool in = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const double xi = dot(pts[i].asVector(), x), yi = dot(pts[i].asVector(), y);
    const double xj = dot(pts[j].asVector(), x), yj = dot(pts[j].asVector(), y);
    // An edge counts only when its ends lie on different sides of the point's height. That also
    // keeps yj - yi from being zero in the division. Each crossing to the right of the point flips
    // the answer.
    if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
      in = !in;
  }
  return in;
}

// An edge waiting to be chained. curve is the index of the input curve it came from, so several
// pieces of one polyline share it; used marks pieces taken into a chain.
struct Piece {
  OdDbRegion::Edge edge;
  size_t curve;
  bool used = false;
};

// The edges of one curve; false for a curve the kit cannot bound with.
bool edgesOf(const OdDbEntity* curve, size_t index, std::vector<Piece>& pieces, std::vector<OdDbRegion::Loop>& whole,
             std::vector<size_t>& wholeCurves)
{
  if (const OdDbLine* l = dynamic_cast<const OdDbLine*>(curve)) {
    // A line shorter than the tolerance adds no edge but still counts as handled.
    if (!l->startPoint().isEqualTo(l->endPoint(), OdGeTol(kJoinTol)))
      pieces.push_back({lineEdge(l->startPoint(), l->endPoint()), index});
    return true;
  }
  if (const OdDbArc* a = dynamic_cast<const OdDbArc*>(curve)) {
    const OdGeVector3d n = unit(a->normal());
    // The arc's centre is in its own object coordinates, while edges are kept in world
    // coordinates.
    pieces.push_back({arcEdge(OdDbGeometry::ocsToWcs(a->center(), n), n, a->radius(), a->startAngle(), a->endAngle()), index});
    return true;
  }
  if (const OdDbCircle* c = dynamic_cast<const OdDbCircle*>(curve)) {
    const OdGeVector3d n = unit(c->normal());
    whole.push_back({arcEdge(OdDbGeometry::ocsToWcs(c->center(), n), n, c->radius(), 0, OdDbGeometry::k2Pi)});
    wholeCurves.push_back(index);
    return true;
  }
  if (dynamic_cast<const OdDbPolyline*>(curve) || dynamic_cast<const OdDb3dPolyline*>(curve)) {
    std::vector<OdDbEntityPtr> parts;
    if (curve->explode(parts) != eOk)
      return false;
    // The parts keep the polyline's index, so that it is the polyline that gets marked as
    // consumed, not its temporary lines and arcs.
    for (const OdDbEntityPtr& part : parts)
      edgesOf(part.get(), index, pieces, whole, wholeCurves);
    return true;
  }
  return false;
}

std::string number(double v)
{
  char buf[40];
  // Seventeen significant digits bring a double back exactly when it is read again.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}
} // namespace

// Appends to regions and keeps what is already there. Works in four steps: collect edges, chain
// them into loops, find the nesting depth of each planar loop, then build outer loops before
// holes. Returns eInvalidInput when no region was added.
OdResult OdDbRegion::createFromCurves(const std::vector<OdDbEntityPtr>& curves, std::vector<OdDbRegionPtr>& regions,
                                      std::vector<bool>* consumed)
{
  std::vector<Piece> pieces;
  std::vector<Loop> loops;
  std::vector<std::vector<size_t>> loopCurves;
  std::vector<size_t> wholeCurves;
  for (size_t i = 0; i < curves.size(); ++i)
    if (!curves[i].isNull())
      edgesOf(curves[i].get(), i, pieces, loops, wholeCurves);
  // loopCurves runs parallel to loops. The circles are already in loops at this point, so their
  // entries must come before those of the chains.
  for (size_t c : wholeCurves)
    loopCurves.push_back({c});

  // Chains: from each edge not yet used, the next edge that starts (or,
  // turned round, ends) where the chain ends, until it is back at its start.
  for (size_t seed = 0; seed < pieces.size(); ++seed) {
    if (pieces[seed].used)
      continue;
    Loop loop{pieces[seed].edge};
    std::vector<size_t> taken{seed};
    pieces[seed].used = true;
    bool closed = false;
    // Each round either closes the chain, takes one unused piece or gives up, so there are no more
    // rounds than pieces allow.
    for (;;) {
      if (loop.back().end.isEqualTo(loop.front().start, OdGeTol(kJoinTol)) && loop.size() > 1) {
        closed = true;
        break;
      }
      bool found = false;
      for (size_t j = 0; j < pieces.size() && !found; ++j) {
        if (pieces[j].used)
          continue;
        if (pieces[j].edge.start.isEqualTo(loop.back().end, OdGeTol(kJoinTol)))
          loop.push_back(pieces[j].edge);
        else if (pieces[j].edge.end.isEqualTo(loop.back().end, OdGeTol(kJoinTol)))
          loop.push_back(reversedEdge(pieces[j].edge));
        else
          continue;
        pieces[j].used = true;
        taken.push_back(j);
        found = true;
      }
      if (!found)
        break;
    }
    if (!closed) {
      // The edges after the seed may close another chain.
      for (size_t k = 1; k < taken.size(); ++k)
        pieces[taken[k]].used = false;
      continue;
    }
    loops.push_back(loop);
    std::vector<size_t> sources;
    for (size_t k : taken)
      sources.push_back(pieces[k].curve);
    loopCurves.push_back(sources);
  }

  if (consumed)
    consumed->assign(curves.size(), false);
  // A curve that lies on a loop that is not planar consumes nothing.
  std::vector<size_t> planar;
  std::vector<OdGeVector3d> normals(loops.size());
  for (size_t i = 0; i < loops.size(); ++i)
    if (planeOf(loops[i], normals[i]))
      planar.push_back(i);
  // A loop inside another of the same plane is a hole of the innermost
  // loop around it when an odd number of loops hold it, else the outer
  // loop of a region of its own (an island in a hole).
  auto samePlane = [&](size_t a, size_t b) {
    // Normals may point opposite ways; the second test then compares the distance between the two
    // parallel planes.
    return cross(normals[a], normals[b]).length() < 1e-9 &&
           std::fabs(dot(loops[b].front().start - loops[a].front().start, normals[a])) <= kJoinTol;
  };
  auto holds = [&](size_t outer, size_t inner) {
    // One point of the inner loop stands for all of it, which holds as long as the loops do not
    // cross each other.
    return outer != inner && samePlane(outer, inner) && inside(loops[inner].front().start, loops[outer], normals[outer]);
  };
  // Counts how many loops hold each one. Three nested squares get depths 0, 1 and 2: an outer
  // loop, its hole, and an island that becomes a region of its own.
  std::vector<int> depth(loops.size(), 0);
  for (size_t i : planar)
    for (size_t j : planar)
      if (holds(j, i))
        ++depth[i];
  std::vector<size_t> holder(loops.size(), size_t(-1));
  // The innermost loop around another is the one whose depth is exactly one less. It must also
  // hold that loop, since unrelated loops elsewhere can have the same depth.
  for (size_t i : planar)
    for (size_t j : planar)
      if (depth[j] == depth[i] - 1 && holds(j, i))
        holder[i] = j;
  const size_t before = regions.size();
  std::vector<OdDbRegion*> regionOf(loops.size(), nullptr);
  for (size_t i : planar) {
    if (depth[i] % 2)
      continue;
    OdDbRegionPtr region = OdDbRegion::createObject();
    // The outer loop runs counter-clockwise about the region's normal.
    region->m_loops.push_back(dot(areaVector(loops[i]), normals[i]) < 0 ? reversedLoop(loops[i]) : loops[i]);
    region->m_normal = normals[i];
    // The plain pointer stays valid because regions holds the object from the next line on.
    regionOf[i] = region.get();
    regions.push_back(region);
  }
  for (size_t i : planar) {
    if (!(depth[i] % 2) || holder[i] == size_t(-1) || !regionOf[holder[i]])
      continue;
    OdDbRegion* region = regionOf[holder[i]];
    // A hole runs the other way, so that the area is the outer's less its.
    region->m_loops.push_back(dot(areaVector(loops[i]), region->m_normal) > 0 ? reversedLoop(loops[i]) : loops[i]);
  }
  // Only curves whose loop ended up in a region are marked. Open chains, loops that are not planar
  // and unsupported curves stay false.
  if (consumed)
    for (size_t i : planar)
      if (regionOf[i] || (holder[i] != size_t(-1) && regionOf[holder[i]]))
        for (size_t c : loopCurves[i])
          (*consumed)[c] = true;
  return regions.size() > before ? eOk : eInvalidInput;
}

// Holes run against the outer loop, so their areas subtract: a 10 by 10 square with a 2 by 2 hole
// gives 100 - 4 = 96. The absolute value is needed because a mirroring transformBy can leave the
// loops running against m_normal.
double OdDbRegion::area() const
{
  assertReadEnabled();
  double total = 0;
  for (const Loop& loop : m_loops)
    total += dot(areaVector(loop), m_normal);
  return std::fabs(total);
}

OdResult OdDbRegion::getArea(double& value) const
{
  assertReadEnabled();
  // A foreign region has no loops, so area() alone would give 0; the error tells that apart from a
  // measured value.
  if (m_foreign || m_loops.empty())
    return eNotApplicable;
  value = area();
  return eOk;
}

OdResult OdDbRegion::getPerimeter(double& perimeter) const
{
  assertReadEnabled();
  if (m_foreign || m_loops.empty())
    return eNotApplicable;
  double total = 0;
  // The edges of holes count as well: the 10 by 10 square with its 2 by 2 hole gives 40 + 8 = 48.
  // Direction does not matter for a length.
  for (const Loop& loop : m_loops)
    for (const Edge& e : loop)
      total += e.isArc ? e.radius * sweepOf(e.startAngle, e.endAngle) : (e.end - e.start).length();
  perimeter = total;
  return eOk;
}

OdResult OdDbRegion::getNormal(OdGeVector3d& normal) const
{
  assertReadEnabled();
  if (m_foreign || m_loops.empty())
    return eNotApplicable;
  normal = m_normal;
  return eOk;
}

OdResult OdDbRegion::getPlane(OdGePlane& plane) const
{
  assertReadEnabled();
  if (m_foreign || m_loops.empty() || m_loops.front().empty())
    return eNotApplicable;
  const Edge& first = m_loops.front().front();
  plane.set(first.isArc ? arcPoint(first.center, first.normal, first.radius, first.startAngle) : first.start,
            m_normal);
  return eOk;
}

namespace {
// Written as the second line of the text and compared in full by parseOwnBody. If it changes,
// bodies saved with the former text are no longer recognised as the region's own.
const char* const kOwnProduct = "@9 Tessarine @13 drawing kit 2 @24 Thu Jan 01 00:00:00 1970";

std::string triple(const OdGePoint3d& p) { return number(p.x) + " " + number(p.y) + " " + number(p.z); }
std::string triple(const OdGeVector3d& v) { return number(v.x) + " " + number(v.y) + " " + number(v.z); }
std::string ref(int index) { return "$" + std::to_string(index); }

// The parameters of an edge's curve at its ends, in the curve's direction:
// the distance along a line, the angle of an arc (the end above the start).
void edgeParameters(const OdDbRegion::Edge& e, double& t0, double& t1)
{
  if (!e.isArc) {
    t0 = 0;
    t1 = (e.end - e.start).length();
    return;
  }
  t0 = e.startAngle;
  t1 = e.endAngle;
  // From 350 to 10 degrees becomes 350 to 370, so that the parameter grows along the edge.
  // parseOwnBody takes the turn off again.
  if (t1 <= t0)
    t1 += OdDbGeometry::k2Pi;
}
} // namespace

std::vector<std::string> OdDbRegion::modellerText() const
{
  // Foreign lines are stored encoded, so they are decoded here; callers get plain text in either
  // state.
  if (m_foreign) {
    std::vector<std::string> plain;
    for (const std::string& line : m_foreignLines)
      plain.push_back(decodeLine(line));
    return plain;
  }
  // One body of one lump, shell and face on the loops' plane; each edge of
  // a loop has its coedge, its curve (a line or a circle) and the vertex at
  // its start, so that consecutive edges share a vertex.
  std::vector<std::string> records(6);
  int next = 6;
  std::vector<int> loopAt(m_loops.size());
  std::vector<std::vector<int>> coedgeAt(m_loops.size()), vertexAt(m_loops.size());
  for (size_t l = 0; l < m_loops.size(); ++l)
    loopAt[l] = next++;
  for (size_t l = 0; l < m_loops.size(); ++l)
    for (size_t j = 0; j < m_loops[l].size(); ++j) {
      coedgeAt[l].push_back(next);
      next += 3; // coedge, edge, curve
    }
  for (size_t l = 0; l < m_loops.size(); ++l)
    for (size_t j = 0; j < m_loops[l].size(); ++j) {
      vertexAt[l].push_back(next);
      next += 2; // vertex, point
    }
  records.resize(size_t(next));
  // Without edges the body points to no lump and the face to no loop, while the six fixed records
  // are still written.
  const bool empty = m_loops.empty() || m_loops.front().empty();
  records[0] = "asmheader $-1 -1 @12 208.0.4.7009 #";
  records[1] = std::string("body $-1 -1 $-1 ") + (empty ? "$-1" : "$2") + " $-1 $-1 #";
  records[2] = "lump $-1 -1 $-1 $-1 $3 $1 #";
  records[3] = "shell $-1 -1 $-1 $-1 $-1 $4 $-1 $2 #";
  records[4] = "face $-1 -1 $-1 $-1 " + ref(empty ? -1 : loopAt[0]) + " $3 $-1 $5 forward double out #";
  OdGeVector3d ux, uy;
  OdDbGeometry::ocsAxes(m_normal, ux, uy);
  const OdGePoint3d root = empty ? OdGePoint3d() : m_loops.front().front().start;
  records[5] = "plane-surface $-1 -1 $-1 " + triple(root) + " " + triple(m_normal) + " " + triple(ux) +
               " forward_v I I I I #";
  for (size_t l = 0; l < m_loops.size(); ++l) {
    const Loop& loop = m_loops[l];
    const size_t n = loop.size();
    records[size_t(loopAt[l])] = "loop $-1 -1 $-1 " + ref(l + 1 < m_loops.size() ? loopAt[l + 1] : -1) + " " +
                                 ref(n ? coedgeAt[l][0] : -1) + " $4 #";
    for (size_t j = 0; j < n; ++j) {
      const Edge& e = loop[j];
      const int coedge = coedgeAt[l][j], edge = coedge + 1, curve = coedge + 2;
      // The last edge ends at the first one's vertex. A lone circle has n = 1, so both ends are
      // the same vertex.
      const int from = vertexAt[l][j], to = vertexAt[l][(j + 1) % n];
      // The edge runs as its curve does; a reversed arc's coedge runs against it.
      const bool against = e.isArc && e.reversed;
      records[size_t(coedge)] = "coedge $-1 -1 $-1 " + ref(coedgeAt[l][(j + 1) % n]) + " " +
                                ref(coedgeAt[l][(j + n - 1) % n]) + " $-1 " + ref(edge) + " " +
                                (against ? "reversed " : "forward ") + ref(loopAt[l]) + " $-1 #";
      double t0 = 0, t1 = 0;
      edgeParameters(e, t0, t1);
      // For a reversed arc the vertices swap places: t0 belongs to startAngle, which is where that
      // edge ends.
      records[size_t(edge)] = "edge $-1 -1 $-1 " + ref(against ? to : from) + " " + number(t0) + " " +
                              ref(against ? from : to) + " " + number(t1) + " " + ref(coedge) + " " + ref(curve) +
                              " forward @7 unknown #";
      if (e.isArc) {
        OdGeVector3d ax, ay;
        OdDbGeometry::ocsAxes(e.normal, ax, ay);
        // The major axis is the zero-angle direction times the radius. Reading takes only its
        // length, because the angles are counted from the same derived axes.
        records[size_t(curve)] = "ellipse-curve $-1 -1 $-1 " + triple(e.center) + " " + triple(e.normal) + " " +
                                 triple(ax * e.radius) + " 1 I I #";
      } else {
        records[size_t(curve)] = "straight-curve $-1 -1 $-1 " + triple(e.start) + " " + triple(unit(e.end - e.start)) +
                                 " I I #";
      }
      records[size_t(from)] = "vertex $-1 -1 $-1 " + ref(edge) + " " + ref(from + 1) + " #";
      records[size_t(from + 1)] = "point $-1 -1 $-1 " + triple(e.start) + " #";
    }
  }
  std::vector<std::string> lines;
  lines.push_back("21800 0 1 0");
  lines.push_back(kOwnProduct);
  lines.push_back("1 9.9999999999999995e-07 1e-10");
  lines.insert(lines.end(), records.begin(), records.end());
  // The end marker that readers of the text form know.
  lines.push_back("End-of-ACIS-data");
  return lines;
}

void OdDbRegion::setModellerText(const std::vector<std::string>& lines)
{
  assertWriteEnabled();
  m_loops.clear();
  m_foreignLines.clear();
  // The lines are plain here, but a foreign body keeps them encoded, the same form dxfInFields
  // leaves in m_foreignLines.
  m_foreign = !parseModellerText(lines, m_loops, m_normal);
  if (m_foreign) {
    m_loops.clear();
    for (const std::string& line : lines)
      m_foreignLines.push_back(encodeLine(line));
  }
}

namespace {
// The loops of the kit's own body text (as modellerText writes it).
bool parseOwnBody(const std::vector<std::string>& lines, std::vector<OdDbRegion::Loop>& loops, OdGeVector3d& normal)
{
  OdDbModelerText::Records text;
  std::string why;
  // Records begin after three header lines, hence the 3.
  if (lines.size() < 5 || lines[1] != kOwnProduct || !OdDbModelerText::read(lines, 3, text, why))
    return false;
  const std::vector<OdDbModelerText::Record>& recs = text.records;
  // Gives null for a record or field out of range, so the helpers below fail cleanly on a null
  // pointer such as $-1.
  auto field = [&](int rec, size_t at) -> const OdDbModelerText::Token* {
    if (rec < 0 || size_t(rec) >= recs.size() || at >= recs[size_t(rec)].fields.size())
      return nullptr;
    return &recs[size_t(rec)].fields[at];
  };
  auto kindIs = [&](int rec, const char* kind) {
    return rec >= 0 && size_t(rec) < recs.size() && recs[size_t(rec)].kind == kind;
  };
  auto pointer = [&](int rec, size_t at, int& out) {
    const OdDbModelerText::Token* f = field(rec, at);
    if (!f || f->kind != OdDbModelerText::Token::Pointer)
      return false;
    out = int(f->index);
    return true;
  };
  auto real = [&](int rec, size_t at, double& out) {
    const OdDbModelerText::Token* f = field(rec, at);
    return f && f->real(out);
  };
  auto point = [&](int rec, size_t at, OdGePoint3d& p) {
    return real(rec, at, p.x) && real(rec, at + 1, p.y) && real(rec, at + 2, p.z);
  };
  auto vector = [&](int rec, size_t at, OdGeVector3d& v) {
    return real(rec, at, v.x) && real(rec, at + 1, v.y) && real(rec, at + 2, v.z);
  };
  int face = -1;
  for (size_t i = 0; i < recs.size() && face < 0; ++i)
    if (kindIs(int(i), "face"))
      face = int(i);
  int loop = -1, surface = -1;
  if (face < 0 || !pointer(face, 4, loop) || !pointer(face, 7, surface) || !kindIs(surface, "plane-surface") ||
      !vector(surface, 6, normal) || !(normal.length() > 0))
    return false;
  std::vector<OdDbRegion::Loop> read;
  // A loop pointer of -1 ends the list. The guard stops a list that runs in circles: more steps
  // than records means a record was visited twice.
  for (size_t guard = 0; loop >= 0; ++guard) {
    if (guard > recs.size() || !kindIs(loop, "loop"))
      return false;
    int first = -1, coedge = -1;
    if (!pointer(loop, 4, first))
      return false;
    OdDbRegion::Loop edges;
    coedge = first;
    // The coedges form a ring that ends on returning to the first. A ring that never gets back
    // there is cut off by the step count.
    for (size_t steps = 0;; ++steps) {
      int edge = -1, curve = -1, v0 = -1, v1 = -1, p0 = -1, p1 = -1, following = -1;
      if (steps > recs.size() || !kindIs(coedge, "coedge") || !pointer(coedge, 3, following) ||
          !pointer(coedge, 6, edge) || !kindIs(edge, "edge") || !pointer(edge, 3, v0) || !pointer(edge, 5, v1) ||
          !pointer(edge, 8, curve) || !kindIs(v0, "vertex") || !kindIs(v1, "vertex") || !pointer(v0, 4, p0) ||
          !pointer(v1, 4, p1) || !kindIs(p0, "point") || !kindIs(p1, "point"))
        return false;
      const OdDbModelerText::Token* sense = field(coedge, 7);
      const bool against = sense && sense->text == "reversed";
      double t0 = 0, t1 = 0;
      OdGePoint3d a, b;
      if (!real(edge, 4, t0) || !real(edge, 6, t1) || !point(p0, 3, a) || !point(p1, 3, b))
        return false;
      if (kindIs(curve, "straight-curve")) {
        // Vertices are stored in the curve's direction, so a reversed coedge swaps them to get the
        // loop's direction.
        edges.push_back(against ? lineEdge(b, a) : lineEdge(a, b));
      } else if (kindIs(curve, "ellipse-curve")) {
        OdGePoint3d c;
        OdGeVector3d n, major;
        if (!point(curve, 3, c) || !vector(curve, 6, n) || !vector(curve, 9, major) || !(major.length() > 0) ||
            !(n.length() > 0))
          return false;
        // Undoes the turn that edgeParameters added: 370 degrees becomes 10. The margin leaves a
        // full circle from 0 to 2 pi as it is, rather than making its end 0.
        if (t1 > OdDbGeometry::k2Pi + 1e-9)
          t1 -= OdDbGeometry::k2Pi;
        // The end points are computed from centre, radius and angles; the vertices read above are
        // not used for an arc.
        OdDbRegion::Edge e = arcEdge(c, n, major.length(), t0, t1);
        edges.push_back(against ? reversedEdge(e) : e);
      } else {
        return false;
      }
      coedge = following;
      if (coedge == first)
        break;
    }
    read.push_back(edges);
    if (!pointer(loop, 3, loop))
      return false;
  }
  normal = unit(normal);
  loops = read;
  return true;
}
} // namespace

bool OdDbRegion::parseModellerText(const std::vector<std::string>& lines, std::vector<Loop>& loops,
                                   OdGeVector3d& normal)
{
  if (parseOwnBody(lines, loops, normal))
    return true;
  // The kit's earlier text: its loops and edges on lines of their own.
  size_t at = 0;
  while (at < lines.size() && lines[at].compare(0, std::strlen(kOwnMark), kOwnMark) != 0)
    ++at;
  // The mark has to be among the first four lines; further down it does not count.
  if (at >= lines.size() || at > 3)
    return false;
  std::istringstream head(lines[at].substr(std::strlen(kOwnMark)));
  size_t count = 0;
  // Each loop takes at least one line, so a count above the number of lines cannot be true and is
  // turned down before reading on. The edge count below is held to the same limit.
  if (!(head >> count >> normal.x >> normal.y >> normal.z) || count > lines.size())
    return false;
  std::vector<Loop> read;
  ++at;
  for (size_t l = 0; l < count; ++l) {
    if (at >= lines.size())
      return false;
    std::istringstream loopHead(lines[at++]);
    std::string word;
    size_t edges = 0;
    if (!(loopHead >> word >> edges) || word != "loop" || edges == 0 || edges > lines.size())
      return false;
    Loop loop;
    for (size_t k = 0; k < edges; ++k) {
      if (at >= lines.size())
        return false;
      std::istringstream in(lines[at++]);
      if (!(in >> word))
        return false;
      if (word == "line") {
        OdGePoint3d a, b;
        if (!(in >> a.x >> a.y >> a.z >> b.x >> b.y >> b.z))
          return false;
        loop.push_back(lineEdge(a, b));
      } else if (word == "arc") {
        OdGePoint3d c;
        OdGeVector3d n;
        double r = 0, a0 = 0, a1 = 0;
        int reversed = 0;
        // Written as !(r > 0), the test also turns down a radius that is not a number.
        if (!(in >> c.x >> c.y >> c.z >> n.x >> n.y >> n.z >> r >> a0 >> a1 >> reversed) || !(r > 0) ||
            !(n.length() > 0))
          return false;
        Edge e = arcEdge(c, n, r, a0, a1);
        loop.push_back(reversed ? reversedEdge(e) : e);
      } else {
        return false;
      }
    }
    read.push_back(loop);
  }
  if (!(normal.length() > 0))
    return false;
  normal = unit(normal);
  loops = read;
  return true;
}

// The transform of the files: a space stays; '@' and '_' swap; the letters
// 'A' to '^' run backwards; everything else has its bits flipped against
// 0x5F. An 'A' thus becomes a caret, which the file's text filing writes
// as "^ " and reads back as the caret alone.
std::string OdDbRegion::encodeLine(const std::string& plain)
{
  std::string out;
  for (unsigned char c : plain) {
    if (c == ' ')
      out += ' ';
    else if (c == '@')
      out += '_';
    else if (c == '_')
      out += '@';
    else if (c >= 0x41 && c <= 0x5E) {
      out += char(0x5E - (c - 0x41));
    } else
      out += char(c ^ 0x5F);
  }
  return out;
}

std::string OdDbRegion::decodeLine(const std::string& coded)
{
  std::string out;
  for (unsigned char c : coded) {
    if (c == ' ')
      out += ' ';
    else if (c == 0x40)
      out += '_';
    else if (c == 0x5F)
      out += '@';
    else if (c >= 0x41 && c <= 0x5E) {
      out += char(0x41 + (0x5E - c));
    } else
      out += char(c ^ 0x5F);
  }
  return out;
}

OdResult OdDbRegion::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  std::vector<std::string> coded;
  bool sawText = false;
  dxfInSubclass(pFiler, L"AcDbModelerGeometry", [&](int code) {
    switch (code) {
    case 70: m_version = pFiler->rdInt16(); break;
    case 290: m_revisionFlag = pFiler->rdBool(); break;
    case 2: m_revisionGuid = pFiler->rdString(); break;
    // Group 1 starts a new line and group 3 carries on the last one. A group 3 that comes first
    // gets an empty line to attach to.
    case 1:
      coded.push_back(pFiler->rdString().toUtf8());
      sawText = true;
      break;
    case 3:
      if (coded.empty())
        coded.emplace_back();
      coded.back() += pFiler->rdString().toUtf8();
      break;
    default: return false;
    }
    return true;
  });
  std::vector<std::string> plain;
  for (const std::string& line : coded)
    plain.push_back(decodeLine(line));
  m_loops.clear();
  // Without any text groups the parse fails, and the region becomes foreign with no lines.
  m_foreign = !parseModellerText(plain, m_loops, m_normal);
  // The lines are kept as they were read, still encoded, so a foreign body goes back out
  // unchanged.
  m_foreignLines = m_foreign ? coded : std::vector<std::string>();
  if (m_foreign)
    m_loops.clear();
  (void)sawText;
  return eOk;
}

void OdDbRegion::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbModelerGeometry");
  // From R2013 on the body goes to the file's ACDSDATA section, linked to
  // the region by its handle.
  if (pFiler->dwgVersion() >= OdDb::vAC27) {
    pFiler->wrBool(290, m_revisionFlag);
    pFiler->wrString(2, m_revisionGuid.isEmpty() ? OdString(L"{00000000-0000-0000-0000-000000000000}") : m_revisionGuid);
    // A body the section cannot take (its writer warns of it) stays with
    // the region as text, so that the file still holds it.
    const std::vector<std::string> lines = modellerText();
    // When there is no text, or the section takes the body, nothing more is written. Otherwise
    // control falls through to the text groups that older versions use.
    if (lines.empty() || odDbModelerBodyGoesToSection(pFiler, this, lines))
      return;
  }
  pFiler->wrInt16(70, m_version);
  std::vector<std::string> coded = m_foreignLines;
  if (!m_foreign) {
    coded.clear();
    for (const std::string& line : modellerText())
      coded.push_back(encodeLine(line));
  }
  // A line longer than a group holds goes on in groups 3.
  const size_t chunk = 255;
  // A line of 600 characters goes out as 255 in group 1, then 255 and 90 in groups 3. dxfInFields
  // joins them before decoding.
  for (const std::string& line : coded) {
    pFiler->wrString(1, OdString::fromUtf8(line.substr(0, chunk).c_str()));
    for (size_t at = chunk; at < line.size(); at += chunk)
      pFiler->wrString(3, OdString::fromUtf8(line.substr(at, chunk).c_str()));
  }
}

OdResult OdDbRegion::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  m_version = pFiler->rdInt16();
  m_foreign = pFiler->rdBool();
  const OdInt32 n = pFiler->rdInt32();
  std::vector<std::string> lines;
  // The status check ends the loop at the first read error, however large the count is.
  for (OdInt32 i = 0; i < n && pFiler->filerStatus() == eOk; ++i)
    lines.push_back(pFiler->rdString().toUtf8());
  // Read before the text is parsed, so that a parse failure still leaves the filer behind the
  // region's last field.
  m_revisionFlag = pFiler->rdBool();
  m_revisionGuid = pFiler->rdString();
  m_loops.clear();
  m_foreignLines.clear();
  if (m_foreign)
    m_foreignLines = lines;
  else if (!parseModellerText(lines, m_loops, m_normal))
    return eInvalidInput;
  return res != eOk ? res : pFiler->filerStatus();
}

void OdDbRegion::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  pFiler->wrInt16(m_version);
  pFiler->wrBool(m_foreign);
  // Foreign lines are filed encoded and own ones plain. dwgInFields relies on m_foreign, written
  // before them, to tell which it gets.
  const std::vector<std::string> lines = m_foreign ? m_foreignLines : modellerText();
  pFiler->wrInt32(OdInt32(lines.size()));
  for (const std::string& line : lines)
    pFiler->wrString(OdString::fromUtf8(line.c_str()));
  pFiler->wrBool(m_revisionFlag);
  pFiler->wrString(m_revisionGuid);
}

OdResult OdDbRegion::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  for (const Loop& loop : m_loops)
    for (const Edge& e : loop) {
      extents.addPoint(e.start);
      extents.addPoint(e.end);
      if (e.isArc) {
        OdGeVector3d x, y;
        OdDbGeometry::ocsAxes(e.normal, x, y);
        // The end points alone would miss the bulge: a half circle from 0 to 180 degrees reaches
        // one radius beyond its chord.
        OdDbGeometry::addArcExtents(extents, e.center, x * e.radius, y * e.radius, e.startAngle, e.endAngle);
      }
    }
  return m_loops.empty() ? eInvalidExtents : eOk;
}

// Accepts only transforms that scale all axes alike and keep them at right angles, mirroring
// included. Otherwise a circle would become an ellipse, which an edge cannot hold. The checks come
// before write access, so a refused transform changes nothing.
OdResult OdDbRegion::transformBy(const OdGeMatrix3d& xform)
{
  if (m_foreign)
    return eNotApplicable;
  OdGePoint3d o;
  OdGeVector3d x, y, z;
  xform.getCoordSystem(o, x, y, z);
  const double s = x.length();
  // The tolerances grow with the scale s, so a drawing scaled by 1000 is judged as strictly as one
  // scaled by 1.
  if (!(s > 0) || std::fabs(y.length() - s) > 1e-9 * s || std::fabs(z.length() - s) > 1e-9 * s ||
      std::fabs(dot(x, y)) > 1e-9 * s * s || std::fabs(dot(y, z)) > 1e-9 * s * s || std::fabs(dot(x, z)) > 1e-9 * s * s)
    return eInvalidInput;
  assertWriteEnabled();
  for (Loop& loop : m_loops)
    for (Edge& e : loop) {
      const OdGePoint3d a = xform * e.start, b = xform * e.end;
      if (!e.isArc) {
        e.start = a;
        e.end = b;
        continue;
      }
      const OdGePoint3d c = xform * e.center;
      // Built from two transformed axes instead of the transformed normal. Mirroring in x turns
      // (0, 0, 1) into (0, 0, -1) here, and about that normal the arc still runs counter-clockwise
      // from startAngle to endAngle.
      const OdGeVector3d n = unit(cross(xform * e.normal.perpVector(), xform * cross(e.normal, e.normal.perpVector())));
      // Both points and the full test need the old centre, normal, radius and angles, so they come
      // before the assignments below.
      const OdGePoint3d p0 = xform * arcPoint(e.center, e.normal, e.radius, e.startAngle);
      const OdGePoint3d p1 = xform * arcPoint(e.center, e.normal, e.radius, e.endAngle);
      const bool full = sweepOf(e.startAngle, e.endAngle) >= OdDbGeometry::k2Pi - 1e-12;
      e.center = c;
      e.normal = n;
      e.radius *= s;
      e.startAngle = arcAngle(c, n, p0);
      // Both ends of a full circle give nearly the same angle, and rounding could turn the sweep
      // into a sliver. Adding a whole turn keeps it full.
      e.endAngle = full ? e.startAngle + OdDbGeometry::k2Pi : arcAngle(c, n, p1);
      e.start = a;
      e.end = b;
    }
  m_normal = unit(xform * m_normal);
  return eOk;
}

OdResult OdDbRegion::subExplode(std::vector<OdDbEntityPtr>& entitySet) const
{
  if (m_foreign || m_loops.empty())
    return eNotApplicable;
  for (const Loop& loop : m_loops)
    for (const Edge& e : loop) {
      // Holes are exploded along with the outer loop. Arcs ignore the reversed flag, since an
      // edge's angles run counter-clockwise about its normal either way.
      if (!e.isArc) {
        OdDbLinePtr l = OdDbLine::createObject();
        l->setPropertiesFrom(this);
        l->setStartPoint(e.start);
        l->setEndPoint(e.end);
        entitySet.push_back(l);
        continue;
      }
      const bool full = sweepOf(e.startAngle, e.endAngle) >= OdDbGeometry::k2Pi - 1e-12;
      // Takes the centre from world coordinates back to the object coordinates that circles and
      // arcs store, the reverse of what edgesOf does.
      const OdGePoint3d c = OdGeMatrix3d::worldToPlane(e.normal) * e.center;
      if (full) {
        OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setPropertiesFrom(this);
        circle->setNormal(e.normal);
        circle->setCenter(c);
        circle->setRadius(e.radius);
        entitySet.push_back(circle);
        continue;
      }
      OdDbArcPtr arc = OdDbArc::createObject();
      arc->setPropertiesFrom(this);
      arc->setNormal(e.normal);
      arc->setCenter(c);
      arc->setRadius(e.radius);
      arc->setStartAngle(e.startAngle);
      arc->setEndAngle(e.endAngle);
      entitySet.push_back(arc);
    }
  return eOk;
}
