/*
 * Keeps a named set of entities as an ordered list of ids. Membership through append, remove and
 * clear has two sides, the id in the list and the group's persistent reactor on the entity, and
 * these methods change both. Erased members stay in the list and are filtered out when ids are
 * handed out or written to DXF. The group's name is not stored here but looked up in the
 * dictionary that owns it.
 */
#include "OdDbGroup.h"
#include "OdDbDictionary.h"
#include "OdDbDictionaryIterator.h"
#include "OdDbDwgFiler.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include "OdError.h"
#include <algorithm>
#include <cwctype>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbGroup, OdDbObject, KIT_RX_CREATOR(OdDbGroup), L"GROUP", nullptr)

OdString OdDbGroup::name() const
{
  // The smart pointer must outlive dict, which points into it. No owner, an owner that is no
  // dictionary, or a group outside a database gives an empty name.
  OdDbObjectPtr owner = ownerId().isNull() ? OdDbObjectPtr() : ownerId().openObject();
  const OdDbDictionary* dict = dynamic_cast<const OdDbDictionary*>(owner.get());
  return dict && isDBRO() ? dict->nameAt(objectId()) : OdString();
}

void OdDbGroup::setDescription(const OdString& description) { assertWriteEnabled(); m_description = description; }
void OdDbGroup::setSelectable(bool selectable) { assertWriteEnabled(); m_selectable = selectable; }
void OdDbGroup::setAnonymous() { assertWriteEnabled(); m_anonymous = true; }

void OdDbGroup::allEntityIds(OdDbObjectIdArray& ids) const
{
  assertReadEnabled();
  // The caller's array is replaced, not added to.
  ids.clear();
  for (const OdDbObjectId& id : m_entities)
    if (id.isValid() && !id.isErased())
      ids.push_back(id);
}

bool OdDbGroup::has(const OdDbObjectId& id) const
{
  // Erased members count here, although allEntityIds leaves them out.
  return std::find(m_entities.begin(), m_entities.end(), id) != m_entities.end();
}

OdResult OdDbGroup::append(const OdDbObjectId& id)
{
  if (id.isNull())
    return eNullObjectId;
  if (!isDBRO() || id.database() != database())
    return eWrongDatabase;
  if (has(id))
    return eDuplicateKey;
  // The entity is opened before the list changes, so a failed open leaves no id without its
  // reactor.
  OdDbObjectPtr entity = id.openObject(OdDb::kForWrite);
  if (!entity)
    return eNullObjectPointer;
  assertWriteEnabled();
  m_entities.push_back(id);
  entity->addPersistentReactor(objectId());
  return eOk;
}

OdResult OdDbGroup::remove(const OdDbObjectId& id)
{
  auto it = std::find(m_entities.begin(), m_entities.end(), id);
  if (it == m_entities.end())
    return eKeyNotFound;
  assertWriteEnabled();
  m_entities.erase(it);
  // The id has already left the list, so a member that opens as null is still removed from the
  // group.
  if (OdDbObjectPtr entity = id.openObject(OdDb::kForWrite))
    entity->removePersistentReactor(objectId());
  return eOk;
}

void OdDbGroup::clear()
{
  assertWriteEnabled();
  // The reactors go first, while the list still tells which entities carry them.
  for (const OdDbObjectId& id : m_entities)
    if (OdDbObjectPtr entity = id.openObject(OdDb::kForWrite))
      entity->removePersistentReactor(objectId());
  m_entities.clear();
}

// Takes one more than the highest number in use and fills no gaps: "*A3", "*a12" and "*B7" give
// "*A13". Without a dictionary, or without such names, the result is "*A1".
OdString OdDbGroup::nextAnonymousName(const OdDbDictionary* groups)
{
  unsigned long highest = 0;
  if (groups)
    for (OdDbDictionaryIteratorPtr it = groups->newIterator(false); !it->done(); it->next()) {
      const std::string key = it->name().toUtf8();
      // A length below 12 leaves at most nine digits, which fit an unsigned long of 32 bits, so
      // stoul cannot overflow.
      if (key.size() > 2 && key[0] == '*' && (key[1] == 'A' || key[1] == 'a') &&
          std::all_of(key.begin() + 2, key.end(), [](char c) { return c >= '0' && c <= '9'; }) && key.size() < 12)
        highest = std::max(highest, std::stoul(key.substr(2)));
    }
  return OdString(("*A" + std::to_string(highest + 1)).c_str());
}

void OdDbGroup::dxfInClearLists(OdDbDxfFiler* pFiler)
{
  OdDbObject::dxfInClearLists(pFiler);
  // dxfInFields appends members, so the old list must go first or they would be listed twice. Data
  // without a 340 leaves the list alone.
  if (pFiler->holdsGroup(340))
    m_entities.clear();
}

OdResult OdDbGroup::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDbGroup", [&](int code) {
    switch (code) {
    case 300: m_description = pFiler->rdString(); break;
    case 70: m_anonymous = pFiler->rdInt16() != 0; break;
    case 71: m_selectable = pFiler->rdInt16() != 0; break;
    case 340: {
      const OdDbObjectId id = pFiler->rdObjectId();
      // Null references are dropped. The ids are otherwise taken as filed, and this path adds no
      // reactors.
      if (!id.isNull())
        m_entities.push_back(id);
      break;
    }
    default: return false;
    }
    noteField(m_order, code);
    return true;
  });
  return eOk;
}

void OdDbGroup::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbGroup");
  // Fields go back in the order they came; erased members are left out, so
  // the file names no object it does not hold.
  writeFields(m_order, {300, 70, 71, 340}, [&](int code, bool) {
    switch (code) {
    case 300: pFiler->wrString(300, m_description); break;
    case 70: pFiler->wrInt16(70, m_anonymous ? 1 : 0); break;
    case 71: pFiler->wrInt16(71, m_selectable ? 1 : 0); break;
    case 340:
      for (const OdDbObjectId& id : m_entities)
        if (id.isValid() && !id.isErased())
          pFiler->wrObjectId(340, id);
      break;
    }
  });
}

OdResult OdDbGroup::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  m_description = pFiler->rdString();
  m_anonymous = pFiler->rdBool();
  m_selectable = pFiler->rdBool();
  const OdInt32 n = pFiler->rdInt32();
  // Reading replaces the members held so far.
  m_entities.clear();
  // The status test stops the loop once the filer fails, however large the count; a negative count
  // reads nothing.
  for (OdInt32 i = 0; i < n && pFiler->filerStatus() == eOk; ++i)
    m_entities.push_back(pFiler->rdHardPointerId());
  // An error from the base class takes precedence over the filer's own.
  return res != eOk ? res : pFiler->filerStatus();
}

void OdDbGroup::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  pFiler->wrString(m_description);
  pFiler->wrBool(m_anonymous);
  pFiler->wrBool(m_selectable);
  // Erased members are counted and written here, unlike in DXF; the count must match the ids that
  // follow.
  pFiler->wrInt32(OdInt32(m_entities.size()));
  for (const OdDbObjectId& id : m_entities)
    pFiler->wrHardPointerId(id);
}
