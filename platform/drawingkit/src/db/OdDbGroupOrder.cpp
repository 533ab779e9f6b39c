// A group's member order: insertion and removal by index, moves, reversal
// and renaming.
#include "OdDbGroup.h"
#include "OdDbDictionary.h"
#include <algorithm>

OdResult OdDbGroup::getIndex(const OdDbObjectId& id, OdUInt32& index) const
{
  auto it = std::find(m_entities.begin(), m_entities.end(), id);
  if (it == m_entities.end())
    return eKeyNotFound;
  index = OdUInt32(it - m_entities.begin());
  return eOk;
}

// Checks the whole list before the first change, so a null, foreign or duplicate id leaves the
// group as it was. An index equal to the size appends.
OdResult OdDbGroup::insertAt(OdUInt32 index, const OdDbObjectIdArray& ids)
{
  if (index > m_entities.size())
    return eInvalidIndex;
  for (size_t i = 0; i < ids.size(); ++i) {
    const OdDbObjectId& id = ids[i];
    if (id.isNull())
      return eNullObjectId;
    if (!isDBRO() || id.database() != database())
      return eWrongDatabase;
    // The second test looks at the ids already passed: in {A, B, A} the third finds A among the
    // first two.
    if (has(id) || std::count(ids.begin(), ids.begin() + i, id))
      return eDuplicateKey;
  }
  assertWriteEnabled();
  for (size_t i = 0; i < ids.size(); ++i) {
    OdDbObjectPtr entity = ids[i].openObject(OdDb::kForWrite);
    if (!entity)
      continue;
    // The index moves on with each insertion, which keeps the ids in list order; an id that does
    // not open leaves no gap.
    m_entities.insert(m_entities.begin() + index++, ids[i]);
    entity->addPersistentReactor(objectId());
  }
  return eOk;
}

OdResult OdDbGroup::removeAt(OdUInt32 index)
{
  if (index >= m_entities.size())
    return eInvalidIndex;
  return remove(m_entities[index]);
}

OdResult OdDbGroup::remove(const OdDbObjectIdArray& ids)
{
  for (const OdDbObjectId& id : ids)
    if (!has(id))
      return eKeyNotFound;
  for (const OdDbObjectId& id : ids)
    remove(id);
  return eOk;
}

// toIndex counts in the list left after the block is taken out: moving two from 0 to 2 in A B C D
// E gives C D A B E.
OdResult OdDbGroup::transfer(OdUInt32 fromIndex, OdUInt32 toIndex, OdUInt32 count)
{
  const size_t size = m_entities.size();
  // Comparing count with size - fromIndex avoids the 32-bit overflow that fromIndex + count could
  // have.
  if (count == 0 || fromIndex >= size || count > size - fromIndex || toIndex > size - count)
    return eInvalidIndex;
  assertWriteEnabled();
  std::vector<OdDbObjectId> moved(m_entities.begin() + fromIndex, m_entities.begin() + fromIndex + count);
  m_entities.erase(m_entities.begin() + fromIndex, m_entities.begin() + fromIndex + count);
  m_entities.insert(m_entities.begin() + toIndex, moved.begin(), moved.end());
  return eOk;
}

void OdDbGroup::reverse()
{
  assertWriteEnabled();
  std::reverse(m_entities.begin(), m_entities.end());
}

OdResult OdDbGroup::setName(const OdString& name)
{
  if (isAnonymous() || !isDBRO())
    return eNotApplicable;
  OdDbDictionaryPtr dict = OdDbDictionary::cast(ownerId().openObject(OdDb::kForWrite).get());
  if (dict.isNull())
    return eNotApplicable;
  // A name already taken is refused, even the one this group holds now.
  if (!dict->getAt(name).isNull())
    return eInvalidKey;
  const OdString old = dict->nameAt(objectId());
  assertWriteEnabled();
  return dict->setName(old, name) ? eOk : eInvalidKey;
}
