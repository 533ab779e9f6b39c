#pragma once
// The holder of the database-modification hooks of one host interface
// object. The hooks themselves are registered through the hook operations
// of the interface; unbinding the interface from its document clears them.
#include <OdDbObjectId.h>
#include <CJxString.h>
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
  int GetMode() const { return m_mode; }
  OdDbObjectId GetObject() const { return m_object; }

private:
  std::vector<Hook> m_hooks;
  int m_mode = 0;
  OdDbObjectId m_object;
};
