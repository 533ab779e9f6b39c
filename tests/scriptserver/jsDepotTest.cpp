// Object depots and the depot manager: ids, ownership of the objects, and
// depots that belong to one connection.
#include "ScriptServerTestKit.h"
#include "jsDepotManager.h"
#include "jsObjectDepot.h"
#include <QSet>
#include <gtest/gtest.h>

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

} // namespace
