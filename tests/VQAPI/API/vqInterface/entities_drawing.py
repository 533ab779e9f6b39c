"""Writes the drawing of every kind of entity that the wrapper tests read.

Usage: entities_drawing.py <folder>

Writes <folder>/entities.dxf (and other.dxf, the external reference, and
pic.png, the image) and prints the handles of the model's entities, in
order, one a line. The model holds, in this order: arc, ellipse, xline,
ray, spline, point, 3DFACE (edge 2 hidden), SOLID, TRACE, LWPOLYLINE (bulge
1 at vertex 1), 3D POLYLINE, polyface, 3 x 4 polygon mesh, MTEXT, TEXT,
INSERT with attribute NO = 42, LEADER, TOLERANCE, MLINE, ANSI31 HATCH,
IMAGE, xref INSERT; group G1 holds the arc and the point; sheet S1 a
100 x 80 viewport at (100,100). A block LC, inserted nowhere, holds a line
and a circle; its handle is printed last.
"""
import math
import os
import sys
import zlib
import struct

import ezdxf


def png(path, w=4, h=4):
    """A small grey picture, written without any imaging library."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    raw = b''.join(b'\x00' + b'\x80' * w for _ in range(h))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 0, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


def main(folder):
    other = ezdxf.new('R2010')
    other.modelspace().add_line((0, 0), (5, 5))
    other.saveas(os.path.join(folder, 'other.dxf'))
    png(os.path.join(folder, 'pic.png'))

    doc = ezdxf.new('R2010')
    msp = doc.modelspace()
    block = doc.blocks.new('TAG')
    block.add_line((0, 0), (2, 0))
    block.add_attdef('NO', (0, 1), dxfattribs={'height': 1})
    doc.add_xref_def(os.path.join(folder, 'other.dxf'), 'OTHER')
    pair = doc.blocks.new('LC')
    pair.add_line((0, 0), (1, 0))
    pair.add_circle((0, 0), 1)

    made = []
    made.append(msp.add_arc((10, 0), 5, 30, 150))
    made.append(msp.add_ellipse((30, 0), major_axis=(8, 0), ratio=0.5, start_param=0, end_param=math.pi))
    made.append(msp.add_xline((0, 20), (1, 1)))
    made.append(msp.add_ray((0, 30), (1, 0)))
    made.append(msp.add_open_spline([(0, 40), (10, 50), (20, 40), (30, 50)], degree=3))
    made.append(msp.add_point((5, 60)))
    made.append(msp.add_3dface([(0, 70), (10, 70), (10, 80), (0, 80)], dxfattribs={'invisible': 2}))
    made.append(msp.add_solid([(20, 70), (30, 70), (20, 80), (30, 80)]))
    made.append(msp.add_trace([(40, 70), (50, 70), (40, 80), (50, 80)]))
    made.append(msp.add_lwpolyline([(0, 90, 0, 0, 0), (10, 90, 0, 0, 1), (20, 90, 0, 0, 0)], format='xyseb'))
    made.append(msp.add_polyline3d([(0, 100, 0), (10, 100, 1), (20, 100, 2)]))
    face = msp.add_polyface()
    face.append_face([(40, 100, 0), (50, 100, 0), (50, 110, 0), (40, 110, 0)])
    made.append(face)
    mesh = msp.add_polymesh(size=(3, 4))
    for m in range(3):
        for n in range(4):
            mesh.set_mesh_vertex((m, n), (80 + 5 * n, 100 + 5 * m, m * n))
    made.append(mesh)
    made.append(msp.add_mtext('note', dxfattribs={'insert': (0, 120), 'char_height': 2}))
    made.append(msp.add_text('simple', dxfattribs={'insert': (0, 125), 'height': 2}))
    insert = msp.add_blockref('TAG', (0, 130))
    insert.add_attrib('NO', '42', (0, 131))
    made.append(insert)
    made.append(msp.add_leader([(0, 140), (10, 145), (20, 145)]))
    made.append(msp.new_entity('TOLERANCE', dxfattribs={'insert': (0, 150), 'content': '{\\Fgdt;j}%%v0.1',
                                                       'dimstyle': 'Standard'}))
    made.append(msp.add_mline([(0, 160), (20, 160)]))
    hatch = msp.add_hatch()
    hatch.set_pattern_fill('ANSI31', scale=1)
    hatch.paths.add_polyline_path([(0, 170), (10, 170), (10, 180), (0, 180)], is_closed=True)
    made.append(hatch)
    image_def = doc.add_image_def(filename=os.path.join(folder, 'pic.png'), size_in_pixel=(4, 4))
    made.append(msp.add_image(image_def, insert=(0, 190), size_in_units=(4, 4)))
    made.append(msp.add_blockref('OTHER', (0, 200)))

    doc.groups.new('G1').set_data([made[0], made[5]])
    sheet = doc.layouts.new('S1')
    sheet.add_viewport(center=(100, 100), size=(100, 80), view_center_point=(0, 0), view_height=100)
    doc.saveas(os.path.join(folder, 'entities.dxf'))
    for e in made:
        print(e.dxf.handle)
    print(pair.block_record_handle)


if __name__ == '__main__':
    main(sys.argv[1])
