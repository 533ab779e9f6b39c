/*
 * Sorts events in a fixed order: the rules of a running user-break poll come first, then the wait
 * for the recorder's question, then the system's own events, and last the innermost modal loop of
 * the event's document. PollUserBreak sets m_polling around processEvents, so the same eventFilter
 * drops, holds or passes events differently while a long evaluation polls. Held events are copies,
 * posted again when the poll ends or the question is answered. Queued expressions run one per
 * event, and a new event is posted when nothing else would take the rest.
 */
#include "CJxEventFilter.h"
#include "CJxCommandAppHook.h"
#include "CJxModalEventLoop.h"
#include "CJxCommandContextImpl.h"
#include "JxCustomEvents.h"
#include "JxRecorderQuestion.h"
#include "JxSendCommand.h"
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxInputPointManager.h>
#include <CJxMainFrame.h>
#include <CJxMessageBox.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <QApplication>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {
CJxEventFilter* g_lastFilter = nullptr;

bool isTrackerEvent(int type)
{
  switch (type) {
  case kJxEventOrthoChanged:
  case kJxEventDocument1260:
  case kJxEventDocument1261:
  case kJxEventDocument1262:
  case kJxEventDocument1263:
  case kJxEventTrackerEnter:
  case kJxEventTrackerLeave:
  case kJxEventDocument1270:
  case kJxEventChainedInput:
    return true;
  default:
    return false;
  }
}

CJxCustomEvent* systemEvent(QEvent* event)
{
  // The range test spares ordinary Qt events the dynamic_cast.
  const int type = int(event->type());
  if (type < kJxEventFirst || type > kJxEventLast)
    return nullptr;
  return dynamic_cast<CJxCustomEvent*>(event);
}

// A copy of one of the system's own events, to be posted later; null for
// any other event.
std::unique_ptr<QEvent> copyOfSystemEvent(QEvent* event)
{
  // Qt deletes the original after its delivery, so an event that is to arrive later needs an
  // object of its own.
  const int type = int(event->type());
  if (type < kJxEventFirst || type > kJxEventLast)
    return nullptr;
  if (CJxCustomEvent* custom = dynamic_cast<CJxCustomEvent*>(event))
    return std::unique_ptr<QEvent>(CJxCustomEvent::WithPayloads(event->type(), custom->GetFirst(), custom->GetData()));
  if (CJxOpenFileEvent* open = dynamic_cast<CJxOpenFileEvent*>(event))
    return std::unique_ptr<QEvent>(new CJxOpenFileEvent(open->file(), open->script()));
  return nullptr;
}
}

CJxEventFilter::CJxEventFilter() { g_lastFilter = this; }

int& CJxEventFilter::DispatchDepth()
{
  static thread_local int depth = 0;
  return depth;
}

CJxEventFilter::~CJxEventFilter()
{
  // A newer filter may have taken the place already; it must stay registered when an older one
  // goes.
  if (g_lastFilter == this)
    g_lastFilter = nullptr;
}

CJxEventFilter* CJxEventFilter::GetApplicationFilter()
{
  if (CJxCommandAppHook* app = CJxCommandAppHook::Get())
    return app->GetJxEventFilter();
  return g_lastFilter;
}

void CJxEventFilter::AddModalLoop(CJxModalEventLoop* loop)
{
  if (loop)
    m_loops.push_back(loop);
}

void CJxEventFilter::RemoveModalLoop(CJxModalEventLoop* loop)
{
  // Searched by pointer instead of popped, so loops may end in another order than they began; an
  // unknown loop is ignored.
  auto it = std::find(m_loops.begin(), m_loops.end(), loop);
  if (it != m_loops.end())
    m_loops.erase(it);
}

bool CJxEventFilter::IsOpenDocument(CJxDocument* document)
{
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* manager = services ? services->GetJxDocumentManager() : nullptr;
  if (!document || !manager)
    return false;
  CJxDocumentIteratorPtr it = manager->CreateDocumentIterator();
  if (it.isNull())
    return false;
  // An event may carry a document closed since it was posted. IsValid is therefore called only
  // after the iterator has yielded the very same pointer.
  it->Seek(document);
  return !it->Done() && it->Document() == document && document->IsValid();
}

CJxDocument* CJxEventFilter::DocumentOfEvent(QEvent* event)
{
  if (CJxCustomEvent* custom = systemEvent(event))
    if (IsOpenDocument(custom->GetDocument()))
      return custom->GetDocument();
  return ACTIVE_DOCUMENT();
}

void CJxEventFilter::PollUserBreak(bool everyTime)
{
  const qint64 kInterval = 50;
  // A handler run by processEvents below can evaluate something and poll again; that inner call
  // returns at once.
  if (m_polling)
    return;
  // Only everyTime and headless together lift the time limit. Otherwise, after a poll started at 0
  // ms, a call at 30 ms returns and one at 50 ms polls. The clock restarts before the events are
  // processed, so the time they take counts towards the interval.
  const bool gated = !(everyTime && CJxMessageBox::isHeadless());
  if (gated && m_pollClock.isValid() && m_pollClock.elapsed() < kInterval)
    return;
  m_pollClock.start();
  m_polling = true;
  // Handlers dispatched directly by this poll run one level deeper. With a base of 2,
  // DropsHandlerErrors holds at depth 3 but not at 4, where a nested dispatch has a caller of its
  // own.
  m_pollBase = DispatchDepth();
  // Read once, so that all events of one poll are judged alike.
  m_headless = CJxMessageBox::isHeadless();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Cleared before the held events go out: any that arrived with the flag still set would be held
  // again.
  m_polling = false;
  m_deferred.PostAll();
  std::vector<QPointer<QWidget>> unpainted;
  // The list is emptied before the repaints are requested. A widget destroyed during the poll has
  // left a null QPointer and is skipped.
  unpainted.swap(m_unpainted);
  for (const QPointer<QWidget>& widget : unpainted)
    if (widget)
      widget->update();
}

// Returning true keeps the event from its receiver. Keys and mouse input are lost for good, not
// replayed, so what is typed during an evaluation does not reach the next prompt.
bool CJxEventFilter::FilterWhilePolling(QObject* watched, QEvent* event)
{
  switch (event->type()) {
  case QEvent::KeyPress:
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
      if (CJxSystemServices* services = GetJxSystemServices())
        services->SetUserBreak(true);
    return true;
  case QEvent::KeyRelease:
  case QEvent::ShortcutOverride:
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::Wheel:
    return true;
  case QEvent::UpdateRequest:
    // Headless a window's repaint waits (an explicit render or grab paints
    // as it always does): the request itself is posted again after the
    // poll, since the widget asks for no other until it has had this one.
    if (m_headless && watched->isWidgetType()) {
      m_deferred.Hold(watched, std::unique_ptr<QEvent>(new QEvent(QEvent::UpdateRequest)));
      return true;
    }
    break;
  case QEvent::Expose:
    if (m_headless && KeepExposed(watched))
      return true;
    break;
  default:
    break;
  }
  // The application is asked to quit (or a window to close): the
  // evaluation stops first, the quit follows once it has.
  if (event->type() == QEvent::Close) {
    // Only a close sent to the application object raises the user break; a window's close is just
    // held until the poll ends.
    if (watched == QCoreApplication::instance())
      if (CJxSystemServices* services = GetJxSystemServices())
        services->SetUserBreak(true);
    m_deferred.Hold(watched, std::unique_ptr<QEvent>(new QCloseEvent));
    return true;
  }
  std::unique_ptr<QEvent> copy = copyOfSystemEvent(event);
  // What cannot be copied is no event to postpone here; it goes on through the rest of eventFilter
  // during the poll.
  if (!copy)
    return false;
  m_deferred.Hold(watched, std::move(copy));
  return true;
}

bool CJxEventFilter::KeepExposed(QObject* watched)
{
  QWidget* widget = nullptr;
  // The exposure arrives at the QWindow, while the later repaint is asked of the widget, so the
  // top-level widget owning that window is looked up.
  if (watched->isWindowType())
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == watched)
        widget = top;
  if (!widget)
    return false;
  // Several exposures of one window in a poll lead to a single update.
  if (std::find(m_unpainted.begin(), m_unpainted.end(), widget) == m_unpainted.end())
    m_unpainted.push_back(widget);
  return true;
}

bool CJxEventFilter::HoldWhileQuestionOpen(QObject* watched, QEvent* event)
{
  // Queued expressions and drawings handed over run commands: they wait.
  const int type = int(event->type());
  if (type != kJxEventPostedExpression && type != kJxEventOpenHandedOver)
    return false;
  // A queued expression lives in the application's queue, not in its event, so a bare event of the
  // same type is enough. The hand-over event carries its data and needs a real copy.
  std::unique_ptr<QEvent> copy =
    type == kJxEventPostedExpression ? std::unique_ptr<QEvent>(new QEvent(event->type())) : copyOfSystemEvent(event);
  if (!copy)
    return false;
  // Must be read before Hold fills the list. Three events held during one question register one
  // callback, which posts all three.
  const bool first = m_held.IsEmpty();
  m_held.Hold(watched, std::move(copy));
  if (first) {
    // The answer may come after this filter has been destroyed; the QPointer is null then.
    QPointer<CJxEventFilter> self(this);
    JxRecorderQuestion::WhenAnswered([self]() {
      if (!self)
        return;
      self->m_held.PostAll();
    });
  }
  return true;
}

bool CJxEventFilter::eventFilter(QObject* watched, QEvent* event)
{
  if (m_polling && FilterWhilePolling(watched, event))
    return true;
  if (JxRecorderQuestion::IsOpen() && HoldWhileQuestionOpen(watched, event))
    return true;
  const int type = int(event->type());
  // With a drawing open the close becomes an _EXIT command there. The event is consumed in both
  // cases.
  if (type == kJxEventCloseMainWindow) {
    CJxDocument* document = ACTIVE_DOCUMENT();
    if (document) {
      CJxSystemServices::CJxExpressionParserData options;
      JxSendCommand(true, document, &options, -5002, -5002, 5005, L"_EXIT", 5000);
    } else if (CJxSystemServices* services = GetJxSystemServices()) {
      // Nothing open that could ask about unsaved work: the application ends.
      services->ExitApplication(0);
    }
    return true;
  }
  if (type == kJxEventPostedExpression) {
    ProcessPosponedExpression();
    return true;
  }
  if (isTrackerEvent(type)) {
    if (CJxCustomEvent* custom = systemEvent(event)) {
      CJxDocument* document = custom->GetDocument();
      // Trackers of a closed document are left alone, yet the event is still consumed below.
      // Chained input alone goes on, since a waiting prompt's loop has to see it.
      if (IsOpenDocument(document))
        if (CJxInputPointManager* manager = dynamic_cast<CJxInputPointManager*>(document->GetJxUserIO()))
          manager->UpdateTrackers(event);
    }
    if (type != kJxEventChainedInput)
      return true;
  }

  if (m_loops.empty())
    return QObject::eventFilter(watched, event);
  // The search runs from the innermost loop outwards and stops at the first match. With loops for
  // drawings A, B, A, an event for A reaches only the last one, and an event for B the middle one.
  CJxDocument* document = DocumentOfEvent(event);
  // The loop list may change while a loop handles the event (a prompt that
  // starts or ends inside it); the loop is taken before.
  for (auto it = m_loops.rbegin(); it != m_loops.rend(); ++it)
    if ((*it)->GetDocument() == document)
      return (*it)->eventFilter(watched, event);
  // Loops run, but none for this document: chained input has no prompt to take it and ends here,
  // while other events go on to their receivers.
  return type == kJxEventChainedInput;
}

void CJxEventFilter::ProcessPosponedExpression()
{
  CJxCommandAppHook* app = CJxCommandAppHook::Get();
  if (!app)
    return;
  OdResBufPtr expression = app->GetPostedExpr();
  if (expression.isNull())
    return;
  CJxSystemServices::CJxExpressionParserData options;
  options.m_bAllowHiddenCommands = true;
  JxSendCommand(true, ACTIVE_DOCUMENT(), &options, expression);
  // Queueing posts only onto an empty queue. What is still queued is taken
  // when a token next leaves the active document quiescent; with no command
  // running there (or no document) nothing would take it, so it gets an
  // event of its own.
  CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(ACTIVE_DOCUMENT());
  // The active document is asked for again after the run, because the expression may have opened,
  // closed or switched drawings. With three queued and the document quiescent, each event runs one
  // and posts the event for the next.
  if (app->HasPostedExpr() && (!context || context->IsQuiescent())) {
    CJxSystemServices* services = GetJxSystemServices();
    CJxMainFrame* frame = services ? services->GetMainFrame() : nullptr;
    // Any receiver would do, since the filter acts on the event's type; the application object
    // serves while there is no main window.
    QObject* target = frame ? static_cast<QObject*>(frame->GetQWidget()) : QCoreApplication::instance();
    QCoreApplication::postEvent(target, new QEvent(QEvent::Type(kJxEventPostedExpression)));
  }
}
