#pragma once
// The application's filter of every event: the system's own events (queued
// expressions, the close of the main window, events that carry a document)
// and the routing of all events to the innermost input loop of a document
// while a prompt waits there.
#include <CJxHeldEvents.h>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class CJxDocument;
class QWidget;
class CJxModalEventLoop;

class CJxEventFilter : public QObject {
  Q_OBJECT
public:
  CJxEventFilter();
  ~CJxEventFilter() override;

  bool eventFilter(QObject* watched, QEvent* event) override;
  // Runs the oldest queued expression in the active document.
  void ProcessPosponedExpression();

  // The input loops that run, innermost last; not owned.
  void AddModalLoop(CJxModalEventLoop* loop);
  void RemoveModalLoop(CJxModalEventLoop* loop);
  const std::vector<CJxModalEventLoop*>& GetModalLoops() const { return m_loops; }

  // Lets a long evaluation see what the user did, a few times a second at
  // most: pending events are processed with Escape setting the user break,
  // other keys and clicks dropped, and the system's own events (which run
  // commands) kept for the event loop the evaluation returns to. Headless
  // (no one sees a window) repaints wait for that loop too: a drawing just
  // opened is not painted for nobody while a script's work goes on.
  // everyTime: headless, each call polls, not a few times a second: a
  // script run with no window hands what was posted meanwhile (an idle
  // request, a queued call) to its receivers between its lines, as the
  // window's event loop does after each command.
  void PollUserBreak(bool everyTime = false);
  bool IsPollingUserBreak() const { return m_polling; }
  // How deep the application's dispatches of this thread are nested (its
  // notify counts them).
  static int& DispatchDepth();
  // A kit error or cancel leaving a handler of the poll's own dispatch is
  // said and dropped, as the outermost loop does: the evaluation that polls
  // is no caller of that handler.
  bool DropsHandlerErrors() const { return m_polling && DispatchDepth() == m_pollBase + 1; }

  // The filter of the application object (the most recent filter when
  // there is no application object).
  static CJxEventFilter* GetApplicationFilter();
  // The document is open and usable.
  static bool IsOpenDocument(CJxDocument* document);
  // The document an event is for: the one a custom event of the system
  // carries when it is open, else the active one.
  static CJxDocument* DocumentOfEvent(QEvent* event);

private:
  bool FilterWhilePolling(QObject* watched, QEvent* event);
  // Keeps the exposure of a top-level widget's window for a repaint of the
  // widget after the poll; false for any other receiver.
  bool KeepExposed(QObject* watched);
  // While the recorder's question is open, the system's events that run
  // commands wait for its answer.
  bool HoldWhileQuestionOpen(QObject* watched, QEvent* event);

  std::vector<CJxModalEventLoop*> m_loops;
  bool m_polling = false;
  int m_pollBase = 0;  // the dispatch depth the poll began at
  QElapsedTimer m_pollClock;
  CJxHeldEvents m_deferred;
  CJxHeldEvents m_held;
  // The top-level widgets whose window's exposure the poll kept back, drawn
  // again after it.
  std::vector<QPointer<QWidget>> m_unpainted;
  bool m_headless = false;
};
