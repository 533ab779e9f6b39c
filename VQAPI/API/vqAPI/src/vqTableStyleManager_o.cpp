/*
 * Creates, finds, lists and removes the table styles of a drawing and keeps track of the current
 * one. Finding, listing and removal go to the shared vqStyleDictionaries templates, while creation
 * and the current style are handled here. The current style is held twice, as an id in the
 * database and as a name in the variables dictionary; when the two differ, a name that leads to a
 * live style wins and the database is brought into line. A new style starts as a copy of the
 * current one.
 */
#include "vqTableStyleManager_o.h"
#include "vqDocument_o.h"
#include "vqStyleTables.h"
#include "vqTableStyle_o.h"
#include <OdDbDictionaryVar.h>
#include <OdDbTableStyle.h>

namespace {

// The drawing keeps its current table style by name in the variables
// dictionary (CTABLESTYLE), as other programs read it.
OdDbDictionaryPtr variables(OdDbDatabase* db, OdDb::OpenMode mode)
{
  // The same mode is used for the outer dictionary, because adding the variables dictionary below
  // needs it open for writing.
  OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject(mode).get());
  if (nod.isNull())
    return OdDbDictionaryPtr();
  OdDbDictionaryPtr vars = OdDbDictionary::cast(nod->getAt(L"AcDbVariableDictionary", mode).get());
  // The dictionary is created only when opened for writing; a read of a drawing without one gets
  // null and adds nothing.
  if (vars.isNull() && mode == OdDb::kForWrite) {
    vars = OdDbDictionary::createObject();
    nod->setAt(L"AcDbVariableDictionary", vars.get());
  }
  return vars;
}

} // namespace

void vqTableStyleManager_o::SetCurrentTableStyle(OdDbDatabase* database, OdDbObjectId const& id)
{
  // The database is set first, so it holds the id even when no name is found and the function
  // returns early.
  database->setCTABLESTYLE(id);
  OdDbDictionaryPtr styles = OdDbDictionary::cast(database->getTableStyleDictionaryId(false).openObject().get());
  const OdString name = styles.isNull() ? OdString() : styles->nameAt(id);
  // Without a name there is nothing to store, and the variables dictionary is then neither opened
  // nor created.
  OdDbDictionaryPtr vars = name.isEmpty() ? OdDbDictionaryPtr() : variables(database, OdDb::kForWrite);
  if (vars.isNull())
    return;
  OdDbDictionaryVarPtr entry = OdDbDictionaryVar::cast(vars->getAt(L"CTABLESTYLE", OdDb::kForWrite).get());
  if (entry.isNull()) {
    entry = OdDbDictionaryVar::createObject();
    entry->setValue(name);
    vars->setAt(L"CTABLESTYLE", entry.get());
  } else {
    entry->setValue(name);
  }
}

vqTableStyleManager_o::vqTableStyleManager_o(vqDocument_o* document)
{
  setVqType(vqTableStyleManagerType);
  if (document)
    setVqParent(document);
}

int vqTableStyleManager_o::IsSame(vqTableStyleManager* other) { return vqStyleTables::isSame(this, other); }

// Null when the parent is not a document, which the callers here test before they ask for the
// database.
vqDocument_o* vqTableStyleManager_o::GetVqDocument() { return dynamic_cast<vqDocument_o*>(getVqParent()); }

// Tries three sources in order: the stored name, the database's id, then the standard style. It
// can write to the drawing although it reads like a query, because the first and the last may set
// the current style.
OdDbObjectId vqTableStyleManager_o::GetActiveTableStyleVq(OdDbDatabase* database)
{
  if (!database)
    return OdDbObjectId();
  // The name the variables dictionary keeps, when it names a live style.
  OdDbDictionaryPtr vars = variables(database, OdDb::kForRead);
  OdDbDictionaryVarPtr entry =
    vars.isNull() ? OdDbDictionaryVarPtr() : OdDbDictionaryVar::cast(vars->getAt(L"CTABLESTYLE", OdDb::kForRead).get());
  if (!entry.isNull()) {
    OdDbDictionaryPtr styles = OdDbDictionary::cast(database->getTableStyleDictionaryId(false).openObject().get());
    OdDbObjectPtr named = styles.isNull() ? OdDbObjectPtr() : styles->getAt(entry->value(), OdDb::kForRead);
    if (!named.isNull() && !named->isErased() && named->isKindOf(OdDbTableStyle::desc())) {
      // Written only when the ids differ, so an ordinary query does not modify the database.
      if (database->getCTABLESTYLE() != named->objectId())
        database->setCTABLESTYLE(named->objectId());
      return named->objectId();
    }
  }
  // Reached when no name is stored, or when the stored name does not lead to a live table style.
  const OdDbObjectId current = database->getCTABLESTYLE();
  if (!current.isNull() && !current.isErased())
    return current;
  const OdDbObjectId standard = OdDbTableStyle::standardStyleOf(database, true);
  // Recorded at once, so that the next call finds the style by its name.
  if (!standard.isNull())
    SetCurrentTableStyle(database, standard);
  return standard;
}

int vqTableStyleManager_o::CreateTableStyle(QString const& name, vqTableStyle** style, vqCreateObjectResult_e* result)
{
  if (!style || !result || name.isEmpty())
    return 0;
  *style = nullptr;
  *result = vqCreateObjectResult_Error;
  vqDocument_o* doc = GetVqDocument();
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return 0;
  try {
    OdDbTableStylePtr model = OdDbTableStyle::cast(GetActiveTableStyleVq(db).openObject().get());
    if (model.isNull())
      return 0;
    OdDbDictionaryPtr dictionary =
      OdDbDictionary::cast(db->getTableStyleDictionaryId(true).openObject(OdDb::kForWrite).get());
    if (dictionary.isNull())
      return 0;
    const OdString key = vqUtility::ConvertQStringToOdString(name);
    OdDbObjectPtr entry = dictionary->getAt(key, OdDb::kForRead);
    // An existing style is handed back and the call returns 1, as for a new one; the caller has to
    // look at result to tell AlreadyExists from Success.
    if (!entry.isNull() && entry->isKindOf(OdDbTableStyle::desc())) {
      *style = vqDocument_o::getVqObject<vqTableStyle_o>(entry->objectId(), doc);
      *result = vqCreateObjectResult_AlreadyExists;
      return *style != nullptr;
    }
    // An entry of this name that is not a table style gets this far, and is let go before setAt()
    // uses the same key.
    entry.release();
    OdDbTableStylePtr made = OdDbTableStyle::createObject();
    made->copyFrom(model.get());
    // The model is needed only for the copy and is closed before the dictionary changes.
    model.release();
    // The undo record starts after the checks, so a failed check or an existing name does not
    // begin one.
    doc->StartUndoRecord(CJxString());
    const OdDbObjectId id = dictionary->setAt(key, made.get());
    // result still holds the Error set at the top, so the early returns from here on report it.
    if (id.isNull())
      return 0;
    *style = vqDocument_o::getVqObject<vqTableStyle_o>(id, doc);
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

int vqTableStyleManager_o::GetTableStyle(QString const& name, vqTableStyle** style)
{
  return vqStyleDictionaries::get<vqTableStyle_o, vqTableStyle, OdDbTableStyle>(
    this, &OdDbDatabase::getTableStyleDictionaryId, name, style);
}

int vqTableStyleManager_o::GetTableStyles(QList<vqTableStyle*>* styles)
{
  return vqStyleDictionaries::list<vqTableStyle_o, vqTableStyle, OdDbTableStyle>(
    this, &OdDbDatabase::getTableStyleDictionaryId, styles);
}

int vqTableStyleManager_o::RemoveTableStyle(QString const& name, bool* removed)
{
  return vqStyleDictionaries::remove<OdDbTableStyle>(this, &OdDbDatabase::getTableStyleDictionaryId, name, removed);
}

int vqTableStyleManager_o::GetActiveTableStyle(vqTableStyle** style)
{
  if (!style)
    return 0;
  *style = nullptr;
  vqDocument_o* doc = GetVqDocument();
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return 0;
  try {
    // This call may set the drawing's current style when it had none or the two records of it
    // differed.
    const OdDbObjectId id = GetActiveTableStyleVq(db);
    OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject();
    // The class is tested again because an id taken from the database was checked only for being
    // null or erased.
    if (object.isNull() || !object->isKindOf(OdDbTableStyle::desc()))
      return 0;
    *style = vqDocument_o::getVqObject<vqTableStyle_o>(id, doc);
    return *style != nullptr;
  } catch (const OdError&) {
    return 0;
  }
}
