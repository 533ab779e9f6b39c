#pragma once
// The application's list of documents.
#include "JxKernelExport.h"
#include "CJxString.h"
#include "CJxDocument.h"

class CJxDocumentManagerReactor;

class JXKERNEL_API CJxDocumentManager {
public:
  virtual ~CJxDocumentManager();
  virtual CJxDocument* GetActiveDocument() const = 0;
  virtual unsigned GetDocumentCount() const = 0;
  virtual void AddReactor(CJxDocumentManagerReactor* reactor) = 0;
  virtual void RemoveReactor(CJxDocumentManagerReactor* reactor) = 0;
};
