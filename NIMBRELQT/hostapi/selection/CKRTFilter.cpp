// The selection filter's evaluator: groups, operators and the tests of one
// entity's values, read through a source into a working copy.
#include "CKRTFilter.h"
#include <OdDbDxfFiler.h>
#include <OdString.h>
#include <OdUtWcMatch.h>
#include <cstring>
#include <cwctype>

namespace {

// The top level has depth 1, so 999 groups may be nested; the next one fails with 42. This bounds
// the recursion of Check_Filter.
const int kMaxDepth = 1000;

std::wstring upper(std::wstring s)
{
  for (wchar_t& c : s)
    c = wchar_t(std::towupper(c));
  return s;
}

std::wstring textOf(const krt_resbufW* rb) { return rb && rb->resval.rstring ? rb->resval.rstring : L""; }

// The operator is searched for with a space on each side, so "<" is not found inside "<=". An
// empty text is refused first.
bool isRelational(const std::wstring& op)
{
  return !op.empty() && std::wcsstr(CKRTFilter::RelationalOperators(), (L" " + op + L" ").c_str()) != nullptr;
}

// Accepts a single operator such as ">=" or one per coordinate such as ">,>,*".
bool isOperator(const std::wstring& op)
{
  return isRelational(op) || CKRTFilter::Check_Tripple_Code(op, CKRTFilter::RelationalOperators());
}

// The group mode of a tag and whether it opens; -1 for no tag.
int tagMode(const std::wstring& tag, bool& opening)
{
  // The position in this list is the mode number that Solve_Mode and Check_Filter switch on: 0
  // AND, 1 OR, 2 XOR, 3 NOT. Reordering it would change what the groups mean.
  static const wchar_t* const names[] = {L"AND", L"OR", L"XOR", L"NOT"};
  for (int mode = 0; mode < 4; ++mode) {
    if (tag == std::wstring(L"<") + names[mode]) {
      opening = true;
      return mode;
    }
    if (tag == std::wstring(names[mode]) + L">") {
      opening = false;
      return mode;
    }
  }
  return -1;
}

// The kind of the code decides which member of resval is read, and only the matching field of the
// value is filled.
CKRTFilter::Value valueOf(const krt_resbufW* rb)
{
  CKRTFilter::Value v;
  switch (jxFilterKind(rb->restype)) {
  case JxFilterKind::Text:
    v.text = textOf(rb);
    break;
  case JxFilterKind::Point:
    std::memcpy(v.point, rb->resval.rpoint, sizeof v.point);
    break;
  case JxFilterKind::Real:
    v.real = rb->resval.rreal;
    break;
  case JxFilterKind::Integer:
    // A 32-bit integer keeps only its low 16 bits: 65537 becomes 1 and 65535 becomes -1. The
    // filter's item and the values of a ListSource both pass through here, so they are cut alike.
    v.integer = odDxfCodeType(rb->restype) == kDxfInt32 ? short(rb->resval.rlong & 0xFFFF) : rb->resval.rint;
    break;
  case JxFilterKind::Other:
    break;
  }
  return v;
}

// A real compared by one relational operator; an unknown operator passes.
bool compareReal(double e, double f, const std::wstring& op)
{
  // Equality is exact, with no tolerance. Having no operator means the same as "=".
  if (op.empty() || op == L"=")
    return e == f;
  if (op == L"*")
    return true;
  if (op == L"!=" || op == L"/=" || op == L"<>")
    return e != f;
  if (op == L"<")
    return e < f;
  if (op == L"<=" || op == L"=<")
    return e <= f;
  if (op == L">")
    return e > f;
  if (op == L">=" || op == L"=>")
    return e >= f;
  return true;
}

// The parts of a three-part operator; false when the text is none.
bool splitTriple(const std::wstring& text, std::wstring parts[3])
{
  const size_t a = text.find(L',');
  if (a == std::wstring::npos)
    return false;
  const size_t b = text.find(L',', a + 1);
  if (b == std::wstring::npos)
    return false;
  parts[0] = text.substr(0, a);
  parts[1] = text.substr(a + 1, b - a - 1);
  // Further commas stay in the third part, which then fails the operator lookup.
  parts[2] = text.substr(b + 1, 5);
  return true;
}

// A pattern of the kit's wildcard match read once per test: most filter
// texts are a plain word or a word and a trailing "*", which are compared
// here; every other pattern goes to the kit.
class TextPattern {
public:
  TextPattern(const wchar_t* pattern, bool ignoreCase) : m_pattern(pattern), m_ignoreCase(ignoreCase)
  {
    std::wstring word = pattern;
    // One trailing "*" is taken off and remembered. "LINE*" becomes the word LINE with prefix
    // matching, and "*" alone becomes an empty prefix that fits every text. "A**" still holds a
    // "*" after this and goes to the kit.
    m_prefix = !word.empty() && word.back() == L'*';
    if (m_prefix)
      word.pop_back();
    m_plain = word.find_first_of(L"#@.*?~[]`,") == std::wstring::npos;
    m_word = m_ignoreCase ? upper(word) : word;
  }
  bool Matches(const std::wstring& text) const
  {
    if (!m_plain)
      return odutWcMatch(OdString(text), m_pattern, m_ignoreCase);
    // A prefix needs a text at least as long as the word, a whole word one of equal length. The
    // loop below relies on this when it indexes the text.
    if (m_prefix ? text.size() < m_word.size() : text.size() != m_word.size())
      return false;
    for (size_t i = 0; i < m_word.size(); ++i) {
      wchar_t c = text[i];
      // The stored word is already in upper case, so only the text is folded here. ASCII letters
      // are folded directly; towupper is called only for the rest.
      if (m_ignoreCase)
        c = c < 128 ? (c >= L'a' && c <= L'z' ? wchar_t(c - 32) : c) : wchar_t(std::towupper(wint_t(c)));
      if (c != m_word[i])
        return false;
    }
    return true;
  }

private:
  OdString m_pattern;
  bool m_ignoreCase;
  bool m_prefix = false;
  bool m_plain = false;
  std::wstring m_word;
};

// The patterns of the filters evaluated last, read once for all the
// entities of a selection: found by their item and checked against its
// text, so a chain freed and another made at its address is read anew.
const TextPattern& patternOf(const krt_resbufW* item, const wchar_t* text, bool ignoreCase)
{
  struct Entry {
    const krt_resbufW* item;
    std::wstring text;
    bool ignoreCase;
    TextPattern pattern;
  };
  // Each thread has its own cache, so no lock is needed. The reference handed out lasts only until
  // the next call, which may grow or empty the vector.
  thread_local std::vector<Entry> cache;
  for (const Entry& e : cache)
    if (e.item == item && e.ignoreCase == ignoreCase && e.text == text)
      return e.pattern;
  // The 33rd pattern empties the cache before it is stored, so chains that are gone cannot pile
  // up.
  if (cache.size() >= 32)
    cache.clear();
  cache.push_back(Entry{item, text, ignoreCase, TextPattern(text, ignoreCase)});
  return cache.back().pattern;
}

// The values assumed for a code the entity's data does not list. With no 62 present, a filter item
// of 62 and 256 still passes. Any code not named here has no default, and its test fails.
bool defaultOf(short code, CKRTFilter::Value& v)
{
  switch (code) {
  case 8: v.text = L"0"; return true;
  case 6: v.text = L"BYLAYER"; return true;
  case 39: v.real = 0; return true;
  case 62: v.integer = 256; return true;
  case 210: v.point[0] = v.point[1] = 0; v.point[2] = 1; return true;
  }
  return false;
}

} // namespace

// This table steers the whole evaluator: it picks the member of resval to read and the comparison
// to use. A code moved to another kind would be read from the wrong member.
JxFilterKind jxFilterKind(int c)
{
  if ((c >= 0 && c <= 9) || (c >= 1000 && c <= 1005))
    return JxFilterKind::Text;
  if ((c >= 10 && c <= 19) || (c >= 210 && c <= 239) || (c >= 1010 && c <= 1013))
    return JxFilterKind::Point;
  if ((c >= 20 && c <= 59) || (c >= 120 && c <= 149))
    return JxFilterKind::Real;
  if ((c >= 60 && c <= 79) || (c >= 90 && c <= 99) || (c >= 160 && c <= 179) || (c >= 270 && c <= 289) ||
      (c >= 370 && c <= 389) || (c >= 400 && c <= 409) || (c >= 420 && c <= 427) || (c >= 440 && c <= 447) ||
      (c >= 450 && c <= 459) || (c >= 960 && c <= 979) || (c >= 1060 && c <= 1071))
    return JxFilterKind::Integer;
  return JxFilterKind::Other;
}

// The space before and after every operator is part of the format, because the lookups search for
// the operator with its spaces.
const wchar_t* CKRTFilter::RelationalOperators() { return L" * = != /= <> > < <= =< => >= & &= | ^= "; }
const wchar_t* CKRTFilter::GroupingTags() { return L" <AND AND> <OR OR> <XOR XOR> <NOT NOT> "; }

// A code may occur several times; every occurrence is returned, in list order.
void CKRTFilter::ListSource::Values(short code, std::vector<Value>& out)
{
  out.clear();
  for (const krt_resbufW* rb = m_list; rb; rb = rb->rbnext)
    if (rb->restype == code)
      out.push_back(valueOf(rb));
}

std::vector<std::wstring> CKRTFilter::ListSource::Applications()
{
  std::vector<std::wstring> names;
  bool inXData = false;
  for (const krt_resbufW* rb = m_list; rb; rb = rb->rbnext) {
    // Names count only after the -3 marker; a 1001 item ahead of it is skipped.
    if (rb->restype == -3)
      inXData = true;
    else if (inXData && rb->restype == 1001)
      names.push_back(textOf(rb));
  }
  return names;
}

bool CKRTFilter::Check_Tripple_Code(const std::wstring& text, const std::wstring& operators)
{
  std::wstring parts[3];
  if (!splitTriple(text, parts))
    return false;
  for (int i = 0; i < 3; ++i) {
    // The first two parts must have one or two characters. The third has no length test, but an
    // empty one fails below, since the list holds no two spaces in a row.
    if (i < 2 && (parts[i].empty() || parts[i].size() > 2))
      return false;
    if (operators.find(L" " + parts[i] + L" ") == std::wstring::npos)
      return false;
  }
  return true;
}

// Folds one more operand into a group's result; operands already counts it. For XOR the first
// operand replaces the start value and the second is compared with it: true and true give 1, then
// 0.
short CKRTFilter::Solve_Mode(short mode, short result, short value, short operands)
{
  switch (mode) {
  case 1: return short(result || value);
  case 2: return short(operands >= 2 ? (result != 0) != (value != 0) : value != 0);
  case 3: return short(!value);
  default: return short(result && value);
  }
}

// True when the entity passes; no filter passes everything. On a malformed filter the answer is
// false and error holds the reason, so callers can tell that from a plain mismatch.
bool CKRTFilter::Evaluate(const krt_resbufW* filter, Source& source, int& error)
{
  error = 0;
  if (!filter)
    return true;
  // The outermost evaluation of the thread keeps its storage for the next
  // (a selection tests every entity with one filter); one started from
  // inside it (a hook's) has its own.
  thread_local Working kept;
  thread_local int running = 0;
  Working own;
  struct Running {
    int& n;
    explicit Running(int& count) : n(count) { ++n; }
    ~Running() { --n; }
  } mark(running);
  // The count is 1 only for the outermost call. The guard lowers it again on every way out,
  // exceptions included.
  CKRTFilter evaluation(source, running == 1 ? kept : own);
  const krt_resbufW* item = filter;
  const short value = evaluation.Check_Filter(&item, 0, 1);
  error = evaluation.m_error;
  // The top level answers 0 for a pass, the reverse of what a nested group returns.
  return value == 0 && error == 0;
}

// Asks the source once per code and evaluation, then returns the same copy. A value masked by "&="
// or "^=" therefore stays masked for later tests of that code. Entries past m_used are left from
// earlier use and are refilled.
std::vector<CKRTFilter::Value>& CKRTFilter::working(short code)
{
  // Filters test few codes: a short list beats a tree here.
  for (size_t i = 0; i < m_used; ++i)
    if (m_working[i].first == code)
      return m_working[i].second;
  if (m_used == m_working.size())
    m_working.emplace_back();
  auto& entry = m_working[m_used++];
  entry.first = code;
  m_source.Values(code, entry.second);
  return entry.second;
}

// Evaluates one group, or the top level at depth 1, and leaves item on the last item it read. A
// nested group returns 1 for true and 0 for false, the top level 0 for a pass and 1 for a miss,
// and both return -1 on an error. Nothing is cut short once the result is settled: the walk must
// reach the closing tag and still finds errors further on.
short CKRTFilter::Check_Filter(const krt_resbufW** item, short mode, int depth)
{
  const short limit = mode == 2 ? 2 : mode == 3 ? 1 : 0x7FFF;
  // AND must start true and OR false, or the first operand could not decide the result. XOR and
  // NOT overwrite the start value.
  short value = (mode == 0 || mode == 2) ? 1 : 0;
  short operands = 0;
  std::wstring op;
  auto fail = [this](int error) -> short {
    m_error = error;
    return -1;
  };
  for (const krt_resbufW* rb = *item; rb; rb = rb->rbnext) {
    *item = rb;
    if (operands > limit)
      return fail(41);
    const short code = rb->restype;
    if (code < -6 || code > 1099)
      return fail(43);
    if (!op.empty() && !isOperator(op))
      op.clear();
    if (code == -4) {
      // Eight characters hold the longest operator, "<=,<=,<=", and every tag. Folding to upper
      // case lets "<and" open a group.
      const std::wstring text = upper(textOf(rb).substr(0, 8));
      if (isOperator(text)) {
        // The operator waits for the next item and is dropped after one use. Of two in a row the
        // later one counts.
        op = text;
        continue;
      }
      bool opening = false;
      const int tag = tagMode(text, opening);
      if (tag < 0)
        return fail(38);
      if (!opening) {
        // Only the closing tag of this group's own mode ends it; the top
        // level has none to close.
        if (depth > 1 && tag == mode) {
          if (operands > limit)
            return fail(41);
          return value;
        }
        // A closing tag of another mode, as in "<OR" closed by "AND>", or one at the top level is
        // an error.
        return fail(38);
      }
      if (!rb->rbnext)
        return fail(38);
      if (depth + 1 > kMaxDepth)
        return fail(42);
      const krt_resbufW* inner = rb->rbnext;
      const short nested = Check_Filter(&inner, short(tag), depth + 1);
      // The inner call has already set m_error, so its own code is kept.
      if (nested < 0)
        return -1;
      ++operands;
      if (operands > limit)
        return fail(41);
      value = Solve_Mode(mode, value, nested ? 1 : 0, operands);
      op.clear();
      rb = inner;  // the nested group's closing tag
      continue;
    }
    ++operands;
    if (operands > limit)
      return fail(41);
    const krt_resbufW* next = rb;
    const bool pass = test(code, rb, op, &next);
    if (m_error)
      return -1;
    value = Solve_Mode(mode, value, pass ? 1 : 0, operands);
    op.clear();
    // A -3 test uses up two items. Without this step its name pattern would be tested again as a
    // condition of its own.
    rb = next;
  }
  // The chain ended inside an open group.
  if (depth > 1)
    return fail(36);
  return value ? 0 : 1;
}

// Tests one filter item against all values the entity has for its code; one passing value is
// enough. With "!=" this means that values A and B pass a filter on A, through B.
bool CKRTFilter::test(short code, const krt_resbufW* item, const std::wstring& op, const krt_resbufW** next)
{
  if (code == -3) {
    // The application-name pattern follows the marker.
    const krt_resbufW* pattern = item->rbnext;
    if (!pattern)
      return false;
    *next = pattern;
    // Pattern and names are both raised to upper case, so application names match in any case.
    const OdString p(upper(textOf(pattern)).c_str());
    for (const std::wstring& name : m_source.Applications())
      if (odutWcMatch(OdString(upper(name).c_str()), p))
        return true;
    return false;
  }
  const JxFilterKind kind = jxFilterKind(code);
  const bool isText = kind == JxFilterKind::Text;
  const Value f = isText ? Value() : valueOf(item);
  const wchar_t* const fText = isText ? (item->resval.rstring ? item->resval.rstring : L"") : L"";
  std::vector<Value>& values = working(code);
  if (values.empty()) {
    Value d;
    if (!defaultOf(code, d))
      return false;
    switch (kind) {
    case JxFilterKind::Text: return d.text == fText;
    case JxFilterKind::Real: return f.real == d.real;
    case JxFilterKind::Integer: return f.integer == d.integer;
    case JxFilterKind::Point: return std::memcmp(f.point, d.point, sizeof f.point) == 0;
    default: return false;
    }
  }
  std::wstring parts[3];
  const bool triple = kind == JxFilterKind::Point && splitTriple(op, parts) &&
                      Check_Tripple_Code(op, RelationalOperators());
  // Texts other than 1 and 3 match without regard to case.
  const bool ignoreCase = code != 1 && code != 3;
  const TextPattern& pattern = patternOf(item, fText, ignoreCase);
  for (Value& e : values) {
    bool pass = false;
    switch (kind) {
    case JxFilterKind::Text: {
      if (op == L"*") {
        pass = true;
        break;
      }
      // Text knows only equal and not equal; a match is still computed for others such as "<", but
      // they pass.
      const bool match = pattern.Matches(e.text);
      if (op.empty() || op == L"=")
        pass = match;
      else if (op == L"!=" || op == L"/=" || op == L"<>")
        pass = !match;
      else
        pass = true;
      break;
    }
    case JxFilterKind::Real:
      pass = compareReal(e.real, f.real, op);
      break;
    case JxFilterKind::Integer:
      // Both pass when at least one bit is shared: 5 and 4 share bit 4, while 3 and 4 share none.
      if (op == L"&" || op == L"|") {
        pass = (e.integer & f.integer) != 0;
      } else if (op == L"&=" || op == L"^=") {
        pass = (e.integer & f.integer) != 0;
        // Only this evaluation's copy sees the masked value.
        e.integer = short(e.integer & f.integer);
      } else {
        pass = compareReal(e.integer, f.integer, op);
      }
      break;
    case JxFilterKind::Point:
      // Each coordinate has its own operator. With ">,>,*" the point (5,2,9) passes against
      // (1,1,0), as z is not compared.
      if (triple) {
        pass = true;
        for (int i = 0; i < 3; ++i)
          pass = pass && compareReal(e.point[i], f.point[i], parts[i]);
      } else if (op.empty() || op == L"=") {
        // Whole points are compared byte for byte, with no tolerance.
        pass = std::memcmp(e.point, f.point, sizeof e.point) == 0;
      } else if (op == L"!=" || op == L"/=" || op == L"<>") {
        pass = std::memcmp(e.point, f.point, sizeof e.point) != 0;
      } else if (op == L"*" || !isRelational(op) || op == L"&" || op == L"&=" || op == L"|" || op == L"^=") {
        pass = true;
      } else {
        // One operator must hold for all three coordinates: with ">" the point (5,2,0) fails
        // against (1,1,0) on z.
        pass = true;
        for (int i = 0; i < 3; ++i)
          pass = pass && compareReal(e.point[i], f.point[i], op);
      }
      break;
    // For a code of no known kind only presence counts, as a code without values has already
    // failed above.
    case JxFilterKind::Other:
      pass = true;
      break;
    }
    if (pass)
      return true;
  }
  return false;
}
