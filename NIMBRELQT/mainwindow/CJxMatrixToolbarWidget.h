#pragma once
// One toolbar inside the Tool Matrix. The expanded form shows a header with
// the toolbar's name and an arrow that collapses or expands its buttons;
// the small form shows no header, only one button per group of buttons (the
// buttons between two separators), each with a menu of the group's other
// actions. Dragging the entry out of the palette turns it back into a
// floating toolbar.
#include <QFrame>
#include <QPoint>
#include <QWidget>

class CJxUIToolbarItem;
class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;

// The header frame: a click on it (press and release at one point) asks for
// the entry to be toggled.
class CJxMatrixToolbarWidgetHeader : public QFrame {
  Q_OBJECT
public:
  explicit CJxMatrixToolbarWidgetHeader(QWidget* parent = nullptr) : QFrame(parent) {}

signals:
  void signal_HeaderPressed();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QPoint m_pressPos;
};

// The entry's form.
class Ui_CJxMatrixToolbarWidget {
public:
  QVBoxLayout* verticalLayout = nullptr;
  QFrame* frame = nullptr;
  QHBoxLayout* horizontalLayout_2 = nullptr;
  CJxMatrixToolbarWidgetHeader* textFrame = nullptr;
  QHBoxLayout* horizontalLayout = nullptr;
  QLabel* name = nullptr;
  QSpacerItem* horizontalSpacer = nullptr;
  QToolButton* toolButton = nullptr;
  QWidget* buttonWidget = nullptr;
  QWidget* separator = nullptr;
  QGridLayout* gridLayout = nullptr;
  QFrame* frame_2 = nullptr;
  QWidget* groupButtonWidget = nullptr;

  void setupUi(QWidget* entry);
  void retranslateUi(QWidget* entry);
};

class CJxMatrixToolbarWidget : public QWidget {
  Q_OBJECT
public:
  CJxMatrixToolbarWidget(bool wrapped, QWidget* parent = nullptr);
  ~CJxMatrixToolbarWidget() override;

  void setToolbarItem(CJxUIToolbarItem* item);
  CJxUIToolbarItem* toolbarItem() const { return m_toolbarItem; }
  bool isWrapped() const { return m_wrapped; }
  bool isExpanded() const { return m_expanded; }
  QWidget* getGroupButtonWidget() const;
  QWidget* getButtonWidget() const;
  int getSeparatorHeight() const { return m_groupRowSpacing - 2 * m_separatorMargin; }

  // Styles and sizes one button of an entry; a group button is measured
  // with room for its menu mark.
  static void AdjustButtonSize(QToolButton* button, bool forGroup);

public slots:
  void setSmallView(bool small);
  void syncToolbar();
  void toggleToolbar();
  void expandToolbar(bool expand);
  void OnIconSizeChanged();
  void changeIcon(QAction* action);

protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  void showButtons(bool expanded);

  Ui_CJxMatrixToolbarWidget* m_ui;
  CJxUIToolbarItem* m_toolbarItem = nullptr;
  bool m_expanded = false;
  bool m_wrapped;
  QPoint m_pressPos;
  int m_separatorMargin = 1;
  int m_groupRowSpacing = 0;
};
