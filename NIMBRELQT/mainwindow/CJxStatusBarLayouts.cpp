// The status bar's layout buttons (Model, and Sheet with the menu of the
// drawing's sheets) and the context menus of its toggles and of the
// coordinate display.
#include "CJxStatusBarImpl.h"
#include "JxSendCommand.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxHostAppServices.h>
#include <CJxInputPointManagerImpl.h>
#include <CJxMainFrame.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include "CJxDocumentImpl.h"
#include <OdDbDictionary.h>
#include <OdDbHostAppServices.h>
#include <OdDbLayout.h>
#include <OdError.h>
#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace {

// Each link of the chain is tested before the next one is used, so a missing service, manager,
// profile or preferences object gives null here, and the caller needs only one test.
CJxPreferencesDisplay* displayPreferences()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  return preferences ? preferences->Display() : nullptr;
}

OdDbHostAppServices* kitHost()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetHostAppServices() : nullptr;
}

// Null both when there is no host and when the host is of another class, because dynamic_cast
// accepts a null pointer.
CJxHostAppServices* hostServices() { return dynamic_cast<CJxHostAppServices*>(kitHost()); }

// The handle is kept as a plain 64-bit number, not as an object id: handle 1F is stored as 31, and
// layoutOf turns 31 back into handle 1F. The number has a meaning only together with the database
// it was taken from.
QVariant idData(const OdDbObjectId& id) { return QVariant::fromValue<qulonglong>(OdUInt64(id.getHandle())); }

// The layout of the id kept as data; null when it is none (any more).
OdDbLayoutPtr layoutOf(OdDbDatabase* database, const QVariant& data)
{
  if (!database || !data.isValid())
    return OdDbLayoutPtr();
  // The lookup runs anew on each call, so a sheet that was deleted after its menu entry was made
  // is noticed here and not when the stale entry is used.
  const OdDbObjectId id = database->getOdDbObjectId(OdDbHandle(OdUInt64(data.toULongLong())));
  if (id.isNull() || id.isErased())
    return OdDbLayoutPtr();
  // The cast gives null when the handle belongs to an object that is not a layout, so callers test
  // the result and not the data.
  return OdDbLayout::cast(id.openObject().get());
}

// Finds a layout from its block by walking the layout dictionary until the block ids agree. The
// database must not be null; the callers test it first. Null means that no layout owns that block.
OdDbLayoutPtr layoutOfBlock(OdDbDatabase* database, const OdDbObjectId& blockId)
{
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(database->getLayoutDictionaryId(true).openObject().get());
  if (layouts.isNull())
    return OdDbLayoutPtr();
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(true); !it->done(); it->next()) {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->objectId().openObject().get());
    if (!layout.isNull() && layout->getBlockTableRecordId() == blockId)
      return layout;
  }
  return OdDbLayoutPtr();
}

// The context menu shown last; the next request replaces it.
QPointer<QMenu> g_lastContextMenu;

} // namespace

// The QPointer clears itself when the menu is destroyed, for instance together with its owner
// window, so this returns null then too and not a dangling pointer.
QMenu* CJxStatusBarImpl::GetLastContextMenu() const { return g_lastContextMenu.data(); }

// --- layout buttons

bool CJxStatusBarImpl::AreLayoutButtonsShown() const { return !m_layoutButtons->isHidden(); }

void CJxStatusBarImpl::ShowLayoutButtons(bool show)
{
  m_modelButton->setVisible(!show);
  // The container must be visible before the refresh below, because UpdateLayoutsButtons returns
  // at once while it is hidden.
  m_layoutButtons->setVisible(show);
  if (show)
    UpdateLayoutsButtons();
}

// Brings the checks, tooltips, kept layout id and menu in line with the active drawing. It runs
// when the buttons are shown and after each switch made by activateLayout, and does nothing
// without a drawing.
void CJxStatusBarImpl::UpdateLayoutsButtons()
{
  // isHidden tells whether the widget itself was hidden, not whether it can be seen now, so the
  // refresh also works while a parent window is not shown yet.
  if (m_modelLayoutButton->isHidden() || m_sheetLayoutButton->isHidden() || m_layoutButtons->isHidden())
    return;
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
  if (!database)
    return;
  // A true TILEMODE means that model space is current, so exactly one of the two buttons ends up
  // checked.
  const bool model = database->getTILEMODE();
  {
    // setChecked emits toggled when the state changes. With signals blocked, a mere refresh cannot
    // pass for a click and start a layout switch. The earlier blocking state is put back
    // afterwards, so a caller that had already blocked the signals keeps them blocked.
    const bool modelBlocked = m_modelLayoutButton->blockSignals(true);
    const bool sheetBlocked = m_sheetLayoutButton->blockSignals(true);
    m_modelLayoutButton->setChecked(model);
    m_sheetLayoutButton->setChecked(!model);
    m_modelLayoutButton->blockSignals(modelBlocked);
    m_sheetLayoutButton->blockSignals(sheetBlocked);
  }
  // The geometry is taken once, at the first refresh that finds a valid one, and made one pixel
  // shorter: top 0 and bottom 19 become top 0 and bottom 18, a height of 19 instead of 20. Taking
  // it again each time would shrink the button by another pixel per refresh.
  if (!m_sheetButtonGeometry.isValid() && m_sheetLayoutButton->geometry().isValid()) {
    m_sheetButtonGeometry = m_sheetLayoutButton->geometry();
    m_sheetButtonGeometry.setBottom(m_sheetButtonGeometry.bottom() - 1);
  }
  if (m_sheetButtonGeometry.isValid())
    m_sheetLayoutButton->setGeometry(m_sheetButtonGeometry);
  if (model) {
    // While model space is current, the paper space block tells which sheet the tooltip names. If
    // it has no layout, the method ends here and leaves the Model tooltip, the kept id and the
    // menu as they were.
    OdDbLayoutPtr sheet = layoutOfBlock(database, database->getPaperSpaceId());
    if (sheet.isNull())
      return;
    m_sheetLayoutButton->setText(tr("Sheet"));
    m_sheetLayoutButton->setToolTip(CJxString(sheet->getLayoutName()).toQString());
  }
  m_modelLayoutButton->setToolTip(tr("Model"));
  OdDbLayoutPtr modelLayout = layoutOfBlock(database, database->getModelSpaceId());
  // OnMODELLAYOUTButton reads this id when Model is clicked. An invalid QVariant stands for no
  // layout, and layoutOf answers it with null.
  m_modelLayoutId = modelLayout.isNull() ? QVariant() : idData(modelLayout->objectId());
  if (m_rebuildLayoutMenu) {
    // setMenu does not take ownership of a menu, so the replaced one is deleted here, after the
    // button has let go of it. This branch must not run while an entry of the old menu is still
    // delivering its signal.
    QMenu* old = m_sheetLayoutButton->menu();
    m_sheetLayoutButton->setMenu(CreateLayoutsPopupMenu(m_sheetLayoutButton));
    delete old;
  } else if (QMenu* menu = m_sheetLayoutButton->menu()) {
    NewMenuSelection(menu);
  }
}

// Builds the list of sheets for the Sheet button. It returns a menu in every case, an empty one
// when there is no drawing or no layout dictionary, so the caller can install the result without a
// test.
QMenu* CJxStatusBarImpl::CreateLayoutsPopupMenu(QWidget* parent)
{
  auto* menu = new QMenu(parent);
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
  if (!database)
    return menu;
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(database->getLayoutDictionaryId(true).openObject().get());
  if (layouts.isNull())
    return menu;
  const OdDbObjectId active = database->getActiveLayoutBTRId();
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(true); !it->done(); it->next()) {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->objectId().openObject().get());
    // Model has a button of its own, so it gets no entry here. As a result no entry is checked
    // while model space is active.
    if (layout.isNull() || layout->getBlockTableRecordId() == database->getModelSpaceId())
      continue;
    const QString name = CJxString(layout->getLayoutName()).toQString();
    auto* action = new QAction(name, parent);
    action->setToolTip(name);
    // OnSetCurrentLayout finds the layout by this data and not by the entry's text.
    action->setData(idData(layout->objectId()));
    connect(action, &QAction::triggered, this, &CJxStatusBarImpl::OnSetCurrentLayout);
    if (layout->getBlockTableRecordId() == active) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    // The menu's own action carries the id of the paper space layout. A click on the Sheet button
    // itself, without opening the menu, takes its target from there.
    if (layout->getBlockTableRecordId() == database->getPaperSpaceId())
      menu->menuAction()->setData(idData(layout->objectId()));
    menu->addAction(action);
  }
  return menu;
}

// Moves the check mark in the existing menu without replacing any entry, which makes it fit to run
// while one of them is being triggered. Entries are matched by text, since CreateLayoutsPopupMenu
// uses the layout name as the text.
void CJxStatusBarImpl::NewMenuSelection(QMenu* menu)
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
  if (!database || !menu)
    return;
  OdDbLayoutPtr active = layoutOfBlock(database, database->getActiveLayoutBTRId());
  const QString name = active.isNull() ? QString() : CJxString(active->getLayoutName()).toQString();
  for (QAction* action : menu->actions()) {
    const bool current = action->text() == name;
    // An action must be checkable before setChecked can show a mark. Going from sheet A to sheet
    // B, B becomes checkable and checked, while A stays checkable and loses its mark.
    action->setCheckable(current || action->isCheckable());
    action->setChecked(current);
  }
}

void CJxStatusBarImpl::OnSetCurrentLayout()
{
  // The entry is known only through sender(), so a direct call, not made by a signal, ends here
  // without effect.
  auto* action = qobject_cast<QAction*>(sender());
  CJxDocument* document = ACTIVE_DOCUMENT();
  if (!action || !document)
    return;
  OdDbLayoutPtr layout = layoutOf(document->GetJxDatabase(), action->data());
  if (layout.isNull())
    return;
  const CJxString name(layout->getLayoutName());
  if (name.empty())
    return;
  m_sheetLayoutButton->setToolTip(name.toQString());
  // The switch refreshes the bar at once: the menu whose entry is being
  // delivered must stay.
  m_rebuildLayoutMenu = false;
  // This ends in UpdateLayoutsButtons, which with the flag off goes to NewMenuSelection and only
  // moves the mark. The flag may be set again only after the call has returned.
  activateLayout(name);
  m_rebuildLayoutMenu = true;
}

// The checked state passed in is ignored; the button that sent the signal decides the target.
// Model uses the id kept by the last refresh, Sheet the id on its menu's action.
void CJxStatusBarImpl::OnMODELLAYOUTButton(bool)
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  if (!document)
    return;
  QVariant id;
  if (sender() == m_modelLayoutButton)
    id = m_modelLayoutId;
  else if (sender() == m_sheetLayoutButton && m_sheetLayoutButton->menu())
    id = m_sheetLayoutButton->menu()->menuAction()->data();
  else
    return;
  OdDbLayoutPtr layout = layoutOf(document->GetJxDatabase(), id);
  if (layout.isNull()) {
    // The click may already have changed which button is checked. With no layout to go to, the
    // refresh sets both back to the space that is really current.
    UpdateLayoutsButtons();
    return;
  }
  activateLayout(CJxString(layout->getLayoutName()));
}

// Switches by sending the sheet command to the active document instead of changing the database
// directly. In the argument list a 5005 stands before each string and 5000 closes it. The name is
// passed as a bare character pointer, so the string behind it must live until the call returns.
void CJxStatusBarImpl::activateLayout(const CJxString& name)
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  if (!document)
    return;
  CJxSystemServices::CJxExpressionParserData data;
  data.m_bAllowHiddenCommands = true;
  data.m_bIgnoreWhiteSpace = true;
  JxSendCommand(true, document, &data, -5002, -5002, 5005, L"_.SHEET_CONTROL", 5005, L"_ACTIVATE", 5005,
                name.c_str(), 5000);
  // The buttons show the layout that is active now, switched or not.
  UpdateLayoutsButtons();
}

// --- context menus

void CJxStatusBarImpl::DisplayContextMenu(const QPoint&)
{
  // One slot serves all toggles, both layout buttons and the coordinate label; sender() tells them
  // apart. The position passed in is not used, since the menu opens at the cursor.
  QObject* source = sender();
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  QWidget* owner = frame && frame->GetQWidget() ? frame->GetQWidget() : window();
  auto add = [this, source](QMenu* menu, const char* text, bool enabled) {
    auto* action = new QAction(tr(text), this);
    action->setToolTip(tr(text));
    // Only the address of the source is stored. OnAction compares it with the bar's own widgets
    // and does not follow it.
    action->setData(QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(source)));
    action->setEnabled(enabled);
    connect(action, &QAction::triggered, this, &CJxStatusBarImpl::OnAction);
    menu->addAction(action);
  };
  QMenu* menu = nullptr;
  if (auto* toggle = qobject_cast<QToolButton*>(source)) {
    menu = new QMenu(owner);
    if (toggle == m_modelLayoutButton || toggle == m_sheetLayoutButton) {
      add(menu, QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Display Sheet and Model Tabs"), true);
    } else {
      if (toggle == m_snapButton) {
        OdDbHostAppServices* host = kitHost();
        auto* app = hostServices();
        const int snapType = app ? app->getSNAPTYPE() : 0;
        (void)host;
        // An entry is grey only if choosing it would change nothing. With snap on and type 0, Grid
        // Snap On is grey and Polar Snap On is offered; with snap off, both are offered.
        add(menu, QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Grid Snap On"), !(snapType == 0 && toggle->isChecked()));
        add(menu, QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Polar Snap On"), !(snapType == 1 && toggle->isChecked()));
      } else {
        add(menu, QT_TRANSLATE_NOOP("CJxStatusBarImpl", "On"), !toggle->isChecked());
      }
      add(menu, QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Off"), toggle->isChecked());
      menu->addSeparator();
      // Ortho has no settings command in OnAction, so its entry is grey.
      add(menu, QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Settings..."), toggle != m_orthoButton);
    }
  } else if (qobject_cast<QLabel*>(source) == m_coordsLabel) {
    OdDbHostAppServices* host = kitHost();
    const int c = host ? host->getCOORDS() : 1;
    auto* document = dynamic_cast<CJxDocumentImpl*>(ACTIVE_DOCUMENT());
    const bool inside = document && document->IsInsideCommand();
    bool base = false;
    if (CJxUserIO* io = document ? document->GetJxUserIO() : nullptr)
      if (auto* points = dynamic_cast<CJxInputPointManagerImpl*>(io)) {
        OdGePoint3d p;
        // Relative coordinates need a point to measure from, so this result decides below whether
        // Relative can be offered.
        base = points->GetBasePoint(p);
      }
    menu = new QMenu(owner);
    // Inside a command with a base point and COORDS 1, Relative and Off are offered and Absolute
    // is grey. Outside a command with COORDS 0, only Absolute is offered; with COORDS 2, only Off.
    add(menu, QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Relative"), base && inside && c != 2);
    add(menu, QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Absolute"), (c != 1 && inside) || (c == 0 && !inside));
    add(menu, QT_TRANSLATE_NOOP("CJxStatusBarImpl", "Off"), c != 0);
  }
  if (!menu)
    return;
  // deleteLater waits for the event loop, so a menu that is still closing or delivering an entry
  // is not destroyed under its own calls.
  if (g_lastContextMenu)
    g_lastContextMenu->deleteLater();
  g_lastContextMenu = menu;
  menu->popup(QCursor::pos());
}

void CJxStatusBarImpl::OnAction()
{
  auto* action = qobject_cast<QAction*>(sender());
  if (!action)
    return;
  // The entry's source must still be one of this bar's widgets.
  QObject* source = nullptr;
  // The stored number is compared with the live widgets before anything is used through it. An
  // address that matches none of them ends the action.
  const quintptr address = quintptr(action->data().toULongLong());
  for (QObject* candidate : {static_cast<QObject*>(m_snapButton), static_cast<QObject*>(m_gridButton),
                             static_cast<QObject*>(m_orthoButton), static_cast<QObject*>(m_polarButton),
                             static_cast<QObject*>(m_esnapButton), static_cast<QObject*>(m_etrackButton),
                             static_cast<QObject*>(m_lwtButton), static_cast<QObject*>(m_modelButton),
                             static_cast<QObject*>(m_modelLayoutButton), static_cast<QObject*>(m_sheetLayoutButton),
                             static_cast<QObject*>(m_coordsLabel)})
    if (reinterpret_cast<quintptr>(candidate) == address)
      source = candidate;
  if (!source)
    return;
  // Entries are recognised by their translated text. The strings here must stay the same as those
  // in DisplayContextMenu, or an entry falls through to another branch.
  const QString text = action->text();
  if (auto* toggle = qobject_cast<QToolButton*>(source)) {
    if (text == tr("Settings...")) {
      // The macro depends on the toggle; one without a settings command gets null, and nothing is
      // sent.
      const wchar_t* macro = toggle == m_snapButton     ? L"^P'_+DRAFTINGOPTIONS 0 "
                           : toggle == m_gridButton     ? L"^P'_+DRAFTINGOPTIONS 1 "
                           : toggle == m_polarButton    ? L"^P'_+DRAFTINGOPTIONS 2 "
                           : toggle == m_esnapButton    ? L"^P'_+DRAFTINGOPTIONS 3 "
                           : toggle == m_etrackButton   ? L"^P'_+DRAFTINGOPTIONS 4 "
                           : toggle == m_lwtButton      ? L"^P'_LINEWEIGHT "
                                                        : nullptr;
      CJxDocument* document = ACTIVE_DOCUMENT();
      if (macro && document) {
        const CJxSystemServices::CJxExpressionParserData data;
        JxSendMacro(document, &data, CJxString(macro));
      }
      return;
    }
    if (toggle == m_snapButton) {
      // Both kinds of snap need the toggle on, so it is switched on before the type is set. Off
      // can be chosen only while the toggle is checked, so this step is skipped then and the
      // toggle in the last branch switches it off.
      if (!toggle->isChecked())
        toggle->toggle();
      CJxHostAppServices* host = hostServices();
      if (text == tr("Grid Snap On")) {
        if (host)
          host->setSNAPTYPE(0);
      } else if (text == tr("Polar Snap On")) {
        if (host)
          host->setSNAPTYPE(1);
      } else {
        toggle->toggle();
      }
      return;
    }
    if (toggle == m_modelLayoutButton || toggle == m_sheetLayoutButton) {
      if (CJxPreferencesDisplay* display = displayPreferences()) {
        const bool show = true;
        display->SetDisplayLayoutTabs(show);
      }
      return;
    }
    // On and Off share this call: On is enabled only for an unchecked toggle and Off only for a
    // checked one, so flipping gives what the entry says. toggle() emits toggled, as a click does.
    toggle->toggle();
    return;
  }
  if (source == m_coordsLabel) {
    OdDbHostAppServices* host = kitHost();
    if (!host)
      return;
    try {
      // The values match the tests in DisplayContextMenu: 2 is relative, 1 absolute and 0 off. An
      // OdError thrown by the setter ends the action without a message.
      if (text == tr("Relative"))
        host->setCOORDS(2);
      else if (text == tr("Absolute"))
        host->setCOORDS(1);
      else if (text == tr("Off"))
        host->setCOORDS(0);
    } catch (const OdError&) {
    }
  }
}
