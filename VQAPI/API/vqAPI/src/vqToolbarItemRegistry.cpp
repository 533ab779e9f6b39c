#include "vqToolbarItemRegistry.h"
#include "vqToolbarItem_o.h"

void vqToolbarItemRegistry::add(vqToolbarItem_o* object)
{
  if (!object)
    return;
  m_objects.insert(object);
  if (CJxUIToolbarItem* item = object->GetUIItem())
    if (!m_byItem.contains(item))
      m_byItem.insert(item, object);
}

void vqToolbarItemRegistry::remove(vqToolbarItem_o* object)
{
  if (!object || !m_objects.remove(object))
    return;
  auto found = m_byItem.find(object->GetUIItem());
  if (found != m_byItem.end() && *found == object)
    m_byItem.erase(found);
}

void vqToolbarItemRegistry::detach(CJxUIToolbarItem* item)
{
  vqToolbarItem_o* object = item ? m_byItem.take(item) : nullptr;
  if (!object)
    return;
  object->SetUIItem(nullptr);
  object->SetQToolBar(nullptr);
}

void vqToolbarItemRegistry::deleteAll()
{
  const QSet<vqToolbarItem_o*> objects = m_objects;
  m_objects.clear();
  m_byItem.clear();
  qDeleteAll(objects);
}
