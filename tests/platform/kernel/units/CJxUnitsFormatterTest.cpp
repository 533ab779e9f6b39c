// Readings and writings of the units formatter, without a drawing (the
// default settings: decimal units, 4 places, degrees, 0 places) and with
// every setting given.
#include <CJxUnitsFormatter.h>
#include <QString>
#include <cmath>
#include <gtest/gtest.h>

namespace {
// The formatter takes and gives angles in radians, while the tables here are in degrees.
const double kPi = 3.14159265358979323846;

struct PointCase {
  const wchar_t* text;
  bool ok;
  // Looked at only when ok is true, so refused forms carry zeros.
  double x, y, z;
};

// The case by its text, so that test names read.
void PrintTo(const PointCase& c, std::ostream* os) { *os << '"' << CJxString(c.text).utf8() << '"'; }

class StringToPointTable : public ::testing::TestWithParam<PointCase> {};

// Relative input starts at the base point (3,4,5).
TEST_P(StringToPointTable, ReadsEveryForm)
{
  const PointCase& c = GetParam();
  CJxUnitsFormatter f;
  const OdGePoint3d base(3, 4, 5);
  // A value no case expects, so that a refused text can be shown to leave the point untouched.
  OdGePoint3d p(-99, -99, -99);
  const int rc = f.StringToPoint(CJxString(c.text), 0, &base, p);
  // Stops at a wrong code, so coordinates are not compared after a failed reading. 5100 is the
  // answer for success and -5001 for refusal throughout these tests.
  ASSERT_EQ(rc, c.ok ? 5100 : -5001) << CJxString(c.text).utf8();
  if (!c.ok) {
    EXPECT_EQ(p, OdGePoint3d(-99, -99, -99));
    return;
  }
  EXPECT_NEAR(p.x, c.x, 1e-9);
  EXPECT_NEAR(p.y, c.y, 1e-9);
  EXPECT_NEAR(p.z, c.z, 1e-9);
}

// With @ the numbers are added to the base, and a z left out keeps the base's: @1,2 gives (4,6,5),
// but 1,2 gives z = 0. After < comes an angle from the x axis, so @2<90 goes 2 up in y to (3,6,5).
// A g makes it grads: 100g is 90 degrees.
INSTANTIATE_TEST_SUITE_P(Forms, StringToPointTable, ::testing::Values(
  PointCase{L"1,2", true, 1, 2, 0},
  PointCase{L"1,2,3", true, 1, 2, 3},
  PointCase{L"-1.5,.25", true, -1.5, 0.25, 0},
  PointCase{L"1e1,2", true, 10, 2, 0},
  PointCase{L"*1,2", true, 1, 2, 0},
  PointCase{L"@1,2", true, 4, 6, 5},
  PointCase{L"@1,2,3", true, 4, 6, 8},
  PointCase{L"@", true, 3, 4, 5},
  PointCase{L"@5<0", true, 8, 4, 5},
  PointCase{L"@2<90", true, 3, 6, 5},
  PointCase{L"10<90", true, 0, 10, 0},
  PointCase{L"2<45,7", true, std::sqrt(2.0), std::sqrt(2.0), 7},
  PointCase{L"@1<100g", true, 3, 5, 5},
  PointCase{L" 1 , 2 ", true, 1, 2, 0},
  PointCase{L"1", false, 0, 0, 0},
  PointCase{L"1,2,3,4", false, 0, 0, 0},
  PointCase{L"a,b", false, 0, 0, 0},
  PointCase{L"1,", false, 0, 0, 0},
  PointCase{L"<45", false, 0, 0, 0},
  PointCase{L"", false, 0, 0, 0},
  PointCase{L"END", false, 0, 0, 0}));

struct RealCase {
  const wchar_t* text;
  // When true, only plain numbers are read: 3-1/2 is refused with it and gives 3.5 without it.
  bool realNumber;
  // When true, the text must suit the current units, so feet and inch marks are refused under the
  // decimal default. When false they are read.
  bool drawingUnits;
  bool ok;
  double value;
};

void PrintTo(const RealCase& c, std::ostream* os) { *os << '"' << CJxString(c.text).utf8() << '"'; }

class StringToRealTable : public ::testing::TestWithParam<RealCase> {};

TEST_P(StringToRealTable, ReadsNumbersAndDistances)
{
  const RealCase& c = GetParam();
  CJxUnitsFormatter f;
  // No accepted case has the value -1, so finding it afterwards proves that a refused text wrote
  // nothing.
  double v = -1;
  ASSERT_EQ(f.StringToReal(v, CJxString(c.text), c.realNumber, c.drawingUnits), c.ok ? 5100 : -5001)
    << CJxString(c.text).utf8();
  if (c.ok)
    EXPECT_NEAR(v, c.value, 1e-9);
  else
    EXPECT_EQ(v, -1);
}

// Feet count 12 inches and hyphens only separate the parts: 1'-6-1/2" is 12 + 6 + 0.5 = 18.5. The
// words nan and inf are refused, although common number readers accept them, and so is a fraction
// with a zero denominator.
INSTANTIATE_TEST_SUITE_P(Forms, StringToRealTable, ::testing::Values(
  RealCase{L"5", true, true, true, 5},
  RealCase{L"-5.25", true, true, true, -5.25},
  RealCase{L"+.5", true, true, true, 0.5},
  RealCase{L"1.5E+01", true, true, true, 15},
  RealCase{L"3-1/2", true, true, false, 0},
  RealCase{L"3-1/2", false, true, true, 3.5},
  RealCase{L"1/4", false, true, true, 0.25},
  RealCase{L"1'6\"", false, true, false, 0},      // decimal units: no feet marks
  RealCase{L"1'6\"", false, false, true, 18},
  RealCase{L"1'-6-1/2\"", false, false, true, 18.5},
  RealCase{L"2'", false, false, true, 24},
  RealCase{L"6\"", false, false, true, 6},
  RealCase{L"1/0", false, true, false, 0},
  RealCase{L"nan", true, true, false, 0},
  RealCase{L"inf", true, true, false, 0},
  RealCase{L"1,5", true, true, false, 0},
  RealCase{L"", true, true, false, 0},
  RealCase{L"x", false, false, false, 0}));

TEST(StringToInt, WholeNumbersOnly)
{
  CJxUnitsFormatter f;
  int v = 0;
  EXPECT_EQ(f.StringToInt(v, CJxString(L"42")), 5100);
  EXPECT_EQ(v, 42);
  EXPECT_EQ(f.StringToInt(v, CJxString(L"-7")), 5100);
  EXPECT_EQ(v, -7);
  v = 1;
  // A fraction, an exponent or trailing letters are refused even where a number could be made of
  // them, and 99999999999 is too large for an int. None of them may change v.
  for (const wchar_t* bad : {L"3.5", L"", L"12a", L"99999999999", L"1e3"})
    EXPECT_EQ(f.StringToInt(v, CJxString(bad)), -5001) << CJxString(bad).utf8();
  EXPECT_EQ(v, 1);
}

struct AngleCase {
  const wchar_t* text;
  // The unit of a bare number: 45 is degrees under 0, 100 is grads under 2, and radians are read
  // under 3. With -1 the current setting decides, degrees here.
  int aunits;
  bool ok;
  double degrees;
};

void PrintTo(const AngleCase& c, std::ostream* os) { *os << '"' << CJxString(c.text).utf8() << '"'; }

class StringToAngleTable : public ::testing::TestWithParam<AngleCase> {};

TEST_P(StringToAngleTable, ReadsEveryNotation)
{
  const AngleCase& c = GetParam();
  CJxUnitsFormatter f;
  double v = -1;
  ASSERT_EQ(f.StringToAngle(v, CJxString(c.text), c.aunits), c.ok ? 5100 : -5001) << CJxString(c.text).utf8();
  if (c.ok) {
    EXPECT_NEAR(v * 180 / kPi, c.degrees, 1e-9);
  }
}

// Results are brought into one turn, so -90 becomes 270 and -2d31'48" becomes 360 - 2.53 = 357.47.
// A suffix beats aunits: 50g is 45 degrees even under 0. Bearings turn from north or south towards
// east or west, so S 30d W is 270 - 30 = 240, and more than 90 is refused.
INSTANTIATE_TEST_SUITE_P(Notations, StringToAngleTable, ::testing::Values(
  AngleCase{L"45", 0, true, 45},
  AngleCase{L"-90", 0, true, 270},
  AngleCase{L"100", 2, true, 90},
  AngleCase{L"1.5707963267948966", 3, true, 90},
  AngleCase{L"30d30'", 0, true, 30.5},
  AngleCase{L"10d0'36\"", 1, true, 10.01},
  AngleCase{L"-2d31'48\"", 1, true, 357.47},  // as written for a negative angle
  AngleCase{L"50g", 0, true, 45},
  AngleCase{L"3.14159265358979323846r", 0, true, 180},
  AngleCase{L"N45dE", 0, true, 45},
  AngleCase{L"S 30d W", 0, true, 240},
  AngleCase{L"N", 0, true, 90},
  AngleCase{L"W", 0, true, 180},
  AngleCase{L"45", -1, true, 45},
  AngleCase{L"N95dE", 0, false, 0},
  AngleCase{L"abc", 0, false, 0},
  AngleCase{L"", 0, false, 0}));

struct DistanceText {
  double value;
  int lunits;
  int precision;
  // With 1 the text has no spaces, so it can be typed as one word: 1'3-1/2" where 0 writes 1'-3
  // 1/2".
  int unitmode;
  const wchar_t* text;
};

void PrintTo(const DistanceText& c, std::ostream* os) { *os << '"' << CJxString(c.text).utf8() << '"'; }

class FormatDistanceTable : public ::testing::TestWithParam<DistanceText> {};

TEST_P(FormatDistanceTable, WritesEveryUnitAndReadsItBack)
{
  const DistanceText& c = GetParam();
  const CJxString text = CJxUnitsFormatter::FormatDistance(c.value, c.lunits, c.precision, c.unitmode);
  EXPECT_EQ(text, CJxString(c.text));
  double back = 0;
  ASSERT_TRUE(CJxUnitsFormatter::ParseDistance(text.str(), back, true)) << text.utf8();
  // Rounding loses at most one unit of the last place written, so the tolerance follows the
  // precision: 0.01 for two places. It also lets -0.00001, written as 0.00, read back as zero.
  EXPECT_NEAR(back, c.value, std::pow(10.0, -c.precision) + 1e-9);
}

// A value that rounds to zero loses its minus sign. In feet and inches 15.5 is 12 + 3.5. In the
// last row 200000000000 is 16666666666 feet of 12 and 8 left over.
INSTANTIATE_TEST_SUITE_P(Units, FormatDistanceTable, ::testing::Values(
  DistanceText{15.5, 2, 4, 0, L"15.5000"},
  DistanceText{-0.00001, 2, 2, 0, L"0.00"},
  DistanceText{15.5, 1, 4, 0, L"1.5500E+01"},
  DistanceText{15.5, 3, 2, 0, L"1'-3.50\""},
  DistanceText{15.5, 3, 2, 1, L"1'3.50\""},
  DistanceText{15.5, 4, 4, 0, L"1'-3 1/2\""},
  DistanceText{15.5, 4, 4, 1, L"1'3-1/2\""},
  DistanceText{24.0, 4, 4, 0, L"2'-0\""},
  DistanceText{3.25, 5, 4, 0, L"3 1/4"},
  DistanceText{3.25, 5, 4, 1, L"3-1/4"},
  DistanceText{0.75, 5, 4, 0, L"3/4"},
  // Decimals beyond what a double holds are left out, not overflowed.
  DistanceText{-200000000000.0, 3, 8, 0, L"-16666666666'-8.00000\""}));

struct AngleText {
  double degrees;
  int aunits;
  // For degrees with minutes and seconds this sets how fine the parts go, not decimals: 2 ends at
  // minutes, 4 at seconds.
  int precision;
  int unitmode;
  const wchar_t* text;
};

void PrintTo(const AngleText& c, std::ostream* os) { *os << '"' << CJxString(c.text).utf8() << '"'; }

class FormatAngleTable : public ::testing::TestWithParam<AngleText> {};

TEST_P(FormatAngleTable, WritesEveryUnit)
{
  const AngleText& c = GetParam();
  // Not read back as the distances are, because reading brings a negative angle into one turn:
  // -2.53 would return as 357.47.
  EXPECT_EQ(CJxUnitsFormatter::FormatAngle(c.degrees * kPi / 180, c.aunits, c.precision, c.unitmode), CJxString(c.text));
}

// The parts come from the remainder: 2.53 leaves 0.53 * 60 = 31.8 minutes, and 0.8 * 60 = 48
// seconds. -0.0001 degrees is about a third of a second, so it rounds to zero and drops its sign.
INSTANTIATE_TEST_SUITE_P(Units, FormatAngleTable, ::testing::Values(
  AngleText{45, 0, 0, 0, L"45"},
  AngleText{45.5, 0, 2, 0, L"45.50"},
  AngleText{30.5, 1, 2, 0, L"30d30'"},
  AngleText{10.01, 1, 4, 0, L"10d0'36\""},
  AngleText{-2.53, 1, 4, 0, L"-2d31'48\""},
  AngleText{-0.0001, 1, 4, 0, L"0d0'0\""},
  AngleText{90, 2, 0, 0, L"100g"},
  AngleText{180, 3, 4, 0, L"3.1416r"},
  AngleText{0, 4, 0, 0, L"N 90d E"},
  AngleText{45, 4, 0, 1, L"N45dE"},
  AngleText{240, 4, 0, 0, L"S 30d W"}));

TEST(UnitsFormatter, WritersAnswerFailureForImpossibleValues)
{
  CJxUnitsFormatter f;
  CJxString text(L"kept");
  // Unit 7 here and 9 below are outside the units the tables use, and a NaN has no written form.
  // In each case the text must stay as it was.
  EXPECT_EQ(f.RealToString(text, 7, -1, 0, 1.0), -5001);
  EXPECT_EQ(f.RealToString(text, -1, -1, 0, std::nan("")), -5001);
  EXPECT_EQ(f.AngleToString(text, 9, -1, 0, true, 1.0), -5001);
  EXPECT_EQ(text, CJxString(L"kept"));
  // A -1 for units or precision takes the current setting, hence decimal with 4 places. The last
  // argument is the separator, and the 2D form below writes no z.
  EXPECT_EQ(f.PointToString(text, OdGePoint3d(1, 2, 3), 0, -1, -1, L','), 5100);
  EXPECT_EQ(text, CJxString(L"1.0000,2.0000,3.0000"));
  EXPECT_EQ(f.PointToString(text, OdGePoint2d(1, 2), 0, 2, 1, L';'), 5100);
  EXPECT_EQ(text, CJxString(L"1.0;2.0"));
}

// A point written as relative reads as typed relative input; the text
// form says the same as the wide one, and an impossible point leaves it.
TEST(UnitsFormatter, PointsWriteAsAbsoluteOrRelative)
{
  CJxUnitsFormatter f;
  const struct {
    OdGePoint3d point;
    // -1 stands for the current setting in lunits and precision, as in the other writers.
    int flags, lunits, precision;
    const char* written;
  } cases[] = {
      {OdGePoint3d(3, -4, 0), 0, -1, -1, "3.0000,-4.0000,0.0000"},
      {OdGePoint3d(3, -4, 0), CJxUnitsFormatter::kRelativePoint, -1, -1, "@3.0000,-4.0000,0.0000"},
      {OdGePoint3d(-0.00001, 2.5, 1), CJxUnitsFormatter::kRelativePoint, 2, 2, "@0.00,2.50,1.00"},
  };
  for (const auto& c : cases) {
    // Names the case in a failure message, as the loop runs all of them in one test.
    SCOPED_TRACE(c.written);
    CJxString wide;
    QString text;
    EXPECT_EQ(f.PointToString(wide, c.point, c.flags, c.lunits, c.precision, L','), 5100);
    EXPECT_EQ(f.PointToString(text, c.point, c.flags, c.lunits, c.precision, L','), 5100);
    EXPECT_EQ(text, QString::fromUtf8(c.written));
    // The two overloads must agree, so a change to one has to be made in the other.
    EXPECT_EQ(wide.toQString(), text);
  }
  QString kept = QStringLiteral("kept");
  // One impossible coordinate refuses the whole point, and no partly written text may reach the
  // caller.
  EXPECT_EQ(f.PointToString(kept, OdGePoint3d(std::nan(""), 0, 0), 0, -1, -1, L','), -5001);
  EXPECT_EQ(kept, QStringLiteral("kept"));
}
}
