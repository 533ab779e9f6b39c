#include "QtServiceOwnerWatch.h"

#include "JxServiceOwner.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int kLookIntervalMs = 250;

// A descriptor of the process that has the id now (close-on-exec); -1 with
// errno set when there is none or the system offers none.
int openProcess(qint64 pid)
{
#ifdef SYS_pidfd_open
  return int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
#else
  Q_UNUSED(pid)
  errno = ENOSYS;
  return -1;
#endif
}

} // namespace

QtServiceOwnerWatch::QtServiceOwnerWatch(QObject* parent) : QObject(parent) {}

QtServiceOwnerWatch::~QtServiceOwnerWatch()
{
  // The notifier goes before its descriptor is closed.
  delete m_notifier;
  if (m_pidfd >= 0)
    ::close(m_pidfd);
}

bool QtServiceOwnerWatch::start()
{
  if (!JxServiceOwner::Parse(qgetenv(JxServiceOwner::Variable()), m_pid, m_start)) {
    m_pid = 0;
    return false;
  }
  m_pidfd = openProcess(m_pid);
  // The descriptor holds the process that has the id at this moment; it is
  // the owner when its start time is the owner's, which is read once the
  // descriptor is open, so that the id cannot pass to another process in
  // between unseen.
  if (JxServiceOwner::StartTime(m_pid) != m_start) {
    tellEnded();
    return true;
  }
  if (m_pidfd >= 0) {
    m_notifier = new QSocketNotifier(m_pidfd, QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &QtServiceOwnerWatch::tellEnded);
  } else {
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &QtServiceOwnerWatch::check);
    m_timer->start(kLookIntervalMs);
  }
  return true;
}

void QtServiceOwnerWatch::check()
{
  if (JxServiceOwner::StartTime(m_pid) != m_start)
    tellEnded();
}

void QtServiceOwnerWatch::tellEnded()
{
  if (m_told)
    return;
  m_told = true;
  if (m_notifier)
    m_notifier->setEnabled(false);
  if (m_timer)
    m_timer->stop();
  emit ownerEnded();
}
