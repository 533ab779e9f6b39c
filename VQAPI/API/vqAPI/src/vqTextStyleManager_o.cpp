#include "vqTextStyleManager_o.h"
#include "vqStyleTables.h"
#include "vqTextStyle_o.h"
#include <OdDbTextStyleTable.h>
#include <OdDbTextStyleTableRecord.h>

vqTextStyleManager_o::vqTextStyleManager_o(vqDocument_o* document)
{
  setVqType(vqTextStyleManagerType);
  if (document)
    setVqParent(document);
}

int vqTextStyleManager_o::IsSame(vqTextStyleManager* other) { return vqStyleTables::isSame(this, other); }

int vqTextStyleManager_o::CreateTextStyle(QString const& name, vqTextStyle** style, vqCreateObjectResult_e* result)
{
  if (!style || !result)
    return 0;
  *result = vqCreateObjectResult_Error;
  *style = nullptr;
  vqDocument_o* doc = nullptr;
  CJxDatabase* db = vqStyleTables::databaseOf(this, doc);
  if (!db)
    return 0;
  try {
    OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(db->getTextStyleTableId().openObject(OdDb::kForWrite).get());
    if (table.isNull())
      return 0;
    const OdString kitName = vqUtility::ConvertQStringToOdString(name);
    OdDbObjectId id = table->getAt(kitName, true);
    if (!id.isNull() && !id.isErased()) {
      OdDbTextStyleTableRecordPtr found = OdDbTextStyleTableRecord::cast(id.openObject().get());
      if (found.isNull())
        return 0;
      *style = vqDocument_o::getVqObject<vqTextStyle_o>(id, doc);
      *result = vqCreateObjectResult_AlreadyExists;
      return *style != nullptr;
    }
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
    record->setName(kitName);
    id = table->add(record.get());
    record.release();
    table.release();
    *style = vqDocument_o::getVqObject<vqTextStyle_o>(id, doc);
    if (!*style)
      return 0;
    *result = vqCreateObjectResult_Success;
    return 1;
  } catch (const OdError&) {
    *style = nullptr;
    *result = vqCreateObjectResult_Error;
    return 0;
  }
}

int vqTextStyleManager_o::GetTextStyle(QString const& name, vqTextStyle** style)
{
  if (!style)
    return 0;
  *style = nullptr;
  vqDocument_o* doc = nullptr;
  CJxDatabase* db = vqStyleTables::databaseOf(this, doc);
  if (!db)
    return 0;
  try {
    const OdDbObjectId id = vqStyleTables::find<OdDbTextStyleTableRecord>(db->getTextStyleTableId(), name);
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(id.openObject().get());
    if (record.isNull())
      return 0;
    if (record->isShapeFile())
      return 1;
    *style = vqDocument_o::getVqObject<vqTextStyle_o>(id, doc);
    return *style != nullptr;
  } catch (const OdError&) {
    return 0;
  }
}

int vqTextStyleManager_o::GetTextStyles(QList<vqTextStyle*>* styles)
{
  return vqStyleTables::list<vqTextStyle_o, vqTextStyle, OdDbTextStyleTableRecord>(
    this, &OdDbDatabase::getTextStyleTableId, styles,
    [](OdDbTextStyleTableRecord& record) { return !record.isShapeFile(); });
}

int vqTextStyleManager_o::RemoveTextStyle(QString const& name, bool* removed)
{
  return vqStyleTables::remove<OdDbTextStyleTableRecord>(this, &OdDbDatabase::getTextStyleTableId, name, removed);
}

int vqTextStyleManager_o::GetActiveTextStyle(vqTextStyle** style)
{
  return vqStyleTables::current<vqTextStyle_o, vqTextStyle, OdDbTextStyleTableRecord>(
    this, &OdDbDatabase::getTEXTSTYLE, style);
}
