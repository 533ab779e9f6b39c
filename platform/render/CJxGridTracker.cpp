/*
 * Divides each grid spacing by the drawing units in one pixel and compares the result with the
 * minimum: a spacing of 10 at 2.5 units a pixel makes 4 pixels.
 */
#include "CJxGridTracker.h"
#include <CJxView.h>
#include <OdDbDatabase.h>

bool CJxGridTracker::IsGridTooDense(const CJxView* view, OdDbDatabase* database)
{
  if (!view || !database)
    return false;
  const double pixel = view->GetPixelSize();
  if (!(pixel > 0))
    return false;
  const CJxSnapGrid grid(database);
  const std::vector<CJxSnapGrid::Family> families = grid.GridFamilies();
  if (families.empty())
    return true;
  if (grid.IsGridAdaptive())
    return false;
  for (const CJxSnapGrid::Family& f : families)
    if (f.spacing / pixel < kMinimumPixels)
      return true;
  return false;
}
