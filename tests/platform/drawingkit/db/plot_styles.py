#!/usr/bin/python3
"""ezdxf's side of the plot style tests.

  plot_styles.py make OUT    a drawing with named plot styles ($PSTYLEMODE 0):
                             the entry "Thick" beside "Normal" in the plot
                             style name dictionary, a layer "INK" whose plot
                             style is Thick, and model space's style sheet
                             "mono.stb"
  plot_styles.py read FILE   prints {"layers": {name: plot style}, "sheets":
                             {layout: [style sheet, plot styles flag]},
                             "errors": audit errors} as JSON
"""
import json
import sys

import ezdxf


def make(out):
    doc = ezdxf.new("R2010")
    doc.header["$PSTYLEMODE"] = 0
    names = doc.rootdict["ACAD_PLOTSTYLENAME"]
    thick = doc.objects.add_placeholder(owner=names.dxf.handle)
    names["Thick"] = thick
    doc.layers.add("INK").dxf.plotstyle_handle = thick.dxf.handle
    doc.layouts.get("Model").dxf_layout.dxf.current_style_sheet = "mono.stb"
    doc.saveas(out)


def read(path):
    doc = ezdxf.readfile(path)
    names = doc.rootdict["ACAD_PLOTSTYLENAME"]
    by_handle = {names[k].dxf.handle: k for k in names.keys()}
    layers = {l.dxf.name: by_handle.get(l.dxf.get("plotstyle_handle"), "") for l in doc.layers}
    sheets = {}
    for layout in doc.layouts:
        d = layout.dxf_layout.dxf
        sheets[layout.name] = [d.get("current_style_sheet", ""), bool(d.plot_layout_flags & 32)]
    errors = len(doc.audit().errors)
    print(json.dumps({"layers": layers, "sheets": sheets, "errors": errors}, sort_keys=True))


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    elif sys.argv[1] == "read":
        read(sys.argv[2])
    else:
        sys.exit(2)
