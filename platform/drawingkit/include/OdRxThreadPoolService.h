#pragma once
// The interface of the thread-pool module ("ThreadPool", loaded by name
// through the dynamic linker): a pool of worker threads for the work the kit
// spreads over the processors when MtMode asks for it. The module object
// itself is the interface. The pool has no threads until it is set up.
#include "OdRxModule.h"
#include <functional>

class ODKIT_API OdRxThreadPoolService : public OdRxModule {
public:
  ~OdRxThreadPoolService() override;
  // Starts the pool's threads: as many as given, or one per processor the
  // system offers for 0 or less. A pool set up already waits for its tasks
  // and starts again with the new count.
  virtual void setUp(int threads = 0) = 0;
  virtual bool isSetUp() const = 0;
  // The pool's threads (0 before the set-up).
  virtual int numThreads() const = 0;
  // The processors the system offers (at least 1).
  virtual int numCPUs() const = 0;
  // Runs the task on one of the pool's threads; the kit's eNotInitializedYet
  // before the set-up. A task's exception ends that task alone.
  virtual void run(std::function<void()> task) = 0;
  // Waits until every task handed in so far has ended.
  virtual void wait() = 0;
};
typedef OdSmartPtr<OdRxThreadPoolService> OdRxThreadPoolServicePtr;

// The thread-pool module, loaded by name when it is not yet; null when it
// cannot be loaded or is not a thread pool.
ODKIT_API OdRxThreadPoolServicePtr odrxThreadPoolService(bool silent = true);
