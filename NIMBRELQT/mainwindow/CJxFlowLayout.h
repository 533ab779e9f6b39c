#pragma once
// Equal cells in rows that wrap with the width, as the Tool Matrix lays out
// its buttons. Only items whose widgets are visible take a cell; hidden ones
// keep their geometry. The horizontal spacing and the margin are the
// layout's own spacing and margin; rows have a spacing of their own. A cell
// size below 0 makes every cell the size of a tool button with the
// toolbars' icon size.
#include <QLayout>
#include <QList>

class CJxFlowLayout : public QLayout {
  Q_OBJECT
public:
  CJxFlowLayout(QWidget* parent, int margin, int spacing, int verticalSpacing, int cellSize);
  ~CJxFlowLayout() override;

  int count() const override;
  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;

  bool hasHeightForWidth() const override { return true; }
  Qt::Orientations expandingDirections() const override { return Qt::Orientations(); }
  int heightForWidth(int width) const override;
  int rowCount(int width) const;
  int columnCount(int width) const;
  int getVisibleItemCount() const;
  QSize itemSizeHint() const;
  void setGeometry(const QRect& rect) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;

private:
  int margin() const;
  int horizontalSpacing() const;

  QList<QLayoutItem*> m_items;
  int m_verticalSpacing;
  int m_cellSize;
};
