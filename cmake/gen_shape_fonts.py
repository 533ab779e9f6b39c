#!/usr/bin/env python3
"""Compiles the program's standard text fonts into shape fonts.

    gen_shape_fonts.py FOLDER NAME=GLYPHS.jhf ...

Each NAME=GLYPHS pair writes FOLDER/NAME.shx from a stroke font in the
Hershey ".jhf" form (one glyph a record: a five-character number, a
three-character count of coordinate pairs, then the pairs, each coordinate a
character counted from "R"; the first pair is the glyph's left and right
side, " R" lifts the pen; a record may run on over several lines). The
glyphs are the printable ASCII characters in order, from the blank on.

The compiled form: the header "AutoCAD-86 shapes 1.0" closed by CR LF and
^Z, the lowest and highest shape number and the count of shapes (16-bit
words, least significant byte first), an index of each shape's number and
byte count, then each shape: its name, a zero byte, its stroke bytes ending
in a zero byte. Shape 0 describes the font: its bytes are the height of the
capitals above the base line, the depth below it, the modes (0: horizontal
only) and the end. Shape 10 is the line feed; every other shape is the
character of its code, drawn from the base line's left end with pen-up and
pen-down codes and x-y displacements (8: one, 9: several up to a 0,0 pair),
ending on the base line at the glyph's width.

The folder also receives the acknowledgement that the glyphs' terms ask to
go with them.
"""
import os
import struct
import sys
from pathlib import Path

# The generators' shared module, cmake/tsgen.py, beside this file.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
import tsgen  # noqa: E402

HEADER = b'AutoCAD-86 shapes 1.0\r\n\x1a'
NOTICE_FILE = 'Hershey-Fonts.txt'
NOTICE = """The text fonts txt.shx and simplex.shx are compiled from the Hershey Fonts.

- The Hershey Fonts were originally created by Dr.
  A. V. Hershey while working at the U. S.
  National Bureau of Standards.
- The format of the Font data in this distribution
  was originally created by
    James Hurt
    Cognition, Inc.
    900 Technology Park Drive
    Billerica, MA 01821
    (mit-eddie!ci-dandelion!hurt)
"""

# The glyphs' frame: the base line and the capitals' top, in the glyph
# coordinates (y grows downwards), and the lowest descender.
BASE = 9
CAP_TOP = -12
DESCENT = 16
ABOVE = BASE - CAP_TOP
BELOW = DESCENT - BASE
LINE_FEED = 35  # five thirds of the capitals' height


class FontError(ValueError):
    pass


def records(path):
    """The glyph records of a .jhf file: their coordinate-pair texts."""
    data = Path(path).read_bytes().decode('ascii').replace('\r', '')
    out = []
    i = 0
    while i < len(data):
        if data[i] == '\n':
            i += 1
            continue
        head = data[i:i + 8]
        if len(head) < 8 or '\n' in head:
            raise FontError('%s: a record cut short at character %d' % (path, i))
        try:
            count = int(head[5:8])
        except ValueError:
            raise FontError('%s: no count of pairs at character %d' % (path, i)) from None
        i += 8
        chars = []
        while len(chars) < 2 * count:
            if i >= len(data):
                raise FontError('%s: the last record is cut short' % path)
            if data[i] != '\n':
                chars.append(data[i])
            i += 1
        out.append(''.join(chars))
    return out


def strokes(record):
    """(left, right, strokes) of a record: the sides and the pen's paths as
    lists of (x, y) points in the glyph coordinates."""
    pairs = [record[k:k + 2] for k in range(0, len(record), 2)]
    if not pairs:
        raise FontError('a glyph without its sides')
    left, right = (ord(c) - ord('R') for c in pairs[0])
    paths, path = [], []
    for pair in pairs[1:]:
        if pair == ' R':
            if path:
                paths.append(path)
            path = []
        else:
            path.append((ord(pair[0]) - ord('R'), ord(pair[1]) - ord('R')))
    if path:
        paths.append(path)
    return left, right, paths


def signed(value):
    if not -127 <= value <= 127:
        raise FontError('a displacement of %d does not fit a byte' % value)
    return value & 0xff


def shape_bytes(record):
    """The stroke bytes of one glyph, ending in the zero byte."""
    left, right, paths = strokes(record)
    out = [2]
    at = (0, 0)
    for path in paths:
        points = [(x - left, BASE - y) for x, y in path]
        first = points[0]
        if first != at:
            out += [8, signed(first[0] - at[0]), signed(first[1] - at[1])]
        moves = []
        at = first
        for p in points[1:]:
            if p != at:
                moves.append((p[0] - at[0], p[1] - at[1]))
                at = p
        out.append(1)
        if len(moves) == 1:
            out += [8, signed(moves[0][0]), signed(moves[0][1])]
        elif moves:
            out.append(9)
            for dx, dy in moves:
                out += [signed(dx), signed(dy)]
            out += [0, 0]
        out.append(2)
    end = (right - left, 0)
    if end != at:
        out += [8, signed(end[0] - at[0]), signed(end[1] - at[1])]
    out.append(0)
    return bytes(out)


def char_name(code):
    c = chr(code)
    if c == ' ':
        return 'spc'
    if c.isupper():
        return 'uc ' + c.lower()
    if c.islower():
        return 'lc ' + c
    if c.isdigit():
        return 'dig ' + c
    return 'chr %d' % code


def compile_font(name, path):
    glyphs = records(path)
    if len(glyphs) < 95:
        raise FontError('%s: %d glyphs, not the 95 printable characters' % (path, len(glyphs)))
    description = ('%s: single-stroke text font compiled from the Hershey Fonts '
                   '(Dr. A. V. Hershey, U. S. National Bureau of Standards)' % name)
    shapes = [(0, description, bytes([ABOVE, BELOW, 0, 0])),
              (10, 'lf', bytes([2, 8, 0, signed(-LINE_FEED), 0]))]
    for k in range(95):
        shapes.append((32 + k, char_name(32 + k), shape_bytes(glyphs[k])))
    index = b''
    body = b''
    for number, label, strokes_ in shapes:
        definition = label.encode('ascii') + b'\0' + strokes_
        if len(definition) > 0xffff:
            raise FontError('shape %d is too long' % number)
        index += struct.pack('<HH', number, len(definition))
        body += definition
    numbers = [s[0] for s in shapes]
    return HEADER + struct.pack('<HHH', min(numbers), max(numbers), len(shapes)) + index + body


def main(argv):
    if len(argv) < 2:
        sys.exit('usage: gen_shape_fonts.py FOLDER NAME=GLYPHS.jhf ...')
    folder = argv[0]
    files = {os.path.join(folder, NOTICE_FILE): NOTICE}
    for spec in argv[1:]:
        name, sep, path = spec.partition('=')
        if not sep or not name or not path:
            sys.exit('gen_shape_fonts.py: "%s" is no NAME=GLYPHS.jhf' % spec)
        try:
            files[os.path.join(folder, name + '.shx')] = compile_font(name, path)
        except (OSError, UnicodeDecodeError, FontError) as e:
            sys.exit('gen_shape_fonts.py: %s' % e)
    tsgen.emit(files, False)


if __name__ == '__main__':
    main(sys.argv[1:])
