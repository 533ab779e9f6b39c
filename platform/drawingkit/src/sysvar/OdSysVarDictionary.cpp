/*
 * Stores system variables by case-blind name and offers get, set and lookup on them. Entries sit
 * densely in m_slots, while m_index is a linearly probed hash table holding slot numbers, with -1
 * for a free position. A name is folded and hashed, slotOf probes for its slot, and putAt and
 * remove keep both containers in step. One instance is published through g_dictionary, which is
 * null until odkitRegisterSysVarDictionary has run and again after
 * odkitUnregisterSysVarDictionary.
 */
#include "OdSysVarDictionary.h"
#include "OdError.h"
#include <algorithm>
#include <cwctype>

KIT_RX_DEFINE(OdSysVarDictionary, OdRxDictionary, KIT_RX_CREATOR(OdRxObjectImpl<OdSysVarDictionary>))

namespace {

const OdChar kRegistryKey[] = L"ODDB_SYSVARDICT";
OdSysVarDictionary* g_dictionary = nullptr;

// Variable names are ASCII in practice; other letters fold as the kit's
// case-blind string comparison folds them.
inline OdChar foldChar(OdChar c)
{
  if (c < 0x80)
    return (c >= L'A' && c <= L'Z') ? OdChar(c + (L'a' - L'A')) : c;
  return OdChar(std::towlower(wint_t(c)));
}

inline size_t foldedHash(const OdChar* s, size_t n)
{
  // Hashes the folded characters, so "Osmode" and "OSMODE" give one value. It has to fold just as
  // folded() does, since slotOf compares this hash with the one stored in the slot.
  size_t h = size_t(1469598103934665603ull);
  for (size_t i = 0; i < n; ++i) {
    h ^= size_t(foldChar(s[i]));
    h *= size_t(1099511628211ull);
  }
  return h;
}

std::wstring folded(const OdString& s)
{
  std::wstring out(s.str());
  for (auto& c : out)
    c = foldChar(c);
  return out;
}

OdSysVarInfo* asInfo(OdRxObject* object)
{
  // An object of another class yields null here. putAt still stores such an object, so getAt
  // returns it while find answers null.
  if (!object || !object->isKindOf(OdSysVarInfo::desc()))
    return nullptr;
  return static_cast<OdSysVarInfo*>(object);
}

// The position in the open-addressed index that holds slot, probing from
// its hash; the slot must be in the index.
size_t positionOf(const std::vector<long>& index, size_t hash, long slot)
{
  // The mask works because the index size is a power of two: rebuildIndex starts at 16 and
  // doubles.
  const size_t mask = index.size() - 1;
  size_t i = hash & mask;
  while (index[i] != slot)
    i = (i + 1) & mask;
  return i;
}

// Empties position i of a linearly probed index and moves back the entries
// after it that probed past it, so that every entry stays reachable from
// its hash without a rebuild (homeOf answers an entry's first position).
template <typename HomeOf>
void erasePosition(std::vector<long>& index, size_t i, HomeOf homeOf)
{
  // Example: positions 3, 4 and 5 hold entries with homes 3, 3 and 5, and 3 is erased. The entry
  // at 4 has home 3 and moves into 3; the one at 5 is at home and stays; position 4 becomes free.
  const size_t mask = index.size() - 1;
  for (size_t j = (i + 1) & mask; index[j] >= 0; j = (j + 1) & mask) {
    const size_t home = homeOf(index[j]);
    // The entry at j may fill i unless its home lies cyclically in (i, j].
    const bool homeBetween = i <= j ? (home > i && home <= j) : (home > i || home <= j);
    if (!homeBetween) {
      index[i] = index[j];
      i = j;
    }
  }
  // The hole has moved along with each shifted entry, so the free mark goes to its final position.
  index[i] = -1;
}

} // namespace

OdSysVarDictionary::OdSysVarDictionary() = default;
OdSysVarDictionary::~OdSysVarDictionary() = default;

long OdSysVarDictionary::slotOf(const OdChar* name, size_t length, size_t hash) const
{
  // The index is empty before the first putAt and after clear; without this test size() - 1 would
  // wrap around.
  if (m_index.empty())
    return -1;
  const size_t mask = m_index.size() - 1;
  // The loop ends because rebuildIndex leaves more than half of the positions free, so a probe for
  // an absent name reaches a -1.
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const long s = m_index[i];
    if (s < 0)
      return -1;
    const Slot& slot = m_slots[size_t(s)];
    // Hash and length are compared first, so the characters are read only for a likely match.
    // Equal hashes alone do not prove equal names.
    if (slot.hash != hash || slot.folded.size() != length)
      continue;
    size_t k = 0;
    while (k < length && slot.folded[k] == foldChar(name[k]))
      ++k;
    if (k == length)
      return s;
  }
}

void OdSysVarDictionary::insertIndex(long slot)
{
  // The slot must already be in m_slots and not yet in the index, which needs a free position.
  const size_t mask = m_index.size() - 1;
  size_t i = m_slots[size_t(slot)].hash & mask;
  while (m_index[i] >= 0)
    i = (i + 1) & mask;
  m_index[i] = slot;
}

void OdSysVarDictionary::rebuildIndex()
{
  size_t capacity = 16;
  // Keeps the table at most half full. Seven slots need 16 positions and fit in 16; eight need 18
  // and get 32.
  while (capacity < m_slots.size() * 2 + 2)
    capacity *= 2;
  m_index.assign(capacity, -1);
  for (size_t s = 0; s < m_slots.size(); ++s)
    insertIndex(long(s));
}

OdRxObjectPtr OdSysVarDictionary::getAt(const OdString& key) const
{
  const size_t n = size_t(key.getLength());
  const long s = slotOf(key.c_str(), n, foldedHash(key.c_str(), n));
  return s < 0 ? OdRxObjectPtr() : m_slots[size_t(s)].object;
}

OdRxObjectPtr OdSysVarDictionary::putAt(const OdString& key, OdRxObject* object)
{
  // Putting null removes the entry and returns what it held.
  if (!object)
    return remove(key);
  const size_t n = size_t(key.getLength());
  const size_t h = foldedHash(key.c_str(), n);
  const long s = slotOf(key.c_str(), n, h);
  if (s >= 0) {
    Slot& slot = m_slots[size_t(s)];
    // Holds the old object across the overwrite so that it can be returned. The hash and folded
    // name stay as they are, since the new key folds to the same text; only its spelling is
    // replaced.
    OdRxObjectPtr previous = slot.object;
    slot.key = key;
    slot.object = object;
    slot.info = asInfo(object);
    return previous;
  }
  m_slots.push_back(Slot{key, folded(key), h, OdRxObjectPtr(object), asInfo(object)});
  // The new slot is already counted here. A rebuild indexes it along with the others, so
  // insertIndex runs only in the other branch; doing both would enter it twice.
  if (m_index.size() < m_slots.size() * 2 + 2)
    rebuildIndex();
  else
    insertIndex(long(m_slots.size() - 1));
  return OdRxObjectPtr();
}

OdRxObjectPtr OdSysVarDictionary::remove(const OdString& key)
{
  const size_t n = size_t(key.getLength());
  const long s = slotOf(key.c_str(), n, foldedHash(key.c_str(), n));
  if (s < 0)
    return OdRxObjectPtr();
  OdRxObjectPtr previous = m_slots[size_t(s)].object;
  // The slot leaves the index, and the last slot, moved into its place, is
  // found under its new number: a removal costs a few probes, not a rebuild.
  const size_t mask = m_index.size() - 1;
  // This runs before m_slots changes, because the home positions are computed from the hashes in
  // the slots.
  erasePosition(m_index, positionOf(m_index, m_slots[size_t(s)].hash, s),
                [this, mask](long slot) { return m_slots[size_t(slot)].hash & mask; });
  const long last = long(m_slots.size() - 1);
  // When the removed slot is the last one it has already left the index, and positionOf would
  // never find it. Otherwise the last slot's position is looked up only now, as the erase may have
  // shifted it.
  if (s != last) {
    m_index[positionOf(m_index, m_slots[size_t(last)].hash, last)] = s;
    m_slots[size_t(s)] = std::move(m_slots.back());
  }
  m_slots.pop_back();
  return previous;
}

bool OdSysVarDictionary::has(const OdString& key) const
{
  const size_t n = size_t(key.getLength());
  return slotOf(key.c_str(), n, foldedHash(key.c_str(), n)) >= 0;
}

unsigned OdSysVarDictionary::numEntries() const { return unsigned(m_slots.size()); }

std::vector<OdString> OdSysVarDictionary::keys() const
{
  // Removal moves the last slot into the gap, so slot order means nothing to a caller. The keys
  // are sorted by folded name and returned as spelled in the latest putAt.
  std::vector<const Slot*> order;
  order.reserve(m_slots.size());
  for (const Slot& s : m_slots)
    order.push_back(&s);
  std::sort(order.begin(), order.end(), [](const Slot* a, const Slot* b) { return a->folded < b->folded; });
  std::vector<OdString> out;
  out.reserve(order.size());
  for (const Slot* s : order)
    out.push_back(s->key);
  return out;
}

void OdSysVarDictionary::clear()
{
  m_slots.clear();
  m_index.clear();
}

OdSysVarInfo* OdSysVarDictionary::find(const OdChar* name, size_t length) const
{
  if (!name)
    return nullptr;
  const long s = slotOf(name, length, foldedHash(name, length));
  return s < 0 ? nullptr : m_slots[size_t(s)].info;
}

OdString OdSysVarDictionary::registeredKey(const OdString& name) const
{
  const size_t n = size_t(name.getLength());
  const long s = slotOf(name.c_str(), n, foldedHash(name.c_str(), n));
  return s < 0 ? OdString() : m_slots[size_t(s)].key;
}

OdResBufPtr OdSysVarDictionary::getValue(const OdString& name, const OdDbDatabase* pDb) const
{
  const OdSysVarInfo* info = find(name);
  // An unknown name and an entry whose object is not an OdSysVarInfo both end here.
  if (!info)
    throw OdError(eInvalidInput);
  return info->get(pDb);
}

void OdSysVarDictionary::setValue(const OdString& name, OdDbDatabase* pDb, const OdResBuf* pValue) const
{
  const OdSysVarInfo* info = find(name);
  if (!info)
    throw OdError(eInvalidInput);
  info->set(pDb, pValue);
}

OdSysVarInfo* OdSysVarDictionary::add(const OdString& name, int restype, OdSysVarGetFn getFn,
                                      OdSysVarSetFn setFn, OdSysVarMapTypeFn mapTypeFn)
{
  // The returned raw pointer relies on the dictionary's slot to keep the entry alive, so replacing
  // or removing the name can invalidate it.
  OdSysVarInfoPtr entry(new OdRxObjectImpl<OdSysVarInfo>(restype, getFn, setFn, mapTypeFn), kOdRxObjAttach);
  putAt(name, entry.get());
  return entry.get();
}

bool OdSysVarDictionary::takeOver(const OdString& name, OdSysVarGetFn getFn, OdSysVarSetFn setFn,
                                  OdSysVarGetFn* pOldGetFn, OdSysVarSetFn* pOldSetFn)
{
  OdSysVarInfo* info = find(name);
  if (!info)
    return false;
  // The old functions are handed out before they are overwritten, which lets the caller chain to
  // them. Either output may be null.
  if (pOldGetFn)
    *pOldGetFn = info->getter();
  if (pOldSetFn)
    *pOldSetFn = info->setter();
  info->setGetter(getFn);
  info->setSetter(setFn);
  return true;
}

OdSysVarDictionary* odSysVarDictionary() { return g_dictionary; }

void odkitRegisterSysVarDictionary()
{
  OdSysVarInfo::rxInit();
  OdSysVarDictionary::rxInit();
  // The registry holds the dictionary once dict goes out of scope; g_dictionary is a plain pointer
  // that owns nothing.
  OdSysVarDictionaryPtr dict(new OdRxObjectImpl<OdSysVarDictionary>, kOdRxObjAttach);
  odrxSysRegistry()->putAt(kRegistryKey, dict.get());
  g_dictionary = dict.get();
}

void odkitUnregisterSysVarDictionary()
{
  // Cleared first, so that odSysVarDictionary cannot return a pointer to an object the registry
  // has let go. The classes are then unregistered in reverse order.
  g_dictionary = nullptr;
  odrxSysRegistry()->remove(kRegistryKey);
  OdSysVarDictionary::rxUninit();
  OdSysVarInfo::rxUninit();
}

OdSmartPtr<OdRxDictionary> odDbSysVarDictionary() { return OdSmartPtr<OdRxDictionary>(g_dictionary); }
