// The thread-pool module "ThreadPool": worker threads over one queue of
// tasks, started by the set-up call and joined when the module stops.
#include <OdError.h>
#include <OdRxThreadPoolService.h>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class CJxThreadPoolModule : public OdRxThreadPoolService {
public:
  ~CJxThreadPoolModule() override { stop(); }

  void initApp() override {}
  void uninitApp() override { stop(); }

  void setUp(int threads) override
  {
    // Any earlier set of workers finishes its queue and is joined first, so calling this again
    // resizes the pool. It must not be called from a task, because a worker cannot join itself.
    stop();
    const int count = threads > 0 ? threads : numCPUs();
    std::lock_guard<std::mutex> lock(m_mutex);
    // stop() left this true; without the reset the new workers would quit as soon as they found
    // the queue empty.
    m_stopping = false;
    for (int i = 0; i < count; ++i)
      m_workers.emplace_back([this] { work(); });
  }

  bool isSetUp() const override
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_workers.empty();
  }

  int numThreads() const override
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_workers.size());
  }

  int numCPUs() const override
  {
    const unsigned n = std::thread::hardware_concurrency();
    return n ? int(n) : 1;
  }

  void run(std::function<void()> task) override
  {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      // Checked under the same lock in which stop() takes the workers away, so a task is never
      // queued with no thread left to run it.
      if (m_workers.empty())
        throw OdError(eNotInitializedYet);
      m_tasks.push_back(std::move(task));
      ++m_pending;
    }
    m_wake.notify_one();
  }

  void wait() override
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The count covers queued and running tasks alike, so a task that waits here would wait for
    // itself.
    m_idle.wait(lock, [this] { return m_pending == 0; });
  }

private:
  void work()
  {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
        // An empty queue at this point means the pool is stopping; while tasks remain they are
        // still taken, which drains the queue before the thread ends.
        if (m_tasks.empty())
          return;
        task = std::move(m_tasks.front());
        m_tasks.pop_front();
      }
      try {
        // Runs with the mutex released, so other workers proceed and the task may itself call
        // run().
        task();
      } catch (...) {
        // The task's own failure; the pool and the other tasks go on.
      }
      std::lock_guard<std::mutex> lock(m_mutex);
      if (--m_pending == 0)
        m_idle.notify_all();
    }
  }

  // Lets the queued tasks run to their end, then joins the threads.
  void stop()
  {
    std::vector<std::thread> workers;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stopping = true;
      // Moving the threads out lets the joins happen without the lock, which the workers need to
      // finish. A second call finds none and does nothing.
      workers.swap(m_workers);
    }
    m_wake.notify_all();
    for (std::thread& worker : workers)
      worker.join();
  }

  mutable std::mutex m_mutex;
  std::condition_variable m_wake, m_idle;
  std::deque<std::function<void()>> m_tasks;
  std::vector<std::thread> m_workers;
  size_t m_pending = 0;
  bool m_stopping = false;
};

} // namespace

KIT_DEFINE_MODULE(CJxThreadPoolModule)
