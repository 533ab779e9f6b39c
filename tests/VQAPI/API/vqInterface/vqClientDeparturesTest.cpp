// Where the document's options and events, the sketch manager's inserts and
// edits, the selection manager, the model and sheets, view tiles,
// backgrounds, named views, the view manager and the coordinate systems
// depart from the common rule, or where the rule matters most: one table per
// class of (operation, what is null or gone, the status, whether the
// recording implementation saw a call, what the caller's values hold after);
// and what the SDK headers say beside those operations.
#include "vqClientTestSupport.h"

#include <vqDocumentEvents.h>
#include <vqSelectionManagerEvents.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One fixed address for whatever type is asked for, so a check can call stale again and compare
// with what a variable was given at the start. The pointer is for comparing and must not be
// followed.
template <class T = vqObject>
T* stale()
{
  return reinterpret_cast<T*>(static_cast<std::size_t>(0x40));
}

// How far a call got: refused by the wrapper or answered by the private part
// (no interface call), answered by the interface object unseen by the
// implementation, or seen by the implementation.
enum Seen
{
  kNothing,
  kInterface,
  kImplementation,
};

// Rows are filled by position, so the order of the fields matters. The closures capture the test's
// local variables by reference, and for that reason a table has to run while those variables are
// still alive.
struct Row
{
  // Not owned. Most tables pass literals; a table that builds its names must keep the strings
  // alive until runRows returns.
  const char* name;
  std::function<int()> call;
  int status;
  Seen seen;
  std::function<void()> check; // the caller's values afterwards
};

// Holds the table runner and the makers of live and gone wrappers for the tests in this file, so
// that a row needs to state only the call and what is expected of it.
class ClientDepartures : public vqClientTest
{
protected:
  // Two traces place a call in the enum: the implementation's log and the newest journal entry.
  // kNothing needs an empty log and the mark still newest, kInterface an empty log and a newer
  // entry, kImplementation a filled log and a newer entry. Rows run in order and share the
  // caller's variables, so a row starts from what the one before it left.
  void runRows(std::vector<Row> const& rows)
  {
    for (Row const& r : rows) {
      SCOPED_TRACE(r.name);
      // Besides the check below, the rows' own closures rely on this: the last call they look up
      // can then come from no other row.
      vqTestLog::get().calls.clear();
      auRecordAPICall("mark");
      EXPECT_EQ(r.call(), r.status);
      EXPECT_EQ(!vqTestLog::get().calls.empty(), r.seen == kImplementation) << "the implementation's calls";
      if (r.seen == kNothing)
        EXPECT_EQ(vqNewestJournalEntry(), "mark") << "no interface call";
      else
        EXPECT_NE(vqNewestJournalEntry(), "mark") << "an interface call";
      // A row given nullptr has an empty function here and nothing more to check. An ASSERT inside
      // a check returns from that closure alone, so the remaining rows still run.
      if (r.check)
        r.check();
    }
  }
  // A wrapper over a new recording object, and one whose object is gone.
  template <class C>
  C* live(vqObjectType_e type, vqObject** implementation = nullptr)
  {
    return wrap<C>(type, implementation);
  }
  // Returns a wrapper whose implementation has been deleted. As a receiver it answers 2, unless
  // the wrapper refuses an argument before it looks for its object. As an argument it is not null,
  // so a check for null lets it pass.
  template <class C>
  C* gone(vqObjectType_e type)
  {
    vqObject* implementation = nullptr;
    C* w = wrap<C>(type, &implementation);
    delete implementation;
    return w;
  }
  // Builds an array in the order given; numbers({1, 2, 0}) has three elements.
  vqDoubleArray numbers(std::initializer_list<double> values)
  {
    vqDoubleArray a;
    for (double v : values)
      a.add(v);
    return a;
  }
};

// -------------------------------------------------- document options, units

TEST_F(ClientDepartures, DocumentCommandOptions)
{
  // When the document is gone, numbers, flags and result values keep what the caller had, but a
  // text is emptied. When it is there, the out-pointers go to the implementation as they are, null
  // ones included, and the wrapper does not check them.
  vqObject* implementation = nullptr;
  vqDocument_c* document = live<vqDocument_c>(vqDocumentType, &implementation);
  vqDocument_c* closed = gone<vqDocument_c>(vqDocumentType);
  double x = 1.5, y = 2.5, z = 3.5, angle = 9;
  bool clockwise = true;
  long value = 42;
  // The cast value 9 is just a start value to compare with after the calls that answer 2.
  vqGetCommandOptionResult_e got = vqGetCommandOptionResult_e(9);
  vqSetCommandOptionResult_e set = vqSetCommandOptionResult_e(9);
  // Has to come back empty although the call answers 2, in contrast to the numbers and
  // enumerations of the same table.
  vqString text(L"stale");
  const vqCommandOptionInt16_e option = vqCommandOptionInt16_SetActLClr;
  runRows({
    {"GetCommandOptionPoint3D, closed", [&] {
       return closed->GetCommandOptionPoint3D(vqCommandOptionPoint3d_GetLstXY, &x, &y, &z, &got);
     }, 2, kNothing, [&] {
       EXPECT_EQ(x, 1.5);
       EXPECT_EQ(y, 2.5);
       EXPECT_EQ(z, 3.5);
       EXPECT_EQ(got, vqGetCommandOptionResult_e(9));
     }},
    {"SetCommandOptionInt16, closed", [&] { return closed->SetCommandOptionInt16(option, 3, &set); }, 2, kNothing,
     [&] { EXPECT_EQ(set, vqSetCommandOptionResult_e(9)); }},
    {"GetCommandOptionString, closed", [&] {
       return closed->GetCommandOptionString(vqCommandOptionString_e(1), &text, &got);
     }, 2, kNothing, [&] { EXPECT_EQ(vqTestQt(text), QString()) << "the empty text"; }},
    {"GetBaseAngle, closed", [&] { return closed->GetBaseAngle(&angle, &clockwise); }, 2, kNothing, [&] {
       EXPECT_EQ(angle, 9);
       EXPECT_TRUE(clockwise);
     }},
    {"GetCommandOptionInt16", [&] { return document->GetCommandOptionInt16(option, &value, &got); }, kTestStatus,
     kImplementation, [&] {
       const vqTestCall* call = vqTestLog::get().last(implementation, "GetCommandOptionInt16");
       ASSERT_NE(call, nullptr);
       // The log numbers arguments from 0: the option, the value pointer, the result pointer.
       // Comparing addresses shows that the implementation would write straight into the caller's
       // variables.
       EXPECT_EQ(call->args.at(0).integer, option);
       EXPECT_EQ(call->args.at(1).address, &value);
       EXPECT_EQ(call->args.at(2).address, &got);
     }},
    {"GetCommandOptionInt16, null pointers passed on", [&] {
       return document->GetCommandOptionInt16(option, nullptr, nullptr);
     }, kTestStatus, kImplementation, [&] {
       const vqTestCall* call = vqTestLog::get().last(implementation, "GetCommandOptionInt16");
       ASSERT_NE(call, nullptr);
       // The wrapper does not refuse a null value pointer here; the implementation is called and
       // sees the null.
       EXPECT_EQ(call->args.at(1).address, nullptr);
     }},
    {"SetCommandOptionPoint3D", [&] {
       return document->SetCommandOptionPoint3D(vqCommandOptionPoint3d_GetLstXY, 1, 2, 3, &set);
     }, kTestStatus, kImplementation, [&] {
       const vqTestCall* call = vqTestLog::get().last(implementation, "SetCommandOptionPoint3D");
       ASSERT_NE(call, nullptr);
       EXPECT_EQ(call->args.at(3).real, 3);
     }},
  });
}

// ------------------------------------------------------------ document events

std::vector<std::pair<int, vqObject*>> g_heard;

// The user data points to an int that names the registration. Storing the pairs in the order of
// the calls lets a test check who was called, how often and in which order. The wrapper is kept in
// the list, and whoever empties the list has to delete it.
void heardObject(void* data, vqObject* object, bool)
{
  g_heard.emplace_back(*static_cast<int*>(data), object);
}

// Stores a null object, so hooks without an object can share the list, and deleting its entries
// does nothing for them.
void heardPlain(void* data)
{
  g_heard.emplace_back(*static_cast<int*>(data), nullptr);
}

std::vector<std::string> g_names;

// Copies the text, so that the list does not depend on the string behind the reference once the
// hook has returned. The user data is ignored and may be null.
void heardName(void*, vqString const& name)
{
  g_names.push_back(vqTestQt(name).toStdString());
}

// Adds a fixed entry to the list heardName fills, which makes the order of the two save events
// visible.
void heardSave(void*)
{
  g_names.push_back("3");
}

// The hooks are plain function pointers and cannot capture anything, so what they hear goes into
// globals. The fixture empties these before each test, or one test would see the calls of another.
class ClientDocumentEvents : public ClientDepartures
{
protected:
  void SetUp() override
  {
    ClientDepartures::SetUp();
    g_heard.clear();
    g_names.clear();
  }
  void TearDown() override
  {
    // The wrappers still in the list are deleted before the base class takes its own things down.
    // Entries that a test deleted itself are set to null there, and deleting null does nothing.
    for (auto& h : g_heard)
      delete h.second;
    g_heard.clear();
    ClientDepartures::TearDown();
  }
  // User data for the hooks, holding the number to be recorded. The third goes with the ids no
  // event bears, so a 19 in the list would betray a hook that should never run.
  int data[3] = {0, 1, 19};
};

// Two hooks on one event are called in the reverse order of their registration. Each gets a
// wrapper of its own for the one new object, and both wrappers share one interface object.
TEST_F(ClientDocumentEvents, AppendedObjectsComeAsWrappersOfTheirOwnClassNewestHookFirst)
{
  vqObject* implementation = nullptr;
  vqDocument_c* document = live<vqDocument_c>(vqDocumentType, &implementation);
  ASSERT_EQ(document->RegisterHook<vqDocument_ObjectAppendNotify_id>(&data[0], &heardObject), 1);
  ASSERT_EQ(document->RegisterHook<vqDocument_ObjectAppendNotify_id>(&data[1], &heardObject), 1);
  // The listener attached to the implementation object. Calling its methods directly raises the
  // events as the implementation would.
  auto* events = static_cast<vqDocumentEvents*>(vqTestListenerOf(implementation));
  struct
  {
    const char* name;
    vqObjectType_e type;
  } objects[] = {{"a line", vqLineType}, {"a layer", vqLayerType}, {"a circle", vqCircleType}};
  for (auto& o : objects) {
    SCOPED_TRACE(o.name);
    // Wrappers left from the previous object are deleted first. Clearing the list alone would lose
    // the last pointers to them.
    for (auto& h : g_heard)
      delete h.second;
    g_heard.clear();
    vqObject* made = vqMakeTestImplementation(o.type);
    made->setVqParent(root);
    events->ObjectAppendNotify(made, true);
    ASSERT_EQ(g_heard.size(), 2u);
    EXPECT_EQ(g_heard[0].first, 1) << "the newest registration first";
    EXPECT_EQ(g_heard[1].first, 0);
    ASSERT_NE(g_heard[0].second, nullptr);
    ASSERT_NE(g_heard[1].second, nullptr);
    EXPECT_NE(g_heard[0].second, g_heard[1].second) << "each hook its own wrapper";
    EXPECT_EQ(g_heard[0].second->getVqType(), o.type);
    EXPECT_EQ(g_heard[1].second->getVqType(), o.type);
    // The wrappers are two, the interface object behind them is one. This is why the next lines
    // have to show that deleting one wrapper does not take that object from the other.
    EXPECT_EQ(vqGetVqObjectIbyC(g_heard[0].second), vqGetVqObjectIbyC(g_heard[1].second));
    delete g_heard[0].second;
    // Set to null so that neither the next round nor TearDown deletes the same wrapper twice.
    g_heard[0].second = nullptr;
    EXPECT_NE(vqGetVqObjectIbyC(g_heard[1].second), nullptr) << "deleting one leaves the other";
  }
}

TEST_F(ClientDocumentEvents, RegistrationsTable)
{
  // Registering has three answers: 0 for a null hook, even on a closed document; 2 for a proper
  // hook on a closed document; otherwise 1, also for an id no event bears. None of these calls
  // leaves a trace in the journal or the implementation's log.
  vqObject* implementation = nullptr;
  vqDocument_c* document = live<vqDocument_c>(vqDocumentType, &implementation);
  vqDocument_c* closed = gone<vqDocument_c>(vqDocumentType);
  // RegisterEvent takes its hook untyped, so the function pointer has to be cast and the compiler
  // cannot check the signature. RegisterHook, used in the other rows, takes the function as it is.
  void* plain = reinterpret_cast<void*>(&heardPlain);
  runRows({
    {"an id no event bears (19)", [&] { return document->RegisterEvent(vqDocumentEvent_id_e(19), &data[2], plain); },
     1, kNothing, nullptr},
    {"id 0", [&] { return document->RegisterEvent(vqDocumentEvent_id_e(0), &data[2], plain); }, 1, kNothing, nullptr},
    {"a null hook", [&] { return document->RegisterEvent(vqDocument_ModifyNotify_id, &data[0], nullptr); }, 0, kNothing,
     nullptr},
    {"a null typed hook", [&] { return document->RegisterHook<vqDocument_ModifyNotify_id>(&data[0], nullptr); }, 0,
     kNothing, nullptr},
    {"a null hook, closed", [&] { return closed->RegisterEvent(vqDocument_ModifyNotify_id, &data[0], nullptr); }, 0,
     kNothing, nullptr},
    {"a typed hook, closed", [&] { return closed->RegisterHook<vqDocument_ModifyNotify_id>(&data[0], &heardPlain); },
     2, kNothing, nullptr},
    {"ModifyNotify, first", [&] { return document->RegisterHook<vqDocument_ModifyNotify_id>(&data[0], &heardPlain); },
     1, kNothing, nullptr},
    {"ModifyNotify, second", [&] {
       return document->RegisterHook<vqDocument_ModifyNotify_id>(&data[1], &heardPlain);
     }, 1, kNothing, nullptr},
  });
  // Every event raised once: only the two ModifyNotify hooks run, second first.
  auto* events = static_cast<vqDocumentEvents*>(vqTestListenerOf(implementation));
  vqObject* line = vqMakeTestImplementation(vqLineType);
  line->setVqParent(root);
  // Ten events are raised and two calls are heard, both from ModifyNotify: first (1, null), then
  // (0, null). The hooks stored under ids 19 and 0 would have added an entry with 19.
  events->DestroyNotify();
  events->FileSavePreNotify(QStringLiteral("a.dxf"), vqDocumentSaveAsOption_e(0));
  events->FileSavePostNotify();
  events->ModifyNotify();
  events->ObjectModifyNotify(line);
  events->ObjectEraseNotify(line, true);
  events->ObjectAppendNotify(line, true);
  events->ActiveSheetChangeNotify(QStringLiteral("Sheet1"));
  events->DestroyPreNotify();
  events->FileSavePostNotify2(QStringLiteral("a.dxf"));
  ASSERT_EQ(g_heard.size(), 2u);
  EXPECT_EQ(g_heard[0].first, 1);
  // Removing takes the same id, user data and hook as registering. The other registration has the
  // same hook and differs in its user data alone, so the data decides which of the two goes.
  EXPECT_EQ(g_heard[1].first, 0);
  // The typed helper removes what it registered.
  EXPECT_EQ(document->UnRegisterHook<vqDocument_ModifyNotify_id>(&data[1], &heardPlain), 1);
  // Clearing without deleting is enough here, because heardPlain stores null objects.
  g_heard.clear();
  events->ModifyNotify();
  ASSERT_EQ(g_heard.size(), 1u);
  EXPECT_EQ(g_heard[0].first, 0);
}

// The first save event carries no name and the second one does. The name has a letter of two UTF-8
// bytes and a character of four, which takes two units in a QString, so the check also covers that
// both survive the conversions.
TEST_F(ClientDocumentEvents, TheSavedFilesNameComesWithTheSecondSaveEvent)
{
  vqObject* implementation = nullptr;
  vqDocument_c* document = live<vqDocument_c>(vqDocumentType, &implementation);
  // Neither of these hooks reads its user data, so null can be registered.
  document->RegisterHook<vqDocument_FileSavePostNotify_id>(nullptr, &heardSave);
  document->RegisterHook<vqDocument_FileSavePostNotify2_id>(nullptr, &heardName);
  auto* events = static_cast<vqDocumentEvents*>(vqTestListenerOf(implementation));
  events->FileSavePostNotify();
  events->FileSavePostNotify2(QString::fromUtf8("/tmp/\xC3\xA9tage \xF0\x9F\x98\x80.dxf"));
  EXPECT_EQ(g_names, (std::vector<std::string>{"3", "/tmp/\xC3\xA9tage \xF0\x9F\x98\x80.dxf"}));
}

// --------------------------------------------------------------- sketch manager

TEST_F(ClientDepartures, SketchManagerInsertsAndEdits)
{
  // Comparing a live and a closed manager shows which check comes first. A null entity or a null
  // out-pointer is mostly refused with 0 before the wrapper looks for its object, while an empty
  // list counts after that: MoveEntities with no entities answers 0 when live and 2 when gone.
  vqSketchManager_c* sketch = live<vqSketchManager_c>(vqSketchManagerType);
  vqSketchManager_c* closed = gone<vqSketchManager_c>(vqSketchManagerType);
  vqLine_c* line = wrap<vqLine_c>(vqLineType);
  vqCircle_c* circle = wrap<vqCircle_c>(vqCircleType);
  vqMathPoint_c* point = wrap<vqMathPoint_c>(vqMathPointType);
  vqReferenceImage_c* image = wrap<vqReferenceImage_c>(vqReferenceImageType);
  vqExternalReference_c* reference = wrap<vqExternalReference_c>(vqExternalReferenceType);
  vqObjectPtrArray none;
  vqObjectPtrArray some;
  some.add(line);
  // Two entries and neither of them an entity. InsertHatchByEntities treats such a list like an
  // empty one.
  vqObjectPtrArray nulls;
  nulls.add(static_cast<vqObject*>(nullptr));
  nulls.add(static_cast<vqObject*>(nullptr));
  const vqDoubleArray at = numbers({1, 2, 0});
  vqAngularDimension_c* angular = stale<vqAngularDimension_c>();
  vqDiameterDimension_c* diameter = stale<vqDiameterDimension_c>();
  vqRotatedDimension_c* linear = nullptr;
  vqBlockInstance_c* block = nullptr;
  // AttachLinkToArea has two out-pointers. If either is null the call is refused, and the one that
  // was given keeps this marker.
  vqPolyLine3D_c* area = stale<vqPolyLine3D_c>();
  vqHyperLink_c* link = stale<vqHyperLink_c>();
  // The hatch behaves differently from the area and the link: refused for its empty list, the call
  // still sets the out-pointer to null.
  vqHatch_c* hatch = stale<vqHatch_c>();
  bool flag = true;
  vqString layer(L"stale");
  runRows({
    {"InsertAngularDimension2Line, the second line null", [&] {
       // A missing line is refused before the out-pointer is touched. In the row after the next
       // one the arguments are in order but the manager is gone, and there the out-pointer is set
       // to null.
       return sketch->InsertAngularDimension2Line(line, nullptr, at, vqString(L""), &angular);
     }, 0, kNothing, [&] { EXPECT_EQ(angular, stale<vqAngularDimension_c>()) << "the caller's pointer as it was"; }},
    {"InsertAngularDimension2Line, the first line null", [&] {
       return sketch->InsertAngularDimension2Line(nullptr, line, at, vqString(L""), &angular);
     }, 0, kNothing, nullptr},
    {"InsertDiameterDimensionCircle, gone", [&] {
       return closed->InsertDiameterDimensionCircle(circle, at, vqString(L""), &diameter);
     }, 2, kNothing, [&] { EXPECT_EQ(diameter, nullptr); }},
    {"InsertLinearDimension", [&] {
       return sketch->InsertLinearDimension(at, at, at, vqString(L"<>"), &linear);
     }, kTestStatus, kImplementation, [&] {
       ASSERT_NE(own(linear), nullptr);
       // The method speaks of a linear dimension, but what comes back is the rotated dimension
       // class, matching the type of the caller's variable.
       EXPECT_EQ(linear->getVqType(), vqRotatedDimensionType) << "a rotated dimension, 55";
     }},
    {"InsertExternalReference", [&] {
       return sketch->InsertExternalReference(vqString(L"x.dwg"), 0, 0, 0, 1, 0, &block);
     }, kTestStatus, kImplementation, [&] {
       ASSERT_NE(own(block), nullptr);
       EXPECT_EQ(block->getVqType(), vqBlockInstanceType) << "a block instance, 7";
     }},
    {"AttachLinkToArea, a null link pointer", [&] {
       return sketch->AttachLinkToArea(0, 0, 0, 1, 1, 0, vqString(L"u"), vqString(L"d"), &area, nullptr);
     }, 0, kNothing, [&] { EXPECT_EQ(area, stale<vqPolyLine3D_c>()); }},
    {"AttachLinkToArea, a null area pointer", [&] {
       return sketch->AttachLinkToArea(0, 0, 0, 1, 1, 0, vqString(L"u"), vqString(L"d"), nullptr, &link);
     }, 0, kNothing, [&] { EXPECT_EQ(link, stale<vqHyperLink_c>()); }},
    {"InsertHatchByEntities []", [&] {
       return sketch->InsertHatchByEntities(none, vqString(L"SOLID"), 1, 0, &hatch);
     }, 0, kNothing, [&] { EXPECT_EQ(hatch, nullptr) << "null, not the stale pointer"; }},
    {"InsertHatchByEntities, only null entries", [&] {
       return sketch->InsertHatchByEntities(nulls, vqString(L"SOLID"), 1, 0, &hatch);
     }, 0, kNothing, [&] { EXPECT_EQ(hatch, nullptr); }},
    {"MoveEntities []", [&] { return sketch->MoveEntities(1, 1, 0, none); }, 0, kNothing, nullptr},
    {"MoveEntities [], gone", [&] { return closed->MoveEntities(1, 1, 0, none); }, 2, kNothing, nullptr},
    {"MoveEntities, the line alone", [&] { return sketch->MoveEntities(1, 1, 0, some); }, kTestStatus,
     kImplementation, nullptr},
    {"TrimEntities, the second list empty", [&] { return sketch->TrimEntities(some, none, at); }, 0, kNothing, nullptr},
    {"AlignEntities3Point, the sixth point null", [&] {
       // Five of the six points are given; a single missing one is enough to refuse, although the
       // entity list is in order.
       return sketch->AlignEntities3Point(point, point, point, point, point, nullptr, some);
     }, 0, kNothing, nullptr},
    {"DetachReferenceImage, a null flag", [&] { return sketch->DetachReferenceImage(image, nullptr); }, 0, kNothing,
     nullptr},
    {"DetachReferenceImage, a null flag, gone", [&] { return closed->DetachReferenceImage(image, nullptr); }, 0,
     kNothing, nullptr},
    {"DetachReferenceImage, a null image", [&] { return sketch->DetachReferenceImage(nullptr, &flag); }, 0, kNothing,
     nullptr},
    {"DetachExternalReference, a null flag, gone", [&] {
       // The flag pointer is not checked for this operation, so the gone object decides and the
       // answer is 2. With DetachReferenceImage the null flag comes first and the answer is 0 even
       // then.
       return closed->DetachExternalReference(reference, nullptr);
     }, 2, kNothing, nullptr},
    {"DetachExternalReference, a null flag", [&] { return sketch->DetachExternalReference(reference, nullptr); },
     kTestStatus, kImplementation, nullptr},
    {"IsObjectErased, null", [&] { return sketch->IsObjectErased(nullptr, &flag); }, 0, kNothing,
     [&] { EXPECT_TRUE(flag); }},
    {"SetObjectErased, null", [&] { return sketch->SetObjectErased(nullptr, true); }, 0, kNothing, nullptr},
    {"GetObjectLayer, null", [&] { return sketch->GetObjectLayer(nullptr, &layer); }, 0, kNothing,
     [&] { EXPECT_EQ(vqTestQt(layer), "stale") << "nothing written"; }},
    {"SetObjectLayer, null", [&] { return sketch->SetObjectLayer(nullptr, vqString(L"0")); }, 0, kNothing, nullptr},
    {"SetObjectLayer, null, gone", [&] { return closed->SetObjectLayer(nullptr, vqString(L"0")); }, 0, kNothing,
     nullptr},
    {"IsObjectVisible, null", [&] { return sketch->IsObjectVisible(nullptr, &flag); }, 0, kNothing, nullptr},
    {"SetObjectVisible, null", [&] { return sketch->SetObjectVisible(nullptr, false); }, 0, kNothing, nullptr},
    {"IsObjectErased, a line", [&] { return sketch->IsObjectErased(line, &flag); },
     kTestStatus, kImplementation, nullptr},
    {"GetObjectLayer, a null text pointer", [&] { return sketch->GetObjectLayer(line, nullptr); },
     kTestStatus, kImplementation, nullptr},
    {"AddTemporaryEntity, null, gone", [&] { return closed->AddTemporaryEntity(nullptr); }, 2, kNothing, nullptr},
    {"AddTemporaryEntity, null", [&] { return sketch->AddTemporaryEntity(nullptr); }, 0, kInterface, nullptr},
  });
}

// The interface side drops the entries of a list that are none, so the
// operations that take their entities whole refuse such a list before the
// call: a released reference among them must not leave the others edited.
TEST_F(ClientDepartures, SketchManagerEditsRefuseAListHoldingAnEntryThatIsNone)
{
  // Every edit runs three times: with a null entry, with a wrapper whose object is gone, and with
  // the line alone. The third run is the control, showing that the entry caused the refusal and
  // not the other arguments.
  vqSketchManager_c* sketch = live<vqSketchManager_c>(vqSketchManagerType);
  vqLine_c* line = wrap<vqLine_c>(vqLineType);
  vqLine_c* lost = gone<vqLine_c>(vqLineType);
  vqObjectPtrArray some;
  some.add(line);
  vqObjectPtrArray withNull;
  withNull.add(line);
  withNull.add(static_cast<vqObject*>(nullptr));
  // The unusable entry stands first here and last in the list above, so a check that looked at
  // just one end of a list would be caught.
  vqObjectPtrArray withLost;
  withLost.add(lost);
  withLost.add(line);
  const vqDoubleArray at = numbers({1, 2, 0});
  // Left empty on purpose; the control runs reach the implementation with it, so an empty type
  // array does not cause a refusal.
  const vqLongArray types;
  using Edit = std::function<int(vqObjectPtrArray const&)>;
  // Each function takes the one list under test. Operations with two lists appear twice, with the
  // good list in the other place, so that each position is checked by itself.
  const std::vector<std::pair<const char*, Edit>> edits = {
    {"PatternCircular", [&](vqObjectPtrArray const& e) {
       return sketch->PatternCircular(vqBasePatternOn_AngleBetweenAndElementsNumber, 1, 0, 3, 0, 0, 5, 5, true, types, e);
     }},
    {"PatternLinear", [&](vqObjectPtrArray const& e) { return sketch->PatternLinear(2, 2, 1, 1, 0, types, e); }},
    {"CopyEntities", [&](vqObjectPtrArray const& e) { return sketch->CopyEntities(1, 0, 0, types, e); }},
    {"RotateEntities", [&](vqObjectPtrArray const& e) { return sketch->RotateEntities(0, 0, 1, types, e); }},
    {"MirrorEntities", [&](vqObjectPtrArray const& e) {
       return sketch->MirrorEntities(0, 0, 0, 0, 1, 0, false, types, e);
     }},
    {"ScaleEntities", [&](vqObjectPtrArray const& e) { return sketch->ScaleEntities(0, 0, 0, 2, types, e); }},
    {"MoveEntities", [&](vqObjectPtrArray const& e) { return sketch->MoveEntities(1, 1, 0, e); }},
    {"FilletEntities, first", [&](vqObjectPtrArray const& e) { return sketch->FilletEntities(at, e, at, some); }},
    {"FilletEntities, second", [&](vqObjectPtrArray const& e) { return sketch->FilletEntities(at, some, at, e); }},
    {"ChamferEntities, first", [&](vqObjectPtrArray const& e) { return sketch->ChamferEntities(at, e, at, some); }},
    {"ChamferEntities, second", [&](vqObjectPtrArray const& e) { return sketch->ChamferEntities(at, some, at, e); }},
    {"TrimEntities, cutting", [&](vqObjectPtrArray const& e) { return sketch->TrimEntities(e, some, at); }},
    {"TrimEntities, removed", [&](vqObjectPtrArray const& e) { return sketch->TrimEntities(some, e, at); }},
    {"ExtendEntities, boundary", [&](vqObjectPtrArray const& e) { return sketch->ExtendEntities(e, some, at); }},
    {"ExtendEntities, extended", [&](vqObjectPtrArray const& e) { return sketch->ExtendEntities(some, e, at); }},
    {"StretchEntities", [&](vqObjectPtrArray const& e) { return sketch->StretchEntities(1, 0, 0, e, at, at); }},
    {"InsertHatchByEntities", [&](vqObjectPtrArray const& e) {
       vqHatch_c* hatch = nullptr;
       const int status = sketch->InsertHatchByEntities(e, vqString(L"SOLID"), 1, 0, &hatch);
       // A successful insert hands the caller a new wrapper, which is deleted here. After a
       // refusal the pointer is null and the delete does nothing.
       delete hatch;
       return status;
     }},
  };
  // The rows' names live here while the rows run.
  std::vector<std::string> names;
  // This must be reserved before the loop. The rows keep c_str() pointers into these strings, and
  // a vector that grew would move them and leave those pointers dangling. Three names are added
  // per edit, so 17 edits need 51 places; adding a fourth run per edit means raising the factor.
  names.reserve(3 * edits.size());
  std::vector<Row> rows;
  for (auto const& edit : edits) {
    Edit const& call = edit.second;
    names.push_back(std::string(edit.first) + ", a null entry");
    // The function is copied into the closure, because the name call ends with this round of the
    // loop while the row runs later. The lists are captured by reference and live until the end of
    // the test.
    rows.push_back({names.back().c_str(), [&, call] { return call(withNull); }, 0, kNothing, nullptr});
    names.push_back(std::string(edit.first) + ", a wrapper whose object is gone");
    rows.push_back({names.back().c_str(), [&, call] { return call(withLost); }, 0, kNothing, nullptr});
    names.push_back(std::string(edit.first) + ", the line alone");
    rows.push_back({names.back().c_str(), [&, call] { return call(some); }, kTestStatus, kImplementation, nullptr});
  }
  // The operations that skip what is none still go ahead.
  rows.push_back({"BringToFrontEntities, a null entry", [&] { return sketch->BringToFrontEntities(withNull); },
                  kTestStatus, kImplementation, nullptr});
  runRows(rows);
}

TEST_F(ClientDepartures, SketchManagerListsInAndOut)
{
  // Follows arrays in both directions. Number arrays arrive in order and stay the caller's. Object
  // arrays are refilled with new wrappers after a call that got through and left alone after a
  // refusal or a 2, and the wrappers taken out of them are never deleted.
  vqObject* implementation = nullptr;
  vqSketchManager_c* sketch = live<vqSketchManager_c>(vqSketchManagerType, &implementation);
  vqSketchManager_c* closed = gone<vqSketchManager_c>(vqSketchManagerType);
  vqSelectionFilter_c* filter = wrap<vqSelectionFilter_c>(vqSelectionFilterType);
  vqLine_c* line = wrap<vqLine_c>(vqLineType);
  vqObjectPtrArray some;
  some.add(line);
  vqObjectPtrArray none;
  // The caller's earlier wrappers stay the caller's.
  vqColor_c* earlier[2] = {wrap<vqColor_c>(vqColorType), wrap<vqColor_c>(vqColorType)};
  vqObjectPtrArray regions;
  vqObjectPtrArray entities;
  vqLongArray types;
  // Gives a row the same start: two colours in both object arrays and one 99 in the type array.
  // The size after the call then tells whether an array was kept, emptied or refilled.
  auto refill = [&] {
    regions.clear();
    entities.clear();
    types.clear();
    types.add(99);
    for (vqColor_c* c : earlier) {
      regions.add(c);
      entities.add(c);
    }
  };
  // Asks both colours for their index. An answer from the implementation shows that a call which
  // took them out of the array did not delete them.
  auto earlierAnswer = [&] {
    for (vqColor_c* c : earlier) {
      long index = 0;
      EXPECT_EQ(c->GetColorIndex(&index), kTestStatus) << "an earlier wrapper still answers";
    }
  };
  // Different lengths and different values, so that swapped or merged arguments would show in the
  // log.
  const vqDoubleArray a = numbers({1, 2, 3}), b = numbers({4, 5}), c = numbers({6}), d = numbers({7, 8, 9, 10});
  vqAngularDimension_c* angular = nullptr;
  vqTestLog::get().writeValues = true;
  runRows({
    {"InsertAngularDimension3Point, four arrays in order", [&] {
       return sketch->InsertAngularDimension3Point(a, b, c, d, vqString(L""), &angular);
     }, kTestStatus, kImplementation, [&] {
       // Taken into ownership before the first ASSERT, which could leave the closure early.
       own(angular);
       const vqTestCall* call = vqTestLog::get().last(implementation, "InsertAngularDimension3Point");
       ASSERT_NE(call, nullptr);
       EXPECT_EQ(call->args.at(0).numbers, (std::vector<double>{1, 2, 3}));
       EXPECT_EQ(call->args.at(1).numbers, (std::vector<double>{4, 5}));
       EXPECT_EQ(call->args.at(2).numbers, (std::vector<double>{6}));
       EXPECT_EQ(call->args.at(3).numbers, (std::vector<double>{7, 8, 9, 10}));
       EXPECT_EQ(a.getSize(), 3u);
       EXPECT_EQ(d[3], 10);
     }},
    {"InsertRegion [] keeps the array", [&] {
       refill();
       return sketch->InsertRegion(none, &regions);
     }, 0, kNothing, [&] {
       // Refused for the empty entity list, and the two colours are still there: the array is not
       // emptied until the call goes ahead.
       ASSERT_EQ(regions.getSize(), 2u);
       EXPECT_EQ(regions[0], earlier[0]);
     }},
    {"InsertRegion, gone, keeps the array", [&] {
       refill();
       return closed->InsertRegion(some, &regions);
     }, 2, kNothing, [&] { EXPECT_EQ(regions.getSize(), 2u); }},
    {"InsertRegion replaces two wrappers by the three regions", [&] {
       refill();
       return sketch->InsertRegion(some, &regions);
     }, kTestStatus, kImplementation, [&] {
       ownAll(regions);
       // A null that comes back from the implementation keeps its place, so the new size is 3 and
       // not 2. Code that walks through the result has to expect null elements.
       ASSERT_EQ(regions.getSize(), 3u) << "(region, null, region)";
       EXPECT_EQ(regions[0]->getVqType(), vqRegionType);
       EXPECT_EQ(regions[1], nullptr);
       EXPECT_EQ(regions[2]->getVqType(), vqRegionType);
       earlierAnswer();
     }},
    {"InsertRegion into no array", [&] { return sketch->InsertRegion(some, nullptr); },
     kTestStatus, kImplementation, nullptr},
    {"GetEntities, no filter", [&] {
       refill();
       return sketch->GetEntities(nullptr, vqStringArray(), &types, &entities);
     }, kTestStatus, kImplementation, [&] {
       ownAll(entities);
       const vqTestCall* call = vqTestLog::get().last(implementation, "GetEntities");
       ASSERT_NE(call, nullptr);
       // A null filter is an allowed argument and arrives as null, unlike the null objects that
       // other operations refuse.
       EXPECT_EQ(call->args.at(0).object, nullptr) << "no filter";
       EXPECT_EQ(entities.getSize(), 4u) << "one per object that came back, the old ones out";
       EXPECT_EQ(entities[0]->getVqType(), vqLineType);
       EXPECT_NE(entities[0], earlier[0]);
       earlierAnswer();
     }},
    {"GetEntities, a filter", [&] {
       refill();
       return sketch->GetEntities(filter, vqStringArray(), &types, &entities);
     }, kTestStatus, kImplementation, [&] {
       ownAll(entities);
       const vqTestCall* call = vqTestLog::get().last(implementation, "GetEntities");
       ASSERT_NE(call, nullptr);
       // A filter that is given arrives as the implementation object behind the wrapper, found
       // through the parent of its interface object.
       EXPECT_EQ(call->args.at(0).object, vqGetVqObjectIbyC(filter)->getVqParent());
     }},
    {"GetEntities, no type array", [&] {
       refill();
       return sketch->GetEntities(nullptr, vqStringArray(), nullptr, &entities);
     }, kTestStatus, kImplementation, [&] {
       ownAll(entities);
       // Leaving out the type array does not change the entities; the same four come back as with
       // it.
       EXPECT_EQ(entities.getSize(), 4u) << "the entities all the same";
     }},
    {"GetEntities, gone", [&] {
       refill();
       return closed->GetEntities(nullptr, vqStringArray(), &types, &entities);
     }, 2, kNothing, [&] {
       // After a 2 the two kinds of array differ: the 99 is gone from the type array, while the
       // object array still holds both colours.
       EXPECT_EQ(types.getSize(), 0u) << "the numbers emptied";
       ASSERT_EQ(entities.getSize(), 2u) << "the objects as they were";
       EXPECT_EQ(entities[1], earlier[1]);
     }},
  });
}

// ------------------------------------------------------------ selection manager

int g_changed[2];
// Counted by the number the user data points to, so each registration has its own counter.
int g_pre[2];

void onChanged(void* data) { ++g_changed[*static_cast<int*>(data)]; }
void onPre(void* data) { ++g_pre[*static_cast<int*>(data)]; }

TEST_F(ClientDepartures, SelectionManager)
{
  // The rows share their variables and build on each other: what a gone manager left in an array
  // is the start of the next row, and the values a refusal must not touch are checked before a
  // successful call overwrites them.
  vqObject* implementation = nullptr;
  vqSelectionManager_c* selection = live<vqSelectionManager_c>(vqSelectionManagerType, &implementation);
  vqSelectionManager_c* closed = gone<vqSelectionManager_c>(vqSelectionManagerType);
  vqMathPoint_c* point = wrap<vqMathPoint_c>(vqMathPointType);
  vqObjectType_e type = vqPointType;
  vqObject* object = stale();
  bool selected = false;
  vqDoubleArray picks;
  vqLongArray types;
  vqObjectPtrArray objects;
  vqColor_c* earlier = wrap<vqColor_c>(vqColorType);
  vqSelectionFilter_c* filter = stale<vqSelectionFilter_c>();
  runRows({
    {"GetSelectedObject, a null object pointer", [&] {
       return selection->GetSelectedObject(vqSelectionSetType_Current, 0, &type, nullptr);
     }, 0, kNothing, [&] { EXPECT_EQ(type, vqPointType) << "the type untouched"; }},
    {"GetSelectedObject, gone", [&] {
       return closed->GetSelectedObject(vqSelectionSetType_Current, 0, &type, &object);
     }, 2, kNothing, [&] {
       EXPECT_EQ(object, stale()) << "the caller's pointer is left as it was";
       EXPECT_EQ(type, vqPointType);
     }},
    {"GetSelectedObject", [&] {
       // Set again so that this row does not depend on what earlier ones left in the pointer.
       object = stale();
       return selection->GetSelectedObject(vqSelectionSetType_Previous, 3, &type, &object);
     }, kTestStatus, kImplementation, [&] {
       ASSERT_NE(own(object), nullptr);
       // The wrapper's class and the reported type come by separate ways, as with the document's
       // lookup by handle: the class from the object, the type from the value the implementation
       // wrote.
       EXPECT_EQ(object->getVqType(), vqTestLog::kMixedType) << "the object's own class";
       EXPECT_EQ(type, vqTestLog::kReportedType) << "the type the implementation wrote";
       const vqTestCall* call = vqTestLog::get().last(implementation, "GetSelectedObject");
       ASSERT_NE(call, nullptr);
       EXPECT_EQ(call->args.at(0).integer, vqSelectionSetType_Previous);
       EXPECT_EQ(call->args.at(1).integer, 3);
     }},
    {"GetSelectedObjects, gone", [&] {
       // Both arrays get one element before the call on the gone manager. The type array comes
       // back empty and the object array unchanged, so the next row starts with the earlier colour
       // still in it.
       types.add(5);
       objects.add(earlier);
       return closed->GetSelectedObjects(vqSelectionSetType_Current, &types, &objects);
     }, 2, kNothing, [&] {
       EXPECT_EQ(types.getSize(), 0u);
       ASSERT_EQ(objects.getSize(), 1u);
       EXPECT_EQ(objects[0], earlier);
     }},
    {"GetSelectedObjects replaces the objects", [&] {
       return selection->GetSelectedObjects(vqSelectionSetType_Current, &types, &objects);
     }, kTestStatus, kImplementation, [&] {
       ownAll(objects);
       EXPECT_EQ(objects.getSize(), 4u);
       long index = 0;
       EXPECT_EQ(earlier->GetColorIndex(&index), kTestStatus) << "the earlier wrapper is the caller's still";
     }},
    {"GetPickPoints, gone", [&] {
       picks.add(1);
       return closed->GetPickPoints(vqSelectionSetType_Current, &picks);
     }, 2, kNothing, [&] { EXPECT_EQ(picks.getSize(), 0u); }},
    {"SelectByWindow, the second point null", [&] {
       return selection->SelectByWindow(point, nullptr, true, &selected);
     },
     0, kNothing, nullptr},
    {"SelectByPoint, null", [&] { return selection->SelectByPoint(nullptr, &selected); }, 0, kNothing, nullptr},
    {"GetSelectionFilter, gone", [&] { return closed->GetSelectionFilter(&filter); }, 2, kNothing,
     [&] { EXPECT_EQ(filter, nullptr); }},
    {"put_RemoveOptions, no known flags", [&] { return selection->put_RemoveOptions(0x7ff00); },
     kTestStatus, kImplementation,
     [&] {
       const vqTestCall* call = vqTestLog::get().last(implementation, "put_RemoveOptions");
       ASSERT_NE(call, nullptr);
       // The number arrives whole; the wrapper neither masks out unknown bits nor refuses them.
       EXPECT_EQ(call->args.at(0).integer, 0x7ff00);
     }},
  });
}

TEST_F(ClientDepartures, SelectionManagerWrappersObtainedApartEachDeliver)
{
  // Two wrappers made separately over one implementation each keep their own registrations, and
  // one event reaches the hooks of both.
  vqObject* implementation = nullptr;
  vqSelectionManager_c* first = live<vqSelectionManager_c>(vqSelectionManagerType, &implementation);
  // Builds the second wrapper in two steps, first the interface object for the implementation and
  // then the client wrapper for that interface object.
  auto* second = own(static_cast<vqSelectionManager_c*>(
    vqGetVqObjectC(vqSelectionManagerType, vqGetVqObjectI(vqSelectionManagerType, implementation))));
  // The counters are globals and keep their values between tests, so they are set to zero before
  // anything is counted.
  g_changed[0] = g_changed[1] = g_pre[0] = g_pre[1] = 0;
  int data[2] = {0, 1};
  EXPECT_EQ(first->RegisterHook<vqSelectionManager_SelectionChangedNotify_id>(&data[0], &onChanged), 1);
  EXPECT_EQ(second->RegisterHook<vqSelectionManager_SelectionChangedNotify_id>(&data[1], &onChanged), 1);
  EXPECT_EQ(first->RegisterHook<vqSelectionManager_SelectionPreNotify_id>(&data[0], &onPre), 1);
  // A number that belongs to no event of this manager is accepted with 1, just like the proper
  // ones. The answer of RegisterEvent therefore does not prove that the hook will ever run.
  EXPECT_EQ(first->RegisterEvent(vqSelectionManagerEvent_id_e(3), &data[1], reinterpret_cast<void*>(&onPre)), 1);
  auto* events = static_cast<vqSelectionManagerEvents*>(vqTestListenerOf(implementation));
  // Raised twice, so each of the two change counters must stand at 2, while the counter of the
  // other event stays at 0 until that event is raised below.
  events->SelectionChangedNotify();
  events->SelectionChangedNotify();
  EXPECT_EQ(g_changed[0], 2);
  EXPECT_EQ(g_changed[1], 2);
  EXPECT_EQ(g_pre[0], 0) << "not by the change";
  events->SelectionPreNotify();
  EXPECT_EQ(g_pre[0], 1);
  EXPECT_EQ(g_pre[1], 0) << "id 3 is stored and never called";
}

// ------------------------------------------------------- model, sheet, tiles

TEST_F(ClientDepartures, ModelSheetAndViewTile)
{
  // Sets null arguments apart from gone ones. The wrapper refuses null, even when its own object
  // is gone. A gone argument passes the wrapper and is answered by the interface object, again
  // with 0 but with the out-pointer set to null.
  vqObject* modelImplementation = nullptr;
  vqModel_c* model = live<vqModel_c>(vqModelType, &modelImplementation);
  vqSheet_c* sheet = live<vqSheet_c>(vqSheetType);
  vqSheet_c* closedSheet = gone<vqSheet_c>(vqSheetType);
  vqViewTile_c* tile = live<vqViewTile_c>(vqViewTileType);
  vqViewTile_c* closedTile = gone<vqViewTile_c>(vqViewTileType);
  // Made separately from closedTile because the roles differ: closedTile receives calls and this
  // one is passed as an argument.
  vqViewTile_c* goneTile = gone<vqViewTile_c>(vqViewTileType);
  vqLine_c* goneLine = gone<vqLine_c>(vqLineType);
  vqMathPoint_c* point = wrap<vqMathPoint_c>(vqMathPointType);
  // Colours stand in for older content of the arrays. Being of another class than the results,
  // they cannot be mistaken for a new tile or viewport.
  vqColor_c* colours[3] = {wrap<vqColor_c>(vqColorType), wrap<vqColor_c>(vqColorType), wrap<vqColor_c>(vqColorType)};
  vqObjectPtrArray tiles;
  vqObjectPtrArray viewports;
  vqViewport_c* viewport = stale<vqViewport_c>();
  vqDictionary_c* dictionary = stale<vqDictionary_c>();
  runRows({
    {"GetActiveViewTile, null", [&] { return model->GetActiveViewTile(nullptr); }, 0, kNothing, nullptr},
    {"GetActiveViewport, null", [&] { return sheet->GetActiveViewport(nullptr); }, 0, kNothing, nullptr},
    {"GetViewTiles into three colours", [&] {
       for (vqColor_c* c : colours)
         tiles.add(c);
       return model->GetViewTiles(&tiles);
     }, kTestStatus, kImplementation, [&] {
       ownAll(tiles);
       // All three colours are out and three new elements are in. The middle one is null because
       // the implementation returned a null there.
       ASSERT_EQ(tiles.getSize(), 3u) << "(tile, null, tile): only new tiles";
       EXPECT_EQ(tiles[0]->getVqType(), vqViewTileType);
       EXPECT_EQ(tiles[1], nullptr);
       for (vqColor_c* c : colours) {
         long index = 0;
         EXPECT_EQ(c->GetColorIndex(&index), kTestStatus) << "the colours still answer";
       }
     }},
    {"InsertViewTiles takes nothing from the array", [&] {
       // The array starts with a single colour and ends with three elements. It is an output
       // although the method inserts something, and its old content does not count as tiles to
       // insert.
       tiles.clear();
       tiles.add(colours[0]);
       return model->InsertViewTiles(vqViewTilesMode_e(0), vqViewTilesApplyTo_e(0), &tiles);
     }, kTestStatus, kImplementation, [&] {
       ownAll(tiles);
       EXPECT_EQ(tiles.getSize(), 3u);
     }},
    {"GetViewports, gone", [&] {
       viewports.add(colours[1]);
       return closedSheet->GetViewports(&viewports);
     }, 2, kNothing, [&] {
       // A gone sheet leaves the object array as it was, with the colour still in its place.
       ASSERT_EQ(viewports.getSize(), 1u);
       EXPECT_EQ(viewports[0], colours[1]);
     }},
    {"InsertRectangularViewport, no opposite corner", [&] {
       return sheet->InsertRectangularViewport(vqStandardViewports_e(0), true, point, nullptr, &viewport);
     }, 0, kNothing, [&] { EXPECT_EQ(viewport, stale<vqViewport_c>()); }},
    {"InsertViewportByEntity, null", [&] { return sheet->InsertViewportByEntity(nullptr, &viewport); }, 0, kNothing,
     [&] { EXPECT_EQ(viewport, stale<vqViewport_c>()); }},
    {"InsertViewportByEntity, null, gone", [&] { return closedSheet->InsertViewportByEntity(nullptr, &viewport); }, 0,
     kNothing, nullptr},
    {"InsertViewportByEntity, an entity that went", [&] { return sheet->InsertViewportByEntity(goneLine, &viewport); },
     0, kInterface, [&] { EXPECT_EQ(viewport, nullptr) << "answered by the interface object"; }},
    {"Join, null", [&] { return tile->Join(nullptr); }, 0, kNothing, nullptr},
    {"Join, null, gone", [&] { return closedTile->Join(nullptr); }, 0, kNothing, nullptr},
    {"Join, gone, with a tile", [&] { return closedTile->Join(tile); }, 2, kNothing, nullptr},
    {"Join, a tile that went", [&] { return tile->Join(goneTile); }, 0, kInterface, nullptr},
    {"GetCustomData, null, gone", [&] { return closedTile->GetCustomData(vqString(L"app"), nullptr); }, 0, kNothing,
     nullptr},
    {"CreateExtensionDictionary, null", [&] { return tile->CreateExtensionDictionary(nullptr); }, 0, kNothing, nullptr},
    {"GetExtensionDictionary, gone", [&] { return closedTile->GetExtensionDictionary(&dictionary); }, 2, kNothing,
     [&] { EXPECT_EQ(dictionary, nullptr); }},
    {"GetExtensionDictionary", [&] { return tile->GetExtensionDictionary(&dictionary); },
     kTestStatus, kImplementation, [&] {
       // Ownership is taken before the type is read, and the pointer that own returns is the one
       // tested for null.
       ASSERT_NE(own(dictionary), nullptr);
       EXPECT_EQ(dictionary->getVqType(), vqDictionaryType);
     }},
  });
}

// ------------------------------------------------------- views and backgrounds

TEST_F(ClientDepartures, NamedViewsViewManagerAndBackgrounds)
{
  // Pairs of live and gone receivers show the order of the checks for views and backgrounds: null
  // arguments and null out-pointers are refused with 0, and with arguments in order a gone
  // receiver answers 2 and sets its object out-pointers to null.
  vqNamedView_c* named = live<vqNamedView_c>(vqNamedViewType);
  vqNamedView_c* closedNamed = gone<vqNamedView_c>(vqNamedViewType);
  vqModelNamedView_c* modelView = live<vqModelNamedView_c>(vqModelNamedViewType);
  vqObject* managerImplementation = nullptr;
  vqViewManager_c* views = live<vqViewManager_c>(vqViewManagerType, &managerImplementation);
  vqViewManager_c* closedViews = gone<vqViewManager_c>(vqViewManagerType);
  vqGradientBackground_c* gradient = live<vqGradientBackground_c>(vqGradientBackgroundType);
  vqSolidBackground_c* solid = live<vqSolidBackground_c>(vqSolidBackgroundType);
  vqSolidBackground_c* closedSolid = gone<vqSolidBackground_c>(vqSolidBackgroundType);
  vqSolidBackground_c* goneSolid = gone<vqSolidBackground_c>(vqSolidBackgroundType);
  vqColor_c* colour = wrap<vqColor_c>(vqColorType);
  vqColor_c* goneColour = gone<vqColor_c>(vqColorType);
  vqMathPoint_c* point = wrap<vqMathPoint_c>(vqMathPointType);
  // Both corners start with the marker, so the refusing rows can show that the corner whose
  // pointer was given stays untouched when the other one is missing.
  vqMathPoint_c* first = stale<vqMathPoint_c>();
  vqMathPoint_c* opposite = stale<vqMathPoint_c>();
  vqColor_c* read = stale<vqColor_c>();
  vqGradientBackground_c* madeGradient = stale<vqGradientBackground_c>();
  vqSolidBackground_c* madeSolid = stale<vqSolidBackground_c>();
  vqSheetNamedView_c* sheetView = stale<vqSheetNamedView_c>();
  // Start value for a result that must stay unwritten when the view pointer is missing.
  vqCreateObjectResult_e result = vqCreateObjectResult_e(9);
  vqStringArray names;
  bool removed = false;
  vqTestLog::get().writeValues = true;
  runRows({
    {"GetWindow, the opposite corner null", [&] { return named->GetWindow(&first, nullptr); }, 0, kNothing,
     [&] { EXPECT_EQ(first, stale<vqMathPoint_c>()) << "the other untouched"; }},
    {"GetWindow, the first corner null", [&] { return named->GetWindow(nullptr, &opposite); }, 0, kNothing,
     [&] { EXPECT_EQ(opposite, stale<vqMathPoint_c>()); }},
    {"GetWindow, gone", [&] { return closedNamed->GetWindow(&first, &opposite); }, 2, kNothing, [&] {
       // Both object out-pointers are cleared, not just the first, so nothing is left from before
       // the call.
       EXPECT_EQ(first, nullptr);
       EXPECT_EQ(opposite, nullptr);
     }},
    {"GetWindow", [&] { return named->GetWindow(&first, &opposite); }, kTestStatus, kImplementation, [&] {
       ASSERT_NE(own(first), nullptr);
       ASSERT_NE(own(opposite), nullptr);
       EXPECT_EQ(first->getVqType(), vqMathPointType);
       // The window comes back as two separate wrappers, and the caller owns both.
       EXPECT_NE(first, opposite);
     }},
    {"SetWindow, no opposite corner", [&] { return named->SetWindow(point, nullptr); }, 0, kNothing, nullptr},
    {"GetGradientBackground, null", [&] { return modelView->GetGradientBackground(nullptr); }, 0, kNothing, nullptr},
    {"SetSolidBackground, a background that went", [&] { return modelView->SetSolidBackground(goneSolid); },
     0, kInterface, nullptr},
    {"CreateGradientBackground, no bottom colour", [&] {
       // Two of the three colours are given, and one missing colour is enough for the wrapper to
       // refuse and leave the out-pointer alone.
       return views->CreateGradientBackground(colour, colour, nullptr, true, 0.5, &madeGradient);
     }, 0, kNothing, [&] { EXPECT_EQ(madeGradient, stale<vqGradientBackground_c>()); }},
    {"CreateGradientBackground, no out-pointer", [&] {
       return views->CreateGradientBackground(colour, colour, colour, true, 0.5, nullptr);
     }, 0, kNothing, nullptr},
    {"CreateSolidBackground, no colour", [&] { return views->CreateSolidBackground(nullptr, &madeSolid); }, 0, kNothing,
     nullptr},
    {"CreateGradientBackground, gone", [&] {
       return closedViews->CreateGradientBackground(colour, colour, colour, true, 0.5, &madeGradient);
     }, 2, kNothing, [&] { EXPECT_EQ(madeGradient, nullptr); }},
    {"RemoveModelNamedView, null", [&] { return views->RemoveModelNamedView(nullptr, &removed); },
     0, kNothing, nullptr},
    {"SaveCurrentViewAsSheetView, no view pointer", [&] {
       return views->SaveCurrentViewAsSheetView(vqString(L"v"), vqString(L""), nullptr, &result);
     }, 0, kNothing, [&] { EXPECT_EQ(result, vqCreateObjectResult_e(9)); }},
    {"SaveCurrentViewAsSheetView, no result pointer", [&] {
       // Of the two out-pointers the view is required and the result is optional: without the
       // result pointer the call still goes ahead and the new view comes back.
       return views->SaveCurrentViewAsSheetView(vqString(L"v"), vqString(L""), &sheetView, nullptr);
     }, kTestStatus, kImplementation, [&] {
       ASSERT_NE(own(sheetView), nullptr);
       EXPECT_EQ(sheetView->getVqType(), vqSheetNamedViewType);
     }},
    {"GetModelNamedViewList replaces the names", [&] {
       // One old name goes in and two new ones come out, so the list is replaced and not extended.
       // The two names then stay in the array, and the later row with the gone manager must empty
       // it.
       names.add(vqString(L"old"));
       return views->GetModelNamedViewList(&names);
     }, kTestStatus, kImplementation, [&] {
       ASSERT_EQ(names.getSize(), 2u);
       EXPECT_EQ(vqTestQt(names[0]), vqTestOutTexts(0).at(0));
     }},
    {"GetSheetNamedViewList, no array", [&] { return views->GetSheetNamedViewList(nullptr); },
     kTestStatus, kImplementation, nullptr},
    {"GetSheetNamedViewList, gone", [&] { return closedViews->GetSheetNamedViewList(&names); }, 2, kNothing,
     [&] { EXPECT_EQ(names.getSize(), 0u); }},
    {"get_MiddleColor, null", [&] { return gradient->get_MiddleColor(nullptr); }, 0, kNothing, nullptr},
    {"put_MiddleColor, null", [&] { return gradient->put_MiddleColor(nullptr); }, 0, kNothing, nullptr},
    {"get_Color, null", [&] { return solid->get_Color(nullptr); }, 0, kNothing, nullptr},
    {"get_Color, gone", [&] { return closedSolid->get_Color(&read); }, 2, kNothing, [&] { EXPECT_EQ(read, nullptr); }},
    {"put_Color, a colour that went", [&] { return solid->put_Color(goneColour); }, 0, kInterface, nullptr},
    {"get_TopColor", [&] { return gradient->get_TopColor(&read); }, kTestStatus, kImplementation, [&] {
       // The row with the gone background set this pointer to null, so what is found here was
       // written by this call.
       ASSERT_NE(own(read), nullptr);
       EXPECT_EQ(read->getVqType(), vqColorType);
     }},
  });
}

// ---------------------------------------------------------- coordinate systems

TEST_F(ClientDepartures, CustomCoordinateSystems)
{
  // Aligning by entity accepts objects of different classes, here a line, a block instance and a
  // coordinate system, and passes each on. A null entity is refused with 0 even when the manager
  // is gone.
  vqObject* implementation = nullptr;
  vqCustomCoordinateSystemManager_c* manager =
    live<vqCustomCoordinateSystemManager_c>(vqCustomCoordinateSystemManagerType, &implementation);
  vqCustomCoordinateSystemManager_c* closed =
    gone<vqCustomCoordinateSystemManager_c>(vqCustomCoordinateSystemManagerType);
  vqCustomCoordinateSystem_c* system = live<vqCustomCoordinateSystem_c>(vqCustomCoordinateSystemType);
  vqLine_c* line = wrap<vqLine_c>(vqLineType);
  vqBlockInstance_c* block = wrap<vqBlockInstance_c>(vqBlockInstanceType);
  vqMathPoint_c* point = wrap<vqMathPoint_c>(vqMathPointType);
  vqMathPoint_c* gonePoint = gone<vqMathPoint_c>(vqMathPointType);
  vqCustomCoordinateSystem_c* got = stale<vqCustomCoordinateSystem_c>();
  vqDictionary_c* dictionary = nullptr;
  vqStringArray names;
  // Constant on the caller's side; the values must arrive as 1, 2, 3 and the array must still hold
  // three elements after the call.
  const vqDoubleArray on = numbers({1, 2, 3});
  runRows({
    {"GetWorldCustomCoordinateSystem, null", [&] { return manager->GetWorldCustomCoordinateSystem(nullptr); }, 0,
     kNothing, nullptr},
    {"GetNamedCustomCoordinateSystem, null", [&] {
       return manager->GetNamedCustomCoordinateSystem(vqString(L"A"), nullptr);
     }, 0, kNothing, nullptr},
    {"GetActiveCustomCoordinateSystem, gone", [&] { return closed->GetActiveCustomCoordinateSystem(&got); },
     2, kNothing,
     [&] { EXPECT_EQ(got, nullptr); }},
    {"GetNamedCustomCoordinateSystemList, gone", [&] {
       // One element is added first, so that the empty array after the 2 shows that the names were
       // removed and not merely never there.
       names.add(vqString(L"old"));
       return closed->GetNamedCustomCoordinateSystemList(&names);
     }, 2, kNothing, [&] { EXPECT_EQ(names.getSize(), 0u); }},
    {"ByEntity, null", [&] { return manager->AlignActiveCustomCoordinateSystemByEntity(nullptr, on); }, 0, kNothing,
     nullptr},
    {"ByEntity, null, gone", [&] { return closed->AlignActiveCustomCoordinateSystemByEntity(nullptr, on); },
     0, kNothing, nullptr},
    {"ByEntity, a line", [&] { return manager->AlignActiveCustomCoordinateSystemByEntity(line, on); }, kTestStatus,
     kImplementation, [&] {
       const vqTestCall* call = vqTestLog::get().last(implementation, "AlignActiveCustomCoordinateSystemByEntity");
       ASSERT_NE(call, nullptr);
       // The log holds implementation objects, so the line is compared through its interface
       // object's parent and not by its wrapper.
       EXPECT_EQ(call->args.at(0).object, vqGetVqObjectIbyC(line)->getVqParent());
       EXPECT_EQ(call->args.at(1).numbers, (std::vector<double>{1, 2, 3}));
       EXPECT_EQ(on.getSize(), 3u) << "the caller's array kept";
     }},
    {"ByEntity, a block instance", [&] { return manager->AlignActiveCustomCoordinateSystemByEntity(block, on); },
     kTestStatus, kImplementation, nullptr},
    {"ByEntity, a coordinate system", [&] { return manager->AlignActiveCustomCoordinateSystemByEntity(system, on); },
     kTestStatus, kImplementation, nullptr},
    {"XYPlane, the second point null", [&] {
       return manager->AlignActiveCustomCoordinateSystemXYPlane(point, nullptr, point);
     }, 0, kNothing, nullptr},
    {"XYPlane, a point that went", [&] {
       // A point that went is not null, so the wrapper lets it pass and the interface object
       // answers 0. The row before it, with a null point, never gets that far.
       return manager->AlignActiveCustomCoordinateSystemXYPlane(point, gonePoint, point);
     }, 0, kInterface, nullptr},
    {"SaveActiveViewAs, no result pointer", [&] {
       got = nullptr;
       // The result pointer is optional here as well; the coordinate system comes back without it.
       return manager->SaveActiveViewAs(vqString(L"V"), &got, nullptr);
     }, kTestStatus, kImplementation, [&] {
       ASSERT_NE(own(got), nullptr);
       EXPECT_EQ(got->getVqType(), vqCustomCoordinateSystemType);
     }},
    {"GetExtensionDictionary of a system", [&] { return system->GetExtensionDictionary(&dictionary); }, kTestStatus,
     kImplementation, [&] {
       ASSERT_NE(own(dictionary), nullptr);
       EXPECT_EQ(dictionary->getVqType(), vqDictionaryType);
     }},
  });
}

} // namespace

// ------------------------------------------------------------ the SDK headers

namespace {

// The headers the generator writes from the checked-in tables, by name.
QString generatedHeader(QTemporaryDir const& dir, const char* name)
{
  QFile f(dir.filePath(QStringLiteral("include/") + QLatin1String(name)));
  // A header that cannot be opened gives an empty string, which the callers must tell apart from a
  // header that lacks a text.
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Runs the generator itself and reads the headers it writes, so the comments beside the operations
// are checked against the tables they come from and not against a stored copy.
TEST(ClientHeaders, SayBesideEachDepartureAndListWhatTheCallerGetsAndTypeEachHook)
{
  // Output goes into a temporary directory that is removed with this object at the end of the
  // test, so the source tree is not written to.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString source = QStringLiteral(TS_SOURCE_DIR "/VQAPI/API");
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"),
          {source + "/vqInterface/gen_client.py", source + "/catalogue", source + "/vqInterface/exceptions.tsv",
           source + "/vqInterface/departures.tsv", dir.filePath("include"), dir.filePath("lib"), dir.filePath("tests")});
  // Waits two minutes at most. The result is also false when the program could not be started, and
  // the exit code means nothing until the process has ended, so this check has to come first.
  ASSERT_TRUE(p.waitForFinished(120000)) << "the generator did not finish";
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  struct
  {
    const char* header;
    const char* text; // a comment and the declaration it stands beside
  } rows[] = {
    {"vqMathEllipArc_c.h", "  // A zero a1 (0.0 or -0.0) answers 0 before anything, also when this object is gone;\n"
                           "  //   the value is left as it was. A NaN is passed on.\n"
                           "  int put_EndAngle("},
    {"vqSketchManager_c.h", "  // An empty a1 answers 0 without a call (2 first when this object is gone).\n"
                            "  // a2 is emptied and refilled with new wrappers that the caller owns; the wrappers it held\n"
                            "  //   are taken out, not deleted (still the caller's); after a 2 it is left as it was.\n"
                            "  int InsertRegion("},
    {"vqSketchManager_c.h", "  // a1 may be null: the call goes ahead with no object there.\n"
                            "  // a4 is emptied and refilled"},
    {"vqSketchManager_c.h", "  // A null pointer a2 answers 0 before anything, also when this object is gone.\n"
                            "  int DetachReferenceImage("},
    {"vqModel_c.h", "  //   are taken out, not deleted (still the caller's); after a 2 it is left as it was.\n"
                    "  int GetViewTiles("},
    {"vqDocument_c.h", "struct vqDocumentEventHook<vqDocument_ObjectAppendNotify_id>\n{\n"
                       "  typedef void (*type)(void*, vqObject*, bool);\n};\n"},
    {"vqDocument_c.h", "struct vqDocumentEventHook<vqDocument_FileSavePostNotify2_id>\n{\n"
                       "  typedef void (*type)(void*, vqString const&);\n};\n"},
    {"vqCommand_c.h", "struct vqCommandEventHook<vqCommand_ExecuteNotify_id>\n{\n  typedef void (*type)(void*);\n};\n"},
    {"vqTracker_c.h", "  int RegisterHook(void* userData, typename vqTrackerEventHook<Id>::type hook)\n"},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.header);
    const QString text = generatedHeader(dir, r.header);
    ASSERT_FALSE(text.isEmpty());
    // The comparison is exact, with line breaks and indentation. A text that holds a comment and
    // the start of its declaration shows that the two stand directly together, so a change of
    // wording in the generator needs the same change in the rows.
    EXPECT_TRUE(text.contains(QString::fromUtf8(r.text))) << r.text;
  }
  // An operation that departs in nothing has nothing beside it.
  const QString sketch = generatedHeader(dir, "vqSketchManager_c.h");
  const int at = sketch.indexOf(QStringLiteral("  int InsertLine("));
  // A missing declaration gives -1, which stops the test here before the position is used to cut
  // the text.
  ASSERT_GT(at, 0);
  // The text before the declaration ends with the line above it. The comments in the rows end that
  // line with a full stop, so such an ending would mean that a comment was written for InsertLine.
  EXPECT_FALSE(sketch.left(at).endsWith(QStringLiteral(".\n"))) << "no comment above InsertLine";
}

} // namespace
