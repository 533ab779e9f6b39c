#pragma once
// The evaluator: symbols with dynamic binding (a function's parameters and
// locals shadow the symbols' values until it returns), built-in functions,
// special forms, errors that end the evaluation soundly, and the output to
// the command line through the host interface.
#include "CJxLispValue.h"
#include <string>
#include <vector>

class CJxAPI;

// An error that ends the evaluation: the text shown after "; error: ".
struct CJxLispError {
  enum Kind { kError, kCancel, kQuit };
  std::wstring message;
  Kind kind = kError;
};

// What the evaluator asks of the engine around it.
class CJxLispHooks {
public:
  virtual ~CJxLispHooks() = default;
  // Calls a function of an application with evaluated arguments.
  virtual LVal CallExternal(LExtSubr* function, LArgs& args) = 0;
  // A function was defined (defun) under this name.
  virtual void FunctionDefined(LSym* name) = 0;
  // Applications from libraries (xload, xunload): 5100 or -5001.
  virtual int LoadApp(const std::wstring& path) = 0;
  virtual int UnloadApp(const std::wstring& path) = 0;
};

class CJxLispInterpreter {
public:
  CJxLispInterpreter();
  ~CJxLispInterpreter();
  CJxLispInterpreter(const CJxLispInterpreter&) = delete;
  CJxLispInterpreter& operator=(const CJxLispInterpreter&) = delete;

  CJxLispSymbolTable& Symbols() { return m_symbols; }
  LSym* Intern(const wchar_t* upperName) { return m_symbols.intern(upperName); }
  LVal T() const { return LVal(m_symbols.t); }
  LVal Void() const { return LVal(m_symbols.voidSym); }
  LVal Bool(bool b) const { return b ? T() : LVal(); }

  void SetHost(CJxAPI* api) { m_api = api; }
  CJxAPI* Host() const { return m_api; }
  // The host interface, or an error when the engine is not bound to one.
  CJxAPI& RequireHost();
  void SetHooks(CJxLispHooks* hooks) { m_hooks = hooks; }
  CJxLispHooks* Hooks() const { return m_hooks; }

  // Built-in functions and special forms.
  void DefSubr(const wchar_t* name, LSubrFn fn, int minArgs, int maxArgs);
  void DefSpecial(const wchar_t* name, LSpecialFn fn);

  // Evaluation.
  LVal Eval(const LVal& form);
  LVal EvalBody(const LVal& forms);
  LVal Apply(const LVal& function, LArgs& args);
  // A function given by value, by symbol or as a (LAMBDA ...) list.
  LVal ResolveFunction(const LVal& designator);
  LVal MakeLambda(const LVal& definition, LSym* name);
  bool IsFunction(const LVal& v) const;

  // Dynamic binding: Bind pushes the symbol's value; UnbindTo restores every
  // symbol bound since the mark. An error leaves the bindings in place until
  // the top level has run the user's error handler.
  void Bind(LSym* sym, LVal value);
  std::size_t BindingMark() const { return m_bindings.size(); }
  void UnbindTo(std::size_t mark);

  // Errors.
  [[noreturn]] void Error(std::wstring message, CJxLispError::Kind kind = CJxLispError::kError);
  [[noreturn]] void Cancelled();
  // "bad argument type: consp 5", "bad argument type: numberp: \"a\"".
  [[noreturn]] void BadType(const wchar_t* predicate, const LVal& value);
  [[noreturn]] void BadValue(const wchar_t* what, const LVal& value);
  void CheckStack();
  // Counts one step of work; now and then asks the host whether the user
  // pressed Escape.
  void Tick();
  // Asks the host now whether the user pressed Escape (or the application
  // is asked to quit): cancels the evaluation when so. For work that costs
  // far more than a step, such as a command run from LISP.
  void CheckBreak();

  // Runs body as one top-level evaluation: an error prints one
  // "; error: ..." line (or goes to the user's *error* function), restores
  // the bindings and gives -5001 (-5002 for a cancel); 5100 otherwise.
  template <class F> int Protect(F body);

  // Reading and loading.
  std::vector<LVal> ReadAll(const std::wstring& text);
  // The LISP file a name stands for (as given, with ".lsp", or along the
  // host's search path); empty when there is none.
  std::wstring FindLispFile(const std::wstring& name);
  LVal LoadFile(const std::wstring& path);

  // Output to the command line.
  void Write(const std::wstring& text);
  void WriteErrorLine(const std::wstring& message);
  void SetAtLineStart(bool b) { m_atLineStart = b; }

private:
  class Entry;
  LVal EvalCall(const LVal& form);
  LVal ApplyUser(LUsubr* function, LArgs& args);
  void HandleError(const CJxLispError& e, std::size_t mark);
  void EnterTop();
  void LeaveTop();

  CJxLispSymbolTable m_symbols;
  CJxAPI* m_api = nullptr;
  CJxLispHooks* m_hooks = nullptr;
  struct Binding {
    LSym* sym;
    LVal old;
  };
  std::vector<Binding> m_bindings;
  LSym* m_errorSym;
  bool m_inErrorHandler = false;
  bool m_atLineStart = true;
  unsigned m_steps = 0;
  int m_topDepth = 0;
  const char* m_stackBase = nullptr;
  std::size_t m_stackBudget = 0;
};

template <class F> int CJxLispInterpreter::Protect(F body)
{
  EnterTop();
  const std::size_t mark = m_bindings.size();
  int result = 5100;
  try {
    body();
  } catch (const CJxLispError& e) {
    HandleError(e, mark);
    result = e.kind == CJxLispError::kCancel ? -5002 : -5001;
  } catch (const std::bad_alloc&) {
    HandleError(CJxLispError{L"insufficient memory"}, mark);
    result = -5001;
  } catch (...) {
    HandleError(CJxLispError{L"unexpected failure in a host function"}, mark);
    result = -5001;
  }
  LeaveTop();
  return result;
}

// Registration of the built-in families (one source file each).
void jxLispAddControl(CJxLispInterpreter& lisp);
void jxLispAddMath(CJxLispInterpreter& lisp);
void jxLispAddLists(CJxLispInterpreter& lisp);
void jxLispAddStrings(CJxLispInterpreter& lisp);
void jxLispAddInputOutput(CJxLispInterpreter& lisp);
void jxLispAddHost(CJxLispInterpreter& lisp);
void jxLispAddSelection(CJxLispInterpreter& lisp);
void jxLispAddSystem(CJxLispInterpreter& lisp);
void jxLispAddGeometry(CJxLispInterpreter& lisp);
void jxLispAddDocuments(CJxLispInterpreter& lisp);
void jxLispAddDialogs(CJxLispInterpreter& lisp);
// The host's notices of the dialog engine, and the engine's end.
struct _dcl_hdlg;
void jxLispDialogCreated(CJxLispInterpreter& lisp, _dcl_hdlg* dialog);
void jxLispDialogEnded(CJxLispInterpreter& lisp);
void jxLispDialogsTerminated(CJxLispInterpreter& lisp);
void jxLispDialogsForget(CJxLispInterpreter& lisp);
