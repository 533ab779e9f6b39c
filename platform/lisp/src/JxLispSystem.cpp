// Unit conversion, character classes, environment and configuration values,
// files, file names, folder listings and the registry store: each function
// one host call.
#include "JxLispArgs.h"
#include <CJxAPI.h>
#include <JxResBufCodes.h>
#include <cwchar>

namespace {
// Size, in wide characters, of each buffer the host writes a text into; the same number is passed
// to the host as its limit, so buffer and limit change together.
const int kValueSize = 4096;

// The unit names go to the host as they are; when it cannot convert between them the result is
// nil, not an error.
LVal cvunitFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const double value = jxLispNumber(lisp, a[0]);
  const std::wstring& from = jxLispString(lisp, a[1]);
  const std::wstring& to = jxLispString(lisp, a[2]);
  double out = 0;
  if (lisp.RequireHost().krt_cvunitW(value, from.c_str(), to.c_str(), &out) != kRtNormal)
    return LVal();
  return LVal::real(out);
}

typedef int (CJxAPI::*CharClass)(int);

// The host method is a template argument, so each instance is a plain function of its own that
// DefSubr can register without any captured state. The host's int comes back as an integer and is
// not turned into T or nil, which is why the character tests and the case conversions can share
// this body.
template <CharClass Class> LVal classFn(CJxLispInterpreter& lisp, LArgs& a)
{
  return LVal::integer((lisp.RequireHost().*Class)(jxLispFixnum(lisp, a[0])));
}

LVal getenvFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& name = jxLispString(lisp, a[0]);
  // The buffer is filled with zeros before the call, so the length can be found afterwards by
  // looking for the terminator.
  std::wstring out(kValueSize, L'\0');
  if (lisp.RequireHost().krt_getenvW(name.c_str(), nullptr, nullptr, kValueSize, &out[0]) != kRtNormal)
    return LVal();
  // Cuts the string at the terminator. Without this it would keep all 4096 characters: for a value
  // "abc" the length becomes 3.
  out.resize(std::wcslen(out.c_str()));
  return LVal::string(out);
}

LVal setenvFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& name = jxLispString(lisp, a[0]);
  const std::wstring& value = jxLispString(lisp, a[1]);
  if (lisp.RequireHost().krt_setenvW(name.c_str(), value.c_str()) != kRtNormal)
    return LVal();
  // Success hands back the value argument itself, so the caller can go on using it; setcfgFn
  // differs and answers with a truth value.
  return a[1];
}

LVal getcfgFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& key = jxLispString(lisp, a[0]);
  std::wstring out(kValueSize, L'\0');
  if (lisp.RequireHost().krt_getcfgW(key.c_str(), &out[0], kValueSize) != kRtNormal)
    return LVal();
  out.resize(std::wcslen(out.c_str()));
  return LVal::string(out);
}

LVal setcfgFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& key = jxLispString(lisp, a[0]);
  const std::wstring& value = jxLispString(lisp, a[1]);
  return lisp.Bool(lisp.RequireHost().krt_setcfgW(key.c_str(), value.c_str()) == kRtNormal);
}

// An optional text argument: null when absent or nil.
const wchar_t* optText(CJxLispInterpreter& lisp, LArgs& a, int i)
{
  // No copy is made for the caller: the pointer is meant for the host call it is passed to and
  // must not be kept after that. A nil in the middle lets a later optional argument still be
  // given.
  return a.n > i && !a[i].isNil() ? jxLispString(lisp, a[i]).c_str() : nullptr;
}

// The numbers and texts of a chain the host handed out, which is freed.
LVal takeList(CJxLispInterpreter& lisp, krt_resbufW* chain)
{
  // Items are added in chain order. One that is neither a short, a long nor a non-null string is
  // passed over without a trace, so the list can be shorter than the chain. A null chain adds
  // nothing.
  LListBuilder b;
  for (const krt_resbufW* p = chain; p; p = p->rbnext) {
    if (p->restype == kRtShort)
      b.add(LVal::integer(p->resval.rint));
    else if (p->restype == kRtLong)
      b.add(LVal::integer(p->resval.rlong));
    else if (p->restype == kRtString && p->resval.rstring)
      b.add(LVal::string(p->resval.rstring));
  }
  // The release comes after the loop because the loop follows rbnext and reads the strings inside
  // the chain. The function thus takes ownership: a caller must not use or free the chain
  // afterwards.
  lisp.RequireHost().krt_relrbW(chain);
  return b.take();
}

LVal fileDeleteFn(CJxLispInterpreter& lisp, LArgs& a)
{
  return lisp.Bool(lisp.RequireHost().krt_file_deleteW(jxLispString(lisp, a[0]).c_str()) == kRtNormal);
}

LVal fileDirectoryPFn(CJxLispInterpreter& lisp, LArgs& a)
{
  return lisp.Bool(lisp.RequireHost().krt_file_directory_pW(jxLispString(lisp, a[0]).c_str()) == kRtNormal);
}

LVal fileSizeFn(CJxLispInterpreter& lisp, LArgs& a)
{
  int size = 0;
  if (lisp.RequireHost().krt_file_sizeW(jxLispString(lisp, a[0]).c_str(), &size) != kRtNormal)
    return LVal();
  return LVal::integer(size);
}

LVal fileSystimeFn(CJxLispInterpreter& lisp, LArgs& a)
{
  // The host fills the eight numbers through separate pointers, and the list returns them in that
  // same order, so swapping two of the pointers would change the result's layout.
  int t[8] = {0};
  if (lisp.RequireHost().krt_file_systimeW(jxLispString(lisp, a[0]).c_str(), &t[0], &t[1], &t[2], &t[3], &t[4],
                                                &t[5], &t[6], &t[7]) != kRtNormal)
    return LVal();
  LListBuilder b;
  for (int v : t)
    b.add(LVal::integer(v));
  return b.take();
}

LVal fileRenameFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& from = jxLispString(lisp, a[0]);
  const std::wstring& to = jxLispString(lisp, a[1]);
  return lisp.Bool(lisp.RequireHost().krt_file_renameW(from.c_str(), to.c_str()) == kRtNormal);
}

// The size copied (for an append, the source's), or nil.
LVal fileCopyFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& from = jxLispString(lisp, a[0]);
  const std::wstring& to = jxLispString(lisp, a[1]);
  // An absent or nil third argument counts as 0; any other must be an integer and reaches the host
  // unchanged.
  const int append = a.n > 2 && !a[2].isNil() ? jxLispFixnum(lisp, a[2]) : 0;
  int size = 0;
  if (lisp.RequireHost().krt_file_copyW(from.c_str(), to.c_str(), append, &size) != kRtNormal)
    return LVal();
  return LVal::integer(size);
}

typedef int (CJxAPI::*NamePart)(const wchar_t*, wchar_t*, int);

// Works like classFn, with the host's splitting method as the template argument: the functions for
// the parts of a file name differ only in that method. A failed call gives nil.
template <NamePart Split> LVal namePartFn(CJxLispInterpreter& lisp, LArgs& a)
{
  std::wstring out(kValueSize, L'\0');
  if ((lisp.RequireHost().*Split)(jxLispString(lisp, a[0]).c_str(), &out[0], kValueSize) != kRtNormal)
    return LVal();
  out.resize(std::wcslen(out.c_str()));
  return LVal::string(out);
}

LVal mktempFn(CJxLispInterpreter& lisp, LArgs& a)
{
  std::wstring out(kValueSize, L'\0');
  // Each of the three texts may be absent or nil on its own and then reaches the host as null, so
  // the function can be called with no arguments at all.
  if (lisp.RequireHost().krt_filename_mktempW(optText(lisp, a, 0), optText(lisp, a, 1), optText(lisp, a, 2), &out[0],
                                              kValueSize) != kRtNormal)
    return LVal();
  out.resize(std::wcslen(out.c_str()));
  return LVal::string(out);
}

LVal directoryFilesFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const int mode = a.n > 2 && !a[2].isNil() ? jxLispFixnum(lisp, a[2]) : 0;
  // Starts as null so that takeList gets an empty chain when the host hands out no list. The
  // status is not looked at; the chain alone decides the result.
  krt_resbufW* list = nullptr;
  lisp.RequireHost().krt_directory_filesW(optText(lisp, a, 0), optText(lisp, a, 1), mode, &list);
  return takeList(lisp, list);
}

LVal registryWriteFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& key = jxLispString(lisp, a[0]);
  const std::wstring& name = jxLispString(lisp, a[1]);
  const std::wstring& value = jxLispString(lisp, a[2]);
  if (lisp.RequireHost().krt_registry_writeW(key.c_str(), name.c_str(), value.c_str()) != kRtNormal)
    return LVal();
  // As in setenvFn, success returns the value that was written and failure returns nil.
  return a[2];
}

LVal registryReadFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& key = jxLispString(lisp, a[0]);
  // The returned chain goes straight to takeList, which frees it. An absent or nil value name is
  // passed on as null.
  return takeList(lisp, lisp.RequireHost().krt_registry_readW(key.c_str(), optText(lisp, a, 1)));
}

LVal registryDescendentsFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& key = jxLispString(lisp, a[0]);
  return takeList(lisp, lisp.RequireHost().krt_registry_descendentsW(key.c_str(), 0));
}

LVal registryDeleteFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const std::wstring& key = jxLispString(lisp, a[0]);
  // The name is optional here too: the host gets null for it when only the key is given.
  return lisp.Bool(lisp.RequireHost().krt_registry_deleteW(key.c_str(), optText(lisp, a, 1)) == kRtNormal);
}
} // namespace

void jxLispAddSystem(CJxLispInterpreter& lisp)
{
  // The two numbers are the least and the most arguments. The functions read their required
  // arguments without looking at a.n and test it only for optional ones, so lowering a minimum
  // here needs a matching test in the function.
  lisp.DefSubr(L"CVUNIT", cvunitFn, 3, 3);
  lisp.DefSubr(L"ISALPHA", classFn<&CJxAPI::krt_isalpha>, 1, 1);
  lisp.DefSubr(L"ISUPPER", classFn<&CJxAPI::krt_isupper>, 1, 1);
  lisp.DefSubr(L"ISLOWER", classFn<&CJxAPI::krt_islower>, 1, 1);
  lisp.DefSubr(L"ISDIGIT", classFn<&CJxAPI::krt_isdigit>, 1, 1);
  lisp.DefSubr(L"ISXDIGIT", classFn<&CJxAPI::krt_isxdigit>, 1, 1);
  lisp.DefSubr(L"ISSPACE", classFn<&CJxAPI::krt_isspace>, 1, 1);
  lisp.DefSubr(L"ISPUNCT", classFn<&CJxAPI::krt_ispunct>, 1, 1);
  lisp.DefSubr(L"ISALNUM", classFn<&CJxAPI::krt_isalnum>, 1, 1);
  lisp.DefSubr(L"ISPRINT", classFn<&CJxAPI::krt_isprint>, 1, 1);
  lisp.DefSubr(L"ISGRAPH", classFn<&CJxAPI::krt_isgraph>, 1, 1);
  lisp.DefSubr(L"ISCNTRL", classFn<&CJxAPI::krt_iscntrl>, 1, 1);
  lisp.DefSubr(L"TOUPPER", classFn<&CJxAPI::krt_toupper>, 1, 1);
  lisp.DefSubr(L"TOLOWER", classFn<&CJxAPI::krt_tolower>, 1, 1);
  lisp.DefSubr(L"GETENV", getenvFn, 1, 1);
  lisp.DefSubr(L"SETENV", setenvFn, 2, 2);
  lisp.DefSubr(L"GETCFG", getcfgFn, 1, 1);
  lisp.DefSubr(L"SETCFG", setcfgFn, 2, 2);
  lisp.DefSubr(L"FILE_DELETE", fileDeleteFn, 1, 1);
  lisp.DefSubr(L"FILE_DIRECTORY_P", fileDirectoryPFn, 1, 1);
  lisp.DefSubr(L"FILE_SIZE", fileSizeFn, 1, 1);
  lisp.DefSubr(L"FILE_SYSTIME", fileSystimeFn, 1, 1);
  lisp.DefSubr(L"FILE_RENAME", fileRenameFn, 2, 2);
  lisp.DefSubr(L"FILE_COPY", fileCopyFn, 2, 3);
  lisp.DefSubr(L"FILENAME_DIRECTORY", namePartFn<&CJxAPI::krt_filename_directoryW>, 1, 1);
  lisp.DefSubr(L"FILENAME_BASE", namePartFn<&CJxAPI::krt_filename_baseW>, 1, 1);
  lisp.DefSubr(L"FILENAME_EXTENSION", namePartFn<&CJxAPI::krt_filename_extensionW>, 1, 1);
  lisp.DefSubr(L"FILENAME_MKTEMP", mktempFn, 0, 3);
  lisp.DefSubr(L"DIRECTORY_FILES", directoryFilesFn, 0, 3);
  lisp.DefSubr(L"REGISTRY_WRITE", registryWriteFn, 3, 3);
  lisp.DefSubr(L"REGISTRY_READ", registryReadFn, 1, 2);
  lisp.DefSubr(L"REGISTRY_DESCENDENTS", registryDescendentsFn, 1, 2);
  lisp.DefSubr(L"REGISTRY_DELETE", registryDeleteFn, 1, 2);
}
