#pragma once
// Walks the records of a selection set, one per selection step, oldest
// first. A live view: it reads the set as it is when asked.
#include "JxKernelExport.h"
#include "CJxSelectionData.h"

class CJxSelectionSet;

class JXKERNEL_API CJxSelectionSetIterator {
public:
  explicit CJxSelectionSetIterator(const CJxSelectionSet& set) : m_set(&set) {}
  bool Done() const;
  void Next() { ++m_at; }
  // The record the iterator stands at; null when done.
  const CJxSelectionData* GetSelectionData() const;

private:
  const CJxSelectionSet* m_set;
  int m_at = 0;
};
