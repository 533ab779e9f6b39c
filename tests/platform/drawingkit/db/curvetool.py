#!/usr/bin/python3
"""ezdxf's side of the curve query tests.

  curvetool.py make OUT REF   writes a drawing with every kind of curve to OUT and,
                              to REF one fact a line (HANDLE WHAT NUMBERS...), what
                              each curve answers:
                              parameter range, points, derivatives and distances
                              at parameters, parameters at distances, closest
                              points with and without extension, length and area
  curvetool.py splinecheck FILE
                              evaluates every spline of FILE with ezdxf at its
                              knots and prints a line per spline: its handle, the
                              largest distance of a fit point from the curve, the
                              numbers of fit and control points

The values come from ezdxf's construction tools (OCS, ConstructionEllipse,
BSpline, bulge_to_arc) and from numeric integration and search of our own
here, independent of the code under test.
"""
import math
import sys

import ezdxf
from ezdxf.math import OCS, BSpline, ConstructionEllipse, Vec3, bulge_to_arc

UNBOUNDED = 1e100

# Gauss-Legendre nodes and weights of order 20 on [-1, 1].
def _legendre(n):
    xs, ws = [], []
    for i in range(1, n + 1):
        x = math.cos(math.pi * (i - 0.25) / (n + 0.5))
        for _ in range(100):
            p0, p1 = 1.0, x
            for k in range(2, n + 1):
                p0, p1 = p1, ((2 * k - 1) * x * p1 - (k - 1) * p0) / k
            dp = n * (x * p1 - p0) / (x * x - 1)
            dx = p1 / dp
            x -= dx
            if abs(dx) < 1e-16:
                break
        xs.append(x)
        ws.append(2 / ((1 - x * x) * dp * dp))
    return xs, ws

GL_X, GL_W = _legendre(20)


def integrate(f, a, b, pieces=64):
    if b <= a:
        return 0.0
    total = 0.0
    h = (b - a) / pieces
    for i in range(pieces):
        lo = a + i * h
        mid, half = lo + h / 2, h / 2
        total += half * sum(w * f(mid + half * x) for x, w in zip(GL_X, GL_W))
    return total


class Curve:
    """A curve as a run of smooth pieces: evaluate(t) -> point, d1, d2."""

    def __init__(self, t0, t1, ev, breaks=None, closed=False):
        self.t0, self.t1, self.ev = t0, t1, ev
        self.breaks = breaks or [t0, t1]
        self.closed = closed

    def point(self, t):
        return self.ev(t)[0]

    def dist(self, t):
        s = 0.0
        for a, b in zip(self.breaks, self.breaks[1:]):
            if a >= t:
                break
            s += integrate(lambda u: self.ev(u)[1].magnitude, a, min(b, t), 16)
        return s

    def param_at_dist(self, s):
        lo, hi = self.t0, self.t1
        for _ in range(200):
            mid = (lo + hi) / 2
            if self.dist(mid) < s:
                lo = mid
            else:
                hi = mid
            if hi - lo < 1e-15 * max(1.0, abs(hi)):
                break
        return (lo + hi) / 2

    def closest(self, p, lo=None, hi=None):
        """Dense sampling, then bisection on (C(t) - p) . C'(t) around the best sample."""
        lo = self.t0 if lo is None else lo
        hi = self.t1 if hi is None else hi
        n = 4000
        ts = [lo + (hi - lo) * i / n for i in range(n + 1)]
        ds = [self.ev(t)[0].distance(p) for t in ts]
        best = min(range(n + 1), key=lambda i: ds[i])

        def g(t):
            c, d1, _ = self.ev(t)
            return (c - p).dot(d1)

        found = ts[best]
        for a, b in ((ts[max(0, best - 1)], ts[best]), (ts[best], ts[min(n, best + 1)])):
            ga, gb = g(a), g(b)
            if a < b and ga < 0 < gb:
                for _ in range(200):
                    m = (a + b) / 2
                    if g(m) < 0:
                        a = m
                    else:
                        b = m
                    if b - a <= 1e-15 * max(1.0, abs(b)):
                        break
                cand = (a + b) / 2
                if self.ev(cand)[0].distance(p) <= self.ev(found)[0].distance(p):
                    found = cand
        return self.ev(found)[0]

    def tangent_extension(self, p):
        """The nearest point of the curve or of the tangent rays beyond its ends."""
        best = self.closest(p)
        s, ds, _ = self.ev(self.t0)
        e, de, _ = self.ev(self.t1)
        for base, d in ((s, -ds), (e, de)):
            d = d.normalize()
            q = base + d * max(0.0, (p - base).dot(d))
            if q.distance(p) < best.distance(p):
                best = q
        return best

    def area(self):
        s = self.point(self.t0)
        comp = []
        for k in range(3):
            tot = 0.0
            for a, b in zip(self.breaks, self.breaks[1:]):
                tot += integrate(lambda u: (self.ev(u)[0] - s).cross(self.ev(u)[1])[k], a, b, 16)
            comp.append(tot)
        return 0.5 * Vec3(comp).magnitude


def v(x):
    return [x[0], x[1], x[2]]


def arc_eval(c, ux, uy, r):
    def ev(t):
        co, si = math.cos(t), math.sin(t)
        return (c + ux * (r * co) + uy * (r * si), ux * (-r * si) + uy * (r * co), ux * (-r * co) + uy * (-r * si))
    return ev


def sweep_end(t0, t1):
    s = math.fmod(t1 - t0, 2 * math.pi)
    if s < 0:
        s += 2 * math.pi
    if s <= 1e-14:
        s = 2 * math.pi
    return t0 + s


def poly_curve(points, bulges, closed, extrusion=(0, 0, 1)):
    """Segments of a polyline (points in world coordinates) from bulge_to_arc."""
    ocs = OCS(extrusion)
    n = len(points)
    segs = []
    for i in range(n - 1 + (1 if closed else 0)):
        a, b, bulge = points[i], points[(i + 1) % n], bulges[i]
        if abs(bulge) < 1e-12:
            segs.append(('line', a, b))
        else:
            oa, ob = ocs.from_wcs(a), ocs.from_wcs(b)
            center, sa, ea, r = bulge_to_arc(oa.vec2, ob.vec2, bulge)
            sweep = 4 * math.atan(bulge)
            # bulge_to_arc answers a counter-clockwise arc; a clockwise
            # segment runs it from its end angle back to its start.
            start = sa if bulge > 0 else ea
            segs.append(('arc', Vec3(center.x, center.y, oa.z), start, sweep, r, ocs))

    def ev(t):
        k = min(len(segs) - 1, max(0, int(math.floor(t))))
        u = min(1.0, max(0.0, t - k))
        s = segs[k]
        if s[0] == 'line':
            return (s[1] + (s[2] - s[1]) * u, s[2] - s[1], Vec3())
        _, c, start, sweep, r, o = s
        th = start + u * sweep
        p = Vec3(c.x + r * math.cos(th), c.y + r * math.sin(th), c.z)
        d1 = Vec3(-math.sin(th), math.cos(th), 0) * (r * sweep)
        d2 = Vec3(math.cos(th), math.sin(th), 0) * (-r * sweep * sweep)
        return (o.to_wcs(p), o.to_wcs(d1), o.to_wcs(d2))

    return Curve(0, len(segs), ev, breaks=list(range(len(segs) + 1)), closed=closed)


def make(out, ref):
    doc = ezdxf.new('R2013')
    msp = doc.modelspace()
    curves = {}   # handle -> (Curve, extras)

    def record(e, curve, probes, ext=None, bounded=True):
        curves[e.dxf.handle] = (curve, probes, ext, bounded)

    # Line: parameters are lengths from the start.
    a, b = Vec3(1, 2, 3), Vec3(4, -2, 5)
    e = msp.add_line(a, b)
    d = (b - a).normalize()
    L = (b - a).magnitude
    record(e, Curve(0, L, lambda t: (a + d * t, d, Vec3())),
           [(-3, 1, 0), (2, 2, 9), (10, -8, 2)],
           ext=lambda p: a + d * (p - a).dot(d))

    # Circle in a tilted plane (centre in its own coordinates).
    ocs = OCS((0, 0.6, 0.8))
    e = msp.add_circle((2, 3, 1), 2.5, dxfattribs={'extrusion': (0, 0.6, 0.8)})
    c = ocs.to_wcs((2, 3, 1))
    record(e, Curve(0, 2 * math.pi, arc_eval(c, ocs.ux, ocs.uy, 2.5), closed=True),
           [(0, 0, 0), (5, 5, 5), (2, 1, 3)])

    # Arcs: from 30 to 250 degrees, and one over the zero angle.
    for cen, r, sa, ea in (((1, 1, 0), 3, 30, 250), ((-2, 4, 0.5), 1.5, 300, 60)):
        e = msp.add_arc(cen, r, sa, ea)
        t0 = math.radians(sa)
        t1 = sweep_end(t0, math.radians(ea))
        ev = arc_eval(Vec3(cen), Vec3(1, 0, 0), Vec3(0, 1, 0), r)
        whole = Curve(0, 2 * math.pi, ev, closed=True)
        record(e, Curve(t0, t1, ev), [(5, -1, 0), (0, 0, 0), (-5, 9, 2)], ext=lambda p, w=whole: w.closest(p))

    # Ellipses: an arc of one and a whole one.
    for cen, major, ratio, s, t in (((1, 2, 0), (4, 1, 0), 0.4, 0.3, 4.5), ((-3, -1, 2), (0, 2.5, 0), 0.75, 0, 2 * math.pi)):
        e = msp.add_ellipse(cen, major, ratio, s, t)
        ce = ConstructionEllipse(cen, major, (0, 0, 1), ratio, s, t)
        M, N, C = ce.major_axis, ce.minor_axis, ce.center

        def ev(u, M=M, N=N, C=C):
            co, si = math.cos(u), math.sin(u)
            return (C + M * co + N * si, M * -si + N * co, M * -co + N * -si)

        # The construction tool's own points agree with the formula.
        for u in (s, (s + t) / 2):
            assert ce.vertices([u]).__next__().isclose(ev(u)[0], abs_tol=1e-12)
        whole = Curve(0, 2 * math.pi, ev, closed=True)
        record(e, Curve(s, sweep_end(s, t), ev, closed=abs(t - s - 2 * math.pi) < 1e-12),
               [(6, 6, 0), (1, 2, 0), (-2, -4, 1)], ext=lambda p, w=whole: w.closest(p))

    # Splines by control points: polynomial and rational.
    ctrl = [(0, 0, 0), (2, 5, 1), (5, 6, -1), (8, 1, 0), (11, 3, 2), (13, 0, 0)]
    knots = [0, 0, 0, 0, 1.5, 2, 4, 4, 4, 4]
    for weights in (None, [1, 2, 0.5, 1, 3, 1]):
        e = msp.add_open_spline(ctrl, degree=3, knots=knots) if weights is None else \
            msp.add_rational_spline(ctrl, weights, degree=3, knots=knots)
        bs = BSpline(ctrl, order=4, knots=knots, weights=weights)

        def ev(u, bs=bs):
            p, d1, d2 = bs.derivative(u, 2)
            return (p, d1, d2)

        # ezdxf's derivatives agree with differences of its points.
        h = 1e-6
        fd = (bs.point(1.0 + h) - bs.point(1.0 - h)) / (2 * h)
        assert fd.isclose(ev(1.0)[1], abs_tol=1e-5), (fd, ev(1.0)[1])
        end = bs.point(4)
        tangent = ev(4)[1].normalize()
        curve = Curve(0, 4, ev, breaks=[0, 1.5, 2, 4])
        record(e, curve, [(3, 3, 0), (14, 5, 1), (-1, -1, -1), tuple(end + tangent * 2 + tangent.orthogonal() * 0.5)],
               ext=curve.tangent_extension)

    # Light-weight polyline with bulges, closed, at an elevation.
    pts2 = [(0, 0, 0.5), (4, 0, -0.4), (5, 3, 0), (1, 4, 1.0)]
    e = msp.add_lwpolyline(pts2, format='xyb', close=True, dxfattribs={'elevation': 2.0})
    wp = [Vec3(p[0], p[1], 2.0) for p in pts2]
    record(e, poly_curve(wp, [p[2] for p in pts2], True), [(2, -3, 2), (6, 2, 0), (2, 2, 5)])

    # Open one in a tilted plane.
    ext_dir = (0.3, -0.2, 0.9)
    o = OCS(ext_dir)
    pts2 = [(0, 0, 0), (3, 1, -0.7), (6, -1, 0)]
    e = msp.add_lwpolyline(pts2, format='xyb', dxfattribs={'extrusion': ext_dir, 'elevation': -1.0})
    wp = [o.to_wcs((p[0], p[1], -1.0)) for p in pts2]
    curve = poly_curve(wp, [p[2] for p in pts2], False, ext_dir)
    record(e, curve, [(1, 1, 1), (7, -3, 0), (9, -1.5, -1)], ext=curve.tangent_extension)

    # Old-style 2D polyline with bulges.
    p2d = msp.add_polyline2d([(0, 0), (3, 0), (3, 3), (0, 3)], close=False)
    for vx, bulge in zip(p2d.vertices, (0.0, 1.0, -0.3, 0.0)):
        vx.dxf.bulge = bulge
    wp = [Vec3(x, y, 0) for x, y in [(0, 0), (3, 0), (3, 3), (0, 3)]]
    record(p2d, poly_curve(wp, [0.0, 1.0, -0.3, 0.0], False), [(5, 1.5, 0), (1, 1, 0), (-1, 4, 2)])

    # 3D polyline, closed.
    p3 = [(0, 0, 0), (2, 1, 3), (4, -1, 1), (3, 3, -2)]
    e = msp.add_polyline3d(p3, close=True)
    record(e, poly_curve([Vec3(p) for p in p3], [0.0] * 4, True), [(1, 1, 1), (5, 0, 0), (0, 4, 0)])

    # Ray and infinite line: parameters are lengths from the base point.
    base, direction = Vec3(1, 1, 0), Vec3(3, 4, 0).normalize()
    e = msp.add_ray(base, direction)
    record(e, Curve(0, 50, lambda t: (base + direction * t, direction, Vec3())),
           [(5, 0, 0), (-4, -4, 0)], ext=lambda p: base + direction * (p - base).dot(direction), bounded=False)
    base2, dir2 = Vec3(0, 2, 1), Vec3(1, -1, 1).normalize()
    e = msp.add_xline(base2, dir2)
    record(e, Curve(-50, 50, lambda t: (base2 + dir2 * t, dir2, Vec3())),
           [(5, 0, 0), (-4, -4, 0)], ext=lambda p: base2 + dir2 * (p - base2).dot(dir2), bounded=False)

    doc.saveas(out)

    result = {}
    for handle, (curve, probes, ext, bounded) in curves.items():
        entry = {'bounded': bounded, 'closed': curve.closed}
        t0, t1 = curve.t0, curve.t1
        if bounded:
            entry['start'], entry['end'] = t0, t1
        else:
            entry['start'] = -UNBOUNDED if t0 < 0 else 0.0
            entry['end'] = UNBOUNDED
        samples = []
        ts = [t0 + (t1 - t0) * f for f in (0, 0.13, 0.5, 0.77, 1)] if bounded else [0.0, 2.5, 17.0, -3.0]
        if bounded and len(curve.breaks) > 2:
            ts += curve.breaks[1:-1]
        for t in ts:
            if not bounded and entry['start'] == 0.0 and t < 0:
                continue
            p, d1, d2 = curve.ev(t)
            dist = (t if not bounded else curve.dist(t) if t >= t0 else -curve.dist(t))
            samples.append({'t': t, 'p': v(p), 'd1': v(d1), 'd2': v(d2), 'dist': dist})
        entry['samples'] = samples
        if bounded:
            total = curve.dist(t1)
            entry['length'] = total
            entry['area'] = curve.area()
            entry['atdist'] = [{'s': s, 't': curve.param_at_dist(s)} for s in (0.0, total * 0.31, total * 0.9, total)]
        closest = []
        for q in probes:
            q = Vec3(q)
            if bounded:
                near = curve.closest(q)
            else:
                near = ext(q) if entry['start'] < 0 else base + direction * max(0.0, (q - base).dot(direction))
            item = {'q': v(q), 'p': v(near)}
            if ext is not None:
                item['pe'] = v(ext(q))
            closest.append(item)
        entry['closest'] = closest
        result[handle] = entry
    # One fact a line: HANDLE WHAT NUMBERS...
    with open(ref, 'w') as f:
        def put(h, what, *nums):
            f.write(h + ' ' + what + ' ' + ' '.join(repr(float(x)) for x in nums) + '\n')
        for h, e in result.items():
            put(h, 'range', e['start'], e['end'], e['bounded'], e['closed'])
            for sm in e['samples']:
                put(h, 'sample', sm['t'], *sm['p'], *sm['d1'], *sm['d2'], sm['dist'])
            if e['bounded']:
                put(h, 'length', e['length'])
                put(h, 'area', e['area'])
                for ad in e['atdist']:
                    put(h, 'atdist', ad['s'], ad['t'])
            for c in e['closest']:
                put(h, 'closest', *c['q'], *c['p'])
                if 'pe' in c:
                    put(h, 'extended', *c['q'], *c['pe'])


def splinecheck(path):
    doc = ezdxf.readfile(path)
    for e in doc.modelspace().query('SPLINE'):
        bs = BSpline(e.control_points, order=e.dxf.degree + 1, knots=e.knots, weights=e.weights or None)
        # The curve at its distinct knots, where the fit points belong.
        at = [bs.point(k) for k in sorted(set(e.knots))]
        worst = max((min(Vec3(fp).distance(q) for q in at) for fp in e.fit_points), default=-1.0)
        print(e.dxf.handle, repr(worst), len(e.fit_points), len(e.control_points))


if __name__ == '__main__':
    if sys.argv[1] == 'make':
        make(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == 'splinecheck':
        splinecheck(sys.argv[2])
    else:
        sys.exit('unknown command')
