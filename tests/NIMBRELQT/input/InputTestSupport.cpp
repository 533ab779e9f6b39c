#include "InputTestSupport.h"
#include "JxTestHome.h"
#include "CJxStubSystemServices.h"
#include "CJxEventFilter.h"
#include "CJxCommandsHistoryImpl.h"
#include "JxSendCommand.h"
#include <CJxDocumentManager.h>
#include <CJxDraggingPreview.h>
#include <CJxFileBuf.h>
#include <OdDbHostAppServices.h>
#include <OdKit.h>
#include <OdRxSystemServices.h>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

// The class description exists only after rxInit has run, so no drawing can be created before the
// environment's SetUp.
KIT_RX_DEFINE(TestDatabase, CJxDatabase, KIT_RX_CREATOR(OdRxObjectImpl<TestDatabase>))

namespace {

class TestHost : public OdDbHostAppServices {
public:
  // The host creates its drawings from this class, which is what lets NewDatabase cast the result
  // to CJxDatabase.
  OdRxClass* databaseClass() const override { return TestDatabase::desc(); }
};

// Walks a copy of the list made when the iterator was created, so a later change of the active
// document does not show. The documents are not owned.
class TestIterator : public CJxDocumentIterator {
public:
  explicit TestIterator(std::vector<CJxDocument*> docs) : m_docs(std::move(docs)) {}
  bool Done() const override { return m_at >= m_docs.size(); }
  void Step() override { ++m_at; }
  CJxDocument* Document() override { return Done() ? nullptr : m_docs[m_at]; }
  void Seek(const CJxDocument* d) override
  {
    // A document that is not in the list leaves the position at the end, where Done is true and
    // Document gives null.
    for (m_at = 0; m_at < m_docs.size() && m_docs[m_at] != d; ++m_at) {}
  }
  void Start() override { m_at = 0; }
private:
  std::vector<CJxDocument*> m_docs;
  size_t m_at = 0;
};

// Knows one document at most, the active one. Lookups by number or by drawing return it whatever
// they are asked for, and a lookup by file name finds nothing.
class TestManager : public CJxDocumentManager {
public:
  CJxDocument* m_active = nullptr;
  CJxDocument* NewDocument(const CJxString&, unsigned long, const OdString&, const CJxString&) override { return nullptr; }
  CJxDocument* OpenDocument(const CJxString&, OdCodePageId*, unsigned long, const OdString&) override { return nullptr; }
  void CloseDocument(CJxDocument*) override {}
  CJxDocument* GetActiveDocument() const override { return m_active; }
  CJxDocument* SetActiveDocument(CJxDocument* d) override { m_active = d; return d; }
  CJxDocument* SetActiveDocument(QWidget*) override { return m_active; }
  OdUInt16 GetDocumentCount() const override { return m_active ? 1 : 0; }
  CJxDocument* GetDocumentByIndex(OdUInt16 i) const override { return i == 0 ? m_active : nullptr; }
  CJxDocument* GetDocumentByJxNumber(OdUInt16) const override { return m_active; }
  CJxDocument* GetDocumentByFileName(const CJxString&) const override { return nullptr; }
  CJxDocument* GetJxDocument(const OdDbDatabase*) const override { return m_active; }
  void AddReactor(CJxDocumentManagerReactor*) override {}
  void RemoveReactor(CJxDocumentManagerReactor*) override {}
  CJxDocumentIteratorPtr CreateDocumentIterator() override
  {
    std::vector<CJxDocument*> docs;
    if (m_active)
      docs.push_back(m_active);
    // A new object starts with one reference; attaching takes that one over, where adding another
    // would keep the iterator alive for good.
    return CJxDocumentIteratorPtr(new OdRxObjectImpl<TestIterator>(docs), kOdRxObjAttach);
  }
  CJxDocument* SetActiveDocumentImpl(CJxDocument* d) override { m_active = d; return d; }
  CJxDocument* SetActiveDocumentImpl(QWidget*) override { return m_active; }
  void OnIdle() override {}
};

// The few services the prompts and the command entry reach.
class TestServices : public CJxStubSystemServices {
public:
  TestManager m_manager;
  bool m_exiting = false;
  void Write(const CJxString& text, CJxDocument*) override { InputTest::Transcript() += text.toQString(); }
  // The line break goes before the text and not after it.
  void WriteLine(const CJxString& text, CJxDocument*) override { InputTest::Transcript() += QLatin1Char('\n') + text.toQString(); }
  int MessageBox(const CJxString&, const CJxString&, unsigned int) const override { return m_button; }
  CJxDocumentManager* GetJxDocumentManager() override { return &m_manager; }
  OdDbHostAppServices* GetHostAppServices() override { return InputTest::Host(); }
  bool IsApplicationExiting() const override { return m_exiting; }
  CJxString GetOpenDefaultExtension() override { return CJxString(L"dxf"); }
  bool DisableUI(bool disable, bool, bool) override { return disable; }
  // The button the next dialog box reports; 1 is the one MessageBoxDialogAnswers expects as "_OK".
  int m_button = 1;
};

// Plain pointers, so that TearDown decides the order of destruction and nothing is left to the end
// of the process.
QTemporaryDir* g_home = nullptr;
QApplication* g_app = nullptr;
OdStaticRxObject<OdRxSystemServices>* g_kitServices = nullptr;
OdStaticRxObject<TestHost>* g_host = nullptr;
TestServices* g_services = nullptr;
CJxEventFilter* g_filter = nullptr;

class InputEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    g_home = JxTest::UsePrivateHome();
    // QApplication keeps references to argc and argv for its whole life, so both must be static.
    static int argc = 1;
    static char arg0[] = TS_BIN_DIR "/test_input";
    static char* argv[] = {arg0, nullptr};
    g_app = new QApplication(argc, argv);
    g_kitServices = new OdStaticRxObject<OdRxSystemServices>;
    odInitialize(g_kitServices);
    // A null description means that the class is not registered yet; the test keeps a second
    // registration from happening. The base class has to be there before TestDatabase is.
    if (!CJxDatabase::desc())
      CJxDatabase::rxInit();
    TestDatabase::rxInit();
    // The kernel classes the application registers at its start.
    if (!CJxFileBuf::desc())
      CJxFileBuf::rxInit();
    if (!CJxDraggingPreview::desc())
      CJxDraggingPreview::rxInit();
    g_host = new OdStaticRxObject<TestHost>;
    g_services = new TestServices;
    SetJxSystemServices(g_services);
    g_filter = new CJxEventFilter;
    g_app->installEventFilter(g_filter);
    // The prompts' writer fills the same text as the services' Write, so the order of the two
    // kinds of output is kept.
    CJxUserIOImpl::SetOutputWriter([](const CJxString& text, CJxDocument*, bool) {
      InputTest::Transcript() += text.toQString();
    });
  }
  void TearDown() override
  {
    // The commands' history outlives its documents; the kit's end frees it
    // in the program, here before the kit ends.
    CJxCommandsHistoryImpl::Destroy();
    CJxUserIOImpl::SetOutputWriter(nullptr);
    g_app->removeEventFilter(g_filter);
    delete g_filter;
    // The registered pointer is cleared first, so that nothing can reach the services once they
    // are deleted.
    SetJxSystemServices(nullptr);
    delete g_services;
    delete g_host;
    TestDatabase::rxUninit();
    // The kit uses its system services until it has ended, so they are deleted only afterwards.
    odUninitialize();
    delete g_kitServices;
    delete g_app;
    delete g_home;
  }
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new InputEnvironment);

} // namespace

void TestParser::ProcessToken(const OdResBufPtr& token, OdResBufPtr& result) { result = token; }

CJxString TestParser::ParseString(const CJxString& text, OdResBufPtr& token)
{
  CJxString rest = text;
  // Works on a copy, as the text passed in is constant. The piece is returned twice, as a string
  // and as a 5005 buffer.
  const CJxString piece = ExtractToken(rest, IsWhiteSpaceIgnored(), true, IsDoubleQuotesIgnored(), true, IsLISPIgnored());
  token = OdResBuf::newRb(5005, piece.toOdString());
  return piece;
}

TestContext::TestContext() { Activate(); }
TestContext::~TestContext() = default;

OdResBufPtr TestContext::Run(CJxExpressionParser* parser)
{
  // Takes the parser over and drops it without running it, so a command started in a test does
  // nothing and answers 5000.
  delete parser;
  return OdResBuf::newRb(5000);
}

void TestContext::SetInput(CJxDocument* document, const CJxString& lines)
{
  SetInput(document, OdResBuf::newRb(1000, lines.toOdString()));
}

void TestContext::SetInput(CJxDocument* document, const OdResBufPtr& chain)
{
  // The former parser is destroyed here together with any input it had not used, so two calls of
  // Script in one test do not mix.
  m_parser.reset(new TestParser(document, chain));
  m_parser->SetExecutionContext(this);
}

TestDocument::TestDocument() : m_window(new QWidget), m_io(this)
{
  m_window->resize(400, 300);
}

TestDocument::~TestDocument() = default;

OdSmartPtr<CJxDatabase> InputTest::NewDatabase()
{
  OdDbDatabasePtr db = g_host->createDatabase(true);
  // The cast would give null for a drawing of another class. The returned pointer holds its own
  // reference before the local one is released.
  return OdSmartPtr<CJxDatabase>(dynamic_cast<CJxDatabase*>(db.get()));
}

OdDbHostAppServices* InputTest::Host() { return g_host; }
void InputTest::SetActiveDocument(CJxDocument* document) { g_services->m_manager.m_active = document; }
void InputTest::SetExiting(bool exiting) { g_services->m_exiting = exiting; }

QString& InputTest::Transcript()
{
  // Created at first use and shared by all tests, which is why PromptFixture clears it at its
  // start.
  static QString transcript;
  return transcript;
}

// A timer of zero length fires only when an event loop runs. It must be set before the prompt is
// called, and the prompt's own loop then runs the function.
void InputTest::WhenWaiting(std::function<void()> f) { QTimer::singleShot(0, std::move(f)); }

void InputTest::Type(CJxDocument* document, const wchar_t* text)
{
  // The arguments after the null are a list of codes with their values, closed by 5000; 1000 is
  // followed by its text, while the -5002 of Escape has none.
  JxSendCommand(true, document, nullptr, 1000, text, 5000);
}

void InputTest::Escape(CJxDocument* document) { JxSendCommand(true, document, nullptr, -5002, 5000); }

int InputTest_MessageBoxButton(int button)
{
  const int old = g_services->m_button;
  g_services->m_button = button;
  return old;
}
