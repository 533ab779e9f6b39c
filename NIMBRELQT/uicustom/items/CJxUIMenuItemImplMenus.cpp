// The menu item in the main window's menus: the entries it adds each time a
// menu is shown, the lists of special definitions, the shortcut text and the
// menu kinds of Qt menus.
#include <cwctype>
#include "CJxDocumentImpl.h"
#include "CJxKeywordAction.h"
#include "CJxMenuImpl.h"
#include "CJxOpenedDocumentAction.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxRecentFileAction.h"
#include "CJxRecentFilesImpl.h"
#include "CJxRecentInputAction.h"
#include "CJxToolbarAction.h"
#include "CJxUIAcceleratorsCollectionImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIItemDefinitionImpl.h"
#include "CJxUIMenuItemImpl.h"
#include "CJxUIMenuMac.h"
#include "CJxUIMenuMacNative.h"
#include "CJxUIModelHook.h"
#include "JxMenuLabel.h"
#include "JxUIManager.h"
#include "QMenuIconCheckedStyle.h"
#include <CJxDatabase.h>
#include <CJxDockWidget.h>
#include <CJxDocumentManager.h>
#include <CJxFileData.h>
#include <CJxMainFrame.h>
#include <CJxSystemServices.h>
#include <CJxUtils.h>
#include <CJxUIToolbarItem.h>
#include <CJxUIToolbarItemCollection.h>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QPainter>
#include <QPixmap>
#include <memory>

namespace {

// Whether the text is the name, ignoring case, without copying either
// (entries are made anew at every showing of a menu).
bool sameNoCase(const CJxString& text, const wchar_t* name)
{
  const std::wstring& s = text.str();
  // The loop stops at the shorter text, so both must be at their end to be equal: "ID_QUITX"
  // against "ID_QUIT" stops at 7 with one character left and is false.
  size_t i = 0;
  for (; i < s.size() && name[i]; ++i)
    if (std::towupper(wint_t(s[i])) != std::towupper(wint_t(name[i])))
      return false;
  return i == s.size() && !name[i];
}

// The context string is the key under which Qt finds the translations; texts translated under it
// are lost if it changes.
QString tr(const char* text) { return QCoreApplication::translate("CJxUIMenuItemImpl", text); }

CJxUIItemDefinitionImpl* definitionImpl(CJxUIItemDefinition* definition)
{
  return dynamic_cast<CJxUIItemDefinitionImpl*>(definition);
}

CJxDocumentManager* documents()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxDocumentManager() : nullptr;
}

bool menusDisabled() { return CJxUIMenuMac::instance()->areMenusDisabled(); }

// The icon of a ticked entry: the icon in a frame of the menu's text colour,
// with the style that gives the menu room for it.
void frameCheckedIcon(QAction* action, QMenu* menu)
{
  const int side = menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu);
  const QPixmap icon = action->icon().pixmap(QSize(side, side), QIcon::Normal, QIcon::Off);
  const int w = icon.width(), h = icon.height();
  // Three pixels are added on each side: a 16 by 16 icon gives a 22 by 22 picture with the icon at
  // 3 to 18. The rectangle ends at 20, and as Qt draws its right and bottom lines one pixel
  // further out, the frame lies on pixels 0 and 21 with two clear pixels before the icon.
  QPixmap framed(w + 6, h + 6);
  framed.fill(Qt::transparent);
  {
    // The painter lives in its own block so that painting has ended before the pixmap goes into
    // the icon.
    QPainter painter(&framed);
    painter.drawPixmap(QPointF(3.0, 3.0), icon);
    painter.setPen(menu->palette().color(QPalette::Text));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(w + 4, h + 4)));
  }
  QIcon result;
  result.addPixmap(framed, QIcon::Normal, QIcon::Off);
  action->setIcon(result);
  const QSize size(w + 6, h + 6);
  // The menu's own style object, found among its children: a style sheet
  // of a window above wraps it, so the menu's style() is not it.
  auto* current = menu->findChild<QMenuIconCheckedStyle*>(QString(), Qt::FindDirectChildrenOnly);
  // Several ticked entries of one size share the style; a new one is made only when the size
  // changes.
  if (!current || current->GetIconSize() != size) {
    // Owned by the menu; one at a time, for the size shown now.
    auto* style = new QMenuIconCheckedStyle(size);
    style->setParent(menu);
    menu->setStyle(style);
    // The old style is deleted only after the menu has the new one, so the menu never points to a
    // deleted style.
    delete current;
  }
}

} // namespace

bool CJxUIMenuItemImpl::CreateSubMenu(CJxMenuImpl* menu)
{
  if (IsObsolete() || !menu)
    return false;
  CJxString text;
  bool disabled = false, checked = false;
  // Children come before everything else: an item that has them is shown as a nested menu, and its
  // definition, if any, gives only the icon.
  if (m_children.GetCount() > 0) {
    SplitMenuModifiers(JxEvaluateMenuLabel(m_name), text, disabled, checked);
    // Owned by the menu that shows it; it is made anew at every showing.
    auto* sub = new CJxMenuImpl(this, menu, false);
    if (m_definition)
      sub->setIcon(m_definition->GetSmallIcon());
    sub->setTitle(text.toQString());
    // With a drawing open the tilde stands as it is. Without one, a single direct child whose
    // definition needs no drawing is enough to enable the menu; children without a definition do
    // not count.
    if (disabled && !ACTIVE_DOCUMENT()) {
      // Without a drawing, a menu that offers a command that needs none
      // stays open.
      for (unsigned int i = 0; i < m_children.GetCount() && disabled; ++i)
        if (auto* child = definitionImpl(m_children.GetItemImpl(i)->GetDefinition()))
          disabled = child->IsDocumentRequired();
    }
    sub->setEnabled(!disabled);
    menu->addMenu(sub);
    return true;
  }
  // This must come before the definition test, which would answer false for a separator.
  if (IsSeparator()) {
    menu->addSeparator();
    return true;
  }
  CJxUIItemDefinitionImpl* definition = definitionImpl(m_definition);
  if (!definition)
    return false;
  const CJxString id = definition->GetId();
  // The next three ids stand for whole lists, so the item's own name and marks are not used for
  // them.
  if (id == L"menu_MOD") {
    AddOpenedDrawings(menu);
    return true;
  }
  if (id == L"menu_MRU") {
    AddRecentFiles(menu);
    return true;
  }
  if (id == L"menu_MTW") {
    AddToolWidgets(menu);
    return true;
  }
  if (id == L"ID_REPEAT") {
    auto* document = dynamic_cast<CJxDocumentImpl*>(ACTIVE_DOCUMENT());
    CJxString name = document ? document->GetLastCommandName(false) : CJxString();
    QAction* action = definition->CreateMenuAction();
    action->setParent(menu);
    // With no drawing or no earlier command the entry offers help and shows "_HELP" itself.
    // Otherwise a last command "line" gives the text "Repeat LINE" and the command "LINE ".
    if (name.empty()) {
      name = CJxString(L"_HELP");
      action->setText(name.toQString());
    } else {
      name = name.upper();
      action->setText(tr("Repeat ") + name.toQString());
    }
    // This changes the definition itself and not just the action, so each showing of the entry
    // sets the command anew.
    definition->SetCommand(name + CJxString(L" "));
    action->setEnabled(!menusDisabled());
    menu->addAction(action);
    return true;
  }
  if (id == L"ID_TOOLBAR") {
    auto* action = new CJxToolbarAction(m_name, definition->GetDescription());
    action->setParent(menu);
    action->setEnabled(!menusDisabled());
    menu->addAction(action);
    CJxUIModelHook* ui = CJxUIModelHook::Get();
    CJxUIGroupImpl* startUp = ui ? ui->GetNoDocumentGroup() : nullptr;
    CJxUIToolbarItemCollection* toolbars = startUp ? startUp->GetToolbars() : nullptr;
    // The entry is already in the menu here; without a start-up toolbar it stays there, unticked
    // and unconnected.
    if (!toolbars || !toolbars->GetItem(0))
      return true;
    action->setChecked(toolbars->GetItem(0)->IsVisible());
    CJxDocumentManager* manager = documents();
    // The entry works only while no drawing is open. With one open it is shown unticked, and
    // triggering it does not reach OnTriggered.
    if (manager && manager->GetDocumentCount() != 0)
      action->setChecked(false);
    else
      QObject::connect(action, &QAction::triggered, action, &CJxToolbarAction::OnTriggered);
    return true;
  }
  // About, Preferences and Quit belong to the application menu where the
  // desktop has one (it places them by their roles): the other menus leave
  // them out, but for the preferences in the default context menu. Where
  // there is none, they are the menus' own entries and do what the
  // application menu's would.
  const bool quit = sameNoCase(id, L"ID_QUIT"), about = sameNoCase(id, L"ID_ABOUT");
  const bool preferences = sameNoCase(id, L"ID_PREFERENCE");
  if (quit || about || (preferences && menu->GetType() != CJxUI::kDefaultContext)) {
    // True although nothing was added: the item is dealt with, not refused.
    if (CJxUIMenuMacNative::instance()->hasApplicationMenu())
      return true;
    SplitMenuModifiers(JxEvaluateMenuLabel(m_name), text, disabled, checked);
    const CJxString keys = GetKeySequence();
    if (!keys.empty())
      text += CJxString(L"\t") + keys;
    auto* action = new QAction(text.toQString(), menu);
    action->setStatusTip(definition->GetDescription().toQString());
    if (!definition->GetSmallIcon().isNull())
      action->setIcon(definition->GetSmallIcon());
    // No test for an open drawing here, unlike for ordinary entries: these three act on the
    // application.
    action->setEnabled(!disabled && !menusDisabled());
    CJxUIMenuMac* shell = CJxUIMenuMac::instance();
    // The receiver is the shared menu object, so the connection does not depend on this item; it
    // ends with the action, which the menu owns.
    QObject::connect(action, &QAction::triggered, shell,
                     quit ? &CJxUIMenuMac::triggerQuit : about ? &CJxUIMenuMac::triggerAbout
                                                               : &CJxUIMenuMac::triggerPreferences);
    menu->addAction(action);
    return true;
  }

  SplitMenuModifiers(JxEvaluateMenuLabel(m_name), text, disabled, checked);
  // Qt shows what follows a tab in the shortcut column. The key is only displayed this way: "Line"
  // with Ctrl+L becomes "Line", a tab and "Ctrl+L", and no shortcut is set on the action here.
  const CJxString keys = GetKeySequence();
  if (!keys.empty())
    text += CJxString(L"\t") + keys;
  // The menu clears its entries before every showing; they go with it.
  QAction* action = definition->CreateMenuAction(menu);
  action->setText(text.toQString());
  // The action is only ever disabled here; when no reason applies it keeps the state
  // CreateMenuAction gave it.
  if (disabled || (definition->IsDocumentRequired() && !ACTIVE_DOCUMENT()) || menusDisabled())
    action->setEnabled(false);
  // An entry without an icon gets a normal check mark. One with an icon keeps it and shows the
  // tick as a frame around it, without becoming checkable.
  if (checked) {
    if (action->icon().isNull()) {
      action->setIcon(QIcon());
      action->setCheckable(true);
      action->setChecked(true);
    } else {
      frameCheckedIcon(action, menu);
    }
  }
  menu->addAction(action);
  return true;
}

void CJxUIMenuItemImpl::AddOpenedDrawings(QMenu* menu)
{
  CJxDocumentManager* manager = documents();
  menu->addSeparator();
  if (!manager)
    return;
  CJxDocument* active = manager->GetActiveDocument();
  int n = 1;
  for (CJxDocumentIteratorPtr it = manager->CreateDocumentIterator(); !it->Done(); it->Step(), ++n) {
    CJxDocument* document = it->Document();
    CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
    if (!database)
      return;
    CJxFileData* file = database->GetFileData();
    // Only the number goes through the format; the file name is appended afterwards, so a percent
    // sign in it is harmless. The ampersand makes the first digit the access key: drawing 2 reads
    // "&2 " and its name, while 10 to 19 share the key 1.
    QString label = QString::asprintf("&%i ", n) + (file ? file->GetFileName().toQString() : QString());
    if (file && file->IsReadOnly())
      label += tr(" - Read Only");
    auto* action = new CJxOpenedDocumentAction(CJxString(label), document);
    action->setParent(menu);
    // Only the active drawing's entry is made checkable, so the others show no empty check box.
    if (document == active) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    action->setEnabled(!menusDisabled());
    menu->addAction(action);
  }
  menu->addSeparator();
}

void CJxUIMenuItemImpl::AddRecentFiles(QMenu* menu)
{
  CJxProfileImpl* fixed = CJxProfileManagerImpl::GetServicesFixedProfile();
  CJxRecentFilesImpl* recent = fixed ? fixed->GetRecentFilesImpl() : nullptr;
  menu->addSeparator();
  if (recent) {
    int n = 1;
    for (const CJxString& name : recent->GetFileNames()) {
      // The label shows the path with the platform's separators, while the action gets the name as
      // it is stored.
      const QString label = QString::asprintf("&%i ", n++) + QDir::toNativeSeparators(name.toQString());
      auto* action = new CJxRecentFileAction(CJxString(label), name);
      action->setParent(menu);
      action->setEnabled(!menusDisabled());
      menu->addAction(action);
    }
  }
  // Both separators are added even when there are no files; by default QMenu folds neighbouring
  // separators into one.
  menu->addSeparator();
}

void CJxUIMenuItemImpl::AddToolWidgets(QMenu* menu)
{
  CJxMainFrame* window = JxGetMainFrame();
  if (!window)
    return;
  for (CJxDockWidget* dock : window->GetDockWidgetList())
    if (auto* widget = qobject_cast<QDockWidget*>(dock ? dock->GetQWidget() : nullptr)) {
      // This action belongs to the dock widget and is not given to the menu as a child, so
      // clearing the menu does not delete it. The enabled state set here also shows wherever else
      // the same action is used.
      QAction* toggle = widget->toggleViewAction();
      toggle->setEnabled(!menusDisabled());
      menu->addAction(toggle);
    }
}

void CJxUIMenuItemImpl::AddRecentInput(const QString& title, QMenu* menu)
{
  auto* document = dynamic_cast<CJxDocumentImpl*>(ACTIVE_DOCUMENT());
  CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
  if (!document || !database || !menu)
    return;
  // The look goes back through the history and then puts Up and Down back
  // where they stood.
  CJxCommandsHistoryImpl::ParamHistory& history = document->GetWalkedHistory();
  const size_t cursor = history.GetCursor();
  // The point is copied, not just its address kept, because walking back through the history can
  // replace it.
  std::unique_ptr<OdGePoint3d> point(document->GetRecalledPoint() ? new OdGePoint3d(*document->GetRecalledPoint())
                                                                  : nullptr);
  // Each call goes one step further back and returns the entry as text in the drawing's units, or
  // an empty text when there is no entry.
  auto previous = [&]() {
    CJxString text;
    OdResBufPtr entry = document->GetPrevHistory(false);
    if (!entry.isNull())
      CJxUtils::ConvertToString(entry, text, database->GetUnitsFormatter());
    return text;
  };
  QStringList texts;
  CJxString text = previous();
  if (!text.empty()) {
    for (int i = 0; i < 10; ++i) {
      if (!texts.contains(text.toQString()))
        texts << text.toQString();
      text = previous();
    }
  }
  // Position and point are put back before the test for an empty list, so they are restored on
  // that way out as well.
  history.SetCursor(cursor);
  document->SetRecalledPoint(point.get());
  if (texts.isEmpty())
    return;
  QMenu* sub = menu->addMenu(title);
  for (const QString& entry : texts) {
    auto* action = new CJxRecentInputAction(CJxString(entry));
    action->setParent(sub);
    sub->addAction(action);
  }
}

CJxString CJxUIMenuItemImpl::GetKeySequence()
{
  CJxUIModelHook* ui = CJxUIModelHook::Get();
  if (!ui || !m_definition)
    return CJxString();
  QKeySequence keys;
  bool found = false;
  // With a drawing open the groups are searched in the iterator's order and the first that has a
  // key for the definition wins. Without one, only the start-up group's keys count.
  if (ACTIVE_DOCUMENT()) {
    std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator(false));
    for (; !groups->Done() && !found; groups->Next())
      if (auto* group = dynamic_cast<CJxUIGroupImpl*>(groups->GetItem()))
        found = group->GetAcceleratorsImpl()->ResolveDefinition(m_definition, keys);
  } else if (CJxUIGroupImpl* startUp = ui->GetNoDocumentGroup()) {
    found = startUp->GetAcceleratorsImpl()->ResolveDefinition(m_definition, keys);
  }
  // Native text is meant for display: Ctrl+S reads "Ctrl+S" on Windows and uses the command symbol
  // on macOS.
  return found ? CJxString(keys.toString(QKeySequence::NativeText)) : CJxString();
}

bool CJxUIMenuItemImpl::CreateOnSubMenuMacShadow(QMenu*)
{
  // False means that the item is no entry with a definition. Every other item gives true, even
  // when its id has no counterpart in the application menu and nothing is changed.
  if (IsObsolete() || m_children.GetCount() > 0 || IsSeparator())
    return false;
  CJxUIItemDefinitionImpl* definition = definitionImpl(m_definition);
  if (!definition)
    return false;
  const CJxString id = definition->GetId();
  CJxUIMenuMac::enumLinkedAction which;
  if (sameNoCase(id, L"ID_PREFERENCE"))
    which = CJxUIMenuMac::kPreferences;
  else if (sameNoCase(id, L"ID_QUIT"))
    which = CJxUIMenuMac::kQuit;
  else if (sameNoCase(id, L"ID_ABOUT"))
    which = CJxUIMenuMac::kAbout;
  else
    return true;
  // The action is looked up, not made: text and marks go onto the one the application menu already
  // shows, and no entry is added to a menu.
  QAction* action = CJxUIMenuMac::instance()->getAction(which);
  if (!action)
    return true;
  CJxString text;
  bool disabled = false, checked = false;
  SplitMenuModifiers(JxEvaluateMenuLabel(m_name), text, disabled, checked);
  const CJxString keys = GetKeySequence();
  if (!keys.empty())
    text += CJxString(L"\t") + keys;
  action->setText(text.toQString());
  if (disabled || (definition->IsDocumentRequired() && !ACTIVE_DOCUMENT()))
    action->setEnabled(false);
  if (checked) {
    action->setIcon(QIcon());
    action->setCheckable(true);
    action->setChecked(true);
  }
  return true;
}

CJxUI::_MenuType CJxUIMenuItemImpl::GetActionType(const QAction* action, CJxString& dxfName, CJxString& command)
{
  const QMenu* menu = action ? action->menu() : nullptr;
  if (!menu)
    return CJxUI::kMenuItem;
  const QString name = menu->objectName();
  // This test comes first and looks anywhere in the name, so a name containing "_main" is a main
  // menu whatever else it contains.
  if (name.contains(QLatin1String("_main")))
    return CJxUI::kMainMenu;
  if (name == QLatin1String("menu_Default_context"))
    return CJxUI::kDefaultContext;
  if (name == QLatin1String("menu_EditDefault_context"))
    return CJxUI::kEditContext;
  if (name == QLatin1String("menu_CommandDefault_context"))
    return CJxUI::kCommandContext;
  const QString object = QStringLiteral("menu_object_context_");
  int at = name.indexOf(object);
  if (at >= 0) {
    // The rest after the prefix is the class name: "menu_object_context_LINE" is found at 0, the
    // prefix has 20 characters, and "LINE" remains. The command parameter is left untouched.
    dxfName = CJxString(name.mid(at + object.size()));
    return CJxUI::kObjectContext;
  }
  const QString commandPrefix = QStringLiteral("menu_command_context_");
  at = name.indexOf(commandPrefix);
  if (at >= 0) {
    // The same for a command menu: "menu_command_context_MOVE" gives "MOVE", and the class name is
    // left as the caller passed it.
    command = CJxString(name.mid(at + commandPrefix.size()));
    return CJxUI::kCommandNameContext;
  }
  // Any other name, an empty one included, is kind 0 with both texts unchanged, so a caller should
  // pass them in empty.
  return CJxUI::kMenuItem;
}
