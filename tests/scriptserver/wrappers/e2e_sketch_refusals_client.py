"""Refusals of the sketch manager and the math planes over the wire, against
the running application's script server. Standard library only.

Usage: e2e_sketch_refusals_client.py <handshake port> <request port> <shared text> <mode> [<drawing>]

mode "lists": the editing requests that take their entities whole, each sent
a line of the drawing together with a released reference (and the trims,
extends, fillets and chamfers a released one in either list), must leave the
line and the drawing as they were; then a move of the line alone moves it,
and the drawing is saved as <drawing> with "SaveAs2".
mode "planes": a normal without length makes no plane and changes none; two
axes along one line make no plane.
mode "gonesheet": a sheet's sketch manager whose sheet was removed refuses
every insert and query (null), while the model's and a live sheet's draw;
the drawing is saved as <drawing>.
mode "richstyle": a rich line of a style the drawing lacks is refused, one
of "Standard" made; the drawing is saved as <drawing>.

Exit code 0 when every step answered as expected, 1 with the steps and their
replies otherwise. With PROBE=1 in the environment every reply is printed.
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

PROBE = os.environ.get('PROBE') == '1'
FAILURES = []


def fail(why):
    print('FAIL: ' + why)
    sys.exit(1)


def connect(auth, port, text):
    handshake = jsclient.grant_once_open(auth, text)
    if isinstance(handshake, Exception):
        fail('the script server never answered on port %d (%s)' % (auth, handshake))
    return handshake, jsclient.Connection(port)


def main(argv):
    auth, port, text, mode = int(argv[1]), int(argv[2]), argv[3], argv[4]
    handshake, conn = connect(auth, port, text)

    def call(owner, function, args=None):
        raw = conn.call({'functionName': function, 'owner': owner, 'args': args or []}, timeout=60)
        reply = json.loads(raw.decode('utf-8'))
        if PROBE:
            print('%s.%s %s -> %s' % (owner.get('type'), function, json.dumps(args or [])[:120], json.dumps(reply)[:300]))
        return reply

    def expect(what, got, want):
        if got != want:
            FAILURES.append('%s answered %r, not %r' % (what, got, want))

    app = call({'type': 'jsScriptManager'}, 'getApplication')
    doc = None
    deadline = time.monotonic() + 30
    while doc is None and time.monotonic() < deadline:
        doc = call(app, 'GetActiveDocument')
        if doc is None:
            time.sleep(0.2)
    if doc is None:
        fail('no active document')
    maths = call(app, 'GetMathUtility')

    if mode == 'lists':
        sketch = call(call(doc, 'GetModel'), 'GetSketchManager')
        line = call(sketch, 'InsertLine', [0, 0, 0, 10, 0, 0])
        other = call(sketch, 'InsertLine', [0, 2, 0, 10, 2, 0])
        gone = call(sketch, 'InsertLine', [20, 0, 0, 30, 0, 0])
        if not all(isinstance(r, dict) and r.get('type') == 'vqLine' for r in (line, other, gone)):
            fail('"InsertLine" gave no lines: %r %r %r' % (line, other, gone))
        expect('"release" of a line', call(gone, 'release'), None)

        def count():
            found = call(sketch, 'GetEntities', [{'id': 0, 'macroId': 0, 'type': ''}, []]) or {}
            return len(found.get('EntitiesArray', []))

        before = count()
        both = [line, gone]
        picks = [1, 0, 0, 20, 0, 0]
        edits = [
            ('PatternCircular', ['vqBasePatternOn_AngleBetweenAndElementsNumber', 0.5, 0, 3, 0, 0, 5, 5, True, [], both]),
            ('PatternLinear', [2, 2, 3, 3, 0, [], both]),
            ('CopyEntities', [0, 5, 0, [], both]),
            ('RotateEntities', [0, 0, math.pi / 2, [], both]),
            ('MirrorEntities', [0, 0, 0, 0, 1, 0, True, [], both]),
            ('ScaleEntities', [0, 0, 0, 2, [], both]),
            ('MoveEntities', [0, 5, 0, both]),
            ('FilletEntities', [picks, both, [1, 2, 0, 20, 2, 0], [other, other]]),
            ('ChamferEntities', [[1, 2, 0, 20, 2, 0], [other, other], picks, both]),
            ('TrimEntities', [[other, gone], [line], [1, 0, 0]]),
            ('TrimEntities', [[other], both, picks]),
            ('ExtendEntities', [[other, gone], [line], [1, 0, 0]]),
            ('ExtendEntities', [[other], both, picks]),
        ]
        for function, args in edits:
            expect('"%s" with a released reference' % function, call(sketch, function, args), None)
            expect('the line after "%s"' % function, (call(line, 'GetFirstPoint'), call(line, 'GetSecondPoint')),
                   ({'X': 0, 'Y': 0, 'Z': 0}, {'X': 10, 'Y': 0, 'Z': 0}))
            expect('the erased flag after "%s"' % function, call(line, 'get_Erased'), False)
            expect('the entities after "%s"' % function, count(), before)
        # What skips a released reference still does its work.
        expect('"AlignEntities1Point" with a released reference',
               call(sketch, 'AlignEntities1Point', [call(maths, 'CreatePoint', [0, 0, 0]),
                                                    call(maths, 'CreatePoint', [0, 1, 0]), both]), None)
        expect('the line after "AlignEntities1Point"', call(line, 'GetFirstPoint'), {'X': 0, 'Y': 1, 'Z': 0})
        expect('"MoveEntities" of the line alone', call(sketch, 'MoveEntities', [0, 4, 0, [line]]), None)
        expect('the moved line', call(line, 'GetFirstPoint'), {'X': 0, 'Y': 5, 'Z': 0})
        saved = call(doc, 'SaveAs2', [argv[5], 'vqDocumentSaveAs_R2010_ASCII_DXF', True])
        expect('"SaveAs2"', saved, {'Errors': 'vqDocumentSave_Succeeded'})
    elif mode == 'planes':
        origin = call(maths, 'CreatePoint', [1, 2, 3])
        nothing = call(maths, 'CreateVector', [0, 0, 0])
        up = call(maths, 'CreateVector', [0, 0, 2])
        east = call(maths, 'CreateVector', [3, 0, 0])
        expect('"CreatePlaneByNormal" with a normal without length', call(maths, 'CreatePlaneByNormal', [origin, nothing]), None)
        expect('"CreatePlaneByUV" with two axes along one line',
               call(maths, 'CreatePlaneByUV', [origin, east, call(maths, 'CreateVector', [-1, 0, 0])]), None)
        expect('"CreatePlaneByUV" with an axis without length', call(maths, 'CreatePlaneByUV', [origin, east, nothing]), None)
        plane = call(maths, 'CreatePlaneByNormal', [origin, up])
        if not isinstance(plane, dict) or plane.get('type') != 'vqMathPlane':
            fail('"CreatePlaneByNormal" gave no plane: %r' % plane)
        expect('"SetNormal" without length', call(plane, 'SetNormal', [nothing]), None)
        expect('the normal kept', call(call(plane, 'GetNormal'), 'GetCoordinates'), {'X': 0, 'Y': 0, 'Z': 1})
        expect('the origin kept', call(call(plane, 'GetOrigin'), 'GetPosition'), {'X': 1, 'Y': 2, 'Z': 3})
        expect('"SetNormal" along X', call(plane, 'SetNormal', [east]), None)
        expect('the new normal', call(call(plane, 'GetNormal'), 'GetCoordinates'), {'X': 1, 'Y': 0, 'Z': 0})
        spanned = call(maths, 'CreatePlaneByUV', [origin, east, up])
        expect('the normal of two axes', call(call(spanned, 'GetNormal'), 'GetCoordinates'), {'X': 0, 'Y': -1, 'Z': 0})
    elif mode == 'gonesheet':
        model = call(call(doc, 'GetModel'), 'GetSketchManager')
        kept = call(call(doc, 'CreateSheet', ['KEPT']), 'GetSketchManager')
        removed = call(doc, 'CreateSheet', ['GONE'])
        gone = call(removed, 'GetSketchManager')
        expect('a line drawn on the sheet before it goes',
               (call(gone, 'InsertLine', [3, 3, 0, 4, 4, 0]) or {}).get('type'), 'vqLine')
        expect('"RemoveSheet"', call(doc, 'RemoveSheet', ['GONE']), None)
        expect('"HasSheet" of the removed sheet', call(doc, 'HasSheet', ['GONE']), False)
        corners = [7, 7, 0, 9, 7, 0, 7, 9, 0, 9, 9, 0]
        # Every request that needs the removed sheet's space, each of which
        # would draw at (7, 7) and beyond if it were let through.
        requests = [
            ('InsertLine', [7, 7, 0, 9, 9, 0]),
            ('InsertCircle', [7, 7, 0, 1]),
            ('InsertPolyline2D', [[7, 7, 9, 7, 9, 9], False]),
            ('InsertSimpleNote', [7, 7, 0, 1, 0, 'gone']),
            ('InsertSolid', [corners]),
            ('InsertFace', [corners, True, True, True, True]),
            ('InsertRichLine', [[7, 7, 0, 9, 9, 0], 'vqRichLineJustification_Top', 1.0, 'Standard', False]),
            ('AttachLinkToArea', [7, 7, 0, 9, 9, 0, 'http://example.invalid/gone', 'gone']),
            ('InsertAlignedDimension', [[7, 7, 0], [9, 7, 0], [8, 9, 0], '']),
            ('InsertTolerance', [[7, 7, 0], 'gone']),
            ('InsertTable', [7, 7, 2, 2, 1, 1, 'vqTableCellType_Title', 'vqTableCellType_Header',
                             'vqTableCellType_Data']),
            ('InsertHatchByBoundary', [[4], [7, 7, 9, 7, 9, 9, 7, 9], 'ANSI31', 1, 0]),
        ]
        for function, args in requests:
            expect('"%s" on the removed sheet' % function, call(gone, function, args), None)
        # A failed query answers its starting values.
        expect('"GetEntities" on the removed sheet', call(gone, 'GetEntities', [{'id': 0, 'macroId': 0, 'type': ''}, []]),
               {'EntitiesArray': [], 'EntityTypeLongArray': []})
        expect('"GetBoundingBox" on the removed sheet', call(gone, 'GetBoundingBox'),
               {'X1': 0, 'X2': 0, 'Y1': 0, 'Y2': 0, 'Z1': 0, 'Z2': 0})
        # The model's and a live sheet's managers draw as before.
        expect('"InsertLine" on a live sheet', (call(kept, 'InsertLine', [1, 1, 0, 2, 2, 0]) or {}).get('type'),
               'vqLine')
        expect('"InsertLine" in the model', (call(model, 'InsertLine', [5, 5, 0, 6, 6, 0]) or {}).get('type'),
               'vqLine')
        found = call(kept, 'GetEntities', [{'id': 0, 'macroId': 0, 'type': ''}, []]) or {}
        expect('the live sheet\'s entities', 'vqLine' in [e.get('type') for e in found.get('EntitiesArray', [])],
               True)
        saved = call(doc, 'SaveAs2', [argv[5], 'vqDocumentSaveAs_R2010_ASCII_DXF', True])
        expect('"SaveAs2"', saved, {'Errors': 'vqDocumentSave_Succeeded'})
    elif mode == 'richstyle':
        sketch = call(call(doc, 'GetModel'), 'GetSketchManager')
        points = [0, 0, 0, 10, 0, 0]
        expect('"InsertRichLine" with a style the drawing lacks',
               call(sketch, 'InsertRichLine', [points, 'vqRichLineJustification_Top', 1.0, 'NOSTYLE', False]), None)
        expect('"InsertRichLine" with "Standard"',
               (call(sketch, 'InsertRichLine', [points, 'vqRichLineJustification_Top', 1.0, 'Standard', False])
                or {}).get('type'), 'vqRichLine')
        saved = call(doc, 'SaveAs2', [argv[5], 'vqDocumentSaveAs_R2010_ASCII_DXF', True])
        expect('"SaveAs2"', saved, {'Errors': 'vqDocumentSave_Succeeded'})
    else:
        fail('unknown mode %r' % mode)

    call(app, 'ExitApplication')
    conn.close()
    handshake.close()
    if FAILURES:
        fail('; '.join(FAILURES))
    print('OK')
    return 0


if __name__ == '__main__':
    try:
        sys.exit(main(sys.argv))
    except (OSError, socket.timeout, AssertionError) as e:
        fail('the conversation broke off: %s' % e)
