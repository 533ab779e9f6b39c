/*
 * Measures named scopes and keeps the results in two independent ways. A CJxIncrementalTimerHelper
 * notes its start and depth, and its close passes the elapsed milliseconds to a running timer
 * under its name, to the record list, or to both, as g_timersOn and g_enabled say. The manager's
 * static methods work on the shared state defined here, and report prints the records to stderr.
 */
#include "CJxIncrementalTimer.h"
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace {
bool g_enabled = false;
bool g_timersOn = false;
struct NameLess {
  bool operator()(const CJxString& a, const CJxString& b) const { return a.compare(b) < 0; }
};
std::map<CJxString, std::unique_ptr<CJxIncrementalTimer>, NameLess>& timers()
{
  static std::map<CJxString, std::unique_ptr<CJxIncrementalTimer>, NameLess> all;
  return all;
}
// The number of open scopes. A helper takes the value before raising it, so the outermost has
// depth 0 and one inside it depth 1.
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

void CJxIncrementalTimer::reset()
{
  // Clears the figures but not the switch, so a running timer goes on after a reset.
  const long enabled = m_info.enabled;
  m_info = CJxIncrementalTimerInfo();
  m_info.enabled = enabled;
}

void CJxIncrementalTimer::add(double ms, int depth)
{
  if (!m_info.enabled)
    return;
  // The first sample sets both limits; comparing it with the initial values could give a false
  // minimum.
  m_info.minMs = m_info.count == 0 ? ms : std::min(m_info.minMs, ms);
  m_info.maxMs = m_info.count == 0 ? ms : std::max(m_info.maxMs, ms);
  ++m_info.count;
  m_info.totalMs += ms;
  m_info.lastDepth = depth;
  m_info.maxDepth = std::max<long>(m_info.maxDepth, depth);
}

// The enable argument counts only for a timer made here; one already there keeps its state. Timers
// are not removed, so the pointer stays valid.
CJxIncrementalTimer* CJxIncrementalTimerManager::getTimer(const CJxString& key, bool create, bool enable)
{
  auto it = timers().find(key);
  if (it != timers().end())
    return it->second.get();
  if (!create)
    return nullptr;
  auto timer = std::make_unique<CJxIncrementalTimer>();
  timer->enable(enable);
  return timers().emplace(key, std::move(timer)).first->second.get();
}

void CJxIncrementalTimerManager::resetAll()
{
  for (auto& entry : timers())
    entry.second->reset();
}

void CJxIncrementalTimerManager::enableAll(bool on)
{
  g_timersOn = on;
  for (auto& entry : timers())
    entry.second->enable(on);
}

void CJxIncrementalTimerManager::report()
{
  // The width r.depth * 2 pads an empty string, so depth 2 indents by 4 spaces. Scopes are
  // recorded as they close, which puts inner ones above their outer one.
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
  // An explicit close followed by the destructor must lower g_depth only once.
  if (!m_active)
    return;
  m_active = false;
  // Comes before the switches are looked at, since the constructor raised the depth whatever they
  // were.
  --g_depth;
  if (!g_enabled && !g_timersOn)
    return;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
  if (g_timersOn)
    CJxIncrementalTimerManager::getTimer(m_name, true, true)->add(ms, m_depth);
  if (g_enabled)
    CJxIncrementalTimerManager::add(m_name, ms, m_depth);
}
