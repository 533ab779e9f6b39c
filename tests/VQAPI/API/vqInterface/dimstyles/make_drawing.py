"""Writes the drawing the dimensions-and-styles add-in reads: the style DS1
at DIMSCALE 2 and one dimension of each kind (aligned on DS1, rotated,
three-point and two-line angular, arc length, radius, diameter and an X
ordinate), and the line-type file it loads DASHED2 from.

Usage: make_drawing.py <drawing.dxf> <file.lin>
"""
import sys

import ezdxf


def main(path, lin):
    # no standard line types: DASHED2 comes only from the file
    doc = ezdxf.new('R2018')
    ds1 = doc.dimstyles.new('DS1')
    ds1.dxf.dimscale = 2
    msp = doc.modelspace()
    aligned = msp.add_aligned_dim(p1=(0, 0), p2=(3, 4), distance=1, dimstyle='DS1')
    # ezdxf writes an aligned dimension as a rotated one along its points
    aligned.dimension.dxf.dimtype = (aligned.dimension.dxf.dimtype & ~0x0F) | 1
    aligned.render()
    msp.add_linear_dim(base=(10, 6), p1=(10, 0), p2=(13, 4), angle=0, dimstyle='Standard').render()
    msp.add_angular_dim_3p(base=(23, 3), center=(20, 0), p1=(25, 0), p2=(20, 5), dimstyle='Standard').render()
    msp.add_angular_dim_2l(base=(34, 2), line1=((30, 0), (35, 0)), line2=((30, 0), (35, 5)),
                           dimstyle='Standard').render()
    msp.add_arc_dim_cra(center=(40, 0), radius=5, start_angle=0, end_angle=90, distance=1, dimstyle='Standard').render()
    msp.add_radius_dim(center=(50, 0), radius=4, angle=45, dimstyle='Standard').render()
    msp.add_diameter_dim(center=(60, 0), radius=3, angle=45, dimstyle='Standard').render()
    msp.add_ordinate_x_dim(feature_location=(72, 0), offset=(0, 3), origin=(70, 0), dimstyle='Standard').render()
    doc.saveas(path)
    with open(lin, 'w') as f:
        f.write('*DASHED2,Dashed (.5x) __ __ __\nA,.25,-.125\n')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
