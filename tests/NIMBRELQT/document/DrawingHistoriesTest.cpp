// The per-drawing states commands keep between runs, on drawings of the
// application: the previous coordinate systems, one stack per space, and
// the reference-edit state with its undo copy, entered and left in the
// order the edit commands and the undo replay keep.
#include "DocumentTestSupport.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxRefEditHistoryImpl.h"
#include "CJxRefEditUndoTargetImpl.h"
#include "CJxUCSHistory.h"
#include <CJxDatabaseHistory.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdDbUCSTable.h>
#include <OdDbUCSTableRecord.h>
#include <functional>
#include <vector>

namespace {

CJxDocumentManagerImpl& manager() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

class DrawingHistories : public ::testing::Test {
protected:
  void SetUp() override
  {
    document = manager().NewDocument(CJxString(), 0, OdString(), CJxString());
    ASSERT_NE(document, nullptr);
    db = document->GetJxDatabase();
    ASSERT_NE(db->GetDatabaseHistory(), nullptr);
  }
  void TearDown() override { manager().Destroy(); }
  CJxUCSHistory* ucs() { return dynamic_cast<CJxUCSHistory*>(db->GetDatabaseHistory()->Get(CJxString(L"CCS"))); }
  CJxRefEditHistoryImpl* refedit(const wchar_t* name = L"REFEDIT")
  {
    return dynamic_cast<CJxRefEditHistoryImpl*>(db->GetDatabaseHistory()->Get(CJxString(name)));
  }
  OdDbObjectId addLine()
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 1, 0));
    return space->appendOdDbEntity(line);
  }
  CJxDocument* document = nullptr;
  CJxDatabase* db = nullptr;
};

CJxCCSInfo at(double x) { return CJxCCSInfo(OdGePoint3d(x, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0)); }

// --- UCS history: the steps of a case and what each space's stack holds.
struct UcsStep {
  char space;   // 'M' model tab, 'L' the layout, ' ' stays
  char op;      // 'u' push, 'p' pop
  double x;     // the origin pushed
};
struct UcsCase {
  const char* name;
  std::vector<UcsStep> steps;
  unsigned modelDepth, layoutDepth;
  double modelTop, layoutTop;   // the tops' origins (-1: empty)
};
void PrintTo(const UcsCase& c, std::ostream* os) { *os << c.name; }

const UcsCase kUcsCases[] = {
  {"TheSameTwiceIsOne", {{'M', 'u', 1}, {' ', 'u', 1}}, 1, 0, 1, -1},
  {"DifferentOnesStack", {{'M', 'u', 1}, {' ', 'u', 2}, {' ', 'u', 1}}, 3, 0, 1, -1},
  {"ALayoutsAreNotSeenFromModelSpace", {{'L', 'u', 5}, {'M', 'u', 1}}, 1, 1, 1, 5},
  {"PopTakesTheCurrentSpacesTop", {{'M', 'u', 1}, {'L', 'u', 5}, {' ', 'u', 6}, {'M', 'p', 0}}, 0, 2, -1, 6},
  {"PopOfAnEmptyStackDoesNothing", {{'L', 'p', 0}, {'M', 'u', 2}}, 1, 0, 2, -1},
};

class UcsHistoryCases : public DrawingHistories, public ::testing::WithParamInterface<UcsCase> {};

TEST_P(UcsHistoryCases, EachSpaceKeepsItsOwnStack)
{
  CJxUCSHistory* history = ucs();
  ASSERT_NE(history, nullptr);
  for (const UcsStep& s : GetParam().steps) {
    if (s.space == 'M')
      db->setTILEMODE(true);
    else if (s.space == 'L')
      db->setTILEMODE(false);
    if (s.op == 'u')
      history->Push(at(s.x));
    else
      history->Pop();
  }
  auto topX = [&]() { return history->Top() ? history->Top()->GetOrigin().x : -1.0; };
  db->setTILEMODE(true);
  EXPECT_TRUE(CJxUCSHistory::IsModelModeActive(db));
  EXPECT_EQ(history->GetStackDepth(), GetParam().modelDepth);
  EXPECT_EQ(history->IsEmpty(), GetParam().modelDepth == 0);
  EXPECT_DOUBLE_EQ(topX(), GetParam().modelTop);
  db->setTILEMODE(false);
  EXPECT_FALSE(CJxUCSHistory::IsModelModeActive(db));
  EXPECT_EQ(history->GetStackDepth(), GetParam().layoutDepth);
  EXPECT_DOUBLE_EQ(topX(), GetParam().layoutTop);
}

INSTANTIATE_TEST_SUITE_P(Steps, UcsHistoryCases, ::testing::ValuesIn(kUcsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingHistories, AHundredDifferentSystemsAreAllKept)
{
  for (int i = 0; i < 100; ++i)
    ucs()->Push(at(i));
  EXPECT_EQ(ucs()->GetStackDepth(), 100u);
}

TEST_F(DrawingHistories, ATopNamingAnErasedUcsIsMadeUnnamedBeforeItIsUsed)
{
  OdDbUCSTablePtr table = OdDbUCSTable::cast(db->getUCSTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::createObject();
  record->setName(L"Front");
  const OdDbObjectId named = table->add(record);
  record.release();
  table.release();
  CJxCCSInfo front = at(3);
  front.SetNamedCCS(named);
  ucs()->Push(at(1));
  ucs()->Push(front);
  ASSERT_EQ(ucs()->Top()->GetNamedCCS(), named);
  named.safeOpenObject(OdDb::kForWrite)->erase();
  const CJxCCSInfo* top = ucs()->Top();
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->GetNamedCCS().isNull());
  EXPECT_DOUBLE_EQ(top->GetOrigin().x, 3);
  // The unnamed system equal to it is not pushed again.
  ucs()->Push(at(3));
  EXPECT_EQ(ucs()->GetStackDepth(), 2u);
}

// --- reference-edit state: an edit entered and left, a step at a time, in
// the order of the edit commands (push, then name; unname, then pop) and
// of the undo replay (taking back: unname, copy to the undo stack, pop;
// bringing back: copy from the undo stack, pop it, name).
enum RefOp { PushEdit, NameRef, NameBlock, UnnameRef, UnnameBlock, PopEdit, TakeBack, BringBack, DrawLine };
struct RefCase {
  const char* name;
  std::vector<RefOp> steps;
  unsigned depth, undoDepth;
  const wchar_t* refName;
  int locked;            // the top's lock: 1, 0, or -1 with no top
  size_t objects;        // lines the top's working set holds
};
void PrintTo(const RefCase& c, std::ostream* os) { *os << c.name; }

const RefCase kRefCases[] = {
  {"NamingWithoutSettingsLocksNothing", {NameRef}, 0, 0, L"Door", -1, 0},
  {"EnteredLocksTheReference", {PushEdit, NameRef}, 1, 0, L"Door", 1, 0},
  {"LeftUnlocksAndPops", {PushEdit, NameRef, UnnameRef, PopEdit}, 0, 0, L"", -1, 0},
  {"UnnamingKeepsTheSettingsUnlocked", {PushEdit, NameRef, UnnameRef}, 1, 0, L"", 0, 0},
  {"ClearingTheBlockNameUnlocks", {PushEdit, NameBlock, UnnameBlock}, 1, 0, L"", 0, 0},
  {"LinesDrawnDuringTheEditJoinIt", {PushEdit, NameRef, DrawLine, DrawLine}, 1, 0, L"Door", 1, 2},
  {"LinesDrawnBeforeTheNameDoNot", {PushEdit, DrawLine, NameRef}, 1, 0, L"Door", 1, 0},
  {"ABlockEditAloneHearsNothing", {PushEdit, NameBlock, DrawLine}, 1, 0, L"", 1, 0},
  {"UndoTakesTheEditBack", {PushEdit, NameRef, DrawLine, TakeBack}, 0, 1, L"", -1, 0},
  {"RedoBringsItBackWithItsObjects", {PushEdit, NameRef, DrawLine, TakeBack, BringBack}, 1, 0, L"Door", 1, 1},
  // Leaving the inner edit unlocks it alone: the outer keeps its lock, and
  // the line drawn went to the inner edit only.
  {"TwoEditsNest", {PushEdit, NameRef, PushEdit, NameRef, DrawLine, UnnameRef, PopEdit}, 1, 0, L"", 1, 0},
};

class RefEditCases : public DrawingHistories, public ::testing::WithParamInterface<RefCase> {};

TEST_P(RefEditCases, EnterAndLeavePairs)
{
  CJxRefEditHistoryImpl* edit = refedit();
  CJxRefEditHistoryImpl* undo = refedit(L"REFEDITUNDO");
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(edit->GetDatabase(), db);
  EXPECT_EQ(undo->GetDatabase(), nullptr);
  const CJxString door(L"Door");
  for (RefOp op : GetParam().steps) {
    switch (op) {
    case PushEdit: edit->Push(CJxRefEditSettings()); break;
    case NameRef: edit->SetREFEDITNAME(door); break;
    case NameBlock: edit->SetBEDITNAME(door); break;
    case UnnameRef: edit->SetREFEDITNAME(CJxString()); break;
    case UnnameBlock: edit->SetBEDITNAME(CJxString()); break;
    case PopEdit: edit->Pop(); break;
    case TakeBack:
      edit->SetREFEDITNAME(CJxString());
      edit->SetBEDITNAME(CJxString());
      undo->Push(*edit->Top());
      edit->Pop();
      break;
    case BringBack:
      edit->Push(*undo->Top());
      undo->Pop();
      edit->SetREFEDITNAME(door);
      break;
    case DrawLine: addLine(); break;
    }
  }
  EXPECT_EQ(edit->GetStackDepth(), GetParam().depth);
  EXPECT_EQ(undo->GetStackDepth(), GetParam().undoDepth);
  EXPECT_EQ(edit->GetREFEDITNAME().str(), std::wstring(GetParam().refName));
  CJxRefEditSettings* top = edit->Top();
  EXPECT_EQ(top ? int(top->IsXRefLocked()) : -1, GetParam().locked);
  EXPECT_EQ(top ? top->GetObjects().size() : 0u, GetParam().objects);
  // The document's own test follows the name.
  auto* impl = dynamic_cast<CJxDocumentImpl*>(document);
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(impl->IsRefeditActive(), !edit->GetREFEDITNAME().empty());
  // The undo copy watches nothing: its top took in no line drawn after.
  if (CJxRefEditSettings* kept = undo->Top()) {
    const size_t before = kept->GetObjects().size();
    addLine();
    EXPECT_EQ(kept->GetObjects().size(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, RefEditCases, ::testing::ValuesIn(kRefCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingHistories, AnEditFollowsItsObjectsErasedBackAndChanged)
{
  CJxRefEditHistoryImpl* edit = refedit();
  edit->Push(CJxRefEditSettings());
  edit->SetREFEDITNAME(CJxString(L"Door"));
  const OdDbObjectId line = addLine();
  ASSERT_TRUE(edit->Top()->IsMember(line));
  OdDbLinePtr(OdDbLine::cast(line.safeOpenObject(OdDb::kForWrite).get()))->setStartPoint(OdGePoint3d(2, 0, 0));
  EXPECT_EQ(edit->Top()->GetModified().count(line), 1u);
  line.safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_FALSE(edit->Top()->IsMember(line));
  EXPECT_EQ(edit->Top()->GetErased().count(line), 1u);
  line.openObject(OdDb::kForWrite, true)->erase(false);
  EXPECT_TRUE(edit->Top()->IsMember(line));
}

// What the undo replay of reference edits does through the application's
// target: the edit moves between the two histories as a copy, its working
// set and base translation change on the entry on top, and an entry whose
// block does not open names no block.
TEST_F(DrawingHistories, TheUndoReplayMovesAndChangesTheHistoriesEntries)
{
  CJxRefEditHistoryImpl* edits = refedit();
  CJxRefEditHistoryImpl* undone = refedit(L"REFEDITUNDO");
  ASSERT_NE(undone, nullptr);
  CJxRefEditUndoTargetImpl target;
  OdDbObjectId block;
  EXPECT_FALSE(target.EditedBlock(edits, CJxString(L"Door"), block)) << "no entry";
  edits->Push(CJxRefEditSettings(OdDbObjectId(), db->getModelSpaceId()));
  ASSERT_TRUE(target.EditedBlock(edits, CJxString(L"Door"), block));
  EXPECT_EQ(block, db->getModelSpaceId());

  const OdDbObjectId line = addLine();
  target.AddToWorkingSet(edits, line);
  target.SetBaseTranslation(edits, OdGeVector3d(1, 2, 3));
  EXPECT_TRUE(edits->Top()->IsMember(line));
  EXPECT_EQ(target.BaseTranslation(edits), OdGeVector3d(1, 2, 3));

  target.MoveTop(edits, undone);
  EXPECT_TRUE(edits->IsEmpty());
  ASSERT_EQ(undone->GetStackDepth(), 1u);
  EXPECT_TRUE(undone->Top()->IsMember(line)) << "moved whole";
  EXPECT_EQ(target.BaseTranslation(undone), OdGeVector3d(1, 2, 3));
  target.RemoveFromWorkingSet(undone, line);
  EXPECT_FALSE(undone->Top()->IsMember(line));
  target.MoveTop(edits, undone);  // from an empty history: nothing moves
  EXPECT_EQ(undone->GetStackDepth(), 1u);

  undone->Push(CJxRefEditSettings(OdDbObjectId(), OdDbObjectId()));
  EXPECT_FALSE(target.EditedBlock(undone, CJxString(L"Door"), block)) << "a block that does not open";
}

} // namespace
