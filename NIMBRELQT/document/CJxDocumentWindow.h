#pragma once
// The window that shows a document's drawing: the drawing view with a
// horizontal and a vertical scroll bar and the tab bar of the drawing's
// layouts, placed by ArrangeWindows after the display preferences. Its
// title follows the drawing's file; moving a scroll bar pans the active
// view; arrow keys go to the command line; its close box closes the drawing
// when it is the active one and activates it otherwise. Files dropped on
// it become commands of its document; geometry dragged out of another
// drawing view arrives as one drop command carrying the drag's token.
#include <QWidget>
#include <memory>

class CJxDocumentImpl;
class CJxDocument;
class CJxDisplayContext;
class OdDbDatabase;
class QDropEvent;
class QScrollBar;
class QTabBar;
class CJxTabBar;

class CJxDocumentWindow : public QWidget {
  Q_OBJECT
public:
  explicit CJxDocumentWindow(CJxDocumentImpl* document);
  ~CJxDocumentWindow() override;
  // The document shown; null once the document let go of its window.
  CJxDocument* GetDocument() const;
  void ClearDocument() { m_document = nullptr; }
  // Where the drawing is shown; its widget is the drawing view.
  CJxDisplayContext* GetDisplayContext() const { return m_displayContext.get(); }
  QWidget* GetOverallWindow() const { return m_drawingArea; }
  QTabBar* GetTabBar() const;
  CJxTabBar* GetSheetTabBar() const { return m_tabBar; }
  QScrollBar* GetHorizontalScroller() const { return m_horizontal; }
  QScrollBar* GetVerticalScroller() const { return m_vertical; }
  Qt::WindowStates GetSavedWndState() const { return m_savedState; }
  void SetSavedWndState(Qt::WindowStates state) { m_savedState = state; }
  // Makes the file the window's current one and titles the window after it
  // (shortened to the full-path preference, "- Read Only" for a read-only
  // drawing, the block's name first during an in-place reference edit).
  void setCurrentFile(const QString& name, bool readOnly);
  const QString& currentFile() const { return m_currentFile; }
  // The title and the tabs: one per layout of the drawing, in tab order.
  void UpdateLayoutTabs();
  // Places view, scroll bars and tab bar for the present size.
  void ArrangeWindows();

  // Shows or hides both scroll bars, then arranges the window anew.
  void ShowScrollBars(bool show);
  // Shows or hides the layout tab bar, then arranges the window anew.
  void ShowTabBar(bool show);
  // Whether the parts are meant to show (also while the window is hidden).
  bool AreScrollBarsShown() const;
  bool IsTabBarShown() const;

  // The names of a drawing's layouts in the order of the sheet tabs.
  static QStringList LayoutNames(OdDbDatabase* database);
  // The title text for a file name under a full-path limit (the modified
  // mark "[*]" included).
  static QString TitleFor(const QString& name, int fullPathLimit);

  // Whether the window takes the drag: never while its document runs a
  // command; else when one of its URLs is a local regular file of a kind
  // a drop turns into a command.
  bool checkForValidDDEvent(QDropEvent* event) const;
  // The command chain for one dropped file, sent to the document: an image
  // attached, a DGN file attached, and InsertBlock's choice by the suffix:
  // a LISP file loaded, a script run, anything else inserted as a block.
  void InsertBlock(const QString& path);
  void InsertImage(const QString& path);
  void InsertDGN(const QString& path);

protected:
  bool event(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private slots:
  void OnHorizontalScrollBarMoved(int value);
  void OnVerticalScrollBarMoved(int value);
  void DisplayScrollBarContextMenu(const QPoint& at);

private:
  void pan(QScrollBar* bar, bool horizontal, int value, int& last);

  CJxDocumentImpl* m_document;
  QString m_currentFile;
  CJxTabBar* m_tabBar;
  std::unique_ptr<CJxDisplayContext> m_displayContext;
  QWidget* m_drawingArea;
  QScrollBar* m_horizontal;
  int m_lastHorizontal = 500;
  QScrollBar* m_vertical;
  int m_lastVertical = 500;
  Qt::WindowStates m_savedState = Qt::WindowMaximized;
};
