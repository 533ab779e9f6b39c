// String functions: strcat, strlen, substr, strcase, itoa, atoi, atof,
// ascii, chr, read and the two to-string forms of the printer.
#include "CJxLispPrinter.h"
#include "CJxLispReader.h"
#include "JxLispArgs.h"
#include <cwchar>
#include <cwctype>

namespace {
// Without arguments the loop does not run and the result is an empty string.
LVal strcatFn(CJxLispInterpreter& lisp, LArgs& a)
{
  std::wstring s;
  for (int i = 0; i < a.n; ++i)
    s += jxLispString(lisp, a[i]);
  return LVal::string(std::move(s));
}

// Adds up the lengths of all the arguments: "ab" and "cde" give 5, and no argument gives 0.
LVal strlenFn(CJxLispInterpreter& lisp, LArgs& a)
{
  std::size_t n = 0;
  for (int i = 0; i < a.n; ++i)
    n += jxLispString(lisp, a[i]).size();
  return LVal::integer(std::int32_t(n));
}

// (substr s start [length]), start counted from 1.
LVal substrFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& s = jxLispString(lisp, a[0]);
  const std::int32_t start = jxLispFixnum(lisp, a[1]);
  if (start < 1)
    lisp.BadValue(L"positive", a[1]);
  // npos makes substr run to the end of the text, which is what an absent or nil length means.
  std::size_t count = std::wstring::npos;
  if (a.n > 2 && !a[2].isNil()) {
    const std::int32_t length = jxLispFixnum(lisp, a[2]);
    if (length < 0)
      lisp.BadValue(L"non-negative", a[2]);
    count = std::size_t(length);
  }
  // This test must come before substr, which throws std::out_of_range for a position beyond the
  // end. For "abc", start 3 gives "c" and start 4 gives an empty string.
  if (std::size_t(start) > s.size())
    return LVal::string(std::wstring());
  return LVal::string(s.substr(std::size_t(start) - 1, count));
}

LVal strcaseFn(CJxLispInterpreter& lisp, LArgs& a)
{
  std::wstring s = jxLispString(lisp, a[0]);
  const bool lower = a.n > 1 && !a[1].isNil();
  // One character maps to one character, so the length stays the same; which letters change
  // depends on the C locale.
  for (wchar_t& c : s)
    c = wchar_t(lower ? std::towlower(wint_t(c)) : std::towupper(wint_t(c)));
  return LVal::string(std::move(s));
}

LVal itoaFn(CJxLispInterpreter& lisp, LArgs& a) { return LVal::string(std::to_wstring(jxLispFixnum(lisp, a[0]))); }

LVal atoiFn(CJxLispInterpreter& lisp, LArgs& a)
{
  // wcstoll skips leading blanks and stops at the first character that is not part of the number:
  // "12abc" gives 12, and a text that begins with no number gives 0, not an error.
  const long long v = std::wcstoll(jxLispString(lisp, a[0]).c_str(), nullptr, 10);
  return LVal::integer(std::int32_t(v));
}

LVal atofFn(CJxLispInterpreter& lisp, LArgs& a) { return LVal::real(std::wcstod(jxLispString(lisp, a[0]).c_str(), nullptr)); }

LVal asciiFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& s = jxLispString(lisp, a[0]);
  // An empty text gives 0, the code for which chrFn returns an empty text.
  return LVal::integer(s.empty() ? 0 : std::int32_t(s[0]));
}

LVal chrFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::int32_t c = jxLispFixnum(lisp, a[0]);
  if (c < 0 || c > 0x10FFFF)
    lisp.BadValue(L"character code", a[0]);
  return LVal::string(c ? std::wstring(1, wchar_t(c)) : std::wstring());
}

LVal readFn(CJxLispInterpreter& lisp, LArgs& a)
{
  if (a.n == 0)
    return LVal();
  const std::wstring text = jxLispString(lisp, a[0]);
  LVal v;
  try {
    CJxLispReader reader(lisp.Symbols(), text);
    // next is called once, so at most one value is returned however long the text is; when it
    // reports none, the result is nil.
    if (!reader.next(v))
      return LVal();
  } catch (const CJxLispSyntaxError& e) {
    // Turns the reader's C++ exception into an error of the interpreter.
    lisp.Error(e.message);
  }
  return v;
}

LVal princToString(CJxLispInterpreter&, LArgs& a) { return LVal::string(CJxLispPrinter::princ(a[0])); }
LVal prin1ToString(CJxLispInterpreter&, LArgs& a) { return LVal::string(CJxLispPrinter::prin1(a[0])); }
} // namespace

void jxLispAddStrings(CJxLispInterpreter& lisp)
{
  lisp.DefSubr(L"STRCAT", strcatFn, 0, -1);
  lisp.DefSubr(L"STRLEN", strlenFn, 0, -1);
  lisp.DefSubr(L"SUBSTR", substrFn, 2, 3);
  lisp.DefSubr(L"STRCASE", strcaseFn, 1, 2);
  lisp.DefSubr(L"ITOA", itoaFn, 1, 1);
  lisp.DefSubr(L"ATOI", atoiFn, 1, 1);
  lisp.DefSubr(L"ATOF", atofFn, 1, 1);
  lisp.DefSubr(L"ASCII", asciiFn, 1, 1);
  lisp.DefSubr(L"CHR", chrFn, 1, 1);
  lisp.DefSubr(L"READ", readFn, 0, 1);
  lisp.DefSubr(L"VL-PRINC-TO-STRING", princToString, 1, 1);
  lisp.DefSubr(L"VL-PRIN1-TO-STRING", prin1ToString, 1, 1);
}
