#pragma once
// Locks of drawing files held by this process, as lock files beside them.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <map>
#include <mutex>

class JXKERNEL_API CJxFileLockManager {
public:
  static CJxFileLockManager* Instance();
  void initialize();
  // Drops every lock this process still holds.
  void uninitialize();
  bool isInitialized() const { return m_initialized; }
  // Takes the lock of a file: a lock file "<name>.lck" holding our process
  // id. False when another live process holds it.
  bool lock(const CJxString& path);
  void unlock(const CJxString& path);
  bool isLockedByOther(const CJxString& path) const;
private:
  static CJxString lockFileOf(const CJxString& path);
  mutable std::mutex m_mutex;
  std::map<CJxString, int> m_locks;
  bool m_initialized = false;
};
