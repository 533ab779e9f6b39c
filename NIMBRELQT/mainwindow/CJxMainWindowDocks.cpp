// The main window's palettes and toolbars: docks made by name, taken out
// and listed, the context menu of the dock and toolbar areas with its
// commands, and where a new toolbar widget goes.
#include "CJxDockWidgetImpl.h"
#include "CJxDocumentWindowManager.h"
#include "CJxMainWindowImpl.h"
#include "CJxToolBarImpl.h"
#include "CJxUIImpl.h"
#include "CJxUIGroupImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "JxSendCommand.h"
#include <CJxDocumentManager.h>
#include <CJxHostAppServices.h>
#include <CJxMenu.h>
#include <CJxSystemServices.h>
#include <CJxUIGroup.h>
#include <CJxUIToolbarItemCollection.h>
#include <QAction>
#include <QCoreApplication>
#include <QLayout>
#include <QVariant>
#include <algorithm>
#include <map>
#include <memory>

namespace {

// The lock setting as bits: 1 for docked toolbars, 4 for floating ones. Without services or host
// it is 0, which reads as nothing locked.
short lockUI()
{
  CJxSystemServices* services = GetJxSystemServices();
  auto* host = services ? dynamic_cast<CJxHostAppServices*>(services->GetHostAppServices()) : nullptr;
  return host ? host->getLOCKUI() : 0;
}

unsigned documentCount()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  return documents ? documents->GetDocumentCount() : 0;
}

} // namespace

// Object names identify palettes. If a dock of that name is listed, it gets the new content, title
// and allowed areas and keeps its size; the area, limits, size and visibility passed in are then
// ignored. Otherwise a dock is made, filled, limited, placed and only then shown. Returns the
// dock's widget, not the one passed in, or null when a new dock would have no content.
QWidget* CJxMainWindowImpl::AddDockableWidget(QWidget* widget, int area, int allowedAreas, const CJxString& title,
                                              const CJxString& objectName, int minWidth, int minHeight, int maxWidth,
                                              int maxHeight, int width, int height, bool visible)
{
  // The message only informs; the call goes on with the empty name.
  if (objectName.empty())
    if (CJxSystemServices* services = GetJxSystemServices())
      services->MessageBox(CJxString(tr("Object name is empty for %1 Docking Widget").arg(title.toQString())),
                           CJxString(QCoreApplication::applicationName()), 48);
  const std::vector<CJxDockWidget*> docks = GetDockWidgetList();
  for (CJxDockWidget* existing : docks) {
    if (existing->GetObjectName() != objectName)
      continue;
    auto* dock = dynamic_cast<CJxDockWidgetImpl*>(existing);
    if (!dock)
      continue;
    // A null widget gets as far as this for a known name; it is refused only where a new dock
    // would be made.
    dock->SetInternalWidget(widget);
    dock->GetQWidget()->setWindowTitle(title.toQString());
    if (auto* qdock = qobject_cast<QDockWidget*>(dock->GetQWidget()))
      qdock->setAllowedAreas(Qt::DockWidgetAreas(allowedAreas));
    dock->Resize(dock->GetQWidget()->width(), dock->GetQWidget()->height());
    return dock->GetQWidget();
  }
  if (!widget)
    return nullptr;

  CJxDockWidgetImpl* dock = nullptr;
  // In top-level mode a palette is a tool window of its own, otherwise a dock of this window. The
  // QDockWidget casts further down keep the docking steps to docks.
  if (m_documentWindowManager->IsTopLevelMode()) {
    auto* mac = new CJxDockWidgetMac(this);
    mac->setWindowFlags(Qt::Tool);
    mac->setWindowFlags(mac->windowFlags() | Qt::CustomizeWindowHint);
    dock = mac;
  } else {
    dock = new CJxDockWidgetWin(this);
  }
  QWidget* dockWidget = dock->GetQWidget();
  dock->SetObjectName(objectName);
  dockWidget->setWindowTitle(title.toQString());
  // Stays hidden until size, place and profile are settled; the end of the method decides whether
  // it shows.
  dockWidget->hide();

  widget->setAttribute(Qt::WA_LayoutUsesWidgetRect);
  // With this policy the content's size hint has no say, so the dock can take whatever size the
  // user or the profile gives it.
  widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  dock->SetInternalWidget(widget);
  auto* qdock = qobject_cast<QDockWidget*>(dockWidget);
  if (qdock)
    qdock->setAllowedAreas(Qt::DockWidgetAreas(allowedAreas));
  // The place of the palette in every list of them: the order they were
  // made in, never the order of the window's children, which a raise changes.
  static int made = 0;
  dockWidget->setProperty("index", made++);
  dock->SetMinimumSize(minWidth, minHeight);
  dock->SetMaximumSize(maxWidth, maxHeight);
  // A negative number in either direction leaves the content without this limit.
  if (minWidth >= 0 && minHeight >= 0)
    widget->setMinimumSize(minWidth, minHeight);
  if (maxWidth >= 0 && maxHeight >= 0)
    widget->setMaximumSize(maxWidth, maxHeight);
  if (qdock)
    addDockWidget(Qt::DockWidgetArea(area), qdock);

  // The caller's wish holds only when no profile applies to the dock; a profile replaces it with
  // its own flags.
  bool show = visible, raise = visible;
  CJxUIImpl* ui = CJxUIImpl::GetInstance();
  if (ui && ui->ApplyProfileToDockWidget(dock)) {
    // Bit 1 shows and bit 2 raises: 3 does both, 1 shows without raising, 0 leaves the palette
    // hidden. The property is reset after reading, so it counts once.
    const int flags = dockWidget->property("visibility_flag").toInt();
    show = flags & 1;
    raise = flags & 2;
    dockWidget->setProperty("visibility_flag", 0);
  } else if (width >= 0 || height >= 0) {
    // A negative size keeps the present one: width 300 with height -1 sets the width to 300 and
    // asks the layout for a horizontal change only.
    const int w = width >= 0 ? width : dockWidget->width(), h = height >= 0 ? height : dockWidget->height();
    dock->Resize(w, h);
    // The layout takes the size even before the window shows.
    if (qdock) {
      if (width >= 0)
        resizeDocks({qdock}, {w}, Qt::Horizontal);
      if (height >= 0)
        resizeDocks({qdock}, {h}, Qt::Vertical);
    }
  }
  if (show)
    dockWidget->show();
  if (raise)
    dockWidget->raise();
  return dockWidget;
}

// Takes the content out of the dock and the dock out of the window without deleting the dock. Once
// it has no parent, the window neither destroys it nor lists it, and its object name can be used
// for a new palette.
bool CJxMainWindowImpl::RemoveDockableWidget(QWidget* widget)
{
  CJxDockWidgetImpl* dock = CJxDockWidgetImpl::FromWidget(widget);
  const bool topLevel = m_documentWindowManager->IsTopLevelMode();
  // The kind of dock has to fit the mode: a CJxDockWidgetWin is refused in top-level mode and
  // required otherwise, which also makes the static_cast below valid.
  if (!dock || (topLevel != !qobject_cast<CJxDockWidgetWin*>(widget)))
    return false;
  dock->SetInternalWidget(nullptr);
  if (!topLevel)
    removeDockWidget(static_cast<CJxDockWidgetWin*>(dock));
  widget->setParent(nullptr);
  return true;
}

// Climbs from any widget inside a palette towards the window. The first dock met settles the
// answer: if its kind does not fit the mode, the result is null and the climb does not go on.
CJxDockWidget* CJxMainWindowImpl::GetDockWidget(QWidget* widget)
{
  const bool topLevel = m_documentWindowManager->IsTopLevelMode();
  for (QWidget* w = widget; w && w != this; w = w->parentWidget())
    if (CJxDockWidgetImpl* dock = CJxDockWidgetImpl::FromWidget(w))
      return (topLevel == !qobject_cast<CJxDockWidgetWin*>(w)) ? dock : nullptr;
  return nullptr;
}

std::vector<CJxDockWidget*> CJxMainWindowImpl::GetDockWidgetList()
{
  std::vector<CJxDockWidgetImpl*> docks;
  // Without a document window manager the window counts as not being in top-level mode.
  if (m_documentWindowManager && m_documentWindowManager->IsTopLevelMode()) {
    for (CJxDockWidgetMac* dock : findChildren<CJxDockWidgetMac*>())
      docks.push_back(dock);
  } else {
    for (CJxDockWidgetWin* dock : findChildren<CJxDockWidgetWin*>())
      docks.push_back(dock);
  }
  // In the order they were made: raising a dock moves it among the
  // window's children.
  std::stable_sort(docks.begin(), docks.end(), [](CJxDockWidgetImpl* a, CJxDockWidgetImpl* b) {
    return a->GetQWidget()->property("index").toInt() < b->GetQWidget()->property("index").toInt();
  });
  return std::vector<CJxDockWidget*>(docks.begin(), docks.end());
}

// Gives 0 for a null dock, for a palette that is no QDockWidget and for one that has no area in
// this window.
int CJxMainWindowImpl::DockWidgetArea(CJxDockWidgetImpl* dock) const
{
  auto* qdock = dock ? qobject_cast<QDockWidget*>(dock->GetQWidget()) : nullptr;
  return qdock ? int(dockWidgetArea(qdock)) : 0;
}

// Qt's main window calls this when a context menu is asked for; null means that no menu appears.
// The menu is built anew each time, so its ticks show the state of that moment.
QMenu* CJxMainWindowImpl::createPopupMenu()
{
  if (documentCount() == 0)
    return nullptr;
  auto* menu = new CJxMenu(QString(), this);

  // The palettes in the order they were made.
  for (CJxDockWidget* entry : GetDockWidgetList())
    if (auto* dock = dynamic_cast<CJxDockWidgetImpl*>(entry)) {
      QAction* toggle = dock->GetToggleViewAction();
      // With signals blocked, setChecked only corrects the tick; otherwise it could set off
      // whatever listens to the action. The earlier blocking state is put back, not simply
      // cleared.
      const bool blocked = toggle->blockSignals(true);
      toggle->setChecked(dock->GetQWidget()->isVisible());
      toggle->blockSignals(blocked);
      menu->addAction(toggle);
    }
  menu->addSeparator();

  // The toolbars of each group that have a widget here, by name.
  if (CJxUIImpl* ui = CJxUIImpl::GetInstance()) {
    const QList<CJxToolBarImpl*> widgets = findChildren<CJxToolBarImpl*>();
    std::unique_ptr<CJxUIIterator<CJxUIGroup>> groups(ui->CreateGroupIterator());
    for (; !groups->Done(); groups->Next()) {
      CJxUIGroup* group = groups->GetItem();
      CJxUIToolbarItemCollection* toolbars = group ? group->GetToolbars() : nullptr;
      if (!toolbars)
        continue;
      // Toolbars are matched by object name but listed by display name, which the map sorts. When
      // two in a group share a display name, the later one replaces the earlier.
      std::map<QString, CJxToolBarImpl*> named;
      for (unsigned int i = 0; i < toolbars->GetCount(); ++i) {
        auto* item = dynamic_cast<CJxUIToolbarItemImpl*>(toolbars->GetItem(i));
        // An empty object name would match any toolbar widget that has none.
        if (!item || item->IsObsolete() || item->GetObjectName().empty())
          continue;
        const QString objectName = item->GetObjectName().toQString();
        auto found = std::find_if(widgets.begin(), widgets.end(),
                                  [&](CJxToolBarImpl* bar) { return bar->objectName() == objectName; });
        if (found != widgets.end())
          named[item->GetName().toQString()] = *found;
      }
      // Avoids an empty submenu for a group without toolbar widgets here.
      if (named.empty())
        continue;
      QMenu* submenu = menu->addMenu(group->GetName().toQString());
      for (auto& entry : named) {
        QAction* toggle = entry.second->toggleViewAction();
        // The action belongs to the toolbar and outlives this menu. Without the unique connection,
        // each opening would add another one, and a single click would then toggle several times.
        connect(toggle, &QAction::triggered, entry.second, &CJxToolBarImpl::toggleView, Qt::UniqueConnection);
        submenu->addAction(toggle);
      }
    }
  }
  menu->addSeparator();

  // A value of 5 ticks both entries, 4 only the floating one, 1 only the docked one.
  const short lock = lockUI();
  QMenu* lockMenu = menu->addMenu(tr("Lock Location"));
  QAction* floating = lockMenu->addAction(tr("Floating Toolbars"), this, &CJxMainWindowImpl::OnLockFloatingToolbar);
  floating->setCheckable(true);
  floating->setChecked(lock & 4);
  QAction* docked = lockMenu->addAction(tr("Docking Toolbars"), this, &CJxMainWindowImpl::OnLockDockingToolbar);
  docked->setCheckable(true);
  docked->setChecked(lock & 1);
  menu->addAction(tr("Toolbars..."), this, &CJxMainWindowImpl::OnToolbarConfig);
  menu->addAction(tr("Customize Interface..."), this, &CJxMainWindowImpl::OnCustomize);
  return menu;
}

// Flips bit 4 and keeps the others: 1 becomes 5, and the next time 1 again. The value goes out
// with a command and is not stored here. Called directly, not from an action, it does nothing.
void CJxMainWindowImpl::OnLockFloatingToolbar()
{
  if (!qobject_cast<QAction*>(sender()))
    return;
  CJxSystemServices::CJxExpressionParserData data;
  JxSendCommand(true, ACTIVE_DOCUMENT(), &data, 5005, L"'_LOCKINTERFACE", 5010, int(lockUI() ^ 4), 5000);
}

// The same for bit 1: 5 becomes 4, and 4 becomes 5.
void CJxMainWindowImpl::OnLockDockingToolbar()
{
  if (!qobject_cast<QAction*>(sender()))
    return;
  CJxSystemServices::CJxExpressionParserData data;
  JxSendCommand(true, ACTIVE_DOCUMENT(), &data, 5005, L"'_LOCKINTERFACE", 5010, int(lockUI() ^ 1), 5000);
}

void CJxMainWindowImpl::OnToolbarConfig()
{
  CJxSystemServices::CJxExpressionParserData data;
  JxSendCommand(true, ACTIVE_DOCUMENT(), &data, 5005, L"_TOOLBARS", 5000);
}

void CJxMainWindowImpl::OnCustomize()
{
  CJxSystemServices::CJxExpressionParserData data;
  JxSendCommand(true, ACTIVE_DOCUMENT(), &data, -5002, -5002, 5005, L"_CUSTOMIZE", 5000);
  // Delivers the events already posted to objects of this thread before returning, not at the next
  // turn of the event loop.
  QCoreApplication::sendPostedEvents(nullptr, 0);
}

void CJxMainWindowImpl::EvaluateToolbarsPositions(Qt::ToolBarArea area)
{
  // The toolbars of the area in layout order; nothing is changed.
  std::map<int, CJxToolBarImpl*> ordered;
  for (CJxToolBarImpl* bar : findChildren<CJxToolBarImpl*>())
    if (toolBarArea(bar) == area)
      ordered[layout()->indexOf(bar)] = bar;
}

// A new toolbar goes where its item asks: floating at its place, or docked
// at its row and column among the area's toolbars.
void CJxMainWindowImpl::LayoutToolBar(CJxUIToolbarItem* item, CJxToolBarImpl* toolbar)
{
  CJxMainWindowImpl* window = this;
  if (!item || !toolbar)
    return;
  const int orientation = item->GetOrientation();
  if (orientation == CJxUI::kFloating) {
    window->addToolBar(toolbar);
    toolbar->setFloatable(true);
    // The flags turn the toolbar into a window of its own, so they come before the move: only then
    // is the position counted from the screen and not from the main window.
    toolbar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    toolbar->move(item->GetDefXLocation(), item->GetDefYLocation());
    return;
  }
  if (orientation != CJxUI::kLeft && orientation != CJxUI::kRight && orientation != CJxUI::kTop &&
      orientation != CJxUI::kBottom)
    return;
  // The orientation is cast as it is, so the four docked values of CJxUI must equal those of
  // Qt::ToolBarArea.
  const Qt::ToolBarArea area = Qt::ToolBarArea(orientation);
  // The toolbars of the area in layout order, the start-up group's left out.
  CJxUIImpl* ui = CJxUIImpl::GetInstance();
  CJxUIGroupImpl* startUp = ui ? ui->GetNoDocumentGroup() : nullptr;
  std::map<int, CJxToolBarImpl*> ordered;
  for (CJxToolBarImpl* other : window->findChildren<CJxToolBarImpl*>()) {
    if (other == toolbar || window->toolBarArea(other) != area || !other->GetToolbarItem())
      continue;
    auto* otherItem = dynamic_cast<CJxUIToolbarItemImpl*>(other->GetToolbarItem());
    if (startUp && otherItem && otherItem->GetOwnerGroup() == startUp)
      continue;
    // The layout index is the key, so the map yields the toolbars in layout order, whatever order
    // findChildren gives.
    ordered[window->layout()->indexOf(other)] = other;
  }
  // Row and column count the toolbars passed so far. With A and B in row 0 and a wish for row 0,
  // column 1, A raises the column to 1 and the new toolbar goes in before B.
  int row = 0, column = 0;
  for (auto& entry : ordered) {
    CJxToolBarImpl* at = entry.second;
    const bool rowStarts = window->toolBarBreak(at);
    if (row == item->GetDockRow() && column >= item->GetDockColumn()) {
      // The toolbar reached here begins the next row, while the new one belongs at the end of the
      // row before. Inserted directly, it would land behind the break, so the break is taken out
      // and set again after the insertion. With A and B in row 0 and C beginning row 1, a wish for
      // row 0, column 2 gives A, B, new, break, C.
      if (rowStarts) {
        window->removeToolBarBreak(at);
        window->insertToolBar(at, toolbar);
        window->insertToolBarBreak(at);
      } else {
        window->insertToolBar(at, toolbar);
      }
      return;
    }
    if (rowStarts) {
      ++row;
      column = 0;
    } else {
      ++column;
    }
  }
  // Reached when the area has no toolbars to count or none stands at the wanted place; the toolbar
  // then goes to the end of the area.
  window->addToolBar(area, toolbar);
}
