#pragma once
// A column of the Tool Matrix's small view: entries stacked from the top, a
// spacer, and at the bottom a chevron that shows or hides the columns after
// it. The column decides whether an entry still fits its height.
#include <QWidget>

class CJxMatrixToolbarWidget;
class QEvent;
class QFrame;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;

class CJxToolMatrixColumn : public QWidget {
  Q_OBJECT
public:
  explicit CJxToolMatrixColumn(bool line);

  int GetStartIndex() const { return m_startIndex; }
  int GetLastIndex() const { return m_lastIndex; }
  // The entry at a position among the column's entries; null out of range.
  CJxMatrixToolbarWidget* GetAt(int position) const;
  int GetCount() const;
  bool IsEmpty() const { return GetCount() == 0; }
  bool Has(CJxMatrixToolbarWidget* entry) const;
  // Whether the entry fits at that position, the entries above it laid out
  // at the width.
  bool AbleToFitItem(const CJxMatrixToolbarWidget* entry, int position, int width) const;
  // Inserts at a position; tells through overflow whether an entry at or
  // after it no longer fits.
  void Insert(CJxMatrixToolbarWidget* entry, int position, bool* overflow = nullptr);
  void Remove(CJxMatrixToolbarWidget* entry);
  void Clear();
  void UpdateIndexRange();
  void AdjustSpacer(int height);
  int GetMinimumHeight() const;
  void SetChevronVisible(bool visible);
  // The entry list, for the palette's drop indicator.
  QVBoxLayout* GetItemsLayout() const { return m_itemsLayout; }
  QToolButton* GetChevron() const { return m_chevron; }
  bool IsChevronOpen() const { return m_chevronOpen; }

  void setVisible(bool visible) override;
  QSize sizeHint() const override;
  int heightForWidth(int) const override { return -1; }

public slots:
  void OnChevronPressed();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QVBoxLayout* m_itemsLayout;
  QToolButton* m_chevron;
  QSpacerItem* m_spacer;
  bool m_chevronOpen = false;
  QFrame* m_line = nullptr;
  int m_startIndex = 0;
  int m_lastIndex = 0;
};

// Lifts a widget's maximum width while it handles a move, so that a docked
// Tool Matrix whose width is fixed can still be moved by its dock.
class CJxToolMatrixSizeHelper {
public:
  CJxToolMatrixSizeHelper(QWidget* widget, QEvent* event);
  ~CJxToolMatrixSizeHelper();
  CJxToolMatrixSizeHelper(const CJxToolMatrixSizeHelper&) = delete;
  CJxToolMatrixSizeHelper& operator=(const CJxToolMatrixSizeHelper&) = delete;

private:
  QWidget* m_widget;
  bool m_active = false;
  int m_savedMaxWidth = 0;
};
