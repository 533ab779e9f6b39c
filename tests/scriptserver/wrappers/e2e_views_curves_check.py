"""Reads the drawing the curves, views and data script saved: ezdxf's audit
finds nothing, and what each step that ran made is in it (the steps are
listed in <drawing>.steps.json).

Usage: e2e_views_curves_check.py <drawing.dxf>   (exit code 0 when all is there)
"""
import json
import sys

import ezdxf


def main(path):
    with open(path + '.steps.json') as f:
        steps = set(json.load(f))
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    faults = []
    if auditor.has_errors:
        faults.append('ezdxf audit: %r' % [str(e.message) for e in auditor.errors])
    msp = doc.modelspace()

    def want(ok, what):
        if not ok:
            faults.append(what)

    want(len(msp.query('LINE')) == 2 and len(msp.query('CIRCLE')) == 1, 'the two lines and the circle')
    if 'arc' in steps:
        arcs = msp.query('ARC')
        want(len(arcs) == 1 and abs(arcs[0].dxf.radius - 2) < 1e-9, 'an ARC of radius 2: %r' % [a.dxf.radius for a in arcs])
    if 'polyline' in steps:
        plines = msp.query('LWPOLYLINE')
        bulges = [b for p in plines for (_, _, _, _, b) in p.get_points('xyseb')]
        want(len(plines) == 1 and abs(bulges[0] - 1) < 1e-9, 'an LWPOLYLINE whose first bulge is 1: %r' % bulges)
    if 'polyline3d' in steps:
        threed = [p for p in msp.query('POLYLINE') if p.is_3d_polyline]
        want(len(threed) == 2, 'two 3D POLYLINEs after the split: %d' % len(threed))
    if 'record' in steps:
        values = [v for x in doc.objects.query('XRECORD') for (code, v) in x.tags if code == 160]
        want(values == [2147483647], 'an XRECORD holding 160 2147483647: %r' % values)
        records = [x for x in doc.objects.query('XRECORD') if any(code == 160 for (code, _) in x.tags)]
        pointers = [v for x in records for (code, v) in x.tags if code == 320]
        want(pointers == [records[0].dxf.handle] if records else False,
             'the record pointing to itself under 320: %r' % pointers)
    if 'group' in steps:
        groups = dict(doc.groups)
        want('TRIO' in groups and 'PAIR' not in groups and len(groups.get('TRIO', [])) == 3,
             'the group of 3 members under its new name: %r' % {k: len(v) for k, v in groups.items()})
    if 'view' in steps:
        want('V1' in doc.views, 'VIEW V1')
    if 'sheet view' in steps:
        for name in ('SV1', 'SV2'):
            want(name in doc.views and doc.views.get(name).dxf.flags & 1, 'VIEW %s in paper space' % name)
    if 'sheet' in steps:
        want('Plan' in doc.layouts.names(), 'the sheet "Plan": %r' % doc.layouts.names())
        if 'Plan' in doc.layouts.names():
            viewports = doc.layouts.get('Plan').query('VIEWPORT')
            want(any(v.dxf.get('clipping_boundary_handle', '0') not in ('0', '') for v in viewports),
                 'a clipped viewport on "Plan"')
        want('From template' in doc.layouts.names(), 'the sheet "From template": %r' % doc.layouts.names())
    if 'properties' in steps:
        # the drawing's properties record keeps each custom pair as one text "key=value"
        texts = [v for x in doc.objects.query('XRECORD') for (code, v) in x.tags if code >= 300 and code < 310]
        want('k=v' in texts, 'the custom property k = v: %r' % texts)
    if 'reference' in steps:
        block = doc.blocks.get('OTHER')
        want(block is not None and block.block.is_xref, 'the external reference OTHER')
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
