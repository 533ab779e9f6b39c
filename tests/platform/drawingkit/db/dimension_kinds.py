#!/usr/bin/python3
"""ezdxf's side of the tests of arc-length and jogged dimensions and of
dimension associations.

  dimension_kinds.py make OUT      an R2010 drawing with an arc-length
                                   dimension (partial, a quarter of a circle
                                   of radius 3) and a jogged radius
  dimension_kinds.py read FILE     the audit, then each of those dimensions
                                   and each association record as ezdxf
                                   reads them, one line each, in file order
  dimension_kinds.py resave IN OUT IN read and written again by ezdxf
"""
import sys

import ezdxf


def make(out):
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    # Each with a block of its graphics, as readers expect.
    blocks = [doc.blocks.new_anonymous_block("D") for _ in range(2)]
    for b in blocks:
        b.add_line((0, 0), (1, 1))
    msp.new_entity("ARC_DIMENSION", dict(geometry=blocks[0].name, 
        defpoint=(0, 4, 0), defpoint2=(3, 0, 0), defpoint3=(0, 3, 0), defpoint4=(0, 0, 0), start_angle=0.0,
        end_angle=1.5707963267948966, is_partial=1, has_leader=1, leader_point1=(1, 1, 0), leader_point2=(2, 2, 0),
        dimstyle="Standard", text_midpoint=(2, 3, 0)))
    msp.new_entity("LARGE_RADIAL_DIMENSION", dict(geometry=blocks[1].name, 
        defpoint=(10, 0, 0), chord_point=(12, 0, 0), override_center=(10, 5, 0), jog_point=(11, 3, 0),
        unknown2=0.7853981633974483, dimstyle="Standard", text_midpoint=(12, 1, 0)))
    doc.saveas(out)


def fmt(v):
    if isinstance(v, float):
        return repr(round(v, 9) + 0.0)
    if hasattr(v, "x"):
        return "(%s)" % ",".join(fmt(float(c)) for c in v)
    return str(v)


def read(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    print("audit", len(auditor.errors), len(auditor.fixes))
    for f in auditor.fixes:
        print("fix", f.message)
    for e in doc.modelspace().query("ARC_DIMENSION LARGE_RADIAL_DIMENSION"):
        names = ["defpoint", "defpoint2", "defpoint3", "defpoint4", "start_angle", "end_angle", "is_partial",
                 "has_leader", "leader_point1", "leader_point2"] if e.dxftype() == "ARC_DIMENSION" else [
                 "defpoint", "chord_point", "override_center", "jog_point", "unknown2"]
        print(e.dxftype(), " ".join("%s=%s" % (n, fmt(e.dxf.get(n))) for n in names))
    for a in doc.objects.query("DIMASSOC"):
        tags = [(t.code, fmt(t.value)) for t in a.xtags.get_subclass("AcDbDimAssoc")]
        print("DIMASSOC", " ".join("%d:%s" % t for t in tags))


def resave(src, out):
    doc = ezdxf.readfile(src)
    doc.saveas(out)


if __name__ == "__main__":
    {"make": make, "read": read, "resave": resave}[sys.argv[1]](*sys.argv[2:])
