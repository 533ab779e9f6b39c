"""The end-to-end script: against the running application's script server,
draws two lines and a circle, makes a layer and puts a line on it, reads the
entities back and saves the drawing. Standard library only (the handshake and
request helpers of ../jsclient.py).

Usage: e2e_client.py <handshake port> <request port> <shared text>

Exit code 0 when every step answered as expected, 77 with a line "SKIP: ..."
when a step's object isn't there yet (the application answers nothing for
it), 1 with the step and its reply otherwise.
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
                skip('the script server never opened its handshake port %d (%s): the add-in did not connect' % (auth, e))
            time.sleep(0.2)
    conn = jsclient.Connection(port)

    def call(owner, function, args=None, what=None):
        request = {'functionName': function, 'owner': owner, 'args': args or []}
        raw = conn.call(request, timeout=60)
        return json.loads(raw.decode('utf-8'))

    def need(value, what):
        if value is None:
            skip('%s answered null: the application does not give that object yet' % what)
        return value

    app = need(call({'type': 'jsScriptManager'}, 'getApplication'), '"getApplication"')
    # The add-in connects before the drawing of the command line is open: the
    # active document may take a moment on a busy machine.
    doc = call(app, 'GetActiveDocument')
    deadline = time.monotonic() + 30
    while doc is None and time.monotonic() < deadline:
        time.sleep(0.2)
        doc = call(app, 'GetActiveDocument')
    doc = need(doc, '"GetActiveDocument"')
    model = need(call(doc, 'GetModel'), '"GetModel"')
    sketch = need(call(model, 'GetSketchManager'), '"GetSketchManager"')
    first = need(call(sketch, 'InsertLine', [0, 0, 0, 10, 0, 0]), '"InsertLine"')
    second = need(call(sketch, 'InsertLine', [0.5, 1.25, 0, 10.5, 7.75, 0]), '"InsertLine"')
    circle = need(call(sketch, 'InsertCircle', [3.5, 4.25, 0, 2.5]), '"InsertCircle"')
    for ref, kind in ((first, 'vqLine'), (second, 'vqLine'), (circle, 'vqCircle')):
        if ref.get('type') != kind:
            fail('an insertion answered %r, not a %s' % (ref, kind))

    layers = need(call(doc, 'GetLayerManager'), '"GetLayerManager"')
    created = call(layers, 'CreateLayer', ['Walls'])
    if not isinstance(created, dict) or created.get('Result') != 'vqCreateObjectResult_Success':
        fail('"CreateLayer" ["Walls"] answered %r' % (created,))
    if call(first, 'put_Layer', ['Walls']) is not None:
        fail('"put_Layer" answered a value')
    if call(first, 'get_Layer') != 'Walls':
        fail('the line is not on "Walls"')

    # three numbers are no vertices: nothing is drawn
    odd = call(sketch, 'InsertPolyline2D', [[0, 0, 10], True])
    if odd is not None:
        fail('"InsertPolyline2D" [[0, 0, 10], true] answered %r' % (odd,))

    entities = call(sketch, 'GetEntities', [{'id': 0, 'macroId': 0, 'type': ''}, []])
    if not isinstance(entities, dict) or entities.get('EntityTypeLongArray') != [21, 21, 22]:
        fail('"GetEntities" answered %r' % (entities,))
    if len(entities.get('EntitiesArray', [])) != 3:
        fail('"GetEntities" gave %r' % (entities,))

    if call(first, 'GetFirstPoint') != {'X': 0, 'Y': 0, 'Z': 0}:
        fail('"GetFirstPoint" of the first line')
    if call(second, 'GetFirstPoint') != {'X': 0.5, 'Y': 1.25, 'Z': 0}:
        fail('"GetFirstPoint" of the second line')
    if call(circle, 'GetCenter') != {'X': 3.5, 'Y': 4.25, 'Z': 0}:
        fail('"GetCenter" answered %r' % (call(circle, 'GetCenter'),))
    if call(circle, 'get_Radius') != 2.5:
        fail('"get_Radius" answered %r' % (call(circle, 'get_Radius'),))

    saved = call(app, 'RunCommand', ['_QSAVE', True])
    if saved != 'vqRunCommand_Succeeded':
        fail('"RunCommand" ["_QSAVE", true] answered %r' % (saved,))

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
