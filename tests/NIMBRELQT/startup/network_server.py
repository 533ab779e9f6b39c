"""Loopback servers for the network tests, on 127.0.0.1 at a free port.

    network_server.py LOG http              answers by path (see Handler)
    network_server.py LOG https CERT KEY    the same over TLS
    network_server.py LOG silent            reads requests, never answers
    network_server.py LOG proxy             a proxy answering every request "via proxy"
    network_server.py LOG proxy-auth USER PASSWORD [DELAY]
                                            a proxy that wants those credentials
                                            (and answers after DELAY seconds)

In the http mode, besides the paths of Handler.do_GET: /silent-once/<name>
never answers its first request (GET or POST) and answers the later ones; /hold/<name> is
answered once a file LOG.release-<name> exists, and logs {"gone": path}
when the client closes the connection before.

The first line on standard output is "PORT <n>". Every request is appended
to LOG as one JSON line (method, path, a few headers, body); a silent server
logs the first line of each request it reads.
"""
import base64
import http.server
import json
import os
import select
import socket
import ssl
import struct
import sys
import threading
import time
import zlib

LOG = sys.argv[1]
MODE = sys.argv[2]
LOCK = threading.Lock()
SEEN = set()


def red_png(width, height):
    """A PNG of opaque red pixels (zlib and struct of the standard library)."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    rows = b"".join(b"\x00" + b"\xff\x00\x00" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def log(entry):
    with LOCK, open(LOG, "a", encoding="utf-8") as out:
        out.write(json.dumps(entry) + "\n")


def peek(connection):
    """The next byte the client sent, left unread; empty once it closed."""
    try:
        return connection.recv(1, socket.MSG_PEEK)
    except OSError:
        return b""


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self, body=b""):
        log({
            "method": self.command,
            "path": self.path,
            "user_agent": self.headers.get("User-Agent", ""),
            "content_type": self.headers.get("Content-Type", ""),
            "proxy_authorization": self.headers.get("Proxy-Authorization", ""),
            "body": body.decode("latin-1"),
        })

    def answer(self, status, body=b"", headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        self.record()
        if MODE == "proxy":
            return self.answer(200, b"via proxy")
        if MODE == "proxy-auth":
            if len(sys.argv) > 5:
                time.sleep(float(sys.argv[5]))
            wanted = "Basic " + base64.b64encode(
                (sys.argv[3] + ":" + sys.argv[4]).encode()).decode()
            if self.headers.get("Proxy-Authorization", "") != wanted:
                return self.answer(407, b"", [("Proxy-Authenticate", 'Basic realm="p"')])
            return self.answer(200, b"through the proxy")
        path = self.path
        if path.startswith("/silent-once/"):
            with LOCK:
                first = path not in SEEN
                SEEN.add(path)
            if first:
                threading.Event().wait()
            return self.answer(200, b"answered " + path.encode())
        if path.startswith("/hold/"):
            release = LOG + ".release-" + path[6:]
            while not os.path.exists(release):
                readable, _, _ = select.select([self.connection], [], [], 0.05)
                if readable and not peek(self.connection):
                    log({"gone": path})
                    self.close_connection = True
                    return None
            return self.answer(200, b"released " + path[6:].encode())
        if path == "/redirect-relative":
            return self.answer(302, b"moved", [("Location", "second")])
        if path == "/second":
            return self.answer(200, b"the second body")
        if path.split("?")[0] == "/auth":
            return self.answer(401, b"", [("WWW-Authenticate", 'Basic realm="r"')])
        if path == "/missing":
            return self.answer(404, b"not here")
        if path == "/empty":
            return self.answer(200)
        if path.startswith("/loop/"):
            return self.answer(302, b"", [("Location", "/loop/%d" % (int(path[6:]) + 1))])
        if path.startswith("/to-plain/"):
            return self.answer(302, b"", [("Location", "http://127.0.0.1:%s/second" % path[10:])])
        if path.startswith("/png/"):
            # /png/<w>x<h>.png: a red picture of that size.
            w, h = (int(n) for n in path[5:].split(".")[0].split("x"))
            return self.answer(200, red_png(w, h))
        if path.startswith("/big/"):
            return self.answer(200, b"x" * int(path[5:]))
        if path == "/slow":
            # Half the body, a pause, the other half.
            half = b"a" * 65536
            self.send_response(200)
            self.send_header("Content-Length", str(2 * len(half)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            self.wfile.write(half)
            self.wfile.flush()
            time.sleep(1.5)
            self.wfile.write(b"b" * len(half))
            return None
        return self.answer(200, b"plain " + path.encode())

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        self.record(body)
        if self.path.startswith("/silent-once/"):
            with LOCK:
                first = self.path not in SEEN
                SEEN.add(self.path)
            if first:
                threading.Event().wait()
        self.answer(200, b"posted")


def hold(connection):
    received = b""
    while True:
        data = connection.recv(65536)
        if not data:
            return
        received += data
        while b"\r\n\r\n" in received:
            head, received = received.split(b"\r\n\r\n", 1)
            log({"request": head.split(b"\r\n")[0].decode("latin-1")})


def serve_silent():
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(16)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    while True:
        connection, _ = listener.accept()
        threading.Thread(target=hold, args=(connection,), daemon=True).start()


def main():
    if MODE == "silent":
        return serve_silent()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if MODE == "https":
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[3], sys.argv[4])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()
    return None


main()
