#pragma once
// The table of dimension styles.
#include "OdDbSymbolTable.h"
#include "OdDbDimStyleTableRecord.h"

class ODKIT_API OdDbDimStyleTable : public OdDbSymbolTable {
  KIT_RX_DECLARE(OdDbDimStyleTable)
public:
  OdRxClass* recordClass() const override;
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

};
typedef OdSmartPtr<OdDbDimStyleTable> OdDbDimStyleTablePtr;
