"""The end-to-end script of styles, layers and coordinate systems that a
manager removes while script objects still refer to them, and of the
drawing's layer "0", against the running application's script server.
Standard library only (../jsclient.py).

Usage: e2e_removed_styles_client.py <handshake port> <request port>
                                    <shared text> removed <line-style file to write>
       e2e_removed_styles_client.py <handshake port> <request port>
                                    <shared text> layerzero

"removed": for each kind, two references to one record (the one it was
made or loaded with and one looked up by name) answer as live, the
manager removes the record, and then both answer as gone: "Rename" the
empty text, "get_Handle" and the name the empty text; a reference to
another record of the kind taken before stays live, and a record made
anew under the freed name answers as live.
"layerzero": layer "0" keeps its name; no other layer takes it.

Exit code 0 when every step answered as expected, 77 with a line
"SKIP: ..." when the application gives no object for a first step, 1 with
the step and its reply otherwise.
"""
import json
import os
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


# One row per kind: the document's getter of the manager, how a record of a
# name is made (function, out-value key or None for a plain return), the
# lookup and the remover by name, the functions reading the name and the
# handle (None: the class has none on the wire), and a record of the kind
# that stays (None: none is looked up).
KINDS = [
    ('GetLineStyleManager', ('LoadLineStyle', 'LineStyle'), 'GetLineStyle', 'RemoveLineStyle',
     'get_Name', 'get_Handle', 'Continuous'),
    ('GetRichLineStyleManager', ('CreateRichLineStyle', 'RichLineStyle'), 'GetRichLineStyle', 'RemoveRichLineStyle',
     'get_Name', 'get_Handle', 'Standard'),
    ('GetTextStyleManager', ('CreateTextStyle', 'TextStyle'), 'GetTextStyle', 'RemoveTextStyle',
     'get_Name', 'get_Handle', 'Standard'),
    ('GetTableStyleManager', ('CreateTableStyle', 'TableStyle'), 'GetTableStyle', 'RemoveTableStyle',
     'get_Name', None, 'Standard'),
    ('GetDimensionStyleManager', ('CreateDimensionStyle', 'DimensionStyle'), 'GetDimensionStyle',
     'RemoveDimensionStyle', 'get_Name', 'get_Handle', 'Standard'),
    ('GetLayerManager', ('CreateLayer', 'Layer'), 'GetLayer', 'RemoveLayer', 'get_Name', 'get_Handle', '0'),
    ('GetCustomCoordinateSystemManager', ('SaveActiveViewAs', 'CustomCoordinateSystem'),
     'GetNamedCustomCoordinateSystem', 'RemoveCustomCoordinateSystem', 'GetName', None, None),
]

NAME = 'GONEREC'


def main(argv):
    auth, port, text, mode = int(argv[1]), int(argv[2]), argv[3], argv[4]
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

    def raw(owner, function, args=None):
        return conn.call({'functionName': function, 'owner': owner, 'args': args or []}, timeout=60)

    def call(owner, function, args=None):
        return json.loads(raw(owner, function, args).decode('utf-8'))

    def need(value, what):
        if value is None:
            skip('%s answered null: the application does not give that object yet' % what)
        return value

    def expect(ok, what, reply=None):
        if not ok:
            fail('%s%s' % (what, '' if reply is None else ': answered %r' % (reply,)))

    app = need(call({'type': 'jsScriptManager'}, 'getApplication'), '"getApplication"')

    def done(what):
        print(what)
        expect(call(app, 'ExitApplication') is None, 'ExitApplication')
        conn.close()
        handshake.close()
        return 0

    doc = call(app, 'GetActiveDocument')
    deadline = time.monotonic() + 30
    while doc is None and time.monotonic() < deadline:
        time.sleep(0.2)
        doc = call(app, 'GetActiveDocument')
    doc = need(doc, '"GetActiveDocument"')

    if mode == 'layerzero':
        layers = need(call(doc, 'GetLayerManager'), '"GetLayerManager"')
        zero = need(call(layers, 'GetLayer', ['0']), 'GetLayer "0"')
        got = call(zero, 'Rename', ['zero'])
        expect(got == 'vqCreateObjectResult_Error', 'Rename of layer "0" to "zero"', got)
        expect(call(zero, 'get_Name') == '0', 'layer "0" after the refused rename', call(zero, 'get_Name'))
        expect(call(layers, 'GetLayer', ['zero']) is None, 'a layer "zero" after the refused rename')
        other = call(layers, 'CreateLayer', ['L1'])
        expect(isinstance(other, dict) and other.get('Result') == 'vqCreateObjectResult_Success', 'CreateLayer "L1"',
               other)
        got = call(other['Layer'], 'Rename', ['0'])
        expect(got == 'vqCreateObjectResult_AlreadyExists', 'Rename of "L1" to "0"', got)
        expect(call(other['Layer'], 'get_Name') == 'L1', 'layer "L1" after the refused rename')
        got = call(other['Layer'], 'Rename', ['L2'])
        expect(got == 'vqCreateObjectResult_Success', 'Rename of "L1" to "L2"', got)
        return done('layer "0" kept its name')

    lin = argv[5]
    with open(lin, 'w') as f:
        f.write('*%s,Gone dash __ __\nA,.5,-.25\n' % NAME)
    for getter, (make, key), lookup, remover, name_fn, handle_fn, kept in KINDS:
        what = getter[3:]
        manager = need(call(doc, getter), '"%s"' % getter)
        stays = call(manager, lookup, [kept]) if kept else None
        made = call(manager, make, [NAME, lin] if make == 'LoadLineStyle' else [NAME])
        expect(isinstance(made, dict) and made.get('Result') == 'vqCreateObjectResult_Success' and key in made,
               '%s: %s "%s"' % (what, make, NAME), made)
        first = made[key]
        second = need(call(manager, lookup, [NAME]), '%s: %s "%s"' % (what, lookup, NAME))
        handle = call(first, handle_fn) if handle_fn else None
        if handle_fn:
            expect(isinstance(handle, str) and handle != '', '%s: the live handle' % what, handle)
        expect(call(second, name_fn) == NAME, '%s: the live name' % what, call(second, name_fn))
        got = call(manager, remover, [NAME])
        expect(got is True, '%s: %s "%s"' % (what, remover, NAME), got)
        for ref in (first, second):
            got = call(ref, 'Rename', ['RENAMED'])
            expect(got == '', '%s: Rename on a removed record' % what, got)
            expect(call(ref, name_fn) == '', '%s: the name of a removed record' % what, call(ref, name_fn))
            if handle_fn:
                got = call(ref, handle_fn)
                expect(got == '', '%s: the handle of a removed record' % what, got)
        expect(call(manager, lookup, ['RENAMED']) is None, '%s: a record renamed after its removal' % what)
        expect(call(manager, lookup, [NAME]) is None, '%s: %s after the removal' % (what, lookup))
        if stays is not None:
            expect(call(stays, name_fn) == kept, '%s: another record\'s object after the removal' % what,
                   call(stays, name_fn))
        again = call(manager, make, [NAME, lin] if make == 'LoadLineStyle' else [NAME])
        expect(isinstance(again, dict) and again.get('Result') == 'vqCreateObjectResult_Success' and key in again,
               '%s: %s "%s" again' % (what, make, NAME), again)
        expect(call(again[key], name_fn) == NAME, '%s: the record made anew' % what, call(again[key], name_fn))
        expect(call(first, name_fn) == '', '%s: the removed record\'s object after the new one' % what,
               call(first, name_fn))
        print('%s: removed record answers gone' % what)
    return done('OK')


if __name__ == '__main__':
    sys.exit(main(sys.argv))
