// The replay of the application's own undo records of a drawing: which
// records it takes (the rest go to the kit or are left alone), the
// controllers the drawings get, and the reference-edit records with their
// checks, through a drawing's real undo and redo.
#include "DocumentTestSupport.h"
#include "CJxDatabaseHistoryImpl.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxHostAppServicesImpl.h"
#include "CJxRefEditUndoTarget.h"
#include "CJxUndoControllerImpl.h"
#include "CXeUndoControllerImpl.h"
#include <CJxRefEditHistory.h>
#include <OdDbDwgFiler.h>
#include <OdError.h>
#include <QtGlobal>
#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

// Writes undo records by hand into a new drawing, runs the drawing's undo and redo over them and
// compares the state before and after. The fixture puts its own stack class and its own target in
// place, so that what the replay does shows up as plain vectors, names and counters. A record goes
// through recordStep, undo() replays it against the two stacks and the target, and redo() replays
// the inverse written meanwhile. Warnings are caught in a global list, which tells a skipped
// record from one replayed in silence.
CJxDocumentManagerImpl& manager() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }
// The cast is unchecked: it relies on the application's host services being a
// CJxHostAppServicesImpl.
CJxHostAppServicesImpl* host()
{
  return static_cast<CJxHostAppServicesImpl*>(StartedApplication::app->GetJxSystemServicesImpl()->GetHostAppServices());
}

// Warnings logged while a test runs.
std::vector<std::string> g_warnings;
// Qt takes a plain function pointer here, which cannot capture, hence the global list. While this
// handler is installed, messages of other types are dropped and nothing is printed.
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
  if (type == QtWarningMsg)
    g_warnings.push_back(text.toStdString());
}

// A reference-edit history of entries the test can see.
struct Entry {
  std::string name;
  std::vector<OdDbObjectId> workingSet;
  OdGeVector3d translation;
};
// The last element of entries is the top of the stack. The target and the tests cast down to this
// class to reach the entries directly.
class TestRefEditHistory : public CJxRefEditHistory {
public:
  bool IsEmpty() const override { return entries.empty(); }
  unsigned GetStackDepth() const override { return unsigned(entries.size()); }
  // Popping an empty stack does nothing; pop_back on an empty vector would be undefined.
  void Pop() override
  {
    if (!entries.empty())
      entries.pop_back();
  }
  CJxString GetREFEDITNAME() const override { return refEditName; }
  void SetREFEDITNAME(const CJxString& name) override { refEditName = name; }
  CJxString GetBEDITNAME() const override { return blockEditName; }
  void SetBEDITNAME(const CJxString& name) override { blockEditName = name; }
  // The entries stand for the settings here: the target below moves them.
  CJxRefEditSettings* Top() override { return nullptr; }
  // The settings passed in are ignored: a push adds a blank entry, so it shows in the depth alone.
  void Push(const CJxRefEditSettings&) override { entries.push_back(Entry{}); }
  std::vector<Entry> entries;
  CJxString refEditName, blockEditName;
};
// One maker serves both stack names, which is why SetUp can cast both stacks to
// TestRefEditHistory.
CJxHistoryStack* makeHistory(CJxDatabase*) { return new TestRefEditHistory; }

// The settings and the document's showing, as the test sees them.
class TestTarget : public CJxRefEditUndoTarget {
public:
  // The entry is copied before the pop destroys it. The source must not be empty, as back() would
  // then be undefined, so the replay has to check the depth before it calls this.
  void MoveTop(CJxRefEditHistory* from, CJxRefEditHistory* to) override
  {
    auto* f = static_cast<TestRefEditHistory*>(from);
    static_cast<TestRefEditHistory*>(to)->entries.push_back(f->entries.back());
    f->Pop();
  }
  // The block is filled in even when blockOpens is false; the return value alone tells the caller
  // that it cannot be used.
  bool EditedBlock(CJxRefEditHistory*, const CJxString&, OdDbObjectId& block) override
  {
    block = editedBlock;
    return blockOpens;
  }
  void AddToWorkingSet(CJxRefEditHistory* stack, const OdDbObjectId& id) override
  {
    static_cast<TestRefEditHistory*>(stack)->entries.back().workingSet.push_back(id);
  }
  // Erases every occurrence of the id and leaves the set as it is when the id is absent. The stack
  // must have a top entry, as for the other methods that call back().
  void RemoveFromWorkingSet(CJxRefEditHistory* stack, const OdDbObjectId& id) override
  {
    auto& set = static_cast<TestRefEditHistory*>(stack)->entries.back().workingSet;
    set.erase(std::remove(set.begin(), set.end(), id), set.end());
  }
  OdGeVector3d BaseTranslation(CJxRefEditHistory* stack) override
  {
    return static_cast<TestRefEditHistory*>(stack)->entries.back().translation;
  }
  void SetBaseTranslation(CJxRefEditHistory* stack, const OdGeVector3d& v) override
  {
    static_cast<TestRefEditHistory*>(stack)->entries.back().translation = v;
  }
  // The flags pile up, one for each call, so a test can count the calls and see their order; the
  // ids and the block are those of the latest call.
  void ShowEdit(CJxDocument*, CJxDatabase*, bool entered, const OdDbObjectIdArray& ids, const OdDbObjectId& block) override
  {
    shown.push_back(entered);
    shownIds = std::vector<OdDbObjectId>(ids.begin(), ids.end());
    shownBlock = block;
  }
  OdDbObjectId editedBlock;
  bool blockOpens = true;
  std::vector<bool> shown;
  std::vector<OdDbObjectId> shownIds;
  OdDbObjectId shownBlock;
};

// The members are public because the arrange and record functions of SkipCase reach them from
// outside the class.
class UndoReplay : public ::testing::Test {
public:
  void SetUp() override
  {
    // The makers are replaced before NewDocument, so that the drawing cannot get its stacks from
    // the previous ones. Those are kept for TearDown, since the setting outlives the fixture.
    m_refEdit = CJxDatabaseHistoryImpl::SetStackMaker(CJxString(L"REFEDIT"), &makeHistory);
    m_refEditUndo = CJxDatabaseHistoryImpl::SetStackMaker(CJxString(L"REFEDITUNDO"), &makeHistory);
    document = manager().NewDocument(CJxString(), 0, OdString(), CJxString());
    ASSERT_NE(document, nullptr);
    db = dynamic_cast<CJxDatabaseImpl*>(document->GetJxDatabase());
    ASSERT_NE(db, nullptr);
    edits = dynamic_cast<TestRefEditHistory*>(db->GetDatabaseHistory()->Get(CJxString(L"REFEDIT")));
    undone = dynamic_cast<TestRefEditHistory*>(db->GetDatabaseHistory()->Get(CJxString(L"REFEDITUNDO")));
    ASSERT_NE(edits, nullptr);
    ASSERT_NE(undone, nullptr);
    target.editedBlock = db->getModelSpaceId();
    CJxDatabaseImpl::SetRefEditUndoTarget(&target);
    // Cleared and hooked up last, so that messages from creating the drawing do not count: the
    // tests expect exactly none or exactly one.
    g_warnings.clear();
    m_handler = qInstallMessageHandler(keepWarnings);
  }
  void TearDown() override
  {
    // Runs even when an assertion stopped SetUp; m_handler is then still null, which puts Qt's
    // default handler back.
    qInstallMessageHandler(m_handler);
    // The target is a member of this fixture, so the static pointer to it must be gone before the
    // fixture is destroyed.
    CJxDatabaseImpl::SetRefEditUndoTarget(nullptr);
    manager().Destroy();
    CJxDatabaseHistoryImpl::SetStackMaker(CJxString(L"REFEDIT"), m_refEdit);
    CJxDatabaseHistoryImpl::SetStackMaker(CJxString(L"REFEDITUNDO"), m_refEditUndo);
  }

  // One step holding one record of the drawing's class.
  void recordStep(OdInt16 opcode, const std::function<void(OdDbDwgFiler*)>& payload)
  {
    // Ends whatever step came before, so that the record below does not join it.
    db->startUndoRecord();
    // With the first argument false the kit adds no automatic undo record for this change, leaving
    // the step to the record written below.
    db->assertWriteEnabled(false, true);
    OdDbDwgFiler* filer = db->undoFiler();
    ASSERT_NE(filer, nullptr);
    // A partial undo record opens with its class and its opcode, in this order; the payload
    // follows.
    filer->wrAddress(OdDbDatabase::desc());
    filer->wrInt16(opcode);
    payload(filer);
    // Closes the step, so that a single undo() takes back this record and nothing after it.
    db->startUndoRecord();
  }
  // Writes the fields in the order the replay reads them. The count is written as given and not
  // taken from ids, so a test can write one that does not fit, such as -1 with no ids.
  void stateRecord(bool direction, bool keep, OdInt32 count, const std::vector<OdDbObjectId>& ids)
  {
    recordStep(CJxDatabaseImpl::kUndoRefEditState, [&](OdDbDwgFiler* f) {
      f->wrBool(direction);
      f->wrBool(keep);
      f->wrString(OdString(L"XREF1"));
      f->wrString(OdString(L"BLOCK1"));
      f->wrInt32(count);
      for (const OdDbObjectId& id : ids)
        f->wrSoftPointerId(id);
    });
  }
  // Gives "/" when both names are empty, which the tests read as no edit being open.
  std::string names() const
  {
    return edits->refEditName.toQString().toStdString() + "/" + edits->blockEditName.toQString().toStdString();
  }

  CJxDocument* document = nullptr;
  CJxDatabaseImpl* db = nullptr;
  TestRefEditHistory* edits = nullptr;
  TestRefEditHistory* undone = nullptr;
  TestTarget target;

private:
  CJxDatabaseHistoryImpl::StackMaker m_refEdit = nullptr;
  CJxDatabaseHistoryImpl::StackMaker m_refEditUndo = nullptr;
  QtMessageHandler m_handler = nullptr;
};

// Records the replay leaves alone: nothing read, changed or written back.
TEST_F(UndoReplay, OpcodesWithoutACaseChangeNothingAndLeaveNoRedo)
{
  for (OdInt16 opcode : {OdInt16(4096), OdInt16(4602), OdInt16(4474), OdInt16(4481), OdInt16(30000)}) {
    const double radius = db->getCIRCLERAD();
    // The payload is there to be passed over. As no inverse is written for such an opcode,
    // hasRedo() stays false after the undo.
    recordStep(opcode, [](OdDbDwgFiler* f) { f->wrDouble(7.5); f->wrInt32(-1); });
    db->undo();
    EXPECT_FALSE(db->hasRedo()) << opcode;
    EXPECT_DOUBLE_EQ(db->getCIRCLERAD(), radius) << opcode;
  }
  EXPECT_TRUE(g_warnings.empty());
}

// The label record writes its inverse, so that the step comes back: the
// label of a command is no change of its own, yet undo and redo keep it.
TEST_F(UndoReplay, ALabelAloneIsUndoneAndRedoneAndTheCommandIsForgotten)
{
  // StartUndoRecord with a capital S takes the command's name and writes the label; the lower-case
  // call below closes the step.
  db->StartUndoRecord(CJxString(L"INTELLIZOOM"));
  EXPECT_EQ(db->GetPreviousCommandName().toQString(), QStringLiteral("INTELLIZOOM"));
  db->startUndoRecord();
  db->undo();
  EXPECT_TRUE(db->GetPreviousCommandName().empty());
  ASSERT_TRUE(db->hasRedo());
  db->redo();
  EXPECT_TRUE(db->hasUndo());
  // Works only if the redo wrote an inverse in its turn, so this shows that the label survives a
  // full round.
  db->undo();
  EXPECT_TRUE(db->hasRedo());
}

TEST_F(UndoReplay, NewDrawingsGetTheApplicationsControllerByDEBUGMODE)
{
  EXPECT_NE(dynamic_cast<CJxUndoControllerImpl*>(db->undoController()), nullptr);
  EXPECT_FALSE(dynamic_cast<CJxUndoController*>(db->undoController())->IsPermanentUndoEnabled());
  const int mode = host()->getDEBUGMODE();
  // The other bits of the mode are kept. The old mode returns right after the controller is made,
  // because the host is shared with the other tests.
  host()->setDEBUGMODE(mode | 0x80000);
  OdDbUndoControllerPtr permanent = host()->newUndoController();
  host()->setDEBUGMODE(mode);
  ASSERT_NE(dynamic_cast<CXeUndoControllerImpl*>(permanent.get()), nullptr);
  EXPECT_TRUE(dynamic_cast<CXeUndoControllerImpl*>(permanent.get())->IsPermanentUndoEnabled());
  // Registered once: a second registration is refused.
  try {
    CJxUndoControllerImpl::rxInit();
    ADD_FAILURE() << "registered twice";
  } catch (const OdError& e) {
    // The code is compared as well, so that some other kit error does not pass for the refusal.
    EXPECT_EQ(e.code(), OdResult(313));
  }
}

// The reference-edit state record by its two flags: entering or leaving,
// moving the edit between the stacks or not; the inverse record puts
// everything back, and the record after it does it again.
struct StateCase {
  const char* name;
  // Both go into the record as they are. With keep true the entry stays on its stack; with keep
  // false it moves between the two stacks.
  bool direction, keep;
  size_t editsBefore, undoneBefore;   // entries on the stacks at first
  bool entering;
  size_t editsAfter, undoneAfter;
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

// An edit is entered exactly when direction and keep differ: true/false and false/true enter,
// false/false and true/true leave. The first row starts with 0 edits and 1 undone; undo makes that
// 1 and 0, redo 0 and 1 again.
const StateCase kStates[] = {
  {"BackFromTheUndoneStack", true, false, 0, 1, true, 1, 0},
  {"LeavesOntoTheUndoneStack", false, false, 1, 0, false, 0, 1},
  {"EntersInPlace", false, true, 1, 0, true, 1, 0},
  {"LeavesInPlace", true, true, 1, 0, false, 1, 0},
};

class UndoRefEditState : public UndoReplay, public ::testing::WithParamInterface<StateCase> {};

TEST_P(UndoRefEditState, EntersOrLeavesAndTheOppositeStepReturns)
{
  const StateCase& p = GetParam();
  for (size_t i = 0; i < p.editsBefore; ++i)
    edits->entries.push_back(Entry{"edit", {}, OdGeVector3d()});
  for (size_t i = 0; i < p.undoneBefore; ++i)
    undone->entries.push_back(Entry{"undone", {}, OdGeVector3d()});
  // Leaving clears the names, so they have to be set first. They must match the strings in
  // stateRecord, from which the redo brings them back.
  if (!p.entering) {
    edits->refEditName = CJxString(L"XREF1");
    edits->blockEditName = CJxString(L"BLOCK1");
  }
  // Two different ids, so that the comparison with shownIds also checks their order.
  const std::vector<OdDbObjectId> ids = {db->getModelSpaceId(), db->getPaperSpaceId()};
  stateRecord(p.direction, p.keep, 2, ids);

  db->undo();
  EXPECT_EQ(names(), p.entering ? "XREF1/BLOCK1" : "/");
  EXPECT_EQ(edits->entries.size(), p.editsAfter);
  EXPECT_EQ(undone->entries.size(), p.undoneAfter);
  ASSERT_EQ(target.shown, std::vector<bool>{p.entering});
  EXPECT_EQ(target.shownIds, ids);
  EXPECT_EQ(target.shownBlock, db->getModelSpaceId());

  ASSERT_TRUE(db->hasRedo());
  db->redo();
  EXPECT_EQ(names(), p.entering ? "/" : "XREF1/BLOCK1");
  EXPECT_EQ(edits->entries.size(), p.editsBefore);
  EXPECT_EQ(undone->entries.size(), p.undoneBefore);
  // The outer parentheses keep the comma within the braces from splitting the macro's arguments.
  EXPECT_EQ(target.shown, (std::vector<bool>{p.entering, !p.entering}));

  db->undo();
  EXPECT_EQ(edits->entries.size(), p.editsAfter);
  EXPECT_EQ(undone->entries.size(), p.undoneAfter);
  EXPECT_TRUE(g_warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(Flags, UndoRefEditState, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

// Records whose needs are not met: skipped with one log line, nothing
// changed, nothing for the opposite step.
struct SkipCase {
  const char* name;
  // Runs before the stack sizes are noted, so the entries it adds count as the starting state.
  std::function<void(UndoReplay&)> arrange;
  std::function<void(UndoReplay&)> record;
};
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class UndoRefEditSkipped : public UndoReplay, public ::testing::WithParamInterface<SkipCase> {};

const SkipCase kSkips[] = {
  {"ANegativeCount", [](UndoReplay&) {},
   [](UndoReplay& t) {
     // No ids follow the count, so the replay has to refuse -1 before it tries to read any.
     t.stateRecord(false, true, -1, {});
   }},
  {"NothingToBringBack", [](UndoReplay&) {},
   [](UndoReplay& t) { t.stateRecord(true, false, 0, {}); }},
  {"NothingToLeave", [](UndoReplay&) {},
   [](UndoReplay& t) { t.stateRecord(false, false, 0, {}); }},
  {"AnXrefBlockThatDoesNotOpen",
   [](UndoReplay& t) {
     auto& s = t;
     s.target.blockOpens = false;
     // With an edit on the stack and keep true, the block that does not open is the one thing left
     // to stop the replay.
     s.edits->entries.push_back(Entry{"edit", {}, OdGeVector3d()});
   },
   [](UndoReplay& t) { t.stateRecord(false, true, 0, {}); }},
  {"NoSettingsToReach",
   [](UndoReplay& t) {
     CJxDatabaseImpl::SetRefEditUndoTarget(nullptr);
     // The entry to bring back is there, so it is the missing target that stops this record.
     t.undone->entries.push_back(Entry{"undone", {}, OdGeVector3d()});
   },
   [](UndoReplay& t) { t.stateRecord(true, false, 0, {}); }},
  {"AWorkingSetWithNoEdit", [](UndoReplay&) {},
   [](UndoReplay& t) {
     auto& s = t;
     // The record itself is well formed, with a count of 1 and one id; what it lacks is an edit on
     // the stack to take the id.
     s.recordStep(CJxDatabaseImpl::kUndoRefEditWorkingSet, [&](OdDbDwgFiler* f) {
       f->wrBool(false);
       f->wrInt32(1);
       f->wrSoftPointerId(s.db->getModelSpaceId());
     });
   }},
  {"AWorkingSetCountBelowZero",
   [](UndoReplay& t) { t.edits->entries.push_back(Entry{"edit", {}, OdGeVector3d()}); },
   [](UndoReplay& t) {
     // Here an edit is present, so the count of -3 alone is at fault.
     t.recordStep(CJxDatabaseImpl::kUndoRefEditWorkingSet, [](OdDbDwgFiler* f) {
       f->wrBool(false);
       f->wrInt32(-3);
     });
   }},
  {"ATranslationWithNoEdit", [](UndoReplay&) {},
   [](UndoReplay& t) {
     t.recordStep(CJxDatabaseImpl::kUndoRefEditTranslation,
                                                    [](OdDbDwgFiler* f) { f->wrVector3d(OdGeVector3d(1, 2, 3)); });
   }},
};

TEST_P(UndoRefEditSkipped, WithOneLogLineAndNothingChanged)
{
  // The order matters: arrange, note the sizes, write the record, undo. For the block that does
  // not open, e is 1 and u is 0 and both must stay so.
  GetParam().arrange(*this);
  const size_t e = edits->entries.size(), u = undone->entries.size();
  GetParam().record(*this);
  db->undo();
  EXPECT_EQ(g_warnings.size(), 1u);
  EXPECT_EQ(edits->entries.size(), e);
  EXPECT_EQ(undone->entries.size(), u);
  EXPECT_EQ(names(), "/");
  EXPECT_TRUE(target.shown.empty());
  // A skipped record writes no inverse, so the undone step leaves nothing to redo.
  EXPECT_FALSE(db->hasRedo());
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoRefEditSkipped, ::testing::ValuesIn(kSkips),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoReplay, AWorkingSetRecordAddsAndItsInverseRemoves)
{
  edits->entries.push_back(Entry{"edit", {}, OdGeVector3d()});
  const OdDbObjectId a = db->getModelSpaceId(), b = db->getPaperSpaceId();
  recordStep(CJxDatabaseImpl::kUndoRefEditWorkingSet, [&](OdDbDwgFiler* f) {
    // False makes the undo add the ids; the inverse then removes the same ids on redo.
    f->wrBool(false);
    f->wrInt32(2);
    f->wrSoftPointerId(a);
    f->wrSoftPointerId(b);
  });
  db->undo();
  EXPECT_EQ(edits->entries.back().workingSet, (std::vector<OdDbObjectId>{a, b}));
  db->redo();
  EXPECT_TRUE(edits->entries.back().workingSet.empty());
  db->undo();
  EXPECT_EQ(edits->entries.back().workingSet.size(), 2u);
  // A count of 0 changes nothing and still has its opposite step.
  recordStep(CJxDatabaseImpl::kUndoRefEditWorkingSet, [](OdDbDwgFiler* f) {
    // True asks for removal, yet with a count of 0 both ids from above stay in the set.
    f->wrBool(true);
    f->wrInt32(0);
  });
  db->undo();
  EXPECT_EQ(edits->entries.back().workingSet.size(), 2u);
  EXPECT_TRUE(db->hasRedo());
  EXPECT_TRUE(g_warnings.empty());
}

TEST_F(UndoReplay, ATranslationRecordAndItsInverseLeaveTheTranslationAsItWas)
{
  // Starts at (5, 0, 0), unlike the (1, 2, 3) in the record. The replay swaps the two: undo puts
  // in the recorded vector and the inverse carries the one it replaced, so redo returns to (5, 0,
  // 0).
  edits->entries.push_back(Entry{"edit", {}, OdGeVector3d(5, 0, 0)});
  recordStep(CJxDatabaseImpl::kUndoRefEditTranslation, [](OdDbDwgFiler* f) { f->wrVector3d(OdGeVector3d(1, 2, 3)); });
  db->undo();
  EXPECT_TRUE(edits->entries.back().translation.isEqualTo(OdGeVector3d(1, 2, 3)));
  db->redo();
  EXPECT_TRUE(edits->entries.back().translation.isEqualTo(OdGeVector3d(5, 0, 0)));
  db->undo();
  EXPECT_TRUE(edits->entries.back().translation.isEqualTo(OdGeVector3d(1, 2, 3)));
}

} // namespace
