#!/usr/bin/python3
"""Damaged drawings for the program to open and save, and the check of what
it saved.

  dxf_mutations.py make DIR          writes sound drawings made by ezdxf into
                                     DIR/in (s_NAME.dxf) with a deterministic
                                     set of damaged copies of them (m_NNN.dxf)
                                     and DIR/cases.json describing each copy
  dxf_mutations.py check DIR         reads what the program saved of each
                                     file into DIR/out and prints, as JSON, for
                                     each copy the problems found (none when
                                     sound)

A copy differs from its drawing in one group of one object: a value its code
cannot hold (a number that is none, a non-finite or huge number, a handle
that is no hexadecimal number, binary data that is no hexadecimal text, a
value line cut short), or a point without its y (or y and z); one copy is the
drawing cut off inside its entities. The check reads each saved file with
ezdxf (readfile, then audit), finds there every object of the drawing that
the damage did not touch, under its handle and of its kind, as the program
saved the sound drawing, and, where the damaged value belongs to an object
kept as the file had it, the value a reader takes in its place.
"""
import json
import os
import sys

import ezdxf

# --- the sound drawings


def shapes(path):
    d = ezdxf.new('R2013')
    d.layers.add('WALLS', color=3)
    d.layers.add('DOORS', color=5, linetype='DASHED')
    d.appids.new('TSRTEST')
    msp = d.modelspace()
    line = msp.add_line((0, 0, 0), (10, 5, 0),
                        dxfattribs={'layer': 'WALLS', 'color': 1, 'lineweight': 25, 'true_color': 0x102030})
    line.set_xdata('TSRTEST', [(1000, 'tag'), (1010, (1.5, 2.5, 3.5)), (1040, 4.25), (1070, 7), (1071, 70000),
                               (1005, '0'), (1004, b'\x01\x02')])
    msp.add_circle((3, 4), 2.5)
    msp.add_arc((1, 1), 4, 10, 80)
    msp.add_lwpolyline([(0, 0), (5, 0, 0, 0, 0.5), (5, 5)], dxfattribs={'closed': True})
    msp.add_text('Hello', dxfattribs={'height': 2.0, 'insert': (1, 2), 'halign': 1, 'align_point': (3, 2)})
    msp.add_mtext('Two\\Plines', dxfattribs={'char_height': 1.5, 'insert': (0, 20)})
    msp.add_point((8, 8))
    d.saveas(path)


def blocks(path):
    d = ezdxf.new('R2013')
    d.layers.add('DOORS', color=5)
    b = d.blocks.new('DOOR', base_point=(0, 0))
    b.add_line((0, 0), (1, 0))
    b.add_circle((0.5, 0.5), 0.25)
    b.add_attdef('NUM', (0, 1), dxfattribs={'height': 0.5})
    msp = d.modelspace()
    ref = msp.add_blockref('DOOR', (7, 7), dxfattribs={'layer': 'DOORS', 'xscale': 2, 'yscale': 2, 'rotation': 30})
    ref.add_attrib('NUM', '12', (7, 9), dxfattribs={'height': 0.5})
    msp.add_blockref('DOOR', (20, 7))
    msp.add_line((0, 0), (30, 0))
    d.saveas(path)


def objects(path):
    d = ezdxf.new('R2013')
    msp = d.modelspace()
    msp.add_line((0, 0), (1, 1))
    mesh = msp.add_mesh()
    with mesh.edit_data() as m:
        m.vertices = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)]
        m.faces = [(0, 1, 2, 3)]
    msp.add_circle((5, 5), 1)
    xr = d.objects.add_xrecord(d.rootdict.dxf.handle)
    xr.reset([(1, 'text'), (70, 5), (10, (1, 2, 3)), (40, 2.5), (90, 1000)])
    d.rootdict['TSR_RECORD'] = xr
    own = d.objects.add_dictionary(owner=d.rootdict.dxf.handle)
    d.rootdict['TSR_DICT'] = own
    inner = d.objects.add_xrecord(own.dxf.handle)
    inner.reset([(1, 'inner'), (71, 3), (11, (4, 5, 6))])
    own['INNER'] = inner
    d.saveas(path)
    # Two header variables no reader models, and a section of data no
    # reader models, kept as the file has them.
    text = open(path).read()
    extra = '  9\n$TSRPOINT\n 10\n1.5\n 20\n2.5\n 30\n0.0\n  9\n$TSRCOUNT\n 70\n3\n'
    at = text.index('  0\nENDSEC\n')
    text = text[:at] + extra + text[at:]
    section = '  0\nSECTION\n  2\nTSRDATA\n 90\n4\n310\n0A0B0C0D\n 70\n2\n  0\nENDSEC\n'
    at = text.index('  0\nSECTION\n  2\nOBJECTS\n')
    text = text[:at] + section + text[at:]
    open(path, 'w').write(text)


DRAWINGS = {'shapes': shapes, 'blocks': blocks, 'objects': objects}

# --- the drawing as pairs


def pairs_of(text):
    lines = text.split('\n')
    return [[lines[i].strip(), lines[i + 1]] for i in range(0, len(lines) - 1, 2)]


def text_of(pairs):
    return ''.join('%3s\n%s\n' % (c, v) for c, v in pairs)


def objects_of(pairs):
    """(index of the type line, type, handle, section) of each object"""
    out = []
    section = None
    for i, (c, v) in enumerate(pairs):
        if c == '2' and i > 0 and pairs[i - 1] == ['0', 'SECTION']:
            section = v.strip()
        if c != '0':
            continue
        handle = None
        for c2, v2 in pairs[i + 1:]:
            if c2 == '0':
                break
            if c2 in ('5', '105') and handle is None:
                handle = v2.strip().upper()
        out.append((i, v.strip(), handle, section))
    return out


def target(pairs, where):
    """The index of the pair a target names: (type, code, nth), where type is
    an object's type, CLASS:<name> or a header variable ($NAME)."""
    kind, code, nth = where
    code = str(code)
    if kind.startswith('$'):
        at = next(i for i, p in enumerate(pairs) if p == ['9', kind])
        found = [i for i in range(at + 1, len(pairs)) if pairs[i][0] == code]
        stop = next(i for i in range(at + 1, len(pairs)) if pairs[i][0] in ('9', '0'))
        found = [i for i in found if i < stop]
        return found[nth], None
    objs = objects_of(pairs)
    seen = 0
    for k, (start, typ, handle, section) in enumerate(objs):
        end = objs[k + 1][0] if k + 1 < len(objs) else len(pairs)
        name = typ
        if typ == 'CLASS':
            name = 'CLASS:' + next(v.strip() for c, v in pairs[start:end] if c == '1')
        if typ == 'SECTION':
            name = 'SECTION:' + pairs[start + 1][1].strip()
        if name != kind:
            continue
        for i in range(start + 1, end):
            if pairs[i][0] == code:
                if seen == nth:
                    return i, handle
                seen += 1
    raise KeyError(where)


# The damage, by the kind of value it hits: what is written in the value's
# place, or how the point is broken, and the word of the repair message.
INTEGER = [('x', 'no number'), ('inf', 'not finite'), ('99999999999', 'beyond what'), ('1,5', 'no number')]
REAL = [('abc', 'no number'), ('nan', 'not finite'), ('1e400', 'not finite'), ('3.5e', 'no number'), ('', 'no number')]
HANDLE = [('XYZ!', 'no hexadecimal number')]
BINARY = [('ZZ', 'no hexadecimal text'), ('0A0B0', 'no hexadecimal text')]
POINT = [('drop y', 'without'), ('drop yz', 'without')]
# The group-code line of the pair garbled: the reader passes the pair over.
CODE = [('code 2O', 'no group code')]

# (drawing, target, damage, whether the value is kept as the file has it and
# so can be looked at in the saved file)
TARGETS = [
    ('shapes', ('LINE', 62, 0), INTEGER[:3], False),
    ('shapes', ('LINE', 10, 0), REAL[:2] + POINT, False),
    ('shapes', ('LINE', 5, 0), HANDLE, False),
    ('shapes', ('LINE', 330, 0), HANDLE, False),
    ('shapes', ('LINE', 1010, 0), REAL[1:2] + POINT, True),
    ('shapes', ('LINE', 1070, 0), INTEGER[:1] + INTEGER[2:3], True),
    ('shapes', ('LINE', 1040, 0), REAL[3:4], True),
    ('shapes', ('LINE', 1071, 0), INTEGER[1:2] + [('123456789012345678901234', 'beyond what')], True),
    ('shapes', ('LINE', 1005, 0), HANDLE, True),
    ('shapes', ('LINE', 1004, 0), BINARY[:1], True),
    ('shapes', ('LINE', 370, 0), INTEGER[2:3], False),
    ('shapes', ('LINE', 420, 0), INTEGER[:1], False),
    ('shapes', ('LINE', 20, 0), CODE, False),
    ('shapes', ('CIRCLE', 40, 0), REAL[1:2] + REAL[4:5], False),
    ('shapes', ('ARC', 50, 0), REAL[2:3], False),
    ('shapes', ('LWPOLYLINE', 90, 0), INTEGER[2:3], False),
    ('shapes', ('LWPOLYLINE', 70, 0), INTEGER[:1], False),
    ('shapes', ('LWPOLYLINE', 10, 1), POINT[:1], False),
    ('shapes', ('TEXT', 72, 0), INTEGER[3:4], False),
    ('shapes', ('TEXT', 11, 0), POINT[:1], False),
    ('shapes', ('MTEXT', 40, 0), REAL[:1], False),
    ('shapes', ('LAYER', 62, 1), INTEGER[1:3], False),
    ('shapes', ('$INSUNITS', 70, 0), INTEGER[:1], False),
    ('shapes', ('$EXTMIN', 10, 0), POINT[:1], False),
    ('shapes', ('$HANDSEED', 5, 0), HANDLE, False),
    ('shapes', ('CLASS:MATERIAL', 90, 0), INTEGER[:1] + INTEGER[2:3], True),
    ('blocks', ('INSERT', 41, 0), REAL[:2], False),
    ('blocks', ('INSERT', 10, 0), POINT[:1], False),
    ('blocks', ('INSERT', 66, 0), INTEGER[:1], False),
    ('blocks', ('ATTRIB', 40, 0), REAL[1:2], False),
    ('blocks', ('ATTDEF', 70, 0), INTEGER[2:3], False),
    ('blocks', ('BLOCK_RECORD', 340, 0), HANDLE, False),
    ('objects', ('MESH', 71, 0), INTEGER, True),
    ('objects', ('MESH', 92, 0), INTEGER[2:3], True),
    ('objects', ('MESH', 10, 2), REAL[:3] + POINT, True),
    ('objects', ('MESH', 330, 0), HANDLE, False),
    ('objects', ('MATERIAL', 72, 0), INTEGER[1:2], True),
    ('objects', ('MATERIAL', 40, 0), REAL[1:2], True),
    ('objects', ('MATERIAL', 5, 0), HANDLE, False),
    ('objects', ('XRECORD', 70, 0), INTEGER[:3], True),
    ('objects', ('XRECORD', 10, 0), REAL[:1] + POINT, True),
    ('objects', ('XRECORD', 90, 0), INTEGER[2:3], True),
    ('objects', ('XRECORD', 11, 0), POINT[1:2], True),
    ('objects', ('DICTIONARY', 350, 1), HANDLE, False),
    ('objects', ('$TSRPOINT', 10, 0), POINT[:1] + REAL[1:2], True),
    ('objects', ('$TSRCOUNT', 70, 0), INTEGER[:1], True),
    ('objects', ('SECTION:TSRDATA', 310, 0), BINARY, True),
    ('objects', ('SECTION:TSRDATA', 90, 0), INTEGER[2:3], True),
]


def make(folder):
    inside = os.path.join(folder, 'in')
    os.makedirs(inside, exist_ok=True)
    os.makedirs(os.path.join(folder, 'out'), exist_ok=True)
    sound = {}
    for name, maker in DRAWINGS.items():
        path = os.path.join(inside, 's_%s.dxf' % name)
        maker(path)
        sound[name] = pairs_of(open(path).read())
    cases = []
    for drawing, where, damages, kept in TARGETS:
        for value, word in damages:
            pairs = [list(p) for p in sound[drawing]]
            i, handle = target(pairs, where)
            code = int(pairs[i][0])
            expect = None
            if value.startswith('code '):
                pairs[i][0] = value[5:]
            elif value.startswith('drop'):
                if int(pairs[i + 1][0]) != code + 10:
                    raise ValueError('no y after %r' % (where,))
                del pairs[i + 1]
                if value == 'drop yz' and int(pairs[i + 1][0]) == code + 20:
                    del pairs[i + 1]
                expect = {'code': code + 10, 'after': code, 'value': 0.0}
            else:
                pairs[i][1] = value
                if code in range(310, 320) or code == 1004:
                    expect = {'code': code, 'text': '0A0B' if value.startswith('0A') else ''}
                else:
                    expect = {'code': code, 'value': 0.0}
            name = 'm_%03d.dxf' % (len(cases) + 1)
            open(os.path.join(inside, name), 'w').write(text_of(pairs))
            cases.append({'file': name, 'drawing': drawing, 'where': list(where), 'damage': value or '(empty)',
                          'word': word, 'handle': handle, 'handleDamaged': code in (5, 105),
                          'expect': expect if kept else None})
    # A drawing cut off inside its entities: what stands before the cut is
    # read, the rest is left out.
    pairs = sound['shapes']
    at, _ = target(pairs, ('CIRCLE', 40, 0))
    circle = max(start for start, typ, _, _ in objects_of(pairs) if start < at)
    name = 'm_%03d.dxf' % (len(cases) + 1)
    open(os.path.join(inside, name), 'w').write(text_of(pairs[:at]) + '%3s\n' % pairs[at][0])
    cases.append({'file': name, 'drawing': 'shapes', 'where': ['CIRCLE', 40, 0], 'damage': '(file cut off)',
                  'word': 'could not be read', 'handle': None, 'handleDamaged': False, 'expect': None,
                  'readBefore': circle})
    json.dump(cases, open(os.path.join(folder, 'cases.json'), 'w'), indent=1)


# --- the check


def kinds(doc):
    return {e.dxf.handle.upper(): e.dxftype() for e in doc.entitydb.values() if e.dxf.hasattr('handle')}


def saved_value(pairs, case):
    """The problem with the damaged value as saved, or None."""
    kind, code, nth = case['where']
    expect = case['expect']
    if kind.startswith('$'):
        at = next((i for i, p in enumerate(pairs) if p == ['9', kind]), None)
        if at is None:
            return 'the header variable %s is gone' % kind
        stop = next(i for i in range(at + 1, len(pairs)) if pairs[i][0] in ('9', '0'))
        group = pairs[at + 1:stop]
    else:
        objs = objects_of(pairs)
        group = None
        for k, (start, typ, handle, section) in enumerate(objs):
            end = objs[k + 1][0] if k + 1 < len(objs) else len(pairs)
            name = typ
            if typ == 'CLASS':
                name = 'CLASS:' + next(v.strip() for c, v in pairs[start:end] if c == '1')
            if typ == 'SECTION':
                name = 'SECTION:' + pairs[start + 1][1].strip()
            if name == kind and (case['handle'] is None or handle == case['handle']):
                group = pairs[start + 1:end]
                break
        if group is None:
            return 'the %s is gone' % kind
    codes = [int(c) for c, _ in group]
    wanted = expect['code']
    if 'after' in expect:
        xs = [i for i, c in enumerate(codes) if c == expect['after']]
        if nth >= len(xs):
            return 'group %d #%d is gone' % (expect['after'], nth)
        i = xs[nth]
        if i + 1 >= len(codes) or codes[i + 1] != wanted:
            return 'group %d is not followed by its y' % expect['after']
        value = group[i + 1][1]
    else:
        at = [i for i, c in enumerate(codes) if c == wanted]
        if nth >= len(at):
            return 'group %d #%d is gone' % (wanted, nth)
        value = group[at[nth]][1]
    if 'text' in expect:
        return None if value.strip() == expect['text'] else 'group %d holds "%s", not "%s"' % (
            wanted, value, expect['text'])
    try:
        if float(value) == expect['value']:
            return None
    except ValueError:
        pass
    return 'group %d holds "%s", not %g' % (wanted, value, expect['value'])


def check(folder):
    cases = json.load(open(os.path.join(folder, 'cases.json')))
    baseline = {}
    problems = {}
    for name in DRAWINGS:
        source = ezdxf.readfile(os.path.join(folder, 'in', 's_%s.dxf' % name))
        saved = ezdxf.readfile(os.path.join(folder, 'out', 's_%s.dxf' % name))
        before, after = kinds(source), kinds(saved)
        # What the program keeps of the sound drawing, under the file's handles.
        baseline[name] = {h: t for h, t in after.items() if before.get(h) == t}
        sound_pairs = pairs_of(open(os.path.join(folder, 'in', 's_%s.dxf' % name)).read())
        baseline[name + ':order'] = {h: start for start, _, h, _ in objects_of(sound_pairs) if h}
    for case in cases:
        found = []
        path = os.path.join(folder, 'out', case['file'])
        try:
            doc = ezdxf.readfile(path)
        except Exception as e:
            problems[case['file']] = ['ezdxf refuses the saved file: %s: %s' % (type(e).__name__, e)]
            continue
        try:
            auditor = doc.audit()
            if auditor.has_errors:
                found.append('ezdxf audit finds errors: %s' % '; '.join(str(e.message) for e in auditor.errors[:5]))
        except Exception as e:
            found.append('ezdxf audit fails: %s: %s' % (type(e).__name__, e))
        have = kinds(doc)
        wanted = dict(baseline[case['drawing']])
        order = baseline[case['drawing'] + ':order']
        if case['handleDamaged'] and case['handle']:
            wanted.pop(case['handle'], None)
        if 'readBefore' in case:
            # What the file held before the object it is cut off in.
            wanted = {h: t for h, t in wanted.items() if order[h] < case['readBefore']}
        missing = ['%s %s' % (t, h) for h, t in sorted(wanted.items()) if have.get(h) != t]
        if missing:
            found.append('objects of the drawing are gone: %s' % ', '.join(missing[:8]))
        if case['expect']:
            problem = saved_value(pairs_of(open(path).read()), case)
            if problem:
                found.append(problem)
        problems[case['file']] = found
    print(json.dumps(problems))


if __name__ == '__main__':
    if len(sys.argv) == 3 and sys.argv[1] == 'make':
        make(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == 'check':
        check(sys.argv[2])
    else:
        sys.exit(__doc__)
