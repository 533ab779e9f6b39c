#pragma once
// The words the palettes and lists show for a property's value: a colour
// by its name ("ByLayer", "ByBlock", "Red" to "White", "Color 8", a true
// colour as "r,g,b"), a line weight in millimetres ("0.25 mm", "ByLayer",
// "ByBlock", "Default"), a line type's by-layer and by-block names in
// their usual case.
#include <OdCmColor.h>
#include <QString>

namespace JxPropertyTexts {
QString ColorName(const OdCmColor& color);
// A colour number: 256 by layer, 0 by block, 1 to 255 the palette's.
QString ColorIndexName(int index);
QString LineweightName(int weight);
QString LinetypeName(const QString& name);
} // namespace JxPropertyTexts
