"""Requests that could leave the script server waiting for a user, and the
values LISP gives back, against the running application's script server.
Standard library only.

Usage: e2e_selection_lisp_client.py <handshake port> <request port> <shared text>

- "SelectByPolygon" and "SelectByCrossline" given no coordinates reply false
  at once and select nothing (the set a crossline made stays), and the server
  goes on answering;
- "InvokeLisp" gives each kind of value as its parameter type: integers,
  reals, strings, T and nil written bare or computed, and the entity name
  of "(entlast)" as the handle of the line drawn last;
- a client that goes while its LISP selection waits leaves the program
  answering the next one, which still evaluates LISP;
- "ExitApplication" then ends the program.

Exit code 0 when every step answered as expected, 1 with the steps and their
replies otherwise. With PROBE=1 in the environment every reply is printed.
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


def connect(auth, port, text):
    handshake = jsclient.grant_once_open(auth, text)
    if isinstance(handshake, Exception):
        fail('the script server never answered on port %d (%s)' % (auth, handshake))
    return handshake, jsclient.Connection(port)


def main(argv):
    auth, port, text = int(argv[1]), int(argv[2]), argv[3]
    handshake, conn = connect(auth, port, text)

    def call(owner, function, args=None, on=None):
        raw = (on or conn).call({'functionName': function, 'owner': owner, 'args': args or []}, timeout=60)
        reply = json.loads(raw.decode('utf-8'))
        if PROBE:
            print('%s.%s %s -> %s' % (owner.get('type'), function, json.dumps(args or [])[:120], json.dumps(reply)[:300]))
        return reply

    def expect(what, got, want):
        if got != want:
            FAILURES.append('%s answered %r, not %r' % (what, got, want))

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
    line = call(sketch, 'InsertLine', [0, 0, 0, 10, 0, 0])
    if not isinstance(line, dict) or line.get('type') != 'vqLine':
        fail('"InsertLine" gave %r' % (line,))
    handle = call(doc, 'GetHandleFromObject', [line])
    if not isinstance(handle, str) or not handle:
        fail('"GetHandleFromObject" of the line gave %r' % (handle,))

    # No coordinates: false at once, and the crossline's selection stays.
    manager = call(doc, 'GetSelectionManager')
    expect('"SelectByCrossline" across the line', call(manager, 'SelectByCrossline', [[5, -1, 0, 5, 1, 0]]), True)
    empty = [
        ('SelectByCrossline', [[]]),
        ('SelectByPolygon', [[], False]),
        ('SelectByPolygon', [[], True]),
    ]
    for function, args in empty:
        what = '"%s" %s' % (function, json.dumps(args))
        expect(what, call(manager, function, args), False)
        expect('the selection after ' + what, call(manager, 'GetSelectedObjectCount', ['vqSelectionSetType_Previous']), 1)

    # Each kind of LISP value as its parameter type and value.
    kinds = [
        ('(+ 40 2)', 'vqLispParameterType_Integer', 'GetInteger', 42),
        ('42', 'vqLispParameterType_Integer', 'GetInteger', 42),
        ('  -7 ', 'vqLispParameterType_Integer', 'GetInteger', -7),
        ('2.5', 'vqLispParameterType_Double', 'GetDouble', 2.5),
        ('(* 1.0 2.5)', 'vqLispParameterType_Double', 'GetDouble', 2.5),
        ('"hello"', 'vqLispParameterType_String', 'GetString', 'hello'),
        ('(strcat "a" "b")', 'vqLispParameterType_String', 'GetString', 'ab'),
        ('T', 'vqLispParameterType_True', None, None),
        ('(= 1 1)', 'vqLispParameterType_True', None, None),
        ('nil', 'vqLispParameterType_Nil', None, None),
        ('(entlast)', 'vqLispParameterType_Handle', 'GetHandle', handle),
        ('(list 1.0 2.0 3.0)', 'vqLispParameterType_Point', None, None),
    ]
    for expression, kind, getter, value in kinds:
        result = call(doc, 'InvokeLisp', [expression])
        if not isinstance(result, dict) or result.get('type') != 'vqLispParameter':
            FAILURES.append('"InvokeLisp" %r gave %r' % (expression, result))
            continue
        expect('the type of %r' % expression, call(result, 'get_Type'), kind)
        if getter:
            got = call(result, getter)
            if getter == 'GetHandle' and isinstance(got, str):
                got = got.upper()
                value = value.upper()
            expect('%s of %r' % (getter, expression), got, value)

    # The client goes while its LISP selection waits for a user.
    conn.send({'functionName': 'InvokeLisp', 'owner': doc, 'args': ['(ssget)']})
    time.sleep(1.0)
    conn.close()
    handshake.close()
    handshake, conn = connect(auth, port, text)
    app = call({'type': 'jsScriptManager'}, 'getApplication')
    version = call(app, 'GetVersion')
    if not isinstance(version, str) or not version:
        fail('"GetVersion" of the next client answered %r' % (version,))
    doc = call(app, 'GetActiveDocument')
    result = call(doc, 'InvokeLisp', ['(+ 1 2)'])
    expect('"GetInteger" of (+ 1 2) after the abandoned selection',
           call(result, 'GetInteger') if isinstance(result, dict) else result, 3)

    if FAILURES:
        print('FAIL:\n' + '\n'.join(FAILURES))
        return 1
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
        print('FAIL: the conversation broke off: %s' % e)
        if FAILURES:
            print('\n'.join(FAILURES))
        sys.exit(1)
