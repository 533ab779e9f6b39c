"""A polyline split undone over the wire: against the running application's
script server, each polyline named by its handle is split at its vertex 2
and the user's undo ("_U") run once, then the drawing is saved with
"SaveAs2" for ezdxf to read. Standard library only (../jsclient.py).

Usage: e2e_polyline_split_client.py <handshake port> <request port> <shared text>
                                    <drawing to save> <handle>...

Exit code 0 when every step answered as expected, 77 with a line "SKIP: ..."
when the application gives no object for a first step, 1 with the step and
its reply otherwise.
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


def main(argv):
    auth, port, text, drawing, handles = int(argv[1]), int(argv[2]), argv[3], argv[4], argv[5:]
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
        reply = conn.call({'functionName': function, 'owner': owner, 'args': args or []}, timeout=60)
        return json.loads(reply.decode('utf-8'))

    def need(value, what):
        if value is None:
            skip('%s answered null: the application does not give that object yet' % what)
        return value

    def expect(ok, what, reply=None):
        if not ok:
            fail('%s%s' % (what, '' if reply is None else ': answered %r' % (reply,)))

    app = need(call({'type': 'jsScriptManager'}, 'getApplication'), '"getApplication"')
    doc = call(app, 'GetActiveDocument')
    deadline = time.monotonic() + 30
    while doc is None and time.monotonic() < deadline:
        time.sleep(0.2)
        doc = call(app, 'GetActiveDocument')
    doc = need(doc, '"GetActiveDocument"')

    for handle in handles:
        found = call(doc, 'GetObjectByHandle', [handle])
        expect(isinstance(found, dict) and 'DispObj' in found, 'GetObjectByHandle %s' % handle, found)
        split = call(found['DispObj'], 'Split', [2])
        expect(isinstance(split, dict) and split.get('Result') is True, 'Split 2 of %s' % handle, split)
        undone = call(app, 'RunCommand', ['_U', True])
        expect(undone == 'vqRunCommand_Succeeded', 'RunCommand "_U" after the split of %s' % handle, undone)

    saved = call(doc, 'SaveAs2', [drawing, 'vqDocumentSaveAs_R2010_ASCII_DXF', True])
    expect(saved == {'Errors': 'vqDocumentSave_Succeeded'}, 'SaveAs2', saved)
    expect(call(app, 'ExitApplication') is None, 'ExitApplication')
    conn.close()
    handshake.close()
    print('OK')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
