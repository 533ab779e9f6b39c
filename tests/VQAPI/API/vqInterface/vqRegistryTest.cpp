// The four type-id registries: every lookup over types 0, 1, registered,
// unregistered and 122 with a null or a live object, registration bounds and
// replacement, and the chained client lookups.
#include "vqInterfaceTestSupport.h"

#include <vqApplication_c.h>
#include <vqCatalogueInfo.h>
#include <vqConnection.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A registered type of the client-side tables, filled by this test alone.
const vqObjectType_e kClientType = vqTransparencyType;
// A type whose client-side entries (registered by the library's client
// layer) this test clears.
const vqObjectType_e kNoClientType = vqHyperLinkType;

// Both object-returning test functions answer with this one object, so comparing addresses shows
// that a look-up passed on the entry's answer unchanged.
vqObject g_answer;
// Counts how often a registered test function was reached, across all three of them.
int g_calls = 0;
// Connected to nothing. It serves as the private part that is handed in or expected back, and only
// its address matters.
vqConnection g_end;

vqObject* answerC(vqObject*)
{
  ++g_calls;
  return &g_answer;
}

vqObject* answerIbyP(vqConnection*)
{
  ++g_calls;
  return &g_answer;
}

vqConnection* answerPbyC(vqObject* wrapper)
{
  ++g_calls;
  // A wrapper of type 0 stands for one without private part.
  return wrapper->getVqType() == vqObjectUndefinedType ? nullptr : &g_end;
}

// IbyCTyped is told the type by the caller, while IbyC reads it from the wrapper. Both go from the
// wrapper to its private part and from there to the interface object.
enum class Lookup
{
  I,
  C,
  IbyP,
  PbyC,
  IbyCTyped,
  IbyC
};

enum class Expect
{
  Null,
  Answer,    // the registered test function's answer
  Interface, // the interface object of the live implementation object
};

// One row: the look-up is asked for type with an object if live is set and with null otherwise.
struct LookupCase
{
  const char* name;
  Lookup lookup;
  vqObjectType_e type;
  bool live;
  Expect expect;
};

class Registry : public vqConnectedTest, public ::testing::WithParamInterface<LookupCase>
{
protected:
  // Fills one type and clears another in each client-side table. Registering null is accepted too,
  // which is how an entry is cleared. The counter is global and is set back for each row.
  void SetUp() override
  {
    vqConnectedTest::SetUp();
    ASSERT_TRUE(vqRegisterVqObjectCFuncPtr(kClientType, &answerC));
    ASSERT_TRUE(vqRegisterVqObjectIbyPFuncPtr(kClientType, &answerIbyP));
    ASSERT_TRUE(vqRegisterVqObjectPbyCFuncPtr(kClientType, &answerPbyC));
    ASSERT_TRUE(vqRegisterVqObjectCFuncPtr(kNoClientType, nullptr));
    ASSERT_TRUE(vqRegisterVqObjectIbyPFuncPtr(kNoClientType, nullptr));
    ASSERT_TRUE(vqRegisterVqObjectPbyCFuncPtr(kNoClientType, nullptr));
    g_calls = 0;
  }
};

// Builds the row's argument, makes the one look-up and keeps its result in got, whichever function
// was called.
TEST_P(Registry, Lookup)
{
  const LookupCase& c = GetParam();
  // A live object of the row's type: a test implementation object for the
  // I registry, a bare object carrying the type id for the client tables.
  vqObject* object = nullptr;
  vqObject* interfaceObject = nullptr;
  if (c.live) {
    if (c.lookup == Lookup::I && c.type >= 1 && c.type < vqObjectTypeCount) {
      object = vqMakeTestImplementation(c.type);
    } else {
      object = new vqObject;
      // For id 122 the object carries type 0, while the look-up below is still asked for 122. The
      // null must come from the id that was passed.
      object->setVqType(c.type < vqObjectTypeCount ? c.type : vqObjectUndefinedType);
    }
    object->setVqParent(root);
  }
  vqConnection* end = c.live ? &g_end : nullptr;
  vqObject* got = nullptr;
  switch (c.lookup) {
  case Lookup::I:
    got = vqGetVqObjectI(c.type, object);
    if (object && got)
      interfaceObject = got;
    break;
  case Lookup::C:
    got = vqGetVqObjectC(c.type, object);
    break;
  case Lookup::IbyP:
    got = vqGetVqObjectIbyP(c.type, end);
    break;
  case Lookup::PbyC:
    // The cast only lets a connection share the variable with the other results. It is compared by
    // address, with the same cast on the expected side, and never followed.
    got = reinterpret_cast<vqObject*>(vqGetVqObjectPbyC(c.type, object));
    break;
  // For kClientType the chain runs answerPbyC, which gives g_end, and then answerIbyP, which gives
  // g_answer.
  case Lookup::IbyCTyped:
    got = vqGetVqObjectIbyC(c.type, object);
    break;
  case Lookup::IbyC:
    got = vqGetVqObjectIbyC(object);
    break;
  }
  switch (c.expect) {
  case Expect::Null:
    EXPECT_EQ(got, nullptr);
    if (!c.live) {
      // Without this count, a null answer could also come from an entry that was called with null.
      EXPECT_EQ(g_calls, 0) << "a null object never reaches an entry";
    }
    break;
  case Expect::Answer:
    if (c.lookup == Lookup::PbyC) {
      EXPECT_EQ(got, reinterpret_cast<vqObject*>(&g_end));
    }
    else
      EXPECT_EQ(got, &g_answer);
    break;
  case Expect::Interface:
    // Stops here on null, because got is followed in the next checks.
    ASSERT_NE(interfaceObject, nullptr);
    EXPECT_EQ(got->getVqParent(), object);
    EXPECT_EQ(got->getVqType(), c.type);
    EXPECT_EQ(vqGetVqObjectI(c.type, object), got) << "the same interface object again";
    break;
  }
}

// The count is one past the last class id, so 122 is the first id that is out of range above;
// valid ids run from 1 to 121.
const vqObjectType_e k122 = vqObjectTypeCount;

// Each name gives the look-up, the type and whether the object is live. The bounds are tried with
// live objects, so that a null answer there is due to the id and not to a null argument.
const LookupCase kLookups[] = {
  {"I_type0_live", Lookup::I, vqObjectUndefinedType, true, Expect::Null},
  {"I_type1_live", Lookup::I, vqApplicationType, true, Expect::Null},
  {"I_registered_live", Lookup::I, vqCircleType, true, Expect::Interface},
  {"I_registered_null", Lookup::I, vqCircleType, false, Expect::Null},
  {"I_first_registered_live", Lookup::I, vqDocumentType, true, Expect::Interface},
  {"I_last_registered_live", Lookup::I, vqViewTileType, true, Expect::Interface},
  {"I_type122_live", Lookup::I, k122, true, Expect::Null},
  {"I_type1_null", Lookup::I, vqApplicationType, false, Expect::Null},
  {"C_type0_live", Lookup::C, vqObjectUndefinedType, true, Expect::Null},
  {"C_registered_live", Lookup::C, kClientType, true, Expect::Answer},
  {"C_registered_null", Lookup::C, kClientType, false, Expect::Null},
  {"C_unregistered_live", Lookup::C, kNoClientType, true, Expect::Null},
  {"C_type122_live", Lookup::C, k122, true, Expect::Null},
  {"IbyP_type0_live", Lookup::IbyP, vqObjectUndefinedType, true, Expect::Null},
  {"IbyP_registered_live", Lookup::IbyP, kClientType, true, Expect::Answer},
  {"IbyP_registered_null", Lookup::IbyP, kClientType, false, Expect::Null},
  {"IbyP_unregistered_live", Lookup::IbyP, kNoClientType, true, Expect::Null},
  {"IbyP_type122_live", Lookup::IbyP, k122, true, Expect::Null},
  {"PbyC_type0_live", Lookup::PbyC, vqObjectUndefinedType, true, Expect::Null},
  {"PbyC_registered_live", Lookup::PbyC, kClientType, true, Expect::Answer},
  {"PbyC_registered_null", Lookup::PbyC, kClientType, false, Expect::Null},
  {"PbyC_unregistered_live", Lookup::PbyC, kNoClientType, true, Expect::Null},
  {"PbyC_type122_live", Lookup::PbyC, k122, true, Expect::Null},
  {"IbyCTyped_type0_live", Lookup::IbyCTyped, vqObjectUndefinedType, true, Expect::Null},
  {"IbyCTyped_registered_live", Lookup::IbyCTyped, kClientType, true, Expect::Answer},
  {"IbyCTyped_registered_null", Lookup::IbyCTyped, kClientType, false, Expect::Null},
  {"IbyCTyped_unregistered_live", Lookup::IbyCTyped, kNoClientType, true, Expect::Null},
  {"IbyCTyped_type122_live", Lookup::IbyCTyped, k122, true, Expect::Null},
  {"IbyC_own_type_registered_live", Lookup::IbyC, kClientType, true, Expect::Answer},
  {"IbyC_own_type_registered_null", Lookup::IbyC, kClientType, false, Expect::Null},
  {"IbyC_own_type_unregistered_live", Lookup::IbyC, kNoClientType, true, Expect::Null},
  // A wrapper of type 0: no entry, and the test's PbyC would answer null.
  {"IbyC_own_type0_live", Lookup::IbyC, vqObjectUndefinedType, true, Expect::Null},
};

INSTANTIATE_TEST_SUITE_P(Table, Registry, ::testing::ValuesIn(kLookups),
                         [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

// The C registry is tried at both ends, the other three at one end each.
TEST(RegistryRegistration, RefusesIdsOutsideTheClassesAndReplacesWithin)
{
  for (int id : {0, 122, 127})
    EXPECT_FALSE(vqRegisterVqObjectCFuncPtr(static_cast<vqObjectType_e>(id), &answerC)) << id;
  EXPECT_FALSE(vqRegisterVqObjectIFuncPtr(vqObjectUndefinedType, &answerC));
  EXPECT_FALSE(vqRegisterVqObjectIbyPFuncPtr(vqObjectTypeCount, &answerIbyP));
  EXPECT_FALSE(vqRegisterVqObjectPbyCFuncPtr(vqObjectTypeCount, &answerPbyC));
  vqObject o;
  o.setVqType(vqObjectUndefinedType);
  // The object is live and answerC was refused for type 0 above, so the null shows that the
  // refusal left no entry behind.
  EXPECT_EQ(vqGetVqObjectC(vqObjectUndefinedType, &o), nullptr) << "type 0 never resolves";

  // A second function for a type replaces the first; both answers are true.
  static vqObject first, second;
  // The lambdas have to convert to plain function pointers and so cannot capture, which is why the
  // two answers are static.
  ASSERT_TRUE(vqRegisterVqObjectCFuncPtr(vqXRecordType, [](vqObject*) { return &first; }));
  ASSERT_TRUE(vqRegisterVqObjectCFuncPtr(vqXRecordType, [](vqObject*) { return &second; }));
  // The look-up goes by the type passed in, not by the object's own: o still carries type 0.
  EXPECT_EQ(vqGetVqObjectC(vqXRecordType, &o), &second);
}

TEST(RegistryRegistration, TheLibraryFillsTheIEntriesOfEveryClassButTheApplication)
{
  // Parent of all the implementation objects made in the loop, so they go when it leaves scope.
  vqObject owner;
  for (int id = 1; id < vqObjectTypeCount; ++id) {
    const vqObjectType_e type = static_cast<vqObjectType_e>(id);
    vqObject* implementation = vqMakeTestImplementation(type);
    implementation->setVqParent(&owner);
    vqObject* face = vqGetVqObjectI(type, implementation);
    if (type == vqApplicationType) {
      EXPECT_EQ(face, nullptr);
    }
    else
      EXPECT_NE(face, nullptr) << vqCatalogueClasses[id - 1].name;
  }
}

using RegistryClient = vqConnectedTest;

// Uses the client entries the library itself registers for the application, not test functions.
TEST_F(RegistryClient, TheApplicationWrapperIsFoundAgainUntilItsLinkBreaks)
{
  // The look-up goes from interface object to wrapper, and the two wrappers made here belong to
  // the test.
  vqObject* w1 = vqGetVqObjectC(vqApplicationType, face);
  vqObject* w2 = vqGetVqObjectC(vqApplicationType, face);
  ASSERT_NE(w1, nullptr);
  EXPECT_NE(w1, w2) << "each lookup makes a new wrapper";
  EXPECT_EQ(w1->getVqType(), vqApplicationType);
  EXPECT_EQ(vqGetVqObjectIbyC(w1), face);
  EXPECT_EQ(vqGetVqObjectIbyC(vqApplicationType, w2), face);
  // Fetched while the link is intact and kept, to show below that the part outlives the link. It
  // belongs to w1, so w1 must not be deleted before the last use of end.
  vqConnection* end = vqGetVqObjectPbyC(vqApplicationType, w1);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(vqGetVqObjectIbyP(vqApplicationType, end), face);

  // Takes the interface object away but leaves wrappers and private parts. Look-ups that have to
  // cross the link now give null, and the one that stops at the private part still answers.
  getVqInterface()->disConnect();
  EXPECT_EQ(vqGetVqObjectIbyC(w1), nullptr) << "the interface object is gone";
  EXPECT_EQ(vqGetVqObjectIbyP(vqApplicationType, end), nullptr);
  EXPECT_EQ(vqGetVqObjectPbyC(vqApplicationType, w1), end) << "the private part is still there";
  delete w1;
  delete w2;
}

} // namespace
