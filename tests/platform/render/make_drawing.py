"""Writes the drawing the view tests read: entities in planes turned over
(extrusion -Z, whose coordinates are mirrored in x), a solid hatch, and a
note. Usage: make_drawing.py OUT.dxf"""
import sys

import ezdxf

doc = ezdxf.new("R2010")
msp = doc.modelspace()
down = {"extrusion": (0, 0, -1)}
# Circle about (-2, 5) in world coordinates.
msp.add_circle((2, 5), 1, dxfattribs=down)
# Arc about (-2, 1), radius 1, from 0 to 90 degrees in its own plane: in the
# world it runs from (-3, 1) to (-2, 2).
msp.add_arc((2, 1), 1, 0, 90, dxfattribs=down)
# A polyline from (-1, 8) to (-4, 8) in the world.
msp.add_lwpolyline([(1, 8), (4, 8)], dxfattribs=down)
# A solid red hatch from (6, 1) to (9, 4).
hatch = msp.add_hatch(color=1)
hatch.paths.add_polyline_path([(6, 1), (9, 1), (9, 4), (6, 4)])
msp.add_mtext("Note", dxfattribs={"insert": (5, 9), "char_height": 0.5, "color": 3})
doc.saveas(sys.argv[1])
