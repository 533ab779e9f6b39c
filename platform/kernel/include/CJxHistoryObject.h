#pragma once
// A record of the process-wide history of commands and their inputs: each
// record keeps its child records (nested commands, input values) in the
// order they were added, and owns them.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <vector>

class JXKERNEL_API CJxHistoryObject {
public:
  CJxHistoryObject() = default;
  virtual ~CJxHistoryObject();
  CJxHistoryObject(const CJxHistoryObject&) = delete;
  CJxHistoryObject& operator=(const CJxHistoryObject&) = delete;

  // Takes ownership of the child.
  void AddChild(CJxHistoryObject* child);
  const std::vector<CJxHistoryObject*>& GetChildren() const { return m_children; }
  // The record as text, its children after it.
  virtual CJxString GetText() const = 0;

private:
  std::vector<CJxHistoryObject*> m_children;
};
