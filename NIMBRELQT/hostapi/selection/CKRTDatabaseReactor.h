#pragma once
// The holder of the database-modification hooks of one host interface
// object. The hooks themselves are registered through the hook operations
// of the interface; unbinding the interface from its document clears them.
#include <OdDbObjectId.h>
#include <CJxString.h>
#include <CJxAPI.h>
#include <krt_resbuf.h>
#include <vector>

class CKRTDatabaseReactor {
public:
  struct Hook {
    krt_hookfn function = nullptr;
    CJxString application;
  };
  // Empties the hook list and forgets the object being reported.
  void clear()
  {
    m_hooks.clear();
    m_mode = 0;
    m_object = OdDbObjectId();
  }
  const std::vector<Hook>& GetHooks() const { return m_hooks; }
  // Lists a hook once (a second listing of the function is left out).
  void AddHook(krt_hookfn function, const CJxString& application)
  {
    for (const Hook& hook : m_hooks)
      if (hook.function == function)
        return;
    m_hooks.push_back(Hook{function, application});
  }
  bool RemoveHook(krt_hookfn function)
  {
    for (auto it = m_hooks.begin(); it != m_hooks.end(); ++it)
      if (it->function == function) {
        m_hooks.erase(it);
        return true;
      }
    return false;
  }
  int GetMode() const { return m_mode; }
  OdDbObjectId GetObject() const { return m_object; }

  // Tells every hook of an object of the drawing that was modified (mode
  // 1), erased (2) or appended (4); the mode and the object are those of
  // the call only while it runs. What the hooks answer is not used.
  void CallHook(int mode, const OdDbObjectId& object)
  {
    if (m_hooks.empty())
      return;
    krt_name name = {0, 0};
    CJxAPI::GetADSName(object, name);
    m_mode = mode;
    m_object = object;
    // A hook may register or remove hooks: the list called is the one there was.
    const std::vector<Hook> hooks = m_hooks;
    for (const Hook& hook : hooks)
      if (hook.function)
        hook.function(&name);
    m_mode = 0;
    m_object = OdDbObjectId();
  }

private:
  std::vector<Hook> m_hooks;
  int m_mode = 0;
  OdDbObjectId m_object;
};
