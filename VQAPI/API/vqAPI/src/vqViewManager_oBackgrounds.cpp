// The view manager's backgrounds: new kit backgrounds of no drawing, their
// values set through the background objects themselves.
#include "vqBackgrounds_o.h"
#include "vqDocument_o.h"
#include "vqViewManager_o.h"
#include <memory>

namespace {

vqDocument_o* documentOf(vqViewManager_o* manager) { return dynamic_cast<vqDocument_o*>(manager->getVqParent()); }

// The object handed out when every value took; deleted otherwise.
template <class O, class I>
int handOut(std::unique_ptr<O>& made, bool ok, I** out)
{
  if (!ok)
    return 0;
  *out = made.release();
  return 1;
}

} // namespace

int vqViewManager_o::CreateSolidBackground(vqColor* color, vqSolidBackground** background)
{
  if (!background)
    return 0;
  *background = nullptr;
  vqDocument_o* document = documentOf(this);
  if (!document || !color)
    return 0;
  std::unique_ptr<vqSolidBackground_o> made(new vqSolidBackground_o(document, OdDbSolidBackground::createObject()));
  return handOut(made, made->put_Color(color) == 1, background);
}

int vqViewManager_o::CreateGradientBackground(vqColor* top, vqColor* middle, vqColor* bottom, bool twoColors,
                                              double angle, vqGradientBackground** background)
{
  if (!background)
    return 0;
  *background = nullptr;
  vqDocument_o* document = documentOf(this);
  if (!document || !top || !bottom || (!middle && !twoColors))
    return 0;
  std::unique_ptr<vqGradientBackground_o> made(
    new vqGradientBackground_o(document, OdDbGradientBackground::createObject()));
  bool ok = made->put_TopColor(top) == 1 && made->put_BottomColor(bottom) == 1 && made->put_Angle(angle) == 1;
  if (ok && middle)
    ok = made->put_MiddleColor(middle) == 1;
  if (ok && twoColors)
    ok = made->put_UseTwoColors(true) == 1;
  return handOut(made, ok, background);
}

int vqViewManager_o::CreateImageBackground(QString const& fileName, vqImageBackgroundPosition_e position,
                                           double offsetX, double offsetY, double scaleX, double scaleY,
                                           vqImageBackground** background)
{
  if (!background)
    return 0;
  *background = nullptr;
  vqDocument_o* document = documentOf(this);
  if (!document)
    return 0;
  std::unique_ptr<vqImageBackground_o> made(new vqImageBackground_o(document, OdDbImageBackground::createObject()));
  bool ok = made->put_FileName(fileName) == 1;
  // A stretched picture fills the screen, so its offsets and scales are not
  // used; a position outside the three known ones only places and scales.
  const bool known = position == vqImageBackgroundPosition_Center || position == vqImageBackgroundPosition_Stretch ||
                     position == vqImageBackgroundPosition_Tile;
  if (ok && known)
    ok = made->put_Position(position) == 1;
  if (ok && position != vqImageBackgroundPosition_Stretch)
    ok = made->put_OffsetX(offsetX) == 1 && made->put_ScaleX(scaleX) == 1 && made->put_OffsetY(offsetY) == 1 &&
         made->put_ScaleY(scaleY) == 1;
  return handOut(made, ok, background);
}
