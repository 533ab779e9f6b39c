"""Erased dimensions over the wire, against the running application's script
server. Standard library only.

Usage: e2e_erased_dimensions_client.py <handshake port> <request port> <shared text>

A dimension of every kind is inserted through the sketch manager and each of
its own readers is asked; the dimension is then erased through its general
view, and every reader must still answer what it answered before (the stored
points, angles and flags), as must the general view's readers of the text
position and the elevation.

Exit code 0 when every reader answered the same, 1 with the differences
otherwise. With PROBE=1 in the environment every reply is printed.
"""
import json
import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import jsclient  # noqa: E402

PROBE = os.environ.get('PROBE') == '1'

# The readers of each kind, as the wire names them.
READERS = {
    'vqAlignedDimension': ['GetExtensionLine1Point', 'GetExtensionLine2Point', 'GetDimensionLinePoint',
                           'get_ObliquingAngle'],
    'vqRotatedDimension': ['GetExtensionLine1Point', 'GetExtensionLine2Point', 'GetDimensionLinePoint',
                           'get_Rotation', 'get_ObliquingAngle'],
    'vqAngularDimension': ['get_Type', 'GetArcPoint', 'GetLine1Point', 'GetLine2Point', 'GetCenterPoint'],
    'vqArcLengthDimension': ['GetArcPoint', 'GetExtensionLine1Point', 'GetExtensionLine2Point', 'GetCenterPoint',
                             'get_HasLeader', 'get_ArcSymbolType', 'get_IsPartial'],
    'vqDiameterDimension': ['GetDefiningPoint', 'GetFarDefiningPoint', 'get_LeaderLength'],
    'vqRadialDimension': ['GetDefiningPoint', 'GetCenterPoint', 'get_LeaderLength'],
    'vqJoggedDimension': ['GetChordPoint', 'GetCenterPoint', 'GetOverrideCenterPoint', 'GetJogPoint',
                          'get_JogAngle'],
    'vqOrdinateDimension': ['GetFeaturePoint', 'GetLeaderPoint', 'GetOriginPoint', 'get_Measure'],
}
GENERAL = ['GetTextPosition', 'get_Elevation', 'get_Layer']


def fail(why):
    print('FAIL: ' + why)
    sys.exit(1)


def connect(auth, port, text):
    handshake = jsclient.grant_once_open(auth, text)
    if isinstance(handshake, Exception):
        fail('the script server never answered on port %d (%s)' % (auth, handshake))
    return handshake, jsclient.Connection(port)


def main(argv):
    auth, port, text = int(argv[1]), int(argv[2]), argv[3]
    handshake, conn = connect(auth, port, text)

    def call(owner, function, args=None):
        raw = conn.call({'functionName': function, 'owner': owner, 'args': args or []}, timeout=60)
        reply = json.loads(raw.decode('utf-8'))
        if PROBE:
            print('%s.%s %s -> %s' % (owner.get('type'), function, json.dumps(args or [])[:120], json.dumps(reply)[:300]))
        return reply

    app = call({'type': 'jsScriptManager'}, 'getApplication')
    doc = None
    deadline = time.monotonic() + 30
    while doc is None and time.monotonic() < deadline:
        doc = call(app, 'GetActiveDocument')
        if doc is None:
            time.sleep(0.2)
    if doc is None:
        fail('no active document')
    sketch = call(call(doc, 'GetModel'), 'GetSketchManager')
    circle = call(sketch, 'InsertCircle', [100, 0, 0, 5])
    arc = call(sketch, 'InsertArc', [40, 0, 0, 5, 0, 1.5707963267948966])
    made = [
        ('aligned', call(sketch, 'InsertAlignedDimension', [[1, 20, 0], [11, 20, 0], [6, 24, 0], ''])),
        ('rotated', call(sketch, 'InsertRotatedDimension', [[1, 0, 0], [11, 0, 0], [6, 5, 0], '', 0.25])),
        ('linear', call(sketch, 'InsertLinearDimension', [[0, 30, 0], [10, 30, 0], [5, 35, 0], ''])),
        ('angular', call(sketch, 'InsertAngularDimension3Point', [[0, 40, 0], [10, 40, 0], [0, 50, 0], [5, 45, 0], ''])),
        ('arc length', call(sketch, 'InsertArcLengthDimension', [arc, [45, 5, 0], ''])),
        ('diameter', call(sketch, 'InsertDiameterDimensionCircle', [circle, [104, 3, 0], ''])),
        ('radial', call(sketch, 'InsertRadialDimensionCircle', [circle, [103, 4, 0], ''])),
        ('jogged', call(sketch, 'InsertJoggedDimensionCircle', [circle, [110, 10, 0], [106, 6, 0], [104, 4, 0], ''])),
        ('ordinate', call(sketch, 'InsertOrdinateDimension', [[3, 4, 0], [4, 6, 0], '', 'vqOrdinateDimensionMeasure_UseXAxis'])),
    ]
    differences = []
    for name, dim in made:
        if not isinstance(dim, dict) or dim.get('type') not in READERS:
            fail('the %s dimension was not made: %r' % (name, dim))
        if dim['type'] in ('vqAlignedDimension', 'vqRotatedDimension'):
            # An angle that cannot be mistaken for a reader's starting value.
            call(dim, 'put_ObliquingAngle', [0.5])
        general = call(dim, 'GetGeneralDimension')
        before = [call(dim, r) for r in READERS[dim['type']]] + [call(general, r) for r in GENERAL]
        if call(general, 'put_Erased', [True]) is not None or call(general, 'get_Erased') is not True:
            fail('the %s dimension was not erased' % name)
        after = [call(dim, r) for r in READERS[dim['type']]] + [call(general, r) for r in GENERAL]
        for reader, was, now in zip(READERS[dim['type']] + GENERAL, before, after):
            if was != now:
                differences.append('%s %s: %r live, %r erased' % (name, reader, was, now))
    call(app, 'ExitApplication')
    if differences:
        print('\n'.join(differences))
        return 1
    print('every reader of the erased dimensions answered as before')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
