#pragma once
// The area of the main window that holds the drawing windows as sub-windows.
// A drawing window that is minimised keeps the state it had, and gets it
// back when it is restored.
#include <QMdiArea>

class CJxDocumentWindow;
class QMdiSubWindow;

class CJxWorkspaceImpl : public QMdiArea {
  Q_OBJECT
public:
  explicit CJxWorkspaceImpl(QWidget* parent);
  // Adds the drawing window as a sub-window and returns that sub-window.
  QMdiSubWindow* AddWindow(CJxDocumentWindow* window);
  // Takes the drawing window's sub-window out again; the others keep their
  // maximised state.
  void RemoveWindow(CJxDocumentWindow* window);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
