// The service classes' client wrappers where they depart from the common
// rule or where it matters most: one table per class of calls with a null,
// an empty or a gone argument or wrapper, each with the status it answers,
// whether the recording implementation object saw the call, and what the
// caller's out-values hold afterwards.
#include "vqClientTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ClientServices = vqClientTest;

// A marker address that is neither null nor an object. The tests seed out-pointers with it, so
// three outcomes can be told apart: still 0x40 means the call left the pointer alone, null means
// it was cleared, and another value means something was delivered. It is only compared here;
// reading through it would be undefined.
vqObject* const kStale = reinterpret_cast<vqObject*>(0x40);

// Gives the marker the type of the out-pointer it seeds. The address is reinterpreted and not
// adjusted, so a later comparison with stale<T>() for the same T holds exactly when the pointer
// was not written.
template <class T>
T* stale()
{
  return reinterpret_cast<T*>(kStale);
}

// One call of a table: its status, whether it reached the implementation,
// and what its out-values must hold then.
struct Case
{
  // Becomes the trace of each failure raised while the row runs, including those from the shared
  // checks, whose own source location does not say which row called them.
  const char* name;
  // Runs when the row's turn comes, not when the table is built. The lambdas capture the test's
  // locals by reference, so a row sees what earlier rows left there unless it resets them first.
  std::function<int()> call;
  // In these tables 0 goes with a call refused for one of its arguments, 2 with a wrapper whose
  // own implementation object was deleted, and kTestStatus with a call that got through to the
  // recording object.
  int status;
  // Covers a call logged by whichever recording object, not just the one behind the row's wrapper.
  // Rows that care which object was called, and with what, look it up in outValues.
  bool reached;
  // May be empty, which a row writes as nullptr. It runs after the call and after the log was
  // examined, so it may make further calls of its own without upsetting the row's reached check.
  std::function<void()> outValues;
};

// Runs the rows in the order of the table, on locals they share. Order can therefore matter: a row
// that expects a seeded value has to come before the row that overwrites it, or set the value
// again itself.
void runCases(std::vector<Case> const& cases)
{
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops what the set-up and the previous row logged. Without this, one successful call would
    // make the refused rows after it look as if they had reached the implementation, and last()
    // could find an older call.
    vqTestLog::get().calls.clear();
    // EXPECT and not ASSERT, so that a wrong status still lets the remaining checks of this row
    // and all later rows run.
    EXPECT_EQ(c.call(), c.status);
    EXPECT_EQ(!vqTestLog::get().calls.empty(), c.reached) << "implementation reached";
    // Calling an empty std::function throws std::bad_function_call, so rows without a check are
    // skipped here. A failing ASSERT inside the lambda leaves just the lambda; the loop goes on
    // with the next row.
    if (c.outValues)
      c.outValues();
  }
}

// Two entries in a known order, so the log can show both that the list arrived and that its order
// was kept. Here it is passed as the global list, argument 2, while the local list stays empty.
vqStringArray keywords()
{
  vqStringArray a;
  a.add(vqString(L"Yes"));
  a.add(vqString(L"No"));
  return a;
}

// ---------------------------------------------------------- command message

TEST_F(ClientServices, CommandMessagePromptsRefuseTheirRequiredPointsTheDistanceTakesNone)
{
  vqTestLog::get().writeValues = true;
  vqObject* implementation = nullptr;
  auto* message = wrap<vqCommandMessage_c>(vqCommandMessageType, &implementation);
  // A gone wrapper is made in two steps: wrap() fills in the address of the implementation behind
  // the wrapper, then that implementation is deleted while the wrapper stays. From then on this
  // pointer dangles and must not be used; calls go through the wrapper only.
  vqObject* goneImplementation = nullptr;
  auto* gone = wrap<vqCommandMessage_c>(vqCommandMessageType, &goneImplementation);
  delete goneImplementation;
  // The point, plane and tracker are live objects, so in a row that passes one null the refusal
  // can be put down to that argument alone.
  auto* point = wrap<vqMathPoint_c>(vqMathPointType);
  auto* plane = wrap<vqMathPlane_c>(vqMathPlaneType);
  auto* tracker = wrap<vqTracker_c>(vqTrackerType);
  const vqString prompt(L"Angle"), error(L"No");
  const vqStringArray global = keywords(), local;
  // The out-values start from recognisable contents: the text "stale", 42, result 5 and the marker
  // pointer. A refused call must leave them so, which a zero or an empty text could not show.
  vqString keyword(L"stale");
  double value = 42;
  auto result = vqPromptResultType_e(5);
  vqMathPoint_c* picked = stale<vqMathPoint_c>();
  // For refused calls: a status of 0 comes with the text, number and result unchanged. The picked
  // pointer is not covered here and is checked by the rows that need it.
  auto keywordKept = [&] {
    EXPECT_EQ(vqTestQt(keyword), "stale");
    EXPECT_EQ(value, 42);
    EXPECT_EQ(result, vqPromptResultType_e(5));
  };
  // Called inside each row's call, because rows share these locals. After the distance row the
  // keyword holds vqTestOutText(8), for example, and the angle row's check for "stale" would fail
  // without it.
  auto reset = [&] {
    keyword = vqString(L"stale");
    value = 42;
    result = vqPromptResultType_e(5);
    // Overwriting the pointer loses nothing: the row that receives a real point has already passed
    // it to own() by the time the next row resets.
    picked = stale<vqMathPoint_c>();
  };
  runCases({
    {"PromptForDistanceOrKeyword2 without a base point",
     [&] {
       reset();
       return message->PromptForDistanceOrKeyword2(prompt, error, global, local, 0, true, 1.5, nullptr, &keyword,
                                                   &value, &result);
     },
     kTestStatus, true,
     [&] {
       // The recorded arguments are counted from 0 in the order of the signature: prompt 0, error
       // 1, global list 2, local list 3, then three plain values at 4 to 6, base point 7, keyword
       // 8. The lookup is by implementation object, which also shows that the right one was
       // called.
       const vqTestCall* call = vqTestLog::get().last(implementation, "PromptForDistanceOrKeyword2");
       // Has to be an ASSERT, since the next lines read through the pointer.
       ASSERT_NE(call, nullptr);
       EXPECT_EQ(call->args.at(7).object, nullptr) << "no base point";
       EXPECT_EQ(call->args.at(2).texts, (QStringList{"Yes", "No"}));
       // The expected text is made from the argument's index. A text written for another argument
       // would therefore differ from the one for index 8.
       EXPECT_EQ(vqTestQt(keyword), vqTestOutText(8));
     }},
    {"PromptForAngleOrKeyword2 without a base point",
     [&] {
       reset();
       return message->PromptForAngleOrKeyword2(prompt, error, global, local, 0, true, 1.5, nullptr, &keyword, &value,
                                                &result);
     },
     0, false, keywordKept},
    {"PromptForOrientationOrKeyword2 without a base point",
     [&] {
       reset();
       return message->PromptForOrientationOrKeyword2(prompt, error, global, local, 0, true, 1.5, nullptr, &keyword,
                                                      &value, &result);
     },
     0, false, keywordKept},
    {"PromptForAngleOrKeyword2 on a gone message",
     [&] {
       // The base point is valid in this row, so the status comes from the missing implementation.
       // Unlike a refusal with 0, this answer does touch some out-values.
       reset();
       return gone->PromptForAngleOrKeyword2(prompt, error, global, local, 0, true, 1.5, point, &keyword, &value,
                                             &result);
     },
     2, false,
     [&] {
       EXPECT_EQ(vqTestQt(keyword), "") << "the out-text is emptied";
       EXPECT_EQ(value, 42) << "numbers keep what they held";
     }},
    {"PromptForPointOrKeyword without a default",
     [&] {
       reset();
       return message->PromptForPointOrKeyword(prompt, error, global, local, 0, true, nullptr, point, &keyword, &picked,
                                               plane, &result);
     },
     0, false, [&] { EXPECT_EQ(picked, stale<vqMathPoint_c>()) << "untouched"; }},
    {"PromptForPointOrKeyword without a plane",
     [&] {
       reset();
       return message->PromptForPointOrKeyword(prompt, error, global, local, 0, true, point, point, &keyword, &picked,
                                               nullptr, &result);
     },
     0, false, keywordKept},
    {"PromptForPointOrKeyword without a result pointer",
     [&] {
       reset();
       return message->PromptForPointOrKeyword(prompt, error, global, local, 0, true, point, point, &keyword, nullptr,
                                               plane, &result);
     },
     0, false, keywordKept},
    {"PromptForPointOrKeyword delivering a point",
     [&] {
       reset();
       return message->PromptForPointOrKeyword(prompt, error, global, local, 0, true, point, point, &keyword, &picked,
                                               plane, &result);
     },
     kTestStatus, true,
     [&] {
       // Both tests come before own(): null would mean nothing was delivered, and the marker would
       // mean the pointer was never written. Neither is a wrapper that can be owned.
       ASSERT_NE(picked, nullptr);
       ASSERT_NE(picked, stale<vqMathPoint_c>());
       own(picked);
       EXPECT_EQ(picked->getVqType(), vqMathPointType);
     }},
    {"PromptForPointOrKeyword on a gone message",
     [&] {
       reset();
       // The reset puts the marker into the pointer first, so finding null afterwards proves that
       // the call itself cleared it. Compare the row without a default, where a refusal leaves the
       // marker in place.
       return gone->PromptForPointOrKeyword(prompt, error, global, local, 0, true, point, point, &keyword, &picked,
                                            plane, &result);
     },
     2, false, [&] { EXPECT_EQ(picked, nullptr) << "no stale point survives"; }},
    {"PromptForPoint2 without a plane",
     [&] { return message->PromptForPoint2(prompt, false, 0, 0, 0, &value, &value, &value, nullptr, nullptr); }, 0,
     false, nullptr},
    {"PromptForString with no text pointer",
     [&] { return message->PromptForString(false, prompt, vqString(L"x"), nullptr, nullptr); }, kTestStatus, true,
     nullptr},
    {"AddTracker null", [&] { return message->AddTracker(nullptr); }, 0, false, nullptr},
    {"RemoveTracker null", [&] { return message->RemoveTracker(nullptr); }, 0, false, nullptr},
    {"AddTracker", [&] { return message->AddTracker(tracker); }, kTestStatus, true, nullptr},
  });
  EXPECT_EQ(global.getSize(), 2u) << "the keyword list is only read";
}

// ---------------------------------------------------------- LISP parameters

TEST_F(ClientServices, LispParameterAndFunction)
{
  vqObject* implementation = nullptr;
  auto* parameter = wrap<vqLispParameter_c>(vqLispParameterType, &implementation);
  auto* function = wrap<vqLispFunction_c>(vqLispFunctionType);
  vqObject* goneImplementation = nullptr;
  auto* goneFunction = wrap<vqLispFunction_c>(vqLispFunctionType, &goneImplementation);
  delete goneImplementation;
  auto* element = wrap<vqLispParameter_c>(vqLispParameterType);
  auto* earlier = wrap<vqLispParameter_c>(vqLispParameterType);
  // Four lists for different questions: one empty, one of size 1 whose sole entry is null, one
  // with a real parameter, and one that already holds a wrapper of the caller's. The first two
  // show that SetToList refuses by the size of the list and not by what its entries are.
  vqObjectPtrArray none, onlyNull, some, arguments;
  onlyNull.add(static_cast<vqObject*>(nullptr));
  some.add(element);
  arguments.add(earlier);
  // Both pointers start at the marker. The creation on a gone function must turn the first to
  // null, and GetPoint must replace the second with a real wrapper.
  vqLispParameter_c* made = stale<vqLispParameter_c>();
  vqMathPoint_c* point = stale<vqMathPoint_c>();
  runCases({
    {"SetToList with no parameters", [&] { return parameter->SetToList(none); }, 0, false, nullptr},
    {"SetToList with a null entry (not empty)", [&] { return parameter->SetToList(onlyNull); }, kTestStatus, true,
     nullptr},
    {"SetToList with one parameter", [&] { return parameter->SetToList(some); }, kTestStatus, true,
     [&] {
       const vqTestCall* call = vqTestLog::get().last(implementation, "SetToList");
       ASSERT_NE(call, nullptr);
       EXPECT_EQ(call->args.at(0).objects.size(), 1);
     }},
    {"SetToPoint null", [&] { return parameter->SetToPoint(nullptr); }, 0, false, nullptr},
    {"GetPoint into null", [&] { return parameter->GetPoint(nullptr); }, 0, false, nullptr},
    {"GetPoint", [&] { return parameter->GetPoint(&point); }, kTestStatus, true,
     [&] {
       // The marker must be ruled out first; own() and getVqType() both need a real object.
       ASSERT_NE(point, stale<vqMathPoint_c>());
       own(point);
       EXPECT_EQ(point->getVqType(), vqMathPointType);
     }},
    {"SetReturnValue null", [&] { return function->SetReturnValue(nullptr); }, 0, false, nullptr},
    {"CreateReturnValue into null", [&] { return function->CreateReturnValue(nullptr); }, 0, false, nullptr},
    {"CreateReturnValue on a gone function", [&] { return goneFunction->CreateReturnValue(&made); }, 2, false,
     [&] { EXPECT_EQ(made, nullptr); }},
    {"GetArguments into an array holding a parameter", [&] { return function->GetArguments(&arguments); },
     kTestStatus, true,
     [&] {
       // Owned before the size is asserted, because a failing ASSERT leaves the lambda at once and
       // the new wrappers would then be left without an owner.
       ownAll(arguments);
       // The list held one entry before the call and three wrappers come back. Appending would
       // give 4, so 3 shows that the old entry was replaced.
       ASSERT_EQ(arguments.getSize(), 3u) << "only the new wrappers";
       for (unsigned int i = 0; i < arguments.getSize(); ++i)
         EXPECT_NE(arguments[i], earlier);
       // Being dropped from the list must not delete the wrapper. Asking it for its type proves
       // that its implementation still answers; this extra call is logged after the row's reached
       // check and cleared before the next row.
       vqLispParameterType_e type = vqLispParameterType_None;
       EXPECT_EQ(earlier->get_Type(&type), kTestStatus) << "the earlier wrapper is the caller's, alive";
     }},
    {"RegisterEvent with a null hook",
     [&] { return function->RegisterEvent(vqLispFunction_ExecuteFunctionNotify_id, nullptr, nullptr); }, 0, false,
     nullptr},
  });
}

// ------------------------------------------------------------ highlight set

TEST_F(ClientServices, HighlightSetRefusesNullsAndEmptyLists)
{
  vqTestLog::get().writeValues = true;
  vqObject* implementation = nullptr;
  auto* set = wrap<vqHighlightSet_c>(vqHighlightSetType, &implementation);
  vqObject* goneImplementation = nullptr;
  auto* gone = wrap<vqHighlightSet_c>(vqHighlightSetType, &goneImplementation);
  delete goneImplementation;
  // The wrapper and its implementation are both kept, as calls take the wrapper while the log
  // records the implementation object.
  vqObject* lineImplementation = nullptr;
  vqLine_c* line = wrap<vqLine_c>(vqLineType, &lineImplementation);
  // One list is empty and the other holds a line followed by a null. The first is refused, the
  // second goes through with the null removed, so nulls in a list are no reason to refuse it.
  vqObjectPtrArray none, withNull;
  withNull.add(line);
  withNull.add(static_cast<vqObject*>(nullptr));
  // Each array is seeded with one recognisable entry, so that emptying, appending and replacing
  // would all show up.
  vqLongArray types;
  types.add(99);
  vqObjectPtrArray entities;
  // The entry is a marker and no object, so this array may be used only in rows where GetEntities
  // does not get through.
  entities.add(kStale);
  // Starts as true so that a call which clears it to false is noticed.
  bool flag = true;
  // For GetEntities with one of its arrays missing: the array that was given must not be emptied
  // either. The sizes are asserted first because the entries are read by index.
  auto arraysKept = [&] {
    ASSERT_EQ(types.getSize(), 1u);
    EXPECT_EQ(types[0], 99);
    ASSERT_EQ(entities.getSize(), 1u);
    EXPECT_EQ(entities[0], kStale);
  };
  // The rows show the order of the tests. A null out-pointer answers 0 even on a gone set, so it
  // is tested before the object; an empty list answers 0 on a live set but 2 on a gone one, so it
  // is tested after. HasEntity with a valid pointer follows the rows that need the flag still
  // true, and the gone GetEntities comes last because it empties the array which arraysKept
  // expects to hold 99.
  runCases({
    {"get_Highlight into null", [&] { return set->get_Highlight(nullptr); }, 0, false, nullptr},
    {"get_Highlight into null on a gone set", [&] { return gone->get_Highlight(nullptr); }, 0, false, nullptr},
    {"get_Highlight on a gone set", [&] { return gone->get_Highlight(&flag); }, 2, false,
     [&] { EXPECT_TRUE(flag); }},
    {"AddEntities []", [&] { return set->AddEntities(none); }, 0, false, nullptr},
    {"AddEntities [] on a gone set", [&] { return gone->AddEntities(none); }, 2, false, nullptr},
    {"RemoveEntities []", [&] { return set->RemoveEntities(none); }, 0, false, nullptr},
    {"AddEntities with a null entry", [&] { return set->AddEntities(withNull); }, kTestStatus, true,
     [&] {
       const vqTestCall* call = vqTestLog::get().last(implementation, "AddEntities");
       ASSERT_NE(call, nullptr);
       // The caller passed the line and a null, and the implementation receives a list of one: the
       // line's implementation object, not its wrapper.
       EXPECT_EQ(call->args.at(0).objects, QList<vqObject*>{lineImplementation}) << "the null left out";
       EXPECT_EQ(withNull.getSize(), 2u) << "the caller's array as it was";
     }},
    {"HasEntity null", [&] { return set->HasEntity(nullptr, &flag); }, 0, false, [&] { EXPECT_TRUE(flag); }},
    {"HasEntity into null", [&] { return set->HasEntity(line, nullptr); }, 0, false, nullptr},
    {"HasEntity", [&] { return set->HasEntity(line, &flag); }, kTestStatus, true, nullptr},
    {"GetEntities with no type array", [&] { return set->GetEntities(nullptr, &entities); }, 0, false, arraysKept},
    {"GetEntities with no entity array", [&] { return set->GetEntities(&types, nullptr); }, 0, false, arraysKept},
    {"GetEntities on a gone set", [&] { return gone->GetEntities(&types, &entities); }, 2, false,
     [&] {
       // The two arrays are treated differently on a gone set: the number list goes from 1 entry
       // to 0, while the object list keeps its entry.
       EXPECT_EQ(types.getSize(), 0u) << "the type array emptied";
       ASSERT_EQ(entities.getSize(), 1u) << "the entity array as it was";
       EXPECT_EQ(entities[0], kStale);
     }},
  });
}

// ------------------------------------------------------------ entity helper

TEST_F(ClientServices, EntityHelperTestsItsObjectInEveryOperation)
{
  vqTestLog::get().writeValues = true;
  auto* helper = wrap<vqEntityHelper_c>(vqEntityHelperType);
  vqObject* goneImplementation = nullptr;
  auto* gone = wrap<vqEntityHelper_c>(vqEntityHelperType, &goneImplementation);
  delete goneImplementation;
  // The line and the other objects are live, so that in the first table the null object is the one
  // argument that can cause the refusal.
  vqLine_c* line = wrap<vqLine_c>(vqLineType);
  auto* colour = wrap<vqColor_c>(vqColorType);
  auto* data = wrap<vqCustomData_c>(vqCustomDataType);
  auto* link = wrap<vqHyperLink_c>(vqHyperLinkType);
  auto* transparency = wrap<vqTransparency_c>(vqTransparencyType);
  vqString text(L"stale");
  bool flag = true;
  auto weight = vqLineWeight_e(3);
  // These four only give the getters somewhere to write. The out-pointer that is checked
  // afterwards is the transparency one, which starts at the marker.
  vqColor_c* c = nullptr;
  vqCustomData_c* d = nullptr;
  vqHyperLink_c* h = nullptr;
  vqDictionary_c* x = nullptr;
  vqTransparency_c* t = stale<vqTransparency_c>();
  const vqString app(L"APP");
  // One check for every row of the first table, whichever out-value the row passes. The values are
  // never reset, so a row that changed one would also fail the rows after it.
  auto untouched = [&] {
    EXPECT_EQ(vqTestQt(text), "stale");
    EXPECT_TRUE(flag);
    EXPECT_EQ(weight, vqLineWeight_e(3));
  };
  // Kept in a variable, unlike the other tables, so that the common check can be filled in and the
  // rows counted before they run.
  std::vector<Case> cases = {
    {"GetColor", [&] { return helper->GetColor(nullptr, &c); }, 0, false, nullptr},
    {"SetColor", [&] { return helper->SetColor(nullptr, colour); }, 0, false, nullptr},
    {"GetLayer", [&] { return helper->GetLayer(nullptr, &text); }, 0, false, nullptr},
    {"SetLayer", [&] { return helper->SetLayer(nullptr, vqString(L"0")); }, 0, false, nullptr},
    {"GetLineStyle", [&] { return helper->GetLineStyle(nullptr, &text); }, 0, false, nullptr},
    {"SetLineStyle", [&] { return helper->SetLineStyle(nullptr, vqString(L"DASHED")); }, 0, false, nullptr},
    {"GetVisible", [&] { return helper->GetVisible(nullptr, &flag); }, 0, false, nullptr},
    {"SetVisible", [&] { return helper->SetVisible(nullptr, false); }, 0, false, nullptr},
    {"GetLineWeight", [&] { return helper->GetLineWeight(nullptr, &weight); }, 0, false, nullptr},
    {"SetLineWeight", [&] { return helper->SetLineWeight(nullptr, weight); }, 0, false, nullptr},
    {"GetCustomData", [&] { return helper->GetCustomData(nullptr, app, &d); }, 0, false, nullptr},
    {"SetCustomData", [&] { return helper->SetCustomData(nullptr, app, data); }, 0, false, nullptr},
    {"Select", [&] { return helper->Select(nullptr, true, &flag); }, 0, false, nullptr},
    {"GetHyperLink", [&] { return helper->GetHyperLink(nullptr, &h); }, 0, false, nullptr},
    {"SetHyperLink", [&] { return helper->SetHyperLink(nullptr, link); }, 0, false, nullptr},
    {"DeleteCustomData", [&] { return helper->DeleteCustomData(nullptr, app); }, 0, false, nullptr},
    {"DeleteHyperLink", [&] { return helper->DeleteHyperLink(nullptr); }, 0, false, nullptr},
    {"CompareObjects, the first", [&] { return helper->CompareObjects(nullptr, line, &flag); }, 0, false, nullptr},
    {"CompareObjects, the second", [&] { return helper->CompareObjects(line, nullptr, &flag); }, 0, false, nullptr},
    {"GetHandle", [&] { return helper->GetHandle(nullptr, &text); }, 0, false, nullptr},
    {"GetErased", [&] { return helper->GetErased(nullptr, &flag); }, 0, false, nullptr},
    {"SetErased", [&] { return helper->SetErased(nullptr, true); }, 0, false, nullptr},
    {"CreateExtensionDictionary", [&] { return helper->CreateExtensionDictionary(nullptr, &x); }, 0, false, nullptr},
    {"GetExtensionDictionary", [&] { return helper->GetExtensionDictionary(nullptr, &x); }, 0, false, nullptr},
    {"ReleaseExtensionDictionary", [&] { return helper->ReleaseExtensionDictionary(nullptr, &flag); }, 0, false,
     nullptr},
    {"GetPrintStyle", [&] { return helper->GetPrintStyle(nullptr, &text); }, 0, false, nullptr},
    {"SetPrintStyle", [&] { return helper->SetPrintStyle(nullptr, vqString(L"S")); }, 0, false, nullptr},
    {"GetTransparency", [&] { return helper->GetTransparency(nullptr, &t); }, 0, false, nullptr},
    {"SetTransparency", [&] { return helper->SetTransparency(nullptr, transparency); }, 0, false, nullptr},
  };
  // Replaces the nullptr each row was written with; a check of its own given to a row above would
  // be lost here.
  for (Case& k : cases)
    k.outValues = untouched;
  // 28 operations, with CompareObjects taking two rows because it has two objects, make 29. A row
  // added or removed has to be matched here.
  EXPECT_EQ(cases.size(), 29u) << "every operation with an object, the second of CompareObjects too";
  runCases(cases);
  // Must stand before the second table, where GetTransparency on a gone helper sets this pointer
  // to null.
  EXPECT_EQ(t, stale<vqTransparency_c>()) << "out-pointers untouched when refused";
  // Here the object is given and mostly the out-pointer is missing. That is not treated alike:
  // GetLineStyle and GetHandle refuse a null text pointer, but GetLayer and GetPrintStyle pass it
  // on and reach the implementation. The last row shows that the null pointer is found before the
  // missing helper, giving 0 and not 2.
  runCases({
    {"GetLineStyle into null", [&] { return helper->GetLineStyle(line, nullptr); }, 0, false, nullptr},
    {"GetHandle into null", [&] { return helper->GetHandle(line, nullptr); }, 0, false, nullptr},
    {"GetVisible into null", [&] { return helper->GetVisible(line, nullptr); }, 0, false, nullptr},
    {"GetLineWeight into null", [&] { return helper->GetLineWeight(line, nullptr); }, 0, false, nullptr},
    {"Select into null", [&] { return helper->Select(line, true, nullptr); }, 0, false, nullptr},
    {"CompareObjects into null", [&] { return helper->CompareObjects(line, line, nullptr); }, 0, false, nullptr},
    {"GetErased into null", [&] { return helper->GetErased(line, nullptr); }, 0, false, nullptr},
    {"ReleaseExtensionDictionary into null", [&] { return helper->ReleaseExtensionDictionary(line, nullptr); }, 0,
     false, nullptr},
    {"GetLayer into null: called", [&] { return helper->GetLayer(line, nullptr); }, kTestStatus, true, nullptr},
    {"GetPrintStyle into null: called", [&] { return helper->GetPrintStyle(line, nullptr); }, kTestStatus, true,
     nullptr},
    {"SetTransparency with no transparency", [&] { return helper->SetTransparency(line, nullptr); }, 0, false,
     nullptr},
    {"SetLayer with a line", [&] { return helper->SetLayer(line, vqString(L"0")); }, kTestStatus, true, nullptr},
    {"GetTransparency on a gone helper", [&] { return gone->GetTransparency(line, &t); }, 2, false,
     [&] { EXPECT_EQ(t, nullptr); }},
    {"GetLineStyle into null on a gone helper", [&] { return gone->GetLineStyle(line, nullptr); }, 0, false,
     nullptr},
  });
}

// -------------------------------------------------------- the UI's objects

TEST_F(ClientServices, TrackerPickerWindowAndPanelPassTheirPointersOn)
{
  vqObject* trackerImplementation = nullptr;
  auto* tracker = wrap<vqTracker_c>(vqTrackerType, &trackerImplementation);
  vqObject* lineImplementation = nullptr;
  vqLine_c* line = wrap<vqLine_c>(vqLineType, &lineImplementation);
  // The line's wrapper lives on without its implementation. Passed as an argument it counts like a
  // null and answers 0; the 2 is kept for the wrapper the call is made on.
  vqObject* goneLineImplementation = nullptr;
  vqLine_c* goneLine = wrap<vqLine_c>(vqLineType, &goneLineImplementation);
  delete goneLineImplementation;
  auto* picker = wrap<vqColorPicker_c>(vqColorPickerType);
  vqObject* gonePickerImplementation = nullptr;
  auto* gonePicker = wrap<vqColorPicker_c>(vqColorPickerType, &gonePickerImplementation);
  delete gonePickerImplementation;
  vqObject* windowImplementation = nullptr;
  auto* window = wrap<vqVQWindow_c>(vqVQWindowType, &windowImplementation);
  vqObject* panelImplementation = nullptr;
  auto* panel = wrap<vqCustomPropertyControl_c>(vqCustomPropertyControlType, &panelImplementation);
  vqObject* optionsImplementation = nullptr;
  auto* options = wrap<vqApplicationOptions_c>(vqApplicationOptionsType, &optionsImplementation);
  vqColor_c* colour = stale<vqColor_c>();
  // An arbitrary value to recognise. On a gone picker Execute must leave it at 7, while GetColor
  // on the same picker turns the colour pointer to null.
  auto dialog = vqExecuteDlgResult_e(7);
  // Two separate variables, since the size calls take two pointers of the same type and a swapped
  // pair would compile without notice.
  long first = 0, second = 0;
  // Compares addresses and not values: argument 0 must be the very address of the first variable
  // and argument 1 that of the second. This proves both the order and that the caller's own
  // pointers are handed on without a temporary in between.
  auto addresses = [&](vqObject* self, const char* name) {
    const vqTestCall* call = vqTestLog::get().last(self, name);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args.at(0).address, &first);
    EXPECT_EQ(call->args.at(1).address, &second);
  };
  // Null is not refused everywhere: GetGeometrySize and GetApplicationOptionString hand their null
  // pointers on and reach the implementation, while SetColor, GetColor and the element colour
  // calls answer 0 themselves.
  runCases({
    {"AddTemporaryEntity null: answered by the interface object", [&] { return tracker->AddTemporaryEntity(nullptr); },
     0, false, nullptr},
    {"AddTemporaryEntity with a line whose object went", [&] { return tracker->AddTemporaryEntity(goneLine); }, 0,
     false, nullptr},
    {"AddTemporaryEntity", [&] { return tracker->AddTemporaryEntity(line); }, kTestStatus, true,
     [&] {
       const vqTestCall* call = vqTestLog::get().last(trackerImplementation, "AddTemporaryEntity");
       ASSERT_NE(call, nullptr);
       // The line was given as a wrapper and arrives as its implementation object.
       EXPECT_EQ(call->args.at(0).object, lineImplementation);
     }},
    {"RegisterEvent with a null hook",
     [&] { return tracker->RegisterEvent(vqTracker_UpdateNotify_id, nullptr, nullptr); }, 0, false, nullptr},
    {"Execute into null", [&] { return picker->Execute(nullptr); }, 0, false, nullptr},
    {"Execute into null on a gone picker", [&] { return gonePicker->Execute(nullptr); }, 0, false, nullptr},
    {"Execute on a gone picker", [&] { return gonePicker->Execute(&dialog); }, 2, false,
     [&] { EXPECT_EQ(dialog, vqExecuteDlgResult_e(7)); }},
    {"SetColor null", [&] { return picker->SetColor(nullptr); }, 0, false, nullptr},
    {"GetColor into null", [&] { return picker->GetColor(nullptr); }, 0, false, nullptr},
    {"GetColor on a gone picker", [&] { return gonePicker->GetColor(&colour); }, 2, false,
     [&] { EXPECT_EQ(colour, nullptr); }},
    {"GetFrameSize: height, then width", [&] { return window->GetFrameSize(&first, &second); }, kTestStatus, true,
     [&] { addresses(windowImplementation, "GetFrameSize"); }},
    {"GetGeometrySize with a null pointer", [&] { return window->GetGeometrySize(nullptr, &second); }, kTestStatus,
     true, nullptr},
    {"GetSize: width, then height", [&] { return panel->GetSize(&first, &second); }, kTestStatus, true,
     [&] { addresses(panelImplementation, "GetSize"); }},
    {"SetElementColor null", [&] { return options->SetElementColor(vqElementColor_e(1), nullptr); }, 0, false,
     nullptr},
    {"GetElementColor into null", [&] { return options->GetElementColor(vqElementColor_e(1), nullptr); }, 0, false,
     nullptr},
    {"GetApplicationOptionString with no text pointer",
     [&] { return options->GetApplicationOptionString(vqApplicationOptionString_e(1), nullptr, nullptr); },
     kTestStatus, true, nullptr},
  });
}

// -------------------------------------------------- menus, toolbars, prints

TEST_F(ClientServices, ListsHandedOutReplaceTheCallersEntriesWithoutDeletingThem)
{
  vqTestLog::get().writeValues = true;
  auto* menu = wrap<vqMenuItem_c>(vqMenuItemType);
  auto* context = wrap<vqContextMenuItem_c>(vqContextMenuItemType);
  auto* toolbar = wrap<vqToolbar_c>(vqToolbarType);
  auto* prints = wrap<vqPrintManager_c>(vqPrintManagerType);
  vqObject* goneMenuImplementation = nullptr;
  auto* goneMenu = wrap<vqMenuItem_c>(vqMenuItemType, &goneMenuImplementation);
  delete goneMenuImplementation;
  vqObject* gonePrintsImplementation = nullptr;
  auto* gonePrints = wrap<vqPrintManager_c>(vqPrintManagerType, &gonePrintsImplementation);
  delete gonePrintsImplementation;
  // A colour, a type that none of the lists below hands out, so it cannot be mistaken for one of
  // the new entries.
  auto* earlier = wrap<vqColor_c>(vqColorType);
  vqObjectPtrArray items;
  vqMenuItem_c* item = stale<vqMenuItem_c>();
  vqToolbarItem_c* button = stale<vqToolbarItem_c>();
  vqStringArray printers;
  // Run before each list call so that the array holds exactly one entry of the caller's. Assigning
  // a new array drops only pointers; the wrappers of the previous row were already passed to
  // ownAll().
  auto holdingEarlier = [&] {
    items = vqObjectPtrArray();
    items.add(earlier);
  };
  // Expects the list to hold three entries and not four, so the earlier one was replaced and not
  // added to. Entries 0 and 2 are then checked for the type of the list that was asked for.
  auto replaced = [&](vqObjectType_e type) {
    // Comes before the assertions, so that the new wrappers have an owner even when one of them
    // ends the check early.
    ownAll(items);
    ASSERT_EQ(items.getSize(), 3u);
    for (unsigned int i : {0u, 2u}) {
      ASSERT_NE(items[i], nullptr);
      EXPECT_EQ(items[i]->getVqType(), type);
    }
    // A call that gets its normal status back shows that the wrapper dropped from the list was not
    // deleted along with its entry.
    long r = 0, g = 0, b = 0;
    EXPECT_EQ(earlier->GetRGB(&r, &g, &b), kTestStatus) << "the earlier wrapper still answers";
  };
  const vqString uuid(L"U"), name(L"Item"), command(L"CMD");
  runCases({
    {"GetMenuItems", [&] { holdingEarlier(); return menu->GetMenuItems(&items); }, kTestStatus, true,
     [&] { replaced(vqMenuItemType); }},
    {"GetMenuItems of a context menu", [&] { holdingEarlier(); return context->GetMenuItems(&items); }, kTestStatus,
     true, [&] { replaced(vqContextMenuItemType); }},
    {"GetToolbarItems", [&] { holdingEarlier(); return toolbar->GetToolbarItems(&items); }, kTestStatus, true,
     [&] { replaced(vqToolbarItemType); }},
    {"GetMenuItems on a gone menu", [&] { holdingEarlier(); return goneMenu->GetMenuItems(&items); }, 2, false,
     [&] {
       // On a gone menu an object list keeps its contents, whereas the printer names further down,
       // a text list, are emptied.
       ASSERT_EQ(items.getSize(), 1u);
       EXPECT_EQ(items[0], earlier);
     }},
    {"InsertMenuItem into null",
     [&] { return menu->InsertMenuItem(uuid, vqMenuItemType_e(0), 0, name, command, nullptr); }, 0, false, nullptr},
    {"InsertMenuItem on a gone menu",
     [&] { return goneMenu->InsertMenuItem(uuid, vqMenuItemType_e(0), 0, name, command, &item); }, 2, false,
     [&] { EXPECT_EQ(item, nullptr); }},
    {"InsertToolbarItem into null",
     [&] { return toolbar->InsertToolbarItem(uuid, vqToolbarItemType_e(0), 0, name, command, nullptr); }, 0, false,
     nullptr},
    {"InsertToolbarItem",
     [&] { return toolbar->InsertToolbarItem(uuid, vqToolbarItemType_e(0), 0, name, command, &button); },
     kTestStatus, true,
     [&] {
       // Without this test a pointer that was never written would hand the marker to own().
       ASSERT_NE(button, stale<vqToolbarItem_c>());
       own(button);
       EXPECT_EQ(button->getVqType(), vqToolbarItemType);
     }},
    {"GetAvailablePrinters into an array holding a name",
     [&] {
       // Filled anew on each call, so the row does not depend on what the array held before.
       printers = vqStringArray();
       printers.add(vqString(L"stale"));
       return prints->GetAvailablePrinters(&printers);
     },
     kTestStatus, true,
     [&] {
       // Two names come back into an array that held one. A size of 3 would mean that they were
       // appended after "stale".
       ASSERT_EQ(printers.getSize(), 2u);
       EXPECT_EQ(vqTestQt(printers[0]), vqTestOutTexts(0).at(0));
     }},
    {"GetAvailablePrinters on a gone manager",
     [&] {
       printers = vqStringArray();
       printers.add(vqString(L"stale"));
       return gonePrints->GetAvailablePrinters(&printers);
     },
     2, false, [&] { EXPECT_EQ(printers.getSize(), 0u); }},
    {"GetAvailablePrinters into null", [&] { return prints->GetAvailablePrinters(nullptr); }, kTestStatus, true,
     nullptr},
  });
}

// --------------------------------------- files, properties, exports, macros

TEST_F(ClientServices, PlainForwardsKeepTheirArgumentsAndWriteOnlyWhatCameBack)
{
  vqTestLog::get().writeValues = true;
  vqObject* propertiesImplementation = nullptr;
  auto* properties = wrap<vqDrawingProperties_c>(vqDrawingPropertiesType, &propertiesImplementation);
  vqObject* goneImplementation = nullptr;
  auto* goneProperties = wrap<vqDrawingProperties_c>(vqDrawingPropertiesType, &goneImplementation);
  delete goneImplementation;
  // The variable is used for three wrappers in turn. It is cleared after each delete so that it
  // does not carry the address of the deleted object into the next wrap().
  goneImplementation = nullptr;
  auto* goneExporter = wrap<vqDocumentExporter_c>(vqDocumentExporterType, &goneImplementation);
  delete goneImplementation;
  goneImplementation = nullptr;
  auto* goneFiles = wrap<vqSystemFiles_c>(vqSystemFilesType, &goneImplementation);
  delete goneImplementation;
  vqObject* exporterImplementation = nullptr;
  auto* exporter = wrap<vqDocumentExporter_c>(vqDocumentExporterType, &exporterImplementation);
  vqObject* macrosImplementation = nullptr;
  auto* macros = wrap<vqMacroManager_c>(vqMacroManagerType, &macrosImplementation);
  vqString key(L"stale"), value(L"stale");
  // The count and the success flag are plain values and must survive a call on a gone object,
  // unlike the texts and text lists, which are emptied.
  long count = 5;
  bool success = true;
  vqStringArray paths;
  vqStringArray sheets;
  // Deliberately out of alphabetical order, so that sorting on the way to the implementation would
  // be seen.
  sheets.add(vqString(L"B"));
  sheets.add(vqString(L"A"));
  // ExportToPng on the gone exporter stands before ExportToPdf on the live one: both use the same
  // success flag, and the first expects it still true.
  runCases({
    {"GetCustomPropertyAt with no key pointer", [&] { return properties->GetCustomPropertyAt(0, nullptr, &value); },
     kTestStatus, true, [&] { EXPECT_EQ(vqTestQt(value), vqTestOutText(2)) << "only the value written"; }},
    {"RemoveCustomPropertyAt(-1)", [&] { return properties->RemoveCustomPropertyAt(-1); }, kTestStatus, true,
     [&] {
       const vqTestCall* call = vqTestLog::get().last(propertiesImplementation, "RemoveCustomPropertyAt");
       ASSERT_NE(call, nullptr);
       // A negative index is not tested on the way; it arrives unchanged, and judging it is left
       // to the implementation.
       EXPECT_EQ(call->args.at(0).integer, -1);
     }},
    {"get_Title on gone properties", [&] { return goneProperties->get_Title(&key); }, 2, false,
     [&] { EXPECT_EQ(vqTestQt(key), ""); }},
    {"GetCustomPropertyCount on gone properties", [&] { return goneProperties->GetCustomPropertyCount(&count); }, 2,
     false, [&] { EXPECT_EQ(count, 5); }},
    {"ExportToPng on a gone exporter", [&] { return goneExporter->ExportToPng(vqString(L"/tmp/x.png"), &success); }, 2,
     false, [&] { EXPECT_TRUE(success) << "Success kept"; }},
    {"ExportToPdf: the sheets in the caller's order",
     [&] { return exporter->ExportToPdf(vqString(L"a.pdf"), sheets, 297, 210, &success); }, kTestStatus, true,
     [&] {
       const vqTestCall* call = vqTestLog::get().last(exporterImplementation, "ExportToPdf");
       ASSERT_NE(call, nullptr);
       EXPECT_EQ(call->args.at(1).texts, (QStringList{"B", "A"}));
       // Width and height values differ, so exchanging arguments 2 and 3 would fail here.
       EXPECT_EQ(call->args.at(2).real, 297);
       EXPECT_EQ(call->args.at(3).real, 210);
       EXPECT_EQ(sheets.getSize(), 2u);
     }},
    {"get_FontsPaths on gone files",
     [&] {
       // The entry is added just before the call, so a size of 0 afterwards shows that the list
       // was emptied and had not been empty from the start.
       paths.add(vqString(L"stale"));
       return goneFiles->get_FontsPaths(&paths);
     },
     2, false, [&] { EXPECT_EQ(paths.getSize(), 0u); }},
    {"get_SavePath with no text pointer", [&] { return macros->get_SavePath(nullptr); }, kTestStatus, true, nullptr},
    {"StopMacroRecording with no name", [&] { return macros->StopMacroRecording(vqString(L"")); }, kTestStatus, true,
     [&] {
       const vqTestCall* call = vqTestLog::get().last(macrosImplementation, "StopMacroRecording");
       ASSERT_NE(call, nullptr);
       EXPECT_EQ(call->args.at(0).text, "");
     }},
  });
}

} // namespace
