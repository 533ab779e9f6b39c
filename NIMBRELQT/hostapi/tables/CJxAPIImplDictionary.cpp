// Dictionaries through the host interface: the named objects dictionary,
// entries added, removed, renamed, and read one by one or by key as their
// entity data. The cursors are the table utilities', so a dictionary
// walked here and as a table ("GROUP", ...) moves one cursor.
#include "CJxAPIImpl.h"
#include <CJxDatabase.h>
#include <OdDbDictionary.h>

namespace {
const int kNormal = 5100;
const int kError = -5001;
} // namespace

namespace {
// The dictionary an entity name stands for, or the null id.
OdDbObjectId dictionaryOf(const krt_name name)
{
  OdDbObjectId id;
  if (CJxAPI::GetObjectId(name, id) != kNormal || id.isNull())
    return OdDbObjectId();
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(id.openObject().get());
  return dictionary.isNull() ? OdDbObjectId() : id;
}
} // namespace

int CJxAPIImpl::krt_namedobjdict(krt_name out)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kError;
  OdDbObjectId id;
  if (m_tableUtils.GetNamedDictionaryId(id) != kNormal)
    return kError;
  return CJxAPI::GetADSName(id, out);
}

int CJxAPIImpl::krt_dictionary_addW(const krt_name dictionary, const wchar_t* key, const krt_name object)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase() || !key)
    return kError;
  OdDbObjectId dict, value;
  if (CJxAPI::GetObjectId(dictionary, dict) != kNormal || CJxAPI::GetObjectId(object, value) != kNormal ||
      value.isNull())
    return kError;
  dict = dictionaryOf(dictionary);
  if (dict.isNull())
    return kError;
  return m_tableUtils.AddDictionaryRecord(dict, CJxString(key), value) == kNormal ? kNormal : kError;
}

int CJxAPIImpl::krt_dictionary_addA(const krt_name dictionary, const char* key, const krt_name object)
{
  ResetVUDUZEZ();
  return krt_dictionary_addW(dictionary, Conv(key).c_str(), object);
}

int CJxAPIImpl::krt_dictionary_deleteW(const krt_name dictionary, const wchar_t* key, krt_name out)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase() || !key)
    return kError;
  const OdDbObjectId dict = dictionaryOf(dictionary);
  if (dict.isNull())
    return kError;
  OdDbObjectId removed;
  if (m_tableUtils.DeleteDictionaryRecord(dict, CJxString(key), removed) != kNormal)
    return kError;
  CJxAPI::GetADSName(removed, out);
  return kNormal;
}

int CJxAPIImpl::krt_dictionary_deleteA(const krt_name dictionary, const char* key, krt_name out)
{
  ResetVUDUZEZ();
  return krt_dictionary_deleteW(dictionary, Conv(key).c_str(), out);
}

krt_resbufW* CJxAPIImpl::krt_dictionary_nextW(const krt_name dictionary, int rewind)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return nullptr;
  const OdDbObjectId dict = dictionaryOf(dictionary);
  if (dict.isNull())
    return nullptr;
  const OdDbObjectId entry = m_tableUtils.FindNextDictionaryRecord(dict, rewind > 0);
  if (entry.isNull())
    return nullptr;
  krt_name name = {0, 0};
  CJxAPI::GetADSName(entry, name);
  return krt_entgetW(name, false);
}

krt_resbufA* CJxAPIImpl::krt_dictionary_nextA(const krt_name dictionary, int rewind)
{
  ResetVUDUZEZ();
  krt_resbufW* wide = krt_dictionary_nextW(dictionary, rewind);
  krt_resbufA* narrow = wide ? ConvertToA(wide, 0) : nullptr;
  krt_relrbW(wide);
  return narrow;
}

krt_resbufW* CJxAPIImpl::krt_dictionary_searchW(const krt_name dictionary, const wchar_t* key, int setnext)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase() || !key)
    return nullptr;
  const OdDbObjectId dict = dictionaryOf(dictionary);
  if (dict.isNull())
    return nullptr;
  OdDbObjectId entry;
  if (m_tableUtils.FindRecord(dict, CJxString(key), entry, setnext != 0) != kNormal)
    return nullptr;
  krt_name name = {0, 0};
  CJxAPI::GetADSName(entry, name);
  return krt_entgetW(name, false);
}

krt_resbufA* CJxAPIImpl::krt_dictionary_searchA(const krt_name dictionary, const char* key, int setnext)
{
  ResetVUDUZEZ();
  krt_resbufW* wide = krt_dictionary_searchW(dictionary, Conv(key).c_str(), setnext);
  krt_resbufA* narrow = wide ? ConvertToA(wide, 0) : nullptr;
  krt_relrbW(wide);
  return narrow;
}

int CJxAPIImpl::krt_dictionary_renameW(const krt_name dictionary, const wchar_t* oldKey, const wchar_t* newKey)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase() || !oldKey || !newKey)
    return kError;
  const OdDbObjectId dict = dictionaryOf(dictionary);
  if (dict.isNull())
    return kError;
  OdDbObjectId entry;
  if (m_tableUtils.FindRecord(dict, CJxString(newKey), entry, false) == kNormal)
    return kError;
  if (m_tableUtils.FindRecord(dict, CJxString(oldKey), entry, false) != kNormal)
    return kError;
  return m_tableUtils.RenameRecord(dict, CJxString(oldKey), CJxString(newKey)) == kNormal ? kNormal : kError;
}

int CJxAPIImpl::krt_dictionary_renameA(const krt_name dictionary, const char* oldKey, const char* newKey)
{
  ResetVUDUZEZ();
  return krt_dictionary_renameW(dictionary, Conv(oldKey).c_str(), Conv(newKey).c_str());
}
