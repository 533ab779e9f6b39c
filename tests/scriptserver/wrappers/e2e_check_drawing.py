"""Reads the drawing the end-to-end script saved: two LINEs, one of them on
"Walls", and the CIRCLE, at the coordinates drawn.

Usage: e2e_check_drawing.py <drawing.dxf>   (exit code 0 when all is there)
"""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    msp = doc.modelspace()
    lines = sorted(((tuple(e.dxf.start), tuple(e.dxf.end), e.dxf.layer) for e in msp.query('LINE')))
    circles = [(tuple(e.dxf.center), e.dxf.radius) for e in msp.query('CIRCLE')]
    expected_lines = sorted([((0, 0, 0), (10, 0, 0), 'Walls'), ((0.5, 1.25, 0), (10.5, 7.75, 0), '0')])
    if lines != expected_lines:
        print('lines: %r, expected %r' % (lines, expected_lines))
        return 1
    if circles != [((3.5, 4.25, 0), 2.5)]:
        print('circles: %r' % (circles,))
        return 1
    if 'Walls' not in doc.layers:
        print('no layer "Walls"')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
