#pragma once
#include <QObject>

class QSocketNotifier;
class QTimer;

// Watches the program the running service belongs to (QTSERVICE_OWNER, see
// JxServiceOwner.h) and tells when it has ended: through a process
// descriptor (pidfd) that becomes readable at its end, or, where the
// system has none, by a look every 250 ms. A service with no owner named
// is watched by nothing and runs until it is told to stop.
class QtServiceOwnerWatch : public QObject {
  Q_OBJECT
public:
  explicit QtServiceOwnerWatch(QObject* parent = nullptr);
  ~QtServiceOwnerWatch() override;

  // Starts watching the owner the environment names (once); false when it
  // names none (or nothing that can be read as one). An owner that has
  // already ended is told at once, before start() returns.
  bool start();
  qint64 ownerPid() const { return m_pid; }

signals:
  void ownerEnded();

private:
  void check();
  void tellEnded();

  qint64 m_pid = 0;
  unsigned long long m_start = 0;
  int m_pidfd = -1;
  QSocketNotifier* m_notifier = nullptr;
  QTimer* m_timer = nullptr;
  bool m_told = false;
};
