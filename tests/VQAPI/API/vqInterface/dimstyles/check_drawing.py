"""Reads the drawing the dimensions-and-styles add-in saved: DS1 still at
DIMSCALE 2, the aligned dimension's own DIMSCALE 3 kept as an override,
DS2 active, DASHED2, the rich-line style RL2, the text style T2 and the table
style TS2, and an audit without errors.

Usage: check_drawing.py <drawing.dxf>   (exit code 0 when all is there)
"""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    faults = []
    if 'DS1' not in doc.dimstyles or doc.dimstyles.get('DS1').dxf.dimscale != 2:
        faults.append('DS1 is not at DIMSCALE 2')
    if 'DS2' not in doc.dimstyles:
        faults.append('no dimension style DS2')
    if doc.header.get('$DIMSTYLE', '') != 'DS2':
        faults.append('$DIMSTYLE is %r' % doc.header.get('$DIMSTYLE', ''))
    aligned = [d for d in doc.modelspace().query('DIMENSION') if d.dimtype == 1]
    if len(aligned) != 1:
        faults.append('%d aligned dimensions' % len(aligned))
    else:
        scale = aligned[0].override().dimstyle_attribs.get('dimscale')
        if scale != 3:
            faults.append('the aligned dimension overrides DIMSCALE with %r' % (scale,))
        if aligned[0].dxf.dimstyle != 'DS1':
            faults.append('the aligned dimension is on %r' % aligned[0].dxf.dimstyle)
    if 'DASHED2' not in doc.linetypes:
        faults.append('no line type DASHED2')
    elif doc.linetypes.get('DASHED2').dxf.description != 'Dashed (.5x) __ __ __':
        faults.append('DASHED2 is described %r' % doc.linetypes.get('DASHED2').dxf.description)
    if 'RL2' not in doc.objects.rootdict.get_required_dict('ACAD_MLINESTYLE'):
        faults.append('no rich-line style RL2')
    if 'T2' not in doc.styles:
        faults.append('no text style T2')
    if 'TS2' not in doc.objects.rootdict.get_required_dict('ACAD_TABLESTYLE'):
        faults.append('no table style TS2')
    auditor = doc.audit()
    if auditor.has_errors:
        faults.append('audit: %s' % '; '.join(str(e.message) for e in auditor.errors))
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
