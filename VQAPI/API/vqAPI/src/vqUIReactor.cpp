#include "vqUIReactor.h"
#include "vqApplication_o.h"
#include "vqToolbarItem_o.h"
#include <CJxUIToolbarItem.h>

void vqUIReactor::OnToolbarItemAboutToDestroy(CJxUIToolbarItem* item)
{
  if (!item)
    return;
  QList<vqToolbarItem_o*> const& objects = vqApplication_o::m_ToolbarItemList;
  for (int i = objects.size() - 1; i >= 0; --i)
    if (objects.at(i)->GetUIItem() == item) {
      objects.at(i)->SetUIItem(nullptr);
      objects.at(i)->SetQToolBar(nullptr);
    }
}

void vqUIReactor::OnToolbarWidgetCreated(CJxUIToolbarItem* item, QToolBar* toolbar)
{
  for (vqToolbarItem_o* object : qAsConst(vqApplication_o::m_ToolbarItemList))
    if (object->GetUIItem() == item) {
      if (!object->GetVqApiUuid().isEmpty())
        object->SetQToolBar(toolbar);
      return;
    }
}

void vqUIReactor::OnToolbarVisibilityChanged(CJxUIToolbarItem* item, bool visible)
{
  if (!item || vqApplication_o::m_bBlockToolbarStateUpdate)
    return;
  auto state = vqApplication_o::m_ToolbarStates.find(item->GetName().toQString());
  if (state != vqApplication_o::m_ToolbarStates.end())
    *state = visible;
}
