"""Writes a drawing of random lines, circles, arcs, ellipses, polylines with
arcs in them, splines and points, and next to it what a window, a crossing
window, a polygon, a crossing polygon and a fence select in it, computed here
from the entities' geometry (curves flattened to a ten-thousandth of a unit).
Entities for which the answer changes when a region grows or shrinks by
five thousandths of a unit (a fence: that pass it closer) are listed apart:
there a flattened curve and the true one may disagree.
Usage: make_selection_drawing.py OUT.dxf OUT.json"""
import json
import random
import sys

import ezdxf
from ezdxf import path as ezpath
from shapely.geometry import LineString, Point, Polygon

random.seed(18)
doc = ezdxf.new("R2010")
msp = doc.modelspace()


def rnd(lo=0.0, hi=100.0):
    return random.uniform(lo, hi)


for i in range(160):
    kind = i % 8
    x, y = rnd(), rnd()
    if kind == 0:
        msp.add_line((x, y), (x + rnd(-15, 15), y + rnd(-15, 15)))
    elif kind == 1:
        msp.add_circle((x, y), rnd(0.5, 8))
    elif kind == 2:
        msp.add_arc((x, y), rnd(0.5, 8), rnd(0, 360), rnd(0, 360))
    elif kind == 3:
        msp.add_ellipse((x, y), major_axis=(rnd(1, 8), rnd(-4, 4)), ratio=rnd(0.2, 1),
                        start_param=rnd(0, 3), end_param=rnd(3.2, 6.28))
    elif kind == 4:
        pts = [(x + rnd(-8, 8), y + rnd(-8, 8), 0, 0, random.choice([0, 0, 0.5, -0.7])) for _ in range(4)]
        msp.add_lwpolyline(pts, format="xyseb", close=random.random() < 0.5)
    elif kind == 5:
        msp.add_spline_control_frame([(x + rnd(-8, 8), y + rnd(-8, 8)) for _ in range(5)])
    elif kind == 6:
        msp.add_point((x, y))
    else:
        msp.add_line((x, y), (x + rnd(-3, 3), y + rnd(-3, 3)), dxfattribs={"layer": "Other"})


def shape(e):
    if e.dxftype() == "POINT":
        return Point(e.dxf.location.x, e.dxf.location.y)
    p = ezpath.make_path(e)
    pts = [(v.x, v.y) for v in p.flattening(0.0001)]
    if len(pts) == 1:
        return Point(pts[0])
    return LineString(pts)


shapes = {e.dxf.handle: (e.dxftype(), shape(e)) for e in msp}

regions = {
    "window": ("area", [(20, 20), (70, 20), (70, 60), (20, 60)]),
    "polygon": ("area", [(10, 10), (90, 30), (60, 90), (35, 55), (5, 70)]),
    "fence": ("fence", [(0, 50), (40, 10), (60, 80), (100, 40)]),
}

cases = []
for name, (kind, pts) in regions.items():
    region = Polygon(pts) if kind == "area" else LineString(pts)
    if kind == "area":
        small, big = region.buffer(-0.005, join_style=2), region.buffer(0.005, join_style=2)
    for only in (None, "CIRCLE"):
        inside, meets, unsure = [], [], []
        for handle, (dxftype, geom) in shapes.items():
            if only and dxftype != only:
                continue
            if kind == "area":
                if small.covers(geom) != big.covers(geom) or small.intersects(geom) != big.intersects(geom):
                    unsure.append(handle)
                    continue
                if region.covers(geom):
                    inside.append(handle)
            elif 0 < geom.distance(region) < 0.005:
                unsure.append(handle)
                continue
            if region.intersects(geom):
                meets.append(handle)
        cases.append({"region": name, "kind": kind, "points": pts, "only": only or "",
                      "inside": inside, "meets": meets, "unsure": unsure})

doc.saveas(sys.argv[1])
with open(sys.argv[2], "w") as f:
    json.dump(cases, f)
