#include "CJxCommandParser.h"
#include "CJxCommandAppHook.h"
#include "CJxCommandContextImpl.h"
#include "CJxCommandWindowHook.h"
#include "CJxCommandsHistoryImpl.h"
#include "CJxEventFilter.h"
#include "CJxScriptEngineImpl.h"
#include "JxSendCommand.h"
#include <CJxAPI.h>
#include <CJxCommand.h>
#include <CJxCommandToken.h>
#include <CJxDocument.h>
#include <CJxExecutionContext.h>
#include <CJxSelectionSet.h>
#include <CJxUserIO.h>
#include <CJxUtils.h>
#include <JxResBufChain.h>
#include <OdEdLispEngineReactor.h>
#include <OdDbDxfFiler.h>
#include <OdEditor.h>
#include <OdError.h>
#include <QCoreApplication>
#include <QKeySequence>
#include <exception>

namespace {
const OdInt32 kTransparentFlag = 0x00000001;
const OdInt32 kNoEchoFlag = 0x00800000;
const OdInt32 kCancelsLikeFlag = 0x08000000;
const OdInt32 kQuietFlag = 0x10000000;
const OdInt32 kNoRefeditFlag = 0x20000000;
const OdInt32 kNoDocumentFlag = 0x40000000;
const OdInt32 kStartupFlag = OdInt32(0x80000000u);
// Tokens on a command context beyond which a new one is refused.
const unsigned kMaxCommandStackDepth = 10;
// Scripts started from scripts that may be unfinished in one input.
const size_t kMaxNestedScripts = 100;

CJxCommandParser::DocumentStartup g_documentStartup = nullptr;
CJxCommandParser::LISPCancelWatch* g_lispCancelWatch = nullptr;
CJxCommandParser::CommandErrorRecorder g_commandErrorRecorder = nullptr;

QString tr(const char* text) { return QCoreApplication::translate("CJxCommandParser", text); }

// The text without its trailing blanks, then without its trailing line
// feeds.
CJxString withoutTrailing(const CJxString& text) { return text.trimRight(L' ').trimRight(L'\n'); }

CJxString withoutLeading(const CJxString& text, wchar_t c)
{
  size_t i = 0;
  while (i < text.length() && text[i] == c)
    ++i;
  return text.mid(i);
}

void writeLine(const CJxString& text)
{
  if (CJxSystemServices* services = GetJxSystemServices())
    services->WriteLine(text, nullptr);
}

void write(const CJxString& text)
{
  if (CJxSystemServices* services = GetJxSystemServices())
    services->Write(text, nullptr);
}

// Into the command window as given, whatever the parser suppresses.
void exactWrite(const CJxString& text, CJxDocument* document)
{
  if (CJxCommandWindowHook* window = CJxCommandWindowHook::Get())
    window->AddPrompt(text, document);
}

void exactWriteLine(const CJxString& text, CJxDocument* document) { exactWrite(CJxString(L"\n") + text, document); }

// Whether the command window already shows typed text of the document as
// part of the current input; such text is not echoed again.
bool hasLiteralInput(CJxDocument* document)
{
  CJxCommandWindowHook* window = CJxCommandWindowHook::Get();
  return window && window->HasLiteralInput(document);
}

OdResBufPtr copyChain(const OdResBufPtr& chain)
{
  JxResBufChain<OdResBuf> copy;
  for (OdResBufPtr p = chain; !p.isNull(); p = p->next()) {
    OdResBuf* item = copy.add(p->restype());
    item->copyFrom(p.get());
    item->setNext(nullptr);
  }
  return copy.release();
}

bool globalNameIs(OdEdCommand* command, const wchar_t* name, bool ignoreCase)
{
  if (!command)
    return false;
  const CJxString global(command->globalName());
  return ignoreCase ? global.equalNoCase(CJxString(name)) : global == name;
}

CJxExecutionContext* contextOf(CJxExpressionParser* parser)
{
  return parser->GetExecutionContext() ? parser->GetExecutionContext()
                                        : CJxExecutionContext::GetActiveJxExecutionContext();
}

// Sets the processing flag for one ProcessToken and restores it on every way out.
class ProcessingScope {
public:
  explicit ProcessingScope(CJxExpressionParser* parser) : m_parser(parser), m_was(parser->IsProcessing())
  {
    parser->SetProcessing(true);
  }
  ~ProcessingScope() { m_parser->SetProcessing(m_was); }
private:
  CJxExpressionParser* m_parser;
  bool m_was;
};

// Keeps a token on the command context for the length of its work.
class TokenScope {
public:
  TokenScope(CJxCommandContextImpl* context, const CJxCommandToken& token) : m_context(context)
  {
    if (m_context)
      m_context->PushToken(token);
  }
  ~TokenScope() { Pop(); }
  void Pop()
  {
    if (m_context)
      m_context->PopToken();
    m_context = nullptr;
  }
  // The context's drawing was closed: its tokens went with it.
  void Release() { m_context = nullptr; }
private:
  CJxCommandContextImpl* m_context;
};

// A command whose flags silence its echo (its name, or its name and the
// system's output) silences it for its own run only: the input that
// follows it in the same parser, a script's later lines, is echoed again.
class SuppressionForCommand {
public:
  SuppressionForCommand(CJxExpressionParser& parser, OdInt32 flags, OdInt32 namesFlag, OdInt32 quietFlag)
    : m_parser(parser), m_names(parser.IsCommandNamesSuppressed()), m_output(parser.IsSystemOutputSuppressed())
  {
    if (flags & quietFlag) {
      parser.SuppressCommandNames(true);
      parser.SuppressSystemOutput(true);
    }
    if (flags & namesFlag)
      parser.SuppressCommandNames(true);
  }
  ~SuppressionForCommand()
  {
    m_parser.SuppressCommandNames(m_names);
    m_parser.SuppressSystemOutput(m_output);
  }
  SuppressionForCommand(const SuppressionForCommand&) = delete;
  SuppressionForCommand& operator=(const SuppressionForCommand&) = delete;

private:
  CJxExpressionParser& m_parser;
  const bool m_names, m_output;
};

template <class F> void forEachLispReactor(F f)
{
  OdEditorImpl* editor = odedEditor();
  if (!editor)
    return;
  for (const OdRxEventReactorPtr& r : editor->reactors())
    if (editor->hasReactor(r.get()))
      if (OdEdLispEngineReactor* lisp = dynamic_cast<OdEdLispEngineReactor*>(r.get()))
        f(lisp);
}
} // namespace

CJxCommandParser::LISPCancelWatch::LISPCancelWatch() : m_previous(g_lispCancelWatch) { g_lispCancelWatch = this; }

CJxCommandParser::LISPCancelWatch::~LISPCancelWatch()
{
  // No evaluation took it: the one it stood in front of is back.
  if (g_lispCancelWatch == this)
    g_lispCancelWatch = m_previous;
}

CJxCommandParser::CJxCommandParser(CJxDocument* document, const OdResBufPtr& input)
  : CJxExpressionParser(document, input)
{
}

CJxCommandParser::~CJxCommandParser() = default;

CJxCommandParser::DocumentStartup CJxCommandParser::SetDocumentStartup(DocumentStartup startup)
{
  DocumentStartup previous = g_documentStartup;
  g_documentStartup = startup;
  return previous;
}

CJxCommandParser::DocumentStartup CJxCommandParser::GetDocumentStartup() { return g_documentStartup; }

CJxCommandParser::CommandErrorRecorder CJxCommandParser::SetCommandErrorRecorder(CommandErrorRecorder recorder)
{
  CommandErrorRecorder previous = g_commandErrorRecorder;
  g_commandErrorRecorder = recorder;
  return previous;
}

CJxString CJxCommandParser::UnrecognizedCommandText(const CJxString& name)
{
  QString key = QKeySequence(QKeySequence::HelpContents).toString(QKeySequence::NativeText);
  if (key.isEmpty())
    key = QStringLiteral("F1");
  // The name is what was typed: shown as text, never read as markup.
  return CJxString(tr("Unrecognized command") + QLatin1Char(' ') + name.htmlEncoded().toQString() + QStringLiteral(". ") +
                   tr("Press %1 for help.").arg(key));
}

CJxString CJxCommandParser::ParseString(const CJxString& text, OdResBufPtr& token)
{
  CJxString rest = text;
  const CJxString taken =
    ExtractToken(rest, IsWhiteSpaceIgnored(), IsMacroSymbolsIgnored(), IsDoubleQuotesIgnored(), true, false);
  // In a menu macro a semicolon is Enter.
  const bool enter = !IsMacroSymbolsIgnored() && taken == L";";
  token = OdResBuf::newRb(kRtString, enter ? OdString(L"\n") : taken.toOdString());
  return taken;
}

void CJxCommandParser::ProcessToken(const OdResBufPtr& token, OdResBufPtr& result)
{
  ProcessingScope processing(this);

  // Input chained to this parser while its work waited for a prompt.
  if (CJxExpressionParser* chained = GetLastParser()) {
    chained->ProcessToken(token, result);
    if (chained->IsEmpty() && !chained->IsProcessing())
      RemoveParser(chained);
    return;
  }

  // A point given under a group code (10, 11, ...) answers as a point.
  if (!token.isNull() && odDxfIsPointCode(token->restype())) {
    result = OdResBuf::newRb(kRtPoint3d, token->getPoint3d());
    return;
  }
  // A text given under a group code (0, 1, ...) is a word or a text
  // answer as a string item is.
  if (!token.isNull() && token->restype() != kRtString && token->kind() == OdResBuf::kString) {
    ProcessToken(OdResBuf::newRb(kRtString, token->getString()), result);
    return;
  }
  if (token.isNull() || token->restype() != kRtString) {
    result = token;
    return;
  }

  CJxDocument* document = GetJxDocument();
  CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document);
  CJxCommandsHistoryImpl* history = dynamic_cast<CJxCommandsHistoryImpl*>(document);
  CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
  if (context)
    context->GetExecutionString().clear();

  const CJxString tokenText(token->getString());
  const CJxString entered = withoutTrailing(tokenText);
  CJxString text = entered;

  if (text.equalNoCase(CJxString(L"^C"))) {
    result = OdResBuf::newRb(kRtCancel);
    return;
  }
  if (text == L"\\") {
    result = OdResBuf::newRb(kRtNone);
    return;
  }
  const bool pending = io && io->IsPending();
  // An empty line at the command prompt repeats the last command.
  if (text.empty() && !IsContinuousCommand() && document && !pending) {
    text = history ? history->GetLastCommandName(false) : CJxString();
    if (text.empty())
      text = CJxString(L"_HELP");
  }

  if (!document && GetStaticExpressionParser() == this) {
    result = token;
    return;
  }
  SetStaticExpressionParser(this);

  // Until a drawing is attached, the document only starts up.
  if (document && !document->GetJxDatabase() && text != L"._DOCINIT") {
    result = token;
    return;
  }

  CJxCommandToken commandToken(text, this);

  if (document && pending) {
    if (!commandToken.IsQuoted() && !commandToken.IsLISP()) {
      result = token;
      return;
    }
    OdEdCommand* requested = commandToken.GetCommand();
    const CJxCommandToken* running = context ? context->GetActiveCommandToken() : nullptr;
    OdEdCommand* runningCommand = running ? running->GetCommand() : nullptr;
    if (requested && runningCommand && (requested->flags() & kCancelsLikeFlag) &&
        (runningCommand->flags() & kCancelsLikeFlag)) {
      if (runningCommand == requested) {
        result = OdResBuf::newRb(kRtNone);
        return;
      }
      // The running command is cancelled; the new one, with the input that
      // followed it here, runs once the cancelled one has ended.
      result = OdResBuf::newRb(kRtCancel);
      OdResBufPtr chain = copyChain(token);
      chain->setNext(copyChain(GetBuffer()).get());
      ClearBuffer();
      // Its name is entered where its text ends, as a menu's would be.
      JxSendMacro(document, nullptr, chain);
      return;
    }
    if (IsLISPIgnored()) {
      result = OdResBuf::newRb(kRtString, text.toOdString());
      return;
    }
  }

  if (text.empty()) {
    exactWrite(CJxUtils::quoteString(CJxString(QCoreApplication::translate("CJxMainTracker", "Cancel")), true),
               document);
    result = OdResBuf::newRb(kRtCancel);
    return;
  }
  if (context && context->GetCommandStackDepth() > kMaxCommandStackDepth) {
    writeLine(CJxString(tr("Exceeded maximum command stack depth '%1' was not executed.").arg(text.htmlEncoded().toQString())));
    result = OdResBuf::newRb(kRtError);
    return;
  }
  if (context && io && context->IsQuiescent())
    io->Fire_EndQuiescentState();

  if (commandToken.IsLISP()) {
    if (document) {
      if (history)
        history->BeginTokenProcessing(&commandToken);
      TokenScope scope(context, commandToken);
      // The expression is shown as typed (its markup characters, a "<" of
      // a comparison, are text on the rich-text command line), or stays as
      // the command window shows it, followed by the blanks and line feeds
      // that ended it.
      if (!IsCommandNamesSuppressed() && !IsSystemOutputSuppressed()) {
        const CJxString ending = tokenText.mid(entered.length());
        exactWrite((hasLiteralInput(document) ? CJxString() : text.htmlEncoded()) + ending, document);
      }
      ExecuteLISP(commandToken.GetCommandName(), result);
      scope.Pop();
      if (history)
        history->EndTokenProcessing(&commandToken, result);
      AfterToken(nullptr);
    } else {
      SetStaticExpressionParser(nullptr);
    }
    return;
  }

  OdEdCommandPtr command(commandToken.GetCommand());
  const OdInt32 flags = command.isNull() ? 0 : command->flags();
  if (document && !command.isNull() && context && context->IsQuiescent() && (flags & kNoRefeditFlag) &&
      context->IsRefeditActive()) {
    writeLine(CJxString(tr("%1 command not allowed during reference editing.").arg(
                CJxString(command->localName()).htmlEncoded().toQString())) +
              CJxString(L"\n"));
    ClearBuffer();
    AfterToken(command.get());
    return;
  }

  if (document && history)
    history->BeginTokenProcessing(&commandToken);
  commandToken.SetRunByParser();
  TokenScope scope(document ? context : nullptr, commandToken);
  const SuppressionForCommand suppression(*this, flags, kNoEchoFlag, kQuietFlag);

  // Typed text is shown as text, never read as markup.
  if (!IsCommandNamesSuppressed() && (entered.empty() || !hasLiteralInput(document)))
    exactWrite(text.htmlEncoded(), document);
  // An alias shows the command it stands for.
  if (!command.isNull() && !commandToken.IsSetVarCommand()) {
    const CJxString typed = withoutTrailing(withoutLeading(withoutLeading(text, L'\''), L'.'));
    if (!typed.equalNoCase(CJxString(command->localName())) && !typed.equalNoCase(CJxString(command->globalName())) &&
        !IsCommandNamesSuppressed())
      exactWriteLine(CJxString(command->localName()).htmlEncoded(), document);
  }

  const bool transparent = document && commandToken.IsQuoted();
  CJxString savedPrompt;
  std::vector<CJxString> savedGlobal, savedLocal;
  int savedFlags = 0;
  if (transparent && io) {
    savedPrompt = io->GetCurrentPrompt();
    savedGlobal = io->GetActiveGlobalKeywords();
    savedLocal = io->GetActiveLocalKeywords();
    savedFlags = io->InitgetFlags();
  }

  if (!document) {
    if (!command.isNull() && (flags & kNoDocumentFlag))
      ExecuteCommand(commandToken, result);
  } else {
    ExecuteCommand(commandToken, result);
    if (!GetJxDocument()) {
      // The command closed the drawing: its token, history and prompt went
      // with it; what is left of the input goes on in the active drawing.
      scope.Release();
      return;
    }
    if (context && context->IsMultipleActive()) {
      if (command.isNull()) {
        context->SetMultipleActive(false);
      } else {
        // Runs nested, before the finished command leaves the stack.
        CJxSystemServices::CJxExpressionParserData defaults;
        const OdString global = command->globalName();
        JxSendCommand(true, document, &defaults, kRtString, global.c_str(), kRtNone);
      }
    }
    scope.Pop();
  }

  if (transparent) {
    if (context && !context->IsQuiescent() && io) {
      io->Initget(savedFlags, savedGlobal, savedLocal);
      io->SetCurrentPrompt(savedPrompt);
      if (!command.isNull() && !(flags & kQuietFlag))
        writeLine(CJxString(tr("Resuming %1 command.").arg(context->GetActiveCommandName().htmlEncoded().toQString())));
    }
  }

  if (document) {
    if (history)
      history->EndTokenProcessing(&commandToken, result);
    if (context && globalNameIs(command.get(), L"_REPEAT", true))
      context->SetMultipleActive(true);
  }
  if ((flags & kStartupFlag) && g_documentStartup)
    g_documentStartup(document);
  if (document)
    AfterToken(command.get());
}

void CJxCommandParser::AfterToken(OdEdCommand* command)
{
  CJxDocument* document = GetJxDocument();
  if (!document)
    return;
  CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document);
  CJxUserIO* io = document->GetJxUserIO();

  if (!IsCommandOutputSuppressed() && !globalNameIs(command, L"_SETACTIVEDOCUMENT", false)) {
    const CJxString prompt = io ? io->GetCurrentPrompt() : CJxString();
    const bool quiescent = !context || context->IsQuiescent();
    exactWrite(!prompt.empty() && !quiescent ? prompt : CJxString(L"\n"), document);
  }

  CJxSystemServices::CJxExpressionParserData hidden;
  hidden.m_bAllowHiddenCommands = true;
  if (context) {
    OdResBufPtr expression = context->GetExpressionToExecute();
    CJxScriptEngineImpl* engine = context->GetJxScriptEngine();
    if (!expression.isNull() && engine && engine->IsActive()) {
      // A script started from a script runs in the input that is running,
      // in front of what is left of it (the outer script goes on after it):
      // no run nests in another, so a script that starts itself repeats
      // without growing the stack. Each start lets the application handle
      // what waits first; a user break (Escape) or a quit request ends it.
      context->SetExpressionToExecute(OdResBufPtr());
      if (ScriptInterrupted(document)) {
        ClearBuffer();
        exactWrite(CJxUtils::quoteString(CJxString(QCoreApplication::translate("CJxMainTracker", "Cancel")), true),
                   document);
      } else if (GetPendingInputCount() >= kMaxNestedScripts) {
        ClearBuffer();
        writeLine(CJxString(tr("Scripts started from scripts nest more than %1 deep; the script ends.")
                              .arg(int(kMaxNestedScripts))));
      } else {
        InsertInput(expression);
      }
      expression = OdResBufPtr();
    }
    if (!expression.isNull()) {
      context->SetExpressionToExecute(OdResBufPtr());
      const bool wasActive = engine && engine->IsActive();
      if (engine)
        engine->SetActive(true);
      try {
        JxSendCommand(true, document, &hidden, expression);
      } catch (...) {
        if (engine)
          engine->SetActive(wasActive);
        throw;
      }
      if (engine)
        engine->SetActive(wasActive);
    }
  }

  if (!context || context->IsQuiescent()) {
    if (io)
      io->Fire_BeginQuiescentState();
    if (CJxCommandAppHook* app = CJxCommandAppHook::Get()) {
      OdResBufPtr posted = app->GetPostedExpr();
      if (!posted.isNull())
        JxSendCommand(true, document, &hidden, posted);
    }
  } else if (io) {
    if (CJxSelectionSet* selection = io->GetJxCurrentSelectionSet())
      selection->Remove(selection->GetRemoveFlags(), io, false);
  }

  if (globalNameIs(command, L"_REPEAT", true))
    write(CJxString(L"<b>") + CJxString(tr("Specify command name")) + CJxString(L"&raquo;</b> "));
  SetStaticExpressionParser(nullptr);
}

void CJxCommandParser::StopScript()
{
  // The script whose line failed ends; one that started it goes on. Input
  // of a command run inside another token (a repetition, a command's
  // input) is no script: its end leaves the script running, unstopped.
  ClearToInputEnd();
  if (HasEndMarkedInput())
    CJxScriptEngineImpl::NoteStopped();
}

bool CJxCommandParser::InterruptsBeforeText()
{
  CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(GetJxDocument());
  if (!context || !context->IsScriptActive())
    return false;
  // Events are looked at while the script runs, before each of its lines
  // headless, the system's own (which run commands) kept for later: a quit
  // request is acted on once the script has ended.
  if (CJxEventFilter* filter = CJxEventFilter::GetApplicationFilter())
    filter->PollUserBreak(true);
  // A quit on its way ends the script too: the user break it brought may
  // have gone to a LISP evaluation that it cancelled.
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocument* document = GetJxDocument();
  const CJxCommandAppHook* app = CJxCommandAppHook::Get();
  if (document && !(services && (services->userBreak() || services->IsApplicationExiting())) &&
      !(app && app->IsQuitPending()))
    return false;
  exactWrite(CJxUtils::quoteString(CJxString(QCoreApplication::translate("CJxMainTracker", "Cancel")), true), document);
  return true;
}

bool CJxCommandParser::ScriptInterrupted(CJxDocument* document)
{
  QCoreApplication::processEvents();
  CJxSystemServices* services = GetJxSystemServices();
  if (services && (services->userBreak() || services->IsApplicationExiting()))
    return true;
  // A quit request handled meanwhile may have closed the drawing.
  return !document || !document->GetJxDatabase();
}

void CJxCommandParser::ExecuteCommand(const CJxCommandToken& token, OdResBufPtr& result)
{
  CJxDocument* document = GetJxDocument();
  CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document);
  CJxUserIO* io = document ? document->GetJxUserIO() : nullptr;
  OdEdCommandPtr command(token.GetCommand());
  // A command defined by the LISP of another document is not this one's.
  if (!command.isNull()) {
    const CJxString group(command->groupName());
    if (group.upper().find(CJxString(L"LISP")) != std::wstring::npos &&
        group != CJxCommand::GetLISPGroupName(document))
      command = nullptr;
  }

  if (!command.isNull() && document && token.IsQuoted() && context && context->GetCommandStackDepth() > 1 &&
      !(command->flags() & kTransparentFlag)) {
    const CJxString text = CJxUtils::quoteString(CJxString(tr("Command cannot be activated while another command is active")), true);
    if (io)
      io->Write(text);
    else
      writeLine(text);
    result = OdResBuf::newRb(kRtNone);
    return;
  }

  // The host interface object belongs to the active drawing, which the
  // command may close: it is told of the end only while that drawing is open.
  const CJxDocumentPtr apiDocument(ACTIVE_DOCUMENT());
  CJxAPI* api = JXAPI();
  if (api && !command.isNull())
    api->krti_notify(10, OdString(command->globalName()).c_str());

  CJxExecutionContext* executionContext = contextOf(this);
  const CJxExecutionContext::ExecutionMode previousMode =
    executionContext ? executionContext->GetExecutionMode() : CJxExecutionContext::kNone;
  if (executionContext)
    executionContext->SetExecutionMode(CJxExecutionContext::kCommand);

  const bool scriptRuns = context && context->IsScriptActive();
  OdEdCommandStack* stack = odedRegCmds();
  bool recorded = false;
  try {
    // A variable's name runs the variable command with the name as its answer.
    if (!command.isNull() && context && token.IsVariableName())
      context->SetTypedVariableName(token.GetCommandName());
    if (command.isNull()) {
      if (stack)
        command = stack->fire_unknownCommand(token.GetCommandName().toOdString(), context);
      if (command.isNull() && document && scriptRuns)
        StopScript();
    }
    if (command.isNull()) {
      CJxCommandsHistoryImpl::SetCurrentCommand(token.GetCommandName());
      CJxCommandsHistoryImpl::SetCurrentCommand(CJxString());
      writeLine(UnrecognizedCommandText(token.GetCommandName()));
    } else {
      CJxCommandsHistoryImpl::SetCurrentCommand(command.get());
      recorded = true;
      if (stack)
        stack->executeCommand(command.get(), context);
      else
        command->execute(context);
      CJxCommandsHistoryImpl::SetCurrentCommand(static_cast<OdEdCommand*>(nullptr));
      recorded = false;
    }
    result = OdResBuf::newRb(kRtNone);
  } catch (const OdEdCancel&) {
    if (recorded)
      CJxCommandsHistoryImpl::SetCurrentCommand(static_cast<OdEdCommand*>(nullptr));
    result = OdResBuf::newRb(kRtCancel);
    if (document && scriptRuns)
      StopScript();
    else if (document && context && context->IsLISPActive())
      ClearBuffer();
  } catch (const OdError& error) {
    if (recorded)
      CJxCommandsHistoryImpl::SetCurrentCommand(static_cast<OdEdCommand*>(nullptr));
    result = OdResBuf::newRb(kRtError);
    if (g_commandErrorRecorder && !command.isNull()) {
      // The command may have closed its drawing: then it is not named.
      CJxDocument* still = GetJxDocument();
      g_commandErrorRecorder(still == document ? document : nullptr, CJxString(command->globalName()),
                             CJxString(error.description()));
    }
    if (document && scriptRuns)
      StopScript();
  } catch (const std::exception&) {
    // A command that fails outside the kit's errors fails like one of them.
    if (recorded)
      CJxCommandsHistoryImpl::SetCurrentCommand(static_cast<OdEdCommand*>(nullptr));
    result = OdResBuf::newRb(kRtError);
    if (document && scriptRuns)
      StopScript();
  }

  if (executionContext)
    executionContext->SetExecutionMode(previousMode);
  // The command may have closed its drawing: what belonged to it is not used.
  document = GetJxDocument();
  context = CJxCommandContextImpl::FromDocument(document);
  if (document && context && context->IsActionRecorderPlaying())
    ClearBuffer();
  if (api && (apiDocument.isNull() || apiDocument->IsValid())) {
    const int type = result.isNull() ? kRtError : result->restype();
    api->krti_notify_short(11, type == kRtNone || type == kRtCancel ? type : kRtError);
  }
  if (context)
    context->SetInitdia(0);
}

void CJxCommandParser::ExecuteLISP(const CJxString& expression, OdResBufPtr& result)
{
  CJxDocument* document = GetJxDocument();
  if (!document)
    return;
  CJxCommandContextImpl* context = CJxCommandContextImpl::FromDocument(document);
  LISPCancelWatch* watch = g_lispCancelWatch;
  g_lispCancelWatch = nullptr;
  Fire_lispWillStart(context, expression.toOdString());
  const bool wanted = IsLispResultWanted() && context && context->GetCommandStackDepth() > 1;
  if (!wanted)
    result = OdResBuf::newRb(kRtNone);
  CJxExecutionContext* executionContext = contextOf(this);
  const CJxExecutionContext::ExecutionMode previousMode =
    executionContext ? executionContext->GetExecutionMode() : CJxExecutionContext::kNone;
  if (executionContext)
    executionContext->SetExecutionMode(CJxExecutionContext::kLISP);
  if (context && context->HasLISPEngine()) {
    CJxCommandsHistoryImpl::SetCurrentCommand(expression);
    try {
      context->ExecuteLISPExpression(expression, result, wanted);
    } catch (const OdError&) {
      result = OdResBuf::newRb(kRtError);
    }
    CJxCommandsHistoryImpl::SetCurrentCommand(CJxString());
  }
  if (!result.isNull() && result->restype() == kRtCancel) {
    // A caller that asked for the value learns of the cancel; typed LISP
    // simply ends.
    if (!wanted)
      result = OdResBuf::newRb(kRtNone);
    if (watch)
      watch->m_cancelled = true;
    Fire_lispCancelled(context);
  }
  if (executionContext)
    executionContext->SetExecutionMode(previousMode);
  Fire_lispEnded(context);
}

void CJxCommandParser::Fire_lispWillStart(OdEdCommandContext* context, const OdString& expression)
{
  forEachLispReactor([&](OdEdLispEngineReactor* r) { r->lispWillStart(context, expression); });
}

void CJxCommandParser::Fire_lispCancelled(OdEdCommandContext* context)
{
  forEachLispReactor([&](OdEdLispEngineReactor* r) { r->lispCancelled(context); });
}

void CJxCommandParser::Fire_lispEnded(OdEdCommandContext* context)
{
  forEachLispReactor([&](OdEdLispEngineReactor* r) { r->lispEnded(context); });
}
