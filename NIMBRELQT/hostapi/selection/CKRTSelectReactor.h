#pragma once
// The selection hooks of one host interface object, called for an entity
// added to a set through the interface, and the extended selection hook
// with the set it is given. A hook that adds entities itself does not call
// the hooks again: such calls answer 5100 at once.
#include "CKRTHookReactor.h"

class CJxSelectionSet;

class CKRTSelectReactor : public CKRTHookReactorT {
public:
  int CallHook(const OdDbObjectId& id);
  // Calls the extended hook with the extended set when both are there and
  // the set is not empty: its answer, 5100 when there is nothing to call.
  // Called again from inside the hooks: ERRNO 95 and -5001.
  int CallHookEx();
  const CJxSelectionSet* GetExSelectionSet() const { return m_exSelectionSet; }
  void SetExSelectionSet(const CJxSelectionSet* set) { m_exSelectionSet = set; }
  int GetExHookProc(krt_hookexfn*& slot)
  {
    slot = &m_exHook;
    return 5100;
  }
  krt_hookexfn GetExHookProc() const { return m_exHook; }
  int SetExHookProc(krt_hookexfn hook)
  {
    m_exHook = hook;
    return 5100;
  }
  bool IsBusy() const { return m_busy; }

private:
  const CJxSelectionSet* m_exSelectionSet = nullptr;
  krt_hookexfn m_exHook = nullptr;
  bool m_busy = false;
};
