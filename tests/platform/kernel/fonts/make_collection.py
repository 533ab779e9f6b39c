# Joins TrueType fonts into one collection file (.ttc): the header with the
# offset of each font's table directory, each directory's tables laid after
# the directories with their offsets from the file's start.
import struct
import sys

def read_font(path):
    data = open(path, 'rb').read()
    num = struct.unpack('>H', data[4:6])[0]
    records = [struct.unpack('>4sIII', data[12 + 16 * i:28 + 16 * i]) for i in range(num)]
    return data, records

def pad(b):
    return b + b'\0' * (-len(b) % 4)

out, sources = sys.argv[1], [read_font(p) for p in sys.argv[2:]]
header_size = 12 + 4 * len(sources)
dir_sizes = [12 + 16 * len(r) for _, r in sources]
offset = header_size + sum(dir_sizes)
dirs, body = [], b''
for data, records in sources:
    d = data[:12]
    for tag, checksum, off, length in records:
        d += struct.pack('>4sIII', tag, checksum, offset + len(body), length)
        body += pad(data[off:off + length])
    dirs.append(d)
header = b'ttcf' + struct.pack('>HHI', 1, 0, len(sources))
pos = header_size
for d in dirs:
    header += struct.pack('>I', pos)
    pos += len(d)
open(out, 'wb').write(header + b''.join(dirs) + body)
