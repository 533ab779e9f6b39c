/*
 * Matches a string against a wildcard pattern. The pattern is split at its commas into
 * alternatives, each is parsed into a list of elements, and the list is run against the whole
 * string, not a part of it. The first alternative that holds decides, and a leading "~" turns an
 * alternative round. The backquote takes away the special meaning of the next character, and both
 * the splitting and the parsing step have to honour it.
 */
#include "OdUtWcMatch.h"
#include <cwctype>
#include <vector>

namespace {

wchar_t fold(wchar_t c, bool ignoreCase) { return ignoreCase ? wchar_t(std::towupper(wint_t(c))) : c; }

// One element of a pattern: a literal, a class, or a run of any characters.
struct Element {
  // c is used by Literal only, negated and ranges by Set only. Any is the one kind that can stand
  // for no character or for several; the others take exactly one.
  enum Kind { Literal, Digit, Alpha, Other, Any, One, Set } kind = Literal;
  wchar_t c = 0;
  bool negated = false;
  std::vector<std::pair<wchar_t, wchar_t>> ranges;
};

// Splits the alternatives at unescaped commas outside brackets.
std::vector<std::wstring> alternatives(const std::wstring& p)
{
  // Starts with one empty entry, so an empty pattern is a single empty alternative, which matches
  // only the empty string.
  std::vector<std::wstring> out(1);
  bool inSet = false;
  for (size_t i = 0; i < p.size(); ++i) {
    const wchar_t c = p[i];
    if (c == L'`' && i + 1 < p.size()) {
      // The backquote is kept along with its character, because parse still needs it to tell a
      // literal "*" from the wildcard.
      out.back() += c;
      out.back() += p[++i];
      continue;
    }
    if (c == L'[')
      inSet = true;
    else if (c == L']')
      inSet = false;
    if (c == L',' && !inSet) {
      out.emplace_back();
      continue;
    }
    out.back() += c;
  }
  return out;
}

// Returns false for a bracket that is not closed; the elements gathered so far are then of no use.
bool parse(const std::wstring& p, std::vector<Element>& elements)
{
  for (size_t i = 0; i < p.size(); ++i) {
    Element e;
    const wchar_t c = p[i];
    switch (c) {
    case L'`':
      // A backquote at the very end has nothing to escape and stands for itself.
      if (i + 1 < p.size())
        e.c = p[++i];
      else
        e.c = c;
      break;
    case L'#': e.kind = Element::Digit; break;
    case L'@': e.kind = Element::Alpha; break;
    case L'.': e.kind = Element::Other; break;
    case L'*': e.kind = Element::Any; break;
    case L'?': e.kind = Element::One; break;
    case L'[': {
      e.kind = Element::Set;
      size_t j = i + 1;
      if (j < p.size() && p[j] == L'~') {
        e.negated = true;
        ++j;
      }
      bool closed = false;
      bool first = true;
      for (; j < p.size(); ++j) {
        wchar_t a = p[j];
        // A "]" directly after "[" or "[~" is a member of the set and does not close it, so "[]a]"
        // means "]" or "a".
        if (a == L']' && !first) {
          closed = true;
          break;
        }
        first = false;
        if (a == L'`' && j + 1 < p.size())
          a = p[++j];
        wchar_t b = a;
        // "[a-f]" is stored as the pair (a, f), a single character as a pair with itself. In
        // "[a-]" the hyphen is followed by the closing bracket, so it is an ordinary member.
        if (j + 2 < p.size() && p[j + 1] == L'-' && p[j + 2] != L']') {
          b = p[j + 2];
          j += 2;
        }
        e.ranges.emplace_back(a, b);
      }
      if (!closed)
        return false;
      // Leaves i on the closing bracket; the loop's own increment then steps past it.
      i = j;
      break;
    }
    default:
      e.c = c;
      break;
    }
    elements.push_back(e);
  }
  return true;
}

bool matchOne(const Element& e, wchar_t c, bool ignoreCase)
{
  switch (e.kind) {
  case Element::Literal: return fold(e.c, ignoreCase) == fold(c, ignoreCase);
  case Element::Digit: return std::iswdigit(wint_t(c)) != 0;
  case Element::Alpha: return std::iswalpha(wint_t(c)) != 0;
  case Element::Other: return !std::iswalnum(wint_t(c));
  case Element::One: return true;
  case Element::Set: {
    bool in = false;
    for (const auto& r : e.ranges) {
      // The character and both ends of the range are folded alike, so with ignoreCase "C" lies
      // within "[a-f]", compared as A to F.
      const wchar_t x = fold(c, ignoreCase);
      if (x >= fold(r.first, ignoreCase) && x <= fold(r.second, ignoreCase))
        in = true;
    }
    return in != e.negated;
  }
  case Element::Any: return true;
  }
  return false;
}

// Iterative matching with one point of return for the last "*".
bool matches(const std::vector<Element>& p, const std::wstring& s, bool ignoreCase)
{
  // starP is the place of the last "*" in the pattern, and starS is where the text after its
  // current run begins.
  size_t pi = 0, si = 0, starP = std::wstring::npos, starS = 0;
  while (si < s.size()) {
    // The wildcard first takes nothing; the branch further down lengthens its run when the rest
    // does not fit.
    if (pi < p.size() && p[pi].kind == Element::Any) {
      starP = pi++;
      starS = si;
    } else if (pi < p.size() && matchOne(p[pi], s[si], ignoreCase)) {
      ++pi;
      ++si;
    } else if (starP != std::wstring::npos) {
      // Gives the last "*" one more character and tries again behind it. For "*ab" on "aab", "b"
      // fails at index 1, so matching restarts with "a" at index 1 and succeeds. Earlier wildcards
      // need no return, since the last one can absorb whatever they could have taken.
      pi = starP + 1;
      si = ++starS;
    } else {
      return false;
    }
  }
  // The string is used up, so only wildcards that stand for nothing may be left in the pattern.
  while (pi < p.size() && p[pi].kind == Element::Any)
    ++pi;
  return pi == p.size();
}

} // namespace

bool odutWcMatch(const OdString& string, const OdString& pattern, bool ignoreCase)
{
  const std::wstring& s = string.str();
  for (std::wstring alt : alternatives(pattern.str())) {
    bool negated = false;
    // Only a "~" at the very start negates. Alone it negates the empty pattern and so matches any
    // string that is not empty.
    if (!alt.empty() && alt[0] == L'~') {
      negated = true;
      alt.erase(0, 1);
    }
    std::vector<Element> elements;
    // An alternative that cannot be parsed is passed over, even a negated one, and the others
    // still count.
    if (!parse(alt, elements))
      continue;
    // One alternative is enough: for "~A*,~B*" the string "Apple" fails the first but passes the
    // second, so the result is true.
    if (matches(elements, s, ignoreCase) != negated)
      return true;
  }
  return false;
}
