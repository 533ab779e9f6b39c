#pragma once
// Runs a call that is given a FIFO where it expects a file, and tells
// whether the call waited on it. A watch thread lets the call be for five
// seconds, then looks for a reader on the pipe (its own opening of the
// writing end succeeds only while one has it open) and, finding one, opens
// that end, so that the call ends and the test fails instead of hanging.
// The verdict is whether a reader had to be let go, not how long the call
// took: a slow machine makes no call fail that does not wait on the pipe.
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace JxTest {

template <class F> bool WaitedOnPipe(const QString& pipe, F call)
{
  std::atomic<bool> done{false};
  std::atomic<bool> letGo{false};
  const QByteArray path = QFile::encodeName(pipe);
  std::thread watch([&] {
    for (int i = 0; i < 100 && !done; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    while (!done) {
      const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        letGo = true;
        ::close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  call();
  done = true;
  watch.join();
  return letGo;
}

} // namespace JxTest
