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

// The method word of a mode string: what is left once "_", the ":" flags
// and the "+"/"-" modifiers are taken out ("_:S+.W" gives "W").
std::wstring methodOf(const std::wstring& mode)
{
  std::wstring method;
  for (size_t i = 0; i < mode.size(); ++i) {
    const wchar_t c = wchar_t(std::towupper(mode[i]));
    if (c == L':' || c == L'+' || c == L'-')
      ++i;
    else if (c != L'_' && c != L' ')
      method += c;
  }
  return method;
}

LVal ssgetFn(CJxLispInterpreter& lisp, LArgs& a)
{
  CJxAPI& api = lisp.RequireHost();
  int i = 0;
  std::wstring mode, method;
  bool hasMode = false;
  if (a.n > 0 && a[0].isString()) {
    mode = a[0].asString();
    method = methodOf(mode);
    hasMode = true;
    i = 1;
  }
  double p1[3] = {0, 0, 0}, p2[3] = {0, 0, 0};
  const void* first = nullptr;
  const double* second = nullptr;
  JxResBufChain<krt_resbufW> contour(&api);
  if (hasMode && (method == L"W" || method == L"C")) {
    if (i < a.n && jxLispIsPoint(a[i], p1)) {
      first = p1;
      ++i;
      if (i < a.n && jxLispIsPoint(a[i], p2)) {
        second = p2;
        ++i;
      }
    }
  } else if (hasMode && (method == L"F" || method == L"WP" || method == L"CP")) {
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
  } else if ((!hasMode || method.empty()) && i < a.n && jxLispIsPoint(a[i], p1)) {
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

LVal listOf(const std::vector<LVal>& items)
{
  LVal list;
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    list = LVal::cons(*it, list);
  return list;
}

void enameArg(CJxLispInterpreter& lisp, const LVal& v, krt_name out)
{
  if (!v.is(LType::Ename))
    lisp.BadType(L"lentityp", v);
  const LName* n = static_cast<const LName*>(v.obj());
  out[0] = n->words[0];
  out[1] = n->words[1];
}

LVal enameOf(const krt_name words)
{
  const std::int64_t w[2] = {words[0], words[1]};
  return LVal::ename(w);
}

// (ssadd [ename [ss]]): the set with the entity added, a new set without one.
LVal ssaddFn(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name ent = {0, 0}, ss = {0, 0}, out = {0, 0};
  const bool hasEnt = a.n > 0 && !a[0].isNil();
  const bool hasSet = a.n > 1 && !a[1].isNil();
  if (hasEnt)
    enameArg(lisp, a[0], ent);
  if (hasSet)
    picksetArg(lisp, a[1], ss);
  if (lisp.RequireHost().krt_ssadd(hasEnt ? ent : nullptr, hasSet ? ss : nullptr, out) != kRtNormal)
    return LVal();
  return picksetOf(out);
}

// (ssdel ename ss): the set, without the entity; nil when it was no member.
LVal ssdelFn(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name ent, ss;
  enameArg(lisp, a[0], ent);
  picksetArg(lisp, a[1], ss);
  if (lisp.RequireHost().krt_ssdel(ent, ss) != kRtNormal)
    return LVal();
  return a[1];
}

// (ssmemb ename ss): the entity when it is a member, else nil.
LVal ssmembFn(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name ent, ss;
  enameArg(lisp, a[0], ent);
  picksetArg(lisp, a[1], ss);
  if (lisp.RequireHost().krt_ssmemb(ent, ss) != kRtNormal)
    return LVal();
  return a[0];
}

// (ssnamex ss [index]): how the member (every member without an index)
// was selected.
LVal ssnamexFn(CJxLispInterpreter& lisp, LArgs& a)
{
  CJxAPI& api = lisp.RequireHost();
  krt_name ss;
  picksetArg(lisp, a[0], ss);
  std::vector<LVal> items;
  int first = 0, last = 0;
  if (a.n > 1 && !a[1].isNil()) {
    first = last = jxLispFixnum(lisp, a[1]);
  } else {
    int length = 0;
    if (api.krt_sslength(ss, &length) != kRtNormal)
      return LVal();
    last = length - 1;
  }
  for (int i = first; i <= last; ++i) {
    krt_resbufW* out = nullptr;
    if (api.krt_ssnamexW(&out, ss, i, 0) != kRtNormal)
      return LVal();
    JxResBufChain<krt_resbufW> chain(&api);
    chain.append(out);
    items.push_back(CJxLispChains(lisp).FromValues(chain.head()));
  }
  return listOf(items);
}

// (sssetfirst gripped [picked]): the pick-first set becomes picked.
LVal sssetfirstFn(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name ss = {0, 0};
  const bool hasSet = a.n > 1 && !a[1].isNil();
  if (hasSet)
    picksetArg(lisp, a[1], ss);
  if (lisp.RequireHost().krt_sssetfirst(hasSet ? ss : nullptr, nullptr) != kRtNormal)
    return LVal();
  std::vector<LVal> pair = {a.n > 0 ? a[0] : LVal(), a.n > 1 ? a[1] : LVal()};
  return listOf(pair);
}

// (ssgetfirst): (nil picked), picked nil when the pick-first set is empty.
LVal ssgetfirstFn(CJxLispInterpreter& lisp, LArgs&)
{
  CJxAPI& api = lisp.RequireHost();
  krt_resbufW* gripped = nullptr;
  krt_resbufW* picked = nullptr;
  if (api.krt_ssgetfirstW(&gripped, &picked) != kRtNormal)
    return LVal();
  JxResBufChain<krt_resbufW> g(&api), p(&api);
  g.append(gripped);
  p.append(picked);
  std::vector<LVal> pair = {LVal(), picked ? picksetOf(picked->resval.rlname) : LVal()};
  return listOf(pair);
}

// (poly2bspline pl), (bspline2poly pl), (poly2catrom_2d pl density
// tension), (catrom2poly_2d pl), (removeall): T when done, else nil.
LVal doneOr(CJxLispInterpreter& lisp, int rc) { return rc == kRtNormal ? lisp.T() : LVal(); }
LVal poly2bsplineFn(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name ent;
  enameArg(lisp, a[0], ent);
  return doneOr(lisp, lisp.RequireHost().krt_poly2bspline(ent, 0));
}
LVal bspline2polyFn(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name ent;
  enameArg(lisp, a[0], ent);
  return doneOr(lisp, lisp.RequireHost().krt_bspline2poly(ent));
}
LVal poly2catromFn(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name ent;
  enameArg(lisp, a[0], ent);
  const int density = a.n > 1 && !a[1].isNil() ? jxLispFixnum(lisp, a[1]) : 3;
  const double tension = a.n > 2 && !a[2].isNil() ? jxLispNumber(lisp, a[2]) : 0.5;
  return doneOr(lisp, lisp.RequireHost().krt_poly2catrom_2d(ent, density, tension));
}
LVal catrom2polyFn(CJxLispInterpreter& lisp, LArgs& a)
{
  krt_name ent;
  enameArg(lisp, a[0], ent);
  return doneOr(lisp, lisp.RequireHost().krt_catrom2poly_2d(ent));
}
LVal removeallFn(CJxLispInterpreter& lisp, LArgs&) { return doneOr(lisp, lisp.RequireHost().krt_removeall()); }

} // namespace

void jxLispAddSelection(CJxLispInterpreter& lisp)
{
  lisp.DefSubr(L"SSGET", ssgetFn, 0, 4);
  lisp.DefSubr(L"SSLENGTH", sslengthFn, 1, 1);
  lisp.DefSubr(L"SSNAME", ssnameFn, 2, 2);
  lisp.DefSubr(L"SSADD", ssaddFn, 0, 2);
  lisp.DefSubr(L"SSDEL", ssdelFn, 2, 2);
  lisp.DefSubr(L"SSMEMB", ssmembFn, 2, 2);
  lisp.DefSubr(L"SSNAMEX", ssnamexFn, 1, 2);
  lisp.DefSubr(L"SSSETFIRST", sssetfirstFn, 1, 2);
  lisp.DefSubr(L"SSGETFIRST", ssgetfirstFn, 0, 0);
  lisp.DefSubr(L"POLY2BSPLINE", poly2bsplineFn, 1, 2);
  lisp.DefSubr(L"BSPLINE2POLY", bspline2polyFn, 1, 1);
  lisp.DefSubr(L"POLY2CATROM_2D", poly2catromFn, 1, 3);
  lisp.DefSubr(L"CATROM2POLY_2D", catrom2polyFn, 1, 1);
  lisp.DefSubr(L"REMOVEALL", removeallFn, 0, 0);
}
