#pragma once
// The action records of a document's recorder: one recorded step each (a
// command, an answer to a prompt, a selection, a property change, an added
// or modified object, a changed variable, a step another part reports).
// Kinds are told apart by their run-time classes; the application
// implements them.
#include "JxKernelExport.h"
#include "CJxString.h"
#include "CJxVariant.h"
#include <OdArray.h>
#include <OdDbHandle.h>
#include <OdGePoint3d.h>
#include <OdResBuf.h>
#include <OdRxClass.h>
#include <OdRxObject.h>
#include <vector>

class CJxDocument;
class CJxActionRecord;
typedef OdArray<OdSmartPtr<CJxActionRecord>> CJxActionList;

class JXKERNEL_API CJxActionRecord : public OdRxObject {
  KIT_RX_DECLARE(CJxActionRecord)
public:
  // Whether playback sends the record's data as input.
  virtual bool IsExecutable() const = 0;
  // The chain that repeats the record as command-line input, or null.
  virtual OdSmartPtr<OdResBuf> GetExecutableData() const = 0;
};

class JXKERNEL_API CJxUserCommand : public CJxActionRecord {
  KIT_RX_DECLARE(CJxUserCommand)
public:
  virtual OdSmartPtr<OdResBuf> GetGlobalName() const = 0;
  virtual OdSmartPtr<OdResBuf> GetLocalName() const = 0;
  virtual CJxActionList& GetNestedActions() = 0;
  virtual const CJxActionList& GetNestedActions() const = 0;
};

class JXKERNEL_API CJxUserInteraction : public CJxActionRecord {
  KIT_RX_DECLARE(CJxUserInteraction)
public:
  // The kind of prompt answered.
  enum _Mode : int {
    kPoint = 0, kAngle = 1, kDistance = 2, kOrientation = 3, kCorner = 4, kScaleFactor = 5,
    kString = 6, kKeyword = 7, kColor = 8, kInteger = 9, kReal = 10
  };
  virtual _Mode GetMode() = 0;
  virtual int GetReturnStatus() const = 0;
  virtual OdSmartPtr<OdResBuf> GetResult() const = 0;
  virtual void GetKeyWordArrays(std::vector<CJxString>& local, std::vector<CJxString>& global) const = 0;
  virtual CJxString GetActivePrompt() const = 0;
};

class JXKERNEL_API CJxUserSelection : public CJxActionRecord {
  KIT_RX_DECLARE(CJxUserSelection)
public:
  enum Type : int { kEntsel = 0, kNentsel = 1, kSSGet = 2 };
  // Of a fixed width: a step read from a macro file may name a method
  // beyond these, which replays as no selection.
  enum SelectionMethod : int {
    kPick = 0, kBox = 1, kWindow = 2, kCrossingWindow = 3, kWindowPolygon = 4, kCrossingPolygon = 5,
    kFence = 6, kAll = 7, kLast = 8, kGroup = 9, kPrevious = 10, kAdd = 11, kRemove = 12
  };
  virtual Type GetSelectionType() const = 0;
  virtual int GetSelectionCount() const = 0;
  virtual SelectionMethod GetSelectionMethod(int step) const = 0;
  virtual CJxString GetSelectionKeyword(int step) const = 0;
  virtual const OdArray<OdGePoint3d>& GetSelectionPoints(int step) const = 0;
  virtual const std::vector<OdDbHandle>& GetHandles() const = 0;
  virtual const std::vector<const OdRxClass*>& GetClasses() const = 0;
};

class JXKERNEL_API CJxPropertyChanged : public CJxActionRecord {
  KIT_RX_DECLARE(CJxPropertyChanged)
public:
  virtual const CJxString& GetName() const = 0;
  virtual const CJxString& GetCategory() const = 0;
  virtual CJxVariant GetValue(CJxDocument* document) const = 0;
  virtual CJxVariant GetTag(CJxDocument* document) const = 0;
  virtual OdRxClass* GetClass() const = 0;
  virtual const OdDbHandle& GetHandle() const = 0;
};

class JXKERNEL_API CJxObjectAdded : public CJxActionRecord {
  KIT_RX_DECLARE(CJxObjectAdded)
public:
  virtual OdRxClass* GetClass() const = 0;
  virtual const std::vector<OdSmartPtr<CJxPropertyChanged>>& GetAllProperties() const = 0;
  virtual const std::vector<OdSmartPtr<CJxPropertyChanged>>& GetPropertiesDiff() const = 0;
  virtual const OdDbHandle& GetHandle() const = 0;
};

class JXKERNEL_API CJxObjectModified : public CJxActionRecord {
  KIT_RX_DECLARE(CJxObjectModified)
public:
  virtual OdRxClass* GetClass() const = 0;
  virtual const std::vector<OdSmartPtr<CJxPropertyChanged>>& GetProperties() const = 0;
  virtual const OdDbHandle& GetHandle() const = 0;
};

class JXKERNEL_API CJxSysVarChanged : public CJxActionRecord {
  KIT_RX_DECLARE(CJxSysVarChanged)
public:
  virtual const CJxString& GetSysVarName() const = 0;
  virtual OdSmartPtr<OdResBuf> GetValue() const = 0;
};

// One data item of a custom action: a text.
class JXKERNEL_API CJxCustomActionData {
public:
  CJxCustomActionData() = default;
  explicit CJxCustomActionData(const CJxString& text) : m_text(text) {}
  const CJxString& GetText() const { return m_text; }
  void SetText(const CJxString& text) { m_text = text; }

private:
  CJxString m_text;
};

class JXKERNEL_API CJxCustomAction : public CJxActionRecord {
  KIT_RX_DECLARE(CJxCustomAction)
public:
  virtual int GetType() const = 0;
  virtual int GetRecordCount() const = 0;
  virtual CJxCustomActionData* GetData(int index) = 0;
};
