/*
 * Collects pairs of source and copy by object id, then finds the groups of each source through its
 * persistent reactors and appends the copy to the matching group. Add has to be called for the
 * pairs first; Update works through them and empties the list, so a second call without new pairs
 * returns 0.
 */
#include "CJxGroupsUpdater.h"
#include <OdDbDatabase.h>
#include <OdDbDictionary.h>
#include <OdDbEntity.h>
#include <OdDbGroup.h>
#include <OdError.h>
#include <map>

void CJxGroupsUpdater::Add(const OdDbEntity* source, const OdDbEntity* copy)
{
  if (source && copy && !source->objectId().isNull() && !copy->objectId().isNull())
    m_copies.emplace_back(source->objectId(), copy->objectId());
}

namespace {

// The group of the target drawing standing for the source's group: the
// one of the same name, else a new one like it. Unnamed groups are made
// once per source group.
OdDbGroupPtr counterpartOf(const OdDbGroup& source, OdDbDatabase* target,
                           std::map<OdDbObjectId, OdDbObjectId>& made)
{
  // An unnamed group cannot be found again by name in the target. Without this map, two copied
  // members of one unnamed group would end up in two separate new groups.
  const auto known = made.find(source.objectId());
  if (known != made.end())
    return OdDbGroup::cast(known->second.openObject(OdDb::kForWrite).get());
  OdDbDictionaryPtr groups = OdDbDictionary::cast(target->getGroupDictionaryId(true).openObject(OdDb::kForWrite).get());
  if (groups.isNull())
    return OdDbGroupPtr();
  OdDbGroupPtr group;
  if (!source.isAnonymous() && groups->has(source.name()))
    group = OdDbGroup::cast(groups->getAt(source.name(), OdDb::kForWrite).get());
  if (group.isNull()) {
    group = OdDbGroup::createObject();
    group->setDescription(source.description());
    group->setSelectable(source.isSelectable());
    if (source.isAnonymous()) {
      group->setAnonymous();
      groups->setAt(OdDbGroup::nextAnonymousName(groups.get()), group.get());
    } else {
      groups->setAt(source.name(), group.get());
    }
  }
  // Noted only after setAt, because the new group has an object id only once it is in the
  // dictionary.
  made[source.objectId()] = group->objectId();
  return group;
}

} // namespace

int CJxGroupsUpdater::Update()
{
  int joined = 0;
  std::map<OdDbObjectId, OdDbObjectId> made;
  for (const auto& pair : m_copies) {
    // The try stands inside the loop, so an error ends the work on this pair only and the
    // remaining pairs are still handled.
    try {
      OdDbObjectPtr source = pair.first.openObject();
      OdDbDatabase* target = pair.second.database();
      if (source.isNull() || !target)
        continue;
      // A group is registered as a persistent reactor of its members; reactors of other kinds fail
      // the cast and are passed over.
      for (const OdDbObjectId& reactor : source->getPersistentReactors()) {
        OdDbGroupPtr group = OdDbGroup::cast(reactor.openObject().get());
        if (group.isNull() || group->isErased())
          continue;
        OdDbGroupPtr into = target == pair.first.database()
                              ? OdDbGroup::cast(reactor.openObject(OdDb::kForWrite).get())
                              : counterpartOf(*group, target, made);
        // Counts joins, not copies: a copy whose source is in two groups adds 2.
        if (!into.isNull() && into->append(pair.second) == eOk)
          ++joined;
      }
    } catch (const OdError&) {
      // A copy or a group that cannot be opened keeps out of it.
    }
  }
  m_copies.clear();
  return joined;
}
