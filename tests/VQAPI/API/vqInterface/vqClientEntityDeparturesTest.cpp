// The wrappers that test more pointers than the common rule, as one table
// over the recording implementation objects: class × kind of pointer ×
// connected or gone. The simple note and both attribute classes refuse every
// null out-pointer (texts, plain values, Select's flag, each coordinate, each
// box value) with 0 before anything, also when their object is gone, yet
// still forward a null print style; the table does so up to
// GetCellAlignment and passes a null on after it; the note, for contrast,
// passes every null plain value and text on. A gone block instance's
// working space and a gone viewport's clipping object are nulled, their
// type left as it was.
#include "vqClientTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a call may write: six numbers, a flag, a text, an object.
struct Outs
{
  // Six slots because GetBoundingBox takes six pointers; the point getters use the first three. A
  // row hands out d + i for each pointer it keeps valid, so with the fifth box value null, d[4] is
  // simply never passed. 99 is the marker numbersUntouched looks for, so the two must change
  // together.
  double d[6] = {99, 99, 99, 99, 99, 99};
  bool flag = true;
  vqString text{L"stale"};
  vqObject* object = reinterpret_cast<vqObject*>(0x40);
  vqColor_c* colour = reinterpret_cast<vqColor_c*>(0x40);
  vqTransparency_c* transparency = reinterpret_cast<vqTransparency_c*>(0x40);
  // Starts at the same value the table test compares with at the end, so a write of any other type
  // shows up. Only the rows with an object out-pointer beside a type pass its address.
  vqObjectType_e type = vqPointType;
  vqLineWeight_e weight = vqLineWeight_e(77);
  vqTableCellAlignment_e alignment = vqTableCellAlignment_e(77);
  long count = 99;

  // Exact comparison is right here, since 99 has an exact double form and nothing is computed from
  // it. A call that wrote 99 itself would go unnoticed.
  bool numbersUntouched() const
  {
    for (double v : d)
      if (v != 99)
        return false;
    return true;
  }
};

// What the layer does with a null out-pointer. The two kinds also differ on a gone object, which
// shows which test comes first: get_Height(nullptr) on a gone simple note answers 0, as the
// pointer is looked at before the connection, while get_TextHeight(nullptr) on a gone note answers
// 2.
enum class Null
{
  Refused,   // 0 before anything, connected or not
  Forwarded, // the call is made: the module's answer, or 2 when gone
};

// One call with exactly one null out-pointer, run once connected and once gone. The type decides
// which wrapper is built and has to agree with the class the lambda casts to, because nothing
// checks that cast at run time.
struct Row
{
  const char* name;
  vqObjectType_e type;
  // Has to be spelled as the implementation logs it: a forwarded row looks its call up under this
  // name. For a refused row it only appears in the trace.
  const char* method;
  Null null;
  std::function<int(vqObject*, Outs&)> call; // with the pointer under test null
};

// An unchecked downcast from the common base. A row that pairs the wrong type with C gives
// undefined behaviour rather than a failed expectation.
template <class C>
C* as(vqObject* w)
{
  return static_cast<C*>(w);
}

// The table is built on the first call and then kept, so the reference and the rows in it stay
// valid for the whole run. The lambdas capture nothing; the wrapper and the out-values come in as
// arguments, which lets the same row serve both runs.
const std::vector<Row>& rows()
{
  using SN = vqSimpleNote_c;
  using AD = vqAttributeDefinition_c;
  using AI = vqAttributeInstance_c;
  using TB = vqTable_c;
  using NT = vqNote_c;
  // The expectation depends on the kind of pointer as well as on the class: the note forwards a
  // null number, text or coordinate but refuses a null fill colour, and the simple note refuses
  // them all except the print style. A new row therefore needs its own answer, not its
  // neighbour's.
  static const std::vector<Row> all = {
    // simple note
    {"simple note text", vqSimpleNoteType, "get_Contents", Null::Refused,
     [](vqObject* w, Outs&) { return as<SN>(w)->get_Contents(nullptr); }},
    {"simple note common text", vqSimpleNoteType, "get_Layer", Null::Refused,
     [](vqObject* w, Outs&) { return as<SN>(w)->get_Layer(nullptr); }},
    {"simple note plain value", vqSimpleNoteType, "get_Height", Null::Refused,
     [](vqObject* w, Outs&) { return as<SN>(w)->get_Height(nullptr); }},
    {"simple note Select's flag", vqSimpleNoteType, "Select", Null::Refused,
     [](vqObject* w, Outs&) { return as<SN>(w)->Select(true, nullptr); }},
    {"simple note one coordinate", vqSimpleNoteType, "GetAlignmentPoint", Null::Refused,
     [](vqObject* w, Outs& o) { return as<SN>(w)->GetAlignmentPoint(o.d, nullptr, o.d + 2); }},
    {"simple note one box value", vqSimpleNoteType, "GetBoundingBox", Null::Refused,
     [](vqObject* w, Outs& o) { return as<SN>(w)->GetBoundingBox(o.d, o.d + 1, o.d + 2, o.d + 3, nullptr, o.d + 5); }},
    {"simple note object", vqSimpleNoteType, "get_Color", Null::Refused,
     [](vqObject* w, Outs&) { return as<SN>(w)->get_Color(nullptr); }},
    {"simple note transparency", vqSimpleNoteType, "get_Transparency", Null::Refused,
     [](vqObject* w, Outs&) { return as<SN>(w)->get_Transparency(nullptr); }},
    {"simple note print style", vqSimpleNoteType, "get_PrintStyle", Null::Forwarded,
     [](vqObject* w, Outs&) { return as<SN>(w)->get_PrintStyle(nullptr); }},
    // attribute definition
    {"definition text", vqAttributeDefinitionType, "get_Value", Null::Refused,
     [](vqObject* w, Outs&) { return as<AD>(w)->get_Value(nullptr); }},
    {"definition caption", vqAttributeDefinitionType, "get_Caption", Null::Refused,
     [](vqObject* w, Outs&) { return as<AD>(w)->get_Caption(nullptr); }},
    {"definition flag", vqAttributeDefinitionType, "get_Hidden", Null::Refused,
     [](vqObject* w, Outs&) { return as<AD>(w)->get_Hidden(nullptr); }},
    {"definition justification", vqAttributeDefinitionType, "get_Justification", Null::Refused,
     [](vqObject* w, Outs&) { return as<AD>(w)->get_Justification(nullptr); }},
    {"definition one coordinate", vqAttributeDefinitionType, "GetPosition", Null::Refused,
     [](vqObject* w, Outs& o) { return as<AD>(w)->GetPosition(o.d, o.d + 1, nullptr); }},
    {"definition one box value", vqAttributeDefinitionType, "GetBoundingBox", Null::Refused,
     [](vqObject* w, Outs& o) { return as<AD>(w)->GetBoundingBox(nullptr, o.d + 1, o.d + 2, o.d + 3, o.d + 4, o.d + 5); }},
    {"definition print style", vqAttributeDefinitionType, "get_PrintStyle", Null::Forwarded,
     [](vqObject* w, Outs&) { return as<AD>(w)->get_PrintStyle(nullptr); }},
    // attribute instance
    {"instance name", vqAttributeInstanceType, "GetName", Null::Refused,
     [](vqObject* w, Outs&) { return as<AI>(w)->GetName(nullptr); }},
    {"instance flag", vqAttributeInstanceType, "get_Constant", Null::Refused,
     [](vqObject* w, Outs&) { return as<AI>(w)->get_Constant(nullptr); }},
    {"instance Select's flag", vqAttributeInstanceType, "Select", Null::Refused,
     [](vqObject* w, Outs&) { return as<AI>(w)->Select(false, nullptr); }},
    {"instance one coordinate", vqAttributeInstanceType, "GetAlignmentPoint", Null::Refused,
     [](vqObject* w, Outs& o) { return as<AI>(w)->GetAlignmentPoint(nullptr, o.d + 1, o.d + 2); }},
    {"instance thickness", vqAttributeInstanceType, "get_Thickness", Null::Refused,
     [](vqObject* w, Outs&) { return as<AI>(w)->get_Thickness(nullptr); }},
    {"instance print style", vqAttributeInstanceType, "get_PrintStyle", Null::Forwarded,
     [](vqObject* w, Outs&) { return as<AI>(w)->get_PrintStyle(nullptr); }},
    // table: refused up to GetCellAlignment, passed on after it
    {"table common text", vqTableType, "get_Layer", Null::Refused,
     [](vqObject* w, Outs&) { return as<TB>(w)->get_Layer(nullptr); }},
    {"table cell text", vqTableType, "GetText", Null::Refused,
     [](vqObject* w, Outs&) { return as<TB>(w)->GetText(1, 0, nullptr); }},
    {"table count", vqTableType, "TotalRowCount", Null::Refused,
     [](vqObject* w, Outs&) { return as<TB>(w)->TotalRowCount(nullptr); }},
    {"table file flag", vqTableType, "SaveAsCSVFile", Null::Refused,
     [](vqObject* w, Outs&) { return as<TB>(w)->SaveAsCSVFile(vqString(L"t.csv"), nullptr); }},
    {"table one coordinate", vqTableType, "GetPosition", Null::Refused,
     [](vqObject* w, Outs& o) { return as<TB>(w)->GetPosition(o.d, nullptr, o.d + 2); }},
    {"table one box value", vqTableType, "GetBoundingBox", Null::Refused,
     [](vqObject* w, Outs& o) { return as<TB>(w)->GetBoundingBox(o.d, o.d + 1, o.d + 2, nullptr, o.d + 4, o.d + 5); }},
    {"table last refused", vqTableType, "GetCellAlignment", Null::Refused,
     [](vqObject* w, Outs&) { return as<TB>(w)->GetCellAlignment(0, 0, nullptr); }},
    {"table colour", vqTableType, "GetCellBackgroundColor", Null::Refused,
     [](vqObject* w, Outs&) { return as<TB>(w)->GetCellBackgroundColor(0, 0, nullptr); }},
    {"table first passed on", vqTableType, "GetBordersLineWeight", Null::Forwarded,
     [](vqObject* w, Outs&) {
       // The two zero enum values only fill the leading arguments; the row is about the null at
       // the end.
       return as<TB>(w)->GetBordersLineWeight(vqTableCellType_e(0), vqTableBordersLineType_e(0), nullptr);
     }},
    {"table margin", vqTableType, "GetVerticalMargin", Null::Forwarded,
     [](vqObject* w, Outs&) { return as<TB>(w)->GetVerticalMargin(nullptr); }},
    {"table text height", vqTableType, "GetCellTextHeight", Null::Forwarded,
     [](vqObject* w, Outs&) { return as<TB>(w)->GetCellTextHeight(0, 0, nullptr); }},
    {"table text style", vqTableType, "GetTextStyle", Null::Forwarded,
     [](vqObject* w, Outs&) { return as<TB>(w)->GetTextStyle(vqTableCellType_e(0), nullptr); }},
    {"table print style", vqTableType, "get_PrintStyle", Null::Forwarded,
     [](vqObject* w, Outs&) { return as<TB>(w)->get_PrintStyle(nullptr); }},
    // the note keeps the common rule
    {"note plain value", vqNoteType, "get_TextHeight", Null::Forwarded,
     [](vqObject* w, Outs&) { return as<NT>(w)->get_TextHeight(nullptr); }},
    {"note text", vqNoteType, "get_Text", Null::Forwarded,
     [](vqObject* w, Outs&) { return as<NT>(w)->get_Text(nullptr); }},
    {"note one coordinate", vqNoteType, "GetPosition", Null::Forwarded,
     [](vqObject* w, Outs& o) { return as<NT>(w)->GetPosition(o.d, nullptr, o.d + 2); }},
    {"note fill colour", vqNoteType, "get_BackgroundFillColor", Null::Refused,
     [](vqObject* w, Outs&) { return as<NT>(w)->get_BackgroundFillColor(nullptr); }},
    // objects of any class
    {"working space", vqBlockInstanceType, "GetWorkingSpace", Null::Refused,
     [](vqObject* w, Outs& o) { return as<vqBlockInstance_c>(w)->GetWorkingSpace(&o.type, nullptr); }},
    {"clipping object", vqViewportType, "GetClippedObject", Null::Refused,
     [](vqObject* w, Outs& o) { return as<vqViewport_c>(w)->GetClippedObject(&o.type, nullptr); }},
  };
  return all;
}

// Takes the class as a run-time value and returns the common base, so one loop can go through rows
// of different classes.
class EntityClientDepartures : public vqClientTest
{
protected:
  // A wrapper of the row's class; gone: its object deleted first.
  vqObject* wrapper(vqObjectType_e type, bool gone, vqObject** implementation)
  {
    // Built from the inside out: the implementation, the interface object around it, then the
    // client wrapper around that. A gone wrapper goes through the same steps and loses its
    // implementation only afterwards, so it was connected once.
    vqObject* made = vqMakeTestImplementation(type);
    made->setVqParent(root);
    vqObject* w = own(vqGetVqObjectC(type, vqGetVqObjectI(type, made)));
    if (gone) {
      delete made;
      // The caller gets null instead of a dangling pointer. It must not look for calls on a gone
      // implementation.
      made = nullptr;
    }
    *implementation = made;
    // Has to come last. The test expects exactly one call or none, so anything logged while
    // building or deleting would spoil the count.
    vqTestLog::get().calls.clear();
    return w;
  }
};

TEST_F(EntityClientDepartures, ANullPointerByClassKindAndConnection)
{
  // Each pass makes a new wrapper and new out-values, so a value written by one call can't be
  // mistaken for the work of the next.
  for (const Row& r : rows()) {
    for (bool gone : {false, true}) {
      // The rows share the same expectations, so only this text tells which row, method and
      // connection state failed.
      SCOPED_TRACE(std::string(r.name) + " (" + r.method + (gone ? ", gone)" : ", connected)"));
      vqObject* implementation = nullptr;
      vqObject* w = wrapper(r.type, gone, &implementation);
      Outs o;
      const int status = r.call(w, o);
      const bool reached = r.null == Null::Forwarded && !gone;
      // Refused gives 0 in both states. Forwarded gives 2 when gone and kTestStatus, the recording
      // implementation's answer, when connected.
      const int expected = r.null == Null::Refused ? 0 : gone ? 2 : kTestStatus;
      EXPECT_EQ(status, expected);
      // Counts calls of any name on any object, so a refused call that first asked the
      // implementation something else fails too. The check by method below then pins the single
      // call to this implementation.
      EXPECT_EQ(vqTestLog::get().calls.size(), reached ? 1u : 0u);
      if (reached) {
        EXPECT_EQ(vqTestLog::get().count(implementation, r.method), 1);
      }
      // A call that got through may fill the valid pointers beside the null one, so the numbers
      // are checked only when it was stopped, by the null or by the missing object.
      if (!reached) {
        EXPECT_TRUE(o.numbersUntouched()) << "no other out-value written";
      }
      EXPECT_EQ(o.type, vqPointType) << "a plain out-value beside a refused object stays";
    }
  }
}

// Unlike a Row, the call gets both pointers from the test and both are valid, so what it does to
// the caller's values can be seen.
struct AnyObjectOut
{
  const char* name;
  vqObjectType_e type;
  std::function<int(vqObject*, vqObjectType_e*, vqObject**)> call;
};

// With valid pointers the connection decides: a gone object answers 2 and leaves both values
// alone, where the table's null pointer gives 0. A connected one hands out a wrapper.
TEST_F(EntityClientDepartures, AGoneInstanceOrViewportKeepsTheObjectAndTheType)
{
  const AnyObjectOut cases[] = {
    {"working space", vqBlockInstanceType,
     [](vqObject* w, vqObjectType_e* t, vqObject** o) { return as<vqBlockInstance_c>(w)->GetWorkingSpace(t, o); }},
    {"clipping object", vqViewportType,
     [](vqObject* w, vqObjectType_e* t, vqObject** o) { return as<vqViewport_c>(w)->GetClippedObject(t, o); }},
  };
  for (const AnyObjectOut& c : cases) {
    for (bool gone : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (gone ? " (gone)" : " (connected)"));
      vqObject* implementation = nullptr;
      vqObject* w = wrapper(c.type, gone, &implementation);
      vqObjectType_e type = vqPointType;
      // A marker that is neither null nor a real object, so a pointer left alone can be told from
      // one set to null and from one set to a wrapper. It is only compared, never dereferenced.
      vqObject* got = reinterpret_cast<vqObject*>(0x40);
      const int status = c.call(w, &type, &got);
      if (gone) {
        EXPECT_EQ(status, 2);
        EXPECT_EQ(got, reinterpret_cast<vqObject*>(0x40)) << "the caller's own value stays";
        EXPECT_EQ(type, vqPointType) << "plain outs stay untouched";
        // No object came back, and the checks below would dereference the marker.
        continue;
      }
      EXPECT_EQ(status, kTestStatus);
      // Both assertions must stand before the pointer is used. They end the test at once, so
      // neither null nor the marker reaches own or getVqType.
      ASSERT_NE(got, nullptr);
      ASSERT_NE(got, reinterpret_cast<vqObject*>(0x40));
      own(got);
      // A wrapper of the object's own class.
      EXPECT_EQ(got->getVqType(), vqTestLog::kMixedType);
    }
  }
}

} // namespace
