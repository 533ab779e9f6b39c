// The hooks of a document's host interface: registering, removing and
// asking for them, which entities a database hook hears of and what it may
// do while it runs, selection hooks and the extended hook, the mouse hook's
// mask.
#include "HostTestSupport.h"
#include "CJxAPIImpl.h"
#include "CJxDatabaseImpl.h"
#include "CJxMouseHookCommand.h"
#include "CKRTSelectionSets.h"
#include <CJxSelectionSet.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdDbRegAppTable.h>
#include <OdDbRegAppTableRecord.h>
#include <OdError.h>
#include <OdResBuf.h>

using namespace JxHostTest;

namespace {

// The hooks are plain function pointers that receive only an entity's name, so a test and its
// hooks share the interface pointer and these two logs through globals. SetUp points g_api at the
// new document's wrapper and empties both logs; a test that checks more than one step clears them
// itself in between.
CKRTWrapper* g_api = nullptr;
std::vector<int> g_modes;
std::vector<std::string> g_heard;

int hookA(const krt_name*)
{
  g_heard.push_back("A");
  return 5100;
}
int hookB(const krt_name*)
{
  g_heard.push_back("B");
  return 5100;
}
int refusing(const krt_name*)
{
  g_heard.push_back("refused");
  return -5001;
}
// Ends by exception instead of a return value, so a caller that expects an answer has to turn the
// throw into one.
int throwing(const krt_name*) { throw OdError(eInvalidInput); }

// Writes down the mode and whether the reported entity is the one named,
// and moves the entity to layer "B" while it is being told of it.
int moving(const krt_name* name)
{
  g_modes.push_back(g_api->krt_entmod_type());
  krt_name none = {0, 0}, reported = {0, 0};
  EXPECT_EQ(g_api->krt_entnext_dbhook(none, reported), 5100);
  EXPECT_EQ(reported[1], (*name)[1]);
  // Only a null name asks for the entity reported.
  krt_name out = {0, 0};
  EXPECT_EQ(g_api->krt_entnext_dbhook(reported, out), -5001);
  // The list reads as group codes each followed by a value: -1 with the entity's name, 8 with the
  // layer, then 0 as the end mark. Without that 0 the call would go on reading arguments that were
  // not passed.
  krt_resbufW* change = g_api->krt_buildlistW(-1, reported, 8, L"B", 0);
  g_api->krt_entmod_dbhookW(change);
  g_api->krt_relrbW(change);
  return 5100;
}

int g_exCalls = 0;
bool g_exThrows = false;
int extended(krt_name*)
{
  // Counted before the throw, so a call that fails still shows in g_exCalls.
  ++g_exCalls;
  if (g_exThrows)
    throw OdError(eInvalidInput);
  return 5100;
}

class HostHooks : public ::testing::Test {
protected:
  void SetUp() override
  {
    doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    db = doc->GetJxDatabaseImpl();
    api = doc->GetKRTWrapper();
    g_api = api;
    g_modes.clear();
    g_heard.clear();
  }
  void TearDown() override
  {
    // The mouse hook is read through static functions of CKRTMouseReactor, so it is taken off here
    // rather than left to the next test. This comes before Destroy because api was obtained from
    // the document.
    api->krt_delmousehook();
    Manager().Destroy();
  }
  // Appends a line from (x, 0) to (x, 1) to model space and returns its id. Extended data is
  // attached before the append, so a hook told of the append can already find it.
  OdDbObjectId addLine(double x, const wchar_t* xdataApp = nullptr)
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db);
    line->setStartPoint(OdGePoint3d(x, 0, 0));
    line->setEndPoint(OdGePoint3d(x, 1, 0));
    if (xdataApp) {
      EXPECT_EQ(api->krt_regappW(xdataApp), 5100);
      // Extended data starts with group 1001, the registered application's name, and its values
      // follow; here a single string in group 1000.
      OdResBufPtr xdata = OdResBuf::newRb(1001, OdString(xdataApp));
      xdata->setNext(OdResBuf::newRb(1000, OdString(L"tag")));
      line->setXData(xdata);
    }
    return space->appendOdDbEntity(line);
  }
  int errnoValue() const { return dynamic_cast<CJxAPIImpl*>(api)->GetERRNO(); }

  CJxDocumentImpl* doc = nullptr;
  CJxDatabaseImpl* db = nullptr;
  CKRTWrapper* api = nullptr;
};

} // namespace

TEST_F(HostHooks, RegisteringTwiceKeepsOneAndRemovingTwiceAnswersNone)
{
  // Pointers to members let one sequence of calls run against both kinds of hook, each with the
  // reactor that holds its list.
  struct Kind {
    const char* name;
    int (CJxAPI::*set)(krt_hookfn, const wchar_t*);
    int (CJxAPI::*del)(krt_hookfn);
    int (CJxAPI::*purge)();
    int (CJxAPI::*is)();
    CKRTHookReactorT* reactor;
  } const kinds[] = {
    {"database", &CJxAPI::krt_setdbmodhookW, &CJxAPI::krt_deldbmodhook, &CJxAPI::krt_purgedbmodhooklist,
     &CJxAPI::krt_isdbmodhook, api->GetDatabaseReactor()},
    {"selection", &CJxAPI::krt_setselecthookW, &CJxAPI::krt_delselecthook, &CJxAPI::krt_purgeselecthooklist,
     &CJxAPI::krt_isselecthook, api->GetSelectReactor()},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ((api->*k.is)(), -5001);
    EXPECT_EQ((api->*k.set)(hookA, L"FIRST"), 5100);
    EXPECT_EQ((api->*k.set)(hookB, L""), 5100);
    // The list goes from A, B to B, A: the earlier entry of hookA is dropped and the new one added
    // at the end.
    EXPECT_EQ((api->*k.set)(hookA, L"LATER"), 5100);
    // One registration of hookA, the later name, now last.
    ASSERT_EQ(k.reactor->GetHooks().size(), 2u);
    EXPECT_EQ(k.reactor->GetHooks()[1].function, &hookA);
    EXPECT_EQ(k.reactor->GetHooks()[1].application.toOdString(), OdString(L"LATER"));
    EXPECT_EQ((api->*k.is)(), 5100);
    EXPECT_EQ((api->*k.del)(hookA), 5100);
    // 5000 says that there was nothing to remove, as distinct from the failure code -5001. hookB
    // is still registered here, so the purge below has something to clear.
    EXPECT_EQ((api->*k.del)(hookA), 5000);
    EXPECT_EQ((api->*k.purge)(), 5100);
    EXPECT_EQ((api->*k.is)(), -5001);
  }
  // Purging the selection hooks leaves the database hooks.
  api->krt_setdbmodhookW(hookA, nullptr);
  api->krt_setselecthookW(hookB, nullptr);
  api->krt_purgeselecthooklist();
  EXPECT_EQ(api->krt_isselecthook(), -5001);
  EXPECT_EQ(api->krt_isdbmodhook(), 5100);
  api->krt_purgedbmodhooklist();
}

TEST_F(HostHooks, ADatabaseHookHearsTheModeAndChangesTheEntityWithoutHearingItsOwnChange)
{
  EXPECT_EQ(api->krt_entmod_type(), 0);
  ASSERT_EQ(api->krt_setdbmodhookW(moving, L""), 5100);
  const OdDbObjectId line = addLine(0);
  // Told once, of the append; its own change to layer B was not reported
  // back to it.
  EXPECT_EQ(g_modes, std::vector<int>{4});
  OdDbEntityPtr entity = OdDbEntity::cast(line.safeOpenObject().get());
  EXPECT_EQ(entity->layer(), OdString(L"B"));
  EXPECT_EQ(api->krt_entmod_type(), 0);
  // Erased: mode 2.
  g_modes.clear();
  // The line is opened, erased and released within this one statement. The hook sends its layer
  // change for the erased line too, and the single entry in g_modes shows that this was not
  // reported either.
  line.safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_EQ(g_modes, std::vector<int>{2});
  api->krt_deldbmodhook(moving);
  // Outside a hook nothing is being reported.
  krt_name none = {0, 0}, out = {0, 0};
  EXPECT_EQ(api->krt_entnext_dbhook(none, out), -5001);
  EXPECT_EQ(api->krt_entget_dbhookW(none, false), nullptr);
}

TEST_F(HostHooks, AHookWithAnApplicationsNameHearsOnlyOfEntitiesWithItsData)
{
  ASSERT_EQ(api->krt_setdbmodhookW(hookA, L"MYAPP"), 5100);
  ASSERT_EQ(api->krt_setdbmodhookW(hookB, nullptr), 5100);
  addLine(0);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"B"}));
  g_heard.clear();
  addLine(1, L"MYAPP");
  // Both hear of the line that carries the data, in the order in which they were registered.
  EXPECT_EQ(g_heard, (std::vector<std::string>{"A", "B"}));
  api->krt_purgedbmodhooklist();
}

TEST_F(HostHooks, ASelectionHookThatRefusesOrThrowsFailsTheAdd)
{
  const OdDbObjectId line = addLine(0);
  krt_name name = {0, 0}, ss = {0, 0};
  CJxAPI::GetADSName(line, name);
  ASSERT_EQ(api->krt_ssadd(nullptr, nullptr, ss), 5100);
  struct Case {
    krt_hookfn hook;
    int answer, errorNumber;
  } const cases[] = {{hookA, 5100, 0}, {refusing, -5001, 94}, {throwing, -5001, 94}};
  // The order of the cases matters: hookA accepts and the line enters the set, so the two later
  // cases add a line that is already a member. The purge at the top of each round leaves just that
  // case's hook to answer.
  for (const Case& c : cases) {
    api->krt_purgeselecthooklist();
    api->krt_setselecthookW(c.hook, nullptr);
    krt_name out = {0, 0};
    EXPECT_EQ(api->krt_ssadd(name, ss, out), c.answer);
    EXPECT_EQ(errnoValue(), c.errorNumber);
    // A refusal leaves the entity in the set.
    EXPECT_EQ(api->krt_ssmemb(name, ss), 5100);
  }
  api->krt_purgeselecthooklist();
  api->krt_ssfree(ss);
}

TEST_F(HostHooks, TheExtendedHookRunsAgainAfterOneThatThrew)
{
  const OdDbObjectId line = addLine(0);
  krt_name name = {0, 0}, ss = {0, 0};
  CJxAPI::GetADSName(line, name);
  ASSERT_EQ(api->krt_ssadd(name, nullptr, ss), 5100);
  CKRTSelectReactor* reactor = api->GetSelectReactor();
  // Starts as a non-null value, so the null expected below proves that the call wrote the previous
  // hook, of which there was none.
  krt_hookexfn previous = &extended;
  ASSERT_EQ(api->krt_setselecthookex(extended, &previous), 5100);
  EXPECT_EQ(previous, nullptr);
  // CallHookEx is called directly here rather than through a selection, so the set it works on is
  // handed to the reactor first.
  reactor->SetExSelectionSet(api->GetKRTSelectionSets()->GetSS(ss));
  g_exCalls = 0;
  g_exThrows = true;
  EXPECT_EQ(reactor->CallHookEx(), -5001);
  g_exThrows = false;
  // The reactor must drop its busy state even when the hook throws; this second call reaching the
  // hook, with the count at 2, shows that it did.
  EXPECT_EQ(reactor->CallHookEx(), 5100);
  EXPECT_EQ(g_exCalls, 2);
  EXPECT_FALSE(reactor->IsBusy());
  EXPECT_EQ(api->krt_delselecthookex(), 5100);
  // With no extended hook the answer is still 5100, and the unchanged count shows that nothing
  // ran.
  EXPECT_EQ(reactor->CallHookEx(), 5100);
  EXPECT_EQ(g_exCalls, 2);
  api->krt_ssfree(ss);
}

int mouseHook(int, const double*, const double*) { return 5100; }

TEST_F(HostHooks, TheMouseHooksMaskIsKeptBetweenNoneAndAllButtons)
{
  const struct {
    // Values are clamped to 0 through 7, not masked bit by bit: 12 is kept as 7, whereas 12 & 7
    // would give 4, and -1 becomes 0.
    short given;
    int kept;
  } cases[] = {{-1, 0}, {0, 0}, {2, 2}, {7, 7}, {12, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(api->krt_setmousehook(mouseHook, c.given), 5100);
    EXPECT_EQ(api->krt_ismousehook(), c.kept) << c.given;
  }
  EXPECT_EQ(CKRTMouseReactor::GetHook(), &mouseHook);
  // A button outside the mask does not reach the hook: 5100 without a call.
  api->krt_setmousehook(mouseHook, 2);
  EXPECT_EQ(CKRTMouseReactor::CallMouseHook(1, OdGePoint3d(), OdGePoint3d()), 5100);
  EXPECT_EQ(api->krt_delmousehook(), 5100);
  // Removal resets the mask along with the function, so a mask of 0 is also what is read when no
  // hook is set.
  EXPECT_EQ(api->krt_ismousehook(), 0);
  EXPECT_EQ(CKRTMouseReactor::GetHook(), nullptr);
}
