#!/usr/bin/python3
"""ezdxf's side of the hyperlink tests.

  hyperlinks.py make OUT    four lines: linked with an address only, with an
                            address and a description, with all three texts,
                            and one with all three and data of another
                            application "OTHER"; prints their handles
  hyperlinks.py read FILE   prints the hyperlink ezdxf reads of every line
                            as "handle|address|description|sub-location", one
                            a line in file order, then the "OTHER" data of the
                            last line and whether "PE_URL" is registered
"""
import sys

import ezdxf


def make(out):
    doc = ezdxf.new("R2010")
    doc.appids.new("OTHER")
    msp = doc.modelspace()
    lines = [msp.add_line((0, i), (1, i)) for i in range(4)]
    lines[0].set_hyperlink("http://a.example")
    lines[1].set_hyperlink("http://b.example", "Plan B")
    lines[2].set_hyperlink("/plans/c.dxf", "Étage C", "View1")
    lines[3].set_hyperlink("http://d.example", "D", "View2")
    lines[3].set_xdata("OTHER", [(1000, "kept"), (1070, 7)])
    doc.saveas(out)
    print(" ".join(l.dxf.handle for l in lines))


def read(path):
    doc = ezdxf.readfile(path)
    lines = doc.modelspace().query("LINE")
    for l in lines:
        print("|".join([l.dxf.handle] + list(l.get_hyperlink())))
    print([tuple(t) for t in lines[-1].get_xdata("OTHER")] if lines[-1].has_xdata("OTHER") else None)
    print("PE_URL" in doc.appids)


if __name__ == "__main__":
    {"make": make, "read": read}[sys.argv[1]](sys.argv[2])
