#pragma once
// Named timing scopes, recorded only while the recorder is switched on.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <chrono>
#include <vector>

// What a named timer has counted: the scopes closed under its name, their
// total, shortest and longest time in milliseconds, the nesting depth of
// the last one, the deepest one, and whether the timer counts (1) or not.
struct CJxIncrementalTimerInfo {
  long count = 0;
  double totalMs = 0.0;
  double minMs = 0.0;
  double maxMs = 0.0;
  long lastDepth = 0;
  long maxDepth = 0;
  long enabled = 1;
};

// The sum of the scopes of one name, counted while the named timers are
// switched on (enableAll(true), or the recorder).
class JXKERNEL_API CJxIncrementalTimer {
public:
  CJxIncrementalTimerInfo getInfo() const { return m_info; }
  void reset();
  void enable(bool on) { m_info.enabled = on ? 1 : 0; }
  void add(double ms, int depth);

private:
  CJxIncrementalTimerInfo m_info;
};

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

  // The named timer of a key; null when there is none and create is
  // false. A timer made here counts when enable is true.
  static CJxIncrementalTimer* getTimer(const CJxString& key, bool create, bool enable);
  // Every timer back to nothing counted.
  static void resetAll();
  // Switches every timer, and the counting of scopes by name, on or off.
  static void enableAll(bool on);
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
