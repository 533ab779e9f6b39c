#pragma once
// A drawing open in the application, as the framework sees it: its number,
// its drawing database and its windows.
#include "JxKernelExport.h"
#include "CJxString.h"
#include "CJxDisplayDevice.h"
#include <OdRxObject.h>
#include <OdRxClass.h>

class CJxDatabase;
class CJxUserIO;
class CJxScriptEngine;
class CJxActionRecorder;
class CJxView;
class CJxAPI;
class CJxSelectionSet;
class QWidget;

class JXKERNEL_API CJxDocument : public OdRxObject {
  KIT_RX_DECLARE(CJxDocument)
public:
  // The document's number, unique while it is open.
  OdInt16 GetJxNumber() const { return m_number; }
  void SetJxNumber(OdInt16 number) { m_number = number; }
  // The drawing; null until one is attached.
  virtual CJxDatabase* GetJxDatabase() const = 0;
  // Attaches the drawing in place of the one before (null leaves none); a
  // document of the framework alone keeps none.
  virtual void AttachDatabase(OdSmartPtr<CJxDatabase> database);
  virtual CJxUserIO* GetJxUserIO() = 0;
  virtual QWidget* GetOverallWindow() const = 0;
  virtual QWidget* GetDocumentWindow() const = 0;
  // Whether the parser reading the current command's input suppresses its output.
  virtual bool IsCommandOutputSuppressed() const = 0;
  virtual bool IsValid() const = 0;
  virtual CJxScriptEngine* GetJxScriptEngine() { return nullptr; }
  // The document's action recorder; null when it has none.
  virtual CJxActionRecorder* GetActionRecorder() const { return nullptr; }
  // The device that draws the drawing into the window, while a drawing is
  // attached; the document owns it.
  CJxDisplayDevice* GetJxDisplayDevice() const { return m_device; }
  void SetJxDisplayDevice(CJxDisplayDevice* device) { m_device = device; }
  // The document's host C interface object; null when it has none.
  virtual CJxAPI* GetJxAPI() { return nullptr; }
  // The device's active view; null without a device.
  virtual CJxView* GetActiveJxView() const { return m_device ? m_device->GetActiveJxView() : nullptr; }
  // A new, empty selection set of the document, owned by the caller; with
  // nested, one for picking entities nested in block references. Null when
  // none can be made (a document of the framework alone makes none).
  virtual CJxSelectionSet* CreateSelectionSet(bool, bool) { return nullptr; }
private:
  OdInt16 m_number = 0;
  CJxDisplayDevice* m_device = nullptr;
};
typedef OdSmartPtr<CJxDocument> CJxDocumentPtr;

// Walks the open documents; a live view of the manager's list.
class JXKERNEL_API CJxDocumentIterator : public OdRxObject {
  KIT_RX_DECLARE(CJxDocumentIterator)
public:
  virtual bool Done() const = 0;
  virtual void Step() = 0;
  virtual CJxDocument* Document() = 0;
  virtual void Seek(const CJxDocument* document) = 0;
  virtual void Start() = 0;
};
typedef OdSmartPtr<CJxDocumentIterator> CJxDocumentIteratorPtr;
