#!/usr/bin/python3
"""ezdxf's side of the drawing database tests.

  dxftool.py sample OUT [VERSION]   writes a drawing with every kind the tests use
  dxftool.py unmodelled OUT [VERSION]  the same, a leader and a wipeout
  dxftool.py sample12 OUT           the same kinds as far as R12 has them
  dxftool.py curves OUT             a whole ellipse, half an ellipse and a spline
  dxftool.py oncurves R12 ORIGINAL  prints as JSON, for each 3D polyline of R12 in
                                    turn, whether it lies on the curve of ORIGINAL
                                    in its place and ends where that curve does
  dxftool.py dims OUT [VERSION]     the seven kinds of dimension, a polyface and a
                                    polygon mesh, an arrayed insert, multi-line text
                                    with a background, groups and fitted polylines
  dxftool.py measurements FILE      prints a line per dimension: its handle, kind and
                                    measurement by ezdxf (angles in degrees, an
                                    ordinate's distance along its axis)
  dxftool.py audit FILE             prints {"errors": n, "fixes": n, "messages": [...]}
  dxftool.py summary FILE           prints the entities, layers and blocks as JSON
  dxftool.py blockflags FILE        prints each block's name and flags (group 70 of
                                    its BLOCK) as JSON
  dxftool.py inserts FILE           prints each model-space insert's block name and
                                    whether the drawing has that block, as JSON
  dxftool.py version FILE           prints as JSON the file's $ACADVER, its sections,
                                    whether any pair is a handle (5) or a subclass
                                    marker (100), ezdxf's audit errors, and the
                                    model-space entities with each polyline's points
                                    (x, y, start and end width, bulge) and closed flag,
                                    the texts in each dimension's block and the kinds
                                    of the objects section
  dxftool.py viewports OUT          a sheet with a viewport onto the model, a layer
                                    frozen in it
  dxftool.py sheetviews FILE        prints as JSON each viewport of the sheets: its
                                    centre, size, number, view centre, height and
                                    target, frozen layers
  dxftool.py papers FILE            prints as JSON each sheet's viewport numbers (as
                                    ezdxf sorts them) and its main viewport's number,
                                    centre and size
"""
import json
import math
import sys

import ezdxf
from ezdxf import recover


def sample(out, version, leader=False):
    doc = ezdxf.new(version, setup=True)
    msp = doc.modelspace()
    doc.layers.add('WALLS', color=1)
    doc.layers.add('DOORS', color=3, linetype='DASHED')
    msp.add_line((0, 0), (10, 0), dxfattribs={'layer': 'WALLS'})
    msp.add_line((0, 0, 1.5), (-3.25, 7.125, 2), dxfattribs={'color': 2, 'lineweight': 35})
    msp.add_circle((5, 5), 2.5, dxfattribs={'layer': 'DOORS', 'color': 5})
    msp.add_arc((1, 2), 3, 10, 170)
    msp.add_lwpolyline([(0, 0, 0.5), (1, 1), (2, 0, 0, 0.1, 0.2)], format='xyseb', close=True)
    msp.add_lwpolyline([(5, 5), (6, 5), (6, 6)], dxfattribs={'layer': 'WALLS'})
    msp.add_text('Hello', dxfattribs={'height': 0.5}).set_placement((1, 2))
    msp.add_text('Centred', dxfattribs={'height': 0.25}).set_placement((4, 4), align=ezdxf.enums.TextEntityAlignment.MIDDLE_CENTER)
    blk = doc.blocks.new('DOOR')
    blk.add_line((0, 0), (1, 1))
    blk.add_circle((0.5, 0.5), 0.25)
    blk.add_attdef('TAG1', (0, 0), dxfattribs={'prompt': 'Enter a value'})
    ref = msp.add_blockref('DOOR', (5, 5), dxfattribs={'rotation': 30, 'xscale': 2, 'yscale': 2})
    ref.add_attrib('TAG1', 'value1', (5, 5))
    msp.add_blockref('DOOR', (8, 1))
    hatch = msp.add_hatch(color=2)
    hatch.paths.add_polyline_path([(0, 0), (1, 0), (1, 1)], is_closed=True)
    if leader:
        msp.add_leader([(0, 0), (1, 1), (2, 1)])
        msp.add_wipeout([(0, 0), (1, 0), (1, 1)])
    doc.saveas(out)


def sample12(out):
    doc = ezdxf.new('R12')
    msp = doc.modelspace()
    doc.layers.add('WALLS', color=1)
    msp.add_line((0, 0), (10, 0), dxfattribs={'layer': 'WALLS'})
    msp.add_circle((5, 5), 2.5)
    msp.add_arc((1, 2), 3, 10, 170)
    msp.add_polyline2d([(0, 0), (1, 1), (2, 0)], close=True)
    msp.add_polyline3d([(0, 0, 0), (1, 1, 1), (2, 0, 2)])
    msp.add_text('Hello', dxfattribs={'height': 0.5}).set_placement((1, 2))
    blk = doc.blocks.new('DOOR')
    blk.add_line((0, 0), (1, 1))
    blk.add_attdef('TAG1', (0, 0))
    ref = msp.add_blockref('DOOR', (5, 5))
    ref.add_attrib('TAG1', 'value1', (5, 5))
    doc.saveas(out)


def dims(out, version):
    doc = ezdxf.new(version, setup=True)
    msp = doc.modelspace()
    msp.add_linear_dim(base=(3, 2), p1=(0, 0), p2=(3, 0), dimstyle='EZDXF').render()
    msp.add_aligned_dim(p1=(0, 0), p2=(3, 3), distance=1).render()
    msp.add_radius_dim(center=(0, 0), radius=3, angle=45).render()
    msp.add_diameter_dim(center=(0, 0), radius=3, angle=45).render()
    msp.add_angular_dim_2l(base=(5, 5), line1=((0, 0), (5, 0)), line2=((0, 0), (0, 5))).render()
    msp.add_angular_dim_3p(base=(5, 5), center=(0, 0), p1=(5, 0), p2=(0, 5)).render()
    msp.add_ordinate_x_dim(feature_location=(1, 2), offset=(1, 1)).render()
    face = msp.add_polyface()
    face.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
    face.append_face([(1, 0, 0), (2, 0, 1), (1, 1, 0)])
    mesh = msp.add_polymesh((3, 2))
    for m in range(3):
        for n in range(2):
            mesh.set_mesh_vertex((m, n), (m, n, m * n))
    blk = doc.blocks.new('TILE')
    blk.add_line((0, 0), (1, 0))
    msp.add_blockref('TILE', (10, 10)).grid(size=(2, 3), spacing=(1.5, 2.5))
    # Multi-line text with a background fill, and groups named and anonymous.
    note = msp.add_mtext('Framed\\Ptext', dxfattribs={'char_height': 0.5, 'width': 4, 'insert': (2, 8)})
    note.set_bg_color(2, scale=1.5)
    named = doc.groups.new('PARTS', description='two lines')
    named.extend([msp.add_line((0, 0), (1, 1)), msp.add_line((1, 1), (2, 0))])
    doc.groups.new().extend([note])
    # Fitted polylines: a spline-fit 2D one with its frame and fit vertices,
    # a curve-fit one with tangents, a cubic 3D one.
    fitted = msp.add_polyline2d([(0, 0), (2, 3), (4, 0)], dxfattribs={'flags': 4, 'smooth_type': 6})
    for vx in fitted.vertices:
        vx.dxf.flags = 16
    for x, y in ((0, 0), (1, 1.4), (2, 1.9), (3, 1.4), (4, 0)):
        fitted.append_vertex((x, y), dxfattribs={'flags': 8})
    curved = msp.add_polyline2d([(0, 5), (2, 7), (4, 5)], dxfattribs={'flags': 2})
    for vx in curved.vertices:
        vx.dxf.flags = 2
        vx.dxf.tangent = 30.0
        vx.dxf.bulge = 0.2
    p3 = msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (3, 1, 0)], dxfattribs={'flags': 8 | 4, 'smooth_type': 6})
    for vx in p3.vertices:
        vx.dxf.flags = 32 | 16
    for pt in ((0, 0, 0), (1, 1.5, 2), (3, 1, 0)):
        p3.append_vertex(pt, dxfattribs={'flags': 32 | 8})
    doc.saveas(out)


def curves(out):
    doc = ezdxf.new('R2013')
    msp = doc.modelspace()
    msp.add_ellipse((10, 0), major_axis=(4, 0), ratio=0.5)
    msp.add_ellipse((20, 0), major_axis=(0, 3), ratio=0.5, start_param=0, end_param=math.pi)
    msp.add_open_spline([(0, 10), (5, 15), (10, 10), (15, 15)], degree=3)
    doc.saveas(out)


def on_curves(path, original):
    """Whether each 3D polyline of the R12 file lies on the curve the
    original had in its place, in the same order; prints JSON."""
    curves = list(ezdxf.readfile(original).modelspace())
    lines = [e for e in ezdxf.readfile(path).modelspace() if e.dxftype() == 'POLYLINE' and e.is_3d_polyline]
    found = []
    for curve, line in zip(curves, lines):
        points = [v.dxf.location for v in line.vertices]
        if curve.dxftype() == 'ELLIPSE':
            c, major, ratio = curve.dxf.center, curve.dxf.major_axis, curve.dxf.ratio
            a, b = major.magnitude, major.magnitude * ratio
            u = major.normalize()
            off = [max(abs(((p - c).dot(u) / a) ** 2 + ((p - c).dot(u.orthogonal()) / b) ** 2 - 1) for p in points)]
            ends = [curve.start_point, curve.end_point]
        else:
            fit = list(curve.flattening(0.0001))
            near = lambda p: min(ezdxf.math.distance_point_line_3d(p, q, r) if (r - q).dot(p - q) > 0 and
                                 (q - r).dot(p - r) > 0 else min((p - q).magnitude, (p - r).magnitude)
                                 for q, r in zip(fit, fit[1:]))
            off = [max(near(p) for p in points)]
            ends = [fit[0], fit[-1]]
        found.append({'kind': curve.dxftype(), 'closed': line.is_closed, 'vertices': len(points),
                      'on': off[0] < 1e-3,
                      'ends': line.is_closed or ((points[0] - ends[0]).magnitude < 1e-6 and (points[-1] - ends[1]).magnitude < 1e-6)})
    print(json.dumps(found, sort_keys=True))


def measurements(path):
    doc = ezdxf.readfile(path)
    for d in doc.modelspace().query('DIMENSION'):
        value = d.get_measurement()
        if d.dimtype == 6:
            value = abs(value[0] if d.dxf.dimtype & 64 else value[1])
        print(d.dxf.handle, d.dimtype, repr(float(value)))


def audit(path):
    messages = []
    try:
        doc, auditor = recover.readfile(path)
        errors = len(auditor.errors)
        fixes = len(auditor.fixes)
        messages = [e.message for e in auditor.errors] + [f.message for f in auditor.fixes]
        # The strict reader must take the file too.
        ezdxf.readfile(path)
    except Exception as exc:  # a file ezdxf cannot read at all
        errors, fixes, messages = 1, 0, [repr(exc)]
    print(json.dumps({'errors': errors, 'fixes': fixes, 'messages': messages}))


def summary(path):
    doc = ezdxf.readfile(path)
    entities = {}
    for e in doc.modelspace():
        entities[e.dxftype()] = entities.get(e.dxftype(), 0) + 1
    blocks = {}
    for b in doc.blocks:
        if b.name.lower().startswith('*model_space') or b.name.lower().startswith('*paper_space'):
            continue
        blocks[b.name] = sorted(e.dxftype() for e in b)
    handles = sorted(e.dxf.handle for e in doc.modelspace())
    print(json.dumps({'entities': entities, 'layers': sorted(l.dxf.name for l in doc.layers),
                      'blocks': blocks, 'handles': handles, 'version': doc.dxfversion}, sort_keys=True))


def inserts(path):
    doc = ezdxf.readfile(path)
    print(json.dumps([[e.dxf.name, doc.blocks.get(e.dxf.name) is not None]
                      for e in doc.modelspace().query('INSERT')]))


def block_flags(path):
    doc = ezdxf.readfile(path)
    print(json.dumps({b.name: b.block.dxf.flags for b in doc.blocks}, sort_keys=True))


def layouts(path):
    doc = ezdxf.readfile(path)
    print(json.dumps([[l.name, l.dxf.taborder, sorted(e.dxftype() for e in l),
                       round(l.dxf_layout.dxf.paper_width, 3), round(l.dxf_layout.dxf.paper_height, 3)]
                      for l in doc.layouts]))


def version(path):
    with open(path, encoding='cp1252', errors='replace') as f:
        lines = [line.strip() for line in f.read().splitlines()]
    pairs = list(zip(lines[0::2], lines[1::2]))
    sections = [pairs[i + 1][1] for i in range(len(pairs) - 1) if pairs[i] == ('0', 'SECTION')]
    acadver = next((pairs[i + 1][1] for i in range(len(pairs) - 1) if pairs[i] == ('9', '$ACADVER')), '')
    doc, auditor = recover.readfile(path)
    ezdxf.readfile(path)
    entities = {}
    polylines = []
    for e in doc.modelspace():
        entities[e.dxftype()] = entities.get(e.dxftype(), 0) + 1
        if e.dxftype() == 'POLYLINE':
            polylines.append({'closed': e.is_closed,
                              'points': [[round(float(v), 9) for v in (p.dxf.location.x, p.dxf.location.y,
                                                                 p.dxf.start_width, p.dxf.end_width, p.dxf.bulge)]
                                         for p in e.vertices]})
        elif e.dxftype() == 'LWPOLYLINE':
            polylines.append({'closed': e.closed,
                              'points': [[round(float(v), 9) for v in p] for p in e.get_points('xyseb')]})
    shown = []
    for d in doc.modelspace().query('DIMENSION'):
        block = doc.blocks.get(d.dxf.geometry)
        shown.append(sorted(e.dxftype() + ' ' + (e.dxf.text if e.dxftype() == 'TEXT' else e.text)
                            for e in (block or []) if e.dxftype() in ('TEXT', 'MTEXT')))
    objects, inside = set(), False
    for i, (code, value) in enumerate(pairs):
        if code == '2' and i and pairs[i - 1] == ('0', 'SECTION'):
            inside = value == 'OBJECTS'
        elif inside and code == '0':
            inside = value != 'ENDSEC'
            if inside:
                objects.add(value)
    print(json.dumps({'acadver': acadver, 'sections': sections, 'dimension_texts': shown, 'objects': sorted(objects),
                      'handles': any(c == '5' for c, _ in pairs), 'markers': any(c == '100' for c, _ in pairs),
                      'errors': [str(e.message) for e in auditor.errors],
                      'entities': entities, 'polylines': polylines}, sort_keys=True))


def viewports(out):
    doc = ezdxf.new('R2010')
    doc.layers.add('HIDDEN')
    doc.modelspace().add_circle((0, 0), 5)
    sheet = doc.layouts.get('Layout1')
    v = sheet.add_viewport(center=(100, 80), size=(120, 90), view_center_point=(3, 4), view_height=25)
    v.dxf.view_target_point = (1, 2, 0)
    v.frozen_layers = ['HIDDEN']
    doc.saveas(out)


def mview_lists(path):
    """The MVIEW lists of the file's VIEWPORT entities, from its pairs (ezdxf
    0.18 reads them into the entity and then loses them)."""
    with open(path, encoding='cp1252', errors='replace') as f:
        lines = [line.strip() for line in f.read().splitlines()]
    pairs = list(zip(lines[0::2], lines[1::2]))
    lists = {}
    for i, pair in enumerate(pairs):
        if pair != ('0', 'VIEWPORT'):
            continue
        j, number, values = i + 1, None, []
        while j < len(pairs) and pairs[j][0] != '0':
            code, value = int(pairs[j][0]), pairs[j][1]
            if code == 69:
                number = int(value)
            elif code >= 1000:
                values.append(float(value) if code in (1010, 1020, 1030, 1040) else
                              int(value) if code == 1070 else value)
            j += 1
        lists[number] = values
    return lists


def sheet_views(path):
    doc = ezdxf.readfile(path)
    lists = mview_lists(path) if doc.dxfversion == 'AC1009' else {}
    views = []
    for layout in doc.layouts:
        if layout.name == 'Model':
            continue
        for v in layout.query('VIEWPORT'):
            view = {'center': [round(c, 6) for c in v.dxf.center][:2], 'size': [v.dxf.width, v.dxf.height],
                    'id': v.dxf.id, 'view_center': [round(c, 6) for c in v.dxf.view_center_point][:2],
                    'view_height': v.dxf.view_height,
                    'target': [round(c, 6) for c in v.dxf.view_target_point],
                    'frozen': list(v.frozen_layers)}
            mview = lists.get(v.dxf.id)
            if mview:
                # ACAD, MVIEW, {, 16, target, direction, twist, height, centre
                view.update({'target': mview[4:7], 'view_height': mview[11], 'view_center': mview[12:14],
                             'frozen': [x for x in mview[mview.index('{', 4) + 1:-2]]})
            views.append(view)
    print(json.dumps(sorted(views, key=lambda v: v['id']), sort_keys=True))


def papers(path):
    """Each sheet's viewports as ezdxf reads them: their numbers (ezdxf sorts
    them) and the frame of its main viewport."""
    doc = ezdxf.readfile(path)
    sheets = {}
    for layout in doc.layouts:
        if layout.name == 'Model':
            continue
        main = layout.main_viewport()
        sheets[layout.name] = {'ids': [v.dxf.id for v in layout.viewports()],
                               'main': None if main is None else
                               [main.dxf.id] + [round(c, 6) for c in main.dxf.center][:2] +
                               [round(main.dxf.width, 6), round(main.dxf.height, 6)]}
    print(json.dumps(sheets, sort_keys=True))


def main():
    cmd = sys.argv[1]
    if cmd == 'sample':
        sample(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else 'R2013')
    elif cmd == 'unmodelled':
        sample(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else 'R2013', leader=True)
    elif cmd == 'dims':
        dims(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else 'R2013')
    elif cmd == 'sample12':
        sample12(sys.argv[2])
    elif cmd == 'audit':
        audit(sys.argv[2])
    elif cmd == 'summary':
        summary(sys.argv[2])
    elif cmd == 'blockflags':
        block_flags(sys.argv[2])
    elif cmd == 'inserts':
        inserts(sys.argv[2])
    elif cmd == 'curves':
        curves(sys.argv[2])
    elif cmd == 'oncurves':
        on_curves(sys.argv[2], sys.argv[3])
    elif cmd == 'version':
        version(sys.argv[2])
    elif cmd == 'layouts':
        layouts(sys.argv[2])
    elif cmd == 'viewports':
        viewports(sys.argv[2])
    elif cmd == 'papers':
        papers(sys.argv[2])
    elif cmd == 'sheetviews':
        sheet_views(sys.argv[2])
    elif cmd == 'measurements':
        measurements(sys.argv[2])
    else:
        raise SystemExit(__doc__)


if __name__ == '__main__':
    main()
