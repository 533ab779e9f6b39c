// Initget and the prompt texts: the rich text of every builder and the
// messages of the Initget flags.
#include "InputTestSupport.h"
#include <CJxUtils.h>
#include <OdDbDatabase.h>
#include <gtest/gtest.h>

namespace {

// Fixture for the text builders. They return rich text, so the tests compare markup and entities
// along with the words.
class PromptText : public ::testing::Test, public PromptFixture {
protected:
  // Builds the expected default part of a prompt. The colour is asked for at run time, so the
  // tests do not depend on a particular one. The value goes in unescaped: a text with quotes or
  // angle brackets would have to be passed as entities.
  QString dflt(const char* value) const
  {
    return QStringLiteral("Default: <font color=\"") + CJxUtils::getKwdDefaultColor().toQString() +
           QStringLiteral("\"><b>") + QString::fromUtf8(value) + QStringLiteral("</b></font><br> ");
  }
};

TEST_F(PromptText, ValueBuilders)
{
  const int three = 3;
  // A null default leaves out the whole "Default:" part.
  EXPECT_EQ(io().GetPromptInt(CJxString(L"Number of rows"), nullptr).toQString(),
            QStringLiteral("\n<b>Number of rows&raquo;</b> "));
  EXPECT_EQ(io().GetPromptInt(CJxString(L"Number of rows"), &three).toQString(),
            QStringLiteral("\n") + dflt("3") + QStringLiteral("<b>Number of rows&raquo;</b> "));
  // The suffix goes in parentheses inside the bold title, before the closing mark.
  EXPECT_EQ(io().GetPromptInt(CJxString(L"Rows"), &three, CJxString(L"max 9")).toQString(),
            QStringLiteral("\n") + dflt("3") + QStringLiteral("<b>Rows (max 9)&raquo;</b> "));
  const CJxString empty;
  // An empty default string counts as no default, and the suffix is dropped along with it, so the
  // result equals the plain prompt.
  EXPECT_EQ(io().GetPromptString(CJxString(L"Name"), &empty, CJxString(L"suffix")), io().GetPrompt(CJxString(L"Name")));
  const double d = 2.5;
  EXPECT_EQ(io().GetPromptDist(CJxString(L"Length"), &d).toQString(),
            QStringLiteral("\n") + dflt("2.5000") + QStringLiteral("<b>Length&raquo;</b> "));
  // Switches lengths to architectural units, where 2.5 is written as 0'-2 1/2" instead of 2.5000.
  db()->setLUNITS(4);
  // The default is shown as text: its quote is written as an entity.
  EXPECT_TRUE(io().GetPromptDist(CJxString(L"Length"), &d).toQString().contains(QStringLiteral("0'-2 1/2&quot;")));
  // Checked while the architectural units are still set: a plain real number ignores them and
  // keeps its decimals.
  EXPECT_TRUE(io().GetPromptReal(CJxString(L"Scale"), &d).toQString().contains(QStringLiteral("<b>2.5000</b>")));
  const OdGePoint3d p(1, 2, 3);
  // Back to decimal units, since the coordinates expected below are decimals.
  db()->setLUNITS(2);
  EXPECT_TRUE(io().GetPromptPoint(CJxString(L"Base"), &p).toQString().contains(QStringLiteral("1.0000,2.0000,3.0000")));
  const OdGePoint2d q(1, 2);
  // The overload for 2D points writes two coordinates; the closing tag in the expected text shows
  // that no z follows.
  EXPECT_TRUE(io().GetPromptPoint(CJxString(L"Base"), &q).toQString().contains(QStringLiteral("<b>1.0000,2.0000</b>")));
}

TEST_F(PromptText, OptionsLineFromTheKeywords)
{
  Keywords(0, L"Undo Close");
  const OdGePoint3d p(0, 0, 0);
  EXPECT_EQ(io().GetPrompt(CJxString(L"Next point")).toQString(),
            QStringLiteral("\nOptions: [Undo/Close] or<br><b>Next point&raquo;</b> "));
  // With a default present there are two spaces after "Options:", against one in the plain prompt
  // above.
  EXPECT_TRUE(io().GetPromptPoint(CJxString(L"Next point"), &p).toQString().contains(QStringLiteral("Options:  [Undo/Close] or<br>")));
  // The explanation is set apart from the prompt text and lands between the keyword list and "or".
  io().SetPromptExplanation(CJxString(L"(of the chain)"));
  EXPECT_TRUE(io().GetPrompt(CJxString(L"X")).toQString().contains(QStringLiteral("[Undo/Close] (of the chain) or")));
}

TEST_F(PromptText, KeywordBuilders)
{
  Keywords(0, L"Yes No");
  // The keyword prompt names the choices in words, "Yes or No", instead of the bracketed list, and
  // supplies its own question when it is given no text.
  EXPECT_EQ(io().GetPromptKeyword(nullptr, nullptr).toQString(),
            QStringLiteral("\nOptions: Yes or No<br><b>Specify option&raquo;</b> "));
  const CJxString yes(L"Yes"), prompt(L"Erase all");
  // When a text is given it moves to a "Confirm:" line, and the question below it is made from the
  // keywords. The default still comes first.
  EXPECT_EQ(io().GetPromptKeyword(prompt, &yes).toQString(),
            QStringLiteral("\n") + dflt("Yes") + QStringLiteral("Confirm: <b>Erase all</b><br><b>Specify Yes or No&raquo;</b> "));
}

// One way of writing angles, as AUNITS and AUPREC, with the text a full turn must have in it.
struct AngleDefault {
  int aunits;
  int auprec;
  const char* text;
};

class FullCircleDefault : public ::testing::TestWithParam<AngleDefault>, public PromptFixture {};

TEST_P(FullCircleDefault, IsWrittenInTheDrawingsUnits)
{
  db()->setAUNITS(OdInt16(GetParam().aunits));
  db()->setAUPREC(OdInt16(GetParam().auprec));
  // Two pi in radians. A formatter that reduces angles to less than one turn would write this as
  // zero, which is what the test guards against.
  const double full = 6.283185307179586;
  // The bold tags are part of the search, so the expected "360" cannot be met by "360d".
  EXPECT_TRUE(io().GetPromptAngle(CJxString(L"Angle"), &full, false).toQString().contains(
    QStringLiteral("<b>") + QString::fromUtf8(GetParam().text) + QStringLiteral("</b>")))
    << io().GetPromptAngle(CJxString(L"Angle"), &full, false).utf8();
}

// AUNITS 0 to 4 are decimal degrees, degrees with minutes and seconds, grads, radians and
// surveyor's units. The same full turn is thus 360, 360d, 400g and 6.2832r. Surveyor's units
// express a bearing and have no full turn, so the text is that of due east.
INSTANTIATE_TEST_SUITE_P(Units, FullCircleDefault, ::testing::Values(
  AngleDefault{0, 0, "360"}, AngleDefault{1, 0, "360d"}, AngleDefault{2, 0, "400g"},
  AngleDefault{3, 4, "6.2832r"}, AngleDefault{4, 0, "N 90d E"}));

TEST_F(PromptText, InitgetFormsAndWhatTheyEmpty)
{
  Keywords(128, L"Yes No");
  // The prompt and its explanation are set after the keywords, so that the next Initget has
  // something to empty.
  io().SetCurrentPrompt(CJxString(L"current"));
  io().SetPromptExplanation(CJxString(L"why"));
  // Given flags alone, Initget clears the keywords, the old flags and the explanation but keeps
  // the current prompt.
  io().Initget(0);
  EXPECT_TRUE(io().GetActiveGlobalKeywords().empty());
  EXPECT_EQ(io().InitgetFlags(), 0);
  EXPECT_TRUE(io().GetPromptExplanation().empty());
  EXPECT_EQ(io().GetCurrentPrompt(), CJxString(L"current"));
  // Given keyword lists as well, it also empties the current prompt. The global names come first
  // and the local ones second, as the check on "A" shows.
  io().Initget(3, {CJxString(L"_A")}, {CJxString(L"A")});
  EXPECT_TRUE(io().GetCurrentPrompt().empty());
  EXPECT_EQ(io().InitgetFlags(), 3);
  EXPECT_EQ(io().GetActiveLocalKeywords(), std::vector<CJxString>{CJxString(L"A")});
}

// `kind` is the number of an eCalledFunction value and is cast in the test; `text` must match the
// whole message, line breaks included.
struct ErrorCase {
  int kind;
  int flags;
  bool limcheck;
  const char* text;
};

class InitgetMessages : public ::testing::TestWithParam<ErrorCase>, public PromptFixture {};

TEST_P(InitgetMessages, ChosenByKindAndFlags)
{
  const ErrorCase& c = GetParam();
  db()->setLIMCHECK(c.limcheck);
  io().Initget(c.flags);
  EXPECT_EQ(io().GetInitGetErrorPrompt(CJxUserIOImpl::eCalledFunction(c.kind)).toQString(), QString::fromUtf8(c.text));
}

// Bit 2 asks for a nonzero value and bit 4 for a positive one; flags 6 join both in a single
// message. Kinds 5 and 6 report the limits, and kind 5 is also shown falling back to "ERROR!" when
// LIMCHECK is off. Kind 7 gives "ERROR!" although both the bits and the limits are set.
INSTANTIATE_TEST_SUITE_P(Table, InitgetMessages, ::testing::Values(
  ErrorCase{0, 6, false, "\nValue must be positive and nonzero."},
  ErrorCase{1, 6, false, "\nValue must be positive and nonzero."},
  ErrorCase{2, 2, false, "\nValue must be nonzero."},
  ErrorCase{1, 4, false, "\nValue must be positive."},
  ErrorCase{1, 0, false, "\nERROR!"},
  ErrorCase{3, 2, false, "\nValue must be nonzero."},
  ErrorCase{4, 4, false, "\nERROR!"},
  ErrorCase{5, 0, true, "\nOutside drawing boundaries\n"},
  ErrorCase{6, 0, true, "\nOutside drawing boundaries\n"},
  ErrorCase{5, 0, false, "\nERROR!"},
  ErrorCase{7, 6, true, "\nERROR!"}));

// Initget bits honoured by every prompt kind: each row gives one prompt one
// answer and says whether the prompt took it.
struct BitCase {
  const char* name;
  // Picks the call in the chain below and must be spelled as it is there.
  const char* prompt;
  int flags;
  const wchar_t* input;
  // -5002 here means the answer was refused and the script had nothing more to offer.
  int rc;
};

class InitgetBits : public ::testing::TestWithParam<BitCase>, public PromptFixture {};

TEST_P(InitgetBits, EveryPromptKind)
{
  const BitCase& c = GetParam();
  // Limits are on for all kinds, which the point and corner rows use: 1,1 is inside, 20,20 is
  // outside unless bit 8 is set.
  db()->setLIMCHECK(true);
  db()->setLIMMIN(OdGePoint2d(0, 0));
  db()->setLIMMAX(OdGePoint2d(10, 10));
  // Gives a bare number a direction from the origin, so that with bit 128 the corner's "3" comes
  // back as text although a distance could be measured.
  io().SetCursorPoint(OdGePoint3d(1, 0, 0));
  Keywords(c.flags, L"Yes");
  // What follows the answer ends the prompt if the answer was refused.
  Script(c.input);
  const std::string kind = c.prompt;
  const OdGePoint3d origin(0, 0, 0);
  OdGePoint3d p;
  double d;
  int i;
  CJxString s;
  // No row expects 0, so a misspelled prompt name, which makes no call, fails the comparison at
  // the end.
  int rc = 0;
  if (kind == "point")
    rc = io().GetPoint(CJxString(L"\nP: "), nullptr, &origin, &p, nullptr, CJxString(), false, nullptr, nullptr);
  else if (kind == "corner")
    rc = io().GetCorner(CJxString(L"\nC: "), nullptr, &origin, &p, nullptr, CJxString(), nullptr, nullptr);
  else if (kind == "dist")
    rc = io().GetDist(CJxString(L"\nD: "), nullptr, nullptr, &d, nullptr, nullptr, CJxString(), false, nullptr, nullptr);
  else if (kind == "real")
    rc = io().GetDouble(CJxString(L"\nR: "), nullptr, &d, nullptr, nullptr, CJxString(), nullptr);
  else if (kind == "int")
    rc = io().GetInt(CJxString(L"\nI: "), nullptr, &i, nullptr, nullptr, CJxString(), nullptr);
  else if (kind == "angle")
    rc = io().GetAngle(CJxString(L"\nA: "), nullptr, nullptr, &d, nullptr, nullptr, CJxString(), false, nullptr, nullptr);
  else if (kind == "keyword")
    rc = io().GetKeyword(CJxString(L"\nK: "), CJxString(), &s, nullptr, nullptr);
  EXPECT_EQ(rc, c.rc) << transcript().toStdString();
}

// Rows whose input starts with an empty line and that set bit 1 must refuse it and take the second
// answer. Free text under bit 128 returns -5005 from the value prompts, but the keyword prompt
// returns it as a normal result with 5100. Bit 4 refuses -1 for a distance, real or integer, while
// an angle of -30 is accepted under the same bit.
INSTANTIATE_TEST_SUITE_P(Table, InitgetBits, ::testing::Values(
  BitCase{"PointBit1", "point", 1, L"\n1,1\n", 5100},
  BitCase{"PointNoBit1", "point", 0, L"\n", -5005},
  BitCase{"PointBit8", "point", 8, L"20,20\n", 5100},
  BitCase{"PointLimits", "point", 0, L"20,20\n", -5002},
  BitCase{"PointBit128", "point", 128, L"free\n", -5005},
  BitCase{"PointNo128", "point", 0, L"free\n", -5002},
  BitCase{"CornerBit1", "corner", 1, L"\n1,1\n", 5100},
  BitCase{"CornerBit8", "corner", 8, L"20,20\n", 5100},
  BitCase{"CornerLimits", "corner", 0, L"20,20\n", -5002},
  BitCase{"CornerBit128Distance", "corner", 128, L"3\n", -5005},
  BitCase{"DistBit1", "dist", 1, L"\n2\n", 5100},
  BitCase{"DistBit2", "dist", 2, L"0\n", -5002},
  BitCase{"DistBit4", "dist", 4, L"-1\n", -5002},
  BitCase{"DistBit128", "dist", 128, L"free\n", -5005},
  BitCase{"RealBit1", "real", 1, L"\n2\n", 5100},
  BitCase{"RealBit2", "real", 2, L"0\n", -5002},
  BitCase{"RealBit4", "real", 4, L"-1\n", -5002},
  BitCase{"RealNoBits", "real", 0, L"-1\n", 5100},
  BitCase{"RealBit128", "real", 128, L"free\n", -5005},
  BitCase{"IntBit1", "int", 1, L"\n2\n", 5100},
  BitCase{"IntBit2", "int", 2, L"0\n", -5002},
  BitCase{"IntBit4", "int", 4, L"-1\n", -5002},
  BitCase{"IntBit128", "int", 128, L"free\n", -5005},
  BitCase{"AngleBit1", "angle", 1, L"\n30\n", 5100},
  BitCase{"AngleNoBit1", "angle", 0, L"\n", -5005},
  BitCase{"AngleBit128", "angle", 128, L"free\n", -5005},
  BitCase{"AngleIgnoresBit4", "angle", 4, L"-30\n", 5100},
  BitCase{"KeywordBit1", "keyword", 1, L"\ny\n", 5100},
  BitCase{"KeywordNoBit1", "keyword", 0, L"\n", -5005},
  BitCase{"KeywordBit128", "keyword", 128, L"free\n", 5100},
  BitCase{"KeywordNo128", "keyword", 0, L"free\n", -5002}),
  [](const ::testing::TestParamInfo<BitCase>& info) { return std::string(info.param.name); });
}
