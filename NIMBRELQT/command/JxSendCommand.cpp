#include "JxSendCommand.h"
#include "CJxCommandParser.h"
#include "CJxExecutionContextImpl.h"
#include "CJxMacroParser.h"
#include "JxCustomEvents.h"
#include <CJxDocument.h>
#include <CJxMainFrame.h>
#include <CJxSessionInput.h>
#include <CJxUserIO.h>
#include <OdDbObjectId.h>
#include <OdKit.h>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <memory>

OdResBufPtr JxSendCommand(bool useCommandParser, CJxDocument* document,
                          const CJxSystemServices::CJxExpressionParserData* data, int type, ...)
{
  va_list args;
  va_start(args, type);
  OdResBufPtr chain = CreateRbCommandChain(type, args);
  va_end(args);
  return JxSendCommand(useCommandParser, document, data, chain);
}

namespace {
// The widget the chained-input event goes to; the application object when
// there is no main window (it passes the application's filter all the same).
QObject* inputReceiver()
{
  if (CJxSystemServices* services = GetJxSystemServices())
    if (CJxMainFrame* frame = services->GetMainFrame())
      if (QObject* widget = frame->GetQWidget())
        return widget;
  return QCoreApplication::instance();
}

// The text of a chain that is one line of text, as the command line sends
// what was typed; false for anything else.
bool typedLine(const OdResBufPtr& chain, CJxString& text)
{
  OdResBufPtr rb = chain;
  if (rb.isNull() || (rb->restype() != 1000 && rb->restype() != 5005))
    return false;
  text = CJxString(rb->getString());
  for (rb = rb->next(); !rb.isNull(); rb = rb->next())
    if (rb->restype() != 5000)
      return false;
  return true;
}

bool onlyCancels(const OdResBufPtr& chain)
{
  for (OdResBufPtr rb = chain; !rb.isNull(); rb = rb->next())
    if (rb->restype() != -5002 && rb->restype() != 5000)
      return false;
  return true;
}

// Input while no drawing is open and a command waits for a typed line
// (CJxSessionInput): a typed line answers it; anything else (Escape, a
// menu's macro, a quit request) ends the question, and what it asked for
// runs once the command that asked is over.
OdResBufPtr sendInput(bool useCommandParser, bool wholeMacro, CJxDocument* document,
                      const CJxSystemServices::CJxExpressionParserData* data, OdResBufPtr chain);

bool givenToSessionQuestion(bool useCommandParser, bool wholeMacro, const CJxSystemServices::CJxExpressionParserData* data,
                            const OdResBufPtr& chain)
{
  if (!CJxSessionInput::IsWaiting())
    return false;
  CJxString text;
  if (useCommandParser && typedLine(chain, text)) {
    CJxSessionInput::Answer(text);
    return true;
  }
  CJxSessionInput::Cancel();
  if (!onlyCancels(chain)) {
    const bool hasData = data != nullptr;
    const CJxSystemServices::CJxExpressionParserData options = hasData ? *data : CJxSystemServices::CJxExpressionParserData();
    QTimer::singleShot(0, QCoreApplication::instance(), [useCommandParser, wholeMacro, hasData, options, chain]() {
      sendInput(useCommandParser, wholeMacro, ACTIVE_DOCUMENT(), hasData ? &options : nullptr, chain);
    });
  }
  return true;
}

CJxExpressionParser* createParser(bool useCommandParser, bool wholeMacro, CJxDocument* document,
                                  const OdResBufPtr& input)
{
  if (useCommandParser)
    return new CJxCommandParser(document, input);
  CJxMacroParser* parser = new CJxMacroParser(document, input);
  parser->SetWholeMacro(wholeMacro);
  return parser;
}

OdResBufPtr sendInput(bool useCommandParser, bool wholeMacro, CJxDocument* document,
                      const CJxSystemServices::CJxExpressionParserData* data, OdResBufPtr chain)
{
  if (chain.isNull())
    return OdResBuf::newRb(5000);
  if (!document && givenToSessionQuestion(useCommandParser, wholeMacro, data, chain))
    return OdResBuf::newRb(5000);
  // A command may close the document it runs in ("_CLOSE", "_EXIT", a quit
  // request); the document object outlives every run that uses it.
  const CJxDocumentPtr keepDocument(document);

  CJxExpressionParser* parser = createParser(useCommandParser, wholeMacro, document, chain);
  parser->SetIgnoreMacroSymbols(useCommandParser);
  if (data) {
    parser->SuppressSystemOutput(data->m_bSuppressSystemOutput);
    parser->SuppressCommandOutput(data->m_bSuppressCommandOutput);
    parser->SuppressCommandNames(data->m_bSuppressCommandNames);
    parser->SetIgnoreWhiteSpace(data->m_bIgnoreWhiteSpace);
    parser->SetIgnoreLISP(data->m_bIgnoreLISP);
    parser->SetIgnoreDoubleQuotes(data->m_bIgnoreDoubleQuotes);
    parser->SetHiddenCommandAllowed(data->m_bAllowHiddenCommands);
    parser->ProhibitSelectionSetModifications(data->m_bProhibitSSModifications);
    parser->DisableHistory(data->m_bDisableHistory);
    parser->SetUCS(data->m_bUCS);
    parser->SetLispResultWanted(data->m_bLISPResult);
    parser->SetContinuousCommand(data->m_bContinuousCommand);
    parser->SetOneCommand(data->m_bOneCommand);
  }

  CJxExecutionContext* active = CJxExecutionContext::GetActiveJxExecutionContext();
  CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
  if (io && io->IsPending()) {
    CJxExecutionContext* waiting = io->GetLastExecutionContext();
    if (waiting && waiting != active) {
      // The prompt's context waits suspended; it reads the input when it goes on.
      if (!waiting->IsSuspended())
        odAssert("pSuspendedContext->IsSuspended()", __FILE__, __LINE__);
      if (CJxExpressionParser* current = waiting->GetJxExpressionParser()) {
        parser->SetExecutionContext(waiting);
        current->SetNextParser(parser);
        waiting->Resume();
        return OdResBuf::newRb(5000);
      }
      active = waiting;
    }
    if (CJxExpressionParser* current = active ? active->GetJxExpressionParser() : nullptr) {
      parser->SetExecutionContext(active);
      current->SetNextParser(parser);
      QObject* receiver = inputReceiver();
      // The parser may be used up and gone once the event returns; the one it
      // is chained to stays, and counts the tokens taken through it.
      const size_t taken = current->GetTokenCount();
      CJxCustomEvent event(QEvent::Type(kJxEventChainedInput), document);
      if (receiver)
        QCoreApplication::sendEvent(receiver, &event);
      // No input loop took it (the prompt is between two waits, or its loop
      // has its answer already): the loop that waits next is told again.
      // The input itself stays chained once, whoever reads it first.
      if (receiver && current->GetTokenCount() == taken)
        QCoreApplication::postEvent(receiver, new CJxCustomEvent(QEvent::Type(kJxEventChainedInput), document));
      return OdResBuf::newRb(5000);
    }
    // A prompt waits although no parser runs (it was asked from outside
    // any run): the input is handed to it from a parser of its own.
    if (CJxExecutionContextImpl* context = dynamic_cast<CJxExecutionContextImpl*>(active)) {
      context->Deliver(parser, document);
      return OdResBuf::newRb(5000);
    }
  }

  OdResBufPtr result = OdResBuf::newRb(5000);
  if (data && CJxExecutionContext::IsFibersEnabled() && data->m_bContinuousCommand) {
    std::unique_ptr<CJxExecutionContextImpl> context(new CJxExecutionContextImpl);
    result = context->Start(active, parser);
  } else if (active) {
    result = active->Run(parser);
  } else {
    // Nothing runs yet: the input gets a context for its run.
    CJxExecutionContextImpl context;
    result = context.Run(parser);
  }
  return result;
}
} // namespace

OdResBufPtr JxSendCommand(bool useCommandParser, CJxDocument* document,
                          const CJxSystemServices::CJxExpressionParserData* data, OdResBufPtr chain)
{
  return sendInput(useCommandParser, false, document, data, chain);
}

OdResBufPtr JxSendMacro(CJxDocument* document, const CJxSystemServices::CJxExpressionParserData* data,
                        OdResBufPtr chain)
{
  return sendInput(false, true, document, data, chain);
}

OdResBufPtr JxSendMacro(CJxDocument* document, const CJxSystemServices::CJxExpressionParserData* data,
                        const CJxString& macro)
{
  return JxSendMacro(document, data, OdResBuf::newRb(1000, macro.toOdString()));
}
