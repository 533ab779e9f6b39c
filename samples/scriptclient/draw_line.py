#!/usr/bin/python3
"""Draws one line into the drawing that the running Tessarine shows, through
its script server. Standard library only.

Usage: draw_line.py [--save] [X1 Y1 X2 Y2]

The line goes from (X1, Y1) to (X2, Y2); when no points are given, from
(0, 0) to (12000, 8000), across the sample drawing samples/plan.dxf.
--save then saves the drawing. The ports and the shared text are
the script server's own: those of vqJServerAddin.xml in the add-in folder
when it gives them, else the defaults (65535, 7775 and the built-in text).
"""
import hashlib
import json
import os
import socket
import stat
import sys
import time
import xml.etree.ElementTree as ElementTree

from reply_reader import ReplyScanner

HOST = '127.0.0.1'
DEFAULT_TEXT = 'TessarineScriptLink.v1'


def addin_folder():
    """$XDG_CONFIG_HOME/Nimbrel/Tessarine/addinConfigs (~/.config when unset),
    or the folder TESSARINE_ADDIN_CONFIG_DIR names, as the program finds it."""
    folder = os.environ.get('TESSARINE_ADDIN_CONFIG_DIR')
    if folder:
        return folder
    base = os.environ.get('XDG_CONFIG_HOME', '')
    if not os.path.isabs(base):
        base = os.path.join(os.path.expanduser('~'), '.config')
    return os.path.join(base, 'Nimbrel', 'Tessarine', 'addinConfigs')


def port(element):
    try:
        return int(element.get('port', '0'))
    except ValueError:
        return 0


def settings():
    """(handshake port, request port, shared text) as the script server reads
    them: the last webservice element that has the element decides."""
    auth, request, text = 65535, 7775, DEFAULT_TEXT
    path = os.path.join(addin_folder(), 'vqJServerAddin.xml')
    try:
        info = os.lstat(path)
        # The program reads no file that others can change, nor a link.
        if stat.S_ISLNK(info.st_mode) or info.st_mode & 0o022 or info.st_uid not in (os.geteuid(), 0):
            sys.stderr.write('%s can be changed by other users: the program does not read it\n' % path)
            return auth, request, text
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError):
        return auth, request, text
    if root.tag != 'addinmanager':
        return auth, request, text
    for web in root.findall('vellmark/webservice'):
        element = web.find('vqJServerAuth')
        if element is not None:
            auth = port(element) & 0xFFFF
            text = element.get('sharedText') or DEFAULT_TEXT
        element = web.find('vqJServerAddin')
        if element is not None:
            request = port(element)
    return auth, request, text


class ScriptServer:
    """One conversation: the handshake, then requests and their replies."""

    def __init__(self):
        auth, port, text = settings()
        # 1. The handshake port sends a salt (decimal digits). A program that
        # has just been started may not listen yet.
        deadline = time.monotonic() + 30
        while True:
            try:
                self.handshake = socket.create_connection((HOST, auth), timeout=10)
                break
            except ConnectionRefusedError:
                if time.monotonic() > deadline:
                    raise SystemExit('nothing listens on port %d: is the program running with the '
                                     'script server listed?' % auth)
                time.sleep(0.2)
        salt = self.handshake.recv(64)
        # 2. The answer: the 16 bytes of MD5 over the shared text and the salt.
        self.handshake.sendall(hashlib.md5(text.encode('utf-8') + salt).digest())
        # 3. "Granted" (kept open: it may be asked again) or "Denied".
        answer = self.handshake.recv(64).decode('utf-8', 'replace')
        if answer != 'Granted':
            raise SystemExit('the script server answered %r: is the shared text %r its own?' % (answer, text))
        # 4. The grant admits one connection to the request port.
        self.sock = socket.create_connection((HOST, port), timeout=60)
        self.replies = ReplyScanner()

    def call(self, owner, function, args=()):
        request = {'functionName': function, 'owner': owner, 'args': list(args)}
        self.sock.sendall(json.dumps(request).encode('utf-8'))
        # The reply is one JSON value: the bytes are scanned as they come,
        # once, and decoded when the value is whole.
        while True:
            raw = self.replies.take()
            if raw is not None:
                break
            data = self.sock.recv(1 << 20)
            if not data:
                raise SystemExit('the script server closed the connection')
            self.replies.feed(data)
        value = json.loads(raw.decode('utf-8'))
        if isinstance(value, dict) and value.get('name') == 'vqJServerError':
            raise SystemExit('%s: %s' % (function, value.get('message')))
        return value

    def close(self):
        self.sock.close()
        self.handshake.close()


def main(argv):
    save = '--save' in argv
    numbers = [a for a in argv if a != '--save']
    if len(numbers) not in (0, 4):
        raise SystemExit(__doc__)
    x1, y1, x2, y2 = [float(n) for n in numbers] if numbers else (0.0, 0.0, 12000.0, 8000.0)

    server = ScriptServer()
    scripts = {'type': 'jsScriptManager', 'macroId': 0, 'id': 0}
    application = server.call(scripts, 'getApplication')
    document = server.call(application, 'GetActiveDocument')
    # A program that has just started may still be opening its drawing.
    deadline = time.monotonic() + 20
    while document is None and time.monotonic() < deadline:
        time.sleep(0.2)
        document = server.call(application, 'GetActiveDocument')
    if document is None:
        raise SystemExit('the program has no drawing open')
    model = server.call(document, 'GetModel')
    sketch = server.call(model, 'GetSketchManager')
    line = server.call(sketch, 'InsertLine', [x1, y1, 0, x2, y2, 0])
    if line is None:
        raise SystemExit('InsertLine drew nothing')
    print('drew a line from (%g, %g) to (%g, %g)' % (x1, y1, x2, y2))
    if save:
        result = server.call(document, 'Save')
        print('saved: %s' % result)
        if result != 'vqDocumentSave_Succeeded':
            return 1
    server.close()
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
