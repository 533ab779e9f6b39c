// Dictionaries through the host interface: the named objects dictionary,
// entries added, removed, renamed, and read one by one or by key as their
// entity data. The cursors are the table utilities', so a dictionary
// walked here and as a table ("GROUP", ...) moves one cursor.
#include "CJxAPIImpl.h"
#include <CJxDatabase.h>
#include <OdDbDictionary.h>

namespace {
// The dictionary an entity name stands for, or the null id.
OdDbObjectId dictionaryOf(const krt_name name)
{
  OdDbObjectId id;
  if (CJxAPI::GetObjectId(name, id) != kRtNormal || id.isNull())
    return OdDbObjectId();
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(id.openObject().get());
  return dictionary.isNull() ? OdDbObjectId() : id;
}
} // namespace

int CJxAPIImpl::krt_namedobjdict(krt_name out)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  OdDbObjectId id;
  if (m_tableUtils.GetNamedDictionaryId(id) != kRtNormal)
    return kRtError;
  return CJxAPI::GetADSName(id, out);
}

int CJxAPIImpl::krt_dictionary_addW(const krt_name dictionary, const wchar_t* key, const krt_name object)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase() || !key)
    return kRtError;
  OdDbObjectId dict, value;
  if (CJxAPI::GetObjectId(dictionary, dict) != kRtNormal || CJxAPI::GetObjectId(object, value) != kRtNormal ||
      value.isNull())
    return kRtError;
  dict = dictionaryOf(dictionary);
  if (dict.isNull())
    return kRtError;
  // The kit refuses some keys (an empty one among them): any failure of
  // the kit is the operation's failure.
  try {
    return m_tableUtils.AddDictionaryRecord(dict, CJxString(key), value) == kRtNormal ? kRtNormal : kRtError;
  } catch (const OdError&) {
    return kRtError;
  }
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
    return kRtError;
  const OdDbObjectId dict = dictionaryOf(dictionary);
  if (dict.isNull())
    return kRtError;
  OdDbObjectId removed;
  try {
    if (m_tableUtils.DeleteDictionaryRecord(dict, CJxString(key), removed) != kRtNormal)
      return kRtError;
  } catch (const OdError&) {
    return kRtError;
  }
  CJxAPI::GetADSName(removed, out);
  return kRtNormal;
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
  if (m_tableUtils.FindRecord(dict, CJxString(key), entry, setnext != 0) != kRtNormal)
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
    return kRtError;
  const OdDbObjectId dict = dictionaryOf(dictionary);
  if (dict.isNull())
    return kRtError;
  OdDbObjectId entry;
  if (m_tableUtils.FindRecord(dict, CJxString(newKey), entry, false) == kRtNormal)
    return kRtError;
  if (m_tableUtils.FindRecord(dict, CJxString(oldKey), entry, false) != kRtNormal)
    return kRtError;
  try {
    return m_tableUtils.RenameRecord(dict, CJxString(oldKey), CJxString(newKey)) == kRtNormal ? kRtNormal : kRtError;
  } catch (const OdError&) {
    return kRtError;
  }
}

int CJxAPIImpl::krt_dictionary_renameA(const krt_name dictionary, const char* oldKey, const char* newKey)
{
  ResetVUDUZEZ();
  return krt_dictionary_renameW(dictionary, Conv(oldKey).c_str(), Conv(newKey).c_str());
}
