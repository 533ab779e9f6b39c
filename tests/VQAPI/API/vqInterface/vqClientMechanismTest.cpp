// The client wrapper mechanism: the look-ups every class registers, copies
// sharing one private part, the last wrapper freeing it and its link,
// identity, wrappers over no object or one that went, and wrapper families
// that leave nothing behind.
#include "vqClientTestSupport.h"

#include <vqCatalogueInfo.h>
#include <vqConnection.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using ClientMechanism = vqClientTest;

// The links ending at an interface object.
int linksTo(vqObject* face)
{
  // An object that is null or no connection manager gives -1, so it cannot pass for an interface
  // object with 0 links.
  auto* manager = dynamic_cast<vqConnectionMgr*>(face);
  return manager ? manager->connections().size() : -1;
}

TEST_F(ClientMechanism, EveryClassRegistersItsThreeLookUps)
{
  // The loop runs over the catalogue, so a class listed there is covered without a row of its own
  // here.
  for (const vqCatalogueClass& c : vqCatalogueClasses) {
    SCOPED_TRACE(c.name);
    vqObject* implementation = nullptr;
    vqObject* faceObject;
    // The application uses the interface object the fixture already has. The implementation
    // pointer stays null for it, which makes the delete at the end of the loop do nothing.
    if (c.id == vqApplicationType) {
      faceObject = face;
    } else {
      implementation = vqMakeTestImplementation(c.id);
      implementation->setVqParent(root);
      faceObject = vqGetVqObjectI(c.id, implementation);
    }
    vqObject* w = vqGetVqObjectC(c.id, faceObject);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getVqType(), c.id);
    ASSERT_NE(vqGetVqObjectPbyC(c.id, w), nullptr) << "the wrapper's private part";
    // The interface object is reached in two ways, through the private part and straight from the
    // wrapper, and both have to end at the same one.
    EXPECT_EQ(vqGetVqObjectIbyP(c.id, vqGetVqObjectPbyC(c.id, w)), faceObject);
    EXPECT_EQ(vqGetVqObjectIbyC(w), faceObject);
    EXPECT_EQ(linksTo(faceObject), 1) << "one link per private part";
    // The wrapper goes before the implementation, so that the links can still be counted at a
    // living interface object.
    delete w;
    EXPECT_EQ(linksTo(faceObject), 0) << "the last wrapper takes its link along";
    delete implementation;
  }
}

TEST_F(ClientMechanism, ACopySharesThePrivatePartAndOutlivesItsOriginal)
{
  vqObject* implementation = nullptr;
  vqLayer_c* layer = wrap<vqLayer_c>(vqLayerType, &implementation);
  vqObject* layerFace = vqGetVqObjectI(vqLayerType, implementation);
  auto* copy = new vqLayer_c(layer);
  EXPECT_EQ(copy->getPIMPL(), layer->getPIMPL());
  EXPECT_EQ(copy->getVqType(), vqLayerType);
  EXPECT_EQ(linksTo(layerFace), 1) << "copies share the link";
  EXPECT_EQ(copy->IsSame(layer), 1);
  // The original goes first, so the call below can only work if the private part is kept alive by
  // the copy alone.
  release(layer);
  bool shown = false;
  EXPECT_EQ(copy->get_Shown(&shown), kTestStatus) << "the copy still reaches the object";
  EXPECT_EQ(vqTestLog::get().count(implementation, "get_Shown"), 1);
  EXPECT_EQ(linksTo(layerFace), 1);
  delete copy;
  EXPECT_EQ(linksTo(layerFace), 0);
}

TEST_F(ClientMechanism, TwoResultsForOneObjectAreTwoWrappersThatAreTheSame)
{
  vqLayerManager_c* manager = wrap<vqLayerManager_c>(vqLayerManagerType);
  vqLayer_c* a = nullptr;
  vqLayer_c* b = nullptr;
  EXPECT_EQ(manager->GetActiveLayer(&a), kTestStatus);
  EXPECT_EQ(manager->GetActiveLayer(&b), kTestStatus);
  own(a);
  own(b);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_NE(a->getPIMPL(), b->getPIMPL()) << "each result has a private part of its own";
  // The two GetActiveLayer calls were recorded as well; with the log emptied here, an empty log
  // afterwards shows that IsSame was answered without the implementation.
  vqTestLog::get().calls.clear();
  EXPECT_EQ(a->IsSame(b), 1);
  EXPECT_EQ(b->IsSame(a), 1);
  EXPECT_TRUE(vqTestLog::get().calls.empty()) << "one interface object: nothing to ask";
}

// The rows fix which check wins. A wrapper whose own object is missing answers 2, while a missing,
// null or foreign operand answers 0. Only two live layers over different objects get as far as the
// implementation.
TEST_F(ClientMechanism, IdentityCases)
{
  vqObject* firstImplementation = nullptr;
  vqLayer_c* first = wrap<vqLayer_c>(vqLayerType, &firstImplementation);
  vqObject* otherImplementation = nullptr;
  vqLayer_c* other = wrap<vqLayer_c>(vqLayerType, &otherImplementation);
  vqCircle_c* circle = wrap<vqCircle_c>(vqCircleType);
  vqObject* goneImplementation = nullptr;
  vqLayer_c* gone = wrap<vqLayer_c>(vqLayerType, &goneImplementation);
  delete goneImplementation;
  // Never had an object, in contrast to the wrapper above that lost its own; both have to give the
  // same answers.
  vqLayer_c* none = own(new vqLayer_c(static_cast<vqObject*>(nullptr)));

  struct
  {
    const char* name;
    vqLayer_c* self;
    vqLayer_c* with;
    int answer;
    // Whether the call is expected to arrive at the implementation of first, which is the self of
    // the rows where this can happen.
    bool asksImplementation;
  } rows[] = {
    {"null", first, nullptr, 0, false},
    {"another class", first, reinterpret_cast<vqLayer_c*>(circle), 0, false},
    {"itself", first, first, 1, false},
    {"another object: the implementation decides", first, other, kTestStatus, true},
    {"the other is gone", first, gone, 0, false},
    {"this one is gone", gone, first, 2, false},
    {"this one over nothing", none, first, 2, false},
    {"the other over nothing", first, none, 0, false},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    vqTestLog::get().calls.clear();
    EXPECT_EQ(r.self->IsSame(r.with), r.answer);
    EXPECT_EQ(vqTestLog::get().count(firstImplementation, "IsSame"), r.asksImplementation ? 1 : 0);
    if (r.asksImplementation) {
      // The implementation is handed the other implementation object, not the wrapper the caller
      // passed. Index 0 is right because the log was emptied for this row.
      EXPECT_EQ(vqTestLog::get().calls.at(0).args.at(0).object, otherImplementation);
    }
  }
}

TEST_F(ClientMechanism, AWrapperOverNoObjectAnswersTwoAndIsDeleted)
{
  auto* layer = new vqLayer_c(static_cast<vqObject*>(nullptr));
  EXPECT_EQ(layer->getVqType(), vqLayerType);
  // Starts with a text so that the emptying can be seen; an empty string would pass even if the
  // call left it alone.
  vqString name(L"kept");
  EXPECT_EQ(layer->get_Name(&name), 2);
  EXPECT_EQ(vqTestQt(name), "") << "out-texts come back empty";
  // A made-up address that is never followed. It shows that the call overwrites an object
  // out-pointer with null even when it answers 2.
  vqColor_c* colour = reinterpret_cast<vqColor_c*>(0x10);
  EXPECT_EQ(layer->get_Color(&colour), 2);
  EXPECT_EQ(colour, nullptr);
  EXPECT_EQ(vqGetVqObjectIbyC(layer), nullptr);
  // Copying works without an object too, and the copy has to go on answering after the wrapper it
  // came from is deleted.
  auto* copy = new vqLayer_c(layer);
  delete layer;
  EXPECT_EQ(copy->put_Shown(true), 2);
  delete copy;
  EXPECT_TRUE(vqTestLog::get().calls.empty());
}

TEST_F(ClientMechanism, AfterTheObjectGoesEveryOperationAnswersTwoAndTheWrapperIsDeleted)
{
  vqObject* implementation = nullptr;
  vqDocument_c* document = wrap<vqDocument_c>(vqDocumentType, &implementation);
  // Shares the private part of document, so the loss of the object has to show through both
  // wrappers.
  auto* copy = own(new vqDocument_c(document));
  delete implementation;
  vqModel_c* model = reinterpret_cast<vqModel_c*>(0x10);
  EXPECT_EQ(document->GetModel(&model), 2);
  EXPECT_EQ(model, nullptr);
  // Starts as true so that a call that reset it to false would be noticed. The object pointer
  // above is set to null, but plain values such as this one and the save error keep what the
  // caller had.
  bool dirty = true;
  EXPECT_EQ(copy->IsDirty(&dirty), 2);
  EXPECT_TRUE(dirty) << "pointers to plain values are left alone";
  vqDocumentSaveError_e error = vqDocumentSave_InvalidPathName;
  EXPECT_EQ(document->SaveAs2(vqString(L"plan.dxf"), vqDocumentSaveAs_R2010_ASCII_DXF, false, &error), 2);
  EXPECT_EQ(error, vqDocumentSave_InvalidPathName);
  EXPECT_TRUE(vqTestLog::get().calls.empty());
}

TEST_F(ClientMechanism, ANullObjectOutPointerIsRefusedBeforeAnythingHappens)
{
  vqApplication_c* app = applicationWrapper();
  // Puts a known entry at the end of the journal. A call that reached the interface object and was
  // journalled would add a newer one, so finding this entry still the newest shows that none did.
  auRecordAPICall("mark");
  EXPECT_EQ(app->OpenDocument(vqString(L"plan.dxf"), vqDocumentOpen_Default, nullptr), 0);
  EXPECT_EQ(app->NewDocument(vqString(L""), nullptr), 0);
  EXPECT_EQ(app->Recover(vqString(L"plan.dxf"), nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_TRUE(vqTestLog::get().calls.empty()) << "no document is opened, created or recovered";
  EXPECT_EQ(vqNewestJournalEntry(), "mark") << "the interface object is not called";
}

// Nothing on the way catches: an exception of the implementation object
// reaches the add-in through the wrapper, its private part and the interface
// object, whatever the result. What the implementation wrote before it threw
// is delivered all the same: texts, numbers and bytes, and a new wrapper for
// each object, linked to it and handed to the caller, who owns it. The
// wrapper answers as before afterwards.
TEST_F(ClientMechanism, AnExceptionOfTheImplementationReachesTheCaller)
{
  // The wrappers and out-variables are shared by the rows, whose lambdas hold them by reference;
  // they have to be declared before the table and outlive it.
  vqCircle_c* circle = wrap<vqCircle_c>(vqCircleType);
  vqLayerManager_c* layers = wrap<vqLayerManager_c>(vqLayerManagerType);
  vqGroup_c* group = wrap<vqGroup_c>(vqGroupType);
  vqLayer_c* layer = wrap<vqLayer_c>(vqLayerType);
  vqDocument_c* document = wrap<vqDocument_c>(vqDocumentType);
  vqLine_c* line = wrap<vqLine_c>(vqLineType);
  vqCustomData_c* data = wrap<vqCustomData_c>(vqCustomDataType);
  vqColor_c* colour = nullptr;
  vqObject* anything = nullptr;
  vqObjectPtrArray found;
  vqLongArray types;
  vqDoubleArray first, second;
  vqByteArray bytes;
  vqString name;
  vqStringArray names;
  double length = 0, x = 0, y = 0, z = 0, slope = 0;
  vqObjectType_e kind = vqObjectUndefinedType;
  // The numbers the implementation writes into argument n (from 0).
  auto numbersOf = [](int n) { return std::vector<double>{double(n + 1), double(n + 2)}; };
  // Turns an array of numbers of whatever element type into doubles, so that longs, doubles and
  // bytes can be compared with numbersOf.
  auto valuesOf = [](auto const& a) {
    std::vector<double> v;
    for (unsigned int i = 0; i < a.getSize(); ++i)
      v.push_back(double(a[i]));
    return v;
  };
  const struct
  {
    const char* name;
    std::function<int()> call;
    vqObjectType_e result; // the class of the objects it hands out, or 0
    std::function<void()> delivered;
  } rows[] = {
    {"an object result", [&] { return circle->get_Color(&colour); }, vqColorType,
     [&] { EXPECT_NE(colour, nullptr); }},
    {"an object of any class", [&] { return document->GetObjectByHandle(vqString(L"1F"), &kind, &anything); },
     vqTestLog::kMixedType, [&] {
       ASSERT_NE(anything, nullptr);
       EXPECT_EQ(anything->getVqType(), vqTestLog::kMixedType);
     }},
    {"a list result", [&] { return layers->GetLayers(&found); }, vqLayerType, [&] {
       ASSERT_EQ(found.getSize(), 3u);
       EXPECT_NE(found[0], nullptr);
       // The list keeps its empty place: a null element arrives as null and is not dropped, so the
       // size stays 3.
       EXPECT_EQ(found[1], nullptr);
     }},
    {"a list of any classes", [&] { return group->GetEntities(&types, &found); }, vqTestLog::kMixedType, [&] {
       ASSERT_EQ(found.getSize(), 4u);
       EXPECT_NE(found[0], nullptr);
       EXPECT_EQ(valuesOf(types), numbersOf(0));
     }},
    {"a text", [&] { return layer->get_Name(&name); }, vqObjectUndefinedType,
     [&] { EXPECT_EQ(vqTestQt(name), vqTestOutText(0)); }},
    {"a list of texts", [&] { return document->GetRegisteredApplications(&names); }, vqObjectUndefinedType, [&] {
       QStringList got;
       for (unsigned int i = 0; i < names.getSize(); ++i)
         got << vqTestQt(names[i]);
       EXPECT_EQ(got, vqTestOutTexts(0));
     }},
    {"lists of numbers", [&] { return line->EvaluateAtParameter(0.5, &x, &y, &z, &slope, &first, &second); },
     vqObjectUndefinedType, [&] {
       // Counting the 0.5 as argument 0, first is argument 5 and is expected to hold 6 and 7;
       // second is argument 6 and holds 7 and 8.
       EXPECT_EQ(valuesOf(first), numbersOf(5));
       EXPECT_EQ(valuesOf(second), numbersOf(6));
     }},
    {"bytes", [&] { return data->GetByteData(0, &bytes); }, vqObjectUndefinedType,
     [&] { EXPECT_EQ(valuesOf(bytes), numbersOf(1)); }},
    {"a plain result", [&] { return circle->GetLength(&length); }, vqObjectUndefinedType, [] {}},
  };
  for (auto const& r : rows) {
    SCOPED_TRACE(r.name);
    vqTestLog& log = vqTestLog::get();
    log.calls.clear();
    log.writeValues = true;
    // Makes the implementation throw only after it has written its results, so that the delivery
    // of those results can be checked along with the exception.
    log.throwAfterResults = true;
    bool arrived = false;
    try {
      r.call();
    } catch (std::runtime_error const& e) {
      // The text is compared as well, so a different runtime_error raised on the way does not
      // count as the implementation's own.
      arrived = std::string(e.what()) == kTestFailure;
    }
    EXPECT_TRUE(arrived) << "the implementation object's own exception";
    EXPECT_EQ(log.calls.size(), 1u);
    r.delivered();
    if (r.result != vqObjectUndefinedType) {
      // Looked up while the received wrappers still exist: dropping the last one would take its
      // link along, and the interface object would have no connections to show.
      auto* face = dynamic_cast<vqConnectionMgr*>(vqGetVqObjectI(r.result, log.resultOf(r.result)));
      ASSERT_NE(face, nullptr) << "the implementation wrote its result";
      EXPECT_TRUE(face->hasConnections()) << "a wrapper was made for it";
    }
    // The caller owns what it received, and deletes it.
    auto drop = [&] {
      // Each element is released singly, the null ones included, because the caller owns the
      // wrappers and not just the list. The pointers are then reset, so that running this twice
      // does not delete anything twice.
      for (unsigned int i = 0; i < found.getSize(); ++i)
        release(found[i]);
      found.clear();
      release(colour);
      colour = nullptr;
      release(anything);
      anything = nullptr;
    };
    // Run between the two calls so that an object checked after the second one was delivered by it
    // and is not left over from the first. Texts and numbers are not reset.
    drop();
    log.throwAfterResults = false;
    EXPECT_EQ(r.call(), kTestStatus) << "the wrapper still forwards";
    r.delivered();
    drop();
    log.writeValues = false;
  }
}

// Values die with their last wrapper: a wrapper family frees its private
// part and its link, however many come and go.
TEST_F(ClientMechanism, AHundredThousandColoursLeaveNothingBehind)
{
  vqObject* implementation = nullptr;
  vqLayer_c* layer = wrap<vqLayer_c>(vqLayerType, &implementation);
  vqColor_c* first = nullptr;
  ASSERT_EQ(layer->get_Color(&first), kTestStatus);
  ASSERT_NE(first, nullptr);
  vqObject* colourFace = vqGetVqObjectIbyC(first);
  // The implementation object of the colour is the parent of its interface object, and both stay
  // after the wrapper is deleted.
  vqObject* colour = colourFace->getVqParent();
  delete first;
  // The child counts are taken after one colour wrapper has come and gone, so whatever the first
  // request set up is part of the baseline and does not look like growth.
  const unsigned rootChildren = root->getVqChildren()->getSize();
  const unsigned layerChildren = implementation->getVqChildren()->getSize();
  for (int i = 0; i < 100000; ++i) {
    // Empties the log every 10000 rounds, so the recorded calls do not pile up over the whole
    // loop.
    if (i % 10000 == 0)
      vqTestLog::get().calls.clear();
    vqColor_c* c = nullptr;
    layer->get_Color(&c);
    // Each round makes a new wrapper over the same interface object; a different one would mean
    // that the objects behind the wrappers were piling up.
    ASSERT_EQ(vqGetVqObjectIbyC(c), colourFace);
    delete c;
  }
  EXPECT_EQ(linksTo(colourFace), 0) << "no link left at the colour's interface object";
  EXPECT_EQ(colour->getVqChildren()->getSize(), 1u) << "the colour holds its interface object alone";
  EXPECT_EQ(root->getVqChildren()->getSize(), rootChildren);
  EXPECT_EQ(implementation->getVqChildren()->getSize(), layerChildren);
  // The one link left at the layer belongs to the wrapper this test still holds.
  EXPECT_EQ(linksTo(vqGetVqObjectIbyC(layer)), 1);
}

// The memory of wrapper families is kept for reuse by the thread that
// frees it: families made here and freed by a thread that then ends, and
// families that thread made and left to this one, all go without a trace,
// the ended thread's kept memory back to the heap.
TEST_F(ClientMechanism, FamiliesFreedByAnotherThreadThatEndsLeaveNothingBehind)
{
  vqObject* implementation = nullptr;
  vqLayer_c* layer = wrap<vqLayer_c>(vqLayerType, &implementation);
  vqObject* layerFace = vqGetVqObjectIbyC(layer);
  std::vector<vqLayer_c*> mine;
  for (int i = 0; i < 2000; ++i)
    mine.push_back(static_cast<vqLayer_c*>(vqGetVqObjectC(vqLayerType, layerFace)));
  // The 2000 families made here plus the one of layer itself.
  EXPECT_EQ(linksTo(layerFace), 2001);
  // Filled by the other thread and read here only after the join, so it needs no lock.
  std::vector<vqLayer_c*> theirs;
  std::thread other([&] {
    for (vqLayer_c* w : mine)
      delete w;
    for (int i = 0; i < 2000; ++i)
      theirs.push_back(static_cast<vqLayer_c*>(vqGetVqObjectC(vqLayerType, layerFace)));
    // These are made and freed on the same thread, after it has already freed the 2000 from
    // outside, and they must not change the count.
    for (int i = 0; i < 500; ++i)
      delete static_cast<vqLayer_c*>(vqGetVqObjectC(vqLayerType, layerFace));
  });
  other.join();
  // From 2001 the thread took away 2000, added 2000 of its own, and made and deleted 500 more,
  // which comes to 2001 again.
  EXPECT_EQ(linksTo(layerFace), 2001);
  for (vqLayer_c* w : theirs) {
    bool shown = false;
    // A wrapper made by a thread that has ended still has to reach the object from this one before
    // it is deleted here.
    ASSERT_EQ(w->get_Shown(&shown), kTestStatus);
    delete w;
  }
  EXPECT_EQ(linksTo(layerFace), 1);
  // Made again here from what this thread kept.
  for (int i = 0; i < 3; ++i)
    delete vqGetVqObjectC(vqLayerType, layerFace);
  EXPECT_EQ(linksTo(layerFace), 1);
}

} // namespace
