#pragma once
// What the drawing-view tests share: a headless application and the kit
// started once for the program, new drawings with entities added to model
// space, and reading an image back: whether a colour lies near a pixel.
#include <OdDbDatabase.h>
#include <OdDbEntity.h>
#include <OdDbHostAppServices.h>
#include <QImage>
#include <QPointF>

namespace RenderTest {

OdDbHostAppServices& Services();
// A new metric drawing without undo.
OdDbDatabasePtr NewDrawing();
// Adds the entity to model space with the drawing's defaults first.
OdDbObjectId Append(OdDbDatabase* db, OdDbEntity* entity);
OdDbObjectId AddLayer(OdDbDatabase* db, const wchar_t* name, int colorIndex);
// Whether a pixel of the colour (0xRRGGBB) lies within the radius of the
// point; any colour other than the background when color is ~0u.
bool ColorNear(const QImage& image, const QPointF& at, QRgb color, int radius = 2, QRgb background = 0);
const QRgb kAnyColor = ~0u;
// The pixels other than the background.
int PaintedPixels(const QImage& image, QRgb background = 0);

} // namespace RenderTest
