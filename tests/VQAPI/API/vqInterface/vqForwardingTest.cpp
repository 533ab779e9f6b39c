// Every class and every forwarded operation of the catalogue, from the
// generated table: the interface object of each class, and each operation
// reaching the same operation of the implementation object with its
// arguments converted, its results converted back, its status unchanged and
// its name journalled; null object arguments, and results written while the
// implementation object's exception passes on to the caller.
#include "vqForwardCase.h"
#include "vqInterfaceTestSupport.h"

#include <vqCatalogueInfo.h>
#include <vqConnection.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Built once and kept for the whole run. rowsOf() hands out pointers into this vector and
// vqForwardCase keeps a reference to its row, so the vector must not be copied or changed
// afterwards.
const std::vector<vqForwardRow>& rows()
{
  static const std::vector<vqForwardRow> all = vqForwardRows();
  return all;
}

std::vector<const vqForwardRow*> rowsOf(vqObjectType_e type)
{
  std::vector<const vqForwardRow*> out;
  for (const vqForwardRow& r : rows())
    if (r.type == type)
      out.push_back(&r);
  return out;
}

// Leaves out IsSame, which has its own table, and two further methods for a class with events.
// With 10 methods, a class with events has 10 - 1 - 2 = 7 forwarded operations, one without has 9.
unsigned forwardedCount(const vqCatalogueClass& c)
{
  return c.methodCount - 1 - (c.events ? 2 : 0);
}

TEST(ForwardingTable, HoldsEveryForwardedOperationOfTheCatalogueOnce)
{
  EXPECT_EQ(rows().size(), 3062u);
  std::map<std::pair<int, unsigned>, int> seen;
  for (const vqForwardRow& r : rows()) {
    // Type ids and slots count from 1 while the arrays count from 0. The range checks are
    // assertions because the next lines index with these values.
    ASSERT_GE(r.type, 1);
    ASSERT_LE(r.type, 121);
    const vqCatalogueClass& c = vqCatalogueClasses[r.type - 1];
    ASSERT_LE(r.slot, c.methodCount);
    EXPECT_STREQ(c.methods[r.slot - 1].name, r.method);
    EXPECT_STRNE(r.method, "IsSame");
    // The counter is 1 the first time a type and slot come up; a duplicated row would make it 2.
    EXPECT_EQ(++seen[std::make_pair(int(r.type), r.slot)], 1);
  }
  // With duplicates ruled out above, a matching count per class means that no operation is
  // missing, and a failure names the class.
  for (const vqCatalogueClass& c : vqCatalogueClasses)
    EXPECT_EQ(rowsOf(c.id).size(), forwardedCount(c)) << c.name;
}

// The parameter is a type id, so each test below runs once per catalogue class. The connected
// application, its interface object and the root come from vqConnectedTest.
class Forwarding : public vqConnectedTest, public ::testing::WithParamInterface<int>
{
protected:
  const vqCatalogueClass& cls() const { return vqCatalogueClasses[GetParam() - 1]; }
};

TEST_P(Forwarding, TheInterfaceObjectHangsUnderItsImplementationObject)
{
  const vqCatalogueClass& c = cls();
  vqObject* implementation;
  vqObject* first;
  // The application's interface object is hung under its implementation object by connect, not
  // made through the registry, so this branch only checks the existing pair.
  if (c.id == vqApplicationType) {
    implementation = application;
    first = face;
    EXPECT_EQ(vqGetVqObjectI(c.id, implementation), nullptr) << "the application has no I entry";
  } else {
    implementation = vqMakeTestImplementation(c.id);
    // Children before it: one of another type, and an implementation object
    // of the same class (as a nested custom data is), which is no interface
    // object however it stands among the children.
    vqObject* other = new vqObject;
    other->setVqType(c.id == vqLineType ? vqCircleType : vqLineType);
    other->setVqParent(implementation);
    // A lookup that went by type id alone would take this child for the interface object, since
    // both carry the same id.
    vqObject* sameType = vqMakeTestImplementation(c.id);
    sameType->setVqParent(implementation);
    implementation->setVqParent(root);
    first = vqGetVqObjectI(c.id, implementation);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, sameType);
    EXPECT_EQ(vqGetVqObjectI(c.id, implementation), first) << "the same interface object twice";
    // The children are now other, sameType and first, in that order, so the interface object is at
    // index 2.
    EXPECT_EQ(implementation->getVqChildren()->getSize(), 3u);
    EXPECT_EQ((*implementation->getVqChildren())[2], first) << "appended after the children it had";
    // The child of the same class gets its own, under itself.
    vqObject* nested = vqGetVqObjectI(c.id, sameType);
    ASSERT_NE(nested, nullptr);
    EXPECT_NE(nested, first);
    EXPECT_EQ(nested->getVqParent(), sameType);
    // Found again wherever it stands among the children.
    other->setVqParent(nullptr);
    // Taking a child out and hanging it back moves it to the end. After both moves the order is
    // first, other, sameType, so the interface object is found in front as well as at the back.
    other->setVqParent(implementation);
    sameType->setVqParent(nullptr);
    sameType->setVqParent(implementation);
    EXPECT_EQ(vqGetVqObjectI(c.id, implementation), first);
    EXPECT_EQ(vqGetVqObjectI(c.id, sameType), nested);
    // Still three: the repeated lookups found the existing objects and added none.
    EXPECT_EQ(implementation->getVqChildren()->getSize(), 3u);
  }
  EXPECT_EQ(first->getVqParent(), implementation);
  EXPECT_EQ(first->getVqType(), c.id);
  EXPECT_NE(dynamic_cast<vqConnectionMgr*>(first), nullptr) << "an interface object is a connection manager";
  if (c.events) {
    int registrations = 0;
    EXPECT_NE(vqTestListenerOf(implementation, &registrations), nullptr);
    EXPECT_EQ(registrations, 1) << "its event manager is registered once, when it is made";
  }
}

TEST_P(Forwarding, EveryOperationReachesTheSameOperationOfTheImplementationObject)
{
  const auto ours = rowsOf(cls().id);
  // Without this assertion a class whose rows were missing would pass, as the loop would have
  // nothing to run.
  ASSERT_EQ(ours.size(), forwardedCount(cls()));
  for (const vqForwardRow* r : ours) {
    SCOPED_TRACE(std::string(r->cls) + "::" + r->method);
    {
      SCOPED_TRACE("normal");
      // Each run has its own block, so the case's destructor resets the log and deletes its
      // objects before the next run starts.
      vqForwardCase k(*r, face, vqRunKind::Normal);
      r->run(k);
    }
    {
      SCOPED_TRACE("the implementation object throws after writing its results");
      vqForwardCase k(*r, face, vqRunKind::Throwing);
      r->run(k);
    }
    // One argument is null at a time. An operation with two object arguments therefore runs four
    // times: normal, throwing, and once for each null.
    for (const vqNullRule& n : r->nulls) {
      SCOPED_TRACE("argument " + std::to_string(n.arg) + " null");
      vqForwardCase k(*r, face, vqRunKind::NullArgument, n.arg);
      r->run(k);
    }
    if (HasFatalFailure() || HasNonfatalFailure())
      return; // one operation's failures are enough to read
  }
}

TEST_P(Forwarding, IsSameAsksTheImplementationObjectAndJournalsNothing)
{
  const vqCatalogueClass& c = cls();
  const auto all = vqIsSameRows();
  // The table is read by position, so row id - 1 must belong to class id; the assertion below
  // confirms it before the row is used.
  const vqIsSameRow& row = all.at(c.id - 1);
  ASSERT_EQ(row.type, c.id);
  EXPECT_STREQ(c.methods[row.slot - 1].name, "IsSame");
  vqObject* mine = c.id == vqApplicationType ? face : vqTestFace(c.id, root);
  // The application has one interface object; it is compared with itself.
  vqObject* other = c.id == vqApplicationType ? face : vqTestFace(c.id, root);
  // The whole journal is kept, not just its last entry, so any entry added by IsSame shows up in
  // the comparison.
  const QStringList before = auAPICallJournal();
  vqTestLog& log = vqTestLog::get();
  log.reset(root);
  EXPECT_EQ(row.run(mine, other), kTestStatus);
  const vqTestCall* call = log.last(mine->getVqParent(), "IsSame");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->args.at(0).object, other->getVqParent()) << "the other as its implementation object";
  EXPECT_EQ(auAPICallJournal(), before) << "IsSame journals nothing";

  // The reset clears the call recorded above; otherwise the check for an empty log could not show
  // that a null stops in the interface layer.
  log.reset(root);
  EXPECT_EQ(row.run(mine, nullptr), 0);
  EXPECT_TRUE(log.calls.empty());

  log.reset(root);
  log.throwAfterResults = true;
  EXPECT_THROW(row.run(mine, other), std::runtime_error) << "a throwing IsSame's exception reaches the caller";
}

// Range leaves out its end, so the ids are 1 to 121. The class name becomes the test's suffix in
// place of an index.
INSTANTIATE_TEST_SUITE_P(Catalogue, Forwarding, ::testing::Range(1, 122),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(vqCatalogueClasses[info.param - 1].name);
                         });

using ForwardingLifetime = vqConnectedTest;

TEST_F(ForwardingLifetime, AnInterfaceObjectDiesWithItsImplementationObjectBreakingItsLinks)
{
  vqObject* implementation = nullptr;
  vqCircle* circle = vqTestFaceOf<vqCircle>(root, &implementation);
  auto* manager = dynamic_cast<vqConnectionMgr*>(circle);
  ASSERT_NE(manager, nullptr);
  // The connections live on the stack and outlive the manager, so they can be asked afterwards
  // whether its death cleared their peers and owner.
  vqConnection p1, p2;
  p1.connect(manager);
  p2.connect(manager);
  ASSERT_EQ(p1.getConnectedObjectOwner(), manager);
  delete implementation;
  EXPECT_EQ(p1.getPeer(), nullptr);
  EXPECT_EQ(p2.getPeer(), nullptr);
  EXPECT_EQ(p1.getConnectedObjectOwner(), nullptr);
  // The deleted implementation object also took itself out of its parent's list; root would
  // otherwise keep a dangling child and delete it again.
  EXPECT_EQ(root->getVqChildren()->getSize(), 0u);
}

TEST_F(ForwardingLifetime, AResultOfAnyClassWithoutAnIEntryArrivesAsNull)
{
  vqObject* implementation = nullptr;
  vqDocument* document = vqTestFaceOf<vqDocument>(root, &implementation);
  for (vqObjectType_e type : {vqApplicationType, vqObjectUndefinedType}) {
    vqObject* found = new vqObject;
    found->setVqType(type);
    found->setVqParent(root);
    // Runs inside the implementation object's call and writes found into argument 2, the holder of
    // the object result. Arguments 0 and 1 are the handle and the type id result.
    vqTestLog::get().action = [found](vqTestCall const& call) {
      *static_cast<vqObject**>(const_cast<void*>(call.args.at(2).address)) = found;
    };
    vqObjectType_e reported = vqObjectUndefinedType;
    // Starts as a non-null address, so the null found afterwards must have been written by the
    // call. The address is never read.
    vqObject* got = reinterpret_cast<vqObject*>(0x10);
    EXPECT_EQ(document->GetObjectByHandle("1F", &reported, &got), kTestStatus);
    EXPECT_EQ(got, nullptr) << "type " << type;
    EXPECT_EQ(reported, vqTestLog::kReportedType) << "the type id result is the implementation object's";
  }
}

TEST_F(ForwardingLifetime, TheApplicationsCommandMessageAnswersZeroBeforeTheSingletonConnects)
{
  // The fixture has already connected a singleton. Destroying it makes the next getVqInterface()
  // build a new one whose application has no implementation object yet.
  destroyVqInterface();
  vqApplication* unconnected = getVqInterface()->getVqApplicationI();
  ASSERT_EQ(unconnected->getVqParent(), nullptr);
  vqCommandMessage* message = reinterpret_cast<vqCommandMessage*>(0x10);
  EXPECT_EQ(unconnected->GetCommandMessage(&message), 0);
  EXPECT_EQ(message, reinterpret_cast<vqCommandMessage*>(0x10)) << "nothing written";
  EXPECT_EQ(vqNewestJournalEntry(), "vqApplication_i::GetCommandMessage");
  EXPECT_TRUE(vqTestLog::get().calls.empty());
}

TEST_F(ForwardingLifetime, TwoOperationsGivingOneImplementationObjectGiveOneInterfaceObject)
{
  vqMathTransform* t = vqTestFaceOf<vqMathTransform>(root);
  vqMathTransform* a = nullptr;
  vqMathTransform* b = nullptr;
  // Both operations return the same class, and the test log answers with the same implementation
  // object for it. Equal pointers show that the second call reused the interface object the first
  // one made.
  EXPECT_EQ(t->Inverse(&a), kTestStatus);
  EXPECT_EQ(t->Multiply(t, &b), kTestStatus);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, t);
}

TEST_F(ForwardingLifetime, AResultLeftNullReachesTheCallerAsNullWhateverTheStatus)
{
  vqCircle* circle = vqTestFaceOf<vqCircle>(root);
  // Status 0 together with a null result shows that the result is written back whatever the status
  // says; a layer that skipped it on 0 would leave colour at 0x10.
  vqTestLog::get().status = 0;
  vqTestLog::get().action = [](vqTestCall const& call) {
    *static_cast<vqColor**>(const_cast<void*>(call.args.at(0).address)) = nullptr;
  };
  vqColor* colour = reinterpret_cast<vqColor*>(0x10);
  EXPECT_EQ(circle->get_Color(&colour), 0);
  EXPECT_EQ(colour, nullptr);
}

// A group's member queries follow the rule for a null object argument: 0 at
// once, the implementation object not asked and the result not written.
TEST_F(ForwardingLifetime, AGroupsMemberQueriesAnswerZeroForANullEntityWithoutAsking)
{
  vqGroup* group = vqTestFaceOf<vqGroup>(root);
  // If the null entity were passed on, this would write false and -1. The variables below start as
  // true and 99, so such a write would be seen.
  vqTestLog::get().action = [](vqTestCall const& call) {
    if (call.name == "HasEntity")
      *static_cast<bool*>(const_cast<void*>(call.args.at(1).address)) = false;
    else if (call.name == "GetIndex")
      *static_cast<long*>(const_cast<void*>(call.args.at(1).address)) = -1;
  };
  bool has = true;
  long index = 99;
  const struct {
    const char* name;
    std::function<int()> call;
  } cases[] = {
    {"HasEntity", [&] { return group->HasEntity(nullptr, &has); }},
    {"GetIndex", [&] { return group->GetIndex(nullptr, &index); }},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that a call made by the first query is not also blamed on the
    // second.
    vqTestLog::get().calls.clear();
    EXPECT_EQ(c.call(), 0);
    EXPECT_TRUE(vqTestLog::get().calls.empty()) << "the implementation object was asked";
    EXPECT_EQ(vqNewestJournalEntry(), QStringLiteral("vqGroup_i::") + QLatin1String(c.name));
  }
  EXPECT_TRUE(has) << "nothing written";
  EXPECT_EQ(index, 99) << "nothing written";
}

} // namespace
