// The real, integer and distance prompts: every message, the Initget bits
// and ranges, defaults and answers given by a script.
#include "InputTestSupport.h"
#include <gtest/gtest.h>

namespace {

// Selects the call the test makes. kDist and kDistFromBase both use GetDist; the second passes a
// base point, so a single point is enough for a distance, where the first needs two.
enum Kind { kReal, kInt, kDist, kDistFromBase };

// One row of the table. With hasDefault or hasRange false the prompt gets a null pointer, and the
// numbers in the matching fields are ignored.
struct NumberCase {
  const char* name;
  Kind kind;
  // As the rows show, 1 refuses a bare Enter, 2 refuses zero, 4 refuses negative numbers, 64
  // leaves Z out of a distance, and 128 lets free text through. Bits add up: 6 has its own message
  // for zero. A default wins over bit 1, so IntDefault returns 3 on Enter.
  int flags;
  const wchar_t* keywords;
  bool hasDefault;
  double defaultValue;
  bool hasRange;
  double lower, upper;
  // May hold several lines. Where a message is expected for a refused answer, the next line is the
  // one accepted on the second asking.
  const wchar_t* input;
  // -5005 covers answers that are not a number: Enter without a default, a keyword, or free text
  // under bit 128.
  int rc;
  double value;
  // Null means the transcript is not looked at; it does not claim that no message appeared.
  const char* message;
};

class NumericPromptTable : public ::testing::TestWithParam<NumberCase>, public PromptFixture {};

TEST_P(NumericPromptTable, AnswersAndMessages)
{
  const NumberCase& c = GetParam();
  Keywords(c.flags, c.keywords);
  Script(c.input);
  io().SetCursorPoint(OdGePoint3d(0, 0, 0));
  // A marker that no row expects as its value, so a prompt that returns 5100 without writing its
  // output fails.
  double value = -1234;
  int rc;
  if (c.kind == kInt) {
    int iv = -1234;
    // The table stores doubles, and these conversions cut off any fraction, so integer rows need
    // whole defaults and limits.
    const int def = int(c.defaultValue);
    CJxUserIO::CJxRange<int> range{int(c.lower), int(c.upper)};
    rc = io().GetInt(CJxString(L"\nNumber: "), c.hasDefault ? &def : nullptr, &iv, c.hasRange ? &range : nullptr,
                     nullptr, CJxString(), nullptr);
    value = iv;
  } else if (c.kind == kReal) {
    CJxUserIO::CJxRange<double> range{c.lower, c.upper};
    rc = io().GetDouble(CJxString(L"\nNumber: "), c.hasDefault ? &c.defaultValue : nullptr, &value,
                        c.hasRange ? &range : nullptr, nullptr, CJxString(), nullptr);
  } else {
    CJxUserIO::CJxRange<double> range{c.lower, c.upper};
    const OdGePoint3d base(0, 0, 0);
    rc = io().GetDist(CJxString(L"\nDistance: "), c.hasDefault ? &c.defaultValue : nullptr,
                      c.kind == kDistFromBase ? &base : nullptr, &value, c.hasRange ? &range : nullptr, nullptr,
                      CJxString(), false, nullptr, nullptr);
  }
  EXPECT_EQ(rc, c.rc) << transcript().toStdString();
  // On any other code the output is not compared, and the value column of such a row has no
  // effect.
  if (rc == 5100) {
    EXPECT_NEAR(value, c.value, 1e-9);
  }
  if (c.message) {
    EXPECT_TRUE(transcript().contains(QString::fromUtf8(c.message))) << transcript().toStdString();
  }
  EXPECT_EQ(io().GetInputContextCount(), 1);
}

// Limits are inclusive: 11 is refused for 1 to 10, and 10 is taken. RealDefaultUnchecked returns
// 2.5 although its range is 10 to 20, because a default skips the checks. From (0,0,0) to (3,4,12)
// the distance is 13, or 5 with bit 64. After a typed first point, -3 gives 3 even under bit 4,
// whereas from a given base it is refused. In DistBit2SamePoint the first point is kept after the
// refusal, so 1,2 is measured from 1,1.
INSTANTIATE_TEST_SUITE_P(Cases, NumericPromptTable, ::testing::Values(
  NumberCase{"RealTyped", kReal, 0, nullptr, false, 0, false, 0, 0, L"2.5\n", 5100, 2.5, nullptr},
  NumberCase{"RealDefaultUnchecked", kReal, 2, nullptr, true, 2.5, true, 10, 20, L"\n", 5100, 2.5, nullptr},
  NumberCase{"RealEnterFree", kReal, 0, nullptr, false, 0, false, 0, 0, L"\n", -5005, 0, nullptr},
  NumberCase{"RealBit1", kReal, 1, nullptr, false, 0, false, 0, 0, L"\n3\n", 5100, 3, "\nRequires numeric value."},
  NumberCase{"RealText", kReal, 0, nullptr, false, 0, false, 0, 0, L"x\n3\n", 5100, 3, "\nRequires numeric value."},
  NumberCase{"RealTextKeywords", kReal, 0, L"Auto", false, 0, false, 0, 0, L"x\n3\n", 5100, 3, "\nRequires numeric value or option keyword."},
  NumberCase{"RealFreeText", kReal, 128, nullptr, false, 0, false, 0, 0, L"x\n", -5005, 0, nullptr},
  NumberCase{"RealKeyword", kReal, 0, L"Auto", false, 0, false, 0, 0, L"a\n", -5005, 0, nullptr},
  NumberCase{"RealBit2", kReal, 2, nullptr, false, 0, false, 0, 0, L"0\n1\n", 5100, 1, "\nValue must be nonzero."},
  NumberCase{"RealBit4", kReal, 4, nullptr, false, 0, false, 0, 0, L"-1\n1\n", 5100, 1, "\nValue must be positive."},
  NumberCase{"RealBits2And4", kReal, 6, nullptr, false, 0, false, 0, 0, L"0\n1\n", 5100, 1, "\nValue must be positive and nonzero."},
  NumberCase{"RealRange", kReal, 0, nullptr, false, 0, true, 1, 10, L"11\n10\n", 5100, 10, "\nRequires a number between 1 and 10."},
  NumberCase{"RealRangeKeywords", kReal, 0, L"Auto", false, 0, true, 0.5, 1e6, L"2e6\n7\n", 5100, 7, "\nRequires a number between 0.5 and 1e+06, or option keyword."},
  NumberCase{"IntTyped", kInt, 0, nullptr, false, 0, false, 0, 0, L"42\n", 5100, 42, nullptr},
  NumberCase{"IntText", kInt, 0, nullptr, false, 0, false, 0, 0, L"4.5\n4\n", 5100, 4, "\nRequires an integer value."},
  NumberCase{"IntTextKeywords", kInt, 0, L"Auto", false, 0, false, 0, 0, L"q\n4\n", 5100, 4, "\nRequires an integer value or option keyword."},
  NumberCase{"IntPair", kInt, 0, nullptr, false, 0, true, 0, 1, L"5\n1\n", 5100, 1, "\nRequires 0 or 1 only."},
  NumberCase{"IntPairKeywords", kInt, 0, L"Auto", false, 0, true, 0, 1, L"5\n0\n", 5100, 0, "\nRequires 0 or 1 only, or option keyword."},
  NumberCase{"IntRange", kInt, 0, nullptr, false, 0, true, 0, 2, L"5\n2\n", 5100, 2, "\nRequires an integer between 0 and 2."},
  NumberCase{"IntTextWithRange", kInt, 0, nullptr, false, 0, true, 0, 2, L"q\n2\n", 5100, 2, "\nRequires an integer between 0 and 2."},
  NumberCase{"IntDefault", kInt, 1, nullptr, true, 3, false, 0, 0, L"\n", 5100, 3, nullptr},
  NumberCase{"IntBit2", kInt, 2, nullptr, false, 0, false, 0, 0, L"0\n9\n", 5100, 9, "\nValue must be nonzero."},
  NumberCase{"DistTyped", kDist, 0, nullptr, false, 0, false, 0, 0, L"5\n", 5100, 5, nullptr},
  NumberCase{"DistTwoPoints", kDist, 0, nullptr, false, 0, false, 0, 0, L"0,0\n3,4\n", 5100, 5, "Specify second point: "},
  NumberCase{"DistText", kDist, 0, nullptr, false, 0, false, 0, 0, L"x\n5\n", 5100, 5, "\nRequires valid numeric distance or two points."},
  NumberCase{"DistTextKeywords", kDist, 0, L"Auto", false, 0, false, 0, 0, L"x\n5\n", 5100, 5, "\nRequires valid numeric distance or two points, or option keyword."},
  NumberCase{"DistSecondText", kDist, 0, nullptr, false, 0, false, 0, 0, L"0,0\nx\n3,4\n", 5100, 5, "\nRequires valid numeric distance or second point."},
  NumberCase{"DistBit4AfterFirstPoint", kDist, 4, nullptr, false, 0, false, 0, 0, L"1,1\n-3\n", 5100, 3, nullptr},
  NumberCase{"DistBit4FromBase", kDistFromBase, 4, nullptr, false, 0, false, 0, 0, L"-3\n3\n", 5100, 3, "\nValue must be positive."},
  NumberCase{"DistBit2SamePoint", kDist, 2, nullptr, false, 0, false, 0, 0, L"1,1\n1,1\n1,2\n", 5100, 1, "\nValue must be nonzero."},
  NumberCase{"DistBit64", kDist, 64, nullptr, false, 0, false, 0, 0, L"0,0,0\n3,4,12\n", 5100, 5, nullptr},
  NumberCase{"DistWithout64", kDist, 0, nullptr, false, 0, false, 0, 0, L"0,0,0\n3,4,12\n", 5100, 13, nullptr},
  NumberCase{"DistRange", kDist, 0, nullptr, false, 0, true, 1, 2, L"3\n2\n", 5100, 2, "\nRequires a number between 1 and 2."},
  NumberCase{"DistEnterBit1", kDist, 1, nullptr, false, 0, false, 0, 0, L"\n2\n", 5100, 2, "\nRequires valid numeric distance or two points."},
  NumberCase{"DistEnter", kDist, 0, nullptr, false, 0, false, 0, 0, L"\n", -5005, 0, nullptr},
  NumberCase{"DistDefault", kDist, 0, nullptr, true, 1.25, false, 0, 0, L"\n", 5100, 1.25, nullptr}),
  [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

class NumericPrompt : public ::testing::Test, public PromptFixture {};

// The same variable is default and output, so the prompt must not clear or overwrite the output
// before it has read the default.
TEST_F(NumericPrompt, RealDefaultInTheOutputVariableIsKept)
{
  double v = 4.5;
  Script(L"\n");
  EXPECT_EQ(io().GetDouble(CJxString(L"\nN: "), &v, &v, nullptr, nullptr, CJxString(), nullptr), 5100);
  EXPECT_EQ(v, 4.5);
}

// A scripted real is taken when it has no fraction: 3.0 becomes 3, while 3.5 ends the prompt with
// -5001. Typed text such as 4.5 is asked again instead, as the IntText row shows. A point is
// returned as -5005, with its coordinates available as user input text.
TEST_F(NumericPrompt, IntTakesExactRealsOnlyAndPointsAsText)
{
  int v = 0;
  Script(OdResBuf::newRb(5001, 3.0));
  EXPECT_EQ(io().GetInt(CJxString(L"\nN: "), nullptr, &v, nullptr, nullptr, CJxString(), nullptr), 5100);
  EXPECT_EQ(v, 3);
  Script(OdResBuf::newRb(5001, 3.5));
  EXPECT_EQ(io().GetInt(CJxString(L"\nN: "), nullptr, &v, nullptr, nullptr, CJxString(), nullptr), -5001);
  Script(OdResBuf::newRb(5009, OdGePoint3d(1, 2, 3)));
  EXPECT_EQ(io().GetInt(CJxString(L"\nN: "), nullptr, &v, nullptr, nullptr, CJxString(), nullptr), -5005);
  EXPECT_EQ(io().GetUserInput(), CJxString(L"1,2,3"));
}

TEST_F(NumericPrompt, RealGivenAPointAsksAgain)
{
  // The point is refused with the numeric message and the prompt goes on to the next link, 8.0.
  // GetInt, by contrast, returns at once when it is given a point.
  OdResBufPtr chain = OdResBuf::newRb(5009, OdGePoint3d(1, 2, 3));
  chain->setNext(OdResBuf::newRb(5001, 8.0).get());
  Script(chain);
  double v = 0;
  EXPECT_EQ(io().GetDouble(CJxString(L"\nN: "), nullptr, &v, nullptr, nullptr, CJxString(), nullptr), 5100);
  EXPECT_EQ(v, 8.0);
  EXPECT_TRUE(transcript().contains(QStringLiteral("\nRequires numeric value.")));
}

// From the base (1,1,0) to 4,5 the offsets are 3 and 4, hence 5. The last point starts at (5,5,5),
// which is neither the base nor the answer, so a write of either would show, after the success as
// well as after the cancel.
TEST_F(NumericPrompt, DistanceLeavesLastPointAndCancels)
{
  io().SetLASTPOINTImpl(OdGePoint3d(5, 5, 5));
  const OdGePoint3d base(1, 1, 0);
  double v = 0;
  Script(L"4,5\n");
  EXPECT_EQ(io().GetDist(CJxString(L"\nD: "), nullptr, &base, &v, nullptr, nullptr, CJxString(), false, nullptr, nullptr), 5100);
  EXPECT_NEAR(v, 5, 1e-9);
  EXPECT_EQ(io().GetLASTPOINTOfDrawing(), OdGePoint3d(5, 5, 5));
  Script(OdResBuf::newRb(-5002));
  EXPECT_EQ(io().GetDist(CJxString(L"\nD: "), nullptr, &base, &v, nullptr, nullptr, CJxString(), false, nullptr, nullptr), -5002);
  EXPECT_EQ(io().GetLASTPOINTOfDrawing(), OdGePoint3d(5, 5, 5));
}
}
