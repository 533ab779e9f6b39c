#pragma once
// A menu entry of the open drawings: brings the drawing's window back and
// makes it the active one.
#include <CJxString.h>
#include <QAction>

class CJxDocument;

class CJxOpenedDocumentAction : public QAction {
  Q_OBJECT
public:
  CJxOpenedDocumentAction(const CJxString& text, CJxDocument* document);
  CJxDocument* GetDocument() const { return m_document; }

public slots:
  void OnTriggered(bool checked);

private:
  CJxDocument* m_document;
};
