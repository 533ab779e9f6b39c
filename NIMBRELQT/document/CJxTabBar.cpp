/*
 * Shows a drawing's layouts as tabs and turns clicks and menu choices on them into commands.
 * CreateLayoutTabs rebuilds the bar from LayoutsInTabOrder and stores each layout's handle as tab
 * data, through which LayoutIdAt and LayoutNameAt later find the layout whatever the tab's text
 * says. Most actions do not change the drawing here: they pass an option and names to
 * SendSheetControl, or a menu macro to sendMacro. Signals are blocked during a rebuild, since a
 * change of the current tab otherwise sends _ACTIVATE. The context menu leaves its tab index, and
 * the switching of sheets the layout left, in members for later handlers.
 */
#include "CJxTabBar.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentWindow.h"
#include "CJxSheetEditing.h"
#include <CJxDatabase.h>
#include <CJxLayoutControl.h>
#include <CJxMainFrame.h>
#include <CJxMenu.h>
#include <CJxMessageBox.h>
#include <CJxPlotSettingsBase.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxString.h>
#include <CJxSystemServices.h>
#include <JxRbCommandChain.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbDictionary.h>
#include <OdDbDictionaryIterator.h>
#include <OdDbLayout.h>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <map>

namespace {

// Null as soon as one link of the chain is missing. Callers then act on defaults: the tabs are
// visible and their width is not cut for scroll bars.
CJxPreferencesDisplay* displayPreferences()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  return preferences ? preferences->Display() : nullptr;
}

QWidget* mainWidget()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

// An empty string means the id opens no layout; callers test for that instead of opening the
// layout themselves.
QString nameOf(const OdDbObjectId& id)
{
  OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject().get());
  return layout.isNull() ? QString() : CJxString(layout->getLayoutName()).toQString();
}

// The integer a text begins with, as the C library's wide atoi reads it:
// blanks skipped, a sign, the digits; 0 when there is no number.
int leadingInteger(const QString& text)
{
  int i = 0;
  while (i < text.size() && text[i].isSpace())
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
    negative = text[i++] == QLatin1Char('-');
  long long value = 0;
  // The limit is applied at each digit, so a long run of digits stays at the largest int and
  // cannot overflow the 64-bit value. "12a" gives 12 and "-5" gives -5.
  for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
    value = std::min<long long>(value * 10 + (text[i].unicode() - '0'), 0x7fffffff);
  return int(negative ? -value : value);
}

} // namespace

CJxTabBar::CJxTabBar(CJxDocumentImpl* document, QWidget* parent) : QTabBar(parent), m_document(document)
{
  setAttribute(Qt::WA_DeleteOnClose, true);
  setUsesScrollButtons(true);
  setShape(QTabBar::TriangularSouth);
  setFocusPolicy(Qt::NoFocus);
  const CJxPreferencesDisplay* display = displayPreferences();
  setVisible(!display || display->GetDisplayLayoutTabs());
  connect(this, &QTabBar::currentChanged, this, &CJxTabBar::OnTabChanged);
  // The slot is already connected, and the first tab added becomes current, which would emit
  // currentChanged. This tab has no data, so LayoutIdAt gives a null id for it until
  // CreateLayoutTabs replaces it.
  const bool blocked = blockSignals(true);
  addTab(tr("Model"));
  blockSignals(blocked);
}

OdDbDatabase* CJxTabBar::database() const { return m_document ? m_document->GetJxDatabase() : nullptr; }

// Names of up to 30 characters stay whole; one of 40 shows its first 31 characters and three dots.
// Different names can thus get the same text, which CreateLayoutTabs sorts out.
QString CJxTabBar::ShortName(const QString& name)
{
  return name.size() > 30 ? name.left(31) + QStringLiteral("...") : name;
}

// Takes the highest number behind each of the two words and goes on with the word that has the
// higher one; gaps are not filled. "Layout1" and "Layout3" lead to "Layout4", and a tie goes to
// the sheet word.
QString CJxTabBar::ProposedName(const QStringList& names, bool fromTemplate)
{
  const QString word = fromTemplate ? QStringLiteral("Sheet") : QCoreApplication::translate("CJxCommandStatus", "Sheet");
  const QString layout = QStringLiteral("Layout");
  // The start value decides the first number: with no numbered name a new sheet becomes number 1,
  // one from a template "Sheet0".
  int L = fromTemplate ? -1 : 0, N = fromTemplate ? -1 : 0;
  for (const QString& name : names) {
    if (name.startsWith(layout, Qt::CaseSensitive))
      L = std::max(L, leadingInteger(name.mid(layout.size())));
    else if (name.startsWith(word, Qt::CaseSensitive))
      N = std::max(N, leadingInteger(name.mid(word.size())));
  }
  if (L > N)
    return layout + QString::number(L + 1);
  return word + QString::number(N + 1);
}

// Sorts by the map's keys: the model layout at 0, the sheets from 1 up. Each id returned has been
// opened as a layout, which CreateLayoutTabs relies on when it uses the layout without a null
// check.
std::vector<OdDbObjectId> CJxTabBar::LayoutsInTabOrder(OdDbDatabase* db)
{
  std::vector<OdDbObjectId> ids;
  if (!db)
    return ids;
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId().openObject().get());
  if (layouts.isNull())
    return ids;
  // The dictionary in its own (name) order; a position taken goes to the
  // next free one.
  std::map<int, OdDbObjectId> placed;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
    const OdDbObjectId id = it->objectId();
    OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject().get());
    if (layout.isNull())
      continue;
    if (layout->getBlockTableRecordId() == db->getModelSpaceId()) {
      placed[0] = id;
      continue;
    }
    // Orders below 1 are raised to 1, to keep place 0 for the model layout. Sheets met in turn
    // with orders 1, 1 and 2 land at 1, 2 and 3.
    int position = std::max(1, layout->getTabOrder());
    while (placed.count(position))
      ++position;
    placed[position] = id;
  }
  for (const auto& entry : placed)
    ids.push_back(entry.second);
  return ids;
}

void CJxTabBar::CreateLayoutTabs()
{
  // Removing and adding tabs and setting the current one would each emit currentChanged and so
  // could send _ACTIVATE for a sheet no one chose. The earlier blocking state is put back at the
  // end, not simply switched off.
  const bool blocked = blockSignals(true);
  while (count() > 0)
    removeTab(0);
  OdDbDatabase* db = database();
  // Tab 0 is the fallback when the drawing's current layout is not among the tabs. Without a
  // database the bar ends up with no tabs.
  int current = 0;
  if (db) {
    const OdDbObjectId currentId = db->currentLayoutId();
    QStringList texts;
    for (const OdDbObjectId& id : LayoutsInTabOrder(db)) {
      OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject().get());
      const QString name = CJxString(layout->getLayoutName()).toQString();
      QString text = ShortName(name);
      if (layout->getBlockTableRecordId() == db->getModelSpaceId() && name == QLatin1String("Model"))
        text = tr("Model");
      // Equal texts, such as two long names alike in their first 31 characters, are told apart by
      // added blanks. The text is for display; the handle stored below identifies the layout.
      while (texts.contains(text))
        text += QLatin1Char(' ');
      texts << text;
      const int index = addTab(text);
      setTabData(index, QVariant(qulonglong(OdUInt64(id.getHandle()))));
      if (id == currentId)
        current = index;
    }
  }
  setCurrentIndex(current);
  blockSignals(blocked);
  Place();
}

// Sets the bar along the bottom edge of its document window, with the scroll bar's share kept free
// when scroll bars are shown. Does nothing under any other parent.
void CJxTabBar::Place()
{
  auto* window = qobject_cast<CJxDocumentWindow*>(parentWidget());
  if (!window)
    return;
  int S = 0;
  for (int i = 0; i < count(); ++i)
    S += tabSizeHint(i).width();
  const int T = count() > 0 ? tabRect(count() - 1).height() : height();
  const int V = window->GetOverallWindow() ? window->GetOverallWindow()->width() : window->width();
  const int H = window->height();
  const int B = window->GetHorizontalScroller() ? window->GetHorizontalScroller()->width() : 0;
  const CJxPreferencesDisplay* display = displayPreferences();
  int W = S;
  // With tabs of 900, a view of 1000 and a scroll bar of 200, the bar gets 800; without scroll
  // bars it keeps 900.
  if (display && display->GetDisplayScrollBars() && S > V - B)
    W = V - B;
  W = std::min(W, V);
  setGeometry(0, H - T, std::max(0, W), T);
}

// Goes from tab data to handle to object id, so a rename or a changed tab text does not matter.
// The id is null for an index out of range, a tab without data or a handle that no longer opens a
// layout.
OdDbObjectId CJxTabBar::LayoutIdAt(int index) const
{
  OdDbDatabase* db = database();
  if (!db || index < 0 || index >= count() || !tabData(index).isValid())
    return OdDbObjectId();
  const OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(OdUInt64(tabData(index).toULongLong())));
  OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject().get());
  return layout.isNull() ? OdDbObjectId() : id;
}

QString CJxTabBar::LayoutNameAt(int index) const { return nameOf(LayoutIdAt(index)); }

// A null document means the active one. With no services or no document the request is dropped
// without a word, so callers cannot tell whether anything was sent.
void CJxTabBar::SendSheetControl(CJxDocument* document, const QString& option, const QStringList& operands)
{
  CJxSystemServices* services = GetJxSystemServices();
  if (!services)
    return;
  if (!document)
    document = ACTIVE_DOCUMENT();
  if (!document)
    return;
  OdResBufPtr chain = CreateRbCommandChain(-5002, -5002, 5005, L"_.SHEET_CONTROL", 5005,
                                           option.toStdWString().c_str(), 5000);
  // The operands go behind the fixed part in the order given, each as an item of its own. {"Plan",
  // "2"} after _TABORDER thus adds two items, and a name with blanks stays in one.
  OdResBufPtr last = chain;
  while (!last->next().isNull())
    last = last->next();
  for (const QString& operand : operands) {
    OdResBufPtr item = OdResBuf::newRb(5005, OdString(operand.toStdWString()));
    last->setNext(item);
    last = item;
  }
  CJxSystemServices::CJxExpressionParserData options;
  options.m_bAllowHiddenCommands = true;
  options.m_bIgnoreWhiteSpace = true;
  services->SendStringToExecute(document, &options, chain);
}

// Uses currentIndex(), not the argument. The bar has already changed, but the drawing's active
// layout is still the one being left, because the command sent at the end makes the switch; hence
// the order here.
void CJxTabBar::OnTabChanged(int)
{
  OdDbDatabase* db = database();
  const OdDbObjectId id = LayoutIdAt(currentIndex());
  if (!db || id.isNull())
    return;
  // Leaving the model layout does not overwrite the remembered sheet: going from sheet A to Model
  // and then to B still leaves A as the previous one.
  if (db->getActiveLayoutBTRId() != db->getModelSpaceId()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(db->getActiveLayoutBTRId().openObject().get());
    if (!block.isNull())
      m_previousLayoutId = block->getLayoutId();
  }
  SendSheetControl(m_document, QStringLiteral("_ACTIVATE"), {nameOf(id)});
}

// The last test matters because OnActivatePrevious stores the layout it leaves even when that is
// the model layout, which does not count as a sheet to go back to.
bool CJxTabBar::previousSheetOpens() const
{
  OdDbDatabase* db = database();
  if (!db || m_previousLayoutId.isNull() || m_previousLayoutId.isErased())
    return false;
  OdDbLayoutPtr layout = OdDbLayout::cast(m_previousLayoutId.openObject().get());
  return !layout.isNull() && layout->getBlockTableRecordId() != db->getModelSpaceId();
}

void CJxTabBar::contextMenuEvent(QContextMenuEvent* event)
{
  // The menu is opened with popup(), which returns at once, so the tab is kept in a member for
  // OnDelete, OnRename and OnMoveCopy to read when an entry is chosen.
  m_contextTabIndex = 0;
  int found = -1;
  for (int i = 0; i < count() && found < 0; ++i)
    if (tabRect(i).contains(event->pos()))
      found = i;
  if (found < 0)
    return;
  m_contextTabIndex = found;
  // Tab 0 is the model layout, as LayoutsInTabOrder puts it first; it cannot be deleted, renamed
  // or moved from here.
  const bool sheet = m_contextTabIndex != 0;
  // Page setup and print send macros that name no sheet, so they are offered just on the current
  // tab.
  const bool here = currentIndex() == m_contextTabIndex;
  auto* menu = new CJxMenu(QStringLiteral("SheetTabMenu"), mainWidget());
  // Frees the menu after use, as this function has returned long before it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose, true);
  menu->addAction(tr("New"), this, &CJxTabBar::OnNewLayout);
  menu->addAction(tr("From Template..."), this, &CJxTabBar::OnFromTemplate);
  menu->addAction(tr("Delete"), this, &CJxTabBar::OnDelete)->setEnabled(sheet);
  menu->addAction(tr("Rename"), this, &CJxTabBar::OnRename)->setEnabled(sheet);
  menu->addAction(tr("Move or Copy..."), this, &CJxTabBar::OnMoveCopy)->setEnabled(sheet);
  menu->addSeparator();
  menu->addAction(tr("Activate Previous Sheet"), this, &CJxTabBar::OnActivatePrevious)->setEnabled(previousSheetOpens());
  if (currentIndex() != 0) {
    QAction* model = menu->addAction(tr("Activate Model Tab"), this, &CJxTabBar::OnActivateModel);
    model->setToolTip(tr("Activate Model Tab"));
  }
  menu->addSeparator();
  const bool shared = CJxPlotSettingsBase::defaultStorageType() == 4;
  menu->addAction(shared ? tr("Print Configuration Manager...") : tr("Page Layout Manager..."), this,
                  &CJxTabBar::OnPageSetupManager)->setEnabled(here);
  menu->addAction(tr("Print..."), this, &CJxTabBar::OnPlot)->setEnabled(here);
  menu->addSeparator();
  menu->addAction(tr("Hide Sheet and Model Tabs"), this, &CJxTabBar::OnHide);
  menu->popup(QCursor::pos());
}

void CJxTabBar::OnNewLayout()
{
  OdDbDatabase* db = database();
  QStringList names;
  // The stored names are used, not the tab texts: a shortened text could have lost the number at
  // its end.
  for (const OdDbObjectId& id : LayoutsInTabOrder(db))
    names << nameOf(id);
  // The command refuses a name it cannot take, and says why.
  SendSheetControl(m_document, QStringLiteral("_NEW"), {ProposedName(names, false)});
}

void CJxTabBar::OnFromTemplate()
{
  OdDbDatabase* db = database();
  QStringList names;
  for (const OdDbObjectId& id : LayoutsInTabOrder(db))
    names << nameOf(id);
  SendSheetControl(m_document, QStringLiteral("_TEMPLATE"), {ProposedName(names, true)});
}

void CJxTabBar::OnDelete()
{
  // The name is fetched before the question, so the sheet the user is asked about is the one the
  // command deletes.
  const QString name = LayoutNameAt(m_contextTabIndex);
  if (name.isEmpty())
    return;
  const int answer = CJxMessageBox::warning(
    mainWidget(), QCoreApplication::applicationName(),
    tr("This action will permanently delete sheet: %1. Do you want to continue?").arg(name),
    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
  if (answer != QMessageBox::Cancel)
    SendSheetControl(m_document, QStringLiteral("_DELETE"), {name});
}

void CJxTabBar::OnRename()
{
  const QString name = LayoutNameAt(m_contextTabIndex);
  if (name.isEmpty())
    return;
  // The dialog renames in the drawing directly, without the sheet command, so the tabs are rebuilt
  // here once it is accepted.
  CJxDlgLayoutRename dialog(CJxString(name), mainWidget());
  dialog.setWindowFlags(dialog.windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
  dialog.SetLayoutName(CJxString(name));
  if (dialog.exec() == QDialog::Accepted)
    CreateLayoutTabs();
}

void CJxTabBar::OnMoveCopy()
{
  const QString name = LayoutNameAt(m_contextTabIndex);
  if (name.isEmpty())
    return;
  CJxDlgLayoutMoveCopy dialog(CJxString(name), mainWidget());
  dialog.setWindowFlags(dialog.windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
  // The result is not needed: on OK the dialog has already sent its own command.
  dialog.exec();
}

// Swaps the active and the remembered layout, so repeated use goes back and forth between two
// sheets. A passed previousSheetOpens also proves that the database is not null.
void CJxTabBar::OnActivatePrevious()
{
  OdDbDatabase* db = database();
  if (!previousSheetOpens())
    return;
  // Must be read before m_previousLayoutId is overwritten below, or the sheet just left would be
  // activated again.
  const QString name = nameOf(m_previousLayoutId);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(db->getActiveLayoutBTRId().openObject().get());
  if (!block.isNull())
    m_previousLayoutId = block->getLayoutId();
  SendSheetControl(m_document, QStringLiteral("_ACTIVATE"), {name});
}

// Finds the model layout through the model-space block and sends its stored name, since the text
// on tab 0 may be a translated one.
void CJxTabBar::OnActivateModel()
{
  OdDbDatabase* db = database();
  if (!db)
    return;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  if (model.isNull())
    return;
  const QString name = nameOf(model->getLayoutId());
  if (name.isEmpty())
    return;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(db->getActiveLayoutBTRId().openObject().get());
  if (!block.isNull())
    m_previousLayoutId = block->getLayoutId();
  SendSheetControl(m_document, QStringLiteral("_ACTIVATE"), {name});
}

void CJxTabBar::sendMacro(const wchar_t* macro)
{
  if (CJxSystemServices* services = GetJxSystemServices()) {
    CJxSystemServices::CJxExpressionParserData options;
    // The macro's command is entered: its last word ends with a blank, as
    // the macro parser submits only a word that one ends.
    services->SendStringToExecute(CJxString(macro) + L" ", &options);
  }
}

namespace {
const wchar_t* const kPageLayoutMacro = L"^P_.PAGELAYOUT";
const wchar_t* const kPrintConfigurationMacro = L"^P_.PRINTCONFIGURATION";
const wchar_t* const kPrintMacro = L"^P_.PRINT";
} // namespace

// Built from the same constants the handlers send, so the list and the commands cannot drift
// apart.
QStringList CJxTabBar::MenuMacros()
{
  return {QString::fromWCharArray(kPageLayoutMacro), QString::fromWCharArray(kPrintConfigurationMacro),
          QString::fromWCharArray(kPrintMacro)};
}

void CJxTabBar::OnPageSetupManager()
{
  // The same test picks the entry's text in contextMenuEvent; change both together, or the menu
  // would name one manager and open the other.
  sendMacro(CJxPlotSettingsBase::defaultStorageType() == 4 ? kPrintConfigurationMacro : kPageLayoutMacro);
}

void CJxTabBar::OnPlot() { sendMacro(kPrintMacro); }

void CJxTabBar::OnHide()
{
  // Changes the preference and does not hide the bar itself; the constructor reads the same
  // preference for a new bar.
  if (CJxPreferencesDisplay* display = displayPreferences())
    display->SetDisplayLayoutTabs(false);
}

void CJxTabBar::mousePressEvent(QMouseEvent* event)
{
  // Remembers the pressed tab before the base class handles the press, which may change the
  // current tab and scroll the bar. Each press clears it first, so a right click leaves nothing
  // behind.
  m_pressedTabData = QVariant();
  if (event->button() == Qt::LeftButton) {
    const int index = tabAt(event->localPos().toPoint());
    if (index >= 0)
      m_pressedTabData = tabData(index);
  }
  QTabBar::mousePressEvent(event);
}

void CJxTabBar::mouseDoubleClickEvent(QMouseEvent* event)
{
  const QPoint at = event->localPos().toPoint();
  int found = -1;
  // The first click's activation may have scrolled another tab under the
  // pointer: the sheet pressed first is the one double-clicked.
  if (m_pressedTabData.isValid())
    for (int i = 0; i < count() && found < 0; ++i)
      if (tabData(i) == m_pressedTabData)
        found = i;
  // Used once: a later double-click without a left press on a tab before it falls back to the
  // pointer's position.
  m_pressedTabData = QVariant();
  for (int i = 0; i < count() && found < 0; ++i)
    if (tabRect(i).contains(at))
      found = i;
  // Covers both no tab found (-1) and the model tab (0), which is not renamed in place.
  if (found <= 0)
    return;
  const QRect r = tabRect(found);
  const int h = r.height();
  // The bar must be the parent, as the editor finds it through parentWidget(). The tab's shown
  // text goes in as what Escape brings back.
  auto* editor = new CJxLayoutRenameControl(CJxString(tabText(found)), found, this);
  // The same measures as in ArrangeTabBar. They are needed here too, because filling in a name of
  // more than 30 characters does not run that method.
  editor->resize(r.width() - 2 * (h / 3) - 4, h - 1);
  editor->move(r.left() + h / 3 + 2, r.top());
  editor->setFrame(false);
  // The sheet's whole name, not the tab's shortened text: left as it is,
  // it renames nothing.
  const QString name = LayoutNameAt(found);
  editor->setText(name.isEmpty() ? tabText(found) : name);
  editor->selectAll();
  editor->show();
  editor->setFocus(Qt::OtherFocusReason);
}
