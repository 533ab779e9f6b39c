"""Reads the drawings e2e_saved_drawing_client.py saved, with ezdxf.

Usage: e2e_saved_drawing_check.py normals|unit normals|frame|dimensions|versions|older|table <folder>

  normals      the line, circle and arc have the tilted normal (extrusion),
               the circle and arc their centres where they were in the world
  unit normals every kind given the vector (0, 3, 4) as its normal answered
               and holds the unit extrusion (0, 0.6, 0.8), a zero vector
               refused
  frame        the embedded object moved to (3, 4, 5) answered that point
               and has its lower left corner there, its size kept
  dimensions   the text of each aligned, rotated and linear dimension stands
               in the middle of its dimension line, by the text gap above,
               below or on it as the style's DIMTAD says, turned with the
               line (or horizontal by DIMTIH), in the entity (11) and in its
               block; the diameter dimension's text stays where it was put
  versions     each file of an ASCII version names it ($ACADVER), has the
               sections and forms of its version, and ezdxf reads it and
               audits it clean; the binary save was refused and wrote nothing
  older        the R12 save of a drawing with a ray, infinite lines, a leader
               and a hatch succeeded and holds every other entity, the
               hatch's boundary circle among them, and none of those

  table        the table given settings by row type and rows running up,
               read again by the program from the first R2010 file, answers
               what it answered before the save; ezdxf finds it there

Exit code 0 when all holds; otherwise each fault on a line and 1.
"""
import json
import math
import os
import sys

import ezdxf
from ezdxf import recover

faults = []


def want(ok, what):
    if not ok:
        faults.append(what)


def close(a, b, tol=1e-6):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def normals(saved, doc):
    for kind in ('line', 'circle', 'arc'):
        e = doc.entitydb.get(saved[kind].upper())
        want(e is not None and e.dxftype() == kind.upper(), 'the %s %s is in the drawing' % (kind, saved[kind]))
        if e is None:
            continue
        want(close(e.dxf.extrusion, (0, 0.6, 0.8)), 'the %s\'s extrusion %r' % (kind, tuple(e.dxf.extrusion)))
        if kind != 'line':
            where = e.ocs().to_wcs(e.dxf.center)
            want(close(where, (1, 2, 0) if kind == 'circle' else (20, 0, 0)),
                 'the %s\'s centre in the world %r' % (kind, tuple(where)))


def raw_extrusion(path, handle):
    """The 210/220/230 groups of the entity of that handle in the file, for
    kinds that ezdxf keeps no extrusion of (a table)."""
    with open(path, encoding='utf-8', errors='replace') as f:
        lines = [line.strip() for line in f]
    pairs = list(zip(lines[0::2], lines[1::2]))
    for i, (code, value) in enumerate(pairs):
        if code == '5' and value.upper() == handle.upper():
            got = {}
            for c, v in pairs[i + 1:]:
                if c == '0':
                    break
                if c in ('210', '220', '230') and c not in got:
                    got[c] = float(v)
            return (got['210'], got['220'], got['230']) if len(got) == 3 else None
    return None


def unit_normals(saved, doc):
    for kind, steps in saved['unit normals'].items():
        handle = steps['handle']
        for step, wanted in (('set', None), ('read', [0, 0.6, 0.8]), ('set zero', None),
                             ('read after zero', [0, 0.6, 0.8])):
            want(steps[step] == wanted, 'the %s: "%s" answered %r, not %r' % (kind, step, steps[step], wanted))
        e = doc.entitydb.get(handle.upper())
        want(e is not None, 'the %s %s is in the drawing' % (kind, handle))
        if e is None:
            continue
        if e.dxf.is_supported('extrusion'):
            got = e.dxf.get('extrusion')
        else:
            got = raw_extrusion(saved['normals file'], handle)
        want(got is not None and close(got, (0, 0.6, 0.8)),
             'the %s %s (%s) has the extrusion %r, not (0, 0.6, 0.8)' % (kind, handle, e.dxftype(), got))


def frame(saved, doc):
    for step, wanted in (('read', {'X': 40, 'Y': 50, 'Z': 0}), ('set', None), ('read after set', {'X': 3, 'Y': 4, 'Z': 5}),
                         ('width', 7), ('height', 12.5)):
        want(saved['frame'][step] == wanted,
             'the frame: "%s" answered %r, not %r' % (step, saved['frame'][step], wanted))
    e = doc.entitydb.get(saved['frame']['handle'].upper())
    want(e is not None and e.dxftype() == 'OLE2FRAME', 'the frame %s is in the drawing' % saved['frame']['handle'])
    if e is None:
        return
    tags = {t.code: t.value for t in e.acdb_ole2frame if t.code in (10, 11)}
    # the upper left corner (10) and the lower right one (11)
    want(close(tags.get(10, ()), (3, 16.5, 5)) and close(tags.get(11, ()), (10, 4, 5)),
         'the frame\'s corners %r, not (3, 16.5, 5) and (10, 4, 5)' % (tags,))


def style_of(dim):
    """The dimension's DIMTAD, DIMGAP, DIMTXT, DIMTVP and DIMTIH: its own
    overrides over its style's values."""
    style = dim.override()
    return (style.get('dimtad', 0), abs(style.get('dimgap', 0.09)), style.get('dimtxt', 0.18),
            style.get('dimtvp', 0), style.get('dimtih', 1))


def dimensions(saved, doc):
    for answered in saved['dimensions']:
        handle = answered['handle'].upper()
        dim = doc.entitydb.get(handle)
        if dim is None:
            faults.append('the dimension %s is missing; the drawing has %r' % (
                handle, [(d.dxf.handle, d.dimtype) for d in doc.modelspace().query('DIMENSION')]))
            continue
        p13, p14, p10 = (ezdxf.math.Vec3(dim.dxf.get(n)) for n in ('defpoint2', 'defpoint3', 'defpoint'))
        if dim.dimtype == 1:
            direction = (p14 - p13).normalize()
        else:
            direction = ezdxf.math.Vec3.from_deg_angle(dim.dxf.angle)
        a = p10 + direction * (p13 - p10).dot(direction)
        b = p10 + direction * (p14 - p10).dot(direction)
        middle = (a + b) / 2
        angle = math.atan2(direction.y, direction.x)
        if angle > math.pi / 2 + 1e-12:
            angle -= math.pi
        elif angle <= -math.pi / 2 + 1e-12:
            angle += math.pi
        up = ezdxf.math.Vec3(-math.sin(angle), math.cos(angle), 0)
        tad, gap, height, tvp, tih = style_of(dim)
        text_angle = 0 if tih else angle
        beside = tih and abs(math.sin(angle)) > 1e-9
        clear = gap + height / 2
        if tad == 0:
            offset = tvp * height
        elif beside:
            offset = 0
        elif tad == 2:
            offset = -clear if (p13 - a).dot(up) > 1e-12 else clear
        elif tad == 4:
            offset = -clear
        else:
            offset = clear
        expected = middle + up * offset
        text = ezdxf.math.Vec3(dim.dxf.text_midpoint)
        want(close(text, expected), 'dimension %s: the text at %r, not %r (DIMTAD %d)' % (handle, tuple(text), tuple(expected), tad))
        want(close(answered['text'], (expected.x, expected.y)), 'dimension %s: "GetTextPosition" answered %r' % (handle, answered['text']))
        texts = [e for e in doc.blocks.get(dim.dxf.geometry) if e.dxftype() == 'MTEXT']
        want(len(texts) == 1, 'dimension %s: one text in its block, not %d' % (handle, len(texts)))
        for t in texts:
            want(close(t.dxf.insert, expected), 'dimension %s: the block\'s text at %r' % (handle, tuple(t.dxf.insert)))
            turned = math.atan2(t.dxf.text_direction[1], t.dxf.text_direction[0])
            want(abs(math.remainder(turned - text_angle, 2 * math.pi)) < 1e-9,
                 'dimension %s: the block\'s text turned %.6f, not %.6f' % (handle, turned, text_angle))
    dim = doc.entitydb.get(saved['diameter']['handle'].upper())
    want(dim is not None and close(dim.dxf.text_midpoint, (64, 33, 0)),
         'the diameter dimension\'s text where it was put: %r' % (dim and tuple(dim.dxf.text_midpoint),))


VERSIONS = {
    'vqDocumentSaveAs_R14_ASCII_DXF': ('AC1014', ['HEADER', 'CLASSES', 'TABLES', 'BLOCKS', 'ENTITIES', 'OBJECTS'], 'LWPOLYLINE'),
    'vqDocumentSaveAs_R13_ASCII_DXF': ('AC1012', ['HEADER', 'CLASSES', 'TABLES', 'BLOCKS', 'ENTITIES', 'OBJECTS'], 'POLYLINE'),
    'vqDocumentSaveAs_R12_ASCII_DXF': ('AC1009', ['HEADER', 'TABLES', 'BLOCKS', 'ENTITIES'], 'POLYLINE'),
}


def versions(saved):
    for option, (acadver, sections, polyline) in VERSIONS.items():
        entry = saved['versions'][option]
        want(entry['reply'] == {'Errors': 'vqDocumentSave_Succeeded'}, '%s answered %r' % (option, entry['reply']))
        path = entry['path']
        with open(path, encoding='cp1252', errors='replace') as f:
            lines = [line.strip() for line in f.read().splitlines()]
        pairs = list(zip(lines[0::2], lines[1::2]))
        got = [pairs[i + 1][1] for i in range(len(pairs) - 1) if pairs[i] == ('0', 'SECTION')]
        want(got == sections, '%s: the sections %r' % (option, got))
        named = next((pairs[i + 1][1] for i in range(len(pairs) - 1) if pairs[i] == ('9', '$ACADVER')), '')
        want(named == acadver, '%s: $ACADVER %s' % (option, named))
        doc = ezdxf.readfile(path)
        recovered, auditor = recover.readfile(path)
        want(not auditor.has_errors, '%s: ezdxf audit %r' % (option, [str(e.message) for e in auditor.errors]))
        msp = doc.modelspace()
        kinds = sorted({e.dxftype() for e in msp})
        want(kinds == sorted(['ARC', 'CIRCLE', 'DIMENSION', 'LINE', polyline]), '%s: the kinds %r' % (option, kinds))
        closed = [p for p in msp.query(polyline) if (p.closed if polyline == 'LWPOLYLINE' else p.is_closed)]
        points = [tuple(v.dxf.location)[:2] for v in closed[0].vertices] if closed and polyline == 'POLYLINE' else \
            [tuple(p)[:2] for p in closed[0].get_points('xy')] if closed else []
        want(points == [(0, 60), (10, 60), (10, 70)], '%s: the closed polyline\'s points %r' % (option, points))
        want(len(msp.query('DIMENSION')) == 5, '%s: five dimensions' % option)
        for dim in msp.query('DIMENSION'):
            block = doc.blocks.get(dim.dxf.geometry)
            want(block is not None and len(block) > 0, '%s: dimension %s has its block' % (option, dim.dxf.handle))
        if acadver == 'AC1009':
            want(not any(code == '5' or code == '100' for code, _ in pairs), '%s: handles or subclass markers' % option)
    refused = saved['versions']['vqDocumentSaveAs_R12_BINARY_DXF']
    want(refused['reply'] != {'Errors': 'vqDocumentSave_Succeeded'} and not os.path.exists(refused['path']),
         'binary R12 answered %r, the file %s' % (refused['reply'], 'written' if os.path.exists(refused['path']) else 'absent'))


def older(saved):
    entry = saved['older']
    want(entry['reply'] == {'Errors': 'vqDocumentSave_Succeeded'}, 'the R12 save answered %r' % (entry['reply'],))
    doc = ezdxf.readfile(entry['path'])
    want(doc.dxfversion == 'AC1009', 'the file is of %s' % doc.dxfversion)
    kinds = sorted(e.dxftype() for e in doc.modelspace())
    wanted = sorted(['ARC', 'LINE', 'POLYLINE'] + ['CIRCLE'] * 3 + ['DIMENSION'] * 5)
    want(kinds == wanted, 'the R12 file holds %r' % kinds)
    circles = [tuple(c.dxf.center)[:2] for c in doc.modelspace().query('CIRCLE')]
    want((80, 80) in circles, 'the hatch\'s boundary circle is among %r' % circles)


def table(saved):
    entry = saved['table']
    want('read' in entry, 'the program found no table %s in %s' % (entry['handle'], entry['path']))
    for what, value in entry['set'].items():
        back = entry.get('read', {}).get(what)
        want(back == value, 'the table\'s %s: %r when set, %r read from the file' % (what, value, back))
    want(entry['set'].get('direction') == 'vqTableDirection_BottomToTop', 'the rows ran %r' % entry['set'].get('direction'))
    doc, auditor = recover.readfile(entry['path'])
    want(not auditor.has_errors, 'the table\'s drawing audits clean')
    found = doc.entitydb.get(entry['handle'].upper())
    want(found is not None and found.dxftype() == 'ACAD_TABLE', 'ezdxf finds the table %s' % entry['handle'])


def main(mode, folder):
    with open(os.path.join(folder, 'saved.json')) as f:
        saved = json.load(f)
    if mode == 'versions':
        versions(saved)
    elif mode == 'older':
        older(saved)
    elif mode == 'table':
        table(saved)
    elif mode in ('unit normals', 'frame'):
        doc = ezdxf.readfile(saved['normals file'] if mode == 'unit normals' else saved['frame']['path'])
        want(not doc.audit().has_errors, 'the drawing audits clean')
        (unit_normals if mode == 'unit normals' else frame)(saved, doc)
    else:
        doc = ezdxf.readfile(saved['versions']['vqDocumentSaveAs_R2010_ASCII_DXF']['path'])
        want(not doc.audit().has_errors, 'the R2010 drawing audits clean')
        (normals if mode == 'normals' else dimensions)(saved, doc)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
