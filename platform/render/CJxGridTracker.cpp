#include "CJxGridTracker.h"
#include <CJxView.h>
#include <OdDbDatabase.h>
#include <OdError.h>
#include <OdResBuf.h>
#include <cmath>

namespace {
bool spacingOf(OdDbDatabase* database, const wchar_t* name, double& x, double& y)
{
  try {
    OdResBufPtr rb = database->getSysVar(OdString(name));
    if (rb.isNull())
      return false;
    x = std::fabs(rb->getPoint2d().x);
    y = std::fabs(rb->getPoint2d().y);
    return true;
  } catch (const OdError&) {
    return false;
  }
}
} // namespace

bool CJxGridTracker::IsGridTooDense(const CJxView* view, OdDbDatabase* database)
{
  if (!view || !database)
    return false;
  const double pixel = view->GetPixelSize();
  if (!(pixel > 0))
    return false;
  double x = 0, y = 0;
  spacingOf(database, L"GRIDUNIT", x, y);
  double snapX = 0, snapY = 0;
  if ((x == 0 || y == 0) && spacingOf(database, L"SNAPUNIT", snapX, snapY)) {
    if (x == 0)
      x = snapX;
    if (y == 0)
      y = snapY;
  }
  if (!(x > 0) || !(y > 0))
    return true;
  return x / pixel < kMinimumPixels || y / pixel < kMinimumPixels;
}
