#!/usr/bin/python3
"""Scenarios of the script server protocol, run by the protocol tests
against a script server in the test program:

    protocol_cases.py <case> --auth PORT --request PORT --default TEXT [--text TEXT] [--http PORT]

(--http: the port of a vqHttpApiService in front of the script server.)

Exits 0 when the scenario holds, 1 with a message when it doesn't."""
import argparse
import http.client
import json
import re
import socket
import sys
import time

sys.dont_write_bytecode = True
import jsclient  # noqa: E402
from jsclient import Connection, Handshake, get_application, grant, request  # noqa: E402

REFERENCE = re.compile(rb'^\{"id":([0-9]+),"macroId":([0-9]+),"type":"vqApplication"\}$')
DEPTH_ERROR = b'{"message":"request nested too deeply","name":"vqJServerError"}'
SIZE_ERROR = b'{"message":"request too large","name":"vqJServerError"}'
NUL_ERROR = b'{"message":"request holds a NUL byte","name":"vqJServerError"}'


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def application(conn):
    raw = conn.call(get_application())
    m = REFERENCE.match(raw)
    check(m, 'getApplication answered %r' % raw)
    ref = json.loads(raw)
    check(0 < ref['id'] < 2 ** 31 and 0 < ref['macroId'] < 2 ** 31, 'ids out of range: %r' % raw)
    return ref


def case_grant(a):
    grant(a.auth)


def case_handshake_forms(a):
    h = Handshake(a.auth)
    hexed = jsclient.digest(jsclient.DEFAULT_TEXT, h.salt).hex().encode('ascii')
    check(len(hexed) == 32, 'hex form')
    check(h.answer(hexed) == 'Denied', 'the hexadecimal digest was not denied')
    check(h.answer(jsclient.digest(jsclient.DEFAULT_TEXT, h.salt)[:15]) == 'Denied', 'a short digest was not denied')
    check(Handshake(a.auth).salt != h.salt, 'two connections were sent the same salt')
    check(h.prove() == 'Granted', 'the raw digest after a denial was not granted')
    conn = Connection(a.request)
    ref = application(conn)
    for _ in range(2):
        raw = conn.call(request('releaseAll', ref))
        check(raw == b'null', 'releaseAll answered %r' % raw)


def case_shared_text(a):
    h = Handshake(a.auth)
    check(h.prove() == 'Denied', 'the built-in text passed although another is set')
    check(h.prove(a.text) == 'Granted', 'the configured text was not granted')


def case_before_grant(a):
    try:
        socket.create_connection((jsclient.HOST, a.request), timeout=5).close()
    except ConnectionRefusedError:
        return
    raise AssertionError('the request port accepted a connection before any grant')


def case_one_connection_per_grant(a):
    grant(a.auth)
    first = Connection(a.request)
    application(first)
    second = Connection(a.request)
    check(second.closed_without_reply(), 'a second connection on one grant was not closed')
    application(first)
    first.close()
    third = Connection(a.request)
    check(third.closed_without_reply(), 'a connection after the admitted one closed was not closed')


def case_framing(a):
    grant(a.auth)
    conn = Connection(a.request)
    # Two requests in one write: two replies, in order.
    body = json.dumps(get_application()).encode()
    conn.send(body + body)
    one, two = json.loads(conn.reply()), json.loads(conn.reply())
    check(one['macroId'] != two['macroId'], 'two requests in one write opened one depot')
    # A string holding "{" ends with its object.
    started = time.monotonic()
    raw = conn.call(b'{"functionName":"{","owner":{"type":"jsScriptManager"},"args":[]}', timeout=5)
    check(raw == no_such_function('jsScriptManager', '{') and time.monotonic() - started < 1.5,
          'a brace in a string held the request back: %r' % raw)
    # A request split 2 s apart: joined, answered once.
    conn.send(body[:20])
    time.sleep(2)
    conn.send(body[20:])
    REFERENCE.match(conn.reply()) or check(False, 'the split request was not answered')
    check(conn.quiet(0.5), 'a split request was answered twice')
    # White space between requests belongs to none.
    conn.send(b'\r\n  ' + body + b'\n')
    REFERENCE.match(conn.reply()) or check(False, 'a request in white space was not answered')
    check(conn.quiet(0.5), 'white space after a request was answered')


def no_such_function(owner_type, function):
    return ('{"message":"%s.%s: no such function","name":"vqJServerError"}' % (owner_type, function)).encode()


def no_such_functions(conn, ref):
    """Functions the class doesn't have, names exact with case: the error."""
    for owner, function in ((ref, 'jsNoSuchFunction'), (ref, 'ReleaseAll'), ({'type': 'jsScriptManager'}, 'getapplication')):
        raw = conn.call(request(function, owner))
        check(raw == no_such_function(owner['type'], function), '%s answered %r' % (function, raw))


def case_null_replies(a):
    grant(a.auth)
    grant(a.auth)
    mine = Connection(a.request)
    other = Connection(a.request)
    ref = application(mine)
    wrong_case = dict(ref, type='VQApplication')
    for raw_request in (b'not json', b'[]', json.dumps(request('jsTestEcho', wrong_case)).encode()):
        raw = mine.call(raw_request)
        check(raw == b'null', '%r answered %r' % (raw_request, raw))
    no_such_functions(mine, ref)
    raw = other.call(request('jsTestEcho', ref, [1]))
    check(raw == b'null', "another connection's depot answered %r" % raw)
    raw = other.call(request('releaseAll', ref))
    check(raw == b'null', "releaseAll of another connection's depot answered %r" % raw)
    raw = mine.call(request('jsTestEcho', ref, [1]))
    check(raw == b'[1]', 'the depot did not survive the other connection: %r' % raw)


def case_application_null_replies(a):
    """The null rows against the application itself, whose classes answer
    only the functions they have: a function it lacks is the error."""
    grant(a.auth)
    grant(a.auth)
    mine = Connection(a.request)
    other = Connection(a.request)
    ref = application(mine)
    wrong_case = dict(ref, type='VQApplication')
    for raw_request in (b'not json', b'[]', json.dumps(request('release', wrong_case)).encode()):
        raw = mine.call(raw_request)
        check(raw == b'null', '%r answered %r' % (raw_request, raw))
    no_such_functions(mine, ref)
    for function in ('release', 'releaseAll'):
        raw = other.call(request(function, ref))
        check(raw == b'null', "%s of another connection's depot answered %r" % (function, raw))
    for _ in range(2):
        raw = mine.call(request('releaseAll', ref))
        check(raw == b'null', 'releaseAll answered %r' % raw)
    application(mine)


def case_limits(a):
    grant(a.auth)
    conn = Connection(a.request)
    conn.send(b'[' * 100000 + b']' * 100000)
    raw = conn.reply()
    check(raw == DEPTH_ERROR, '100,000 nested arrays answered %r' % raw[:200])
    application(conn)  # the connection goes on
    grant(a.auth)
    big = Connection(a.request, timeout=60)
    big.send(b'{"functionName":"' + b'a' * (65 * 1024 * 1024) + b'"}')
    raw = big.reply(timeout=60)
    check(raw == SIZE_ERROR, '65 MiB answered %r' % raw[:200])
    check(big.closed_without_reply(timeout=20), 'the oversized stream was not closed')
    application(conn)  # the server runs on
    grant(a.auth)
    application(Connection(a.request))


def case_nul(a):
    """A NUL byte ends the stream: what was complete before it is answered,
    then the error, then the connection closes; nothing after it runs."""
    body = json.dumps(get_application()).encode()
    rows = ((body + b'\0' + body, 1), (b'\0' + body, 0), (body[:20] + b'\0' + body[20:], 0),
            (b'\n\0\n', 0), (b'nu\0ll', 0))
    for stream, answered in rows:
        grant(a.auth)
        conn = Connection(a.request)
        conn.send(stream)
        for _ in range(answered):
            raw = conn.reply()
            check(REFERENCE.match(raw), '%r: the request before the NUL answered %r' % (stream, raw))
        raw = conn.reply()
        check(raw == NUL_ERROR, '%r answered %r' % (stream, raw))
        check(conn.closed_without_reply(timeout=15), '%r: the stream was not closed after the error' % stream)
    grant(a.auth)
    application(Connection(a.request))  # the server goes on


def case_abandoned_prompt(a):
    """A peer that goes away while its request waits has the command
    cancelled; the next request is answered at once."""
    for _ in range(3):
        grant(a.auth)
    leaving = Connection(a.request)
    ref = application(leaving)
    leaving.send(request('jsTestPrompt', ref))
    time.sleep(0.3)
    leaving.close()
    staying = Connection(a.request)
    started = time.monotonic()
    raw = staying.call(get_application(), timeout=5)
    waited = time.monotonic() - started
    check(REFERENCE.match(raw), 'the request after the abandoned one answered %r' % raw)
    check(waited < 1.0, 'the request after the abandoned one waited %.2f s' % waited)
    # A peer gone before its request started: the request is cancelled as
    # soon as it waits.
    ref = json.loads(raw)
    staying.send(request('jsTestWait', ref, [500]))
    gone = Connection(a.request)
    gone_ref = application(gone)
    gone.send(request('jsTestPrompt', gone_ref))
    time.sleep(0.1)
    gone.close()
    check(staying.reply() == b'true', 'the running request was not answered')
    started = time.monotonic()
    raw = staying.call(get_application(), timeout=5)
    waited = time.monotonic() - started
    check(REFERENCE.match(raw), 'the request after the second abandoned one answered %r' % raw)
    check(waited < 1.0, 'the request after the second abandoned one waited %.2f s' % waited)


def case_abandoned_command(a):
    """The same against the application: a command that waits for its next
    point, whose peer leaves, is cancelled."""
    grant(a.auth)
    grant(a.auth)
    leaving = Connection(a.request)
    ref = application(leaving)
    leaving.send(request('RunCommand', ref, ['_LINE 0,0 5,5 ', False]))
    time.sleep(0.5)
    leaving.close()
    staying = Connection(a.request)
    started = time.monotonic()
    raw = staying.call(get_application(), timeout=5)
    waited = time.monotonic() - started
    check(REFERENCE.match(raw), 'the request after the abandoned command answered %r' % raw)
    check(waited < 1.0, 'the request after the abandoned command waited %.2f s' % waited)
    raw = staying.call(request('GetRunningCommand', json.loads(raw)))
    check(raw == b'""', 'a command still runs: %r' % raw)


def http_post(port, body, timeout=10):
    """One POST through the local HTTP service as its own page makes it."""
    conn = http.client.HTTPConnection(jsclient.HOST, port, timeout=timeout)
    origin = 'http://127.0.0.1:%d' % port
    try:
        conn.request('POST', '/', body=json.dumps(body).encode(),
                     headers={'Origin': origin, 'Content-Type': 'application/json'})
        data = conn.getresponse().read()
    except OSError as e:
        raise AssertionError('%s through the service: %s' % (body['functionName'], e))
    finally:
        conn.close()
    return data


def case_http_abandoned_command(a):
    """Through the HTTP service: a page posts a command that waits for its
    next point and leaves; the next post is answered."""
    raw = http_post(a.http, get_application())
    check(REFERENCE.match(raw), 'getApplication through the service answered %r' % raw)
    ref = json.loads(raw)
    body = json.dumps(request('RunCommand', ref, ['_LINE 0,0 5,5 ', False])).encode()
    page = socket.create_connection((jsclient.HOST, a.http), timeout=10)
    page.sendall(b'POST / HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nOrigin: http://127.0.0.1:%d\r\n'
                 b'Content-Type: application/json\r\nContent-Length: %d\r\n\r\n' % (a.http, a.http, len(body)) + body)
    time.sleep(0.5)
    page.close()
    started = time.monotonic()
    raw = http_post(a.http, get_application())
    waited = time.monotonic() - started
    check(REFERENCE.match(raw), 'the post after the abandoned command answered %r' % raw)
    check(waited < 2.0, 'the post after the abandoned command waited %.2f s' % waited)
    raw = http_post(a.http, request('GetRunningCommand', json.loads(raw)))
    check(raw == b'""', 'a command still runs: %r' % raw)


def case_number_replies(a):
    grant(a.auth)
    conn = Connection(a.request)
    ref = application(conn)
    owner = json.dumps(ref).encode()
    raw = conn.call(b'{"functionName":"jsTestEcho","owner":' + owner + b',"args":[0.1,1e17,0.00001,"\\u0001"]}')
    check(raw == b'[0.10000000000000001,1e+17,1.0000000000000001e-05,"\\u0001"]', 'reals answered %r' % raw)
    raw = conn.call(request('jsTestEcho', ref, ['\u00e9\u20ac\U0001F600', 'a"b\\c\n']))
    check(raw == '["\u00e9\u20ac\U0001F600","a\\"b\\\\c\\n"]'.encode('utf-8'), 'text answered %r' % raw)
    raw = conn.call(request('jsTestLongLong', ref, [9007199254740993]))
    check(raw == b'[9007199254740993]', 'a 64-bit integer answered %r' % raw)
    raw = conn.call(request('jsTestLong', ref, [3000000000]))
    check(json.loads(raw) == {'name': 'vqJServerError',
                              'message': 'vqApplication.jsTestLong: arguments[0], NewVal, should be type long'},
          'a long beyond 32 bits answered %r' % raw)


def case_one_at_a_time(a):
    grant(a.auth)
    grant(a.auth)
    slow = Connection(a.request)
    fast = Connection(a.request)
    ref = application(slow)
    slow.send(request('jsTestWait', ref, [800]))
    time.sleep(0.1)
    sent = time.monotonic()
    fast.send(get_application())
    raw = fast.reply()
    waited = time.monotonic() - sent
    check(REFERENCE.match(raw), 'the waiting request answered %r' % raw)
    check(slow.reply() == b'true', 'the running request was not answered')
    check(waited > 0.5, 'a request ran while another was still running (%.2f s)' % waited)


def case_exception(a):
    grant(a.auth)
    conn = Connection(a.request)
    ref = application(conn)
    check(conn.call(request('jsTestThrow', ref)) == b'null', 'a throwing wrapper was not answered null')
    check(conn.call(request('jsTestEcho', ref, [True])) == b'[true]', 'the server did not go on')


def main():
    p = argparse.ArgumentParser()
    p.add_argument('case')
    p.add_argument('--auth', type=int, required=True)
    p.add_argument('--request', type=int, required=True)
    p.add_argument('--default', required=True)
    p.add_argument('--text')
    p.add_argument('--http', type=int)
    a = p.parse_args()
    jsclient.DEFAULT_TEXT = a.default
    fn = globals().get('case_' + a.case)
    if not fn:
        print('no case %s' % a.case)
        return 2
    try:
        fn(a)
    except (AssertionError, OSError) as e:
        print('%s: %s' % (a.case, e))
        return 1
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
