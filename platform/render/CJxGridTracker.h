#pragma once
// The drawing grid's density in a view: the grid of the drawing's
// GRIDUNIT (SNAPUNIT where a spacing is 0) is too dense to show when two
// neighbouring grid lines would lie closer than kMinimumPixels on the
// screen, or when there is no spacing at all. An adaptive grid (GRIDDISPLAY
// bit 1) is thinned out instead and is never too dense while it has a
// spacing.
#include "CJxSnapGrid.h"

class CJxView;
class OdDbDatabase;

class CJxGridTracker {
public:
  static constexpr double kMinimumPixels = CJxSnapGrid::kMinimumPixels;
  // False without a view or a drawing (nothing to decide about).
  static bool IsGridTooDense(const CJxView* view, OdDbDatabase* database);
};
