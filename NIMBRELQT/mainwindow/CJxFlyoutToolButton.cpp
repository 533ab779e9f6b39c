#include "CJxFlyoutToolButton.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include <QAction>
#include <QMenu>

CJxFlyoutToolButton::CJxFlyoutToolButton(CJxUIToolbarItemImpl* item, bool large, QWidget* parent)
  : QToolButton(parent), m_item(item)
{
  setPopupMode(QToolButton::MenuButtonPopup);
  auto* menu = new QMenu(this);
  setMenu(menu);
  auto* group = item ? dynamic_cast<CJxUIGroupImpl*>(item->GetOwnerGroup()) : nullptr;
  CJxUIToolbarItemImpl* target = nullptr;
  if (group) {
    CJxUIToolbarItemCollectionImpl* toolbars = group->GetToolbarsImpl();
    for (unsigned int i = 0; i < toolbars->GetCount() && !target; ++i)
      if (toolbars->GetItemImpl(i)->GetUID() == item->GetFlyoutID())
        target = toolbars->GetItemImpl(i);
  }
  auto addCommand = [&](CJxUIItemDefinition* definition) -> QAction* {
    auto* impl = dynamic_cast<CJxUIItemDefinitionImpl*>(definition);
    auto* action = impl ? qobject_cast<QAction*>(impl->CreateToolbarAction()) : nullptr;
    if (!action)
      return nullptr;
    action->setParent(menu);
    action->setText(impl->GetName().toQString());
    if (large && !impl->GetLargeIcon().isNull())
      action->setIcon(impl->GetLargeIcon());
    menu->addAction(action);
    return action;
  };
  QAction* first = nullptr;
  if (target) {
    CJxUIToolbarItemCollectionImpl* entries = target->GetChildrenImpl();
    for (unsigned int i = 0; i < entries->GetCount(); ++i)
      if (QAction* action = addCommand(entries->GetItemImpl(i)->GetDefinition()))
        if (!first)
          first = action;
  }
  QAction* own = item ? addCommand(item->GetDefinition()) : nullptr;
  if (own && first)
    menu->removeAction(own);
  if (QAction* current = own ? own : first)
    setDefaultAction(current);
  if (item)
    setToolTip(item->GetName().toQString());
}
