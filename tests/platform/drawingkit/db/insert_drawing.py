#!/usr/bin/python3
"""ezdxf's side of the block insertion test.

  insert_drawing.py make OUT     a drawing with a line on layer "SRC" (colour 2)
                                 and line type DASHED, a circle, a 2D polyline of
                                 three vertices and a reference of block "B"
                                 (which holds a line), INSBASE (1, 2)
  insert_drawing.py read FILE    prints, as JSON, the layers with their colours,
                                 and for each block but the layouts its
                                 entities' types (a polyline with its vertex
                                 count) and base point
"""
import json
import sys

import ezdxf


def make(out):
    doc = ezdxf.new("R2010", setup=True)
    doc.header["$INSBASE"] = (1, 2, 0)
    doc.layers.add("SRC", color=2)
    b = doc.blocks.new("B")
    b.add_line((0, 0), (1, 0))
    msp = doc.modelspace()
    msp.add_line((0, 0), (5, 5), dxfattribs={"layer": "SRC", "linetype": "DASHED"})
    msp.add_circle((3, 3), 1)
    msp.add_polyline2d([(0, 0), (1, 1), (2, 0)])
    msp.add_blockref("B", (4, 4))
    doc.saveas(out)


def read(path):
    doc = ezdxf.readfile(path)
    out = {"layers": {l.dxf.name: l.dxf.color for l in doc.layers}, "blocks": {}}
    for block in doc.blocks:
        if block.name.startswith("*"):
            continue
        kinds = []
        for e in block:
            kind = e.dxftype()
            if kind == "POLYLINE":
                kind += str(len(e.vertices))
            if kind == "INSERT":
                kind += ":" + e.dxf.name
            if kind == "LINE" and e.dxf.layer != "0":
                kind += ":" + e.dxf.layer + ":" + e.dxf.linetype
            kinds.append(kind)
        base = block.block.dxf.base_point
        out["blocks"][block.name] = {"entities": kinds, "base": [base.x, base.y]}
    print(json.dumps(out, sort_keys=True))


if __name__ == "__main__":
    {"make": make, "read": read}[sys.argv[1]](sys.argv[2])
