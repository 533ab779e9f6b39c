#!/usr/bin/python3
"""ezdxf's side of the background tests.

  backgrounds.py read FILE OUT   the background the view SKY names (its
                                 type and the tags of its own subclass, one
                                 line), every background of the file by
                                 type; then the drawing saved as OUT with
                                 the view renamed SKY2
"""
import sys

import ezdxf


def subclass_tags(entity):
    # Unknown objects keep their tags; the last subclass is the object's own.
    tags = entity.xtags.subclasses[-1]
    return " ".join("%d=%s" % (t.code, t.value) for t in tags[1:])


def read(path, out):
    doc = ezdxf.readfile(path)
    view = doc.views.get("SKY")
    shown = doc.entitydb[view.dxf.background_handle]
    print(shown.dxftype(), subclass_tags(shown))
    kinds = sorted(e.dxftype() for e in doc.objects if e.dxftype().endswith("_BACKGROUND"))
    print(" ".join(kinds))
    view.dxf.name = "SKY2"
    doc.saveas(out)


if __name__ == "__main__":
    if sys.argv[1] == "read":
        read(sys.argv[2], sys.argv[3])
