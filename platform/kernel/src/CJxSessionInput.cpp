/*
 * Asks one question at a time and blocks the caller in a nested event loop until it is settled.
 * GetString publishes its question through g_waiting and tells the listener, which reads the
 * prompt and later calls Answer or Cancel. These end in finish, which stores the result and leaves
 * the loop.
 */
#include "CJxSessionInput.h"
#include "CJxSystemServices.h"
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

namespace {
struct Question {
  CJxString prompt;
  CJxString answer;
  int code = 0;
  QEventLoop* loop = nullptr;
};

// Points to the question on the stack of GetString, so it must be null again before that function
// returns.
Question* g_waiting = nullptr;

std::function<void()>& listener()
{
  static std::function<void()> f;
  return f;
}

void tellListener()
{
  if (listener())
    listener()();
}

void writeLine(const CJxString& text)
{
  if (CJxSystemServices* hub = GetJxSystemServices())
    hub->WriteLine(text, nullptr);
}

CJxString withoutLineEnd(const CJxString& text)
{
  std::wstring s = text.str();
  // Only the end is trimmed: "10 20" followed by a space and a line end becomes "10 20", and
  // leading blanks stay.
  while (!s.empty() && (s.back() == L'\n' || s.back() == L'\r' || s.back() == L' ' || s.back() == L'\t'))
    s.pop_back();
  return CJxString(s);
}

// Ends the waiting question with the code.
void finish(int code, const CJxString& answer)
{
  Question* q = g_waiting;
  // Cleared before the listener is told, so that it finds no question waiting.
  g_waiting = nullptr;
  q->code = code;
  q->answer = answer;
  if (q->loop)
    q->loop->exit(0);
  tellListener();
}
}

int CJxSessionInput::GetString(const CJxString& prompt, CJxString& answer)
{
  // Refused when another question waits, when no listener could show the prompt, or when there is
  // no application to run the loop.
  if (g_waiting || !listener() || !QCoreApplication::instance())
    return -5001;
  CJxSystemServices* hub = GetJxSystemServices();
  if (hub && hub->IsApplicationExiting())
    return -5002;
  Question question;
  question.prompt = prompt;
  QEventLoop loop;
  question.loop = &loop;
  g_waiting = &question;
  tellListener();
  // The prompt is painted at once, also when the question began inside the
  // handling of posted events (a toolbar's queued action).
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
    dispatcher->wakeUp();
  loop.exec();
  // Answered, or ended by a cancel or the listener going away.
  if (g_waiting == &question) {
    // The loop ended without finish, so the pointer to the local question has to be withdrawn
    // here.
    g_waiting = nullptr;
    question.code = -5002;
    tellListener();
  }
  if (question.code == 5100)
    answer = question.answer;
  return question.code;
}

bool CJxSessionInput::IsWaiting() { return g_waiting != nullptr; }

CJxString CJxSessionInput::GetPrompt() { return g_waiting ? g_waiting->prompt : CJxString(); }

bool CJxSessionInput::Answer(const CJxString& text)
{
  if (!g_waiting)
    return false;
  const CJxString line = withoutLineEnd(text);
  // Only the typed text is encoded for HTML; the prompt goes out as it is.
  writeLine(g_waiting->prompt + line.htmlEncoded());
  finish(5100, line);
  return true;
}

bool CJxSessionInput::Cancel()
{
  if (!g_waiting)
    return false;
  writeLine(g_waiting->prompt + CJxString(QCoreApplication::translate("CJxSessionInput", "*Cancel*")));
  finish(-5002, CJxString());
  return true;
}

void CJxSessionInput::SetListener(std::function<void()> promptChanged)
{
  listener() = std::move(promptChanged);
  // No one is left to answer the question that waits.
  if (!listener() && g_waiting)
    finish(-5002, CJxString());
}

bool CJxSessionInput::HasListener() { return bool(listener()); }
