#include "CJxIncrementalTimer.h"
#include <cstdio>

namespace {
bool g_enabled = false;
int g_depth = 0;
std::vector<CJxIncrementalTimerManager::Record>& recordList()
{
  static std::vector<CJxIncrementalTimerManager::Record> records;
  return records;
}
}

void CJxIncrementalTimerManager::enable(bool on) { g_enabled = on; }
bool CJxIncrementalTimerManager::isEnabled() { return g_enabled; }
const std::vector<CJxIncrementalTimerManager::Record>& CJxIncrementalTimerManager::records() { return recordList(); }
void CJxIncrementalTimerManager::clear() { recordList().clear(); }
void CJxIncrementalTimerManager::add(const CJxString& name, double ms, int depth) { recordList().push_back({name, ms, depth}); }

void CJxIncrementalTimerManager::report()
{
  for (const Record& r : recordList())
    std::fprintf(stderr, "%*s%s %.3f ms\n", r.depth * 2, "", r.name.utf8().c_str(), r.milliseconds);
  std::fflush(stderr);
}

// A scope is timed from its start; whether it is recorded is decided when
// it closes, so a scope opened before the recorder was switched on counts.
CJxIncrementalTimerHelper::CJxIncrementalTimerHelper(const CJxString& name, bool, bool, bool)
  : m_name(name), m_active(true), m_depth(g_depth++), m_start(std::chrono::steady_clock::now())
{
}

CJxIncrementalTimerHelper::~CJxIncrementalTimerHelper() { close(); }

void CJxIncrementalTimerHelper::close()
{
  if (!m_active)
    return;
  m_active = false;
  --g_depth;
  if (!g_enabled)
    return;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
  CJxIncrementalTimerManager::add(m_name, ms, m_depth);
}
