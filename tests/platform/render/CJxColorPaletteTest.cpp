// Colour indices and the text a drawing shows: the palette's named
// entries, and the codes of single-line texts and notes reduced to what is
// shown.
#include <CJxColorPalette.h>
#include <CJxTextLayout.h>
#include <gtest/gtest.h>

namespace {

// Checks the static functions of CJxColorPalette and CJxTextLayout from tables, so no drawing or
// window is needed. Each parameterised fixture is an empty class that hands one table row, an
// input and its expected result, to a single comparison. Text goes in and is compared as QString
// built from UTF-8 literals, and line breaking gets its measuring function from the test instead
// of a font.
struct PaletteCase {
  int index;
  QRgb rgb;
};

// The plain TEST below can use the same suite name, because GoogleTest registers the parameterised
// runs as Indices/Palette.
class Palette : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(Palette, IndexGivesItsColour) { EXPECT_EQ(CJxColorPalette::IndexColor(GetParam().index), GetParam().rgb); }

INSTANTIATE_TEST_SUITE_P(Indices, Palette, ::testing::Values(
  PaletteCase{1, 0xFF0000}, PaletteCase{2, 0xFFFF00}, PaletteCase{3, 0x00FF00}, PaletteCase{4, 0x00FFFF},
  PaletteCase{5, 0x0000FF}, PaletteCase{6, 0xFF00FF}, PaletteCase{7, 0xFFFFFF}, PaletteCase{8, 0x808080},
  PaletteCase{9, 0xC0C0C0}, PaletteCase{10, 0xFF0000}, PaletteCase{11, 0xFF7F7F}, PaletteCase{12, 0xCC0000},
  PaletteCase{19, 0x4C2626}, PaletteCase{20, 0xFF3F00}, PaletteCase{21, 0xFF9F7F}, PaletteCase{30, 0xFF7F00},
  PaletteCase{50, 0xFFFF00}, PaletteCase{90, 0x00FF00}, PaletteCase{130, 0x00FFFF}, PaletteCase{170, 0x0000FF},
  PaletteCase{210, 0xFF00FF}, PaletteCase{250, 0x333333}, PaletteCase{255, 0xFFFFFF}));

TEST(Palette, ForegroundContrastsWithTheBackground)
{
  EXPECT_EQ(CJxColorPalette::Foreground(0x000000), 0xFFFFFFu);
  // A dark ground that is not pure black must still give white, so a mere comparison with black
  // would not pass.
  EXPECT_EQ(CJxColorPalette::Foreground(0x212830), 0xFFFFFFu);
  EXPECT_EQ(CJxColorPalette::Foreground(0xFFFFFF), 0x000000u);
}

struct TextCase {
  const char* in;
  const char* out;
};

class SingleLineText : public ::testing::TestWithParam<TextCase> {};

TEST_P(SingleLineText, ShowsItsCharacters)
{
  EXPECT_EQ(CJxTextLayout::DecodeText(QString::fromUtf8(GetParam().in)), QString::fromUtf8(GetParam().out));
}

// %%065 is a decimal character code, 65 being "A", and the %%u switches leave no character behind.
// A single % or a %% with nothing after it stays as typed.
INSTANTIATE_TEST_SUITE_P(Codes, SingleLineText, ::testing::Values(
  TextCase{"45%%d", "45\u00B0"}, TextCase{"%%p0.5", "\u00B10.5"}, TextCase{"%%c20", "\u230020"},
  TextCase{"%%uunder%%u", "under"}, TextCase{"100%%%", "100%"}, TextCase{"%%065", "A"},
  TextCase{"50%", "50%"}, TextCase{"%%", "%%"}));

class NoteText : public ::testing::TestWithParam<std::pair<const char*, QStringList>> {};

TEST_P(NoteText, ShowsItsParagraphs)
{
  EXPECT_EQ(CJxTextLayout::NoteParagraphs(QString::fromUtf8(GetParam().first)), GetParam().second);
}

// The stacked fraction \S1^2; becomes 1/2 and joins the digit before it with no blank, which gives
// 11/2. Codes that only format, such as \H2x; or \pxi-3,l3;, vanish up to their semicolon.
INSTANTIATE_TEST_SUITE_P(Codes, NoteText, ::testing::Values(
  std::make_pair("one\\Ptwo", QStringList{"one", "two"}),
  std::make_pair("{\\fArial|b1|i0;Bold} {\\H2x;big}", QStringList{"Bold big"}),
  std::make_pair("\\C1;red\\~text", QStringList{QString::fromUtf8("red\u00A0text")}),
  std::make_pair("1\\S1^2;\"", QStringList{"11/2\""}),
  std::make_pair("a\\\\b\\{c\\}", QStringList{"a\\b{c}"}),
  std::make_pair("\\A1;\\pxi-3,l3;list", QStringList{"list"}),
  std::make_pair("\\U+00B0C and %%d", QStringList{QString::fromUtf8("\u00B0C and \u00B0")}),
  std::make_pair("\\Lunder\\l line", QStringList{"under line"})));

TEST(NoteText, BreaksAtBlanksIntoLinesOfTheWidth)
{
  // Each character counts as one unit, so "aa bb" measures exactly 5 and still fits a width of 5.
  const auto measure = [](const QString& s) { return double(s.size()); };
  EXPECT_EQ(CJxTextLayout::BreakLines(QStringLiteral("aa bb cc dd"), 5, measure), (QStringList{"aa bb", "cc dd"}));
  // A word wider than the line is not split; it gets a line of its own.
  EXPECT_EQ(CJxTextLayout::BreakLines(QStringLiteral("averylongword x"), 5, measure), (QStringList{"averylongword", "x"}));
  // A width of 0 means no limit, so the text stays on one line.
  EXPECT_EQ(CJxTextLayout::BreakLines(QStringLiteral("aa bb cc"), 0, measure), (QStringList{"aa bb cc"}));
}

} // namespace
