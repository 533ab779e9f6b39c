#pragma once
// Argument checks shared by the built-in functions: each answers the value
// in its C++ form or raises the "bad argument type" error a user expects.
#include "CJxLispInterpreter.h"
#include <cstdint>

inline double jxLispNumber(CJxLispInterpreter& lisp, const LVal& v)
{
  if (v.isInt())
    return v.asInt();
  if (v.isReal())
    return v.asReal();
  lisp.BadType(L"numberp", v);
}

inline std::int32_t jxLispFixnum(CJxLispInterpreter& lisp, const LVal& v)
{
  if (!v.isInt())
    lisp.BadType(L"fixnump", v);
  return v.asInt();
}

inline const std::wstring& jxLispString(CJxLispInterpreter& lisp, const LVal& v)
{
  if (!v.isString())
    lisp.BadType(L"stringp", v);
  return v.asString();
}

inline LSym* jxLispSymbol(CJxLispInterpreter& lisp, const LVal& v)
{
  if (!v.isSym())
    lisp.BadType(L"symbolp", v);
  return v.asSym();
}

inline void jxLispListArg(CJxLispInterpreter& lisp, const LVal& v)
{
  if (!v.isList())
    lisp.BadType(L"listp", v);
}

// A point is a list of two or three numbers; dims tells which.
inline bool jxLispIsPoint(const LVal& v, double out[3], int* dims = nullptr)
{
  int n = 0;
  const LVal* p = &v;
  out[2] = 0.0;
  for (; p->isCons(); p = &p->cdr()) {
    if (n == 3 || !p->car().isNumber())
      return false;
    out[n++] = p->car().asNumber();
  }
  if (!p->isNil() || n < 2)
    return false;
  if (dims)
    *dims = n;
  return true;
}

inline void jxLispPoint(CJxLispInterpreter& lisp, const LVal& v, double out[3], int* dims = nullptr)
{
  if (!jxLispIsPoint(v, out, dims))
    lisp.BadType(L"2D/3D point:", v);
}

inline LVal jxLispPointValue(const double p[3], int dims = 3)
{
  LListBuilder b;
  for (int i = 0; i < dims; ++i)
    b.add(LVal::real(p[i]));
  return b.take();
}

inline void jxLispEname(CJxLispInterpreter& lisp, const LVal& v, std::int64_t words[2])
{
  if (!v.is(LType::Ename))
    lisp.BadType(L"lentityp", v);
  const LName* n = static_cast<const LName*>(v.obj());
  words[0] = n->words[0];
  words[1] = n->words[1];
}

// Structural equality (equal); numbers within fuzz of each other are equal.
bool jxLispEqual(CJxLispInterpreter& lisp, const LVal& x, const LVal& y, double fuzz);

inline bool jxLispIsNamedSym(const LVal& v, const LSym* sym) { return v.isSym() && v.asSym() == sym; }
