#pragma once
// The application's undo controllers as the kit and the application see
// them: the kit's controller (steps pushed and popped) with permanent undo,
// which keeps the steps in files of a folder (StoreData, LoadData), and the
// reactor base told when the kit writes an undo or a redo step.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdDbUndoController.h>

class CJxDatabase;
class OdDbDatabase;
class OdDbDwgFiler;

class JXKERNEL_API CJxDbUndoReactor {
public:
  virtual ~CJxDbUndoReactor() = default;
  virtual void undoWriteStarted(OdDbDatabase*, OdDbDwgFiler*) {}
  virtual void undoWriteFinished(OdDbDatabase*, OdDbDwgFiler*) {}
  virtual void redoWriteStarted(OdDbDatabase*, OdDbDwgFiler*) {}
  virtual void redoWriteFinished(OdDbDatabase*, OdDbDwgFiler*) {}
};

class JXKERNEL_API CJxUndoController : public OdDbUndoController, public CJxDbUndoReactor {
  KIT_RX_DECLARE(CJxUndoController)
public:
  virtual void EnablePermanentUndo(bool enable) = 0;
  virtual bool IsPermanentUndoEnabled() const = 0;
  // Writes the steps into the folder, one file each; reads them back after
  // the steps held. False when the folder is refused or a file fails.
  virtual bool StoreData(const CJxString& folder, CJxDatabase* database) = 0;
  virtual bool LoadData(const CJxString& folder, CJxDatabase* database) = 0;
};
typedef OdSmartPtr<CJxUndoController> CJxUndoControllerPtr;
