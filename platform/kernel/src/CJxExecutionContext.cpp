/*
 * Tracks the active execution context and lets one wait in a nested Qt event loop while its parent
 * is active. Start activates a context for the length of its Run and then puts the previous one
 * back. The active pointer and the list of living contexts are shared by all contexts.
 */
#include "CJxExecutionContext.h"
#include "CJxExpressionParser.h"
#include <QEventLoop>
#include <vector>
#include <algorithm>

namespace {
CJxExecutionContext* g_active = nullptr;
// Every living context, so that a context that goes can be dropped from
// the places that name it.
std::vector<CJxExecutionContext*>& contexts()
{
  static std::vector<CJxExecutionContext*> all;
  return all;
}
}

CJxExecutionContext::CJxExecutionContext()
{
  contexts().push_back(this);
  if (!g_active)
    g_active = this;
}

CJxExecutionContext::~CJxExecutionContext()
{
  auto& all = contexts();
  // Taken out first, so that the fallback to the front of the list below cannot pick the context
  // that is going.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  for (CJxExecutionContext* c : all) {
    // Children move up to the grandparent: with A over B over C, deleting B leaves C under A.
    if (c->m_parent == this)
      c->m_parent = m_parent;
    if (c->m_next == this)
      c->m_next = nullptr;
  }
  if (g_active == this)
    g_active = m_parent ? m_parent : (all.empty() ? nullptr : all.front());
}

CJxExecutionContext* CJxExecutionContext::GetActiveJxExecutionContext() { return g_active; }
void CJxExecutionContext::SetActiveJxExecutionContext(CJxExecutionContext* context) { g_active = context; }
bool CJxExecutionContext::IsFibersEnabled() { return false; }

CJxExecutionContext* CJxExecutionContext::Activate()
{
  CJxExecutionContext* previous = g_active;
  g_active = this;
  return previous;
}

OdResBufPtr CJxExecutionContext::Start(CJxExecutionContext* parent, CJxExpressionParser* parser)
{
  m_parent = parent;
  CJxExecutionContext* previous = Activate();
  OdResBufPtr result;
  try {
    result = Run(parser);
  } catch (...) {
    g_active = previous;
    throw;
  }
  g_active = previous;
  return result;
}

void CJxExecutionContext::Suspend()
{
  // A second Suspend would overwrite the pointer to the first loop, which Resume then could not
  // end.
  if (m_suspendLoop || g_active != this)
    return;
  QEventLoop loop;
  m_suspendLoop = &loop;
  g_active = m_parent;
  loop.exec();
  // The loop lives on this stack frame, so the pointer must not outlast it.
  m_suspendLoop = nullptr;
  g_active = this;
}

void CJxExecutionContext::Resume()
{
  // This only asks the loop to end; the context is active again once exec returns in Suspend.
  if (m_suspendLoop)
    m_suspendLoop->quit();
}

bool CJxExecutionContext::IsSuspended() const { return m_suspendLoop != nullptr; }
CJxExecutionContext::ExecutionMode CJxExecutionContext::GetExecutionMode() const { return m_mode; }
void CJxExecutionContext::SetExecutionMode(ExecutionMode mode) { m_mode = mode; }
