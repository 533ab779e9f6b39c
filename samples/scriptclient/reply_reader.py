"""Reads the script server's replies off a socket, one JSON value each, in
one pass: the bytes are scanned once as they arrive, for the end of the
top-level value, and the value is decoded once it is whole. Standard
library only.

A reply is an object or array, which ends where its top-level bracket
closes (a bracket inside a string counts for nothing), a string, which ends
where it closes, or a bare word (null, a number), which ends at the first
byte that cannot be part of it, else with the bytes that have arrived (a
literal once it has all its letters). White space between
replies belongs to none of them.
"""
import array
import itertools
import re

_WHITE = b' \t\n\r\f\v'
# Outside strings: a whole string (group 1 its closing quote; when the bytes
# end first, none, and group 2 a backslash whose escaped byte is still to
# come) or a bracket. Inside a string cut by a read: the rest of it alike.
_TOKEN = re.compile(rb'"[^"\\]*(?:\\.[^"\\]*)*(?:(")|(\\?)\Z)|[{}\[\]]', re.S)
_STRING_REST = re.compile(rb'[^"\\]*(?:\\.[^"\\]*)*(?:(")|(\\?)\Z)', re.S)
_STRING = re.compile(rb'"[^"\\]*(?:\\.[^"\\]*)*"', re.S)
# The brackets as steps of depth (a signed byte each); every other byte goes.
_STEP = bytes.maketrans(b'{[}]', b'\x01\x01\xff\xff')
_NOT_BRACKET = bytes(b for b in range(256) if b not in b'{[}]')
_BARE_END = re.compile(rb'[\s{}\[\]",]')
_LITERALS = {b'n': b'null', b't': b'true', b'f': b'false'}


class ReplyScanner:
    """The bytes received so far and the scan's place in them; every byte
    is looked at once however the reply is cut into reads."""

    def __init__(self):
        self.buf = bytearray()
        # The work done, for whoever wants to see that it stays linear: the
        # bytes the scan has looked at and the reads fed to it, all told.
        self.scanned = 0
        self.feeds = 0
        self._restart()

    def _restart(self):
        self._pos = 0
        self._start = -1
        self._depth = 0
        self._in_string = False
        self._bare = False

    def feed(self, data):
        self.buf += data
        self.feeds += 1

    def pending(self):
        """The bytes after the last reply taken."""
        return bytes(self.buf)

    def take(self):
        """The raw bytes of the next whole reply, or None while it is not
        whole yet; what follows it stays for the next."""
        buf = self.buf
        n = len(buf)
        if self._start < 0:
            pos = self._pos
            while pos < n and buf[pos] in _WHITE:
                pos += 1
            self.scanned += pos - self._pos
            if pos == n:
                # Only white space so far: nothing of it is kept.
                del buf[:]
                self._pos = 0
                return None
            self._start = pos
            first = buf[pos]
            if first in b'{[':
                self._depth = 1
            elif first == ord('"'):
                self._in_string = True
            else:
                self._bare = True
            self._pos = pos + 1
        if self._bare:
            m = _BARE_END.search(buf, self._pos)
            self.scanned += (m.start() if m else n) - self._pos
            if m:
                end, m = m.start(), None
                return self._cut(end)
            # At the end of what came: a word still short of its letters
            # waits for them.
            word = bytes(buf[self._start:])
            literal = _LITERALS.get(word[:1])
            if literal and len(word) < len(literal) and literal.startswith(word):
                self._pos = n
                return None
            return self._cut(n)
        pos = self._pos
        if self._in_string:
            # Inside a string that an earlier read cut: on to its close.
            m = _STRING_REST.match(buf, pos)
            self.scanned += m.end() - pos
            if not m.group(1):
                self._pos = m.end() - len(m.group(2))
                return None
            pos = m.end()
            m = None
            self._in_string = False
            if self._depth == 0:
                return self._cut(pos)
        end = self._close(pos)
        return None if end < 0 else self._cut(end)

    def _close(self, pos):
        """Where the value closes, scanning on from pos (outside a string);
        -1 while it is open, its state kept. The bytes are looked at by the
        library's own loops: whole strings dropped, the brackets left summed
        as steps of depth; only the piece where the depth comes down to 0 is
        walked token by token."""
        piece = bytes(self.buf[pos:])
        bare = _STRING.sub(b'', piece)
        # A quote left opens a string that has not closed yet: nothing after
        # it was dropped, so it lies as far from the end in both.
        quote = bare.find(b'"')
        back = len(bare) - quote  # how far the quote lies from the end
        steps = array.array('b', (bare[:quote] if quote >= 0 else bare).translate(_STEP, _NOT_BRACKET))
        if steps and self._depth + min(itertools.accumulate(steps)) <= 0:
            return self._walk(pos)
        self._depth += sum(steps)
        if quote >= 0:
            self._in_string = True
            self._pos = len(self.buf) - back + 1
        else:
            self._pos = len(self.buf)
        # What the next read's scan takes up again (an open string's bytes)
        # is counted then.
        self.scanned += self._pos - pos
        return -1

    def _walk(self, pos):
        """_close token by token: whole strings and brackets, one match each."""
        for m in _TOKEN.finditer(self.buf, pos):
            self.scanned += m.end() - pos
            pos = m.end()
            c = m.group()
            if c[0] == 0x22:  # a string
                if not m.group(1):
                    self._in_string = True
                    self._pos = m.end() - len(m.group(2))
                    return -1
            elif c in b'{[':
                self._depth += 1
            else:
                self._depth -= 1
                if self._depth == 0:
                    return m.end()
        self.scanned += len(self.buf) - pos
        self._pos = len(self.buf)
        return -1

    def _cut(self, end):
        reply = bytes(self.buf[self._start:end])
        del self.buf[:end]
        self._restart()
        return reply
