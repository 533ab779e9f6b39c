#pragma once
// A block reference placed as a rectangular array (columns and rows of
// insertions, group 70 and 71 above 1): the file's INSERT with the marker
// AcDbMInsertBlock.
#include "OdDbBlockReference.h"

class ODKIT_API OdDbMInsertBlock : public OdDbBlockReference {
  KIT_RX_DECLARE(OdDbMInsertBlock)
public:
  OdDbMInsertBlock();
  void setColumns(OdUInt16 columns) { setArray(columns, rowCount(), columnSpacing(), rowSpacing()); }
  void setRows(OdUInt16 rows) { setArray(columnCount(), rows, columnSpacing(), rowSpacing()); }
  void setColumnSpacing(double spacing) { setArray(columnCount(), rowCount(), spacing, rowSpacing()); }
  void setRowSpacing(double spacing) { setArray(columnCount(), rowCount(), columnSpacing(), spacing); }
};
typedef OdSmartPtr<OdDbMInsertBlock> OdDbMInsertBlockPtr;
