// Feeds arbitrary bytes to the LISP reader. Whatever it reads must print,
// and what was printed must read back to a value that prints the same; a
// refusal must be a syntax error with its message, never a crash.
#include "CJxLispPrinter.h"
#include "CJxLispReader.h"
#include "JxLispText.h"
#include <cstdio>
#include <cstdlib>

namespace {
void fault(const char* what, const std::wstring& text)
{
  std::fprintf(stderr, "%s: %s\n", what, jxLispToUtf8(text).c_str());
  std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
  const std::wstring text = jxLispFromUtf8(std::string(reinterpret_cast<const char*>(data), size));
  CJxLispSymbolTable symbols;
  try {
    CJxLispReader reader(symbols, text);
    LVal value;
    while (reader.next(value)) {
      const std::wstring printed = CJxLispPrinter::prin1(value);
      const std::wstring plain = CJxLispPrinter::princ(value);
      try {
        CJxLispReader again(symbols, printed);
        LVal back;
        if (!again.next(back))
          fault("a printed value reads as nothing", printed);
        if (CJxLispPrinter::prin1(back) != printed)
          fault("a printed value reads back differently", printed);
        if (!again.atEnd())
          fault("a printed value reads as more than one", printed);
      } catch (const CJxLispSyntaxError& e) {
        fault("a printed value does not read", printed + L" -- " + e.message);
      }
    }
  } catch (const CJxLispSyntaxError& e) {
    if (e.message.empty())
      fault("a syntax error without a message", text);
  }
  return 0;
}
