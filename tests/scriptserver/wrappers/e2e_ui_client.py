"""The end-to-end script of commands, the command line, the user interface,
options, support files, printing, LISP, selection, highlighting, the
document's command options and units, custom data, dictionaries, block
definitions and coordinate systems: against the running application's
script server, each step's reply checked, then the drawing saved under the
given name (e2e_ui_check_drawing.py reads it). Standard library only (the
handshake and request helpers of ../jsclient.py).

Usage: e2e_ui_client.py <handshake port> <request port> <shared text> <home> <drawing to save>

Exit code 0 when every step answered as expected, 77 with a line "SKIP: ..."
when the script server never opened, 1 with the step and its reply otherwise.
"""
import json
import os
import socket
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import jsclient  # noqa: E402

ADDIN = '{5d7c1a40-3b7e-4c1e-9d62-6a1f0e2b7c11}'


def skip(why):
    print('SKIP: ' + why)
    sys.exit(77)


def fail(why):
    print('FAIL: ' + why)
    sys.exit(1)


def argument_error(owner, function, index, name, word):
    return {'message': '%s.%s: arguments[%d], %s, should be type %s' % (owner, function, index, name, word),
            'name': 'vqJServerError'}


def path_error(owner, function, index, name):
    return {'message': '%s.%s: arguments[%d], %s, path not allowed' % (owner, function, index, name),
            'name': 'vqJServerError'}


def main(argv):
    auth, port, text, home, saved = int(argv[1]), int(argv[2]), argv[3], argv[4], argv[5]
    deadline = time.monotonic() + 20
    handshake = None
    while handshake is None:
        try:
            handshake = jsclient.grant(auth, text)
        except (OSError, AssertionError) as e:
            if time.monotonic() > deadline:
                skip('the script server never opened its handshake port %d (%s): the add-in did not connect' % (auth, e))
            time.sleep(0.2)
    conn = jsclient.Connection(port)

    def call(owner, function, args=None):
        request = {'functionName': function, 'owner': owner, 'args': args or []}
        return json.loads(conn.call(request, timeout=60).decode('utf-8'))

    def expect(owner, function, args, wanted, what=None):
        got = call(owner, function, args)
        if got != wanted:
            fail('%s %s %s answered %r, not %r' % (what or owner.get('type'), function, json.dumps(args), got, wanted))
        return got

    def obj(owner, function, args, kind):
        got = call(owner, function, args)
        if not isinstance(got, dict) or got.get('type') != kind:
            fail('%s %s %s answered %r, not a %s' % (owner.get('type'), function, json.dumps(args), got, kind))
        return got

    app = obj({'type': 'jsScriptManager'}, 'getApplication', [], 'vqApplication')
    doc = call(app, 'GetActiveDocument')
    deadline = time.monotonic() + 30
    while doc is None and time.monotonic() < deadline:
        time.sleep(0.2)
        doc = call(app, 'GetActiveDocument')
    if doc is None:
        fail('"GetActiveDocument" stayed null')

    # a command of the add-in, its last error a combination of two
    made = call(app, 'CreateCommand', [ADDIN, 'W324CMD'])
    if not isinstance(made, dict) or made.get('Error') != 'vqCreateCommand_Succeeded' or \
            made.get('Cmd', {}).get('type') != 'vqCommand':
        fail('"CreateCommand" answered %r' % (made,))
    cmd = made['Cmd']
    expect(cmd, 'put_LastError', ['vqRunCommand_InvalidCommand;vqRunCommand_Canceled'], None)
    # 1 | 2 is no one name's value: it comes back as the empty text
    expect(cmd, 'get_LastError', [], '')
    expect(cmd, 'put_LastError', ['vqRunCommand_Canceled'], None)
    expect(cmd, 'get_LastError', [], 'vqRunCommand_Canceled')
    # a name the class lacks: the server names the function it doesn't know
    expect(cmd, 'get_Name', [], {'message': 'vqCommand.get_Name: no such function', 'name': 'vqJServerError'})

    # a user command, a menu, an item asked for with four arguments
    made = call(app, 'CreateUserCommand', [ADDIN, 'W324UC', '_LINE', 'draws a line', '', '', 'vqUIState_Document'])
    if not isinstance(made, dict) or made.get('Cmd', {}).get('type') != 'vqUserCommand':
        fail('"CreateUserCommand" answered %r' % (made,))
    menu = obj(app, 'AddMenu', [ADDIN, 'vqUIState_Document', 1, 'W324 Menu'], 'vqMenuItem')
    expect(menu, 'InsertMenuItem', [ADDIN, 'vqMenuItemType_UserCommand', 1, 'Line'],
           argument_error('vqMenuItem', 'InsertMenuItem', 4, 'UserCmdID', 'String'))

    # options: 70000 cut to 16 bits is 4464, which the cursor size refuses
    options = obj(app, 'GetApplicationOptions', [], 'vqApplicationOptions')
    expect(options, 'SetApplicationOptionInt16', ['vqApplicationOptionInt16_SetPntrSz', 70000],
           'vqSetApplicationOptionResult_InvalidValue')
    expect(options, 'GetApplicationOptionBool', ['vqApplicationOptionInt16_SetPntrSz'],
           argument_error('vqApplicationOptions', 'GetApplicationOptionBool', 0, 'Var', 'String'))

    # support folders and the print orientation
    folders = [os.path.join(home, 'support-a'), os.path.join(home, 'support-b')]
    for f in folders:
        os.makedirs(f, exist_ok=True)
    files = obj(app, 'GetSystemFiles', [], 'vqSystemFiles')
    expect(files, 'put_SupportPaths', [folders], None)
    got = call(files, 'get_SupportPaths')
    if not isinstance(got, list) or [p.rstrip('/') for p in got] != folders:
        fail('"get_SupportPaths" answered %r, not %r' % (got, folders))
    printer = obj(app, 'GetPrintManager', [], 'vqPrintManager')
    expect(printer, 'put_Orientation', ['vqPrintOrientation_Portrait;vqPrintOrientation_Landscape'], None)
    expect(printer, 'get_Orientation', [], 'vqPrintOrientation_Landscape')

    # where the application would write outside the home folder: refused
    refused = '/etc/w324-print-%d.pdf' % os.getpid()
    expect(printer, 'PrintOut', [1, refused], path_error('vqPrintManager', 'PrintOut', 1, 'FileName'))
    if os.path.exists(refused):
        fail('"PrintOut" wrote %s' % refused)
    macros = obj(app, 'GetMacroManager', [], 'vqMacroManager')
    before = call(macros, 'get_SavePath')
    expect(macros, 'put_SavePath', ['/etc'], path_error('vqMacroManager', 'put_SavePath', 0, 'NewVal'))
    expect(macros, 'get_SavePath', [], before)

    # LISP, the selection filter, an empty selection
    value = obj(doc, 'InvokeLisp', ['(+ 1 2)'], 'vqLispParameter')
    expect(value, 'GetInteger', [], 3)
    # a LISP function without a name is refused, and says so
    expect(doc, 'CreateLispFunction', [ADDIN, ''], {'Error': ''})
    made = call(doc, 'CreateLispFunction', [ADDIN, 'w324fn'])
    if not isinstance(made, dict) or made.get('Error') != 'vqCreateCommand_Succeeded' or \
            made.get('LispFunction', {}).get('type') != 'vqLispFunction':
        fail('"CreateLispFunction" answered %r' % (made,))
    expect(made['LispFunction'], 'GetName', [], 'w324fn')
    again = call(doc, 'CreateLispFunction', [ADDIN, 'W324FN'])
    if not isinstance(again, dict) or again.get('Error') != 'vqCreateCommand_CommandNameExisted':
        fail('a second "CreateLispFunction" of the name answered %r' % (again,))
    selection = obj(doc, 'GetSelectionManager', [], 'vqSelectionManager')
    filt = obj(selection, 'GetSelectionFilter', [], 'vqSelectionFilter')
    expect(filt, 'AddEntityType', ['vqLine'], argument_error('vqSelectionFilter', 'AddEntityType', 0, 'EntityType', 'String'))
    expect(selection, 'GetSelectedObjects', ['vqSelectionSetType_Current'], {'EntitiesArray': [], 'EntityTypeLongArray': []})

    # a highlighted line, the main window's frame
    model = obj(doc, 'GetModel', [], 'vqModel')
    sketch = obj(model, 'GetSketchManager', [], 'vqSketchManager')
    line = obj(sketch, 'InsertLine', [0, 0, 0, 10, 0, 0], 'vqLine')
    highlight = obj(doc, 'CreateHighlightSet', [[line]], 'vqHighlightSet')
    got = call(highlight, 'GetEntities')
    if not isinstance(got, dict) or got.get('EntityTypeLongArray') != [21] or \
            [e.get('type') for e in got.get('EntitiesArray', [])] != ['vqLine']:
        fail('the highlight set\'s "GetEntities" answered %r' % (got,))
    window = obj(app, 'GetMainWindow', [], 'vqVQWindow')
    # no native windows offscreen: no handle
    expect(app, 'GetHWND', [], 0)
    expect(window, 'GetHWND', [], {'HWND': 0})
    got = call(window, 'GetFrameSize')
    if not isinstance(got, dict) or sorted(got) != ['Height', 'Width'] or not all(isinstance(v, int) for v in got.values()):
        fail('"GetFrameSize" answered %r' % (got,))

    # command options and units, saved with the drawing
    success = {'Result': 'vqSetCommandOptionResult_Success'}
    expect(doc, 'SetCommandOptionInt16', ['vqCommandOptionInt16_SetActLClr', 1], success)
    expect(doc, 'SetCommandOptionInt16', ['vqCommandOptionInt16_SetActLClr', 70000],
           {'Result': 'vqSetCommandOptionResult_InvalidValue'})
    expect(doc, 'GetCommandOptionInt16', ['vqCommandOptionInt16_SetActLClr'],
           {'Result': 'vqGetCommandOptionResult_Success', 'Value': 1})
    expect(doc, 'SetCommandOptionDouble', ['vqCommandOptionDouble_SetDmTxtHt', 0.35], success)
    expect(doc, 'SetCommandOptionPoint3D', ['vqCommandOptionPoint3d_SetBase', 5, 6, 7], success)
    expect(doc, 'put_ScaleUnit', ['vqScaleUnit_Millimeters'], None)
    expect(doc, 'get_ScaleUnit', [], 'vqScaleUnit_Millimeters')

    # custom data of the line: a 16-bit item given a value too wide keeps its low 16 bits
    data = obj(line, 'GetCustomData', ['W324APP'], 'vqCustomData')
    expect(data, 'InsertStringData', [0, 1000, 'hello'], None)
    expect(data, 'InsertInteger16Data', [1, 1070, 7], None)
    expect(data, 'SetInteger16Data', [1, 70000], None)
    expect(data, 'GetInteger16Data', [1], {'Value': 4464})
    expect(data, 'InsertStringData', [5, 1000, 'past the end'], None)
    expect(data, 'GetDataCount', [], 2)
    expect(line, 'SetCustomData', ['W324APP', data], None)

    # dictionaries
    root = obj(doc, 'GetNamedObjectsDictionary', [], 'vqDictionary')
    obj(root, 'CreateDictionary', ['W324DICT'], 'vqDictionary')
    expect(root, 'CreateDictionary', ['a|b'], None)
    expect(root, 'GetEntry', ['no-such'], {'ObjType': 'vqObjectUndefinedType'})

    # a block definition of a circle, in meters
    circle = obj(sketch, 'InsertCircle', [3, 4, 0, 2], 'vqCircle')
    block = obj(doc, 'CreateBlockDefinition', ['W324BLK', 'a circle', 0, 0, 0, [22], [circle],
                                               'vqBlockDefinitionEntities_PreserveAsSeparateEntities'], 'vqBlockDefinition')
    expect(block, 'put_BlockInsertUnits', ['vqBlockInsertUnits_Meters'], None)
    expect(block, 'get_BlockInsertUnits', [], 'vqBlockInsertUnits_Meters')
    expect(block, 'put_BlockInsertUnits', ['Meters'],
           argument_error('vqBlockDefinition', 'put_BlockInsertUnits', 0, 'NewVal', 'String'))

    # the active coordinate system saved under a name, then the drawing
    systems = obj(doc, 'GetCustomCoordinateSystemManager', [], 'vqCustomCoordinateSystemManager')
    got = call(systems, 'SaveActiveViewAs', ['U1'])
    if not isinstance(got, dict) or got.get('Result') != 'vqCreateObjectResult_Success' or \
            got.get('CustomCoordinateSystem', {}).get('type') != 'vqCustomCoordinateSystem':
        fail('"SaveActiveViewAs" ["U1"] answered %r' % (got,))
    dxf = 'vqDocumentSaveAs_R2010_ASCII_DXF'
    outside = '/etc/w324-save-%d' % os.getpid()
    expect(doc, 'SaveAs2', [outside, dxf, True], path_error('vqDocument', 'SaveAs2', 0, 'Name'))
    for name in (outside, outside + '.dxf'):
        if os.path.exists(name):
            fail('"SaveAs2" wrote %s' % name)
    expect(doc, 'SaveAs2', [saved, dxf], argument_error('vqDocument', 'SaveAs2', 2, 'Overwrite', 'bool'))
    expect(doc, 'SaveAs2', [saved, dxf, True], {'Errors': 'vqDocumentSave_Succeeded'})

    if call(app, 'ExitApplication') is not None:
        fail('"ExitApplication" answered a value')
    conn.close()
    handshake.close()
    print('OK')
    return 0


if __name__ == '__main__':
    try:
        sys.exit(main(sys.argv))
    except (OSError, socket.timeout, AssertionError) as e:
        fail('the conversation broke off: %s' % e)
