#pragma once
// Listener of document events; every event is empty by default.
#include "JxKernelExport.h"
#include <OdRxObject.h>
#include <OdRxClass.h>
#include "CJxString.h"

class CJxDocument;

class JXKERNEL_API CJxDocumentManagerReactor : public OdRxObject {
  KIT_RX_DECLARE(CJxDocumentManagerReactor)
public:
  virtual void documentCreateStarted(CJxDocument*) {}
  virtual void documentCreated(CJxDocument*) {}
  virtual void documentToBeDestroyed(CJxDocument*) {}
  virtual void documentDestroyed(const CJxString& fileName) {}
  virtual void documentCreateCanceled(CJxDocument*) {}
  virtual void documentLockModeWillChange(CJxDocument*) {}
  virtual void documentLockModeChanged(CJxDocument*) {}
  virtual void documentBecameCurrent(CJxDocument*) {}
  virtual void documentToBeActivated(CJxDocument*) {}
  virtual void documentToBeDeactivated(CJxDocument*) {}
  virtual void documentActivationModified(bool) {}
  virtual void documentActivated(CJxDocument*) {}
  virtual void documentDeactivated(CJxDocument*) {}
};
