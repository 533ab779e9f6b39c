// Hatches and regions. A hatch's loops are flattened in its plane; a fill
// is one polygon of every loop (the painter's even-odd rule leaves the
// islands out), pattern lines are each family's lines through the loops'
// box cut to the stretches inside an odd number of loops, then to their
// dashes. A gradient is bands of the fill, each in its blend of the two
// colours: straight bands across the gradient's angle for the linear,
// cylinder and curved kinds, rings about the (shifted) centre for the
// spherical ones. A region draws the edges of its loops.
#include "CJxEntityDrawTable.h"
#include "CJxGraphicsBuilder.h"
#include "JxEntityDrawers.h"
#include <OdCmEntityColor.h>
#include <OdDbHatch.h>
#include <OdDbRegion.h>
#include <OdGeCurve2d.h>
#include <OdGeMatrix3d.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;
// No pattern is drawn with more lines or dashes than these; a denser one
// (a tiny scale over a large area) is drawn as its outline only.
const size_t kMostLines = 20000;
const size_t kMostDashes = 400000;

typedef std::vector<OdGePoint2d> Ring;

// A bulged segment's points after its start, up to and including its end.
void addBulged(Ring& ring, const OdGePoint2d& a, const OdGePoint2d& b, double bulge)
{
  if (std::fabs(bulge) < 1e-12) {
    ring.push_back(b);
    return;
  }
  const double sweep = 4 * std::atan(bulge);
  const double chord = std::hypot(b.x - a.x, b.y - a.y);
  if (chord <= 0)
    return;
  const double radius = chord / (2 * std::sin(std::fabs(sweep) / 2));
  const OdGePoint2d mid((a.x + b.x) / 2, (a.y + b.y) / 2);
  const double toCenter = radius * std::cos(std::fabs(sweep) / 2);
  const double ux = (b.x - a.x) / chord, uy = (b.y - a.y) / chord;
  const double side = bulge > 0 ? 1 : -1;
  const OdGePoint2d c(mid.x - uy * toCenter * side, mid.y + ux * toCenter * side);
  const double t0 = std::atan2(a.y - c.y, a.x - c.x);
  const int n = std::max(2, int(std::ceil(std::fabs(sweep) / (kPi / 32))));
  for (int i = 1; i <= n; ++i) {
    const double t = t0 + sweep * i / n;
    ring.push_back(i == n ? b : OdGePoint2d(c.x + radius * std::cos(t), c.y + radius * std::sin(t)));
  }
}

std::vector<Ring> hatchRings(const OdDbHatch& h)
{
  std::vector<Ring> rings;
  for (int i = 0; i < h.numLoops(); ++i) {
    OdInt32 type = 0;
    Ring ring;
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
    if (h.getLoopAt(i, type, vertices, bulges) == eOk) {
      for (size_t k = 0; k < vertices.size(); ++k) {
        if (k == 0)
          ring.push_back(vertices[0]);
        const OdGePoint2d& next = vertices[(k + 1) % vertices.size()];
        addBulged(ring, vertices[k], next, k < bulges.size() ? bulges[k] : 0.0);
      }
    } else {
      EdgeArray edges;
      if (h.getLoopAt(i, type, edges) != eOk)
        continue;
      for (OdGeCurve2d* edge : edges) {
        if (!edge)
          continue;
        OdGePoint2dArray pts;
        edge->getSamplePoints(pts);
        // Edges of a file need not all run the same way round: each
        // follows on from the end nearest the ring's last point.
        if (!ring.empty() && pts.size() > 1) {
          const OdGePoint2d& last = ring.back();
          const double dFirst = std::hypot(pts.front().x - last.x, pts.front().y - last.y);
          const double dLast = std::hypot(pts.back().x - last.x, pts.back().y - last.y);
          if (dLast < dFirst)
            std::reverse(pts.begin(), pts.end());
        }
        for (const OdGePoint2d& p : pts)
          ring.push_back(p);
      }
    }
    if (ring.size() >= 3)
      rings.push_back(ring);
  }
  return rings;
}

OdGePoint3d toWorld(const OdGePoint2d& p, const OdDbHatch& h)
{
  const OdGePoint3d q(p.x, p.y, h.elevation());
  const OdGeVector3d n = h.normal();
  if (n.x == 0 && n.y == 0 && n.z > 0)
    return q;
  return OdGeMatrix3d::planeToWorld(n) * q;
}

// Where the line base + t*dir crosses the rings' edges, sorted.
std::vector<double> crossings(const std::vector<Ring>& rings, const OdGePoint2d& base, double dx, double dy)
{
  std::vector<double> ts;
  for (const Ring& ring : rings)
    for (size_t i = 0; i < ring.size(); ++i) {
      const OdGePoint2d& a = ring[i];
      const OdGePoint2d& b = ring[(i + 1) % ring.size()];
      // Sides of the line: a vertex exactly on it counts as above, so a
      // line through a vertex crosses once.
      const double sa = (a.x - base.x) * dy - (a.y - base.y) * dx;
      const double sb = (b.x - base.x) * dy - (b.y - base.y) * dx;
      if ((sa >= 0) == (sb >= 0))
        continue;
      const double f = sa / (sa - sb);
      const OdGePoint2d p(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f);
      ts.push_back((p.x - base.x) * dx + (p.y - base.y) * dy);
    }
  std::sort(ts.begin(), ts.end());
  return ts;
}

// The part of a ring on the inner side of the line through p along d
// (left of d), Sutherland-Hodgman.
Ring clipHalf(const Ring& ring, const OdGePoint2d& p, double dx, double dy)
{
  Ring out;
  auto side = [&](const OdGePoint2d& q) { return dx * (q.y - p.y) - dy * (q.x - p.x); };
  for (size_t i = 0; i < ring.size(); ++i) {
    const OdGePoint2d& a = ring[i];
    const OdGePoint2d& c = ring[(i + 1) % ring.size()];
    const double sa = side(a), sc = side(c);
    if (sa >= 0)
      out.push_back(a);
    if ((sa >= 0) != (sc >= 0)) {
      const double f = sa / (sa - sc);
      out.push_back(OdGePoint2d(a.x + (c.x - a.x) * f, a.y + (c.y - a.y) * f));
    }
  }
  return out;
}

// 0xAARRGGBB of a gradient colour; false for one of no true colour or index.
bool gradientRGB(const OdCmColor& c, std::uint32_t& argb)
{
  if (c.isByColor()) {
    argb = 0xFF000000u | (c.rgb() & 0xFFFFFF);
    return true;
  }
  if (c.isByACI() && c.colorIndex() > 0 && c.colorIndex() < 256) {
    const OdUInt32 v = OdCmEntityColor::lookUpRGB(OdUInt8(c.colorIndex()));
    argb = 0xFF000000u | ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
    return true;
  }
  return false;
}

std::uint32_t blend(std::uint32_t a, std::uint32_t c, double t)
{
  t = std::min(1.0, std::max(0.0, t));
  std::uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const double x = double((a >> shift) & 0xFF), y = double((c >> shift) & 0xFF);
    out |= std::uint32_t(std::lround(x + (y - x) * t)) << shift;
  }
  return out;
}

// Draws the gradient of the hatch over its rings; false when its colours
// are not both known, and the fill is then the entity's colour.
bool drawGradient(const OdDbHatch& h, const std::vector<Ring>& rings, CJxGraphicsBuilder& b)
{
  OdArray<OdCmColor> colors;
  OdGeDoubleArray values;
  h.getGradientColors(colors, values);
  std::uint32_t c0 = 0, c1 = 0;
  if (colors.empty() || !gradientRGB(colors[0], c0))
    return false;
  if (colors.size() > 1) {
    if (!gradientRGB(colors[1], c1))
      return false;
  } else {
    // One colour runs to white or black by its tint.
    c1 = blend(c0, h.getShadeTintValue() >= 0.5 ? 0xFFFFFFFFu : 0xFF000000u, std::fabs(h.getShadeTintValue() - 0.5) * 2);
  }
  const OdString name = h.gradientName();
  const bool inverse = name.iCompare(L"INVCYLINDER") == 0 || name.iCompare(L"INVSPHERICAL") == 0 ||
                       name.iCompare(L"INVHEMISPHERICAL") == 0 || name.iCompare(L"INVCURVED") == 0;
  const bool radial = name.iCompare(L"SPHERICAL") == 0 || name.iCompare(L"INVSPHERICAL") == 0 ||
                      name.iCompare(L"HEMISPHERICAL") == 0 || name.iCompare(L"INVHEMISPHERICAL") == 0;
  const bool cylinder = name.iCompare(L"CYLINDER") == 0 || name.iCompare(L"INVCYLINDER") == 0;
  const bool curved = name.iCompare(L"CURVED") == 0 || name.iCompare(L"INVCURVED") == 0;
  // The blend at t (0 to 1 across the bands or from the centre out).
  auto colorAt = [&](double t) {
    double f = t;
    if (cylinder)
      f = 1 - std::fabs(2 * t - 1);
    else if (curved)
      f = std::sqrt(t);
    if (inverse)
      f = 1 - f;
    return blend(c0, c1, f);
  };
  auto fill = [&](const std::vector<Ring>& parts, std::uint32_t color) {
    std::vector<OdGePoint3d> all;
    const Ring* first = nullptr;
    for (const Ring& ring : parts)
      if (ring.size() >= 3 && !first)
        first = &ring;
    if (!first)
      return;
    const OdGePoint3d home = toWorld(first->front(), h);
    for (const Ring& ring : parts) {
      if (ring.size() < 3)
        continue;
      for (const OdGePoint2d& p : ring)
        all.push_back(toWorld(p, h));
      all.push_back(toWorld(ring.front(), h));
      all.push_back(home);
    }
    b.Polygon(all, color);
  };
  const int kBands = 48;
  const double a = h.gradientAngle();
  const double dx = std::cos(a), dy = std::sin(a);
  double lo = 1e300, hi = -1e300, minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (const Ring& ring : rings)
    for (const OdGePoint2d& p : ring) {
      lo = std::min(lo, p.x * dx + p.y * dy);
      hi = std::max(hi, p.x * dx + p.y * dy);
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  if (!(hi > lo))
    return false;
  if (!radial) {
    for (int k = 0; k < kBands; ++k) {
      const double s0 = lo + (hi - lo) * k / kBands, s1 = lo + (hi - lo) * (k + 1) / kBands;
      std::vector<Ring> parts;
      for (const Ring& ring : rings) {
        // Beyond s0 along d, and before s1.
        Ring part = clipHalf(ring, OdGePoint2d(dx * s0, dy * s0), dy, -dx);
        part = clipHalf(part, OdGePoint2d(dx * s1, dy * s1), -dy, dx);
        parts.push_back(part);
      }
      fill(parts, colorAt((k + 0.5) / kBands));
    }
    return true;
  }
  // Rings from the outside in, each over the last; the shift moves the
  // centre up and to the left of the box's centre.
  const double radius = std::hypot(maxX - minX, maxY - minY) / 2;
  const double shift = h.gradientShift() * radius / 2;
  const OdGePoint2d centre((minX + maxX) / 2 - shift * std::cos(a + kPi / 4),
                           (minY + maxY) / 2 + shift * std::sin(a + kPi / 4));
  const double reach = radius + std::fabs(shift);
  fill(rings, colorAt(1));
  const int kSides = 64;
  for (int k = kBands - 1; k >= 0; --k) {
    const double r = reach * (k + 1) / kBands;
    std::vector<Ring> parts;
    for (const Ring& ring : rings) {
      Ring part = ring;
      for (int i = 0; i < kSides && part.size() >= 3; ++i) {
        const double t0 = 2 * kPi * i / kSides, t1 = 2 * kPi * (i + 1) / kSides;
        const OdGePoint2d p(centre.x + r * std::cos(t0), centre.y + r * std::sin(t0));
        part = clipHalf(part, p, r * (std::cos(t1) - std::cos(t0)), r * (std::sin(t1) - std::sin(t0)));
      }
      parts.push_back(part);
    }
    fill(parts, colorAt((k + 0.5) / kBands));
  }
  return true;
}

void drawHatch(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbHatch& h = static_cast<const OdDbHatch&>(e);
  const std::vector<Ring> rings = hatchRings(h);
  if (rings.empty())
    return;
  auto outline = [&]() {
    for (const Ring& ring : rings) {
      std::vector<OdGePoint3d> pts;
      for (const OdGePoint2d& p : ring)
        pts.push_back(toWorld(p, h));
      b.Polyline(pts, true);
    }
  };
  if (h.isSolidFill() || h.hatchObjectType() == OdDbHatch::kGradientObject) {
    if (!b.FillMode()) {
      outline();
      return;
    }
    if (h.isGradient() && drawGradient(h, rings, b))
      return;
    // One polygon: each ring, then back to the first ring's start, so the
    // joins run twice and cancel under the even-odd rule.
    std::vector<OdGePoint3d> all;
    const OdGePoint3d home = toWorld(rings.front().front(), h);
    for (const Ring& ring : rings) {
      for (const OdGePoint2d& p : ring)
        all.push_back(toWorld(p, h));
      all.push_back(toWorld(ring.front(), h));
      all.push_back(home);
    }
    b.Polygon(all);
    return;
  }

  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (const Ring& ring : rings)
    for (const OdGePoint2d& p : ring) {
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
  const OdGePoint2d corners[4] = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};

  // Every family's lines first counted, so that a pattern too dense to
  // draw is known before anything is drawn.
  struct Family {
    double dx, dy, bx, by, ox, oy;
    long long first, last;
    OdGeDoubleArray dashes;
  };
  std::vector<Family> families;
  size_t lines = 0;
  for (int i = 0; i < h.numPatternDefinitions(); ++i) {
    Family f;
    double angle = 0;
    if (h.getPatternDefinitionAt(i, angle, f.bx, f.by, f.ox, f.oy, f.dashes) != eOk)
      continue;
    f.dx = std::cos(angle);
    f.dy = std::sin(angle);
    // The spacing across the lines; a family without is not drawn.
    const double across = -f.ox * f.dy + f.oy * f.dx;
    if (!(std::fabs(across) > 1e-12) || !std::isfinite(across))
      continue;
    double lo = 1e300, hi = -1e300;
    for (const OdGePoint2d& c : corners) {
      const double d = (-(c.x - f.bx) * f.dy + (c.y - f.by) * f.dx) / across;
      lo = std::min(lo, d);
      hi = std::max(hi, d);
    }
    f.first = (long long)std::floor(lo);
    f.last = (long long)std::ceil(hi);
    if (f.last - f.first > (long long)kMostLines) {
      outline();
      return;
    }
    lines += size_t(f.last - f.first + 1);
    families.push_back(f);
  }
  if (lines > kMostLines) {
    outline();
    return;
  }
  size_t dashes = 0;
  for (const Family& f : families) {
    double period = 0;
    for (double d : f.dashes)
      period += std::fabs(d);
    for (long long k = f.first; k <= f.last; ++k) {
      const OdGePoint2d base(f.bx + k * f.ox, f.by + k * f.oy);
      const std::vector<double> ts = crossings(rings, base, f.dx, f.dy);
      for (size_t i = 0; i + 1 < ts.size(); i += 2) {
        const double t0 = ts[i], t1 = ts[i + 1];
        auto segment = [&](double a, double c) {
          const OdGePoint2d p(base.x + a * f.dx, base.y + a * f.dy), q(base.x + c * f.dx, base.y + c * f.dy);
          b.Polyline({toWorld(p, h), toWorld(q, h)}, false);
        };
        if (f.dashes.empty() || !(period > 1e-12)) {
          segment(t0, t1);
          continue;
        }
        // The dashes run from the base point, period after period.
        double at = std::floor(t0 / period) * period;
        while (at < t1) {
          for (double d : f.dashes) {
            const double end = at + std::fabs(d);
            if (d >= 0 && end >= t0 && at <= t1) {
              if (++dashes > kMostDashes)
                return;
              if (d == 0)
                b.Point(toWorld(OdGePoint2d(base.x + at * f.dx, base.y + at * f.dy), h));
              else
                segment(std::max(at, t0), std::min(end, t1));
            }
            at = end;
          }
        }
      }
    }
  }
}

void drawRegion(const OdDbEntity& e, CJxGraphicsBuilder& b)
{
  const OdDbRegion& r = static_cast<const OdDbRegion&>(e);
  for (const OdDbRegion::Loop& loop : r.loops())
    for (const OdDbRegion::Edge& edge : loop) {
      if (!edge.isArc) {
        b.Polyline({edge.start, edge.end}, false);
        continue;
      }
      const OdGeMatrix3d m = OdGeMatrix3d::planeToWorld(edge.normal);
      const OdGeVector3d x(m.entry[0][0], m.entry[1][0], m.entry[2][0]);
      const OdGeVector3d y(m.entry[0][1], m.entry[1][1], m.entry[2][1]);
      double t1 = edge.endAngle;
      while (t1 <= edge.startAngle)
        t1 += 2 * kPi;
      b.Conic(edge.center, x * edge.radius, y * edge.radius, edge.startAngle, t1);
    }
}

} // namespace

void JxRegisterAreaDrawers(CJxEntityDrawTable& table)
{
  table.Register(OdDbHatch::desc(), drawHatch);
  table.Register(OdDbRegion::desc(), drawRegion);
}
