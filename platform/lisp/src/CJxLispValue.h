#pragma once
// The values of the LISP engine: a reference-counted handle (`LVal`) over
// small objects, with integers held in the handle itself. nil is the empty
// handle. Symbols are interned per engine and live as long as their table.
// Lists are never changed in place by the language, so no cycle can form and
// counting references frees everything; long and deep lists are freed
// without recursion.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CJxLispInterpreter;
struct LObj;
struct LSym;
struct LCons;

enum class LType : std::uint8_t { Int, Real, Str, Sym, Cons, Ename, Pickset, Subr, Usubr, ExtSubr, File };

class LVal {
public:
  LVal() = default;
  LVal(std::nullptr_t) {}
  explicit LVal(LObj* o);
  LVal(const LVal& o) : m_bits(o.m_bits) { retain(m_bits); }
  LVal(LVal&& o) noexcept : m_bits(o.m_bits) { o.m_bits = 0; }
  ~LVal() { release(m_bits); }
  LVal& operator=(const LVal& o)
  {
    const std::uintptr_t bits = o.m_bits;
    retain(bits);
    release(m_bits);
    m_bits = bits;
    return *this;
  }
  LVal& operator=(LVal&& o) noexcept
  {
    const std::uintptr_t bits = o.m_bits;
    o.m_bits = 0;
    release(m_bits);
    m_bits = bits;
    return *this;
  }

  static LVal integer(std::int32_t v)
  {
    LVal r;
    r.m_bits = (std::uintptr_t(std::uint32_t(v)) << 1) | 1u;
    return r;
  }
  static LVal real(double v);
  static LVal string(std::wstring s);
  static LVal cons(LVal car, LVal cdr);
  static LVal ename(const std::int64_t words[2]);
  static LVal pickset(const std::int64_t words[2]);

  bool isNil() const { return m_bits == 0; }
  explicit operator bool() const { return m_bits != 0; }
  bool isInt() const { return (m_bits & 1u) != 0; }
  std::int32_t asInt() const { return std::int32_t(std::uint32_t(m_bits >> 1)); }
  LObj* obj() const { return (m_bits & 1u) ? nullptr : reinterpret_cast<LObj*>(m_bits); }
  // nil has no type; integers answer Int.
  bool is(LType t) const;
  bool isCons() const { return is(LType::Cons); }
  bool isSym() const { return is(LType::Sym); }
  bool isString() const { return is(LType::Str); }
  bool isReal() const { return is(LType::Real); }
  bool isNumber() const { return isInt() || isReal(); }
  bool isList() const { return isNil() || isCons(); }

  // Unchecked accessors: the caller has tested the type.
  LCons* asCons() const { return reinterpret_cast<LCons*>(m_bits); }
  LSym* asSym() const { return reinterpret_cast<LSym*>(m_bits); }
  double asReal() const;
  double asNumber() const { return isInt() ? double(asInt()) : asReal(); }
  const std::wstring& asString() const;
  const LVal& car() const;
  const LVal& cdr() const;

  bool identical(const LVal& o) const { return m_bits == o.m_bits; }

private:
  static void retain(std::uintptr_t bits);
  static void release(std::uintptr_t bits);
  std::uintptr_t m_bits = 0;
};

#if defined(__has_feature)
#  if __has_feature(address_sanitizer)
#    define JX_LISP_NO_POOL 1
#  endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#  define JX_LISP_NO_POOL 1
#endif

// Blocks of one size for the small objects that the evaluator makes and
// drops by the million, kept on a bounded free list instead of going back
// to the allocator each time. (Not under the address sanitizer, which then
// sees every block.) One GUI thread uses the engine.
template <std::size_t Size> class LPool {
public:
  static void* take()
  {
#ifndef JX_LISP_NO_POOL
    if (s_free) {
      Node* n = s_free;
      s_free = n->next;
      --s_count;
      return n;
    }
#endif
    return ::operator new(Size);
  }
  static void give(void* p)
  {
#ifndef JX_LISP_NO_POOL
    if (s_count < kMaxFree) {
      Node* n = static_cast<Node*>(p);
      n->next = s_free;
      s_free = n;
      ++s_count;
      return;
    }
#endif
    ::operator delete(p);
  }

private:
  struct Node {
    Node* next;
  };
  static const std::size_t kMaxFree = 1u << 16;
  static inline Node* s_free = nullptr;
  static inline std::size_t s_count = 0;
};

#define JX_LISP_POOLED(Type)                                            \
  static void* operator new(std::size_t) { return LPool<sizeof(Type)>::take(); } \
  static void operator delete(void* p) { LPool<sizeof(Type)>::give(p); }

struct LObj {
  explicit LObj(LType t) : type(t) {}
  std::uint32_t refs = 0;
  const LType type;
};

struct LReal : LObj {
  JX_LISP_POOLED(LReal)
  explicit LReal(double v) : LObj(LType::Real), value(v) {}
  double value;
};

struct LStr : LObj {
  explicit LStr(std::wstring s) : LObj(LType::Str), value(std::move(s)) {}
  std::wstring value;
};

struct LCons : LObj {
  JX_LISP_POOLED(LCons)
  LCons(LVal a, LVal d) : LObj(LType::Cons), car(std::move(a)), cdr(std::move(d)) {}
  LVal car;
  LVal cdr;
};

// An entity or selection-set name of the host interface.
struct LName : LObj {
  JX_LISP_POOLED(LName)
  LName(LType t, const std::int64_t w[2]) : LObj(t) { words[0] = w[0]; words[1] = w[1]; }
  std::int64_t words[2];
};

// A symbol; its value is also its function (one name space). Symbols are
// never freed while their table lives: their count starts high.
struct LSym : LObj {
  explicit LSym(std::wstring n) : LObj(LType::Sym), name(std::move(n)) { refs = 1u << 30; }
  std::wstring name;
  LVal value;
};

// The arguments of a built-in function, evaluated, in order.
struct LArgs {
  LVal* v;
  int n;
  const LVal& operator[](int i) const { return v[i]; }
  const LVal& opt(int i) const;   // nil when absent
};

typedef LVal (*LSubrFn)(CJxLispInterpreter&, LArgs&);
// A special form gets its argument list unevaluated.
typedef LVal (*LSpecialFn)(CJxLispInterpreter&, const LVal& forms);

struct LSubr : LObj {
  LSubr(LSym* n, LSubrFn f, int lo, int hi) : LObj(LType::Subr), name(n), fn(f), minArgs(lo), maxArgs(hi) {}
  LSubr(LSym* n, LSpecialFn f) : LObj(LType::Subr), name(n), special(f) {}
  LSym* name;
  LSubrFn fn = nullptr;
  LSpecialFn special = nullptr;
  int minArgs = 0;
  int maxArgs = -1;   // -1: any number
};

// A function defined in LISP (defun, lambda).
struct LUsubr : LObj {
  LUsubr() : LObj(LType::Usubr) {}
  LSym* name = nullptr;   // null for a lambda
  std::vector<LSym*> params;
  std::vector<LSym*> locals;
  LVal body;              // list of forms
};

// A function of an application: called directly, or dispatched to the
// applications' notification functions.
struct LExtSubr : LObj {
  LExtSubr() : LObj(LType::ExtSubr) {}
  std::wstring name;
  int (*function)() = nullptr;
  std::wstring application;
  std::uint64_t id = 0;
};

struct LFile : LObj {
  LFile(std::FILE* f, std::wstring n) : LObj(LType::File), file(f), name(std::move(n)) {}
  ~LFile() { if (file) std::fclose(file); }
  std::FILE* file;
  std::wstring name;
};

// The interned symbols of one engine, by upper-case name.
class CJxLispSymbolTable {
  // First: the named symbols below are interned while it is constructed.
  std::unordered_map<std::wstring, std::unique_ptr<LSym>> m_symbols;

public:
  CJxLispSymbolTable();
  ~CJxLispSymbolTable();
  CJxLispSymbolTable(const CJxLispSymbolTable&) = delete;
  CJxLispSymbolTable& operator=(const CJxLispSymbolTable&) = delete;

  // The symbol of that exact name, made on first use.
  LSym* intern(const std::wstring& name);
  LSym* find(const std::wstring& name) const;
  // Drops every symbol's value (functions included).
  void clearValues();
  template <class F> void forEach(F f) const { for (const auto& e : m_symbols) f(e.second.get()); }

  LSym* const t;        // T, its own value
  LSym* const quote;    // QUOTE
  LSym* const lambda;   // LAMBDA
  LSym* const slash;    // / (separates parameters from locals)
  LSym* const voidSym;  // the symbol without a name that (princ) answers
};

inline LVal::LVal(LObj* o) : m_bits(reinterpret_cast<std::uintptr_t>(o))
{
  if (o)
    ++o->refs;
}

inline void LVal::retain(std::uintptr_t bits)
{
  if (bits && !(bits & 1u))
    ++reinterpret_cast<LObj*>(bits)->refs;
}

void jxLispDestroy(LObj* o);

inline void LVal::release(std::uintptr_t bits)
{
  if (bits && !(bits & 1u)) {
    LObj* o = reinterpret_cast<LObj*>(bits);
    if (--o->refs == 0)
      jxLispDestroy(o);
  }
}

inline bool LVal::is(LType t) const
{
  if (!m_bits)
    return false;
  if (m_bits & 1u)
    return t == LType::Int;
  return reinterpret_cast<LObj*>(m_bits)->type == t;
}

inline double LVal::asReal() const { return static_cast<LReal*>(obj())->value; }
inline const std::wstring& LVal::asString() const { return static_cast<LStr*>(obj())->value; }
inline const LVal& LVal::car() const { return asCons()->car; }
inline const LVal& LVal::cdr() const { return asCons()->cdr; }

inline const LVal& LArgs::opt(int i) const
{
  static const LVal none;
  return i < n ? v[i] : none;
}

// Small helpers over lists.
std::size_t jxLispLength(const LVal& list);

// Builds a list front to back without walking it again.
class LListBuilder {
public:
  void add(LVal v);
  // Ends the list with a dotted tail.
  void setTail(LVal v);
  LVal take();
  bool empty() const { return m_head.isNil(); }

private:
  LVal m_head;
  LCons* m_last = nullptr;
};
