"""The end-to-end script of the math objects, the entity helper, the
insertions of surfaces, meshes, hatches, regions, dimensions, tolerances and
leaders, and the dimension, line, rich-line, text and table styles: against
the running application's script server, computes, inserts, edits and saves
the drawing with "SaveAs2". Standard library only (../jsclient.py).

Usage: e2e_math_styles_client.py <handshake port> <request port> <shared text>
                                 <drawing to save> <line-style file to write>

Exit code 0 when every step answered as expected, 77 with a line "SKIP: ..."
when the application gives no object for a first step, 1 with the step and
its reply otherwise. A step that needs a function another class does not
answer yet ("no such function") is named on a line "NOT YET: ..." and passed
over.
"""
import json
import os
import socket
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import jsclient  # noqa: E402

NONE = {'id': 0, 'macroId': 0, 'type': ''}


def skip(why):
    print('SKIP: ' + why)
    sys.exit(77)


def fail(why):
    print('FAIL: ' + why)
    sys.exit(1)


class NotYet(Exception):
    pass


def error_text(owner_type, function, index, name, kind):
    return ('{"message":"%s.%s: arguments[%d], %s, should be type %s","name":"vqJServerError"}'
            % (owner_type, function, index, name, kind)).encode()


def main(argv):
    auth, port, text, drawing, lin = int(argv[1]), int(argv[2]), argv[3], argv[4], argv[5]
    deadline = time.monotonic() + 20
    handshake = None
    while handshake is None:
        try:
            handshake = jsclient.grant(auth, text)
        except (OSError, AssertionError) as e:
            if time.monotonic() > deadline:
                skip('the script server never opened its handshake port %d (%s)' % (auth, e))
            time.sleep(0.2)
    conn = jsclient.Connection(port)
    later = []

    def raw(owner, function, args=None):
        reply = conn.call({'functionName': function, 'owner': owner, 'args': args or []}, timeout=60)
        if b'no such function' in reply:
            raise NotYet('%s.%s' % (owner.get('type'), function))
        return reply

    def call(owner, function, args=None):
        return json.loads(raw(owner, function, args).decode('utf-8'))

    def need(value, what):
        if value is None:
            skip('%s answered null: the application does not give that object yet' % what)
        return value

    def expect(ok, what, reply=None):
        if not ok:
            fail('%s%s' % (what, '' if reply is None else ': answered %r' % (reply,)))

    def typed(ref, kind, what):
        expect(isinstance(ref, dict) and ref.get('type') == kind, '%s is no %s' % (what, kind), ref)
        return ref

    def step(name, body):
        try:
            body()
        except NotYet as e:
            later.append('%s (%s)' % (name, e))

    app = need(call({'type': 'jsScriptManager'}, 'getApplication'), '"getApplication"')
    doc = call(app, 'GetActiveDocument')
    deadline = time.monotonic() + 30
    while doc is None and time.monotonic() < deadline:
        time.sleep(0.2)
        doc = call(app, 'GetActiveDocument')
    doc = need(doc, '"GetActiveDocument"')
    model = need(call(doc, 'GetModel'), '"GetModel"')
    sketch = need(call(model, 'GetSketchManager'), '"GetSketchManager"')
    math = need(call(app, 'GetMathUtility'), '"GetMathUtility"')

    def point(x, y, z):
        return typed(call(math, 'CreatePoint', [x, y, z]), 'vqMathPoint', 'CreatePoint')

    def vector(x, y, z):
        return typed(call(math, 'CreateVector', [x, y, z]), 'vqMathVector', 'CreateVector')

    # points, vectors and their products
    p = point(1, 2, 3)
    expect(call(p, 'SetPosition', [0.1, 0, 0]) is None, 'SetPosition')
    got = raw(p, 'GetPosition')
    expect(got == b'{"X":0.10000000000000001,"Y":0,"Z":0}', 'GetPosition after SetPosition 0.1 0 0', got)
    got = raw(p, 'SetPosition', [1, 2, 'a'])
    expect(got == error_text('vqMathPoint', 'SetPosition', 2, 'Z', 'double'), 'SetPosition [1, 2, "a"]', got)
    cross = typed(call(vector(1, 0, 0), 'CrossProduct', [vector(0, 1, 0)]), 'vqMathVector', 'CrossProduct')
    expect(call(cross, 'GetCoordinates') == {'X': 0, 'Y': 0, 'Z': 1}, 'the cross product', call(cross, 'GetCoordinates'))
    distance = call(math, 'Distance', [point(0, 0, 0), point(3, 4, 0)])
    expect(isinstance(distance, dict) and distance.get('Result') == 5 and
           distance.get('Point1', {}).get('type') == 'vqMathPoint' and
           distance.get('Point2', {}).get('type') == 'vqMathPoint', 'Distance (0,0,0) (3,4,0)', distance)
    got = raw(math, 'CreateCircArc', [point(0, 0, 0), vector(0, 0, 1), vector(1, 0, 0), 1, 0])
    expect(got == error_text('vqMathUtility', 'CreateCircArc', 5, 'EndEngle', 'double'), 'CreateCircArc of five', got)

    # lines and transforms
    line = typed(call(math, 'CreateLine', [0, 0, 0, 1, 0, 0, 'vqMathLineType_Bounded;vqMathLineType_Infinite']),
                 'vqMathLine', 'CreateLine')
    expect(call(line, 'GetType') == 'vqMathLineType_Infinite', 'the line\'s type', call(line, 'GetType'))
    got = raw(math, 'CreateLine', [0, 0, 0, 1, 0, 0, 'Ray'])
    expect(got == error_text('vqMathUtility', 'CreateLine', 6, 'Type', 'String'), 'CreateLine "Ray"', got)
    matrix = [1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7, 0, 0, 0, 1]
    expect(call(math, 'CreateTransform', [matrix[:15]]) is None, 'CreateTransform of fifteen')
    move = typed(call(math, 'CreateTransform', [matrix]), 'vqMathTransform', 'CreateTransform of sixteen')
    expect(call(move, 'GetElementAt', [0, 3]) == 5, 'GetElementAt 0 3', call(move, 'GetElementAt', [0, 3]))
    expect(call(move, 'GetElementAt', [4, 0]) == 0, 'GetElementAt 4 0', call(move, 'GetElementAt', [4, 0]))
    expect(call(move, 'SetElementAt', [0, 4, 9]) is None, 'SetElementAt 0 4')
    expect(call(move, 'GetElementAt', [1, 0]) == 0, 'SetElementAt 0 4 wrote the next row')
    got = raw(move, 'GetElementAt', ['1', 0])
    expect(got == error_text('vqMathTransform', 'GetElementAt', 0, 'Row', 'long'), 'GetElementAt "1" 0', got)

    # arcs
    circle = typed(call(math, 'CreateCircle', [point(0, 0, 0), vector(0, 0, 1), 1]), 'vqMathCircArc', 'CreateCircle')
    across = call(math, 'CreateLine', [-2, 0, 0, 2, 0, 0, 'vqMathLineType_Infinite'])
    meets = call(circle, 'IntersectWithLinearObject', [across])
    expect(isinstance(meets, dict) and meets.get('NumIntersections') == 2 and 'IntersectionPoint1' in meets and
           'IntersectionPoint2' in meets, 'the unit circle and a line through its centre', meets)
    ellipse = typed(call(math, 'CreateEllipArc', [point(0, 0, 0), vector(1, 0, 0), vector(0, 1, 0), 2, 1, 0.5, 2]),
                    'vqMathEllipArc', 'CreateEllipArc')
    # a zero end angle, of either sign, is refused and the arc keeps its own; a zero start angle is taken
    for zero in (0, -0.0):
        expect(call(ellipse, 'put_EndAngle', [zero]) is None, 'put_EndAngle %r' % zero)
        expect(call(ellipse, 'get_EndAngle') == 2, 'the end angle is kept after %r' % zero,
               call(ellipse, 'get_EndAngle'))
    expect(call(ellipse, 'put_StartAngle', [0]) is None, 'put_StartAngle 0')
    expect(call(ellipse, 'get_StartAngle') == 0, 'the start angle 0 is taken', call(ellipse, 'get_StartAngle'))
    expect(call(ellipse, 'put_MajorRadius', [0]) is None, 'put_MajorRadius 0')
    expect(call(ellipse, 'get_MajorRadius') == 2, 'the major radius is kept', call(ellipse, 'get_MajorRadius'))

    # the entity helper
    helper = need(call(app, 'GetEntityHelper'), '"GetEntityHelper"')
    drawn = typed(call(sketch, 'InsertCircle', [50, 50, 0, 5]), 'vqCircle', 'InsertCircle')
    stroke = typed(call(sketch, 'InsertLine', [40, 40, 0, 60, 40, 0]), 'vqLine', 'InsertLine')
    handle = call(helper, 'GetHandle', [drawn])
    found = call(doc, 'GetObjectByHandle', [handle])
    again = typed(found.get('DispObj') if isinstance(found, dict) else None, 'vqCircle', 'GetObjectByHandle')
    expect(again.get('id') != drawn.get('id'), 'a second reference has its own id', again)
    expect(call(helper, 'CompareObjects', [drawn, again]) is True, 'CompareObjects of one circle')
    expect(call(helper, 'CompareObjects', [drawn, stroke]) is False, 'CompareObjects of a circle and a line')
    expect(call(helper, 'CompareObjects', [drawn, NONE]) is False, 'CompareObjects with none')
    expect(call(helper, 'SetLineWeight', [stroke, 'vqLnWt_050']) is None, 'SetLineWeight')
    expect(call(helper, 'GetLineWeight', [stroke]) == 'vqLnWt_050', 'GetLineWeight', call(helper, 'GetLineWeight', [stroke]))

    # surfaces and meshes
    corners = [0, 100, 0, 10, 100, 0, 0, 110, 0, 10, 110, 0]
    typed(call(sketch, 'InsertSolid', [corners]), 'vqSolid', 'InsertSolid of 12')
    expect(call(sketch, 'InsertSolid', [corners[:9]]) is None, 'InsertSolid of 9')
    grid = [float(v) for i in range(6) for v in (20 + i % 3, 100 + i // 3, 0)]
    typed(call(sketch, 'InsertPolygonMesh', [2, 3, grid]), 'vqPolygonMesh', 'InsertPolygonMesh of 18')
    expect(call(sketch, 'InsertPolygonMesh', [2, 3, grid[:17]]) is None, 'InsertPolygonMesh of 17')
    quad = [30, 100, 0, 40, 100, 0, 40, 110, 0, 30, 110, 0]
    typed(call(sketch, 'InsertPolyFaceMesh', [4, quad, [4], [1, 2, 3, 4]]), 'vqPolyFaceMesh', 'InsertPolyFaceMesh')
    expect(call(sketch, 'InsertPolyFaceMesh', [4, quad, [4], [1, 2, 3, 5]]) is None, 'InsertPolyFaceMesh of vertex 5')

    # hatches
    square = [0, 120, 10, 120, 10, 130, 0, 130]
    expect(call(sketch, 'InsertHatchByBoundary', [[4], square, 'ANSI31', 0, 0]) is None, 'a hatch of scale 0')
    hatch = typed(call(sketch, 'InsertHatchByBoundary', [[4], square, 'ANSI31', 1, 0]), 'vqHatch', 'a hatch of scale 1')

    def pattern():
        pat = typed(call(hatch, 'GetHatchPattern'), 'vqHatchPattern', 'GetHatchPattern')
        data = call(pat, 'GetHatchOrSolidData')
        expect(isinstance(data, dict) and data.get('PatternName') == 'ANSI31' and data.get('Scale') == 1 and
               data.get('HatchPatternType') == 'vqHatchPatternType_Predefined', 'GetHatchOrSolidData', data)
        expect(call(pat, 'GetFillType') == 'vqHatchFillType_Hatch', 'GetFillType', call(pat, 'GetFillType'))
        call(pat, 'SetHatchOrSolidData', ['ANSI31', 0, 0, 'vqHatchPatternType_Predefined', 1])
        expect(call(pat, 'GetHatchOrSolidData').get('Scale') == 1, 'the scale 0 is not taken')
    step('the hatch\'s pattern', pattern)

    # regions, leaders, tolerances
    ring = typed(call(sketch, 'InsertCircle', [80, 120, 0, 3]), 'vqCircle', 'InsertCircle')
    regions = call(sketch, 'InsertRegion', [[ring]])
    expect(isinstance(regions, dict) and [r.get('type') for r in regions.get('RegionArray', [])] == ['vqRegion'],
           'InsertRegion of a circle', regions)
    expect(call(sketch, 'InsertLeader', [[0, 0, 0, 0, 0, 0], 5, 'x']) is None, 'a leader of two equal vertices')
    expect(call(sketch, 'InsertTolerance', [[0, 140, 0], '']) is None, 'a tolerance of no text')

    # dimensions
    aligned = typed(call(sketch, 'InsertAlignedDimension', [[0, 60, 0], [10, 60, 0], [5, 65, 0], '']),
                    'vqAlignedDimension', 'InsertAlignedDimension')
    got = raw(aligned, 'put_ObliquingAngle', ['x'])
    expect(got == error_text('vqAlignedDimension', 'put_ObliquingAngle', 0, 'Val', 'double'), 'put_ObliquingAngle "x"', got)
    general = typed(call(aligned, 'GetGeneralDimension'), 'vqGeneralDimension', 'GetGeneralDimension')
    expect(call(general, 'get_Measurement') == 10, 'the aligned measurement', call(general, 'get_Measurement'))
    expect(call(sketch, 'InsertAlignedDimension', [[0, 0], [10, 60, 0], [5, 65, 0], '']) is None,
           'InsertAlignedDimension of [0, 0]')
    linear = typed(call(sketch, 'InsertLinearDimension', [[0, 80, 0], [3, 84, 0], [0, 90, 0], '']),
                   'vqRotatedDimension', 'InsertLinearDimension')
    measured = call(call(linear, 'GetGeneralDimension'), 'get_Measurement')
    expect(abs(measured - 3) < 1e-9, 'the linear dimension measures the horizontal distance', measured)
    ordinate = typed(call(sketch, 'InsertOrdinateDimension',
                          [[20, 80, 0], [30, 90, 0], '',
                           'vqOrdinateDimensionMeasure_UseXAxis;vqOrdinateDimensionMeasure_UseYAxis']),
                     'vqOrdinateDimension', 'InsertOrdinateDimension')
    expect(call(ordinate, 'get_Measure') == 'vqOrdinateDimensionMeasure_UseYAxis', 'the ordinate measures Y',
           call(ordinate, 'get_Measure'))
    got = raw(sketch, 'InsertOrdinateDimension', [[20, 80, 0], [30, 90, 0], '', 'UseYAxis'])
    expect(got == error_text('vqSketchManager', 'InsertOrdinateDimension', 3, 'Measure', 'String'),
           'InsertOrdinateDimension "UseYAxis"', got)

    # dimension styles
    dims = need(call(doc, 'GetDimensionStyleManager'), '"GetDimensionStyleManager"')
    first = call(dims, 'CreateDimensionStyle', ['DS1'])
    expect(isinstance(first, dict) and first.get('Result') == 'vqCreateObjectResult_Success', 'CreateDimensionStyle', first)
    second = call(dims, 'CreateDimensionStyle', ['DS1'])
    expect(second.get('Result') == 'vqCreateObjectResult_AlreadyExists', 'CreateDimensionStyle again', second)
    other = call(dims, 'CreateDimensionStyle', ['DS0'])['DimensionStyle']
    expect(call(other, 'Rename', ['DS1']) == 'vqCreateObjectResult_AlreadyExists', 'Rename to "DS1"')
    ds1 = first['DimensionStyle']
    fit = typed(call(ds1, 'GetDimensionStyleFitOptions'), 'vqDimensionStyleFitOptions', 'the fit options')
    expect(call(fit, 'SetDimensionScale', ['vqDimensionScale_UseScaleFactor', 2]) is None, 'SetDimensionScale')
    expect(call(fit, 'GetDimensionScale') == {'DimensionScaleMethod': 'vqDimensionScale_UseScaleFactor', 'ScaleFactor': 2},
           'GetDimensionScale', call(fit, 'GetDimensionScale'))
    arrows = call(ds1, 'GetDimensionStyleArrowsOptions')
    got = raw(arrows, 'SetStartArrow', ['vqDimensionArrowType_Dot'])
    expect(got == error_text('vqDimensionStyleArrowsOptions', 'SetStartArrow', 1, 'CustomArrowBlockName', 'String'),
           'SetStartArrow [Dot]', got)
    lin_options = call(ds1, 'GetDimensionStyleLinearDimensionOptions')
    got = raw(lin_options, 'put_Format', ['vqDualDimensionFormat_Decimal'])
    expect(got == error_text('vqDimensionStyleLinearDimensionOptions', 'put_Format', 0, 'NewVal', 'String'),
           'linear put_Format of a dual name', got)

    # line and rich-line styles
    with open(lin, 'w') as f:
        f.write('*DASHED2,Dashed (.5x) __ __ __\nA,.25,-.125\n')
    lines = need(call(doc, 'GetLineStyleManager'), '"GetLineStyleManager"')
    loaded = call(lines, 'LoadLineStyle', ['DASHED2', lin])
    expect(isinstance(loaded, dict) and loaded.get('Result') == 'vqCreateObjectResult_Success' and
           loaded.get('LineStyle', {}).get('type') == 'vqLineStyle', 'LoadLineStyle', loaded)
    got = raw(lines, 'LoadLineStyle', ['DASHED2'])
    expect(got == error_text('vqLineStyleManager', 'LoadLineStyle', 1, 'FileName', 'String'), 'LoadLineStyle of one', got)
    rich = need(call(doc, 'GetRichLineStyleManager'), '"GetRichLineStyleManager"')
    made = call(rich, 'CreateRichLineStyle', ['RL2'])
    expect(made.get('Result') == 'vqCreateObjectResult_Success', 'CreateRichLineStyle', made)
    expect(call(made['RichLineStyle'], 'GetLineOffset', [99]) == 0, 'GetLineOffset 99')

    # text and table styles
    texts = need(call(doc, 'GetTextStyleManager'), '"GetTextStyleManager"')
    t2 = call(texts, 'CreateTextStyle', ['T2'])
    expect(t2.get('Result') == 'vqCreateObjectResult_Success', 'CreateTextStyle', t2)
    t2 = t2['TextStyle']
    call(t2, 'put_Height', [2.5])
    call(t2, 'put_Angle', [1.5])
    expect(call(t2, 'get_Angle') == 0, 'put_Angle 1.5 is not taken', call(t2, 'get_Angle'))
    font = call(t2, 'GetFontParameters')
    expect(isinstance(font, dict) and sorted(font) == ['Bold', 'Charset', 'Italic', 'PitchAndFamily', 'Typeface'],
           'GetFontParameters', font)
    tables = need(call(doc, 'GetTableStyleManager'), '"GetTableStyleManager"')
    ts2 = call(tables, 'CreateTableStyle', ['TS2'])
    expect(ts2.get('Result') == 'vqCreateObjectResult_Success', 'CreateTableStyle', ts2)
    ts2 = ts2['TableStyle']
    got = raw(ts2, 'SetTextHeight', ['vqTableCellType_Data', '3'])
    expect(got == error_text('vqTableStyle', 'SetTextHeight', 1, 'NewVal', 'double'), 'SetTextHeight "3"', got)
    call(ts2, 'SetTextHeight', ['vqTableCellType_Data', 3])
    expect(call(ts2, 'GetTextHeight', ['vqTableCellType_Data']) == 3, 'GetTextHeight')

    saved = call(doc, 'SaveAs2', [drawing, 'vqDocumentSaveAs_R2010_ASCII_DXF', True])
    expect(saved == {'Errors': 'vqDocumentSave_Succeeded'}, 'SaveAs2', saved)
    for what in later:
        print('NOT YET: ' + what)
    expect(call(app, 'ExitApplication') is None, 'ExitApplication')
    conn.close()
    handshake.close()
    print('OK')
    return 0


if __name__ == '__main__':
    try:
        sys.exit(main(sys.argv))
    except (OSError, socket.timeout, AssertionError) as e:
        fail('the conversation broke off: %s' % e)
    except NotYet as e:
        skip('%s answers "no such function" yet' % e)
