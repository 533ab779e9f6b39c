#pragma once
// The window that shows a document's drawing.
#include <QWidget>

class CJxDocumentImpl;
class CJxDocument;

class CJxDocumentWindow : public QWidget {
  Q_OBJECT
public:
  explicit CJxDocumentWindow(CJxDocumentImpl* document);
  // The document shown; null once the document let go of its window.
  CJxDocument* GetDocument() const;
  void ClearDocument() { m_document = nullptr; }
  QWidget* GetDisplayContext() { return this; }
  QWidget* GetOverallWindow() { return this; }
  QWidget* GetTabBar() const { return nullptr; }
  Qt::WindowStates GetSavedWndState() const { return m_savedState; }
  void SetSavedWndState(Qt::WindowStates state) { m_savedState = state; }
  // Makes the file the window's current one; the title carries "- Read Only"
  // for a read-only drawing.
  void setCurrentFile(const QString& file, bool readOnly);
  const QString& currentFile() const { return m_currentFile; }
  void UpdateLayoutTabs();
private:
  CJxDocumentImpl* m_document;
  QString m_currentFile;
  Qt::WindowStates m_savedState = Qt::WindowNoState;
};
