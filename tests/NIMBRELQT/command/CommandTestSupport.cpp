/*
 * Builds one application, main window and execution context for the whole test run, with two
 * documents that tests reset instead of making anew. A typed line goes through JxSendCommand to a
 * document; a command that asks something calls Prompt or PromptSuspended on the document's io,
 * which take a token from the context's parser or wait for input. Output goes through the service
 * hub to the command window, and the documents read it back from there. The file-level pointers
 * are filled in the environment's SetUp, so the CommandTest accessors must not be called before
 * it.
 */
#include "CommandTestSupport.h"
#include "JxTestHome.h"
#include "CJxApplication.h"
#include "CJxCommandWindow.h"
#include "CJxExecutionContextImpl.h"
#include "CJxMainWindowImpl.h"
#include "JxMainWindowTestSupport.h"
#include "CJxModalEventLoop.h"
#include "CJxSystemServicesImpl.h"
#include "JxSendCommand.h"
#include <CJxExecutionContext.h>
#include <CJxExpressionParser.h>
#include <OdKit.h>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
QTemporaryDir* g_home = nullptr;
CJxApplication* g_app = nullptr;
CJxMainWindowImpl* g_window = nullptr;
CJxExecutionContextImpl* g_context = nullptr;
TestDocument* g_doc = nullptr;
TestDocument* g_other = nullptr;
std::vector<std::pair<OdString, OdString>> g_added;

class CommandEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    g_home = JxTest::UsePrivateHome();
    // Qt refers to argc and argv for as long as the application object lives, so they are static
    // and not locals that end with SetUp.
    static int argc = 1;
    static char arg0[] = TS_BIN_DIR "/test_command";
    static char* argv[] = {arg0, nullptr};
    QCoreApplication::setOrganizationName(QStringLiteral("NimbrelTest"));
    QCoreApplication::setApplicationName(QStringLiteral("TessarineCommandTest"));
    g_app = new CJxApplication(argc, argv);
    SetApp(g_app);
    SetJxSystemServices(g_app->GetJxSystemServicesImpl());
    odInitialize(g_app->GetJxSystemServicesImpl()->GetSystemServices());
    CJxCommandWindow::SetEchoToStdout(false);
    g_window = NewMainWindowAsAtFirstStart();
    g_app->installEventFilter(g_app->GetJxEventFilter());
    g_context = new CJxExecutionContextImpl;
    g_doc = new TestDocument("first");
    g_other = new TestDocument("second");
    g_app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl()->AppendDocument(g_doc);
    g_app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl()->AppendDocument(g_other);
    CommandTest::Activate(*g_doc);
  }
  void TearDown() override
  {
    CJxCommandsHistoryImpl::Destroy();
    g_app->removeEventFilter(g_app->GetJxEventFilter());
    delete g_context;
    delete g_window;
    odUninitialize();
    SetJxSystemServices(nullptr);
    delete g_app;
    // From here on services() answers null, so a Write while the documents are being deleted does
    // nothing.
    g_app = nullptr;
    delete g_doc;
    delete g_other;
    delete g_home;
  }
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new CommandEnvironment);

CJxSystemServicesImpl* services() { return g_app ? g_app->GetJxSystemServicesImpl() : nullptr; }
}

// ---- the user-input object ----

TestUserIO::TestUserIO(TestDocument* document) : m_document(document) { m_contexts.push_back(TestInputContext()); }

void TestUserIO::Reset()
{
  // One base context always stays: IsPending and GetLastExecutionContext read back() without
  // asking whether the list is empty.
  m_contexts.assign(1, TestInputContext());
  m_prompt.clear();
  m_flags = 0;
  m_global.clear();
  m_local.clear();
  beginQuiescent = endQuiescent = unanswered = 0;
  typist.clear();
  typedResults.clear();
  trackerEvents.clear();
}

void TestUserIO::Write(const CJxString& text)
{
  if (CJxSystemServicesImpl* hub = services())
    hub->ExactWrite(CJxString(L"\n") + text, m_document);
}

void TestUserIO::Initget(int flags, const std::vector<CJxString>& global, const std::vector<CJxString>& local)
{
  m_flags = flags;
  m_global = global;
  m_local = local;
  m_prompt.clear();
}

void TestUserIO::Fire_BeginQuiescentState()
{
  ++beginQuiescent;
  m_document->BeginQuiescentState();
}

// The two lists are paired by index, and a global name matches with or without its underscore.
// With the global "_Close" and the local "Fermer", the inputs "fermer", "_close" and "close" all
// give "Fermer". A local name without a global partner matches by itself only; without a match
// localKeyword stays as it was.
bool TestUserIO::GetLocalKeyword(const CJxString& text, CJxString& localKeyword) const
{
  for (size_t i = 0; i < m_local.size(); ++i) {
    const CJxString global = i < m_global.size() ? m_global[i] : CJxString();
    const CJxString bare = !global.empty() && global[0] == L'_' ? global.mid(1) : global;
    if (text.equalNoCase(m_local[i]) || (!global.empty() && (text.equalNoCase(global) || text.equalNoCase(bare)))) {
      localKeyword = m_local[i];
      return true;
    }
  }
  return false;
}

CJxExpressionParser* TestUserIO::GetParameterParser() const
{
  CJxExecutionContext* context = CJxExecutionContext::GetActiveJxExecutionContext();
  return context ? context->GetJxExpressionParser() : nullptr;
}

void TestUserIO::UpdateTrackers(QEvent* event) { trackerEvents.push_back(int(event->type())); }

OdResBufPtr TestUserIO::Prompt(const CJxString& text, bool pick)
{
  TestInputContext context;
  context.execution = CJxExecutionContext::GetActiveJxExecutionContext();
  // The context is on the list only while this prompt runs, so a prompt started inside the wait
  // has its own, and the outer one is the last again when the inner one returns.
  m_contexts.push_back(context);
  const CJxString prompt = CJxString(L"\n") + text;
  m_prompt = prompt;
  ++m_contexts.back().waiting;
  OdResBufPtr result;
  bool paused = false;
  // 5000 means that something was handled but the question is still open, so the prompt is written
  // again and the wait goes on.
  while (result.isNull() || result->restype() == 5000) {
    CJxExpressionParser* parser = GetParameterParser();
    if (!(parser && parser->IsSystemOutputSuppressed()))
      if (CJxSystemServicesImpl* hub = services())
        hub->ExactWrite(prompt, m_document);
    OdResBufPtr token;
    if (!paused && parser && parser->GetToken(token)) {
      // A lone backslash makes the next turn skip the parser although it may hold more tokens.
      // With "\" and "5" left, and 5000 as the result of the backslash, the next turn waits in the
      // loop; if that also ends with 5000, the turn after it reads "5".
      paused = token->restype() == 5005 && CJxString(token->getString()).trimmed() == L"\\";
      result = OdResBuf::newRb();
      parser->ProcessToken(token, result);
      continue;
    }
    paused = false;
    CJxModalEventLoop loop;
    loop.SetDocument(m_document);
    loop.SetPickOnPress(pick);
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &loop, [&]() {
      timedOut = true;
      loop.exit(1);
    });
    watchdog.start(5000);
    if (!typist.empty()) {
      const std::wstring line = typist.front();
      // The line is taken off before the loop starts, so a prompt that this line opens gets the
      // next one. The zero timer fires only once loop.exec() runs, when the prompt is already
      // waiting.
      typist.pop_front();
      TestDocument* document = m_document;
      QTimer::singleShot(0, [this, document, line]() {
        OdResBufPtr r = JxSendCommand(true, document, nullptr, 1000, line.c_str(), 5000);
        typedResults.push_back(r.isNull() ? 0 : r->restype());
      });
    }
    // The pause is set and lifted on the same pointer, fetched at the top of the turn, even if
    // another context has become active during the loop.
    if (parser)
      parser->SetPaused(true);
    loop.exec();
    if (parser)
      parser->SetPaused(false);
    // The time-out becomes a cancel, which ends the while loop, and the count makes the fixture's
    // tear-down fail the test.
    result = timedOut ? OdResBuf::newRb(-5002) : loop.GetResult();
    if (timedOut)
      ++unanswered;
    if (!result.isNull() && result->restype() == -5002)
      m_document->SetMultipleActive(false);
  }
  --m_contexts.back().waiting;
  m_contexts.pop_back();
  m_prompt.clear();
  return result;
}

OdResBufPtr TestUserIO::PromptSuspended(const CJxString& text)
{
  TestInputContext context;
  context.execution = CJxExecutionContext::GetActiveJxExecutionContext();
  m_contexts.push_back(context);
  m_prompt = CJxString(L"\n") + text;
  ++m_contexts.back().waiting;
  // The cancel stands if the context is resumed without a token, as the watchdog does after 5000
  // ms.
  OdResBufPtr result = OdResBuf::newRb(-5002);
  QTimer watchdog;
  watchdog.setSingleShot(true);
  CJxExecutionContext* execution = context.execution;
  QObject::connect(&watchdog, &QTimer::timeout, [this, execution]() {
    ++unanswered;
    execution->Resume();
  });
  watchdog.start(5000);
  execution->Suspend();
  if (CJxExpressionParser* parser = execution->GetJxExpressionParser()) {
    OdResBufPtr token;
    // One token at most is read, and its result is returned as it is, even 5000; unlike Prompt,
    // this does not ask again.
    if (parser->GetToken(token)) {
      result = OdResBuf::newRb();
      parser->ProcessToken(token, result);
    }
  }
  --m_contexts.back().waiting;
  m_contexts.pop_back();
  m_prompt.clear();
  return result;
}

// ---- the document ----

TestDocument::TestDocument(const char* name) : io(this), m_window(new QWidget)
{
  m_window->setObjectName(QString::fromLatin1(name));
  engine.reset(new CJxScriptEngineImpl(this));
}

TestDocument::~TestDocument() = default;

CJxDatabase* TestDocument::GetJxDatabase() const
{
  // The engine only asks whether a drawing is attached.
  return hasDatabase ? reinterpret_cast<CJxDatabase*>(const_cast<char*>(&m_database)) : nullptr;
}

bool TestDocument::IsCommandOutputSuppressed() const
{
  CJxExecutionContext* context = CJxExecutionContext::GetActiveJxExecutionContext();
  CJxExpressionParser* parser = context ? context->GetJxExpressionParser() : nullptr;
  // The parser counts only for its own document: suppression in the first document's parser does
  // not silence the second.
  return parser && parser->GetJxDocument() == this && parser->IsCommandOutputSuppressed();
}

void TestDocument::ExecuteLISPExpression(const CJxString& expression, OdResBufPtr& result, bool wanted)
{
  // Both lists grow together, so lispWanted[i] belongs to lispExpressions[i]. A lispAnswer sees
  // unwanted expressions too; without one, an unwanted expression leaves result untouched.
  lispExpressions.push_back(expression);
  lispWanted.push_back(wanted);
  if (lispAnswer)
    lispAnswer(expression, result);
  else if (wanted)
    result = OdResBuf::newRb(5005, OdString(L"value"));
}

QStringList TestDocument::Lines() const
{
  CJxCommandWindow* window = g_window ? g_window->GetCommandWindow() : nullptr;
  if (!window)
    return QStringList();
  return window->Lines(const_cast<TestDocument*>(this));
}

QString TestDocument::Output() const
{
  CJxCommandWindow* window = g_window ? g_window->GetCommandWindow() : nullptr;
  if (!window)
    return QString();
  // The line feed before the pending rest is there even without lines, so a document with no
  // output gives "\n", while a missing window gives an empty string.
  return Lines().join(QLatin1Char('\n')) + QLatin1Char('\n') + window->Pending(const_cast<TestDocument*>(this));
}

void TestDocument::ClearOutput()
{
  if (CJxCommandWindow* window = g_window ? g_window->GetCommandWindow() : nullptr)
    window->ForgetDocument(this);
}

void TestDocument::Reset()
{
  while (!IsQuiescent())
    PopToken();
  SetMultipleActive(false);
  SetInitdia(0);
  SetExpressionToExecute(OdResBufPtr());
  Clear();
  // The base is named because a plain Reset() would call this function again.
  CJxCommandsHistoryImpl::Reset();
  io.Reset();
  engine.reset(new CJxScriptEngineImpl(this));
  hasDatabase = true;
  refedit = lisp = playing = false;
  quiescentBegins = 0;
  lispExpressions.clear();
  lispWanted.clear();
  lispAnswer = nullptr;
  // This comes last so that anything the steps above write is dropped as well.
  ClearOutput();
}

// ---- commands ----

TestCommand::TestCommand(const wchar_t* global, const wchar_t* local, OdInt32 flags,
                         std::function<void(OdEdCommandContext*)> action, const wchar_t* group)
  : m_group(group), m_global(global), m_local(local), m_flags(flags), m_action(std::move(action))
{
}

namespace CommandTest {
CJxApplication* App() { return g_app; }
CJxSystemServicesImpl& Hub() { return *g_app->GetJxSystemServicesImpl(); }
TestDocument& Doc() { return *g_doc; }
TestDocument& OtherDoc() { return *g_other; }

void Activate(TestDocument& document)
{
  Hub().GetJxDocumentManagerImpl()->SetActiveDocument(&document);
}

TestCommand* AddCommand(const wchar_t* global, const wchar_t* local, OdInt32 flags,
                        std::function<void(OdEdCommandContext*)> action, const wchar_t* group)
{
  TestCommand* command = new TestCommand(global, local, flags, std::move(action), group);
  // A new command starts with a count of 0, so this holds it while the stack takes it over. The
  // returned pointer holds no reference and must not be used after RemoveCommands.
  OdEdCommandPtr keep(command);
  odedRegCmds()->addCommand(command);
  g_added.emplace_back(OdString(group), OdString(global));
  return command;
}

void RemoveCommands()
{
  for (const auto& c : g_added)
    odedRegCmds()->removeCmd(c.first, c.second);
  g_added.clear();
}

// Gives null for a context that is not a TestDocument.
TestDocument* DocumentOf(OdEdCommandContext* context) { return dynamic_cast<TestDocument*>(context); }

OdResBufPtr Type(TestDocument& document, const wchar_t* line)
{
  return JxSendCommand(true, &document, nullptr, 1000, line, 5000);
}

void ProcessEvents()
{
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}
}
