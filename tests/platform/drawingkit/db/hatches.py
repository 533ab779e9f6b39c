#!/usr/bin/python3
"""ezdxf's side of the hatch tests.

  hatches.py make OUT   an R2018 drawing with a pattern hatch (polyline loop
                        with a bulge, a double user pattern), a solid hatch
                        of edges (lines, arcs both ways, an elliptical arc
                        each way, a rational spline with fit data), an
                        associative solid hatch of a circle with a seed
                        point, and a gradient hatch; prints their handles
  hatches.py tags FILE HANDLE...   the tags of each entity after its
                        handle, one "code value" per line, entities parted
                        by a line "--"
"""
import sys

import ezdxf


def make(out):
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    pattern = msp.add_hatch(color=2)
    pattern.paths.add_polyline_path([(0, 0, 0), (10, 0, 0.5), (10, 10, 0), (0, 10, 0)], is_closed=True)
    pattern.set_pattern_fill("ANSI31", scale=2, angle=30)
    pattern.dxf.hatch_style = 1

    edges = msp.add_hatch()
    path = edges.paths.add_edge_path(flags=1)
    path.add_line((0, 0), (10, 0))
    path.add_arc((10, 5), 5, -90, 90)
    path.add_arc((5, 10), 5, 0, 180, ccw=False)
    path.add_ellipse((5, 10), (5, 0), 0.5, 0, 180, ccw=True)
    path.add_ellipse((5, 10), (0, 3), 0.4, 10, 200, ccw=False)
    path.add_spline(control_points=[(0, 10), (-2, 7), (-2, 3), (0, 0)], knot_values=[0, 0, 0, 0, 1, 1, 1, 1],
                    weights=[1, 0.5, 0.5, 1], degree=3)
    spline = path.add_spline(fit_points=[(0, 0), (3, -2), (6, 0)], degree=3)
    spline.start_tangent = (1, -1)
    spline.end_tangent = (1, 1)
    spline.control_points = [(0, 0), (1, -1), (5, -1), (6, 0)]
    spline.knot_values = [0, 0, 0, 0, 1, 1, 1, 1]

    circle = msp.add_circle((50, 50), 5)
    assoc = msp.add_hatch()
    assoc.set_solid_fill()
    cpath = assoc.paths.add_edge_path(flags=1)
    cpath.add_arc((50, 50), 5, 0, 360)
    assoc.associate(assoc.paths[0], [circle])
    assoc.set_seed_points([(50, 50)])

    user = msp.add_hatch()
    user.set_pattern_fill("_USER", style=0, pattern_type=0, definition=[[45, (0, 0), (0, 2), []]])
    user.dxf.pattern_double = 1
    user.paths.add_polyline_path([(20, 0), (30, 0), (30, 10)], is_closed=True)

    gradient = msp.add_hatch()
    gradient.set_gradient((255, 0, 0), (0, 0, 255), rotation=30, name="LINEAR")
    gradient.paths.add_polyline_path([(0, 0), (1, 0), (1, 1)])
    doc.saveas(out)
    print(" ".join(h.dxf.handle for h in (pattern, edges, assoc, user, gradient)), circle.dxf.handle)


def tags(path, handles):
    from ezdxf.lldxf.tagger import ascii_tags_loader
    with open(path, encoding="utf8") as f:
        loaded = list(ascii_tags_loader(f))
    for handle in handles:
        start = None
        for i, t in enumerate(loaded):
            if t.code == 5 and t.value == handle and loaded[i - 1].code == 0:
                start = i
                break
        if start is None:
            print("missing", handle)
        else:
            i = start
            while loaded[i].code != 0:
                print(loaded[i].code, loaded[i].value)
                i += 1
        print("--")


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        tags(sys.argv[2], sys.argv[3:])
