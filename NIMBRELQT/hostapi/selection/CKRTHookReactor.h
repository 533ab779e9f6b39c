#pragma once
// The list of hooks of one kind that a host interface object calls, each
// with the name of the application it was registered with. A hook
// registered with an application's name hears only of entities that carry
// extended data of that application.
#include <CJxString.h>
#include <OdDbObjectId.h>
#include <krt_resbuf.h>
#include <vector>

struct HOOKT {
  krt_hookfn function = nullptr;
  CJxString application;
};

class CKRTHookReactorT {
public:
  virtual ~CKRTHookReactorT() = default;

  // Registers the function once: an earlier registration goes and this
  // one is the last of the list. 5100.
  int AddHook(krt_hookfn function, const CJxString& application);
  // 5100 when the function was registered and is now not; 5000 when it
  // was not registered.
  int RemoveHook(krt_hookfn function);
  // Calls every hook (in the order registered) with the object's name:
  // 5100 when each answered 5100, else -5001; a null object -5001. A hook
  // without a function or a kit error ends the calls.
  int CallHook(const OdDbObjectId& id);
  void Purge() { m_hooks.clear(); }
  bool HasHooks() const { return !m_hooks.empty(); }
  const std::vector<HOOKT>& GetHooks() const { return m_hooks; }
  // Drops the hooks whose function lies in the loaded library that has
  // this base address; how many went.
  int RemoveHooksOfLibrary(const void* base);

protected:
  std::vector<HOOKT> m_hooks;
};

// The base address of the loaded library (or program) a function lies in;
// null when none holds it.
const void* JxLibraryBaseOf(const void* function);
