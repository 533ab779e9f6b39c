#pragma once
// A drawing open in the application, as the framework sees it.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <OdRxObject.h>
#include <OdRxClass.h>

class CJxDatabase;
class CJxUserIO;
class QWidget;

class JXKERNEL_API CJxDocument : public OdRxObject {
  KIT_RX_DECLARE(CJxDocument)
public:
  virtual CJxDatabase* GetJxDatabase() const = 0;
  virtual CJxUserIO* GetJxUserIO() = 0;
  virtual OdUInt16 GetDocumentNumber() const = 0;
  virtual CJxString GetFileName() const = 0;
  virtual QWidget* GetOverallWindow() const = 0;
  // Whether the parser reading the current command's input suppresses its output.
  virtual bool IsCommandOutputSuppressed() const = 0;
};
typedef OdSmartPtr<CJxDocument> CJxDocumentPtr;
