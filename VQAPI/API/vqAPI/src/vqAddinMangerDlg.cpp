/*
 * Shows the add-ins in a tree of check boxes and applies the choices when OK is pressed. The
 * dialog edits a copy of the manager: the items write each tick into the copy's records, and
 * okPressed carries the settings over to the real manager, which then loads, unloads and stores.
 * LISP files have their start-up choice kept in the model's own list until OK hands it to the
 * applications manager. The copied records share their libraries with the real ones, so their
 * loaded flags are cleared before the copy dies.
 */
#include "vqAddinMangerDlg.h"
#include "vqAddin.h"
#include "vqHelpAssistant.h"
#include <CJxAppInfo.h>
#include <CJxApplications.h>
#include <CJxMessageBox.h>
#include <CJxSystemServices.h>
#include <NimbrelAssert.h>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

namespace {

QString modelText(const char* text) { return QCoreApplication::translate("vqAddinModel", text); }

// Called from the items' constructors: the state is stored through the base
// class, since an item's own setData would write it into its record (the
// copy's "Active" flag then cleared, and OK disconnecting the add-in).
void makeCheckable(QStandardItem* item, bool checked)
{
  item->setEditable(false);
  item->QStandardItem::setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
}

// A partly checked box has the value 1 and counts as unchecked, since Qt::Checked is 2.
bool isChecked(QVariant const& value) { return value.toInt() == Qt::Checked; }

// Load reasons of an application (the applications manager's bits).
const int kLoadStartUp = 2;
const int kLoadCommand = 4;
// Application type of a LISP file.
const int kLispApplication = 2;

} // namespace

// ------------------------------------------------------------------- items

vqAddinItem::vqAddinItem(vqAddin* record) : m_record(record) { setEditable(false); }

vqAddinItemActive::vqAddinItemActive(vqAddin* record) : vqAddinItem(record) { makeCheckable(this, record->isLoaded()); }

void vqAddinItemActive::setData(QVariant const& value, int role)
{
  // The record is written before the base call, because that call signals the change and the
  // dialog's slot may go on to other cells. Only the copy's flag changes here; the loading itself
  // waits for copySettings.
  if (role == Qt::CheckStateRole)
    m_record->setLoaded(isChecked(value));
  QStandardItem::setData(value, role);
}

vqAddinItemDescription::vqAddinItemDescription(vqAddin* record) : vqAddinItem(record)
{
  setText(record->getName());
  const QString picture = record->getBitmapPathResoved();
  if (!picture.isEmpty())
    setIcon(QIcon(picture));
  setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The texts come from configuration files and are escaped, or their < and & would be read as
  // markup. All three go into one arg call, so a %2 inside a name is not filled in.
  setToolTip(QStringLiteral("<p><b>%1</b></p><p>%2</p><p>%3</p>")
               .arg(record->getName().toHtmlEscaped(), record->getHelp().toHtmlEscaped(),
                    QDir::toNativeSeparators(record->getDllPath()).toHtmlEscaped()));
}

vqAddinItemLoadOnStartUp::vqAddinItemLoadOnStartUp(vqAddin* record) : vqAddinItem(record)
{
  makeCheckable(this, record->isLoadOnStartup());
}

void vqAddinItemLoadOnStartUp::setData(QVariant const& value, int role)
{
  // This raises the modified flag of the copy's record only. The real record gets its own when
  // copySettings passes the value on.
  if (role == Qt::CheckStateRole)
    m_record->setLoadOnStartup(isChecked(value));
  QStandardItem::setData(value, role);
}

vqAddinGroup::vqAddinGroup(QString const& caption) : QStandardItem(caption)
{
  setEditable(false);
  // Groups stay out of the selection, so a tick that spreads over it meets add-in rows alone.
  setSelectable(false);
  setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

vqLispAddinItemActive::vqLispAddinItemActive(LispAddin const& addin)
{
  // The box shows whether the file is loaded in the active document; being disabled, it cannot be
  // ticked by the user.
  makeCheckable(this, addin.getActive());
  setEnabled(false);
}

vqAddinLispDescription::vqAddinLispDescription(LispAddin const& addin)
{
  setEditable(false);
  if (CJxAppInfo* info = addin.getAddin()) {
    setText(info->GetAppName().toQString());
    setToolTip(QStringLiteral("<p><b>%1</b></p>").arg(info->GetFileName().toQString().toHtmlEscaped()));
  }
}

vqAddinLispItemStartUp::vqAddinLispItemStartUp(LispAddin* addin) : m_addin(addin)
{
  makeCheckable(this, addin->getLoadOnStartUp());
}

void vqAddinLispItemStartUp::setData(QVariant const& value, int role)
{
  if (role == Qt::CheckStateRole)
    m_addin->setLoadOnStartUp(isChecked(value));
  QStandardItem::setData(value, role);
}

// ------------------------------------------------------------------- model

vqAddinModel::vqAddinModel(vqAddinMgr* manager, QObject* parent) : QStandardItemModel(parent), m_manager(manager)
{
  setColumnCount(3);
  QList<QStandardItem*> groups;
  makeAddinsGroups(groups, m_manager->getAddinList());
  // The list must be complete before the group is made: the start-up items keep pointers into this
  // vector, and adding to it later could move its elements away from under them.
  getLispAddins();
  makeLispAddinsGroup(groups, m_lispAddins);
  for (QStandardItem* group : groups)
    appendRow(group);
}

void vqAddinModel::makeAddinsGroups(QList<QStandardItem*>& groups, QList<vqAddin*> const& addins)
{
  // Made with the first record that is shown, so a list of hidden add-ins gives no empty group.
  vqAddinGroup* group = nullptr;
  for (vqAddin* record : addins) {
    if (record->isHidden())
      continue;
    if (!group)
      group = new vqAddinGroup(modelText("Add-ins"));
    // The order of the cells is relied on elsewhere: headerData names the columns by number, and
    // the dialog takes 0 and 2 as the check boxes.
    group->appendRow({new vqAddinItemActive(record), new vqAddinItemDescription(record),
                      new vqAddinItemLoadOnStartUp(record)});
  }
  if (group)
    groups.append(group);
}

void vqAddinModel::getLispAddins()
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxApplications* applications = services ? services->GetJxApplications() : nullptr;
  if (!applications)
    return;
  // Stays empty without an open document, and then each LISP file is shown as not active.
  std::vector<CJxAppInfo*> loaded;
  if (CJxDocument* document = ACTIVE_DOCUMENT())
    applications->GetApplicationsByDocument(document, loaded);
  const int count = applications->GetAppCount();
  for (int index = 0; index < count; ++index) {
    CJxAppInfo* info = applications->GetAppInfo(index);
    if (!info || info->GetType() != kLispApplication)
      continue;
    const bool active = std::find(loaded.begin(), loaded.end(), info) != loaded.end();
    // Start-up is shown as ticked unless loading by command is the only reason: 4 gives an empty
    // box, 2 and 6 a ticked one.
    m_lispAddins.emplace_back(info, info->GetLoadReasons() != kLoadCommand, active);
  }
}

void vqAddinModel::makeLispAddinsGroup(QList<QStandardItem*>& groups, std::vector<LispAddin>& lispAddins)
{
  if (lispAddins.empty())
    return;
  vqAddinGroup* group = new vqAddinGroup(modelText("Lisp Add-ins"));
  // Taken by reference, so that the item gets the address of the element in the model's list.
  // UpdateLispAddinsSettings later reads the ticks from there.
  for (LispAddin& addin : lispAddins)
    group->appendRow(
      {new vqLispAddinItemActive(addin), new vqAddinLispDescription(addin), new vqAddinLispItemStartUp(&addin)});
  groups.append(group);
}

void vqAddinModel::UpdateLispAddinsSettings()
{
  for (LispAddin& addin : m_lispAddins) {
    CJxAppInfo* info = addin.getAddin();
    if (!info)
      continue;
    const int reasons = info->GetLoadReasons();
    // Ticked, the command bit gives way to the start-up bit and other bits stay: 4 becomes 2, and
    // 9 becomes 11. Unticked, the reasons become exactly 4 and other bits are lost.
    if (addin.getLoadOnStartUp())
      info->SetLoadReasons((reasons & ~(kLoadStartUp | kLoadCommand)) | kLoadStartUp);
    else
      info->SetLoadReasons(kLoadCommand);
  }
}

QVariant vqAddinModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QVariant();
  switch (section) {
  case 0:
    return modelText("Active");
  case 1:
    return modelText("Name");
  case 2:
    return modelText("Start Up");
  default:
    return QVariant();
  }
}

// Fixed for each parent, so an empty tree and a group's children have the same three columns.
int vqAddinModel::columnCount(QModelIndex const&) const { return 3; }

// -------------------------------------------------------------------- view

void vqTreeView::drawRow(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const
{
  // A row with a parent is an add-in and is left to Qt; only the rows without one get the drawing
  // below.
  if (index.parent().isValid()) {
    QStyleOptionViewItem plain(option);
    plain.showDecorationSelected = false;
    QTreeView::drawRow(painter, plain, index);
    return;
  }
  // A group: a bold caption after its branch sign, underlined by a bar.
  const QRect row = option.rect;
  const int h = row.height();
  QStyleOptionViewItem styled(option);
  QFont bold = option.font;
  bold.setWeight(75);
  styled.font = bold;
  if (verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
    painter->setBrushOrigin(QPoint(0, verticalOffset()));
  QStyleOption branch;
  // A rectangle made from two corners includes both, so the sign gets 20 pixels, from left to left
  // + 19.
  branch.rect = QRect(QPoint(row.left(), row.top()), QPoint(row.left() + 19, row.bottom()));
  branch.palette = option.palette;
  branch.state = QStyle::State_Children;
  if (isEnabled())
    branch.state |= QStyle::State_Enabled;
  if (window()->isActiveWindow())
    branch.state |= QStyle::State_Active;
  // The view keeps the expanded state by the first column, so that cell is asked whichever index
  // came in.
  if (isExpanded(index.sibling(index.row(), 0)))
    branch.state |= QStyle::State_Open;
  style()->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, painter, this);
  // Wipes a line one pixel wide above the sign, at left + 10, in case the style drew something
  // there. In a row 30 pixels high it runs from the top to top + 10.
  painter->fillRect(QRect(QPoint(row.left() + 10, row.top()), QPoint(row.left() + 10, row.top() + h / 2 - 5)),
                    painter->background());
  const QColor colour(55, 195, 255, 255);
  painter->setPen(colour);
  painter->setFont(bold);
  painter->drawText(row.translated(30, -1), Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
  painter->setRenderHint(QPainter::HighQualityAntialiasing, true);
  // A tenth of the row's height, but at least one pixel. A row of 30 gives 3: the bar covers
  // bottom - 3 to bottom - 1 and leaves the last pixel line free. A row of 8 would give 0 and is
  // raised to 1.
  const int t = std::max(1, h / 10);
  painter->fillRect(QRect(QPoint(row.left(), row.bottom() - t), QPoint(row.right(), row.bottom() - 1)), colour);
}

// Draws nothing, so that Qt's own row drawing adds no signs to the add-in rows; drawRow paints
// those of the groups itself.
void vqTreeView::drawBranches(QPainter*, QRect const&, QModelIndex const&) const {}

// ------------------------------------------------------------------ dialog

vqAddinMangerDlg::vqAddinMangerDlg(vqAddinMgr* manager, QWidget* parent)
  : QDialog(parent), m_manager(manager), m_copy(*manager), m_model(new vqAddinModel(&m_copy, this))
{
  // The form.
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("vqAddinMangerDlgClass"));
  // Only the height lasts: the width is worked out anew once the columns are known.
  resize(385, 515);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
  setMinimumSize(250, 0);
  setWindowTitle(QCoreApplication::translate("vqAddinMangerDlgClass", "Vellmark Add-Ins"));
  m_layout = new QVBoxLayout(this);
  m_layout->setObjectName(QStringLiteral("verticalLayout"));
  m_layout->setSpacing(6);
  m_layout->setContentsMargins(11, 11, 11, 11);
  m_treeView = new vqTreeView(this);
  m_treeView->setObjectName(QStringLiteral("treeView"));
  m_treeView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_treeView->setRootIsDecorated(false);
  m_treeView->setExpandsOnDoubleClick(false);
  m_treeView->header()->setStretchLastSection(false);
  m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
  m_buttonBox->setStyleSheet(QStringLiteral(
    "QDialogButtonBox { dialogbuttonbox-buttons-have-icons: 1; dialog-ok-icon: url(:/images/check.png); "
    "dialog-cancel-icon: url(:/images/cancel.png); dialog-help-icon: url(:/images/help.png); }"));
  m_layout->addWidget(m_treeView);
  m_layout->addWidget(m_buttonBox);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setLayout(m_layout);

  // The tree.
  m_treeView->setModel(m_model);
  m_treeView->setAllColumnsShowFocus(true);
  m_treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_treeView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_treeView->setIndentation(5);
  // Works only after setModel, and needs the rows to be there: the model fills itself in its
  // constructor.
  m_treeView->expandAll();
  setFocusPolicy(Qt::StrongFocus);

  QHeaderView* header = m_treeView->header();
  header->setSectionResizeMode(1, QHeaderView::Stretch);
  header->setSectionResizeMode(0, QHeaderView::Fixed);
  header->resizeSection(
    0, QFontMetrics(header->font()).horizontalAdvance(QCoreApplication::translate("vqAddinMangerDlg", "Active")) + 12);
  // Starts at 1, as column 0 has just been given its fixed width.
  for (int column = 1; column < m_model->columnCount(); ++column)
    m_treeView->resizeColumnToContents(column);
  int columns = 0;
  for (int column = 0; column < m_model->columnCount(); ++column)
    columns += header->sectionSize(column);
  const int margin = m_layout->contentsMargins().left();
  // Leaves room beyond the columns: widths adding up to 200 and margins of 11 give 260 + 22 = 282.
  resize(int(float(columns) * 1.3f + float(2 * margin)), height());

  connect(m_treeView, &QAbstractItemView::clicked, this, [this](QModelIndex const& index) { itemClicked(index); });
  connect(m_buttonBox, &QDialogButtonBox::accepted, this, [this]() { okPressed(); });
  connect(m_buttonBox, &QDialogButtonBox::rejected, this, [this]() { cancelPressed(); });
  connect(m_buttonBox, &QDialogButtonBox::helpRequested, this, [this]() { helpPressed(); });
  // Connected after the model has filled itself, so building the tree does not reach DataChanged.
  connect(m_model, &QAbstractItemModel::dataChanged, this,
          [this](QModelIndex const& topLeft, QModelIndex const& bottomRight) { DataChanged(topLeft, bottomRight); });
}

vqAddinMangerDlg::~vqAddinMangerDlg()
{
  // The copy shares the add-ins' libraries: deleting it must never
  // disconnect one.
  m_copy.resetIsLoaded();
}

void vqAddinMangerDlg::DataChanged(QModelIndex const& topLeft, QModelIndex const& bottomRight)
{
  if (topLeft != bottomRight)
    NimbrelAssertFuncW(L"begin == end", L"vqAddinMangerDlg", 122);
  const QModelIndex changed = topLeft;
  if (changed.column() != 0 && changed.column() != 2)
    return;
  // Kept for itemClicked, which puts the selection back after the click that ticked the box.
  m_savedSelection = m_treeView->selectionModel()->selection();
  const QModelIndexList selected = m_savedSelection.indexes();
  // A tick outside the selection changes its own cell alone.
  if (!selected.contains(changed))
    return;
  const QVariant state = changed.data(Qt::CheckStateRole);
  // The loop runs over a list of its own, since the nested calls set m_savedSelection again. Cells
  // that have the state already are skipped, which ends the recursion: with three rows selected
  // and one ticked, setData is called twice in all.
  for (QModelIndex const& index : selected) {
    if (index.column() != changed.column() || index.data(Qt::CheckStateRole) == state)
      continue;
    // Raises this slot again for that cell, which spreads the same state.
    m_model->setData(index, state, Qt::CheckStateRole);
  }
}

void vqAddinMangerDlg::itemClicked(QModelIndex const& index)
{
  // A group folds or unfolds whichever of its cells was clicked: the view
  // keeps the expanded state by the row's first cell.
  if (index.isValid() && !index.parent().isValid()) {
    const QModelIndex group = index.sibling(index.row(), 0);
    m_treeView->setExpanded(group, !m_treeView->isExpanded(group));
  }
  // Used once and then cleared, so a later click does not bring back an old selection. Clicks on
  // the name column leave it alone.
  if (m_savedSelection.contains(index) && (index.column() == 0 || index.column() == 2)) {
    m_treeView->selectionModel()->select(m_savedSelection, QItemSelectionModel::Select);
    m_savedSelection.clear();
  }
}

void vqAddinMangerDlg::okPressed()
{
  // The order matters. accept clears the loaded flags of the copy, so copySettings must come
  // before it, or each add-in would look unticked and be unloaded. The list is stored after
  // copySettings, because that call brings over the start-up choices to be written.
  m_manager->copySettings(m_copy);
  m_manager->storeAddinList();
  m_model->UpdateLispAddinsSettings();
  accept();
}

void vqAddinMangerDlg::cancelPressed() { reject(); }

void vqAddinMangerDlg::helpPressed()
{
  const QString path = vqHelpAssistant::getHelpFilePath(QStringLiteral("vellmarkapi.qch"));
  if (!path.isEmpty())
    vqHelpAssistant::openHelp(path);
}

void vqAddinMangerDlg::accept()
{
  // From here on the copy's flags say nothing about what is loaded, so its settings must have been
  // taken over already.
  m_copy.resetIsLoaded();
  QDialog::accept();
}

void vqAddinMangerDlg::reject()
{
  // Escape and the window's close button come here as well, since QDialog sends both through
  // reject. The real manager has not been touched.
  m_copy.resetIsLoaded();
  QDialog::reject();
}

int vqAddinMangerDlg::run()
{
  // Without a screen to answer on, the title goes to stderr and the dialog acts as if OK had been
  // pressed at once. accept sets the result, so the caller gets Accepted just as from exec.
  if (CJxMessageBox::isHeadless()) {
    std::fprintf(stderr, "%s\n", windowTitle().toLocal8Bit().constData());
    std::fflush(stderr);
    okPressed();
    return result();
  }
  return exec();
}
