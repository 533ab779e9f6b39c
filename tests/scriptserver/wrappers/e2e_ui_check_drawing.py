"""Reads the drawing e2e_ui_client.py saved: the audit finds no error, the
command options and units it set are the header's, the line carries its
custom data, the dictionary, the block of a circle in meters and the
coordinate system U1 are there.

Usage: e2e_ui_check_drawing.py <drawing.dxf>   (exit code 0 when all is there)
"""
import sys

import ezdxf


def main(path):
    doc = ezdxf.readfile(path)
    problems = []
    auditor = doc.audit()
    if auditor.has_errors:
        problems.append('the audit found errors: %r' % ([str(e.message) for e in auditor.errors],))
    header = doc.header
    for name, wanted in (('$CECOLOR', 1), ('$DIMTXT', 0.35), ('$INSUNITS', 4)):
        if header.get(name) != wanted:
            problems.append('%s is %r, not %r' % (name, header.get(name), wanted))
    if tuple(header.get('$INSBASE', ())) != (5, 6, 7):
        problems.append('$INSBASE is %r' % (header.get('$INSBASE'),))
    lines = [e for e in doc.modelspace().query('LINE') if tuple(e.dxf.start) == (0, 0, 0) and tuple(e.dxf.end) == (10, 0, 0)]
    if len(lines) != 1:
        problems.append('%d lines from (0,0,0) to (10,0,0)' % len(lines))
    elif not lines[0].has_xdata('W324APP') or list(lines[0].get_xdata('W324APP')) != [(1000, 'hello'), (1070, 4464)]:
        problems.append('the line\'s custom data: %r' % (list(lines[0].get_xdata('W324APP')) if lines[0].has_xdata('W324APP') else None,))
    if 'W324DICT' not in doc.rootdict:
        problems.append('no dictionary W324DICT in the root dictionary')
    block = doc.blocks.get('W324BLK')
    if block is None:
        problems.append('no block W324BLK')
    else:
        if [e.dxftype() for e in block] != ['CIRCLE']:
            problems.append('block W324BLK holds %r' % ([e.dxftype() for e in block],))
        if block.block_record.dxf.get('units') != 6:
            problems.append('block W324BLK\'s units are %r' % (block.block_record.dxf.get('units'),))
    if not doc.ucs.has_entry('U1'):
        problems.append('no coordinate system U1')
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
