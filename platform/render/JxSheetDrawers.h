#pragma once
// The drawing functions of what a sheet shows besides curves and texts:
// raster images (the picture where its corners lie, with its brightness,
// contrast and fade, cut to its clip boundary, and its frame; only the
// frame while the picture is not loaded or not shown) and viewports (their
// frame; none for the sheet's own viewport or one cut by a clipping
// entity, whose outline is the frame). What a viewport shows of the model
// is painted by CJxSheetViews.
#include <QImage>

class CJxEntityDrawTable;

void JxRegisterSheetDrawers(CJxEntityDrawTable& table);

// The picture with the brightness and contrast of an image (0 to 100, 50
// leaves it unchanged); without transparency its alpha is dropped.
QImage JxAdjustedPicture(const QImage& picture, int brightness, int contrast, bool transparent);
