// Named selection sets through the host interface of a real document: the
// holders of a set and the free that destroys it, new sets, entities that
// may join a set and those that may not, the set's document, moving every
// member, and the pick-first set read back.
#include "HostTestSupport.h"
#include "CJxAPIImpl.h"
#include "CJxDatabaseImpl.h"
#include "CJxMainSelectionSet.h"
#include "CKRTSelectionSets.h"
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>

using namespace JxHostTest;

namespace {

class HostSelectionSet : public ::testing::Test {
protected:
  void SetUp() override
  {
    doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    db = doc->GetJxDatabaseImpl();
    api = doc->GetKRTWrapper();
  }
  void TearDown() override { Manager().Destroy(); }

  // A line appended to the block (model space by default); its name.
  void addLine(krt_name out, double x, OdDbObjectId block = OdDbObjectId())
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(
      (block.isNull() ? db->getModelSpaceId() : block).safeOpenObject(OdDb::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db);
    line->setStartPoint(OdGePoint3d(x, 0, 0));
    line->setEndPoint(OdGePoint3d(x, 1, 0));
    CJxAPI::GetADSName(space->appendOdDbEntity(line), out);
  }
  int errnoValue() const { return dynamic_cast<CJxAPIImpl*>(api)->GetERRNO(); }
  int length(const krt_name ss)
  {
    int n = -1;
    return api->krt_sslength(ss, &n) == 5100 ? n : -1;
  }

  CJxDocumentImpl* doc = nullptr;
  CJxDatabaseImpl* db = nullptr;
  CKRTWrapper* api = nullptr;
};

} // namespace

TEST_F(HostSelectionSet, AFreeDestroysASetByItsUseCount)
{
  krt_name line;
  addLine(line, 0);
  // incs: how many krti_ssinc before the frees; destroyedBy: the free that
  // destroys the set. A set enters with count 0 and a count of 1 or less
  // goes at the next free, so one inc changes nothing; from 2 on the n-th
  // free destroys it.
  const struct {
    int incs, destroyedBy;
  } rows[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}};
  for (const auto& row : rows) {
    krt_name ss;
    ASSERT_EQ(api->krt_ssgetW(L"X", nullptr, nullptr, nullptr, ss), 5100);
    for (int i = 0; i < row.incs; ++i)
      EXPECT_EQ(api->krti_ssinc(ss), 5100);
    for (int free = 1; free <= row.destroyedBy; ++free) {
      EXPECT_EQ(length(ss), 1) << row.incs << " incs, before free " << free;
      EXPECT_EQ(api->krt_ssfree(ss), 5100);
    }
    EXPECT_EQ(length(ss), -1) << row.incs << " incs";
    EXPECT_EQ(errnoValue(), 2);
    EXPECT_EQ(api->krt_ssfree(ss), -5001);
  }
  EXPECT_EQ(api->GetKRTSelectionSets()->GetSSCount(), 0u);
}

TEST_F(HostSelectionSet, EntitiesJoinASetOnlyFromTheCurrentSpace)
{
  krt_name inSpace, inBlock;
  addLine(inSpace, 0);
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"PART");
  const OdDbObjectId blockId = blocks->add(block);
  blocks.release();
  block.release();
  addLine(inBlock, 5, blockId);

  krt_name fresh;
  ASSERT_EQ(api->krt_ssadd(nullptr, nullptr, fresh), 5100);
  EXPECT_EQ(length(fresh), 0) << "a new set is in the table, empty";
  krt_name same;
  EXPECT_EQ(api->krt_ssadd(inSpace, fresh, same), 5100);
  EXPECT_EQ(same[0], fresh[0]);
  EXPECT_EQ(same[1], fresh[1]);
  EXPECT_EQ(length(fresh), 1);
  EXPECT_EQ(api->krt_ssadd(inBlock, fresh, same), -5001) << "an entity of a block definition";
  EXPECT_EQ(length(fresh), 1);
  const krt_name notAnEntity = {1, 2};
  EXPECT_EQ(api->krt_ssadd(notAnEntity, fresh, same), -5001);
  EXPECT_EQ(errnoValue(), 2);
  const krt_name null = {0, 0};
  EXPECT_EQ(api->krt_ssadd(inSpace, null, same), -5001);

  EXPECT_EQ(api->krt_ssmemb(inSpace, fresh), 5100);
  EXPECT_EQ(api->krt_ssmemb(inBlock, fresh), -5001);
  EXPECT_EQ(errnoValue(), 2);
  EXPECT_EQ(api->krt_selcheck(inSpace), 5100);
  EXPECT_EQ(api->krt_selcheck(notAnEntity), -5001);
  EXPECT_EQ(errnoValue(), 2);

  int number = 0;
  EXPECT_EQ(api->krt_ssdbnr(null, &number), -5001);
  EXPECT_EQ(errnoValue(), 2);
  EXPECT_EQ(number, -1);
  EXPECT_EQ(api->krt_ssdbnr(fresh, &number), 5100);
  EXPECT_EQ(number, doc->GetJxNumber());

  krt_resbufW* described = nullptr;
  ASSERT_EQ(api->krt_ssnamexW(&described, fresh, 0, 0), 5100);
  int enames = 0;
  for (const krt_resbufW* rb = described; rb; rb = rb->rbnext)
    if (rb->restype == 5006) {
      ++enames;
      EXPECT_EQ(rb->resval.rlname[1], inSpace[1]);
    }
  EXPECT_EQ(enames, 1);
  api->krt_relrbW(described);
  EXPECT_EQ(api->krt_ssnamexW(&described, fresh, 1, 0), -5001);
  EXPECT_EQ(errnoValue(), 88);

  // Moving every member by a matrix.
  const double shift[4][4] = {{1, 0, 0, 3}, {0, 1, 0, 4}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  EXPECT_EQ(api->krt_xformss(fresh, shift), 5100);
  OdDbObjectId id;
  CJxAPI::GetObjectId(inSpace, id);
  EXPECT_EQ(OdDbLine::cast(id.safeOpenObject().get())->startPoint(), OdGePoint3d(3, 4, 0));

  EXPECT_EQ(api->krt_ssdel(inSpace, fresh), 5100);
  EXPECT_EQ(length(fresh), 0);
  EXPECT_EQ(api->krt_ssdel(inSpace, fresh), -5001);
  EXPECT_EQ(errnoValue(), 2);
}

TEST_F(HostSelectionSet, ThePickFirstSetIsReadBackAsANewNamedSet)
{
  krt_resbufW* gripped = nullptr;
  krt_resbufW* picked = nullptr;
  EXPECT_EQ(api->krt_ssgetfirstW(&gripped, &picked), 5100);
  EXPECT_EQ(gripped, nullptr);
  EXPECT_EQ(picked, nullptr) << "an empty pick-first set gives no set";
  krt_name a, b, ss;
  addLine(a, 0);
  addLine(b, 1);
  ASSERT_EQ(api->krt_ssgetW(L"X", nullptr, nullptr, nullptr, ss), 5100);
  EXPECT_EQ(api->krt_sssetfirst(ss, nullptr), 5100);
  EXPECT_EQ(doc->GetJxMainSelectionSet()->GetLength(), 2);
  ASSERT_EQ(api->krt_ssgetfirstW(&gripped, &picked), 5100);
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->restype, 5007);
  EXPECT_EQ(length(picked->resval.rlname), 2);
  EXPECT_NE(picked->resval.rlname[1], ss[1]) << "a set of its own";
  api->krt_relrbW(picked);
  const krt_name null = {0, 0};
  EXPECT_EQ(api->krt_sssetfirst(null, nullptr), 5100);
  EXPECT_EQ(doc->GetJxMainSelectionSet()->GetLength(), 0);
}

TEST_F(HostSelectionSet, RemoveErasesTheMembersBeyondUndoAndKeepsTheSetNamed)
{
  krt_name lines[3], ss;
  for (int i = 0; i < 3; ++i)
    addLine(lines[i], i);
  ASSERT_EQ(api->krt_ssadd(lines[0], nullptr, ss), 5100);
  for (int i = 1; i < 3; ++i)
    ASSERT_EQ(api->krt_ssadd(lines[i], ss, ss), 5100);
  ASSERT_EQ(api->krt_remove(ss), 5100);
  auto erased = [&](const krt_name name) {
    OdDbObjectId id;
    CJxAPI::GetObjectId(name, id);
    return id.isErased();
  };
  for (const krt_name& l : lines)
    EXPECT_TRUE(erased(l));
  EXPECT_EQ(length(ss), 0);
  // The undo history goes with them: nothing brings them back.
  EXPECT_FALSE(db->hasUndo());
  // A name of no set answers -5001 with ERRNO 2.
  const krt_name none = {0, 0};
  EXPECT_EQ(api->krt_remove(none), -5001);
  EXPECT_EQ(errnoValue(), 2);
}
