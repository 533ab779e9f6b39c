// Context menus: what a right click in a drawing view opens (or sends as
// Enter), assembled from the context menus of the groups and the menus the
// add-ins register.
#include "CJxUIImpl.h"
#include "CJxCommandContextImpl.h"
#include "CJxCommandLine.h"
#include "CJxDocumentImpl.h"
#include "CJxMainSelectionSet.h"
#include "CJxMainWindowImpl.h"
#include "CJxMenuImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUserIOImpl.h"
#include "JxCommandVariables.h"
#include "JxSendCommand.h"
#include <CJxCommandToken.h>
#include <CJxConstraintUtils.h>
#include <CJxHitTestObjects.h>
#include <CJxKeywordsResolver.h>
#include <OdDbBlockReference.h>
#include <OdDbDatabase.h>
#include <OdDbDimension.h>
#include <OdDbViewport.h>
#include <OdEdCommand.h>
#include <OdRxClass.h>
#include <QCursor>

namespace {

// The bits as DisplayContextMenu reads them: 1 allows the default menu, 2 the edit menu over a
// selection, 4 the command menu at any prompt, 8 the command menu only at a prompt with keywords,
// where any other prompt gets an Enter. The 11 given here is 8 + 2 + 1.
int shortcutMenu() { return JxCommandVariables::GetInt(L"SHORTCUTMENU", 11); }

// A text of one semicolon through the macro parser: Enter.
void sendEnter(CJxDocument* document)
{
  CJxSystemServices::CJxExpressionParserData data;
  JxSendCommand(false, document, &data, 5005, L";", 5000);
}

CJxUIMenuItemImpl* asImpl(CJxUIMenuItem* item) { return dynamic_cast<CJxUIMenuItemImpl*>(item); }

} // namespace

void CJxUIImpl::AddUserDefaultContextMenu(CJxUIContext* context)
{
  if (context)
    m_userDefaultContextMenus.insert(context);
}

void CJxUIImpl::RemoveUserDefaultContextMenu(CJxUIContext* context) { m_userDefaultContextMenus.erase(context); }

// One context per name: registering a name again replaces the earlier context. The name keeps its
// case here, since CreateContextMenu compares without regard to case.
void CJxUIImpl::AddUserObjectContextMenu(const CJxString& name, CJxUIContext* context)
{
  if (context)
    m_userObjectContextMenus[name] = context;
}

// The name alone decides: whichever context is registered under it now goes, as the second
// argument is not looked at.
void CJxUIImpl::RemoveUserObjectContextMenu(const CJxString& name, CJxUIContext*)
{
  m_userObjectContextMenus.erase(name);
}

// Keys are kept in upper case, so adding "line" and removing "Line" meet at the same entry, LINE.
void CJxUIImpl::AddUserCommandContextMenu(const CJxString& name, CJxUIContext* context)
{
  if (context)
    m_userCommandContextMenus[CJxString(name.toQString().toUpper())] = context;
}

void CJxUIImpl::RemoveUserCommandContextMenu(const CJxString& name, CJxUIContext*)
{
  m_userCommandContextMenus.erase(CJxString(name.toQString().toUpper()));
}

// Builds a new root item and fills it from the groups first, then from the add-ins registered for
// this type. Returns null rather than an empty menu. The caller has to pass the root on or give it
// to DestroyMenuItem.
CJxUIMenuItemImpl* CJxUIImpl::CreateContextMenu(_MenuType type, const CJxString& objectName,
                                                const CJxString& commandName,
                                                const OdArray<OdDbObjectId>& ids) const
{
  CJxUIMenuItemImpl* root = asImpl(CreateMenuItem(type, objectName, commandName, CJxString()));
  if (!root)
    return nullptr;
  for (const auto& entry : m_groups) {
    const CJxUIMenuItemImpl* menu = entry.second->GetContextMenusImpl()->GetContextMenu(type, objectName, commandName);
    if (!menu)
      continue;
    const CJxUIMenuItemCollectionImpl* children = menu->GetChildrenImpl();
    for (unsigned int i = 0; i < children->GetCount(); ++i) {
      // Each group entry is copied into a new item, so the group's own menu stays whole for the
      // next right click and the built one can be destroyed freely.
      CJxUIMenuItemImpl* copy = asImpl(CreateMenuItem(type, objectName, commandName, CJxString()));
      *copy = *children->GetItemImpl(i);
      root->GetChildrenImpl()->Add(copy);
    }
  }
  // The add-ins' menus, each between separators.
  auto contribute = [&](CJxUIContext* context) {
    // A context may have nothing to offer for this selection; then no separators are added either.
    if (CJxUIMenuItem* item = context->GetMenuContext(objectName, ids)) {
      auto separator = [&]() {
        CJxUIMenuItem* s = CreateMenuItem(type, CJxString(), CJxString(), CJxString());
        s->SetToSeparator();
        return s;
      };
      root->GetChildrenImpl()->Add(separator());
      root->GetChildrenImpl()->Add(item);
      root->GetChildrenImpl()->Add(separator());
    }
    // Told in both cases, whether or not the context gave an item, and after its item is in the
    // root.
    context->OnUpdateMenu();
  };
  switch (type) {
  case kDefaultContext:
    for (CJxUIContext* context : m_userDefaultContextMenus)
      contribute(context);
    break;
  case kEditContext:
  case kObjectContext:
    // A scan instead of a find, because the keys keep the case they were registered with: an entry
    // "Line" serves the object name "LINE", and entries that differ only in case all contribute.
    for (const auto& entry : m_userObjectContextMenus)
      if (entry.first.toQString().compare(objectName.toQString(), Qt::CaseInsensitive) == 0)
        contribute(entry.second);
    break;
  case kCommandContext: {
    // The name is looked up as it comes, while the keys are in upper case, so the caller must pass
    // it in upper case.
    auto it = m_userCommandContextMenus.find(commandName);
    if (it != m_userCommandContextMenus.end())
      contribute(it->second);
    break;
  }
  default:
    break;
  }
  // Nobody contributed: the root is destroyed here because the caller gets only null. The cast is
  // needed as this method is const and DestroyMenuItem is not.
  if (root->GetChildrenImpl()->GetCount() == 0) {
    const_cast<CJxUIImpl*>(this)->DestroyMenuItem(root);
    return nullptr;
  }
  return root;
}

// Names the menu for a selection, starting from the common DXF name and replacing it with a more
// special one where the objects call for it. Empty when the selection is empty or has no common
// class.
CJxString CJxUIImpl::GetObjectContextName(OdDbDatabase* db, const OdArray<OdDbObjectId>& ids)
{
  OdRxClass* common = CJxHitTestObjects::CommonClass(ids);
  if (!common || ids.isEmpty())
    return CJxString();
  CJxString name = CJxHitTestObjects::CommonDxfName(ids);
  // A paper-space selection of viewports only (with the clip entities of
  // the non-rectangular ones) is the viewport menu's.
  OdResBufPtr tile = db ? db->getSysVar(OdString(L"TILEMODE")) : OdResBufPtr();
  if (!tile.isNull() && tile->getInt16() == 0) {
    // A plain viewport counts 1, a clipped one 2, for itself and its clip entity, which adds
    // nothing on its own. One plain and one clipped viewport with its clip entity give 1 + 2 = 3,
    // matching three ids. Any other object selected makes the sum fall short.
    int viewports = 0;
    for (unsigned int i = 0; i < ids.size(); ++i)
      if (OdDbViewportPtr viewport = OdDbViewport::cast(ids[i].openObject().get()))
        viewports += viewport->nonRectClipEntityId().isNull() ? 1 : 2;
    if (viewports == int(ids.size()))
      name = CJxString(OdDbViewport::desc()->dxfName());
  }
  if (common->isDerivedFrom(OdDbBlockReference::desc())) {
    // The first reference speaks for the whole selection; the others are not opened.
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(ids[0].openObject().get());
    if (reference.isNull())
      return name;
    if (CJxHitTestObjects::HasXData(*reference, CJxString(L"PE_CLOUD")))
      return CJxString(L"CLOUD");
    if (CJxHitTestObjects::BlockName(*reference) == CJxString(L"VNOTE") &&
        CJxHitTestObjects::HasXData(*reference, CJxString(L"FILE_ATTACHMENT")))
      return CJxString(L"VNOTE");
    // Order matters: attributes win over an external reference, and the dynamic check below comes
    // last, turning ATTBLOCKREF into ATTDYNBLOCK and any other name into DYNBLOCK.
    if (CJxHitTestObjects::HasAttributes(*reference))
      name = CJxString(L"ATTBLOCKREF");
    else if (CJxHitTestObjects::IsExternalReference(*reference))
      name = CJxString(L"XREF");
    if (!CJxHitTestObjects::DynamicBlockId(*reference).isNull())
      name = name == CJxString(L"ATTBLOCKREF") ? CJxString(L"ATTDYNBLOCK") : CJxString(L"DYNBLOCK");
  }
  if (common->isDerivedFrom(OdDbDimension::desc())) {
    // Dimensions as constraints, when a module gave the utilities.
    CJxConstraintUtils* utils = GetConstraintUtils();
    if (!utils)
      return name;
    if (ids.size() == 1) {
      OdDbEntityPtr dimension = OdDbEntity::cast(ids[0].openObject().get());
      if (!dimension.isNull() && utils->IsConstrainedDimension(dimension))
        name = utils->IsDerivedConstraint(dimension) ? CJxString(L"DIMENSIONCONSTRAINEDDERIVED")
                                                     : CJxString(L"DIMENSIONCONSTRAINED");
      return name;
    }
    // One dimension that is no constraint is enough to keep the common name for all of them.
    for (unsigned int i = 0; i < ids.size(); ++i) {
      OdDbDimensionPtr dimension = OdDbDimension::cast(ids[i].openObject().get());
      if (dimension.isNull() || !utils->IsConstrainedDimension(dimension))
        return name;
    }
    return CJxString(L"DIMENSIONCONSTRAINEDMULTIPLE");
  }
  return name;
}

// True when the click was used, by a menu shown or an Enter sent; false when nothing was done. A
// running command or LISP comes first, then a selection, then the idle state.
bool CJxUIImpl::DisplayContextMenu()
{
  const int menuBits = shortcutMenu();
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  CJxDocumentImpl* document = dynamic_cast<CJxDocumentImpl*>(ACTIVE_DOCUMENT());
  if (!window || !document)
    return false;
  CJxString commandName;
  bool commandFlag = false;
  const CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document);
  if (const CJxCommandToken* token = context ? context->GetActiveCommandToken() : nullptr)
    if (const OdEdCommand* command = token->GetCommand()) {
      commandName = CJxString(command->globalName());
      commandFlag = (command->flags() & 0x10000000) != 0;
    }
  CJxUIMenuItemImpl* menu = nullptr;
  if (document->IsInsideCommand() || (context && context->IsLISPActive())) {
    // Bit 8 is asked before bit 4, so with both set a prompt without keywords still gets an Enter.
    // With neither bit, only a command carrying the flag read above opens a menu.
    if (menuBits & 8) {
      CJxUserIOImpl* io = document->GetJxUserIOImpl();
      if (!io || CJxKeywordsResolver::GetKeywordsFromPrompt(io->GetCurrentPrompt(), false).empty()) {
        sendEnter(document);
        return true;
      }
    } else if (!(menuBits & 4) && !commandFlag) {
      return false;
    }
    menu = CreateContextMenu(kCommandContext, CJxString(), commandName, OdArray<OdDbObjectId>());
  } else if (CJxMainSelectionSet* selection = document->GetJxMainSelectionSet();
             selection && selection->GetLength() > 0) {
    if (!(menuBits & 2))
      return false;
    const OdArray<OdDbObjectId> ids = selection->GetIdArray();
    menu = CreateContextMenu(kEditContext, CJxString(), CJxString(), ids);
    // The edit menu is the base: without it the object menu is not tried.
    if (!menu)
      return false;
    if (CJxHitTestObjects::CommonClass(ids)) {
      const CJxString kind = GetObjectContextName(document->GetJxDatabase(), ids);
      if (CJxUIMenuItemImpl* objects = CreateContextMenu(kObjectContext, kind, CJxString(), ids)) {
        CJxUIMenuItem* separator = CreateMenuItem(kMenuItem, CJxString(), CJxString(), CJxString());
        separator->SetToSeparator();
        menu->GetChildrenImpl()->Add(separator);
        CJxUIMenuItemCollectionImpl* children = objects->GetChildrenImpl();
        // The entries are moved, not copied: each leaves the front of the old collection before it
        // joins the menu, which keeps their order and leaves only an empty root to destroy.
        while (children->GetCount() > 0) {
          CJxUIMenuItemImpl* child = children->GetItemImpl(0);
          children->Remove(child);
          menu->GetChildrenImpl()->Add(child);
        }
        DestroyMenuItem(objects);
      }
    }
  } else {
    CJxCommandLine* line = window->GetCommandLine();
    // Text already typed is entered by the click, and this is asked before bit 1, so it works with
    // the default menu turned off too.
    if (line && !line->GetUserInput().empty()) {
      sendEnter(document);
      return true;
    }
    if (!(menuBits & 1))
      return false;
    menu = CreateContextMenu(kDefaultContext, CJxString(), CJxString(), OdArray<OdDbObjectId>());
  }
  if (!menu)
    return false;
  if (menu->IsObsolete()) {
    DestroyMenuItem(menu);
    return false;
  }
  auto* popup = new CJxMenuImpl(menu, window, true);
  // Gone once it has closed and what was chosen has run.
  QObject::connect(popup, &QMenu::aboutToHide, popup, &QObject::deleteLater);
  // Returns at once, without waiting for a choice, which is why the popup lives on the heap and
  // the menu is not destroyed here.
  popup->popup(QCursor::pos());
  return true;
}
