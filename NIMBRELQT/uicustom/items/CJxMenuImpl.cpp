/*
 * Fills a popup menu from an item of the user-interface model at the moment it is shown. The
 * constructor connects the menu's own signals to the slots; OnShow empties the menu, lets the
 * child items add their entries through CreateSubMenu, and puts in recent input and prompt
 * keywords where the menu type and the variables ask for them. Hovering, hiding and mouse moves
 * end in showStatus. The item may be null, and the menu then has no title and stays empty.
 */
#include "CJxMenuImpl.h"
#include "CJxCommandContextImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIMenuMacNative.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIModelHook.h"
#include "JxCommandVariables.h"
#include <CJxDocumentManager.h>
#include <CJxHostAppServices.h>
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Null when there are no services or the host object is of another type, so callers have to check.
CJxHostAppServices* hostServices()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
}

void showStatus(const QString& text)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  if (CJxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr)
    bar->SetText(CJxString(text), true);
}

bool isContextMenu(CJxUI::_MenuType type)
{
  return type == CJxUI::kDefaultContext || type == CJxUI::kEditContext || type == CJxUI::kCommandContext ||
         type == CJxUI::kCommandNameContext;
}

// The active drawing runs a command or LISP: a command menu offers the
// prompt's keywords then.
bool insideCommand()
{
  auto* document = dynamic_cast<CJxDocumentImpl*>(ACTIVE_DOCUMENT());
  if (!document)
    return false;
  const CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document);
  // The context may be missing; the document's own state then decides alone.
  return document->IsInsideCommand() || (context && context->IsLISPActive());
}

} // namespace

CJxMenuImpl::CJxMenuImpl(CJxUIMenuItemImpl* item, QWidget* parent, bool ownsItem)
  : CJxMenu(item ? item->GetName().toQString() : QString(), parent), m_ownsItem(ownsItem), m_item(item)
{
  connect(this, &QMenu::aboutToShow, this, &CJxMenuImpl::OnShow);
  connect(this, &QMenu::aboutToHide, this, &CJxMenuImpl::OnHide);
  connect(this, &QMenu::hovered, this, &CJxMenuImpl::OnHover);
}

CJxMenuImpl::~CJxMenuImpl()
{
  // Without ownership the item must outlive the menu, which reads it again at each showing.
  if (m_ownsItem)
    delete m_item;
}

CJxUI::_MenuType CJxMenuImpl::GetType() const { return m_item ? m_item->GetType() : CJxUI::kMenuItem; }

void CJxMenuImpl::OnShow()
{
  // QMenu::clear deletes the actions this menu owns, among them the keywords given to it as their
  // parent below.
  clear();
  // The nested menus of the last showing go with their entries.
  for (CJxMenuImpl* sub : findChildren<CJxMenuImpl*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Detached at once, so the next search does not find it again, but deleted only from the event
    // loop, in case one of its own functions is still running.
    sub->setParent(nullptr);
    sub->deleteLater();
  }
  if (!m_item)
    return;
  CJxHostAppServices* host = hostServices();
  const CJxUI::_MenuType type = m_item->GetType();
  // What was typed lately, in the context menus, where the history mode
  // asks for it: before the first separator, else at the end.
  bool recentInput = isContextMenu(type) && (JxCommandVariables::GetInt(L"INPUTHISTORYMODE", 15) & 7);
  const QString recentTitle = QCoreApplication::translate("CJxUIMenuItemImpl", "Recent Input");
  // The manager of the services tells its UI reactors.
  CJxUIModelHook* ui = dynamic_cast<CJxUIModelHook*>(GetJxSystemServices() ? GetJxSystemServices()->GetJxUI() : nullptr);
  // Told before the children are read, so a change a reactor makes to them shows in this very
  // showing.
  if (ui)
    ui->Fire_OnSubMenuAboutToShow(m_item);
  // Without a host the bit counts as not set, and the three window entries stay.
  const bool hideArrangement = host && (host->getDEBUGMODE() & 0x400000);
  CJxUIMenuItemCollectionImpl* children = m_item->GetChildrenImpl();
  for (unsigned int i = 0; i < children->GetCount(); ++i) {
    CJxUIMenuItemImpl* child = children->GetItemImpl(i);
    const CJxString id = child->GetDefinition() ? child->GetDefinition()->GetId() : CJxString();
    if (hideArrangement && (id.equalNoCase(CJxString(L"ID_WINDOWS_CASCADE")) ||
                            id.equalNoCase(CJxString(L"ID_WINDOWS_TILE_HORZ")) ||
                            id.equalNoCase(CJxString(L"ID_WINDOWS_TILE_VERT"))))
      continue;
    if (child->IsObsolete())
      continue;
    // Clearing the flag keeps the block to one place; if no separator comes, the check after the
    // loop adds it. Hidden and obsolete children were skipped above, so an obsolete separator does
    // not count.
    if (recentInput && child->IsSeparator()) {
      CJxUIMenuItemImpl::AddRecentInput(recentTitle, this);
      recentInput = false;
    }
    child->CreateSubMenu(this);
  }
  if (recentInput)
    CJxUIMenuItemImpl::AddRecentInput(recentTitle, this);
  // The options of the waiting prompt, as the command menus offer them.
  if ((type == CJxUI::kCommandContext || type == CJxUI::kCommandNameContext) && ui && insideCommand() &&
      (JxCommandVariables::GetInt(L"SHORTCUTMENU", 11) & (8 | 4))) {
    // Either bit is enough: 11 & 12 is 8 and lets the keywords in, while 3 & 12 is 0 and leaves
    // them out.
    addSeparator();
    QList<QAction*> keywords;
    ui->AddPromptKeywords(keywords);
    for (QAction* keyword : keywords) {
      // addAction does not take ownership. Without this parent the clear() of the next showing
      // would not delete the actions, and they would pile up.
      keyword->setParent(this);
      addAction(keyword);
    }
  }
  if (m_item->GetUID() == L"ID_MnHelp") {
    m_helpMenuTitle = m_item->GetName().toQString();
    // Runs once control is back in the event loop, after this slot has returned; the title waits
    // in a member because the slot takes no argument.
    QTimer::singleShot(1, this, &CJxMenuImpl::setHelpMenu);
  }
}

void CJxMenuImpl::OnHide() { showStatus(QString()); }

void CJxMenuImpl::OnHover(QAction* action) { showStatus(action ? action->statusTip() : QString()); }

void CJxMenuImpl::mouseMoveEvent(QMouseEvent* event)
{
  QAction* action = actionAt(event->pos());
  // No entry with a tip is under the mouse here, so the text of the last one is cleared.
  if (!action || action->isSeparator())
    showStatus(QString());
  // The base class must still get the event, since it tracks the highlighted entry from it.
  QMenu::mouseMoveEvent(event);
}

void CJxMenuImpl::setHelpMenu() { CJxUIMenuMacNative::instance()->setHelpMenu(m_helpMenuTitle); }
