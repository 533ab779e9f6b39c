#include "CJxExecutionContextImpl.h"
#include "JxCustomEvents.h"
#include "JxSendCommand.h"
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

// The rest of a script, run in the drawing it went on to with that
// drawing's engine marked active: a failing line there ends the script too,
// and a last prompt that nobody can answer is cancelled.
OdResBufPtr runAsScript(CJxDocument* document, const OdResBufPtr& rest)
{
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
    const bool script = scriptRunsFor(parser);
    const bool forDocument = parser->GetJxDocument() != nullptr;
    OdResBufPtr token;
    while (parser->GetToken(token)) {
      parser->ProcessToken(token, result);
      if (result.isNull()) {
        result = OdResBuf::newRb(-5001);
        break;
      }
      // A script that opens or activates another drawing goes on there, and
      // so does any input whose drawing a command closed.
      const bool closed = forDocument && !parser->GetJxDocument();
      if ((script || closed) && !parser->IsEmpty() && parser->GetJxDocument() != ACTIVE_DOCUMENT()) {
        OdResBufPtr rest = parser->GetBuffer();
        parser->ClearBuffer();
        result = script ? runAsScript(ACTIVE_DOCUMENT(), rest) : JxSendCommand(true, ACTIVE_DOCUMENT(), nullptr, rest);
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
