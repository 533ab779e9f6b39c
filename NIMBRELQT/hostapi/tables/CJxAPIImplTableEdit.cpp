// Symbol-table editing of the host interface: records changed and made
// from group-code lists, made current, renamed, checked and deleted, names
// tested, applications registered.
#include "CJxAPIImpl.h"
#include "CJxEntityMaker.h"
#include <CJxDatabase.h>
#include <CJxUtils.h>
#include <OdDbAuditInfo.h>
#include <OdDbDictionary.h>
#include <OdDbRegAppTable.h>
#include <OdDbRegAppTableRecord.h>
#include <OdDbSymbolTable.h>
#include <OdDbSymbolTableRecord.h>
#include <OdDbUCSTableRecord.h>
#include <OdError.h>
#include <cwctype>

namespace {

// Table names are found in any letters, so the tables that refuse an
// operation refuse it in any letters too.
std::wstring upperName(const wchar_t* name)
{
  std::wstring upper(name);
  for (wchar_t& c : upper)
    c = static_cast<wchar_t>(std::towupper(c));
  return upper;
}

} // namespace

namespace {
std::wstring upper(const wchar_t* s)
{
  std::wstring u(s ? s : L"");
  for (wchar_t& c : u)
    c = wchar_t(std::towupper(wint_t(c)));
  return u;
}

// An audit that fixes and prints nothing, only counts.
class SilentAudit : public OdDbAuditInfo {
public:
  SilentAudit()
  {
    setFixErrors(false);
    setPrintDest(kSilent);
  }
};
} // namespace

int CJxAPIImpl::krt_tblmodW(const krt_resbufW* list)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  CJxString tableName, recordName;
  int rc = CJxEntityMaker::GetDXFName(list, tableName);
  if (rc != kRtNormal)
    return rc;
  OdDbObjectId table, record;
  if ((rc = m_tableUtils.GetTableByName(tableName, table)) != kRtNormal)
    return rc;
  if ((rc = CJxEntityMaker::GetBlockName(list, recordName)) != kRtNormal)
    return rc;
  if ((rc = m_tableUtils.FindRecord(table, recordName, record, false)) != kRtNormal)
    return rc;
  StartUndo();
  OdDbObjectPtr object = record.openObject(OdDb::kForWrite);
  if (object.isNull())
    return kRtError;
  // The first two items (group 0 and group 2) are not applied.
  const krt_resbufW* from = list->rbnext ? list->rbnext->rbnext : nullptr;
  if (!from)
    return kRtNormal;
  krt_resbufW* copy = nullptr;
  if (krt_copyresbufW(from, &copy) != kRtNormal)
    return kRtError;
  rc = m_entityMaker.ModifyEntityW(copy, object, true);
  const int errorNumber = GetERRNO();
  krt_relrbW(copy);
  if (errorNumber)
    SetERRNO(errorNumber);
  return rc;
}

int CJxAPIImpl::krt_tblmodA(const krt_resbufA* list)
{
  ResetVUDUZEZ();
  krt_resbufW* wide = list ? ConvertToW(list, 0) : nullptr;
  const int rc = krt_tblmodW(wide);
  krt_relrbW(wide);
  return rc;
}

int CJxAPIImpl::krt_tblmakeW(const krt_resbufW* list)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  CJxString tableName, recordName;
  int rc = CJxEntityMaker::GetDXFName(list, tableName);
  if (rc != kRtNormal)
    return rc;
  if (tableName.str() == L"BLOCK")
    return kRtError;
  OdDbObjectId table, record;
  if ((rc = m_tableUtils.GetTableByName(tableName, table)) != kRtNormal)
    return rc;
  if ((rc = CJxEntityMaker::GetBlockName(list, recordName)) != kRtNormal)
    return rc;
  if (recordName.length() > 255 || !CJxUtils::IsValidBlockName(recordName))
    return kRtNil;
  if (m_tableUtils.FindRecord(table, recordName, record, false) == kRtNormal) {
    SetERRNO(77);
    return kRtError;
  }
  StartUndo();
  try {
    if ((rc = m_tableUtils.CreateRecord(table, tableName, recordName, record)) != kRtNormal)
      return rc;
  } catch (const OdError&) {
    return kRtError;
  }
  // A record that does not take its list, or fails the audit, goes again.
  auto eraseRecord = [&] {
    OdDbObjectPtr made = record.openObject(OdDb::kForWrite);
    if (!made.isNull())
      made->erase(true);
  };
  const bool appData = tableName.str() == L"APPDATA";
  krt_resbufW* copy = nullptr;
  const krt_resbufW* from = appData ? list : (list->rbnext ? list->rbnext->rbnext : nullptr);
  if (from && (rc = krt_copyresbufW(from, &copy)) != kRtNormal) {
    eraseRecord();
    return rc;
  }
  if (appData) {
    krt_u_valW value;
    value.rstring = string_duplicateW(L"AcDbXrecord");
    if (!value.rstring || AddResBuf(copy, 100, value) != kRtNormal) {
      krt_strfreeW(value.rstring);
      krt_relrbW(copy);
      eraseRecord();
      return kRtNoMemory;
    }
  }
  if (copy) {
    OdDbObjectPtr made = record.openObject(OdDb::kForWrite);
    rc = made.isNull() ? kRtError : m_entityMaker.ModifyEntityW(copy, made, false);
    const int errorNumber = GetERRNO();
    krt_relrbW(copy);
    if (errorNumber)
      SetERRNO(errorNumber);
    if (rc != kRtNormal) {
      eraseRecord();
      return rc;
    }
  }
  try {
    SilentAudit audit;
    OdDbObjectPtr made = record.openObject(OdDb::kForWrite);
    if (made.isNull()) {
      eraseRecord();
      return kRtError;
    }
    made->audit(&audit);
    if (audit.numErrors() > 0) {
      made->erase(true);
      return kRtError;
    }
  } catch (const OdError&) {
    eraseRecord();
    return kRtError;
  }
  return kRtNormal;
}

int CJxAPIImpl::krt_tblmakeA(const krt_resbufA* list)
{
  ResetVUDUZEZ();
  krt_resbufW* wide = list ? ConvertToW(list, 0) : nullptr;
  const int rc = krt_tblmakeW(wide);
  krt_relrbW(wide);
  return rc;
}

int CJxAPIImpl::krt_tblsetW(const wchar_t* table, const wchar_t* name)
{
  ResetVUDUZEZ();
  CJxDatabase* db = GetJxDatabase();
  if (!db || !table || !name)
    return kRtError;
  OdDbObjectId tableId, record;
  if (m_tableUtils.GetTableByName(CJxString(table), tableId) != kRtNormal)
    return kRtError;
  int rc = m_tableUtils.FindRecord(tableId, CJxString(name), record, false);
  if (rc != kRtNormal)
    return rc;
  try {
    if (OdDbSymbolTable::cast(tableId.openObject().get()).isNull())
      return kRtError;
    StartUndo();
    if (tableId == db->getDimStyleTableId())
      db->setDIMSTYLE(record);
    else if (tableId == db->getLayerTableId())
      db->setCLAYER(record);
    else if (tableId == db->getLinetypeTableId())
      db->setCELTYPE(record);
    else if (tableId == db->getTextStyleTableId())
      db->setTEXTSTYLE(record);
    else if (tableId == db->getUCSTableId()) {
      // The named system becomes the current one, its origin and axes too.
      OdDbUCSTableRecordPtr ucs = OdDbUCSTableRecord::cast(record.openObject().get());
      if (ucs.isNull())
        return kRtError;
      odDbSetUCSNAME(db, record, true);
      odDbSetUCSORG(db, ucs->origin(), true);
      odDbSetUCSXDIR(db, ucs->xAxis(), true);
      odDbSetUCSYDIR(db, ucs->yAxis(), true);
    }
    else
      return kRtError;
  } catch (const OdError&) {
    return kRtError;
  }
  return kRtNormal;
}

int CJxAPIImpl::krt_tblsetA(const char* table, const char* name) { return krt_tblsetW(Conv(table).c_str(), Conv(name).c_str()); }

int CJxAPIImpl::krt_tblrenW(const wchar_t* table, const wchar_t* oldName, const wchar_t* newName)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase() || !table || !oldName || !newName)
    return kRtError;
  const std::wstring t = upperName(table);
  if (t == L"APPID" || t == L"VPORT" || t == L"LAYOUT")
    return kRtError;
  OdDbObjectId tableId, record;
  int rc = m_tableUtils.GetTableByName(CJxString(table), tableId);
  if (rc != kRtNormal)
    return rc;
  if ((rc = m_tableUtils.FindRecord(tableId, CJxString(oldName), record, false)) != kRtNormal)
    return rc;
  StartUndo();
  try {
    if (t != L"APPDATA") {
      OdDbSymbolTableRecordPtr rec = OdDbSymbolTableRecord::cast(record.openObject(OdDb::kForWrite).get());
      if (rec.isNull())
        return kRtError;
      rec->setName(OdString(newName));
      return kRtNormal;
    }
    return m_tableUtils.RenameRecord(tableId, CJxString(oldName), CJxString(newName));
  } catch (const OdError&) {
    return kRtError;
  }
}

int CJxAPIImpl::krt_tblrenA(const char* table, const char* oldName, const char* newName)
{
  return krt_tblrenW(Conv(table).c_str(), Conv(oldName).c_str(), Conv(newName).c_str());
}

int CJxAPIImpl::krt_tblcheckrefW(const wchar_t* table, const wchar_t* name)
{
  ResetVUDUZEZ();
  CJxDatabase* db = GetJxDatabase();
  if (!db || !table || !name)
    return kRtError;
  const std::wstring t(table);
  if (t == L"VPORT" || t == L"LAYOUT")
    return kRtError;
  OdDbObjectId tableId, record;
  int rc = m_tableUtils.GetTableByName(CJxString(table), tableId);
  if (rc != kRtNormal)
    return rc;
  if ((rc = m_tableUtils.FindRecord(tableId, CJxString(name), record, false)) != kRtNormal)
    return rc;
  try {
    OdDbObjectIdArray ids;
    ids.push_back(record);
    db->purge(ids);
    // Still there: nothing refers to it, so it may go.
    return ids.empty() ? kRtNormal : kRtNone;
  } catch (const OdError&) {
    return kRtError;
  }
}

int CJxAPIImpl::krt_tblcheckrefA(const char* table, const char* name)
{
  return krt_tblcheckrefW(Conv(table).c_str(), Conv(name).c_str());
}

int CJxAPIImpl::krt_tbldelW(const wchar_t* table, const wchar_t* name)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase() || !table || !name)
    return kRtError;
  const std::wstring t = upperName(table);
  if (t == L"VPORT" || t == L"LAYOUT")
    return kRtError;
  OdDbObjectId tableId, record;
  int rc = m_tableUtils.GetTableByName(CJxString(table), tableId);
  if (rc != kRtNormal)
    return rc;
  if (krt_tblcheckrefW(table, name) != kRtNone)
    return kRtError;
  if ((rc = m_tableUtils.FindRecord(tableId, CJxString(name), record, false)) != kRtNormal)
    return rc;
  StartUndo();
  OdDbObjectPtr object = record.openObject(OdDb::kForWrite);
  if (object.isNull())
    return kRtError;
  try {
    return object->erase(true) == eOk ? kRtNormal : kRtError;
  } catch (const OdError&) {
    return kRtError;
  }
}

int CJxAPIImpl::krt_tbldelA(const char* table, const char* name) { return krt_tbldelW(Conv(table).c_str(), Conv(name).c_str()); }

int CJxAPIImpl::krt_tblpurgeW(const wchar_t*, int)
{
  ResetVUDUZEZ();
  return kRtError;
}

int CJxAPIImpl::krt_tblpurgeA(const char* table, int flag) { return krt_tblpurgeW(Conv(table).c_str(), flag); }

int CJxAPIImpl::krt_snvalidW(const wchar_t* name, int kind)
{
  ResetVUDUZEZ();
  if (!name)
    return kRtError;
  if (kind == 0)
    return CJxUtils::IsValidBlockName(CJxString(name)) ? kRtNormal : kRtError;
  if (kind == 1)
    return CJxUtils::IsValidXRefName(CJxString(name)) ? kRtNormal : kRtError;
  return kRtError;
}

int CJxAPIImpl::krt_snvalidA(const char* name, int kind) { return krt_snvalidW(Conv(name).c_str(), kind); }

int CJxAPIImpl::krt_regappW(const wchar_t* name)
{
  ResetVUDUZEZ();
  CJxDatabase* db = GetJxDatabase();
  if (!db || !name)
    return kRtError;
  const OdString app(upper(name).c_str());
  OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(db->getRegAppTableId().openObject(OdDb::kForWrite).get());
  if (apps.isNull())
    return kRtError;
  if (!apps->getAt(app, false).isNull()) {
    SetERRNO(35);
    return kRtError;
  }
  OdDbRegAppTableRecordPtr record;
  try {
    record = OdDbRegAppTableRecord::createObject();
  } catch (const OdError&) {
  }
  if (record.isNull()) {
    SetERRNO(52);
    return kRtNoMemory;
  }
  try {
    record->setName(app);
  } catch (const OdError&) {
    SetERRNO(1);
    return kRtError;
  } catch (...) {
    SetERRNO(1);
    throw;
  }
  StartUndo();
  OdDbObjectId id;
  try {
    id = apps->add(record);
  } catch (const OdError&) {
  }
  if (id.isNull()) {
    SetERRNO(73);
    return kRtError;
  }
  return kRtNormal;
}

int CJxAPIImpl::krt_regappA(const char* name) { return krt_regappW(Conv(name).c_str()); }
