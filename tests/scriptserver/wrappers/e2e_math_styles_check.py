"""Reads the drawing the math-and-styles script saved: the audit finds
nothing, and the entities and styles the script made are there as it made
them.

Usage: e2e_math_styles_check.py <drawing.dxf>   (exit code 0 when all is there)
"""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    faults = []

    def check(ok, what):
        if not ok:
            faults.append(what)

    auditor = doc.audit()
    check(not auditor.errors, 'the audit found errors: %r' % [e.message for e in auditor.errors])
    check(not auditor.fixes, 'the audit fixed: %r' % [e.message for e in auditor.fixes])

    msp = doc.modelspace()
    lines = [e for e in msp.query('LINE') if tuple(e.dxf.start) == (40, 40, 0)]
    check(len(lines) == 1 and lines[0].dxf.lineweight == 50, 'the line of weight 50: %r' %
          [(tuple(e.dxf.start), e.dxf.lineweight) for e in msp.query('LINE')])
    check(len(msp.query('SOLID')) == 1, 'one SOLID, not %d' % len(msp.query('SOLID')))
    meshes = [e for e in msp.query('POLYLINE') if e.is_polygon_mesh]
    check(len(meshes) == 1 and (meshes[0].dxf.m_count, meshes[0].dxf.n_count) == (2, 3), 'one 2 by 3 mesh')
    faces = [e for e in msp.query('POLYLINE') if e.is_poly_face_mesh]
    check(len(faces) == 1, 'one polyface mesh, not %d' % len(faces))
    hatches = msp.query('HATCH')
    check(len(hatches) == 1, 'one HATCH, not %d' % len(hatches))
    if len(hatches) == 1:
        h = hatches[0]
        check(h.dxf.pattern_name == 'ANSI31' and h.dxf.pattern_scale == 1 and h.dxf.pattern_type == 1,
              'the hatch ANSI31 of scale 1, predefined: %r %r %r' % (h.dxf.pattern_name, h.dxf.pattern_scale,
                                                                 h.dxf.pattern_type))
    check(len(msp.query('REGION')) == 1, 'one REGION, not %d' % len(msp.query('REGION')))
    check(len(msp.query('LEADER')) == 0 and len(msp.query('TOLERANCE')) == 0, 'no leader, no tolerance')
    dims = msp.query('DIMENSION')
    check(len(dims) == 3, 'three dimensions, not %d' % len(dims))

    check('DS1' in doc.dimstyles and 'DS0' in doc.dimstyles, 'the dimension styles DS1 and DS0')
    if 'DS1' in doc.dimstyles:
        check(doc.dimstyles.get('DS1').dxf.get('dimscale', 1) == 2, 'DIMSCALE 2 of DS1')
    check('DASHED2' in doc.linetypes, 'the line style DASHED2')
    if 'DASHED2' in doc.linetypes:
        check(doc.linetypes.get('DASHED2').dxf.description.startswith('Dashed (.5x)'), 'the description of DASHED2')
    check('RL2' in doc.mline_styles, 'the rich line style RL2')
    check('T2' in doc.styles, 'the text style T2')
    if 'T2' in doc.styles:
        t2 = doc.styles.get('T2')
        check(t2.dxf.height == 2.5 and t2.dxf.oblique == 0, 'T2 of height 2.5 and angle 0: %r %r' %
              (t2.dxf.height, t2.dxf.oblique))
    table_styles = doc.rootdict.get('ACAD_TABLESTYLE')
    check(table_styles is not None and 'TS2' in table_styles, 'the table style TS2')

    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
