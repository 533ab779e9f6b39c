/*
 * Keeps a drawing's previous coordinate systems in two stacks and picks one afresh on every call,
 * by the space active at that moment. IsEmpty, GetStackDepth, Pop, Top and Push all go through
 * Current, so a change of space between two calls changes the stack they see. The object is a
 * reactor of its database from construction to destruction, so the database has to outlive it.
 */
#include "CJxUCSHistory.h"
#include "CJxDatabaseImpl.h"
#include <OdError.h>
#include <OdResBuf.h>

CJxUCSHistory::CJxUCSHistory(CJxDatabase* database) : m_database(database)
{
  if (CJxDatabaseImpl* impl = dynamic_cast<CJxDatabaseImpl*>(m_database))
    impl->addReactor(this);
  else if (m_database)
    m_database->OdDbDatabase::addReactor(this);
}

CJxUCSHistory::~CJxUCSHistory()
{
  if (CJxDatabaseImpl* impl = dynamic_cast<CJxDatabaseImpl*>(m_database))
    impl->removeReactor(this);
  else if (m_database)
    m_database->OdDbDatabase::removeReactor(this);
}

CJxHistoryStack* CJxUCSHistory::Make(CJxDatabase* database) { return new CJxUCSHistory(database); }

bool CJxUCSHistory::IsModelModeActive(const OdDbDatabase* database)
{
  if (!database || database->getTILEMODE())
    return true;
  try {
    // CVPORT is 1 for paper space itself and 2 or more for a viewport entered in a layout; a
    // failed read counts as paper space.
    OdResBufPtr viewport = database->getSysVar(L"CVPORT");
    return !viewport.isNull() && viewport->getInt16() > 1;
  } catch (const OdError&) {
    return false;
  }
}

// The stack of the space active, its top checked first: a top naming a
// UCS erased since becomes unnamed (each top in turn, as it comes up).
std::deque<CJxCCSInfo>& CJxUCSHistory::Current() const
{
  std::deque<CJxCCSInfo>& stack = IsModelModeActive(m_database) ? m_model : m_paper;
  while (!stack.empty() && stack.back().Validate()) {
  }
  return stack;
}

bool CJxUCSHistory::IsEmpty() const { return Current().empty(); }
unsigned CJxUCSHistory::GetStackDepth() const { return unsigned(Current().size()); }

void CJxUCSHistory::Pop()
{
  std::deque<CJxCCSInfo>& stack = Current();
  if (!stack.empty())
    stack.pop_back();
}

const CJxCCSInfo* CJxUCSHistory::Top()
{
  std::deque<CJxCCSInfo>& stack = Current();
  // The pointer leads into the deque itself, so it ends with the Pop that removes this entry.
  return stack.empty() ? nullptr : &stack.back();
}

void CJxUCSHistory::Push(const CJxCCSInfo& info)
{
  std::deque<CJxCCSInfo>& stack = Current();
  // Only neighbours are compared: pushing A, B, A gives three entries, pushing A, A gives one.
  if (stack.empty() || !(stack.back() == info))
    stack.push_back(info);
}
