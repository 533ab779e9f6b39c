"""The client layer over the wire: against the running application's script
server, calls operations of the application, document and service classes on
a live drawing, with wrong argument types, released references and objects
of another class, then saves the drawing. Standard library only.

Usage: e2e_client_layer.py <handshake port> <request port> <shared text> <drawing>

Exit code 0 when every step answered as expected, 1 with the step and its
reply otherwise. With PROBE=1 in the environment every reply is printed.
"""
import json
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


def main(argv):
    auth, port, text = int(argv[1]), int(argv[2]), argv[3]
    deadline = time.monotonic() + 20
    handshake = None
    while handshake is None:
        try:
            handshake = jsclient.grant(auth, text)
        except (OSError, AssertionError) as e:
            if time.monotonic() > deadline:
                fail('the script server never opened its handshake port %d (%s)' % (auth, e))
            time.sleep(0.2)
    conn = jsclient.Connection(port)

    def call(owner, function, args=None):
        raw = conn.call({'functionName': function, 'owner': owner, 'args': args or []}, timeout=60)
        reply = json.loads(raw.decode('utf-8'))
        if PROBE:
            print('%s.%s %s -> %s' % (owner.get('type') if isinstance(owner, dict) else owner, function,
                                      json.dumps(args or [])[:120], json.dumps(reply)[:300]))
        return reply

    def expect(what, got, want):
        if got != want:
            FAILURES.append('%s answered %r, not %r' % (what, got, want))

    app = call({'type': 'jsScriptManager'}, 'getApplication')
    if app is None:
        fail('"getApplication" answered null')
    doc = call(app, 'GetActiveDocument')
    deadline = time.monotonic() + 30
    while doc is None and time.monotonic() < deadline:
        time.sleep(0.2)
        doc = call(app, 'GetActiveDocument')
    if doc is None:
        fail('"GetActiveDocument" answered null')
    model = call(doc, 'GetModel')
    sketch = call(model, 'GetSketchManager')
    line = call(sketch, 'InsertLine', [0, 0, 0, 10, 0, 0])
    circle = call(sketch, 'InsertCircle', [3, 4, 0, 2])
    scratch = call(sketch, 'InsertLine', [1, 1, 0, 2, 2, 0])

    # application
    call(app, 'GetVersion')
    call(app, 'GetDocuments')
    expect('"GetObjectType" of a line', call(app, 'GetObjectType', [line]), 'vqLineType')
    call(app, 'IsTemporaryEntity', [line])
    call(app, 'GetRGBColor', [1, 2, 3])
    wrong = call(app, 'GetRGBColor', ['red', 2, 3])
    expect('"GetRGBColor" ["red", 2, 3]', wrong, {'message': 'vqApplication.GetRGBColor: arguments[0], Red, should be type long', 'name': 'vqJServerError'})
    call(app, 'GetColorByIndex', [7])
    options = call(app, 'GetApplicationOptions')
    call(options, 'GetElementColor', [1])
    call(options, 'GetApplicationOptionString', [0])
    call(options, 'SetElementColor', [1, line])
    call(app, 'GetPreviewOfEntities', [[], 0, 0, '', None, None, 10, 10])
    expect('"RunCommand" [42, true]', (call(app, 'RunCommand', [42, True]) or {}).get('name'), 'vqJServerError')
    # document
    call(doc, 'GetPathName')
    call(doc, 'IsDirty')
    handle = call(line, 'get_Handle')
    found = call(doc, 'GetObjectByHandle', [handle]) or {}
    expect('the type of the object by the line\'s handle', (found.get('DispObj') or {}).get('type'), 'vqLine')
    expect('its ObjType', found.get('ObjType'), 'vqLineType')
    expect('"GetObjectByHandle" ["ZZZZ"]', call(doc, 'GetObjectByHandle', ['ZZZZ']), {'ObjType': 'vqObjectUndefinedType'})
    expect('"GetHandleFromObject" of the circle', call(doc, 'GetHandleFromObject', [circle]), call(circle, 'get_Handle'))
    call(doc, 'GetHandleFromObject', [None])
    expect('"CreateGroup" of no entities', call(doc, 'CreateGroup', ['', True, '', []]), None)
    expect('"CreateHighlightSet" of no entities', call(doc, 'CreateHighlightSet', [[]]), None)
    call(doc, 'HasSheet', ['Sheet1'])
    call(doc, 'HasBlockDefinition', ['nothing'])
    call(doc, 'GetCommandOptionInt16', [1])
    call(doc, 'GetCommandOptionString', [1])
    call(doc, 'get_ScaleUnit')
    call(doc, 'GetLengthUnitExpression')
    # view tiles, sheets, named views
    call(model, 'GetViewTiles')
    tile = call(model, 'GetActiveViewTile')
    call(tile, 'get_Handle')
    call(tile, 'Join', [None])
    call(tile, 'Join', [line])
    call(doc, 'GetSheets')
    views = call(doc, 'GetViewManager')
    call(views, 'GetModelNamedViewList')
    expect('a named view with a corner of two values', call(views, 'CreateModelNamedView', ['V1', 'c', [0, 0], [5, 5, 0]]), {'Result': 'vqCreateObjectResult_Error'})
    made = call(views, 'CreateModelNamedView', ['V2', 'c', [0, 0, 0], [5, 5, 0]]) or {}
    expect('a named view with two corners', ((made.get('NamedView') or {}).get('type'), made.get('Result')), ('vqModelNamedView', 'vqCreateObjectResult_Success'))
    expect('the model named views', call(views, 'GetModelNamedViewList'), ['V2'])
    red = call(app, 'GetRGBColor', [255, 0, 0])
    expect('a solid background', (call(views, 'CreateSolidBackground', [red]) or {}).get('type'), 'vqSolidBackground')
    expect('a solid background of a line', call(views, 'CreateSolidBackground', [line]), None)
    expect('a gradient with no bottom colour', call(views, 'CreateGradientBackground', [red, red, None, False, 0]), None)
    # sketch manager
    expect('"InsertLine" ["a", ...]', (call(sketch, 'InsertLine', ['a', 0, 0, 1, 1, 0]) or {}).get('name'), 'vqJServerError')
    call(sketch, 'MoveEntities', [[], 0, 0, 0, 1, 1, 0, False])
    call(sketch, 'IsObjectErased', [line])
    expect('the circle\'s layer', call(sketch, 'GetObjectLayer', [circle]), '0')
    expect('the layer of a document', call(sketch, 'GetObjectLayer', [doc]), '')
    call(sketch, 'GetBoundingBox', [[line]])
    # files, properties, exporter, coordinate systems
    files = call(app, 'GetSystemFiles')
    call(files, 'get_TempPath')
    call(files, 'get_FontsPaths')
    props = call(doc, 'GetDrawingProperties')
    call(props, 'get_Title')
    call(props, 'put_Title', ['T\U0001F600'])
    expect('a title beyond U+FFFF', call(props, 'get_Title'), 'T\U0001F600')
    call(props, 'AddCustomProperty', ['K', 'V'])
    expect('the custom properties', call(props, 'GetCustomPropertyCount'), 1)
    expect('the first custom property', call(props, 'GetCustomPropertyAt', [0]), {'Key': 'K', 'Value': 'V'})
    call(props, 'RemoveCustomPropertyAt', [-1])
    call(doc, 'GetDocumentExporter')
    ccs = call(doc, 'GetCustomCoordinateSystemManager')
    call(ccs, 'GetNamedCustomCoordinateSystemList')
    call(ccs, 'GetWorldCustomCoordinateSystem')
    call(ccs, 'GetActiveCustomCoordinateSystem')
    folder = os.path.dirname(argv[4])
    exporter = call(doc, 'GetDocumentExporter')
    png, svg, pdf = (os.path.join(folder, 'out.' + k) for k in ('png', 'svg', 'pdf'))
    expect('"ExportToPng"', call(exporter, 'ExportToPng', [png]), {'Success': True})
    expect('"ExportToSvg"', call(exporter, 'ExportToSvg', [svg]), {'Success': True})
    expect('the exported files', [os.path.getsize(f) > 0 for f in (png, svg) if os.path.exists(f)], [True, True])
    expect('"ExportToPng" [7]', (call(exporter, 'ExportToPng', [7]) or {}).get('name'), 'vqJServerError')
    expect('the front system', (call(ccs, 'GetDefaultCustomCoordinateSystem', ['vqDefaultCustomCoordinateSystem_Front']) or {}).get('type'), 'vqCustomCoordinateSystem')
    expect('an unknown default system', (call(ccs, 'GetDefaultCustomCoordinateSystem', ['vqDefaultCustomCoordinateSystem_Nothing']) or {}).get('name'), 'vqJServerError')
    expect('"SaveActiveViewAs" ["U1"]', (call(ccs, 'SaveActiveViewAs', ['U1']) or {}).get('Result'), 'vqCreateObjectResult_Success')
    expect('the named systems', call(ccs, 'GetNamedCustomCoordinateSystemList'), ['U1'])
    expect('the system "U1"', (call(ccs, 'GetNamedCustomCoordinateSystem', ['U1']) or {}).get('type'), 'vqCustomCoordinateSystem')
    expect('the system "U9"', call(ccs, 'GetNamedCustomCoordinateSystem', ['U9']), None)
    call(ccs, 'AlignActiveCustomCoordinateSystemByEntity', [None, [0, 0, 0]])
    call(ccs, 'AlignActiveCustomCoordinateSystemByEntity', [line, [0, 0, 0]])
    # selection, highlight, helper
    sel = call(doc, 'GetSelectionManager')
    call(sel, 'GetSelectedObject', [0, 0])
    call(sel, 'get_RemoveOptions')
    maths = call(app, 'GetMathUtility')
    low, high = call(maths, 'CreatePoint', [-1, -1, 0]), call(maths, 'CreatePoint', [11, 7, 0])
    expect('a window round the drawing', call(sel, 'SelectByWindow', [low, high, False]), True)
    expect('the selected count', call(sel, 'GetSelectedObjectCount', ['vqSelectionSetType_Previous']), 3)
    chosen = call(sel, 'GetSelectedObjects', ['vqSelectionSetType_Previous']) or {}
    expect('the selected types', chosen.get('EntityTypeLongArray'), [21, 22, 21])
    expect('the selected wrappers', [r.get('type') for r in chosen.get('EntitiesArray', [])], ['vqLine', 'vqCircle', 'vqLine'])
    second = call(sel, 'GetSelectedObject', ['vqSelectionSetType_Previous', 1]) or {}
    expect('the second selected object', (second.get('ObjType'), (second.get('SelObj') or {}).get('type')), ('vqCircleType', 'vqCircle'))
    expect('an index past the selection', call(sel, 'GetSelectedObject', ['vqSelectionSetType_Previous', 99]), {'ObjType': 'vqObjectUndefinedType'})
    expect('a window without its second corner', call(sel, 'SelectByWindow', [low, None, False]), False)
    expect('a window with a line for a corner', call(sel, 'SelectByWindow', [low, line, False]), False)
    expect('a polygon of five numbers', call(sel, 'SelectByPolygon', [[0, 0, 0, 5, 5], False]), False)
    hs = call(doc, 'CreateHighlightSet', [[line, circle]])
    expect('"HasEntity" of a highlighted line', call(hs, 'HasEntity', [line]), True)
    expect('"HasEntity" of another line', call(hs, 'HasEntity', [scratch]), False)
    expect('the highlighted entities\' types', (call(hs, 'GetEntities') or {}).get('EntityTypeLongArray'), [21, 22])
    helper = call(app, 'GetEntityHelper')
    expect('the helper\'s layer of the line', call(helper, 'GetLayer', [line]), '0')
    expect('the helper\'s layer of nothing', call(helper, 'GetLayer', [None]), '')
    layers = call(doc, 'GetLayerManager')
    expect('the helper\'s layer of a layer manager', call(helper, 'GetLayer', [layers]), '')
    call(helper, 'SetLayer', [layers, '0'])
    expect('a line compared with nothing', call(helper, 'CompareObjects', [line, None]), False)
    expect('a line compared with itself', call(helper, 'CompareObjects', [line, line]), True)
    call(helper, 'GetColor', [line])
    call(helper, 'GetHandle', [circle])
    # released and erased objects
    call(scratch, 'release')
    expect('a released line\'s layer', call(scratch, 'get_Layer'), None)
    expect('the helper\'s layer of a released line', call(helper, 'GetLayer', [scratch]), '')
    # picker, window, messages, LISP, macros
    win = call(app, 'GetMainWindow')
    call(win, 'get_WindowState')
    call(win, 'GetFrameSize')
    msg = call(app, 'GetCommandMessage')
    call(msg, 'PromptForAngleOrKeyword2', ['p', [], [], None])
    panel = call(app, 'CreateCustomPropertyControl', ['P13'])
    expect('the panel\'s name', call(panel, 'get_Name'), 'P13')
    call(panel, 'Destroy')
    expect('a destroyed panel\'s name', call(panel, 'get_Name'), '')
    expect('a destroyed panel\'s visibility', call(panel, 'get_Visible'), False)
    call(win, 'put_WindowState', ['vqWindowState_Norm'])
    expect('the window state put', call(win, 'get_WindowState'), 'vqWindowState_Norm')
    call(win, 'put_WindowState', ['vqWindowState_Max'])
    call(files, 'put_SupportPaths', [[]])
    call(files, 'get_SupportPaths')
    macros = call(app, 'GetMacroManager')
    call(macros, 'get_SavePath')
    tracker = call(app, 'CreateTracker')
    call(tracker, 'AddTemporaryEntity', [None])
    call(tracker, 'AddTemporaryEntity', [line])
    call(app, 'GetMenuItems', [0])
    call(app, 'GetToolbars', [0])
    call(app, 'GetContextMenuItems')
    call(app, 'GetRecentFiles')
    call(app, 'GetPrintManager')
    pm = call(app, 'GetPrintManager')
    call(pm, 'get_Printer')
    call(pm, 'GetAvailablePrinters')

    saved = call(app, 'RunCommand', ['_QSAVE', True])
    expect('"RunCommand" ["_QSAVE", true]', saved, 'vqRunCommand_Succeeded')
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
