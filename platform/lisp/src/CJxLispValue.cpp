#include "CJxLispValue.h"

namespace {
// Objects whose last reference went while another object was being freed:
// freed by the outermost call, one after the other, so that a list of any
// length or depth is freed without deep recursion. The engine runs on the
// application's one GUI thread.
std::vector<LObj*> s_pending;
bool s_freeing = false;

void deleteOne(LObj* o)
{
  switch (o->type) {
  case LType::Real: delete static_cast<LReal*>(o); break;
  case LType::Str: delete static_cast<LStr*>(o); break;
  case LType::Cons: delete static_cast<LCons*>(o); break;
  case LType::Ename:
  case LType::Pickset: delete static_cast<LName*>(o); break;
  case LType::Subr: delete static_cast<LSubr*>(o); break;
  case LType::Usubr: delete static_cast<LUsubr*>(o); break;
  case LType::ExtSubr: delete static_cast<LExtSubr*>(o); break;
  case LType::File: delete static_cast<LFile*>(o); break;
  case LType::Sym:   // owned by the symbol table
  case LType::Int: break;
  }
}
} // namespace

void jxLispDestroy(LObj* o)
{
  if (s_freeing) {
    s_pending.push_back(o);
    return;
  }
  s_freeing = true;
  deleteOne(o);
  while (!s_pending.empty()) {
    LObj* next = s_pending.back();
    s_pending.pop_back();
    deleteOne(next);
  }
  s_freeing = false;
}

LVal LVal::real(double v) { return LVal(new LReal(v)); }
LVal LVal::string(std::wstring s) { return LVal(new LStr(std::move(s))); }
LVal LVal::cons(LVal car, LVal cdr) { return LVal(new LCons(std::move(car), std::move(cdr))); }
LVal LVal::ename(const std::int64_t words[2]) { return LVal(new LName(LType::Ename, words)); }
LVal LVal::pickset(const std::int64_t words[2]) { return LVal(new LName(LType::Pickset, words)); }

CJxLispSymbolTable::CJxLispSymbolTable()
  : t(intern(L"T")), quote(intern(L"QUOTE")), lambda(intern(L"LAMBDA")), slash(intern(L"/")),
    voidSym(intern(std::wstring()))
{
  t->value = LVal(t);
}

CJxLispSymbolTable::~CJxLispSymbolTable()
{
  clearValues();
}

LSym* CJxLispSymbolTable::intern(const std::wstring& name)
{
  auto it = m_symbols.find(name);
  if (it != m_symbols.end())
    return it->second.get();
  LSym* sym = new LSym(name);
  m_symbols.emplace(name, std::unique_ptr<LSym>(sym));
  return sym;
}

LSym* CJxLispSymbolTable::find(const std::wstring& name) const
{
  auto it = m_symbols.find(name);
  return it == m_symbols.end() ? nullptr : it->second.get();
}

void CJxLispSymbolTable::clearValues()
{
  // Values may hold other values of any kind, never symbols' ownership.
  for (auto& e : m_symbols)
    e.second->value = LVal();
}

std::size_t jxLispLength(const LVal& list)
{
  std::size_t n = 0;
  for (const LVal* p = &list; p->isCons(); p = &p->cdr())
    ++n;
  return n;
}

void LListBuilder::add(LVal v)
{
  LVal cell = LVal::cons(std::move(v), LVal());
  LCons* c = cell.asCons();
  if (m_last)
    m_last->cdr = std::move(cell);
  else
    m_head = std::move(cell);
  m_last = c;
}

void LListBuilder::setTail(LVal v)
{
  if (m_last)
    m_last->cdr = std::move(v);
  else
    m_head = std::move(v);
}

LVal LListBuilder::take()
{
  m_last = nullptr;
  return std::move(m_head);
}
