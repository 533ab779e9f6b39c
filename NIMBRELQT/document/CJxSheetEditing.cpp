/*
 * Renames, moves and copies one sheet of the drawing, from a line editor laid over its tab or from
 * a modal dialog. The editor and the move/copy dialog hand _RENAME, _TABORDER or _COPY with their
 * operands to CJxTabBar::SendSheetControl and see no result. The rename dialog calls
 * CJxLayoutControl::Rename itself, and its OK button closes it when that succeeds or the name is
 * unchanged. In-place editing can end by a key, a loss of focus or a change of tab, and flags in
 * the editor keep one ending from setting off another. Sheet positions count from 1, as the model
 * layout holds place 0.
 */
#include "CJxSheetEditing.h"
#include "CJxTabBar.h"
#include "CJxDocumentImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxLayoutControl.h>
#include <CJxPlotSettingsBase.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxQtDialogButtonBox.h>
#include <CJxSystemServices.h>
#include <OdDbDatabase.h>
#include <OdDbLayout.h>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QSpacerItem>

namespace {

// Null when no document is active; LayoutsInTabOrder and CopyName both accept a null database.
OdDbDatabase* activeDatabase()
{
  CJxDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetJxDatabase() : nullptr;
}

const Qt::WindowFlags kDialogFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace

// --- the editor over a tab -----------------------------------------------------

CJxLayoutRenameControl::CJxLayoutRenameControl(const CJxString& text, int index, QWidget* parent)
  : QLineEdit(parent), m_originalText(text), m_tabIndex(index)
{
  // close() only schedules the deletion, so the handlers below may still touch the object after
  // it, and a second close() in the same handler does no harm.
  setAttribute(Qt::WA_DeleteOnClose, true);
  // The tab bar takes no focus (its constructor sets NoFocus), so a click on another tab does not
  // take the focus from the editor. This connection is what ends the editing then.
  if (auto* bar = qobject_cast<CJxTabBar*>(parent))
    connect(bar, &QTabBar::currentChanged, this, &CJxLayoutRenameControl::Destroy);
  connect(this, &QLineEdit::textChanged, this, &CJxLayoutRenameControl::OnTextChanged);
}

CJxTabBar* CJxLayoutRenameControl::tabBar() const { return qobject_cast<CJxTabBar*>(parentWidget()); }

// Compares the typed text with the name stored in the drawing and sends a command only for a real
// change. It does not close the editor; each caller does that.
void CJxLayoutRenameControl::renameSheet()
{
  CJxTabBar* bar = tabBar();
  if (!bar)
    return;
  // The stored name is read afresh, because the tab may show a shortened or half-typed text by
  // now. It is empty when the tab has no layout behind it.
  const QString oldName = bar->LayoutNameAt(m_tabIndex);
  if (oldName.isEmpty())
    return;
  const QString newName = text();
  if (newName.isEmpty() || newName == oldName) {
    bar->setTabText(m_tabIndex, oldName);
    ArrangeTabBar();
    return;
  }
  // Length, characters and a name taken are the command's to refuse (it
  // says why); the tabs are rebuilt from the drawing after it.
  m_renaming = true;
  // While the command is handed over, m_renaming makes focusOutEvent return at once, so a loss of
  // focus in that time neither sends a second rename nor closes the editor.
  CJxTabBar::SendSheetControl(nullptr, QStringLiteral("_RENAME"), {oldName, newName});
  m_renaming = false;
}

// Runs after each change of the tab's text, since the text changes the tab's width and with it the
// bar's width and the editor's place.
void CJxLayoutRenameControl::ArrangeTabBar()
{
  CJxTabBar* t = tabBar();
  if (!t)
    return;
  int S = 0;
  for (int k = 0; k < t->count(); ++k)
    S += t->tabSizeHint(k).width();
  // The last tab gives the bar's height; a bar without tabs keeps the height it has.
  const int height = t->count() > 0 ? t->tabRect(t->count() - 1).height() : t->height();
  int V = S;
  if (CJxDocument* document = ACTIVE_DOCUMENT())
    if (QWidget* view = document->GetOverallWindow())
      V = view->width();
  int width = std::min(S, V);
  CJxSystemServices* services = GetJxSystemServices();
  CJxProfileManager* profiles = services ? services->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  const CJxPreferencesDisplay* display = preferences ? preferences->Display() : nullptr;
  // With scroll bars shown the tabs get at most two thirds of the view. For tabs of 900 in a view
  // of 1000 the width is 666, and 900 without scroll bars.
  if (display && display->GetDisplayScrollBars() && width > 2 * V / 3)
    width = 2 * V / 3;
  t->resize(width, height);
  // Over the tab where the bar shows it, scrolled or not.
  const int i = m_tabIndex;
  // The editor leaves the slanted tab ends free: a third of the height and 2 pixels on each side.
  // A tab 100 wide and 21 high gets an editor 82 wide, starting 9 from the tab's left edge.
  if (i >= 0 && i < t->count()) {
    const QRect r = t->tabRect(i);
    const int w = t->tabSizeHint(i).width();
    const int h = r.height();
    resize(w - 2 * (h / 3) - 4, h - 1);
    move(r.left() + h / 3 + 2, r.top());
  }
}

// Mirrors the typing on the tab up to 30 characters, the length ShortName leaves whole; beyond
// that the tab keeps its last text. The flag is set for any length, and also when the editor is
// first filled, which renameSheet's comparison of names makes harmless.
void CJxLayoutRenameControl::OnTextChanged(const QString& text)
{
  if (text.size() <= 30) {
    if (CJxTabBar* bar = tabBar())
      bar->setTabText(m_tabIndex, text);
    ArrangeTabBar();
  }
  m_textChanged = true;
}

void CJxLayoutRenameControl::keyPressEvent(QKeyEvent* event)
{
  QLineEdit::keyPressEvent(event);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    renameSheet();
    event->accept();
    // clearFocus() reports OtherFocusReason, which focusOutEvent takes as "close without
    // renaming". So Return renames once, above, and Escape not at all.
    clearFocus();
    close();
  } else if (event->key() == Qt::Key_Escape) {
    // Escape puts back the text the tab showed when editing began, which may be the shortened one,
    // not the sheet's full name.
    if (CJxTabBar* bar = tabBar())
      bar->setTabText(m_tabIndex, m_originalText.toQString());
    ArrangeTabBar();
    clearFocus();
    close();
  }
}

void CJxLayoutRenameControl::focusOutEvent(QFocusEvent* event)
{
  QLineEdit::focusOutEvent(event);
  if (m_inContextMenu || m_renaming)
    return;
  // A click elsewhere, the Tab key or a switch of window counts as accepting the text.
  // OtherFocusReason stands for a loss of focus made by code and drops it.
  if (event->reason() != Qt::OtherFocusReason)
    renameSheet();
  close();
}

void CJxLayoutRenameControl::contextMenuEvent(QContextMenuEvent* event)
{
  // Opening the menu takes the focus from the editor while the base handler runs. Without the flag
  // focusOutEvent would rename and close the editor under its own menu.
  m_inContextMenu = true;
  QLineEdit::contextMenuEvent(event);
  m_inContextMenu = false;
}

void CJxLayoutRenameControl::Destroy(int)
{
  // The flag is cleared before the rename, so a further change of tab during it finds nothing left
  // to send.
  if (m_textChanged) {
    m_textChanged = false;
    renameSheet();
  }
  close();
}

// --- the rename dialog ---------------------------------------------------------

void Ui_CJxDlgLayoutRename::setupUi(QDialog* dialog)
{
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("CJxDlgLayoutRename"));
  dialog->resize(510, 78);
  dialog->setModal(true);
  dialog->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  gridLayout = new QGridLayout(dialog);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  gridLayout->setSpacing(6);
  gridLayout->setContentsMargins(11, 11, 11, 11);
  label = new QLabel(dialog);
  label->setObjectName(QStringLiteral("label"));
  gridLayout->addWidget(label, 0, 0, 1, 1);
  layoutName = new QLineEdit(dialog);
  layoutName->setObjectName(QStringLiteral("layoutName"));
  gridLayout->addWidget(layoutName, 0, 1, 1, 1);
  spacer = new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
  gridLayout->addItem(spacer, 0, 2, 1, 1);
  buttonBox = new CJxQtDialogButtonBox(dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  buttonBox->setOrientation(Qt::Vertical);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  gridLayout->addWidget(buttonBox, 0, 3, 2, 1);
  cbCopyActivePrintCfg = new QCheckBox(dialog);
  cbCopyActivePrintCfg->setObjectName(QStringLiteral("cbCopyActivePrintCfg"));
  cbCopyActivePrintCfg->setChecked(true);
  gridLayout->addWidget(cbCopyActivePrintCfg, 1, 0, 1, 2);
  retranslateUi(dialog);
  // Links on_buttonBox_accepted and on_buttonBox_rejected by the child's object name. It must
  // follow the naming of the children, and renaming the button box or a slot would cut the link
  // without a compile error.
  QMetaObject::connectSlotsByName(dialog);
}

void Ui_CJxDlgLayoutRename::retranslateUi(QDialog* dialog)
{
  dialog->setWindowTitle(QCoreApplication::translate("CJxDlgLayoutRename", "Rename Sheet"));
  label->setText(QCoreApplication::translate("CJxDlgLayoutRename", "Name:"));
  cbCopyActivePrintCfg->setText(QCoreApplication::translate("CJxDlgLayoutRename", "Copy active print configuration"));
}

// Keeps the old name for the later comparison but leaves the line edit empty; the caller fills it
// with SetLayoutName.
CJxDlgLayoutRename::CJxDlgLayoutRename(const CJxString& name, QWidget* parent) : CJxDialog(parent, true, kDialogFlags)
{
  setAttribute(Qt::WA_QuitOnClose, false);
  m_ui.setupUi(this);
  // Print configurations exist only where page setups are kept in a shared
  // store (storage type 4), which this system does not have.
  const bool shared = CJxPlotSettingsBase::defaultStorageType() == 4;
  m_ui.cbCopyActivePrintCfg->setVisible(shared);
  m_layoutName = name;
}

void CJxDlgLayoutRename::SetLayoutName(const CJxString& name) { m_ui.layoutName->setText(name.toQString()); }
CJxString CJxDlgLayoutRename::GetLayoutName() const { return CJxString(m_ui.layoutName->text()); }

void CJxDlgLayoutRename::on_buttonBox_accepted()
{
  const CJxString oldName = m_layoutName, newName = GetLayoutName();
  CJxDocument* document = ACTIVE_DOCUMENT();
  CJxDatabase* database = document ? document->GetJxDatabase() : nullptr;
  // This switch lies outside the dialog and outlives it, so both paths below set it back to true
  // once the rename is over.
  CJxPlotSettingsBase_enableCopyPlotSettings(m_ui.cbCopyActivePrintCfg->isChecked());
  if (oldName == newName) {
    CJxPlotSettingsBase_enableCopyPlotSettings(true);
    accept();
    return;
  }
  const bool renamed = CJxLayoutControl::Rename(database, oldName, newName);
  CJxPlotSettingsBase_enableCopyPlotSettings(true);
  // After a refused rename the dialog stays open with the typed name, for another try.
  if (renamed)
    accept();
}

void CJxDlgLayoutRename::on_buttonBox_rejected() { reject(); }

// --- the move/copy dialog ------------------------------------------------------

void Ui_CJxDlgLayoutMoveCopyUI::setupUi(QDialog* dialog)
{
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("CJxDlgLayoutMoveCopyUI"));
  dialog->resize(357, 280);
  dialog->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  gridLayout = new QGridLayout(dialog);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  gridLayout->setSpacing(6);
  gridLayout->setContentsMargins(11, 11, 11, 11);
  buttonBox = new CJxQtDialogButtonBox(dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  buttonBox->setOrientation(Qt::Vertical);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  gridLayout->addWidget(buttonBox, 0, 1, 3, 1);
  label_2 = new QLabel(dialog);
  label_2->setObjectName(QStringLiteral("label_2"));
  gridLayout->addWidget(label_2, 1, 0, 1, 1);
  listWidget = new QListWidget(dialog);
  listWidget->setObjectName(QStringLiteral("listWidget"));
  gridLayout->addWidget(listWidget, 2, 0, 1, 1);
  checkBox = new QCheckBox(dialog);
  checkBox->setObjectName(QStringLiteral("checkBox"));
  gridLayout->addWidget(checkBox, 3, 0, 1, 1);
  label = new QLabel(dialog);
  label->setObjectName(QStringLiteral("label"));
  gridLayout->addWidget(label, 4, 0, 1, 1);
  retranslateUi(dialog);
  QMetaObject::connectSlotsByName(dialog);
}

void Ui_CJxDlgLayoutMoveCopyUI::retranslateUi(QDialog* dialog)
{
  dialog->setWindowTitle(QCoreApplication::translate("CJxDlgLayoutMoveCopyUI", "Move/Copy"));
  label_2->setText(QCoreApplication::translate("CJxDlgLayoutMoveCopyUI", "Move or copy sheets before this sheet:"));
  checkBox->setText(QCoreApplication::translate("CJxDlgLayoutMoveCopyUI", "Copy sheet"));
  label->setText(QString());
}

CJxDlgLayoutMoveCopy::CJxDlgLayoutMoveCopy(const CJxString& name, QWidget* parent)
  : CJxDialog(parent, true, kDialogFlags), m_layoutName(name)
{
  setAttribute(Qt::WA_QuitOnClose, false);
  m_ui.setupUi(this);
  OdDbDatabase* db = activeDatabase();
  // Row r holds the sheet at position r + 1, because the model layout is left out and the rest
  // keep tab order. A null database gives an empty list, so the loop body never uses it.
  for (const OdDbObjectId& id : CJxTabBar::LayoutsInTabOrder(db)) {
    OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject().get());
    if (!layout.isNull() && layout->getBlockTableRecordId() != db->getModelSpaceId())
      m_ui.listWidget->addItem(CJxString(layout->getLayoutName()).toQString());
  }
  m_ui.listWidget->addItem(QCoreApplication::translate("CJxDlgLayoutMoveCopy", "(move to end)"));
  // A row is selected from the start, and the end row exists even without sheets, so currentRow()
  // has a valid value to begin with.
  m_ui.listWidget->setCurrentRow(0);
}

bool CJxDlgLayoutMoveCopy::CreateCopy() const { return m_ui.checkBox->isChecked(); }

void CJxDlgLayoutMoveCopy::MoveLayout()
{
  const int r = m_ui.listWidget->currentRow(), n = m_ui.listWidget->count();
  int position = r == n - 1 ? n - 1 : r + 1;
  // The position is where the sheet ends up: a sheet moved towards the end
  // leaves its own place, so "before" the chosen sheet is one less.
  const QList<QListWidgetItem*> own = m_ui.listWidget->findItems(m_layoutName.toQString(), Qt::MatchExactly);
  // With sheets A, B, C the list has 4 rows. Moving A before C (row 2) gives position 2, hence B,
  // A, C; moving C before A gives 1; the end row gives 3, the last place.
  if (r != n - 1 && !own.isEmpty() && m_ui.listWidget->row(own.first()) < r)
    position = r;
  CJxTabBar::SendSheetControl(nullptr, QStringLiteral("_TABORDER"), {m_layoutName.toQString(), QString::number(position)});
}

// The number is added to the whole name, so a copy of "Plan(1)" is tried as "Plan(1)(1)" first.
// Without a database the first candidate is taken unchecked.
QString CJxDlgLayoutMoveCopy::CopyName(OdDbDatabase* db, const QString& name)
{
  for (int k = 1;; ++k) {
    const QString candidate = name + QStringLiteral("(%1)").arg(k);
    if (!db || db->findLayoutNamed(OdString(candidate.toStdWString())).isNull())
      return candidate;
  }
}

void CJxDlgLayoutMoveCopy::CreateCopyLayout()
{
  OdDbDatabase* db = activeDatabase();
  const QString copy = CopyName(db, m_layoutName.toQString());
  const int r = m_ui.listWidget->currentRow(), n = m_ui.listWidget->count();
  // The source stays where it is, so no place is given up and no correction is needed as in
  // MoveLayout. With three sheets the end is position 4, the copy being the fourth.
  const int position = r == n - 1 ? n : r + 1;
  CJxTabBar::SendSheetControl(nullptr, QStringLiteral("_COPY"),
                              {m_layoutName.toQString(), copy, QString::number(position)});
}

void CJxDlgLayoutMoveCopy::on_buttonBox_accepted()
{
  if (CreateCopy())
    CreateCopyLayout();
  else
    MoveLayout();
  accept();
}

void CJxDlgLayoutMoveCopy::on_buttonBox_rejected() { reject(); }
