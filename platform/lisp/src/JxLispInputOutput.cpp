// Output to the command line and to files, files themselves, and load.
#include "CJxLispPrinter.h"
#include "JxLispArgs.h"
#include "JxLispFiles.h"
#include "JxLispText.h"
#include <CJxAPI.h>
#include <cstdio>
#include <cwctype>
#include <sys/stat.h>

namespace {
LFile* fileArg(CJxLispInterpreter& lisp, const LVal& v)
{
  if (!v.is(LType::File))
    lisp.BadType(L"streamp", v);
  LFile* f = static_cast<LFile*>(v.obj());
  if (!f->file)
    lisp.Error(L"file is closed: " + CJxLispPrinter::prin1(v));
  return f;
}

// Text to the command line, or to the file given as the optional argument.
void out(CJxLispInterpreter& lisp, const std::wstring& text, const LVal& file)
{
  if (file.isNil()) {
    lisp.Write(text);
    return;
  }
  LFile* f = fileArg(lisp, file);
  const std::string bytes = jxLispToUtf8(text);
  std::fwrite(bytes.data(), 1, bytes.size(), f->file);
}

LVal princFn(CJxLispInterpreter& lisp, LArgs& a)
{
  if (a.n == 0)
    return lisp.Void();
  out(lisp, CJxLispPrinter::princ(a[0]), a.opt(1));
  return a[0];
}

LVal prin1Fn(CJxLispInterpreter& lisp, LArgs& a)
{
  if (a.n == 0)
    return lisp.Void();
  out(lisp, CJxLispPrinter::prin1(a[0]), a.opt(1));
  return a[0];
}

LVal printFn(CJxLispInterpreter& lisp, LArgs& a)
{
  if (a.n == 0)
    return lisp.Void();
  out(lisp, L"\n" + CJxLispPrinter::prin1(a[0]) + L" ", a.opt(1));
  return a[0];
}

LVal promptFn(CJxLispInterpreter& lisp, LArgs& a)
{
  lisp.Write(jxLispString(lisp, a[0]));
  return LVal();
}

LVal terpriFn(CJxLispInterpreter& lisp, LArgs&)
{
  lisp.Write(L"\n");
  return LVal();
}

LVal writeLineFn(CJxLispInterpreter& lisp, LArgs& a)
{
  out(lisp, jxLispString(lisp, a[0]) + L"\n", a.opt(1));
  return a[0];
}

LVal writeCharFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::int32_t c = jxLispFixnum(lisp, a[0]);
  if (c <= 0 || c > 0x10FFFF)
    lisp.BadValue(L"character code", a[0]);
  out(lisp, std::wstring(1, wchar_t(c)), a.opt(1));
  return a[0];
}

// One line of a file without its line end; nil at the end of the file. A
// line longer than kJxLispMaxLine bytes is an error (the file stays after
// the bytes read), so a file without line ends cannot eat the memory.
LVal readLineFn(CJxLispInterpreter& lisp, LArgs& a)
{
  if (a.n == 0 || a[0].isNil()) {
    // From the user, spaces allowed.
    wchar_t buf[2048] = {0};
    const int rc = lisp.RequireHost().krt_getstringW(1, L"", buf, 2048);
    if (rc == -5002)
      lisp.Cancelled();
    return rc == 5100 ? LVal::string(buf) : LVal();
  }
  LFile* f = fileArg(lisp, a[0]);
  std::string line;
  int c;
  bool any = false;
  while ((c = std::fgetc(f->file)) != EOF) {
    any = true;
    if (c == '\n')
      break;
    if (line.size() >= kJxLispMaxLine)
      lisp.Error(L"read-line: a line longer than " + std::to_wstring(kJxLispMaxLine) + L" bytes");
    line += char(c);
  }
  if (!any)
    return LVal();
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return LVal::string(jxLispFromUtf8(line));
}

LVal readCharFn(CJxLispInterpreter& lisp, LArgs& a)
{
  if (a.n == 0 || a[0].isNil())
    return LVal();
  LFile* f = fileArg(lisp, a[0]);
  const int c = std::fgetc(f->file);
  return c == EOF ? LVal() : LVal::integer(c);
}

LVal openFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& name = jxLispString(lisp, a[0]);
  std::wstring mode = jxLispString(lisp, a[1]);
  for (wchar_t& c : mode)
    c = wchar_t(std::towlower(wint_t(c)));
  if (mode != L"r" && mode != L"w" && mode != L"a")
    lisp.BadValue(L"file mode", a[1]);
  // Only regular files: a pipe or a device would block or never end, a
  // folder holds no text. A file that is not there (or not allowed) is nil.
  std::wstring refusal;
  std::FILE* f = jxLispOpenFile(name, char(mode[0]), refusal);
  if (!refusal.empty())
    lisp.Error(refusal);
  if (!f)
    return LVal();
  return LVal(new LFile(f, name));
}

LVal closeFn(CJxLispInterpreter& lisp, LArgs& a)
{
  LFile* f = fileArg(lisp, a[0]);
  std::fclose(f->file);
  f->file = nullptr;
  return LVal();
}

bool exists(const std::wstring& path)
{
  struct stat st;
  return ::stat(jxLispToUtf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool hasExtension(const std::wstring& path)
{
  const std::size_t slash = path.find_last_of(L'/');
  const std::size_t dot = path.find_last_of(L'.');
  return dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
}

} // namespace

std::wstring CJxLispInterpreter::FindLispFile(const std::wstring& name)
{
  std::vector<std::wstring> candidates{name};
  if (!hasExtension(name))
    candidates.push_back(name + L".lsp");
  for (const std::wstring& c : candidates)
    if (exists(c))
      return c;
  if (m_api) {
    for (const std::wstring& c : candidates) {
      wchar_t found[260] = {0};
      if (m_api->krt_findfileW(c.c_str(), found) == 5100 && found[0])
        return found;
    }
  }
  return std::wstring();
}

namespace {

LVal loadFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& name = jxLispString(lisp, a[0]);
  // Only regular files are found: a pipe or a device of that name is never
  // opened, and is named when there is no fallback value.
  const std::wstring path = lisp.FindLispFile(name);
  if (path.empty()) {
    if (a.n > 1)
      return a[1];
    const std::wstring refusal = jxLispNotARegularFile(name);
    lisp.Error(!refusal.empty() ? refusal : L"LOAD failed: " + CJxLispPrinter::prin1(a[0]));
  }
  return lisp.LoadFile(path);
}

LVal findfileFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& name = jxLispString(lisp, a[0]);
  if (exists(name))
    return LVal::string(name);
  if (CJxAPI* api = lisp.Host()) {
    wchar_t found[260] = {0};
    if (api->krt_findfileW(name.c_str(), found) == 5100 && found[0])
      return LVal::string(found);
  }
  return LVal();
}
} // namespace

LVal CJxLispInterpreter::LoadFile(const std::wstring& path)
{
  std::string bytes;
  if (!jxLispReadFile(path, bytes)) {
    const std::wstring refusal = jxLispNotARegularFile(path);
    Error(!refusal.empty() ? refusal : L"LOAD failed: " + CJxLispPrinter::prin1(LVal::string(path)));
  }
  const std::vector<LVal> forms = ReadAll(jxLispFromUtf8(bytes));
  LVal result;
  for (const LVal& form : forms)
    result = Eval(form);
  return result;
}

void jxLispAddInputOutput(CJxLispInterpreter& lisp)
{
  lisp.DefSubr(L"PRINC", princFn, 0, 2);
  lisp.DefSubr(L"PRIN1", prin1Fn, 0, 2);
  lisp.DefSubr(L"PRINT", printFn, 0, 2);
  lisp.DefSubr(L"PROMPT", promptFn, 1, 1);
  lisp.DefSubr(L"TERPRI", terpriFn, 0, 0);
  lisp.DefSubr(L"WRITE-LINE", writeLineFn, 1, 2);
  lisp.DefSubr(L"WRITE-CHAR", writeCharFn, 1, 2);
  lisp.DefSubr(L"READ-LINE", readLineFn, 0, 1);
  lisp.DefSubr(L"READ-CHAR", readCharFn, 0, 1);
  lisp.DefSubr(L"OPEN", openFn, 2, 2);
  lisp.DefSubr(L"CLOSE", closeFn, 1, 1);
  lisp.DefSubr(L"LOAD", loadFn, 1, 2);
  lisp.DefSubr(L"FINDFILE", findfileFn, 1, 1);
}
