#pragma once
// The values of a dimension style that tolerance frames and leaders are
// sized by: the style record's, else the drawing's header, else the
// defaults of a new drawing.
#include "OdDbDatabase.h"
#include "OdDbDimStyleTableRecord.h"
#include "OdError.h"

namespace OdDbFiling {

struct OdDbAnnotationStyle {
  double txt = 0.18, scale = 1, gap = 0.09, asz = 0.18;
  OdInt16 tad = 0;
  OdDbObjectId txsty;
  // DIMSCALE 0 (scaled to a viewport) counts as 1 here.
  double scaled(double v) const { return v * (scale > 0 ? scale : 1.0); }
};

inline OdDbAnnotationStyle annotationStyleOf(const OdDbObjectId& styleId, const OdDbDatabase* db)
{
  OdDbAnnotationStyle s;
  try {
    OdDbDimStyleTableRecordPtr style;
    if (!styleId.isNull())
      style = OdDbDimStyleTableRecord::cast(styleId.openObject().get());
    if (!style.isNull()) {
      s.txt = style->dimtxt();
      s.scale = style->dimscale();
      s.gap = style->dimgap();
      s.asz = style->dimasz();
      s.tad = style->dimtad();
      s.txsty = style->dimtxsty();
      return s;
    }
    if (db) {
      s.txt = db->dimtxt();
      s.scale = db->dimscale();
      s.gap = db->getDIMGAP();
      s.asz = db->getDIMASZ();
      s.tad = db->getDIMTAD();
      s.txsty = db->getDIMTXSTY();
    }
  } catch (const OdError&) {
  }
  return s;
}

} // namespace OdDbFiling
