// The dimension-style conversions: arrow names both ways, DIMPOST prefix
// and suffix, DIMZIN feet and inches, fit, decimal separator, centre mark
// and angle format, each as a table of the values that matter.
#include "vqDimStyleUtility.h"
#include "vqUtility.h"
#include <gtest/gtest.h>

namespace {

// Runs the static converters of vqDimStyleUtility, and the vqBiMap behind its arrow names, on
// hand-written values with no drawing: getArrowName gets a null document or a null block id. The
// rows put odd input beside the ordinary, so a conversion's fallback is pinned along with its main
// cases. Conversions that go both ways are checked in both, since some are not exact inverses. The
// helper q turns the kit's strings into QString, so that results compare with the literals.
QString q(OdString const& s) { return vqUtility::ConvertOdStringToQString(s); }

TEST(DimStyleUtility, ArrowNamesByTypeAndBack)
{
  // Pins the size as well, because an arrow name added or lost would pass the rows below, which
  // sample only a few types.
  EXPECT_EQ(vqDimStyleUtility::arrowTypeMap.forward.size(), 21u);
  const struct {
    int type;
    const char* name;
  } cases[] = {{1, "ARCHTICK"}, {6, "CLOSEDFILLED"}, {12, "SMALL"}, {19, "OPEN90"}, {20, "NONE"},
               {0, ""},         {22, ""},            {-3, ""}};
  // The custom name "X" must not leak into a built-in type: 1 gives "ARCHTICK", and the unknown 0,
  // 22 and -3 give an empty string, not "X".
  for (auto const& c : cases)
    EXPECT_EQ(q(vqDimStyleUtility::getArrowName(vqDimensionArrowType_e(c.type), QStringLiteral("X"), nullptr)),
              QString::fromLatin1(c.name))
      << c.type;
  // A custom arrow needs a drawing that has the block.
  EXPECT_TRUE(q(vqDimStyleUtility::getArrowName(vqDimensionArrowType_Custom, QStringLiteral("MyArrow"), nullptr))
                .isEmpty());
  // No block reads as the default arrow, which the map knows.
  const QString none = q(vqDimStyleUtility::getArrowName(OdDbObjectId()));
  EXPECT_EQ(none, QStringLiteral("ClosedFilled"));
  // The name arrives in mixed case while the map's keys are upper case, so it is found only after
  // toUpper().
  auto it = vqDimStyleUtility::arrowTypeMap.forward.find(none.toUpper());
  ASSERT_NE(it, vqDimStyleUtility::arrowTypeMap.forward.end());
  EXPECT_EQ(it->second, vqDimensionArrowType_ClosedFilled);
  // Every type maps back to the name it came from.
  for (auto const& pair : vqDimStyleUtility::arrowTypeMap.reverse)
    EXPECT_EQ(vqDimStyleUtility::arrowTypeMap.forward.at(pair.second), pair.first);
}

TEST(DimStyleUtility, BiMapNeverOverwrites)
{
  vqBiMap<QString, int> map;
  map.insert(QStringLiteral("A"), 1);
  // The two directions fill independently. This second "A" leaves forward A at 1 but still adds 2
  // to reverse; "B" with 1 then enters forward while reverse 1 stays "A". Both 1 and 2 therefore
  // lead back to "A".
  map.insert(QStringLiteral("A"), 2);
  map.insert(QStringLiteral("B"), 1);
  EXPECT_EQ(map.forward.at(QStringLiteral("A")), 1);
  EXPECT_EQ(map.forward.at(QStringLiteral("B")), 1);
  EXPECT_EQ(map.reverse.at(1), QStringLiteral("A"));
  EXPECT_EQ(map.reverse.at(2), QStringLiteral("A"));
}

TEST(DimStyleUtility, DimpostPrefixAndSuffix)
{
  // The first "<>" splits the text and a second one ends the suffix: "a<>b<>c" with prefix "X"
  // becomes "X<>b", losing the "c". When both sides end up empty the token goes too, so "<>b" with
  // an empty suffix gives "".
  const struct {
    const char* dimpost;
    const char* text;
    const char* withPrefix;
    const char* withSuffix;
  } cases[] = {
    {"abc<>def", "X", "X<>def", "abc<>X"},
    // A text without the token is dropped whole by either.
    {"mm", "X", "X<>", "<>X"},
    {"mm", "", "", ""},
    {"<>", "", "", ""},
    {"", "", "", ""},
    {"", "Y", "Y<>", "<>Y"},
    {"a<>b<>c", "X", "X<>b", "a<>X"},
    {"<>b", "", "<>b", ""},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.dimpost);
    EXPECT_EQ(vqDimStyleUtility::getDimpostForPrefix(QString::fromLatin1(c.dimpost), QString::fromLatin1(c.text)),
              QString::fromLatin1(c.withPrefix));
    EXPECT_EQ(vqDimStyleUtility::getDimpostForSuffix(QString::fromLatin1(c.dimpost), QString::fromLatin1(c.text)),
              QString::fromLatin1(c.withSuffix));
  }
}

TEST(DimStyleUtility, DimzinFeetAndInchesKeepTheOtherBits)
{
  // The low two bits code feet and inches together: 0 hides both, 1 shows both, 2 hides only zero
  // inches, 3 only zero feet. From 8, showing feet gives 8 + 2 = 10, while 8 + 1 would show the
  // inches as well.
  const struct {
    int dimzin;
    bool hide;
    int feet, inches;
  } cases[] = {
    {8, true, 8, 8},    {8, false, 10, 11},  {11, true, 11, 8}, {11, false, 9, 11},
    {1, true, 3, 2},    {1, false, 1, 1},    {2, true, 0, 2},   {2, false, 2, 1},
    {3, true, 3, 0},    {3, false, 1, 3},    {0, true, 0, 0},   {0, false, 2, 3},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dimzin << ' ' << c.hide);
    EXPECT_EQ(vqDimStyleUtility::getDimZinHide0Feet(c.dimzin, c.hide), c.feet);
    EXPECT_EQ(vqDimStyleUtility::getDimZinHide0Inches(c.dimzin, c.hide), c.inches);
  }
}

TEST(DimStyleUtility, FitBothWays)
{
  // dimtix decides first: with it set even the unknown dimatfit 7 gives fit 5, and without it 7 is
  // refused.
  const struct {
    bool dimtix;
    short dimatfit;
    bool ok;
    int fit;
  } to[] = {{true, 7, true, 5}, {true, 0, true, 5}, {false, 0, true, 4}, {false, 1, true, 2},
            {false, 2, true, 3}, {false, 3, true, 1}, {false, 7, false, -1}, {false, -1, false, -1}};
  for (auto const& c : to) {
    vqDimensionFitGeometry_e fit = vqDimensionFitGeometry_e(-1);
    EXPECT_EQ(vqDimStyleUtility::convertToDimFitGeometry(c.dimtix, c.dimatfit, &fit), c.ok) << c.dimatfit;
    EXPECT_EQ(int(fit), c.fit) << c.dimatfit;
  }
  // A returned -1 is ambiguous by itself: fit 5 gives it with dimtix set, the unknown fits 0 and 6
  // with dimtix cleared.
  const struct {
    int fit;
    short dimatfit;
    bool dimtix;
  } from[] = {{1, 3, false}, {2, 1, false}, {3, 2, false}, {4, 0, false}, {5, -1, true}, {0, -1, false}, {6, -1, false}};
  for (auto const& c : from) {
    // Starts as the opposite of the expected flag, so a converter that forgets to write it fails,
    // for unknown fits too.
    bool dimtix = !c.dimtix;
    EXPECT_EQ(vqDimStyleUtility::convertFromDimFitGeometry(vqDimensionFitGeometry_e(c.fit), &dimtix), c.dimatfit)
      << c.fit;
    EXPECT_EQ(dimtix, c.dimtix) << c.fit;
  }
}

TEST(DimStyleUtility, SeparatorCentreMarkAndAngleFormat)
{
  // The shorts are character codes: 46 is the point, 32 the space, 44 the comma. Anything else
  // reads as comma, so 39 turns into 0 and would be written back as 44.
  const std::pair<short, int> separators[] = {{46, 1}, {32, 2}, {44, 0}, {39, 0}, {0, 0}};
  for (auto const& c : separators)
    EXPECT_EQ(int(vqDimStyleUtility::convertToDecimalSeparator(c.first)), c.second) << c.first;
  const std::pair<int, short> characters[] = {{1, 46}, {2, 32}, {0, 44}, {7, 44}};
  for (auto const& c : characters)
    EXPECT_EQ(vqDimStyleUtility::convertFromDecimalSeparator(vqLinearDimensionDecimalSeparator_e(c.first)), c.second);

  EXPECT_EQ(vqDimStyleUtility::convertDimcenToCenterMarkDisplay(-0.5), vqDimensionCenterMarkDisplay_AsCenterLine);
  EXPECT_EQ(vqDimStyleUtility::convertDimcenToCenterMarkDisplay(0.09), vqDimensionCenterMarkDisplay_AsMark);
  EXPECT_EQ(vqDimStyleUtility::convertDimcenToCenterMarkDisplay(0.0), vqDimensionCenterMarkDisplay_None);
  // The sign of dimcen carries the display, so the sign of the size passed in is ignored: display
  // 2 with -2.5 gives 2.5. Displays without a mark give 0 and the size 4 is lost.
  const struct {
    int display;
    double size, dimcen;
  } marks[] = {{3, 2.5, -2.5}, {3, -2.5, -2.5}, {2, -2.5, 2.5}, {2, 2.5, 2.5}, {1, 4, 0.0}, {0, 4, 0.0}};
  for (auto const& c : marks)
    EXPECT_EQ(vqDimStyleUtility::convertCenterMarkDisplayToDimcen(vqDimensionCenterMarkDisplay_e(c.display), c.size),
              c.dimcen)
      << c.display << ' ' << c.size;

  // Goes one step past each end of the valid units 0 to 3. Formats are the unit plus one; units -1
  // and 4 are refused with the format still 0, and formats 0 and 5 convert back to -1.
  for (short unit = -1; unit <= 4; ++unit) {
    vqDimensionStyleAngleFormat_e format = vqDimensionStyleAngleFormat_e(0);
    const bool ok = vqDimStyleUtility::convertAUnitToAngleFormat(unit, &format);
    EXPECT_EQ(ok, unit >= 0 && unit <= 3) << unit;
    EXPECT_EQ(int(format), ok ? unit + 1 : 0) << unit;
    EXPECT_EQ(vqDimStyleUtility::convertAngleFormatToAUnit(vqDimensionStyleAngleFormat_e(unit + 1)),
              unit >= 0 && unit <= 3 ? unit : -1)
      << unit;
  }
}

} // namespace
