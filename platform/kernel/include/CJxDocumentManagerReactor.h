/*
 * Reports a document's creation, drawing attachment, activation and closing as separate virtual
 * calls; a subclass overrides the ones it needs and is registered by plain pointer through
 * CJxDocumentManager::AddReactor.
 */
#pragma once
// Listener of document events; every event is empty by default.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdRxObject.h>
#include <OdRxClass.h>

class CJxDocument;

class JXKERNEL_API CJxDocumentManagerReactor : public OdRxObject {
  KIT_RX_DECLARE(CJxDocumentManagerReactor)
public:
  // An override must repeat the parameter list exactly, or it becomes a new function and the empty
  // body here still runs.
  virtual void DocumentCreateStarted(CJxDocument*) {}
  virtual void DocumentCreated(CJxDocument*) {}
  virtual void DocumentToBeDestroyed(CJxDocument*) {}
  virtual void DocumentDestroyed(CJxDocument*, const CJxString& fileName) {}
  virtual void DatabaseAttached(CJxDocument*) {}
  virtual void DatabaseDetached(CJxDocument*) {}
  virtual void DocumentToBeActivated(CJxDocument*) {}
  virtual void DocumentToBeDeactivated(CJxDocument*) {}
  virtual void DocumentActivated(CJxDocument*) {}
  virtual void DocumentCreateCanceled(CJxDocument*) {}
  virtual void DocumentBecameCurrent(CJxDocument*) {}
  virtual void DocumentActivationModified(bool) {}
  // The code page comes by value as an int, whereas CJxDocumentManager::OpenDocument takes a
  // pointer to an OdCodePageId.
  virtual void DocumentPreOpen(CJxDocument*, const CJxString& fileName, int codePage, int flags) {}
};
