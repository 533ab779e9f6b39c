/*
 * Evaluates LISP forms. Eval passes a list to EvalCall, which finds the function, evaluates the
 * arguments from left to right and gives them to Apply; Apply runs a built-in, a user function or,
 * through the hooks, an application's function. Variables are dynamic: a symbol holds one current
 * value, and Bind saves the old one on m_bindings for UnbindTo to put back. Errors travel as
 * CJxLispError exceptions and leave the bindings in place until HandleError unwinds them. EnterTop
 * and LeaveTop must enclose an evaluation for CheckStack to have a base to measure from.
 */
#include "CJxLispInterpreter.h"
#include "CJxLispPrinter.h"
#include "CJxLispReader.h"
#include <CJxAPI.h>
#include <CJxString.h>
#include <pthread.h>

namespace {
// Arguments of one call: on the C++ stack for the usual few.
class ArgArray {
public:
  explicit ArgArray(std::size_t n)
  {
    // Eight arguments still fit inline and nine go to the heap. In the inline case m_data points
    // into the object itself, so an ArgArray must not be copied or moved.
    if (n > kInline) {
      m_heap.resize(n);
      m_data = m_heap.data();
    } else {
      m_data = m_inline;
    }
  }
  LVal* data() { return m_data; }

private:
  static const std::size_t kInline = 8;
  LVal m_inline[kInline];
  std::vector<LVal> m_heap;
  LVal* m_data;
};

// How much of the thread's stack one top-level evaluation may use: half of
// what is left, at most 4 MB, so that deep recursion ends with an error.
// The lowest address of the thread's stack, asked once per thread: asking
// reads the process's memory map, far too slow for every evaluation (the
// host's notifications enter the engine for each changed object).
const char* stackBottom()
{
  thread_local const char* bottom = [] {
    pthread_attr_t attr;
    // On failure the null is remembered for the thread as well, and stackBudget then uses its
    // fixed 512 KB.
    if (pthread_getattr_np(pthread_self(), &attr) != 0)
      return static_cast<const char*>(nullptr);
    void* low = nullptr;
    std::size_t size = 0;
    pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    return static_cast<const char*>(low);
  }();
  return bottom;
}

std::size_t stackBudget(const char* here)
{
  const std::size_t cap = 4u << 20;
  const char* bottom = stackBottom();
  if (!bottom || here <= bottom)
    return 512u << 10;
  const std::size_t left = std::size_t(here - bottom);
  // With 2 MB left the budget is 1 MB; from 8 MB upward the 4 MB cap decides.
  return std::min(cap, left / 2);
}
} // namespace

CJxLispInterpreter::CJxLispInterpreter()
  : m_errorSym(m_symbols.intern(L"*ERROR*"))
{
  jxLispAddControl(*this);
  jxLispAddMath(*this);
  jxLispAddLists(*this);
  jxLispAddStrings(*this);
  jxLispAddInputOutput(*this);
  jxLispAddHost(*this);
  jxLispAddSelection(*this);
  jxLispAddSystem(*this);
  jxLispAddGeometry(*this);
  jxLispAddDocuments(*this);
  jxLispAddDialogs(*this);
}

CJxLispInterpreter::~CJxLispInterpreter()
{
  m_bindings.clear();
  m_symbols.clearValues();
}

CJxAPI& CJxLispInterpreter::RequireHost()
{
  if (!m_api)
    Error(L"no drawing is attached to LISP");
  return *m_api;
}

void CJxLispInterpreter::DefSubr(const wchar_t* name, LSubrFn fn, int minArgs, int maxArgs)
{
  LSym* sym = m_symbols.intern(name);
  // A function is simply the value of its symbol, so functions and variables share one name space,
  // and a later definition or assignment of the name replaces this one.
  sym->value = LVal(new LSubr(sym, fn, minArgs, maxArgs));
}

void CJxLispInterpreter::DefSpecial(const wchar_t* name, LSpecialFn fn)
{
  LSym* sym = m_symbols.intern(name);
  sym->value = LVal(new LSubr(sym, fn));
}

void CJxLispInterpreter::Error(std::wstring message, CJxLispError::Kind kind)
{
  // This never returns, and callers rely on it: the code after a call to Error assumes that the
  // tested condition holds.
  throw CJxLispError{std::move(message), kind};
}

void CJxLispInterpreter::Cancelled()
{
  Error(L"Function cancelled", CJxLispError::kCancel);
}

void CJxLispInterpreter::BadType(const wchar_t* predicate, const LVal& value)
{
  // The number predicates carry a colon, the others do not.
  const std::wstring p(predicate);
  // The integer 5 gives "bad argument type: stringp 5", while nil gives "bad argument type:
  // numberp: nil".
  const bool colon = p == L"numberp" || p == L"fixnump";
  Error(L"bad argument type: " + p + (colon ? L": " : L" ") + CJxLispPrinter::prin1(value));
}

void CJxLispInterpreter::BadValue(const wchar_t* what, const LVal& value)
{
  Error(std::wstring(L"bad argument value: ") + what + L" " + CJxLispPrinter::prin1(value));
}

void CJxLispInterpreter::CheckStack()
{
  char probe;
  // The stack grows downward, so base minus probe is the depth in use. Outside EnterTop the base
  // is null and nothing is checked.
  if (m_stackBase && m_stackBase - &probe > std::ptrdiff_t(m_stackBudget))
    Error(L"LISP stack overflow: nesting too deep");
}

void CJxLispInterpreter::Tick()
{
  // The low ten bits are zero once in 1024 calls, so the host is asked for a user break only that
  // often.
  if ((++m_steps & 1023u) == 0)
    CheckBreak();
}

void CJxLispInterpreter::CheckBreak()
{
  if (m_api && m_api->krt_usrbrk())
    Cancelled();
}

void CJxLispInterpreter::EnterTop()
{
  // A nested entry keeps the outermost base, so evaluations started from within one another share
  // a single budget.
  if (m_topDepth++ == 0) {
    char here;
    // The address outlives the variable, but it is only used in subtraction and never read
    // through.
    m_stackBase = &here;
    m_stackBudget = stackBudget(&here);
  }
}

void CJxLispInterpreter::LeaveTop()
{
  if (--m_topDepth == 0)
    m_stackBase = nullptr;
}

void CJxLispInterpreter::Bind(LSym* sym, LVal value)
{
  // The old value must be saved before the new one is stored, since the symbol has room for only
  // one.
  m_bindings.push_back(Binding{sym, std::move(sym->value)});
  sym->value = std::move(value);
}

void CJxLispInterpreter::UnbindTo(std::size_t mark)
{
  // Newest first matters when a symbol was bound twice: x is 1, then bound to 2 and 3, so 2 and 1
  // are saved and popping ends with 1.
  while (m_bindings.size() > mark) {
    Binding& b = m_bindings.back();
    b.sym->value = std::move(b.old);
    m_bindings.pop_back();
  }
}

void CJxLispInterpreter::HandleError(const CJxLispError& e, std::size_t mark)
{
  // The user's handler runs while the failed function's locals are still
  // bound (it often restores variables kept in them); then every binding
  // since the start of this evaluation is undone.
  LVal handler = m_errorSym->value;
  // The handler is a copy, so it stays the same if its own run rebinds *ERROR*. An error handled
  // while it runs is only printed, which prevents endless recursion.
  if (!m_inErrorHandler && IsFunction(handler)) {
    m_inErrorHandler = true;
    try {
      LVal message = LVal::string(e.message);
      LArgs args{&message, 1};
      Apply(handler, args);
    } catch (const CJxLispError& inner) {
      WriteErrorLine(inner.message);
    } catch (...) {
      WriteErrorLine(L"unexpected failure in the error handler");
    }
    m_inErrorHandler = false;
  } else {
    WriteErrorLine(e.message);
  }
  UnbindTo(mark);
}

void CJxLispInterpreter::Write(const std::wstring& text)
{
  if (text.empty())
    return;
  // Recorded even with no host attached; WriteErrorLine uses it to start a new line only when one
  // is needed.
  m_atLineStart = text.back() == L'\n';
  // What LISP prints is plain text: the command line renders markup, so
  // its markup characters are encoded to show as they are.
  if (m_api)
    m_api->krt_promptW(CJxString(text).htmlEncoded().c_str());
}

void CJxLispInterpreter::WriteErrorLine(const std::wstring& message)
{
  if (!m_atLineStart)
    Write(L"\n");
  Write(L"; error: " + message);
}

bool CJxLispInterpreter::IsFunction(const LVal& v) const
{
  if (v.isNil() || v.isInt())
    return false;
  const LType t = v.obj()->type;
  return t == LType::Subr || t == LType::Usubr || t == LType::ExtSubr;
}

LVal CJxLispInterpreter::Eval(const LVal& form)
{
  if (form.isNil() || form.isInt())
    return form;
  switch (form.obj()->type) {
  case LType::Sym:
    return form.asSym()->value;
  case LType::Cons:
    return EvalCall(form);
  default:
    return form;
  }
}

LVal CJxLispInterpreter::EvalBody(const LVal& forms)
{
  // An empty body gives nil; otherwise the value of the last form is the result.
  LVal result;
  for (const LVal* p = &forms; p->isCons(); p = &p->cdr())
    result = Eval(p->car());
  return result;
}

LVal CJxLispInterpreter::EvalCall(const LVal& form)
{
  CheckStack();
  Tick();
  const LVal& head = form.car();
  LVal function;
  if (head.isSym()) {
    // The function is fetched before the arguments are evaluated, so an argument that redefines
    // the name does not affect this call.
    function = head.asSym()->value;
    if (function.isNil())
      Error(L"no function " + head.asSym()->name);
  } else if (head.isCons() && head.car().isSym() && head.car().asSym() == m_symbols.lambda) {
    function = MakeLambda(head.cdr(), nullptr);
  } else if (head.isCons()) {
    function = Eval(head);
  } else {
    function = head;
  }
  if (!IsFunction(function))
    Error(L"bad function: " + CJxLispPrinter::prin1(function));

  LObj* f = function.obj();
  // A special form receives its arguments unevaluated and checks their number itself.
  if (f->type == LType::Subr && static_cast<LSubr*>(f)->special)
    return static_cast<LSubr*>(f)->special(*this, form.cdr());

  std::size_t n = 0;
  const LVal* p = &form.cdr();
  for (; p->isCons(); p = &p->cdr())
    ++n;
  // Counting first means that a dotted argument list is refused before any argument has been
  // evaluated and had side effects.
  if (!p->isNil())
    Error(L"bad list of arguments: " + CJxLispPrinter::prin1(form));
  ArgArray values(n);
  LVal* v = values.data();
  std::size_t i = 0;
  for (p = &form.cdr(); p->isCons(); p = &p->cdr())
    v[i++] = Eval(p->car());
  LArgs args{v, int(n)};
  return Apply(function, args);
}

LVal CJxLispInterpreter::Apply(const LVal& function, LArgs& args)
{
  LObj* f = function.obj();
  // A value without an object is given type Int, which no case handles, so it ends in the error
  // below.
  switch (f ? f->type : LType::Int) {
  case LType::Subr: {
    LSubr* s = static_cast<LSubr*>(f);
    // By now the arguments have been evaluated, which a special form must not have.
    if (s->special)
      Error(L"bad function: " + CJxLispPrinter::prin1(function));
    if (args.n < s->minArgs)
      Error(L"too few arguments");
    // A negative maxArgs means that there is no upper limit.
    if (s->maxArgs >= 0 && args.n > s->maxArgs)
      Error(L"too many arguments");
    return s->fn(*this, args);
  }
  case LType::Usubr:
    return ApplyUser(static_cast<LUsubr*>(f), args);
  case LType::ExtSubr:
    if (!m_hooks)
      Error(L"no function " + static_cast<LExtSubr*>(f)->name);
    return m_hooks->CallExternal(static_cast<LExtSubr*>(f), args);
  default:
    Error(L"bad function: " + CJxLispPrinter::prin1(function));
  }
}

LVal CJxLispInterpreter::ApplyUser(LUsubr* function, LArgs& args)
{
  CheckStack();
  if (args.n < int(function->params.size()))
    Error(L"too few arguments");
  if (args.n > int(function->params.size()))
    Error(L"too many arguments");
  const std::size_t mark = m_bindings.size();
  for (std::size_t i = 0; i < function->params.size(); ++i)
    Bind(function->params[i], args.v[i]);
  // Locals are bound after the parameters, so a name that appears in both starts as nil.
  for (LSym* local : function->locals)
    Bind(local, LVal());
  LVal result = EvalBody(function->body);
  // Reached only on normal return. After an error the bindings stay, so that the handler can still
  // see them, and HandleError removes them.
  UnbindTo(mark);
  return result;
}

LVal CJxLispInterpreter::ResolveFunction(const LVal& designator)
{
  if (designator.isSym()) {
    LVal value = designator.asSym()->value;
    if (value.isNil())
      Error(L"no function " + designator.asSym()->name);
    if (!IsFunction(value))
      Error(L"bad function: " + CJxLispPrinter::prin1(value));
    return value;
  }
  // This accepts a quoted lambda list, such as '(lambda (x) x), as a function argument.
  if (designator.isCons() && designator.car().isSym() && designator.car().asSym() == m_symbols.lambda)
    return MakeLambda(designator.cdr(), nullptr);
  if (!IsFunction(designator))
    Error(L"bad function: " + CJxLispPrinter::prin1(designator));
  return designator;
}

LVal CJxLispInterpreter::MakeLambda(const LVal& definition, LSym* name)
{
  // definition: (params body...), params: (a b / local1 local2)
  if (!definition.isCons() || !definition.car().isList())
    Error(L"bad argument list: " + CJxLispPrinter::prin1(definition.isCons() ? definition.car() : definition));
  LUsubr* u = new LUsubr;
  LVal result(u);
  u->name = name;
  bool locals = false;
  const LVal* p = &definition.car();
  for (; p->isCons(); p = &p->cdr()) {
    const LVal& item = p->car();
    if (!item.isSym() || item.asSym() == m_symbols.t)
      Error(L"bad argument list: " + CJxLispPrinter::prin1(definition.car()));
    LSym* s = item.asSym();
    // (a b / c) gives the parameters a and b and the local c. Only the first slash divides; a
    // second one is an ordinary local name.
    if (s == m_symbols.slash && !locals) {
      locals = true;
      continue;
    }
    (locals ? u->locals : u->params).push_back(s);
  }
  if (!p->isNil())
    Error(L"bad argument list: " + CJxLispPrinter::prin1(definition.car()));
  u->body = definition.cdr();
  return result;
}

std::vector<LVal> CJxLispInterpreter::ReadAll(const std::wstring& text)
{
  std::vector<LVal> forms;
  // The whole text is read before any form is returned, so a syntax error near the end means that
  // none of it runs. It is rethrown as a LISP error so that it takes the usual path.
  try {
    CJxLispReader reader(m_symbols, text);
    LVal v;
    while (reader.next(v))
      forms.push_back(std::move(v));
  } catch (const CJxLispSyntaxError& e) {
    Error(e.message);
  }
  return forms;
}
