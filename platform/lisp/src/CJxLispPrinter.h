#pragma once
// Writes LISP values as text: the readable form of prin1 (strings quoted
// with escapes) and the plain form of princ. Reals show six significant
// digits and always a decimal point: 3.5, 0.333333, 1.0e+06.
#include "CJxLispValue.h"
#include <string>

class CJxLispPrinter {
public:
  // Lists nested deeper than this print as "(...)" inside; deeper than
  // anything the reader accepts, so what was read prints whole.
  static const int kMaxDepth = 2000;

  static std::wstring prin1(const LVal& v) { return text(v, true); }
  static std::wstring princ(const LVal& v) { return text(v, false); }
  static std::wstring text(const LVal& v, bool readable);
  static std::wstring real(double v);
  // "<Entity name: 1a2b>" and "<Selection set: 3>".
  static std::wstring name(const LVal& v);

private:
  static void write(std::wstring& out, const LVal& v, bool readable, int depth);
  static void writeString(std::wstring& out, const std::wstring& s);
};
