#pragma once
// The LISP kernel glue of one document: what the document's LISP engine
// asks of the application (commands defined from LISP, libraries, the
// error number) and where it finds the document's host C interface. It
// obtains the engine from the LISP module when the document's drawing is
// attached and hands it back when the document goes.
#include <CJxLISPRadozu.h>
#include <CJxString.h>
#include <OdResBuf.h>
#include <OdSmartPtr.h>

class CJxDocumentImpl;
class CJxLISPCommand;
class CJxLISPModule;

class CJxLISPRadozuImpl : public CJxLISPRadozu {
public:
  explicit CJxLISPRadozuImpl(CJxDocumentImpl* document);
  ~CJxLISPRadozuImpl() override;
  CJxLISPRadozuImpl(const CJxLISPRadozuImpl&) = delete;
  CJxLISPRadozuImpl& operator=(const CJxLISPRadozuImpl&) = delete;

  int JCCO_SetCommandState(const wchar_t* name, short state) override;
  int JCCO_RegisterCmd(const wchar_t* name, short type) override;
  int JCCO_UnregisterCmd(const wchar_t* name) override;
  int JCCO_SetExtCmdHelp(const wchar_t* name, const wchar_t* helpFile, const wchar_t* helpKey) override;
  void* LoadLib(const wchar_t* name) const override;
  // The hooks of the library's functions go first: no hook of any
  // document, nor the mouse hook, is called into a closed library.
  void FreeLib(void* handle) const override;
  short GetJCERRNO() const override;
  void SetJCERRNO(short value) override;
  CJxLISP* GetJxLisp() override { return m_engine; }
  CJxAPI* GetJxAPI() override { return m_api; }

  // Stores the host interface, obtains an engine (giving back the one
  // before) and attaches this glue to it.
  void InitializeLISP(CJxAPI* api);
  void RunStartup();
  // Removes the engine's commands and unloads its applications.
  void UninitializeLISP();
  // Evaluates a LISP text as one top-level evaluation (one undo step).
  // With resultWanted the value goes into result; otherwise the value is
  // printed and result is 5000. An error gives -5001, a cancel -5002.
  void ExecuteLISP(const CJxString& expression, OdResBufPtr& result, bool resultWanted);
  OdSmartPtr<CJxLISPCommand> FindLISPCommand(const CJxString& name) const;
  CJxDocumentImpl* GetJxDocument() const { return m_document; }

  // The module the engines come from: the system services'.
  static CJxLISPModule* GetLISPModule();

private:
  void ReleaseEngine();

  CJxDocumentImpl* m_document;
  CJxLISP* m_engine = nullptr;
  CJxAPI* m_api = nullptr;
  // The module the engine came from, which takes it back.
  CJxLISPModule* m_module = nullptr;
};
