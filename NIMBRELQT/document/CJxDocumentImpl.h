#pragma once
// One open drawing: ties the drawing database to the command context, the
// input, the window and the output of the command line.
#include <CJxDocument.h>
#include <CJxDatabase.h>
#include <CJxDatabaseReactor.h>
#include <CJxLayoutManagerReactor.h>
#include <OdDbLayoutManager.h>
#include <CJxString.h>
#include "CJxCommandContextImpl.h"
#include "CJxCommandsHistoryImpl.h"
#include "CJxDocumentParts.h"
#include "CJxScriptEngineImpl.h"
#include "CJxDocumentWindow.h"
#include "CJxWorkingSelectionSet.h"
#include <CJxActionRecorderImpl.h>
#include <QPointer>
#include <QTextDocument>
#include <memory>

class CJxDatabaseImpl;
class CJxDisplayDeviceImpl;
class CJxDocumentManagerImpl;
class CJxInputPointManager;
class CJxLISP;

class CJxDocumentImpl : public CJxDocument,
                        public CJxCommandContextImpl,
                        public CJxCommandsHistoryImpl,
                        public CJxDatabaseReactor,
                        public CJxLayoutManagerReactor {
public:
  CJxDocumentImpl();
  ~CJxDocumentImpl() override;

  // Kit class: answers the document for its own class.
  static OdRxClass* desc();
  OdRxClass* isA() const override;
  OdRxObject* queryX(const OdRxClass* pClass) const override;
  static void rxInit();
  static void rxUninit();

  CJxDatabase* GetJxDatabase() const override { return m_database.get(); }
  CJxDatabaseImpl* GetJxDatabaseImpl() const;
  // The objects of the reference edit in progress; null without a drawing.
  CJxWorkingSelectionSet* GetJxWorkingSelectionSet() const { return m_workingSet.get(); }
  // The user input (made by the parts' maker, CJxDocumentParts).
  CJxUserIO* GetJxUserIO() override { return m_parts->GetUserIO(); }
  CJxActionRecorder* GetActionRecorder() const override { return &m_actionRecorder; }
  CJxActionRecorderImpl* GetActionRecorderImpl() { return &m_actionRecorder; }
  CJxUserIOImpl* GetJxUserIOImpl() { return m_parts->GetUserIOImpl(); }
  OdEdUserIO* userIO() override;
  CJxInputPointManager* GetJxInputPointManager();
  QWidget* GetOverallWindow() const override;
  QWidget* GetDocumentWindow() const override;
  CJxDocumentWindow* GetJxDocumentWindow() const { return m_window; }
  bool IsCommandOutputSuppressed() const override;
  bool IsValid() const override { return !m_destroyed; }

  // Attaches the drawing (detaching the one before); null leaves none.
  virtual void AttachDatabase(OdSmartPtr<CJxDatabase> database);
  virtual void DetachDatabase();
  // Drops the drawing reference without any event.
  void DoDetach() { m_database.release(); }
  virtual void OnCreate();
  virtual void OnDestroy();
  virtual void OnIdle() {}
  virtual void BeginQuiescentState();
  // Asks the display device to draw everything again; nothing without one.
  void Redraw();
  // Asks the display device to let go of what it can spare.
  void ShrinkMemory();

  // Answers of the command context and the histories.
  OdRxObject* baseDatabase() override;
  CJxDocument* GetJxDocument() override { return this; }
  CJxMainSelectionSet* GetJxMainSelectionSet() override { return m_parts->GetMainSelectionSet(); }
  // Made by the render base's gate for this document; null without a gate
  // or a drawing.
  CJxSelectionSet* CreateSelectionSet(bool first, bool nested) override;
  bool IsScriptActive() const override;
  CJxDocumentImpl* GetJxDocumentImpl() override { return this; }
  CJxScriptEngineImpl* GetJxScriptEngine() override { return m_scriptEngine.get(); }
  bool IsInsideCommand() const { return IsCommandActive(); }

  // The document's host C interface and its LISP: the kernel glue, and the
  // engine it hands out (null while no drawing is attached or the engine's
  // library is missing).
  CJxAPI* GetJxAPI() override { return m_parts->GetAPI(); }
  CKRTWrapper* GetKRTWrapper() { return m_parts->GetKRTWrapper(); }
  CJxLISPRadozuImpl* GetJxLISPRadozu() { return m_parts->GetLISPImpl(); }
  CJxLISP* GetJxLISP();
  bool HasLISPEngine() const override;
  void ExecuteLISPExpression(const CJxString& expression, OdResBufPtr& result, bool resultWanted) override
  {
    m_parts->ExecuteLISP(expression, result, resultWanted);
  }

  QTextDocument& GetOutputContent() { return m_output; }
  const QTextDocument& GetOutputContent() const { return m_output; }
  CJxString GetCommandWindowHistory() const { return CJxString(m_output.toPlainText()); }
  // Whether a reference is being edited in place (REFEDITNAME not empty).
  bool IsRefeditActive() const override;
  bool IsInsideModelessOperation() const { return m_insideModeless; }
  void SetInsideModelessOperation(bool on) { m_insideModeless = on; }

  static CJxDocumentManagerImpl* Manager();

  // The drawing's changes keep its modification bits (DBMOD) up to date
  // (1 an object changed, was erased or brought back; 4 a header variable
  // changed; 8 a viewport changed), the main selection set free of erased
  // entities, and the display and the status bar in step with the display
  // settings. The host interface's database hooks hear of every entity
  // appended, modified or erased.
  void objectAppended(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectModified(const OdDbDatabase* db, const OdDbObject* object) override;
  void objectErased(const OdDbDatabase* db, const OdDbObject* object, bool erased) override;
  void headerSysVarChanged(const OdDbDatabase* db, const OdString& name) override;
  void headerSysVar_TILEMODE_Changed(const OdDbDatabase* db) override;
  // The layouts of this document's drawing: the one left lets its graphics
  // go, the one shown (given a viewport when its sheet has none) is drawn;
  // a sheet renamed keeps its page setup.
  void layoutToBeDeactivated(const OdString& name, const OdDbObjectId& layoutId) override;
  void layoutSwitched(const OdString& name, const OdDbObjectId& layoutId) override;
  void layoutRenamed(const OdString& oldName, const OdString& newName, const OdDbObjectId& layoutId) override;
  CJxDisplayDeviceImpl* GetDisplayDeviceImpl() const { return m_device.get(); }

private:
  void PreloadTextStyleFonts();
  void MarkModified(OdInt16 bit);
  // Whether the layout belongs to this document's drawing.
  bool IsOwnLayout(const OdDbObjectId& layoutId) const;
  // The drawing comes first: the user input asks for it while it is made.
  OdSmartPtr<CJxDatabase> m_database;
  // Set once the LISP link was initialised (at the first attach).
  bool m_lispInitialized = false;
  std::unique_ptr<CJxWorkingSelectionSet> m_workingSet;
  bool m_destroyed = false;
  bool m_insideModeless = false;
  QTextDocument m_output;
  // Closing a window whose document is gone deletes it.
  QPointer<CJxDocumentWindow> m_window;
  std::unique_ptr<CJxScriptEngineImpl> m_scriptEngine;
  // Draws the attached drawing into the window's drawing view.
  std::unique_ptr<CJxDisplayDeviceImpl> m_device;
  // The user input, the host C interface and the LISP link, in that order.
  std::unique_ptr<CJxDocumentParts> m_parts;
  // What the user does here, recorded while a recording runs; it goes
  // with the document and stops a recording first.
  mutable CJxActionRecorderImpl m_actionRecorder;
};

// The active document as the application's document class.
CJxDocumentImpl* ACTIVE_DOCUMENTIMPL();
// False when the drawing's extents are empty (EXTMIN beyond EXTMAX).
bool IsExtentsValid(CJxDatabase* database);
