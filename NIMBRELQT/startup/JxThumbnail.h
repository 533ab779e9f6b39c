#pragma once
// The thumbnails of a drawing, as the kit's database extension hands them
// out (its GetThumbnailImage2 and GetThumbnailImage).
#include <OdGiRasterImage.h>

class OdDbDatabase;

// The raw picture of the drawing: what the window of the drawing's open
// document shows, captured at the window's size; else the active layout's
// block drawn, width by height pixels, in the view of its active viewport
// on transparent grey (0x00CDCDCD). A CJxRasterImage; null without raster
// services.
OdGiRasterImagePtr JxThumbnailPicture(OdDbDatabase* database, int width, int height);

// The thumbnail: the picture over the background colour of the drawing's
// current space (model or layout, from the current profile), 8-bit
// indexed. A picture of another size than asked is drawn with every line
// a pixel thicker and scaled to a width that is the requested one rounded
// down to a multiple of 4. Raises eNotThatKindOfClass when the raster
// services give another kind of picture than CJxRasterImage.
OdGiRasterImagePtr JxThumbnail(OdDbDatabase* database, int width, int height);
