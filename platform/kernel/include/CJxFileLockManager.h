#pragma once
// Locks of drawing files held by this process, as lock files beside them.
//
// The lock of "<name>" is the regular file "<name>.lck", created afresh
// (never through a link, never over anything already there), holding the
// holder's process id, and kept open with an exclusive advisory lock for as
// long as it is held: a lock file whose advisory lock is free was left by a
// process that is gone and is taken over. Anything else under that name (a
// link, a pipe, a folder, a file linked elsewhere too, a file that names no
// process) is not ours: it counts as a lock held by someone else, and it is
// neither written nor removed.
#include "JxKernelExport.h"
#include "CJxString.h"
#include <map>
#include <mutex>

class JXKERNEL_API CJxFileLockManager {
public:
  enum LockResult {
    kLocked,        // this process holds the lock now
    kHeldByOther,   // a live process holds it (its id, when known, is handed back)
    kNotALockFile,  // the lock file's name is taken by something that is not a lock file
    kCannotLock     // the lock file cannot be made (a folder we cannot write)
  };

  static CJxFileLockManager* Instance();
  void initialize();
  // Drops every lock this process still holds.
  void uninitialize();
  bool isInitialized() const { return m_initialized; }
  // Takes the lock of a file; a lock this process holds already is counted
  // once more. The holder's process id goes to holder when another holds it.
  LockResult tryLock(const CJxString& path, int* holder = nullptr);
  bool lock(const CJxString& path) { return tryLock(path) == kLocked; }
  void unlock(const CJxString& path);
  // Whether someone other than this process holds the lock (a name taken by
  // something that is not a lock file counts as held).
  bool isLockedByOther(const CJxString& path) const;
  static CJxString lockFileOf(const CJxString& path);

private:
  struct Held {
    int count = 0;
    int fd = -1;
  };
  static void release(const CJxString& path, const Held& held);
  mutable std::mutex m_mutex;
  std::map<CJxString, Held> m_locks;
  bool m_initialized = false;
};
