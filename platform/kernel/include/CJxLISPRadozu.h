#pragma once
// The LISP kernel glue of a document: what the LISP engine asks of the
// application (commands defined from LISP, libraries, the error number) and
// where it finds the document's host C interface. The application implements
// it; the operations keep this order.
#include "JxKernelExport.h"

class CJxAPI;
class CJxLISP;

class JXKERNEL_API CJxLISPRadozu {
public:
  // Enables (1) or disables (0) a command of any group: 1 done, -1 failed.
  virtual int JCCO_SetCommandState(const wchar_t* name, short state) = 0;
  // Defines the command that runs the LISP function "C:" + name: 0 or -1.
  virtual int JCCO_RegisterCmd(const wchar_t* name, short type) = 0;
  // Removes such a command: 0 or -1.
  virtual int JCCO_UnregisterCmd(const wchar_t* name) = 0;
  virtual int JCCO_SetExtCmdHelp(const wchar_t* name, const wchar_t* helpFile, const wchar_t* helpKey) = 0;
  // Opens a library by name (beside the application) or by absolute path.
  virtual void* LoadLib(const wchar_t* name) const = 0;
  virtual short GetJCERRNO() const = 0;
  virtual void SetJCERRNO(short value) = 0;
  virtual CJxLISP* GetJxLisp() = 0;
  virtual CJxAPI* GetJxAPI() = 0;
  virtual ~CJxLISPRadozu();
  // Closes a library opened with LoadLib, once the engine has let go of
  // what it took from it; the application first forgets what else of the
  // library it holds.
  virtual void FreeLib(void* handle) const;
};
