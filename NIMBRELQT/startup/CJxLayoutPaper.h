#pragma once
// The layouts' paper-sheet extension: the application draws no paper,
// border or margins through it, and says each is done.
#include <OdDbLayoutPaperPE.h>

class CJxLayoutPaper : public OdDbLayoutPaperPE {
public:
  bool drawPaper(const OdDbLayout*, OdGiWorldDraw*, OdGePoint3d*) override { return true; }
  bool drawBorder(const OdDbLayout*, OdGiWorldDraw*, OdGePoint3d*) override { return true; }
  bool drawMargins(const OdDbLayout*, OdGiWorldDraw*, OdGePoint3d*) override { return true; }
};
