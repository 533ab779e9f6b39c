// What the recorder makes of the events it hears while recording: prompt
// endings, selection steps, variable changes, changed objects and the
// toolbars' property lists. The events are sent as the user-input layer,
// the kit's editor and a drawing send them.
#include "CJxActionRecorderImpl.h"
#include "CJxObjectAddedImpl.h"
#include "CJxObjectModifiedImpl.h"
#include "CJxPropertyChangedImpl.h"
#include "CJxSysVarChangedImpl.h"
#include "MacroTestKit.h"
#include <CJxPropertyBase.h>
#include <CJxSelectionSet.h>
#include <OdDb3dPolyline.h>
#include <OdDb3dPolylineVertex.h>
#include <OdDbPolyline.h>
#include <OdDbLeader.h>
#include <OdKit.h>
#include <OdDbSolid.h>
#include <OdDbSpline.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbHostAppServices.h>
#include <OdDbLine.h>
#include <CJxConverterVQAPIModule.h>
#include <OdRxDictionary.h>
#include <OdSysVarInfo.h>
#include <functional>

namespace {

// Makes sure the kit is running before a test creates a database, a record or a dictionary entry.
// GoogleTest owns the object and deletes it.
const auto* g_kit = ::testing::AddGlobalTestEnvironment(new MacroKitEnvironment);

// Records in detail, which the variable tests need: without it a variable change is not kept, as
// one of them shows. Returns the records themselves so that a test can look into their fields.
CJxActionList recordWhile(CJxActionRecorderImpl& recorder, const std::function<void()>& work)
{
  recorder.StartRecording(true, CJxActionRecorder::kDefault);
  work();
  CJxActionList records;
  recorder.StopRecording(records);
  return records;
}

// The question about Enter alone, answered by the test.
int g_asked = 0;
// The question is passed as a plain function without data of its own, so the answer it gives and
// the number of calls travel through these two globals. The table's loop sets both again for each
// row.
bool g_atPlayback = true;
bool answerQuestion(CJxActionRecorderImpl&)
{
  ++g_asked;
  return g_atPlayback;
}

// A missing buffer reads as an empty text, so comparisons need no null check of their own.
QString text(const OdResBufPtr& rb) { return rb.isNull() ? QString() : CJxString(rb->getString()).toQString(); }

// One prompt from begin to end: how it was answered, and the record it
// leaves.
TEST(RecorderPrompts, EachEndingLeavesTheRecordItShould)
{
  // The question belongs to the class and not to one recorder, so it is set once for all rows and
  // taken away again at the end of the test.
  CJxActionRecorderImpl::SetDefaultValueQuestion(answerQuestion);
  using R = CJxActionRecorderImpl;
  const OdGePoint3d p(1, 2, 0);
  // Primary 5005 with an empty typed text means Enter alone. If the prompt then ends normally, its
  // value is a default and the question is asked: yes records an empty text of type 5005, no
  // records the value itself as 5001. An end with 5000 or with -5005 needs no question and is
  // recorded as status 5000 without a result.
  const struct {
    const char* what;
    int primary;          // the type of the answer the input loop saw
    const wchar_t* typed; // the text typed for it
    bool atPlayback;      // the answer to the question, if asked
    std::function<void(R&)> prompt;
    // The mode is the one the record ends with, not the prompt's: the point prompt answered 2P is
    // recorded with mode 7, the same as a keyword prompt, and its text becomes the result. A
    // result type of 0 stands for no result.
    int mode, status, resultType;
    const char* result;   // the text of a string or keyword result
    const char* raw;
    bool asked;
  } cases[] = {
    {"a point picked", 5009, L"", true,
     [&](R& r) { r.BeginGetPoint(nullptr); r.EndGetPoint(5100, nullptr, p); }, 0, 5100, 5009, "", "", false},
    {"a distance typed", 5005, L"12.5", true,
     [](R& r) { r.BeginGetDistance(nullptr); r.EndGetDistance(5100, nullptr, 12.5); }, 2, 5100, 5001, "", "12.5", false},
    {"Enter alone, replayed as Enter", 5005, L"", true,
     [](R& r) { r.BeginGetDistance(nullptr); r.EndGetDistance(5100, nullptr, 3.0); }, 2, 5100, 5005, "", "", true},
    {"Enter alone, the default kept", 5005, L"", false,
     [](R& r) { r.BeginGetDistance(nullptr); r.EndGetDistance(5100, nullptr, 3.0); }, 2, 5100, 5001, "", "", true},
    {"Enter alone ending with none", 5005, L"", true,
     [&](R& r) { r.BeginGetPoint(nullptr); r.EndGetPoint(5000, nullptr, p); }, 0, 5000, 0, "", "", false},
    {"Enter alone at a prompt without a default", 5005, L"", true,
     [&](R& r) { r.BeginGetPoint(nullptr); r.EndGetPoint(-5005, nullptr, p); }, 0, 5000, 0, "", "", false},
    {"a keyword at a point prompt", 5005, L"2P", true,
     [&](R& r) { r.BeginGetPoint(nullptr); r.EndGetPoint(-5005, nullptr, p); }, 7, -5005, 5005, "2P", "", false},
    {"a keyword prompt answered", 5005, L"Y", true,
     [](R& r) { r.BeginGetKeyword(nullptr); r.EndGetKeyword(5100, nullptr, CJxString(L"Yes")); }, 7, 5100, -5005,
     "Yes", "Y", false},
    {"Escape", -5002, L"", true,
     [&](R& r) { r.BeginGetPoint(nullptr); r.EndGetPoint(-5002, nullptr, p); }, 0, -5002, 0, "", "", false},
    {"an integer", 5005, L"4", true,
     [](R& r) { r.BeginGetInteger(nullptr, nullptr); r.EndGetInteger(5100, nullptr, 4); }, 9, 5100, 5010, "", "4", false},
    {"a colour", 5005, L"4", true,
     [](R& r) { r.BeginGetColor(nullptr, nullptr); r.EndGetColor(5100, nullptr, 4); }, 8, 5100, 5010, "", "4", false},
    {"a string", 5005, L"CMDECHO", true,
     [](R& r) { r.BeginGetString(nullptr); r.EndGetString(5100, nullptr, CJxString(L"CMDECHO")); }, 6, 5100, 5005,
     "CMDECHO", "CMDECHO", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new recorder for each row, so that typed text or an open prompt cannot pass from one row
    // to the next.
    CJxActionRecorderImpl recorder;
    g_asked = 0;
    g_atPlayback = c.atPlayback;
    const CJxActionList records = recordWhile(recorder, [&] {
      // Both have to be set before the prompt runs, because its end judges the answer by them.
      // Typed 12.5, for example, ends up as the record's raw input.
      recorder.SetPrimaryInteractionResult(c.primary);
      recorder.SetTypedInput(CJxString(c.typed));
      c.prompt(recorder);
    });
    ASSERT_EQ(records.size(), 1u);
    auto* input = dynamic_cast<CJxUserInteractionImpl*>(records[0].get());
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(int(input->GetMode()), c.mode);
    EXPECT_EQ(input->GetReturnStatus(), c.status);
    // Checks the type by number, with 0 for a null result, so rows without a result need no
    // branch.
    EXPECT_EQ(input->GetResult().isNull() ? 0 : input->GetResult()->restype(), c.resultType);
    // The sign separates a keyword, -5005, from a string, 5005; both carry text to compare.
    if (c.resultType == 5005 || c.resultType == -5005)
      EXPECT_EQ(text(input->GetResult()), QString::fromLatin1(c.result));
    EXPECT_EQ(input->GetRawInput().toQString(), QString::fromLatin1(c.raw));
    EXPECT_EQ(g_asked, c.asked ? 1 : 0);
    // A primary result that outlived its prompt would make the next answer look typed or
    // cancelled, so the end puts back 5100.
    EXPECT_EQ(recorder.GetPrimaryInteractionResult(), 5100) << "reset by every value prompt's end";
  }
  CJxActionRecorderImpl::SetDefaultValueQuestion(nullptr);
}

// Prompts inside prompts finish innermost first; an end without its begin
// changes nothing; file-name prompts leave no record.
TEST(RecorderPrompts, NestedPromptsAndStrayEnds)
{
  CJxActionRecorderImpl recorder;
  const CJxActionList records = recordWhile(recorder, [&] {
    // No prompt has begun, so this end has nothing to finish and must not leave a record.
    recorder.EndGetPoint(5100, nullptr, OdGePoint3d());
    recorder.BeginGetPoint(nullptr);
    // Begins while the point prompt is still open. The string ends first and is therefore recorded
    // first, although it began second.
    recorder.BeginGetString(nullptr);
    recorder.EndGetString(5100, nullptr, CJxString(L"inner"));
    recorder.EndGetPoint(5100, nullptr, OdGePoint3d(5, 5, 0));
    recorder.BeginGetFileName(nullptr);
    recorder.EndGetFileName(5100, nullptr, CJxString(L"a.dwg"));
  });
  // Five calls end or begin something besides the two real prompts' answers, yet two records
  // remain: the stray end and the file-name prompt add none.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(int(static_cast<CJxUserInteractionImpl*>(records[0].get())->GetMode()), int(CJxUserInteraction::kString));
  EXPECT_EQ(int(static_cast<CJxUserInteractionImpl*>(records[1].get())->GetMode()), int(CJxUserInteraction::kPoint));
}

// The steps of a selection: picks of any set, other methods of its own set
// only, the keywords that add and remove, and another keyword as the
// selection's answer; the record is placed when the prompt ends.
TEST(RecorderSelections, StepsKeywordsAndTheirSet)
{
  CJxActionRecorderImpl recorder;
  // A second set, to be told apart from the null one with which the prompt is begun below.
  CJxSelectionSet other;
  OdArray<OdGePoint3d> corners;
  corners.append(OdGePoint3d(0, 0, 0));
  corners.append(OdGePoint3d(4, 4, 0));
  const CJxActionList records = recordWhile(recorder, [&] {
    recorder.BeginSSGet(nullptr);
    recorder.OnSelection(nullptr, CJxUserSelection::kWindow, corners, OdDbObjectId());
    recorder.OnSelection(&other, CJxUserSelection::kWindow, corners, OdDbObjectId());   // another set's
    // Also from the other set, but a pick, and picks are kept whichever set reports them.
    recorder.OnSelection(&other, CJxUserSelection::kPick, OdArray<OdGePoint3d>{OdGePoint3d(1, 1, 0)},
                         OdDbObjectId());
    // Selection keywords are matched without regard to case, so _add and _Remove become steps of
    // the selection and not its answer.
    recorder.SetTypedInput(CJxString(L"_add"));
    recorder.OnGetPointInternal(-5005, nullptr, OdGePoint3d());
    recorder.SetTypedInput(CJxString(L"_Remove"));
    recorder.OnGetPointInternal(-5005, nullptr, OdGePoint3d());
    // Has no underscore and is no selection keyword, so it becomes the selection's result and
    // turns its status into -5005.
    recorder.SetTypedInput(CJxString(L"Undo"));
    recorder.OnGetPointInternal(-5005, nullptr, OdGePoint3d());
    // An ordinary point answer is no keyword. It adds no step and leaves the result and the status
    // as they were.
    recorder.OnGetPointInternal(5100, nullptr, OdGePoint3d());
    EXPECT_NE(recorder.GetActiveSelection(), nullptr);
    // The prompt ends as cancelled, but the status recorded for the keyword must survive: -5005 is
    // expected below, not -5002.
    recorder.EndSSGet(-5002, nullptr);
    EXPECT_EQ(recorder.GetActiveSelection(), nullptr);
  });
  ASSERT_EQ(records.size(), 1u);
  auto* selection = dynamic_cast<CJxUserSelectionImpl*>(records[0].get());
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(int(selection->GetSelectionType()), int(CJxUserSelection::kSSGet));
  // Six events could have made a step, and four did: the own window, the foreign pick, add and
  // remove. The foreign window and Undo are missing.
  ASSERT_EQ(selection->GetSelectionCount(), 4);
  const CJxUserSelection::SelectionMethod methods[] = {CJxUserSelection::kWindow, CJxUserSelection::kPick,
                                                       CJxUserSelection::kAdd, CJxUserSelection::kRemove};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(int(selection->GetSelectionMethod(i)), int(methods[i])) << i;
  EXPECT_EQ(selection->GetSelectionPoints(0).size(), 2u);
  EXPECT_EQ(selection->GetReturnStatus(), -5005);
  EXPECT_EQ(text(selection->GetResult()), QStringLiteral("Undo"));
}

// A variable of the test's own, read through the dictionary.
OdResBufPtr readUsers3(const OdDbDatabase*) { return OdResBuf::newRb(5005, OdString(L"three")); }
// A fixed 33 whatever the drawing, so the expected texts do not depend on a database's settings.
OdResBufPtr readOsmode(const OdDbDatabase*) { return OdResBuf::newRb(5003, 33); }

// Puts entries with fixed values into the kit's variable dictionary for the length of one test.
// The dictionary is shared by the whole process, so what was there before has to be put back.
class RecorderVariables : public ::testing::Test {
protected:
  void SetUp() override
  {
    OdRxDictionary* dictionary = OdRxDictionary::cast(odrxSysRegistry()->getAt(L"ODDB_SYSVARDICT").get()).get();
    ASSERT_NE(dictionary, nullptr);
    // NOTLISTED is in the dictionary like the others, so when a change of it goes unrecorded, a
    // missing entry cannot be the reason.
    for (const auto& v : {std::make_pair(L"USERS3", readUsers3), std::make_pair(L"OSMODE", readOsmode),
                          std::make_pair(L"NOTLISTED", readOsmode)}) {
      OdSmartPtr<OdSysVarInfo> entry(new OdRxObjectImpl<OdSysVarInfo>(), kOdRxObjAttach);
      entry->setGetter(v.second);
      // putAt returns the entry it replaces, or null if there was none. Kept with its name, it
      // tells TearDown what to restore.
      kept.emplace_back(v.first, dictionary->putAt(v.first, entry.get()));
    }
  }
  void TearDown() override
  {
    OdRxDictionary* dictionary = OdRxDictionary::cast(odrxSysRegistry()->getAt(L"ODDB_SYSVARDICT").get()).get();
    // A null entry means the name was new, so it is removed; putting a null object back would not
    // be the same as having no entry.
    for (auto& k : kept)
      if (!k.second.isNull())
        dictionary->putAt(k.first, k.second.get());
      else
        dictionary->remove(k.first);
  }
  // Writes the changes as name=value: the text for type 5005, otherwise the number, as in
  // osmode=33. Records of other kinds are passed over, and a missing value leaves nothing after
  // the sign.
  QString names(const CJxActionList& records) const
  {
    QStringList out;
    for (const auto& r : records)
      if (auto* v = dynamic_cast<CJxSysVarChangedImpl*>(r.get()))
        out << v->GetSysVarName().toQString() + QLatin1Char('=') +
                 (v->GetValue().isNull() ? QString() : v->GetValue()->restype() == 5005 ? text(v->GetValue())
                                                                                        : QString::number(v->GetValue()->getInt16()));
    return out.join(QLatin1Char(' '));
  }
  std::vector<std::pair<OdString, OdRxObjectPtr>> kept;
  // A member, so it lives longer than the databases it creates, which the tests hold in local
  // pointers.
  OdStaticRxObject<OdDbHostAppServices> host;
};

TEST_F(RecorderVariables, TheDrawingsOwnAndTheListedOnesAreKept)
{
  OdDbDatabasePtr mine = host.createDatabase();
  OdDbDatabasePtr other = host.createDatabase();
  CJxActionRecorderImpl recorder;
  // Decides which drawing counts as the recorder's own; changes from the other one, or from none,
  // have to pass the list of names.
  recorder.SetDatabase(mine.get());
  // The own drawing's variables are kept without being listed, the rest only if listed, in upper
  // or lower case. The name is recorded as it was sent, except that *USERS3 loses its asterisk.
  // *USERS3X does not match a user string's name and finds no entry. A variable without a
  // dictionary entry has no value to record, even in the own drawing.
  const struct {
    const char* what;
    OdDbDatabase* db;
    const wchar_t* name;
    const char* recorded;
  } cases[] = {
    {"a user string of the drawing loses its asterisk", mine.get(), L"*USERS3", "USERS3=three"},
    {"without the asterisk it stays", mine.get(), L"USERS3", "USERS3=three"},
    {"listed, application-wide, in lower case", nullptr, L"osmode", "osmode=33"},
    {"listed, of another drawing", other.get(), L"OSMODE", "OSMODE=33"},
    {"not listed, application-wide", nullptr, L"NOTLISTED", ""},
    {"not listed, of another drawing", other.get(), L"NOTLISTED", ""},
    {"not in the dictionary", mine.get(), L"NOSUCHVARIABLE", ""},
    {"an asterisk before other text", mine.get(), L"*USERS3X", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(names(recordWhile(recorder, [&] { recorder.sysVarChanged(c.db, c.name); })),
              QString::fromLatin1(c.recorded));
  }
  // Not detailed: nothing; a header variable of another drawing: nothing.
  recorder.StartRecording(false, CJxActionRecorder::kDefault);
  recorder.sysVarChanged(mine.get(), L"*USERS3");
  CJxActionList records;
  recorder.StopRecording(records);
  EXPECT_TRUE(records.empty());
  // Two different reasons for recording nothing: the first change belongs to another drawing, the
  // second is of the own drawing but its name is not found.
  EXPECT_EQ(names(recordWhile(recorder, [&] {
              recorder.headerSysVarChanged(other.get(), L"OSMODE");
              recorder.headerSysVarChanged(mine.get(), L"*USERS3");
            })),
            QString()) << "a header variable keeps its name: *USERS3 is no entry";
  EXPECT_TRUE(CJxActionRecorderImpl::IsRegistrySysvar(L"cmdecho"));
  EXPECT_FALSE(CJxActionRecorderImpl::IsRegistrySysvar(L"CLAYER"));
}

// The drawing's objects: a line added, a line modified (twice), a new
// object, and no attachment left on any object when the recording pauses
// or stops.
TEST_F(RecorderVariables, ObjectsAddedAndModifiedAndNoAttachmentLeft)
{
  OdDbDatabasePtr db = host.createDatabase();
  // The space stays open for writing throughout the test, so that lines can be appended both
  // before and during the recording.
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  // The local pointer goes at the return, which closes the new line. The caller gets an id and no
  // open object.
  auto addLine = [&]() {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    return space->appendOdDbEntity(line.get());
  };
  // Appended before the recorder exists, so it is not counted among the added objects and can be
  // used for changes alone.
  const OdDbObjectId before = addLine();
  // Opens, changes and closes within one call. The close comes when the pointer goes out of scope,
  // and it completes the modification record, so two moves give two records.
  auto move = [&](const OdDbObjectId& id, double x) {
    OdDbLinePtr line = OdDbLine::cast(id.safeOpenObject(OdDb::kForWrite).get());
    line->setEndPoint(OdGePoint3d(x, 0, 0));
  };
  // Counts the transient reactors on the object, which is where the recorder's attachment would
  // show. A line of this test has no others, so 0 means that it is gone.
  auto attachments = [](const OdDbObjectId& id) {
    OdDbObjectPtr object = id.safeOpenObject(OdDb::kForRead);
    return object->getTransientReactors().size();
  };
  CJxActionRecorderImpl recorder;
  recorder.SetDatabase(db.get());
  const CJxActionList records = recordWhile(recorder, [&] {
    addLine();
    move(before, 2);
    move(before, 3);
    // Both moves have closed the line by now, so their records are finished and none is waiting.
    EXPECT_EQ(recorder.GetPendingModificationCount(), 0u);
  });
  int added = 0, modified = 0;
  for (const auto& r : records) {
    // The comparison adds 1 for a match and 0 otherwise.
    added += dynamic_cast<CJxObjectAddedImpl*>(r.get()) != nullptr;
    if (auto* m = dynamic_cast<CJxObjectModifiedImpl*>(r.get())) {
      ++modified;
      // Only the end point moved.
      ASSERT_EQ(m->GetProperties().size(), 1u);
      EXPECT_EQ(m->GetProperties()[0]->GetName(), CJxString(L"End point"));
      // The counter has already gone up, so the first record expects x = 2 and the second x = 3.
      // Each holds the value after its own move, not the final one for both.
      EXPECT_EQ(m->GetProperties()[0]->GetValue(nullptr).GetPoint3d(), OdGePoint3d(modified == 1 ? 2 : 3, 0, 0));
    }
  }
  EXPECT_EQ(added, 1);
  EXPECT_EQ(modified, 2);
  EXPECT_EQ(attachments(before), 0u);

  // Modified but not yet closed, then the recording pauses: the pending record
  // goes with its attachment.
  recorder.StartRecording(true, CJxActionRecorder::kDefault);
  {
    // Held open for writing across the pause: the change has been heard, but the close that would
    // finish its record has not come.
    OdDbLinePtr line = OdDbLine::cast(before.safeOpenObject(OdDb::kForWrite).get());
    line->setEndPoint(OdGePoint3d(4, 0, 0));
    EXPECT_EQ(recorder.GetPendingModificationCount(), 1u);
    // The pause has to take the attachment off an object that is still open. Left on, it would
    // report the later close to a recorder that no longer has the pending record.
    recorder.Pause();
    EXPECT_EQ(recorder.GetPendingModificationCount(), 0u);
    EXPECT_EQ(line->getTransientReactors().size(), 0u);
  }
  recorder.Resume();
  {
    // Opened for writing and closed again unchanged after the resume; it must leave neither a
    // pending record nor an attachment.
    OdDbLinePtr line = OdDbLine::cast(before.safeOpenObject(OdDb::kForWrite).get());
  }
  CJxActionList dropped;
  recorder.StopRecording(dropped);
  EXPECT_EQ(attachments(before), 0u);
  EXPECT_EQ(recorder.GetPendingModificationCount(), 0u);
}

// The toolbars' property lists with nothing selected: the variable is the
// command, answered with its value; the table of the lists' controls.
TEST_F(RecorderVariables, PropertyListsAreRecordedAsTheirVariables)
{
  // The modes are numbers: 9 is the integer mode and 6 the string mode, as in the prompt table.
  // Lineweight alone is answered with an integer.
  const struct {
    const wchar_t* control;
    const wchar_t* variable;
    int mode;
  } rows[] = {
    {L"LINEWEIGHT", L"CELWEIGHT", 9}, {L"COLOR", L"CECOLOR", 6},         {L"DIMSTYLE", L"DIMSTYLE", 6},
    {L"LAYER", L"CLAYER", 6},         {L"LINETYPE", L"CELTYPE", 6},      {L"PLOTSTYLE", L"CPLOTSTYLE", 6},
    {L"RICHLINESTYLE", L"CMLSTYLE", 6}, {L"TABLESTYLE", L"CTABLESTYLE", 6}, {L"TEXTSTYLE", L"TEXTSTYLE", 6},
  };
  CJxActionRecorderImpl recorder;
  for (const auto& row : rows) {
    CJxString variable, command, keyword;
    // Starts with a mode that is in none of the rows, so a lookup that forgets to set it is
    // noticed.
    CJxUserInteraction::_Mode mode = CJxUserInteraction::kPoint;
    ASSERT_TRUE(recorder.GetControlProperties(CJxString(row.control), variable, command, keyword, mode));
    EXPECT_EQ(variable, CJxString(row.variable));
    EXPECT_EQ(command, CJxString(row.variable)) << "nothing selected: the variable is the command";
    EXPECT_TRUE(keyword.empty());
    EXPECT_EQ(int(mode), row.mode);
  }
  CJxString v, c, k;
  CJxUserInteraction::_Mode m;
  // Control names are matched with their case: COLOR is known, color is not.
  EXPECT_FALSE(recorder.GetControlProperties(CJxString(L"color"), v, c, k, m));

  // OSMODE stands in for a list's variable through the same machinery.
  OdDbDatabasePtr db = host.createDatabase();
  recorder.SetDatabase(db.get());
  // The mode follows from the type of the variable's value: OSMODE reads as 5003, a short integer.
  // A name without an entry falls back to the point mode.
  EXPECT_EQ(int(recorder.GetSysVarInteraction(CJxString(L"OSMODE"))), int(CJxUserInteraction::kInteger));
  EXPECT_EQ(int(recorder.GetSysVarInteraction(CJxString(L"NOSUCHVARIABLE"))), int(CJxUserInteraction::kPoint));
  OdRxDictionary* dictionary = OdRxDictionary::cast(odrxSysRegistry()->getAt(L"ODDB_SYSVARDICT").get()).get();
  // Gives CECOLOR the entry of USERS3, so its value reads as "three" whatever the drawing holds.
  // The entry that was there is returned and put back at the end of the test.
  OdRxObjectPtr cecolor = dictionary->putAt(L"CECOLOR", dictionary->getAt(L"USERS3").get());
  // A context is the control's name and VALUE, joined by an underscore. A third part, lower case
  // or an unknown control makes it no property list, and while a command runs the change belongs
  // to that command.
  const struct {
    const char* what;
    const wchar_t* context;
    bool commandRuns;
    const char* recorded;
  } cases[] = {
    {"the colour list", L"COLOR_VALUE", false, "CECOLOR(three)"},
    {"during a command", L"COLOR_VALUE", true, ""},
    {"a third part", L"COLOR_VALUE_X", false, ""},
    {"lower case", L"COLOR_value", false, ""},
    {"no such control", L"SHADE_VALUE", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CJxActionList records = recordWhile(recorder, [&] {
      // Has to come before the operation starts, so that the recorder already sees a running
      // command when it judges the context.
      if (c.commandRuns)
        recorder.PushUserCommand(new CJxUserCommandImpl(L"_LINE", L"LINE", false));
      recorder.modelessOperationWillStart(c.context);
      recorder.modelessOperationEnded(c.context);
    });
    QString recorded;
    for (const auto& r : records)
      if (auto* command = dynamic_cast<CJxUserCommandImpl*>(r.get())) {
        recorded += text(command->GetGlobalName());
        // A command with exactly one answer is written as CECOLOR(three); with none or with more,
        // the bare name would fail the comparison.
        if (command->GetNestedActions().size() == 1)
          if (auto* input = dynamic_cast<CJxUserInteractionImpl*>(command->GetNestedActions()[0].get()))
            recorded += QLatin1Char('(') + text(input->GetResult()) + QLatin1Char(')');
        EXPECT_FALSE(command->GetRestoreSelection());
      }
    // A command left running by the case is not this table's concern.
    EXPECT_EQ(recorded, QString::fromLatin1(c.recorded));
  }
  // Restores the dictionary here, since the fixture keeps just the entries it placed itself. A
  // null means that the name was not there before.
  if (cecolor.isNull())
    dictionary->remove(L"CECOLOR");
  else
    dictionary->putAt(L"CECOLOR", cecolor.get());
}

// The snapshot rows of the parts of objects: each part as (point, index),
// the numbers the description gives checked against the object.
TEST_F(RecorderVariables, PartsOfObjectsAreTakenAsPointsWithTheirIndex)
{
  OdDbDatabasePtr db = host.createDatabase();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  // Gives the vertices (0,1), (10,1) and (20,1), so each position tells which index it came from.
  // The other objects below are numbered in the same way.
  for (unsigned i = 0; i < 3; ++i)
    polyline->addVertexAt(i, OdGePoint2d(i * 10.0, 1.0));
  space->appendOdDbEntity(polyline.get());
  OdDb3dPolylinePtr polyline3d = OdDb3dPolyline::createObject();
  space->appendOdDbEntity(polyline3d.get());
  for (int i = 0; i < 2; ++i) {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
    v->setPosition(OdGePoint3d(i, i, i));
    polyline3d->appendVertex(v.get());
  }
  OdDbSolidPtr solid = OdDbSolid::createObject();
  for (int i = 0; i < 4; ++i)
    solid->setPointAt(OdUInt16(i), OdGePoint3d(i, 0, 0));
  space->appendOdDbEntity(solid.get());
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  for (int i = 0; i < 3; ++i)
    leader->appendVertex(OdGePoint3d(i * 2.0, 7, 0));
  space->appendOdDbEntity(leader.get());
  OdDbSplinePtr spline = OdDbSpline::createObject();
  spline->setFitData({OdGePoint3d(0, 0, 0), OdGePoint3d(5, 5, 0), OdGePoint3d(10, 0, 0)}, 3, 0.0, OdGeVector3d(),
                     OdGeVector3d());
  space->appendOdDbEntity(spline.get());

  // A description that names the vertices given, whatever the object has.
  auto naming = [](const wchar_t* name, std::vector<int> numbers) {
    // The numbers are captured by value because the description is stored in the table and called
    // long after this lambda has returned. They are written as plain integers with an empty tag,
    // the form from which the snapshot has to work out the points.
    return CJxPropertyDescription(CJxString(L"Geometry"), CJxString(name), [numbers](const OdDbObject*) {
      CJxVariantCollection c;
      for (int n : numbers)
        c.Append(CJxVariantCollectionElement(CJxVariant(OdInt32(n)), CJxVariant()));
      return CJxVariant(c);
    }, nullptr);
  };
  // Writes a point as index@x,y,z and a bare number as n7, so a part that was not turned into a
  // point is plain to see. A missing property and one that is no collection have texts of their
  // own and cannot pass for an empty list.
  auto parts = [](const CJxPropertyMap& map, const wchar_t* name) {
    QStringList out;
    auto it = map.find(CJxPropertyKey(CJxString(L"Geometry"), CJxString(name)));
    if (it == map.end())
      return QStringLiteral("none");
    if (it->second.GetKind() != CJxVariant::kCollection)
      return QStringLiteral("no collection");
    for (const auto& e : it->second.GetCollection().GetElements())
      if (e.GetValue().GetKind() == CJxVariant::kInt32)
        out << QStringLiteral("n%1").arg(e.GetValue().GetInt32());
      else
        out << QStringLiteral("%1@%2,%3,%4").arg(e.GetTag().GetInt32()).arg(e.GetValue().GetPoint3d().x)
               .arg(e.GetValue().GetPoint3d().y).arg(e.GetValue().GetPoint3d().z);
    return out.join(QLatin1Char(' '));
  };
  // Numbers 0, 1, 3 and 4 on the three-vertex polyline are lowered by one: 0 becomes -1 and 4
  // becomes 3, both out of range, which leaves the indexes 0 and 2. The solid's numbers are used
  // as they are, so 4 is one too many. The 3D polyline and the spline give all their points even
  // though the description names none.
  const struct {
    const char* what;
    // A bare pointer; the smart pointers above own the objects and have to outlive the table.
    const OdDbObject* object;
    CJxPropertyDescription description;
    const wchar_t* name;
    const char* expected;
  } rows[] = {
    {"polyline: numbers from 1, 0 and beyond the last left out", polyline.get(), naming(L"Vertex", {0, 1, 3, 4}),
     L"Vertex", "0@0,1,0 2@20,1,0"},
    {"3D polyline: every vertex, counted from 0", polyline3d.get(), naming(L"Vertex", {}), L"Vertex",
     "0@0,0,0 1@1,1,1"},
    {"solid: numbers from 0, the fifth left out", solid.get(), naming(L"Vertex", {0, 3, 4}), L"Vertex",
     "0@0,0,0 3@3,0,0"},
    {"leader: numbers from 1, as the polyline's", leader.get(), naming(L"Vertex", {0, 1, 3, 4}), L"Vertex",
     "0@0,7,0 2@4,7,0"},
    {"spline: every fit point", spline.get(), naming(L"Fit point", {}), L"Fit point", "0@0,0,0 1@5,5,0 2@10,0,0"},
    {"another name: the description's value", polyline.get(), naming(L"Vertices", {7}), L"Vertices", "n7"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    CJxPropertyMap map;
    CJxPropertyChangedImpl::FillProps(row.object, row.description, map);
    EXPECT_EQ(parts(map, row.name), QString::fromLatin1(row.expected));
  }

  // A leader's snapshot holds each of its vertices.
  EXPECT_EQ(parts(CJxPropertyChangedImpl::GetProperites(leader.get()), L"Vertex"),
            QStringLiteral("0@0,7,0 1@2,7,0 2@4,7,0"));

  // The whole snapshot of a polyline, a change of its second vertex and
  // of its layer, and the difference: the two properties that changed.
  const CJxPropertyMap before = CJxPropertyChangedImpl::GetProperites(polyline.get());
  EXPECT_EQ(parts(before, L"Vertex"), QStringLiteral("0@0,1,0 1@10,1,0 2@20,1,0"));
  const CJxPropertyBase* properties = CJxPropertyBase::GetPropertyPE(polyline.get());
  ASSERT_NE(properties, nullptr);
  // The tag chooses the vertex and counts from 0, so 1 is the vertex at (10,1), which moves to
  // (11,2). Success is reported as 5100.
  EXPECT_EQ(properties->SetPropertyValue(CJxVariant(OdGePoint3d(11, 2, 0)), polyline.get(), CJxString(L"Vertex"),
                                         CJxString(L"Geometry"), CJxVariant(OdInt32(1)), OdDbObjectId()),
            5100);
  EXPECT_EQ(properties->SetPropertyValue(CJxVariant(OdGePoint3d(0, 0, 0)), polyline.get(), CJxString(L"Vertex"),
                                         CJxString(L"Geometry"), CJxVariant(OdInt32(9)), OdDbObjectId()),
            -5001) << "no tenth vertex";
  // A polyline has no property of this name. The code differs from the one for a bad index, so a
  // caller can tell the two apart.
  EXPECT_EQ(properties->SetPropertyValue(CJxVariant(OdInt32(3)), polyline.get(), CJxString(L"Radius"),
                                         CJxString(L"Geometry"), CJxVariant(), OdDbObjectId()),
            -5005);
  const auto changes =
    CJxPropertyChangedImpl::GetDifference(polyline.get(), before, CJxPropertyChangedImpl::GetProperites(polyline.get()));
  // One change also shows that the two refused calls left the polyline alone.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0]->GetName(), CJxString(L"Vertex"));
  // The change carries the whole list of vertices, with the unchanged first and third, not just
  // the one that moved. The value is wrapped in a map of its own because the helper looks it up by
  // key.
  EXPECT_EQ(parts({{CJxPropertyKey(CJxString(L"Geometry"), CJxString(L"Vertex")), changes[0]->GetValue(nullptr)}},
                  L"Vertex"),
            QStringLiteral("0@0,1,0 1@11,2,0 2@20,1,0"));
}


// The converter module found by name: each entity's snapshot holds its
// custom property under "CustomProperties", after the standard ones.
TEST_F(RecorderVariables, CustomPropertiesComeFromTheConverterModule)
{
  // The folder has to be known before the module is first looked for by name. The adjacent
  // literals join into one wide string, which works as long as the macro is itself a string
  // literal.
  OdRxSystemServices::addModuleFolder(OdString(L"" JX_CONVERTER_FOLDER));
  OdDbDatabasePtr db = host.createDatabase();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  // A line gets its handle when it is added to a database, so this must come before the snapshot
  // that reads it.
  space->appendOdDbEntity(line.get());
  ASSERT_FALSE(CJxPropertyChangedImpl::GetConverterModule().isNull());
  const CJxPropertyMap map = CJxPropertyChangedImpl::GetProperites(line.get());
  auto it = map.find(CJxPropertyKey(CJxString(L"CustomProperties"), CJxString(L"Handle")));
  // Stops the test here if the property is missing, since the next line reads through the
  // iterator.
  ASSERT_NE(it, map.end());
  EXPECT_EQ(it->second.GetString(), CJxString(line->getDbHandle().ascii()));
  // The standard properties must still be there beside the custom one: the module adds to the
  // snapshot and does not replace it.
  EXPECT_NE(map.find(CJxPropertyKey(CJxString(L"General"), CJxString(L"Layer"))), map.end());
}

}  // namespace
