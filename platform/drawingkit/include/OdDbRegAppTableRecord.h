#pragma once
// A registered application: the name that extended data is filed under.
#include "OdDbSymbolTableRecord.h"

class ODKIT_API OdDbRegAppTableRecord : public OdDbSymbolTableRecord {
  KIT_RX_DECLARE(OdDbRegAppTableRecord)
public:
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
};
typedef OdSmartPtr<OdDbRegAppTableRecord> OdDbRegAppTableRecordPtr;
