// The list adapters, through the operations that use them: typed output
// lists, mixed lists in both directions at the interface objects, and the
// client layer's mixed list adapter with null, type-0, type-1, unregistered
// and broken-link elements.
#include "vqInterfaceTestSupport.h"

#include <vqApplication_c.h>
#include <vqConnection.h>
#include <vqInterfaceCDefs.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A leftover pointer in a caller's list. No object lives at this address, so an adapter has to
// drop such an entry without following it.
vqObject* const kStale = reinterpret_cast<vqObject*>(0x20);

// What the implementation object's list holds, by position: a test object,
// the same one again, null, an object of type 1 or of type 0.
enum class Element
{
  First,
  Second,
  Same,
  Null,
  Type1,
  Type0
};

// One row: yielded is what the implementation object puts into its list, and status is both what
// it is told to return and what the caller must get back.
struct TypedListCase
{
  const char* name;
  std::vector<Element> yielded;
  int status;
};

// The caller's list starts with three entries in each row, so these rows end with sizes 2, 0, 3
// and 2. The failing row shows that the list is replaced whatever the status is.
const TypedListCase kTypedLists[] = {
  {"two_objects_replace_three_stale_entries", {Element::First, Element::Second}, 1},
  {"failure_with_an_empty_list_empties_the_callers", {}, 0},
  {"a_null_element_keeps_its_place", {Element::First, Element::Second, Element::Null}, 1},
  {"the_same_object_twice_gives_the_same_interface_object", {Element::First, Element::Same}, 1},
};

class TypedList : public vqConnectedTest, public ::testing::WithParamInterface<TypedListCase>
{
};

// Plays the implementation's part through the log's action, then compares the caller's list with
// yielded, position by position.
TEST_P(TypedList, ReplacesTheCallersList)
{
  const TypedListCase& c = GetParam();
  vqLayerManager* manager = vqTestFaceOf<vqLayerManager>(root);
  vqObject* first = vqMakeTestImplementation(vqLayerType);
  vqObject* second = vqMakeTestImplementation(vqLayerType);
  first->setVqParent(root);
  second->setVqParent(root);
  vqTestLog::get().status = c.status;
  // Runs inside the GetLayers call and fills the list which the implementation received as its
  // first argument. It captures this test's locals by reference, so it must not be called after
  // the test body ends.
  vqTestLog::get().action = [&](vqTestCall const& call) {
    auto* list = static_cast<QList<vqLayer*>*>(const_cast<void*>(call.args.at(0).address));
    list->clear();
    // Only Second picks the second object. First and Same both give first, which is how one object
    // comes to stand in the list twice.
    for (Element e : c.yielded)
      list->append(e == Element::Null ? nullptr : static_cast<vqLayer*>(e == Element::Second ? second : first));
  };
  QList<vqLayer*> layers{reinterpret_cast<vqLayer*>(kStale), reinterpret_cast<vqLayer*>(kStale), nullptr};
  EXPECT_EQ(manager->GetLayers(&layers), c.status);
  // Stops the test on a wrong size, because the loop below uses the indexes of layers to read
  // yielded.
  ASSERT_EQ(layers.size(), static_cast<int>(c.yielded.size()));
  for (int i = 0; i < layers.size(); ++i) {
    const Element e = c.yielded[i];
    if (e == Element::Null) {
      EXPECT_EQ(layers[i], nullptr);
      continue;
    }
    // The same choice as in the action, so that the expected interface object is looked up from
    // the object that was really yielded.
    vqObject* implementation = e == Element::Second ? second : first;
    EXPECT_EQ(layers[i], vqGetVqObjectI(vqLayerType, implementation)) << i;
    // An interface object is the child of the implementation object it stands for.
    EXPECT_EQ(layers[i]->getVqParent(), implementation);
  }
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, TypedList, ::testing::ValuesIn(kTypedLists),
                         [](const ::testing::TestParamInfo<TypedListCase>& info) { return info.param.name; });

using MixedList = vqConnectedTest;

// Unlike the typed list above, the mixed list is appended to: what the caller already had stays in
// front.
TEST_F(MixedList, OutputAppendsInterfaceObjectsByEachElementsOwnType)
{
  vqGroup* group = vqTestFaceOf<vqGroup>(root);
  vqObject* line = vqMakeTestImplementation(vqLineType);
  vqObject* circle = vqMakeTestImplementation(vqCircleType);
  // Plain objects are enough for type 1 and type 0, since neither is expected to resolve to an
  // interface object. The one called untyped gets no type at all.
  vqObject* application = new vqObject;
  application->setVqType(vqApplicationType);
  vqObject* untyped = new vqObject;
  for (vqObject* o : {line, circle, application, untyped})
    o->setVqParent(root);
  vqTestLog::get().action = [&](vqTestCall const& call) {
    // The object list is the second argument here; the first is the list of types.
    auto* list = static_cast<QList<vqObject*>*>(const_cast<void*>(call.args.at(1).address));
    *list = {line, nullptr, application, untyped, circle};
  };
  QList<long> types;
  // Already an interface object, so it must come through as it is and not be converted again.
  vqObject* held = vqTestFaceOf<vqTolerance>(root);
  QList<vqObject*> objects{held};
  EXPECT_EQ(group->GetEntities(&types, &objects), kTestStatus);
  // One held entry and five yielded ones make six. The null, the type 1 and the type 0 element
  // each keep a place as null, which leaves the circle at index 5.
  EXPECT_EQ(objects, (QList<vqObject*>{held, vqGetVqObjectI(vqLineType, line), nullptr, nullptr, nullptr,
                                       vqGetVqObjectI(vqCircleType, circle)}));
  EXPECT_EQ(objects[1]->getVqType(), vqLineType);
  EXPECT_EQ(objects[5]->getVqType(), vqCircleType);
}

// In this direction the nulls are dropped instead of keeping their places: {a, null, b} reaches
// the implementation as {line, arc}, and {null} as an empty list.
TEST_F(MixedList, InputHandsOnImplementationObjectsWithoutTheNulls)
{
  vqGroup* group = vqTestFaceOf<vqGroup>(root);
  vqObject* line = nullptr;
  vqObject* arc = nullptr;
  vqObject* a = vqTestFaceOf<vqLine>(root, &line);
  vqObject* b = vqTestFaceOf<vqCircleArc>(root, &arc);
  struct
  {
    QList<vqObject*> given;
    QList<vqObject*> expected;
  } cases[] = {
    {{a, nullptr, b}, {line, arc}},
    {{}, {}},
    {{nullptr}, {}},
  };
  for (auto& c : cases) {
    // Emptied for each row, so that the size check below counts this row's call alone and calls[0]
    // is that call.
    vqTestLog::get().calls.clear();
    const QList<vqObject*> before = c.given;
    EXPECT_EQ(group->AddEntities(c.given), kTestStatus);
    ASSERT_EQ(vqTestLog::get().calls.size(), 1u);
    EXPECT_EQ(vqTestLog::get().calls[0].args[0].objects, c.expected);
    EXPECT_EQ(c.given, before) << "nothing is written back to the caller's list";
  }
}

// Covers an operation that takes its list by value: {null, a} arrives as {line}, and an empty list
// still leads to one call.
TEST_F(MixedList, AListTakenByValueGetsACopyOfTheConvertedList)
{
  vqHighlightSet* set = vqTestFaceOf<vqHighlightSet>(root);
  vqObject* line = nullptr;
  vqObject* a = vqTestFaceOf<vqLine>(root, &line);
  for (const QList<vqObject*>& given : {QList<vqObject*>{}, QList<vqObject*>{nullptr, a}}) {
    vqTestLog::get().calls.clear();
    // A list of its own, so that given stays a trustworthy reference for the comparison after the
    // call.
    QList<vqObject*> callers = given;
    EXPECT_EQ(set->AddEntities(callers), kTestStatus);
    ASSERT_EQ(vqTestLog::get().calls.size(), 1u);
    EXPECT_EQ(vqTestLog::get().calls[0].args[0].objects,
              given.isEmpty() ? QList<vqObject*>{} : QList<vqObject*>{line});
    EXPECT_EQ(callers, given);
  }
}

// ------------------------------------------------------- the client side

// A stand-in wrapper that replaces the client layer's own for two classes: a
// private part linked to the interface object, registered in the
// client-side tables, so that these tests see the adapter alone.
class TestPrivate : public vqObject, public vqConnection
{
public:
  explicit TestPrivate(vqObject* face)
  {
    // Casts across from vqObject to the connection manager that the interface object also is,
    // which only a dynamic_cast can do between these two bases.
    connect(dynamic_cast<vqConnectionMgr*>(face));
  }
};

// Owns its private part. Made without an interface object it has no part and type 0, a state the
// look-ups below must cope with.
class TestWrapper : public vqObject
{
public:
  explicit TestWrapper(vqObject* face)
    : part(face ? new TestPrivate(face) : nullptr)
  {
    // The wrapper carries its interface object's type, because the client-side look-ups choose
    // their entry by the wrapper's own type.
    setVqType(face ? face->getVqType() : vqObjectUndefinedType);
  }
  ~TestWrapper() override { delete part; }
  TestPrivate* part;
};

// Makes a new wrapper on each call, and whoever receives it has to delete it.
vqObject* testWrap(vqObject* face)
{
  return new TestWrapper(face);
}

// Goes back over the link: from the private part to the connected manager, then across to the
// vqObject of the same interface object. A broken link has no owner and gives null.
vqObject* testFaceOf(vqConnection* end)
{
  vqConnection* owner = end->getConnectedObjectOwner();
  return owner ? dynamic_cast<vqObject*>(static_cast<vqConnectionMgr*>(owner)) : nullptr;
}

// The cast is unchecked, so an object carrying one of the types registered with this function must
// really be a TestWrapper. The result is null for a wrapper without a part.
vqConnection* testPartOf(vqObject* wrapper)
{
  return static_cast<TestWrapper*>(wrapper)->part;
}

class ClientList : public vqConnectedTest
{
protected:
  // The base goes first, so that these entries are set after the library has been connected and
  // are the ones in force during the test.
  void SetUp() override
  {
    vqConnectedTest::SetUp();
    for (vqObjectType_e t : {vqLineType, vqCircleType}) {
      vqRegisterVqObjectCFuncPtr(t, &testWrap);
      vqRegisterVqObjectIbyPFuncPtr(t, &testFaceOf);
      vqRegisterVqObjectPbyCFuncPtr(t, &testPartOf);
    }
    // The layer's client look-ups, registered by the library, are cleared:
    // it stands for a class without them.
    vqRegisterVqObjectCFuncPtr(vqLayerType, nullptr);
    vqRegisterVqObjectIbyPFuncPtr(vqLayerType, nullptr);
    vqRegisterVqObjectPbyCFuncPtr(vqLayerType, nullptr);
  }
};

TEST_F(ClientList, InputKeepsOneEntryPerElement)
{
  vqApplication_c app(face);
  vqObject* lineImplementation = nullptr;
  vqObject* lineFace = vqTestFaceOf<vqLine>(root, &lineImplementation);
  TestWrapper line(lineFace);
  // Its type would be 0, so it is set to the line's below. The look-up then finds an entry, and
  // the null comes from the absent part and not from an absent entry.
  TestWrapper withoutPart(nullptr);
  withoutPart.setVqType(vqLineType);
  vqObject untyped;
  vqObject unregistered; // a class whose client look-ups are cleared
  unregistered.setVqType(vqLayerType);
  vqObject* circleImplementation = nullptr;
  // Wrapped while the interface object is alive. Deleting the implementation object afterwards
  // takes the interface object away and leaves the wrapper with its part.
  TestWrapper gone(vqTestFaceOf<vqCircle>(root, &circleImplementation));
  delete circleImplementation; // the circle's link breaks

  struct
  {
    const char* name;
    vqObject* element;
    vqObject* expected;
  } rows[] = {
    {"a line's wrapper", &line, lineFace},
    {"the application's wrapper (type 1)", &app, face},
    {"null", nullptr, nullptr},
    {"type 0", &untyped, nullptr},
    {"a class without client look-ups", &unregistered, nullptr},
    {"a wrapper without private part", &withoutPart, nullptr},
    {"a wrapper whose link is broken", &gone, nullptr},
  };
  QList<vqObject*> given, expected;
  for (auto& r : rows) {
    given.append(r.element);
    expected.append(r.expected);
    // The adapter looks at the caller's list as long as it lives.
    const QList<vqObject*> alone{r.element};
    // Each element is first converted alone, so that a failure names its row; the whole list
    // follows after the loop.
    vqHeterogenousObjectCListPtr one(alone);
    const QList<vqObject*>& converted = one;
    EXPECT_EQ(converted, QList<vqObject*>{r.expected}) << r.name;
    // Both checks accept a list with one entry even if that entry converts to null.
    EXPECT_TRUE(one.Validate()) << r.name;
    EXPECT_TRUE(one.Validate2()) << r.name;
  }
  // Seven elements give seven entries: two interface objects and five nulls, each at its element's
  // index. Callers can therefore match positions, unlike in the interface object's own input list.
  vqHeterogenousObjectCListPtr all(given);
  EXPECT_EQ(static_cast<QList<vqObject*> const&>(all), expected);

  const QList<vqObject*> none;
  vqHeterogenousObjectCListPtr empty(none);
  // The two checks differ on an empty list: Validate refuses it and Validate2 accepts it.
  EXPECT_FALSE(empty.Validate());
  EXPECT_TRUE(empty.Validate2());
}

TEST_F(ClientList, OutputReplacesTheListWithNewWrappersOfEachClass)
{
  vqObject* lineFace = vqTestFaceOf<vqLine>(root);
  vqObject* circleFace = vqTestFaceOf<vqCircle>(root);
  vqObject untyped;
  vqObject layerFace; // its class's client look-ups are cleared
  layerFace.setVqType(vqLayerType);
  QList<vqObject*> target{kStale, kStale};
  QList<vqObject*> made;
  // The first round starts from stale pointers, the second from the first round's wrappers. Those
  // must be dropped from the list but not deleted, since made still holds them.
  for (int round = 0; round < 2; ++round) {
    {
      // The inner scope matters: the adapter writes the wrappers to target when it is destroyed,
      // so target is looked at only after the closing brace.
      vqHeterogenousObjectCListPtr out(&target);
      // The adapter hands out a list of its own, which is empty although target still has entries.
      QList<vqObject*>* filled = out;
      EXPECT_TRUE(filled->isEmpty());
      *filled = {lineFace, nullptr, circleFace, &untyped, face, &layerFace};
    }
    ASSERT_EQ(target.size(), 6);
    ASSERT_NE(target[0], nullptr);
    ASSERT_NE(target[2], nullptr);
    ASSERT_NE(target[4], nullptr);
    EXPECT_EQ(target[0]->getVqType(), vqLineType);
    EXPECT_EQ(target[2]->getVqType(), vqCircleType);
    EXPECT_EQ(target[4]->getVqType(), vqApplicationType);
    EXPECT_EQ(target[1], nullptr);
    EXPECT_EQ(target[3], nullptr);
    EXPECT_EQ(target[5], nullptr);
    // Each wrapper leads back to the interface object it was made from.
    EXPECT_EQ(vqGetVqObjectIbyC(target[0]), lineFace);
    EXPECT_EQ(vqGetVqObjectIbyC(target[2]), circleFace);
    EXPECT_EQ(vqGetVqObjectIbyC(target[4]), face);
    for (vqObject* w : target)
      if (w) {
        EXPECT_FALSE(made.contains(w)) << "every call gives new wrappers";
        made.append(w);
      }
  }
  // The wrappers belong to the caller, and there are three from each round.
  for (vqObject* w : made)
    delete w;
}

// The objects go to the adapter that was made first, not to the one that finishes first: inner
// ends before out and still gives wrappers.
TEST_F(ClientList, WhileObjectsAreTakenInsteadTheNextOutputHandsOverItsInterfaceObjects)
{
  vqObject* lineFace = vqTestFaceOf<vqLine>(root);
  vqObject* circleFace = vqTestFaceOf<vqCircle>(root);
  QList<vqObject*> target{kStale};
  QList<vqObject*> nested;
  QList<vqObject*> after;
  // Has to exist before out is made, because out is the adapter meant to serve it.
  vqInterfaceObjectsInstead instead;
  {
    vqHeterogenousObjectCListPtr out(&target);
    {
      // A call nested inside the one the first adapter serves makes wrappers.
      vqHeterogenousObjectCListPtr inner(&nested);
      *static_cast<QList<vqObject*>*>(inner) = {circleFace};
    }
    EXPECT_FALSE(instead.taken());
    *static_cast<QList<vqObject*>*>(out) = {lineFace, nullptr, circleFace};
  }
  // Taken only once out is gone. The interface objects arrive unwrapped with the null in place,
  // and target loses its stale entry and gets nothing.
  EXPECT_TRUE(instead.taken());
  EXPECT_EQ(instead.objects(), (QList<vqObject*>{lineFace, nullptr, circleFace}));
  EXPECT_TRUE(target.isEmpty());
  {
    // Once taken, the next adapter makes wrappers again.
    vqHeterogenousObjectCListPtr out(&after);
    *static_cast<QList<vqObject*>*>(out) = {lineFace};
  }
  ASSERT_EQ(nested.size(), 1);
  ASSERT_EQ(after.size(), 1);
  EXPECT_EQ(vqGetVqObjectIbyC(nested[0]), circleFace);
  EXPECT_EQ(vqGetVqObjectIbyC(after[0]), lineFace);
  // Only nested and after received wrappers, so these two are all there is to delete.
  delete nested[0];
  delete after[0];
  // What a wrapper's private part links to, found from the interface object.
  EXPECT_EQ(vqGetVqObjectMbyI(vqLineType, lineFace), dynamic_cast<vqConnectionMgr*>(lineFace));
  EXPECT_EQ(vqGetVqObjectMbyI(vqCircleType, circleFace), dynamic_cast<vqConnectionMgr*>(circleFace));
  EXPECT_EQ(vqGetVqObjectMbyI(vqLineType, nullptr), nullptr);
  EXPECT_EQ(vqGetVqObjectMbyI(vqObjectUndefinedType, lineFace), nullptr);
}

// Implementation objects become interface objects during the call, and those become wrappers when
// out is destroyed. Type 1 is already null after the first step, so the client layer has nothing
// to wrap there.
TEST_F(ClientList, AMixedOutputListCrossesBothAdaptersInOrder)
{
  vqGroup* group = vqTestFaceOf<vqGroup>(root);
  QList<vqObject*> wrappers{kStale};
  QList<long> types;
  {
    vqHeterogenousObjectCListPtr out(&wrappers);
    EXPECT_EQ(group->GetEntities(&types, out), kTestStatus);
  }
  // The test implementation yields a line, null, type 1, type 0.
  ASSERT_EQ(wrappers.size(), 4);
  ASSERT_NE(wrappers[0], nullptr);
  EXPECT_EQ(wrappers[0]->getVqType(), vqLineType);
  // Follows the line all the way back: wrapper, interface object, implementation object.
  EXPECT_EQ(vqGetVqObjectIbyC(wrappers[0])->getVqParent(), vqTestLog::get().mixedResult());
  EXPECT_EQ(wrappers[1], nullptr);
  EXPECT_EQ(wrappers[2], nullptr);
  EXPECT_EQ(wrappers[3], nullptr);
  delete wrappers[0];
}

} // namespace
