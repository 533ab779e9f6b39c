#pragma once
// Reads LISP text into values: integers, reals, strings, symbols (upper
// case), lists with dotted pairs, 'x as (QUOTE x), comments (";" to the end
// of the line and ";| ... |;"). A fault in the text raises
// CJxLispSyntaxError with the message a user sees after "; error: ".
#include "CJxLispValue.h"
#include <string>

struct CJxLispSyntaxError {
  std::wstring message;
};

class CJxLispReader {
public:
  // Lists nested deeper than this are refused as input.
  static const int kMaxDepth = 1000;

  CJxLispReader(CJxLispSymbolTable& symbols, const std::wstring& text);
  // The next value; false at the end of the text.
  bool next(LVal& out);
  // True when only blanks and comments are left.
  bool atEnd();

private:
  LVal readValue(int depth);
  LVal readList(int depth);
  LVal readString();
  LVal readAtom();
  void skipBlanks();
  wchar_t peek() const { return m_pos < m_text.size() ? m_text[m_pos] : 0; }
  bool more() const { return m_pos < m_text.size(); }

  CJxLispSymbolTable& m_symbols;
  const std::wstring& m_text;
  std::size_t m_pos = 0;
};

// Reads a number in LISP notation from a whole token; false when the token
// is not a number. Integers beyond 32 bits read as reals.
bool jxLispParseNumber(const std::wstring& token, LVal& out);
