#pragma once
// The host interface object of one document: binds the interface to the
// document's drawing, user input and LISP engine, keeps the selection sets
// it handed out, brackets a LISP evaluation's changes in one undo step, and
// runs commands as if typed.
#include "CJxAPIImpl.h"
#include "CJxImages.h"
#include "CKRTSelectionSets.h"

class CJxDocumentImpl;

class CKRTWrapper : public CJxAPIImpl {
public:
  CKRTWrapper();
  ~CKRTWrapper() override;

  // --- commands (the variadic entry points are the kernel's)
  using CJxAPIImpl::krt_commandA;
  using CJxAPIImpl::krt_commandW;
  int krt_commandA(int code, va_list args) override;
  int krt_commandW(int code, va_list args) override;
  int krt_cmdA(const krt_resbufA* chain) override;
  int krt_cmdW(const krt_resbufW* chain) override;
  int krt_initdialog(int value) override;
  int krt_actcmdA(const char* name) override;
  int krt_actcmdW(const wchar_t* name) override;
  int krt_delcmdA(const char* name) override;
  int krt_delcmdW(const wchar_t* name) override;
  int krt_getcnameA(const char* name, char** out) override;
  int krt_getcnameW(const wchar_t* name, wchar_t** out) override;

  // --- the document
  CJxDocument* GetJxDocument() override;
  CJxDatabase* GetJxDatabase() override;
  CJxDatabase* GetJxDatabase() const override;
  CJxUserIO* GetUserIO() override;
  CJxUserIO* GetUserIO() const override;
  CJxImages* GetJXImages() override { return &m_images; }
  CKRTSelectionSets* GetKRTSelectionSets() override { return &m_selectionSets; }

  // --- the document's LISP engine and the undo bracket
  void StartUndo() override;
  int Register(const wchar_t* name, const wchar_t* application, const std::uint64_t* id) override;
  int RegFunc(const wchar_t* name, int (*function)()) override;
  int UnregFunc(const wchar_t* name) override;
  int Load(const wchar_t* path, bool load) override;
  int LoadLisp(const wchar_t* path) override;
  krt_resbufW* GetArguments() override;
  int SetReturnResBuf(krt_resbufW* chain) override;
  int Invoke(const krt_resbufW* list, krt_resbufW** out) override;
  int Invoke(const wchar_t* text, krt_resbufW** out) override;
  krt_resbufW* Loaded() override;
  int GetSym(const wchar_t* name, krt_resbufW** out) override;
  int SetSym(const wchar_t* name, const krt_resbufW* value) override;
  // Clears ERRNO without change events or undo record.
  void ResetVUDUZEZ() override;

  // --- added by the wrapper (their places follow the interface's)
  virtual int krti_clear_sset(int n);
  // Binds to a document or, with null, unbinds: the selection sets, hooks,
  // table cursors, unfinished entmake sequence and current entity go.
  virtual void SetDatabase(CJxDocumentImpl* document);
  // Around one top-level LISP evaluation: a new undo step at its first
  // change, and the writers' failure flag cleared. Nested evaluations
  // (LISP run by a command that LISP runs) stay in the outer one's step.
  virtual void BeginLISP();
  virtual void EndLISP();
  virtual int ClearSS(int n);

  CJxDocumentImpl* GetJxDocumentImpl() const { return m_document; }
  // Stores an error number in ERRNO through the variable's setter.
  void setERRNO(int value);
  bool IsUndoStarted() const { return m_undoStarted; }

private:
  template <class Item> int commandList(int code, va_list args);
  CKRTSelectionSets m_selectionSets;
  // The dialog engine of the dlg_ functions; none is installed.
  void* m_dialogEngine = nullptr;
  CJxImages m_images;
  CJxDocumentImpl* m_document = nullptr;
  bool m_undoStarted = false;
  // The undo step this interface opened (the drawing's count of steps
  // begun); a step begun by anyone else closes it.
  unsigned long m_undoStep = 0;
  // The drawing's undo-record serial when that step began.
  unsigned long m_undoSerial = 0;
  int m_lispDepth = 0;
};
