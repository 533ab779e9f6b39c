"""Against the running application's script server, with the drawing of every
kind of entity open (tests/VQAPI/API/vqInterface/entities_drawing.py): the
model's GetEntities gives all 22 entities, in order, each as a reference of
its own class. Standard library only (the helpers of ../jsclient.py).

Usage: entities_client.py <handshake port> <request port> <shared text>

Exit code 0 when everything answered as expected, 77 with a line "SKIP: ..."
when the application gives no document yet, 1 with the step and its reply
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

# The type ids and classes of the model's entities, in the drawing's order.
EXPECTED = [
    (23, 'vqCircleArc'), (26, 'vqEllipseArc'), (29, 'vqInfiniteLine'), (28, 'vqRay'), (66, 'vqSpline'),
    (25, 'vqPoint'), (67, 'vqFace'), (68, 'vqSolid'), (111, 'vqTrace'), (27, 'vqPolyLine'),
    (65, 'vqPolyLine3D'), (70, 'vqPolyFaceMesh'), (69, 'vqPolygonMesh'), (30, 'vqNote'), (24, 'vqSimpleNote'),
    (7, 'vqBlockInstance'), (61, 'vqLeader'), (62, 'vqTolerance'), (39, 'vqRichLine'), (71, 'vqHatch'),
    (13, 'vqReferenceImage'), (7, 'vqBlockInstance'),
]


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
                skip('the script server never opened its handshake port %d (%s)' % (auth, e))
            time.sleep(0.2)
    conn = jsclient.Connection(port)

    def call(owner, function, args=None):
        raw = conn.call({'functionName': function, 'owner': owner, 'args': args or []}, timeout=60)
        return json.loads(raw.decode('utf-8'))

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
    sketch = call(model, 'GetSketchManager') if model else None
    if sketch is None:
        fail('no sketch manager: model %r' % (model,))
    entities = call(sketch, 'GetEntities', [{'id': 0, 'macroId': 0, 'type': ''}, []])
    if not isinstance(entities, dict):
        fail('"GetEntities" answered %r' % (entities,))
    types = entities.get('EntityTypeLongArray')
    refs = entities.get('EntitiesArray', [])
    if types != [t for t, _ in EXPECTED]:
        fail('"GetEntities" gave the type ids %r' % (types,))
    if len(refs) != len(EXPECTED):
        fail('"GetEntities" gave %d objects: %r' % (len(refs), refs))
    for i, (ref, (_, kind)) in enumerate(zip(refs, EXPECTED)):
        if not isinstance(ref, dict) or ref.get('type') != kind:
            fail('entity %d is %r, not a reference of %s' % (i, ref, kind))
    # A reference answers as its own class: the simple note its layer.
    layer = call(refs[14], 'get_Layer')
    if layer != '0':
        fail('the simple note\'s "get_Layer" answered %r' % (layer,))
    # The references of a list are held folded until a request names them:
    # as owners and as arguments they answer as those named at once, a
    # released one names nothing, and one never named answers as one named
    # before once their drawing has closed.
    again = call(sketch, 'GetEntities', [{'id': 0, 'macroId': 0, 'type': ''}, []]).get('EntitiesArray', [])
    if len(again) != len(EXPECTED) or [r['id'] for r in again] == [r['id'] for r in refs]:
        fail('a second "GetEntities" gave %r' % (again,))
    group = call(doc, 'CreateGroup', ['', True, '', [again[0], again[1]]])
    grouped = call(group, 'GetEntities') if group else None
    if not grouped or grouped.get('EntityTypeLongArray') != [EXPECTED[0][0], EXPECTED[1][0]]:
        fail('a group of two listed entities holds %r (group %r)' % (grouped, group))
    if call(again[2], 'release') is not None or call(again[2], 'get_Layer') is not None:
        fail('a released reference still answered')
    if call(refs[13], 'get_Layer') != '0':
        fail('the note\'s "get_Layer" did not answer "0"')
    path = call(doc, 'GetPathName')
    if call(app, 'CloseDocument', [path, False]) is not None:
        fail('"CloseDocument" answered a value')
    deadline = time.monotonic() + 10
    while call(app, 'GetActiveDocument') is not None and time.monotonic() < deadline:
        time.sleep(0.1)
    named, folded = call(refs[13], 'get_Layer'), call(again[13], 'get_Layer')
    if named != folded or named == '0':
        fail('after the close the named note answered %r, the one never named %r' % (named, folded))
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
