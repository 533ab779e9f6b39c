/*
 * Names the table's record class and registers application names on demand.
 */
#include "OdDbRegAppTable.h"
#include "OdDbDatabase.h"

KIT_RX_DEFINE(OdDbRegAppTable, OdDbSymbolTable, KIT_RX_CREATOR(OdDbRegAppTable))

OdRxClass* OdDbRegAppTable::recordClass() const { return OdDbRegAppTableRecord::desc(); }

bool odDbRegisterApp(OdDbDatabase* pDb, const OdString& name)
{
  OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(pDb->getRegAppTableId().openObject(OdDb::kForRead).get());
  if (apps.isNull())
    return false;
  if (apps->has(name))
    return true;
  // Write access is taken only for a new name, so registering a known one leaves the table
  // unmodified.
  apps->upgradeOpen();
  OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
  app->setName(name);
  apps->add(app.get());
  return true;
}
