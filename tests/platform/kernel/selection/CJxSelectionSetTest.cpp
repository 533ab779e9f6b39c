// The kernel's selection set without a drawing: members in the order they
// came, each once; the records of the selection steps with their points;
// what the reactors hear; and the id set under the members against a
// reference set over many random operations.
#include <CJxIdSet.h>
#include <CJxSelectionSet.h>
#include <CJxSelectionSetReactor.h>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>

namespace {

// Ids of no drawing: the set never opens them.
OdDbObjectId fake(int n) { return OdDbObjectId(reinterpret_cast<OdDbStub*>(std::uintptr_t(16 * n))); }

struct Heard : CJxSelectionSetReactor {
  std::string log;
  void OnSelectionStarted(const CJxSelectionData* d) override { log += d ? "S" : "s"; }
  void OnSelectionEnded() override { log += "E"; }
  void OnObjectAppended(const OdDbObjectId&) override { log += "+"; }
  void OnObjectRemoved(const OdDbObjectId&) override { log += "-"; }
  void OnClearStarted() override { log += "["; }
  void OnClearEnded() override { log += "]"; }
};

TEST(SelectionSet, MembersRecordsAndReactors)
{
  OdStaticRxObject<Heard> heard;
  CJxSelectionSet set;
  set.AddReactor(&heard);
  set.AddReactor(&heard);
  EXPECT_TRUE(set.Add(fake(1)));
  EXPECT_FALSE(set.Add(fake(1)));
  EXPECT_FALSE(set.Add(OdDbObjectId()));
  EXPECT_TRUE(set.Add(fake(2)));
  EXPECT_EQ(set.GetLength(), 2);
  EXPECT_EQ(set.GetId(0), fake(1));
  EXPECT_EQ(set.GetId(5), OdDbObjectId());
  // Steps that changed nothing and had no points leave no record.
  EXPECT_EQ(set.GetRecordCount(), 2);
  EXPECT_TRUE(set.Remove(fake(1)));
  EXPECT_FALSE(set.Remove(fake(1)));
  EXPECT_TRUE(set.GetRecord(2)->IsRemoval());
  // A step given points keeps them even when it took nothing in.
  OdArray<OdGePoint3d> pick;
  pick.append(OdGePoint3d(1, 2, 0));
  set.BeginSelection(CJxSelectionData(CJxSelectionData::kPoint, pick));
  set.EndSelection();
  EXPECT_EQ(set.GetRecordCount(), 4);
  ASSERT_EQ(set.GetPickPoints().size(), 1u);
  EXPECT_EQ(set.GetPickPoints()[0], OdGePoint3d(1, 2, 0));
  int walked = 0;
  for (CJxSelectionSetIterator it = set.CreateIterator(); !it.Done(); it.Next())
    walked += it.GetSelectionData() != nullptr;
  EXPECT_EQ(walked, 4);
  // The ids given replace the members in their order; repeats and nulls go.
  OdArray<OdDbObjectId> ids;
  for (int n : {3, 2, 3, 0, 4})
    ids.append(n ? fake(n) : OdDbObjectId());
  set.SetIdArray(ids);
  ASSERT_EQ(set.GetLength(), 3);
  EXPECT_EQ(set.GetId(0), fake(3));
  EXPECT_EQ(set.GetId(1), fake(2));
  EXPECT_EQ(set.GetId(2), fake(4));
  EXPECT_EQ(set.RemoveIf([](const OdDbObjectId& id) { return id == fake(2); }), 1);
  EXPECT_FALSE(set.IsMember(fake(2)));
  set.Clear();
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_EQ(set.GetRecordCount(), 0);
  // Every operation is a step the reactors hear begin and end, even one
  // that changes nothing; RemoveIf takes out at once, without a step.
  EXPECT_EQ(heard.log, "S+E" "SE" "SE" "S+E" "S-E" "SE" "S++E" "-" "[--]");
  set.RemoveReactor(&heard);
  EXPECT_FALSE(set.HasReactor(&heard));
}

TEST(SelectionSet, TheIdSetAgreesWithAReferenceSetOverRandomOperations)
{
  std::mt19937 random(18);
  CJxIdSet ids;
  std::set<const void*> reference;
  for (int step = 0; step < 200000; ++step) {
    const int n = int(random() % 3000) + 1;
    const OdDbObjectId id = fake(n);
    const void* key = static_cast<OdDbStub*>(id);
    switch (random() % 5) {
    case 0:
    case 1:
      ASSERT_EQ(ids.insert(id), reference.insert(key).second) << step;
      break;
    case 2:
      ASSERT_EQ(ids.erase(id), reference.erase(key)) << step;
      break;
    case 3:
      ASSERT_EQ(ids.count(id), reference.count(key)) << step;
      break;
    default:
      if (random() % 5000 == 0) {
        ids.clear();
        reference.clear();
      } else if (random() % 1000 == 0) {
        ids.reserve(reference.size() * 3);
      }
    }
    ASSERT_EQ(ids.size(), reference.size()) << step;
  }
  EXPECT_FALSE(ids.insert(OdDbObjectId()));
  EXPECT_EQ(ids.count(OdDbObjectId()), 0u);
}

} // namespace
