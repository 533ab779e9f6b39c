#!/usr/bin/python3
"""OLE frames for the drawing database tests (ezdxf keeps them, never makes them).

  ole_frames.py make OUT DATAFILE KIND [locked]
                                           an ezdxf drawing with one OLE2FRAME written by
                                           hand (handle FFF0): corners (0,10) and (20,0), the
                                           kind, source application "Paint Picture", the bytes
                                           of DATAFILE; with "locked" a second one (FFF1) on
                                           the locked layer LOCKED; then read and saved again
                                           by ezdxf
  ole_frames.py read FILE                  prints the audit's errors, then one line per frame:
                                           handle, upper left, lower right, kind, source
                                           application, data bytes in hex
"""
import sys

import ezdxf


def frame_text(handle, owner, data, kind, layer='0'):
    lines = ['0', 'OLE2FRAME', '5', handle, '330', owner, '100', 'AcDbEntity', '8', layer,
             '100', 'AcDbOle2Frame', '70', '2', '3', 'Paint Picture',
             '10', '0.0', '20', '10.0', '30', '0.0', '11', '20.0', '21', '0.0', '31', '0.0',
             '71', str(kind), '72', '0', '90', str(len(data))]
    for pos in range(0, len(data), 127):
        lines += ['310', data[pos:pos + 127].hex().upper()]
    lines += ['1', 'OLE']
    return ''.join('%3s\n%s\n' % (lines[i], lines[i + 1]) if i % 2 == 0 else '' for i in range(len(lines)))


def make(out, datafile, kind, locked=False):
    doc = ezdxf.new('R2010')
    if locked:
        doc.layers.add('LOCKED').lock()
    owner = doc.modelspace().block_record_handle
    doc.saveas(out)
    text = open(out, encoding='utf-8').read()
    entities = text.index('ENTITIES')
    end = text.index('  0\nENDSEC', entities)
    data = open(datafile, 'rb').read()
    frames = frame_text('FFF0', owner, data, kind)
    if locked:
        frames += frame_text('FFF1', owner, data, kind, 'LOCKED')
    text = text[:end] + frames + text[end:]
    open(out, 'w', encoding='utf-8').write(text)
    doc = ezdxf.readfile(out)
    doc.saveas(out)


def read(path):
    doc = ezdxf.readfile(path)
    print('errors', len(doc.audit().errors))
    for e in doc.modelspace().query('OLE2FRAME'):
        tags = e.acdb_ole2frame
        ul, lr = tags.get_first_value(10), tags.get_first_value(11)
        print(e.dxf.handle, tuple(round(v, 6) for v in ul), tuple(round(v, 6) for v in lr),
              tags.get_first_value(71), tags.get_first_value(3), e.binary_data().hex())


if __name__ == '__main__':
    if sys.argv[1] == 'make':
        make(sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5:] == ['locked'])
    else:
        read(sys.argv[2])
