#pragma once
// The application's editor reactors hear the kit's editor events and the
// main window's life.
#include "JxKernelExport.h"
#include <CJxRootExtension.h>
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

  // Vetoes of a starting command: the flag byte holds bit 0 when this
  // reactor asked for a veto and bit 1 while vetoes are allowed (from the
  // editor's AllowVeto until its IsVeto). A veto asked while none is
  // allowed is not heard.
  enum { kVetoAsked = 1, kVetoAllowed = 2 };
  void VetoCommand() { if (m_vetoFlags & kVetoAllowed) m_vetoFlags |= kVetoAsked; }
  OdUInt8 VetoFlags() const { return m_vetoFlags; }
  void SetVetoFlags(OdUInt8 flags) { m_vetoFlags = flags; }

private:
  OdUInt8 m_vetoFlags = 0;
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
  // Over the reactors a command start is told to, those of them that are
  // the application's editor reactors: whether any asked for a veto (every
  // one's flag byte cleared, also after the answer is known), and the bit
  // that allows vetoes set in each.
  static bool IsVeto(const OdRxObjectPtrArray& reactors);
  static void AllowVeto(const OdRxObjectPtrArray& reactors);
private:
  bool m_vetoAllowed = false;
  bool m_vetoed = false;
};
typedef OdSmartPtr<CJxEditor> CJxEditorPtr;
