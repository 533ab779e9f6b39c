// Wild-card matching of names: each pattern character against strings it
// must and must not match, alternatives, negation, escapes and case.
#include <OdUtWcMatch.h>
#include <gtest/gtest.h>

namespace {
// One row: the string, the pattern it is held against, whether case is ignored, and the expected
// answer.
struct Case {
  const wchar_t *string, *pattern;
  bool ignoreCase, matches;
};

// Most rows come in pairs, a match and a miss. "#" takes exactly one digit, so "APP#" misses
// "APP10". A leading "~" turns the whole pattern round, while inside brackets it turns only the
// set. The backquote makes the next character literal: "A`,B" is one pattern with a comma in it,
// not two alternatives.
const Case kCases[] = {
  {L"ABC", L"A*", false, true},
  {L"ABC", L"a*", false, false},
  {L"ABC", L"a*", true, true},
  {L"A", L"A*", false, true},
  {L"", L"*", false, true},
  {L"", L"?", false, false},
  {L"ABC", L"A?C", false, true},
  {L"AC", L"A?C", false, false},
  {L"A1", L"A#", false, true},
  {L"AB", L"A#", false, false},
  {L"AB", L"A@", false, true},
  {L"A1", L"A@", false, false},
  {L"A-", L"A.", false, true},
  {L"AB", L"A.", false, false},
  {L"A7", L"A.", false, false},
  {L"XBC", L"~A*", false, true},
  {L"ABC", L"~A*", false, false},
  {L"B", L"[ABC]", false, true},
  {L"D", L"[ABC]", false, false},
  {L"D", L"[~ABC]", false, true},
  {L"B", L"[~ABC]", false, false},
  {L"m", L"[a-z]", false, true},
  {L"M", L"[a-z]", false, false},
  {L"*", L"`*", false, true},
  {L"X", L"`*", false, false},
  {L"A,B", L"A`,B", false, true},
  {L"LINE", L"CIRCLE,LINE", false, true},
  {L"ARC", L"CIRCLE,LINE", false, false},
  {L"APP2", L"APP1,APP*", false, true},
  {L"APP10", L"APP#", false, false},
  {L"DASH-DOT", L"DASH-DOT", false, true},
};
} // namespace

TEST(WcMatch, EachPatternCharacterMatchesWhatItStandsFor)
{
  // A failed row does not stop the loop, so the message names the string, pattern and case rule to
  // tell rows apart.
  for (const Case& c : kCases)
    EXPECT_EQ(odutWcMatch(c.string, c.pattern, c.ignoreCase), c.matches)
      << "\"" << OdString(c.string).toUtf8() << "\" against \"" << OdString(c.pattern).toUtf8() << "\""
      << (c.ignoreCase ? " ignoring case" : "");
}
