/*
 * Collects the named styles, layers, blocks and similar records of a drawing that may be purged,
 * then erases those no longer in use. Execute picks the table or dictionary for a keyword and
 * DoPurge appends candidate ids to the caller's array; nothing is erased at that stage, though
 * shape file records may be renamed. PurgeCollected then has TestCollected reduce the array to
 * what is unused and EraseTested erase it. Erasing can free further records, so collecting and
 * purging are meant to be repeated until PurgeCollected returns true.
 */
#include "vqCommandPurge.h"
#include <CJxCommandContext.h>
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxString.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbDictionary.h>
#include <OdDbDictionaryIterator.h>
#include <OdDbObjectIterator.h>
#include <OdDbSymbolTable.h>
#include <OdDbSymbolTableIterator.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdError.h>
#include <OdResBuf.h>
#include <algorithm>
#include <set>
#include <vector>

namespace {

// Opens for writing. A null id, or an object that is no symbol table, gives a null pointer, and
// DoPurge then collects nothing.
OdSmartPtr<OdDbSymbolTable> tableOf(OdDbObjectId const& id)
{
  return OdDbSymbolTable::cast(id.isNull() ? nullptr : id.openObject(OdDb::kForWrite).get());
}

OdSmartPtr<OdDbDictionary> dictionaryOf(OdDbObjectId const& id)
{
  return OdDbDictionary::cast(id.isNull() ? nullptr : id.openObject(OdDb::kForWrite).get());
}

// The null id returned for a missing dictionary is harmless as a keep id, because it matches no
// real entry.
OdDbObjectId entry(OdSmartPtr<OdDbDictionary> const& dictionary, const wchar_t* name)
{
  return dictionary.isNull() ? OdDbObjectId() : dictionary->getAt(OdString(name));
}

// The current table style (CTABLESTYLE, a name) in the dictionary.
OdDbObjectId currentTableStyle(OdDbDatabase* db, OdSmartPtr<OdDbDictionary> const& dictionary)
{
  if (dictionary.isNull())
    return OdDbObjectId();
  try {
    // Reading the variable may throw. Failure of any kind ends in a null id, so that collecting
    // goes on without this extra exception.
    OdResBufPtr value = db->getSysVar(L"CTABLESTYLE");
    if (value.isNull() || value->kind() != OdResBuf::kString)
      return OdDbObjectId();
    return dictionary->getAt(value->getString());
  } catch (const OdError&) {
    return OdDbObjectId();
  }
}

// Takes out one occurrence only: removing 7 from 7, 9, 7 leaves 9, 7. A null or absent id changes
// nothing.
void removeFirst(OdDbObjectIdArray& ids, OdDbObjectId const& id)
{
  if (id.isNull())
    return;
  auto it = std::find(ids.begin(), ids.end(), id);
  if (it != ids.end())
    ids.erase(it);
}

// Compares whole words without regard to case: "_layers" matches "_LAYERS", but "LAYERS" without
// the underscore does not.
bool isKeyword(QString const& keyword, std::initializer_list<const char*> words)
{
  for (const char* w : words)
    if (keyword.compare(QLatin1String(w), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

} // namespace

// Returns 5100 even if there is no database; what was found shows only in ids.
int vqCommandPurge::Execute(CJxCommandContext* context, CJxString& keyword, OdDbObjectIdArray& ids)
{
  CJxDocument* document = context ? context->GetJxDocument() : nullptr;
  OdDbDatabase* db = document ? document->GetJxDatabase() : nullptr;
  if (db)
    Execute(db, keyword.toQString(), ids);
  return 5100;
}

// Appends to ids without clearing it, so several calls can gather into one array. The result tells
// whether the keyword is known, not whether anything was found.
bool vqCommandPurge::Execute(OdDbDatabase* db, QString const& keyword, OdDbObjectIdArray& ids)
{
  if (!db)
    return false;
  bool known = false;
  // Each row is tested by itself, in this order.
  if (isKeyword(keyword, {"_BLOCKS"})) {
    DoPurge(nullptr, tableOf(db->getBlockTableId()), CJxString(L"Block"), OdDbObjectId(), OdDbObjectId(), ids);
    known = true;
  }
  if (isKeyword(keyword, {"_DIMSTYLES"})) {
    DoPurge(nullptr, tableOf(db->getDimStyleTableId()), CJxString(L"DimensionStyle"), db->getDimStyleStandardId(),
            OdDbObjectId(), ids);
    known = true;
  }
  if (isKeyword(keyword, {"_LAYERS"})) {
    DoPurge(nullptr, tableOf(db->getLayerTableId()), CJxString(L"Layer"), db->getLayerZeroId(), OdDbObjectId(), ids);
    known = true;
  }
  if (isKeyword(keyword, {"_LTYPES", "_LineStyles"})) {
    DoPurge(nullptr, tableOf(db->getLinetypeTableId()), CJxString(L"LineStyle"), db->getLinetypeContinuousId(),
            OdDbObjectId(), ids);
    known = true;
  }
  if (isKeyword(keyword, {"_PLOTSTYLES"})) {
    DoPurge(nullptr, dictionaryOf(db->getPlotStyleNameDictionaryId(true)), CJxString(L"PrintStyle"), OdDbObjectId(),
            OdDbObjectId(), ids);
    known = true;
  }
  if (isKeyword(keyword, {"_SHAPES"})) {
    DoPurge(nullptr, tableOf(db->getTextStyleTableId()), CJxString(L"Shapes"), OdDbObjectId(), OdDbObjectId(), ids);
    known = true;
  }
  if (isKeyword(keyword, {"_TEXTSTYLES"})) {
    DoPurge(nullptr, tableOf(db->getTextStyleTableId()), CJxString(L"TextStyle"), db->getTextStyleStandardId(),
            OdDbObjectId(), ids);
    known = true;
  }
  if (isKeyword(keyword, {"_MLINESTYLES", "_RIchline"})) {
    OdSmartPtr<OdDbDictionary> styles = dictionaryOf(db->getMLStyleDictionaryId(true));
    DoPurge(nullptr, styles, CJxString(L"RichLineStyle"), entry(styles, L"STANDARD"), OdDbObjectId(), ids);
    known = true;
  }
  // Two styles are kept here: STANDARD, and the current one, which the drawing names in a system
  // variable.
  if (isKeyword(keyword, {"_TABLESTYLES"})) {
    OdSmartPtr<OdDbDictionary> styles = dictionaryOf(db->getTableStyleDictionaryId(true));
    DoPurge(nullptr, styles, CJxString(L"TableStyle"), entry(styles, L"STANDARD"), currentTableStyle(db, styles), ids);
    known = true;
  }
  if (isKeyword(keyword, {"_REGAPPS", "_REgistered"})) {
    DoPurge(nullptr, tableOf(db->getRegAppTableId()), CJxString(L"Registered application"), db->getRegAppAcadId(),
            OdDbObjectId(), ids);
    known = true;
  }
  // PurgeAll calls back into this method, but with single kinds and never "_ALL", so the recursion
  // is one level deep.
  if (isKeyword(keyword, {"_ALL"})) {
    PurgeAll(db, ids);
    known = true;
  }
  return known;
}

// Registered applications are not in this list; they are collected only when asked for by their
// own keyword.
void vqCommandPurge::PurgeAll(OdDbDatabase* db, OdDbObjectIdArray& ids)
{
  if (!db)
    return;
  for (const char* word : {"_BLOCKS", "_DIMSTYLES", "_LAYERS", "_LTYPES", "_PLOTSTYLES", "_SHAPES", "_TEXTSTYLES",
                           "_MLINESTYLES", "_TABLESTYLES"})
    Execute(db, QString::fromLatin1(word), ids);
}

// Collects from a symbol table. Shape files and text styles share one table, so the kind's name
// decides which of its records are taken.
bool vqCommandPurge::DoPurge(OdDbDatabase*, OdSmartPtr<OdDbSymbolTable> table, CJxString const& kind,
                             OdDbObjectId keep, OdDbObjectId secondKeep, OdDbObjectIdArray& ids)
{
  if (table.isNull())
    return false;
  const QString k = kind.toQString();
  const bool shapes = k == QLatin1String("Shapes");
  const bool textStyles = k == QLatin1String("TextStyle");
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step()) {
    const OdDbObjectId id = it->getRecordId();
    // Only the shapes pass may rename a record, so only it opens records for writing.
    OdDbSymbolTableRecordPtr record =
      OdDbSymbolTableRecord::cast(id.openObject(shapes ? OdDb::kForWrite : OdDb::kForRead).get());
    // Records an external reference brings are its drawing's.
    if (record.isNull() || record->isDependent())
      continue;
    if (shapes || textStyles) {
      OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(record.get());
      // The flag must equal the pass: shape file records go to the shapes pass and the rest to the
      // text style pass, so no record is collected by both.
      if (style.isNull() || style->isShapeFile() != shapes)
        continue;
      // A shape file's style is named after its file, whether it goes or
      // not; a file name another record already holds is left alone, so
      // that no two records share a name.
      const OdString file = style->fileName();
      if (shapes && !file.isEmpty() && file != style->getName() && !table->has(file))
        style->setName(file);
      // This branch ends before the name test below, so a shape record is collected even if its
      // name is empty.
      ids.push_back(id);
      continue;
    }
    if (OdDbBlockTableRecord* block = OdDbBlockTableRecord::cast(record.get()).get())
      if (block->isLayout() || block->isFromExternalReference())
        continue;
    if (!record->getName().isEmpty())
      ids.push_back(id);
  }
  // The ids to keep are taken out once the loop is done, from the whole array and not just from
  // what this call added.
  removeFirst(ids, keep);
  removeFirst(ids, secondKeep);
  return false;
}

// The dictionary form tests the ids to keep inside the loop, so earlier content of the array is
// not touched.
void vqCommandPurge::DoPurge(OdDbDatabase*, OdSmartPtr<OdDbDictionary> dictionary, CJxString const&,
                             OdDbObjectId keep, OdDbObjectId secondKeep, OdDbObjectIdArray& ids)
{
  if (dictionary.isNull())
    return;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
    const OdDbObjectId id = it->objectId();
    if (id != keep && id != secondKeep)
      ids.push_back(id);
  }
}

void vqCommandPurge::TestCollected(OdDbDatabase* db, OdDbObjectIdArray& ids)
{
  if (!db || ids.empty())
    return;
  // One id once, then what the drawing still uses taken out.
  OdDbObjectIdArray unique;
  std::set<OdDbStub*> seen;
  // insert reports true only for an id not seen before, so 5, 9, 5 becomes 5, 9 with the order
  // kept. Null ids are dropped.
  for (OdDbObjectId const& id : ids)
    if (!id.isNull() && seen.insert(static_cast<OdDbStub*>(id)).second)
      unique.push_back(id);
  db->purge(unique);
  ids = unique;
}

// Expects ids that TestCollected has already reduced, as it does not check for use itself. Returns
// how many of the listed objects were erased; a block with 12 entities counts as 1.
int vqCommandPurge::EraseTested(OdDbObjectIdArray const& ids)
{
  int erased = 0;
  for (OdDbObjectId const& id : ids) {
    // A block goes with its entities, so that what only they used is
    // unreferenced on the next pass.
    if (OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject().get())) {
      // The entity ids are copied first, so that nothing is erased while the iterator is still
      // walking the block.
      std::vector<OdDbObjectId> entities;
      for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
        entities.push_back(it->objectId());
      // Lets go of the block before its entities, and then the block itself, are opened for
      // writing.
      block.release();
      for (OdDbObjectId const& entity : entities) {
        OdDbObjectPtr e = entity.openObject(OdDb::kForWrite);
        if (!e.isNull())
          e->erase();
      }
    }
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    if (!object.isNull() && object->erase() == eOk)
      ++erased;
  }
  return erased;
}

// Runs one pass. True means that nothing was erased and the caller can stop; false means that
// something went, so collecting again may turn up records that have just become unused.
bool vqCommandPurge::PurgeCollected(OdDbDatabase* db, OdDbObjectIdArray& ids)
{
  if (ids.empty())
    return true;
  TestCollected(db, ids);
  return EraseTested(ids) == 0;
}
