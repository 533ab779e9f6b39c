/*
 * Places the visible items in equal cells, row by row, and reports the height those rows need.
 * Every measure starts from itemSizeHint(): columnCount() fits cells into the width, rowCount()
 * spreads the visible items over the columns, and heightForWidth() turns rows into pixels.
 * setGeometry() repeats the same arithmetic to place the items, so a change to one must be matched
 * in the other.
 */
#include "CJxFlowLayout.h"
#include "CJxMainWindowImpl.h"
#include "CJxMatrixToolbar.h"
#include "CJxUIImpl.h"
#include <QToolButton>
#include <QWidget>
#include <algorithm>

namespace {

// isVisibleTo() also holds while the window itself is still hidden, so the layout can be measured
// before it is shown. Items without a widget never count.
bool isShown(QLayoutItem* item, const QWidget* relativeTo)
{
  const QWidget* widget = item->widget();
  return widget && widget->isVisibleTo(relativeTo);
}

} // namespace

CJxFlowLayout::CJxFlowLayout(QWidget* parent, int margin, int spacing, int verticalSpacing, int cellSize)
  : QLayout(parent), m_verticalSpacing(verticalSpacing), m_cellSize(cellSize)
{
  setContentsMargins(margin, margin, margin, margin);
  setSpacing(spacing);
}

CJxFlowLayout::~CJxFlowLayout()
{
  // takeAt() returns null once the list is empty, which ends the loop. The layout owns its items.
  while (QLayoutItem* item = takeAt(0))
    delete item;
}

int CJxFlowLayout::count() const { return m_items.size(); }

void CJxFlowLayout::addItem(QLayoutItem* item) { m_items.append(item); }

QLayoutItem* CJxFlowLayout::itemAt(int index) const
{
  return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* CJxFlowLayout::takeAt(int index)
{
  return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int CJxFlowLayout::margin() const { return contentsMargins().left(); }

int CJxFlowLayout::horizontalSpacing() const { return std::max(0, spacing()); }

QSize CJxFlowLayout::itemSizeHint() const
{
  if (m_cellSize >= 0)
    return QSize(m_cellSize, m_cellSize);
  // A button that is never shown, measured anew on each call so that the cell follows the current
  // icon size and view.
  QToolButton button;
  const QSize icon = CJxUIImpl::GetToolbarIconSize();
  if (icon.isValid())
    button.setIconSize(icon);
  CJxMainWindowImpl* window = CJxMainWindowImpl::GetInstance();
  CJxMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr;
  if (matrix && matrix->isSmallView())
    button.setPopupMode(QToolButton::MenuButtonPopup);
  return button.sizeHint();
}

int CJxFlowLayout::columnCount(int width) const
{
  if (m_items.isEmpty())
    return 0;
  const int cell = itemSizeHint().width();
  // A cell and spacing of no width still fill one column per pixel.
  const int step = std::max(1, cell + horizontalSpacing());
  // Width 100, margin 2, spacing 4 and cell 20 give (100 - 4 - 20) / 24 + 1 = 4 columns. With
  // items present the result is at least 1, however narrow the width, so the divisions by it hold.
  return std::max(0, width - 2 * margin() - cell) / step + 1;
}

int CJxFlowLayout::getVisibleItemCount() const
{
  const QWidget* parent = parentWidget();
  return int(std::count_if(m_items.begin(), m_items.end(),
                           [parent](QLayoutItem* item) { return isShown(item, parent); }));
}

int CJxFlowLayout::rowCount(int width) const
{
  const int columns = columnCount(width);
  if (columns == 0)
    return 0;
  // Rounds up: 9 visible items in 4 columns take (9 + 3) / 4 = 3 rows.
  return (getVisibleItemCount() + columns - 1) / columns;
}

int CJxFlowLayout::heightForWidth(int width) const
{
  const int rows = rowCount(width);
  if (rows == 0)
    return 0;
  return (rows - 1) * m_verticalSpacing + rows * itemSizeHint().height() + 2 * margin();
}

void CJxFlowLayout::setGeometry(const QRect& rect)
{
  const QSize cell = itemSizeHint();
  const int columns = columnCount(rect.width());
  // Counts shown items only, so hidden ones leave no gap. In 4 columns, k = 5 lands in column 1 of
  // row 1.
  int k = 0;
  for (QLayoutItem* item : m_items) {
    if (!isShown(item, item->widget() ? item->widget()->parentWidget() : nullptr))
      continue;
    const int column = k % columns;
    const int row = k / columns;
    ++k;
    const QRect place(rect.x() + margin() + column * (horizontalSpacing() + cell.width()),
                      rect.y() + margin() + row * (m_verticalSpacing + cell.height()), cell.width(), cell.height());
    if (item->geometry() != place)
      item->setGeometry(place);
  }
  // The layout records the height its rows need, not the height it was given.
  QRect own = rect;
  own.setHeight(heightForWidth(rect.width()));
  QLayout::setGeometry(own);
}

QSize CJxFlowLayout::sizeHint() const
{
  const QWidget* parent = parentWidget();
  const int width = parent ? parent->width() : 0;
  return QSize(width, heightForWidth(width));
}

QSize CJxFlowLayout::minimumSize() const
{
  const QWidget* parent = parentWidget();
  return parent ? parent->minimumSize() : QSize(0, 0);
}
