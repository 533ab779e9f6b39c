"""The enumerations end to end: against the running application's script
server, every line weight and every named colour goes into a line and comes
back by name; GetObjectType names object types; OpenDocument2 takes the
interface's own spelling of an encoding and an open option, and names the
argument of every misspelt one. Standard library only (../jsclient.py).

Usage: e2e_enums.py <handshake port> <request port> <shared text>
                    <enumerators.tsv> <drawing to open>

Exit code 0 when every step answered as expected, 77 with a line "SKIP: ..."
when a step's object isn't there yet, 1 with every fault otherwise.
"""
import json
import os
import socket
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import jsclient  # noqa: E402


def skip(why):
    print('SKIP: ' + why)
    sys.exit(77)


def names_of(table, enumeration):
    out = []
    with open(table, encoding='utf-8') as f:
        for line in f:
            cells = line.rstrip('\n').split('\t')
            if len(cells) == 3 and cells[0] == enumeration:
                out.append(cells[1])
    return out


def main(argv):
    auth, port, text, table, drawing = int(argv[1]), int(argv[2]), argv[3], argv[4], argv[5]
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
        raw = conn.call({'functionName': function, 'owner': owner, 'args': args or []}, timeout=60)
        return json.loads(raw.decode('utf-8'))

    def need(value, what):
        if value is None:
            skip('%s answered null: the application does not give that object yet' % what)
        return value

    app = need(call({'type': 'jsScriptManager'}, 'getApplication'), '"getApplication"')
    doc = call(app, 'GetActiveDocument')
    deadline = time.monotonic() + 30
    while doc is None and time.monotonic() < deadline:
        time.sleep(0.2)
        doc = call(app, 'GetActiveDocument')
    doc = need(doc, '"GetActiveDocument"')
    model = need(call(doc, 'GetModel'), '"GetModel"')
    sketch = need(call(model, 'GetSketchManager'), '"GetSketchManager"')
    line = need(call(sketch, 'InsertLine', [0, 0, 0, 10, 0, 0]), '"InsertLine"')

    weights = names_of(table, 'vqLineWeight_e')
    if len(weights) != 27:
        faults.append('%d line-weight names in the catalogue' % len(weights))
    for name in weights:
        put = call(line, 'put_LineWeight', [name])
        got = call(line, 'get_LineWeight')
        if put is not None or got != name:
            faults.append('line weight %s: put answered %r, get %r' % (name, put, got))

    colours = names_of(table, 'vqNamedColor_e')
    if len(colours) != 9:
        faults.append('%d named colours in the catalogue' % len(colours))
    for name in colours:
        colour = call(app, 'GetNamedColor', [name])
        if not isinstance(colour, dict) or colour.get('type') != 'vqColor':
            faults.append('GetNamedColor %s answered %r' % (name, colour))
            continue
        direct = call(colour, 'GetNamedColor')
        put = call(line, 'put_Color', [colour])
        back = call(line, 'get_Color')
        drawn = call(back, 'GetNamedColor') if isinstance(back, dict) else back
        if direct != name or put is not None or drawn != name:
            faults.append('named colour %s: the colour says %r, put answered %r, the line gives %r'
                          % (name, direct, put, drawn))

    layers = need(call(doc, 'GetLayerManager'), '"GetLayerManager"')
    for obj, expected in ((line, 'vqLineType'), (layers, 'vqLayerManagerType'), (model, 'vqModelType'),
                          (app, 'vqApplicationType')):
        got = call(app, 'GetObjectType', [obj])
        if got != expected:
            faults.append('GetObjectType of a %s answered %r, not %r' % (obj.get('type'), got, expected))

    opened = call(app, 'OpenDocument2', [drawing, 'vqDocumentOpen_Encoding', 'vqEncoding_vqEncoding_CP_ASCII'])
    if not isinstance(opened, dict) or opened.get('type') != 'vqDocument':
        faults.append('OpenDocument2 with the interface\'s names answered %r' % (opened,))

    refused = (
        (app, 'OpenDocument2', [drawing, 'vqDocumentOpen_Encoding', 'vqEncoding_CP_ASCII'],
         'vqApplication.OpenDocument2: arguments[2], EncodingId, should be type String'),
        (app, 'OpenDocument2', [drawing, 'vqDocumentOpenOption_ReadOnly', 'vqEncoding_Default'],
         'vqApplication.OpenDocument2: arguments[1], Option, should be type String'),
        (sketch, 'InsertTable', [0, 10, 2, 3, 1, 4, 'vqTableCellType_title', 'vqTableCellType_Header',
                                 'vqTableCellType_Data'],
         'vqSketchManager.InsertTable: arguments[6], FirstRowStyle, should be type String'),
        (model, 'InsertViewTiles', ['vqviewtilesmode_1', 'vqViewTilesApplyTo_Display'],
         'vqModel.InsertViewTiles: arguments[0], Mode, should be type String'),
    )
    for owner, function, args, message in refused:
        got = call(owner, function, args)
        if got != {'name': 'vqJServerError', 'message': message}:
            faults.append('%s %r answered %r, not the argument error %r' % (function, args, got, message))

    if call(app, 'ExitApplication') is not None:
        faults.append('"ExitApplication" answered a value')
    conn.close()
    handshake.close()
    for f in faults:
        print('FAIL: ' + f)
    if not faults:
        print('OK')
    return 1 if faults else 0


if __name__ == '__main__':
    try:
        sys.exit(main(sys.argv))
    except (OSError, socket.timeout, AssertionError) as e:
        print('FAIL: the conversation broke off: %s' % e)
        sys.exit(1)
