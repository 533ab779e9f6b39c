#pragma once
// The walk the palette and toolbar operations share: the UI groups in name
// order and, within each, its toolbars in order; a toolbar is named by its
// name first and its uid second, ignoring case.
#include <CJxString.h>
#include <CJxSystemServices.h>
#include <CJxUI.h>
#include <CJxUIGroup.h>
#include <CJxUIIterator.h>
#include <CJxUIToolbarItem.h>
#include <CJxUIToolbarItemCollection.h>
#include <QString>
#include <functional>
#include <memory>

inline CJxUI* JxHostUI()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxUI() : nullptr;
}

inline bool JxToolbarNamed(const CJxUIToolbarItem* item, const wchar_t* name)
{
  if (!item || !name)
    return false;
  const QString wanted = QString::fromWCharArray(name);
  return item->GetName().toQString().compare(wanted, Qt::CaseInsensitive) == 0 ||
         item->GetUID().toQString().compare(wanted, Qt::CaseInsensitive) == 0;
}

// Calls visit for every toolbar of every group until it answers false.
inline void JxForEachToolbar(const std::function<bool(CJxUIGroup*, CJxUIToolbarItem*)>& visit)
{
  CJxUI* ui = JxHostUI();
  if (!ui)
    return;
  std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
  for (; !groups->Done(); groups->Next()) {
    CJxUIGroup* group = groups->GetItem();
    CJxUIToolbarItemCollection* toolbars = group ? group->GetToolbars() : nullptr;
    for (unsigned int i = 0; toolbars && i < toolbars->GetCount(); ++i)
      if (CJxUIToolbarItem* item = toolbars->GetItem(i))
        if (!visit(group, item))
          return;
  }
}
