#pragma once
// The protocol extension of layouts that draws a layout's paper sheet, its
// border and its margins; the host attaches one to OdDbLayout (addX). Each
// answers true when it has done the drawing.
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdGePoint3d.h"

class OdDbLayout;
class OdGiWorldDraw;

class ODKIT_API OdDbLayoutPaperPE : public OdRxObject {
  KIT_RX_DECLARE(OdDbLayoutPaperPE)
public:
  virtual bool drawPaper(const OdDbLayout* pLayout, OdGiWorldDraw* pWd, OdGePoint3d* points) = 0;
  virtual bool drawBorder(const OdDbLayout* pLayout, OdGiWorldDraw* pWd, OdGePoint3d* points) = 0;
  virtual bool drawMargins(const OdDbLayout* pLayout, OdGiWorldDraw* pWd, OdGePoint3d* points) = 0;
};
typedef OdSmartPtr<OdDbLayoutPaperPE> OdDbLayoutPaperPEPtr;
