// List functions: car and cdr with their compositions, cons, list, append,
// length, reverse, nth, last, member, assoc, subst, mapcar, and the tests
// atom, listp, not, null, eq, equal.
#include "CJxLispPrinter.h"
#include "JxLispArgs.h"
#include <cmath>

namespace {
// A cons gives its first element and nil gives nil, while anything else is reported as not a cons.
// The result refers into the list or to v itself, so cxr can chain these calls without building
// temporary values.
const LVal& carOf(CJxLispInterpreter& lisp, const LVal& v)
{
  if (v.isCons())
    return v.car();
  if (!v.isNil())
    lisp.BadType(L"consp", v);
  return v;
}

const LVal& cdrOf(CJxLispInterpreter& lisp, const LVal& v)
{
  if (v.isCons())
    return v.cdr();
  if (!v.isNil())
    lisp.BadType(L"consp", v);
  return v;
}

// CAR, CDR and their compositions up to four letters: the bits of Ops name
// the letters from the last (applied first) to the first, 1 for D.
template <unsigned Ops, int Letters> LVal cxr(CJxLispInterpreter& lisp, LArgs& a)
{
  // The pointer starts at the argument and moves one letter at a time, lowest bit first. With Ops
  // 1 and two letters, bit 0 takes the cdr and bit 1 then takes the car, which is CADR.
  const LVal* v = &a[0];
  for (int i = 0; i < Letters; ++i)
    v = (Ops >> i) & 1u ? &cdrOf(lisp, *v) : &carOf(lisp, *v);
  return *v;
}

// Builds the name from the same bits that cxr runs on, so name and behaviour cannot drift apart.
// The loop goes from the high bit down because the letter applied last is written first: Ops 2
// with two letters reads D, A and gives CDAR.
template <unsigned Ops, int Letters> void defineCxr(CJxLispInterpreter& lisp)
{
  std::wstring name = L"C";
  for (int i = Letters - 1; i >= 0; --i)
    name += (Ops >> i) & 1u ? L'D' : L'A';
  name += L'R';
  lisp.DefSubr(name.c_str(), cxr<Ops, Letters>, 1, 1);
}

// Compile-time loop over the bit patterns Ops down to 0, needed because cxr takes its pattern as a
// template argument. The specialization for 0 ends the recursion; without it Ops - 1 would wrap
// round.
template <unsigned Ops, int Letters> struct CxrFamily {
  static void define(CJxLispInterpreter& lisp)
  {
    CxrFamily<Ops - 1, Letters>::define(lisp);
    defineCxr<Ops, Letters>(lisp);
  }
};
template <int Letters> struct CxrFamily<0, Letters> {
  static void define(CJxLispInterpreter& lisp) { defineCxr<0, Letters>(lisp); }
};

LVal consFn(CJxLispInterpreter&, LArgs& a) { return LVal::cons(a[0], a[1]); }

LVal listFn(CJxLispInterpreter&, LArgs& a)
{
  // Consing from the last argument back to the first keeps the order without a second pass. With
  // no arguments the list stays nil.
  LVal list;
  for (int i = a.n - 1; i >= 0; --i)
    list = LVal::cons(a[i], std::move(list));
  return list;
}

// Counts the cells and insists that the chain ends in nil. For (1 2 . 3) the walk stops at 3, and
// the error prints the whole value. Other functions call it only for this check and ignore the
// count.
std::size_t properLength(CJxLispInterpreter& lisp, const LVal& v)
{
  jxLispListArg(lisp, v);
  std::size_t n = 0;
  const LVal* p = &v;
  for (; p->isCons(); p = &p->cdr())
    ++n;
  if (!p->isNil())
    lisp.Error(L"bad list: " + CJxLispPrinter::prin1(v));
  return n;
}

LVal lengthFn(CJxLispInterpreter& lisp, LArgs& a) { return LVal::integer(std::int32_t(properLength(lisp, a[0]))); }

LVal appendFn(CJxLispInterpreter& lisp, LArgs& a)
{
  if (a.n == 0)
    return LVal();
  LListBuilder b;
  for (int i = 0; i + 1 < a.n; ++i) {
    // Must come before the copy: the loop below stops at the first value that is not a cons and
    // would silently drop a dotted end.
    properLength(lisp, a[i]);
    for (const LVal* p = &a[i]; p->isCons(); p = &p->cdr())
      b.add(p->car());
  }
  jxLispListArg(lisp, a[a.n - 1]);
  // The last argument becomes the tail as it is, with no element added one by one: (1 2) and (3)
  // give two new cells followed by (3).
  b.setTail(a[a.n - 1]);
  return b.take();
}

LVal reverseFn(CJxLispInterpreter& lisp, LArgs& a)
{
  properLength(lisp, a[0]);
  LVal r;
  for (const LVal* p = &a[0]; p->isCons(); p = &p->cdr())
    r = LVal::cons(p->car(), std::move(r));
  return r;
}

LVal nthFn(CJxLispInterpreter& lisp, LArgs& a)
{
  std::int32_t n = jxLispFixnum(lisp, a[0]);
  // Both arguments are checked before the index is looked at, so a wrong second argument is
  // reported for a negative index too.
  jxLispListArg(lisp, a[1]);
  if (n < 0)
    return LVal();
  const LVal* p = &a[1];
  for (; n > 0 && p->isCons(); --n)
    p = &p->cdr();
  // Index 0 is the first element. For index 1 in (A B C) the pointer moves once and gives B; past
  // the end it rests on something that is not a cons, and the result is nil.
  return p->isCons() ? p->car() : LVal();
}

LVal lastFn(CJxLispInterpreter& lisp, LArgs& a)
{
  jxLispListArg(lisp, a[0]);
  const LVal* p = &a[0];
  if (!p->isCons())
    return LVal();
  while (p->cdr().isCons())
    p = &p->cdr();
  // The result is the element, not the final cell: (1 2 3) gives 3. A dotted list gives what
  // follows the dot, so (1 . 2) gives 2.
  return p->cdr().isNil() ? p->car() : p->cdr();
}
} // namespace

// Structural equality; numbers within fuzz of each other are equal.
bool jxLispEqual(CJxLispInterpreter& lisp, const LVal& x, const LVal& y, double fuzz)
{
  const LVal* a = &x;
  const LVal* b = &y;
  for (;;) {
    if (a->identical(*b))
      return true;
    // Comes before the type comparison so that an integer can equal a real: 1 and 1.0 match with
    // fuzz 0, and 1.0 and 1.05 match with fuzz 0.1.
    if (a->isNumber() && b->isNumber())
      return std::fabs(a->asNumber() - b->asNumber()) <= fuzz;
    // Nil and integers have to be ruled out here, because the next step reads the type through
    // obj().
    if (a->isNil() || b->isNil() || a->isInt() || b->isInt())
      return false;
    const LType t = a->obj()->type;
    if (t != b->obj()->type)
      return false;
    switch (t) {
    case LType::Str:
      return a->asString() == b->asString();
    case LType::Ename:
    case LType::Pickset: {
      const LName* m = static_cast<const LName*>(a->obj());
      const LName* n = static_cast<const LName*>(b->obj());
      return m->words[0] == n->words[0] && m->words[1] == n->words[1];
    }
    case LType::Cons:
      // Only the car is compared by recursion; the cdr is followed by the loop. Stack use
      // therefore grows with nesting depth and not with list length, and CheckStack guards the
      // nesting.
      lisp.CheckStack();
      if (!jxLispEqual(lisp, a->car(), b->car(), fuzz))
        return false;
      a = &a->cdr();
      b = &b->cdr();
      continue;
    // Objects of the remaining types are equal only when identical, which was tested at the top of
    // the loop.
    default:
      return false;
    }
  }
}

namespace {
LVal equalFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const double fuzz = a.n > 2 ? jxLispNumber(lisp, a[2]) : 0.0;
  return lisp.Bool(jxLispEqual(lisp, a[0], a[1], fuzz));
}

LVal eqFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const LVal& x = a[0];
  const LVal& y = a[1];
  if (x.identical(y))
    return lisp.T();
  // Names of one entity are one object to the language.
  const bool names = (x.is(LType::Ename) && y.is(LType::Ename)) || (x.is(LType::Pickset) && y.is(LType::Pickset));
  return lisp.Bool(names && jxLispEqual(lisp, x, y, 0.0));
}

LVal memberFn(CJxLispInterpreter& lisp, LArgs& a)
{
  jxLispListArg(lisp, a[1]);
  for (const LVal* p = &a[1]; p->isCons(); p = &p->cdr())
    if (jxLispEqual(lisp, a[0], p->car(), 0.0))
      return *p;
  return LVal();
}

// Elements that are not conses are skipped rather than refused. The whole matching item is
// returned, and the first one wins when a key occurs twice.
LVal assocFn(CJxLispInterpreter& lisp, LArgs& a)
{
  jxLispListArg(lisp, a[1]);
  for (const LVal* p = &a[1]; p->isCons(); p = &p->cdr()) {
    const LVal& item = p->car();
    if (item.isCons() && jxLispEqual(lisp, a[0], item.car(), 0.0))
      return item;
  }
  return LVal();
}

// Whether old is tree or occurs in it as an element at any depth.
bool occursIn(CJxLispInterpreter& lisp, const LVal& old, const LVal& tree)
{
  if (jxLispEqual(lisp, tree, old, 0.0))
    return true;
  if (!tree.isCons())
    return false;
  lisp.CheckStack();
  const LVal* p = &tree;
  for (; p->isCons(); p = &p->cdr())
    if (occursIn(lisp, old, p->car()))
      return true;
  // The atom after a dot counts as an element, but the nil that closes a proper list does not;
  // otherwise a search for nil would succeed in every proper list.
  return !p->isNil() && jxLispEqual(lisp, *p, old, 0.0);
}

// Every element (at any depth) equal to old becomes new. Sublists without a
// match are shared with the original, so that replacing one group of an
// entity list copies no more than the list itself.
LVal substIn(CJxLispInterpreter& lisp, const LVal& replacement, const LVal& old, const LVal& tree)
{
  // The whole tree is tested before its parts, so a matching sublist is replaced as a unit, and
  // the replacement is not searched again.
  if (jxLispEqual(lisp, tree, old, 0.0))
    return replacement;
  if (!tree.isCons() || !occursIn(lisp, old, tree))
    return tree;
  LListBuilder b;
  const LVal* p = &tree;
  for (; p->isCons(); p = &p->cdr())
    b.add(substIn(lisp, replacement, old, p->car()));
  // The same rule for the end as in occursIn: a dotted atom can be replaced, the closing nil
  // cannot. Replacing nil would otherwise attach the new value to the end of the list.
  b.setTail(!p->isNil() && jxLispEqual(lisp, *p, old, 0.0) ? replacement : *p);
  return b.take();
}

LVal substFn(CJxLispInterpreter& lisp, LArgs& a)
{
  jxLispListArg(lisp, a[2]);
  return substIn(lisp, a[0], a[1], a[2]);
}

// Applies the function to the first elements of all lists, then to the second ones, and so on
// until the shortest list runs out. It needs at least one list, since running out of elements is
// the loop's only normal exit.
LVal mapcarFn(CJxLispInterpreter& lisp, LArgs& a)
{
  LVal function = lisp.ResolveFunction(a[0]);
  std::vector<const LVal*> lists;
  for (int i = 1; i < a.n; ++i) {
    jxLispListArg(lisp, a[i]);
    lists.push_back(&a[i]);
  }
  std::vector<LVal> values(lists.size());
  LListBuilder b;
  for (;;) {
    for (std::size_t i = 0; i < lists.size(); ++i) {
      // Checked for every list before the call, so the function is never applied to a partly
      // filled set: lists of 3 and 2 elements give 2 calls.
      if (!lists[i]->isCons())
        return b.take();
      values[i] = lists[i]->car();
      lists[i] = &lists[i]->cdr();
    }
    lisp.Tick();
    LArgs args{values.data(), int(values.size())};
    b.add(lisp.Apply(function, args));
  }
}

LVal atomFn(CJxLispInterpreter& lisp, LArgs& a) { return lisp.Bool(!a[0].isCons()); }
LVal listpFn(CJxLispInterpreter& lisp, LArgs& a) { return lisp.Bool(a[0].isList()); }
LVal notFn(CJxLispInterpreter& lisp, LArgs& a) { return lisp.Bool(a[0].isNil()); }
} // namespace

void jxLispAddLists(CJxLispInterpreter& lisp)
{
  // The first argument has all bits of its length set, so each line defines every pattern of that
  // length: 2, 4, 8 and 16 names, 30 in all.
  CxrFamily<1, 1>::define(lisp);
  CxrFamily<3, 2>::define(lisp);
  CxrFamily<7, 3>::define(lisp);
  CxrFamily<15, 4>::define(lisp);
  lisp.DefSubr(L"CONS", consFn, 2, 2);
  lisp.DefSubr(L"LIST", listFn, 0, -1);
  lisp.DefSubr(L"APPEND", appendFn, 0, -1);
  lisp.DefSubr(L"LENGTH", lengthFn, 1, 1);
  lisp.DefSubr(L"REVERSE", reverseFn, 1, 1);
  lisp.DefSubr(L"NTH", nthFn, 2, 2);
  lisp.DefSubr(L"LAST", lastFn, 1, 1);
  lisp.DefSubr(L"MEMBER", memberFn, 2, 2);
  lisp.DefSubr(L"ASSOC", assocFn, 2, 2);
  lisp.DefSubr(L"SUBST", substFn, 3, 3);
  lisp.DefSubr(L"MAPCAR", mapcarFn, 2, -1);
  lisp.DefSubr(L"EQUAL", equalFn, 2, 3);
  lisp.DefSubr(L"EQ", eqFn, 2, 2);
  lisp.DefSubr(L"ATOM", atomFn, 1, 1);
  lisp.DefSubr(L"LISTP", listpFn, 1, 1);
  lisp.DefSubr(L"NOT", notFn, 1, 1);
  lisp.DefSubr(L"NULL", notFn, 1, 1);
}
