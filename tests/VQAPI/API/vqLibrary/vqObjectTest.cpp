// vqObject: the object tree. Children are owned and destroyed in the order
// they were attached, each with its subtree; the tree never gets a cycle.
#include <vqObject.h>
#include <vqObjectPtrArray.h>
#include <vqObjectSteps.h>

#include "vqObjectRecordRoom.h"

#include <gtest/gtest.h>

#include <cctype>
#include <link.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Log;

// A node that logs its destruction and what it saw of its parent then.
class Node : public vqObject
{
public:
  Node(Log* log, std::string name, vqObject* parent = nullptr)
    : m_log(log), m_name(std::move(name))
  {
    if (parent)
      setVqParent(parent);
  }
  ~Node() override
  {
    m_log->push_back(m_name);
    if (onDestroy)
      onDestroy(this);
  }
  void (*onDestroy)(Node*) = nullptr;
  vqObject* other = nullptr;
  vqObject* target = nullptr;

  Log* logOf() const { return m_log; }

private:
  Log* m_log;
  std::string m_name;
};

// What a destructor saw of its parent's interface object.
vqObject* g_faceSeen = nullptr;

std::vector<vqObject*> children(vqObject const& o)
{
  std::vector<vqObject*> out;
  vqObjectPtrArray* c = o.getVqChildren();
  for (unsigned int i = 0; i < c->getSize(); ++i)
    out.push_back((*c)[i]);
  return out;
}

} // namespace

TEST(vqObject, NewObjectHasNoParentNoChildrenAndTypeZero)
{
  vqObject o;
  EXPECT_EQ(o.getVqParent(), nullptr);
  ASSERT_NE(o.getVqChildren(), nullptr);
  EXPECT_EQ(o.getVqChildren()->getSize(), 0u);
  EXPECT_EQ(o.getVqType(), vqObjectUndefinedType);
  o.setVqType(vqCircleType);
  EXPECT_EQ(o.getVqType(), 22);
}

TEST(vqObject, ParentDestroysChildrenInOrderEachWithItsSubtree)
{
  Log log;
  Node outside(&log, "outside");
  Node* root = new Node(&log, "root");
  Node* a = new Node(&log, "a", root);
  new Node(&log, "a1", a);
  new Node(&log, "a2", a);
  Node* b = new Node(&log, "b", root);
  new Node(&log, "b1", b);
  new Node(&log, "c", root);
  EXPECT_EQ(children(*root).size(), 3u);
  delete root;
  EXPECT_EQ(log, (Log{"root", "a", "a1", "a2", "b", "b1", "c"}));
  EXPECT_EQ(outside.getVqChildren()->getSize(), 0u);
}

TEST(vqObject, DestroyingAChildTakesItOutOfItsParent)
{
  Log log;
  vqObject parent;
  Node* a = new Node(&log, "a", &parent);
  Node* b = new Node(&log, "b", &parent);
  Node* c = new Node(&log, "c", &parent);
  delete b;
  EXPECT_EQ(children(parent), (std::vector<vqObject*>{a, c}));
  EXPECT_EQ(a->getVqParent(), &parent);
}

TEST(vqObject, DetachedChildOutlivesItsFormerParent)
{
  Log log;
  Node* parent = new Node(&log, "parent");
  Node* kept = new Node(&log, "kept", parent);
  new Node(&log, "other", parent);
  EXPECT_TRUE(kept->setVqParent(nullptr));
  EXPECT_EQ(kept->getVqParent(), nullptr);
  delete parent;
  EXPECT_EQ(log, (Log{"parent", "other"}));
  delete kept;
}

TEST(vqObject, SetParentMovesToTheEndOfTheNewParentsChildren)
{
  Log log;
  vqObject p1, p2;
  Node* a = new Node(&log, "a", &p1);
  Node* b = new Node(&log, "b", &p1);
  Node* c = new Node(&log, "c", &p1);
  // The current parent again: to the end.
  EXPECT_TRUE(a->setVqParent(&p1));
  EXPECT_EQ(children(p1), (std::vector<vqObject*>{b, c, a}));
  Node* d = new Node(&log, "d", &p2);
  EXPECT_TRUE(b->setVqParent(&p2));
  EXPECT_EQ(children(p1), (std::vector<vqObject*>{c, a}));
  EXPECT_EQ(children(p2), (std::vector<vqObject*>{d, b}));
  EXPECT_EQ(b->getVqParent(), &p2);
}

TEST(vqObject, AParentThatWouldMakeACycleIsRefused)
{
  Log log;
  vqObject root;
  Node* a = new Node(&log, "a", &root);
  Node* a1 = new Node(&log, "a1", a);
  Node* a11 = new Node(&log, "a11", a1);
  EXPECT_FALSE(a->setVqParent(a));
  EXPECT_FALSE(a->setVqParent(a1));
  EXPECT_FALSE(a->setVqParent(a11));
  EXPECT_EQ(a->getVqParent(), &root);
  EXPECT_EQ(children(root), (std::vector<vqObject*>{a}));
  EXPECT_EQ(children(*a), (std::vector<vqObject*>{a1}));
  EXPECT_EQ(children(*a1), (std::vector<vqObject*>{a11}));
  EXPECT_TRUE(a11->setVqParent(&root));
  EXPECT_EQ(children(root), (std::vector<vqObject*>{a, a11}));
}

TEST(vqObject, ChildStillSeesItsParentWhileTheParentDestroysIt)
{
  Log log;
  Node* parent = new Node(&log, "parent");
  Node* a = new Node(&log, "a", parent);
  Node* b = new Node(&log, "b", parent);
  a->other = parent;
  b->other = parent;
  static int seen;
  seen = 0;
  a->onDestroy = b->onDestroy = [](Node* n) {
    if (n->getVqParent() == n->other)
      ++seen;
  };
  delete parent;
  EXPECT_EQ(seen, 2);
}

TEST(vqObject, SiblingsFreedOrMovedDuringTheParentsDestructionAreHandledOnce)
{
  Log log;
  vqObject elsewhere;
  Node* parent = new Node(&log, "parent");
  Node* a = new Node(&log, "a", parent);
  Node* b = new Node(&log, "b", parent);
  Node* c = new Node(&log, "c", parent);
  Node* d = new Node(&log, "d", parent);
  Node* e = new Node(&log, "e", parent);
  // a frees a later sibling, b moves one away, e attaches a new child to the
  // parent being destroyed.
  a->other = c;
  a->onDestroy = [](Node* n) { delete n->other; };
  b->other = d;
  b->target = &elsewhere;
  b->onDestroy = [](Node* n) { n->other->setVqParent(n->target); };
  e->other = parent;
  e->onDestroy = [](Node* n) { new Node(n->logOf(), "late", n->other); };
  delete parent;
  EXPECT_EQ(log, (Log{"parent", "a", "c", "b", "e", "late"}));
  EXPECT_EQ(children(elsewhere), (std::vector<vqObject*>{d}));
  EXPECT_EQ(d->getVqParent(), &elsewhere);
}

// An only child, the first and last entry of its parent's children at
// once, is owned, listed, found and leaves as any other.
TEST(vqObject, AnOnlyChildIsOwnedListedFoundAndLeavesAsAnyOther)
{
  Log log;
  Node* parent = new Node(&log, "parent");
  Node* only = new Node(&log, "only", parent);
  only->setVqType(vqLineType);
  EXPECT_EQ(parent->findVqChild(vqLineType), only);
  // The same parent again: still one child.
  EXPECT_TRUE(only->setVqParent(parent));
  EXPECT_EQ(children(*parent), (std::vector<vqObject*>{only}));
  // Leaving and coming back, and a second child after it.
  vqObject elsewhere;
  EXPECT_TRUE(only->setVqParent(&elsewhere));
  EXPECT_EQ(parent->findVqChild(vqLineType), nullptr);
  EXPECT_EQ(children(*parent), (std::vector<vqObject*>{}));
  EXPECT_TRUE(only->setVqParent(parent));
  Node* second = new Node(&log, "second", parent);
  EXPECT_EQ(children(*parent), (std::vector<vqObject*>{only, second}));
  delete second;
  delete parent;
  EXPECT_EQ(log, (Log{"second", "parent", "only"}));
  EXPECT_EQ(children(elsewhere), (std::vector<vqObject*>{}));
}

TEST(vqObject, AnOnlyChildDestroyedByItsParentMayLeaveALateSiblingThatGoesToo)
{
  struct Case
  {
    const char* name;
    bool listedFirst; // the list asked for before the parent goes
  };
  for (Case c : {Case{"held in its own slot", false}, Case{"in the array", true}}) {
    Log log;
    Node* parent = new Node(&log, "parent");
    Node* only = new Node(&log, "only", parent);
    if (c.listedFirst) {
      EXPECT_EQ(children(*parent).size(), 1u) << c.name;
    }
    only->other = parent;
    only->onDestroy = [](Node* n) { new Node(n->logOf(), "late", n->other); };
    delete parent;
    EXPECT_EQ(log, (Log{"parent", "only", "late"})) << c.name;
  }
}

TEST(vqObject, FindsTheFirstChildOfAType)
{
  vqObject parent;
  EXPECT_EQ(parent.findVqChild(vqLineType), nullptr);
  auto* circle = new vqObject;
  circle->setVqType(vqCircleType);
  circle->setVqParent(&parent);
  auto* line = new vqObject;
  line->setVqType(vqLineType);
  line->setVqParent(&parent);
  auto* second = new vqObject;
  second->setVqType(vqLineType);
  second->setVqParent(&parent);
  EXPECT_EQ(parent.findVqChild(vqLineType), line);
  EXPECT_EQ(parent.findVqChild(vqCircleType), circle);
  EXPECT_EQ(parent.findVqChild(vqLayerType), nullptr);
  // Moved to the end, it is still found, now after the other line.
  line->setVqParent(&parent);
  EXPECT_EQ(parent.findVqChild(vqLineType), second);
  // A grandchild is not a child.
  auto* grandchild = new vqObject;
  grandchild->setVqType(vqLayerType);
  grandchild->setVqParent(circle);
  EXPECT_EQ(parent.findVqChild(vqLayerType), nullptr);
}

// The interface object is the one the object names, not the first child of
// its type: an earlier child of that type (a nested custom data) is passed
// over, a face leaves the naming with its parent, a second type is a second
// face, and only a child can be named.
TEST(vqObject, FindsTheInterfaceObjectItNamesAndNoOtherChildOfItsType)
{
  vqObject parent;
  auto* nested = new vqObject;
  nested->setVqType(vqCustomDataType);
  nested->setVqParent(&parent);
  auto* face = new vqObject;
  face->setVqType(vqCustomDataType);
  EXPECT_FALSE(parent.setVqInterfaceObject(face)) << "not a child yet";
  EXPECT_FALSE(parent.setVqInterfaceObject(nullptr));
  face->setVqParent(&parent);
  EXPECT_EQ(parent.getVqInterfaceObject(vqCustomDataType), nullptr) << "a child of the type is no face";
  ASSERT_TRUE(parent.setVqInterfaceObject(face));
  EXPECT_TRUE(parent.setVqInterfaceObject(face)) << "named twice, listed once";
  EXPECT_EQ(parent.getVqInterfaceObject(vqCustomDataType), face);
  EXPECT_EQ(parent.findVqChild(vqCustomDataType), nested) << "the first child of the type is still the nested one";
  EXPECT_EQ(nested->getVqInterfaceObject(vqCustomDataType), nullptr) << "a grandparent's face is not a child's";
  // A face of another type beside it.
  auto* other = new vqObject;
  other->setVqType(vqLineType);
  other->setVqParent(&parent);
  ASSERT_TRUE(parent.setVqInterfaceObject(other));
  EXPECT_EQ(parent.getVqInterfaceObject(vqLineType), other);
  EXPECT_EQ(parent.getVqInterfaceObject(vqCustomDataType), face);
  EXPECT_EQ(parent.getVqInterfaceObject(vqLayerType), nullptr);
  // A face given another type id is found under that one only, the face
  // named last as well as one named before it.
  for (vqObject* retyped : {other, face}) {
    const vqObjectType_e was = retyped->getVqType();
    retyped->setVqType(vqLayerType);
    EXPECT_EQ(parent.getVqInterfaceObject(vqLayerType), retyped);
    EXPECT_EQ(parent.getVqInterfaceObject(was), nullptr);
    retyped->setVqType(was);
    EXPECT_EQ(parent.getVqInterfaceObject(was), retyped);
    EXPECT_EQ(parent.getVqInterfaceObject(vqLayerType), nullptr);
  }
  // Gone or moved, a face is forgotten; the other stays found.
  delete other;
  EXPECT_EQ(parent.getVqInterfaceObject(vqLineType), nullptr);
  EXPECT_EQ(parent.getVqInterfaceObject(vqCustomDataType), face);
  vqObject elsewhere;
  face->setVqParent(&elsewhere);
  EXPECT_EQ(parent.getVqInterfaceObject(vqCustomDataType), nullptr);
  EXPECT_EQ(elsewhere.getVqInterfaceObject(vqCustomDataType), nullptr) << "a new parent names its own";
  face->setVqParent(&parent);
  EXPECT_EQ(parent.getVqInterfaceObject(vqCustomDataType), nullptr) << "back again, it must be named again";
}

// A parent that destroys its children forgets each face as it goes: a
// destructor that asks for the face meanwhile finds none that is freed.
TEST(vqObject, AParentDestroyingItsChildrenNeverAnswersAFreedFace)
{
  Log log;
  Node* parent = new Node(&log, "parent");
  Node* first = new Node(&log, "first", parent);
  Node* face = new Node(&log, "face", parent);
  face->setVqType(vqLineType);
  ASSERT_TRUE(parent->setVqInterfaceObject(face));
  Node* late = new Node(&log, "late", parent);
  late->other = parent;
  g_faceSeen = face;
  late->onDestroy = [](Node* n) { g_faceSeen = n->other->getVqInterfaceObject(vqLineType); };
  EXPECT_EQ(first->getVqParent(), parent);
  delete parent;
  EXPECT_EQ(g_faceSeen, nullptr);
  EXPECT_EQ(log, (Log{"parent", "first", "face", "late"}));
}

// findVqChild remembers its last answer: every change that could make it
// wrong must make it ask again. Each row finds the first line (and so
// remembers it), changes one thing and asks again.
struct FoundCase
{
  const char* name;
  // children: a circle, a line, a second line; elsewhere: another parent
  void (*change)(std::vector<vqObject*>& children, vqObject& elsewhere);
  int expected; // index into children, or -1 for none
};

const FoundCase kFoundCases[] = {
  {"the found child takes another type",
   [](std::vector<vqObject*>& c, vqObject&) { c[1]->setVqType(vqCircleType); }, 2},
  {"the found child is destroyed",
   [](std::vector<vqObject*>& c, vqObject&) {
     delete c[1];
     c[1] = nullptr;
   },
   2},
  {"the found child moves to another parent",
   [](std::vector<vqObject*>& c, vqObject& elsewhere) { c[1]->setVqParent(&elsewhere); }, 2},
  {"the found child is detached", [](std::vector<vqObject*>& c, vqObject&) { c[1]->setVqParent(nullptr); }, 2},
  {"an earlier child takes the type", [](std::vector<vqObject*>& c, vqObject&) { c[0]->setVqType(vqLineType); }, 0},
  {"both lines go",
   [](std::vector<vqObject*>& c, vqObject&) {
     delete c[2];
     c[2] = nullptr;
     c[1]->setVqType(vqCircleType);
   },
   -1},
  {"another type is asked in between",
   [](std::vector<vqObject*>& c, vqObject&) { EXPECT_EQ(c[0]->getVqParent()->findVqChild(vqCircleType), c[0]); },
   1},
};

class FoundChild : public ::testing::TestWithParam<FoundCase>
{
};

TEST_P(FoundChild, IsAskedAgainAfterAChange)
{
  const FoundCase& k = GetParam();
  vqObject parent, elsewhere;
  std::vector<vqObject*> c;
  for (vqObjectType_e t : {vqCircleType, vqLineType, vqLineType}) {
    c.push_back(new vqObject);
    c.back()->setVqType(t);
    c.back()->setVqParent(&parent);
  }
  ASSERT_EQ(parent.findVqChild(vqLineType), c[1]);
  k.change(c, elsewhere);
  EXPECT_EQ(parent.findVqChild(vqLineType), k.expected < 0 ? nullptr : c[size_t(k.expected)]);
  // Detached children are the test's to free.
  for (vqObject* o : c)
    if (o && !o->getVqParent())
      delete o;
}

INSTANTIATE_TEST_SUITE_P(Table, FoundChild, ::testing::ValuesIn(kFoundCases),
                         [](const ::testing::TestParamInfo<FoundCase>& info) {
                           std::string n;
                           for (const char* p = info.param.name; *p; ++p)
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return n;
                         });

// Children leaving one by one, in the orders a closing drawing and its
// callers use: each costs a few slots of bookkeeping, whatever the order,
// and the children left keep their order throughout.
struct LeaveOrder
{
  const char* name;
  std::vector<unsigned int> (*order)(unsigned int count);
};

const LeaveOrder kLeaveOrders[] = {
  {"first_attached_first",
   [](unsigned int n) {
     std::vector<unsigned int> o(n);
     for (unsigned int i = 0; i < n; ++i)
       o[i] = i;
     return o;
   }},
  {"last_attached_first",
   [](unsigned int n) {
     std::vector<unsigned int> o(n);
     for (unsigned int i = 0; i < n; ++i)
       o[i] = n - 1 - i;
     return o;
   }},
  {"every_other_then_the_rest",
   [](unsigned int n) {
     std::vector<unsigned int> o;
     for (unsigned int i = 0; i < n; i += 2)
       o.push_back(i);
     for (unsigned int i = 1; i < n; i += 2)
       o.push_back(i);
     return o;
   }},
  {"shuffled",
   [](unsigned int n) {
     std::vector<unsigned int> o(n);
     for (unsigned int i = 0; i < n; ++i)
       o[i] = i;
     std::shuffle(o.begin(), o.end(), std::mt19937(7));
     return o;
   }},
};

class ChildrenLeaving : public ::testing::TestWithParam<LeaveOrder>
{
};

TEST_P(ChildrenLeaving, CostAFewStepsEachAndKeepTheOthersInOrder)
{
  const unsigned int n = 10000;
  vqObject parent;
  std::vector<vqObject*> c(n);
  for (vqObject*& o : c) {
    o = new vqObject;
    o->setVqParent(&parent);
  }
  ASSERT_EQ(parent.getVqChildren()->getSize(), n);
  const std::vector<unsigned int> order = GetParam().order(n);
  const unsigned long long before = vqObjectChildSlotSteps();
  for (unsigned int k = 0; k < n / 2; ++k) {
    delete c[order[k]];
    c[order[k]] = nullptr;
  }
  // Shifting the array on each leave would cost some n * n / 8 steps here.
  EXPECT_LE(vqObjectChildSlotSteps() - before, 3ull * n);
  std::vector<vqObject*> left;
  for (vqObject* o : c)
    if (o)
      left.push_back(o);
  EXPECT_EQ(children(parent), left);
  // A late child goes after the others, and the rest leave as cheaply.
  vqObject* late = new vqObject;
  late->setVqParent(&parent);
  left.push_back(late);
  EXPECT_EQ(children(parent), left);
  const unsigned long long middle = vqObjectChildSlotSteps();
  for (unsigned int k = n / 2; k < n; ++k)
    delete c[order[k]];
  EXPECT_LE(vqObjectChildSlotSteps() - middle, 3ull * n);
  EXPECT_EQ(children(parent), (std::vector<vqObject*>{late}));
}

INSTANTIATE_TEST_SUITE_P(Orders, ChildrenLeaving, ::testing::ValuesIn(kLeaveOrders),
                         [](const ::testing::TestParamInfo<LeaveOrder>& info) { return std::string(info.param.name); });

// Emptied slots wait to be closed up: every path must see the children as
// if each had left the array at once.
TEST(vqObject, ChildrenThatLeftAreNeitherListedFoundNorDestroyedAgain)
{
  Log log;
  vqObject elsewhere;
  Node* parent = new Node(&log, "parent");
  std::vector<Node*> c;
  for (const char* name : {"a", "b", "c", "d", "e", "f"})
    c.push_back(new Node(&log, name, parent));
  c[2]->setVqType(vqLineType);
  c[4]->setVqType(vqLineType);
  delete c[2];
  c[1]->setVqParent(&elsewhere);
  EXPECT_EQ(parent->findVqChild(vqLineType), c[4]);
  // Given the same parent again, a child moves to the end once.
  c[0]->setVqParent(parent);
  EXPECT_EQ(children(*parent), (std::vector<vqObject*>{c[3], c[4], c[5], c[0]}));
  // The array changed from outside: a child's remembered position is stale,
  // and it still takes itself out, and only itself.
  vqObjectPtrArray* list = parent->getVqChildren();
  ASSERT_TRUE(list->removeAt(0));
  list->add(c[3]);
  delete c[4];
  EXPECT_EQ(children(*parent), (std::vector<vqObject*>{c[5], c[0], c[3]}));
  delete c[0];
  delete parent;
  EXPECT_EQ(log, (Log{"c", "e", "a", "parent", "f", "d"}));
  EXPECT_EQ(children(elsewhere), (std::vector<vqObject*>{c[1]}));
}

TEST(vqObject, TypeInformationCrossesTheLibrary)
{
  Log log;
  vqObject* o = new Node(&log, "n");
  EXPECT_NE(dynamic_cast<Node*>(o), nullptr);
  vqObject* plain = new vqObject;
  EXPECT_EQ(dynamic_cast<Node*>(plain), nullptr);
  delete plain;
  delete o;
}

TEST(vqLibrary, LinksAsAnAddInDoesWithoutQt)
{
  struct Seen
  {
    bool library = false;
    bool qt = false;
  } seen;
  dl_iterate_phdr(
    [](dl_phdr_info* info, size_t, void* data) {
      Seen* s = static_cast<Seen*>(data);
      const std::string name = info->dlpi_name ? info->dlpi_name : "";
      if (name.find("libvqLibrary.so") != std::string::npos)
        s->library = true;
      if (name.find("libQt") != std::string::npos)
        s->qt = true;
      return 0;
    },
    &seen);
  EXPECT_TRUE(seen.library);
  EXPECT_FALSE(seen.qt);
}

// A record made in room the caller gave: the first object constructed
// while the guard lives takes it and no other does; the object works as
// any other (children, type, destruction of its subtree) and leaves the
// room to its maker, which may use it again at once.
TEST(vqObjectRecordRoom, TheFirstObjectTakesTheRoomAndLeavesItToItsMaker)
{
  alignas(16) unsigned char room[512];
  ASSERT_LE(vqObjectRecordRoom::size(), sizeof room);
  for (int use = 0; use < 2; ++use) {
    std::fill(std::begin(room), std::end(room), 0xAB);
    Log log;
    vqObject* parent = nullptr;
    vqObject* second = nullptr;
    {
      const vqObjectRecordRoom guard(room);
      parent = new vqObject;
      second = new vqObject;
    }
    const auto untouched = [&](std::size_t from, std::size_t to) {
      return std::all_of(room + from, room + to, [](unsigned char b) { return b == 0xAB; });
    };
    EXPECT_FALSE(untouched(0, vqObjectRecordRoom::size())) << "the first object's record is in the room";
    EXPECT_TRUE(untouched(vqObjectRecordRoom::size(), sizeof room)) << "nothing past one record";
    vqObject* third = new vqObject; // the guard is gone: a record of its own
    parent->setVqType(vqLineType);
    EXPECT_EQ(parent->getVqType(), vqLineType);
    new Node(&log, "a", parent);
    new Node(&log, "b", parent);
    ASSERT_TRUE(second->setVqParent(parent));
    EXPECT_EQ(parent->getVqChildren()->getSize(), 3u);
    delete parent; // its record destroyed in place; the room stays this test's
    EXPECT_EQ(log, (Log{"a", "b"}));
    delete third;
  }
  // Room given up untaken: the next object's record is its own.
  std::fill(std::begin(room), std::end(room), 0xAB);
  { const vqObjectRecordRoom guard(room); }
  vqObject* later = new vqObject;
  EXPECT_TRUE(std::all_of(std::begin(room), std::end(room), [](unsigned char b) { return b == 0xAB; }));
  delete later;
}

// The children array a caller holds is the live one: read through it after
// a child is destroyed, moved or detached, it lists the children as they
// are, in their order, each entry a distinct child of that object. Each row
// changes the children a, b, c (and an object elsewhere) and reads the array
// held from before.
// Destroys child i; its entry is null from then on.
void gone(std::vector<vqObject*>& c, size_t i)
{
  delete c[i];
  c[i] = nullptr;
}

struct HeldCase
{
  const char* name;
  // c: a, b, c, attached to parent in that order
  void (*change)(std::vector<vqObject*>& c, vqObject& parent, vqObject& elsewhere);
  std::vector<int> expected; // indexes into c; 3 is a child attached by the change
};

const HeldCase kHeldCases[] = {
  {"first_destroyed", [](std::vector<vqObject*>& c, vqObject&, vqObject&) { gone(c, 0); }, {1, 2}},
  {"middle_destroyed", [](std::vector<vqObject*>& c, vqObject&, vqObject&) { gone(c, 1); }, {0, 2}},
  {"last_destroyed", [](std::vector<vqObject*>& c, vqObject&, vqObject&) { gone(c, 2); }, {0, 1}},
  {"first_destroyed_then_the_next_moved_to_the_end",
   [](std::vector<vqObject*>& c, vqObject& parent, vqObject&) {
     gone(c, 0);
     c[1]->setVqParent(&parent);
   },
   {2, 1}},
  {"middle_moved_to_the_end", [](std::vector<vqObject*>& c, vqObject& parent, vqObject&) { c[1]->setVqParent(&parent); },
   {0, 2, 1}},
  {"middle_moved_elsewhere", [](std::vector<vqObject*>& c, vqObject&, vqObject& elsewhere) { c[1]->setVqParent(&elsewhere); },
   {0, 2}},
  {"last_detached", [](std::vector<vqObject*>& c, vqObject&, vqObject&) { c[2]->setVqParent(nullptr); }, {0, 1}},
  {"first_and_last_destroyed",
   [](std::vector<vqObject*>& c, vqObject&, vqObject&) {
     gone(c, 2);
     gone(c, 0);
   },
   {1}},
  {"middle_destroyed_then_a_new_child",
   [](std::vector<vqObject*>& c, vqObject& parent, vqObject&) {
     gone(c, 1);
     c.push_back(new vqObject);
     c[3]->setVqParent(&parent);
   },
   {0, 2, 3}},
  {"middle_then_first_destroyed",
   [](std::vector<vqObject*>& c, vqObject&, vqObject&) {
     gone(c, 1);
     gone(c, 0);
   },
   {2}},
};

class HeldChildren : public ::testing::TestWithParam<HeldCase>
{
};

TEST_P(HeldChildren, ListTheChildrenAsTheyAreNow)
{
  const HeldCase& k = GetParam();
  vqObject parent, elsewhere;
  std::vector<vqObject*> c;
  for (int i = 0; i < 3; ++i) {
    c.push_back(new vqObject);
    c.back()->setVqParent(&parent);
  }
  vqObjectPtrArray* held = parent.getVqChildren();
  k.change(c, parent, elsewhere);
  std::vector<vqObject*> seen;
  for (unsigned int i = 0; i < held->getSize(); ++i)
    seen.push_back((*held)[i]);
  std::vector<vqObject*> expected;
  for (int i : k.expected)
    expected.push_back(c[size_t(i)]);
  EXPECT_EQ(seen, expected);
  for (vqObject* o : seen) {
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->getVqParent(), &parent);
  }
  EXPECT_EQ(parent.getVqChildren(), held);
  // Detached children are the test's to free.
  for (vqObject* o : c)
    if (o && !o->getVqParent())
      delete o;
}

INSTANTIATE_TEST_SUITE_P(Changes, HeldChildren, ::testing::ValuesIn(kHeldCases),
                         [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

// A child's destructor that reads its parent's children while the parent
// destroys them: the child going is first, the ones already gone are not
// there (the next child comes to the front as the one before it leaves).
TEST(vqObject, AChildBeingDestroyedByItsParentIsFirstInItsChildren)
{
  static std::vector<std::string> seen;
  seen.clear();
  struct Reader : vqObject
  {
    Reader(std::string n, vqObject* parent)
      : name(std::move(n))
    {
      setVqParent(parent);
    }
    ~Reader() override
    {
      std::string s = name + ":";
      vqObjectPtrArray* kids = getVqParent()->getVqChildren();
      for (unsigned int i = 0; i < kids->getSize(); ++i) {
        Reader* r = dynamic_cast<Reader*>((*kids)[i]);
        s += r ? r->name : std::string("?");
      }
      seen.push_back(s);
    }
    std::string name;
  };
  vqObject* parent = new vqObject;
  for (const char* n : {"a", "b", "c"})
    new Reader(n, parent);
  delete parent;
  EXPECT_EQ(seen, (std::vector<std::string>{"a:abc", "b:bc", "c:c"}));
}

// Emptying an object of many children through the array held from before,
// by the front (delete the child at position 0 while the array is not
// empty), by the back, and by destroying the object itself: each ends
// after one step per child and costs a few slots of bookkeeping per child.
TEST(vqObject, EmptyingManyChildrenEndsAfterOneStepPerChildAtAFewSlotsEach)
{
  const unsigned int n = 100000;
  for (const char* way : {"front", "back", "parent"}) {
    vqObject* parent = new vqObject;
    for (unsigned int i = 0; i < n; ++i)
      (new vqObject)->setVqParent(parent);
    vqObjectPtrArray* kids = parent->getVqChildren();
    ASSERT_EQ(kids->getSize(), n) << way;
    const unsigned long long before = vqObjectChildSlotSteps();
    unsigned int steps = 0;
    if (std::string(way) == "parent") {
      delete parent;
      parent = nullptr;
    } else {
      const bool front = std::string(way) == "front";
      while (kids->getSize() > 0 && steps <= n) {
        vqObject* child = (*kids)[front ? 0 : kids->getSize() - 1];
        ASSERT_NE(child, nullptr) << way << " after " << steps << " steps";
        ASSERT_EQ(child->getVqParent(), parent) << way;
        delete child;
        ++steps;
      }
      EXPECT_EQ(steps, n) << way << ": the loop did not end with the children";
      EXPECT_EQ(kids->getSize(), 0u) << way;
    }
    // Shifting the array on each leave would cost some n * n / 2 slots.
    EXPECT_LE(vqObjectChildSlotSteps() - before, 3ull * n) << way;
    delete parent;
  }
}
