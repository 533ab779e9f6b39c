// The angle, orientation and direction prompts.
#include "InputTestSupport.h"
#include <OdDbDatabase.h>
#include <gtest/gtest.h>
#include <cmath>

namespace {
const double kPi = 3.14159265358979323846;
double deg(double d) { return d * kPi / 180; }

enum Kind { kAngle, kOrient, kDirection };

// One row of the prompt table. Both angbase and degrees are held in degrees and converted where
// they are used. The base counts only where hasBase is true, degrees only where rc is 5100, and a
// null message leaves the transcript unchecked.
struct AngleCase {
  const char* name;
  Kind kind;
  double angbase;
  const wchar_t* keywords;
  bool hasBase;
  OdGePoint3d base;
  OdGePoint3d cursor;
  const wchar_t* input;
  int rc;
  double degrees;
  const char* message;
};

class AnglePromptTable : public ::testing::TestWithParam<AngleCase>, public PromptFixture {};

TEST_P(AnglePromptTable, Answers)
{
  const AngleCase& c = GetParam();
  db()->setANGBASE(deg(c.angbase));
  io().SetCursorPoint(c.cursor);
  Keywords(0, c.keywords);
  Script(c.input);
  // No row expects this start value, so a call that reports 5100 without writing v fails the
  // comparison below.
  double v = -1;
  // The range runs from 1 to 2 degrees and goes to all three calls. Rows such as 45 and 170 lie
  // outside it and still expect 5100, which shows that it does not restrict the answer.
  CJxUserIO::CJxRange<double> range{deg(1), deg(2)};
  const OdGePoint3d* base = c.hasBase ? &c.base : nullptr;
  int rc;
  if (c.kind == kAngle)
    rc = io().GetAngle(CJxString(L"\nAngle: "), nullptr, base, &v, &range, nullptr, CJxString(), false, nullptr, nullptr);
  else if (c.kind == kOrient)
    rc = io().GetOrient(CJxString(L"\nAngle: "), nullptr, base, &v, &range, nullptr, CJxString(), false, nullptr, nullptr);
  else
    rc = io().GetDirection(CJxString(L"\nAngle: "), nullptr, base, &v, &range, nullptr, CJxString(), false, nullptr, nullptr);
  EXPECT_EQ(rc, c.rc) << transcript().toStdString();
  // The Keyword and Enter rows return -5005, so their 0 degrees is a filler and is not compared.
  if (rc == 5100) {
    EXPECT_NEAR(v * 180 / kPi, c.degrees, 1e-9);
  }
  if (c.message) {
    EXPECT_TRUE(transcript().contains(QString::fromUtf8(c.message))) << transcript().toStdString();
  }
}

const OdGePoint3d O(0, 0, 0);

// The points 1,1 and 2,2 lie in direction 45; measured from an ANGBASE of 90 that is -45, hence
// 315, while a typed 45 stays 45 and GetOrient gives 45 as well. A single number after a first
// point is a distance towards the cursor: from 0,0 with the cursor at 0,5, 10 leads to 0,10 and so
// to 90 degrees, and -10 leads to 0,-10 and so to 270. With a base point passed in, 10 is an angle
// instead.
INSTANTIATE_TEST_SUITE_P(Cases, AnglePromptTable, ::testing::Values(
  AngleCase{"Typed", kAngle, 0, nullptr, false, O, O, L"45\n", 5100, 45, nullptr},
  AngleCase{"TypedOutsideTheIgnoredRange", kAngle, 0, nullptr, false, O, O, L"170\n", 5100, 170, nullptr},
  AngleCase{"TypedGrads", kAngle, 0, nullptr, false, O, O, L"50g\n", 5100, 45, nullptr},
  AngleCase{"TypedWithAngbase", kAngle, 90, nullptr, false, O, O, L"45\n", 5100, 45, nullptr},
  AngleCase{"TwoPoints", kAngle, 0, nullptr, false, O, O, L"1,1\n2,2\n", 5100, 45, "<b>Specify second point</b>&raquo;"},
  AngleCase{"TwoPointsFromAngbase", kAngle, 90, nullptr, false, O, O, L"1,1\n2,2\n", 5100, 315, nullptr},
  AngleCase{"OrientIgnoresAngbase", kOrient, 90, nullptr, false, O, O, L"1,1\n2,2\n", 5100, 45, nullptr},
  AngleCase{"OrientPicks", kOrient, 0, nullptr, false, O, O, L"0,0\n0,5\n", 5100, 90, nullptr},
  AngleCase{"BaseAndPoint", kAngle, 0, nullptr, true, {1, 1, 0}, O, L"2,2\n", 5100, 45, nullptr},
  AngleCase{"BaseAndNumberIsAnAngle", kAngle, 0, nullptr, true, {1, 1, 0}, O, L"10\n", 5100, 10, nullptr},
  AngleCase{"DistanceAlongRubberBand", kAngle, 0, nullptr, false, O, {0, 5, 0}, L"0,0\n10\n", 5100, 90, nullptr},
  AngleCase{"NegativeDistance", kAngle, 0, nullptr, false, O, {0, 5, 0}, L"0,0\n-10\n", 5100, 270, nullptr},
  AngleCase{"FirstText", kAngle, 0, nullptr, false, O, O, L"x\n30\n", 5100, 30, "\nRequires valid numeric angle or two points."},
  AngleCase{"FirstTextKeywords", kAngle, 0, L"Both", false, O, O, L"x\n30\n", 5100, 30, "\nRequires valid numeric angle or two points, or option keyword."},
  AngleCase{"SecondText", kAngle, 0, nullptr, false, O, O, L"0,0\nx\n1,0\n", 5100, 0, "\nRequires valid numeric angle or second point."},
  AngleCase{"SecondTextKeywords", kAngle, 0, L"Both", false, O, O, L"0,0\nx\n0,1\n", 5100, 90, "\nRequires valid numeric angle or second point, or option keyword."},
  AngleCase{"Keyword", kAngle, 0, L"Both", false, O, O, L"b\n", -5005, 0, nullptr},
  AngleCase{"Direction", kDirection, 0, nullptr, false, O, O, L"30\n", 5100, 30, nullptr},
  AngleCase{"Enter", kAngle, 0, nullptr, false, O, O, L"\n", -5005, 0, nullptr}),
  [](const ::testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

class AnglePrompt : public ::testing::Test, public PromptFixture {};

TEST_F(AnglePrompt, DefaultIsTakenExactly)
{
  const double def = 0.5;
  double v = 0;
  // A base angle other than zero would show if the default were shifted by it, and the comparison
  // below is exact, so a round trip through degrees may not alter the value either.
  db()->setANGBASE(1.0);
  Script(L"\n");
  EXPECT_EQ(io().GetAngle(CJxString(L"\nA: "), &def, nullptr, &v, nullptr, nullptr, CJxString(), false, nullptr, nullptr), 5100);
  EXPECT_EQ(v, 0.5);
}

TEST_F(AnglePrompt, LastPointAfterSuccessAndCancel)
{
  io().SetLASTPOINTImpl(OdGePoint3d(9, 9, 0));
  const OdGePoint3d base(1, 1, 0);
  double v = 7;
  Script(L"2,2\n");
  EXPECT_EQ(io().GetAngle(CJxString(L"\nA: "), nullptr, &base, &v, nullptr, nullptr, CJxString(), false, nullptr, nullptr), 5100);
  // The last point becomes the base of the angle, not the point 2,2 that was typed.
  EXPECT_EQ(io().GetLASTPOINTOfDrawing(), base);
  // The last point and v are set again because the first call changed both; after the cancel they
  // must still hold 9,9 and 7.
  io().SetLASTPOINTImpl(OdGePoint3d(9, 9, 0));
  v = 7;
  Script(OdResBuf::newRb(-5002));
  EXPECT_EQ(io().GetAngle(CJxString(L"\nA: "), nullptr, &base, &v, nullptr, nullptr, CJxString(), false, nullptr, nullptr), -5002);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(io().GetLASTPOINTOfDrawing(), OdGePoint3d(9, 9, 0));
}

TEST_F(AnglePrompt, ScriptNumbersAreAnglesInTheDrawingsUnits)
{
  db()->setAUNITS(2);
  double v = 0;
  // The number arrives as an item of its own, not as typed text. With these units a full turn is
  // 400, so 100 must come out as a quarter turn, pi / 2.
  Script(OdResBuf::newRb(5001, 100.0));
  EXPECT_EQ(io().GetAngle(CJxString(L"\nA: "), nullptr, nullptr, &v, nullptr, nullptr, CJxString(), false, nullptr, nullptr), 5100);
  EXPECT_NEAR(v, kPi / 2, 1e-12);
}
}
