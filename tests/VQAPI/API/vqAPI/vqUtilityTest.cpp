// The module's shared conversions: save-as options and their way back,
// unit factors, angles, language folders and dictionary names.
#include <vqUtility.h>
#include <CJxString.h>
#include <CJxUtils.h>
#include <QDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Given to full double precision because the angle tests compare within 1e-12.
const double kPi = 3.14159265358979323846;

// The option goes in, type and version must come out, and back is the option that this pair maps
// to. It differs from option where several options share one pair: 0 comes back as 1, and 28 and
// -1 come back as 24.
struct SaveAsCase {
  int option;
  CJxFileData::FileType type;
  int version;
  int back;
};

class SaveAsOptions : public ::testing::TestWithParam<SaveAsCase>
{
};

TEST_P(SaveAsOptions, WriteTheirFormatAndMapBack)
{
  const SaveAsCase& c = GetParam();
  // No row expects kNone, so a conversion that left the type unwritten would fail.
  CJxFileData::FileType type = CJxFileData::kNone;
  OdDb::DwgVersion version = OdDb::kDHL_Unknown;
  vqUtility::vqDocSaveAsOption2JxFileDataOption(vqDocumentSaveAsOption_e(c.option), type, version);
  EXPECT_EQ(type, c.type);
  EXPECT_EQ(int(version), c.version);
  // Feeds the values just produced into the way back, so each row checks the round trip and not
  // two separate tables.
  EXPECT_EQ(int(vqUtility::ConvertSaveFileVersionFromDWGDirectToVQ(version, type)), c.back);
}

// The drawing, DXF and DXB blocks run through the same seven versions from 29 down to 16, so
// option 9 gives DXF with 27 and that pair gives 9 again. Version 31 belongs to the options from
// 24 on.
INSTANTIATE_TEST_SUITE_P(
  Table, SaveAsOptions,
  ::testing::Values(SaveAsCase{0, CJxFileData::kDWG, 29, 1}, SaveAsCase{1, CJxFileData::kDWG, 29, 1},
                    SaveAsCase{2, CJxFileData::kDWG, 27, 2}, SaveAsCase{3, CJxFileData::kDWG, 25, 3},
                    SaveAsCase{4, CJxFileData::kDWG, 23, 4}, SaveAsCase{5, CJxFileData::kDWG, 21, 5},
                    SaveAsCase{6, CJxFileData::kDWG, 19, 6}, SaveAsCase{7, CJxFileData::kDWG, 16, 7},
                    SaveAsCase{8, CJxFileData::kDXF, 29, 8}, SaveAsCase{9, CJxFileData::kDXF, 27, 9},
                    SaveAsCase{10, CJxFileData::kDXF, 25, 10}, SaveAsCase{11, CJxFileData::kDXF, 23, 11},
                    SaveAsCase{12, CJxFileData::kDXF, 21, 12}, SaveAsCase{13, CJxFileData::kDXF, 19, 13},
                    SaveAsCase{14, CJxFileData::kDXF, 16, 14}, SaveAsCase{15, CJxFileData::kDXB, 29, 15},
                    SaveAsCase{16, CJxFileData::kDXB, 27, 16}, SaveAsCase{17, CJxFileData::kDXB, 25, 17},
                    SaveAsCase{18, CJxFileData::kDXB, 23, 18}, SaveAsCase{19, CJxFileData::kDXB, 21, 19},
                    SaveAsCase{20, CJxFileData::kDXB, 19, 20}, SaveAsCase{21, CJxFileData::kDXB, 16, 21},
                    SaveAsCase{22, CJxFileData::kDWT, 29, 22}, SaveAsCase{24, CJxFileData::kDWG, 31, 24},
                    SaveAsCase{25, CJxFileData::kDXF, 31, 25}, SaveAsCase{26, CJxFileData::kDXB, 31, 26},
                    SaveAsCase{27, CJxFileData::kDWS, 31, 27},
                    // Out of range: the newest drawing file.
                    SaveAsCase{28, CJxFileData::kDWG, 31, 24}, SaveAsCase{-1, CJxFileData::kDWG, 31, 24}));

// The same version goes in with both types, so only the type can tell the template option from the
// standards one.
TEST(SaveAsOptionsBack, TemplatesAndStandardsByTypeUnknownVersionsAsDefault)
{
  EXPECT_EQ(vqUtility::ConvertSaveFileVersionFromDWGDirectToVQ(OdDb::vAC12, CJxFileData::kDWT),
            vqDocumentSaveAs_TEMPLATE_DWT);
  EXPECT_EQ(vqUtility::ConvertSaveFileVersionFromDWGDirectToVQ(OdDb::vAC12, CJxFileData::kDWS),
            vqDocumentSaveAs_STANDARDS_DWS);
  // 30 lies between 29 and 31, the two newest versions in the table above, and belongs to no
  // option. Each of the three types must then fall back to the default.
  for (CJxFileData::FileType type : {CJxFileData::kDWG, CJxFileData::kDXF, CJxFileData::kDXB})
    EXPECT_EQ(vqUtility::ConvertSaveFileVersionFromDWGDirectToVQ(OdDb::DwgVersion(30), type),
              vqDocumentSaveAs_Default);
}

// The unit is a plain int so that a row can also hold 21, which lies beyond the table.
struct UnitCase {
  int unit;
  double millimetres;
};

class UnitFactors : public ::testing::TestWithParam<UnitCase>
{
};

TEST_P(UnitFactors, MillimetresPerUnit)
{
  const UnitCase& c = GetParam();
  // The very doubles, not values near them: callers divide by them.
  EXPECT_EQ(vqUtility::GetUnitScalingFactor(OdDb::UnitsValue(c.unit)), c.millimetres);
  // Unit 0 has no size to divide by and follows the rule in UnitTransform below. For the others,
  // three units' worth of millimetres must give 3: for unit 1, 76.2 / 25.4.
  if (c.unit != 0) {
    EXPECT_DOUBLE_EQ(vqUtility::transformMMToUnit(c.millimetres * 3, 0, OdDb::UnitsValue(c.unit), true), 3.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, UnitFactors,
                         ::testing::Values(UnitCase{0, 1}, UnitCase{1, 25.4}, UnitCase{2, 304.79999999999995},
                                           UnitCase{3, 1609344}, UnitCase{4, 1}, UnitCase{5, 10}, UnitCase{6, 1000},
                                           UnitCase{7, 1e6}, UnitCase{8, 2.5399999999999997e-05}, UnitCase{9, 0.0254},
                                           UnitCase{10, 914.4}, UnitCase{11, 1e-7}, UnitCase{12, 1e-6},
                                           UnitCase{13, 0.001}, UnitCase{14, 100}, UnitCase{15, 10000},
                                           UnitCase{16, 100000}, UnitCase{17, 1e12}, UnitCase{18, 1.5e14},
                                           UnitCase{19, 9.5e18}, UnitCase{20, 3.1e19},
                                           // Beyond the table: no scaling.
                                           UnitCase{21, 1}));

// With a unit, the flag picks the value to convert: true takes the first, 25.4 / 25.4 = 1, and
// false the second, 50.8 / 25.4 = 2. Without a unit, true gives 1 and false the first value over
// the second, 10 / 4 = 2.5.
TEST(UnitTransform, WithoutAUnitTheRatioOfTheValues)
{
  EXPECT_DOUBLE_EQ(vqUtility::transformMMToUnit(10, 4, OdDb::UnitsValue(0), true), 1);
  EXPECT_DOUBLE_EQ(vqUtility::transformMMToUnit(10, 4, OdDb::UnitsValue(0), false), 2.5);
  EXPECT_DOUBLE_EQ(vqUtility::transformMMToUnit(25.4, 0, OdDb::UnitsValue(1), true), 1);
  EXPECT_DOUBLE_EQ(vqUtility::transformMMToUnit(0, 50.8, OdDb::UnitsValue(1), false), 2);
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct AngleCase {
  const char* name;
  double in;
  double out;
};

class NormalizedAngles : public ::testing::TestWithParam<AngleCase>
{
};

TEST_P(NormalizedAngles, WholeTurnsOffInRadians)
{
  EXPECT_NEAR(vqUtility::NormalizeAngleInRadians(GetParam().in), GetParam().out, 1e-12);
}

// Exactly one turn stays, in either direction; only what goes beyond it is reduced. The sign is
// kept: 7 becomes about 0.717 and -7 about -0.717. The last row shows that several turns come off
// at once.
INSTANTIATE_TEST_SUITE_P(Table, NormalizedAngles,
                         ::testing::Values(AngleCase{"FullTurnUnchanged", 2 * kPi, 2 * kPi},
                                           AngleCase{"NegativeFullTurnUnchanged", -2 * kPi, -2 * kPi},
                                           AngleCase{"Inside", 1.25, 1.25},
                                           AngleCase{"Seven", 7.0, 7.0 - 2 * kPi},
                                           AngleCase{"MinusSeven", -7.0, -(7.0 - 2 * kPi)},
                                           AngleCase{"ThreeTurnsAndABit", 6 * kPi + 0.001, 0.001}),
                         [](const ::testing::TestParamInfo<AngleCase>& info) { return info.param.name; });

// The angle counts from the base, so 0.5 with base 1 gives 1.5, and the flag turns the direction
// round, so 0.5 becomes 2 pi - 0.5. Negative results move up by a turn. Unlike
// NormalizeAngleInRadians, a full turn becomes 0 here.
TEST(DrawingAngles, FromTheBaseAndTheDirection)
{
  EXPECT_NEAR(vqUtility::getAngleOf(0.5, true, 0), 2 * kPi - 0.5, 1e-12);
  EXPECT_NEAR(vqUtility::getAngleOf(-0.1, false, 0), 2 * kPi - 0.1, 1e-12);
  EXPECT_NEAR(vqUtility::getAngleOf(0.5, false, 1), 1.5, 1e-12);
  EXPECT_NEAR(vqUtility::getAngleOf(2 * kPi, false, 0), 0, 1e-12) << "a full turn is no turn";
  EXPECT_EQ(vqUtility::getAngleOf(1.0, nullptr), 0.0);
}

TEST(LanguageFolders, ByIdUnknownIdsAreEnglish)
{
  const QString sep = QDir::separator();
  struct {
    int id;
    QString fragment;
  } const cases[] = {
    {1, sep + "german" + sep},
    {2, sep + "english" + sep},
    {8, sep + "chinese" + sep + "traditional" + sep},
    {9, sep + "chinese" + sep + "simplified" + sep},
    {20, sep + "czech" + sep},
    {21, sep + "english" + sep},
    {-3, sep + "english" + sep},
  };
  for (auto const& c : cases) {
    // GetLanguage takes a pointer to a changeable int, and the cases are const, so it gets a copy.
    int id = c.id;
    EXPECT_EQ(vqUtility::GetLanguage(&id).toQString(), c.fragment) << c.id;
  }
}

TEST(DictionaryNames, ElevenCharactersAreRefused)
{
  // One name for each refused character, placed at the start, in the middle or at the end.
  for (const char* bad : {"a|b", "a*", "a\\b", "a:b", "a;b", "<a", "a>", "a?", "a\"b", "a,b", "a=b"})
    EXPECT_FALSE(vqUtility::isValidDictionaryName(QString::fromUtf8(bad))) << bad;
  // The empty name passes as well, and so does a letter outside ASCII.
  for (const char* good : {"", "a-b", "Étage 2", "A.B", "x_y"})
    EXPECT_TRUE(vqUtility::isValidDictionaryName(QString::fromUtf8(good))) << good;
}

} // namespace

namespace {

// A Qt message handler is a plain function and can't carry state, so what it collects has to be
// global.
QStringList g_warnings;

void keepWarning(QtMsgType, QMessageLogContext const&, QString const& message) { g_warnings << message; }

} // namespace

// The four open options give their flags without a word; any other value
// is reported as an assertion of the module and opens as the default.
TEST(DocumentOpenOptions, FlagsOfTheFourOptionsAndAnAssertionForAnyOther)
{
  struct Case {
    int option;
    unsigned long flags;
    bool reported;
  };
  const Case cases[] = {{0, 0, false}, {1, 2, false}, {2, 0, false}, {3, 0, false}, {7, 0, true}, {-1, 0, true}};
  // Reports of assertions are switched on for this test, which waits for them, and ignored again
  // at its end.
  SetIgnoreAll(false);
  for (Case const& c : cases) {
    // Cleared for each option, or the report for 7 would still be there when -1 is checked.
    g_warnings.clear();
    // The handler is in place only around the one call and the previous one is put back before the
    // checks, so other messages go their usual way.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    const unsigned long flags = vqUtility::vqDocOpenOption2OpenFlags(vqDocumentOpenOption_e(c.option));
    qInstallMessageHandler(previous);
    EXPECT_EQ(flags, c.flags) << c.option;
    // Searches all collected messages for the text, so it doesn't matter what else the report
    // holds or how many messages it takes.
    EXPECT_EQ(g_warnings.join(QLatin1Char('\n')).contains(QStringLiteral("Wrong vqDocumentOpenOption_e value!")),
              c.reported)
      << c.option << ": " << g_warnings.join(QLatin1Char('\n')).toStdString();
  }
  SetIgnoreAll(true);
}
