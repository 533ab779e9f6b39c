#!/usr/bin/python3
"""Writes the character-map data block of the JxCharMap module.

The 38 code-page tables are taken from Python's standard codecs, which are
built from the Unicode Consortium's ISO 8859 tables and the vendors' tables
of the DOS, Windows and Mac OS code pages. Where a codec maps more (or less)
than the published table, the corrections below say so.

Block layout (numbers little-endian):
  "CHARMAP_BEGIN", then 38 uint32 offsets counted from the first offset,
  then per table: uint16 words of codes 0..127, N, N codes from 0x80 up
  (lead byte * 256 + trail byte for double-byte codes), N Unicode values.

Usage: gen_charmap.py <block output> <qrc output>
"""
import os
import struct
import sys
from pathlib import Path

# The generators' shared module, cmake/tsgen.py, in a folder above this one.
sys.dont_write_bytecode = True
sys.path.insert(0, next(str(d / 'cmake') for d in Path(__file__).resolve().parents
                        if (d / 'cmake' / 'tsgen.py').is_file()))
import tsgen  # noqa: E402

MARKER = b"CHARMAP_BEGIN"

# Table order of the block; None stands for the Latin-1 identity of the
# undefined and ASCII pages.
TABLES = [
    None, None,
    "iso8859_1", "iso8859_2", "iso8859_3", "iso8859_4", "iso8859_5",
    "iso8859_6", "iso8859_7", "iso8859_8", "iso8859_9",
    "cp437", "cp850", "cp852", "cp855", "cp857", "cp860", "cp861", "cp863",
    "cp864", "cp865", "cp869", "mac_latin2", "johab", "cp866",
    "cp1250", "cp1251", "cp1252", "cp1253", "cp1254", "cp1255", "cp1256",
    "cp1257", "cp874", "cp932", "gbk", "cp949", "cp950",
]

DOUBLE_BYTE = {"johab", "cp932", "gbk", "cp949", "cp950"}

# Tables whose last pair the block repeats, and how many times more.
REPEAT_LAST = {9: 1, 10: 2, 14: 1, 15: 1, 16: 1, 17: 1, 18: 1, 20: 1, 21: 1, 22: 1, 24: 1}

# Pair counts of the finished tables; the build stops when a codec of this
# Python differs from the tables the block has always carried.
EXPECTED_N = [
    128, 128, 128, 128, 121, 128, 128, 83, 125, 93, 130,
    128, 128, 128, 129, 126, 129, 129, 129, 122, 129, 120, 129,
    17046, 129, 123, 127, 123, 111, 121, 105, 128, 116, 97,
    7787, 21792, 17048, 13503,
]


def in_ranges(code, ranges):
    return any(lo <= code <= hi for lo, hi in ranges)


# --- Corrections to Python's codecs --------------------------------------
# johab: the published table writes the won sign at 0x5C; it lists each
# jamo once, so the final-position spellings in row 0x84 of jamo that have
# their own code (and the fill code 0x8441) go; the euro and registered
# signs 0xD9E6 and 0xD9E7 came with KS X 1001:1998, after that table.
# cp932: 0x80, 0xA0 and 0xFD to 0xFF are Python's additions, and the user
# area 0xF040 to 0xF9FC (private-use characters) is not in the table.
# gbk: Windows code page 936 adds the euro sign at 0x80.
# cp950: 0xC6A1 to 0xC7FC are the ETEN extensions, outside the table.
LOW_OVERRIDES = {"johab": {0x5C: 0x20A9}}
ADDED = {"gbk": [(0x80, 0x20AC)]}
REMOVED_RANGES = {
    "johab": [(0xD9E6, 0xD9E7)],
    "cp932": [(0x80, 0x80), (0xA0, 0xA0), (0xFD, 0xFF), (0xF040, 0xF9FC)],
    "cp950": [(0xC6A1, 0xC7FC)],
}
DROP_DUPLICATES_IN_ROW = {"johab": 0x84}
# --------------------------------------------------------------------------


def decode_one(data, name):
    try:
        text = data.decode(name)
    except UnicodeDecodeError:
        return None
    if len(text) != 1 or ord(text) > 0xFFFF:
        return None
    return ord(text)


def codec_pairs(name):
    """(code, unicode) of every code from 0x80 up that the codec maps."""
    pairs = []
    for b in range(0x80, 0x100):
        u = decode_one(bytes([b]), name)
        if u is not None:
            pairs.append((b, u))
    if name in DOUBLE_BYTE:
        for lead in range(0x81, 0xFF):
            for trail in range(0x100):
                u = decode_one(bytes([lead, trail]), name)
                if u is not None:
                    pairs.append((lead * 256 + trail, u))
    return pairs


def table_for(name):
    if name is None:
        return list(range(128)), [(c, c) for c in range(0x80, 0x100)]
    low = []
    for b in range(128):
        u = decode_one(bytes([b]), name)
        low.append(b if u is None else u)
    for b, u in LOW_OVERRIDES.get(name, {}).items():
        low[b] = u
    pairs = codec_pairs(name)
    ranges = REMOVED_RANGES.get(name, [])
    pairs = [(c, u) for c, u in pairs if not in_ranges(c, ranges)]
    row = DROP_DUPLICATES_IN_ROW.get(name)
    if row is not None:
        count = {}
        for _, u in pairs:
            count[u] = count.get(u, 0) + 1
        pairs = [(c, u) for c, u in pairs if not (c >> 8 == row and count[u] > 1)]
    pairs = sorted(pairs + ADDED.get(name, []))
    return low, pairs


def build_block():
    tables = []
    for index, name in enumerate(TABLES):
        low, pairs = table_for(name)
        pairs += [pairs[-1]] * REPEAT_LAST.get(index, 0)
        if len(pairs) != EXPECTED_N[index]:
            sys.exit("gen_charmap: table %d (%s) has %d pairs, expected %d"
                     % (index, name or "latin-1", len(pairs), EXPECTED_N[index]))
        words = low + [len(pairs)] + [c for c, _ in pairs] + [u for _, u in pairs]
        tables.append(struct.pack("<%dH" % len(words), *words))
    offsets = []
    pos = 4 * len(tables)
    for t in tables:
        offsets.append(pos)
        pos += len(t)
    return MARKER + struct.pack("<%dI" % len(offsets), *offsets) + b"".join(tables)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    block = build_block()
    if len(block) != 334777:
        sys.exit("gen_charmap: block has %d bytes, expected 334777" % len(block))
    tsgen.write(sys.argv[1], block)
    source = os.path.relpath(sys.argv[1], os.path.dirname(os.path.abspath(sys.argv[2])))
    tsgen.write(sys.argv[2], '<!DOCTYPE RCC><RCC version="1.0">\n'
                             '<qresource prefix="/charmap">\n'
                             '  <file alias="charmap.bin">%s</file>\n'
                             '</qresource>\n'
                             '</RCC>\n' % source)


if __name__ == "__main__":
    main()
