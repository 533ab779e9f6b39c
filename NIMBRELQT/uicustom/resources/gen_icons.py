#!/usr/bin/env python3
"""Draws the application's command images from simple shapes and writes the
resource file that holds them with the icon mapping.

gen_icons.py [--list] <icons.tsv> <pictures.tsv> <iconmapping.xml> <output folder>

Every image of the command table is written twice: 32 by 32 pixels under
images/icons/ and 16 by 16 under images/small_icons/. The pictures table
names the other images the program shows (the print preview's tools and
cursor, the dialogs' buttons) with their path below the resources' root and
their size; the Tool Matrix's arrows and button frame go under
images/matrixtoolbar/. The images are plain RGBA PNG files written with
zlib; nothing outside this script is drawn.
--list prints the files it would write, one a line, and writes nothing."""
import math
import os
import struct
import sys
import zlib
from pathlib import Path

# The generators' shared module, cmake/tsgen.py, in a folder above this one.
sys.dont_write_bytecode = True
sys.path.insert(0, next(str(d / 'cmake') for d in Path(__file__).resolve().parents
                        if (d / 'cmake' / 'tsgen.py').is_file()))
import tsgen  # noqa: E402

COLUMNS = ['path', 'shape']
PICTURE_COLUMNS = ['path', 'shape', 'size']

INK = (40, 40, 48, 255)
ACCENT = (30, 110, 200, 255)
WARM = (210, 120, 30, 255)
RED = (200, 40, 40, 255)
GREEN = (40, 150, 60, 255)
GREY = (150, 150, 150, 255)
PAPER = (250, 250, 245, 255)


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def dot(self, x, y, colour):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour

    def line(self, x0, y0, x1, y1, colour, width=1.0):
        s = self.size / 32.0
        x0, y0, x1, y1 = x0 * s, y0 * s, x1 * s, y1 * s
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        r = max(0.5, width * s / 2.0)
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            self.disc_px(x, y, r, colour)

    def disc_px(self, cx, cy, r, colour):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.dot(x, y, colour)

    def rect(self, x0, y0, x1, y1, colour):
        s = self.size / 32.0
        for y in range(int(y0 * s), int(math.ceil(y1 * s))):
            for x in range(int(x0 * s), int(math.ceil(x1 * s))):
                self.dot(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour, width=1.5):
        self.line(x0, y0, x1, y0, colour, width)
        self.line(x1, y0, x1, y1, colour, width)
        self.line(x1, y1, x0, y1, colour, width)
        self.line(x0, y1, x0, y0, colour, width)

    def arc(self, cx, cy, r, a0, a1, colour, width=1.5):
        steps = 48
        points = [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
                   cy - r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
        for (xa, ya), (xb, yb) in zip(points, points[1:]):
            self.line(xa, ya, xb, yb, colour, width)

    def png(self):
        raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in self.pixels)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def arrow_head(c, x, y, dx, dy, colour):
    length = math.hypot(dx, dy) or 1.0
    ux, uy = dx / length, dy / length
    for side in (1, -1):
        c.line(x, y, x - 6 * ux + side * 4 * uy, y - 6 * uy - side * 4 * ux, colour, 2.0)


def draw(shape, c):
    if shape == "question":
        c.arc(16, 11, 6, 160, -60, ACCENT, 3.0)
        c.line(19, 16, 16, 20, ACCENT, 3.0)
        c.line(16, 20, 16, 22, ACCENT, 3.0)
        c.rect(14.5, 25, 17.5, 28, ACCENT)
    elif shape in ("page", "page_cross"):
        c.rect(8, 4, 24, 28, PAPER)
        c.frame(8, 4, 24, 28, INK)
        c.line(19, 4, 24, 9, INK, 1.5)
        if shape == "page_cross":
            c.line(11, 13, 21, 23, RED, 2.5)
            c.line(21, 13, 11, 23, RED, 2.5)
    elif shape == "folder":
        c.rect(4, 10, 28, 26, WARM)
        c.rect(4, 7, 13, 10, WARM)
        c.frame(4, 10, 28, 26, INK)
    elif shape in ("disk", "disk_pen"):
        c.rect(5, 5, 27, 27, ACCENT)
        c.rect(9, 5, 23, 13, PAPER)
        c.rect(10, 18, 22, 27, INK)
        if shape == "disk_pen":
            c.line(18, 26, 29, 15, WARM, 2.5)
    elif shape == "door":
        c.rect(8, 4, 20, 28, WARM)
        c.frame(8, 4, 20, 28, INK)
        c.line(16, 16, 28, 16, RED, 2.5)
        arrow_head(c, 28, 16, 1, 0, RED)
    elif shape == "arrow_back":
        c.arc(17, 17, 8, 90, -180, ACCENT, 2.5)
        c.line(17, 9, 9, 9, ACCENT, 2.5)
        arrow_head(c, 8, 9, -1, 0, ACCENT)
    elif shape == "arrow_forward":
        c.arc(15, 17, 8, 90, 360, ACCENT, 2.5)
        c.line(15, 9, 23, 9, ACCENT, 2.5)
        arrow_head(c, 24, 9, 1, 0, ACCENT)
    elif shape == "circular_arrow":
        c.arc(16, 16, 9, 60, 390, ACCENT, 2.5)
        arrow_head(c, 20.5, 8.2, 1, 0.6, ACCENT)
    elif shape == "windows":
        c.frame(4, 6, 20, 20, INK)
        c.rect(12, 12, 28, 26, PAPER)
        c.frame(12, 12, 28, 26, ACCENT)
    elif shape == "line":
        c.line(6, 26, 26, 6, INK, 2.0)
        c.rect(4, 24, 8, 28, ACCENT)
        c.rect(24, 4, 28, 8, ACCENT)
    elif shape == "circle":
        c.arc(16, 16, 11, 0, 360, INK, 2.0)
        c.rect(15, 15, 17, 17, ACCENT)
    elif shape == "cloud":
        for cx, cy, r in ((10, 18, 6), (16, 12, 7), (23, 17, 6), (16, 21, 6)):
            c.arc(cx, cy, r, 0, 360, ACCENT, 1.8)
    elif shape == "group":
        c.frame(4, 4, 28, 28, INK, 1.0)
        c.line(8, 22, 16, 9, ACCENT, 2.0)
        c.arc(20, 19, 5, 0, 360, WARM, 2.0)
    elif shape == "toolbars":
        c.rect(4, 7, 28, 13, INK)
        c.rect(4, 19, 28, 25, ACCENT)
    elif shape == "record":
        s = c.size / 32.0
        c.disc_px(16 * s, 16 * s, 10 * s, RED)
    elif shape == "stop":
        c.rect(8, 8, 24, 24, INK)
    elif shape == "help":
        c.arc(16, 16, 12, 0, 360, ACCENT, 2.0)
        c.arc(16, 13, 4.5, 160, -60, ACCENT, 2.5)
        c.line(18, 17, 16, 19.5, ACCENT, 2.5)
        c.rect(14.5, 22, 17.5, 25, ACCENT)
    elif shape == "printer":
        c.rect(9, 4, 23, 12, PAPER)
        c.frame(9, 4, 23, 12, INK, 1.2)
        c.rect(4, 12, 28, 23, GREY)
        c.frame(4, 12, 28, 23, INK, 1.2)
        c.rect(9, 19, 23, 29, PAPER)
        c.frame(9, 19, 23, 29, INK, 1.2)
        c.line(12, 23, 20, 23, INK, 1.0)
        c.line(12, 26, 18, 26, INK, 1.0)
        c.rect(23, 14, 26, 16, GREEN)
    elif shape == "preview":
        c.rect(5, 3, 21, 26, PAPER)
        c.frame(5, 3, 21, 26, INK, 1.2)
        c.line(8, 8, 17, 8, GREY, 1.0)
        c.line(8, 11, 17, 11, GREY, 1.0)
        c.arc(19, 19, 6, 0, 360, ACCENT, 2.0)
        c.line(23.5, 23.5, 29, 29, INK, 3.0)
    elif shape == "hand":
        c.rect(8, 15, 25, 28, WARM)
        for x0, top in ((8, 8), (12.5, 4), (17, 4), (21.5, 7)):
            c.rect(x0, top, x0 + 3.5, 17, WARM)
            c.line(x0 + 3.5, top + 1, x0 + 3.5, 15, INK, 1.0)
        c.line(8, 19, 3, 13, WARM, 3.5)
        c.frame(8, 15, 25, 28, INK, 1.2)
    elif shape in ("zoom", "zoom_window", "zoom_original", "zoom_cursor"):
        if shape == "zoom_window":
            c.frame(3, 3, 17, 13, WARM, 1.2)
        c.arc(13, 13, 8, 0, 360, INK, 2.0)
        c.line(19, 19, 28, 28, INK, 3.5)
        if shape in ("zoom", "zoom_cursor"):
            c.line(9, 13, 17, 13, ACCENT, 2.0)
            c.line(13, 9, 13, 17, ACCENT, 2.0)
        elif shape == "zoom_original":
            c.line(10, 13, 16, 13, ACCENT, 2.0)
            c.line(10, 10, 16, 10, ACCENT, 1.0)
            c.line(10, 16, 16, 16, ACCENT, 1.0)
    elif shape == "cross":
        c.line(8, 8, 24, 24, RED, 4.0)
        c.line(24, 8, 8, 24, RED, 4.0)
    elif shape == "check":
        c.line(6, 17, 13, 24, GREEN, 4.0)
        c.line(13, 24, 26, 8, GREEN, 4.0)
    elif shape == "no_preview":
        c.rect(6, 2, 26, 30, PAPER)
        c.frame(6, 2, 26, 30, GREY, 1.0)
        c.line(9, 5, 23, 27, GREY, 0.6)
        c.line(23, 5, 9, 27, GREY, 0.6)
    else:
        raise SystemExit("unknown shape %s" % shape)


def picture(shape, size):
    canvas = Canvas(size)
    draw(shape, canvas)
    return canvas.png()


def png_of(width, height, pixel):
    """A PNG of the size whose pixel (x, y) is pixel(x, y), an RGBA tuple."""
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *pixel(x, y)) for x in range(width))
                   for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def double_arrow(width, height, direction):
    """Two chevrons side by side (right, left) or one above the other (down,
    up), grey on transparent, as the Tool Matrix's switch and chevrons show."""
    ink = (70, 70, 70, 220)
    cx, cy = (width - 1) / 2.0, (height - 1) / 2.0

    def on(u, v, offset):
        # A chevron pointing along +u with its tip at u = offset.
        d = offset - u
        return 0 <= d <= 4.5 and abs(abs(v) - d) <= 0.9

    def pixel(x, y):
        if direction in ("right", "left"):
            u, v = x - cx, y - cy
        else:
            u, v = y - cy, x - cx
        if direction in ("left", "up"):
            u = -u
        return ink if on(u, v, 1.5) or on(u, v, 6.5) else (0, 0, 0, 0)

    return png_of(width, height, pixel)


def border_on(size):
    """A rounded dark frame whose two outer pixels form the border."""
    def pixel(x, y):
        edge = min(x, y, size - 1 - x, size - 1 - y)
        corner = (x in (0, size - 1)) and (y in (0, size - 1))
        if corner:
            return (0, 0, 0, 0)
        if edge == 0:
            return (60, 60, 60, 200)
        if edge == 1:
            return (90, 90, 90, 120)
        return (110, 110, 110, 70)
    return png_of(size, size, pixel)


PALETTE_PICTURES = [
    ("images/matrixtoolbar/rightArrows.png", lambda: double_arrow(42, 15, "right")),
    ("images/matrixtoolbar/leftArrows.png", lambda: double_arrow(42, 15, "left")),
    ("images/matrixtoolbar/downArrows.png", lambda: double_arrow(60, 15, "down")),
    ("images/matrixtoolbar/upArrows.png", lambda: double_arrow(60, 15, "up")),
    ("images/matrixtoolbar/leopard-unified-toolbar-on.png", lambda: border_on(24)),
]


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def read_rows(table, columns):
    rows = []
    try:
        for row in tsgen.read_table(table, header=columns):
            if len(row.cells) != len(columns):
                raise SystemExit("%s: expected %d columns, found %d" % (row.where, len(columns), len(row.cells)))
            rows.append((row.where,) + tuple(row.cells))
    except tsgen.TableError as e:
        raise SystemExit(str(e))
    return rows


def main():
    listing, args = tsgen.list_mode(sys.argv[1:])
    if len(args) != 4:
        raise SystemExit(__doc__)
    table, pictures, mapping, out = args
    rows = [cells[1:] for cells in read_rows(table, COLUMNS)]
    others = []
    for where, path, shape, size in read_rows(pictures, PICTURE_COLUMNS):
        if not size.isdigit() or not 8 <= int(size) <= 256:
            raise SystemExit("%s: the size %r is no number of pixels from 8 to 256" % (where, size))
        others.append((path, shape, int(size)))
    files = {}
    names = []
    for folder, size in (("images/icons", 32), ("images/small_icons", 16)):
        for path, shape in rows:
            names.append(folder + "/" + path)
            files[os.path.join(out, names[-1])] = lambda shape=shape, size=size: picture(shape, size)
    for path, shape, size in others:
        names.append(path)
        files[os.path.join(out, path)] = lambda shape=shape, size=size: picture(shape, size)
    for name, make in PALETTE_PICTURES:
        names.append(name)
        files[os.path.join(out, name)] = make
    names.append("mapping/iconmapping.xml")
    files[os.path.join(out, names[-1])] = lambda: read_bytes(mapping)
    files[os.path.join(out, "uiresources.qrc")] = ("<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n"
                                                  + "".join("  <file>%s</file>\n" % name for name in names)
                                                  + "</qresource>\n</RCC>\n")
    tsgen.emit(files, listing)


if __name__ == "__main__":
    main()
