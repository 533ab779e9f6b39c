#pragma once
// The counters of the performance monitor (what the statistics and counter
// commands show): named totals that the application and its modules add
// to, emptied when a new drawing starts to be made.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <map>

class JXKERNEL_API CJxPerformanceData {
public:
  void Add(const CJxString& name, double amount = 1.0) { m_counters[name.str()] += amount; }
  double Get(const CJxString& name) const
  {
    auto it = m_counters.find(name.str());
    return it == m_counters.end() ? 0.0 : it->second;
  }
  const std::map<std::wstring, double>& Counters() const { return m_counters; }
  void Clear() { m_counters.clear(); }

private:
  std::map<std::wstring, double> m_counters;
};

// The process's counters.
JXKERNEL_API CJxPerformanceData* GetPerformanceData();
