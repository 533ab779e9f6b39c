// The selection prompts driven by a script's input: DoSSGet in the modes
// that select from points without asking and in those that ask, DoEntsel,
// the filter of the host interface, the previous, current and main
// selection sets.
#include "InputTestSupport.h"
#include <CJxMainSelectionSet.h>
#include <CJxTracker.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbDatabase.h>
#include <OdDbLine.h>
#include <gtest/gtest.h>
#include <krt_resbuf.h>
#include <QStringList>
#include <QTimer>
#include <string>
#include <vector>

namespace {

// A line from (0,0) to (10,0), a circle about (20,0) of radius 2 and a
// line from (0,20) to (10,20) on the layer "0".
struct Drawing {
  // The ids in the order the entities are appended. The tests ask the selection sets about them
  // one by one.
  OdDbObjectId lower, circle, upper;
};

// Gives the entity the database's defaults, then adds it to model space, which is opened for
// writing just for this call and closed when the smart pointer goes.
OdDbObjectId append(OdDbDatabase* db, OdDbEntity* e)
{
  e->setDatabaseDefaults(db);
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  return ms->appendOdDbEntity(e);
}

// The order counts: the upper line is appended last, and the row for the last entity expects
// exactly that one. The entities are released when the local pointers go out of scope, before any
// selection starts.
Drawing draw(OdDbDatabase* db)
{
  Drawing d;
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(OdGePoint3d(0, 0, 0));
  l->setEndPoint(OdGePoint3d(10, 0, 0));
  d.lower = append(db, l.get());
  OdDbCirclePtr c = OdDbCircle::createObject();
  c->setCenter(OdGePoint3d(20, 0, 0));
  c->setRadius(2);
  d.circle = append(db, c.get());
  OdDbLinePtr u = OdDbLine::createObject();
  u->setStartPoint(OdGePoint3d(0, 20, 0));
  u->setEndPoint(OdGePoint3d(10, 20, 0));
  d.upper = append(db, u.get());
  return d;
}

// Powers of two, so that a row can name several entities in one number: both lines are 1 | 4 = 5.
enum Which { kLower = 1, kCircle = 2, kUpper = 4 };

// One row of the selection table. `selected` names what must be in the set, and whatever it leaves
// out must not be there, so selecting too much fails as well.
struct SSGetCase {
  const char* name;
  // The number of a _SelectMode value, cast when DoSSGet is called; one row passes a number that
  // must be refused.
  int mode;
  std::vector<OdGePoint3d> points;
  const wchar_t* filterType;   // a DXF name for group 0, or null
  const wchar_t* input;        // the script's answers, or null for none
  int rc;
  int selected;                // Which bits
};

class SSGetTable : public ::testing::TestWithParam<SSGetCase>, public PromptFixture {};

TEST_P(SSGetTable, SelectsAndAnswers)
{
  const SSGetCase& c = GetParam();
  const Drawing d = draw(db());
  // A row without input gets a lone cancel. A mode that should work from its points but asks
  // instead then ends with -5002 rather than waiting for an answer.
  if (c.input)
    Script(c.input);
  else
    Script(OdResBuf::newRb(-5002));
  CJxSelectionSetImpl set(db());
  OdArray<OdGePoint3d> points;
  for (const OdGePoint3d& p : c.points)
    points.append(p);
  krt_resbufW type{nullptr, 0, {}};
  // Holds the filter text for as long as the call runs, since the buffer below merely points into
  // it. The string is a copy because the buffer wants a pointer to writable characters.
  std::wstring typeText = c.filterType ? c.filterType : L"";
  type.resval.rstring = &typeText[0];
  // Noted beforehand because a selection that finds nothing must leave the previous set as it was.
  const int previousBefore = int(io().GetPreviousSelectionSet().size());
  const int rc = io().DoSSGet(CJxUserIO::_SelectMode(c.mode), &set, 0x7F1FF, CJxString(), CJxString(),
                              c.filterType ? &type : nullptr, &points, false, 0, nullptr);
  EXPECT_EQ(rc, c.rc) << transcript().toStdString();
  EXPECT_EQ(set.IsMember(d.lower), (c.selected & kLower) != 0);
  EXPECT_EQ(set.IsMember(d.circle), (c.selected & kCircle) != 0);
  EXPECT_EQ(set.IsMember(d.upper), (c.selected & kUpper) != 0);
  // After a non-empty result the previous set has the size of the new one; after an empty one it
  // keeps its old size. Cancelled rows are left to a test of their own.
  if (rc != -5002) {
    EXPECT_EQ(int(io().GetPreviousSelectionSet().size()), set.GetLength() ? set.GetLength() : previousBefore);
  }
  EXPECT_EQ(io().GetInputContextCount(), 1);
  EXPECT_FALSE(io().IsPending());
}

const OdGePoint3d P(double x, double y) { return OdGePoint3d(x, y, 0); }

// The window from -1,-1 to 11,21 encloses both lines, while the circle reaches x = 22. A box drawn
// from x = 21 back to x = 5 runs right to left and therefore crosses, taking the lower line and
// the circle. In the fence row U takes back 30,30; had it stayed, the fence would pass the upper
// line by, since it would be at y = 26 where that line ends. Of the closing empty answers one ends
// the fence and another the prompt.
INSTANTIATE_TEST_SUITE_P(Cases, SSGetTable, ::testing::Values(
  SSGetCase{"WindowThroughTwoPoints", 9, {P(-1, -1), P(11, 21)}, nullptr, nullptr, 5100, kLower | kUpper},
  SSGetCase{"CrossingThroughTwoPoints", 3, {P(5, -1), P(21, 1)}, nullptr, nullptr, 5100, kLower | kCircle},
  SSGetCase{"CrossingOverNothing", 3, {P(30, 30), P(40, 40)}, nullptr, nullptr, -5001, 0},
  SSGetCase{"AllFiltered", 11, {}, L"CIRCLE", nullptr, 5100, kCircle},
  SSGetCase{"AllFilteredByAList", 11, {}, L"ARC,LINE", nullptr, 5100, kLower | kUpper},
  SSGetCase{"Last", 7, {}, nullptr, nullptr, 5100, kUpper},
  SSGetCase{"WindowPolygon", 10, {P(-1, -3), P(25, -3), P(25, 5), P(-1, 5)}, nullptr, nullptr, 5100, kLower | kCircle},
  SSGetCase{"CrossingPolygon", 5, {P(5, -5), P(8, -5), P(8, 25)}, nullptr, nullptr, 5100, kLower | kUpper},
  SSGetCase{"Fence", 6, {P(5, -5), P(5, 25)}, nullptr, nullptr, 5100, kLower | kUpper},
  SSGetCase{"BoxRightToLeftCrosses", 12, {P(21, 1), P(5, -1)}, nullptr, nullptr, 5100, kLower | kCircle},
  SSGetCase{"BoxOfThreePoints", 12, {P(0, 0), P(1, 1), P(2, 2)}, nullptr, nullptr, -5001, 0},
  SSGetCase{"PointWithinThePickBox", 14, {P(5, 2)}, nullptr, nullptr, 5100, kLower},
  SSGetCase{"PointOfTwoPoints", 14, {P(5, 2), P(5, 3)}, nullptr, nullptr, -5001, 0},
  SSGetCase{"UnknownMode", 13, {}, nullptr, nullptr, -5002, 0},
  SSGetCase{"WindowFromOneCornerAsksTheOther", 9, {P(-1, -1)}, nullptr, L"11,21\n\n", 5100, kLower | kUpper},
  SSGetCase{"InteractiveWindowThenEnter", 1, {}, nullptr, L"W\n-1,-1\n11,1\n\n", 5100, kLower},
  SSGetCase{"InteractivePickThenRemove", 1, {}, nullptr, L"ALL\nR\n5,0\n\n", 5100, kCircle | kUpper},
  SSGetCase{"InteractiveFenceUndoesAPoint", 1, {}, nullptr, L"F\n5,-5\n30,30\nU\n5,25\n\n\n", 5100, kLower | kUpper},
  SSGetCase{"InteractiveEnterAtOnce", 1, {}, nullptr, L"\n", 5000, 0},
  SSGetCase{"InteractiveEscapeClears", 1, {}, nullptr, L"ALL\n", -5002, 0}),
  [](const ::testing::TestParamInfo<SSGetCase>& info) { return std::string(info.param.name); });

class SelectionPrompts : public ::testing::Test, public PromptFixture {};

TEST_F(SelectionPrompts, AFilterItemThatCannotBeTestedFailsInsteadOfSelectingMore)
{
  draw(db());
  CJxSelectionSetImpl set(db());
  // Group 10 is a point, which this filter cannot compare. Ignoring the item would let all three
  // entities through, so the call must fail, leave the set empty and say why.
  krt_resbufW center{nullptr, 10, {}};
  EXPECT_EQ(io().DoSSGet(CJxUserIO::eSelectAll, &set, 0, CJxString(), CJxString(), &center, nullptr, false, 0, nullptr),
            -5001);
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_TRUE(transcript().contains(QStringLiteral("cannot be tested"))) << transcript().toStdString();
  // Asked beforehand, the host says it would refuse: a prompt that asks
  // again after a failure stops instead of asking for ever.
  EXPECT_FALSE(io().CanSelect(&center));
  const wchar_t circle[] = L"CIRCLE";
  krt_resbufW type{nullptr, 0, {}};
  type.resval.rstring = const_cast<wchar_t*>(circle);
  EXPECT_TRUE(io().CanSelect(&type));
  // No filter at all is acceptable, which is different from a filter that cannot be tested.
  EXPECT_TRUE(io().CanSelect(nullptr));
}

TEST_F(SelectionPrompts, PreviousSelectionIsKeptByACancelAndTakenByModeEight)
{
  const Drawing d = draw(db());
  CJxSelectionSetImpl first(db());
  OdArray<OdGePoint3d> window;
  window.append(P(-1, -1));
  window.append(P(11, 1));
  // An assertion, since the rest relies on this set. The window is one unit high above the axis
  // and holds just the lower line.
  ASSERT_EQ(io().DoSSGet(CJxUserIO::eSelectWindow, &first, 0, CJxString(), CJxString(), nullptr, &window, false, 0,
                         nullptr), 5100);
  // A cancelled interactive selection leaves the previous one.
  CJxSelectionSetImpl cancelled(db());
  // Selects all three entities and then runs out of input, which cancels. The previous set must
  // still have one member, not three.
  Script(L"ALL\n");
  EXPECT_EQ(io().DoSSGet(CJxUserIO::eSelectAuto, &cancelled, 0x7F1FF, CJxString(), CJxString(), nullptr, nullptr,
                         false, 0, nullptr), -5002);
  ASSERT_EQ(io().GetPreviousSelectionSet().size(), 1u);
  CJxSelectionSetImpl again(db());
  // Needs neither points nor a script: the entities come from the previous set.
  EXPECT_EQ(io().DoSSGet(CJxUserIO::eSelectPrevious, &again, 0, CJxString(), CJxString(), nullptr, nullptr, false, 0,
                         nullptr), 5100);
  EXPECT_EQ(again.GetLength(), 1);
  EXPECT_TRUE(again.IsMember(d.lower));
}

TEST_F(SelectionPrompts, TheMainSetIsTheCurrentOneOutsideAPromptAndModeTwoTakesItsIds)
{
  const Drawing d = draw(db());
  CJxMainSelectionSet* main = io().GetJxMainSelectionSet();
  ASSERT_NE(main, nullptr);
  // While no prompt is running, the current selection set is the main one.
  EXPECT_EQ(io().GetJxCurrentSelectionSet(), main);
  int ended = 0;
  main->onSelectionEnded = [&] { ++ended; };
  // The window spans x from 19 to 23 and so touches the circle alone. The callback must fire once
  // for the whole selection.
  main->SelectByCrossingWindow(P(19, -1), P(23, 1));
  EXPECT_EQ(ended, 1);
  CJxSelectionSetImpl set(db());
  // Copies the members of the main set into the caller's set without asking for anything.
  EXPECT_EQ(io().DoSSGet(CJxUserIO::eSelectMain, &set, 0, CJxString(), CJxString(), nullptr, nullptr, false, 0,
                         nullptr), 5100);
  EXPECT_EQ(set.GetLength(), 1);
  EXPECT_TRUE(set.IsMember(d.circle));
}

TEST_F(SelectionPrompts, EntselPicksOneEntityOrReportsTheMissWithItsPoint)
{
  const Drawing d = draw(db());
  {
    CJxSelectionSetImpl set(db());
    // One unit above the lower line, close enough to pick it. The point handed back is the one
    // typed, not the nearest point on the line.
    Script(L"5,1\n");
    OdGePoint3d point;
    bool picked = false;
    EXPECT_EQ(io().DoEntsel(CJxString(L"\nSelect entity: "), &set, nullptr, point, picked, 0, 0, nullptr), 5100)
        << transcript().toStdString();
    EXPECT_EQ(set.GetLength(), 1);
    EXPECT_TRUE(set.IsMember(d.lower));
    EXPECT_TRUE(picked);
    EXPECT_EQ(point, P(5, 1));
  }
  {
    CJxSelectionSetImpl set(db());
    // Far from every entity. The call fails with -5001, yet `picked` is true and the point is
    // filled in, so a caller can tell a miss from other failures and knows where it was.
    Script(L"50,50\n");
    OdGePoint3d point;
    bool picked = false;
    EXPECT_EQ(io().DoEntsel(CJxString(L"\nSelect entity: "), &set, nullptr, point, picked, 0, 0, nullptr), -5001);
    EXPECT_TRUE(picked);
    EXPECT_EQ(point, P(50, 50));
  }
  {
    // An entity name given as the answer selects it without a pick.
    CJxSelectionSetImpl set(db());
    // Code 5006 carries an object id. The circle is selected directly, and `picked` stays false
    // because no point was involved.
    OdResBufPtr name = OdResBuf::newRb(5006);
    name->setObjectId(d.circle);
    Script(name);
    OdGePoint3d point;
    bool picked = false;
    EXPECT_EQ(io().DoEntsel(CJxString(L"\nSelect entity: "), &set, nullptr, point, picked, 0, 0, nullptr), 5100);
    EXPECT_TRUE(set.IsMember(d.circle));
    EXPECT_FALSE(picked);
  }
}

// The cursors among the trackers the view draws while a selection prompt
// waits, by name ("" for none).
QString cursorsOf(const CJxUserIOImpl& io)
{
  // Two cursors at once would be joined by a space and match no expected name, so doubled cursors
  // are caught too.
  QStringList names;
  for (const CJxTracker* t : io.GetTrackers()) {
    const QString name = t->GetName().toQString();
    if (name == QLatin1String("CJxPickboxCursor") || name == QLatin1String("CJxBigCrossCursor"))
      names << name;
  }
  return names.join(QLatin1Char(' '));
}

// One scripted dialogue and the cursors it should show. `cursors` has one entry more than
// `answers`, because the wait after the last answer is noted as well.
struct CursorCase {
  const char* name;
  std::vector<const wchar_t*> answers;  // typed one per wait; Escape after the last
  std::vector<const char*> cursors;     // seen at each wait, the first before any answer
};

// gtest finds this by its argument type and prints the row's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class SelectionCursors : public ::testing::TestWithParam<CursorCase>, public PromptFixture {
protected:
  // At each wait up to the last answer notes the cursors, then gives the
  // next answer; Escape at every wait after it (a cancelled contour is a
  // finished step, and the next cycle asks again).
  void answerNoting(size_t i)
  {
    // A zero timer runs once the event loop turns, which happens while the prompt waits. With
    // `guard` as its context a timer left over at the end of the test is dropped.
    QTimer::singleShot(0, &guard, [this, i] {
      const auto& answers = GetParam().answers;
      if (i <= answers.size())
        seen.push_back(cursorsOf(io()).toStdString());
      // The next step is queued before this one answers, so it is already there when the prompt
      // waits again. The bound ends the chain: with one answer the steps run from 0 to 5, and
      // steps 1 to 5 send Escape.
      if (i < answers.size() + 4)
        answerNoting(i + 1);
      if (i < answers.size())
        InputTest::Type(&doc, answers[i]);
      else
        InputTest::Escape(&doc);
    });
  }
  QObject guard;  // its timers go with the test
  // Filled by the timers while DoSSGet is running and compared after it returns.
  std::vector<std::string> seen;
};

// A cycle that picks shows the pick box, one that starts a window, a
// polygon or a fence the big cross, and so does each pass of a contour;
// the cursors go with the prompt.
TEST_P(SelectionCursors, EachCycleShowsItsCursor)
{
  const CursorCase& c = GetParam();
  draw(db());
  // Must be started before DoSSGet, which does not return until the timers have answered it.
  answerNoting(0);
  CJxSelectionSetImpl set(db());
  // The row's name decides the mode: names beginning with "Single" use mode 14, the others mode 1.
  // Renaming a row can therefore change what it tests.
  const int mode = std::string(c.name).rfind("Single", 0) == 0 ? 14 : 1;
  io().DoSSGet(CJxUserIO::_SelectMode(mode), &set, 0x7F1FF, CJxString(L"Select objects: "), CJxString(), nullptr,
               nullptr, false, 0, nullptr);
  // Turned into strings so that the comparison is between texts and not between pointers.
  std::vector<std::string> expected(c.cursors.begin(), c.cursors.end());
  EXPECT_EQ(seen, expected) << transcript().toStdString();
  // Once the prompt has returned, neither cursor may be left among the trackers.
  EXPECT_EQ(cursorsOf(io()), QString());
}

// The last row follows a whole window: the pick box at first, the big cross while the first corner
// is awaited, neither of the two while the second one is, and the pick box again for the next
// cycle.
INSTANTIATE_TEST_SUITE_P(Cycles, SelectionCursors, ::testing::Values(
  CursorCase{"Automatic", {}, {"CJxPickboxCursor"}},
  CursorCase{"SinglePoint", {}, {"CJxPickboxCursor"}},
  CursorCase{"Window", {L"W"}, {"CJxPickboxCursor", "CJxBigCrossCursor"}},
  CursorCase{"Crossing", {L"C"}, {"CJxPickboxCursor", "CJxBigCrossCursor"}},
  CursorCase{"Box", {L"BOX"}, {"CJxPickboxCursor", "CJxBigCrossCursor"}},
  CursorCase{"WindowPolygon", {L"WP", L"-1,-1", L"30,-1"},
             {"CJxPickboxCursor", "CJxBigCrossCursor", "CJxBigCrossCursor", "CJxBigCrossCursor"}},
  CursorCase{"CrossingPolygon", {L"CP", L"-1,-1"}, {"CJxPickboxCursor", "CJxBigCrossCursor", "CJxBigCrossCursor"}},
  CursorCase{"Fence", {L"F", L"5,-5"}, {"CJxPickboxCursor", "CJxBigCrossCursor", "CJxBigCrossCursor"}},
  CursorCase{"BackToPicksAfterAWindow", {L"W", L"-1,-1", L"11,1"},
             {"CJxPickboxCursor", "CJxBigCrossCursor", "", "CJxPickboxCursor"}}),
  [](const ::testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });

// Shows how flags combine: 1 is a window and 4 a crossing, but both together give the automatic
// mode. 64 wins over 128 when both are set, and flags that choose no shape, such as 0 or 2, mean a
// single point.
TEST(SelectionPromptModes, EntselFlagsChooseTheMode)
{
  struct Case {
    int flags;
    CJxUserIO::_SelectMode mode;
  } const cases[] = {{16, CJxUserIO::eSelectAuto},    {1 | 4, CJxUserIO::eSelectAuto},
                     {1, CJxUserIO::eSelectWindow},   {4, CJxUserIO::eSelectCrossing},
                     {32, CJxUserIO::eSelectFence},   {64, CJxUserIO::eSelectWindowPolygon},
                     {128, CJxUserIO::eSelectCrossingPolygon}, {0, CJxUserIO::eSelectPoint},
                     {2, CJxUserIO::eSelectPoint},    {64 | 128, CJxUserIO::eSelectWindowPolygon}};
  for (const Case& c : cases)
    EXPECT_EQ(CJxUserIOImpl::EntselMode(c.flags), c.mode) << c.flags;
}

} // namespace
