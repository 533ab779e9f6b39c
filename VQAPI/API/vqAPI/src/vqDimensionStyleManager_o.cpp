/*
 * Creates, finds, lists and removes the dimension styles of the document's database, and reports
 * the active one. Creation is written out here because it has to copy settings and add a record;
 * the other operations hand the shared vqStyleTables templates the record class, the table or
 * variable to read and, where styles are returned, the wrapper class. Styles are handed out as
 * document-bound wrappers looked up by object id.
 */
#include "vqDimensionStyleManager_o.h"
#include "vqDimensionStyle_o.h"
#include "vqStyleTables.h"
#include <OdDbDimStyleTable.h>
#include <OdDbDimStyleTableRecord.h>

vqDimensionStyleManager_o::vqDimensionStyleManager_o(vqDocument_o* document)
{
  setVqType(vqDimensionStyleManagerType);
  if (document)
    setVqParent(document);
}

int vqDimensionStyleManager_o::IsSame(vqDimensionStyleManager* other) { return vqStyleTables::isSame(this, other); }

int vqDimensionStyleManager_o::CreateDimensionStyle(QString const& name, vqDimensionStyle** style,
                                                    vqCreateObjectResult_e* result)
{
  // Both outputs are required; from here on they hold Error and null until a style is really in
  // hand, so early returns need not set them.
  if (!style || !result)
    return 0;
  *result = vqCreateObjectResult_Error;
  *style = nullptr;
  vqDocument_o* doc = nullptr;
  // Yields the database and also fills doc, which the wrapper lookups below need.
  CJxDatabase* db = vqStyleTables::databaseOf(this, doc);
  if (!db)
    return 0;
  try {
    OdDbDimStyleTablePtr table = OdDbDimStyleTable::cast(db->getDimStyleTableId().openObject(OdDb::kForWrite).get());
    if (table.isNull())
      return 0;
    const OdString kitName = vqUtility::ConvertQStringToOdString(name);
    OdDbObjectId id = table->getAt(kitName);
    // An existing name is no failure: the call returns 1 with the present style, its settings
    // unchanged, and AlreadyExists. An erased record does not count as existing.
    if (!id.isNull() && !id.isErased()) {
      OdDbDimStyleTableRecordPtr found = OdDbDimStyleTableRecord::cast(id.openObject().get());
      if (found.isNull())
        return 0;
      *style = vqDocument_o::getVqObject<vqDimensionStyle_o>(id, doc);
      *result = vqCreateObjectResult_AlreadyExists;
      return *style != nullptr;
    }
    OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::createObject();
    // A new style starts from the settings of the active one, or from the record's defaults if
    // none can be opened.
    OdDbDimStyleTableRecordPtr active = OdDbDimStyleTableRecord::cast(db->getDIMSTYLE().openObject().get());
    if (!active.isNull())
      record->copyFrom(active.get());
    active.release();
    // Named after the copy, so that the requested name stands whatever copyFrom brought along.
    record->setName(kitName);
    id = table->add(record.get());
    // Record and table are let go before the wrapper is looked up, so that neither is still held
    // open for writing by this method at that point.
    record.release();
    table.release();
    *style = vqDocument_o::getVqObject<vqDimensionStyle_o>(id, doc);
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

int vqDimensionStyleManager_o::GetDimensionStyle(QString const& name, vqDimensionStyle** style)
{
  return vqStyleTables::get<vqDimensionStyle_o, vqDimensionStyle, OdDbDimStyleTableRecord>(
    this, &OdDbDatabase::getDimStyleTableId, name, style);
}

int vqDimensionStyleManager_o::GetDimensionStyles(QList<vqDimensionStyle*>* styles)
{
  // The filter accepts every record it is given, so no style is left out by it.
  return vqStyleTables::list<vqDimensionStyle_o, vqDimensionStyle, OdDbDimStyleTableRecord>(
    this, &OdDbDatabase::getDimStyleTableId, styles, [](OdDbDimStyleTableRecord&) { return true; });
}

int vqDimensionStyleManager_o::RemoveDimensionStyle(QString const& name, bool* removed)
{
  return vqStyleTables::remove<OdDbDimStyleTableRecord>(this, &OdDbDatabase::getDimStyleTableId, name, removed);
}

int vqDimensionStyleManager_o::GetActiveDimensionStyle(vqDimensionStyle** style)
{
  return vqStyleTables::current<vqDimensionStyle_o, vqDimensionStyle, OdDbDimStyleTableRecord>(
    this, &OdDbDatabase::getDIMSTYLE, style);
}
