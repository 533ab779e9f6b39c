/*
 * Watches application events for the one that answers a waiting prompt, then stores the answer and
 * leaves the loop with exit(0). The constructor and destructor add the loop to the application's
 * filter and remove it again. eventFilter sends events either to a note editor's tracker or to
 * NormalFilter, which accepts mouse picks and chained input. Both share m_done and m_result: once
 * m_done is set, later events pass through without touching the result.
 */
#include "CJxModalEventLoop.h"
#include "CJxEventFilter.h"
#include "CJxCommandWindowHook.h"
#include "JxCommandVariables.h"
#include "JxCustomEvents.h"
#include <CJxDocument.h>
#include <CJxExpressionParser.h>
#include <CJxInputPointManager.h>
#include <CJxNoteEditorTracker.h>
#include <CJxUserIO.h>
#include <OdError.h>
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {
CJxInputPointManager* managerOf(CJxDocument* document)
{
  return document ? dynamic_cast<CJxInputPointManager*>(document->GetJxUserIO()) : nullptr;
}

// Without an input point manager the point is the origin, so a pick still yields a 5009 buffer.
OdResBufPtr finalPointOf(CJxDocument* document)
{
  CJxInputPointManager* manager = managerOf(document);
  return OdResBuf::newRb(5009, manager ? manager->GetFinalCursorPoint() : OdGePoint3d());
}
}

CJxModalEventLoop::CJxModalEventLoop() : m_result(OdResBuf::newRb())
{
  if (CJxEventFilter* filter = CJxEventFilter::GetApplicationFilter())
    filter->AddModalLoop(this);
}

CJxModalEventLoop::~CJxModalEventLoop()
{
  if (CJxEventFilter* filter = CJxEventFilter::GetApplicationFilter())
    filter->RemoveModalLoop(this);
  m_result.release();
}

void CJxModalEventLoop::SetNoteEditor(CJxNoteEditorTracker* tracker)
{
  m_noteEditorTracker = tracker;
  m_noteEditor = tracker != nullptr;
}

bool CJxModalEventLoop::eventFilter(QObject* watched, QEvent* event)
{
  try {
    return m_noteEditor ? NoteEditorFilter(watched, event) : NormalFilter(watched, event);
  } catch (const OdError&) {
    // The result is marked before the exception travels on, so GetResult does not return an older
    // value.
    m_result = OdResBuf::newRb(-5001);
    throw;
  }
}

bool CJxModalEventLoop::NoteEditorFilter(QObject* watched, QEvent* event)
{
  if (!m_noteEditorTracker)
    return false;
  CJxCommandWindowHook* commandWindow = CJxCommandWindowHook::Get();
  QWidget* second = commandWindow ? commandWindow->GetSecondCommandWindow() : nullptr;
  // While the second command window is active, the tracker gets only key events; mouse and other
  // events stay with that window.
  if (second && second == QApplication::activeWindow() && event->type() != QEvent::KeyPress &&
      event->type() != QEvent::KeyRelease)
    return false;
  if (m_done)
    return false;
  if (!m_noteEditorTracker->eventFilter(watched, event, m_done, m_result))
    return false;
  if (m_done)
    exit(0);
  return true;
}

bool CJxModalEventLoop::NormalFilter(QObject* watched, QEvent* event)
{
  CJxDocument* document = CJxEventFilter::DocumentOfEvent(event);
  if (m_done)
    return false;
  QWidget* drawingWindow = document ? document->GetOverallWindow() : nullptr;

  // The cast to int lets the application's own event number stand as a case beside Qt's.
  switch (int(event->type())) {
  case QEvent::MouseButtonRelease: {
    QMouseEvent* mouse = static_cast<QMouseEvent*>(event);
    const int touchScreen = JxCommandVariables::GetInt(L"TOUCHSCREENMODE", 0);
    // With TOUCHSCREENMODE 1, a prompt that wants a press is answered by the release instead; the
    // press case below requires 0, so one click does not answer twice.
    if (mouse->button() == Qt::LeftButton && ((touchScreen == 1 && m_pickOnPress) || m_pickOnRelease) &&
        drawingWindow && watched == drawingWindow) {
      // The trackers process this event first, because the final cursor point is read from the
      // manager straight after.
      if (CJxInputPointManager* manager = managerOf(document))
        manager->UpdateTrackers(event);
      m_result = finalPointOf(m_document);
      m_done = true;
    }
    break;
  }
  case QEvent::MouseButtonPress: {
    QMouseEvent* mouse = static_cast<QMouseEvent*>(event);
    const int touchScreen = JxCommandVariables::GetInt(L"TOUCHSCREENMODE", 0);
    QWidget* own = m_document ? m_document->GetOverallWindow() : nullptr;
    // The widget under the cursor must be this loop's own drawing window, so a press on something
    // lying over it is no pick.
    if (mouse->button() == Qt::LeftButton && own && QApplication::widgetAt(mouse->globalPos()) == own &&
        touchScreen == 0 && m_pickOnPress && drawingWindow && watched == drawingWindow) {
      const QPoint position = drawingWindow->mapFromGlobal(mouse->globalPos());
      CJxInputPointManager* manager = managerOf(document);
      if (manager && manager->IsPickInView(position)) {
        manager->UpdateTrackers(event);
        m_result = finalPointOf(m_document);
        m_done = true;
      }
    }
    break;
  }
  case kJxEventChainedInput: {
    CJxInputPointManager* manager = managerOf(document);
    CJxExpressionParser* parser = manager ? manager->GetParameterParser() : nullptr;
    OdResBufPtr token;
    if (parser && parser->GetToken(token)) {
      // Set before the token runs, so that events reaching this filter during the call return at
      // once. It is taken back below if the prompt was not answered.
      m_done = true;
      parser->ProcessToken(token, m_result);
      // A transparent command ran, or the input asked to pause: the prompt waits on.
      if (m_result.isNull() || m_result->restype() == 5000) {
        m_done = false;
        // Keeps m_result non-null while the prompt waits.
        if (m_result.isNull())
          m_result = OdResBuf::newRb();
        // Input chained while the transparent command ran (a quit request
        // cancels both commands) is this prompt's: it is told again.
        if (!parser->IsEmpty())
          QCoreApplication::postEvent(watched, new CJxCustomEvent(QEvent::Type(kJxEventChainedInput), m_document));
      }
    }
    break;
  }
  default:
    break;
  }
  // The event is not used up even when it ended the loop, so it still reaches its widget.
  if (m_done)
    exit(0);
  return false;
}
