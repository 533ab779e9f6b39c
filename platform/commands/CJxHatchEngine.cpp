/*
 * Finds closed areas among planar curves by turning them into a planar graph. addPieces collects
 * the curves, Graph::build flattens them, cuts them where they meet and prunes dead ends, and
 * Graph::cycles walks the faces. runsOf and curveOf then turn a face back into stretches of the
 * original curves, which appendLoop stores as one loop. Each edge carries the curve parameters of
 * its ends, which is what makes the way back from chords to exact curves possible. The sign of a
 * cycle's area tells an enclosed face (positive) from an outline seen from outside (negative).
 */
#include "CJxHatchEngine.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbEntity.h>
#include <OdDbHatch.h>
#include <OdDbObjectIterator.h>
#include <OdGeEllipArc3d.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

// Compares only vertices and bulges, to within 1e-10, and in order: the same loop started at
// another vertex is unequal. Source ids, curves and the other fields play no part.
bool CJxBoundaryData::operator==(const CJxBoundaryData& other) const
{
  if (m_vertices.size() != other.m_vertices.size() || m_bulges.size() != other.m_bulges.size())
    return false;
  for (size_t i = 0; i < m_vertices.size(); ++i) {
    if (m_vertices[i].size() != other.m_vertices[i].size())
      return false;
    for (size_t k = 0; k < m_vertices[i].size(); ++k)
      if (m_vertices[i][k].distanceTo(other.m_vertices[i][k]) > 1e-10)
        return false;
  }
  for (size_t i = 0; i < m_bulges.size(); ++i) {
    if (m_bulges[i].size() != other.m_bulges[i].size())
      return false;
    for (size_t k = 0; k < m_bulges[i].size(); ++k)
      if (std::fabs(m_bulges[i][k] - other.m_bulges[i][k]) > 1e-10)
        return false;
  }
  return true;
}

namespace {
const double kTwoPi = 6.28318530717958647692;

struct Piece {
  std::shared_ptr<OdGeCurve2d> curve;
  OdDbObjectId source;
  bool closed = false;
};

// Parameters at which a piece is flattened.
std::vector<double> sampleParams(const OdGeCurve2d& c)
{
  double s, e;
  c.getInterval(s, e);
  std::vector<double> t;
  if (c.type() == OdGe::kLineSeg2d) {
    t = {s, e};
  } else if (c.type() == OdGe::kNurbCurve2d) {
    const OdGeNurbCurve2d& n = static_cast<const OdGeNurbCurve2d&>(c);
    t.push_back(s);
    // Goes through the knot spans that carry the curve and divides each into 16. Repeated knots
    // give empty spans, which are skipped. A cubic with 4 control points has one span and so 17
    // parameters.
    for (unsigned i = unsigned(n.degree()); i < n.controlPoints().size(); ++i) {
      const double lo = n.knots()[i], hi = n.knots()[i + 1];
      if (hi > lo)
        for (int j = 1; j <= 16; ++j)
          t.push_back(j == 16 ? hi : lo + (hi - lo) * j / 16);
    }
  } else {
    // A whole turn gets 256 chords and a quarter turn 64; a short arc still gets 4, and a very
    // long range stops at 4096.
    const int n = std::max(4, std::min(4096, int(std::ceil(std::fabs(e - s) / kTwoPi * 256))));
    for (int i = 0; i <= n; ++i)
      t.push_back(i == n ? e : s + (e - s) * i / n);
  }
  return t;
}

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// The planar graph of flattened pieces, cut where they cross.
class Graph {
public:
  std::vector<Piece> pieces;
  struct Node {
    OdGePoint2d p;
  };
  struct Edge {
    int a, b;       // nodes
    int piece;
    // For an edge walked against its piece ta is greater than tb once the half-edge is reversed;
    // tStart and tEnd do that swap.
    double ta, tb;  // parameters of the piece at a and b
    bool alive = true;
  };
  std::vector<Node> nodes;
  std::vector<Edge> edges;

  // Expects pieces to be filled already and appends to nodes and edges, so it is meant for one
  // call per graph. With no usable segment it returns early and the graph stays empty.
  void build(double gap)
  {
    struct Seg {
      OdGePoint2d a, b;
      int piece;
      double ta, tb;
      std::vector<double> cuts;
    };
    std::vector<Seg> segs;
    OdGeExtents2d box;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const std::vector<double> t = sampleParams(*pieces[i].curve);
      for (size_t k = 0; k + 1 < t.size(); ++k) {
        Seg s{pieces[i].curve->evalPoint(t[k]), pieces[i].curve->evalPoint(t[k + 1]), int(i), t[k], t[k + 1], {0, 1}};
        // A segment with an infinite or undefined coordinate would spoil the extents, and with
        // them the tolerance and the grid cells below.
        if (!std::isfinite(s.a.x) || !std::isfinite(s.a.y) || !std::isfinite(s.b.x) || !std::isfinite(s.b.y))
          continue;
        box.addPoint(s.a);
        box.addPoint(s.b);
        segs.push_back(s);
      }
    }
    if (segs.empty())
      return;
    const double size = std::max({1.0, std::fabs(box.minPoint().x), std::fabs(box.minPoint().y),
                                  std::fabs(box.maxPoint().x), std::fabs(box.maxPoint().y)});
    // The floor grows with the coordinates, since rounding does too: with coordinates up to 5000
    // and no gap the tolerance is 5e-6.
    m_tol = std::max(gap, 1e-9 * size);
    // Crossings, found by a sweep along x.
    std::vector<size_t> order(segs.size());
    for (size_t i = 0; i < order.size(); ++i)
      order[i] = i;
    auto minX = [&](size_t i) { return std::min(segs[i].a.x, segs[i].b.x); };
    auto maxX = [&](size_t i) { return std::max(segs[i].a.x, segs[i].b.x); };
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) { return minX(x) < minX(y); });
    // Distance from p to the nearest point of the segment, with u as that point's position from 0
    // to 1. A segment of zero length gives u = 0, which avoids a division by zero.
    auto project = [&](const OdGePoint2d& p, const Seg& s, double& u) {
      const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, len2 = dx * dx + dy * dy;
      u = len2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / len2 : 0;
      u = std::max(0.0, std::min(1.0, u));
      return std::hypot(s.a.x + dx * u - p.x, s.a.y + dy * u - p.y);
    };
    for (size_t oi = 0; oi < order.size(); ++oi) {
      Seg& s = segs[order[oi]];
      const double sMaxX = maxX(order[oi]) + m_tol;
      const double sLoY = std::min(s.a.y, s.b.y) - m_tol, sHiY = std::max(s.a.y, s.b.y) + m_tol;
      // The order is by smallest x, so once one segment starts to the right of s all later ones do
      // too and the loop can stop. Each pair is met once, and cuts are therefore added to both
      // segments.
      for (size_t oj = oi + 1; oj < order.size() && minX(order[oj]) <= sMaxX; ++oj) {
        Seg& r = segs[order[oj]];
        if (std::max(r.a.y, r.b.y) < sLoY || std::min(r.a.y, r.b.y) > sHiY)
          continue;
        const double px = s.b.x - s.a.x, py = s.b.y - s.a.y, qx = r.b.x - r.a.x, qy = r.b.y - r.a.y;
        const double d = cross(px, py, qx, qy);
        const double len = std::hypot(px, py) * std::hypot(qx, qy);
        // Relative to the lengths, so it tests the angle and not the size. Parallel segments have
        // no single crossing; where they overlap, the end tests below cut them.
        if (std::fabs(d) > 1e-12 * len) {
          const double wx = r.a.x - s.a.x, wy = r.a.y - s.a.y;
          // For (0,0)-(4,0) and (1,-1)-(1,3), d is 16 and w is (1,-1), so t = 4/16 = 0.25 and u =
          // 4/16 = 0.25, both meaning the point (1,0).
          const double t = cross(wx, wy, qx, qy) / d, u = cross(wx, wy, px, py) / d;
          if (t > 0 && t < 1 && u > 0 && u < 1) {
            s.cuts.push_back(t);
            r.cuts.push_back(u);
          }
        }
        // Ends that touch (or nearly, within the gap) the other segment.
        double u;
        // These four tests also make T-junctions and close gaps. For overlapping (0,0)-(4,0) and
        // (1,0)-(6,0) they cut the first at 0.25 and the second at 0.6, leaving a shared stretch
        // between the same two nodes.
        if (project(s.a, r, u) <= m_tol) r.cuts.push_back(u);
        if (project(s.b, r, u) <= m_tol) r.cuts.push_back(u);
        if (project(r.a, s, u) <= m_tol) s.cuts.push_back(u);
        if (project(r.b, s, u) <= m_tol) s.cuts.push_back(u);
      }
    }
    // Nodes, points closer than the tolerance being one.
    std::unordered_map<long long, std::vector<int>> grid;
    // With cells twice the tolerance wide, any node within the tolerance of a point lies in the
    // point's cell or one of its eight neighbours, so nine lookups are enough.
    const double cell = m_tol * 2;
    // Different cells may share a key; that only adds candidates, because nodeAt checks the real
    // distance.
    auto key = [&](long long x, long long y) { return x * 73856093LL ^ y * 19349663LL; };
    auto nodeAt = [&](const OdGePoint2d& p) {
      const long long cx = (long long)std::floor(p.x / cell), cy = (long long)std::floor(p.y / cell);
      for (long long dx = -1; dx <= 1; ++dx)
        for (long long dy = -1; dy <= 1; ++dy) {
          auto it = grid.find(key(cx + dx, cy + dy));
          if (it != grid.end())
            for (int n : it->second)
              if (nodes[size_t(n)].p.distanceTo(p) <= m_tol)
                return n;
        }
      // A node keeps the position of the first point that made it; later points within the
      // tolerance take that position over.
      nodes.push_back({p});
      grid[key(cx, cy)].push_back(int(nodes.size() - 1));
      return int(nodes.size() - 1);
    };
    // Keeps one edge for each pair of nodes. Curves drawn twice would otherwise enclose faces of
    // no area between them; the piece that came first is the one the edge belongs to.
    std::map<std::pair<int, int>, int> seen;
    for (Seg& s : segs) {
      // The cuts start with 0 and 1, so after sorting, consecutive cuts are the ends of
      // consecutive edges. Repeated cuts fall on the same node and make no edge.
      std::sort(s.cuts.begin(), s.cuts.end());
      int prev = -1;
      double prevT = 0;
      for (double c : s.cuts) {
        const OdGePoint2d p(s.a.x + (s.b.x - s.a.x) * c, s.a.y + (s.b.y - s.a.y) * c);
        const int n = nodeAt(p);
        const double t = s.ta + (s.tb - s.ta) * c;
        if (prev >= 0 && n != prev) {
          const std::pair<int, int> k(std::min(prev, n), std::max(prev, n));
          if (seen.emplace(k, int(edges.size())).second)
            edges.push_back({prev, n, s.piece, prevT, t});
        }
        if (n != prev) {
          prev = n;
          prevT = t;
        }
      }
    }
    // Pieces that lead nowhere are no boundary.
    std::vector<int> degree(nodes.size(), 0);
    for (const Edge& e : edges) {
      ++degree[size_t(e.a)];
      ++degree[size_t(e.b)];
    }
    std::vector<std::vector<int>> at(nodes.size());
    for (size_t i = 0; i < edges.size(); ++i) {
      at[size_t(edges[i].a)].push_back(int(i));
      at[size_t(edges[i].b)].push_back(int(i));
    }
    std::vector<int> queue;
    for (size_t n = 0; n < nodes.size(); ++n)
      if (degree[n] == 1)
        queue.push_back(int(n));
    // Removing the edge at a dead end may turn its other end into a dead end, so the pruning eats
    // its way along a chain until it reaches a node with two or more edges left. Links between two
    // closed loops have no dead end and stay.
    while (!queue.empty()) {
      const int n = queue.back();
      queue.pop_back();
      for (int e : at[size_t(n)]) {
        Edge& edge = edges[size_t(e)];
        if (!edge.alive)
          continue;
        edge.alive = false;
        for (int end : {edge.a, edge.b})
          if (--degree[size_t(end)] == 1)
            queue.push_back(end);
      }
    }
  }

  // Half-edges 2e (a to b) and 2e + 1 (b to a), walked with the face on
  // their left: cycles with their signed areas.
  struct Cycle {
    std::vector<int> half;
    double area = 0;
    std::vector<OdGePoint2d> polygon;
  };
  // Needs a built graph. Each living edge is walked once in each direction, so each half-edge ends
  // up in exactly one cycle.
  std::vector<Cycle> cycles() const
  {
    std::vector<std::vector<int>> out(nodes.size());
    for (size_t e = 0; e < edges.size(); ++e)
      if (edges[e].alive) {
        out[size_t(edges[e].a)].push_back(int(2 * e));
        out[size_t(edges[e].b)].push_back(int(2 * e + 1));
      }
    auto angle = [&](int h) {
      const OdGePoint2d& p = nodes[size_t(tail(h))].p;
      const OdGePoint2d& q = nodes[size_t(head(h))].p;
      return std::atan2(q.y - p.y, q.x - p.x);
    };
    // The position of a half-edge among those leaving its node, counter-clockwise by angle, kept
    // so that the walk finds its twin without searching.
    std::vector<int> slot(edges.size() * 2, 0);
    for (std::vector<int>& list : out) {
      std::sort(list.begin(), list.end(), [&](int x, int y) { return angle(x) < angle(y); });
      for (size_t i = 0; i < list.size(); ++i)
        slot[size_t(list[i])] = int(i);
    }
    std::vector<char> done(edges.size() * 2, 0);
    std::vector<Cycle> result;
    for (size_t e = 0; e < edges.size(); ++e) {
      if (!edges[e].alive)
        continue;
      for (int h0 : {int(2 * e), int(2 * e + 1)}) {
        if (done[size_t(h0)])
          continue;
        Cycle c;
        int h = h0;
        while (!done[size_t(h)]) {
          done[size_t(h)] = 1;
          c.half.push_back(h);
          const int twin = h ^ 1;
          const std::vector<int>& list = out[size_t(head(h))];
          // The next half-edge is the one just clockwise of the way back, the sharpest left turn.
          // Arriving eastward at a node with exits at 0, 90 and 180 degrees, the twin is the 180
          // exit in slot 2, so the walk goes on along slot 1, at 90 degrees.
          const int i = slot[size_t(twin)];
          h = list[size_t((i - 1 + int(list.size())) % int(list.size()))];
        }
        for (int x : c.half)
          c.polygon.push_back(nodes[size_t(tail(x))].p);
        for (size_t i = 0; i < c.polygon.size(); ++i) {
          const OdGePoint2d& a = c.polygon[i];
          const OdGePoint2d& b = c.polygon[(i + 1) % c.polygon.size()];
          // Shoelace sum over the chords. A lone unit square gives two cycles: its inside with
          // area 1 and its outline with area -1.
          c.area += (a.x * b.y - b.x * a.y) / 2;
        }
        result.push_back(std::move(c));
      }
    }
    return result;
  }
  int tail(int h) const { return (h & 1) ? edges[size_t(h / 2)].b : edges[size_t(h / 2)].a; }
  int head(int h) const { return (h & 1) ? edges[size_t(h / 2)].a : edges[size_t(h / 2)].b; }
  double tStart(int h) const { return (h & 1) ? edges[size_t(h / 2)].tb : edges[size_t(h / 2)].ta; }
  double tEnd(int h) const { return (h & 1) ? edges[size_t(h / 2)].ta : edges[size_t(h / 2)].tb; }
  double tol() const { return m_tol; }

private:
  double m_tol = 1e-9;
};

// A stretch of one piece along a cycle.
struct Run {
  int piece;
  double t0, t1;
  std::vector<OdGePoint2d> points;   // node positions, first to last
};

// Joins neighbouring half-edges into runs as long as they stay on one piece and their parameters
// continue, so a circle of 256 chords becomes one run again.
std::vector<Run> runsOf(const Graph& g, const Graph::Cycle& c)
{
  const size_t n = c.half.size();
  // Start where the piece changes (or at the piece's own start).
  size_t first = 0;
  bool found = false;
  // The walk may have begun in the middle of a side; starting there would split that side into a
  // run at the front and another at the back. On a full circle the jump from the end parameter
  // back to the start marks the break.
  for (size_t i = 0; i < n && !found; ++i) {
    const int h = c.half[i], prev = c.half[(i + n - 1) % n];
    if (g.edges[size_t(h / 2)].piece != g.edges[size_t(prev / 2)].piece ||
        std::fabs(g.tStart(h) - g.tEnd(prev)) > 1e-12) {
      first = i;
      found = true;
    }
  }
  std::vector<Run> runs;
  for (size_t k = 0; k < n; ++k) {
    const int h = c.half[(first + k) % n];
    const int piece = g.edges[size_t(h / 2)].piece;
    if (!runs.empty() && runs.back().piece == piece && std::fabs(runs.back().t1 - g.tStart(h)) <= 1e-12) {
      runs.back().t1 = g.tEnd(h);
      runs.back().points.push_back(g.nodes[size_t(g.head(h))].p);
      continue;
    }
    runs.push_back({piece, g.tStart(h), g.tEnd(h),
                    {g.nodes[size_t(g.tail(h))].p, g.nodes[size_t(g.head(h))].p}});
  }
  return runs;
}

// The exact curve of a run, new.
OdGeCurve2d* curveOf(const Graph& g, const Run& r)
{
  const OdGeCurve2d& c = *g.pieces[size_t(r.piece)].curve;
  // A run walked against its piece has t1 below t0; the curve made must still go from t0 to t1, so
  // the cases below turn it round.
  const bool forward = r.t1 >= r.t0;
  const double lo = std::min(r.t0, r.t1), hi = std::max(r.t0, r.t1);
  switch (c.type()) {
  case OdGe::kLineSeg2d:
    return new OdGeLineSeg2d(c.evalPoint(r.t0), c.evalPoint(r.t1));
  case OdGe::kCircArc2d: {
    const OdGeCircArc2d& a = static_cast<const OdGeCircArc2d&>(c);
    if (forward)
      return new OdGeCircArc2d(a.center(), a.radius(), lo, hi, a.refVec(), a.isClockWise());
    // Angles are negated along with the sense of rotation. A counter-clockwise arc walked from 90
    // degrees to 0 becomes a clockwise one from -90 to 0, through the same points.
    return new OdGeCircArc2d(a.center(), a.radius(), -hi, -lo, a.refVec(), !a.isClockWise());
  }
  case OdGe::kEllipArc2d: {
    const OdGeEllipArc2d& e = static_cast<const OdGeEllipArc2d&>(c);
    if (forward)
      return new OdGeEllipArc2d(e.center(), e.majorAxis(), e.minorAxis(), e.majorRadius(), e.minorRadius(), lo, hi);
    // With the minor axis flipped, parameter -t gives the point that t gave before, so the range
    // -hi to -lo runs the same stretch backwards.
    const OdGeVector2d y(-e.minorAxis().x, -e.minorAxis().y);
    return new OdGeEllipArc2d(e.center(), e.majorAxis(), y, e.majorRadius(), e.minorRadius(), -hi, -lo);
  }
  case OdGe::kNurbCurve2d: {
    const OdGeNurbCurve2d& s = static_cast<const OdGeNurbCurve2d&>(c);
    double s0, s1;
    s.getInterval(s0, s1);
    // Only a spline used over its whole interval stays exact; a shorter stretch leaves the switch
    // and becomes a polyline.
    if (std::fabs(lo - s0) <= 1e-12 && std::fabs(hi - s1) <= 1e-12) {
      if (forward)
        return s.copy();
      OdGePoint2dArray p(s.controlPoints().rbegin(), s.controlPoints().rend());
      OdGeDoubleArray w(s.weights().rbegin(), s.weights().rend()), k;
      const double a = s.knots().front(), b = s.knots().back();
      // Mirrors the knots within their range so that they rise again: 0 0 0 1 3 3 3 becomes 0 0 0
      // 2 3 3 3.
      for (auto it = s.knots().rbegin(); it != s.knots().rend(); ++it)
        k.append(a + b - *it);
      return new OdGeNurbCurve2d(s.degree(), k, p, w, s.isPeriodic());
    }
    break;
  }
  default:
    break;
  }
  // A spline cut short: the polyline of its points.
  OdGePoint2dArray p(r.points.begin(), r.points.end());
  // A degree 1 spline needs two knots more than points, with the end knots doubled: four points
  // give 0 0 1 2 3 3.
  OdGeDoubleArray k{0, 0};
  for (size_t i = 1; i + 1 < p.size(); ++i)
    k.append(double(i));
  k.append(double(p.size() - 1));
  k.append(double(p.size() - 1));
  return new OdGeNurbCurve2d(1, k, p);
}

// One loop of the data from a cycle.
void appendLoop(const Graph& g, const Graph::Cycle& c, CJxBoundaryData& data)
{
  const std::vector<Run> runs = runsOf(g, c);
  OdArray<OdGePoint2d> vertices;
  OdArray<double> bulges;
  OdArray<OdDbObjectId> ids;
  OdArray<OdGeCurve2d*> curves;
  bool exact = true;
  for (const Run& r : runs) {
    const Piece& piece = g.pieces[size_t(r.piece)];
    if (!ids.contains(piece.source) && !piece.source.isNull())
      ids.append(piece.source);
    // Allocated for each run and stored as a bare pointer, so it passes with the data to whoever
    // receives it.
    curves.append(curveOf(g, r));
    const OdGe::EntityId kind = piece.curve->type();
    if (kind == OdGe::kLineSeg2d) {
      vertices.append(r.points.front());
      bulges.append(0);
    } else if (kind == OdGe::kCircArc2d) {
      const bool cw = static_cast<const OdGeCircArc2d&>(*piece.curve).isClockWise();
      // Signed, counter-clockwise positive, in the direction of the walk.
      const double sweep = (r.t1 - r.t0) * (cw ? -1 : 1);
      // A whole turn takes two bulges.
      const int parts = std::fabs(sweep) > 3.2 ? 2 : 1;
      for (int k = 0; k < parts; ++k) {
        vertices.append(piece.curve->evalPoint(r.t0 + (r.t1 - r.t0) * k / parts));
        bulges.append(std::tan(sweep / parts / 4));
      }
      // The first vertex takes the node's position instead of the arc's own point, so it meets the
      // neighbouring run even where a gap was closed.
      vertices[vertices.size() - parts] = r.points.front();
    } else {
      exact = false;
      // The last point is left out because the next run begins with it.
      for (size_t k = 0; k + 1 < r.points.size(); ++k) {
        vertices.append(r.points[k]);
        bulges.append(0);
      }
    }
  }
  std::vector<AECGe::Segment2D> segments;
  for (int h : c.half)
    segments.emplace_back(g.nodes[size_t(g.tail(h))].p, g.nodes[size_t(g.head(h))].p);
  // These lists run in parallel: each must get one entry per loop so that one index means the same
  // loop in all of them.
  data.m_vertices.push_back(vertices);
  data.m_bulges.push_back(bulges);
  data.m_sourceIds.push_back(ids);
  data.m_segments.push_back(std::move(segments));
  data.m_otherIds.emplace_back();
  data.m_isPolyline.push_back(exact);
  data.m_curves.push_back(curves);
  data.m_isTextBox.push_back(false);
}

// Even-odd test with a ray towards greater x. Comparing with > on both ends counts a vertex shared
// by two sides once, and skips horizontal sides, so b.y - a.y is never 0 in the division.
bool inside(const std::vector<OdGePoint2d>& polygon, const OdGePoint2d& p)
{
  bool in = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const OdGePoint2d& a = polygon[i];
    const OdGePoint2d& b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      in = !in;
  }
  return in;
}

void addPieces(Graph& g, const OdDbEntity* ent, const OdDbObjectId& source, const OdGeMatrix3d& toPlane)
{
  std::vector<std::shared_ptr<OdGeCurve2d>> curves;
  OdDbHatch::planarCurves(ent, toPlane, curves);
  for (auto& c : curves)
    g.pieces.push_back({c, source, c->isClosed()});
}
} // namespace

// The data is reset before anything else, so an early false return leaves it empty. On success
// loop 0 is the area itself and the islands follow.
bool CJxHatchEngine::CalculateBoundaryData(CJxDocument* document, const OdGePoint3d& point,
                                           const OdArray<OdDbObjectId>& boundarySet, const OdGeMatrix3d& planeToWorld,
                                           bool detectIslands, double gapTolerance, CJxBoundaryData& data)
{
  data = CJxBoundaryData();
  CJxDatabase* db = document ? document->GetJxDatabase() : nullptr;
  if (!db)
    return false;
  const OdGeMatrix3d toPlane = planeToWorld.inverse();
  Graph g;
  if (boundarySet.empty()) {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->currentSpaceId().openObject().get());
    if (space.isNull())
      return false;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr ent = it->entity();
      // Existing hatches are skipped in the scan of the space; an explicit boundary set is taken
      // as given.
      if (!ent.isNull() && !OdDbHatch::cast(ent.get()))
        addPieces(g, ent.get(), it->objectId(), toPlane);
    }
  } else {
    for (const OdDbObjectId& id : boundarySet) {
      OdDbEntityPtr ent = OdDbEntity::cast(id.openObject().get());
      if (!ent.isNull())
        addPieces(g, ent.get(), id, toPlane);
    }
  }
  // A negative or non-finite gap counts as 0, which leaves the tolerance that build derives from
  // the coordinates.
  g.build(std::max(0.0, std::isfinite(gapTolerance) ? gapTolerance : 0.0));
  const std::vector<Graph::Cycle> cycles = g.cycles();
  const OdGePoint3d q = toPlane * point;
  // The height above the plane is dropped, so the point is projected onto it.
  const OdGePoint2d p(q.x, q.y);
  const Graph::Cycle* area = nullptr;
  // In the ring between circles of radius 10 and 3 only the large face holds the point; inside the
  // small circle both do, and the smaller one wins. Outlines have negative areas and never
  // qualify.
  for (const Graph::Cycle& c : cycles)
    if (c.area > 0 && inside(c.polygon, p) && (!area || c.area < area->area))
      area = &c;
  if (!area)
    return false;
  appendLoop(g, *area, data);
  if (detectIslands)
    for (const Graph::Cycle& c : cycles) {
      if (c.area >= 0 || &c == area)
        continue;
      // One vertex settles it: edges have been cut wherever they meet, so an outline not joined to
      // the area lies wholly inside or wholly outside.
      const OdGePoint2d& probe = c.polygon.front();
      bool onArea = false;
      // Outlines that touch the area at the probe belong to its own boundary, where the inside
      // test could go either way by rounding.
      for (const OdGePoint2d& v : area->polygon)
        onArea = onArea || v.distanceTo(probe) <= g.tol();
      if (!onArea && inside(area->polygon, probe))
        appendLoop(g, c, data);
    }
  return true;
}

// Takes the negative cycles only, so each connected part gives its outer outline, walked
// clockwise, and divisions inside it give no loops. The list is cleared first and stays empty for
// a null entity.
void CJxHatchEngine::createEdgesArraysForBlkRef(const OdDbEntity* entity, const OdGeMatrix3d& worldToPlane,
                                                std::vector<OdArray<OdGeCurve2d*>>& edgeLists)
{
  edgeLists.clear();
  if (!entity)
    return;
  Graph g;
  addPieces(g, entity, entity->objectId(), worldToPlane);
  g.build(0);
  // Each piece of the graph by its outline.
  for (const Graph::Cycle& c : g.cycles())
    if (c.area < 0) {
      CJxBoundaryData one;
      appendLoop(g, c, one);
      // The temporary data goes away here; the pointers to its curves live on in the list and are
      // the caller's.
      edgeLists.push_back(one.m_curves.front());
    }
}
