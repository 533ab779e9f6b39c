#pragma once
// The drawing's history "FINDFILEDATA": the memory of where the files the
// drawing names (external references, images) were found. A stack of
// exactly one record, which lives as long as the drawing's histories:
// Push and Pop change nothing.
#include <CJxHistoryStack.h>
#include <CJxFindFileDatabaseData.h>

class CJxDatabase;

class CJxFindFileDatabaseCache : public CJxHistoryStack {
public:
  bool IsEmpty() const override { return false; }
  unsigned GetStackDepth() const override { return 1; }
  void Pop() override {}
  void Push(const CJxFindFileDatabaseData&) {}
  CJxFindFileDatabaseData* Top() { return &m_data; }

  // The maker the drawing's histories install under "FINDFILEDATA".
  static CJxHistoryStack* Make(CJxDatabase*) { return new CJxFindFileDatabaseCache; }

private:
  CJxFindFileDatabaseData m_data;
};
