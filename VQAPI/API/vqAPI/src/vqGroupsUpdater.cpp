/*
 * Rebuilds group membership for copied entities. Add is called with each source and its copy, and
 * Update once after them: Add files the copy's id under the groups its source belongs to, and
 * Update makes new unnamed groups from the copies filed that way. The source groups keep their own
 * members.
 */
#include "vqGroupsUpdater.h"
#include <algorithm>
#include <OdDbDatabase.h>
#include <OdDbDictionary.h>
#include <OdDbDictionaryIterator.h>
#include <OdDbGroup.h>

void vqGroupsUpdater::Add(OdDbEntity const* source, OdDbEntity* copy)
{
  if (!source || !copy)
    return;
  std::vector<OdDbObjectId> groups;
  // Membership is looked up in two ways, through the source's persistent reactors and through the
  // group dictionary, and merged without repeats, so a group known to just one of them still
  // counts.
  for (OdDbObjectId const& reactor : source->getPersistentReactors()) {
    OdDbObjectPtr object = reactor.openObject(OdDb::kForRead, false);
    if (!object.isNull() && object->isKindOf(OdDbGroup::desc()))
      groups.push_back(reactor);
  }
  for (OdDbObjectId const& group : listing(source->objectId()))
    if (std::find(groups.begin(), groups.end(), group) == groups.end())
      groups.push_back(group);
  for (OdDbObjectId const& group : groups) {
    if (!m_copies.count(group))
      m_order.push_back(group);
    if (!copy->objectId().isNull())
      m_copies[group].push_back(copy->objectId());
  }
  // A copy never belongs to its source's groups.
  for (OdDbObjectId const& reactor : copy->getPersistentReactors()) {
    OdDbObjectPtr object = reactor.openObject(OdDb::kForRead, false);
    if (!object.isNull() && object->isKindOf(OdDbGroup::desc()))
      copy->removePersistentReactor(reactor);
  }
}

std::vector<OdDbObjectId> vqGroupsUpdater::listing(OdDbObjectId const& entity)
{
  OdDbDatabase* db = entity.database();
  if (!m_bListed && db) {
    // Set before the dictionary is opened, so it is tried once per updater even if that fails;
    // later lookups use the same snapshot.
    m_bListed = true;
    OdDbDictionaryPtr groups = OdDbDictionary::cast(db->getGroupDictionaryId(false).openObject().get());
    if (!groups.isNull())
      for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next()) {
        OdDbGroupPtr group = OdDbGroup::cast(it->getObject().get());
        if (!group.isNull())
          m_listed.emplace_back(it->objectId(), group->allEntityIds());
      }
  }
  std::vector<OdDbObjectId> found;
  for (auto const& group : m_listed)
    if (std::find(group.second.begin(), group.second.end(), entity) != group.second.end())
      found.push_back(group.first);
  return found;
}

void vqGroupsUpdater::Update()
{
  if (m_order.empty())
    return;
  OdDbDatabase* db = m_order.front().database();
  if (!db)
    return;
  // dictObject keeps the dictionary open while the raw pointer below is used.
  OdDbObjectPtr dictObject = db->getGroupDictionaryId(true).openObject(OdDb::kForWrite, false);
  OdDbDictionary* groups = OdDbDictionary::cast(dictObject.get()).get();
  if (!groups)
    return;
  for (OdDbObjectId const& source : m_order) {
    std::vector<OdDbObjectId> const& copies = m_copies[source];
    if (copies.empty())
      continue;
    OdDbGroupPtr group = OdDbGroup::createObject();
    // Entered in the dictionary before members are appended, so the group already has an object id
    // for them to refer to.
    groups->setAt(OdDbGroup::nextAnonymousName(groups), group);
    group->setAnonymous();
    for (OdDbObjectId const& copy : copies)
      group->append(copy);
  }
  m_order.clear();
  m_copies.clear();
}
