"""The command line driven by a script on a real X server: a line printed
by the script stands in the command window, a keyword prompt and a point or
keyword prompt are answered by keys typed into the program's window
(xdotool), and a client that goes away
while its string prompt waits leaves the program answering the next one;
a file prompt's file dialog closes when its client goes; the colour dialog
is answered on the keyboard, and closes when its client goes.
Standard library only (the handshake and request helpers of ../jsclient.py).

Usage: e2e_prompt_client.py <handshake port> <request port> <shared text> <program's pid>

Exit code 0 when every step answered as expected, 77 with a line "SKIP: ..."
when the script server never opened, 1 with the step and its reply otherwise.
"""
import json
import os
import socket
import subprocess
import sys
import threading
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


def xdotool(*args):
    return subprocess.run(['xdotool'] + list(args), capture_output=True, text=True, timeout=60)


def connect(auth, port, text, wait=20):
    deadline = time.monotonic() + wait
    while True:
        try:
            return jsclient.grant(auth, text), jsclient.Connection(port)
        except (OSError, AssertionError) as e:
            if time.monotonic() > deadline:
                skip('the script server never opened its handshake port %d (%s): the add-in did not connect' % (auth, e))
            time.sleep(0.2)


def main(argv):
    auth, port, text, pid = int(argv[1]), int(argv[2]), argv[3], argv[4]
    handshake, conn = connect(auth, port, text)

    def call(owner, function, args=None, timeout=60):
        request = {'functionName': function, 'owner': owner, 'args': args or []}
        return json.loads(conn.call(request, timeout=timeout).decode('utf-8'))

    app = call({'type': 'jsScriptManager'}, 'getApplication')
    doc = call(app, 'GetActiveDocument')
    deadline = time.monotonic() + 30
    while doc is None and time.monotonic() < deadline:
        time.sleep(0.2)
        doc = call(app, 'GetActiveDocument')
    if doc is None:
        fail('"GetActiveDocument" stayed null')
    found = xdotool('search', '--sync', '--onlyvisible', '--pid', pid)
    windows = found.stdout.split()
    if not windows:
        fail('the program\'s window never showed: %r' % (found,))
    # the main window's handle is its X window's id
    handle = call(app, 'GetHWND')
    if str(handle) not in windows:
        fail('"GetHWND" answered %r, none of the program\'s windows %r' % (handle, windows))
    window = call(app, 'GetMainWindow')
    if call(window, 'GetHWND') != {'HWND': handle}:
        fail('the main window\'s "GetHWND" answered %r, not %r' % (call(window, 'GetHWND'), handle))
    message = call(app, 'GetCommandMessage')

    # the line printed stands in the command window: its last line, LASTPROMPT
    printed = 'W324 a line of the script'
    if call(message, 'PrintLine', [printed]) is not None:
        fail('"PrintLine" answered a value')
    last = call(doc, 'InvokeLisp', ['(getvar "LASTPROMPT")'])
    got = call(last, 'GetString') if last else None
    if got != printed:
        fail('the command window\'s last line is %r, not %r' % (got, printed))

    # a keyword prompt, answered on the keyboard while the request waits
    def answer():
        time.sleep(1.5)
        xdotool('windowfocus', '--sync', windows[0])
        xdotool('type', '--delay', '40', 'No')
        xdotool('key', 'Return')
    typist = threading.Thread(target=answer)
    typist.start()
    got = call(message, 'PromptForKeyword2', ['Keep it', 'Answer Yes or No', ['Yes', 'No'], ['Yes', 'No'], 0, 'Yes'],
               timeout=60)
    typist.join()
    if got != {'Result': 'vqPromptResultType_Keyword', 'Value': 'No'}:
        fail('"PromptForKeyword2" answered %r' % (got,))

    # a point or a keyword: the plane goes to the client between its outputs,
    # the point typed comes back as a new point of the depot
    def typed(keys):
        def go():
            time.sleep(1.5)
            xdotool('windowfocus', '--sync', windows[0])
            xdotool('type', '--delay', '40', keys)
            xdotool('key', 'Return')
        worker = threading.Thread(target=go)
        worker.start()
        return worker
    utility = call(app, 'GetMathUtility')
    origin = call(utility, 'CreatePoint', [0, 0, 0])
    plane = call(utility, 'CreateXYPlane')
    asked = ['Where', 'Not a point', ['Alpha'], ['Alpha'], 0, False, origin, origin, plane]
    typist = typed('3,4')
    got = call(message, 'PromptForPointOrKeyword', asked, timeout=60)
    typist.join()
    point = got.get('ResultPoint') if isinstance(got, dict) else None
    if not isinstance(point, dict) or point.get('type') != 'vqMathPoint' or \
            {k: got[k] for k in ('Keyword', 'Result')} != {'Keyword': '', 'Result': 'vqPromptResultType_Value'}:
        fail('"PromptForPointOrKeyword" answered %r for a point' % (got,))
    if call(point, 'GetPosition') != {'X': 3, 'Y': 4, 'Z': 0}:
        fail('the point typed is %r' % (call(point, 'GetPosition'),))
    typist = typed('Alpha')
    got = call(message, 'PromptForPointOrKeyword', asked, timeout=60)
    typist.join()
    if got != {'Keyword': 'Alpha', 'Result': 'vqPromptResultType_Keyword'}:
        fail('"PromptForPointOrKeyword" answered %r for a keyword' % (got,))

    # the client goes while its string prompt waits: the next one is answered
    conn.send({'functionName': 'PromptForString', 'owner': message, 'args': [False, 'A name', 'none']})
    time.sleep(1.0)
    conn.close()
    handshake.close()
    handshake, conn = connect(auth, port, text)
    # a prompt left waiting would hold the next client for good
    app = call({'type': 'jsScriptManager'}, 'getApplication', timeout=60)
    version = call(app, 'GetVersion', timeout=60)
    if not isinstance(version, str) or not version:
        fail('"GetVersion" of the next client answered %r' % (version,))
    message = call(app, 'GetCommandMessage')
    if call(message, 'PrintLine', ['W324 after the prompt']) is not None:
        fail('"PrintLine" after the prompt answered a value')

    # a file prompt asks in the file dialog (FILEDIA 1); its client goes
    # while the dialog waits: the dialog closes, the next client is answered
    doc = call(app, 'GetActiveDocument')
    call(doc, 'InvokeLisp', ['(setvar "FILEDIA" 1)'])
    for caption, function, args in (
            ('W60FileOrKeyword', 'PromptForFileNameOrKeyword', ['Bad', ['Alpha'], ['Alpha'], 0, 'def.dxf']),
            ('W60FileName', 'PromptForFileName', [])):
        conn.send({'functionName': function, 'owner': message, 'args': [caption] + args})
        if not xdotool('search', '--sync', '--onlyvisible', '--name', '^%s$' % caption).stdout.split():
            fail('the file dialog of "%s" did not show' % function)
        conn.close()
        handshake.close()
        handshake, conn = connect(auth, port, text)
        app = call({'type': 'jsScriptManager'}, 'getApplication', timeout=60)
        if not isinstance(call(app, 'GetVersion', timeout=60), str):
            fail('the client after the file dialog of "%s" was not answered' % function)
        if xdotool('search', '--onlyvisible', '--name', '^%s$' % caption).stdout.split():
            fail('the file dialog of "%s" stayed open after its client went' % function)
        message = call(app, 'GetCommandMessage')
    # the prompt after them is answered as typed: no cancel was left over
    typist = threading.Thread(target=answer)
    typist.start()
    got = call(message, 'PromptForKeyword2', ['Keep it', 'Answer Yes or No', ['Yes', 'No'], ['Yes', 'No'], 0, 'Yes'],
               timeout=60)
    typist.join()
    if got != {'Result': 'vqPromptResultType_Keyword', 'Value': 'No'}:
        fail('"PromptForKeyword2" after the file dialogs answered %r' % (got,))

    # the colour dialog: a real one, answered on the keyboard
    picker = call(app, 'CreateColorPicker', [False, False])

    def accept():
        found = xdotool('search', '--sync', '--onlyvisible', '--name', 'Select Colo')
        dialogs = found.stdout.split()
        if dialogs:
            # the dialog opens on ByBlock, which this picker does not
            # offer: a colour is typed over it, then Enter takes it
            xdotool('windowfocus', '--sync', dialogs[-1])
            xdotool('key', 'ctrl+a')
            xdotool('type', '--delay', '40', '1')
            xdotool('key', 'Return')
    typist = threading.Thread(target=accept)
    typist.start()
    got = call(picker, 'Execute', timeout=60)
    typist.join()
    if got != 'vqExecuteDlgResult_Accepted':
        fail('the colour dialog\'s "Execute" answered %r' % (got,))

    # the client goes while the dialog waits: the dialog closes, the next client is answered
    conn.send({'functionName': 'Execute', 'owner': picker, 'args': []})
    if not xdotool('search', '--sync', '--onlyvisible', '--name', 'Select Colo').stdout.split():
        fail('the colour dialog did not show')
    conn.close()
    handshake.close()
    handshake, conn = connect(auth, port, text)
    app = call({'type': 'jsScriptManager'}, 'getApplication', timeout=60)
    if not isinstance(call(app, 'GetVersion', timeout=60), str):
        fail('the client after the dialog was not answered')
    if xdotool('search', '--onlyvisible', '--name', 'Select Colo').stdout.split():
        fail('the colour dialog stayed open after its client went')

    if call(app, 'ExitApplication') is not None:
        fail('"ExitApplication" answered a value')
    conn.close()
    handshake.close()
    print('OK')
    return 0


if __name__ == '__main__':
    try:
        sys.exit(main(sys.argv))
    except (OSError, socket.timeout, AssertionError, subprocess.TimeoutExpired) as e:
        fail('the conversation broke off: %s' % e)
