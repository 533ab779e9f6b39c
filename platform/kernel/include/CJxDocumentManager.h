#pragma once
// The application's list of open documents: creation, opening, activation,
// closing and the document events.
#include "JxKernelExport.h"
#include "CJxString.h"
#include "CJxDocument.h"
#include <OdTypes.h>

class CJxDocumentManagerReactor;
class OdDbDatabase;
class QWidget;

class JXKERNEL_API CJxDocumentManager {
public:
  // What NewDocument and OpenDocument are asked to do, when the mode
  // argument is not a plain small value but the address of such a record.
  struct StartRecord {
    OdInt32 mode = 0;
    OdInt32 flags = 0;
    CJxDocument* document = nullptr;
    OdInt32 number = -1;
    OdInt32 extra = 0;
  };
  // Plain mode values are below these; larger values are record addresses
  // (one that can be no address, such as 2, asks for nothing: null).
  static const unsigned long kPlainNewLimit = 2;
  static const unsigned long kPlainOpenLimit = 4;

  virtual ~CJxDocumentManager();
  virtual CJxDocument* NewDocument(const CJxString& templateName, unsigned long mode, const OdString& kitText,
                                   const CJxString& documentName) = 0;
  virtual CJxDocument* OpenDocument(const CJxString& fileName, OdCodePageId* codePage, unsigned long flags,
                                    const OdString& password) = 0;
  virtual void CloseDocument(CJxDocument* document) = 0;
  virtual CJxDocument* GetActiveDocument() const = 0;
  virtual CJxDocument* SetActiveDocument(CJxDocument* document) = 0;
  virtual CJxDocument* SetActiveDocument(QWidget* window) = 0;
  virtual OdUInt16 GetDocumentCount() const = 0;
  virtual CJxDocument* GetDocumentByIndex(OdUInt16 index) const = 0;
  virtual CJxDocument* GetDocumentByJxNumber(OdUInt16 number) const = 0;
  virtual CJxDocument* GetDocumentByFileName(const CJxString& fileName) const = 0;
  virtual CJxDocument* GetJxDocument(const OdDbDatabase* database) const = 0;
  virtual void AddReactor(CJxDocumentManagerReactor* reactor) = 0;
  virtual void RemoveReactor(CJxDocumentManagerReactor* reactor) = 0;
  virtual CJxDocumentIteratorPtr CreateDocumentIterator() = 0;
  virtual CJxDocument* SetActiveDocumentImpl(CJxDocument* document) = 0;
  virtual CJxDocument* SetActiveDocumentImpl(QWidget* window) = 0;
  virtual void OnIdle() = 0;
};
