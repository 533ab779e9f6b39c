#!/usr/bin/python3
"""Scenarios of the script server protocol, run by the protocol tests
against a script server in the test program:

    protocol_cases.py <case> --auth PORT --request PORT --default TEXT [--text TEXT] [--http PORT]
                      [--pid PID] [--file PATH] [--drawing PATH]

(--http: the port of a vqHttpApiService in front of the script server;
--pid: the process of the script server, whose open files and memory some
cases watch; --file: a file a case has the application write; --drawing:
the drawing the application has open.)

Exits 0 when the scenario holds, 1 with a message when it doesn't."""
import argparse
import http.client
import json
import os
import re
import socket
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True
import jsclient  # noqa: E402
from jsclient import Connection, Handshake, closed_at_once, get_application, grant, request  # noqa: E402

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
    # A string holding "{" ends with its object: held back, it would never
    # be answered.
    raw = conn.call(b'{"functionName":"{","owner":{"type":"jsScriptManager"},"args":[]}', timeout=60)
    check(raw == no_such_function('jsScriptManager', '{'), 'a brace in a string held the request back: %r' % raw)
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
    # Square brackets that do not pair up inside a balanced object: the
    # message is malformed, gets one null reply, and the next request gets
    # its own reply.
    ref = application(conn)
    head = b'{"functionName":"GetVersion","owner":' + json.dumps(ref).encode() + b',"args":'
    for tail in (b'[}', b']}', b'[1]]}', b'[[]}'):
        raw = conn.call(head + tail, timeout=20)
        check(raw == b'null', '%r answered %r' % (tail, raw))
        check(conn.quiet(0.5), '%r was answered twice' % tail)
        REFERENCE.match(conn.call(body, timeout=20)) or check(False, 'the request after %r was answered out of step' % tail)


def case_large_reply(a):
    """A reply of some megabytes cut into thousands of reads is read in one
    pass, strings with brackets, quotes and backslashes in it; replies cut
    at every byte come out whole and in order."""
    grant(a.auth)
    conn = Connection(a.request)
    ref = application(conn)
    items = [{'k{': 'v]"\\', 'n': [i, 'x\\"}[']} for i in range(150000)]
    conn.send(request('jsTestEcho', ref, items))
    scanned, feeds = conn.scanner.scanned, conn.scanner.feeds
    raw = conn.reply(timeout=300, read_size=4096)
    scanned, feeds = conn.scanner.scanned - scanned, conn.scanner.feeds - feeds
    check(len(raw) > 5000000, 'the reply is %d bytes, not some megabytes' % len(raw))
    check(json.loads(raw) == items, 'the reply is not the arguments sent')
    check(feeds > 1000, 'the reply came in %d reads, not thousands' % feeds)
    # One pass: every byte looked at once (a backslash that a read cut from
    # the byte it escapes is looked at again with it).
    check(scanned <= len(raw) + feeds,
          'a reply of %d bytes in %d reads of 4 KB was scanned over %d bytes' % (len(raw), feeds, scanned))
    check(conn.buf == b'', 'bytes after the reply: %r' % conn.buf[:100])
    # Every reply shape, fed a byte at a time (a number only whole: it ends
    # with the bytes that came).
    replies = [br'{"a":"}\\","b":["]\"",{}]}', b'null', br'"a\\\"{"', b'[1,[2,"]"]]', b'true']
    for reply in replies:
        json.loads(reply)
    scanner = jsclient.ReplyScanner()
    got = []
    for byte in b' \r\n'.join(replies) + b' ':
        scanner.feed(bytes([byte]))
        taken = scanner.take()
        while taken is not None:
            got.append(taken)
            taken = scanner.take()
    scanner.feed(b'-12.5e3[]')
    got += [scanner.take(), scanner.take(), scanner.take()]
    check(got == replies + [b'-12.5e3', b'[]', None], 'fed a byte at a time: %r' % got)


def no_such_function(owner_type, function):
    return ('{"message":"%s.%s: no such function","name":"vqJServerError"}' % (owner_type, function)).encode()


def no_such_functions(conn, ref):
    """Functions the class doesn't have, names exact with case: the error."""
    rows = ((ref, 'jsNoSuchFunction'), (ref, 'ReleaseAll'), (ref, 'GetRecentFiles'), (ref, 'getApplication'),
            ({'type': 'jsScriptManager'}, 'getapplication'), ({'type': 'jsScriptManager'}, 'releaseAll'))
    for owner, function in rows:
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
    """A NUL byte ends a request's text: a request before it is answered
    once, what came with the NUL after it is dropped, a request it cuts gets
    its one reply (the reader's null for the text cut short), a NUL between
    requests gets none unless a request came after it, which it cut to an
    empty text answered null once, and the connection goes on: the next request is
    answered on it. Each stream goes a byte at a time, but for a text
    without braces and the streams whose bytes after the NUL come with it,
    which go in one write."""
    body = json.dumps(get_application()).encode()
    rows = (
        (body + b'\0', 'reference', True),
        (b'\0', None, True),
        (b'\n\0\n', None, True),
        (body[:20] + b'\0' + body[20:], b'null', True),
        (body[:-1] + b'\0xyz}', b'null', True),  # the bytes after the NUL count for nothing
        (b'nu\0ll', b'null', False),  # a text without braces ends with what came
        (body + b'\0' + body, 'reference', False),
        (b'\0' + body, b'null', False),
        (b'\0xyz', b'null', False),
        (body[:20] + b'\0' + body[20:] + body, b'null', False),
    )
    grant(a.auth)
    conn = Connection(a.request)
    for stream, answer, bytewise in rows:
        if bytewise:
            conn.send_bytewise(stream)
        else:
            conn.send(stream)
        if answer is not None:
            raw = conn.reply()
            check(REFERENCE.match(raw) if answer == 'reference' else raw == answer, '%r answered %r' % (stream, raw))
        check(conn.quiet(0.5), '%r was answered more than once' % stream)
        raw = conn.call(body)
        check(REFERENCE.match(raw), 'the request after %r answered %r' % (stream, raw))
    conn.close()
    grant(a.auth)
    application(Connection(a.request))  # the server goes on


def case_unfinished(a):
    """A request whose closing brace never comes, on a connection left open:
    once its wait has passed (ten waits of 6 s with nothing arriving) what
    came of it is handed on as it is and answered; another connection is
    served meanwhile, and the first goes on afterwards."""
    grant(a.auth)
    grant(a.auth)
    waiting = Connection(a.request)
    other = Connection(a.request)
    body = json.dumps(get_application()).encode()
    waiting.send_bytewise(body[:-1])
    started = time.monotonic()
    application(other)
    check(waiting.quiet(1), 'the request without its closing brace was answered at once')
    application(other)
    try:
        raw = waiting.reply(timeout=150)
    except AssertionError as e:
        raise AssertionError('the request whose closing brace never came was not answered: %s' % e)
    # The lenient reader takes the object that lacks its closing brace.
    check(REFERENCE.match(raw) or raw == b'null', 'the unfinished request answered %r' % raw)
    print('the unfinished request was answered after %.1f s with %r' % (time.monotonic() - started, raw))
    check(waiting.quiet(0.5), 'the unfinished request was answered twice')
    application(waiting)


def case_last_prompt(a):
    """The command line's last line becomes the text given (--expect): read
    as LASTPROMPT through the script server, for a minute at most."""
    grant(a.auth)
    conn = Connection(a.request)
    app = application(conn)
    doc = json.loads(conn.call(request('GetActiveDocument', app)))
    check(isinstance(doc, dict), 'no active drawing: %r' % doc)
    deadline = time.monotonic() + 60
    while True:
        value = json.loads(conn.call(request('InvokeLisp', doc, ['(getvar "LASTPROMPT")'])))
        got = json.loads(conn.call(request('GetString', value))) if isinstance(value, dict) else None
        if got == a.expect:
            return
        check(time.monotonic() < deadline, 'the command line last said %r, not %r' % (got, a.expect))
        time.sleep(0.2)


def wait_for_file(path, seconds=60):
    """Waits until a request the test runs has made the file it names."""
    deadline = time.monotonic() + seconds
    while not os.path.exists(path):
        check(time.monotonic() < deadline, 'the request making %s did not start in %d s' % (path, seconds))
        time.sleep(0.01)


def case_abandoned_prompt(a):
    """A peer that goes away while its request waits has the command
    cancelled; the next request is answered at once."""
    for _ in range(3):
        grant(a.auth)
    leaving = Connection(a.request)
    ref = application(leaving)
    began = os.path.join(tempfile.mkdtemp(), 'began')
    leaving.send(request('jsTestPrompt', ref, [began]))
    wait_for_file(began)
    leaving.close()
    staying = Connection(a.request)
    # A prompt left waiting holds every request behind it for 30 s: an
    # answer sooner than that is one the cancel let through (the test
    # counts the prompts cancelled).
    raw = staying.call(get_application(), timeout=20)
    check(REFERENCE.match(raw), 'the request after the abandoned one answered %r' % raw)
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
    raw = staying.call(get_application(), timeout=20)
    check(REFERENCE.match(raw), 'the request after the second abandoned one answered %r' % raw)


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
    # A command left waiting for its point would hold this request for good.
    raw = staying.call(get_application(), timeout=60)
    check(REFERENCE.match(raw), 'the request after the abandoned command answered %r' % raw)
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
    # A command left waiting for its point would hold this post for good.
    raw = http_post(a.http, get_application(), timeout=60)
    check(REFERENCE.match(raw), 'the post after the abandoned command answered %r' % raw)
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
    # integer parameters, "long long" too, take the 32-bit range only
    for edge in (2147483647, -2147483648):
        raw = conn.call(request('jsTestLongLong', ref, [edge]))
        check(raw == b'[%d]' % edge, 'a long long of %d answered %r' % (edge, raw))
    for beyond in (3000000000, -2147483649, 9007199254740993):
        raw = conn.call(request('jsTestLongLong', ref, [beyond]))
        check(json.loads(raw) == {'name': 'vqJServerError',
                                  'message': 'vqApplication.jsTestLongLong: arguments[0], NewVal, should be type long long'},
              'a long long of %d answered %r' % (beyond, raw))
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
    # The slow request makes a file once it runs; the other is sent only
    # then, and may not be answered before the slow one's 800 ms are over,
    # counted from before it was sent (its timer is a precise one, of whole
    # milliseconds).
    began = os.path.join(tempfile.mkdtemp(), 'began')
    sent = time.monotonic()
    slow.send(request('jsTestWait', ref, [800, began]))
    wait_for_file(began)
    fast.send(get_application())
    raw = fast.reply(timeout=60)
    waited = time.monotonic() - sent
    check(REFERENCE.match(raw), 'the waiting request answered %r' % raw)
    check(slow.reply(timeout=60) == b'true', 'the running request was not answered')
    check(waited >= 0.8 - 0.01, 'a request ran while another was still running (%.2f s)' % waited)


def case_exception(a):
    grant(a.auth)
    conn = Connection(a.request)
    ref = application(conn)
    check(conn.call(request('jsTestThrow', ref)) == b'null', 'a throwing wrapper was not answered null')
    check(conn.call(request('jsTestEcho', ref, [True])) == b'[true]', 'the server did not go on')


def grant_from(auth, address):
    """A grant passed from a source address of the loopback network."""
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.settimeout(10)
    sock.bind((address, 0))
    sock.connect((jsclient.HOST, auth))
    salt = sock.recv(64)
    sock.sendall(jsclient.digest(jsclient.DEFAULT_TEXT, salt))
    answer = sock.recv(64)
    check(answer == b'Granted', 'the handshake from %s answered %r' % (address, answer))
    return sock


def connect_from(port, address):
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.settimeout(10)
    sock.bind((address, 0))
    sock.connect((jsclient.HOST, port))
    return Connection.over(sock)


def case_grant_bound_to_address(a):
    """A grant admits a connection from the granted peer's address only."""
    h = grant_from(a.auth, '127.0.0.2')
    check(Connection(a.request).closed_without_reply(), 'a connection from another address took the grant')
    conn = connect_from(a.request, '127.0.0.2')
    application(conn)
    h.close()


def case_handshake_limits(a):
    """With the handshake server set to 3 connections and 3 s: a fourth
    connection is closed at once, without a salt; those not granted within
    the time are closed, a granted one stays; then there is room again."""
    idle = [Handshake(a.auth) for _ in range(2)]
    denied = idle[0]
    check(denied.prove('wrong') == 'Denied', 'a wrong text was not denied')
    kept = grant(a.auth)
    check(closed_at_once(a.auth), 'a fourth handshake connection was served')
    for h in idle:
        h.sock.settimeout(60)
        try:
            check(h.sock.recv(64) == b'', 'a connection not granted in time was sent more')
        except ConnectionResetError:
            pass
    check(kept.prove() == 'Granted', 'the granted connection was not kept')
    h = grant(a.auth)
    h.close()
    kept.close()


def case_request_bounds(a):
    """With the request server set to hold 8 MiB of unfinished requests:
    the connection holding the most gets the size error when the bound is
    passed, the others go on."""
    for _ in range(3):
        grant(a.auth)
    hog, small, late = Connection(a.request), Connection(a.request), Connection(a.request)
    ref = application(small)
    hog.send(b'{"functionName":"' + b'a' * (7 * 1024 * 1024))
    time.sleep(0.5)
    # 1.5 MiB more pass the bound: the 7 MiB go, the request is answered
    raw = small.call(request('b' * (1536 * 1024), ref), timeout=20)
    check(raw == no_such_function('vqApplication', 'b' * (1536 * 1024)), 'the request after the hog answered %r' % raw[:100])
    check(hog.reply(timeout=10) == SIZE_ERROR, 'the largest holder did not get the size error')
    check(hog.closed_without_reply(timeout=15), 'the largest holder was not closed')
    # One request alone past the bound: its own connection gets the error.
    late.send(b'[' + b'1,' * (5 * 1024 * 1024))
    check(late.reply(timeout=20) == SIZE_ERROR, 'a request alone past the bound did not get the size error')
    application(small)


def case_reply_backlog(a):
    """With the request server set to let 1 MiB of replies wait: a client
    that doesn't read is held back; once it reads, every request is answered."""
    grant(a.auth)
    conn = Connection(a.request)
    ref = application(conn)
    name = 'x' * 10000
    one = json.dumps(request(name, ref)).encode()
    expected = no_such_function('vqApplication', name)
    data = memoryview(one * 5000)  # 50 MB of replies
    conn.sock.settimeout(2)
    done = 0
    try:
        while done < len(data):
            done += conn.sock.send(data[done:done + 65536])
    except socket.timeout:
        pass
    check(done < len(data), 'the server took all requests with none of their replies read')
    whole, cut = divmod(done, len(one))
    conn.sock.settimeout(None)
    for i in range(whole):
        raw = conn.reply(timeout=30)
        check(raw == expected, 'reply %d of %d: %r' % (i, whole, raw[:100]))
    if cut:
        conn.send(data[done:done + len(one) - cut].tobytes())
        check(conn.reply(timeout=30) == expected, 'the request cut by the time-out was not answered')
    application(conn)


def write_through(conn, path):
    """Has the application write a line into the file, through LISP; the
    first request that is not answered ends it."""
    ref = application(conn)
    raw = conn.call(request('GetActiveDocument', ref))
    doc = json.loads(raw)
    check(isinstance(doc, dict) and doc.get('type') == 'vqDocument', 'GetActiveDocument answered %r' % raw)
    expression = '(progn (setq f (open "%s" "w")) (write-line "written" f) (close f))' % path
    conn.call(request('InvokeLisp', doc, [expression]))


def case_other_user_handshake(a):
    """Run as another user: the handshake port sends it nothing, not even a salt."""
    for data in (b'', jsclient.digest(jsclient.DEFAULT_TEXT, b'0')):
        check(closed_at_once(a.auth, data), 'the handshake port answered a connection of another user')


def case_other_user_request(a):
    """Run as another user, right after a grant of the application's user:
    its request connection is closed without a reply, and nothing is written."""
    conn = Connection(a.request)
    try:
        conn.send(get_application())
        check(conn.closed_without_reply(), 'the request port answered a connection of another user')
    except (ConnectionResetError, BrokenPipeError):
        pass
    check(not os.path.exists(a.file), '%s was written' % a.file)


def case_own_user_request(a):
    """The application's user on the grant made before: admitted, and the
    application writes the file."""
    write_through(Connection(a.request), a.file)
    with open(a.file) as f:
        text = f.read()
    check(text == 'written\n', '%s holds %r' % (a.file, text))


def status(pid, key):
    """A value in kB of /proc/<pid>/status (VmHWM: the most memory the
    process has had resident)."""
    with open('/proc/%d/status' % pid) as f:
        for line in f:
            if line.startswith(key + ':'):
                return int(line.split()[1])
    raise AssertionError('no %s for process %d' % (key, pid))


def open_files(pid):
    return len(os.listdir('/proc/%d/fd' % pid))


def grant_retrying(auth, seconds):
    """A grant for a client that finds the handshake port full: it tries
    again until one of the connections there is let go."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            return grant(auth)
        except (AssertionError, OSError) as e:
            if time.monotonic() > deadline:
                raise AssertionError('no grant in %d s: %s' % (seconds, e))
            time.sleep(0.2)


def case_idle_handshakes(a):
    """500 handshake connections that never answer: the application's open
    files stay few, and a normal client saves the drawing."""
    before = os.stat(a.drawing).st_mtime_ns
    idle = [socket.create_connection((jsclient.HOST, a.auth), timeout=10) for _ in range(500)]
    time.sleep(0.5)
    files = open_files(a.pid)
    check(files < 100, '%d open files with 500 idle handshake connections' % files)
    h = grant_retrying(a.auth, 20)
    conn = Connection(a.request)
    ref = application(conn)
    raw = conn.call(request('RunCommand', ref, ['_QSAVE ', False]), timeout=60)
    check(raw == b'"vqRunCommand_Succeeded"', '_QSAVE answered %r' % raw)
    check(os.stat(a.drawing).st_mtime_ns != before, 'the drawing was not saved')
    most = files
    files = open_files(a.pid)
    check(files < 100, '%d open files after the save' % files)
    print('%d open files with 500 idle handshake connections' % most)
    for sock in idle:
        sock.close()
    h.close()


def case_large_unfinished(a):
    """10 connections each sending 60 MiB of an object never closed: the
    bound over all connections holds the memory; the connections past it
    get the size error; a new client is answered."""
    for _ in range(10):
        grant(a.auth)
    conns = [Connection(a.request, timeout=120) for _ in range(10)]
    payload = b'{"functionName":"' + b'a' * (60 * 1024 * 1024)
    refused = []

    def send(conn):
        try:
            conn.sock.sendall(payload)
        except OSError:
            pass  # ended by the server

    def read(conn):
        # the size error comes while the sending goes on
        try:
            if conn.reply(timeout=120) == SIZE_ERROR:
                refused.append(conn)
        except (AssertionError, OSError):
            pass

    senders = [threading.Thread(target=send, args=(c,)) for c in conns]
    readers = [threading.Thread(target=read, args=(c,), daemon=True) for c in conns]
    for t in readers + senders:
        t.start()
    for t in senders:
        t.join(120)
    check(not any(t.is_alive() for t in senders), 'the sending did not end')
    deadline = time.monotonic() + 10
    while len(refused) < 6 and time.monotonic() < deadline:
        time.sleep(0.1)
    peak = status(a.pid, 'VmHWM') // 1024
    check(a.no_memory or peak < 400, 'the application held %d MB' % peak)
    # 600 MiB against 256: at most four of 60 MiB fit
    check(len(refused) >= 6, 'only %d of 10 connections of 60 MiB each got the size error' % len(refused))
    grant(a.auth)
    application(Connection(a.request, timeout=30))
    for conn in conns:
        try:
            conn.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        conn.close()
    print('peak %d MB, %d of 10 connections refused' % (peak, len(refused)))


def case_unread_replies(a):
    """A client that sends 300,000 small requests and never reads: the
    connection is no longer read while its replies wait, and the
    application's memory stays small."""
    grant(a.auth)
    conn = Connection(a.request)
    ref = application(conn)
    # a function the application lacks: its error, some 260 bytes, is the reply
    one = json.dumps(request('x' * 200, ref)).encode()
    batch = one * 1000
    conn.sock.settimeout(3)
    sent = 0
    try:
        while sent < 300000:
            conn.sock.sendall(batch)
            sent += 1000
    except socket.timeout:
        pass  # held back: the server reads no more until its replies are read
    peak = status(a.pid, 'VmHWM') // 1024
    check(a.no_memory or peak < 150, 'the application held %d MB after %d unread requests' % (peak, sent))
    # 78 MB of replies: the system's buffers on the way take far less
    check(sent < 300000, 'the server took all 300,000 requests with none of their replies read')
    conn.close()
    grant(a.auth)
    application(Connection(a.request, timeout=30))
    peak = status(a.pid, 'VmHWM') // 1024
    check(a.no_memory or peak < 150, 'the application held %d MB' % peak)
    print('peak %d MB, held back after %d requests' % (peak, sent))


def path_error(owner_type, function, argument=None):
    where = '' if argument is None else ' arguments[%d], %s,' % argument
    return ('{"message":"%s.%s:%s path not allowed","name":"vqJServerError"}'
            % (owner_type, function, where)).encode()


def case_saves_outside(a):
    """With commands off, a drawing outside the user's folders: opened,
    changed, it is neither saved nor saved at its close; saved under a name
    in the home folder, it is."""
    grant(a.auth)
    conn = Connection(a.request)
    ref = application(conn)
    raw = conn.call(request('RunCommand', ref, ['_QSAVE ', False]))
    check(raw == b'{"message":"vqApplication.RunCommand: disabled","name":"vqJServerError"}', 'RunCommand answered %r' % raw)
    doc = json.loads(conn.call(request('OpenDocument', ref, [a.drawing, 'vqDocumentOpen_Default'])))
    check(isinstance(doc, dict) and doc.get('type') == 'vqDocument', 'OpenDocument answered %r' % doc)
    model = json.loads(conn.call(request('GetModel', doc)))
    sketch = json.loads(conn.call(request('GetSketchManager', model)))
    line = json.loads(conn.call(request('InsertLine', sketch, [0, 0, 0, 10, 0, 0])))
    check(isinstance(line, dict) and line.get('type') == 'vqLine', 'InsertLine answered %r' % line)
    raw = conn.call(request('Save', doc))
    check(raw == path_error('vqDocument', 'Save'), 'Save answered %r' % raw)
    for name in (a.drawing, a.drawing.upper()):
        raw = conn.call(request('CloseDocument', ref, [name, True]))
        check(raw == path_error('vqApplication', 'CloseDocument', (0, 'PathName')),
              'CloseDocument(%s, true) answered %r' % (name, raw))
    raw = conn.call(request('SaveAs2', doc, [a.drawing, 'vqDocumentSaveAs_R2010_ASCII_DXF', True]))
    check(raw == path_error('vqDocument', 'SaveAs2', (0, 'Name')), 'SaveAs2 over it answered %r' % raw)
    # Under the home folder the drawing is saved.
    raw = conn.call(request('SaveAs2', doc, [a.file, 'vqDocumentSaveAs_R2010_ASCII_DXF', False]))
    check(raw == b'{"Errors":"vqDocumentSave_Succeeded"}', 'SaveAs2 under home answered %r' % raw)
    check(os.path.isfile(a.file), '%s was not written' % a.file)


def case_changes_outside_commands(a):
    """Changes a script makes outside any command that open no undo step of
    their own: the drawing's title, a layer's lock and activation, a new
    layer, a block definition's explode setting, a clean and new view
    tiles. Each follows a line the script draws (a step of its own), and
    one undo takes back the line and the change together. Then the title is
    set once more and the drawing saved to --file for the reader."""
    grant(a.auth)
    conn = Connection(a.request)
    ref = application(conn)
    call = lambda function, owner, args=(): json.loads(conn.call(request(function, owner, list(args)), timeout=60))
    doc = call('GetActiveDocument', ref)
    check(isinstance(doc, dict) and doc.get('type') == 'vqDocument', 'GetActiveDocument answered %r' % doc)
    props = call('GetDrawingProperties', doc)
    layers = call('GetLayerManager', doc)
    model = call('GetModel', doc)
    sketch = call('GetSketchManager', model)
    walls = call('GetLayer', layers, ['WALLS'])
    door = call('GetBlockDefinition', doc, ['DOOR'])
    check(all(isinstance(o, dict) for o in (props, layers, model, sketch, walls, door)),
          'the objects answered %r' % [props, layers, model, sketch, walls, door])

    def lines():
        found = call('GetEntities', sketch, [None, []])
        return found['EntityTypeLongArray'].count(21) if isinstance(found, dict) else found

    active = lambda: call('get_Name', call('GetActiveLayer', layers))
    cases = [
        # name, the change, what undo brings back: (reader, value before)
        ('title', lambda: call('put_Title', props, ['SECOND']), (lambda: call('get_Title', props), '')),
        ('lock', lambda: call('put_Locked', walls, [True]), (lambda: call('get_Locked', walls), False)),
        ('activate', lambda: call('Activate', walls), (active, '0')),
        ('new layer', lambda: call('CreateLayer', layers, ['NEWL']),
         (lambda: call('GetLayer', layers, ['NEWL']), None)),
        ('explodable', lambda: call('put_Explodable', door, [False]), (lambda: call('get_Explodable', door), True)),
        ('clean', lambda: call('Clean', doc, [0, False]),
         (lambda: isinstance(call('GetLayer', layers, ['UNUSED']), dict), True)),
        ('view tiles', lambda: call('InsertViewTiles', model, ['vqViewTilesMode_2_Vertical',
                                                                'vqViewTilesApplyTo_ActiveViewTile']),
         (lambda: len(call('GetViewTiles', model)), 1)),
    ]
    made = call('CreateLayer', layers, ['UNUSED'])
    check(isinstance(made, dict), 'CreateLayer UNUSED answered %r' % made)
    for name, change, (reader, before) in cases:
        check(reader() == before, '%s: %r before the change' % (name, reader()))
        count = lines()
        line = call('InsertLine', sketch, [0, 0, 0, 7, 7, 0])
        check(isinstance(line, dict) and lines() == count + 1, '%s: InsertLine answered %r' % (name, line))
        change()
        check(reader() != before, '%s: the change changed nothing' % name)
        raw = conn.call(request('RunCommand', ref, ['_U ', False]), timeout=60)
        check(raw == b'"vqRunCommand_Succeeded"', '%s: RunCommand _U answered %r' % (name, raw))
        check(lines() == count, '%s: the undo left the line drawn before the change: the change was a step of its own'
              % name)
        check(reader() == before, '%s: the undo left %r' % (name, reader()))
    call('put_Title', props, ['FIRST'])
    raw = conn.call(request('SaveAs2', doc, [a.file, 'vqDocumentSaveAs_R2010_ASCII_DXF', False]))
    check(raw == b'{"Errors":"vqDocumentSave_Succeeded"}', 'SaveAs2 answered %r' % raw)



def case_entity_changes_outside_commands(a):
    """Changes of entities a script makes outside any command open no undo
    step of their own: those of dimensions (through the general view and
    each kind), the common members of an entity, a curve's own members and
    an extension dictionary made. Each follows a line the script draws (a
    step of its own), and one undo takes back the line and the change
    together."""
    grant(a.auth)
    conn = Connection(a.request)
    ref = application(conn)
    call = lambda function, owner, args=(): json.loads(conn.call(request(function, owner, list(args)), timeout=60))
    doc = call('GetActiveDocument', ref)
    sketch = call('GetSketchManager', call('GetModel', doc))
    check(isinstance(sketch, dict), 'GetSketchManager answered %r' % sketch)

    def lines():
        found = call('GetEntities', sketch, [None, []])
        return found['EntityTypeLongArray'].count(21) if isinstance(found, dict) else found

    arc = call('InsertArc', sketch, [0, 0, 0, 10, 0, 1.5707963267948966])
    circle = call('InsertCircle', sketch, [0, 0, 0, 10])
    aligned = call('InsertAlignedDimension', sketch, [[0, 0, 0], [10, 0, 0], [5, 5, 0], ''])
    view = call('GetGeneralDimension', aligned)
    kinds = {
        'angular': call('InsertAngularDimension3Point', sketch, [[0, 0, 0], [10, 0, 0], [0, 10, 0], [5, 5, 0], '']),
        'arc length': call('InsertArcLengthDimension', sketch, [arc, [9, 9, 0], '']),
        'radial': call('InsertRadialDimensionCircle', sketch, [circle, [7.0710678, 7.0710678, 0], '']),
        'diameter': call('InsertDiameterDimensionCircle', sketch, [circle, [10, 0, 0], '']),
        'jogged': call('InsertJoggedDimensionCircle', sketch, [circle, [20, 20, 0], [8, 8, 0], [15, 12, 0], '']),
        'ordinate': call('InsertOrdinateDimension', sketch,
                         [[5, 3, 0], [5, 10, 0], '', 'vqOrdinateDimensionMeasure_UseXAxis']),
    }
    check(all(isinstance(o, dict) for o in [view] + list(kinds.values())), 'the inserts answered %r' % kinds)
    k = kinds
    line = call('InsertLine', sketch, [0, 0, 0, 3, 0, 0])
    ellipse = call('InsertEllipseDistanceToOtherAxis', sketch, [0, 0, 8, 0, 2])
    check(isinstance(line, dict) and isinstance(ellipse, dict), 'the curves answered %r, %r' % (line, ellipse))
    cases = [
        # name, the change, the reader of what it changed
        ('view put_Elevation', lambda: call('put_Elevation', view, [2.5]), lambda: call('get_Elevation', view)),
        ('view put_TextRotation', lambda: call('put_TextRotation', view, [1.0]),
         lambda: call('get_TextRotation', view)),
        ('view put_LineScale', lambda: call('put_LineScale', view, [3.0]), lambda: call('get_LineScale', view)),
        ('aligned SetExtensionLine1Point', lambda: call('SetExtensionLine1Point', aligned, [1, 2, 3]),
         lambda: call('GetExtensionLine1Point', aligned)),
        ('angular SetArcPoint', lambda: call('SetArcPoint', k['angular'], [6, 6, 0]),
         lambda: call('GetArcPoint', k['angular'])),
        ('arc length put_HasLeader', lambda: call('put_HasLeader', k['arc length'], [True]),
         lambda: call('get_HasLeader', k['arc length'])),
        ('radial put_LeaderLength', lambda: call('put_LeaderLength', k['radial'], [3.0]),
         lambda: call('get_LeaderLength', k['radial'])),
        ('diameter SetFarDefiningPoint', lambda: call('SetFarDefiningPoint', k['diameter'], [0, -10, 0]),
         lambda: call('GetFarDefiningPoint', k['diameter'])),
        ('jogged put_JogAngle', lambda: call('put_JogAngle', k['jogged'], [0.5]),
         lambda: call('get_JogAngle', k['jogged'])),
        ('ordinate put_Measure', lambda: call('put_Measure', k['ordinate'], ['vqOrdinateDimensionMeasure_UseYAxis']),
         lambda: call('get_Measure', k['ordinate'])),
        ('line put_LineScale', lambda: call('put_LineScale', line, [3.0]), lambda: call('get_LineScale', line)),
        ('line SetFirstPoint', lambda: call('SetFirstPoint', line, [1, 2, 3]), lambda: call('GetFirstPoint', line)),
        ('circle put_Radius', lambda: call('put_Radius', circle, [4.0]), lambda: call('get_Radius', circle)),
        ('ellipse put_MajorRadius', lambda: call('put_MajorRadius', ellipse, [6.0]),
         lambda: call('get_MajorRadius', ellipse)),
        ('line CreateExtensionDictionary', lambda: call('CreateExtensionDictionary', line),
         lambda: isinstance(call('GetExtensionDictionary', line), dict)),
    ]
    for name, change, reader in cases:
        before = reader()
        count = lines()
        line = call('InsertLine', sketch, [0, 0, 0, 7, 7, 0])
        check(isinstance(line, dict) and lines() == count + 1, '%s: InsertLine answered %r' % (name, line))
        change()
        check(reader() != before, '%s: the change changed nothing' % name)
        raw = conn.call(request('RunCommand', ref, ['_U ', False]), timeout=60)
        check(raw == b'"vqRunCommand_Succeeded"', '%s: RunCommand _U answered %r' % (name, raw))
        check(lines() == count, '%s: the undo left the line drawn before the change: the change was a step of its own'
              % name)
        check(reader() == before, '%s: the undo left %r of %r' % (name, reader(), before))


def main():
    p = argparse.ArgumentParser()
    p.add_argument('case')
    p.add_argument('--auth', type=int, required=True)
    p.add_argument('--request', type=int, required=True)
    p.add_argument('--default', required=True)
    p.add_argument('--text')
    p.add_argument('--http', type=int)
    p.add_argument('--pid', type=int)
    p.add_argument('--file')
    # Under the sanitizers the program's memory is mostly their shadow and
    # quarantine: its peak is then no measure of what it holds.
    p.add_argument('--no-memory', action='store_true')
    p.add_argument('--drawing')
    p.add_argument('--expect')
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
