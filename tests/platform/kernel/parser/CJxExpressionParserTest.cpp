// The parser base: splitting text into tokens, walking an input chain, and
// the parsers chained to a parser while its work waits for a prompt.
#include <CJxExpressionParser.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A parser that only splits; the command parser's way of splitting.
class SplittingParser : public CJxExpressionParser {
public:
  explicit SplittingParser(const OdResBufPtr& input) : CJxExpressionParser(nullptr, input) {}
  void ProcessToken(const OdResBufPtr&, OdResBufPtr&) override {}
  CJxString ParseString(const CJxString& text, OdResBufPtr& token) override
  {
    CJxString rest = text;
    const CJxString taken =
      ExtractToken(rest, IsWhiteSpaceIgnored(), IsMacroSymbolsIgnored(), IsDoubleQuotesIgnored(), true, IsLISPIgnored());
    token = OdResBuf::newRb(5005, taken.toOdString());
    return taken;
  }
};

std::vector<std::wstring> split(const wchar_t* text, bool ignoreWhiteSpace, bool ignoreMacroSymbols)
{
  CJxString rest(text);
  std::vector<std::wstring> tokens;
  while (!rest.empty()) {
    const size_t before = rest.length();
    tokens.push_back(CJxExpressionParser::ExtractToken(rest, ignoreWhiteSpace, ignoreMacroSymbols, false, true, false).str());
    if (rest.length() >= before)
      break;
  }
  return tokens;
}

struct SplitCase {
  const wchar_t* text;
  bool ignoreWhiteSpace;
  bool ignoreMacroSymbols;
  std::vector<std::wstring> tokens;
};

// The case by its text, so that test names read.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << CJxString(c.text).utf8() << '"'; }

class ExtractTokenTable : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ExtractTokenTable, SplitsAsTyped)
{
  const SplitCase& c = GetParam();
  EXPECT_EQ(split(c.text, c.ignoreWhiteSpace, c.ignoreMacroSymbols), c.tokens);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExtractTokenTable, ::testing::Values(
  // Each blank or line feed ends one token and stays with it.
  SplitCase{L"LINE 0,0\n", false, true, {L"LINE ", L"0,0\n"}},
  SplitCase{L"\n", false, true, {L"\n"}},
  // Two blanks: the second is an Enter of its own.
  SplitCase{L"A  B", false, true, {L"A ", L" ", L"B"}},
  SplitCase{L"ZOOM", false, true, {L"ZOOM"}},
  // A LISP expression is one token, parentheses in strings and comments do not count.
  SplitCase{L"(setq a (list 1 2)) LINE", false, true, {L"(setq a (list 1 2)) ", L"LINE"}},
  SplitCase{L"(princ \"a)b\")\nX", false, true, {L"(princ \"a)b\")\n", L"X"}},
  SplitCase{L"(a ; ) comment\n b)", false, true, {L"(a ; ) comment\n b)"}},
  SplitCase{L"'(+ 1 2) x", false, true, {L"'(+ 1 2) ", L"x"}},
  SplitCase{L"(unclosed (x)", false, true, {L"(unclosed (x)"}},
  // Quoted text keeps its blanks, but not across a line feed.
  SplitCase{L"\"my file.dwg\" next", false, true, {L"\"my file.dwg\" ", L"next"}},
  SplitCase{L"\"abc\ndef", false, true, {L"\"abc\n", L"def"}},
  // At a prompt that takes blanks only the line feed ends the answer.
  SplitCase{L"hello world\nX", true, true, {L"hello world\n", L"X"}},
  // Macro symbols left as text by the command parser...
  SplitCase{L"^C^C_LINE ", false, true, {L"^C^C_LINE "}},
  // ...and split out by the macro parser.
  SplitCase{L"^C^C_LINE ", false, false, {L"^C", L"^C", L"_LINE "}},
  SplitCase{L"*^C^C_ZOOM;W", false, false, {L"*^C", L"^C", L"_ZOOM", L";", L"W"}},
  SplitCase{L"_MOVE \\\\", false, false, {L"_MOVE ", L"\\", L"\\"}}));

std::vector<std::wstring> tokensOf(CJxExpressionParser& parser)
{
  std::vector<std::wstring> tokens;
  OdResBufPtr token;
  while (parser.GetToken(token)) {
    if (token->restype() == 5005)
      tokens.push_back(token->getString().str());
    else
      tokens.push_back(L"<" + std::to_wstring(token->restype()) + L">");
  }
  return tokens;
}

OdResBufPtr chain(std::initializer_list<OdResBufPtr> items)
{
  OdResBufPtr head;
  OdResBuf* tail = nullptr;
  for (const OdResBufPtr& item : items) {
    if (tail)
      tail = tail->setNext(item.get());
    else {
      head = item;
      tail = head.get();
    }
  }
  return head;
}

OdResBufPtr text(const wchar_t* t) { return OdResBuf::newRb(1000, OdString(t)); }

TEST(ParserInput, TextItemsAreSplitOtherItemsAreTokensEndMarkersAreNot)
{
  SplittingParser parser(chain({text(L"LINE\n"), text(L"\n"), OdResBuf::newRb(5005, OdString(L"a b")),
                                OdResBuf::newRb(5009, OdGePoint3d(1, 2, 3)), OdResBuf::newRb(-5002),
                                text(L""), OdResBuf::newRb(5000)}));
  EXPECT_FALSE(parser.IsEmpty());
  EXPECT_EQ(tokensOf(parser), (std::vector<std::wstring>{L"LINE\n", L"\n", L"a b", L"<5009>", L"<-5002>", L""}));
  EXPECT_TRUE(parser.IsEmpty());
  EXPECT_EQ(parser.GetTokenCount(), 6u);
}

TEST(ParserInput, LISPExpressionOverSeveralLinesIsOneToken)
{
  SplittingParser parser(chain({text(L"(defun f ()\n"), text(L"  (princ))\n"), text(L"F\n")}));
  EXPECT_EQ(tokensOf(parser), (std::vector<std::wstring>{L"(defun f ()\n  (princ))\n", L"F\n"}));
}

TEST(ParserInput, TheRestOfTheInputCanBeTakenAndDropped)
{
  SplittingParser parser(chain({text(L"A B C"), OdResBuf::newRb(5005, OdString(L"D"))}));
  OdResBufPtr token;
  ASSERT_TRUE(parser.GetToken(token));
  OdResBufPtr rest = parser.GetBuffer();
  ASSERT_FALSE(rest.isNull());
  EXPECT_EQ(rest->restype(), 1000);
  EXPECT_EQ(rest->getString(), OdString(L"B C"));
  ASSERT_FALSE(rest->next().isNull());
  EXPECT_EQ(rest->next()->getString(), OdString(L"D"));
  parser.ClearBuffer();
  EXPECT_TRUE(parser.IsEmpty());
  EXPECT_FALSE(parser.GetToken(token));
}

// The work is asked before each line (text item) is begun, never inside a
// line nor before other items; when it ends the input there, the rest is
// dropped and the token is a cancel.
TEST(ParserInput, TheWorkCanEndTheInputBeforeALine)
{
  class Interrupted : public SplittingParser {
  public:
    using SplittingParser::SplittingParser;
    bool InterruptsBeforeText() override { return ++asked == endAt; }
    int asked = 0;
    int endAt = 0;
  };
  Interrupted parser(chain({text(L"LINE 0,0\n"), OdResBuf::newRb(5005, OdString(L"a")), text(L"1,1\n"),
                            text(L"\n"), text(L"CIRCLE\n")}));
  parser.endAt = 3;
  EXPECT_EQ(tokensOf(parser), (std::vector<std::wstring>{L"LINE ", L"0,0\n", L"a", L"1,1\n", L"<-5002>"}));
  EXPECT_EQ(parser.asked, 3);
  EXPECT_TRUE(parser.IsEmpty());
}

TEST(ParserChain, NewestChainedInputComesFirstThenOwnInput)
{
  SplittingParser parser(chain({text(L"own")}));
  auto* first = new SplittingParser(chain({text(L"one")}));
  auto* second = new SplittingParser(chain({text(L"two")}));
  parser.SetNextParser(first);
  parser.SetNextParser(second);
  parser.SetNextParser(second);   // once only
  EXPECT_EQ(parser.GetChainLength(), 2u);
  EXPECT_EQ(parser.GetLastParser(), second);
  EXPECT_EQ(tokensOf(parser), (std::vector<std::wstring>{L"two", L"one", L"own"}));
  EXPECT_TRUE(parser.IsEmpty());
  EXPECT_TRUE(parser.RemoveParser(second));
  EXPECT_FALSE(parser.RemoveParser(second));
  parser.PopLastParser();
  EXPECT_EQ(parser.GetLastParser(), nullptr);
}

TEST(ParserChain, ChainedInputCountsAsInputLeft)
{
  SplittingParser parser{OdResBufPtr()};
  EXPECT_TRUE(parser.IsEmpty());
  parser.SetNextParser(new SplittingParser(chain({text(L"x")})));
  EXPECT_FALSE(parser.IsEmpty());
}

TEST(StaticParser, IsForgottenWhenItsParserGoes)
{
  auto* parser = new SplittingParser(OdResBufPtr());
  CJxExpressionParser::SetStaticExpressionParser(parser);
  EXPECT_EQ(CJxExpressionParser::GetStaticExpressionParser(), parser);
  delete parser;
  EXPECT_EQ(CJxExpressionParser::GetStaticExpressionParser(), nullptr);
}

} // namespace
