#include "vqGroupsUpdater.h"
#include <OdDbDatabase.h>
#include <OdDbDictionary.h>
#include <OdDbGroup.h>

void vqGroupsUpdater::Add(OdDbEntity const* source, OdDbEntity* copy)
{
  if (!source || !copy)
    return;
  for (OdDbObjectId const& reactor : source->getPersistentReactors()) {
    OdDbObjectPtr object = reactor.openObject(OdDb::kForRead, false);
    if (object.isNull() || !object->isKindOf(OdDbGroup::desc()))
      continue;
    if (!m_copies.count(reactor))
      m_order.push_back(reactor);
    if (!copy->objectId().isNull())
      m_copies[reactor].push_back(copy->objectId());
  }
  // A copy never belongs to its source's groups.
  for (OdDbObjectId const& reactor : copy->getPersistentReactors()) {
    OdDbObjectPtr object = reactor.openObject(OdDb::kForRead, false);
    if (!object.isNull() && object->isKindOf(OdDbGroup::desc()))
      copy->removePersistentReactor(reactor);
  }
}

void vqGroupsUpdater::Update()
{
  if (m_order.empty())
    return;
  OdDbDatabase* db = m_order.front().database();
  if (!db)
    return;
  OdDbObjectPtr dictObject = db->getGroupDictionaryId(true).openObject(OdDb::kForWrite, false);
  OdDbDictionary* groups = OdDbDictionary::cast(dictObject.get()).get();
  if (!groups)
    return;
  for (OdDbObjectId const& source : m_order) {
    std::vector<OdDbObjectId> const& copies = m_copies[source];
    if (copies.empty())
      continue;
    OdDbGroupPtr group = OdDbGroup::createObject();
    groups->setAt(OdDbGroup::nextAnonymousName(groups), group);
    group->setAnonymous();
    for (OdDbObjectId const& copy : copies)
      group->append(copy);
  }
  m_order.clear();
  m_copies.clear();
}
