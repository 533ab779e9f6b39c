// Selection filters evaluated against entity data lists, and the mode
// strings of ssget read as tokens into a method and a keyword mask.
#include "CKRTFilter.h"
#include "JxSSGetMode.h"
#include <gtest/gtest.h>
#include <deque>
#include <string>
#include <vector>

namespace {

// One item as a test writes it: a code and a text, a real, an integer or
// a point.
struct Item {
  short code;
  std::wstring text;
  double real = 0;
  int integer = 0;
  double point[3] = {0, 0, 0};
};

Item T(short code, const wchar_t* text) { return Item{code, text}; }
// The value has to suit the code's kind, since the other members keep their zeros: I(40, 5) would
// put 5 into integer, while Chain takes the real for code 40 and stores 0.
Item R(short code, double value) { Item i{code, L""}; i.real = value; return i; }
Item I(short code, int value) { Item i{code, L""}; i.integer = value; return i; }
Item P(short code, double x, double y, double z)
{
  Item i{code, L""};
  i.point[0] = x;
  i.point[1] = y;
  i.point[2] = z;
  return i;
}
Item Op(const wchar_t* text) { return T(-4, text); }

// A chain of result buffers built from items; it owns its texts.
class Chain {
public:
  Chain(std::initializer_list<Item> items)
  {
    for (const Item& item : items) {
      // Every item stores a text, used or not, so back() is the text of the item at hand. It must
      // be stored before its address is taken.
      m_texts.push_back(item.text);
      // Zeroed, so the last buffer's rbnext stays null and ends the chain.
      krt_resbufW rb{};
      rb.restype = item.code;
      const int c = item.code;
      // The codes -4, -3 and 1001 are texts whatever jxFilterKind says of them, so they are tested
      // first. Codes 90 to 99 take the long member and what is left the short one, which would cut
      // a larger integer.
      if (c == -4 || c == -3 || c == 1001 || jxFilterKind(c) == JxFilterKind::Text)
        rb.resval.rstring = &m_texts.back()[0];
      else if (jxFilterKind(c) == JxFilterKind::Point)
        for (int k = 0; k < 3; ++k)
          rb.resval.rpoint[k] = item.point[k];
      else if (jxFilterKind(c) == JxFilterKind::Real)
        rb.resval.rreal = item.real;
      else if (c >= 90 && c <= 99)
        rb.resval.rlong = item.integer;
      else
        rb.resval.rint = short(item.integer);
      m_items.push_back(rb);
    }
    for (size_t i = 0; i + 1 < m_items.size(); ++i)
      m_items[i].rbnext = &m_items[i + 1];
  }
  // Null for a chain without items. The buffers belong to the chain, which must outlive whoever
  // walks them.
  const krt_resbufW* head() const { return m_items.empty() ? nullptr : &m_items[0]; }

private:
  // A deque keeps its elements in place when more are added at the end, so each rstring stays good
  // while later items arrive. A vector would move the strings as it grows.
  std::deque<std::wstring> m_texts;
  std::deque<krt_resbufW> m_items;
};

// The outcome of a filter on an entity list: "pass", "fail" or "error N".
std::string outcome(const Chain& filter, const Chain& entity)
{
  CKRTFilter::ListSource source(entity.head());
  int error = 0;
  const bool pass = CKRTFilter::Evaluate(filter.head(), source, error);
  // An error is reported ahead of the result, and a filter that passes in spite of one gets its
  // own text, so it cannot match a row that expects a plain error.
  if (error)
    return (pass ? "pass with error " : "error ") + std::to_string(error);
  return pass ? "pass" : "fail";
}

struct FilterRow {
  const char* what;
  Chain filter;
  Chain entity;
  const char* expected;
};

} // namespace

TEST(SelectionFilter, RowsOfTestsOperatorsGroupsAndTheirErrors)
{
  // The rows below copy these two chains, and a copy's rbnext and rstring pointers still lead into
  // the original. The originals are therefore declared before the table and outlive it.
  const Chain line{T(0, L"LINE"), T(8, L"A"), I(62, 2), P(10, 2, 1, 7)};
  // It has neither a colour (62) nor a linetype (6), so the default rows show what a missing value
  // is compared as: 256 and BYLAYER, the latter with its case kept.
  const Chain noColour{T(0, L"CIRCLE"), T(8, L"B"), R(40, 5.0)};
  // Points are compared part by part with the entity's value on the left: for >,<,* with 1,2,0 the
  // line's 2,1,7 passes, as 2 > 1, 1 < 2 and * takes any z. For >=,<,* with 2,1,0 it fails on y,
  // as 1 < 1 is false. Two tests in a NOT or three in an XOR are error 41, though both groups may
  // be empty.
  const FilterRow rows[] = {
    {"empty AND group", {Op(L"<AND"), Op(L"AND>")}, line, "pass"},
    {"empty OR group", {Op(L"<OR"), Op(L"OR>")}, line, "fail"},
    {"empty NOT group", {Op(L"<NOT"), Op(L"NOT>")}, line, "fail"},
    {"empty XOR group", {Op(L"<XOR"), Op(L"XOR>")}, line, "pass"},
    {"type in upper case", {T(0, L"line")}, line, "pass"},
    {"type wildcard list", {T(0, L"ARC,L*")}, line, "pass"},
    {"text 1 keeps its case", {T(1, L"abc")}, {T(0, L"TEXT"), T(1, L"Abc")}, "fail"},
    {"text 1 exact", {T(1, L"Abc")}, {T(0, L"TEXT"), T(1, L"Abc")}, "pass"},
    {"colour default 256", {I(62, 256)}, noColour, "pass"},
    {"colour default is not 1", {I(62, 1)}, noColour, "fail"},
    {"linetype default", {T(6, L"BYLAYER")}, noColour, "pass"},
    {"linetype default as written", {T(6, L"bylayer")}, noColour, "fail"},
    {"radius >= 5.0 of 5.0", {Op(L">="), R(40, 5.0)}, noColour, "pass"},
    {"radius >= 5.0 of 4.9", {Op(L">="), R(40, 5.0)}, {T(0, L"CIRCLE"), R(40, 4.9)}, "fail"},
    {"three parts pass", {Op(L">,<,*"), P(10, 1, 2, 0)}, line, "pass"},
    {"three parts fail", {Op(L">,<,*"), P(10, 1, 2, 0)}, {T(0, L"POINT"), P(10, 0, 1, 7)}, "fail"},
    {"y part < is not <=", {Op(L">=,<,*"), P(10, 2, 1, 0)}, line, "fail"},
    {"z part =< is less or equal", {Op(L"<=,<=,=<"), P(10, 2, 1, 7)}, line, "pass"},
    {"bit test 1 of 3", {Op(L"&"), I(70, 1)}, {T(0, L"LWPOLYLINE"), I(70, 3)}, "pass"},
    {"bit test 1 of 0", {Op(L"&"), I(70, 1)}, {T(0, L"LWPOLYLINE"), I(70, 0)}, "fail"},
    {"XOR of layer A and colour 1", {Op(L"<XOR"), T(8, L"A"), I(62, 1), Op(L"XOR>")}, line, "pass"},
    {"XOR of both true", {Op(L"<XOR"), T(8, L"A"), I(62, 2), Op(L"XOR>")}, line, "fail"},
    {"XOR with three tests", {Op(L"<XOR"), T(8, L"A"), I(62, 1), T(0, L"LINE"), Op(L"XOR>")}, line, "error 41"},
    {"NOT with two tests", {Op(L"<NOT"), T(8, L"A"), I(62, 1), Op(L"NOT>")}, line, "error 41"},
    {"XOR of a test and a group",
     {Op(L"<XOR"), T(8, L"A"), Op(L"<AND"), I(62, 2), Op(L"AND>"), Op(L"XOR>")}, line, "fail"},
    {"lone <OR at the end", {T(0, L"LINE"), Op(L"<OR")}, line, "error 38"},
    {"unclosed OR", {Op(L"<OR"), T(8, L"A")}, line, "error 36"},
    {"AND> inside OR", {Op(L"<OR"), T(8, L"A"), Op(L"AND>")}, line, "error 38"},
    {"unknown operator text", {Op(L"<MAYBE"), T(8, L"A")}, line, "error 38"},
    {"group code out of range", {T(8, L"A"), I(1100, 1)}, line, "error 43"},
    {"any vertex passes",
     {Op(L">,>,*"), P(10, 5, 5, 0)}, {T(0, L"LWPOLYLINE"), P(10, 0, 0, 0), P(10, 6, 6, 0)}, "pass"},
    {"not equal colour", {Op(L"!="), I(62, 1)}, line, "pass"},
    {"extended data by application",
     {T(0, L"LINE"), T(-3, L""), T(1001, L"APP*")}, {T(0, L"LINE"), T(-3, L""), T(1001, L"APP1")}, "pass"},
    {"extended data missing", {T(-3, L""), T(1001, L"APP*")}, line, "fail"},
    {"NOT of a failing test", {Op(L"<NOT"), T(8, L"B"), Op(L"NOT>")}, line, "pass"},
  };
  for (const FilterRow& row : rows)
    EXPECT_EQ(outcome(row.filter, row.entity), row.expected) << row.what;
}

TEST(SelectionFilter, MaskingTestsWorkOnACopyAndLaterTestsSeeTheMaskedValue)
{
  // 70 & 1 leaves 1 for the later test of the same evaluation; the list
  // itself keeps 3, and the next evaluation sees 3 again.
  const Chain entity{T(0, L"LWPOLYLINE"), I(70, 3)};
  // 3 & 1 is 1, which passes the masking test and then equals the 1 of the second test. Without
  // the mask the second test would compare 3 with 1 and fail.
  const Chain masked{Op(L"&="), I(70, 1), I(70, 1)};
  EXPECT_EQ(outcome(masked, entity), "pass");
  EXPECT_EQ(entity.head()->rbnext->resval.rint, 3);
  EXPECT_EQ(outcome(Chain{I(70, 3)}, entity), "pass");
  // After a filter that failed with an error the next starts fresh.
  EXPECT_EQ(outcome(Chain{Op(L"<OR")}, entity), "error 38");
  EXPECT_EQ(outcome(Chain{T(0, L"LWPOLY*")}, entity), "pass");
}

TEST(SelectionFilter, NestingDeeperThanAThousandGroupsIsAnError)
{
  // 1001 opening brackets followed by as many closing ones, so the filter is well formed and depth
  // alone can make it fail.
  std::vector<krt_resbufW> items(2002);
  wchar_t open[] = L"<AND", close[] = L"AND>";
  for (size_t i = 0; i < items.size(); ++i) {
    items[i].restype = -4;
    items[i].resval.rstring = i < 1001 ? open : close;
    items[i].rbnext = i + 1 < items.size() ? &items[i + 1] : nullptr;
  }
  CKRTFilter::ListSource source(nullptr);
  int error = 0;
  EXPECT_FALSE(CKRTFilter::Evaluate(&items[0], source, error));
  EXPECT_EQ(error, 42);
  // 999 nested groups under the top level are fine.
  items[998].rbnext = &items[1003];
  EXPECT_TRUE(CKRTFilter::Evaluate(&items[0], source, error));
  // The variable still held 42 from the call before, so Evaluate has to clear it itself.
  EXPECT_EQ(error, 0);
}

TEST(SelectionFilter, ThreePartOperatorsAndTheCombiningStep)
{
  const std::wstring ops = CKRTFilter::RelationalOperators();
  EXPECT_TRUE(CKRTFilter::Check_Tripple_Code(L">,<,*", ops));
  EXPECT_TRUE(CKRTFilter::Check_Tripple_Code(L"<=,<=,=<", ops));
  EXPECT_FALSE(CKRTFilter::Check_Tripple_Code(L">,<", ops));
  EXPECT_FALSE(CKRTFilter::Check_Tripple_Code(L">,,*", ops));
  EXPECT_FALSE(CKRTFilter::Check_Tripple_Code(L"<AND", ops));
  // A shorter later part shows nothing of an earlier one.
  EXPECT_FALSE(CKRTFilter::Check_Tripple_Code(L">=,=,>x", ops));
  // The last argument matters to mode 2: the values 1 and 1 give 1 when it is 1 and 0 when it is
  // 2, like an exclusive or that takes its first operand as it is and combines from the second on.
  EXPECT_EQ(CKRTFilter::Solve_Mode(1, 0, 1, 1), 1);
  EXPECT_EQ(CKRTFilter::Solve_Mode(2, 1, 1, 1), 1);
  EXPECT_EQ(CKRTFilter::Solve_Mode(2, 1, 1, 2), 0);
  EXPECT_EQ(CKRTFilter::Solve_Mode(3, 0, 1, 1), 0);
  EXPECT_EQ(CKRTFilter::Solve_Mode(0, 1, 0, 1), 0);
}

// Apart from +B, the expected masks follow from two starting values. A mode with + starts at
// 0x53000 and adds the bits of its letters, one with - starts at 0x7F1FF and removes them: with A
// as 0x8, L as 0x2 and M as 0x4000, +A+M is 0x57008 and -A-L is 0x7F1F5.
TEST(SSGetMode, KeywordMasksOfTheModifiers)
{
  const struct {
    const char* mode;
    int mask;
  } rows[] = {
    {"", 0x7F1FF},     {"_+A+M", 0x57008}, {"-A-L", 0x7F1F5}, {"_-#", 0x7B0F5}, {"-B", 0x5F1EF},
    {"+#", 0x5B10A},   {"+L", 0x53002},    {"+P", 0x5B000},   {"+B", 0x7F1FF}, {"-M", 0x7B1FF},
  };
  for (const auto& row : rows) {
    const JxSSGetMode m = jxParseSSGetMode(QString::fromLatin1(row.mode));
    // "+B" restricts nothing, so it reads as the excluding form.
    EXPECT_EQ(m.KeywordMask(), row.mask) << row.mode;
  }
}

// The A of _+A and the L of _-L are modifiers, so neither mode has a method, while the X of -X
// still counts as one. CL is a method word and yet gives eSelectNothing, so method and kind are
// checked apart.
TEST(SSGetMode, TokensGiveTheMethodFlagsAndModifiersNotSubstrings)
{
  const struct {
    const char* mode;
    const char* method;
    bool single, prompts;
    CJxUserIO::_SelectMode kind;
  } rows[] = {
    {"_+A", "", false, false, CJxUserIO::eSelectAuto},
    {"_-L", "", false, false, CJxUserIO::eSelectAuto},
    {"cp", "CP", false, false, CJxUserIO::eSelectCrossingPolygon},
    {"_WP", "WP", false, false, CJxUserIO::eSelectWindowPolygon},
    {"_:S", "", true, false, CJxUserIO::eSelectAuto},
    {":$", "", false, true, CJxUserIO::eSelectAuto},
    {":$X", "X", false, true, CJxUserIO::eSelectAll},
    {"_:S:E+.", "", true, false, CJxUserIO::eSelectAuto},
    {"_X", "X", false, false, CJxUserIO::eSelectAll},
    {"CL", "CL", false, false, CJxUserIO::eSelectNothing},
    {"_L", "L", false, false, CJxUserIO::eSelectLast},
    {"P", "P", false, false, CJxUserIO::eSelectPrevious},
    {"I", "I", false, false, CJxUserIO::eSelectMain},
    {"_F", "F", false, false, CJxUserIO::eSelectFence},
    // What is no token is passed over: without a method word the
    // selection is interactive; of two method words the earlier in the
    // order of the methods decides.
    {"XC", "", false, false, CJxUserIO::eSelectAuto},
    {"_Q", "", false, false, CJxUserIO::eSelectAuto},
    {"_:R", "", false, false, CJxUserIO::eSelectAuto},
    {":CP", "CP", false, false, CJxUserIO::eSelectCrossingPolygon},
    {"-X", "X", false, false, CJxUserIO::eSelectAll},
    {"W C", "C", false, false, CJxUserIO::eSelectCrossing},
  };
  for (const auto& row : rows) {
    const JxSSGetMode m = jxParseSSGetMode(QString::fromLatin1(row.mode));
    EXPECT_EQ(m.method.toStdString(), row.method) << row.mode;
    EXPECT_EQ(m.single, row.single) << row.mode;
    EXPECT_EQ(m.promptsGiven, row.prompts) << row.mode;
    EXPECT_EQ(m.SelectMode(false), row.kind) << row.mode;
  }
  // Without a method a point picks there, unless the point carries prompts.
  EXPECT_EQ(jxParseSSGetMode(QString()).SelectMode(true), CJxUserIO::eSelectPoint);
  EXPECT_EQ(jxParseSSGetMode(QStringLiteral(":$")).SelectMode(true), CJxUserIO::eSelectAuto);
}
