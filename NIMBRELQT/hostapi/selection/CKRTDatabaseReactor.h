#pragma once
// The database-modification hooks of one host interface object: called
// when an entity of the document is appended (mode 4), modified (1) or
// erased (2). While they run, the mode and the object reported can be
// asked for, and a hook may read and change that object. A change a hook
// makes is not reported to the hooks again while they run.
#include "CKRTHookReactor.h"
#include <CJxAPI.h>
#include <set>

class CKRTDatabaseReactor : public CKRTHookReactorT {
public:
  enum _Mode : int { kNone = 0, kModified = 1, kErased = 2, kAppended = 4 };

  // Empties the hook list and forgets the object being reported.
  void clear()
  {
    m_hooks.clear();
    m_mode = 0;
    m_object = OdDbObjectId();
    m_ownChanges.clear();
  }
  int GetMode() const { return m_mode; }
  void SetMode(int mode) { m_mode = mode; }
  OdDbObjectId GetObject() const { return m_object; }
  void SetObject(const OdDbObjectId& id) { m_object = id; }

  // Reports the object to every hook with the mode; the mode and the
  // object are those of the call only while it runs. A report made while
  // the hooks run (a hook changing the drawing) reaches no hook, nor does
  // the report of a hook's own change that the drawing makes once the
  // hooks are done: 5100.
  int CallHook(int mode, const OdDbObjectId& id);
  // The object being reported when id is null (5100); -5001 otherwise.
  int GetNext(const OdDbObjectId& id, OdDbObjectId& out) const;
  // The entity data of id, read through the host interface of the document
  // that holds it; null when there is none.
  krt_resbufW* Get(const OdDbObjectId& id, bool includeErased) const;
  // Changes the object being reported through its document's host
  // interface: the change's answer, 0 when no document holds it.
  int Modify(krt_resbufW* list) const;

private:
  int m_mode = 0;
  OdDbObjectId m_object;
  bool m_busy = false;
  // Objects a hook changed through Modify whose report is still to come.
  mutable std::set<OdDbObjectId> m_ownChanges;
};
