"""A client of the script server protocol, standard library only: the
handshake on the handshake port, then JSON requests on the request port,
one reply read per request."""
import hashlib
import json
import os
import socket
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'samples', 'scriptclient'))
from reply_reader import ReplyScanner  # noqa: E402

# The built-in shared text; the test program passes it (--default).
DEFAULT_TEXT = ''
HOST = '127.0.0.1'


def digest(text, salt):
    return hashlib.md5(text.encode('utf-8') + salt).digest()


class Handshake:
    """One connection to the handshake port: the salt it was sent, and the
    answers to what is sent on it."""

    def __init__(self, port, timeout=10):
        self.sock = socket.create_connection((HOST, port), timeout=timeout)
        self.salt = self.sock.recv(64)
        if not self.salt.isdigit():
            raise AssertionError('salt %r is not decimal digits' % self.salt)

    def answer(self, data):
        self.sock.sendall(data)
        return self.sock.recv(64).decode('utf-8')

    def prove(self, text=None):
        return self.answer(digest(DEFAULT_TEXT if text is None else text, self.salt))

    def close(self):
        self.sock.close()


def closed_at_once(port, data=b''):
    """True when the server closes a new connection having sent nothing
    (data, when given, is sent first); the wait only guards against a hang."""
    sock = socket.create_connection((HOST, port), timeout=30)
    try:
        if data:
            sock.sendall(data)
        return sock.recv(64) == b''
    except (ConnectionResetError, BrokenPipeError):
        return True
    except socket.timeout:
        return False
    finally:
        sock.close()


def grant(port, text=None):
    """Passes the handshake once; the handshake connection stays open."""
    h = Handshake(port)
    answer = h.prove(text)
    if answer != 'Granted':
        raise AssertionError('handshake answered %r' % answer)
    return h


def grant_once_open(port, text=None, seconds=20):
    """Passes the handshake as soon as the port answers, trying for the
    seconds given: the handshake, or the error of the last try."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            return grant(port, text)
        except (OSError, AssertionError) as e:
            if time.monotonic() > deadline:
                return e
            time.sleep(0.2)


class Connection:
    """One request connection."""

    def __init__(self, port, timeout=10):
        self.sock = socket.create_connection((HOST, port), timeout=timeout)
        self.scanner = ReplyScanner()

    @classmethod
    def over(cls, sock):
        """A request connection over a socket connected already."""
        conn = cls.__new__(cls)
        conn.sock, conn.scanner = sock, ReplyScanner()
        return conn

    @property
    def buf(self):
        """What has arrived after the last reply taken."""
        return self.scanner.pending()

    def send(self, request):
        if not isinstance(request, (bytes, bytearray)):
            request = json.dumps(request).encode('utf-8')
        self.sock.sendall(request)

    def send_bytewise(self, data):
        """Sends the bytes one at a time, each in a segment of its own."""
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        for byte in data:
            self.sock.sendall(bytes([byte]))

    def reply(self, timeout=10, read_size=1 << 20):
        """The raw bytes of the next reply: one JSON value, found by one
        scan over the bytes as they arrive (read_size at most a read)."""
        deadline = time.monotonic() + timeout
        while True:
            raw = self.scanner.take()
            if raw is not None:
                return raw
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError('no complete reply in %.1f s (have %r)' % (timeout, self.buf[:200]))
            self.sock.settimeout(left)
            try:
                data = self.sock.recv(read_size)
            except socket.timeout:
                continue
            if not data:
                raise AssertionError('connection closed before a reply (have %r)' % self.buf[:200])
            self.scanner.feed(data)

    def call(self, request, timeout=10):
        self.send(request)
        return self.reply(timeout)

    def closed_without_reply(self, timeout=30):
        """True when the server closes the connection having sent nothing."""
        self.sock.settimeout(timeout)
        try:
            data = self.sock.recv(65536)
        except ConnectionResetError:
            return self.buf == b''
        except socket.timeout:
            return False
        return data == b'' and self.buf == b''

    def quiet(self, seconds):
        """True when nothing more arrives for that long."""
        if self.buf.strip():
            return False
        self.sock.settimeout(seconds)
        try:
            data = self.sock.recv(65536)
        except socket.timeout:
            return True
        self.scanner.feed(data)
        return False

    def close(self):
        self.sock.close()


def get_application():
    return {'functionName': 'getApplication', 'owner': {'type': 'jsScriptManager'}, 'args': []}


def request(function, owner, args=()):
    return {'functionName': function, 'owner': owner, 'args': list(args)}
