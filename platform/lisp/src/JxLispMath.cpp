// Arithmetic, comparison and the number predicates. Integers are 32-bit and
// wrap; a real among the arguments makes the result real.
#include "CJxLispPrinter.h"
#include "JxLispArgs.h"
#include <cmath>

namespace {
// The sum is made in unsigned arithmetic because signed overflow is undefined in C++. 2147483647
// plus 1 becomes -2147483648. The two functions below work the same way.
std::int32_t wrapAdd(std::int32_t a, std::int32_t b) { return std::int32_t(std::uint32_t(a) + std::uint32_t(b)); }
std::int32_t wrapSub(std::int32_t a, std::int32_t b) { return std::int32_t(std::uint32_t(a) - std::uint32_t(b)); }
std::int32_t wrapMul(std::int32_t a, std::int32_t b) { return std::int32_t(std::uint32_t(a) * std::uint32_t(b)); }

// Runs before any arithmetic, so the callers can use asNumber and asInt freely afterwards. The
// leftmost argument that is not a number is the one reported.
void checkNumbers(CJxLispInterpreter& lisp, LArgs& a)
{
  for (int i = 0; i < a.n; ++i)
    if (!a[i].isNumber())
      lisp.BadType(L"numberp", a[i]);
}

bool anyReal(LArgs& a)
{
  for (int i = 0; i < a.n; ++i)
    if (a[i].isReal())
      return true;
  return false;
}

LVal plus(CJxLispInterpreter& lisp, LArgs& a)
{
  checkNumbers(lisp, a);
  // The kind of result is settled before adding, so one real anywhere keeps the whole sum in
  // doubles: 2147483647, 1 and 0.5 give 2147483648.5 without wrapping. Without arguments the sum
  // is the integer 0.
  if (anyReal(a)) {
    double s = 0;
    for (int i = 0; i < a.n; ++i)
      s += a[i].asNumber();
    return LVal::real(s);
  }
  std::int32_t s = 0;
  for (int i = 0; i < a.n; ++i)
    s = wrapAdd(s, a[i].asInt());
  return LVal::integer(s);
}

// One argument is negated, more are subtracted from the first in turn: 5 gives -5, while 10, 3 and
// 2 give 5.
LVal minus(CJxLispInterpreter& lisp, LArgs& a)
{
  checkNumbers(lisp, a);
  if (a.n == 0)
    return LVal::integer(0);
  if (anyReal(a)) {
    double s = a[0].asNumber();
    if (a.n == 1)
      return LVal::real(-s);
    for (int i = 1; i < a.n; ++i)
      s -= a[i].asNumber();
    return LVal::real(s);
  }
  std::int32_t s = a[0].asInt();
  if (a.n == 1)
    return LVal::integer(wrapSub(0, s));
  for (int i = 1; i < a.n; ++i)
    s = wrapSub(s, a[i].asInt());
  return LVal::integer(s);
}

LVal times(CJxLispInterpreter& lisp, LArgs& a)
{
  checkNumbers(lisp, a);
  if (anyReal(a)) {
    double s = 1;
    for (int i = 0; i < a.n; ++i)
      s *= a[i].asNumber();
    return LVal::real(s);
  }
  // The product starts from 1, which is also the result when there are no arguments.
  std::int32_t s = 1;
  for (int i = 0; i < a.n; ++i)
    s = wrapMul(s, a[i].asInt());
  return LVal::integer(s);
}

// Real division once a real is met, integer division (towards zero) before.
LVal divide(CJxLispInterpreter& lisp, LArgs& a)
{
  checkNumbers(lisp, a);
  if (a.n == 0)
    return LVal::integer(0);
  // The type of acc carries the state from step to step, unlike in plus: 7, 2 and 2.0 give 7 / 2 =
  // 3 as integers, then 3 / 2.0 = 1.5. A single argument comes back unchanged.
  LVal acc = a[0];
  for (int i = 1; i < a.n; ++i) {
    const LVal& d = a[i];
    // Tested for each divisor, whether integer or real, so 0.0 is an error too and never yields an
    // infinity.
    if (d.asNumber() == 0.0)
      lisp.Error(L"divide by zero");
    if (acc.isInt() && d.isInt()) {
      const std::int32_t x = acc.asInt(), y = d.asInt();
      // Division by -1 is done as a negation because -2147483648 / -1 does not fit 32 bits and is
      // undefined in C++. Here it wraps to -2147483648.
      acc = LVal::integer(y == -1 ? wrapSub(0, x) : x / y);
    } else {
      acc = LVal::real(acc.asNumber() / d.asNumber());
    }
  }
  return acc;
}

// Folds from the left: 17, 10 and 4 give 17 % 10 = 7, then 7 % 4 = 3. Both % and fmod take the
// sign of the dividend, so -7 and 3 give -1.
LVal remainder(CJxLispInterpreter& lisp, LArgs& a)
{
  checkNumbers(lisp, a);
  if (a.n == 0)
    return LVal::integer(0);
  LVal acc = a[0];
  for (int i = 1; i < a.n; ++i) {
    const LVal& d = a[i];
    if (d.asNumber() == 0.0)
      lisp.Error(L"divide by zero");
    if (acc.isInt() && d.isInt())
      acc = LVal::integer(d.asInt() == -1 ? 0 : acc.asInt() % d.asInt());
    else
      acc = LVal::real(std::fmod(acc.asNumber(), d.asNumber()));
  }
  return acc;
}

LVal onePlus(CJxLispInterpreter& lisp, LArgs& a)
{
  const LVal& v = a[0];
  // Integers keep to wrapping 32-bit arithmetic. Everything else goes through jxLispNumber and
  // gives a real.
  if (v.isInt())
    return LVal::integer(wrapAdd(v.asInt(), 1));
  return LVal::real(jxLispNumber(lisp, v) + 1.0);
}

LVal oneMinus(CJxLispInterpreter& lisp, LArgs& a)
{
  const LVal& v = a[0];
  if (v.isInt())
    return LVal::integer(wrapSub(v.asInt(), 1));
  return LVal::real(jxLispNumber(lisp, v) - 1.0);
}

LVal absFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const LVal& v = a[0];
  // Negation goes through wrapSub because -2147483648 has no positive counterpart in 32 bits; it
  // wraps to itself.
  if (v.isInt())
    return LVal::integer(v.asInt() < 0 ? wrapSub(0, v.asInt()) : v.asInt());
  return LVal::real(std::fabs(jxLispNumber(lisp, v)));
}

LVal minMax(CJxLispInterpreter& lisp, LArgs& a, bool max)
{
  checkNumbers(lisp, a);
  if (a.n == 0)
    return LVal::integer(0);
  const bool real = anyReal(a);
  int best = 0;
  for (int i = 1; i < a.n; ++i) {
    const double x = a[i].asNumber(), b = a[best].asNumber();
    // The strict comparison keeps the earliest of equal values. Comparing as doubles loses
    // nothing, since a double holds every 32-bit integer exactly.
    if (max ? x > b : x < b)
      best = i;
  }
  // One real among the arguments makes the result real even when an integer wins: the maximum of 3
  // and 2.5 is 3.0.
  return real ? LVal::real(a[best].asNumber()) : a[best];
}

LVal minFn(CJxLispInterpreter& lisp, LArgs& a) { return minMax(lisp, a, false); }
LVal maxFn(CJxLispInterpreter& lisp, LArgs& a) { return minMax(lisp, a, true); }

LVal gcdFn(CJxLispInterpreter& lisp, LArgs& a)
{
  // Widened to 64 bits so that the absolute value of -2147483648 can be held. Euclid's steps for
  // 12 and 18 are (18, 12), (12, 6), (6, 0), giving 6. If one number is 0, the loop leaves the
  // absolute value of the other.
  std::int64_t x = std::llabs(jxLispFixnum(lisp, a[0])), y = std::llabs(jxLispFixnum(lisp, a[1]));
  while (y) {
    const std::int64_t t = x % y;
    x = y;
    y = t;
  }
  return LVal::integer(std::int32_t(x));
}

// A real function of one argument, undefined outside its domain.
LVal realFn(CJxLispInterpreter& lisp, const LVal& v, double (*f)(double), bool (*defined)(double))
{
  const double x = jxLispNumber(lisp, v);
  // The domain is tested before f is called, so the program gets an error that shows its own
  // argument instead of a NaN or an infinity. A null test means that every number is accepted.
  if (defined && !defined(x))
    lisp.Error(L"function undefined for argument: " + CJxLispPrinter::prin1(v));
  return LVal::real(f(x));
}

// Zero separates the two tests: it has a square root but no logarithm.
bool nonNegative(double x) { return x >= 0; }
bool positive(double x) { return x > 0; }
// The standard functions are overloaded for several types; these wrappers have the single
// signature that realFn's pointer parameter needs.
double sqrtOf(double x) { return std::sqrt(x); }
double logOf(double x) { return std::log(x); }
double expOf(double x) { return std::exp(x); }
double sinOf(double x) { return std::sin(x); }
double cosOf(double x) { return std::cos(x); }

LVal sqrtFn(CJxLispInterpreter& lisp, LArgs& a) { return realFn(lisp, a[0], sqrtOf, nonNegative); }
LVal logFn(CJxLispInterpreter& lisp, LArgs& a) { return realFn(lisp, a[0], logOf, positive); }
LVal expFn(CJxLispInterpreter& lisp, LArgs& a) { return realFn(lisp, a[0], expOf, nullptr); }
LVal sinFn(CJxLispInterpreter& lisp, LArgs& a) { return realFn(lisp, a[0], sinOf, nullptr); }
LVal cosFn(CJxLispInterpreter& lisp, LArgs& a) { return realFn(lisp, a[0], cosOf, nullptr); }

LVal atanFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const double y = jxLispNumber(lisp, a[0]);
  if (a.n == 1)
    return LVal::real(std::atan(y));
  // With two arguments the signs of both select the quadrant, and the second may be zero. 1 and -1
  // give three quarters of pi, where the arctangent of their quotient would be minus a quarter of
  // pi.
  return LVal::real(std::atan2(y, jxLispNumber(lisp, a[1])));
}

LVal exptFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const double b = jxLispNumber(lisp, a[0]), e = jxLispNumber(lisp, a[1]);
  if (a[0].isInt() && a[1].isInt()) {
    std::int32_t base = a[0].asInt(), exponent = a[1].asInt();
    // A negative integer power is a reciprocal cut to an integer: 2 to the -1 gives 0, 1 stays 1,
    // and -1 gives -1 or 1 by parity. For odd negative exponents % 2 is -1, which still counts as
    // true.
    if (exponent < 0)
      return LVal::integer(base == 1 ? 1 : base == -1 ? (exponent % 2 ? -1 : 1) : 0);
    std::int32_t r = 1;
    while (exponent-- > 0)
      r = wrapMul(r, base);
    return LVal::integer(r);
  }
  return LVal::real(std::pow(b, e));
}

LVal fixFn(CJxLispInterpreter& lisp, LArgs& a)
{
  if (a[0].isInt())
    return a[0];
  // Cuts towards zero, so -2.7 becomes -2.
  const double x = std::trunc(jxLispNumber(lisp, a[0]));
  // The range test has to precede the cast, because converting a double that does not fit is
  // undefined. 3e9 therefore stays a real, and so does a NaN, which fails both comparisons.
  if (x >= -2147483648.0 && x <= 2147483647.0)
    return LVal::integer(std::int32_t(x));
  return LVal::real(x);   // too large for an integer
}

LVal floatFn(CJxLispInterpreter& lisp, LArgs& a) { return LVal::real(jxLispNumber(lisp, a[0])); }

LVal bitNot(CJxLispInterpreter& lisp, LArgs& a) { return LVal::integer(~jxLispFixnum(lisp, a[0])); }

LVal logandFn(CJxLispInterpreter& lisp, LArgs& a)
{
  // All bits set is the neutral start for AND: 12 and 10 give 8. Without arguments the result is 0
  // instead of this start value.
  std::int32_t r = -1;
  for (int i = 0; i < a.n; ++i)
    r &= jxLispFixnum(lisp, a[i]);
  return LVal::integer(a.n ? r : 0);
}

LVal logiorFn(CJxLispInterpreter& lisp, LArgs& a)
{
  std::int32_t r = 0;
  for (int i = 0; i < a.n; ++i)
    r |= jxLispFixnum(lisp, a[i]);
  return LVal::integer(r);
}

LVal lshFn(CJxLispInterpreter& lisp, LArgs& a)
{
  // Unsigned, so that a right shift brings in zeros instead of copies of the sign bit: -1 shifted
  // by -1 gives 2147483647. Missing arguments count as 0.
  const std::uint32_t v = std::uint32_t(a.n > 0 ? jxLispFixnum(lisp, a[0]) : 0);
  const std::int32_t n = a.n > 1 ? jxLispFixnum(lisp, a[1]) : 0;
  // C++ leaves shifts by 32 or more undefined for this width, so the answer, with every bit moved
  // out, is given directly.
  if (n >= 32 || n <= -32)
    return LVal::integer(0);
  return LVal::integer(std::int32_t(n >= 0 ? v << n : v >> -n));
}

// Numbers compare by value, strings by their characters; a mix is refused.
int compare(CJxLispInterpreter& lisp, const LVal& x, const LVal& y)
{
  if (x.isString() && y.isString())
    return x.asString().compare(y.asString());
  const double a = jxLispNumber(lisp, x), b = jxLispNumber(lisp, y);
  return a < b ? -1 : a > b ? 1 : 0;
}

// The test is a template argument, so each instance is a plain function that can be registered by
// itself. Only neighbours are compared: 1, 2, 1 passes /= although the first and last are equal.
template <bool (*Holds)(int)> LVal chain(CJxLispInterpreter& lisp, LArgs& a)
{
  // A single argument has nothing to be compared with and gives T, but it must still be a string
  // or a number.
  if (a.n == 1) {
    if (!a[0].isString())
      jxLispNumber(lisp, a[0]);
    return lisp.T();
  }
  for (int i = 0; i + 1 < a.n; ++i)
    if (!Holds(compare(lisp, a[i], a[i + 1])))
      return LVal();
  return lisp.T();
}

bool isEqual(int c) { return c == 0; }
bool isUnequal(int c) { return c != 0; }
bool isLess(int c) { return c < 0; }
bool isGreater(int c) { return c > 0; }
bool isLessEqual(int c) { return c <= 0; }
bool isGreaterEqual(int c) { return c >= 0; }

LVal zeropFn(CJxLispInterpreter& lisp, LArgs& a) { return lisp.Bool(jxLispNumber(lisp, a[0]) == 0.0); }
LVal minuspFn(CJxLispInterpreter& lisp, LArgs& a) { return lisp.Bool(jxLispNumber(lisp, a[0]) < 0.0); }
LVal numberpFn(CJxLispInterpreter& lisp, LArgs& a) { return lisp.Bool(a[0].isNumber()); }

// Plane geometry on points (z of a 3D point counts for distance only).
LVal distanceFn(CJxLispInterpreter& lisp, LArgs& a)
{
  double p[3], q[3];
  int dp = 0, dq = 0;
  jxLispPoint(lisp, a[0], p, &dp);
  jxLispPoint(lisp, a[1], q, &dq);
  // Height counts only if both points have three coordinates. From (0 0 9) to (3 4) the distance
  // is 5.
  const double dz = (dp == 3 && dq == 3) ? q[2] - p[2] : 0.0;
  return LVal::real(std::sqrt((q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]) + dz * dz));
}

LVal angleFn(CJxLispInterpreter& lisp, LArgs& a)
{
  double p[3], q[3];
  jxLispPoint(lisp, a[0], p);
  jxLispPoint(lisp, a[1], q);
  double r = std::atan2(q[1] - p[1], q[0] - p[0]);
  // atan2 answers between -pi and pi; a full turn is added to negative results, so straight down
  // becomes 3/2 pi instead of -1/2 pi. The z coordinates play no part.
  if (r < 0)
    r += 2 * M_PI;
  return LVal::real(r);
}

LVal polarFn(CJxLispInterpreter& lisp, LArgs& a)
{
  double p[3];
  int dims = 0;
  jxLispPoint(lisp, a[0], p, &dims);
  const double angle = jxLispNumber(lisp, a[1]), dist = jxLispNumber(lisp, a[2]);
  // The angle is in radians from the x axis, and z is carried over from the base point: (1 2) with
  // angle 0 and distance 5 gives (6 2).
  const double q[3] = {p[0] + dist * std::cos(angle), p[1] + dist * std::sin(angle), p[2]};
  return jxLispPointValue(q, dims);
}
} // namespace

void jxLispAddMath(CJxLispInterpreter& lisp)
{
  lisp.DefSubr(L"+", plus, 0, -1);
  lisp.DefSubr(L"-", minus, 0, -1);
  lisp.DefSubr(L"*", times, 0, -1);
  lisp.DefSubr(L"/", divide, 0, -1);
  lisp.DefSubr(L"REM", remainder, 0, -1);
  lisp.DefSubr(L"1+", onePlus, 1, 1);
  lisp.DefSubr(L"1-", oneMinus, 1, 1);
  lisp.DefSubr(L"ABS", absFn, 1, 1);
  lisp.DefSubr(L"MIN", minFn, 0, -1);
  lisp.DefSubr(L"MAX", maxFn, 0, -1);
  lisp.DefSubr(L"GCD", gcdFn, 2, 2);
  lisp.DefSubr(L"SQRT", sqrtFn, 1, 1);
  lisp.DefSubr(L"LOG", logFn, 1, 1);
  lisp.DefSubr(L"EXP", expFn, 1, 1);
  lisp.DefSubr(L"SIN", sinFn, 1, 1);
  lisp.DefSubr(L"COS", cosFn, 1, 1);
  lisp.DefSubr(L"ATAN", atanFn, 1, 2);
  lisp.DefSubr(L"EXPT", exptFn, 2, 2);
  lisp.DefSubr(L"FIX", fixFn, 1, 1);
  lisp.DefSubr(L"FLOAT", floatFn, 1, 1);
  lisp.DefSubr(L"~", bitNot, 1, 1);
  lisp.DefSubr(L"LOGAND", logandFn, 0, -1);
  lisp.DefSubr(L"LOGIOR", logiorFn, 0, -1);
  // Both arguments are optional here, which is why lshFn tests a.n before it reads either.
  lisp.DefSubr(L"LSH", lshFn, 0, 2);
  // The comparisons ask for at least one argument; chain itself would answer T for none.
  lisp.DefSubr(L"=", chain<isEqual>, 1, -1);
  lisp.DefSubr(L"/=", chain<isUnequal>, 1, -1);
  lisp.DefSubr(L"<", chain<isLess>, 1, -1);
  lisp.DefSubr(L">", chain<isGreater>, 1, -1);
  lisp.DefSubr(L"<=", chain<isLessEqual>, 1, -1);
  lisp.DefSubr(L">=", chain<isGreaterEqual>, 1, -1);
  lisp.DefSubr(L"ZEROP", zeropFn, 1, 1);
  lisp.DefSubr(L"MINUSP", minuspFn, 1, 1);
  lisp.DefSubr(L"NUMBERP", numberpFn, 1, 1);
  lisp.DefSubr(L"DISTANCE", distanceFn, 2, 2);
  lisp.DefSubr(L"ANGLE", angleFn, 2, 2);
  lisp.DefSubr(L"POLAR", polarFn, 3, 3);
  // PI is a variable, not a function, so its value is stored on the interned symbol.
  lisp.Intern(L"PI")->value = LVal::real(M_PI);
}
