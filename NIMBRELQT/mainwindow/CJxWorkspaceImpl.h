#pragma once
// The area of the main window that holds the drawing windows as sub-windows.
// Its filter turns gestures into commands of the active drawing, so that
// switching and closing go through the command line: a click into a
// disabled drawing window activates that drawing, Control+W closes the
// active drawing, Control+Tab and Control+Shift+Tab activate the next and
// the previous one (keys act on their press, never on auto-repeat). A
// drawing window restored from minimised gets back the state it had.
#include <QMdiArea>

class CJxDocumentWindow;
class QKeyEvent;
class QMdiSubWindow;

class CJxWorkspaceImpl : public QMdiArea {
  Q_OBJECT
public:
  explicit CJxWorkspaceImpl(QWidget* parent);
  ~CJxWorkspaceImpl() override;
  // Adds the drawing window as a sub-window that deletes itself on close,
  // without the Stay on Top entry in its system menu; returns it.
  QMdiSubWindow* AddWindow(CJxDocumentWindow* window);
  // Takes the drawing window out and its sub-window away (deleted once
  // control returns to the event loop); when the active sub-window was
  // maximised, the one active now is shown maximised.
  void RemoveWindow(CJxDocumentWindow* window);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool subWindowEvent(QMdiSubWindow* sub, QEvent* event);
  bool keyEvent(QKeyEvent* event);
};
