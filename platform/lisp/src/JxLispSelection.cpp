// Selection sets of the language: ssget in its modes (with points, a list
// of points for fences and polygons, and an entity filter), sslength and
// ssname. Like the other drawing functions they reach the drawing only
// through the host C interface.
#include "CJxLispChains.h"
#include "CJxLispPrinter.h"
#include "JxLispArgs.h"
#include <CJxAPI.h>
#include <JxResBufCodes.h>
#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QTextCodec>
#include <iterator>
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

// A mode string of ssget read as the host interface reads it: whole
// tokens ("_", the ":" flags, the "+"/"-" modifiers, method words or their
// translations), anything else passed over, and of several method words
// the first in the host's order. The host is handed the mode again in its
// untranslated form ("_" flags modifiers method), so it takes the points
// and prompts as what they were checked to be here.
struct SSGetMode {
  std::wstring method; // "" for none
  bool prompts = false; // ":$": the argument after the mode holds the prompts
  std::wstring text;    // what the host is handed
};

SSGetMode readMode(const std::wstring& given)
{
  static const char* const kMethods[] = {"CL", "CP", "WP", "I", "C", "F", "L", "P", "W", "X", "A"};
  const QString s = QString::fromStdWString(given).trimmed().toUpper();
  SSGetMode mode;
  std::wstring flags, modifiers;
  bool underscore = false;
  int rank = int(std::size(kMethods));
  for (int i = 0; i < s.size();) {
    const QChar c = s[i];
    const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
    if (c == QLatin1Char('_')) {
      underscore = true;
      ++i;
    } else if (c == QLatin1Char(':') && !next.isNull() && QStringLiteral("S$?KDUVNE").contains(next)) {
      mode.prompts = mode.prompts || next == QLatin1Char('$');
      flags += L':';
      flags += wchar_t(next.unicode());
      i += 2;
    } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && !next.isNull() &&
               QStringLiteral("AMLPB#.").contains(next)) {
      modifiers += wchar_t(c.unicode());
      modifiers += wchar_t(next.unicode());
      i += 2;
    } else if (c.isLetter()) {
      int j = i;
      while (j < s.size() && s[j].isLetter())
        ++j;
      const QString word = s.mid(i, j - i);
      for (int k = 0; k < rank; ++k) {
        if (word == QLatin1String(kMethods[k]) ||
            (!underscore && word == QCoreApplication::translate("CKRTWrapper", kMethods[k]).toUpper())) {
          mode.method = QString::fromLatin1(kMethods[k]).toStdWString();
          rank = k;
        }
      }
      i = j;
    } else {
      ++i;
    }
  }
  mode.text = L"_" + flags + modifiers + mode.method;
  return mode;
}

// A list that begins with a number is meant as a point: it must be one.
bool meantAsPoint(const LVal& v) { return v.isCons() && v.car().isNumber(); }

// The prompts of ":$": one text (the select prompt) or a list of one or
// two (select, remove), in the narrow form the host reads them in.
void promptsArg(CJxLispInterpreter& lisp, const LVal& v, QByteArray texts[2], const char* prompts[2])
{
  std::vector<const LVal*> given;
  if (v.isString()) {
    given.push_back(&v);
  } else {
    jxLispListArg(lisp, v);
    for (const LVal* p = &v; p->isCons(); p = &p->cdr())
      given.push_back(&p->car());
    if (given.empty() || given.size() > 2)
      lisp.BadType(L"prompt texts", v);
  }
  for (size_t k = 0; k < given.size(); ++k) {
    texts[k] = QTextCodec::codecForLocale()->fromUnicode(QString::fromStdWString(jxLispString(lisp, *given[k])));
    prompts[k] = texts[k].constData();
  }
}

// (ssget [mode] [point [point]] [points] [prompts] [filter]): which of the
// arguments after the mode are taken depends on its method; each is checked
// for its kind before it reaches the host.
LVal ssgetFn(CJxLispInterpreter& lisp, LArgs& a)
{
  CJxAPI& api = lisp.RequireHost();
  int i = 0;
  SSGetMode mode;
  // A text is the mode; nil before other arguments stands for none.
  const bool hasMode = a.n > 0 && a[0].isString();
  if (hasMode) {
    mode = readMode(a[0].asString());
    i = 1;
  } else if (a.n > 1 && a[0].isNil()) {
    i = 1;
  }
  const std::wstring& method = mode.method;
  double corners[2][3] = {{0, 0, 0}, {0, 0, 0}};
  const void* first = nullptr;
  const double* second = nullptr;
  QByteArray texts[2];
  const char* prompts[2] = {nullptr, nullptr};
  JxResBufChain<krt_resbufW> contour(&api);
  if (mode.prompts) {
    if (i < a.n) {
      if (!a[i].isNil()) {
        promptsArg(lisp, a[i], texts, prompts);
        first = prompts;
      }
      ++i;
    }
  } else if (method == L"W" || method == L"C") {
    if (i < a.n && meantAsPoint(a[i])) {
      jxLispPoint(lisp, a[i++], corners[0]);
      first = corners[0];
      if (i < a.n && meantAsPoint(a[i])) {
        jxLispPoint(lisp, a[i++], corners[1]);
        second = corners[1];
      }
    }
  } else if (method == L"F" || method == L"WP" || method == L"CP") {
    // The vertices as 3D points, the only items the host reads as such.
    if (i < a.n) {
      jxLispListArg(lisp, a[i]);
      for (const LVal* p = &a[i]; p->isCons(); p = &p->cdr()) {
        double q[3];
        jxLispPoint(lisp, p->car(), q);
        krt_resbufW* item = contour.add(kRtPoint3d);
        if (!item)
          lisp.Error(L"the host interface gave no result buffer");
        for (int k = 0; k < 3; ++k)
          item->resval.rpoint[k] = q[k];
      }
      first = contour.head();
      ++i;
    }
  } else if (method.empty() && i < a.n && meantAsPoint(a[i])) {
    jxLispPoint(lisp, a[i++], corners[0]);
    first = corners[0];
  }
  JxResBufChain<krt_resbufW> filter(&api);
  if (i < a.n) {
    if (!a[i].isNil())
      filter.append(CJxLispChains(lisp).ToEntityList(a[i]));
    ++i;
  }
  if (i < a.n)
    lisp.Error(L"too many arguments");
  krt_name out = {0, 0};
  if (api.krt_ssgetW(hasMode ? mode.text.c_str() : nullptr, first, second, filter.head(), out) != kRtNormal)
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
