#pragma once
// The table of registered applications (the names of extended data).
#include "OdDbSymbolTable.h"
#include "OdDbRegAppTableRecord.h"

class ODKIT_API OdDbRegAppTable : public OdDbSymbolTable {
  KIT_RX_DECLARE(OdDbRegAppTable)
public:
  OdRxClass* recordClass() const override;

};
typedef OdSmartPtr<OdDbRegAppTable> OdDbRegAppTablePtr;

class OdDbDatabase;
// Registers the application in the drawing when it is not yet; false when
// the drawing has no table of applications.
ODKIT_API bool odDbRegisterApp(OdDbDatabase* pDb, const OdString& name);
