// Palettes: the toolbars of the UI groups listed, loaded from user-interface
// files, unloaded, shown and hidden.
#include "CJxAPIImpl.h"
#include "CJxToolbarHostHook.h"
#include "JxUIToolbars.h"
#include <CJxUIAcceleratorsCollection.h>
#include <CJxUIButtonsCollection.h>
#include <CJxUIDoubleClickActionsCollection.h>
#include <CJxUIImageItemCollection.h>
#include <CJxUIMenuItemCollection.h>
#include <CJxUITabletMenusCollection.h>
#include <CJxUITempOverrideKeysCollection.h>
#include <CJxUIWorkspace.h>
#include <JxResBufCodes.h>
#include <QDir>
#include <cwchar>
#include <vector>

namespace {

// Removes the first toolbar of the collection that the name names.
bool removeNamed(CJxUIToolbarItemCollection* toolbars, const wchar_t* name)
{
  for (unsigned int i = 0; toolbars && i < toolbars->GetCount(); ++i) {
    CJxUIToolbarItem* item = toolbars->GetItem(i);
    if (JxToolbarNamed(item, name))
      return toolbars->Remove(item);
  }
  return false;
}

// Whether a group holds none of the items a user sees or triggers:
// toolbars, menus, keys, context menus, double-click actions, the mouse
// and tablet buttons in their kinds, tablet menus, temporary override keys
// and image menus. Item definitions alone do not keep a group.
bool holdsNothing(CJxUIGroup* group)
{
  auto none = [](const auto* collection) { return !collection || collection->GetCount() == 0; };
  return none(group->GetToolbars()) && none(group->GetMenus()) && none(group->GetAccelerators()) &&
         none(group->GetContextMenus()) && none(group->GetDoubleClickActions()) && none(group->GetMouseButtons()) &&
         none(group->GetMouseClicks()) && none(group->GetMouseCtrlClicks()) && none(group->GetMouseCtrlShiftClicks()) &&
         none(group->GetMouseShiftClicks()) && none(group->GetTabletClicks()) && none(group->GetTabletCtrlClicks()) &&
         none(group->GetTabletCtrlShiftClicks()) && none(group->GetTabletMenus()) &&
         none(group->GetTabletShiftClicks()) && none(group->GetTempOverrideKeys()) && none(group->GetImageItems());
}

// Appends a narrow chain behind the item an in/out pointer holds.
void appendNarrow(krt_resbufA** list, krt_resbufA* chain)
{
  if (!*list) {
    *list = chain;
    return;
  }
  krt_resbufA* last = *list;
  while (last->rbnext)
    last = last->rbnext;
  last->rbnext = chain;
}

} // namespace

krt_resbufW* CJxAPIImpl::appendStringToBuf(const CJxString& text, krt_resbufW* item)
{
  if (!item)
    return item;
  krt_resbufW* added = krt_newrbW(kRtString);
  if (!added)
    return item;
  const std::wstring& s = text.str();
  added->resval.rstring = krt_strmallocW(int(s.size()) + 1);
  if (added->resval.rstring)
    std::wcscpy(added->resval.rstring, s.c_str());
  added->rbnext = item->rbnext;
  item->rbnext = added;
  return item;
}

int CJxAPIImpl::krt_palgetnameslistA(krt_resbufA** list)
{
  krt_resbufW* wide = nullptr;
  const int rc = krt_palgetnameslistW(&wide);
  if (wide && list) {
    appendNarrow(list, ConvertToA(wide, 0));
  }
  krt_relrbW(wide);
  return rc;
}

int CJxAPIImpl::krt_palgetnameslistW(krt_resbufW** list)
{
  ResetVUDUZEZ();
  if (!list)
    return kRtNormal;
  krt_resbufW* last = *list;
  while (last && last->rbnext)
    last = last->rbnext;
  auto hang = [&](krt_resbufW* item) {
    if (!item)
      return;
    if (last)
      last->rbnext = item;
    else
      *list = item;
    last = item;
  };
  JxForEachToolbar([&](CJxUIGroup* group, CJxUIToolbarItem* item) {
    hang(krt_newrbW(kRtListBegin));
    if (!last || last->restype != kRtListBegin)
      return false;
    krt_resbufW* at = last;
    for (const CJxString& text : {item->GetUID(), item->GetName(), group->GetName()}) {
      appendStringToBuf(text, at);
      if (at->rbnext)
        at = at->rbnext;
    }
    while (last->rbnext)
      last = last->rbnext;
    hang(krt_newrbW(kRtListEnd));
    return true;
  });
  return kRtNormal;
}

int CJxAPIImpl::krt_palloadA(const char* path) { return krt_palloadW(path ? Conv(path).c_str() : nullptr); }

int CJxAPIImpl::krt_palloadW(const wchar_t* path)
{
  ResetVUDUZEZ();
  CJxUI* ui = JxHostUI();
  if (!ui || !path)
    return kRtError;
  CJxUIGroup* group = nullptr;
  if (!ui->LoadResourceFile(CJxString(QDir::toNativeSeparators(QString::fromWCharArray(path))), &group) || !group)
    return kRtError;
  // The toolbars of the group just loaded (not of the one whose name sorts
  // last) join the current workspace and show.
  CJxUIToolbarItemCollection* toolbars = group->GetToolbars();
  CJxUIWorkspace* workspace = ui->GetCurrentWorkspace();
  CJxUIToolbarItemCollection* shown = workspace ? workspace->GetToolbars() : nullptr;
  for (unsigned int i = 0; shown && toolbars && i < toolbars->GetCount(); ++i)
    if (CJxUIToolbarItem* item = toolbars->GetItem(i))
      if (!shown->Has(item))
        shown->Add(item);
  ui->Update(false);
  for (unsigned int i = 0; toolbars && i < toolbars->GetCount(); ++i)
    if (CJxUIToolbarItem* item = toolbars->GetItem(i))
      item->SetVisible(true);
  ui->SaveInterface();
  return kRtNormal;
}

int CJxAPIImpl::krt_palunloadA(const char* name) { return krt_palunloadW(name ? Conv(name).c_str() : nullptr); }

int CJxAPIImpl::krt_palunloadW(const wchar_t* name)
{
  ResetVUDUZEZ();
  CJxUI* ui = JxHostUI();
  if (!ui || !name)
    return kRtError;
  {
    std::unique_ptr<CJxUIIterator<CJxUIWorkspace>> workspaces(ui->CreateWorkspaceIterator());
    for (; !workspaces->Done(); workspaces->Next())
      if (CJxUIWorkspace* workspace = workspaces->GetItem())
        removeNamed(workspace->GetToolbars(), name);
  }
  if (CJxUIWorkspace* startUp = ui->GetStartUpWorkspace())
    removeNamed(startUp->GetToolbars(), name);

  // A group goes when it is the one named or when it now holds nothing
  // (whether or not a toolbar was just taken from it); never the base
  // group. The walk ends with the group named or with one a toolbar was
  // taken from; a group found empty on the way goes without ending it, so
  // that the toolbar named is still taken from the group after it.
  bool removed = false;
  std::vector<CJxString> groupsToRemove;
  // The toolbars taken out of their groups are the caller's to destroy.
  std::vector<CJxUIToolbarItem*> taken;
  CJxToolbarHostHook* host = CJxToolbarHostHook::Get();
  {
    std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
    for (; !groups->Done(); groups->Next()) {
      CJxUIGroup* group = groups->GetItem();
      if (!group)
        continue;
      CJxUIToolbarItemCollection* toolbars = group->GetToolbars();
      bool tookToolbar = false;
      for (unsigned int i = 0; toolbars && i < toolbars->GetCount(); ++i) {
        CJxUIToolbarItem* item = toolbars->GetItem(i);
        if (!JxToolbarNamed(item, name))
          continue;
        if (item->IsInMatrixToolbar() && host)
          host->RemoveFromMatrix(item->GetUID());
        item->SetVisible(false);
        tookToolbar = toolbars->Remove(item);
        if (tookToolbar)
          taken.push_back(item);
        break;
      }
      removed = removed || tookToolbar;
      if (group->IsBaseGroup())
        continue;
      const bool named = group->GetName().toQString().compare(QString::fromWCharArray(name), Qt::CaseInsensitive) == 0;
      if (named || holdsNothing(group)) {
        groupsToRemove.push_back(group->GetName());
        if (named || tookToolbar)
          break;
      }
    }
  }
  for (CJxUIToolbarItem* item : taken)
    ui->DestroyToolbarItem(item);
  for (const CJxString& groupName : groupsToRemove) {
    CJxUIGroup* group = ui->GetGroup(groupName);
    CJxUIToolbarItemCollection* toolbars = group ? group->GetToolbars() : nullptr;
    for (unsigned int i = 0; toolbars && i < toolbars->GetCount(); ++i)
      if (CJxUIToolbarItem* item = toolbars->GetItem(i))
        item->SetVisible(false);
    // What is unloaded here leaves the workspaces' files too.
    if (group && host)
      host->ForgetGroupInWorkspaces(group);
    if (ui->RemoveGroup(groupName))
      removed = true;
  }
  ui->Update(false);
  ui->SaveInterface();
  return removed ? kRtNormal : kRtError;
}

int CJxAPIImpl::krt_palshowA(const char* name) { return krt_palshowW(name ? Conv(name).c_str() : nullptr); }

int CJxAPIImpl::krt_palshowW(const wchar_t* name)
{
  ResetVUDUZEZ();
  return palSetVisible(name, true);
}

int CJxAPIImpl::krt_palhideA(const char* name) { return krt_palhideW(name ? Conv(name).c_str() : nullptr); }

int CJxAPIImpl::krt_palhideW(const wchar_t* name)
{
  ResetVUDUZEZ();
  return palSetVisible(name, false);
}

int CJxAPIImpl::palSetVisible(const wchar_t* name, bool visible)
{
  int rc = kRtError;
  JxForEachToolbar([&](CJxUIGroup*, CJxUIToolbarItem* item) {
    if (!JxToolbarNamed(item, name))
      return true;
    item->SetVisible(visible);
    rc = kRtNormal;
    return false;
  });
  return rc;
}

int CJxAPIImpl::krt_palopendlg()
{
  ResetVUDUZEZ();
  krt_resbufW* chain = krt_newrbW(kRtString);
  if (!chain)
    return kRtError;
  const std::wstring command = L"_TBCONFIG";
  chain->resval.rstring = krt_strmallocW(int(command.size()) + 1);
  if (chain->resval.rstring)
    std::wcscpy(chain->resval.rstring, command.c_str());
  const int rc = krt_cmdW(chain);
  krt_relrbW(chain);
  return rc;
}
