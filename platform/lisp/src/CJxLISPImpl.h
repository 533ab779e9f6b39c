/*
 * Ties one LISP evaluator to the interface that outside callers use. The hook interface is
 * inherited privately, so the evaluator can call back to run an application's function, report a
 * definition or load an application, while callers never see those entry points. Calls of
 * application functions in progress are recorded in m_calls, and dialog events pass straight to
 * the evaluator.
 */
#pragma once
// The engine object of one document: the evaluator bound to the document's
// glue and host interface, the functions of applications, and the
// applications loaded from libraries.
#include "CJxLISP.h"
#include "CJxLispInterpreter.h"
#include <set>
#include <string>
#include <vector>

class CJxLISPImpl : public CJxLISP, private CJxLispHooks {
public:
  CJxLISPImpl();
  ~CJxLISPImpl() override;

  int ClearSS(int n) override;
  int GetApplicationInfo(krt_resbufW** out) override;
  krt_resbufW* GetArguments() override;
  int GetSym(const wchar_t* name, krt_resbufW** out) override;
  int Invoke(const krt_resbufW* list, krt_resbufW** out) override;
  int LoadLisp(const wchar_t* path) override;
  int LoadApplication(const wchar_t* path) override;
  int UnloadApplication(const wchar_t* path) override;
  int SetReturnResBuf(krt_resbufW* chain) override;
  krt_resbufW* Loaded() override;
  int SetSym(const wchar_t* name, const krt_resbufW* value) override;
  int Register(const wchar_t* name, const wchar_t* application) override;
  int RegisterWithId(const wchar_t* name, const wchar_t* application, std::uint64_t id) override;
  int UnregisterFunction(const wchar_t* name) override;
  int RegisterFunction(const wchar_t* name, int (*function)()) override;
  void DialogCreated(_dcl_hdlg* dialog) override { jxLispDialogCreated(m_lisp, dialog); }
  void DialogEnded() override { jxLispDialogEnded(m_lisp); }
  void DialogsTerminated() override { jxLispDialogsTerminated(m_lisp); }

  void Attach(CJxLISPRadozu* glue) override;
  void Evaluate(const CJxString& expression, OdResBufPtr& result, bool resultWanted) override;
  void RunStartup() override;
  void Uninitialize() override;
  const wchar_t* CallingFunctionName() const override;

private:
  struct Application {
    std::wstring path;
    void* handle = nullptr;
    JxAppNotifyAFunc notifyA = nullptr;
    JxAppNotifyWFunc notifyW = nullptr;
  };
  // One call of an application's function in progress.
  struct ExternalCall {
    // The arguments are held as values of the record's own, because the evaluator's LArgs is only
    // a pointer and a count into the caller's array.
    const LExtSubr* function = nullptr;
    std::vector<LVal> args;
    krt_resbufW* result = nullptr;
    // A null result alone cannot tell an empty chain handed back from no chain at all; this flag
    // can.
    bool returned = false;
  };

  // CJxLispHooks
  LVal CallExternal(LExtSubr* function, LArgs& args) override;
  void FunctionDefined(LSym* name) override;
  int LoadApp(const std::wstring& path) override;
  int UnloadApp(const std::wstring& path) override;

  // The host interface of the glue, fetched anew at every entry.
  void Refresh();
  int DefineExternal(const wchar_t* name, LExtSubr* function);
  bool Dispatch(LExtSubr* function);
  int Notify(const Application& app, int message, const std::wstring& text, const std::int64_t* name);
  void CloseApplication(const Application& app, bool notify);
  static std::wstring Upper(const wchar_t* s);

  // Declared first and so destroyed last: the members below are gone before the evaluator is.
  CJxLispInterpreter m_lisp;
  CJxLISPRadozu* m_glue = nullptr;
  std::vector<Application> m_applications;
  // Plain pointers that own nothing: an entry must be removed before its record goes out of scope.
  std::vector<ExternalCall*> m_calls;
  // The set compares exactly, so a name must be put in upper case before it is looked up.
  std::set<std::wstring> m_commands;   // defined through the glue, upper case
};
