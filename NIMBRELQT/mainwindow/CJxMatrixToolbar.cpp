/*
 * Keeps a palette of toolbars that shows its entries either as one scrolling list, the extended
 * view, or as narrow columns, the small view. m_entries holds the order in both views and may
 * contain null gaps, so loops over it must test for null. Changing the view tears the layout down,
 * builds the other one and places the entries again from that list. Nothing is placed until
 * EnableLayout has run, on the first document or when the palette becomes visible. In the small
 * view, a change of height or of an entry's visibility moves entries between neighbouring columns,
 * and AdjustSize then fits the dock to the result.
 */
#include "CJxMatrixToolbar.h"
#include "CJxDockWidgetImpl.h"
#include "CJxDocumentWindowManager.h"
#include "CJxMacStyleMatrixToolbar.h"
#include "CJxMainWindowImpl.h"
#include "CJxMatrixToolbarWidget.h"
#include "CJxPreferencesImpl.h"
#include "CJxProfileImpl.h"
#include "CJxProfileManagerImpl.h"
#include "CJxToolBarImpl.h"
#include "CJxToolMatrixColumn.h"
#include "CJxUIImpl.h"
#include "CJxUIToolbarItemImpl.h"
#include "JxImageFile.h"
#include "JxUIResources.h"
#include <CJxDocumentManager.h>
#include <CJxDocumentManagerReactor.h>
#include <CJxDockWidget.h>
#include <CJxSystemServices.h>
#include <CJxUIToolbarItem.h>
#include <QApplication>
#include <QDockWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <climits>

namespace {

const QString kRightArrows = QStringLiteral(":/images/matrixtoolbar/rightArrows.png");
const QString kLeftArrows = QStringLiteral(":/images/matrixtoolbar/leftArrows.png");

// Gives null when there is no current profile. The constructor then falls back to the extended
// view with one column, and the destructor saves nothing.
CJxPreferencesMatrixToolbar* matrixPreferences()
{
  CJxProfileImpl* profile = CJxProfileManagerImpl::GetServicesCurrentProfile();
  return profile ? profile->GetPreferences()->MatrixToolbar() : nullptr;
}

CJxDocumentManager* documentManager()
{
  CJxSystemServices* services = GetJxSystemServices();
  return services ? services->GetJxDocumentManager() : nullptr;
}

int documentCount()
{
  CJxDocumentManager* manager = documentManager();
  return manager ? manager->GetDocumentCount() : 0;
}

// Finds the real toolbar behind an item by searching the main window's children for the item's
// object name. The result is null for a foreign item type, an empty name, or when no main window
// or matching toolbar exists, so callers must test it.
CJxToolBarImpl* toolbarOf(const CJxUIToolbarItem* item)
{
  auto* impl = dynamic_cast<const CJxUIToolbarItemImpl*>(item);
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (!impl || !window || impl->GetObjectName().empty())
    return nullptr;
  return window->findChild<CJxToolBarImpl*>(impl->GetObjectName().toQString());
}

// The farthest place a stored index may open empty places up to. A
// hand-edited profile's index beyond it cannot be a real place and goes to
// the end instead of opening that many empty places.
constexpr int kPlaceBound = 4096;

} // namespace

// Hears the drawings open and close for the palette.
class CJxMatrixToolbar::Reactor : public CJxDocumentManagerReactor {
public:
  explicit Reactor(CJxMatrixToolbar* owner) : m_owner(owner) {}
  // Reference counting is empty on purpose of ownership: the palette creates the reactor and
  // deletes it in its destructor, whatever the manager counts.
  void addRef() override {}
  void release() override {}
  void DocumentCreated(CJxDocument* document) override { m_owner->DocumentCreated(document); }
  void DocumentToBeDestroyed(CJxDocument* document) override { m_owner->DocumentToBeDestroyed(document); }

private:
  CJxMatrixToolbar* m_owner;
};

CJxMatrixToolbar::CJxMatrixToolbar(QWidget* parent) : QWidget(parent)
{
  JxInitUIResources();
  setObjectName(QStringLiteral("CJxMatrixToolbar"));
  setWindowTitle(tr("Tool Matrix"));
  QPalette palette;
  // Base takes the Window colour in the three groups, so child areas painted with Base blend into
  // the palette's background.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Base, palette.brush(palette.currentColorGroup(), QPalette::Window).color());
  setPalette(palette);
  setAutoFillBackground(true);
  auto* style = new CJxMacStyleMatrixToolbar;
  // QWidget::setStyle does not take ownership, so the style is parented to the widget that uses it
  // and goes away with it.
  style->setParent(this);
  setStyle(style);

  m_separator = new QFrame;
  m_separator->setFrameShape(QFrame::HLine);
  m_separator->setFrameShadow(QFrame::Raised);
  m_separator->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  m_switchButton = new QToolButton;
  m_switchButton->setObjectName(QStringLiteral("MatrixToolbarSwitch"));
  auto* buttonStyle = new CJxMacStyleMatrixToolbar;
  buttonStyle->setParent(m_switchButton);
  m_switchButton->setStyle(buttonStyle);
  m_switchButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_switchButton->setIconSize(QSize(42, 15));
  m_switchButton->setAutoRaise(true);
  connect(m_switchButton, &QToolButton::clicked, this, &CJxMatrixToolbar::toggleSmallView);
  m_dropIndicator = new QFrame;
  m_dropIndicator->setFrameStyle(QFrame::HLine);
  m_dropIndicator->setObjectName(QStringLiteral("MatrixToolbarDropIndicator"));
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, &CJxMatrixToolbar::OnContextMenuRequested);

  CJxPreferencesMatrixToolbar* prefs = matrixPreferences();
  const bool extended = prefs ? prefs->GetExtendedView() : true;
  // The stored count is capped at 64 while still unsigned, so a huge value cannot turn negative in
  // the conversion to int.
  m_preferredColumnCount = prefs ? int(std::min(prefs->GetPreferredColumnCount(), 64u)) : 1;
  m_expandedLayout = nullptr;
  // Must be set before InitializeLayout, which reads it to decide between a first column and the
  // expanded list. The separator and the switch button must exist by then too, as AddColumn reads
  // their heights.
  m_smallView = !extended;
  InitializeLayout();
  setSmallView(!extended);
  m_preferredSmallView = m_smallView;
  m_adjustingSize = false;
  m_layoutEnabled = false;

  m_reactor = new Reactor(this);
  if (CJxDocumentManager* manager = documentManager())
    manager->AddReactor(m_reactor);
}

CJxMatrixToolbar::~CJxMatrixToolbar()
{
  // The manager is told to drop the reactor before the reactor is deleted, otherwise it would keep
  // a dangling pointer.
  if (CJxDocumentManager* manager = documentManager())
    manager->RemoveReactor(m_reactor);
  delete m_reactor;
  if (CJxPreferencesMatrixToolbar* prefs = matrixPreferences()) {
    prefs->SetExtendedView(!m_smallView);
    prefs->SetPreferredColumnCount(unsigned(std::max(1, m_preferredColumnCount)));
  }
  delete m_dropIndicator;
  // Entries held while the layout is off have no parent of their own.
  for (CJxMatrixToolbarWidget* entry : m_entries)
    if (entry && !entry->parent())
      delete entry;
}

// Changes the flag only and does not rebuild the layout. A request for the small view is refused
// while the palette is pinned to the extended one.
void CJxMatrixToolbar::setSmallView(bool small) { m_smallView = small && !m_onlyExtendedView; }

// False pins the palette to the extended view and hides the switch button; true lifts the pin but
// leaves the current view as it is. Like setSmallView, it only sets state, so the caller has to
// rebuild the layout if the view changed.
void CJxMatrixToolbar::allowOnlyExtendedView(bool allow)
{
  if (!allow) {
    m_smallView = false;
    m_onlyExtendedView = true;
  } else {
    m_onlyExtendedView = false;
  }
  m_separator->setVisible(allow);
  m_switchButton->setVisible(!m_onlyExtendedView);
}

void CJxMatrixToolbar::initStyleOption(QStyleOptionToolBar* option) const
{
  if (!option)
    return;
  option->initFrom(this);
  option->lineWidth = style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, this);
  option->toolBarArea = Qt::NoToolBarArea;
}

// The layout of the two views

void CJxMatrixToolbar::InitializeLayout()
{
  auto* main = new QVBoxLayout(this);
  main->setSpacing(0);
  main->setContentsMargins(0, 0, 0, 0);
  m_scrollArea = new QScrollArea;
  static const QPalette transparent = [] {
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      palette.setColor(group, QPalette::Window, QColor(255, 255, 255, 0));
    return palette;
  }();
  m_scrollArea->setPalette(transparent);
  m_scrollArea->setWidgetResizable(true);
  m_scrollArea->setFrameStyle(0);
  QSizePolicy policy = m_scrollArea->sizePolicy();
  policy.setHeightForWidth(false);
  m_scrollArea->setSizePolicy(policy);
  auto* inner = new QWidget;
  m_scrollArea->setWidget(inner);
  auto* row = new QHBoxLayout(inner);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  if (m_smallView) {
    AddColumn()->show();
  } else {
    m_expandedLayout = new QVBoxLayout;
    m_expandedLayout->setContentsMargins(0, 0, 0, 0);
    m_expandedLayout->setSpacing(0);
    // The expanding spacer pushes the entries to the top. It has to stay the last item, because
    // LayoutExpandedMode and showDropIndicator count back from the end to insert in front of it.
    m_expandedLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    row->addLayout(m_expandedLayout);
  }
  main->addWidget(m_scrollArea);
  main->addWidget(m_separator);
  main->addWidget(m_switchButton);
  m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The small view never scrolls: entries that do not fit go to further columns instead.
  m_scrollArea->setVerticalScrollBarPolicy(m_smallView ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void CJxMatrixToolbar::DeleteLayout()
{
  // Entries must be detached first. Those still inside the scroll area's inner widget would be
  // destroyed with it, while m_entries kept pointing at them.
  Clear();
  // The expanded list belongs to the scroll area's inner widget.
  m_expandedLayout = nullptr;
  if (m_scrollArea) {
    // The separator and the switch button outlive the layout.
    m_separator->setParent(nullptr);
    m_switchButton->setParent(nullptr);
    delete m_scrollArea;
    m_scrollArea = nullptr;
  }
  // A widget can have only one top-level layout, so the old one has to go before InitializeLayout
  // installs the next.
  delete layout();
  m_separator->setParent(this);
  m_switchButton->setParent(this);
}

// Empties the current view without touching m_entries, so the same entry widgets can be placed
// again. Columns are taken from the last to the first; in the expanded list each entry loses its
// parent and is then held by m_entries alone.
void CJxMatrixToolbar::Clear()
{
  if (m_smallView || !m_columns.isEmpty()) {
    while (!m_columns.isEmpty()) {
      CJxToolMatrixColumn* last = m_columns.last();
      last->Clear();
      RemoveColumn(last);
    }
  }
  if (m_expandedLayout) {
    for (CJxMatrixToolbarWidget* entry : m_entries)
      if (entry) {
        m_expandedLayout->removeWidget(entry);
        entry->setParent(nullptr);
      }
  }
}

// Places entries in rising index order, which lets each one land behind those already placed. Null
// gaps are skipped but still count in the index.
void CJxMatrixToolbar::PlaceAll()
{
  for (int j = 0; j < m_entries.size(); ++j)
    if (CJxMatrixToolbarWidget* entry = m_entries[j]) {
      if (m_smallView)
        LayoutSmallMode(entry, j);
      else
        LayoutExpandedMode(entry, j);
    }
}

// Switches the view by a full rebuild. The order matters: the old layout is removed, the flag is
// changed, the new layout is built from the flag, and only then are the entries placed. The choice
// is also kept in m_preferredSmallView, so that it can return after the dock has been tabified.
void CJxMatrixToolbar::toggleSmallView()
{
  DeleteLayout();
  const bool small = !m_smallView && !m_onlyExtendedView;
  m_smallView = small;
  m_preferredSmallView = small;
  InitializeLayout();
  for (int j = 0; j < m_entries.size(); ++j)
    if (CJxMatrixToolbarWidget* entry = m_entries[j]) {
      entry->setSmallView(small);
      if (small)
        LayoutSmallMode(entry, j);
      else
        LayoutExpandedMode(entry, j);
    }
  AdjustSize();
  updateSwitchButton();
}

void CJxMatrixToolbar::LayoutExpandedMode(CJxMatrixToolbarWidget* entry, int j)
{
  if (!m_layoutEnabled || !m_expandedLayout || !entry)
    return;
  entry->setSmallView(false);
  // Gaps in m_entries can make j larger than the number of placed widgets, so it is clamped to the
  // spot before the spacer. With two widgets and the spacer, count is 3, and j = 5 becomes 2.
  m_expandedLayout->insertWidget(std::min(j, m_expandedLayout->count() - 1), entry);
}

void CJxMatrixToolbar::EnableLayout()
{
  if (m_layoutEnabled)
    return;
  // Set before PlaceAll, because both layout methods return at once while the flag is false.
  m_layoutEnabled = true;
  PlaceAll();
}

// Picks the column whose inclusive index range holds the index. An index outside the known ranges
// goes to the last column, and the result is null only when there are no columns.
CJxToolMatrixColumn* CJxMatrixToolbar::FindTargetColumn(int index) const
{
  for (CJxToolMatrixColumn* column : m_columns)
    if (index >= column->GetStartIndex() && index <= column->GetLastIndex())
      return column;
  return m_columns.isEmpty() ? nullptr : m_columns.last();
}

// Starts at the column that covers the index and walks right until one has room, adding a column
// when the existing ones are full. Does nothing while the layout is off, leaving the entry in
// m_entries for a later PlaceAll.
void CJxMatrixToolbar::LayoutSmallMode(CJxMatrixToolbarWidget* entry, int index)
{
  if (!m_layoutEnabled || !entry)
    return;
  entry->setSmallView(true);
  CJxToolMatrixColumn* column = FindTargetColumn(index);
  if (!column)
    return;
  // Turns the global index into a place within the column, clamped to its contents. With a start
  // index of 5, one entry in the column and index 7, the place is 2 and is cut to 1, the end.
  int position = std::max(0, index - column->GetStartIndex());
  position = std::min(position, column->GetCount());
  bool forced = false;
  for (;;) {
    if (column->AbleToFitItem(entry, position, getSmallMinWidth()))
      break;
    if (CJxToolMatrixColumn* next = GetNextColumn(column)) {
      column = next;
      position = 0;
      continue;
    }
    // An empty column takes the entry even if it is too tall. Without this the loop would keep
    // adding columns for an entry that fits in none of them.
    if (column->IsEmpty()) {
      forced = true;
      break;
    }
    column = AddColumn();
    position = 0;
  }
  bool overflow = false;
  column->Insert(entry, position, &overflow);
  // Inserting in the middle can push the column's tail out of its room, so the surplus is handed
  // on to the columns to the right.
  if (overflow)
    ShiftItemsRight(column);
  if (m_columns.size() == 1)
    m_columns.first()->show();
  if (forced)
    AdjustSize();
}

// Appends a column, hidden at first; the caller decides whether to show it. The first column lives
// in the scroll area's row. Later ones do too when the palette floats, but in a docked palette
// they become children of the main window and lie beside the palette, over the window's contents.
CJxToolMatrixColumn* CJxMatrixToolbar::AddColumn()
{
  const bool line = !m_columns.isEmpty();
  if (line)
    m_columns.last()->SetChevronVisible(true);
  // Columns after the first are 3 pixels wider for their line; AdjustSize counts the same 3 pixels
  // in the floating width.
  const int width = getSmallMinWidth() + (line ? 3 : 0);
  auto* column = new CJxToolMatrixColumn(line);
  column->hide();
  column->setMinimumWidth(width);
  column->setMaximumWidth(width);
  m_columns.append(column);
  QWidget* parent = parentWidget();
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (parent && !parent->isWindow() && m_columns.size() >= 2 && window) {
    column->setParent(window);
    column->hide();
    // Works only after the column has been added to m_columns, since its offset comes from its
    // index there.
    SetColumnPosition(column);
    return column;
  }
  const int height = this->height() - m_switchButton->height() - m_separator->height();
  column->resize(width, std::max(0, height));
  if (m_scrollArea && m_scrollArea->widget())
    if (auto* row = qobject_cast<QHBoxLayout*>(m_scrollArea->widget()->layout()))
      row->addWidget(column);
  return column;
}

// Drops the column from the list and takes the chevron off the new last one. Its entries should
// have been moved out before, as anything still parented to it is destroyed along with it. The
// deletion is deferred, so the pointer stays valid until control returns to the event loop, but it
// is no longer part of the palette.
void CJxMatrixToolbar::RemoveColumn(CJxToolMatrixColumn* column)
{
  if (!column)
    return;
  if (m_scrollArea && m_scrollArea->widget() && m_scrollArea->widget()->layout())
    m_scrollArea->widget()->layout()->removeWidget(column);
  m_columns.removeAll(column);
  if (!m_columns.isEmpty())
    m_columns.last()->SetChevronVisible(false);
  column->hide();
  column->setParent(nullptr);
  column->deleteLater();
  AdjustSize();
}

CJxToolMatrixColumn* CJxMatrixToolbar::GetNextColumn(CJxToolMatrixColumn* column) const
{
  const int at = m_columns.indexOf(column);
  return at >= 0 && at + 1 < m_columns.size() ? m_columns[at + 1] : nullptr;
}

void CJxMatrixToolbar::SetColumnsVisibility(CJxToolMatrixColumn* column, bool visible)
{
  if (!column)
    return;
  column->setVisible(visible);
  // Hiding a column hides those to its right as well, so no gap opens between visible columns.
  // Showing affects the given column alone. For an unknown column, indexOf gives -1, i starts at 0
  // and the loop does not run.
  if (!visible)
    for (int i = m_columns.indexOf(column) + 1; i > 0 && i < m_columns.size(); ++i)
      m_columns[i]->setVisible(false);
  AdjustSize();
}

Qt::DockWidgetArea CJxMatrixToolbar::dockArea() const
{
  auto* dock = qobject_cast<QDockWidget*>(parentWidget());
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  return dock && window ? window->dockWidgetArea(dock) : Qt::NoDockWidgetArea;
}

// Lines a column up with the first one, in main window coordinates. Columns grow to the right from
// a left dock and to the left otherwise. With a step of 63 and a frame width m of 4, the column at
// index 2 on the left side starts 4 + 126 = 130 pixels right of the first.
void CJxMatrixToolbar::SetColumnPosition(CJxToolMatrixColumn* column)
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (!column || m_columns.isEmpty() || !window)
    return;
  CJxToolMatrixColumn* first = m_columns.first();
  const QPoint g = first->mapToGlobal(QPoint(0, 0));
  const int m = QApplication::style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  int start, step;
  if (dockArea() == Qt::LeftDockWidgetArea) {
    start = g.x() + m;
    step = getSmallMinWidth();
  } else {
    start = g.x() - m;
    step = -getSmallMinWidth();
  }
  const int k = m_columns.indexOf(column);
  column->move(window->mapFromGlobal(QPoint(start + k * step, g.y())));
  column->resize(first->size());
}

void CJxMatrixToolbar::AdjustColumns()
{
  const int h = height() - m_switchButton->height() - m_separator->height();
  QWidget* parent = parentWidget();
  for (int i = 0; i < m_columns.size(); ++i) {
    CJxToolMatrixColumn* column = m_columns[i];
    // Qt layouts skip hidden widgets, so a hidden column gets its size here; its height is needed
    // to judge what fits.
    if (column->isHidden())
      column->resize(getSmallMinWidth(), h);
    if (i > 0 && parent && !parent->isWindow())
      SetColumnPosition(column);
    column->AdjustSpacer(h);
  }
}

// Moves surplus entries off the end of each column to the front of the next, which keeps the
// overall order. If A, B and C share a column with room for two, C goes to the front of the next
// column. At least one entry stays in each column, so an entry too tall for any column cannot
// travel on forever.
void CJxMatrixToolbar::ShiftItemsRight(CJxToolMatrixColumn* column)
{
  while (column && !column->IsEmpty()) {
    while (column->GetCount() > 1) {
      const int last = column->GetCount() - 1;
      CJxMatrixToolbarWidget* entry = column->GetAt(last);
      if (!entry || column->AbleToFitItem(entry, last, getSmallMinWidth()))
        break;
      column->Remove(entry);
      CJxToolMatrixColumn* next = GetNextColumn(column);
      if (!next)
        next = AddColumn();
      // The next column may now be too full itself. The outer loop visits it afterwards, including
      // one that was just added.
      next->Insert(entry, 0);
    }
    column = GetNextColumn(column);
  }
}

// Fills free room on the left: entries leave the front of one column for the end of the one before
// it, as long as they fit. The step is then repeated for the next pair to the right. A null column
// on either side makes the call do nothing.
void CJxMatrixToolbar::ShiftItemsLeft(CJxToolMatrixColumn* from, CJxToolMatrixColumn* to)
{
  while (from && to) {
    while (!from->IsEmpty()) {
      CJxMatrixToolbarWidget* entry = from->GetAt(0);
      if (!entry || !to->AbleToFitItem(entry, to->GetCount(), getSmallMinWidth()))
        break;
      from->Remove(entry);
      to->Insert(entry, to->GetCount());
    }
    // A drained column is removed, and the scan goes on from its left neighbour, so the column
    // that followed it is compared with the right one.
    if (from->IsEmpty()) {
      RemoveColumn(from);
      from = to;
    }
    CJxToolMatrixColumn* next = GetNextColumn(from);
    if (!next)
      return;
    to = from;
    from = next;
  }
}

// Room for two menu buttons plus 3 pixels: a button hint of 30 gives 63. The result is cached
// across calls and worked out again only when the icon width changes.
int CJxMatrixToolbar::getSmallMinWidth()
{
  static QSize iconSize(0, 0);
  static int nSmallMinWidth = 0;
  const QSize current = CJxUIImpl::GetToolbarIconSize();
  if (iconSize.width() == current.width() && nSmallMinWidth > 0)
    return nSmallMinWidth;
  iconSize = current;
  QToolButton probe;
  if (current.isValid())
    probe.setIconSize(current);
  probe.setPopupMode(QToolButton::MenuButtonPopup);
  nSmallMinWidth = 2 * probe.sizeHint().width() + 3;
  return nSmallMinWidth;
}

int CJxMatrixToolbar::getLargeMinWidth()
{
  QToolButton probe;
  const QSize current = CJxUIImpl::GetToolbarIconSize();
  if (current.isValid())
    probe.setIconSize(current);
  return 6 * probe.sizeHint().width() + 7;
}

// Columns of a docked palette are children of the main window rather than of the palette, so one
// that has a parent and is not explicitly hidden counts as well.
int CJxMatrixToolbar::VisibleColumnCount() const
{
  int n = 0;
  for (CJxToolMatrixColumn* column : m_columns)
    if (column->isVisibleTo(const_cast<CJxMatrixToolbar*>(this)) || (column->parentWidget() != nullptr &&
                                                                      !column->isHidden()))
      ++n;
  return n;
}

// Sets the size limits of the surrounding dock for the current view. Without a dock it changes
// nothing.
void CJxMatrixToolbar::AdjustSize()
{
  // Resizing below can bring control back here or into resizeEvent. The flag stops both, so each
  // path out of this method has to clear it.
  if (m_adjustingSize)
    return;
  m_adjustingSize = true;
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  auto* dock = dynamic_cast<CJxDockWidgetImpl*>(window ? window->GetDockWidget(parentWidget()) : nullptr);
  if (!dock) {
    m_adjustingSize = false;
    return;
  }
  const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
  if (m_smallView) {
    int n = 1, tallest = 0;
    const bool floating = parentWidget() && parentWidget()->isWindow();
    if (floating) {
      n = std::max(1, VisibleColumnCount());
      for (CJxToolMatrixColumn* column : m_columns)
        tallest = std::max(tallest, column->GetMinimumHeight());
    }
    // A floating palette makes room for its visible columns. With a column width of 63 and two
    // columns, that is 2 * 66 - 3 = 129 plus margins. A docked one is a single column wide, as the
    // others lie outside it.
    int width = floating ? margins.left() + margins.right() + n * (getSmallMinWidth() + 3) - 3
                         : margins.left() + getSmallMinWidth() + margins.right();
    if (width < 0)
      width = getSmallMinWidth();
    resize(width, height());
    dock->SetMinimumSize(width, tallest + m_switchButton->height() + m_separator->height());
    // 16777215 is Qt's largest widget size and means no limit. In the small view the width is
    // fixed, with equal minimum and maximum, while the height stays free.
    dock->SetMaximumSize(width, 16777215);
  } else {
    dock->SetMinimumSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + getLargeMinWidth(), 100);
    dock->SetMaximumSize(16777215, 16777215);
  }
  m_adjustingSize = false;
}

void CJxMatrixToolbar::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  if (!m_smallView || m_adjustingSize || !event)
    return;
  const QSize old = event->oldSize();
  // Qt reports an old size of -1 by -1 for a first resize, which gives nothing to compare with.
  if (old.width() < 0 || old.height() < 0)
    return;
  AdjustColumns();
  // Less height pushes entries to the right, more height pulls them back to the left.
  // AdjustColumns has to run first, because what fits is judged by the new column heights.
  if (event->size().height() <= old.height()) {
    if (!m_columns.isEmpty())
      ShiftItemsRight(m_columns.first());
  } else if (m_columns.size() >= 2) {
    ShiftItemsLeft(m_columns[1], m_columns[0]);
  }
}

void CJxMatrixToolbar::positionChanged(const QPoint&, const QPoint&)
{
  if (m_smallView)
    AdjustColumns();
}

// Drawings and visibility

void CJxMatrixToolbar::DocumentCreated(CJxDocument*)
{
  // Acts only on the first open drawing; the count is expected to include the new one.
  if (documentCount() != 1)
    return;
  // Placing the entries creates the columns, so this must come before the loop that shows the
  // preferred number of them.
  EnableLayout();
  if (m_smallView)
    for (int i = 0; i < std::min(m_preferredColumnCount, int(m_columns.size())); ++i) {
      m_columns[i]->show();
      AdjustSize();
    }
  AdjustSize();
}

void CJxMatrixToolbar::DocumentToBeDestroyed(CJxDocument*)
{
  // The drawing being closed still counts here, so 1 means it is the last one.
  if (documentCount() != 1)
    return;
  // Remembers how many columns were showing. DocumentCreated restores that number, and the
  // destructor saves it to the profile.
  if (m_smallView)
    m_preferredColumnCount = std::max(1, VisibleColumnCount());
  m_layoutEnabled = false;
}

// On becoming visible, places the entries and brings back those that are hidden here although
// their toolbar's own view action is checked.
void CJxMatrixToolbar::visibilityChanged(bool visible)
{
  if (visible) {
    EnableLayout();
    for (CJxMatrixToolbarWidget* entry : m_entries) {
      if (!entry || !entry->isHidden() || !entry->toolbarItem())
        continue;
      CJxToolBarImpl* toolbar = toolbarOf(entry->toolbarItem());
      if (toolbar && toolbar->toggleViewAction()->isChecked())
        setToolbarVisible(entry->toolbarItem()->GetUID(), true);
    }
  }
  if (m_smallView && m_columns.size() >= 2)
    SetColumnsVisibility(m_columns[1], isVisible());
}

// Docked and floating palettes keep their further columns under different parents, so the small
// view is rebuilt. The expanded list needs only new size limits.
void CJxMatrixToolbar::onDockWidgetTopLevel(bool)
{
  if (m_smallView) {
    DeleteLayout();
    InitializeLayout();
    PlaceAll();
  }
  AdjustSize();
}

// A tabified palette is held in the extended view without the switch button. m_preferredSmallView
// is left alone, so the user's view comes back once the palette leaves the tab group.
void CJxMatrixToolbar::onDockWidgetTabified(bool tabified)
{
  DeleteLayout();
  if (tabified) {
    m_smallView = false;
    m_onlyExtendedView = true;
    m_separator->hide();
    m_switchButton->hide();
  } else {
    m_onlyExtendedView = false;
    m_separator->show();
    m_switchButton->show();
    m_smallView = m_preferredSmallView;
  }
  InitializeLayout();
  for (CJxMatrixToolbarWidget* entry : m_entries)
    if (entry)
      entry->setSmallView(m_smallView);
  PlaceAll();
}

// Toolbars in the palette

int CJxMatrixToolbar::GetIndexOf(const CJxString& name) const
{
  // Matches by the widget's object name. InsertToolbar searches with the item's UID, so the two
  // must agree for duplicates to be noticed.
  const QString wanted = name.toQString();
  for (int i = 0; i < m_entries.size(); ++i)
    if (m_entries[i] && m_entries[i]->objectName() == wanted)
      return i;
  return -1;
}

int CJxMatrixToolbar::entryIndexOf(CJxMatrixToolbarWidget* entry) const { return m_entries.indexOf(entry); }

CJxMatrixToolbarWidget* CJxMatrixToolbar::GetMatrixTooBarWidget(const CJxString& name) const
{
  const int at = GetIndexOf(name);
  return at >= 0 ? m_entries[at] : nullptr;
}

void CJxMatrixToolbar::InvalidateToolbar(const CJxString& name)
{
  if (CJxMatrixToolbarWidget* entry = GetMatrixTooBarWidget(name))
    entry->syncToolbar();
}

// Showing is ignored while the layout is off; hiding always goes through. The item is told the new
// state as well.
void CJxMatrixToolbar::setToolbarVisible(const CJxString& name, bool visible)
{
  if (visible && !m_layoutEnabled)
    return;
  CJxMatrixToolbarWidget* entry = GetMatrixTooBarWidget(name);
  if (!entry)
    return;
  const bool wasVisible = !entry->isHidden();
  entry->setVisible(visible);
  if (entry->toolbarItem())
    entry->toolbarItem()->SetVisibleInMatrixToolbar(visible);
  // In the expanded list a shown entry is only scrolled into view. The column shifting further
  // down applies to the small view.
  if (!m_layoutEnabled || !m_smallView) {
    if (visible && m_scrollArea) {
      m_scrollArea->setWidgetResizable(true);
      m_scrollArea->ensureWidgetVisible(entry, 0, entry->height());
      if (!wasVisible)
        entry->syncToolbar();
    }
    return;
  }
  // A shown entry may need more room than its column has, so the surplus goes right. A hidden one
  // frees room, which is filled from the right.
  auto* column = qobject_cast<CJxToolMatrixColumn*>(entry->parentWidget());
  if (!column)
    return;
  if (visible)
    ShiftItemsRight(column);
  else
    ShiftItemsLeft(GetNextColumn(column), column);
}

// Closes the gaps in m_entries and writes each entry's place back to its item. Adding and removing
// toolbars moves later entries without updating their items, so this pass is what brings the
// stored indices back in step.
void CJxMatrixToolbar::UpdateToolbarsIndices()
{
  m_entries.removeAll(nullptr);
  for (int i = 0; i < m_entries.size(); ++i)
    if (CJxUIToolbarItem* item = m_entries[i]->toolbarItem())
      item->SetMatrixToolbarIndex(i);
  if (m_smallView)
    for (CJxToolMatrixColumn* column : m_columns)
      column->UpdateIndexRange();
}

// Adds an entry for the item at a place, or at the end for a negative index. The item's own
// toolbar is hidden even if an entry already exists, in which case the result is false. The new
// entry stays hidden until setToolbarVisible shows it.
bool CJxMatrixToolbar::InsertToolbar(CJxUIToolbarItem* item, int index)
{
  if (!item)
    return false;
  CJxMatrixToolbarWidget* existing = GetMatrixTooBarWidget(item->GetUID());
  if (CJxToolBarImpl* toolbar = toolbarOf(item))
    toolbar->HideQuietly();
  if (existing)
    return false;
  auto* entry = new CJxMatrixToolbarWidget(false, nullptr);
  entry->setToolbarItem(item);
  if (index >= m_entries.size() && index > kPlaceBound)
    index = -1;
  int position;
  if (index < 0) {
    m_entries.append(entry);
    position = m_entries.size() - 1;
  } else if (index < m_entries.size()) {
    // A gap is filled in place, so nothing moves; an occupied place pushes its entry and those
    // after it back by one.
    if (!m_entries[index])
      m_entries[index] = entry;
    else
      m_entries.insert(index, entry);
    position = index;
  } else {
    // Opens gaps so that toolbars may arrive in any order. With two entries and index 5, places 2
    // to 4 become null and the entry lands at 5; a later call with index 3 then fills its gap.
    while (m_entries.size() < index)
      m_entries.append(nullptr);
    m_entries.append(entry);
    position = index;
  }
  item->SetInMatrixToolbar(true);
  item->SetMatrixToolbarIndex(position);
  // Gives the entry an owner even if the layout is off and the placement below does nothing.
  entry->setParent(this);
  entry->hide();
  entry->setSmallView(m_smallView);
  if (m_smallView)
    LayoutSmallMode(entry, position);
  else
    LayoutExpandedMode(entry, position);
  return true;
}

// Takes the entry out of the list and the current view, then gives the item's own toolbar the
// visibility the item asks for.
void CJxMatrixToolbar::RemoveToolbar(const CJxString& name)
{
  CJxMatrixToolbarWidget* entry = GetMatrixTooBarWidget(name);
  if (!entry)
    return;
  CJxUIToolbarItem* item = entry->toolbarItem();
  if (item)
    item->SetInMatrixToolbar(false);
  m_entries.removeAll(entry);
  if (m_smallView) {
    for (CJxToolMatrixColumn* column : m_columns)
      if (column->Has(entry)) {
        column->Remove(entry);
        // The last remaining column is kept even when empty, since LayoutSmallMode needs a column
        // to start from.
        if (column->IsEmpty() && m_columns.size() >= 2)
          RemoveColumn(column);
        break;
      }
  } else if (m_expandedLayout) {
    m_expandedLayout->removeWidget(entry);
  }
  entry->hide();
  entry->setParent(nullptr);
  // The entry may be the one whose drag took it out: it goes once its
  // event is over.
  entry->deleteLater();
  if (CJxToolBarImpl* toolbar = item ? toolbarOf(item) : nullptr)
    toolbar->setVisible(item->IsVisible());
}

// Dragging toolbars over the palette

bool CJxMatrixToolbar::isMouseOverToolbar(const QPoint& global) const
{
  QWidget* parent = parentWidget();
  if (!parent)
    return false;
  const QPoint p = parent->mapFromGlobal(global);
  QRect r = frameGeometry();
  if (!parent->isWindow() && qobject_cast<QDockWidget*>(parent)) {
    if (dockArea() & Qt::RightDockWidgetArea)
      r.setRight(r.right() - 1);
    else
      r.setLeft(r.left() + 1);
  }
  if (r.contains(p))
    return true;
  // Further columns can lie outside the palette's frame, as children of the main window, so each
  // visible one is tested in its own parent's coordinates.
  if (m_smallView)
    for (int i = 1; i < m_columns.size(); ++i) {
      CJxToolMatrixColumn* column = m_columns[i];
      if (!column->isVisible() || !column->parentWidget())
        continue;
      if (column->frameGeometry().contains(column->parentWidget()->mapFromGlobal(global)))
        return true;
    }
  return false;
}

// Finds the visible entry nearest to the point and the side of it to drop on. The result is false
// only when the point is off the palette; over a palette without visible entries it is true with a
// null target.
bool CJxMatrixToolbar::lookup(const QPoint& global, CJxMatrixToolbarWidget*& target, bool& before) const
{
  if (!isMouseOverToolbar(global))
    return false;
  target = nullptr;
  before = false;
  int best = INT_MAX;
  for (CJxMatrixToolbarWidget* entry : m_entries) {
    if (!entry || !entry->isVisible())
      continue;
    const QPoint q = entry->mapFromGlobal(global);
    // Each entry has two anchors on its middle line, near a quarter and three quarters of its
    // height. A height of 41 gives h1 = 40 and anchors at y = 10 and y = 30. The nearest anchor by
    // horizontal plus vertical distance wins, and a tie keeps the earlier one found.
    const int w1 = entry->width() - 1, h1 = entry->height() - 1;
    const int upper = std::abs(q.y() - (h1 / 2 - (h1 + 1) / 4)) + std::abs(q.x() - w1 / 2);
    if (upper < best) {
      best = upper;
      target = entry;
      before = true;
    }
    const int lower = std::abs(q.y() - (h1 / 2 + (h1 + 1) / 4)) + std::abs(q.x() - w1 / 2);
    if (lower < best) {
      best = lower;
      target = entry;
      before = false;
    }
  }
  return true;
}

void CJxMatrixToolbar::hideDropIndicator()
{
  m_dropIndicator->hide();
  if (QWidget* parent = m_dropIndicator->parentWidget())
    if (parent->layout())
      parent->layout()->removeWidget(m_dropIndicator);
  if (m_expandedLayout)
    m_expandedLayout->removeWidget(m_dropIndicator);
  for (CJxToolMatrixColumn* column : m_columns)
    column->GetItemsLayout()->removeWidget(m_dropIndicator);
  // IsDropIndicatorShown takes a missing parent as not shown. Without a parent the indicator also
  // survives when a layout or column is destroyed, so the destructor deletes it by hand.
  m_dropIndicator->setParent(nullptr);
}

bool CJxMatrixToolbar::IsDropIndicatorShown() const
{
  return m_dropIndicator->parentWidget() && !m_dropIndicator->isHidden();
}

bool CJxMatrixToolbar::showDropIndicator(const QPoint& global)
{
  // The old indicator has to leave the layouts first, or it would shift the position that indexOf
  // finds for the target.
  hideDropIndicator();
  CJxMatrixToolbarWidget* target = nullptr;
  bool before = false;
  lookup(global, target, before);
  QVBoxLayout* into = nullptr;
  int position = 0;
  if (target) {
    if (m_smallView) {
      if (auto* column = qobject_cast<CJxToolMatrixColumn*>(target->parentWidget()))
        into = column->GetItemsLayout();
    } else {
      into = m_expandedLayout;
    }
    if (into)
      position = into->indexOf(target) + (before ? 0 : 1);
  } else if (m_smallView) {
    if (!m_columns.isEmpty()) {
      into = m_columns.first()->GetItemsLayout();
      position = m_columns.first()->IsEmpty() ? 0 : m_columns.first()->GetCount() - 1;
    }
  } else if (m_expandedLayout) {
    into = m_expandedLayout;
    position = m_expandedLayout->count() > 0 ? m_expandedLayout->count() - 1 : 0;
  }
  if (!into)
    return false;
  into->insertWidget(position, m_dropIndicator);
  m_dropIndicator->show();
  return true;
}

bool CJxMatrixToolbar::dragToolbar(const QPoint& global, CJxToolBarImpl*)
{
  if (!m_smallView && parentWidget() && m_scrollArea) {
    const QPoint p = parentWidget()->mapFromGlobal(global);
    const QRect r = frameGeometry();
    // Scrolls one step per call while the pointer is in a strip at the top or bottom. The lower
    // strip also takes in the switch button: with a top of 0, a bottom of 399 and a button height
    // of 20, y from 363 to 399 scrolls down and 0 to 16 scrolls up.
    const int b = m_switchButton->isVisible() ? m_switchButton->height() : 0;
    QScrollBar* bar = m_scrollArea->verticalScrollBar();
    if (p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.bottom() - 16 - b && p.y() <= r.bottom())
      bar->setValue(bar->value() + bar->singleStep());
    else if (p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.top() + 16)
      bar->setValue(bar->value() - bar->singleStep());
  }
  return showDropIndicator(global);
}

bool CJxMatrixToolbar::dropToolbar(const QPoint& global, CJxToolBarImpl* toolbar)
{
  hideDropIndicator();
  CJxMatrixToolbarWidget* target = nullptr;
  bool before = false;
  if (!lookup(global, target, before))
    return false;
  int position = 0;
  // Without a target the toolbar goes to place 0. Otherwise it goes before or after the target,
  // and a wrapped target takes it behind whichever half was hit. The index counts null gaps, just
  // as InsertToolbar expects.
  if (target) {
    if (target->isWrapped())
      before = false;
    const int at = entryIndexOf(target);
    position = at < 0 ? 0 : at + (before ? 0 : 1);
  }
  CJxUIToolbarItem* item = toolbar ? toolbar->GetToolbarItem() : nullptr;
  if (!item)
    return false;
  item->SetVisible(false);
  InsertToolbar(item, position);
  // The insertion may have moved later entries, so the stored indices are renumbered before the
  // item is made visible again.
  UpdateToolbarsIndices();
  item->SetVisible(true);
  return true;
}

// Top-level mode accepts at once, even with the palette hidden. Otherwise the parent must be
// visible, and if it is a known dock, that dock must be on top.
bool CJxMatrixToolbar::isAcceptingToolbars() const
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  CJxDocumentWindowManager* manager = window ? window->GetDocumentWindowManager() : nullptr;
  if (manager && manager->IsTopLevelMode())
    return true;
  QWidget* parent = parentWidget();
  if (!parent || !parent->isVisible())
    return false;
  if (CJxDockWidget* dock = window ? window->GetDockWidget(parent) : nullptr)
    return dock->IsOnTop();
  return true;
}

// Painting and the switch button

void CJxMatrixToolbar::OnContextMenuRequested(const QPoint& pos)
{
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (!window)
    return;
  // createPopupMenu may return null, and the caller owns the menu it returns; exec blocks until
  // the menu closes, so it can be deleted right after.
  if (QMenu* menu = window->createPopupMenu()) {
    menu->exec(mapToGlobal(pos));
    delete menu;
  }
}

void CJxMatrixToolbar::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  QStyleOptionToolBar option;
  initStyleOption(&option);
  style()->drawControl(QStyle::CE_ToolBar, &option, &painter, this);
}

void CJxMatrixToolbar::showEvent(QShowEvent* event)
{
  updateSwitchButton();
  QWidget::showEvent(event);
}

void CJxMatrixToolbar::hideEvent(QHideEvent* event) { QWidget::hideEvent(event); }

void CJxMatrixToolbar::updateSwitchButton()
{
  QWidget* parent = parentWidget();
  if (!parent)
    return;
  const bool floating = parent->isWindow();
  const bool right = !floating && (dockArea() & Qt::RightDockWidgetArea);
  // The arrows point the way the palette's edge will move. On the left or floating, the small view
  // shows right arrows because it will widen that way; on the right side the directions are
  // swapped.
  const bool pointRight = right ? !m_smallView : m_smallView;
  m_switchButton->setIcon(JxImageFile::Icon(pointRight ? kRightArrows : kLeftArrows));
  if (floating)
    if (CJxUIImpl* ui = CJxUIImpl::GetInstance())
      ui->UpdateToolbarsInternals();
}
