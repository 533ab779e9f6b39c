// Object depots and the depot manager: ids, ownership of the objects, and
// depots that belong to one connection.
#include "ScriptServerTestKit.h"
#include "jsDepotManager.h"
#include "jsIdSequence.h"
#include "jsObjectDepot.h"
#include "jsObjectKeeper.h"
#include <QSet>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <unordered_set>
#include <vector>

namespace {

TEST(jsDepot, IdsArePositiveRandomAndNeverHandedOutTwice)
{
  jsDepotManager manager;
  QSet<int> depotIds;
  QSet<int> objectIds;
  QList<int> order;
  for (int i = 0; i < 200; ++i) {
    const int id = manager.createDepot();
    ASSERT_GT(id, 0);
    EXPECT_FALSE(depotIds.contains(id));
    depotIds.insert(id);
    order.append(id);
    jsObjectDepot* depot = manager.getDepot(id);
    ASSERT_NE(depot, nullptr);
    for (int k = 0; k < 5; ++k) {
      const int oid = depot->addObject(new jsTest::Wrapper);
      ASSERT_GT(oid, 0);
      EXPECT_FALSE(objectIds.contains(oid));
      objectIds.insert(oid);
    }
    if (i % 2) {
      EXPECT_TRUE(manager.deleteDepot(id)); // released ids stay taken
    }
  }
  // Not handed out in counting order.
  int ascending = 0;
  for (int i = 1; i < order.size(); ++i)
    ascending += order[i] == order[i - 1] + 1;
  EXPECT_LT(ascending, 5);
}

TEST(jsDepot, DepotsOwnTheirObjects)
{
  const int before = jsTest::Wrapper::live;
  {
    jsDepotManager manager;
    const int a = manager.createDepot();
    const int b = manager.createDepot();
    jsObjectDepot* depot = manager.getDepot(a);
    const int one = depot->addObject(new jsTest::Wrapper);
    depot->addObject(new jsTest::Wrapper);
    manager.getDepot(b)->addObject(new jsTest::Wrapper);
    EXPECT_EQ(jsTest::Wrapper::live, before + 3);
    EXPECT_TRUE(depot->deleteObject(one));
    EXPECT_FALSE(depot->deleteObject(one));
    EXPECT_EQ(depot->getObject(one), nullptr);
    EXPECT_EQ(jsTest::Wrapper::live, before + 2);
    EXPECT_TRUE(manager.deleteDepot(a));
    EXPECT_FALSE(manager.deleteDepot(a));
    EXPECT_EQ(jsTest::Wrapper::live, before + 1);
    for (int id : {0, -1, 12345})
      EXPECT_FALSE(manager.deleteDepot(id) || manager.getDepot(id));
  }
  EXPECT_EQ(jsTest::Wrapper::live, before); // the manager's end deletes the rest
}

TEST(jsDepot, OnlyTheOpeningConnectionFindsADepot)
{
  const int before = jsTest::Wrapper::live;
  jsDepotManager manager;
  int mine = 0;
  {
    jsDepotManager::ConnectionScope scope(&manager, 7);
    mine = manager.createDepot();
    manager.getDepot(mine)->addObject(new jsTest::Wrapper);
    ASSERT_NE(manager.getDepot(mine), nullptr);
  }
  EXPECT_EQ(manager.connection(), 0u);
  EXPECT_EQ(manager.getDepot(mine), nullptr);
  {
    jsDepotManager::ConnectionScope scope(&manager, 8);
    EXPECT_EQ(manager.getDepot(mine), nullptr);
    EXPECT_FALSE(manager.deleteDepot(mine));
    manager.createDepot();
  }
  EXPECT_EQ(manager.depotCount(), 2);
  EXPECT_EQ(manager.deleteConnectionDepots(7), 1);
  EXPECT_EQ(manager.depotCount(), 1);
  EXPECT_EQ(jsTest::Wrapper::live, before);
}

// The sequence behind the ids: every id once, in range, in an order its
// key decides, and 0 for good once all are given.
TEST(jsIdSequence, GivesEveryIdOnceInAnOrderItsKeyDecides)
{
  const jsIdSequence::Key keys[] = {{1, 2, 3, 4}, {0, 0, 0, 0}, {0xffffffffu, 7, 0x80000000u, 12345}};
  std::vector<std::vector<int>> firsts;
  for (jsIdSequence::Key const& key : keys) {
    jsIdSequence ids(key, 0);
    std::unordered_set<int> seen;
    std::vector<int> first;
    int ascending = 0;
    int last = 0;
    for (int i = 0; i < 300000; ++i) {
      const int id = ids.next();
      ASSERT_GT(id, 0);
      ASSERT_TRUE(seen.insert(id).second) << "id " << id << " given twice";
      ascending += id == last + 1;
      last = id;
      if (i < 50)
        first.push_back(id);
    }
    EXPECT_LT(ascending, 5);
    firsts.push_back(first);
  }
  EXPECT_NE(firsts[0], firsts[1]);
  EXPECT_NE(firsts[0], firsts[2]);
  // Two sequences from the system's random source differ.
  jsIdSequence a;
  jsIdSequence b;
  std::vector<int> fromA, fromB;
  for (int i = 0; i < 8; ++i) {
    fromA.push_back(a.next());
    fromB.push_back(b.next());
  }
  EXPECT_NE(fromA, fromB);
}

TEST(jsIdSequence, EndsWithZeroOnceEveryIdIsGiven)
{
  const jsIdSequence::Key key = {9, 8, 7, 6};
  const quint32 last = 0x7fffffffu;
  jsIdSequence ids(key, last - 3);
  std::unordered_set<int> seen;
  for (int i = 0; i < 3; ++i) {
    const int id = ids.next();
    EXPECT_GT(id, 0);
    EXPECT_TRUE(seen.insert(id).second);
    EXPECT_EQ(id, ids.idAt(last - 2 + quint32(i)));
  }
  EXPECT_EQ(ids.next(), 0);
  EXPECT_EQ(ids.next(), 0);
  EXPECT_EQ(ids.issued(), last);
}

// Every id given leads back to its place; an id not given yet, or of no
// place, to none.
TEST(jsIdSequence, FindsThePlaceOfEveryIdItGave)
{
  const jsIdSequence::Key keys[] = {{1, 2, 3, 4}, {0xffffffffu, 7, 0x80000000u, 12345}};
  for (jsIdSequence::Key const& key : keys) {
    jsIdSequence ids(key, 0);
    std::vector<int> given;
    for (int i = 0; i < 100000; ++i)
      given.push_back(ids.next());
    for (size_t n = 0; n < given.size(); ++n)
      ASSERT_EQ(ids.indexOf(given[n]), quint32(n + 1)) << "id " << given[n];
    // The ids still to come are not found.
    jsIdSequence later(key, 100000);
    for (int i = 0; i < 1000; ++i)
      EXPECT_EQ(ids.indexOf(later.next()), 0u);
    for (int absent : {0, -1, -2147483647})
      EXPECT_EQ(ids.indexOf(absent), 0u);
  }
  // At the end of the range as well.
  const quint32 last = 0x7fffffffu;
  jsIdSequence end({9, 8, 7, 6}, last - 2);
  const int a = end.next(), b = end.next();
  EXPECT_EQ(end.indexOf(a), last - 1);
  EXPECT_EQ(end.indexOf(b), last);
}

// Many objects stored, found, released and stored again in a mixed order:
// the depot answers as a plain map of the same ids does.
TEST(jsDepot, ManyObjectsStoredAndReleasedInAnyOrderAreFoundAsInAMap)
{
  const int before = jsTest::Wrapper::live;
  {
    jsObjectDepot depot(1);
    std::map<int, vqObject*> expected;
    std::vector<int> ids;
    std::mt19937 random(31);
    for (int round = 0; round < 6; ++round) {
      depot.reserve(round == 2 ? 20000 : 0);
      for (int i = 0; i < 20000; ++i) {
        vqObject* object = new jsTest::Wrapper(vqLineType);
        const int id = depot.addObject(object);
        ASSERT_GT(id, 0);
        ASSERT_TRUE(expected.emplace(id, object).second);
        ids.push_back(id);
      }
      // Released at random: about two in three.
      std::shuffle(ids.begin(), ids.end(), random);
      const size_t keep = ids.size() / 3;
      for (size_t i = keep; i < ids.size(); ++i) {
        ASSERT_TRUE(depot.deleteObject(ids[i]));
        ASSERT_FALSE(depot.deleteObject(ids[i]));
        expected.erase(ids[i]);
      }
      ids.resize(keep);
      ASSERT_EQ(depot.count(), int(expected.size()));
      for (auto const& [id, object] : expected)
        ASSERT_EQ(depot.getObject(id), object) << "round " << round;
      for (int absent : {0, -1, 1, 0x7fffffff})
        if (!expected.count(absent))
          EXPECT_EQ(depot.getObject(absent), nullptr);
    }
    EXPECT_EQ(jsTest::Wrapper::live, before + int(expected.size()));
  }
  EXPECT_EQ(jsTest::Wrapper::live, before);
}

} // namespace

namespace {

// A keeper over the stand-in wrappers: a hold is the type id the wrapper
// had; an unfold makes a new wrapper of it, unless told to fail.
class CountingKeeper : public jsObjectKeeper
{
public:
  void* fold(vqObject* wrapper, int type) override
  {
    EXPECT_EQ(type, int(wrapper->getVqType()));
    if (type == vqLineType)
      return nullptr; // not foldable: kept as it is
    auto* hold = new int(type);
    delete wrapper;
    ++holds;
    return hold;
  }
  vqObject* unfold(void* hold, int type) override
  {
    if (failUnfold)
      return nullptr;
    EXPECT_EQ(*static_cast<int*>(hold), type);
    drop(hold);
    ++unfolds;
    return new jsTest::Wrapper(vqObjectType_e(type));
  }
  void drop(void* hold) override
  {
    delete static_cast<int*>(hold);
    --holds;
  }
  int holds = 0;
  int unfolds = 0;
  bool failUnfold = false;
};

class KeptDepot : public ::testing::Test
{
protected:
  void SetUp() override { jsObjectKeeper::set(&keeper); }
  void TearDown() override { jsObjectKeeper::set(nullptr); }
  CountingKeeper keeper;
};

TEST_F(KeptDepot, AListIsHeldFoldedUnfoldedOnceWhenNamedAndLetGoWithItsDepot)
{
  const int before = jsTest::Wrapper::live;
  {
    jsObjectDepot depot(1);
    std::vector<vqObject*> objects;
    for (vqObjectType_e type : {vqCircleType, vqLineType, vqCircleArcType, vqSimpleNoteType})
      objects.push_back(new jsTest::Wrapper(type));
    std::vector<int> ids(objects.size());
    std::vector<int> types;
    for (vqObject* object : objects)
      types.push_back(int(object->getVqType()));
    depot.addObjects(objects.data(), int(objects.size()), ids.data(), types.data());
    EXPECT_EQ(keeper.holds, 3);
    EXPECT_EQ(jsTest::Wrapper::live, before + 1); // the line, which would not fold
    EXPECT_EQ(depot.count(), 4);
    // A single object is kept as a wrapper.
    vqObject* single = new jsTest::Wrapper(vqCircleType);
    const int singleId = depot.addObject(single);
    EXPECT_EQ(depot.getObject(singleId), single);
    EXPECT_EQ(keeper.holds, 3);

    // Named: unfolded into a wrapper of its type, once; the same wrapper after.
    vqObject* arc = depot.getObject(ids[2]);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->getVqType(), vqCircleArcType);
    EXPECT_EQ(depot.getObject(ids[2]), arc);
    EXPECT_EQ(keeper.unfolds, 1);
    EXPECT_EQ(keeper.holds, 2);
    EXPECT_EQ(depot.getObject(ids[1])->getVqType(), vqLineType);

    // An unfold that fails gives nothing and keeps the hold.
    keeper.failUnfold = true;
    EXPECT_EQ(depot.getObject(ids[3]), nullptr);
    EXPECT_EQ(keeper.holds, 2);
    keeper.failUnfold = false;

    // Released folded: the hold goes, the id is no more.
    EXPECT_TRUE(depot.deleteObject(ids[0]));
    EXPECT_FALSE(depot.deleteObject(ids[0]));
    EXPECT_EQ(depot.getObject(ids[0]), nullptr);
    EXPECT_EQ(keeper.holds, 1);
    EXPECT_EQ(depot.count(), 4);
  }
  // The depot's end lets the last hold go and deletes the wrappers.
  EXPECT_EQ(keeper.holds, 0);
  EXPECT_EQ(jsTest::Wrapper::live, before);
}

// Lists of every size stored beside single objects and the ids of
// another depot, in parts as a reply stores them, then released at random
// and stored again: the depot answers as a plain map of the same ids does,
// and its end lets every object go.
TEST_F(KeptDepot, ListsBesideSingleObjectsAreFoundAndReleasedAsInAMap)
{
  const int before = jsTest::Wrapper::live;
  {
    jsObjectDepot depot(1);
    jsObjectDepot other(2);
    std::map<int, vqObject*> expected;   // wrappers, found as they are
    std::map<int, int> folded;           // holds, unfolded into their type
    std::vector<int> ids;
    std::mt19937 random(7);
    const int sizes[] = {1, 3, 256, 257, 5000, 20000};
    for (int round = 0; round < 4; ++round) {
      for (int size : sizes) {
        // A list of lines (kept as wrappers) and circles (folded), stored
        // in parts of 256 after one reserve, as a reply does.
        std::vector<vqObject*> objects;
        std::vector<int> types;
        for (int i = 0; i < size; ++i) {
          const vqObjectType_e type = (i + round) % 3 == 0 ? vqCircleType : vqLineType;
          objects.push_back(new jsTest::Wrapper(type));
          types.push_back(int(type));
        }
        std::vector<int> got(size_t(size), -1);
        depot.reserve(size);
        for (int at = 0; at < size; at += 256) {
          const int count = std::min(256, size - at);
          depot.addObjects(objects.data() + at, count, got.data() + at, types.data() + at);
        }
        for (int i = 0; i < size; ++i) {
          ASSERT_GT(got[size_t(i)], 0);
          ids.push_back(got[size_t(i)]);
          const bool added = types[size_t(i)] == int(vqLineType)
                               ? expected.emplace(got[size_t(i)], objects[size_t(i)]).second
                               : folded.emplace(got[size_t(i)], types[size_t(i)]).second;
          ASSERT_TRUE(added);
        }
        // A single object and another depot's object between the lists.
        vqObject* single = new jsTest::Wrapper(vqLineType);
        const int singleId = depot.addObject(single);
        expected.emplace(singleId, single);
        ids.push_back(singleId);
        other.addObject(new jsTest::Wrapper(vqLineType));
      }
      ASSERT_EQ(depot.count(), int(expected.size() + folded.size()));
      // Released at random: about half; a folded one named first, sometimes.
      std::shuffle(ids.begin(), ids.end(), random);
      const size_t keep = ids.size() / 2;
      for (size_t i = keep; i < ids.size(); ++i) {
        if (i % 5 == 0 && folded.count(ids[i])) {
          vqObject* named = depot.getObject(ids[i]);
          ASSERT_NE(named, nullptr);
          EXPECT_EQ(int(named->getVqType()), folded[ids[i]]);
        }
        ASSERT_TRUE(depot.deleteObject(ids[i]));
        ASSERT_FALSE(depot.deleteObject(ids[i]));
        ASSERT_EQ(depot.getObject(ids[i]), nullptr);
        expected.erase(ids[i]);
        folded.erase(ids[i]);
      }
      ids.resize(keep);
      ASSERT_EQ(depot.count(), int(expected.size() + folded.size()));
      for (auto const& [id, object] : expected)
        ASSERT_EQ(depot.getObject(id), object) << "round " << round;
      // Named, a folded object is a wrapper of its type from then on.
      for (auto it = folded.begin(); it != folded.end();) {
        vqObject* named = depot.getObject(it->first);
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(int(named->getVqType()), it->second);
        EXPECT_EQ(depot.getObject(it->first), named);
        expected.emplace(it->first, named);
        it = folded.erase(it);
      }
      for (int absent : {0, -1, 1, 0x7fffffff}) {
        if (!expected.count(absent))
          EXPECT_EQ(depot.getObject(absent), nullptr);
      }
      // The other depot's objects are not this one's.
      EXPECT_EQ(depot.count(), int(expected.size()));
    }
    EXPECT_EQ(jsTest::Wrapper::live, before + int(expected.size()) + other.count());
  }
  EXPECT_EQ(keeper.holds, 0);
  EXPECT_EQ(jsTest::Wrapper::live, before);
}

} // namespace
