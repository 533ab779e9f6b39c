#!/usr/bin/python3
"""ezdxf's side of the layer tests.

  layer_overrides.py make OUT    a drawing whose layer "OVR" has colour, line
                                 type, line weight and transparency overrides
                                 for the viewport of Layout1, an unused layer
                                 "UNUSED", a layer "USED" a line is on, and
                                 prints the viewport's handle
  layer_overrides.py read FILE   prints {"layers": [...], "OVR": {"color": [...],
                                 "linetype": [...], "lineweight": [...],
                                 "transparency": [...], "colors": [...]}} (the
                                 viewport handles of each override, the colour
                                 ezdxf reads for each) as JSON
"""
import json
import sys

import ezdxf


def make(out):
    doc = ezdxf.new("R2010", setup=True)
    doc.layers.add("UNUSED")
    doc.layers.add("USED")
    layer = doc.layers.add("OVR")
    doc.modelspace().add_line((0, 0), (1, 1), dxfattribs={"layer": "USED"})
    vp = doc.layout("Layout1").add_viewport(center=(5, 5), size=(5, 5), view_center_point=(0, 0), view_height=10)
    o = layer.get_vp_overrides()
    o.set_color(vp.dxf.handle, 3)
    o.set_linetype(vp.dxf.handle, "DASHED")
    o.set_lineweight(vp.dxf.handle, 50)
    o.set_transparency(vp.dxf.handle, 0.5)
    o.commit()
    doc.saveas(out)
    print(vp.dxf.handle)


def read(path):
    doc = ezdxf.readfile(path)
    out = {"layers": sorted(l.dxf.name for l in doc.layers)}
    keys = {"color": "ADSK_XREC_LAYER_COLOR_OVR", "linetype": "ADSK_XREC_LAYER_LINETYPE_OVR",
            "lineweight": "ADSK_XREC_LAYER_LINEWT_OVR", "transparency": "ADSK_XREC_LAYER_ALPHA_OVR"}
    if "OVR" in doc.layers:
        layer = doc.layers.get("OVR")
        xdict = layer.get_extension_dict() if layer.has_extension_dict else None
        found = {}
        for name, key in keys.items():
            record = xdict.get(key) if xdict is not None else None
            found[name] = [str(v) for c, v in record.tags if c == 335] if record is not None else []
        # What ezdxf itself reads: the colour of each viewport.
        o = layer.get_vp_overrides()
        found["colors"] = [o.get_color(h) for h in found["color"]]
        out["OVR"] = found
    print(json.dumps(out))


if __name__ == "__main__":
    {"make": make, "read": read}[sys.argv[1]](sys.argv[2])
