#pragma once
// A selection set of a document: the entities selected, each once, in the
// order they came in; the record of every selection step with the points
// it was given; the remove flags; and the reactors told of every change.
// The render library's sets add the selection operations by geometry (a
// pick, windows, polygons, fences, all, last, previous); CreateSelectionSet
// makes one of those for a command context.
//
// Remove flags name kinds of entries a set does not take in and drops
// when asked (Remove): 1 erased entities, 2 entities of another space than
// the one shown, 4 entities of another space than the current one when
// all are selected (without it, selecting all takes the whole drawing's),
// 8 entities on locked layers, 16 on frozen layers, 32 on layers that are
// off, 64 invisible entities. This base drops erased ones itself; the
// render library's sets the rest.
#include "JxKernelExport.h"
#include "CJxIdSet.h"
#include "CJxSelectionData.h"
#include "CJxSelectionSetIterator.h"
#include <OdArray.h>
#include <OdDbObjectId.h>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

class CJxCommandContext;
class CJxSelectionSetReactor;
class CJxUserIO;

class JXKERNEL_API CJxSelectionSet {
public:
  enum RemoveFlag {
    kRemoveErased = 1,
    kRemoveOtherSpace = 2,
    kAllInCurrentSpace = 4,
    kRemoveLocked = 8,
    kRemoveFrozen = 16,
    kRemoveOff = 32,
    kRemoveInvisible = 64
  };

  // Every set gets a serial of its own, never given again in the process:
  // a name handed out for a set stays dead once the set is gone, even when
  // a later set takes its address.
  CJxSelectionSet();
  CJxSelectionSet(const CJxSelectionSet&) = delete;
  CJxSelectionSet& operator=(const CJxSelectionSet&) = delete;
  virtual ~CJxSelectionSet();
  std::uint64_t GetSerial() const { return m_serial; }

  // --- the members
  virtual int GetLength() const { return int(m_ids.size()); }
  bool IsEmpty() const { return GetLength() == 0; }
  // The member at the index (from 0); the null id beyond the length.
  OdDbObjectId GetId(int index) const;
  virtual bool IsMember(const OdDbObjectId& id) const;
  // Takes an entity in (a null id or a member already: no change); answers
  // whether the set changed. Reactors hear each entity that comes or goes.
  virtual bool Add(const OdDbObjectId& id);
  virtual bool Remove(const OdDbObjectId& id);
  virtual void RemoveMember(const OdDbObjectId& id) { Remove(id); }
  const OdArray<OdDbObjectId>& GetIdArray() const { return m_ids; }
  // Replaces the members by the ids (null ids and repeats left out), as one
  // selection step given by ids when record is true.
  void SetIdArray(const OdArray<OdDbObjectId>& ids, bool record = true);
  // Takes out every member the predicate names, at once.
  int RemoveIf(const std::function<bool(const OdDbObjectId&)>& predicate);
  // Empties the set and its records; reactors hear the clear start and end.
  virtual void Clear();

  // --- remove flags
  virtual int GetRemoveFlags() const { return m_removeFlags; }
  virtual void SetRemoveFlags(int flags) { m_removeFlags = flags; }
  // Whether the set is one for picking entities nested in block
  // references (as its maker was asked); off at first.
  virtual bool IsNestedEntSelect() const { return m_nestedEntSelect; }
  virtual void SetNestedEntSelect(bool on) { m_nestedEntSelect = on; }
  // Takes out the members of the kinds the flags name (the user-input
  // object, when given, hears what was taken out; highlight: their
  // highlighting goes too).
  virtual void Remove(int flags, CJxUserIO* io, bool highlight);

  // --- the records of the selection steps
  int GetRecordCount() const { return int(m_records.size()); }
  const CJxSelectionData* GetRecord(int index) const;
  CJxSelectionSetIterator CreateIterator() const { return CJxSelectionSetIterator(*this); }
  // Every input point of every record, in order.
  OdArray<OdGePoint3d> GetPickPoints() const;

  // --- reactors (not owned; a reactor added twice is there once)
  void AddReactor(CJxSelectionSetReactor* reactor);
  void RemoveReactor(CJxSelectionSetReactor* reactor);
  bool HasReactor(const CJxSelectionSetReactor* reactor) const;

  // --- selection operations, for the sets that select
  // Starts a selection step: its record is kept, the reactors hear of it.
  // Entities taken in or out until EndSelection are noted in the record.
  void BeginSelection(const CJxSelectionData& data, const class CJxView* view = nullptr);
  // Ends the step begun; a step that changed nothing leaves no record.
  void EndSelection();
  bool IsSelecting() const { return m_selecting; }

protected:
  // What a subclass hears: an entity left the set; a selection step ended
  // (changed: the set is not what it was). The base tells the reactors.
  virtual void OnObjectRemoved(const OdDbObjectId& id);
  virtual void OnSelectionEnded(bool changed);
  // Takes in and out without a selection step of its own.
  bool append(const OdDbObjectId& id);
  // Takes the ids in, in order, as append each; answers how many came in.
  size_t appendAll(const std::vector<OdDbObjectId>& ids);
  bool erase(const OdDbObjectId& id);
  std::vector<CJxSelectionSetReactor*> reactors() const { return m_reactors; }
  // Room for that many members, before many come in at once.
  void reserve(size_t members)
  {
    m_ids.reserve(members);
    m_members.reserve(members);
  }

private:
  std::uint64_t m_serial;
  OdArray<OdDbObjectId> m_ids;
  CJxIdSet m_members;
  std::vector<CJxSelectionData> m_records;
  std::vector<CJxSelectionSetReactor*> m_reactors;
  int m_removeFlags = 0;
  bool m_nestedEntSelect = false;
  bool m_selecting = false;
  bool m_changed = false;
};

// Makes the sets that select for a command context (a document); the
// render library registers the factory that makes its sets.
typedef CJxSelectionSet* (*CJxSelectionSetFactory)(CJxCommandContext* context);
JXKERNEL_API void SetJxSelectionSetFactory(CJxSelectionSetFactory factory);
// A new set for the context, owned by the caller: a set of the registered
// factory, else a set of this base (which holds ids, and selects nothing).
JXKERNEL_API CJxSelectionSet* CreateSelectionSet(CJxCommandContext* context);
