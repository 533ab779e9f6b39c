/*
 * Stacks the palette entries of one column in a vertical layout that ends with a stretching spacer
 * and a chevron button. Entries are told from the other layout items by a cast to
 * CJxMatrixToolbarWidget, so positions count entries only. Insert and Remove resize the spacer and
 * refresh the cached range of matrix indices. A press on the chevron is passed to the main
 * window's matrix, which shows or hides the columns after this one. A separate guard class lifts a
 * widget's maximum width while a move event is handled.
 */
#include "CJxToolMatrixColumn.h"
#include "CJxMainWindowImpl.h"
#include "CJxMatrixToolbar.h"
#include "CJxMatrixToolbarWidget.h"
#include "JxImageFile.h"
#include <CJxUIToolbarItem.h>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kDownArrows = QStringLiteral(":/images/matrixtoolbar/downArrows.png");
const QString kUpArrows = QStringLiteral(":/images/matrixtoolbar/upArrows.png");

// The item is asked, not the widget, so the answer does not depend on whether the column itself is
// on screen.
bool itemVisible(const CJxMatrixToolbarWidget* entry)
{
  return entry && entry->toolbarItem() && entry->toolbarItem()->IsVisible();
}

} // namespace

CJxToolMatrixColumn::CJxToolMatrixColumn(bool line) : QWidget(nullptr)
{
  m_itemsLayout = new QVBoxLayout;
  m_itemsLayout->setContentsMargins(0, 0, 0, 0);
  m_itemsLayout->setSpacing(0);
  m_itemsLayout->setSizeConstraint(QLayout::SetNoConstraint);
  if (line) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->setSizeConstraint(QLayout::SetNoConstraint);
    m_line = new QFrame;
    m_line->setFrameShape(QFrame::VLine);
    m_line->setFrameShadow(QFrame::Raised);
    m_line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    row->addWidget(m_line);
    row->addLayout(m_itemsLayout);
  } else {
    setLayout(m_itemsLayout);
  }
  // Starts at zero height; AdjustSpacer later gives it the room that entries and chevron leave,
  // which keeps the chevron at the bottom.
  m_spacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
  m_itemsLayout->addItem(m_spacer);
  m_chevron = new QToolButton;
  m_chevron->setIconSize(QSize(60, 15));
  m_chevron->setIcon(JxImageFile::Icon(kDownArrows));
  m_chevron->setAutoRaise(true);
  m_chevron->resize(60, 30);
  m_chevron->setMinimumHeight(30);
  m_chevron->setMaximumHeight(30);
  m_chevron->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  m_itemsLayout->addWidget(m_chevron);
  m_chevron->hide();
  connect(m_chevron, &QToolButton::pressed, this, &CJxToolMatrixColumn::OnChevronPressed);
  setAutoFillBackground(true);
}

CJxMatrixToolbarWidget* CJxToolMatrixColumn::GetAt(int position) const
{
  int n = 0;
  for (int i = 0; i < m_itemsLayout->count(); ++i)
    if (auto* entry = qobject_cast<CJxMatrixToolbarWidget*>(m_itemsLayout->itemAt(i)->widget())) {
      if (n == position)
        return entry;
      ++n;
    }
  return nullptr;
}

// Counts by parentage, while GetAt walks the layout. Both agree because inserting into the layout
// makes the entry a child of the column, and Remove and Clear undo both ties.
int CJxToolMatrixColumn::GetCount() const { return findChildren<CJxMatrixToolbarWidget*>().size(); }

bool CJxToolMatrixColumn::Has(CJxMatrixToolbarWidget* entry) const
{
  return entry && m_itemsLayout->indexOf(entry) >= 0;
}

// Adds up the visible entries above the position, then the entry itself, visible or not. The
// chevron's height is set aside even while it is hidden. With height 400, chevron 30 and no
// spacing or margins the limit is 360: under 300 of entries a height of 59 fits, 60 does not.
bool CJxToolMatrixColumn::AbleToFitItem(const CJxMatrixToolbarWidget* entry, int position, int width) const
{
  const int s = m_itemsLayout->spacing();
  const int m = m_itemsLayout->contentsMargins().left();
  int used = s;
  int n = 0;
  for (int i = 0; i < m_itemsLayout->count(); ++i) {
    auto* other = qobject_cast<CJxMatrixToolbarWidget*>(m_itemsLayout->itemAt(i)->widget());
    if (!other)
      continue;
    if (n == position)
      break;
    ++n;
    if (itemVisible(other))
      used += other->heightForWidth(width) + s;
  }
  const int needed = used + (entry ? entry->heightForWidth(width) : 0) + s;
  return needed < height() - m_chevron->height() - 10 - 2 * m;
}

void CJxToolMatrixColumn::Insert(CJxMatrixToolbarWidget* entry, int position, bool* overflow)
{
  if (!entry)
    return;
  // Entries go before the spacer and the chevron.
  int at = 0, n = 0;
  for (; at < m_itemsLayout->count(); ++at) {
    if (!qobject_cast<CJxMatrixToolbarWidget*>(m_itemsLayout->itemAt(at)->widget()))
      break;
    if (n == position)
      break;
    ++n;
  }
  m_itemsLayout->insertWidget(at, entry);
  AdjustSpacer(height());
  UpdateIndexRange();
  if (!overflow)
    return;
  *overflow = false;
  // Entries above the position keep their place, so only those from it onward can have been pushed
  // out.
  for (int p = position; p < GetCount(); ++p)
    if (CJxMatrixToolbarWidget* later = GetAt(p))
      if (!AbleToFitItem(later, p, minimumWidth())) {
        *overflow = true;
        break;
      }
}

void CJxToolMatrixColumn::Remove(CJxMatrixToolbarWidget* entry)
{
  if (!entry)
    return;
  m_itemsLayout->removeWidget(entry);
  // Without a parent the entry is no longer counted by GetCount. It is not deleted here, so
  // whoever removes it must keep or free it.
  entry->setParent(nullptr);
  AdjustSpacer(height());
  UpdateIndexRange();
}

void CJxToolMatrixColumn::Clear()
{
  // findChildren returns a list of its own, so taking children away inside the loop does not
  // disturb it.
  for (CJxMatrixToolbarWidget* entry : findChildren<CJxMatrixToolbarWidget*>()) {
    m_itemsLayout->removeWidget(entry);
    entry->setParent(nullptr);
  }
  UpdateIndexRange();
}

// An empty column gives 0 and 0, the same as one whose only entry has index 0; IsEmpty tells them
// apart.
void CJxToolMatrixColumn::UpdateIndexRange()
{
  CJxMatrixToolbarWidget* first = GetAt(0);
  if (!first || !first->toolbarItem()) {
    m_startIndex = m_lastIndex = 0;
    return;
  }
  CJxMatrixToolbarWidget* last = first;
  for (int p = 1; CJxMatrixToolbarWidget* entry = GetAt(p); ++p)
    last = entry;
  m_startIndex = first->toolbarItem()->GetMatrixToolbarIndex();
  m_lastIndex = last->toolbarItem() ? last->toolbarItem()->GetMatrixToolbarIndex() : m_startIndex;
}

// Gives the spacer what is left of the height, not less than zero. With h 500, two visible entries
// of 120 and a shown chevron of 30 it gets 230.
void CJxToolMatrixColumn::AdjustSpacer(int h)
{
  int total = 0;
  for (int i = 0; i < m_itemsLayout->count(); ++i) {
    QWidget* widget = m_itemsLayout->itemAt(i)->widget();
    if (!widget)
      continue;
    auto* entry = qobject_cast<CJxMatrixToolbarWidget*>(widget);
    if (entry && itemVisible(entry))
      total += entry->heightForWidth(width());
    else if (widget->isVisibleTo(this))
      total += widget->height();
  }
  // changeSize alone does not make a layout recompute, hence the invalidate after it.
  m_spacer->changeSize(0, std::max(0, h - total), QSizePolicy::Minimum, QSizePolicy::Expanding);
  if (layout())
    layout()->invalidate();
}

int CJxToolMatrixColumn::GetMinimumHeight() const
{
  CJxMatrixToolbarWidget* first = GetAt(0);
  return (first ? first->sizeHint().height() : 0) + m_chevron->height();
}

void CJxToolMatrixColumn::SetChevronVisible(bool visible)
{
  m_chevron->setVisible(visible);
  AdjustSpacer(height());
  // A hidden chevron counts as closed, so the first press after it returns opens the following
  // columns.
  if (!visible) {
    m_chevronOpen = false;
    m_chevron->setIcon(JxImageFile::Icon(kUpArrows));
  }
}

void CJxToolMatrixColumn::setVisible(bool visible)
{
  if (m_line)
    m_line->setVisible(visible);
  if (!visible) {
    m_chevronOpen = false;
    m_chevron->setIcon(JxImageFile::Icon(kUpArrows));
  }
  QWidget::setVisible(visible);
}

QSize CJxToolMatrixColumn::sizeHint() const { return QSize(width(), GetMinimumHeight()); }

void CJxToolMatrixColumn::OnChevronPressed()
{
  // Flipped first, because the icon and the matrix below both take the new state.
  m_chevronOpen = !m_chevronOpen;
  m_chevron->setIcon(JxImageFile::Icon(m_chevronOpen ? kDownArrows : kUpArrows));
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  if (CJxMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr)
    matrix->SetColumnsVisibility(matrix->GetNextColumn(this), m_chevronOpen);
}

void CJxToolMatrixColumn::resizeEvent(QResizeEvent* event)
{
  AdjustSpacer(event ? event->size().height() : height());
  QWidget::resizeEvent(event);
}

// Any event but a move leaves the guard inactive, and the destructor then changes nothing. The
// widget must outlive the guard, which holds a plain pointer.
CJxToolMatrixSizeHelper::CJxToolMatrixSizeHelper(QWidget* widget, QEvent* event) : m_widget(widget)
{
  if (m_widget && event && event->type() == QEvent::Move) {
    m_savedMaxWidth = m_widget->maximumWidth();
    m_widget->setMaximumWidth(16777215);
    m_active = true;
  }
}

CJxToolMatrixSizeHelper::~CJxToolMatrixSizeHelper()
{
  if (m_active && m_widget)
    m_widget->setMaximumWidth(m_savedMaxWidth);
}
