"""The drawing of the entities end-to-end script, written and read back with
ezdxf.

Usage: e2e_entities_drawing.py make <drawing.dxf> <image.png>
       e2e_entities_drawing.py check <drawing.dxf> <home folder>

"make" writes a drawing with one of each entity the script edits, in this
order: TEXT, MTEXT, INSERT of "TAG" with the attribute NO = 42, LEADER,
TOLERANCE, MLINE, 3DFACE (edge 2 hidden), SOLID, TRACE, HATCH (a polyline
loop with bulges and a loop of a line and a half circle), IMAGE, a polyface
mesh, a 3 x 4 polygon mesh and a LINE with a hyperlink.

"check" reads the drawing the script saved: it must pass "ezdxf audit"
without an error and hold what the script changed (exit code 0), and the
CSV file the script wrote into the home folder must hold the table's texts.
"""
import csv
import io
import os
import struct
import sys
import zlib

import ezdxf


def write_png(path, width, height):
    """A grey image of the size (standard library only)."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    rows = b''.join(b'\0' + b'\x80' * width for _ in range(height))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 0, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))


def make(path, image):
    write_png(image, 64, 32)
    doc = ezdxf.new('R2018', setup=True)
    msp = doc.modelspace()
    msp.add_text('Label', dxfattribs={'insert': (0, 0), 'height': 2.5})
    msp.add_mtext('first line', dxfattribs={'insert': (0, 20), 'char_height': 2.5, 'width': 40})
    tag = doc.blocks.new('TAG')
    tag.add_circle((0, 0), 1)
    tag.add_attdef('NO', (0, -2), dxfattribs={'prompt': 'number', 'height': 1})
    insert = msp.add_blockref('TAG', (20, 40), dxfattribs={'xscale': 2, 'yscale': 2, 'zscale': 2})
    insert.add_attrib('NO', '42', (20, 38))
    msp.add_leader([(0, 150), (20, 170), (40, 170)], dxfattribs={'has_arrowhead': 0})
    msp.new_entity('TOLERANCE', dxfattribs={'insert': (60, 60), 'content': '{\\Fgdt;j}%%v0.1', 'dimstyle': 'Standard'})
    msp.add_mline([(0, 120), (20, 120), (40, 130)])
    msp.add_3dface([(0, 70, 0), (10, 70, 0), (10, 80, 0), (0, 80, 0)], dxfattribs={'invisible': 2})
    msp.add_solid([(40, 80), (50, 80), (40, 90), (50, 90)])
    msp.add_trace([(60, 80), (70, 80), (60, 90), (70, 90)])
    hatch = msp.add_hatch(color=3)
    hatch.paths.add_polyline_path([(100, 10, 0), (110, 10, 0.5), (110, 20, 0), (100, 20, -1)], is_closed=True)
    edges = hatch.paths.add_edge_path()
    edges.add_line((120, 0), (130, 0))
    edges.add_arc((125, 0), 5, 0, 180, ccw=True)
    image_def = doc.add_image_def(filename=image, size_in_pixel=(64, 32))
    picture = msp.add_image(image_def, insert=(200, 0), size_in_units=(20, 10))
    picture.dxf.brightness = 50
    polyface = msp.add_polyface()
    polyface.append_face([(0, 200, 0), (10, 200, 0), (10, 210, 0), (0, 210, 0)])
    mesh = msp.add_polymesh(size=(3, 4))
    for m in range(3):
        for n in range(4):
            mesh.set_mesh_vertex((m, n), (80 + 5 * m, 100 + 5 * n, m * n))
    line = msp.add_line((0, 300), (50, 300))
    line.set_hyperlink('https://example.com/x', description='a page')
    doc.saveas(path)
    return 0


def check(path, home):
    faults = []
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        faults.append('audit: %s' % [str(e.message) for e in auditor.errors])
    msp = doc.modelspace()

    def first(kind):
        e = msp.query(kind).first
        if e is None:
            faults.append('no %s' % kind)
        return e

    text = first('TEXT')
    if text is not None and (text.dxf.halign, text.dxf.valign, text.dxf.height) != (1, 2, 3):
        faults.append('TEXT halign, valign, height: %r' % ((text.dxf.halign, text.dxf.valign, text.dxf.height),))
    mtext = first('MTEXT')
    if mtext is not None and (mtext.text, mtext.dxf.attachment_point) != ('A\\PB', 9):
        faults.append('MTEXT text, attachment: %r' % ((mtext.text, mtext.dxf.attachment_point),))
    insert = first('INSERT')
    if insert is not None and [(a.dxf.tag, a.dxf.text) for a in insert.attribs] != [('NO', '43')]:
        faults.append('attributes: %r' % [(a.dxf.tag, a.dxf.text) for a in insert.attribs])
    attdef = doc.blocks['TAG'].query('ATTDEF').first
    if attdef is None or attdef.dxf.prompt != 'the number':
        faults.append('ATTDEF prompt: %r' % (attdef.dxf.prompt if attdef is not None else None,))
    leader = first('LEADER')
    if leader is not None:
        if len(leader.vertices) != 3 or leader.dxf.has_arrowhead != 1:
            faults.append('LEADER vertices, arrow: %r %r' % (list(leader.vertices), leader.dxf.has_arrowhead))
    mline = first('MLINE')
    if mline is not None and (len(mline.vertices), mline.dxf.scale_factor) != (4, 2.5):
        faults.append('MLINE vertices, scale: %r' % ((len(mline.vertices), mline.dxf.scale_factor),))
    face = first('3DFACE')
    if face is not None and face.dxf.invisible != 0:
        faults.append('3DFACE hidden edges: %r' % face.dxf.invisible)
    polyface = [e for e in msp.query('POLYLINE') if e.is_poly_face_mesh]
    if len(polyface) != 1 or len(list(polyface[0].faces())) != 2:
        faults.append('polyface faces: %r' % ([len(list(p.faces())) for p in polyface],))
    mesh = [e for e in msp.query('POLYLINE') if e.is_polygon_mesh]
    if len(mesh) != 1 or not mesh[0].is_m_closed:
        faults.append('polygon mesh M closed: %r' % ([m.is_m_closed for m in mesh],))
    image = first('IMAGE')
    if image is not None and image.dxf.brightness != 70:
        faults.append('IMAGE brightness: %r' % image.dxf.brightness)
    line = first('LINE')
    if line is not None and line.get_hyperlink()[0] != 'mailto:a@b.c?subject=Hi':
        faults.append('LINE hyperlink: %r' % (line.get_hyperlink(),))
    table = msp.query('ACAD_TABLE').first
    if table is None:
        faults.append('no table')
    try:
        with open(os.path.join(home, 'table.csv'), encoding='utf-8') as f:
            rows = f.read()
        cells = [cell for row in csv.reader(io.StringIO(rows), skipinitialspace=True) for cell in row]
        # "x,y" holds the separator: it is quoted, and reads back whole
        if 'a' not in cells or 'x,y' not in cells or '"x,y"' not in rows:
            faults.append('CSV: %r' % rows)
    except OSError as e:
        faults.append('CSV: %s' % e)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    if len(sys.argv) == 4 and sys.argv[1] == 'make':
        sys.exit(make(sys.argv[2], sys.argv[3]))
    if len(sys.argv) == 4 and sys.argv[1] == 'check':
        sys.exit(check(sys.argv[2], sys.argv[3]))
    sys.stderr.write(__doc__)
    sys.exit(2)
