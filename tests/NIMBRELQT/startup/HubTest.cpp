// The service hub inside a real application object, with its own HOME.
#include "CJxApplication.h"
#include "JxTestHome.h"
#include "CJxModules.h"
#include "CJxSystemServicesImpl.h"
#include "JxCustomEvents.h"
#include <OdRxDynamicLinker.h>
#include <OdCharMapper.h>
#include <CJxResources.h>
#include <QTemporaryDir>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

// Owned by the environment below and valid only between its SetUp and TearDown.
QTemporaryDir* g_home = nullptr;
CJxApplication* g_app = nullptr;
CJxResourcesImpl* g_resources = nullptr;

// One application serves every test in this program, so a test has to leave the shared hub as the
// others expect it: no queued expressions, no exit flag, the kit stopped.
class ApplicationEnvironment : public ::testing::Environment {
public:
  void SetUp() override
  {
    // Comes before the application is built, so that its constructor already runs with the private
    // HOME.
    g_home = JxTest::UsePrivateHome();
    // Qt keeps a reference to argc and the argv pointer for as long as the application lives, so
    // these must not be locals on the stack.
    static int argc = 1;
    static char arg0[] = TS_BIN_DIR "/test_startup";
    static char* argv[] = {arg0, nullptr};
    QCoreApplication::setOrganizationName(QStringLiteral("NimbrelTest"));
    QCoreApplication::setApplicationName(QStringLiteral("TessarineTest"));
    g_app = new CJxApplication(argc, argv);
    SetApp(g_app);
    g_resources = new CJxResourcesImpl(CJxString(QStringLiteral(TS_BIN_DIR)));
    SetJxResources(g_resources);
  }
  void TearDown() override
  {
    // The application goes while the resources are still registered. The global pointer is then
    // cleared before its object is deleted, so it never points at freed memory.
    delete g_app;
    g_app = nullptr;
    SetJxResources(nullptr);
    delete g_resources;
    delete g_home;
  }
};
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Usable only inside test bodies. Parameter lists are evaluated before SetUp, when g_app is still
// null.
CJxSystemServicesImpl& hub() { return *g_app->GetJxSystemServicesImpl(); }

struct BoxCase { unsigned flags; int answer; const char* caption; };

class MessageBoxTable : public ::testing::TestWithParam<BoxCase> {};

// Without a display the box takes its default button, so the answer shows
// which default the flags chose; the mapping of buttons is checked below.
TEST_P(MessageBoxTable, HeadlessAnswerIsTheDefaultButton)
{
  const BoxCase& c = GetParam();
  // The headless box reports its caption and text on stderr, which is the only place the test can
  // see them.
  testing::internal::CaptureStderr();
  const int answer = hub().MessageBox(CJxString(L"text"), CJxString(c.caption), c.flags);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, c.answer);
  // An empty caption, told by its first character being zero, is expected to come out as "[Alert]
  // text".
  const std::string expectedCaption = *c.caption ? c.caption : "Alert";
  EXPECT_NE(err.find("[" + expectedCaption + "] text"), std::string::npos) << err;
}

// The 0x10 bit does not change the answer: 0x14 gives 6 as 0x04 does, and 0x10 gives 1 as 0x00
// does.
INSTANTIATE_TEST_SUITE_P(Flags, MessageBoxTable, ::testing::Values(
  BoxCase{0x00, 1, "Title"},     // OK
  BoxCase{0x01, 1, "Title"},     // OK, Cancel: OK
  BoxCase{0x02, 4, "Title"},     // Abort, Retry, Ignore: Retry
  BoxCase{0x03, 6, "Title"},     // Yes, No, Cancel: Yes
  BoxCase{0x04, 6, "Title"},     // Yes, No: Yes
  BoxCase{0x05, 1, "Title"},     // OK only, no default
  BoxCase{0x09, 6, "Title"},     // Save, Cancel, Discard: Save
  BoxCase{0x0F, 1, "Title"},
  BoxCase{0x14, 6, "Title"},
  BoxCase{0x10, 1, ""}));        // empty caption: "Alert"

TEST(MessageBoxAnswers, ButtonsMapToWindowsCodes)
{
  // The mapping is not one to one. Save shares 6 with Yes, and Discard shares 7 with No, so a
  // caller must know which buttons it asked for. Anything without a code of its own, even
  // NoButton, becomes 1.
  EXPECT_EQ(CJxSystemServicesImpl::MessageBoxAnswer(QMessageBox::Yes), 6);
  EXPECT_EQ(CJxSystemServicesImpl::MessageBoxAnswer(QMessageBox::Save), 6);
  EXPECT_EQ(CJxSystemServicesImpl::MessageBoxAnswer(QMessageBox::No), 7);
  EXPECT_EQ(CJxSystemServicesImpl::MessageBoxAnswer(QMessageBox::Discard), 7);
  EXPECT_EQ(CJxSystemServicesImpl::MessageBoxAnswer(QMessageBox::Retry), 4);
  EXPECT_EQ(CJxSystemServicesImpl::MessageBoxAnswer(QMessageBox::Cancel), 2);
  EXPECT_EQ(CJxSystemServicesImpl::MessageBoxAnswer(QMessageBox::Abort), 3);
  EXPECT_EQ(CJxSystemServicesImpl::MessageBoxAnswer(QMessageBox::Ignore), 5);
  for (auto other : {QMessageBox::Ok, QMessageBox::NoButton})
    EXPECT_EQ(CJxSystemServicesImpl::MessageBoxAnswer(other), 1);
}

TEST(Hub, ManagersExistBeforeTheKitStarts)
{
  // The global pointer is set by the kit start, not by building the hub, so it is still null while
  // the hub already has its managers.
  EXPECT_EQ(GetJxSystemServices(), nullptr);
  EXPECT_EQ(hub().GetHostAppServicesImpl(), nullptr);
  EXPECT_NE(hub().GetJxDocumentManager(), nullptr);
  EXPECT_NE(hub().GetJxUI(), nullptr);
  EXPECT_NE(hub().GetJxApplications(), nullptr);
  EXPECT_NE(hub().GetJxActionMacroManager(), nullptr);
  // Held, never handed out: no inference point enters a drawing.
  EXPECT_EQ(hub().GetInferencePointManager(), nullptr);
}

// Reading the flag clears it, so a caller that asks twice sees the break only the first time.
TEST(Hub, UserBreakAnswersOnce)
{
  hub().SetUserBreak(true);
  EXPECT_TRUE(hub().userBreak());
  EXPECT_FALSE(hub().userBreak());
}

// Counts the posted-expression events that reach the application.
class PostedCounter : public QObject {
public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override
  {
    if (e->type() == QEvent::Type(kJxEventPostedExpression))
      ++count;
    // False lets the event travel on to the application; true would swallow it.
    return false;
  }
};

TEST(Hub, TwoQueuedExpressionsPostOneEvent)
{
  PostedCounter counter;
  g_app->installEventFilter(&counter);
  hub().QueueExpr(5005, L"(princ 1)", 5000);
  hub().QueueExpr(5005, L"(princ 2)", 5000);
  // Delivers the waiting events at once, without an event loop, and only those of this type for
  // this receiver.
  QCoreApplication::sendPostedEvents(g_app, QEvent::Type(kJxEventPostedExpression));
  g_app->removeEventFilter(&counter);
  // The event only announces that the queue has something in it. The second expression joins the
  // queue while the first event is still pending, so no other event is posted.
  EXPECT_EQ(counter.count, 1);
  // Each call takes one expression from the front, so they come out in the order queued, and an
  // empty queue gives null.
  OdResBufPtr first = g_app->GetPostedExpr();
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first->getString(), OdString(L"(princ 1)"));
  EXPECT_EQ(g_app->GetPostedExpr()->getString(), OdString(L"(princ 2)"));
  EXPECT_TRUE(g_app->GetPostedExpr().isNull());
}

TEST(Hub, ExitBeforeTheLoopSetsTheFlag)
{
  // A hub of its own, because the exit flag would stay set on the shared one and fail the check in
  // the kit start test.
  CJxSystemServicesImpl local;
  EXPECT_FALSE(local.IsApplicationExiting());
  local.ExitApplication(0);
  EXPECT_TRUE(local.IsApplicationExiting());
}

// The whole kit start and stop of a real run.
TEST(KitStart, LoadsModulesInTheirFixedOrderAndStopsAgain)
{
  // The kit start receives the addresses of these three, so they are declared first and outlive
  // both stops below.
  CJxExtendedApiModule extended;
  CJxMFCUIImpl ui;
  CJxLISPModule lisp;
  // Drops earlier records, so that the lists compared below hold this run alone.
  odrxDynamicLinker()->clearHistory();
  testing::internal::CaptureStderr();
  g_app->InitializeDWGDirect(&extended, &ui, &lisp);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(GetJxSystemServices(), &hub());
  EXPECT_NE(hub().GetHostAppServicesImpl(), nullptr);
  EXPECT_EQ(hub().GetKitStartCount(), 1u);
  EXPECT_FALSE(hub().IsApplicationExiting()) << err;

  std::vector<std::wstring> asked;
  for (const auto& rec : odrxDynamicLinker()->loadHistory())
    asked.push_back(rec.name.str());
  // The history records requests, including failed ones: 16 names are asked for and 11 get loaded.
  // A missing module, such as ExtCommands, does not end the start.
  const std::vector<std::wstring> expected = {
    L"JXGripPoints", L"JXProperties", L"JXCurves", L"TD_DynBlocks", L"JXEvalWatcher", L"JxCIP",
    L"ExtCommands", L"vqApi", L"JXCommands", L"JXDimCommands", L"JxStandards", L"JxDesignResources",
    L"JxCharMap", L"RxRasterServices", L"PdfModuleVI", L"TD_DgnUnderlay"};
  EXPECT_EQ(asked, expected);
  std::vector<std::wstring> loaded;
  for (const OdString& n : odrxDynamicLinker()->loadedModuleNames())
    loaded.push_back(n.str());
  // The raster services module is a real one beside the program: it stays
  // loaded.
  EXPECT_EQ(loaded, (std::vector<std::wstring>{L"JXGripPoints", L"JXProperties", L"JXCurves", L"TD_DynBlocks",
                                              L"JXEvalWatcher", L"JxCIP", L"vqApi", L"JXCommands", L"JXDimCommands",
                                              L"JxCharMap", L"RxRasterServices"}));

  // A second start only counts.
  g_app->InitializeDWGDirect(&extended, &ui, &lisp);
  // Starts and stops must pair up. With a count of 2 the first stop leaves the hub registered, and
  // only the second one unloads the modules and clears the global pointer.
  EXPECT_EQ(hub().GetKitStartCount(), 2u);
  g_app->UninitializeDWGDirect();
  EXPECT_EQ(GetJxSystemServices(), &hub());

  g_app->UninitializeDWGDirect();
  EXPECT_EQ(GetJxSystemServices(), nullptr);
  EXPECT_EQ(hub().GetHostAppServicesImpl(), nullptr);
  EXPECT_EQ(odrxDynamicLinker()->numModules(), 0);
  std::vector<std::wstring> unloaded;
  for (const OdString& n : odrxDynamicLinker()->unloadHistory())
    unloaded.push_back(n.str());
  // The usage-data module goes between the dynamic blocks and the
  // evaluation watcher, by its name in any case; the raster services are
  // not unloaded by name: they go with the rest when the kit stops.
  EXPECT_EQ(unloaded, (std::vector<std::wstring>{L"JXGripPoints", L"JXProperties", L"JXCurves", L"TD_DynBlocks",
                                                L"JxCIP", L"JXEvalWatcher", L"vqApi", L"JXCommands",
                                                L"JXDimCommands", L"JxCharMap", L"RxRasterServices"}));
}

// The language is a plain int so that a row can hold 9999, which is no QLocale language.
struct CodePageCase { int language; OdCodePageId codePage; };
class SystemCodePage : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(SystemCodePage, FollowsTheLanguage)
{
  EXPECT_EQ(CJxSystemServicesImpl::CodePageOfLanguage(GetParam().language), GetParam().codePage);
}

// Three outcomes are covered: a language with its own ANSI page, a known one that falls back to
// ASCII (Abkhazian), and an unknown number, which gives CP_UNDEFINED. Serbian expects 1250, not
// the 1251 of Russian.
INSTANTIATE_TEST_SUITE_P(Languages, SystemCodePage, ::testing::Values(
  CodePageCase{QLocale::C, CP_ANSI_1252}, CodePageCase{QLocale::English, CP_ANSI_1252},
  CodePageCase{QLocale::Estonian, CP_ANSI_1252}, CodePageCase{QLocale::Serbian, CP_ANSI_1250},
  CodePageCase{QLocale::Chinese, CP_ANSI_950}, CodePageCase{QLocale::Russian, CP_ANSI_1251},
  CodePageCase{QLocale::Greek, CP_ANSI_1253}, CodePageCase{QLocale::Japanese, CP_ANSI_932},
  CodePageCase{QLocale::Korean, CP_ANSI_949}, CodePageCase{QLocale::Vietnamese, CP_ANSI_1258},
  CodePageCase{QLocale::Abkhazian, CP_ASCII}, CodePageCase{9999, CP_UNDEFINED}));

} // namespace
