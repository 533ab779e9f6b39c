#include "CKRTTableUtils.h"
#include <CJxAPI.h>
#include <CJxDatabase.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDictionary.h>
#include <OdDbDimStyleTableRecord.h>
#include <OdDbGroup.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLayout.h>
#include <OdDbLinetypeTableRecord.h>
#include <OdDbRegAppTableRecord.h>
#include <OdDbSymbolTable.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdDbUCSTableRecord.h>
#include <OdDbViewTableRecord.h>
#include <OdDbViewportTableRecord.h>
#include <OdDbXrecord.h>
#include <OdError.h>
#include <cwctype>

namespace {
// The names and what they denote (the record class by the upper-case name).
enum class Kind { Symbol, Group, Layout, AppData };
struct TableName {
  const wchar_t* name;
  Kind kind;
  OdDb::SymbolTableKind table;
};
const TableName kTableNames[] = {
  {L"BLOCK", Kind::Symbol, OdDb::kBlockTable},       {L"LAYER", Kind::Symbol, OdDb::kLayerTable},
  {L"LTYPE", Kind::Symbol, OdDb::kLinetypeTable},    {L"STYLE", Kind::Symbol, OdDb::kTextStyleTable},
  {L"CCS", Kind::Symbol, OdDb::kUCSTable},           {L"UCS", Kind::Symbol, OdDb::kUCSTable},
  {L"VIEW", Kind::Symbol, OdDb::kViewTable},         {L"VPORT", Kind::Symbol, OdDb::kViewportTable},
  {L"APPID", Kind::Symbol, OdDb::kRegAppTable},      {L"DIMSTYLE", Kind::Symbol, OdDb::kDimStyleTable},
  {L"GROUP", Kind::Group, OdDb::kBlockTable},        {L"LAYOUT", Kind::Layout, OdDb::kBlockTable},
  {L"APPDATA", Kind::AppData, OdDb::kBlockTable},
};

// The kit's iterators behind the cursors.
OdSmartPtr<OdDbSymbolTableIterator> startOf(const OdDbObjectId& table, OdSmartPtr<OdDbSymbolTableIterator>*)
{
  OdDbSymbolTablePtr t = OdDbSymbolTable::cast(table.openObject().get());
  return t.isNull() ? OdSmartPtr<OdDbSymbolTableIterator>() : t->newIterator(true, true);
}

OdSmartPtr<OdDbDictionaryIterator> startOf(const OdDbObjectId& table, OdSmartPtr<OdDbDictionaryIterator>*)
{
  OdDbDictionaryPtr d = OdDbDictionary::cast(table.openObject().get());
  return d.isNull() ? OdSmartPtr<OdDbDictionaryIterator>() : d->newIterator(true);
}

OdDbObjectId idOf(const OdSmartPtr<OdDbSymbolTableIterator>& it) { return it->getRecordId(); }
OdDbObjectId idOf(const OdSmartPtr<OdDbDictionaryIterator>& it) { return it->objectId(); }
void stepOf(const OdSmartPtr<OdDbSymbolTableIterator>& it) { it->step(); }
void stepOf(const OdSmartPtr<OdDbDictionaryIterator>& it) { it->next(); }
} // namespace

template <class T> void CKrtIterator<T>::rewind()
{
  m_current = OdDbObjectId();
  T it = startOf(m_table, static_cast<T*>(nullptr));
  if (!it.isNull() && !it->done())
    m_current = idOf(it);
}

template <class T> T CKrtIterator<T>::GetCurrentIterator(const OdDbObjectId& table, const OdDbObjectId& current) const
{
  T it = startOf(table, static_cast<T*>(nullptr));
  while (!it.isNull() && !it->done() && idOf(it) != current)
    stepOf(it);
  return it;
}

template <class T> void CKrtIterator<T>::next()
{
  T it = GetCurrentIterator(m_table, m_current);
  m_current = OdDbObjectId();
  if (it.isNull() || it->done())
    return;
  stepOf(it);
  if (!it->done())
    m_current = idOf(it);
}

template class CKrtIterator<OdSmartPtr<OdDbSymbolTableIterator> >;
template class CKrtIterator<OdSmartPtr<OdDbDictionaryIterator> >;

bool CKRTTableUtils::string_compare::operator()(const wchar_t* a, const wchar_t* b) const
{
  for (;; ++a, ++b) {
    const wint_t x = std::towupper(wint_t(*a)), y = std::towupper(wint_t(*b));
    if (x != y)
      return x < y;
    if (!*a)
      return false;
  }
}

CKRTTableUtils::CKRTTableUtils(CJxAPI* owner) : m_owner(owner) {}

CKRTTableUtils::~CKRTTableUtils() = default;

void CKRTTableUtils::SetDatabase(CJxDatabase* db)
{
  if (!db)
    return;
  for (const TableName& t : kTableNames) {
    switch (t.kind) {
    case Kind::Symbol: m_tables[t.name] = db->getSymbolTableId(t.table); break;
    case Kind::Group: m_tables[t.name] = db->getGroupDictionaryId(true); break;
    case Kind::Layout: m_tables[t.name] = db->getLayoutDictionaryId(true); break;
    case Kind::AppData: {
      OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject().get());
      if (nod.isNull())
        break;
      OdDbObjectId appData = nod->getAt(L"APPDATA");
      if (appData.isNull() || OdDbDictionary::cast(appData.openObject().get()).isNull()) {
        OdDbDictionaryPtr made = OdDbDictionary::createObject();
        nod->upgradeOpen();
        appData = nod->setAt(L"APPDATA", made);
      }
      m_tables[t.name] = appData;
      break;
    }
    }
  }
}

void CKRTTableUtils::Clear()
{
  m_tables.clear();
  m_dictionaryCursors.clear();
  m_symbolCursors.clear();
}

int CKRTTableUtils::GetTableByName(const CJxString& name, OdDbObjectId& table)
{
  table = OdDbObjectId();
  if (!m_owner || !m_owner->GetJxDatabase())
    return kRtError;
  auto it = m_tables.find(name.c_str());
  if (it != m_tables.end())
    table = it->second;
  return table.isNull() ? kRtError : kRtNormal;
}

int CKRTTableUtils::GetNamedDictionaryId(OdDbObjectId& id)
{
  CJxDatabase* db = m_owner ? m_owner->GetJxDatabase() : nullptr;
  id = db ? db->getNamedObjectsDictionaryId() : OdDbObjectId();
  return db ? kRtNormal : kRtError;
}

int CKRTTableUtils::GetRecordClassByTableName(const CJxString& name, OdRxClass*& cls) const
{
  cls = nullptr;
  const std::wstring& n = name.str();
  if (n == L"BLOCK") cls = OdDbBlockTableRecord::desc();
  else if (n == L"LAYER") cls = OdDbLayerTableRecord::desc();
  else if (n == L"LTYPE") cls = OdDbLinetypeTableRecord::desc();
  else if (n == L"STYLE") cls = OdDbTextStyleTableRecord::desc();
  else if (n == L"CCS" || n == L"UCS") cls = OdDbUCSTableRecord::desc();
  else if (n == L"VIEW") cls = OdDbViewTableRecord::desc();
  else if (n == L"VPORT") cls = OdDbViewportTableRecord::desc();
  else if (n == L"APPID") cls = OdDbRegAppTableRecord::desc();
  else if (n == L"DIMSTYLE") cls = OdDbDimStyleTableRecord::desc();
  else if (n == L"GROUP") cls = OdDbGroup::desc();
  else if (n == L"LAYOUT") cls = OdDbLayout::desc();
  else if (n == L"APPDATA") cls = OdDbXrecord::desc();
  return cls ? kRtNormal : kRtError;
}

template <class T>
void CKRTTableUtils::ReplaceRecord(const OdDbObjectId& table, const CKrtIterator<T>& cursor,
                                   std::map<OdDbObjectId, CKrtIterator<T> >& cursors)
{
  cursors.erase(table);
  cursors.emplace(table, cursor);
}

int CKRTTableUtils::FindSymRecord(OdDbSymbolTable* table, const CJxString& name, OdDbObjectId& record, bool setCursor)
{
  record = table->getAt(OdString(name.c_str()), false);
  if (setCursor)
    ReplaceRecord(table->objectId(), CKrtSymbolCursor(table->objectId(), record), m_symbolCursors);
  return record.isNull() ? kRtError : kRtNormal;
}

int CKRTTableUtils::FindDictRecord(OdDbDictionary* dictionary, const CJxString& name, OdDbObjectId& record,
                                   bool setCursor)
{
  record = dictionary->getAt(OdString(name.c_str()));
  if (setCursor)
    ReplaceRecord(dictionary->objectId(), CKrtDictionaryCursor(dictionary->objectId(), record), m_dictionaryCursors);
  return record.isNull() ? kRtError : kRtNormal;
}

int CKRTTableUtils::FindRecord(const OdDbObjectId& table, const CJxString& name, OdDbObjectId& record, bool setCursor)
{
  record = OdDbObjectId();
  OdDbObjectPtr object = table.openObject();
  if (object.isNull())
    return kRtError;
  if (OdDbSymbolTable* symbols = dynamic_cast<OdDbSymbolTable*>(object.get()))
    return FindSymRecord(symbols, name, record, setCursor);
  if (OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(object.get()))
    return FindDictRecord(dictionary, name, record, setCursor);
  return kRtError;
}

template <class T>
OdDbObjectId CKRTTableUtils::FindNextRecord(const OdDbObjectId& table, bool rewind,
                                            std::map<OdDbObjectId, CKrtIterator<T> >& cursors)
{
  auto it = cursors.find(table);
  if (it != cursors.end()) {
    if (rewind)
      it->second.rewind();
    else
      it->second.next();
    return it->second.current();
  }
  CKrtIterator<T> cursor(table);
  cursor.rewind();
  cursors.emplace(table, cursor);
  return cursor.current();
}

OdDbObjectId CKRTTableUtils::FindNextSymbolRecord(const OdDbObjectId& table, int rewind)
{
  OdDbObjectId id = FindNextRecord(table, rewind > 0, m_symbolCursors);
  CJxDatabase* db = m_owner ? m_owner->GetJxDatabase() : nullptr;
  if (!db || table != db->getBlockTableId())
    return id;
  // The model and paper spaces are no blocks of the walk.
  while (!id.isNull()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject().get());
    if (block.isNull() || !block->isLayout())
      return id;
    id = FindNextRecord(table, false, m_symbolCursors);
  }
  return id;
}

OdDbObjectId CKRTTableUtils::FindNextDictionaryRecord(const OdDbObjectId& table, int rewind)
{
  return FindNextDictionaryRecord(table, rewind > 0);
}

OdDbObjectId CKRTTableUtils::FindNextDictionaryRecord(const OdDbObjectId& table, bool rewind)
{
  return FindNextRecord(table, rewind, m_dictionaryCursors);
}

int CKRTTableUtils::CreateRecord(const OdDbObjectId& owner, const CJxString& tableName, const CJxString& recordName,
                                 OdDbObjectId& record)
{
  record = OdDbObjectId();
  OdDbObjectPtr table = owner.openObject(OdDb::kForWrite);
  if (table.isNull())
    return kRtError;
  OdRxClass* cls = nullptr;
  if (GetRecordClassByTableName(tableName, cls) != kRtNormal)
    return kRtError;
  OdDbObjectPtr object = OdDbObject::cast(cls->create().get());
  if (object.isNull())
    return kRtError;
  if (OdDbSymbolTable* symbols = dynamic_cast<OdDbSymbolTable*>(table.get())) {
    OdDbSymbolTableRecord* rec = dynamic_cast<OdDbSymbolTableRecord*>(object.get());
    if (!rec)
      return kRtError;
    rec->setName(OdString(recordName.c_str()));
    // A new layer draws continuous lines until its list says otherwise.
    if (OdDbLayerTableRecord* layer = dynamic_cast<OdDbLayerTableRecord*>(rec))
      if (OdDbDatabase* db = table->database())
        layer->setLinetypeObjectId(db->getLinetypeContinuousId());
    record = symbols->add(rec);
    return kRtNormal;
  }
  if (OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(table.get())) {
    record = dictionary->setAt(OdString(recordName.c_str()), object);
    return kRtNormal;
  }
  return kRtError;
}

int CKRTTableUtils::AddDictionaryRecord(const OdDbObjectId& dictionary, const CJxString& key, const OdDbObjectId& object)
{
  OdDbDictionaryPtr dict = OdDbDictionary::cast(dictionary.openObject(OdDb::kForWrite).get());
  if (dict.isNull() || dict->has(OdString(key.c_str())))
    return kRtError;
  OdDbObjectPtr value = object.openObject(OdDb::kForWrite);
  if (value.isNull())
    return kRtError;
  dict->setAt(OdString(key.c_str()), value);
  return kRtNormal;
}

int CKRTTableUtils::DeleteDictionaryRecord(const OdDbObjectId& dictionary, const CJxString& key, OdDbObjectId& removed)
{
  removed = OdDbObjectId();
  OdDbDictionaryPtr dict = OdDbDictionary::cast(dictionary.openObject(OdDb::kForWrite).get());
  if (dict.isNull())
    return kRtError;
  removed = dict->getAt(OdString(key.c_str()));
  if (removed.isNull())
    return kRtError;
  dict->remove(removed);
  return kRtNormal;
}

int CKRTTableUtils::RenameRecord(const OdDbObjectId& dictionary, const CJxString& oldKey, const CJxString& newKey)
{
  OdDbDictionaryPtr dict = OdDbDictionary::cast(dictionary.openObject(OdDb::kForWrite).get());
  if (dict.isNull())
    return kRtError;
  return dict->setName(OdString(oldKey.c_str()), OdString(newKey.c_str())) ? kRtNormal : kRtError;
}

int CKRTTableUtils::GetTableRecords(const OdDbObjectId& table, OdArray<OdDbObjectId>& ids)
{
  ids.clear();
  OdDbSymbolTablePtr symbols = OdDbSymbolTable::cast(table.openObject().get());
  if (symbols.isNull())
    return kRtError;
  for (OdDbSymbolTableIteratorPtr it = symbols->newIterator(true, true); !it->done(); it->step())
    ids.push_back(it->getRecordId());
  return kRtNormal;
}
