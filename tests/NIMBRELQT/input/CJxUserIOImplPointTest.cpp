// The point and corner prompts driven by a script's input: every message,
// the Initget bits, defaults, base points, typed distances and limits.
#include "InputTestSupport.h"
#include <CJxEdInputTracker.h>
#include <OdDbDatabase.h>
#include <gtest/gtest.h>

namespace {

// One row of the point prompt table. The first fields set up the prompt and the script, the rest
// say what must come back. `point` is compared only when `rc` is 5100, and a null `userInput`,
// `message` or `absent` skips that check.
struct PointCase {
  // Becomes part of the test's name, so gtest needs it unique within the table and made of
  // letters, digits and underscores.
  const char* name;
  int flags;
  const wchar_t* keywords;
  bool hasDefault;
  // Handed to GetPoint only when `hasDefault` is set; otherwise the value in the row is filler.
  // `base` depends on `hasBase` in the same way.
  OdGePoint3d defaultPoint;
  bool hasBase;
  OdGePoint3d base;
  // Matters for a bare number: the distance is laid off from the base or last point towards this
  // position.
  OdGePoint3d cursor;
  bool limcheck;
  const wchar_t* input;
  int rc;
  OdGePoint3d point;
  // Null and L"" differ: null skips the comparison, while L"" demands that the prompt recorded an
  // empty answer.
  const wchar_t* userInput;
  const char* message;     // must appear in the transcript
  const char* absent;      // must not appear
};

// Serves both as the real origin and as filler for point fields a row does not use.
const OdGePoint3d O(0, 0, 0);

class PointPromptTable : public ::testing::TestWithParam<PointCase>, public PromptFixture {};

TEST_P(PointPromptTable, AnswersAndMessages)
{
  const PointCase& c = GetParam();
  // The upper limit is 12,9, so "12,9,5" tests the edge itself and "13,1" lies one unit outside.
  // Rows without the check leave the drawing's limits alone.
  if (c.limcheck) {
    db()->setLIMCHECK(true);
    db()->setLIMMIN(OdGePoint2d(0, 0));
    db()->setLIMMAX(OdGePoint2d(12, 9));
  }
  io().SetCursorPoint(c.cursor);
  // Kept far from the origin so that a point measured from the last point cannot be mistaken for
  // one measured from a base at 0,0: "@1,1" without a base must give 101,101.
  io().SetLASTPOINTImpl(OdGePoint3d(100, 100, 0));
  // Must come before GetPromptPoint below, because the prompt builders write the active keywords
  // into their text.
  Keywords(c.flags, c.keywords);
  Script(c.input);
  // No row expects this value, so a prompt that writes to its output without accepting a point is
  // noticed.
  OdGePoint3d result(-1, -1, -1);
  // The cast chooses between the overloads for 3D and 2D points, which a bare nullptr would leave
  // ambiguous. The prompt text therefore shows no default, even in the row that passes one to
  // GetPoint.
  const int rc = io().GetPoint(io().GetPromptPoint(CJxString(L"Specify point"), (const OdGePoint3d*)nullptr),
                               c.hasDefault ? &c.defaultPoint : nullptr, c.hasBase ? &c.base : nullptr, &result,
                               nullptr, CJxString(), false, nullptr, nullptr);
  EXPECT_EQ(rc, c.rc) << transcript().toStdString();
  if (c.rc == 5100) {
    EXPECT_NEAR(result.x, c.point.x, 1e-9);
    EXPECT_NEAR(result.y, c.point.y, 1e-9);
    EXPECT_NEAR(result.z, c.point.z, 1e-9);
    // Compared exactly, not within a tolerance: the last point must be the very point that was
    // returned.
    EXPECT_EQ(io().GetLASTPOINTOfDrawing(), result);
  } else {
    // With any other code both the output and the last point must be as they were. Keywords, free
    // text and an empty Enter come back as -5005, and the answer is read through GetUserInput.
    EXPECT_EQ(result, OdGePoint3d(-1, -1, -1));
    EXPECT_EQ(io().GetLASTPOINTOfDrawing(), OdGePoint3d(100, 100, 0));
  }
  if (c.userInput) {
    EXPECT_EQ(io().GetUserInput(), CJxString(c.userInput));
  }
  if (c.message) {
    EXPECT_TRUE(transcript().contains(QString::fromUtf8(c.message))) << transcript().toStdString();
  }
  if (c.absent) {
    EXPECT_FALSE(transcript().contains(QString::fromUtf8(c.absent))) << transcript().toStdString();
  }
  // However the prompt ended, it must have removed its own input context and left nothing pending.
  EXPECT_EQ(io().GetInputContextCount(), 1);
  EXPECT_FALSE(io().IsPending());
}

// Some rows traced: "@5<0" from base 1,2 goes 5 along x to 6,2. "3" without a base starts at the
// last point 100,100 and heads for the pointer at 100,110, giving 100,103. A pointer lying on the
// start gives no direction, so 3 returns the start 4,4. Bit 1 refuses Enter and asks again, but
// flags 129 add bit 128, which lets Enter through as -5005. Bit 128 also returns "5" as text
// instead of a distance. A default outside the limits is still accepted by Enter.
INSTANTIATE_TEST_SUITE_P(Cases, PointPromptTable, ::testing::Values(
  PointCase{"Absolute", 0, nullptr, false, O, false, O, O, false, L"1,2\n", 5100, {1, 2, 0}, nullptr, "1,2", nullptr},
  PointCase{"RelativeToLastPoint", 0, nullptr, false, O, false, O, O, false, L"@1,1\n", 5100, {101, 101, 0}, nullptr, nullptr, nullptr},
  PointCase{"RelativeToBase", 0, nullptr, false, O, true, {2, 2, 0}, O, false, L"@1,1\n", 5100, {3, 3, 0}, nullptr, nullptr, nullptr},
  PointCase{"Polar", 0, nullptr, false, O, true, {1, 2, 0}, O, false, L"@5<0\n", 5100, {6, 2, 0}, nullptr, nullptr, nullptr},
  PointCase{"EnterWithoutDefault", 0, nullptr, false, O, false, O, O, false, L"\n", -5005, O, L"", nullptr, "Invalid point."},
  PointCase{"EnterTakesDefaultOutsideLimits", 0, nullptr, true, {20, 20, 0}, false, O, O, true, L"\n", 5100, {20, 20, 0}, nullptr, nullptr, "Outside"},
  PointCase{"Bit1RefusesEnter", 1, nullptr, false, O, false, O, O, false, L"\n1,2\n", 5100, {1, 2, 0}, nullptr, "\nInvalid point.", nullptr},
  PointCase{"Bit1WithKeywords", 1, L"Undo", false, O, false, O, O, false, L"\n1,2\n", 5100, {1, 2, 0}, nullptr, "\nPoint or option keyword required.", nullptr},
  PointCase{"Bit128EnterIsFree", 129, nullptr, false, O, false, O, O, false, L"\n", -5005, O, L"", nullptr, "Invalid point."},
  PointCase{"TextIsNoPoint", 0, nullptr, false, O, false, O, O, false, L"abc\n1,2\n", 5100, {1, 2, 0}, nullptr, "\nInvalid point.", nullptr},
  PointCase{"TextWithKeywords", 0, L"Undo", false, O, false, O, O, false, L"abc\n1,2\n", 5100, {1, 2, 0}, nullptr, "\nPoint or option keyword required.", nullptr},
  PointCase{"Bit128FreeText", 128, L"Undo", false, O, false, O, O, false, L"abc\n", -5005, O, L"abc", nullptr, "required"},
  PointCase{"KeywordAbbreviation", 0, L"Undo Close", false, O, false, O, O, false, L"c\n", -5005, O, L"_Close", nullptr, nullptr},
  PointCase{"KeywordGlobalForm", 0, L"Zurück _Undo", false, O, false, O, O, false, L"_u\n", -5005, O, L"_Undo", nullptr, nullptr},
  PointCase{"DistanceTowardsPointer", 0, nullptr, false, O, true, {0, 0, 0}, {10, 0, 0}, false, L"5\n", 5100, {5, 0, 0}, nullptr, nullptr, nullptr},
  PointCase{"NegativeDistanceAway", 0, nullptr, false, O, true, {0, 0, 0}, {10, 0, 0}, false, L"-5\n", 5100, {-5, 0, 0}, nullptr, nullptr, nullptr},
  PointCase{"DistanceFromLastPoint", 0, nullptr, false, O, false, O, {100, 110, 0}, false, L"3\n", 5100, {100, 103, 0}, nullptr, nullptr, nullptr},
  PointCase{"DistanceWithPointerOnStart", 0, nullptr, false, O, true, {4, 4, 0}, {4, 4, 0}, false, L"3\n", 5100, {4, 4, 0}, nullptr, nullptr, nullptr},
  PointCase{"Bit128RefusesDistance", 128, nullptr, false, O, true, O, {10, 0, 0}, false, L"5\n", -5005, O, nullptr, nullptr, nullptr},
  PointCase{"OutsideLimits", 0, nullptr, false, O, false, O, O, true, L"13,1\n1,1\n", 5100, {1, 1, 0}, nullptr, "\nOutside drawing boundaries\n", nullptr},
  PointCase{"LimitsInclusive", 0, nullptr, false, O, false, O, O, true, L"12,9,5\n", 5100, {12, 9, 5}, nullptr, nullptr, "Outside"},
  PointCase{"Bit8NoLimits", 8, nullptr, false, O, false, O, O, true, L"13,1\n", 5100, {13, 1, 0}, nullptr, nullptr, "Outside"},
  PointCase{"EnterAlone", 0, L"Undo", false, O, false, O, O, false, L"\n", -5005, O, L"", nullptr, nullptr}),
  [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

class PointPrompt : public ::testing::Test, public PromptFixture {};

TEST_F(PointPrompt, EscapeCancelsAndKeepsLastPoint)
{
  // Differs from the base 1,1 below, so a cancel that left the base behind as last point would
  // show.
  io().SetLASTPOINTImpl(OdGePoint3d(7, 7, 0));
  // A result buffer in place of text: code -5002 acts as Escape, and the prompt returns the same
  // code.
  Script(OdResBuf::newRb(-5002));
  OdGePoint3d base(1, 1, 0), result;
  EXPECT_EQ(io().GetPoint(CJxString(L"\nPoint: "), nullptr, &base, &result, nullptr, CJxString(), false, nullptr, nullptr), -5002);
  EXPECT_EQ(io().GetLASTPOINTOfDrawing(), OdGePoint3d(7, 7, 0));
  EXPECT_TRUE(transcript().contains(QStringLiteral("*Cancel*"))) << transcript().toStdString();
}

TEST_F(PointPrompt, ErrorTextReplacesTheMessage)
{
  // The first answer is refused and triggers the error text; the second ends the prompt, so 5100
  // shows that it asked again.
  Script(L"abc\n1,2\n");
  OdGePoint3d result;
  EXPECT_EQ(io().GetPoint(CJxString(L"\nPoint: "), nullptr, nullptr, &result, nullptr, CJxString(L"\nNot that."), false,
                          nullptr, nullptr), 5100);
  EXPECT_TRUE(transcript().contains(QStringLiteral("\nNot that.")));
  EXPECT_FALSE(transcript().contains(QStringLiteral("Invalid point.")));
}

// Tracker that keeps the final value it is told and counts the calls, so that a repeated or
// missing notification can be told from a single one.
class Recorder : public CJxEdInputTracker {
public:
  OdGePoint3d final;
  int finals = 0;
  void setValueFinal(const OdGePoint3d& p) override { final = p; ++finals; }
};

TEST_F(PointPrompt, DragSwitchesThePreviewOnAndAsksAgain)
{
  Recorder tracker;
  // "drag" is neither a point nor an error here: it turns the tracker's preview on and the prompt
  // waits for the next answer. Only 1,2 may reach setValueFinal, hence the count of one.
  Script(L"drag\n1,2\n");
  OdGePoint3d result;
  EXPECT_EQ(io().GetPoint(CJxString(L"\nPoint: "), nullptr, nullptr, &result, &tracker, CJxString(), false, nullptr, nullptr), 5100);
  EXPECT_TRUE(tracker.IsPreviewEnabled());
  EXPECT_EQ(tracker.finals, 1);
  EXPECT_EQ(tracker.final, OdGePoint3d(1, 2, 0));
}

TEST_F(PointPrompt, ScriptIntegerIsADistance)
{
  io().SetCursorPoint(OdGePoint3d(0, 10, 0));
  // Code 5003 carries a 16-bit integer. With the base at the origin and the pointer at 0,10 the
  // number 7 is a distance along y and gives 0,7.
  OdResBufPtr seven = OdResBuf::newRb(5003);
  seven->setInt16(7);
  Script(seven);
  OdGePoint3d base(0, 0, 0), result;
  EXPECT_EQ(io().GetPoint(CJxString(L"\nPoint: "), nullptr, &base, &result, nullptr, CJxString(), false, nullptr, nullptr), 5100);
  EXPECT_NEAR(result.y, 7, 1e-9);
  // The integer is also recorded as text, as if it had been typed.
  EXPECT_EQ(io().GetUserInput(), CJxString(L"7"));
}

// A distance typed while the pointer lies on one object-tracking path is laid
// off from the path's point towards the pointer, not from the last point.
TEST_F(PointPrompt, ADistanceOnOneTrackingPathIsLaidOffFromThePathsPoint)
{
  // In the row the pointer is 0.02 off the horizontal path through 4,50, and 3 units along that
  // path give 7,50. Measured from the last point 0,70 towards the pointer, the result would be
  // near 2.68,68.66 instead.
  struct Row {
    const char* name;
    OdGePoint3d cursor;
    OdGePoint3d expected;
  } rows[] = {
    {"on the horizontal path of (4,50)", OdGePoint3d(40, 50.02, 0), OdGePoint3d(7, 50, 0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    io().EnableOtrackCalculation(true);
    // Leaves the point added below as the only source of a tracking path; the call at the end of
    // the loop does the same for whatever runs next.
    io().ClearOtrackBasePoints();
    const CJxOsnapPointImpl tracking(CJxOsnapPoint::kEnd, OdGePoint3d(4, 50, 0));
    io().AddOtrackBasePoint(&tracking, true);
    io().SetLASTPOINTImpl(OdGePoint3d(0, 70, 0));
    io().SetCursorPoint(row.cursor);
    OdGePoint3d tracked;
    // Checks the precondition first: if the pointer were not tracked, the distance would start
    // elsewhere and the failure further down would be misleading.
    ASSERT_EQ(io().GetOtrackPoint(tracked), row.expected.y == 50) << "the pointer's tracking as the row says";
    Script(L"3");
    OdGePoint3d result;
    ASSERT_EQ(io().GetPoint(CJxString(L"\nPoint: "), nullptr, nullptr, &result, nullptr, CJxString(), false, nullptr,
                            nullptr),
              5100)
      << transcript().toStdString();
    // The tolerance is wider than in the other tests because the pointer is not exactly on the
    // path.
    EXPECT_NEAR(result.x, row.expected.x, 0.02);
    EXPECT_NEAR(result.y, row.expected.y, 0.02);
    io().ClearOtrackBasePoints();
  }
}

TEST_F(PointPrompt, NoDrawingIsAnError)
{
  // A document without a drawing. No script is given, so the prompt has to return -5001 at once
  // rather than wait for an answer, and its context count must stay at one.
  TestDocument bare;
  InputTest::SetActiveDocument(&bare);
  OdGePoint3d result;
  EXPECT_EQ(bare.io().GetPoint(CJxString(L"\nPoint: "), nullptr, nullptr, &result, nullptr, CJxString(), false, nullptr, nullptr), -5001);
  EXPECT_EQ(bare.io().GetInputContextCount(), 1);
}

// One row of the corner table. It has no base or default, because the test gives every row the
// same first corner 0,0 and limits from -100 to 100. `point` counts only when `rc` is 5100.
struct CornerCase {
  const char* name;
  int flags;
  const wchar_t* input;
  OdGePoint3d cursor;
  int rc;
  OdGePoint3d point;
  const char* message;
};

class CornerPromptTable : public ::testing::TestWithParam<CornerCase>, public PromptFixture {};

TEST_P(CornerPromptTable, AnswersFromTheFirstCorner)
{
  const CornerCase& c = GetParam();
  db()->setLIMCHECK(true);
  db()->setLIMMIN(OdGePoint2d(-100, -100));
  db()->setLIMMAX(OdGePoint2d(100, 100));
  // Set apart from the first corner so that the rows show which of the two an answer is measured
  // from.
  io().SetLASTPOINTImpl(OdGePoint3d(50, 50, 0));
  io().SetCursorPoint(c.cursor);
  Keywords(c.flags, nullptr);
  Script(c.input);
  const OdGePoint3d first(0, 0, 0);
  OdGePoint3d result;
  const int rc = io().GetCorner(CJxString(L"\nOther corner: "), nullptr, &first, &result, nullptr, CJxString(), nullptr, nullptr);
  EXPECT_EQ(rc, c.rc) << transcript().toStdString();
  if (rc == 5100) {
    // The tolerance fits the four decimals written in the table: 5 divided by the root of 2 is
    // 3.53553, the row says 3.5355.
    EXPECT_NEAR(result.x, c.point.x, 1e-4);
    EXPECT_NEAR(result.y, c.point.y, 1e-4);
    // Unlike GetPoint, an accepted corner leaves the first corner as last point, not the answer.
    // Any other outcome must leave the earlier last point in place.
    EXPECT_EQ(io().GetLASTPOINTOfDrawing(), first);
  } else {
    EXPECT_EQ(io().GetLASTPOINTOfDrawing(), OdGePoint3d(50, 50, 0));
  }
  if (c.message) {
    EXPECT_TRUE(transcript().contains(QString::fromUtf8(c.message))) << transcript().toStdString();
  }
}

// "@2,3" gives 2,3 and not 52,53, so relative input starts at the first corner. "200,0" is beyond
// the limit of 100 and is asked again.
INSTANTIATE_TEST_SUITE_P(Cases, CornerPromptTable, ::testing::Values(
  CornerCase{"TypedDistance", 0, L"5\n", {10, 10, 0}, 5100, {3.5355, 3.5355, 0}, nullptr},
  CornerCase{"RelativeFromFirstCorner", 0, L"@2,3\n", O, 5100, {2, 3, 0}, nullptr},
  CornerCase{"OutsideLimits", 0, L"200,0\n1,1\n", O, 5100, {1, 1, 0}, "Outside drawing boundaries"},
  CornerCase{"Bit1Enter", 1, L"\n4,4\n", O, 5100, {4, 4, 0}, "\nInvalid point."},
  CornerCase{"Enter", 0, L"\n", O, -5005, O, nullptr},
  CornerCase{"Text", 0, L"zz\n4,4\n", O, 5100, {4, 4, 0}, "\nInvalid point."}),
  [](const ::testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

TEST_F(PointPrompt, CornerScriptIntegerIsADistanceAndCancelRestoresLastPoint)
{
  io().SetCursorPoint(OdGePoint3d(1000, 0, 0));
  // Code 5010 carries a 32-bit integer. The pointer lies on the x axis, so 300 becomes the corner
  // 300,0; this test sets no limits that would refuse it.
  OdResBufPtr n = OdResBuf::newRb(5010);
  n->setInt32(300);
  Script(n);
  const OdGePoint3d first(0, 0, 0);
  OdGePoint3d result;
  EXPECT_EQ(io().GetCorner(CJxString(L"\nCorner: "), nullptr, &first, &result, nullptr, CJxString(), nullptr, nullptr), 5100);
  EXPECT_NEAR(result.x, 300, 1e-9);
  // Needed because the accepted corner above has changed the last point; the cancel must bring
  // back this new value.
  io().SetLASTPOINTImpl(OdGePoint3d(9, 9, 0));
  Script(OdResBuf::newRb(-5002));
  // A list that is present but empty, unlike the null passed before; it must still be empty after
  // the cancel.
  std::vector<CJxTracker*> extra;
  EXPECT_EQ(io().GetCorner(CJxString(L"\nCorner: "), nullptr, &first, &result, nullptr, CJxString(), &extra, nullptr), -5002);
  EXPECT_EQ(io().GetLASTPOINTOfDrawing(), OdGePoint3d(9, 9, 0));
  EXPECT_TRUE(extra.empty());
}
}
