#pragma once
// The application's editor reactors hear the kit's editor events and the
// main window's life.
#include "JxKernelExport.h"
#include <OdEditor.h>

class QMainWindow;
class CJxDatabase;
class CJxString;

class JXKERNEL_API CJxEditorReactor : public OdEditorReactor {
  KIT_RX_DECLARE(CJxEditorReactor)
public:
  virtual void mainFrameCreated(QMainWindow*) {}
  virtual void mainFrameDestroyed(QMainWindow*) {}
  // A save is about to write the drawing; a reactor may veto it through the
  // editor (CJxEditor::Veto).
  virtual void beginSaveEx(CJxDatabase*, const CJxString& intendedName, int fileType, int version) {}
};

// The application's editor, which replaces the kit's own in the registry
// while the kit runs.
class JXKERNEL_API CJxEditor : public OdEditorImpl {
  KIT_RX_DECLARE(CJxEditor)
public:
  void CopyFrom(const OdEditorImpl* kitEditor) { copyReactorsFrom(kitEditor); }
  void CopyTo(OdEditorImpl* kitEditor) const { kitEditor->copyReactorsFrom(this); }
  void Clear() { clearReactors(); }
  // Vetoes: allowed from AllowVeto until the next AllowVeto.
  void AllowVeto() { m_vetoAllowed = true; m_vetoed = false; }
  void Veto() { if (m_vetoAllowed) m_vetoed = true; }
  bool IsVeto() const { return m_vetoed; }
private:
  bool m_vetoAllowed = false;
  bool m_vetoed = false;
};
typedef OdSmartPtr<CJxEditor> CJxEditorPtr;
