// The menu command function: scripts grey, tick, clear and ask for menu
// entries, select and show image menus and evaluate DIESEL texts, one
// request string at a time. An entry's state lives in its name (a leading
// tilde greys it, a leading "!." ticks it); the menus show it when they are
// built next. The marks are run-time state: the group's file keeps the
// entry's own name.
#include "CJxUIImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxDIESELParser.h"
#include "CJxMenuCommandHook.h"
#include "CJxUIMenuItemImpl.h"
#include <CJxSystemServices.h>
#include <CJxUIGroup.h>
#include <CJxUIItemDefinition.h>
#include <CJxUIMenuItemCollection.h>
#include <CJxUIWorkspace.h>
#include <JxResBufCodes.h>
#include <QFileInfo>
#include <QString>
#include <cwchar>

namespace {

const CJxString kTilde(L"~");
const CJxString kCheck(L"!.");

// The image menu chosen by an "I=group.menu" request; it lasts for the run.
struct ImageMenuSelection {
  CJxString groupName;
  CJxString imageMenuName;
  bool selected = false;
};

ImageMenuSelection& imageMenuSelection()
{
  static ImageMenuSelection selection;
  return selection;
}

CJxString trimmed(const std::wstring& text) { return CJxString(QString::fromStdWString(text).trimmed()); }

bool startsWith(const CJxString& text, const CJxString& prefix)
{
  return text.str().compare(0, prefix.length(), prefix.str()) == 0;
}

// The leading mark of a name: a tilde, "!.", or nothing.
CJxString markOf(const CJxString& name)
{
  if (startsWith(name, kTilde))
    return kTilde;
  if (startsWith(name, kCheck))
    return kCheck;
  return CJxString();
}

// Leading digits as a number (0 without any), as _wtoi reads them.
int leadingNumber(const std::wstring& text) { return int(std::wcstol(text.c_str(), nullptr, 10)); }

void setName(CJxUIMenuItem* item, const CJxString& name)
{
  if (auto* impl = dynamic_cast<CJxUIMenuItemImpl*>(item))
    impl->SetMarkedName(name);
  else
    item->SetName(name);
}

// Applies the value of a G or P request to the entry.
int applyValue(CJxUIMenuItem* item, const CJxString& value, const CJxString& request, CJxString& result)
{
  const CJxString name = item->GetName();
  if (value.empty()) {
    // One mark only, both tested on the name as it was.
    const CJxString mark = markOf(name);
    if (!mark.empty())
      setName(item, CJxString(name.str().substr(mark.length())));
    return kRtNone;
  }
  if (startsWith(value, kTilde)) {
    setName(item, kTilde + name);
    return kRtNone;
  }
  if (startsWith(value, kCheck)) {
    setName(item, kCheck + name);
    return kRtNone;
  }
  if (value == CJxString(L"?")) {
    result = markOf(name);
    return kRtNormal;
  }
  if (value == CJxString(L"#?")) {
    const std::wstring& text = request.str();
    result = CJxString(text.substr(0, text.size() - 2)) + markOf(name);
    return kRtNormal;
  }
  return kRtNone;
}

// Whether the group has an image menu of that name, in any letter case.
bool hasImageMenu(CJxUIGroup* group, const CJxString& name)
{
  auto* impl = dynamic_cast<CJxUIGroupImpl*>(group);
  return impl && impl->GetImageItemsImpl()->Find(name) != nullptr;
}

class MenuCommands : public CJxMenuCommandHook {
public:
  int Menucmd(const CJxString& request, CJxString& result) override
  {
    CJxUIImpl* ui = CJxUIImpl::GetInstance();
    return ui ? ui->Menucmd(request, result) : kRtError;
  }
};

CJxMenuCommandHook* menuCommands()
{
  static MenuCommands commands;
  return CJxUIImpl::GetInstance() ? &commands : nullptr;
}

} // namespace

void JxRegisterMenuCommands() { CJxMenuCommandHook::SetProvider(&menuCommands); }

int CJxUIImpl::Menucmd(CJxString request, CJxString& result)
{
  const std::wstring& text = request.str();
  if (text.empty())
    return kRtNormal;
  const wchar_t form = text[0];
  const size_t equals = text.find(L'=');
  // The value of the I and M forms: the text after the equals sign.
  CJxString value = equals == std::wstring::npos ? CJxString() : CJxString(text.substr(equals + 1));
  int code = kRtNone;

  if (form == L'G' || form == L'P') {
    CJxUIMenuItem* entry = nullptr;
    const size_t dot = text.find(L'.');
    if (dot != std::wstring::npos) {
      const size_t eq = text.find(L'=', dot + 1);
      const std::wstring head = text.substr(1, dot - 1);
      const std::wstring id = eq == std::wstring::npos ? std::wstring() : text.substr(dot + 1, eq - dot - 1);
      value = eq == std::wstring::npos ? CJxString() : trimmed(text.substr(eq + 1));
      if (form == L'G')
        entry = FindGroupMenuEntry(trimmed(head), trimmed(id));
      else
        entry = FindWorkspaceMenuEntry(leadingNumber(head), leadingNumber(id));
    }
    if (entry && entry->IsAction())
      code = applyValue(entry, value, request, result);
  } else if (form == L'I') {
    const size_t dot = value.str().find(L'.');
    if (dot != std::wstring::npos) {
      ImageMenuSelection& selection = imageMenuSelection();
      selection.groupName = trimmed(value.str().substr(0, dot));
      selection.imageMenuName = trimmed(value.str().substr(dot + 1));
      if (!selection.groupName.empty() && !selection.imageMenuName.empty()) {
        CJxUIGroup* group = GetGroup(selection.groupName);
        selection.selected = group && hasImageMenu(group, selection.imageMenuName);
      }
    }
  } else if (form == L'M') {
    const size_t dollar = text.find(L'$');
    if (dollar != std::wstring::npos) {
      OdSmartPtr<OdResBuf> unused;
      CJxDIESELParser parser(ACTIVE_DOCUMENT(), true);
      result = parser.ParseString(CJxString(text.substr(dollar)), unused);
      code = result.empty() ? kRtError : kRtNormal;
    }
  }

  // Showing the selected image menu.
  const ImageMenuSelection& selection = imageMenuSelection();
  if (code != kRtNormal && selection.selected && value == CJxString(L"*")) {
    CJxUIGroup* group = GetGroup(selection.groupName);
    CJxSystemServices* services = GetJxSystemServices();
    if (group && services) {
      const QString base = QFileInfo(group->GetFileName().toQString()).completeBaseName();
      const QString macro =
          QStringLiteral("^C^CIMAGEMENU;%1;%2;").arg(base, selection.imageMenuName.toQString());
      services->SendStringToExecute(CJxString(macro), nullptr);
    }
  }
  return code;
}

CJxUIMenuItem* CJxUIImpl::FindGroupMenuEntry(const CJxString& groupName, const CJxString& id) const
{
  CJxUIGroup* group = GetGroup(groupName);
  CJxUIMenuItemCollection* menus = group ? group->GetMenus() : nullptr;
  if (!menus)
    return nullptr;
  const QString wanted = id.toQString();
  for (unsigned int i = 0; i < menus->GetCount(); ++i) {
    CJxUIMenuItem* item = menus->GetItem(i);
    CJxUIItemDefinition* definition = item ? item->GetDefinition() : nullptr;
    if (definition && definition->GetId().toQString().compare(wanted, Qt::CaseInsensitive) == 0)
      return item;
  }
  return nullptr;
}

CJxUIMenuItem* CJxUIImpl::FindWorkspaceMenuEntry(int menu, int entry) const
{
  CJxUIWorkspace* workspace = GetCurrentWorkspace();
  CJxUIMenuItemCollection* menus = workspace ? workspace->GetMenus() : nullptr;
  if (!menus || menu < 1 || unsigned(menu) > menus->GetCount())
    return nullptr;
  CJxUIMenuItem* parent = menus->GetItem(unsigned(menu - 1));
  CJxUIMenuItemCollection* children = parent ? parent->GetChildren() : nullptr;
  if (!children || entry < 1 || unsigned(entry) > children->GetCount())
    return nullptr;
  return children->GetItem(unsigned(entry - 1));
}
