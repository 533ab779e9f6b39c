#pragma once
// The application's editor reactors hear the kit's editor events and the
// main window's life.
#include "JxKernelExport.h"
#include <OdEditor.h>

class QMainWindow;

class JXKERNEL_API CJxEditorReactor : public OdEditorReactor {
  KIT_RX_DECLARE(CJxEditorReactor)
public:
  virtual void mainFrameCreated(QMainWindow*) {}
  virtual void mainFrameDestroyed(QMainWindow*) {}
};

// The application's editor, which replaces the kit's own in the registry
// while the kit runs.
class JXKERNEL_API CJxEditor : public OdEditorImpl {
  KIT_RX_DECLARE(CJxEditor)
public:
  void CopyFrom(const OdEditorImpl* kitEditor) { copyReactorsFrom(kitEditor); }
  void CopyTo(OdEditorImpl* kitEditor) const { kitEditor->copyReactorsFrom(this); }
  void Clear() { clearReactors(); }
};
typedef OdSmartPtr<CJxEditor> CJxEditorPtr;
