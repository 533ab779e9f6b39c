#pragma once
// What the managers of styles kept in a symbol table share: the lookup of
// a live record by name, the listing, the removal through the drawing's
// purge test, and the current style, each answering the document's API
// object of the record (one per record).
#include "vqDocument_o.h"
#include "vqEntityReactor.h"
#include "vqUtility.h"
#include <CJxDatabase.h>
#include <OdDbSymbolTable.h>
#include <OdDbSymbolTableIterator.h>
#include <OdDbSymbolTableRecord.h>
#include <OdError.h>
#include <QList>

namespace vqStyleTables {

inline CJxDatabase* databaseOf(vqObject* manager, vqDocument_o*& doc)
{
  doc = dynamic_cast<vqDocument_o*>(manager->getVqParent());
  return doc ? doc->GetJxDatabase() : nullptr;
}

// The live record of the name of the record class; null when none.
template <class Record>
OdDbObjectId find(OdDbObjectId const& tableId, QString const& name)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject().get());
  if (table.isNull())
    return OdDbObjectId();
  const OdDbObjectId id = table->getAt(vqUtility::ConvertQStringToOdString(name));
  if (id.isNull() || id.isErased())
    return OdDbObjectId();
  OdDbObjectPtr record = id.openObject();
  return !record.isNull() && record->isKindOf(Record::desc()) ? id : OdDbObjectId();
}

template <class Object, class Api, class Record>
int get(vqObject* manager, OdDbObjectId (OdDbDatabase::*table)() const, QString const& name, Api** style)
{
  if (!style)
    return 0;
  *style = nullptr;
  vqDocument_o* doc = nullptr;
  CJxDatabase* db = databaseOf(manager, doc);
  if (!db)
    return 0;
  try {
    const OdDbObjectId id = find<Record>((db->*table)(), name);
    if (id.isNull())
      return 0;
    *style = vqDocument_o::getVqObject<Object>(id, doc);
    return *style != nullptr;
  } catch (const OdError&) {
    return 0;
  }
}

// Every live record the test keeps, in the table's order.
template <class Object, class Api, class Record, class Keep>
int list(vqObject* manager, OdDbObjectId (OdDbDatabase::*table)() const, QList<Api*>* styles, Keep&& keep)
{
  if (!styles)
    return 0;
  styles->clear();
  vqDocument_o* doc = nullptr;
  CJxDatabase* db = databaseOf(manager, doc);
  if (!db)
    return 0;
  try {
    OdDbSymbolTablePtr records = OdDbSymbolTable::cast((db->*table)().openObject().get());
    if (records.isNull())
      return 0;
    for (OdDbSymbolTableIteratorPtr it = records->newIterator(true, true); !it->done(); it->step(true, true)) {
      OdDbObjectPtr record = it->getRecordId().openObject();
      if (record.isNull())
        return 0;
      if (!record->isKindOf(Record::desc()) || !keep(static_cast<Record&>(*record)))
        continue;
      if (Api* style = vqDocument_o::getVqObject<Object>(it->getRecordId(), doc))
        styles->append(style);
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Erases the record of the name when the purge test lets it go; a record
// of an external reference is kept. The API objects of a removed record
// are deleted with its removal.
template <class Record>
int remove(vqObject* manager, OdDbObjectId (OdDbDatabase::*table)() const, QString const& name, bool* removed)
{
  if (!removed)
    return 0;
  *removed = false;
  vqDocument_o* doc = nullptr;
  CJxDatabase* db = databaseOf(manager, doc);
  if (!db)
    return 0;
  try {
    const OdDbObjectId id = find<Record>((db->*table)(), name);
    if (id.isNull())
      return 0;
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForWrite).get());
    if (record.isNull() || record->isDependent())
      return 0;
    OdDbObjectIdArray ids;
    ids.push_back(id);
    db->purge(ids);
    if (ids.empty())
      return 0;
    if (record->erase(true) != eOk)
      return 0;
    // The style's API objects go with it: their wrappers answer gone.
    vqEntityReactor::ReleaseBound(record.get());
    *removed = true;
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// The record the id names, when it is of the class.
template <class Object, class Api, class Record>
int current(vqObject* manager, OdDbObjectId (OdDbDatabase::*getter)() const, Api** style)
{
  if (!style)
    return 0;
  *style = nullptr;
  vqDocument_o* doc = nullptr;
  CJxDatabase* db = databaseOf(manager, doc);
  if (!db)
    return 0;
  try {
    const OdDbObjectId id = (db->*getter)();
    OdDbObjectPtr record = id.isNull() ? OdDbObjectPtr() : id.openObject();
    if (record.isNull() || !record->isKindOf(Record::desc()))
      return 0;
    *style = vqDocument_o::getVqObject<Object>(id, doc);
    return *style != nullptr;
  } catch (const OdError&) {
    return 0;
  }
}

template <class Manager>
int isSame(vqObject* manager, Manager* other)
{
  vqDocument_o* mine = dynamic_cast<vqDocument_o*>(manager->getVqParent());
  vqDocument_o* theirs = other ? dynamic_cast<vqDocument_o*>(other->getVqParent()) : nullptr;
  return mine && theirs && mine->IsSame(theirs);
}

} // namespace vqStyleTables

// The same for the styles kept in a dictionary of the drawing (multiline
// and table styles): entries by name, in the dictionary's sorted order.
#include <OdDbDictionary.h>
#include <OdDbDictionaryIterator.h>

namespace vqStyleDictionaries {

using DictionaryId = OdDbObjectId (OdDbDatabase::*)(bool);

// The live entry of the name of the style class; null when none.
template <class Style>
OdDbObjectId find(CJxDatabase* db, DictionaryId dictionary, QString const& name)
{
  OdDbDictionaryPtr d = OdDbDictionary::cast((db->*dictionary)(true).openObject().get());
  if (d.isNull() || name.isEmpty())
    return OdDbObjectId();
  OdDbObjectPtr entry = d->getAt(vqUtility::ConvertQStringToOdString(name), OdDb::kForRead);
  return !entry.isNull() && !entry->isErased() && entry->isKindOf(Style::desc()) ? entry->objectId() : OdDbObjectId();
}

template <class Object, class Api, class Style>
int get(vqObject* manager, DictionaryId dictionary, QString const& name, Api** style)
{
  if (!style)
    return 0;
  *style = nullptr;
  vqDocument_o* doc = nullptr;
  CJxDatabase* db = vqStyleTables::databaseOf(manager, doc);
  if (!db)
    return 0;
  try {
    const OdDbObjectId id = find<Style>(db, dictionary, name);
    if (id.isNull())
      return 0;
    *style = vqDocument_o::getVqObject<Object>(id, doc);
    return *style != nullptr;
  } catch (const OdError&) {
    return 0;
  }
}

// Every entry, in sorted order; an entry of another class is a failure.
template <class Object, class Api, class Style>
int list(vqObject* manager, DictionaryId dictionary, QList<Api*>* styles)
{
  if (!styles)
    return 0;
  styles->clear();
  vqDocument_o* doc = nullptr;
  CJxDatabase* db = vqStyleTables::databaseOf(manager, doc);
  if (!db)
    return 0;
  try {
    OdDbDictionaryPtr d = OdDbDictionary::cast((db->*dictionary)(true).openObject().get());
    if (d.isNull())
      return 0;
    for (OdDbDictionaryIteratorPtr it = d->newIterator(); !it->done(); it->next()) {
      OdDbObjectPtr entry = it->getObject();
      if (entry.isNull() || !entry->isKindOf(Style::desc())) {
        styles->clear();
        return 0;
      }
      if (Api* style = vqDocument_o::getVqObject<Object>(it->objectId(), doc))
        styles->append(style);
    }
    return 1;
  } catch (const OdError&) {
    styles->clear();
    return 0;
  }
}

// Erases the entry of the name when the purge test lets it go.
template <class Style>
int remove(vqObject* manager, DictionaryId dictionary, QString const& name, bool* removed)
{
  if (!removed)
    return 0;
  *removed = false;
  vqDocument_o* doc = nullptr;
  CJxDatabase* db = vqStyleTables::databaseOf(manager, doc);
  if (!db)
    return 0;
  try {
    const OdDbObjectId id = find<Style>(db, dictionary, name);
    if (id.isNull())
      return 0;
    OdDbObjectIdArray ids;
    ids.push_back(id);
    db->purge(ids);
    if (ids.empty())
      return 0;
    OdDbObjectPtr entry = id.openObject(OdDb::kForWrite);
    if (entry.isNull() || entry->erase(true) != eOk)
      return 0;
    vqEntityReactor::ReleaseBound(entry.get());
    *removed = true;
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

} // namespace vqStyleDictionaries
