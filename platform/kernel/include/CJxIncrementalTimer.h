#pragma once
// Named timing scopes, recorded only while the recorder is switched on.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <chrono>
#include <vector>

class JXKERNEL_API CJxIncrementalTimerManager {
public:
  struct Record { CJxString name; double milliseconds; int depth; };
  static void enable(bool on);
  static bool isEnabled();
  static const std::vector<Record>& records();
  // Writes the recorded scopes, one a line, to standard error.
  static void report();
  static void clear();
  static void add(const CJxString& name, double ms, int depth);
};

// Times its own life under a name. The flags are kept for callers that pass
// them (accumulate, report on close, nested).
class JXKERNEL_API CJxIncrementalTimerHelper {
public:
  CJxIncrementalTimerHelper(const CJxString& name, bool a = true, bool b = true, bool c = false);
  ~CJxIncrementalTimerHelper();
  void close();
private:
  CJxString m_name;
  bool m_active;
  int m_depth = 0;
  std::chrono::steady_clock::time_point m_start;
};
