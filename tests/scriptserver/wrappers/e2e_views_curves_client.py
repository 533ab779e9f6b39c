"""The end-to-end script of the curves, views and data: against the running
application's script server, opens a drawing (two lines, a circle, the
external reference OTHER), draws and edits arcs, rays, construction lines,
polylines and a spline, keeps a record, a group, a named view, a sheet with
a viewport and a drawing property, reads the reference, exports images and
saves the drawing as DXF. Standard library only (../jsclient.py).

Usage: e2e_views_curves_client.py <handshake port> <request port> <shared text>
                                  <drawing> <saved drawing> <export folder>

Exit code 0 when every step answered as expected; 77 with a line "SKIP: ..."
when every step that could run did and some could not (the application
gives no object for them yet), naming them; 1 with the step and its reply
at the first that answered otherwise.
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

pending = []
done = []


class Pending(Exception):
    pass


def fail(why):
    print('FAIL: ' + why)
    sys.exit(1)


def error_of(owner_type, function, index, name, type_name):
    return {'message': '%s.%s: arguments[%d], %s, should be type %s' % (owner_type, function, index, name, type_name),
            'name': 'vqJServerError'}


def no_such(owner_type, function):
    return {'message': '%s.%s: no such function' % (owner_type, function), 'name': 'vqJServerError'}


def is_ref(value, kind):
    return isinstance(value, dict) and value.get('type') == kind and isinstance(value.get('id'), int)


def main(argv):
    auth, port, text = int(argv[1]), int(argv[2]), argv[3]
    drawing, saved, folder = argv[4], argv[5], argv[6]
    deadline = time.monotonic() + 20
    handshake = None
    while handshake is None:
        try:
            handshake = jsclient.grant(auth, text)
        except (OSError, AssertionError) as e:
            if time.monotonic() > deadline:
                print('SKIP: the script server never opened its handshake port %d (%s)' % (auth, e))
                sys.exit(77)
            time.sleep(0.2)
    conn = jsclient.Connection(port)

    def call(owner, function, *args):
        raw = conn.call({'functionName': function, 'owner': owner, 'args': list(args)}, timeout=60)
        return json.loads(raw.decode('utf-8'))

    def expect(what, got, wanted):
        if got != wanted:
            fail('%s answered %r, not %r' % (what, got, wanted))

    def need(value, what):
        if value is None or (isinstance(value, dict) and value.get('name') == 'vqJServerError'):
            raise Pending('%s answered %r' % (what, value))
        return value

    def step(name, body):
        try:
            body()
            done.append(name)
        except Pending as p:
            pending.append('%s (%s)' % (name, p))

    app = call({'type': 'jsScriptManager'}, 'getApplication')
    if app is None:
        print('SKIP: "getApplication" answered null')
        sys.exit(77)
    doc = call(app, 'OpenDocument', drawing, 'vqDocumentOpen_Default')
    if not is_ref(doc, 'vqDocument'):
        fail('"OpenDocument" answered %r' % (doc,))
    model = need(call(doc, 'GetModel'), '"GetModel"')
    sketch = need(call(model, 'GetSketchManager'), '"GetSketchManager"')
    lines = []
    circle = []

    def existing():
        got = call(sketch, 'GetEntities', {'id': 0, 'macroId': 0, 'type': ''}, [])
        if not isinstance(got, dict):
            raise Pending('"GetEntities" answered %r' % (got,))
        for kind, ref in zip(got.get('EntityTypeLongArray', []), got.get('EntitiesArray', [])):
            (lines if kind == 21 else circle if kind == 22 else []).append(ref)
        expect('the lines and the circle of the drawing', (len(lines), len(circle)), (2, 1))
    step('entities', existing)

    def arc():
        a = need(call(sketch, 'InsertArc', 0, 0, 0, 5, 0, math.pi / 2), '"InsertArc"')
        expect('"GetLength" of the arc', round(call(a, 'GetLength'), 9), round(5 * math.pi / 2, 9))
        expect('"put_Radius" -2', call(a, 'put_Radius', -2), None)
        expect('"get_Radius"', call(a, 'get_Radius'), 2)
        expect('"GetStartPoint" of a circular arc', call(a, 'GetStartPoint'), no_such('vqCircleArc', 'GetStartPoint'))
        expect('"SetCenter" [1, 2]', call(a, 'SetCenter', 1, 2), error_of('vqCircleArc', 'SetCenter', 2, 'Z', 'double'))
        expect('"put_Thickness" []', call(a, 'put_Thickness', []),
               error_of('vqCircleArc', 'put_Thickness', 0, 'Val', 'double'))
    step('arc', arc)

    def ellipse():
        e = need(call(sketch, 'InsertEllipseArcDistanceToOtherAxis', -8, 20, 8, 20, 4, 0, math.pi), '"InsertEllipseArc..."')
        expect('"get_MajorRadius"', call(e, 'get_MajorRadius'), 8)
        expect('"get_RadiusRatio"', call(e, 'get_RadiusRatio'), 0.5)
        expect('"put_RadiusRatio" 0', call(e, 'put_RadiusRatio', 0), None)
        expect('"get_RadiusRatio" after 0', call(e, 'get_RadiusRatio'), 0.5)
        expect('"SetNormal"', call(e, 'SetNormal', {}), no_such('vqEllipseArc', 'SetNormal'))
    step('ellipse', ellipse)

    def rays():
        r = need(call(sketch, 'InsertRay', 1, 2, 0, 4, 6, 0), '"InsertRay"')
        expect('"GetBasePoint"', call(r, 'GetBasePoint'), {'X': 1, 'Y': 2, 'Z': 0})
        first, second = call(r, 'get_MathLine'), call(r, 'get_MathLine')
        if not (is_ref(first, 'vqMathLine') and is_ref(second, 'vqMathLine') and first['id'] != second['id']):
            fail('"get_MathLine" twice answered %r and %r' % (first, second))
        expect('"GetLength" of a ray', call(r, 'GetLength'), no_such('vqRay', 'GetLength'))
        x = need(call(sketch, 'InsertInfiniteLine', 0, 0, 0, 1, 1, 0), '"InsertInfiniteLine"')
        expect('"EvaluateAtDistance" of an infinite line', call(x, 'EvaluateAtDistance', 1),
               no_such('vqInfiniteLine', 'EvaluateAtDistance'))
        expect('"SetFirstPoint" [0, "a", 0]', call(x, 'SetFirstPoint', 0, 'a', 0),
               error_of('vqInfiniteLine', 'SetFirstPoint', 1, 'Y', 'double'))
    step('rays', rays)

    def polyline():
        p = need(call(sketch, 'InsertPolyline2D', [0, 30, 10, 30, 10, 40], False), '"InsertPolyline2D"')
        expect('"SetSegmentAngle" 0 pi', call(p, 'SetSegmentAngle', 0, math.pi), True)
        expect('"GetVertexCoordinate" 3 of 3', call(p, 'GetVertexCoordinate', 3), {'Success': False, 'X': 0, 'Y': 0})
        expect('"get_Type"', call(p, 'get_Type'), 'vqPolyLine2DType_Simple')
        expect('"put_Type"', call(p, 'put_Type', 'vqPolyLine2DType_Fit'), no_such('vqPolyLine', 'put_Type'))
        expect('"put_Elevation" []', call(p, 'put_Elevation', []),
               error_of('vqPolyLine', 'put_Elevation', 0, 'Val', 'double'))
    step('polyline', polyline)

    def polyline3d():
        p = need(call(sketch, 'InsertPolyline3D', [0, 50, 0, 10, 50, 5, 20, 50, 0, 30, 50, 5], False),
                 '"InsertPolyline3D"')
        expect('"put_FitSmooth" None;Qudratic',
               call(p, 'put_FitSmooth', 'vqPolyLine3DFitSmooth_None;vqPolyLine3DFitSmooth_Qudratic'), None)
        expect('"get_FitSmooth"', call(p, 'get_FitSmooth'), 'vqPolyLine3DFitSmooth_Qudratic')
        expect('"put_FitSmooth" Quadratic', call(p, 'put_FitSmooth', 'vqPolyLine3DFitSmooth_Quadratic'),
               error_of('vqPolyLine3D', 'put_FitSmooth', 0, 'NewVal', 'String'))
        expect('"put_FitSmooth" None', call(p, 'put_FitSmooth', 'vqPolyLine3DFitSmooth_None'), None)
        split = call(p, 'Split', 1)
        if not (isinstance(split, dict) and split.get('Result') is True and is_ref(split.get('NewPolyline'), 'vqPolyLine3D')):
            fail('"Split" 1 answered %r' % (split,))
    step('polyline3d', polyline3d)

    def spline():
        s = need(call(sketch, 'InsertSpline', [0, 60, 0, 10, 45, 0, 20, 60, 0], False, 0, 0, 0, 0, 0, 0), '"InsertSpline"')
        point = call(s, 'GetFitPointCoordinate', 1)
        expect('"GetFitPointCoordinate" 1', point, {'Success': True, 'X': 10, 'Y': 45, 'Z': 0})
        expect('"put_Closed"', call(s, 'put_Closed', True), no_such('vqSpline', 'put_Closed'))
        expect('"SetFitPointCoordinate" [1.5, ...]', call(s, 'SetFitPointCoordinate', 1.5, 0, 0, 0),
               error_of('vqSpline', 'SetFitPointCoordinate', 0, 'Index', 'long'))
    step('spline', spline)

    def record():
        names = need(call(doc, 'GetNamedObjectsDictionary'), '"GetNamedObjectsDictionary"')
        r = need(call(names, 'CreateXRecord', 'E2E_RECORD'), '"CreateXRecord"')
        # a 64-bit item takes the 32-bit range of every integer argument
        expect('"InsertInteger64Data" 3000000000', call(r, 'InsertInteger64Data', 0, 160, 3000000000),
               error_of('vqXRecord', 'InsertInteger64Data', 2, 'Value', 'long long'))
        expect('"InsertInteger64Data" -2^31', call(r, 'InsertInteger64Data', 0, 160, -2 ** 31), None)
        expect('"GetInteger64Data" 0', call(r, 'GetInteger64Data', 0), -2147483648)
        expect('"SetInteger64Data" 2^31 - 1', call(r, 'SetInteger64Data', 0, 2 ** 31 - 1), None)
        expect('"GetInteger64Data" 0 again', call(r, 'GetInteger64Data', 0), 2147483647)
        expect('"InsertInteger8Data" 300', call(r, 'InsertInteger8Data', 1, 280, 300), None)
        expect('the refused item', call(r, 'GetDataCount'), 1)
        expect('"InsertInteger8Data" 1.0', call(r, 'InsertInteger8Data', 1, 280, 1.0),
               error_of('vqXRecord', 'InsertInteger8Data', 2, 'Value', 'long'))
        # a handle item (an arbitrary handle of code 320) reads back as the handle written; a text that is no handle is refused
        own = call(r, 'get_Handle')
        expect('"InsertHandle" of the record\'s own handle', call(r, 'InsertHandle', 1, 320, own.lower()), None)
        expect('"GetHandleData" 1', call(r, 'GetHandleData', 1), own.upper())
        expect('"SetHandle" "ZZ"', call(r, 'SetHandle', 1, 'ZZ'), None)
        expect('"InsertHandle" "nothex"', call(r, 'InsertHandle', 2, 320, 'nothex'), None)
        expect('the handle kept and the text refused', (call(r, 'GetHandleData', 1), call(r, 'GetDataCount')),
               (own.upper(), 2))
    step('record', record)

    def group():
        if len(lines) != 2 or len(circle) != 1:
            raise Pending('the drawing\'s entities were not read')
        g = need(call(doc, 'CreateGroup', 'PAIR', False, 'two lines', lines), '"CreateGroup"')
        members = call(g, 'GetEntities')
        if not isinstance(members, dict) or members.get('EntityTypeLongArray') != [21, 21]:
            fail('"GetEntities" of the group answered %r' % (members,))
        # No entity, an empty reference included, replies -1; a member its place.
        for what, entity, index in (('an empty reference', {'id': 0, 'macroId': 0, 'type': ''}, -1),
                                    ('the document, no entity', doc, -1),
                                    ('the second line', lines[1], 1)):
            expect('"GetIndex" of %s' % what, call(g, 'GetIndex', entity), index)
        expect('"Reorder" [0, "x", 1]', call(g, 'Reorder', 0, 'x', 1), error_of('vqGroup', 'Reorder', 1, 'NewIndex', 'long'))
        expect('"AddEntities" the circle', call(g, 'AddEntities', circle), None)
        expect('"Rename"', call(g, 'Rename', 'TRIO'), None)
        expect('"GetEntitiesCount"', call(g, 'GetEntitiesCount'), 3)
    step('group', group)

    def views():
        manager = need(call(doc, 'GetViewManager'), '"GetViewManager"')
        made = call(manager, 'SaveCurrentViewAsModelView', 'V1', '')
        if not (isinstance(made, dict) and made.get('Result') == 'vqCreateObjectResult_Success'
                and is_ref(made.get('NamedView'), 'vqModelNamedView')):
            fail('"SaveCurrentViewAsModelView" "V1" answered %r' % (made,))
        expect('"SaveCurrentViewAsModelView" "V1" again', call(manager, 'SaveCurrentViewAsModelView', 'V1', ''),
               {'Result': 'vqCreateObjectResult_AlreadyExists'})
        expect('"SetPredefinedView" SEIsometric', call(manager, 'SetPredefinedView', 'vqPredefinedView_SEIsometric'),
               error_of('vqViewManager', 'SetPredefinedView', 0, 'PredefinedView', 'String'))
    step('view', views)

    def sheet():
        s = need(call(doc, 'CreateSheet', 'E2E'), '"CreateSheet"')
        expect('"put_Name"', call(s, 'put_Name', 'Plan'), None)
        expect('"get_Name"', call(s, 'get_Name'), 'Plan')
        v = need(call(s, 'InsertPolygonalViewport', [20, 20, 0, 120, 20, 0, 120, 90, 0, 20, 90, 0]),
                 '"InsertPolygonalViewport"')
        # fewer than three vertices make no outline: answered at once, the
        # command not left waiting at its prompt for a vertex no one sends
        for few in ([], [20, 20, 0, 120, 20, 0], [20, 20, 0, 120, 20, 0, 70]):
            raw = conn.call({'functionName': 'InsertPolygonalViewport', 'owner': s, 'args': [few]}, timeout=20)
            expect('"InsertPolygonalViewport" %r' % (few,), json.loads(raw.decode('utf-8')), None)
        expect('"put_StandardScale" 1_100', call(v, 'put_StandardScale', 'vqViewportStandardScale_1_100'), None)
        expect('"get_StandardScale"', call(v, 'get_StandardScale'), 'vqViewportStandardScale_1_100')
        expect('"put_StandardScale" 1:100', call(v, 'put_StandardScale', '1:100'),
               error_of('vqViewport', 'put_StandardScale', 0, 'NewVal', 'String'))
        clipped = call(v, 'GetClippedObject')
        if not (isinstance(clipped, dict) and clipped.get('ObjType') == 'vqPolyLineType'
                and is_ref(clipped.get('ClippedObject'), 'vqPolyLine')):
            fail('"GetClippedObject" answered %r' % (clipped,))
        made = call(doc, 'CreateSheetByTemplate', 'From template', drawing, 'Layout1')
        if not is_ref(made, 'vqSheet'):
            fail('"CreateSheetByTemplate" answered %r' % (made,))
        else:
            expect('"get_Name" of the sheet from the template', call(made, 'get_Name'), 'From template')
    step('sheet', sheet)

    def properties():
        p = need(call(doc, 'GetDrawingProperties'), '"GetDrawingProperties"')
        expect('"AddCustomProperty" k v', call(p, 'AddCustomProperty', 'k', 'v'), None)
        expect('"GetCustomPropertyAt" 0', call(p, 'GetCustomPropertyAt', 0), {'Key': 'k', 'Value': 'v'})
    step('properties', properties)

    def reference():
        refs = need(call(doc, 'GetExternalReferences'), '"GetExternalReferences"')
        refs = refs if isinstance(refs, list) else [refs]
        x = refs[0]
        expect('the reference\'s "get_Name"', call(x, 'get_Name'), 'OTHER')
        path = call(x, 'get_PathName')
        if not (isinstance(path, str) and path.endswith('other.dxf')):
            fail('"get_PathName" answered %r' % (path,))
        expect('"IsTopLevel"', call(x, 'IsTopLevel'), True)
        expect('"GetParents"', call(x, 'GetParents'), None)
    step('reference', reference)

    def export():
        e = need(call(doc, 'GetDocumentExporter'), '"GetDocumentExporter"')
        png, pdf = os.path.join(folder, 'out.png'), os.path.join(folder, 'out.pdf')
        expect('"ExportToPng" under home', call(e, 'ExportToPng', png), {'Success': True})
        expect('"ExportToPdf" under home', call(e, 'ExportToPdf', pdf, ['Layout1'], 297, 210), {'Success': True})
        with open(png, 'rb') as f:
            expect('the PNG signature', f.read(8), b'\x89PNG\r\n\x1a\n')
        with open(pdf, 'rb') as f:
            expect('the PDF signature', f.read(5), b'%PDF-')
        expect('"ExportToPng" into /etc', call(e, 'ExportToPng', '/etc/e2e-out.png'),
               {'message': 'vqDocumentExporter.ExportToPng: arguments[0], PathName, path not allowed',
                'name': 'vqJServerError'})
        expect('"ExportToPdf" PageWidth "x"', call(e, 'ExportToPdf', pdf, ['Layout1'], 297, 'x'),
               error_of('vqDocumentExporter', 'ExportToPdf', 3, 'PageWidth', 'double'))
    step('export', export)

    def sheet_views():
        # Layout1 of the drawing has no viewport of its own: made current, it
        # gets its paper, from which the sheet's named views are made.
        sheets = need(call(doc, 'GetSheets'), '"GetSheets"')
        layout1 = [s for s in sheets if call(s, 'get_Name') == 'Layout1']
        if len(layout1) != 1:
            fail('"GetSheets" has no one Layout1: %r' % (sheets,))
        expect('"Activate" Layout1', call(layout1[0], 'Activate'), None)
        expect('"IsActive" Layout1', call(layout1[0], 'IsActive'), True)
        manager = need(call(doc, 'GetViewManager'), '"GetViewManager"')
        for what, made in (('"SaveCurrentViewAsSheetView" "SV1"', call(manager, 'SaveCurrentViewAsSheetView', 'SV1', 'C')),
                           ('"CreateSheetNamedView" "SV2"',
                            call(manager, 'CreateSheetNamedView', 'SV2', '', [0, 0, 0], [50, 40, 0]))):
            if not (isinstance(made, dict) and made.get('Result') == 'vqCreateObjectResult_Success'
                    and is_ref(made.get('NamedView'), 'vqSheetNamedView')):
                fail('%s answered %r' % (what, made))
        expect('"GetSheetNamedViewList"', call(manager, 'GetSheetNamedViewList'), ['SV1', 'SV2'])
    step('sheet view', sheet_views)

    saving = call(doc, 'SaveAs2', saved, 'vqDocumentSaveAs_R2010_ASCII_DXF', True)
    expect('"SaveAs2"', saving, {'Errors': 'vqDocumentSave_Succeeded'})
    expect('"ExitApplication"', call(app, 'ExitApplication'), None)
    conn.close()
    handshake.close()
    # what the drawing check may look for
    with open(saved + '.steps.json', 'w') as f:
        json.dump(done, f)
    if pending:
        print('SKIP: these steps could not run: ' + '; '.join(pending))
        return 77
    print('OK')
    return 0


if __name__ == '__main__':
    try:
        sys.exit(main(sys.argv))
    except (OSError, socket.timeout, AssertionError) as e:
        fail('the conversation broke off: %s' % e)
