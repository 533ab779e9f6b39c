#include "OdDbLayoutManager.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbLayout.h"
#include "OdError.h"
#include <algorithm>

OdDbLayoutManagerReactor::~OdDbLayoutManagerReactor() = default;

OdDbLayoutManager* odDbLayoutManager()
{
  static OdDbLayoutManager manager;
  return &manager;
}

void OdDbLayoutManager::addReactor(OdDbLayoutManagerReactor* reactor)
{
  if (reactor && !hasReactor(reactor))
    m_reactors.push_back(reactor);
}

void OdDbLayoutManager::removeReactor(OdDbLayoutManagerReactor* reactor)
{
  m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

bool OdDbLayoutManager::hasReactor(const OdDbLayoutManagerReactor* reactor) const
{
  return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
}

// Told from a copy of the list: a reactor may add or remove reactors; one
// removed meanwhile is not told.
template <class F> void OdDbLayoutManager::fire(F tell)
{
  const std::vector<OdDbLayoutManagerReactor*> listed = m_reactors;
  for (OdDbLayoutManagerReactor* r : listed)
    if (hasReactor(r))
      tell(r);
}

void OdDbLayoutManager::fireLayoutToBeDeactivated(const OdString& name, const OdDbObjectId& id)
{
  fire([&](OdDbLayoutManagerReactor* r) { r->layoutToBeDeactivated(name, id); });
}

void OdDbLayoutManager::fireLayoutSwitched(const OdString& name, const OdDbObjectId& id)
{
  fire([&](OdDbLayoutManagerReactor* r) { r->layoutSwitched(name, id); });
}

void OdDbLayoutManager::fireLayoutRenamed(const OdString& oldName, const OdString& newName, const OdDbObjectId& id)
{
  fire([&](OdDbLayoutManagerReactor* r) { r->layoutRenamed(oldName, newName, id); });
}

void OdDbLayoutManager::setCurrentLayout(const OdString& name, OdDbDatabase* db)
{
  if (!db)
    throw OdError(eNoDatabase);
  db->setCurrentLayout(name);
}

OdResult OdDbLayoutManager::renameLayout(const OdString& oldName, const OdString& newName, OdDbDatabase* db)
{
  if (!db)
    return eNoDatabase;
  const OdDbObjectId id = db->findLayoutNamed(oldName);
  if (id.isNull())
    return eKeyNotFound;
  if (newName.isEmpty() || newName.iCompare(L"Model") == 0)
    return eInvalidInput;
  const OdDbObjectId other = db->findLayoutNamed(newName);
  if (!other.isNull() && other != id)
    return eDuplicateRecordName;
  OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject(OdDb::kForWrite).get());
  if (layout.isNull())
    return eWrongObjectType;
  if (layout->getBlockTableRecordId() == db->getModelSpaceId())
    return eInvalidInput;
  const OdString was = layout->getLayoutName();
  if (was == newName)
    return eOk;
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId(false).openObject(OdDb::kForWrite).get());
  if (!layouts.isNull())
    layouts->setName(layouts->nameAt(id), newName);
  layout->setLayoutName(newName);
  layout.release();
  fireLayoutRenamed(was, newName, id);
  return eOk;
}
