// Typed point modifiers at a point prompt driven by a script's input: point
// filters, FROm, MTP, TT, and every object-snap override on the drawing's
// own geometry (lines, a circle, a point, a line inside a rotated block
// instance, skew lines in space), with the two-stage intersection of
// extensions; the state of the waiting prompt put back on every way out.
// The running modes of OSMODE at the cursor while a point prompt waits,
// and an override going before them for its one point.
#include "InputTestSupport.h"
#include "CJxGetPointModifier.h"
#include "JxSendCommand.h"
#include <OdDbHostAppServices.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbDatabase.h>
#include <OdDbLine.h>
#include <OdDbPoint.h>
#include <gtest/gtest.h>
#include <cmath>

namespace {

OdDbObjectId append(OdDbDatabase* db, OdDbEntity* e, OdDbObjectId block = OdDbObjectId())
{
  e->setDatabaseDefaults(db);
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast((block.isNull() ? db->getModelSpaceId() : block).openObject(OdDb::kForWrite).get());
  return space->appendOdDbEntity(e);
}

OdDbObjectId line(OdDbDatabase* db, const OdGePoint3d& a, const OdGePoint3d& b, OdDbObjectId block = OdDbObjectId())
{
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(a);
  l->setEndPoint(b);
  return append(db, l.get(), block);
}

// Without a view one pixel is one drawing unit, so the target box (10
// pixels) reaches 10 units from the pick: the entities lie far apart.
void draw(OdDbDatabase* db)
{
  line(db, {0, 0, 0}, {100, 0, 0});       // A
  line(db, {50, -50, 0}, {50, 50, 0});    // B, crosses A at (50,0)
  OdDbCirclePtr c = OdDbCircle::createObject();
  c->setCenter(OdGePoint3d(200, 0, 0));
  c->setRadius(20);
  append(db, c.get());
  line(db, {0, 100, 0}, {40, 140, 0});    // D, extended meets E's extension at (100,200)
  line(db, {100, 100, 0}, {100, 130, 0}); // E
  OdDbPointPtr node = OdDbPoint::createObject();
  node->setPosition(OdGePoint3d(300, 300, 0));
  append(db, node.get());
  line(db, {0, 400, 0}, {100, 400, 0});   // parallel pair
  line(db, {0, 430, 0}, {100, 430, 0});
  // A block of one line along x, inserted at (500,0) turned a quarter:
  // the line runs from (500,0) to (500,10).
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(L"STICK"));
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForWrite).get());
  const OdDbObjectId blockId = table->add(block.get());
  line(db, {0, 0, 0}, {10, 0, 0}, blockId);
  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  ref->setBlockTableRecord(blockId);
  ref->setPosition(OdGePoint3d(500, 0, 0));
  ref->setRotation(std::acos(-1.0) / 2);
  append(db, ref.get());
  line(db, {480, 50, 0}, {490, 50, 0});   // H, extended meets the block's line at (500,50)
  // Skew lines: they cross in the plan at (650,50) at heights 0 and 50.
  line(db, {600, 0, 0}, {700, 100, 0});
  line(db, {600, 100, 50}, {700, 0, 50});
}

struct ModifierCase {
  const char* name;
  const wchar_t* input;
  bool hasBase;
  OdGePoint3d base;
  int rc;
  OdGePoint3d point;
  const char* message;  // must appear in the transcript, or null
};

void PrintTo(const ModifierCase& c, std::ostream* os) { *os << c.name; }

class ModifierTable : public ::testing::TestWithParam<ModifierCase>, public PromptFixture {};

TEST_P(ModifierTable, GivesThePointItPromises)
{
  const ModifierCase& c = GetParam();
  draw(db());
  Script(c.input);
  OdGePoint3d result(-1, -1, -1);
  const int rc = io().GetPoint(CJxString(L"Specify point: "), nullptr, c.hasBase ? &c.base : nullptr, &result,
                               nullptr, CJxString(), false, nullptr, nullptr);
  ASSERT_EQ(rc, c.rc) << transcript().toStdString();
  if (c.rc == 5100) {
    EXPECT_NEAR(result.x, c.point.x, 1e-6) << transcript().toStdString();
    EXPECT_NEAR(result.y, c.point.y, 1e-6) << transcript().toStdString();
    EXPECT_NEAR(result.z, c.point.z, 1e-6) << transcript().toStdString();
  }
  if (c.message) {
    EXPECT_TRUE(transcript().contains(QString::fromUtf8(c.message))) << transcript().toStdString();
  }
  EXPECT_EQ(CJxGetPointModifier::StackDepth(), 0);
  EXPECT_FALSE(io().IsOsnapOverride());
  EXPECT_EQ(io().GetInputContextCount(), 1);
}

const OdGePoint3d O(0, 0, 0);

INSTANTIATE_TEST_SUITE_P(Cases, ModifierTable, ::testing::Values(
  ModifierCase{"Mid", L"_MTP\n0,0\n10,10\n", false, O, 5100, {5, 5, 0}, "First point of mid"},
  ModifierCase{"MidInSpace", L"_M2P\n0,0,0\n2,4,6\n", false, O, 5100, {1, 2, 3}, "Second point of mid"},
  ModifierCase{"FromABasePoint", L"_FROM\n10,10\n@3,4\n", false, O, 5100, {13, 14, 0}, "(Offset)"},
  ModifierCase{"FilterXThenAPointTypedInThePlane", L".X\n7,8\n1,2\n", false, O, 5100, {7, 2, 0}, "(need YZ) "},
  ModifierCase{"FilterXThenAPointInSpace", L".X\n1,2,3\n4,5,6\n", false, O, 5100, {1, 5, 6}, "(need YZ) "},
  ModifierCase{"FilterXYZInOnePick", L".XYZ\n1,2,3\n", false, O, 5100, {1, 2, 3}, "of "},
  ModifierCase{"FilterXYThenADistanceForZ", L".XY\n1,2\n5\n", false, O, 5100, {1, 2, 5}, "(need Z) "},
  ModifierCase{"InnerFilterStartsOver", L".X\n1,1\n.Y\n2,3\n4,5,6\n", false, O, 5100, {1, 3, 6}, "(need Z) "},
  ModifierCase{"None", L"_NON\n3,4\n", false, O, 5100, {3, 4, 0}, nullptr},
  ModifierCase{"End", L"_END\n99,1\n", false, O, 5100, {100, 0, 0}, "of "},
  ModifierCase{"EndWhereNothingIs", L"_END\n1000,1000\n1,2\n", false, O, 5100, {1, 2, 0},
               "No End point found for specified point."},
  ModifierCase{"Midpoint", L"_MID\n10,1\n", false, O, 5100, {50, 0, 0}, nullptr},
  ModifierCase{"Center", L"_CEN\n219,1\n", false, O, 5100, {200, 0, 0}, nullptr},
  ModifierCase{"Quadrant", L"_QUA\n218,5\n", false, O, 5100, {220, 0, 0}, nullptr},
  ModifierCase{"Node", L"_NOD\n301,301\n", false, O, 5100, {300, 300, 0}, nullptr},
  ModifierCase{"Nearest", L"_NEA\n30,3\n", false, O, 5100, {30, 0, 0}, "to "},
  ModifierCase{"Insert", L"_INS\n501,5\n", false, O, 5100, {500, 0, 0}, nullptr},
  ModifierCase{"EndInsideABlock", L"_END\n501,9\n", false, O, 5100, {500, 10, 0}, nullptr},
  ModifierCase{"PerpendicularFromTheBase", L"_PER\n80,1\n", true, {30, -30, 0}, 5100, {30, 0, 0}, nullptr},
  ModifierCase{"TangentFromTheBase", L"_TAN\n219,-5\n", true, {200, -100, 0}, 5100, {219.5959179, -4, 0}, nullptr},
  ModifierCase{"Intersection", L"_INT\n51,1\n", false, O, 5100, {50, 0, 0}, nullptr},
  ModifierCase{"IntersectionOfExtensions", L"_INT\n10,110\n100,120\n", false, O, 5100, {100, 200, 0}, "and "},
  ModifierCase{"IntersectionWhereNothingIs", L"_INT\n1000,1000\n1,2\n", false, O, 5100, {1, 2, 0},
               "\nNo Intersection found for specified point."},
  ModifierCase{"ParallelLinesDoNotMeet", L"_INT\n50,400\n50,430\n1,2\n", false, O, 5100, {1, 2, 0},
               "No Intersection found for specified point."},
  ModifierCase{"ExtensionMeetsALineInABlock", L"_INT\n485,50\n500,5\n", false, O, 5100, {500, 50, 0}, nullptr},
  ModifierCase{"ApparentIntersectionOfSkewLines", L"_APP\n610,10\n690,10\n", false, O, 5100, {650, 50, 0}, nullptr},
  ModifierCase{"SkewLinesDoNotMeetInSpace", L"_INT\n610,10\n690,10\n1,2\n", false, O, 5100, {1, 2, 0},
               "No Intersection found for specified point."},
  ModifierCase{"AnOverrideInsideAnOverrideIsNothing", L"_END\n_MID\n99,1\n", false, O, 5100, {100, 0, 0},
               "Invalid point."},
  ModifierCase{"TemporaryTrackingPoint", L"_TT\n5,5\n1,2\n", false, O, 5100, {1, 2, 0}, "Specify temporary point: "},
  ModifierCase{"TemporaryTrackingPointInsideItself", L"_TT\n_TT\n", false, O, -5001, O, nullptr},
  ModifierCase{"CancelInsideAModifier", L"_MTP\n0,0\n", false, O, -5002, O, nullptr}),
  [](const ::testing::TestParamInfo<ModifierCase>& info) { return std::string(info.param.name); });

class ModifierState : public ::testing::Test, public PromptFixture {};

// Every override is one keyword's prefix: ambiguous and unknown ones are
// refused; the names of the modes.
TEST_F(ModifierState, OsnapKeywordsAndNames)
{
  CJxGetPointModifier m(&io(), nullptr, nullptr);
  struct {
    const wchar_t* keyword;
    int rc;
    CJxOsnapPoint::OsnapMode mode;
  } const cases[] = {
    {L"_IN", -5001, CJxOsnapPoint::kNone},     {L"", -5001, CJxOsnapPoint::kNone},
    {L"_int", 5100, CJxOsnapPoint::kIntersection}, {L"_E", -5001, CJxOsnapPoint::kNone},
    {L"_END", 5100, CJxOsnapPoint::kEnd},       {L"_app", 5100, CJxOsnapPoint::kApparentIntersection},
    {L"_NON", 5100, CJxOsnapPoint::kNone},      {L"_PAR", 5100, CJxOsnapPoint::kParallel},
    {L"_FOO", -5001, CJxOsnapPoint::kNone},
  };
  for (const auto& c : cases) {
    CJxOsnapPoint::OsnapMode mode = CJxOsnapPoint::kNone;
    EXPECT_EQ(m.GetOsnapMode(CJxString(c.keyword), mode), c.rc) << CJxString(c.keyword).toQString().toStdString();
    if (c.rc == 5100) {
      EXPECT_EQ(mode, c.mode);
    }
  }
  EXPECT_EQ(m.ConvertToString(CJxOsnapPoint::OsnapMode(11)).toQString(), QStringLiteral("ESnaps"));
  EXPECT_EQ(m.ConvertToString(CJxOsnapPoint::kApparentIntersection).toQString(), QStringLiteral("Virtual intersection"));
  EXPECT_EQ(CJxGetPointModifier::GetType(), nullptr);
}

// The waiting prompt's keywords, Initget flags, snap modes and switches
// come back after a modifier, also after a cancel inside it.
TEST_F(ModifierState, TheWaitingPromptGetsItsStateBack)
{
  draw(db());
  for (const wchar_t* input : {L"_END\n99,1\n", L"_INT\n10,110\n"}) {
    io().BeginInput();
    Keywords(1, L"Undo Close");
    io().SetCurrentOSMODE(37);
    io().EnableOtrackCalculation(true);
    io().EnableOsnapCalculation(false);
    Script(input);
    OdGePoint3d p;
    const std::vector<CJxString> global = io().GetActiveGlobalKeywords();
    io().GetPointInternal(false, CJxString(L"Point: "), nullptr, &p, nullptr, CJxString(), nullptr);
    EXPECT_EQ(io().GetActiveGlobalKeywords(), global);
    EXPECT_EQ(io().InitgetFlags(), 1);
    EXPECT_EQ(io().GetCurrentOSMODE(), 37);
    EXPECT_TRUE(io().IsOtrackCalculationEnabled());
    EXPECT_FALSE(io().IsOsnapCalculationEnabled());
    EXPECT_EQ(CJxGetPointModifier::StackDepth(), 0);
    io().EndInput();
  }
}

// Object tracking: a curve the cursor rested on while the extension or the
// parallel snap runs gives the paths along its extension and parallel to
// it through the base point; a temporary tracking point gives horizontal
// and vertical paths.
TEST_F(ModifierState, TrackingPaths)
{
  draw(db());
  io().BeginInput();
  io().EnableOsnapOverride(true);
  io().SetCurrentOSMODE(CJxOsnapPoint::ToOSMODE(CJxOsnapPoint::kExtension));
  io().SetCursorPoint(OdGePoint3d(95, 1, 0));
  io().SetCursorPoint(OdGePoint3d(130, 0.5, 0));
  OdGePoint3d at;
  const CJxInputPointManagerImpl::OtrackCurve* first = nullptr;
  const CJxInputPointManagerImpl::OtrackCurve* second = nullptr;
  ASSERT_TRUE(io().GetOtrackPointAndCurves(at, first, second));
  EXPECT_TRUE(at.isEqualTo(OdGePoint3d(130, 0, 0)));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(first->source.GetMode(), CJxOsnapPoint::kExtension);
  EXPECT_TRUE(io().GetFinalCursorPoint().isEqualTo(OdGePoint3d(130, 0, 0)));
  // Off the extension: no path.
  io().SetCursorPoint(OdGePoint3d(130, 40, 0));
  EXPECT_FALSE(io().GetOtrackPoint(at));

  io().SetCurrentOSMODE(CJxOsnapPoint::ToOSMODE(CJxOsnapPoint::kParallel));
  const OdGePoint3d base(0, 200, 0);
  io().SetBasePoint(&base);
  io().SetCursorPoint(OdGePoint3d(30, 3, 0));  // rests on A
  io().SetCursorPoint(OdGePoint3d(60, 203, 0));
  ASSERT_TRUE(io().GetOtrackPointAndCurves(at, first, second));
  EXPECT_TRUE(at.isEqualTo(OdGePoint3d(60, 200, 0)));
  EXPECT_EQ(first->source.GetMode(), CJxOsnapPoint::kParallel);
  io().SetBasePoint(nullptr);
  io().EnableOsnapOverride(false);

  // Base points: horizontal and vertical paths, and where two cross.
  const CJxOsnapPointImpl p1(CJxOsnapPoint::kNone, OdGePoint3d(1000, 1000, 0));
  const CJxOsnapPointImpl p2(CJxOsnapPoint::kNone, OdGePoint3d(1100, 1100, 0));
  io().AddOtrackBasePoint(&p1, true);
  io().SetCursorPoint(OdGePoint3d(1050, 1002, 0));
  ASSERT_TRUE(io().GetOtrackPoint(at));
  EXPECT_TRUE(at.isEqualTo(OdGePoint3d(1050, 1000, 0)));
  io().AddOtrackBasePoint(&p2, true);
  io().SetCursorPoint(OdGePoint3d(1102, 1003, 0));
  ASSERT_TRUE(io().GetOtrackPointAndCurves(at, first, second));
  EXPECT_TRUE(at.isEqualTo(OdGePoint3d(1100, 1000, 0)));
  EXPECT_NE(second, nullptr);
  io().EndInput();
  // The input ended: the paths went with it.
  EXPECT_TRUE(io().GetOtrackBasePoints().empty());
}

// --- the running modes

struct RunningCase {
  const char* name;
  int osmode;
  OdGePoint3d cursor;
  OdGePoint3d taken;  // where a pick lands
  int mode;           // of the snap, or -1 for none
};

void PrintTo(const RunningCase& c, std::ostream* os) { *os << c.name; }

class RunningSnaps : public ::testing::TestWithParam<RunningCase>, public PromptFixture {
protected:
  void SetUp() override { before = InputTest::Host()->getOSMODE(); }
  void TearDown() override { InputTest::Host()->setOSMODE(OdInt16(before)); }
  // Asks a point and, once it waits, moves the cursor there and looks
  // where it is taken; Escape ends the prompt.
  int askWithCursorAt(const OdGePoint3d& cursor, OdGePoint3d& taken, int& mode)
  {
    InputTest::WhenWaiting([&] {
      io().SetCursorPoint(cursor);
      taken = io().GetFinalCursorPoint();
      const CJxOsnapPoint* snap = io().GetOsnapPoint();
      mode = snap ? int(snap->GetMode()) : -1;
      InputTest::Escape(&doc);
    });
    OdGePoint3d result;
    return io().GetPoint(CJxString(L"Specify point: "), nullptr, nullptr, &result, nullptr, CJxString(), false,
                         nullptr, nullptr);
  }
  int before = 0;
};

TEST_P(RunningSnaps, TheCursorIsTakenAtTheSnapOfTheModes)
{
  const RunningCase& c = GetParam();
  draw(db());
  InputTest::Host()->setOSMODE(OdInt16(c.osmode));
  OdGePoint3d taken(-1, -1, -1);
  int mode = -2;
  ASSERT_EQ(askWithCursorAt(c.cursor, taken, mode), -5002);
  EXPECT_EQ(mode, c.mode);
  EXPECT_TRUE(taken.isEqualTo(c.taken)) << taken.x << "," << taken.y << "," << taken.z;
  // The prompt is over: the snap went with it.
  EXPECT_EQ(io().GetOsnapPoint(), nullptr);
  EXPECT_TRUE(io().GetFinalCursorPoint().isEqualTo(c.cursor));
  io().SetCursorPoint(c.cursor);
  EXPECT_EQ(io().GetOsnapPoint(), nullptr) << "a snap while no prompt waits";
}

INSTANTIATE_TEST_SUITE_P(Cases, RunningSnaps, ::testing::Values(
  RunningCase{"EndOfALine", 37, {99, 1, 0}, {100, 0, 0}, CJxOsnapPoint::kEnd},
  RunningCase{"WhereTwoLinesCross", 37, {51, 1, 0}, {50, 0, 0}, CJxOsnapPoint::kIntersection},
  RunningCase{"CentreFromTheCircle", 37, {219, 1, 0}, {200, 0, 0}, CJxOsnapPoint::kCenter},
  RunningCase{"AnEndInTheBoxGoesBeforeNearest", 513, {97, 1, 0}, {100, 0, 0}, CJxOsnapPoint::kEnd},
  RunningCase{"NearestAwayFromTheEnds", 513, {70, 1, 0}, {70, 0, 0}, CJxOsnapPoint::kNearest},
  RunningCase{"NothingInTheAperture", 37, {150, 60, 0}, {150, 60, 0}, -1},
  RunningCase{"SuppressedByBit16384", 37 | 16384, {99, 1, 0}, {99, 1, 0}, -1},
  RunningCase{"NoModes", 0, {99, 1, 0}, {99, 1, 0}, -1}),
  [](const ::testing::TestParamInfo<RunningCase>& info) { return std::string(info.param.name); });

// A prompt for a number takes no point: the cursor stays where it is.
TEST_F(RunningSnaps, ANumberPromptTakesNoSnap)
{
  draw(db());
  InputTest::Host()->setOSMODE(37);
  const CJxOsnapPoint* snap = nullptr;
  InputTest::WhenWaiting([&] {
    io().SetCursorPoint(OdGePoint3d(99, 1, 0));
    snap = io().GetOsnapPoint();
    InputTest::Escape(&doc);
  });
  double value = 0;
  EXPECT_EQ(io().GetDouble(CJxString(L"Value: "), nullptr, &value, nullptr, nullptr, CJxString(), nullptr), -5002);
  EXPECT_EQ(snap, nullptr);
}

// A typed override goes before the running modes for its one point: END
// runs, MID is typed, and the pick at the cursor near A's end is A's
// middle; the running modes come back after it.
TEST_F(RunningSnaps, ATypedOverrideWinsForOnePoint)
{
  draw(db());
  InputTest::Host()->setOSMODE(1);
  OdGePoint3d cursorSnap(-1, -1, -1);
  const OdGePoint3d cursor(97, 1, 0);
  InputTest::WhenWaiting([&] {
    InputTest::WhenWaiting([&] {
      io().SetCursorPoint(cursor);
      cursorSnap = io().GetFinalCursorPoint();
      JxSendCommand(true, &doc, nullptr, 5009, &cursor, 5000);
    });
    InputTest::Type(&doc, L"_MID");
  });
  OdGePoint3d result(-1, -1, -1);
  ASSERT_EQ(io().GetPoint(CJxString(L"Specify point: "), nullptr, nullptr, &result, nullptr, CJxString(), false,
                          nullptr, nullptr),
            5100)
    << transcript().toStdString();
  EXPECT_TRUE(cursorSnap.isEqualTo(OdGePoint3d(50, 0, 0))) << cursorSnap.x << "," << cursorSnap.y;
  EXPECT_TRUE(result.isEqualTo(OdGePoint3d(50, 0, 0))) << result.x << "," << result.y;
  EXPECT_EQ(io().GetCurrentOSMODE(), 1);
  EXPECT_FALSE(io().IsOsnapOverride());
}

} // namespace
