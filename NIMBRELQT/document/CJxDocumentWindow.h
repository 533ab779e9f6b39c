#pragma once
// The window that shows a document's drawing: the drawing area with its two
// scroll bars and, below it, the tab bar of the drawing's layouts. Whether
// the scroll bars and the tab bar show follows the current profile's
// display preferences when the window is made, and their setters later.
#include <QWidget>
#include <memory>

class CJxDocumentImpl;
class CJxDocument;
class CJxDisplayContext;
class OdDbDatabase;
class QScrollBar;
class QTabBar;

class CJxDocumentWindow : public QWidget {
  Q_OBJECT
public:
  explicit CJxDocumentWindow(CJxDocumentImpl* document);
  ~CJxDocumentWindow() override;
  // The document shown; null once the document let go of its window.
  CJxDocument* GetDocument() const;
  void ClearDocument() { m_document = nullptr; }
  // Where the drawing is shown; its widget, the drawing view, fills the
  // drawing area.
  CJxDisplayContext* GetDisplayContext() const { return m_displayContext.get(); }
  QWidget* GetOverallWindow() const { return m_drawingArea; }
  QTabBar* GetTabBar() const { return m_tabBar; }
  Qt::WindowStates GetSavedWndState() const { return m_savedState; }
  void SetSavedWndState(Qt::WindowStates state) { m_savedState = state; }
  // Makes the file the window's current one; the title carries "- Read Only"
  // for a read-only drawing.
  void setCurrentFile(const QString& file, bool readOnly);
  const QString& currentFile() const { return m_currentFile; }
  // The title and the tabs: one per layout of the drawing, in tab order.
  void UpdateLayoutTabs();

  // Shows or hides both scroll bars, then arranges the window anew.
  void ShowScrollBars(bool show);
  // Shows or hides the layout tab bar, then arranges the window anew.
  void ShowTabBar(bool show);
  // Whether the parts are meant to show (also while the window is hidden).
  bool AreScrollBarsShown() const;
  bool IsTabBarShown() const;

  // The names of a drawing's layouts in their tab order.
  static QStringList LayoutNames(OdDbDatabase* database);

private:
  void Arrange();

  CJxDocumentImpl* m_document;
  std::unique_ptr<CJxDisplayContext> m_displayContext;
  QString m_currentFile;
  Qt::WindowStates m_savedState = Qt::WindowNoState;
  QWidget* m_drawingArea;
  QScrollBar* m_horizontal;
  QScrollBar* m_vertical;
  QTabBar* m_tabBar;
};
