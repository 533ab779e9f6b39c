#pragma once
// The window that shows a document's drawing.
#include <QWidget>
#include <memory>

class CJxDocumentImpl;
class CJxDocument;
class CJxDisplayContext;

class CJxDocumentWindow : public QWidget {
  Q_OBJECT
public:
  explicit CJxDocumentWindow(CJxDocumentImpl* document);
  ~CJxDocumentWindow() override;
  // The document shown; null once the document let go of its window.
  CJxDocument* GetDocument() const;
  void ClearDocument() { m_document = nullptr; }
  // Where the drawing is shown; its widget, the drawing view, fills the window.
  CJxDisplayContext* GetDisplayContext() const { return m_displayContext.get(); }
  QWidget* GetOverallWindow() const;
  QWidget* GetTabBar() const { return nullptr; }
  Qt::WindowStates GetSavedWndState() const { return m_savedState; }
  void SetSavedWndState(Qt::WindowStates state) { m_savedState = state; }
  // Makes the file the window's current one; the title carries "- Read Only"
  // for a read-only drawing.
  void setCurrentFile(const QString& file, bool readOnly);
  const QString& currentFile() const { return m_currentFile; }
  void UpdateLayoutTabs();
protected:
  void resizeEvent(QResizeEvent* event) override;
private:
  CJxDocumentImpl* m_document;
  std::unique_ptr<CJxDisplayContext> m_displayContext;
  QString m_currentFile;
  Qt::WindowStates m_savedState = Qt::WindowNoState;
};
