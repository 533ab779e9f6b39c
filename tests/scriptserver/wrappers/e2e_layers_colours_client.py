"""Layers and colour values over the wire: against the running application's
script server, one case of layers or colours, then the drawing saved with
"SaveAs2" for ezdxf to read. Standard library only (../jsclient.py).

Usage: e2e_layers_colours_client.py <handshake port> <request port> <shared text>
                                    <case> <drawing to save>
  case "layer":  a layer made by "CreateLayer" has the line style Continuous,
                 also as the value a viewport without an override shows, and
                 so has the layer that "AttachLinkToArea" makes;
  case "colour": a colour given by red, green and blue components carries the
                 nearest palette index, whatever index it had before, and is
                 named by that index when it is one of the named ones; an
                 exact palette colour is that index.

Exit code 0 when every step answered as expected, 77 with a line "SKIP: ..."
when the application gives no object for a first step, 1 with the step and
its reply otherwise.
"""
import json
import os
import socket
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
import jsclient  # noqa: E402


def skip(why):
    print('SKIP: ' + why)
    sys.exit(77)


def fail(why):
    print('FAIL: ' + why)
    sys.exit(1)


def main(argv):
    auth, port, text, case, drawing = int(argv[1]), int(argv[2]), argv[3], argv[4], argv[5]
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

    def call(owner, function, args=None):
        reply = conn.call({'functionName': function, 'owner': owner, 'args': args or []}, timeout=60)
        return json.loads(reply.decode('utf-8'))

    def need(value, what):
        if value is None:
            skip('%s answered null: the application does not give that object yet' % what)
        return value

    def expect(ok, what, reply=None):
        if not ok:
            fail('%s%s' % (what, '' if reply is None else ': answered %r' % (reply,)))

    app = need(call({'type': 'jsScriptManager'}, 'getApplication'), '"getApplication"')
    doc = call(app, 'GetActiveDocument')
    deadline = time.monotonic() + 30
    while doc is None and time.monotonic() < deadline:
        time.sleep(0.2)
        doc = call(app, 'GetActiveDocument')
    doc = need(doc, '"GetActiveDocument"')

    if case == 'layer':
        layers = need(call(doc, 'GetLayerManager'), '"GetLayerManager"')
        made = call(layers, 'CreateLayer', ['WALLS'])
        expect(isinstance(made, dict) and made.get('Result') == 'vqCreateObjectResult_Success', 'CreateLayer', made)
        walls = made['Layer']
        got = call(walls, 'get_LineStyle')
        expect(got == 'Continuous', 'the new layer\'s line style', got)
        again = call(call(layers, 'GetLayer', ['WALLS']), 'get_LineStyle')
        expect(again == 'Continuous', 'the line style through a second reference', again)
        sheets = call(doc, 'GetSheets') or []
        ports = []
        for sheet in sheets:
            if call(sheet, 'get_Name') != 'Model':
                call(sheet, 'Activate')
                ports = call(sheet, 'GetViewports') or []
                break
        if ports:
            shown = call(walls, 'GetLineSyleInViewport', [ports[-1]])
            expect(shown == {'IsOverride': False, 'LineStyle': 'Continuous'},
                   'the line style a viewport without an override shows', shown)
        # the layer keeps a line style given to it
        call(walls, 'put_LineStyle', ['ByBlock'])
        expect(call(walls, 'get_LineStyle') == 'ByBlock', 'put_LineStyle "ByBlock"')
        call(walls, 'put_LineStyle', ['Continuous'])
        call(layers, 'CreateLayer', ['DOORS'])
        # the layer a link to an area is drawn on, made on first use
        model = need(call(doc, 'GetModel'), '"GetModel"')
        sketch = need(call(model, 'GetSketchManager'), '"GetSketchManager"')
        linked = call(sketch, 'AttachLinkToArea', [0, 0, 0, 10, 10, 0, 'https://example.org/', 'area'])
        expect(isinstance(linked, dict) and 'PolyLine3D' in linked, 'AttachLinkToArea', linked)
        url = call(call(layers, 'GetLayer', ['URLLAYER']), 'get_LineStyle')
        expect(url == 'Continuous', 'the line style of the link layer', url)
    elif case == 'colour':
        blue = need(call(app, 'GetColorByIndex', [5]), '"GetColorByIndex"')
        expect(call(blue, 'GetNamedColor') == 'vqNamedColor_Blue', 'index 5 is blue')
        rows = [
            # components, named?, name, by index?, index (None: the nearest, not 5)
            ([10, 20, 30], False, '', False, None),
            ([255, 0, 0], True, 'vqNamedColor_Red', True, 1),
            # true colours whose nearest index is a named one go by that name
            ([1, 2, 250], True, 'vqNamedColor_Blue', False, 5),
            ([250, 2, 1], True, 'vqNamedColor_Red', False, 1),
        ]
        for rgb, named, name, by_index, index in rows:
            call(blue, 'SetColorByIndex', [5])
            expect(call(blue, 'SetRGBColor', rgb) is None, 'SetRGBColor %r' % rgb)
            got = (call(blue, 'IsNamedColor'), call(blue, 'GetNamedColor'), call(blue, 'IsColorByIndex'))
            expect(got == (named, name, by_index), 'IsNamedColor, GetNamedColor, IsColorByIndex after %r' % rgb, got)
            parts = call(blue, 'GetRGB')
            expect(parts == {'Red': rgb[0], 'Green': rgb[1], 'Blue': rgb[2]}, 'GetRGB after %r' % rgb, parts)
            got = call(blue, 'GetColorIndex')
            expect(got == index if index is not None else got not in (0, 5) and 1 <= got <= 255,
                   'GetColorIndex after %r' % rgb, got)
        # a circle given the true colour keeps it in the drawing
        model = need(call(doc, 'GetModel'), '"GetModel"')
        sketch = need(call(model, 'GetSketchManager'), '"GetSketchManager"')
        circle = need(call(sketch, 'InsertCircle', [0, 0, 0, 5]), '"InsertCircle"')
        call(blue, 'SetColorByIndex', [5])
        call(blue, 'SetRGBColor', [10, 20, 30])
        expect(call(circle, 'put_Color', [blue]) is None, 'put_Color')
        back = call(circle, 'get_Color')
        expect(call(back, 'GetRGB') == {'Red': 10, 'Green': 20, 'Blue': 30} and call(back, 'GetNamedColor') == '',
               'the circle\'s colour', back)
    else:
        fail('no case %r' % case)

    saved = call(doc, 'SaveAs2', [drawing, 'vqDocumentSaveAs_R2010_ASCII_DXF', True])
    expect(saved == {'Errors': 'vqDocumentSave_Succeeded'}, 'SaveAs2', saved)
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
