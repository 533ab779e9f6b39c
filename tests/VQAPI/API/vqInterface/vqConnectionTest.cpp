// The links between private parts and interface objects: each row builds a
// manager and client ends, runs one sequence of operations and states what
// every end and the manager's list hold afterwards.
#include <vqConnection.h>
#include <vqObject.h>
#include <vqObjectPtrArray.h>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A client end that counts its hooks; the log keeps the order of releases.
class CountingEnd final : public vqConnection
{
public:
  CountingEnd(std::vector<std::string>* log, std::string name)
    : m_log(log)
    , m_name(std::move(name))
  {
  }
  int comAddRef() override
  {
    ++addRefs;
    return 0;
  }
  int comRelease() override
  {
    ++releases;
    m_log->push_back(m_name);
    return 0;
  }
  int addRefs = 0;
  int releases = 0;

private:
  std::vector<std::string>* m_log;
  std::string m_name;
};

// An end with the default hooks, deleted as what it is.
class PlainEnd final : public vqConnection
{
};

struct Scene
{
  std::vector<std::string> releaseOrder;
  std::unique_ptr<vqConnectionMgr> manager{new vqConnectionMgr};
  std::unique_ptr<vqConnectionMgr> other{new vqConnectionMgr};
  CountingEnd a{&releaseOrder, "a"};
  CountingEnd b{&releaseOrder, "b"};
  // Manager's ends that their holder keeps (a private part holds its
  // interface object's end): listed, unlinked, never deleted by the manager.
  vqConnection keptA, keptB;
};

struct LinkCase
{
  const char* name;
  std::function<void(Scene&)> run;
  int managerEnds;           // ends in the manager's list afterwards
  bool aLinked, bLinked;     // whether a and b still have a peer
  int aReleases, bReleases;  // comRelease calls on a and b
  const char* releaseOrder;  // the order of those releases
};

std::string joined(std::vector<std::string> const& v)
{
  std::string s;
  for (auto& e : v)
    s += e;
  return s;
}

const LinkCase kLinkCases[] = {
  {"linking to a manager", [](Scene& s) { s.a.connect(s.manager.get()); }, 1, true, false, 0, 0, ""},
  {"linking an end twice makes no second end",
   [](Scene& s) {
     s.a.connect(s.manager.get());
     s.a.connect(s.manager.get());
     s.a.connect(s.other.get());
   },
   1, true, false, 0, 0, ""},
  {"two ends on one manager", [](Scene& s) {
     s.a.connect(s.manager.get());
     s.b.connect(s.manager.get());
   }, 2, true, true, 0, 0, ""},
  {"the manager's death breaks both links, in the order made",
   [](Scene& s) {
     s.b.connect(s.manager.get());
     s.a.connect(s.manager.get());
     s.manager.reset();
   },
   -1, false, false, 1, 1, "ba"},
  {"disConnect at the client end", [](Scene& s) {
     s.a.connect(s.manager.get());
     s.a.disConnect();
   }, 0, false, false, 1, 0, "a"},
  {"disConnect at the manager's end",
   [](Scene& s) {
     s.a.connect(s.manager.get());
     s.manager->connections().first()->disConnect();
   },
   0, false, false, 1, 0, "a"},
  {"disConnect of an unlinked end does nothing", [](Scene& s) { s.a.disConnect(); }, 0, false, false, 0, 0, ""},
  {"the manager is usable again after a break",
   [](Scene& s) {
     s.a.connect(s.manager.get());
     s.a.disConnect();
     s.b.connect(s.manager.get());
   },
   1, false, true, 1, 0, "a"},
  {"removeConnection of the manager's end",
   [](Scene& s) {
     s.a.connect(s.manager.get());
     s.manager->connections().first()->removeConnection();
   },
   0, false, false, 1, 0, "a"},
  {"removeConnection of a client end does nothing",
   [](Scene& s) {
     s.a.connect(s.manager.get());
     s.a.removeConnection();
   },
   1, true, false, 0, 0, ""},
  {"a client end destroyed while linked",
   [](Scene& s) {
     auto* c = new CountingEnd(&s.releaseOrder, "c");
     c->connect(s.manager.get());
     s.a.connect(s.manager.get());
     delete c;
   },
   // its comRelease runs as the end is destroyed, the plain end's
   1, true, false, 0, 0, ""},
  {"linking through a kept end", [](Scene& s) { s.a.connect(s.manager.get(), &s.keptA); }, 1, true, false, 0, 0, ""},
  {"linking through a kept end twice lists it once",
   [](Scene& s) {
     s.a.connect(s.manager.get(), &s.keptA);
     s.a.connect(s.manager.get(), &s.keptB);
     s.a.connect(s.manager.get());
   },
   1, true, false, 0, 0, ""},
  {"the manager's death breaks kept and made ends in the order made",
   [](Scene& s) {
     s.b.connect(s.manager.get());
     s.a.connect(s.manager.get(), &s.keptA);
     s.manager.reset();
     EXPECT_EQ(s.keptA.getPeer(), nullptr);
     EXPECT_EQ(s.keptA.getOwner(), nullptr);
   },
   -1, false, false, 1, 1, "ba"},
  {"disConnect at a kept end",
   [](Scene& s) {
     s.a.connect(s.manager.get(), &s.keptA);
     s.b.connect(s.manager.get(), &s.keptB);
     s.keptA.disConnect();
   },
   1, false, true, 1, 0, "a"},
  {"removeConnection of a kept end unlinks both",
   [](Scene& s) {
     s.a.connect(s.manager.get(), &s.keptA);
     s.keptA.removeConnection();
     EXPECT_EQ(s.keptA.getPeer(), nullptr);
   },
   0, false, false, 1, 0, "a"},
  {"a kept end links again after a break",
   [](Scene& s) {
     s.a.connect(s.manager.get(), &s.keptA);
     s.a.disConnect();
     s.b.connect(s.manager.get(), &s.keptA);
   },
   1, false, true, 1, 0, "a"},
  {"a kept end destroyed while linked leaves the list",
   [](Scene& s) {
     s.b.connect(s.manager.get());
     auto* kept = new PlainEnd;
     s.a.connect(s.manager.get(), kept);
     delete kept;
   },
   1, false, true, 1, 0, "a"},
  {"the middle end of three leaves the list",
   [](Scene& s) {
     vqConnection c;
     s.a.connect(s.manager.get(), &s.keptA);
     c.connect(s.manager.get());
     s.b.connect(s.manager.get(), &s.keptB);
     c.disConnect();
     const QList<vqConnection*> ends = s.manager->connections();
     ASSERT_EQ(ends.size(), 2);
     EXPECT_EQ(ends.at(0), &s.keptA);
     EXPECT_EQ(ends.at(1), &s.keptB);
   },
   2, true, true, 0, 0, ""},
};

class ConnectionLinks : public ::testing::TestWithParam<LinkCase>
{
};

TEST_P(ConnectionLinks, EndsAndListAfterwards)
{
  const LinkCase& c = GetParam();
  Scene s;
  c.run(s);
  if (c.managerEnds >= 0) {
    ASSERT_EQ(s.manager->connections().size(), c.managerEnds);
    for (vqConnection* end : s.manager->connections()) {
      EXPECT_EQ(end->getOwner(), s.manager.get());
      ASSERT_NE(end->getPeer(), nullptr) << "every end in the list is linked";
      EXPECT_EQ(end->getPeer()->getPeer(), end);
      EXPECT_EQ(end->getPeer()->getOwner(), nullptr) << "a linked pair is one owned and one client end";
    }
  }
  EXPECT_EQ(s.a.getPeer() != nullptr, c.aLinked);
  EXPECT_EQ(s.b.getPeer() != nullptr, c.bLinked);
  if (c.aLinked)
    EXPECT_EQ(s.a.getConnectedObjectOwner(), s.manager.get());
  else
    EXPECT_EQ(s.a.getConnectedObjectOwner(), nullptr);
  EXPECT_EQ(s.a.releases, c.aReleases);
  EXPECT_EQ(s.b.releases, c.bReleases);
  EXPECT_EQ(joined(s.releaseOrder), c.releaseOrder);
  // connect(manager) adds no reference at the client end.
  EXPECT_EQ(s.a.addRefs, 0);
  EXPECT_EQ(s.manager ? s.manager->getPeer() : nullptr, nullptr) << "a manager's own base is never linked";
}

INSTANTIATE_TEST_SUITE_P(Table, ConnectionLinks, ::testing::ValuesIn(kLinkCases),
                         [](const ::testing::TestParamInfo<LinkCase>& info) {
                           std::string n;
                           for (const char* p = info.param.name; *p; ++p)
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return n;
                         });

TEST(Connection, LinkingTwoClientEndsAddsAReferenceToBothAndNamesThePeer)
{
  std::vector<std::string> log;
  CountingEnd a(&log, "a"), b(&log, "b");
  a.connect(&b);
  EXPECT_EQ(a.getPeer(), &b);
  EXPECT_EQ(b.getPeer(), &a);
  EXPECT_EQ(a.addRefs, 1);
  EXPECT_EQ(b.addRefs, 1);
  // Without a manager the owner is the peer itself.
  EXPECT_EQ(a.getConnectedObjectOwner(), &b);
  a.disConnect();
  EXPECT_EQ(a.getPeer(), nullptr);
  EXPECT_EQ(b.getPeer(), nullptr);
  EXPECT_EQ(joined(log), "ba");
}

TEST(Connection, EndsOfOneManagerAreTheSameOthersNot)
{
  vqConnectionMgr m1, m2;
  vqConnection a, b, c;
  a.connect(&m1);
  b.connect(&m1);
  c.connect(&m2);
  vqConnection* e1 = m1.connections().at(0);
  vqConnection* e2 = m1.connections().at(1);
  vqConnection* e3 = m2.connections().at(0);
  EXPECT_TRUE(e1->isSame(e2));
  EXPECT_FALSE(e1->isSame(e3));
  EXPECT_FALSE(e1->isSame(nullptr));
  EXPECT_EQ(e1->comAddRef(), 0);
  EXPECT_EQ(e1->comRelease(), 0);
}

TEST(Connection, RemoveDropsAnEndFromTheListWithoutUnlinkingIt)
{
  vqConnectionMgr m;
  vqConnection a;
  a.connect(&m);
  vqConnection* end = m.connections().first();
  m.remove(end);
  EXPECT_TRUE(m.connections().isEmpty());
  EXPECT_EQ(a.getPeer(), end);
  EXPECT_EQ(end->getPeer(), &a);
  // Breaking the link still deletes the end its manager made.
  a.disConnect();
  EXPECT_EQ(a.getPeer(), nullptr);
}

// ------------------------------------------- values freed with their last link

// An implementation object that notes its deletion, and its interface
// object: a vqObject child that is also the manager of the links.
class NotingValue : public vqObject
{
public:
  explicit NotingValue(bool* deleted)
    : m_deleted(deleted)
  {
  }
  ~NotingValue() override { *m_deleted = true; }

private:
  bool* m_deleted;
};

class Face : public vqObject, public vqConnectionMgr
{
};

enum class Ending { DisConnect, DestroyClientEnd, RemoveConnection };

struct ValueCase
{
  const char* name;
  bool freed;    // marked as freed with its last link
  bool parented; // has a parent of its own
  bool marked;   // marked under that parent (given the parent first)
  int ends;      // client ends linked
  Ending ending;
  bool deletedAfterAllButLast; // after every end but the last went
  bool deletedAfterLast;
};

const ValueCase kValueCases[] = {
  {"FreedValueGoesWithTheLastOfTwoLinks", true, false, false, 2, Ending::DisConnect, false, true},
  {"FreedValueGoesWhenTheClientEndIsDestroyed", true, false, false, 1, Ending::DestroyClientEnd, false, true},
  {"FreedValueGoesWhenTheManagersEndIsRemoved", true, false, false, 1, Ending::RemoveConnection, false, true},
  {"AValueGivenAParentLaterStays", true, true, false, 2, Ending::DisConnect, false, false},
  {"AValueMarkedUnderItsParentGoesWithTheLastLink", true, true, true, 2, Ending::DisConnect, false, true},
  {"AnObjectNotMarkedStays", false, false, false, 2, Ending::DisConnect, false, false},
};

class ValueLinks : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(ValueLinks, DeletedExactlyWhenItsLastLinkGoes)
{
  const ValueCase& c = GetParam();
  bool deleted = false;
  vqObject owner;
  auto* value = new NotingValue(&deleted);
  if (c.marked)
    value->setVqParent(&owner);
  value->setVqFreedWithLastLink(c.freed);
  if (c.parented && !c.marked)
    value->setVqParent(&owner);
  auto* face = new Face;
  face->setVqParent(value);
  std::vector<std::unique_ptr<vqConnection>> ends;
  for (int i = 0; i < c.ends; ++i) {
    ends.emplace_back(new vqConnection);
    ends.back()->connect(face);
  }
  auto end = [&](std::unique_ptr<vqConnection>& e) {
    switch (c.ending) {
    case Ending::DisConnect:
      e->disConnect();
      break;
    case Ending::DestroyClientEnd:
      e.reset();
      break;
    case Ending::RemoveConnection:
      e->getPeer()->removeConnection();
      break;
    }
  };
  for (int i = 0; i + 1 < c.ends; ++i)
    end(ends[size_t(i)]);
  EXPECT_EQ(deleted, c.deletedAfterAllButLast);
  end(ends.back());
  EXPECT_EQ(deleted, c.deletedAfterLast);
  for (auto& e : ends)
    if (e) {
      EXPECT_EQ(e->getPeer(), nullptr);
    }
  if (!deleted && !c.parented)
    delete value;
  EXPECT_EQ(owner.getVqChildren()->getSize(), !deleted && c.parented ? 1u : 0u) << "a value gone left its parent";
}

INSTANTIATE_TEST_SUITE_P(Table, ValueLinks, ::testing::ValuesIn(kValueCases),
                         [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

// The manager's own destruction (its value deleted by its owner) frees
// nothing twice: its links end, and the value is not deleted again.
TEST(ValueLinksEnd, DeletingTheValueEndsItsLinksOnce)
{
  bool deleted = false;
  auto* value = new NotingValue(&deleted);
  value->setVqFreedWithLastLink(true);
  auto* face = new Face;
  face->setVqParent(value);
  vqConnection a, b;
  a.connect(face);
  b.connect(face);
  delete value;
  EXPECT_TRUE(deleted);
  EXPECT_EQ(a.getPeer(), nullptr);
  EXPECT_EQ(b.getPeer(), nullptr);
}

} // namespace
