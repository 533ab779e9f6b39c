/*
 * Keeps a table's records in two forms: m_records lists the stubs in the order they were added,
 * erased ones included, and m_index leads from an upper-cased name to one stub. add checks a
 * record, gives it to the drawing and hands its stub to addRecordRaw, which enters it in both. A
 * later change of name has to come back through recordRenamed, or the index would go on answering
 * to the old name. getAt trusts the index while its stub is live and otherwise walks the list.
 */
#include <algorithm>
#include "OdDbSymbolTable.h"
#include "OdDbStub.h"
#include "OdDbDatabase.h"
#include "OdDbDxfFiler.h"
#include "OdDbDwgFiler.h"
#include "OdError.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE(OdDbSymbolTable, OdDbObject, KIT_RX_NO_CREATOR)

OdDbSymbolTable::OdDbSymbolTable() = default;
OdDbSymbolTable::~OdDbSymbolTable() = default;

OdRxClass* OdDbSymbolTable::recordClass() const { return OdDbSymbolTableRecord::desc(); }

// Names match without regard to case: "Walls" and "WALLS" share the key "WALLS". Whatever reads or
// changes m_index has to go through this key.
std::wstring OdDbSymbolTable::nameKey(const OdString& name)
{
  OdString key(name);
  key.makeUpper();
  return key.str();
}

OdDbObjectId OdDbSymbolTable::getAt(const OdString& recordName, bool getErasedRecord) const
{
  assertReadEnabled();
  const std::wstring key = nameKey(recordName);
  auto it = m_index.find(key);
  // An erased record counts when the caller asks for erased ones, but one whose creation was
  // undone stays hidden even then.
  if (it != m_index.end() && (!it->second->isErased() || (getErasedRecord && !it->second->isUnappended())))
    return OdDbObjectId(it->second);
  if (it == m_index.end())
    return OdDbObjectId();
  // The indexed record is erased; another of the name may live.
  OdDbStub* erased = nullptr;
  // The index holds one stub for a name, the list may hold several. If a second "A" replaced an
  // erased first one and is then erased while the first is unerased, only this walk finds the live
  // one.
  for (OdDbStub* s : m_records) {
    if (!s->object || s->isUnappended())
      continue;
    const OdDbSymbolTableRecord* rec = static_cast<const OdDbSymbolTableRecord*>(s->object);
    if (nameKey(rec->getName()) != key)
      continue;
    if (!s->isErased())
      return OdDbObjectId(s);
    // With no live match the last erased one in the list is the answer.
    erased = s;
  }
  return getErasedRecord ? OdDbObjectId(erased) : OdDbObjectId();
}

OdDbSymbolTableRecordPtr OdDbSymbolTable::getAt(const OdString& recordName, OdDb::OpenMode openMode, bool getErasedRecord) const
{
  return OdDbSymbolTableRecord::cast(getAt(recordName, getErasedRecord).openObject(openMode, getErasedRecord).get());
}

bool OdDbSymbolTable::has(const OdString& recordName) const { return !getAt(recordName).isNull(); }

bool OdDbSymbolTable::has(const OdDbObjectId& id) const
{
  OdDbStub* s = static_cast<OdDbStub*>(id);
  if (!s || s->isErased())
    return false;
  return s->object && s->object->ownerId() == objectId();
}

OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atBeginning, bool skipDeleted) const
{
  assertReadEnabled();
  OdDbSymbolTableIteratorPtr it = OdDbSymbolTableIterator::createObject();
  it->m_table = this;
  // start leaves the iterator unplaced while it has no table, so m_table is set first.
  it->start(atBeginning, skipDeleted);
  return it;
}

// The two containers change only in the last step, so a record refused by any of the checks leaves
// the table's list and index as they were.
OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* pRecord)
{
  if (!pRecord)
    throw OdError(eNullObjectPointer);
  if (!pRecord->isKindOf(recordClass()))
    throw OdError(eWrongObjectType);
  const OdString name = pRecord->getName();
  if (name.isEmpty())
    throw OdError(eEmptyRecordName);
  if (!OdDbSymbolTableRecord::isValidName(name))
    throw OdError(eInvalidSymTableRecName);
  if (!getAt(name).isNull())
    throw OdError(eDuplicateRecordName);
  assertWriteEnabled(false, true);
  OdDbObjectId id;
  // A record that is already in the drawing only changes its owner; a new one gets its id from the
  // drawing, with this table as owner.
  if (pRecord->isDBRO()) {
    if (pRecord->database() != database())
      throw OdError(eWrongDatabase);
    pRecord->setOwnerId(objectId());
    id = pRecord->objectId();
  } else {
    if (!database())
      throw OdError(eNoDatabase);
    id = database()->addOdDbObject(pRecord, objectId());
  }
  addRecordRaw(static_cast<OdDbStub*>(id), name);
  return id;
}

// Checks neither validity nor duplicates. Of two live records with the same key the one added
// first keeps the index entry; an erased holder gives way to the newcomer.
void OdDbSymbolTable::addRecordRaw(OdDbStub* record, const OdString& name)
{
  m_records.push_back(record);
  if (name.isEmpty())
    return; // a record without a name is found by no name
  const std::wstring key = nameKey(name);
  auto it = m_index.find(key);
  if (it == m_index.end() || it->second->isErased())
    m_index[key] = record;
}

OdDbStub* OdDbSymbolTable::indexedRecord(const OdString& name) const
{
  auto it = m_index.find(nameKey(name));
  return it == m_index.end() ? nullptr : it->second;
}

// Gives the record the index entry of its name, even when another live record holds it. A stub
// without an object or not in this table's list is ignored.
void OdDbSymbolTable::makeRecordFound(OdDbStub* record)
{
  if (!record->object || std::find(m_records.begin(), m_records.end(), record) == m_records.end())
    return;
  m_index[nameKey(static_cast<const OdDbSymbolTableRecord*>(record->object)->getName())] = record;
}

void OdDbSymbolTable::recordRenamed(OdDbStub* record, const OdString& oldName, const OdString& newName)
{
  auto it = m_index.find(nameKey(oldName));
  // The old key may lead to another record of the same name, which must stay findable, so the
  // entry goes only when it is this record's own.
  if (it != m_index.end() && it->second == record)
    m_index.erase(it);
  m_index[nameKey(newName)] = record;
}

OdResult OdDbSymbolTable::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDbSymbolTable", [&](int code) {
    switch (code) {
    case 2:
    case 70:
      break;   // the name and the count follow from the table itself
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbSymbolTable::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbSymbolTable");
  OdInt16 count = 0;
  // isErased is also true for records whose creation was undone, so neither sort is counted.
  for (OdDbStub* s : m_records)
    if (s->object && !s->isErased())
      ++count;
  pFiler->wrInt16(70, count);
}

OdResult OdDbSymbolTable::dwgInFields(OdDbDwgFiler* pFiler) { return OdDbObject::dwgInFields(pFiler); }
void OdDbSymbolTable::dwgOutFields(OdDbDwgFiler* pFiler) const { OdDbObject::dwgOutFields(pFiler); }
