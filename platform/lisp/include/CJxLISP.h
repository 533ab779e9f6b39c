#pragma once
// The LISP engine of one document, as the library "zodEDEROR" hands it out.
//
// The application opens the library by path and creates one engine per
// document with the exported "CreateJxLISP" (no arguments), releases it with
// "DeleteJxLISP" (the engine). It attaches the document's LISP kernel glue
// (`CJxLISPRadozu`), whose `GetJxAPI()` gives the host C interface through
// which every drawing function of the language reaches the drawing.
//
// The operations stand in this order; the host interface relies on it (the
// first fifteen are what its registration, invocation and return-value
// operations call). Chains handed out are made with the host's `krt_newrbW`
// and freed by the caller with `krt_relrbW`; chains passed in stay the
// caller's, except the return value given to `SetReturnResBuf`.
#include <CJxString.h>
#include <OdResBuf.h>
#include <krt_resbuf.h>
#include <cstdint>

class CJxLISPRadozu;

class CJxLISP {
public:
  // Forgets the selection sets that LISP symbols hold (symbols bound to one
  // become nil); n is not used. 5100.
  virtual int ClearSS(int n) = 0;
  // One pair of items per loaded application: (5005 its path) and a 5006
  // item whose words are its narrow and wide notification functions.
  virtual int GetApplicationInfo(krt_resbufW** out) = 0;
  // The arguments of the external function being evaluated (a copy).
  virtual krt_resbufW* GetArguments() = 0;
  // The value of a symbol; an unbound one gives one 5019 (nil) item.
  virtual int GetSym(const wchar_t* name, krt_resbufW** out) = 0;
  // Calls the function named by the first item (a string) with the values
  // of the other items: 5100, -5001 (an error, printed) or -5002.
  virtual int Invoke(const krt_resbufW* list, krt_resbufW** out) = 0;
  // Evaluates every expression of a LISP file: 5100 or -5001.
  virtual int LoadLisp(const wchar_t* path) = 0;
  // Opens an application library and enters it in the application list.
  virtual int LoadApplication(const wchar_t* path) = 0;
  virtual int UnloadApplication(const wchar_t* path) = 0;
  // The value the external function being evaluated returns; the engine
  // takes the chain.
  virtual int SetReturnResBuf(krt_resbufW* chain) = 0;
  // The paths of the loaded applications, one string item each.
  virtual krt_resbufW* Loaded() = 0;
  virtual int SetSym(const wchar_t* name, const krt_resbufW* value) = 0;
  // External functions dispatched to the applications (message 13): the
  // second name is the application that handles them (any when null).
  virtual int Register(const wchar_t* name, const wchar_t* application) = 0;
  virtual int RegisterWithId(const wchar_t* name, const wchar_t* application, std::uint64_t id) = 0;
  virtual int UnregisterFunction(const wchar_t* name) = 0;
  // An external function that the engine calls directly.
  virtual int RegisterFunction(const wchar_t* name, int (*function)()) = 0;

  // The host's notices of the dialog engine, in this order: a dialog was
  // made (its handle), the run of a dialog ended, every dialog was ended.
  virtual void DialogCreated(_dcl_hdlg* dialog) = 0;
  virtual void DialogEnded() = 0;
  virtual void DialogsTerminated() = 0;

  // Binds the engine to its document's glue (and so to the host interface).
  virtual void Attach(CJxLISPRadozu* glue) = 0;
  // Evaluates a LISP text typed or sent to the command line. When a value
  // is wanted it goes into result; otherwise the value is printed on the
  // command line. An error prints one "; error: ..." line and makes the
  // result -5001, a cancel -5002.
  virtual void Evaluate(const CJxString& expression, OdResBufPtr& result, bool resultWanted) = 0;
  // Runs the document's start-up function S::STARTUP when one is defined.
  virtual void RunStartup() = 0;
  // Removes the commands defined from LISP and unloads the applications;
  // the engine is then detached from its glue and host interface.
  virtual void Uninitialize() = 0;
  // The name, in upper case, of the external function whose call is in
  // progress (the innermost one); empty when none is. Valid until that call
  // returns.
  virtual const wchar_t* CallingFunctionName() const = 0;

  virtual ~CJxLISP() = default;
};

// Notification messages the engine itself sends to the applications it
// loaded; the host's own notifications use other numbers.
enum JxLispAppMessage {
  kJxLispAppLoaded = 0,      // (5005 path) after the library was opened
  kJxLispAppInvoke = 13,     // (5005 function name)(5006 identifier, 0)
  kJxLispAppUnloading = 14   // (5005 path) before the library is closed
};

// The entry points of the library.
extern "C" {
typedef CJxLISP* (*JxCreateJxLISPFunc)();
typedef void (*JxDeleteJxLISPFunc)(CJxLISP*);
// What an application library loaded with LoadApplication exports, one or
// both: its notification functions, given a message and a chain it may not
// keep. For kJxLispAppInvoke it answers 5100 when it handled the function
// (reading the arguments with krt_getargsW and returning with krt_ret...).
typedef int (*JxAppNotifyAFunc)(int message, const krt_resbufA* data);
typedef int (*JxAppNotifyWFunc)(int message, const krt_resbufW* data);
}
