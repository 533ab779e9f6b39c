#include "CJxExecutionContextImpl.h"
#include "JxCustomEvents.h"
#include "JxSendCommand.h"
#include <CJxCommandToken.h>
#include <CJxExpressionParser.h>
#include <CJxDocument.h>
#include <CJxScriptEngine.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <CJxMainFrame.h>
#include <QCoreApplication>
#include <QWidget>
#include "CJxCommandContextImpl.h"
#include "CJxScriptEngineImpl.h"

CJxExecutionContextImpl::CJxExecutionContextImpl() = default;
CJxExecutionContextImpl::~CJxExecutionContextImpl() = default;

CJxExpressionParser* CJxExecutionContextImpl::GetJxExpressionParser()
{
  return m_parsers.empty() ? nullptr : m_parsers.back();
}

namespace {
bool scriptRunsFor(CJxExpressionParser* parser)
{
  CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(parser->GetJxDocument());
  CJxScriptEngineImpl* engine = context ? context->GetJxScriptEngine() : nullptr;
  return engine && engine->IsActive();
}

// Runs of a script's rest that go on while no drawing is open (the script
// closed the last one): a drawing such a run opens takes the rest as a script.
int g_scriptRestsWithoutDrawing = 0;

// The rest of a script, run in the drawing it went on to with that
// drawing's engine marked active: a failing line there ends the script too,
// and a last prompt that nobody can answer is cancelled.
OdResBufPtr runAsScript(CJxDocument* document, const OdResBufPtr& rest)
{
  if (!document) {
    struct Count {
      Count() { ++g_scriptRestsWithoutDrawing; }
      ~Count() { --g_scriptRestsWithoutDrawing; }
    } count;
    return JxSendCommand(true, nullptr, nullptr, rest);
  }
  const CJxDocumentPtr keep(document);
  CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document);
  CJxScriptEngineImpl* engine = context ? context->GetJxScriptEngine() : nullptr;
  const bool wasActive = engine && engine->IsActive();
  if (engine)
    engine->SetActive(true);
  struct Restore {
    CJxScriptEngineImpl* engine;
    bool wasActive;
    ~Restore() { if (engine) engine->SetActive(wasActive); }
  } restore{engine, wasActive};
  return JxSendCommand(true, document, nullptr, rest);
}

// The command flag of a command that may run while no drawing is open.
const OdInt32 kRunsWithoutDrawing = 0x40000000;

// A line of a script's rest that cannot run while no drawing is open: one
// that names no command, or a command that needs a drawing. Empty lines
// pass.
bool needsDrawing(const OdResBufPtr& token, CJxExpressionParser* parser)
{
  if (token.isNull() || token->restype() != 5005)
    return false;
  std::wstring text = token->getString().c_str();
  while (!text.empty() && (text.back() == L' ' || text.back() == L'\n' || text.back() == L'\r'))
    text.pop_back();
  if (text.empty())
    return false;
  const CJxCommandToken command{CJxString(text), parser};
  return !command.GetCommand() || !(command.GetCommand()->flags() & kRunsWithoutDrawing);
}

void removeFrom(std::deque<CJxExpressionParser*>& parsers, CJxExpressionParser* parser)
{
  for (auto it = parsers.rbegin(); it != parsers.rend(); ++it)
    if (*it == parser) {
      parsers.erase(std::next(it).base());
      return;
    }
}
}

OdResBufPtr CJxExecutionContextImpl::Run(CJxExpressionParser* parser)
{
  OdResBufPtr result = OdResBuf::newRb(5000);
  if (!parser)
    return result;
  parser->SetExecutionContext(this);
  CJxExecutionContext* previous = Activate();
  m_parsers.push_back(parser);
  // The parser goes, and the context it interrupted is active again, also
  // when a token's work ends with an exception.
  auto finish = [&]() {
    removeFrom(m_parsers, parser);
    delete parser;
    if (previous && GetActiveJxExecutionContext() == this)
      SetActiveJxExecutionContext(previous);
  };
  try {
    const bool forDocument = parser->GetJxDocument() != nullptr;
    const bool script = scriptRunsFor(parser) || (!forDocument && g_scriptRestsWithoutDrawing > 0);
    OdResBufPtr token;
    while (parser->GetToken(token)) {
      // A script whose drawing closed goes on only with what needs none.
      if (script && !forDocument && !ACTIVE_DOCUMENT() && needsDrawing(token, parser)) {
        if (CJxSystemServices* services = GetJxSystemServices())
          services->WriteLine(CJxString(QCoreApplication::translate(
                                          "CJxExecutionContextImpl", "%1 needs an open drawing: the script ends here.")
                                          .arg(CJxString(token->getString()).toQString().trimmed()))
                                .htmlEncoded(),
                              nullptr);
        CJxScriptEngineImpl::NoteStopped();
        parser->ClearBuffer();
        result = OdResBuf::newRb(-5001);
        break;
      }
      parser->ProcessToken(token, result);
      if (result.isNull()) {
        result = OdResBuf::newRb(-5001);
        break;
      }
      // One command with its answers: answers it left are not run as
      // commands of their own.
      if (parser->IsOneCommand()) {
        if (!parser->IsEmpty()) {
          parser->ClearBuffer();
          result = OdResBuf::newRb(-5001);
        }
        break;
      }
      // A script that opens or activates another drawing goes on there, and
      // so does any input whose drawing a command closed, and input without
      // a drawing once a command of it opened one.
      // The last drawing closed: the input goes on without one.
      CJxDocument* active = ACTIVE_DOCUMENT();
      const bool closed = forDocument && !parser->GetJxDocument();
      const bool opened = !forDocument && active;
      if ((script || closed || opened) && !parser->IsEmpty() &&
          (parser->GetJxDocument() != active || (closed && !active))) {
        OdResBufPtr rest = parser->GetBuffer();
        parser->ClearBuffer();
        result = script ? runAsScript(active, rest) : JxSendCommand(true, active, nullptr, rest);
        if (result.isNull())
          result = OdResBuf::newRb(-5001);
      }
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
  while (CJxExecutionContext* next = GetNextExecutionContext()) {
    SetNextExecutionContext(nullptr);
    next->Resume();
  }
  return result;
}

OdResBufPtr CJxExecutionContextImpl::Deliver(CJxExpressionParser* parser, CJxDocument* document)
{
  OdResBufPtr result = OdResBuf::newRb(5000);
  if (!parser)
    return result;
  parser->SetExecutionContext(this);
  QObject* receiver = nullptr;
  if (CJxSystemServices* services = GetJxSystemServices())
    if (CJxMainFrame* frame = services->GetMainFrame())
      receiver = frame->GetQWidget();
  if (!receiver)
    receiver = QCoreApplication::instance();
  m_parsers.push_back(parser);
  CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
  while (receiver && io && io->IsPending() && !parser->IsEmpty()) {
    const size_t taken = parser->GetTokenCount();
    CJxCustomEvent event(QEvent::Type(kJxEventChainedInput), document);
    QCoreApplication::sendEvent(receiver, &event);
    if (parser->GetTokenCount() == taken)
      break;
  }
  removeFrom(m_parsers, parser);
  if (parser->IsEmpty()) {
    delete parser;
    return result;
  }
  return Run(parser);
}
