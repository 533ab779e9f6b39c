// What a document remembers of typed input, and the process-wide record.
#include "CommandFixture.h"
#include <CJxCommand.h>
#include <CJxHistoryArg.h>
#include "CJxDatabaseHistoryImpl.h"
#include "JxSendCommand.h"

using namespace CommandTest;

namespace {

// Checks three records of earlier input: the command names and typed words of a document, the
// answers to each kind of prompt, and the process-wide tree of commands. Typed commands fill the
// first and last on their own; prompt answers are stored by calling Begin and End as a prompt
// would. A new Begin opens a walk through the stored answers with GetPrevHistory and
// GetNextHistory. Walks left open are closed with Reset, so that the next prompt starts from a
// quiescent state.
class History : public CommandFixture {
protected:
  CJxCommandsHistoryImpl& history() { return doc(); }
  std::vector<std::wstring> names()
  {
    std::vector<std::wstring> out;
    for (const CJxString& n : history().GetCommandNames().Items())
      out.push_back(n.str());
    return out;
  }
  std::vector<std::wstring> typed()
  {
    std::vector<std::wstring> out;
    for (const OdResBufPtr& rb : history().GetParamHistory(CJxCommandsHistoryImpl::kCommandInput).Items())
      out.push_back(rb->getString().str());
    return out;
  }
  // Gives -1 where the walk has nothing to offer; the values stored in these tests are positive.
  static double real(const OdResBufPtr& rb) { return rb.isNull() ? -1 : rb->getDouble(); }
  // A distance prompt that ends with the code and value.
  void distance(int code, double value)
  {
    // Begin and End come as a pair. The code decides whether the value is stored: 5100 stands for
    // a real answer.
    history().BeginGetDistance(&doc().io);
    history().EndGetDistance(code, &doc().io, value);
  }
};

TEST_F(History, RepeatsOfTheNewestEntryAreLeftOut)
{
  int n = 0;
  countCommand(&n, L"_A", L"A");
  countCommand(&n, L"_B", L"B");
  type(L"A\n");
  type(L"A\n");
  EXPECT_EQ(names(), std::vector<std::wstring>{L"A"});
  EXPECT_EQ(typed(), std::vector<std::wstring>{L"A"});
  type(L"B\n");
  type(L"A\n");
  // Only the newest entry is compared, so the A after B is kept although an older A is there.
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"A", L"B", L"A"}));
  EXPECT_EQ(history().GetLastCommandName(false), CJxString(L"A"));
  EXPECT_EQ(history().GetLastCommandName(true), CJxString(L"A"));
}

TEST_F(History, LocalNamesAreRecordedLISPCommandsAsTyped)
{
  int n = 0;
  // The plus sign in front of the local name is not recorded: LIGNE is what the history shows.
  countCommand(&n, L"_LINE", L"+LIGNE");
  AddCommand(L"_LSP", L"LSP", 0, [&](OdEdCommandContext*) { ++n; }, CJxCommand::GetLISPGroupName(&Doc()).c_str());
  CJxCommandToken lispToken(CJxString(L"lsp  "), nullptr);
  // Feeds the token to the history directly, without running the command. Its name keeps the case
  // it was typed in, but loses the trailing blanks.
  history().BeginTokenProcessing(&lispToken);
  JxSendCommand(true, &doc(), nullptr, 5005, L"_line   ", 5000);
  EXPECT_EQ(names(), (std::vector<std::wstring>{L"lsp", L"LIGNE"}));
  EXPECT_EQ(history().GetLastCommandName(false), CJxString(L"LIGNE"));
}

TEST_F(History, UnknownNamesAreTypedInputButNoCommandNames)
{
  int n = 0;
  countCommand(&n, L"_A", L"A");
  type(L"A\n");
  type(L"NOSUCH\n");
  EXPECT_EQ(names(), std::vector<std::wstring>{L"A"});
  EXPECT_EQ(typed(), (std::vector<std::wstring>{L"A", L"NOSUCH"}));
  // The empty line repeats A, the last known command, and not the unknown name typed in between,
  // so n goes from 1 to 2.
  type(L"\n");
  EXPECT_EQ(n, 2);
}

TEST_F(History, CommandsWithoutHistoryLeaveEverythingAlone)
{
  int n = 0;
  countCommand(&n, L"_A", L"A");
  // With this flag neither the name nor the typed text is stored, and the last command stays A.
  countCommand(&n, L"_SECRET", L"SECRET", 0x800000);
  type(L"A\n");
  type(L"SECRET\n");
  EXPECT_EQ(names(), std::vector<std::wstring>{L"A"});
  EXPECT_EQ(typed(), std::vector<std::wstring>{L"A"});
  EXPECT_EQ(history().GetLastCommandName(false), CJxString(L"A"));
  EXPECT_FALSE(history().IsRecording());
}

TEST_F(History, ScriptsAndParsersWithoutHistoryAreNotRecorded)
{
  int n = 0;
  countCommand(&n, L"_A", L"A");
  doc().engine->SetActive(true);
  type(L"A\n");
  doc().engine->SetActive(false);
  EXPECT_TRUE(names().empty());
  // The last command name still follows a script.
  EXPECT_EQ(history().GetLastCommandName(false), CJxString(L"A"));
  // Stricter than a script: with history disabled not even the last command name changes, so it is
  // still A after B has run.
  CJxSystemServices::CJxExpressionParserData options;
  options.m_bDisableHistory = true;
  countCommand(&n, L"_B", L"B");
  JxSendCommand(true, &doc(), &options, 1000, L"B\n", 5000);
  EXPECT_EQ(history().GetLastCommandName(false), CJxString(L"A"));
}

struct Walk {
  bool up;
  double expected;   // -1: none
};
// Values stored oldest first, then the steps of one walk and what each has to return.
struct WalkCase {
  const char* name;
  std::vector<double> stored;
  std::vector<Walk> walks;
};
class Walking : public History, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(Walking, UpAndDown)
{
  for (double v : GetParam().stored)
    distance(5100, v);
  // Opens the walk behind the newest value, so a step down finds nothing at first and a step up
  // finds the newest.
  history().BeginGetDistance(&doc().io);
  int i = 0;
  for (const Walk& w : GetParam().walks) {
    const OdResBufPtr rb = w.up ? history().GetPrevHistory(true) : history().GetNextHistory(true);
    // With 1 and 2 stored, three steps up give 2, 1 and 1 again, as the walk stops at the oldest.
    // Down then gives 2, and one more step leaves the list with nothing. A further step down does
    // not move the position on, so the next step up finds the newest value.
    EXPECT_EQ(real(rb), w.expected) << "step " << i;
    if (!rb.isNull()) {
      EXPECT_EQ(rb->restype(), 5001);
    }
    ++i;
  }
  // Ends the open prompt without storing an answer.
  history().Reset();
}

INSTANTIATE_TEST_SUITE_P(Cases, Walking, ::testing::Values(
  WalkCase{"ThreeUpsOnTwo", {1, 2}, {{true, 2}, {true, 1}, {true, 1}, {false, 2}, {false, -1}}},
  WalkCase{"RightAfterAPrompt", {1, 2}, {{false, -1}, {true, 2}}},
  WalkCase{"Empty", {}, {{true, -1}, {false, -1}}},
  WalkCase{"DownPastTheEnd", {5}, {{true, 5}, {false, -1}, {false, -1}, {true, 5}}}),
  [](const ::testing::TestParamInfo<WalkCase>& i) { return std::string(i.param.name); });

TEST_F(History, EachPromptKindHasItsOwnHistory)
{
  distance(5100, 12.5);
  history().BeginGetDistance(&doc().io);
  EXPECT_EQ(real(history().GetPrevHistory(true)), 12.5);
  history().Reset();
  history().BeginGetAngle(&doc().io);
  // The 12.5 was stored under distances and must not turn up at an angle prompt.
  EXPECT_TRUE(history().GetPrevHistory(true).isNull());
  history().Reset();
}

TEST_F(History, CancelledAndEmptyAnswersAreNotStored)
{
  // Cancel, empty answer and error: the value is passed along each time, and the code alone keeps
  // it out.
  distance(-5002, 1);
  distance(5000, 2);
  distance(-5001, 3);
  EXPECT_TRUE(history().GetParamHistory(CJxCommandsHistoryImpl::kDistance).IsEmpty());
  // End closes the prompt even when it stores nothing.
  EXPECT_TRUE(history().IsQuiescentMode());
}

TEST_F(History, ValuesOfPromptsOfAnUnrecordedCommandAreNotStored)
{
  AddCommand(L"_SECRET", L"SECRET", 0x800000, [](OdEdCommandContext* c) {
    TestDocument* d = DocumentOf(c);
    d->BeginGetDistance(&d->io);
    // Code 5100 would store the 4.0 for any other command; the flag on SECRET extends to the
    // prompts it opens.
    d->EndGetDistance(5100, &d->io, 4.0);
  });
  type(L"SECRET\n");
  EXPECT_TRUE(history().GetParamHistory(CJxCommandsHistoryImpl::kDistance).IsEmpty());
}

TEST_F(History, PointRecallIsKeptOnlyWhenAsked)
{
  history().BeginGetPoint(&doc().io);
  history().EndGetPoint(5100, &doc().io, OdGePoint3d(1, 2, 3));
  history().BeginGetPoint(&doc().io);
  EXPECT_TRUE(history().IsGetPointMode());
  // The argument asks for the point to be remembered as well as returned.
  OdResBufPtr p = history().GetPrevHistory(true);
  ASSERT_FALSE(p.isNull());
  EXPECT_EQ(p->restype(), 5009);
  ASSERT_NE(history().GetRecalledPoint(), nullptr);
  EXPECT_EQ(*history().GetRecalledPoint(), OdGePoint3d(1, 2, 3));
  // A step without the request clears the remembered point, so an old one cannot be mistaken for
  // the one just shown.
  history().GetPrevHistory(false);
  EXPECT_EQ(history().GetRecalledPoint(), nullptr);
  history().Reset();
}

TEST_F(History, KeywordWalkOffersOnlyKeywordsOfThePromptInTheirLocalForm)
{
  // The history takes whatever was typed, with or without the underscore. The filtering happens
  // later, against the keywords of the prompt that walks.
  for (const wchar_t* k : {L"Close", L"garbage", L"_Undo", L"more"}) {
    history().BeginGetKeyword(&doc().io);
    history().EndGetKeyword(5100, &doc().io, CJxString(k));
  }
  doc().io.Initget(0, {CJxString(L"_Undo"), CJxString(L"_Close")}, {CJxString(L"Annuler"), CJxString(L"Clore")});
  history().BeginGetKeyword(&doc().io);
  EXPECT_TRUE(history().IsGetKeywordMode());
  // Skips "more", which is no keyword of this prompt, and finds _Undo, shown by its local form
  // Annuler.
  OdResBufPtr k = history().GetPrevHistory(true);
  ASSERT_FALSE(k.isNull());
  EXPECT_EQ(k->getString(), OdString(L"Annuler"));
  // Skips "garbage" and reaches Close, which matches _Close although it was stored without the
  // underscore.
  k = history().GetPrevHistory(true);
  ASSERT_FALSE(k.isNull());
  EXPECT_EQ(k->getString(), OdString(L"Clore"));
  k = history().GetNextHistory(true);
  ASSERT_FALSE(k.isNull());
  EXPECT_EQ(k->getString(), OdString(L"Annuler"));
  // Only "more" lies further down, and it is not offered, so the walk runs out.
  EXPECT_TRUE(history().GetNextHistory(true).isNull());
  history().Reset();

  // The stored entries are the same, but none of them fits this prompt.
  doc().io.Initget(0, {CJxString(L"_Other")}, {CJxString(L"Other")});
  history().BeginGetKeyword(&doc().io);
  EXPECT_TRUE(history().GetPrevHistory(true).isNull());
  history().Reset();
}

TEST_F(History, NothingWithoutADrawing)
{
  distance(5100, 1);
  // The 1 is already stored; without a drawing it is not offered.
  doc().hasDatabase = false;
  history().BeginGetDistance(&doc().io);
  EXPECT_TRUE(history().GetPrevHistory(true).isNull());
  history().Reset();
}

TEST_F(History, ClearEmptiesEverything)
{
  int n = 0;
  countCommand(&n, L"_A", L"A");
  type(L"A\n");
  distance(5100, 1);
  history().Clear();
  EXPECT_TRUE(names().empty());
  EXPECT_TRUE(typed().empty());
  EXPECT_TRUE(history().GetParamHistory(CJxCommandsHistoryImpl::kDistance).IsEmpty());
}

TEST_F(History, TheProcessWideRecordNestsCommandsAndTheirInput)
{
  AddCommand(L"_OUTER", L"OUTER", 0, [](OdEdCommandContext* c) {
    // The current command is the one whose body is running, so the value becomes a child of OUTER.
    if (CJxHistoryCommand* current = CJxCommandsHistoryImpl::GetCurrentCommand())
      current->AddChild(CJxHistoryArg::Create(OdResBuf::newRb(5001, 2.5)));
    JxSendCommand(true, DocumentOf(c), nullptr, 5005, L"_INNER", 5000);
  });
  AddCommand(L"_INNER", L"INNER", 0, nullptr);
  type(L"OUTER\n");
  type(L"NOSUCH\n");
  const auto& records = CJxCommandsHistoryImpl::GetHistoryImpl();
  // INNER is not a record of its own at the top: it hangs below the command that sent it.
  ASSERT_EQ(records.size(), 2u);
  auto* outer = dynamic_cast<CJxHistoryCommand*>(records[0]);
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->GetGlobalName(), CJxString(L"_OUTER"));
  // Children keep the order in which they came: first the value, then the nested command.
  ASSERT_EQ(outer->GetChildren().size(), 2u);
  EXPECT_NE(dynamic_cast<CJxHistoryArg*>(outer->GetChildren()[0]), nullptr);
  auto* inner = dynamic_cast<CJxHistoryCommand*>(outer->GetChildren()[1]);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->GetLocalName(), CJxString(L"INNER"));
  auto* unknown = dynamic_cast<CJxHistoryCommand*>(records[1]);
  ASSERT_NE(unknown, nullptr);
  // An unknown name is recorded too, with flags of -1 because there is no command to take them
  // from.
  EXPECT_EQ(unknown->GetFlags(), -1);
  EXPECT_EQ(unknown->GetText(), CJxString(L"NOSUCH"));
  EXPECT_EQ(CJxCommandsHistoryImpl::GetCurrentCommand(), nullptr);
  // Empties the record for the whole process, so the pointers taken from it above are not used
  // after this.
  CJxCommandsHistoryImpl::Destroy();
  EXPECT_TRUE(CJxCommandsHistoryImpl::GetHistoryImpl().empty());
}

TEST(HistoryList, AddsOnlyWhatDiffersFromTheNewest)
{
  CJxHistoryImplT<CJxString> list;
  for (const wchar_t* s : {L"a", L"a", L"b", L"a", L"A"})
    list.Add(CJxString(s));
  // Of the five, only the second "a" is dropped. The "a" after "b" stays, and so does "A", because
  // case counts here.
  ASSERT_EQ(list.Size(), 4u);
  // The cursor rests one past the newest entry, ready for a first step up.
  EXPECT_EQ(list.GetCursor(), 4u);
  CJxHistoryImplT<OdResBufPtr> values;
  values.Add(OdResBuf::newRb(5001, 1.0));
  values.Add(OdResBuf::newRb(5001, 1.0));
  values.Add(OdResBuf::newRb(5004, 1.0));
  // Values are equal only if type code and number agree: the second 5001 is dropped, and the 5004
  // with the same 1.0 is kept.
  EXPECT_EQ(values.Size(), 2u);
}

} // namespace

namespace {

// A stack that notes which drawing it was made for and when it goes.
struct NotingStack : CJxHistoryStack {
  // Static because the table creates and deletes the stacks itself, and the test looks at the
  // record after they are gone.
  static std::vector<std::pair<std::wstring, CJxDatabase*>> made;
  static int destroyed;
  explicit NotingStack(const wchar_t* n, CJxDatabase* d) { made.emplace_back(n, d); }
  ~NotingStack() override { ++destroyed; }
  bool IsEmpty() const override { return true; }
  unsigned GetStackDepth() const override { return 0; }
  void Pop() override {}
};
std::vector<std::pair<std::wstring, CJxDatabase*>> NotingStack::made;
int NotingStack::destroyed = 0;

TEST(DatabaseHistory, MakesTheInstalledKindsInTheirOrderAndOwnsThem)
{
  // Static members keep their values between runs in one process, and the checks below need exact
  // counts.
  NotingStack::made.clear();
  NotingStack::destroyed = 0;
  // Returns the maker that was installed before, which is kept to be put back at the end.
  auto undo = CJxDatabaseHistoryImpl::SetStackMaker(CJxString(L"REFEDITUNDO"),
                                                    [](CJxDatabase* d) -> CJxHistoryStack* { return new NotingStack(L"REFEDITUNDO", d); });
  auto ccs = CJxDatabaseHistoryImpl::SetStackMaker(CJxString(L"CCS"),
                                                   [](CJxDatabase* d) -> CJxHistoryStack* { return new NotingStack(L"CCS", d); });
  // Only the two kinds of this test: a reference-edit history installed
  // by an application started before would watch the made-up drawing.
  auto refedit = CJxDatabaseHistoryImpl::SetStackMaker(CJxString(L"REFEDIT"), nullptr);
  // A made-up address, only passed on and compared. It must not be dereferenced.
  CJxDatabase* drawing = reinterpret_cast<CJxDatabase*>(0x10);
  {
    CJxDatabaseHistoryImpl table(drawing);
    // CCS comes first although its maker was installed second: the order is that of the table. The
    // maker for REFEDITUNDO is handed no drawing.
    EXPECT_EQ(NotingStack::made, (std::vector<std::pair<std::wstring, CJxDatabase*>>{{L"CCS", drawing},
                                                                                     {L"REFEDITUNDO", nullptr}}));
    EXPECT_NE(table.Get(CJxString(L"CCS")), nullptr);
    // Names are looked up with their case.
    EXPECT_EQ(table.Get(CJxString(L"ccs")), nullptr);
    EXPECT_EQ(table.Get(CJxString(L"NEVER")), nullptr);
    CJxHistoryStack* replacement = new NotingStack(L"other", nullptr);
    // The table owns what it holds: adding under a name in use deletes the old stack and takes
    // over the new one.
    table.Add(CJxString(L"CCS"), replacement);
    EXPECT_EQ(NotingStack::destroyed, 1);
    EXPECT_EQ(table.Get(CJxString(L"CCS")), replacement);
  }
  // One stack was replaced, and the end of the table deletes the replacement and the REFEDITUNDO
  // stack: 3 in all.
  EXPECT_EQ(NotingStack::destroyed, 3);
  // The makers are process-wide, so the earlier ones go back in for whatever runs next.
  CJxDatabaseHistoryImpl::SetStackMaker(CJxString(L"REFEDITUNDO"), undo);
  CJxDatabaseHistoryImpl::SetStackMaker(CJxString(L"CCS"), ccs);
  CJxDatabaseHistoryImpl::SetStackMaker(CJxString(L"REFEDIT"), refedit);
  EXPECT_EQ(CJxDatabaseHistoryImpl::StandardNames().size(), 7u);
}

} // namespace
