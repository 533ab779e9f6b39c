"""The end-to-end script of what a saved drawing must hold: against the
running application's script server, draws a line, a circle and an arc and
reads, tilts and reads again the normal of each; gives every kind with a
normal a vector of length 5; moves an embedded object; inserts aligned, rotated
and linear dimensions (and a diameter one); then saves the drawing as R2010
DXF and as each ASCII DXF version before R2000, and as R12 binary DXF, which
the kit does not write. Standard library only (../jsclient.py).

Usage: e2e_saved_drawing_client.py <handshake port> <request port> <shared text> <folder>

It writes <folder>/saved.json: what each step answered, for the checks of
e2e_saved_drawing_check.py. Exit code 0 when every step answered as
expected, 77 with a line "SKIP: ..." when the application gives no object
for a step yet, 1 with the step and its reply at the first that answered
otherwise.
"""
import json
import math
import os
import socket
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import jsclient  # noqa: E402


def fail(why):
    print('FAIL: ' + why)
    sys.exit(1)


def is_ref(value, kind):
    return isinstance(value, dict) and value.get('type') == kind and isinstance(value.get('id'), int)


def main(argv):
    auth, port, text, folder = int(argv[1]), int(argv[2]), argv[3], argv[4]
    handshake = jsclient.grant_once_open(auth, text)
    if isinstance(handshake, Exception):
        print('SKIP: the script server never opened its handshake port %d (%s)' % (auth, handshake))
        sys.exit(77)
    conn = jsclient.Connection(port)

    def call(owner, function, *args):
        raw = conn.call({'functionName': function, 'owner': owner, 'args': list(args)}, timeout=60)
        return json.loads(raw.decode('utf-8'))

    def need(value, what):
        if value is None:
            print('SKIP: %s answered null' % what)
            sys.exit(77)
        return value

    def expect(what, got, wanted):
        if got != wanted:
            fail('%s answered %r, not %r' % (what, got, wanted))

    app = need(call({'type': 'jsScriptManager'}, 'getApplication'), '"getApplication"')
    doc = call(app, 'GetActiveDocument')
    deadline = time.monotonic() + 30
    while doc is None and time.monotonic() < deadline:
        time.sleep(0.2)
        doc = call(app, 'GetActiveDocument')
    doc = need(doc, '"GetActiveDocument"')
    sketch = need(call(need(call(doc, 'GetModel'), '"GetModel"'), 'GetSketchManager'), '"GetSketchManager"')
    math_utility = need(call(app, 'GetMathUtility'), '"GetMathUtility"')

    def vector(x, y, z):
        v = call(math_utility, 'CreateVector', x, y, z)
        if not is_ref(v, 'vqMathVector'):
            fail('"CreateVector" answered %r' % (v,))
        return v

    def coordinates(ref, what):
        if not is_ref(ref, 'vqMathVector'):
            fail('%s answered %r, not a math vector' % (what, ref))
        got = call(ref, 'GetCoordinates')
        return [round(got[k], 9) for k in ('X', 'Y', 'Z')]

    saved = {}

    # Normals: a new math vector on every call, the plan's at first, the
    # tilted one right after it was set, unchanged by a zero vector.
    curves = {'line': need(call(sketch, 'InsertLine', 0, 0, 0, 10, 5, 0), '"InsertLine"'),
              'circle': need(call(sketch, 'InsertCircle', 1, 2, 0, 3), '"InsertCircle"'),
              'arc': need(call(sketch, 'InsertArc', 20, 0, 0, 4, 0, 1.5), '"InsertArc"')}
    tilted, zero = vector(0, 0.6, 0.8), vector(0, 0, 0)
    for kind, curve in curves.items():
        first, second = call(curve, 'GetNormal'), call(curve, 'GetNormal')
        expect('"GetNormal" of the %s' % kind, coordinates(first, '"GetNormal"'), [0, 0, 1])
        if not is_ref(second, 'vqMathVector') or second['id'] == first['id']:
            fail('"GetNormal" twice answered %r and %r' % (first, second))
        expect('"SetNormal" of the %s' % kind, call(curve, 'SetNormal', tilted), None)
        expect('"GetNormal" after "SetNormal"', coordinates(call(curve, 'GetNormal'), '"GetNormal"'), [0, 0.6, 0.8])
        expect('"SetNormal" zero', call(curve, 'SetNormal', zero), None)
        expect('"GetNormal" after a zero vector', coordinates(call(curve, 'GetNormal'), '"GetNormal"'), [0, 0.6, 0.8])
        if kind != 'line':
            got = call(curve, 'GetCenter')
            expect('"GetCenter" of the tilted %s' % kind, [round(got[k], 9) for k in 'XYZ'],
                   [1, 2, 0] if kind == 'circle' else [20, 0, 0])
        expect('"get_Handle" of the %s' % kind, isinstance(call(curve, 'get_Handle'), str), True)
        saved[kind] = call(curve, 'get_Handle')

    def general(d):
        """A dimension's handle and the text position it answers."""
        g = call(d, 'GetGeneralDimension')
        if not is_ref(g, 'vqGeneralDimension'):
            fail('"GetGeneralDimension" answered %r' % (g,))
        handle, at = call(g, 'get_Handle'), call(g, 'GetTextPosition')
        if not isinstance(handle, str) or not isinstance(at, dict):
            fail('"get_Handle" and "GetTextPosition" answered %r and %r' % (handle, at))
        return {'handle': handle, 'text': [at.get('X'), at.get('Y')]}

    # Dimensions whose text stands where the style places it.
    dimensions = []
    for kind, method, args in (
            ('aligned', 'InsertAlignedDimension', ([0, 30, 0], [10, 30, 0], [5, 35, 0], '')),
            ('aligned', 'InsertAlignedDimension', ([0, 40, 0], [6, 48, 0], [-4, 43, 0], '')),
            ('rotated', 'InsertRotatedDimension', ([20, 30, 0], [20, 40, 0], [15, 35, 0], '', math.pi / 2)),
            ('linear', 'InsertLinearDimension', ([30, 30, 0], [36, 38, 0], [33, 45, 0], ''))):
        d = call(sketch, method, *args)
        if not is_ref(d, 'vqAlignedDimension' if kind == 'aligned' else 'vqRotatedDimension'):
            fail('"%s" answered %r' % (method, d))
        dimensions.append(general(d))
    circle = call(sketch, 'InsertCircle', 60, 30, 0, 5)
    d = call(sketch, 'InsertDiameterDimensionCircle', circle, [64, 33, 0], '')
    if not is_ref(d, 'vqDiameterDimension'):
        fail('"InsertDiameterDimensionCircle" answered %r' % (d,))
    saved['dimensions'] = dimensions
    saved['diameter'] = general(d)
    # A polyline, which files before R14 hold with vertices.
    need(call(sketch, 'InsertPolyline2D', [0, 60, 10, 60, 10, 70], True), '"InsertPolyline2D"')

    versions = {}
    for option in ('vqDocumentSaveAs_R2010_ASCII_DXF', 'vqDocumentSaveAs_R14_ASCII_DXF',
                   'vqDocumentSaveAs_R13_ASCII_DXF', 'vqDocumentSaveAs_R12_ASCII_DXF',
                   'vqDocumentSaveAs_R12_BINARY_DXF'):
        path = os.path.join(folder, option[len('vqDocumentSaveAs_'):] + '.dxf')
        versions[option] = {'path': path, 'reply': call(doc, 'SaveAs2', path, option, True)}
    saved['versions'] = versions
    # Kinds R12 has no entity for, saved as R12 once more: the save
    # succeeds and the command line names each kind left out.
    boundary = need(call(sketch, 'InsertCircle', 80, 80, 0, 4), '"InsertCircle"')
    for method, args in (('InsertRay', (0, 0, 0, 1, 1, 0)), ('InsertInfiniteLine', (0, 5, 0, 1, 0, 0)),
                         ('InsertInfiniteLine', (5, 0, 0, 0, 1, 0)),
                         ('InsertLeader', ([0, 90, 0, 10, 95, 0, 20, 95, 0], 0, '')),
                         ('InsertHatchByEntities', ([boundary], 'ANSI31', 1, 0))):
        need(call(sketch, method, *args), '"%s"' % method)
    # (Saved as R2010 first: a drawing saved in its own old version is
    # written as R2000, and the R12 save above made R12 its own.)
    call(doc, 'SaveAs2', os.path.join(folder, 'R2010_again.dxf'), 'vqDocumentSaveAs_R2010_ASCII_DXF', True)
    path = os.path.join(folder, 'R12_older.dxf')
    saved['older'] = {'path': path, 'reply': call(doc, 'SaveAs2', path, 'vqDocumentSaveAs_R12_ASCII_DXF', True)}

    # A table given settings by row type, its rows running up, saved on its
    # own and read again by the program from that file (the drawing goes
    # on under another name, so that the file opens as a drawing of its own).
    table = need(call(sketch, 'InsertTable', 100, 100, 4, 3, 10, 30, 'vqTableCellType_Title', 'vqTableCellType_Header',
                      'vqTableCellType_Data'), '"InsertTable"')
    colour = need(call(table, 'GetTextColor', 'vqTableCellType_Data'), '"GetTextColor"')
    horizontal = ('vqTableBordersLineType_HorizontalTop;vqTableBordersLineType_HorizontalInside;'
                  'vqTableBordersLineType_HorizontalBottom')
    for function, args in (('SetBordersVisibility', ('vqTableCellType_Data', horizontal, False)),
                           ('SetBordersLineWeight', ('vqTableCellType_Data', horizontal, 'vqLnWt_ByBlock')),
                           ('SetTextHeight', ('vqTableCellType_Data', 2)),
                           ('SetCellTextHeight', (3, 0, 4.5)),
                           ('SetAlignment', ('vqTableCellType_Data', 'vqTableCellAlignment_BottomRight')),
                           ('put_Direction', ('vqTableDirection_BottomToTop',)),
                           ('SetCellType', (2, 1, 'vqTableCellType_Header'))):
        expect('"%s" of the table' % function, call(table, function, *args), None)
    expect('"SetColorByIndex"', call(colour, 'SetColorByIndex', 1), None)
    expect('"SetBordersColor"', call(table, 'SetBordersColor', 'vqTableCellType_Data',
                                     'vqTableBordersLineType_VerticalInside', colour), None)
    expect('"SetColorByIndex"', call(colour, 'SetColorByIndex', 3), None)
    expect('"SetTextColor"', call(table, 'SetTextColor', 'vqTableCellType_Header', colour), None)

    def table_reads(t):
        def index(c):
            return call(c, 'GetColorIndex') if is_ref(c, 'vqColor') else c
        return {
            'inside shown': call(t, 'GetBordersVisibility', 'vqTableCellType_Data',
                                 'vqTableBordersLineType_HorizontalInside'),
            'left shown': call(t, 'GetBordersVisibility', 'vqTableCellType_Data', 'vqTableBordersLineType_VerticalLeft'),
            'top weight': call(t, 'GetBordersLineWeight', 'vqTableCellType_Data', 'vqTableBordersLineType_HorizontalTop'),
            'inside colour': index(call(t, 'GetBordersColor', 'vqTableCellType_Data',
                                        'vqTableBordersLineType_VerticalInside')),
            'header colour': index(call(t, 'GetTextColor', 'vqTableCellType_Header')),
            'data height': call(t, 'GetTextHeight', 'vqTableCellType_Data'),
            'cell height': call(t, 'GetCellTextHeight', 3, 0),
            'data alignment': call(t, 'GetAlignment', 'vqTableCellType_Data'),
            'direction': call(t, 'get_Direction'),
            'cell type': call(t, 'GetCellType', 2, 1),
            'row type': call(t, 'GetCellType', 2, 0),
            'box': call(t, 'GetBoundingBox'),
        }
    path = os.path.join(folder, 'table.dxf')
    saved['table'] = {'path': path, 'handle': call(table, 'get_Handle'), 'set': table_reads(table)}
    for name in ('table.dxf', 'table_too.dxf'):
        expect('"SaveAs2" %s' % name, call(doc, 'SaveAs2', os.path.join(folder, name), 'vqDocumentSaveAs_R2010_ASCII_DXF',
                                          True), {'Errors': 'vqDocumentSave_Succeeded'})
    again = need(call(app, 'OpenDocument', path, 'vqDocumentOpen_Default'), '"OpenDocument"')
    found = call(again, 'GetObjectByHandle', saved['table']['handle'])
    if isinstance(found, dict) and is_ref(found.get('DispObj'), 'vqTable'):
        saved['table']['read'] = table_reads(found['DispObj'])
    expect('"CloseDocument"', call(app, 'CloseDocument', path, False), None)
    # Every kind with a normal takes the direction of a vector of any
    # length: (0, 3, 4) becomes the unit normal (0, 0.6, 0.8).
    shapes = os.path.join(folder, 'marks.shx')
    with open(shapes, 'wb') as f:
        box = b'BOX\x00' + bytes([0x40, 0x44, 0x48, 0x4C, 0x00])
        f.write(b'AutoCAD-86 shapes 1.0\r\n\x1a' + (1).to_bytes(2, 'little') * 2 + (1).to_bytes(2, 'little')
                + (1).to_bytes(2, 'little') + len(box).to_bytes(2, 'little') + box)
    expect('"Load" of a shape file', call(need(call(doc, 'GetShapeManager'), '"GetShapeManager"'), 'Load', shapes), None)
    loop = call(sketch, 'InsertCircle', 200, 0, 0, 4)
    square = [300, 0, 0, 304, 0, 0, 300, 4, 0, 304, 4, 0]
    made = {
        'line': ('InsertLine', (0, 100, 0, 10, 105, 0)),
        'circle': ('InsertCircle', (20, 100, 0, 3)),
        'arc': ('InsertArc', (40, 100, 0, 4, 0, 1.5)),
        'point': ('InsertPoint', (60, 100, 0)),
        'polyline': ('InsertPolyline2D', ([80, 100, 90, 100, 90, 110], False)),
        'simple note': ('InsertSimpleNote', (100, 100, 0, 2.5, 0, 'tilted')),
        'note': ('InsertNote', (120, 100, 0, 140, 110, 0, ['tilted'])),
        'rich line': ('InsertRichLine', ([160, 100, 0, 170, 100, 0], 'vqRichLineJustification_Top', 1, 'Standard',
                                         False)),
        'block instance': ('InsertBlock', ('MARK', 180, 100, 0, 1, 0)),
        'attribute definition': ('InsertAttributeDefinition', ('TAG', 'Tag', 'x', 200, 100, 0, 'Standard',
                                                               'vqTextJustification_Left', 2.5, 0, False, False,
                                                               False, False, False, False)),
        'aligned dimension': ('InsertAlignedDimension', ([220, 100, 0], [230, 100, 0], [225, 105, 0], '')),
        'hatch': ('InsertHatchByEntities', ([loop], 'ANSI31', 1, 0)),
        'solid': ('InsertSolid', (square,)),
        'trace': ('InsertTrace', ([v + 10 if i % 3 == 0 else v for i, v in enumerate(square)],)),
        'shape': ('InsertShape', ('BOX', 320, 100, 0, 2, 0)),
        'table': ('InsertTable', (340, 110, 2, 2, 5, 10, 'vqTableCellType_Title', 'vqTableCellType_Header',
                                  'vqTableCellType_Data')),
    }
    unit, zero = vector(0, 3, 4), vector(0, 0, 0)
    saved['unit normals'] = {}
    for kind, (method, args) in made.items():
        entity = call(sketch, method, *args)
        if not isinstance(entity, dict) or not isinstance(entity.get('id'), int):
            fail('"%s" for the %s answered %r' % (method, kind, entity))
        if kind == 'aligned dimension':
            entity = call(entity, 'GetGeneralDimension')
        # what each step answered, judged by the check
        saved['unit normals'][kind] = {
            'set': call(entity, 'SetNormal', unit),
            'read': coordinates(call(entity, 'GetNormal'), '"GetNormal"'),
            'set zero': call(entity, 'SetNormal', zero),
            'read after zero': coordinates(call(entity, 'GetNormal'), '"GetNormal"'),
            'handle': call(entity, 'get_Handle')}

    path = os.path.join(folder, 'normals.dxf')
    saved['normals file'] = path
    expect('"SaveAs2" normals.dxf', call(doc, 'SaveAs2', path, 'vqDocumentSaveAs_R2010_ASCII_DXF', True),
           {'Errors': 'vqDocumentSave_Succeeded'})

    # An embedded object of a drawing of its own, 7 x 12.5, placed by its
    # lower left corner: the position set is the position read back.
    path = os.path.join(folder, 'frame.dxf')
    other = need(call(app, 'OpenDocument', path, 'vqDocumentOpen_Default'), '"OpenDocument" of frame.dxf')
    with open(os.path.join(folder, 'frame.txt')) as f:
        found = call(other, 'GetObjectByHandle', f.read().strip())
    frame = found.get('DispObj') if isinstance(found, dict) else None
    if not is_ref(frame, 'vqEmbeddedObject'):
        fail('"GetObjectByHandle" of the frame answered %r' % (found,))
    saved['frame'] = {'read': call(frame, 'GetPosition'), 'set': call(frame, 'SetPosition', 3, 4, 5),
                      'read after set': call(frame, 'GetPosition'), 'width': call(frame, 'get_Width'),
                      'height': call(frame, 'get_Height'), 'handle': call(frame, 'get_Handle'),
                      'path': os.path.join(folder, 'frame_moved.dxf')}
    expect('"SaveAs2" frame_moved.dxf', call(other, 'SaveAs2', saved['frame']['path'],
                                             'vqDocumentSaveAs_R2010_ASCII_DXF', True),
           {'Errors': 'vqDocumentSave_Succeeded'})
    expect('"CloseDocument" of the frame', call(app, 'CloseDocument', saved['frame']['path'], False), None)

    expect('"ExitApplication"', call(app, 'ExitApplication'), None)
    conn.close()
    handshake.close()
    with open(os.path.join(folder, 'saved.json'), 'w') as f:
        json.dump(saved, f)
    print('OK')
    return 0


if __name__ == '__main__':
    try:
        sys.exit(main(sys.argv))
    except (OSError, socket.timeout, AssertionError) as e:
        fail('the conversation broke off: %s' % e)
