#pragma once
// The Tool Matrix: a docked palette into which the user drags toolbars of
// the main window. The expanded view stacks the toolbars in one scrollable
// list, each with its header; the small view stacks them in narrow columns
// without headers, one button per group of buttons, the columns after the
// first shown by the chevron of the one before. A switch button at the
// bottom toggles the views. The palette places its entries only once a
// drawing is open or it is shown; the toolbars' place in it lives on their
// items of the user-interface model.
#include <CJxString.h>
#include <CJxUIControl.h>
#include <QList>
#include <QPoint>
#include <QWidget>

class CJxDocument;
class CJxMatrixToolbarWidget;
class CJxToolBarImpl;
class CJxToolMatrixColumn;
class CJxUIToolbarItem;
class QFrame;
class QScrollArea;
class QStyleOptionToolBar;
class QToolButton;
class QVBoxLayout;

class CJxMatrixToolbar : public QWidget, public CJxUIControl {
  Q_OBJECT
public:
  explicit CJxMatrixToolbar(QWidget* parent = nullptr);
  ~CJxMatrixToolbar() override;

  bool isSmallView() const { return m_smallView; }
  void allowOnlyExtendedView(bool allow);
  void initStyleOption(QStyleOptionToolBar* option) const;

  // Toolbars in the palette, named by their items' uids.
  bool InsertToolbar(CJxUIToolbarItem* item, int index);
  void RemoveToolbar(const CJxString& name);
  int GetIndexOf(const CJxString& name) const;
  bool HasToolbar(const CJxString& name) const { return GetIndexOf(name) >= 0; }
  CJxMatrixToolbarWidget* GetMatrixTooBarWidget(const CJxString& name) const;
  void InvalidateToolbar(const CJxString& name);
  void setToolbarVisible(const CJxString& name, bool visible);
  void UpdateToolbarsIndices();
  void Clear();
  // The entries in palette order (null places included until renumbered).
  const QList<CJxMatrixToolbarWidget*>& GetEntries() const { return m_entries; }

  // Columns of the small view, and the sizes of the palette.
  CJxToolMatrixColumn* AddColumn();
  void RemoveColumn(CJxToolMatrixColumn* column);
  CJxToolMatrixColumn* GetNextColumn(CJxToolMatrixColumn* column) const;
  CJxToolMatrixColumn* FindTargetColumn(int index) const;
  const QList<CJxToolMatrixColumn*>& GetColumns() const { return m_columns; }
  void SetColumnsVisibility(CJxToolMatrixColumn* column, bool visible);
  void SetColumnPosition(CJxToolMatrixColumn* column);
  void ShiftItemsLeft(CJxToolMatrixColumn* from, CJxToolMatrixColumn* to);
  void ShiftItemsRight(CJxToolMatrixColumn* column);
  void LayoutSmallMode(CJxMatrixToolbarWidget* entry, int index);
  void LayoutExpandedMode(CJxMatrixToolbarWidget* entry, int index);
  void AdjustColumns();
  void AdjustSize();
  static int getSmallMinWidth();
  static int getLargeMinWidth();

  // A floating toolbar dragged over the palette, by the cursor's global
  // position.
  bool isMouseOverToolbar(const QPoint& global) const;
  bool dragToolbar(const QPoint& global, CJxToolBarImpl* toolbar);
  bool showDropIndicator(const QPoint& global);
  bool dropToolbar(const QPoint& global, CJxToolBarImpl* toolbar);
  void endDragToolbar() { hideDropIndicator(); }
  void hideDropIndicator();
  bool lookup(const QPoint& global, CJxMatrixToolbarWidget*& entry, bool& before) const;
  bool isAcceptingToolbars() const;
  bool IsDropIndicatorShown() const;

  // Drawings opening and closing: the first one enables the layout, the
  // last one disables it again.
  void DocumentCreated(CJxDocument* document);
  void DocumentToBeDestroyed(CJxDocument* document);
  void EnableLayout();
  bool IsLayoutEnabled() const { return m_layoutEnabled; }
  int GetPreferredColumnCount() const { return m_preferredColumnCount; }
  int VisibleColumnCount() const;
  QToolButton* GetSwitchButton() const { return m_switchButton; }
  QScrollArea* GetScrollArea() const { return m_scrollArea; }

public slots:
  void onDockWidgetTopLevel(bool floating);
  void onDockWidgetTabified(bool tabified);
  void visibilityChanged(bool visible);
  void setSmallView(bool small);
  void toggleSmallView();
  void OnContextMenuRequested(const QPoint& pos);
  void positionChanged(const QPoint& from, const QPoint& to);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void InitializeLayout();
  void DeleteLayout();
  void PlaceAll();
  void updateSwitchButton();
  int entryIndexOf(CJxMatrixToolbarWidget* entry) const;
  Qt::DockWidgetArea dockArea() const;

  class Reactor;
  Reactor* m_reactor = nullptr;
  bool m_adjustingSize = false;
  bool m_layoutEnabled = false;
  bool m_smallView = false;
  bool m_onlyExtendedView = false;
  bool m_preferredSmallView = false;
  QList<CJxMatrixToolbarWidget*> m_entries;
  QToolButton* m_switchButton = nullptr;
  QFrame* m_separator = nullptr;
  QFrame* m_dropIndicator = nullptr;
  QScrollArea* m_scrollArea = nullptr;
  QList<CJxToolMatrixColumn*> m_columns;
  int m_preferredColumnCount = 1;
  QVBoxLayout* m_expandedLayout = nullptr;
};
