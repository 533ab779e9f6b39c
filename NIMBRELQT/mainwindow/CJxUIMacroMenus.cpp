// The menu sections of macros ("$Pn="), answered by the UI manager.
#include "CJxUIImpl.h"
#include "CJxMacroMenuHook.h"
#include "CJxMainWindowImpl.h"
#include "CJxMenuImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIMenuItemImpl.h"
#include <QCursor>
#include <memory>

namespace {

// The hook keeps no state of its own: each call fetches the UI manager afresh and does nothing
// when there is none.
class MacroMenus : public CJxMacroMenuHook {
public:
  void PopUpMenuSection(int section) override
  {
    CJxUIImpl* ui = CJxUIImpl::GetInstance();
    auto* item = ui ? dynamic_cast<CJxUIMenuItemImpl*>(ui->GetMenuSectionItem(section)) : nullptr;
    CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
    if (!item || !window)
      return;
    auto* menu = new CJxMenuImpl(item, window, false);
    // popup returns at once, so the menu has to outlive this method; it deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(QCursor::pos());
  }
  void AssignMenuSection(int section, const CJxString& alias) override
  {
    CJxUIImpl* ui = CJxUIImpl::GetInstance();
    if (!ui)
      return;
    CJxUIMenuItem* found = nullptr;
    std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator(true));
    // The first group that resolves the alias ends the search. When none does, found stays null
    // and the section is set to null.
    for (; groups && !groups->Done() && !found; groups->Next())
      if (auto* group = dynamic_cast<CJxUIGroupImpl*>(groups->GetItem()))
        found = group->ResolveAlias(alias);
    ui->SetMenuSectionItem(section, found);
  }
};

CJxMacroMenuHook* macroMenus()
{
  static MacroMenus menus;
  // Tested on each call, so no hook is given out while there is no UI manager.
  return CJxUIImpl::GetInstance() ? &menus : nullptr;
}

} // namespace

void JxRegisterMacroMenus() { CJxMacroMenuHook::SetProvider(&macroMenus); }
