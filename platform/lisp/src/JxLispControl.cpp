// Special forms and the functions about evaluation itself: quote, setq,
// defun, lambda, if, cond, while, repeat, foreach, progn, and, or, eval,
// apply, set, type, boundp, exit.
#include "CJxLispPrinter.h"
#include "JxLispArgs.h"

namespace {
std::size_t count(const LVal& forms) { return jxLispLength(forms); }

// Hands back its one operand unevaluated: (quote (+ 1 2)) gives the list itself, not 3.
LVal quoteForm(CJxLispInterpreter& lisp, const LVal& forms)
{
  if (count(forms) != 1)
    lisp.Error(count(forms) ? L"too many arguments" : L"too few arguments");
  return forms.car();
}

// (function x): a lambda list becomes a function, anything else is quoted.
LVal functionForm(CJxLispInterpreter& lisp, const LVal& forms)
{
  // Borrows the check of quote, so (function) and (function a b) raise the same errors.
  LVal x = quoteForm(lisp, forms);
  if (x.isCons() && x.car().isSym() && x.car().asSym() == lisp.Symbols().lambda)
    return lisp.MakeLambda(x.cdr(), nullptr);
  return x;
}

// Pairs are handled left to right and each value is stored before the next is evaluated, so (setq
// a 1 b (+ a 1)) gives b the value 2. The last value is the result; (setq) gives nil.
LVal setqForm(CJxLispInterpreter& lisp, const LVal& forms)
{
  LVal value;
  for (const LVal* p = &forms; p->isCons(); p = &p->cdr().cdr()) {
    LSym* sym = jxLispSymbol(lisp, p->car());
    if (sym == lisp.Symbols().t)
      lisp.Error(L"attempt to set a constant: T");
    // Besides reporting the missing value, this keeps the loop's step of two cells from running
    // past the end of the list.
    if (!p->cdr().isCons())
      lisp.Error(L"too few arguments");
    value = lisp.Eval(p->cdr().car());
    sym->value = value;
  }
  return value;
}

// The symbol's value is the function, so defun replaces whatever setq stored there. For (defun f
// (x) (* x x)), MakeLambda receives ((x) (* x x)).
LVal defunForm(CJxLispInterpreter& lisp, const LVal& forms)
{
  if (count(forms) < 2)
    lisp.Error(L"too few arguments");
  LSym* name = jxLispSymbol(lisp, forms.car());
  if (name == lisp.Symbols().t)
    lisp.Error(L"attempt to set a constant: T");
  name->value = lisp.MakeLambda(forms.cdr(), name);
  // The hook is told after the assignment, so it finds the new function in the symbol.
  if (lisp.Hooks())
    lisp.Hooks()->FunctionDefined(name);
  return LVal(name);
}

LVal lambdaForm(CJxLispInterpreter& lisp, const LVal& forms)
{
  if (count(forms) < 1)
    lisp.Error(L"too few arguments");
  return lisp.MakeLambda(forms, nullptr);
}

LVal ifForm(CJxLispInterpreter& lisp, const LVal& forms)
{
  const std::size_t n = count(forms);
  if (n < 2)
    lisp.Error(L"too few arguments");
  if (n > 3)
    lisp.Error(L"too many arguments");
  if (!lisp.Eval(forms.car()).isNil())
    return lisp.Eval(forms.cdr().car());
  // Without an else form a failed test gives nil.
  return n == 3 ? lisp.Eval(forms.cdr().cdr().car()) : LVal();
}

LVal condForm(CJxLispInterpreter& lisp, const LVal& forms)
{
  for (const LVal* p = &forms; p->isCons(); p = &p->cdr()) {
    const LVal& clause = p->car();
    if (!clause.isCons())
      lisp.BadType(L"consp", clause);
    // The test is evaluated once and kept, because a clause without a body, such as (x), answers
    // the test's own value.
    LVal test = lisp.Eval(clause.car());
    if (!test.isNil())
      return clause.cdr().isNil() ? test : lisp.EvalBody(clause.cdr());
  }
  return LVal();
}

LVal whileForm(CJxLispInterpreter& lisp, const LVal& forms)
{
  if (!forms.isCons())
    lisp.Error(L"too few arguments");
  LVal result;
  while (!lisp.Eval(forms.car()).isNil()) {
    // Tick runs once a round, even when the body is empty.
    lisp.Tick();
    result = lisp.EvalBody(forms.cdr());
  }
  return result;
}

LVal repeatForm(CJxLispInterpreter& lisp, const LVal& forms)
{
  if (!forms.isCons())
    lisp.Error(L"too few arguments");
  // The count is evaluated once, before the first round. Zero or a negative count skips the body
  // and gives nil.
  const std::int32_t times = jxLispFixnum(lisp, lisp.Eval(forms.car()));
  LVal result;
  for (std::int32_t i = 0; i < times; ++i) {
    lisp.Tick();
    result = lisp.EvalBody(forms.cdr());
  }
  return result;
}

// (foreach name list expr...): name is bound to each element in turn and
// has its old value again afterwards.
LVal foreachForm(CJxLispInterpreter& lisp, const LVal& forms)
{
  if (count(forms) < 2)
    lisp.Error(L"too few arguments");
  LSym* name = jxLispSymbol(lisp, forms.car());
  // Evaluated before the name is bound, so (foreach x x ...) walks the list held by the outer x.
  const LVal list = lisp.Eval(forms.cdr().car());
  jxLispListArg(lisp, list);
  const std::size_t mark = lisp.BindingMark();
  // Bind saves the old value; the loop can then write name->value directly, and UnbindTo puts the
  // old value back.
  lisp.Bind(name, LVal());
  LVal result;
  for (const LVal* p = &list; p->isCons(); p = &p->cdr()) {
    lisp.Tick();
    name->value = p->car();
    result = lisp.EvalBody(forms.cdr().cdr());
  }
  lisp.UnbindTo(mark);
  return result;
}

LVal prognForm(CJxLispInterpreter& lisp, const LVal& forms) { return lisp.EvalBody(forms); }

// Stops at the first nil and answers T, not the last value: (and 1 2) is T, and so is (and).
LVal andForm(CJxLispInterpreter& lisp, const LVal& forms)
{
  for (const LVal* p = &forms; p->isCons(); p = &p->cdr())
    if (lisp.Eval(p->car()).isNil())
      return LVal();
  return lisp.T();
}

// Stops at the first non-nil value but answers T instead of that value; (or) is nil.
LVal orForm(CJxLispInterpreter& lisp, const LVal& forms)
{
  for (const LVal* p = &forms; p->isCons(); p = &p->cdr())
    if (!lisp.Eval(p->car()).isNil())
      return lisp.T();
  return LVal();
}

LVal evalFn(CJxLispInterpreter& lisp, LArgs& a) { return lisp.Eval(a[0]); }

// The list elements are passed as they are, without another evaluation.
LVal applyFn(CJxLispInterpreter& lisp, LArgs& a)
{
  LVal function = lisp.ResolveFunction(a[0]);
  jxLispListArg(lisp, a[1]);
  std::vector<LVal> values;
  for (const LVal* p = &a[1]; p->isCons(); p = &p->cdr())
    values.push_back(p->car());
  // args points into values, so the vector has to live until Apply returns.
  LArgs args{values.data(), int(values.size())};
  return lisp.Apply(function, args);
}

// Unlike setq, the symbol is itself a computed argument: (set 'a 1) stores in a.
LVal setFn(CJxLispInterpreter& lisp, LArgs& a)
{
  LSym* sym = jxLispSymbol(lisp, a[0]);
  if (sym == lisp.Symbols().t)
    lisp.Error(L"attempt to set a constant: T");
  sym->value = a[1];
  return a[1];
}

LVal typeFn(CJxLispInterpreter& lisp, LArgs& a)
{
  const LVal& v = a[0];
  if (v.isNil())
    return LVal();
  const wchar_t* name = L"INT";
  // obj() is read only once nil and integers are ruled out.
  if (!v.isInt()) {
    switch (v.obj()->type) {
    case LType::Real: name = L"REAL"; break;
    case LType::Str: name = L"STR"; break;
    case LType::Sym: name = L"SYM"; break;
    case LType::Cons: name = L"LIST"; break;
    case LType::Ename: name = L"ENAME"; break;
    case LType::Pickset: name = L"PICKSET"; break;
    case LType::Subr: name = L"SUBR"; break;
    case LType::Usubr: name = L"USUBR"; break;
    case LType::ExtSubr: name = L"EXRXSUBR"; break;
    case LType::File: name = L"FILE"; break;
    case LType::Int: break;
    }
  }
  return LVal(lisp.Intern(name));
}

// A symbol whose value is nil counts as unbound, and an argument that is not a symbol gives nil
// instead of an error.
LVal boundpFn(CJxLispInterpreter& lisp, LArgs& a)
{
  return lisp.Bool(a[0].isSym() && !a[0].asSym()->value.isNil());
}

LVal exitFn(CJxLispInterpreter& lisp, LArgs&)
{
  // Error does not come back, hence no return; kQuit marks this as a quit and not an ordinary
  // failure.
  lisp.Error(L"quit / exit abort", CJxLispError::kQuit);
}
} // namespace

// Special forms receive their operands unevaluated; the others receive values, with the least and
// greatest argument count given last.
void jxLispAddControl(CJxLispInterpreter& lisp)
{
  lisp.DefSpecial(L"QUOTE", quoteForm);
  lisp.DefSpecial(L"FUNCTION", functionForm);
  lisp.DefSpecial(L"SETQ", setqForm);
  lisp.DefSpecial(L"DEFUN", defunForm);
  lisp.DefSpecial(L"LAMBDA", lambdaForm);
  lisp.DefSpecial(L"IF", ifForm);
  lisp.DefSpecial(L"COND", condForm);
  lisp.DefSpecial(L"WHILE", whileForm);
  lisp.DefSpecial(L"REPEAT", repeatForm);
  lisp.DefSpecial(L"FOREACH", foreachForm);
  lisp.DefSpecial(L"PROGN", prognForm);
  lisp.DefSpecial(L"AND", andForm);
  lisp.DefSpecial(L"OR", orForm);
  lisp.DefSubr(L"EVAL", evalFn, 1, 1);
  lisp.DefSubr(L"APPLY", applyFn, 2, 2);
  lisp.DefSubr(L"SET", setFn, 2, 2);
  lisp.DefSubr(L"TYPE", typeFn, 1, 1);
  lisp.DefSubr(L"BOUNDP", boundpFn, 1, 1);
  lisp.DefSubr(L"EXIT", exitFn, 0, 0);
  lisp.DefSubr(L"QUIT", exitFn, 0, 0);
}
