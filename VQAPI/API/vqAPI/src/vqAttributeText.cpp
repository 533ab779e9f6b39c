/*
 * Translates between a justification number from 1 to 15 and the kit's pair of text modes, by one
 * table used in both directions, and moves a text together with its alignment point.
 */
#include "vqAttributeText.h"

namespace {

// By value 1 to 15: the horizontal and the vertical mode.
const int kModes[15][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {0, 3}, {1, 3},
                           {2, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}};

} // namespace

bool vqTextJustificationModes(int justification, OdDb::TextHorzMode& horizontal, OdDb::TextVertMode& vertical)
{
  if (justification < 1 || justification > 15)
    return false;
  // Numbers start at 1 and rows at 0: 8 reads row 7, {1, 3}.
  horizontal = OdDb::TextHorzMode(kModes[justification - 1][0]);
  vertical = OdDb::TextVertMode(kModes[justification - 1][1]);
  return true;
}

bool vqTextJustificationOf(OdDb::TextHorzMode horizontal, OdDb::TextVertMode vertical, int& justification)
{
  const int h = int(horizontal), v = int(vertical);
  // Aligned, middle and fit whatever the vertical mode.
  if (h >= 3 && h <= 5) {
    justification = h + 1;
    return true;
  }
  if (h < 0 || h > 2 || v < 0 || v > 3)
    return false;
  for (int k = 0; k < 15; ++k) {
    if (kModes[k][0] == h && kModes[k][1] == v) {
      justification = k + 1;
      return true;
    }
  }
  return false;
}

void vqMoveTextTo(OdDbText& text, const OdGePoint3d& point)
{
  const OdDb::TextHorzMode h = text.horizontalMode();
  if ((h == OdDb::kTextAlign || h == OdDb::kTextFit) && text.verticalMode() == OdDb::kTextBase) {
    // Text set between two points: only the start moves, the alignment point stays.
    text.setPosition(point);
    return;
  }
  // Taken before setPosition, which would make the difference zero. Moving from (0, 0, 0) to (2,
  // 1, 0) takes an alignment point (5, 0, 0) to (7, 1, 0).
  const OdGeVector3d by = point - text.position();
  const OdGePoint3d alignment = text.alignmentPoint();
  text.setPosition(point);
  if (!text.isDefaultAlignment())
    text.setAlignmentPoint(alignment + by);
  else
    text.adjustAlignment(text.database());
}
