#pragma once
// The selection sets a host interface object has handed out by name, with
// the number of holders of each. A set enters with one holder (whoever
// asked for it) and is destroyed when its last holder frees it; the table
// owns the sets it holds.
//
// A set's name carries the set's serial, so a name whose set is gone never
// reaches a later set that happens to take the same address.
#include <krt_resbuf.h>
#include <map>
#include <vector>

class CJxSelectionSet;

class CKRTSelectionSets {
public:
  CKRTSelectionSets() = default;
  CKRTSelectionSets(const CKRTSelectionSets&) = delete;
  CKRTSelectionSets& operator=(const CKRTSelectionSets&) = delete;
  virtual ~CKRTSelectionSets();

  // The set the name stands for when the table holds it; else null.
  CJxSelectionSet* GetSS(const krt_name name) const;
  // A set already held gets its count raised by one; a new one enters with
  // count 0.
  // 5100, or -5001 for null.
  int AddSS(CJxSelectionSet* set);
  // A count of 2 or more is lowered by one; a set whose count is 1 or less
  // is destroyed. 5100, or -5001 for a name or set the table does not hold.
  int RemoveSS(const krt_name name);
  int RemoveSS(CJxSelectionSet* set);
  unsigned GetSSCount() const { return unsigned(m_order.size()); }
  // The sets in the order they entered; null beyond the count.
  CJxSelectionSet* GetSSByIndex(unsigned index) const;
  // The count raised or lowered by one (it may go below zero; nothing is
  // destroyed): 5100, or -5001 when the name is no set of the table.
  int ssinc(const krt_name name);
  int ssdec(const krt_name name);
  // The set's count (0 for a set the table does not hold).
  int GetHolders(const CJxSelectionSet* set) const;
  // Takes the entity out of every set of the table that holds it: 5100, or
  // -5001 for a name that names no entity.
  int RemoveFromAll(const krt_name entity);
  // Empties and destroys every set, whatever its holders.
  void Clear();

private:
  void Destroy(CJxSelectionSet* set);

  std::map<CJxSelectionSet*, int> m_holders;
  std::vector<CJxSelectionSet*> m_order;
};
