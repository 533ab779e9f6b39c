// Selection sets of the language: ssget in its modes (with points, a list
// of points for fences and polygons, and an entity filter), sslength and
// ssname. Like the other drawing functions they reach the drawing only
// through the host C interface.
#include "CJxLispChains.h"
#include "CJxLispPrinter.h"
#include "JxLispArgs.h"
#include <CJxAPI.h>
#include <cwctype>
#include <vector>

namespace {

LVal picksetOf(const krt_name words)
{
  const std::int64_t w[2] = {words[0], words[1]};
  return LVal::pickset(w);
}

void picksetArg(CJxLispInterpreter& lisp, const LVal& v, krt_name out)
{
  if (!v.is(LType::Pickset))
    lisp.BadType(L"lselsetp", v);
  const LName* n = static_cast<const LName*>(v.obj());
  out[0] = n->words[0];
  out[1] = n->words[1];
}

std::wstring upper(std::wstring s)
{
  for (wchar_t& c : s)
    c = wchar_t(std::towupper(c));
  if (!s.empty() && s[0] == L'_')
    s.erase(0, 1);
  return s;
}

LVal ssgetFn(CJxLispInterpreter& lisp, LArgs& a)
{
  CJxAPI& api = lisp.RequireHost();
  int i = 0;
  std::wstring mode;
  bool hasMode = false;
  if (a.n > 0 && a[0].isString()) {
    mode = upper(a[0].asString());
    hasMode = true;
    i = 1;
  }
  double p1[3] = {0, 0, 0}, p2[3] = {0, 0, 0};
  const void* first = nullptr;
  const double* second = nullptr;
  JxResBufChain<krt_resbufW> contour(&api);
  if (hasMode && (mode == L"W" || mode == L"C")) {
    if (i < a.n && jxLispIsPoint(a[i], p1)) {
      first = p1;
      ++i;
      if (i < a.n && jxLispIsPoint(a[i], p2)) {
        second = p2;
        ++i;
      }
    }
  } else if (hasMode && (mode == L"F" || mode == L"WP" || mode == L"CP")) {
    if (i < a.n) {
      jxLispListArg(lisp, a[i]);
      std::vector<LVal> points;
      for (const LVal* p = &a[i]; p->isCons(); p = &p->cdr()) {
        double q[3];
        jxLispPoint(lisp, p->car(), q);
        points.push_back(p->car());
      }
      contour.append(CJxLispChains(lisp).ToValues(points.data(), int(points.size())));
      first = contour.head();
      ++i;
    }
  } else if (!hasMode && i < a.n && jxLispIsPoint(a[i], p1)) {
    first = p1;
    ++i;
  }
  JxResBufChain<krt_resbufW> filter(&api);
  if (i < a.n && !a[i].isNil())
    filter.append(CJxLispChains(lisp).ToEntityList(a[i]));
  krt_name out = {0, 0};
  if (api.krt_ssgetW(hasMode ? mode.c_str() : nullptr, first, second, filter.head(), out) != kRtNormal)
    return LVal();
  return picksetOf(out);
}

LVal sslengthFn(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name ss;
  picksetArg(lisp, a[0], ss);
  int length = 0;
  if (lisp.RequireHost().krt_sslength(ss, &length) != kRtNormal)
    return LVal();
  return LVal::integer(length);
}

LVal ssnameFn(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name ss;
  picksetArg(lisp, a[0], ss);
  const int index = jxLispFixnum(lisp, a[1]);
  krt_name out = {0, 0};
  if (lisp.RequireHost().krt_ssname(ss, index, out) != kRtNormal)
    return LVal();
  const std::int64_t w[2] = {out[0], out[1]};
  return LVal::ename(w);
}

} // namespace

void jxLispAddSelection(CJxLispInterpreter& lisp)
{
  lisp.DefSubr(L"SSGET", ssgetFn, 0, 4);
  lisp.DefSubr(L"SSLENGTH", sslengthFn, 1, 1);
  lisp.DefSubr(L"SSNAME", ssnameFn, 2, 2);
}
