#pragma once
// The holder of the selection hooks of one host interface object, of the
// applications' registered selection entries, and of the extended
// selection hook with its set.
#include <CJxString.h>
#include <krt_resbuf.h>
#include <vector>

class CJxSelectionSet;

class CKRTSelectReactor {
public:
  ~CKRTSelectReactor() { ClearEntries(); }
  // Frees every registered entry and empties the list.
  void ClearEntries()
  {
    for (CJxString* entry : m_entries)
      delete entry;
    m_entries.clear();
  }
  void AddEntry(const CJxString& entry) { m_entries.push_back(new CJxString(entry)); }
  const std::vector<CJxString*>& GetEntries() const { return m_entries; }
  CJxSelectionSet* GetExSelectionSet() const { return m_exSelectionSet; }
  void SetExSelectionSet(CJxSelectionSet* set) { m_exSelectionSet = set; }
  krt_hookexfn GetExHookProc() const { return m_exHook; }
  void SetExHookProc(krt_hookexfn hook) { m_exHook = hook; }

private:
  std::vector<CJxString*> m_entries;
  CJxSelectionSet* m_exSelectionSet = nullptr;
  krt_hookexfn m_exHook = nullptr;
};
