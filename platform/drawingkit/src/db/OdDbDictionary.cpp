/*
 * Keeps named references to objects as a list of key and stub pairs, with m_index mapping each
 * upper-cased key to a place in that list. Access by key goes through the index, so case does not
 * matter, while the list keeps the spelling given. An entry whose object is erased stays in the
 * list; getAt, has, numEntries and iteration pass over it. Whatever shifts places or changes a key
 * must rebuild the index. DXF and DWG reading fill the same list.
 */
#include "OdDbDictionary.h"
#include "OdDbDatabase.h"
#include "OdDbDxfFiler.h"
#include "OdDbDwgFiler.h"
#include "OdDbStub.h"
#include "OdError.h"
#include "OdDbDxfFiling.h"
#include <algorithm>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbDictionary, OdDbObject, KIT_RX_CREATOR(OdDbDictionary), L"DICTIONARY", nullptr)

namespace {
// Works on a copy, since makeUpper changes the string in place: "Layout" and "LAYOUT" both give
// "LAYOUT".
std::wstring keyOf(const OdString& key)
{
  OdString k(key);
  k.makeUpper();
  return k.str();
}

bool live(OdDbStub* s) { return s && !s->isErased(); }
} // namespace

OdDbDictionary::OdDbDictionary() = default;
OdDbDictionary::~OdDbDictionary() = default;

// With A, B, C in the list, taking out A moves B to 0 and C to 1, so the old places are all stale.
// If two entries share a key, the later one wins.
void OdDbDictionary::rebuildIndex()
{
  m_index.clear();
  for (size_t i = 0; i < m_entries.size(); ++i)
    m_index[keyOf(m_entries[i].first)] = i;
}

// Gives the place in m_entries or -1. Erased objects are not filtered here, so setAt can reuse the
// place of one.
int OdDbDictionary::indexOf(const OdString& key) const
{
  auto it = m_index.find(keyOf(key));
  return it == m_index.end() ? -1 : int(it->second);
}

// An entry whose object is erased gives the same null id as a missing key.
OdDbObjectId OdDbDictionary::getAt(const OdString& key) const
{
  assertReadEnabled();
  const int i = indexOf(key);
  if (i < 0 || !live(m_entries[size_t(i)].second))
    return OdDbObjectId();
  return OdDbObjectId(m_entries[size_t(i)].second);
}

OdDbObjectPtr OdDbDictionary::getAt(const OdString& key, OdDb::OpenMode openMode) const { return getAt(key).openObject(openMode); }

// Searches the list itself and, unlike has, also names an entry whose object is erased. An id
// under several keys gives the first.
OdString OdDbDictionary::nameAt(const OdDbObjectId& id) const
{
  for (const auto& e : m_entries)
    if (e.second == static_cast<OdDbStub*>(id))
      return e.first;
  return OdString();
}

bool OdDbDictionary::has(const OdString& key) const { return !getAt(key).isNull(); }

bool OdDbDictionary::has(const OdDbObjectId& id) const
{
  for (const auto& e : m_entries)
    if (e.second == static_cast<OdDbStub*>(id) && live(e.second))
      return true;
  return false;
}

OdUInt32 OdDbDictionary::numEntries() const
{
  OdUInt32 n = 0;
  for (const auto& e : m_entries)
    if (live(e.second))
      ++n;
  return n;
}

// Puts the object under the key and makes this dictionary its owner; a different live object
// already under that key is erased.
OdDbObjectId OdDbDictionary::setAt(const OdString& key, OdDbObject* pNewValue)
{
  if (!pNewValue)
    throw OdError(eNullObjectPointer);
  if (key.isEmpty())
    throw OdError(eInvalidKey);
  assertWriteEnabled();
  OdDbObjectId id;
  // An object already in a drawing only changes owner, and must share the dictionary's drawing if
  // it has one. A new object is added to the drawing, so the dictionary must be in one.
  if (pNewValue->isDBRO()) {
    if (database() && pNewValue->database() != database())
      throw OdError(eWrongDatabase);
    pNewValue->setOwnerId(objectId());
    id = pNewValue->objectId();
  } else {
    if (!database())
      throw OdError(eNoDatabase);
    id = database()->addOdDbObject(pNewValue, objectId());
  }
  const int i = indexOf(key);
  if (i >= 0) {
    OdDbStub* old = m_entries[size_t(i)].second;
    // Setting the same object again must not erase it.
    if (old != static_cast<OdDbStub*>(id) && live(old)) {
      OdDbObjectPtr o = OdDbObjectId(old).openObject(OdDb::kForWrite);
      if (!o.isNull())
        o->erase();
    }
    // The new spelling of the key is kept; its upper-cased form is unchanged, so the index still
    // holds.
    m_entries[size_t(i)] = {key, static_cast<OdDbStub*>(id)};
  } else {
    m_entries.emplace_back(key, static_cast<OdDbStub*>(id));
    m_index[keyOf(key)] = m_entries.size() - 1;
  }
  return id;
}

// Used while reading DXF: only the list and index change. No owner is set and a replaced object is
// not erased.
void OdDbDictionary::setAtRaw(const OdString& key, OdDbStub* value)
{
  const int i = indexOf(key);
  if (i >= 0) {
    m_entries[size_t(i)] = {key, value};
    return;
  }
  m_entries.emplace_back(key, value);
  m_index[keyOf(key)] = m_entries.size() - 1;
}

// Takes out the entry only; the object is not erased, and its id goes back to the caller. A
// missing key needs no write access.
OdDbObjectId OdDbDictionary::remove(const OdString& key)
{
  const int i = indexOf(key);
  if (i < 0)
    return OdDbObjectId();
  assertWriteEnabled();
  OdDbStub* s = m_entries[size_t(i)].second;
  m_entries.erase(m_entries.begin() + i);
  rebuildIndex();
  return OdDbObjectId(s);
}

void OdDbDictionary::remove(const OdDbObjectId& id)
{
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].second == static_cast<OdDbStub*>(id)) {
      assertWriteEnabled();
      m_entries.erase(m_entries.begin() + OdInt64(i));
      rebuildIndex();
      return;
    }
}

bool OdDbDictionary::setName(const OdString& oldKey, const OdString& newKey)
{
  const int i = indexOf(oldKey);
  if (i < 0 || newKey.isEmpty())
    return false;
  const int j = indexOf(newKey);
  // Finding the entry itself is no clash, so "abc" can become "ABC".
  if (j >= 0 && j != i)
    return false;
  assertWriteEnabled();
  m_entries[size_t(i)].first = newKey;
  rebuildIndex();
  return true;
}

// The iterator gets its own list of the live entries, so later changes to the dictionary do not
// disturb a walk.
OdDbDictionaryIteratorPtr OdDbDictionary::newIterator(bool sorted) const
{
  assertReadEnabled();
  std::vector<std::pair<OdString, OdDbStub*>> items;
  for (const auto& e : m_entries)
    if (live(e.second))
      items.push_back(e);
  if (sorted)
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first.iCompare(b.first) < 0; });
  OdDbDictionaryIteratorPtr it = OdDbDictionaryIterator::createObject();
  it->setItems(std::move(items));
  return it;
}

void OdDbDictionary::setTreatElementsAsHard(bool hard) { assertWriteEnabled(); m_hardOwner = hard; }
void OdDbDictionary::setMergeStyle(OdDb::DuplicateRecordCloning style) { assertWriteEnabled(); m_mergeStyle = OdInt16(style); }

// Carries erasing, and its undoing, over to the entries once the base class has agreed.
OdResult OdDbDictionary::erase(bool eraseIt)
{
  OdResult res = OdDbObject::erase(eraseIt);
  if (res != eOk)
    return res;
  for (const auto& e : m_entries) {
    // Opened even if erased, or undoing could not reach them. Entries owned by something else are
    // left alone.
    OdDbObjectPtr o = OdDbObjectId(e.second).openObject(OdDb::kForWrite, true);
    if (!o.isNull() && o->ownerId() == objectId() && o->isErased() != eraseIt)
      o->erase(eraseIt);
  }
  return eOk;
}

void OdDbDictionary::dxfInClearLists(OdDbDxfFiler* pFiler)
{
  OdDbObject::dxfInClearLists(pFiler);
  // The list is emptied only if the incoming data has keys (group 3) to fill it again.
  if (pFiler->holdsGroup(3)) {
    m_entries.clear();
    rebuildIndex();
  }
}

OdResult OdDbDictionary::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  OdString key;
  bool haveKey = false;
  dxfInSubclass(pFiler, L"AcDbDictionary", [&](int code) {
    switch (code) {
    case 280: m_hardOwner = pFiler->rdInt16() != 0; break;
    case 281: m_mergeStyle = pFiler->rdInt16(); break;
    case 3: key = pFiler->rdString(); haveKey = true; break;
    // An id belongs to the key read just before it. One without a key is read and dropped, and a
    // null id uses up its key without making an entry.
    case 350:
    case 360: {
      OdDbObjectId id = pFiler->rdObjectId();
      if (haveKey) {
        if (!id.isNull())
          setAtRaw(key, static_cast<OdDbStub*>(id));
        haveKey = false;
      }
      if (code == 360)
        m_hardOwner = true;
      break;
    }
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbDictionary::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbDictionary");
  if (m_hardOwner)
    pFiler->wrInt16(280, 1);
  pFiler->wrInt16(281, m_mergeStyle);
  for (const auto& e : m_entries) {
    // Entries without a loaded object, or with one the target version does not hold, are left out
    // together with their key.
    if (!live(e.second) || !e.second->object ||
        !OdDbFiling::dxfVersionHolds(e.second->object, pFiler->dwgVersion()))
      continue;
    pFiler->wrString(3, e.first);
    pFiler->wrObjectId(m_hardOwner ? 360 : 350, OdDbObjectId(e.second));
  }
}

// The reading order must match dwgOutFields. Fields are read even if the base class reports an
// error, which is returned at the end.
OdResult OdDbDictionary::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  m_hardOwner = pFiler->rdBool();
  m_mergeStyle = pFiler->rdInt16();
  const OdInt32 n = pFiler->rdInt32();
  m_entries.clear();
  for (OdInt32 i = 0; i < n; ++i) {
    const OdString key = pFiler->rdString();
    const OdDbObjectId id = pFiler->rdSoftOwnershipId();
    m_entries.emplace_back(key, static_cast<OdDbStub*>(id));
  }
  rebuildIndex();
  return res;
}

void OdDbDictionary::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  pFiler->wrBool(m_hardOwner);
  pFiler->wrInt16(m_mergeStyle);
  // Counts all entries, erased ones included, so the loop below must not skip any; numEntries
  // could be smaller.
  pFiler->wrInt32(OdInt32(m_entries.size()));
  for (const auto& e : m_entries) {
    pFiler->wrString(e.first);
    pFiler->wrSoftOwnershipId(OdDbObjectId(e.second));
  }
}
