#include "OdDbDieselEngineEx.h"
#include <CJxDatabase.h>
#include <CJxSystemServices.h>
#include <CJxUtils.h>
#include <OdDbHostAppServices.h>
#include <OdError.h>
#include <OdSysVarDictionary.h>
#include <OdTimeStamp.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <algorithm>
#include <climits>

namespace {
const wchar_t kOverflow[] = L" $(++)";
const wchar_t kMalformed[] = L"$?";


// "%ld" of the value.
void appendNumber(OdDbDieselEngineEx::Text& out, long value)
{
  wchar_t digits[24];
  size_t n = 0;
  unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    digits[n++] = wchar_t(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (value < 0)
    out.Append(L'-');
  while (n)
    out.Append(digits[--n]);
}

// Upper case, plain letters without the locale's tables.
wchar_t upper(wchar_t c)
{
  if (c < 128)
    return c >= L'a' && c <= L'z' ? wchar_t(c - 32) : c;
  return wchar_t(std::towupper(c));
}

void appendUpper(OdDbDieselEngineEx::Text& out, const wchar_t* text, size_t length)
{
  for (size_t i = 0; i < length; ++i)
    out.Append(upper(text[i]));
}

bool equalNoCaseAt(const wchar_t* text, size_t length, size_t at, const wchar_t* code)
{
  const size_t n = std::wcslen(code);
  if (at + n > length)
    return false;
  for (size_t i = 0; i < n; ++i)
    if (upper(text[at + i]) != upper(code[i]))
      return false;
  return true;
}

bool contains(const wchar_t* text, size_t length, const wchar_t* code)
{
  const size_t n = std::wcslen(code);
  for (size_t i = 0; i + n <= length; ++i)
    if (std::wmemcmp(text + i, code, n) == 0)
      return true;
  return false;
}

// The call's mark for wrong arguments: " $(NAME,??) ".
void wrongArguments(OdDbDieselEngineEx::Text& out, const wchar_t* name, size_t length)
{
  out.Append(L" $(");
  appendUpper(out, name, length);
  out.Append(L",??) ");
}
} // namespace

// Text ---------------------------------------------------------------------

bool OdDbDieselEngineEx::Text::Append(wchar_t c)
{
  if (m_length >= m_capacity)
    return false;
  m_data[m_length++] = c;
  m_data[m_length] = 0;
  return true;
}

bool OdDbDieselEngineEx::Text::Append(const wchar_t* text, size_t length)
{
  bool all = true;
  if (length > m_capacity - m_length) {
    length = m_capacity - m_length;
    all = false;
  }
  std::wmemcpy(m_data + m_length, text, length);
  m_length += length;
  m_data[m_length] = 0;
  return all;
}

bool OdDbDieselEngineEx::Text::Append(const wchar_t* text) { return Append(text, std::wcslen(text)); }

// The engine ---------------------------------------------------------------

int OdDbDieselEngineEx::depth = 0;

const OdDbDieselEngineEx::Entry OdDbDieselEngineEx::mftab[27] = {
  {&OdDbDieselEngineEx::f_plus, L"+"},        {&OdDbDieselEngineEx::f_minus, L"-"},
  {&OdDbDieselEngineEx::f_times, L"*"},       {&OdDbDieselEngineEx::f_divide, L"/"},
  {&OdDbDieselEngineEx::f_numeq, L"="},       {&OdDbDieselEngineEx::f_numlt, L"<"},
  {&OdDbDieselEngineEx::f_numgt, L">"},       {&OdDbDieselEngineEx::f_numne, L"!="},
  {&OdDbDieselEngineEx::f_numle, L"<="},      {&OdDbDieselEngineEx::f_numge, L">="},
  {&OdDbDieselEngineEx::f_and, L"AND"},       {&OdDbDieselEngineEx::f_equal, L"EQ"},
  {&OdDbDieselEngineEx::f_eval, L"EVAL"},     {&OdDbDieselEngineEx::f_fix, L"FIX"},
  {&OdDbDieselEngineEx::f_if, L"IF"},         {&OdDbDieselEngineEx::f_index, L"INDEX"},
  {&OdDbDieselEngineEx::f_nth, L"NTH"},       {&OdDbDieselEngineEx::f_or, L"OR"},
  {&OdDbDieselEngineEx::f_strfill, L"STRFILL"}, {&OdDbDieselEngineEx::f_strlen, L"STRLEN"},
  {&OdDbDieselEngineEx::f_substr, L"SUBSTR"}, {&OdDbDieselEngineEx::f_upper, L"UPPER"},
  {&OdDbDieselEngineEx::f_xor, L"XOR"},       {&OdDbDieselEngineEx::f_edtime, L"EDTIME"},
  {&OdDbDieselEngineEx::f_getenv, L"GETENV"}, {&OdDbDieselEngineEx::f_time, L"TIME"},
  {&OdDbDieselEngineEx::f_getvar, L"GETVAR"},
};

OdDbDieselEngineEx::OdDbDieselEngineEx(CJxDatabase* database) : m_database(database)
{
  if (m_database)
    m_database->addRef();
}

OdDbDieselEngineEx::~OdDbDieselEngineEx()
{
  if (m_database && m_createdDatabase.isNull())
    m_database->release();
}

void OdDbDieselEngineEx::mledreal(double value, Text& out)
{
  // A whole number (menu labels count with them) is written as "%.12f"
  // trimmed would write it, without formatting a real.
  if (value == std::floor(value) && std::fabs(value) < 1e15 && !(value == 0 && std::signbit(value))) {
    char digits[24];
    long long whole = static_cast<long long>(value);
    const bool negative = whole < 0;
    unsigned long long rest = static_cast<unsigned long long>(whole);
    if (negative)
      rest = 0ULL - rest;
    int n = 0;
    do {
      digits[n++] = char('0' + rest % 10);
      rest /= 10;
    } while (rest);
    if (negative)
      out.Append(L'-');
    while (n > 0)
      out.Append(wchar_t(digits[--n]));
    return;
  }
  // The widest real "%.12f" writes fits: a double has at most 309 digits
  // before its point.
  char text[400];
  std::snprintf(text, sizeof text, "%.12f", value);
  size_t length = std::strlen(text);
  if (!std::strchr(text, 'E') && !std::strchr(text, 'e') && std::strchr(text, '.')) {
    while (length > 0 && text[length - 1] == '0' && text[length - 2] != '.')
      --length;
    if (length >= 3 && text[length - 2] == '.' && text[length - 1] == '0')
      length -= 2;
  }
  for (size_t i = 0; i < length; ++i)
    out.Append(wchar_t(text[i]));
}

int OdDbDieselEngineEx::copymode(const wchar_t* input, size_t length, size_t& position, Text& out)
{
  bool quoted = false;
  while (position < length) {
    if (out.Length() > kMaxWritten) {
      out.Append(kOverflow);
      position = length;
      return 2;
    }
    const wchar_t c = input[position];
    if (c == L'"') {
      if (quoted && position + 1 < length && input[position + 1] == L'"') {
        out.Append(L'"');
        position += 2;
      } else {
        quoted = !quoted;
        ++position;
      }
      continue;
    }
    if (!quoted && c == L'$' && position + 1 < length && input[position + 1] == L'(') {
      ++position;
      return 1;
    }
    out.Append(c);
    ++position;
  }
  if (out.Length() > kMaxWritten) {
    out.Append(kOverflow);
    return 2;
  }
  return quoted ? -1 : 0;
}

bool OdDbDieselEngineEx::macromode(const wchar_t* input, size_t length, size_t& position, Text& fields, Span* spans,
                                   int& count)
{
  // position is at the opening parenthesis; the fields are copied end to
  // end into one text, each span pointing at its own part of it.
  ++position;
  int nesting = 0;
  bool quoted = false;
  count = 1;
  size_t fieldStart = 0;
  auto closeField = [&]() {
    spans[count - 1].text = fields.Data() + fieldStart;
    spans[count - 1].length = fields.Length() - fieldStart;
  };
  while (position < length) {
    const wchar_t c = input[position++];
    if (c == L'"') {
      if (quoted && position < length && input[position] == L'"') {
        ++position;
        if (!fields.Append(L'"'))
          return false;
      } else {
        quoted = !quoted;
      }
    } else if (quoted) {
      if (!fields.Append(c))
        return false;
    } else if (c == L')' && nesting == 0) {
      closeField();
      return true;
    } else if (c == L',' && nesting == 0) {
      if (count == kMaxFields)
        return false;
      closeField();
      ++count;
      fieldStart = fields.Length();
    } else {
      if (c == L'(')
        ++nesting;
      else if (c == L')')
        --nesting;
      if (!fields.Append(c))
        return false;
    }
    if (fields.Length() > kMaxWritten)
      return false;
  }
  return false;
}

bool OdDbDieselEngineEx::macrovalue(const Span* spans, int count, Text& out)
{
  Buffer<kInnerLength> name;
  if (!evaluate(spans[0], name.text)) {
    out.Append(kMalformed);
    return false;
  }
  Buffer<kInnerLength> key;
  appendUpper(key.text, name.text.Data(), name.text.Length());
  const Entry* entry = nullptr;
  const size_t length = key.text.Length();
  static size_t lengths[27];
  if (!lengths[0])
    for (size_t i = 0; i < 27; ++i)
      lengths[i] = std::wcslen(mftab[i].name);
  for (size_t i = 0; i < 27; ++i)
    if (lengths[i] == length && std::wmemcmp(mftab[i].name, key.text.Data(), length) == 0) {
      entry = &mftab[i];
      break;
    }
  if (!entry) {
    out.Append(L" $(");
    out.Append(key.text.Data(), key.text.Length());
    out.Append(L")?? ");
    return false;
  }
  // Argument slots beyond the call's arguments hold empty texts.
  Span args[kMaxFields];
  for (int i = 1; i < count; ++i)
    args[i - 1] = spans[i];
  Buffer<kInnerLength> value;
  const int answer = (this->*(entry->function))(count - 1, args, value.text);
  if (answer == 0) {
    wrongArguments(out, key.text.Data(), key.text.Length());
    return false;
  }
  if (answer == 2) {
    out.Append(value.text.Data(), value.text.Length());
    return false;
  }
  if (out.Length() + value.text.Length() > kMaxWritten) {
    out.Append(kOverflow);
    return false;
  }
  out.Append(value.text.Data(), value.text.Length());
  return true;
}

int OdDbDieselEngineEx::diesel(const wchar_t* input, size_t length, Text& out)
{
  out.Clear();
  // Plain text (no call, no quote) within the bound is itself.
  if (length <= kMaxWritten && !std::wmemchr(input, L'$', length) && !std::wmemchr(input, L'"', length)) {
    out.Append(input, length);
    return 0;
  }
  size_t position = 0;
  for (;;) {
    const int copied = copymode(input, length, position, out);
    if (copied == 0 || copied == 2)
      return 0;
    if (copied < 0)
      return int(position > 0 ? position : 1);
    Buffer<kMaxWritten + 1> fields;
    Span spans[kMaxFields];
    int count = 0;
    if (!macromode(input, length, position, fields.text, spans, count)) {
      out.Append(kMalformed);
      return int(position > 0 ? position : 1);
    }
    if (!macrovalue(spans, count, out))
      return int(position > 0 ? position : 1);
  }
}

// Arguments ----------------------------------------------------------------

bool OdDbDieselEngineEx::readReal(const Span& span, double& value)
{
  Buffer<kInnerLength> text;
  if (!evaluate(span, text.text))
    return false;
  const wchar_t* begin = text.text.Data();
  wchar_t* end = nullptr;
  value = std::wcstod(begin, &end);
  return end != begin;
}

bool OdDbDieselEngineEx::readInt(const Span& span, long& value)
{
  Buffer<kInnerLength> text;
  if (!evaluate(span, text.text))
    return false;
  const wchar_t* begin = text.text.Data();
  wchar_t* end = nullptr;
  const long long read = std::wcstoll(begin, &end, 0);
  if (end == begin)
    return false;
  // Read as a C int is: wider values wrap.
  value = long(int(static_cast<unsigned int>(read)));
  return true;
}

int OdDbDieselEngineEx::arithmetic(int count, const Span* args, Text& out, wchar_t op)
{
  double result = (op == L'*' || op == L'/') ? 1.0 : 0.0;
  for (int i = 0; i < count; ++i) {
    double v = 0;
    if (!readReal(args[i], v))
      return 0;
    if (i == 0 && (op == L'-' || op == L'/')) {
      result = v;
      continue;
    }
    switch (op) {
    case L'+': result += v; break;
    case L'-': result -= v; break;
    case L'*': result *= v; break;
    default:
      // Division by zero has no value: the arguments are wrong.
      if (v == 0.0)
        return 0;
      result /= v;
    }
  }
  mledreal(result, out);
  return 1;
}

int OdDbDieselEngineEx::f_plus(int count, const Span* args, Text& out) { return arithmetic(count, args, out, L'+'); }
int OdDbDieselEngineEx::f_minus(int count, const Span* args, Text& out) { return arithmetic(count, args, out, L'-'); }
int OdDbDieselEngineEx::f_times(int count, const Span* args, Text& out) { return arithmetic(count, args, out, L'*'); }
int OdDbDieselEngineEx::f_divide(int count, const Span* args, Text& out) { return arithmetic(count, args, out, L'/'); }

int OdDbDieselEngineEx::compare(int count, const Span* args, Text& out, int kind)
{
  double a = 0, b = 0;
  if (count != 2 || !readReal(args[0], a) || !readReal(args[1], b))
    return 0;
  bool result = false;
  switch (kind) {
  case 0: result = std::fabs(a - b) < 1e-10; break;
  case 1: result = a < b; break;
  case 2: result = a > b; break;
  case 3: result = !(std::fabs(a - b) < 1e-10); break;
  case 4: result = a <= b; break;
  default: result = a >= b; break;
  }
  appendNumber(out, result ? 1 : 0);
  return 1;
}

int OdDbDieselEngineEx::f_numeq(int count, const Span* args, Text& out) { return compare(count, args, out, 0); }
int OdDbDieselEngineEx::f_numlt(int count, const Span* args, Text& out) { return compare(count, args, out, 1); }
int OdDbDieselEngineEx::f_numgt(int count, const Span* args, Text& out) { return compare(count, args, out, 2); }
int OdDbDieselEngineEx::f_numne(int count, const Span* args, Text& out) { return compare(count, args, out, 3); }
int OdDbDieselEngineEx::f_numle(int count, const Span* args, Text& out) { return compare(count, args, out, 4); }
int OdDbDieselEngineEx::f_numge(int count, const Span* args, Text& out) { return compare(count, args, out, 5); }

int OdDbDieselEngineEx::bitwise(int count, const Span* args, Text& out, int kind)
{
  long result = kind == 0 ? ~0L : 0L;
  if (kind == 0 && count == 0)
    result = 1;
  for (int i = 0; i < count; ++i) {
    long v = 0;
    if (!readInt(args[i], v))
      return 0;
    if (kind == 0)
      result &= v;
    else if (kind == 1)
      result |= v;
    else
      result ^= v;
  }
  appendNumber(out, long(int(result)));
  return 1;
}

int OdDbDieselEngineEx::f_and(int count, const Span* args, Text& out) { return bitwise(count, args, out, 0); }
int OdDbDieselEngineEx::f_or(int count, const Span* args, Text& out) { return bitwise(count, args, out, 1); }
int OdDbDieselEngineEx::f_xor(int count, const Span* args, Text& out) { return bitwise(count, args, out, 2); }

int OdDbDieselEngineEx::f_equal(int count, const Span* args, Text& out)
{
  if (count != 2)
    return 0;
  Buffer<kInnerLength> a, b;
  if (!evaluate(args[0], a.text) || !evaluate(args[1], b.text))
    return 0;
  const bool same = a.text.Length() == b.text.Length() && std::wmemcmp(a.text.Data(), b.text.Data(), a.text.Length()) == 0;
  appendNumber(out, same ? 1 : 0);
  return 1;
}

int OdDbDieselEngineEx::f_eval(int count, const Span* args, Text& out)
{
  if (count != 1 || depth >= kMaxEvalDepth)
    return 0;
  Buffer<kInnerLength> first;
  if (!evaluate(args[0], first.text))
    return 0;
  ++depth;
  const int status = diesel(first.text.Data(), first.text.Length(), out);
  --depth;
  return status == 0 ? 1 : 0;
}

int OdDbDieselEngineEx::f_fix(int count, const Span* args, Text& out)
{
  double v = 0;
  if (count != 1 || !readReal(args[0], v))
    return 0;
  // A value with no whole part in an int has no "%d" text.
  if (!std::isfinite(v) || v >= 2147483648.0 || v <= -2147483649.0)
    return 0;
  appendNumber(out, long(int(v)));
  return 1;
}

int OdDbDieselEngineEx::f_if(int count, const Span* args, Text& out)
{
  long condition = 0;
  if ((count != 2 && count != 3) || !readInt(args[0], condition))
    return 0;
  if (condition != 0)
    return evaluate(args[1], out) ? 1 : 0;
  if (count == 3)
    return evaluate(args[2], out) ? 1 : 0;
  return 1;
}

int OdDbDieselEngineEx::f_index(int count, const Span* args, Text& out)
{
  long n = 0;
  if (count != 2 || !readInt(args[0], n) || n < 0)
    return 0;
  Buffer<kInnerLength> list;
  if (!evaluate(args[1], list.text))
    return 0;
  const wchar_t* p = list.text.Data();
  const wchar_t* end = p + list.text.Length();
  for (long item = 0; p <= end; ++item) {
    const wchar_t* comma = std::find(p, end, L',');
    if (item == n) {
      out.Append(p, size_t(comma - p));
      return 1;
    }
    if (comma == end)
      break;
    p = comma + 1;
  }
  return 1;
}

int OdDbDieselEngineEx::f_nth(int count, const Span* args, Text& out)
{
  long n = 0;
  if (count < 2 || count > 9 || !readInt(args[0], n) || n < 0 || n >= count - 1)
    return 0;
  return evaluate(args[n + 1], out) ? 1 : 0;
}

int OdDbDieselEngineEx::f_strfill(int count, const Span* args, Text& out)
{
  long times = 0;
  if (count != 2 || !readInt(args[1], times))
    return 0;
  Buffer<kInnerLength> text;
  if (!evaluate(args[0], text.text))
    return 0;
  for (long i = 0; i < times; ++i) {
    if (out.Length() + text.text.Length() > kMaxWritten - 1) {
      out.Clear();
      out.Append(kOverflow);
      return 2;
    }
    out.Append(text.text.Data(), text.text.Length());
  }
  return 1;
}

int OdDbDieselEngineEx::f_strlen(int count, const Span* args, Text& out)
{
  Buffer<kInnerLength> text;
  if (count != 1 || !evaluate(args[0], text.text))
    return 0;
  appendNumber(out, long(text.text.Length()));
  return 1;
}

int OdDbDieselEngineEx::f_substr(int count, const Span* args, Text& out)
{
  if (count != 2 && count != 3)
    return 0;
  Buffer<kInnerLength> text;
  long start = 0, length = LONG_MAX;
  if (!evaluate(args[0], text.text) || !readInt(args[1], start) || (count == 3 && !readInt(args[2], length)))
    return 0;
  const long size = long(text.text.Length());
  if (start <= 0 || start > size || length <= 0)
    return 1;
  const long available = size - (start - 1);
  out.Append(text.text.Data() + (start - 1), size_t(length < available ? length : available));
  return 1;
}

int OdDbDieselEngineEx::f_upper(int count, const Span* args, Text& out)
{
  Buffer<kInnerLength> text;
  if (count != 1 || !evaluate(args[0], text.text))
    return 0;
  appendUpper(out, text.text.Data(), text.text.Length());
  return 1;
}

int OdDbDieselEngineEx::f_edtime(int count, const Span* args, Text& out)
{
  static const wchar_t* const months[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                          L"July",    L"August",   L"September", L"October", L"November", L"December"};
  static const wchar_t* const days[] = {L"Sunday", L"Monday", L"Tuesday", L"Wednesday", L"Thursday", L"Friday", L"Saturday"};
  double date = 0;
  if (count != 2 || !readReal(args[0], date))
    return 0;
  Buffer<kInnerLength> picture;
  if (!evaluate(args[1], picture.text))
    return 0;
  OdTimeStamp stamp;
  if (std::fabs(date) < 1e-10) {
    stamp.getUniversalTime();
  } else {
    // A Julian date outside the calendar has no picture.
    if (!std::isfinite(date) || date < 0 || date > 1e8)
      return 0;
    stamp.setJulianFraction(date);
  }
  stamp.universalToLocal();
  short month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, msec = 0;
  stamp.getDate(month, day, year);
  stamp.getTime(hour, minute, second, msec);
  const short clockHour = hour;
  const wchar_t* p = picture.text.Data();
  const size_t n = picture.text.Length();
  if (contains(p, n, L"AM/PM") || contains(p, n, L"A/P") || contains(p, n, L"am/pm") || contains(p, n, L"a/p")) {
    hour = short(hour % 12);
    if (hour == 0)
      hour = 12;
  }
  const int weekday = int((stamp.julianDay() + 1) % 7);
  auto two = [&out](int v) {
    wchar_t text[16];
    std::swprintf(text, 16, L"%02d", v);
    out.Append(text);
  };
  for (size_t i = 0; i < n;) {
    if (out.Length() > kMaxWritten) {
      out.Append(kOverflow);
      return 2;
    }
    if (equalNoCaseAt(p, n, i, L"MONTH")) {
      out.Append(months[(month + 11) % 12]);
      i += 5;
    } else if (equalNoCaseAt(p, n, i, L"MON")) {
      out.Append(months[(month + 11) % 12], 3);
      i += 3;
    } else if (equalNoCaseAt(p, n, i, L"DDDD")) {
      out.Append(days[weekday]);
      i += 4;
    } else if (equalNoCaseAt(p, n, i, L"DDD")) {
      out.Append(days[weekday], 3);
      i += 3;
    } else if (equalNoCaseAt(p, n, i, L"AM/PM")) {
      const wchar_t letter = clockHour < 12 ? L'A' : L'P';
      out.Append(std::iswlower(p[i]) ? wchar_t(std::towlower(letter)) : letter);
      out.Append(p[i + 1]);
      i += 5;
    } else if (equalNoCaseAt(p, n, i, L"A/P")) {
      const wchar_t letter = clockHour < 12 ? L'A' : L'P';
      out.Append(std::iswlower(p[i]) ? wchar_t(std::towlower(letter)) : letter);
      i += 3;
    } else if (equalNoCaseAt(p, n, i, L"YYYY")) {
      two(year);
      i += 4;
    } else if (equalNoCaseAt(p, n, i, L"DD")) {
      two(day);
      i += 2;
    } else if (equalNoCaseAt(p, n, i, L"HH")) {
      two(hour);
      i += 2;
    } else if (equalNoCaseAt(p, n, i, L"MM")) {
      two(minute);
      i += 2;
    } else if (equalNoCaseAt(p, n, i, L"MO")) {
      two(month);
      i += 2;
    } else if (equalNoCaseAt(p, n, i, L"SS")) {
      two(second);
      i += 2;
    } else if (equalNoCaseAt(p, n, i, L"YY")) {
      two(year % 100);
      i += 2;
    } else if (equalNoCaseAt(p, n, i, L"D")) {
      appendNumber(out, day);
      i += 1;
    } else if (equalNoCaseAt(p, n, i, L"H")) {
      appendNumber(out, hour);
      i += 1;
    } else if (equalNoCaseAt(p, n, i, L"M")) {
      appendNumber(out, month);
      i += 1;
    } else {
      out.Append(p[i]);
      i += 1;
    }
  }
  return 1;
}

int OdDbDieselEngineEx::guardedText(const CJxString& value, Text& out)
{
  if (value.length() >= kMaxWritten) {
    out.Append(kOverflow);
    return 2;
  }
  out.Append(value.str().c_str(), value.length());
  return 1;
}

int OdDbDieselEngineEx::f_getenv(int count, const Span* args, Text& out)
{
  Buffer<kInnerLength> name;
  if (count != 1 || !evaluate(args[0], name.text))
    return 0;
  const CJxString wanted(std::wstring(name.text.Data(), name.text.Length()));
  bool found = false;
  const CJxString value = CJxUtilsBase::getenv(wanted.toQString().toLocal8Bit().constData(), &found);
  return guardedText(value, out);
}

int OdDbDieselEngineEx::f_time(int count, const Span*, Text& out)
{
  if (count != 0)
    return 0;
  OdTimeStamp stamp(OdTimeStamp::kInitUniversalTime);
  const unsigned long long packed =
    (static_cast<unsigned long long>(stamp.julianDay()) << 32) | stamp.msecsPastMidnight();
  appendNumber(out, long(packed & 0xFFFFFFFFull));
  return 1;
}

CJxDatabase* OdDbDieselEngineEx::GetJxDatabase()
{
  if (m_database || m_triedDatabase)
    return m_database;
  m_triedDatabase = true;
  CJxSystemServices* services = GetJxSystemServices();
  OdDbHostAppServices* host = services ? services->GetHostAppServices() : nullptr;
  if (!host)
    return nullptr;
  try {
    m_createdDatabase = host->createDatabase(true, OdDb::MeasurementValue(0));
  } catch (const OdError&) {
    return nullptr;
  }
  m_database = dynamic_cast<CJxDatabase*>(m_createdDatabase.get());
  return m_database;
}

int OdDbDieselEngineEx::f_getvar(int count, const Span* args, Text& out)
{
  Buffer<kInnerLength> name;
  if (count != 1 || !evaluate(args[0], name.text))
    return 0;
  CJxDatabase* database = GetJxDatabase();
  if (!database)
    return 1;
  const wchar_t* begin = name.text.Data();
  const wchar_t* end = begin + name.text.Length();
  auto trimmed = [](wchar_t c) { return c == L' ' || c == L'"' || c == L'\''; };
  while (begin < end && trimmed(*begin))
    ++begin;
  while (end > begin && trimmed(end[-1]))
    --end;
  OdSysVarDictionary* dictionary = odSysVarDictionary();
  OdSysVarInfo* entry = dictionary ? dictionary->find(begin, size_t(end - begin)) : nullptr;
  if (!entry)
    return 0;
  OdResBufPtr value;
  try {
    value = entry->get(database);
  } catch (const OdError&) {
    value = OdResBufPtr();
  }
  if (value.isNull())
    return 0;
  if (OdSysVarMapTypeFn map = entry->mapTypeFn()) {
    try {
      map(database, value.get(), OdSysVarInfo::kToExternal);
    } catch (const OdError&) {
      return 0;
    }
  }
  // Whole numbers and texts are written here as the conversion writes them,
  // without its temporary strings: the status bar evaluates its text often.
  switch (value->restype()) {
  case 5003:
    appendNumber(out, value->getInt16());
    return 1;
  case 5010:
    appendNumber(out, value->getInt32());
    return 1;
  case 5005: {
    const OdString& string = value->getString();
    if (size_t(string.getLength()) >= kMaxWritten) {
      out.Append(kOverflow);
      return 2;
    }
    out.Append(string.c_str(), size_t(string.getLength()));
    return 1;
  }
  default:
    break;
  }
  CJxString text;
  if (!CJxUtils::ConvertToString(value, text, database->GetUnitsFormatter()))
    return 0;
  return guardedText(text, out);
}
