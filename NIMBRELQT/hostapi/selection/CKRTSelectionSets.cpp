#include "CKRTSelectionSets.h"
#include <CJxAPI.h>
#include <CJxSelectionSet.h>
#include <OdDbObjectId.h>
#include <algorithm>

CKRTSelectionSets::~CKRTSelectionSets() { Clear(); }

CJxSelectionSet* CKRTSelectionSets::GetSS(const krt_name name) const
{
  if (!name || (name[0] == 0 && name[1] == 0))
    return nullptr;
  CJxSelectionSet* set = CJxAPI::GetSSPtr(name);
  // The address alone could be a later set's: the serial must match too.
  if (m_holders.find(set) == m_holders.end() || set->GetSerial() != CJxAPI::GetSSSerial(name))
    return nullptr;
  return set;
}

int CKRTSelectionSets::AddSS(CJxSelectionSet* set)
{
  if (!set)
    return kRtError;
  auto it = m_holders.find(set);
  if (it != m_holders.end()) {
    ++it->second;
    return kRtNormal;
  }
  // A set enters with count 0: the first free destroys it.
  m_holders[set] = 0;
  m_order.push_back(set);
  return kRtNormal;
}

int CKRTSelectionSets::RemoveSS(const krt_name name) { return RemoveSS(GetSS(name)); }

int CKRTSelectionSets::RemoveSS(CJxSelectionSet* set)
{
  auto it = set ? m_holders.find(set) : m_holders.end();
  if (it == m_holders.end())
    return kRtError;
  // A count of 2 or more is lowered by one; a count of 1 or less goes with
  // its set, so one raise still leaves the first free destroying it.
  if (it->second >= 2)
    --it->second;
  else
    Destroy(set);
  return kRtNormal;
}

CJxSelectionSet* CKRTSelectionSets::GetSSByIndex(unsigned index) const
{
  return index < m_order.size() ? m_order[index] : nullptr;
}

int CKRTSelectionSets::ssinc(const krt_name name)
{
  CJxSelectionSet* set = GetSS(name);
  if (!set)
    return kRtError;
  ++m_holders[set];
  return kRtNormal;
}

// Only the count: it may go below zero, and the set stays until freed.
int CKRTSelectionSets::ssdec(const krt_name name)
{
  CJxSelectionSet* set = GetSS(name);
  if (!set)
    return kRtError;
  --m_holders[set];
  return kRtNormal;
}

int CKRTSelectionSets::GetHolders(const CJxSelectionSet* set) const
{
  auto it = m_holders.find(const_cast<CJxSelectionSet*>(set));
  return it == m_holders.end() ? 0 : it->second;
}

int CKRTSelectionSets::RemoveFromAll(const krt_name entity)
{
  OdDbObjectId id;
  if (CJxAPI::GetObjectId(entity, id) != kRtNormal)
    return kRtError;
  for (const auto& entry : m_holders)
    if (entry.first->IsMember(id))
      entry.first->RemoveMember(id);
  return kRtNormal;
}

void CKRTSelectionSets::Clear()
{
  const std::vector<CJxSelectionSet*> sets = m_order;
  m_holders.clear();
  m_order.clear();
  for (CJxSelectionSet* set : sets) {
    set->Clear();
    delete set;
  }
}

void CKRTSelectionSets::Destroy(CJxSelectionSet* set)
{
  m_holders.erase(set);
  m_order.erase(std::remove(m_order.begin(), m_order.end(), set), m_order.end());
  delete set;
}
