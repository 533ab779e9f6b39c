"""The entities end-to-end script: against the running application's script
server, with the drawing of e2e_entities_drawing.py open, it edits a text, a
note, a block reference and its attribute, the block's attribute
definition, a leader, a tolerance, a rich line, a face, a solid, a trace, a
hatch's loops, the meshes, an image and a line's hyperlink, fills a new
table and writes it as a CSV file, then saves the drawing. Standard library
only (../jsclient.py).

Usage: e2e_entities_client.py <handshake port> <request port> <shared text> <home folder>

Exit code 0 when every step answered as expected, 77 with a line "SKIP: ..."
when the application gives no document, 1 with every step that answered
otherwise.
"""
import json
import os
import socket
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import jsclient  # noqa: E402

# The entity type ids of the entities' classes (vqObjectType_e).
TYPES = {'text': 24, 'note': 30, 'insert': 7, 'leader': 61, 'tolerance': 62, 'richline': 39, 'face': 67,
         'solid': 68, 'trace': 111, 'hatch': 71, 'image': 13, 'polyface': 70, 'mesh': 69, 'line': 21}


def skip(why):
    print('SKIP: ' + why)
    sys.exit(77)


def argument_error(owner, function, index, name, kind):
    return {'name': 'vqJServerError', 'message': '%s.%s: arguments[%d], %s, should be type %s'
            % (owner['type'], function, index, name, kind)}


def no_such_function(owner, function):
    return {'name': 'vqJServerError', 'message': '%s.%s: no such function' % (owner['type'], function)}


def main(argv):
    auth, port, text, home = int(argv[1]), int(argv[2]), argv[3], argv[4]
    deadline = time.monotonic() + 20
    handshake = None
    while handshake is None:
        try:
            handshake = jsclient.grant(auth, text)
        except (OSError, AssertionError) as e:
            if time.monotonic() > deadline:
                skip('the script server never opened its handshake port %d (%s)' % (auth, e))
            time.sleep(0.2)
    conn = jsclient.Connection(port)
    faults = []

    def call(owner, function, args=None):
        request = {'functionName': function, 'owner': owner, 'args': args if args is not None else []}
        return json.loads(conn.call(request, timeout=60).decode('utf-8'))

    def expect(owner, function, args, expected, what=None):
        got = call(owner, function, args)
        if got != expected:
            faults.append('%s.%s %s answered %r, expected %r%s' % (owner.get('type'), function, json.dumps(args), got,
                                                                   expected, ' (%s)' % what if what else ''))
        return got

    def ref(value, kind, what):
        if not isinstance(value, dict) or value.get('type') != kind:
            faults.append('%s answered %r, not a %s' % (what, value, kind))
            return None
        return value

    app = call({'type': 'jsScriptManager'}, 'getApplication')
    if app is None:
        skip('"getApplication" answered null')
    doc = call(app, 'GetActiveDocument')
    deadline = time.monotonic() + 30
    while doc is None and time.monotonic() < deadline:
        time.sleep(0.2)
        doc = call(app, 'GetActiveDocument')
    if doc is None:
        skip('"GetActiveDocument" answered null')
    model = call(doc, 'GetModel')
    sketch = call(model, 'GetSketchManager')
    listed = call(sketch, 'GetEntities', [{'id': 0, 'macroId': 0, 'type': ''}, []])
    if not isinstance(listed, dict):
        print('FAIL: "GetEntities" answered %r' % (listed,))
        return 1
    of = {}
    for kind, entity in zip(listed.get('EntityTypeLongArray', []), listed.get('EntitiesArray', [])):
        of.setdefault(kind, entity)
    missing = [name for name, kind in TYPES.items() if kind not in of]
    if missing:
        print('FAIL: "GetEntities" gave no %s: %r' % (', '.join(missing), listed.get('EntityTypeLongArray')))
        return 1
    e = {name: of[kind] for name, kind in TYPES.items()}

    # a text
    t = e['text']
    expect(t, 'put_Justify', ['vqTextJustification_Left;vqTextJustification_Fit'], None)
    expect(t, 'get_Justify', [], 'vqTextJustification_Fit')
    expect(t, 'put_Justify', ['vqTextJustification_MiddleCenter'], None)
    expect(t, 'get_Justify', [], 'vqTextJustification_MiddleCenter')
    expect(t, 'put_Justify', [3], argument_error(t, 'put_Justify', 0, 'NewVal', 'String'))
    expect(t, 'put_Height', [3], None)
    expect(t, 'get_Height', [], 3)
    expect(t, 'put_Thickness', ['x'], argument_error(t, 'put_Thickness', 0, 'Val', 'double'))

    # a note
    n = e['note']
    expect(n, 'put_Text', ['A\\PB'], None)
    expect(n, 'get_Text', [], 'A\\PB')
    expect(n, 'put_Justify', ['vqNoteJustification_TopLeft;vqNoteJustification_BottomRight'], None)
    expect(n, 'get_Justify', [], 'vqNoteJustification_BottomRight')
    expect(n, 'put_BackgroundMask', [1], argument_error(n, 'put_BackgroundMask', 0, 'NewVal', 'bool'))

    # a block reference, its attribute and the block's attribute definition
    i = e['insert']
    expect(i, 'GetScales', [], {'ScaleX': 2, 'ScaleY': 2, 'ScaleZ': 2})
    expect(i, 'SetScales', [3, 3], argument_error(i, 'SetScales', 2, 'ScaleZ', 'double'))
    space = call(i, 'GetWorkingSpace')
    if not isinstance(space, dict) or space.get('Type') != 'vqModelType' or \
            (space.get('WorkSpace') or {}).get('type') != 'vqModel':
        faults.append('"GetWorkingSpace" answered %r' % (space,))
    first = ref(call(i, 'GetBlockDefinition'), 'vqBlockDefinition', '"GetBlockDefinition"')
    second = ref(call(i, 'GetBlockDefinition'), 'vqBlockDefinition', '"GetBlockDefinition" again')
    if first and second and first['id'] == second['id']:
        faults.append('two "GetBlockDefinition" gave one id %r' % first['id'])
    attributes = call(i, 'GetAttributeInstances')
    if not isinstance(attributes, list) or len(attributes) != 1:
        faults.append('"GetAttributeInstances" answered %r' % (attributes,))
    else:
        a = attributes[0]
        expect(a, 'GetName', [], 'NO')
        expect(a, 'get_Value', [], '42')
        expect(a, 'put_Value', ['43'], None)
        expect(a, 'put_Constant', [True], no_such_function(a, 'put_Constant'))
    if first:
        definitions = call(first, 'GetAttributeDefinitions')
        if not isinstance(definitions, list) or len(definitions) != 1:
            faults.append('"GetAttributeDefinitions" answered %r' % (definitions,))
        else:
            d = definitions[0]
            expect(d, 'put_Caption', ['the number'], None)
            expect(d, 'get_Caption', [], 'the number')
            expect(d, 'put_Visible', [1], argument_error(d, 'put_Visible', 0, 'NewVal', 'bool'))

    # a leader and a tolerance
    ld = e['leader']
    expect(ld, 'GetVertexCoordinate', [0], {'X': 0, 'Y': 150, 'Z': 0})
    expect(ld, 'GetVertexCoordinate', ['x'], argument_error(ld, 'GetVertexCoordinate', 0, 'VertexIndex', 'long'))
    expect(ld, 'put_Type', ['vqLeaderType_LineWithNoArrow;vqLeaderType_LineWithArrow'], None)
    expect(ld, 'get_Type', [], 'vqLeaderType_LineWithArrow')
    expect(ld, 'AddVertex', [30, 160], argument_error(ld, 'AddVertex', 2, 'Z', 'double'))
    tl = e['tolerance']
    expect(tl, 'put_Text', [5], argument_error(tl, 'put_Text', 0, 'NewVal', 'String'))

    # a rich line
    r = e['richline']
    expect(r, 'AddVertexAfter', [0, 10, 125, 0], True)
    expect(r, 'GetVerticesCount', [], 4)
    expect(r, 'put_ScaleRichLine', [2.5], None)
    expect(r, 'get_Scale', [], 2.5)
    expect(r, 'GetVertexCoordinate', [-1], {'Success': False, 'X': 0, 'Y': 0, 'Z': 0})

    # a face, a solid and a trace
    f = e['face']
    expect(f, 'GetVertex3Coordinate', [], {'X': 10, 'Y': 80, 'Z': 0})
    expect(f, 'put_Edge2Visible', [1], argument_error(f, 'put_Edge2Visible', 0, 'NewVal', 'bool'))
    expect(f, 'put_Edge2Visible', [True], None)
    for k in range(1, 5):
        expect(f, 'get_Edge%dVisible' % k, [], True)
    expect(f, 'get_Thickness', [], no_such_function(f, 'get_Thickness'))
    expect(e['solid'], 'put_Thickness', ['x'], argument_error(e['solid'], 'put_Thickness', 0, 'Val', 'double'))
    expect(e['trace'], 'put_Thickness', ['x'], argument_error(e['trace'], 'put_Thickness', 0, 'NewVal', 'double'))

    # a hatch's loops
    h = e['hatch']
    expect(h, 'GetBoundaryLoopsCount', [], 2)
    expect(h, 'GetHatchBoundaryLoop', [2], None)
    poly = ref(call(h, 'GetHatchBoundaryLoop', [0]), 'vqHatchBoundaryLoop', '"GetHatchBoundaryLoop" 0')
    if poly:
        data = call(poly, 'GetPolyLineBoundaryLoopData')
        if not isinstance(data, dict) or data.get('BulgesDblArray') != [0.5, -1] or \
                len(data.get('CoordinateDblArray', [])) != 8 or data.get('IsClosed') is not True or \
                data.get('HasBulge') is not True:
            faults.append('"GetPolyLineBoundaryLoopData" answered %r' % (data,))
    edges = ref(call(h, 'GetHatchBoundaryLoop', [1]), 'vqHatchBoundaryLoop', '"GetHatchBoundaryLoop" 1')
    if edges:
        expect(edges, 'GetEdgeType', [0], 'vqHatchEdgeType_Line')
        expect(edges, 'GetEdgeType', [1], 'vqHatchEdgeType_CircleArc')
        arc = call(edges, 'GetArcEdgeData', [1])
        if not isinstance(arc, dict) or (arc.get('CenterX'), arc.get('CenterY'), arc.get('Radius'),
                                         arc.get('IsCounterclockwiseFlag')) != (125, 0, 5, True):
            faults.append('"GetArcEdgeData" 1 answered %r' % (arc,))

    # the meshes
    pf = e['polyface']
    expect(pf, 'AddFace', [1, 2, 3, 0], 'vqPolyFaceMeshEditResult_OK')
    expect(pf, 'AddVertex', [1, 2, 3], 'vqPolyFaceMeshEditResult_VertexAfterFace')
    expect(pf, 'AddFace', [1, 5, 2, 0], 'vqPolyFaceMeshEditResult_InvalidMeshVertexIndex')
    expect(pf, 'GetFacesCount', [], 2)
    m = e['mesh']
    expect(m, 'GetVertexCoordinate', [5], {'Success': True, 'X': 85, 'Y': 105, 'Z': 1})
    expect(m, 'GetVertexCoordinate', [12], {'Success': False, 'X': 0, 'Y': 0, 'Z': 0})
    expect(m, 'put_MClosed', [True], None)

    # an image and a line's hyperlink
    im = e['image']
    expect(im, 'put_Brightness', [101], None)
    expect(im, 'get_Brightness', [], 50)
    expect(im, 'put_Brightness', [70], None)
    expect(im, 'get_Brightness', [], 70)
    link = ref(call(e['line'], 'GetHyperLink'), 'vqHyperLink', '"GetHyperLink"')
    if link:
        expect(link, 'SetEmailAddress', ['a@b.c', 'Hi'], None)
        expect(link, 'GetAsEmailAddress', [], {'EmailAddress': 'a@b.c', 'Result': True, 'Subject': 'Hi'})
        expect(link, 'GetType', [], 'vqHyperLinkType_EmailAddress')
        expect(e['line'], 'SetHyperLink', [link], None)

    # a new table, its CSV file
    table = ref(call(sketch, 'InsertTable', [300, 100, 3, 2, 10, 30, 'vqTableCellType_Title', 'vqTableCellType_Header',
                                             'vqTableCellType_Data']), 'vqTable', '"InsertTable"')
    if table:
        expect(table, 'SetText', [1, 0, 'a'], None)
        expect(table, 'SetText', [2, 1, 'x,y'], None)
        expect(table, 'GetText', [1.5, 0], argument_error(table, 'GetText', 0, 'Row', 'long'))
        expect(table, 'SetCellType', [2, 0, 'vqTableCellType_data'],
               argument_error(table, 'SetCellType', 2, 'CellType', 'String'))
        lines = ('vqTableBordersLineType_HorizontalTop;vqTableBordersLineType_HorizontalInside;'
                 'vqTableBordersLineType_HorizontalBottom')
        expect(table, 'SetBordersVisibility', ['vqTableCellType_Data', lines, False], None)
        expect(table, 'GetBordersVisibility', ['vqTableCellType_Data', lines], False)
        expect(table, 'SaveAsCSVFile', [os.path.join(home, 'table.csv')], True)
        expect(table, 'SaveAsCSVFile', ['/etc/table.csv'],
               {'name': 'vqJServerError', 'message': 'vqTable.SaveAsCSVFile: arguments[0], FileName, path not allowed'})
        if os.path.exists('/etc/table.csv'):
            faults.append('a CSV file was written into /etc')

    expect(app, 'RunCommand', ['_QSAVE', True], 'vqRunCommand_Succeeded')
    expect(app, 'ExitApplication', [], None)
    conn.close()
    handshake.close()
    for fault in faults:
        print('FAIL: ' + fault)
    if faults:
        return 1
    print('OK')
    return 0


if __name__ == '__main__':
    try:
        sys.exit(main(sys.argv))
    except (OSError, socket.timeout, AssertionError) as e:
        print('FAIL: the conversation broke off: %s' % e)
        sys.exit(1)
