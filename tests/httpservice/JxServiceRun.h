#pragma once
// Runs the real vqHttpApiService and vqHttpApiController of the build as
// child processes, each test in a private control folder
// (XDG_RUNTIME_DIR) and configuration folder.
#include "JxProgramRun.h"
#include "QtServiceControl.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

namespace JxTest {

inline QString ServiceProgram()
{
  return QStringLiteral(TS_BIN_DIR "/vqHttpApiService");
}

inline QString ControllerProgram()
{
  return QStringLiteral(TS_BIN_DIR "/vqHttpApiController");
}

// Whether something accepts connections on the port within the time.
inline bool WaitListening(quint16 port, int timeoutMs)
{
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeoutMs) {
    QTcpSocket probe;
    probe.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    if (probe.waitForConnected(200))
      return true;
    QThread::msleep(20);
  }
  return false;
}

// The test harness (JxProgramRun.h) with the service's folders: the
// runtime folder holds the control folder, and an add-in configuration
// folder of its own holds the service's settings.
class ServiceEnv : public ProgramRun {
public:
  ServiceEnv()
  {
    m_cfg = filePath(QStringLiteral("cfg"));
    QDir().mkpath(m_cfg);
    env().insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), m_cfg);
  }

  // A service a test left running in its control folder ends with it: the
  // runtime folder's, or the cache's where a test gave the runs no runtime
  // folder of their own.
  ~ServiceEnv()
  {
    const QString name = QStringLiteral("/qtservice-") + QString::number(::geteuid());
    for (const QString& folder : {runDir() + name, cacheDir() + name})
      for (const QFileInfo& lock : QDir(folder).entryInfoList({QStringLiteral("*.lock")}, QDir::Files))
        if (serviceLockHeld(lock.filePath())) {
          ProgramRun stop;
          stop.env() = env();
          stop.env().insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.left(folder.size() - name.size()));
          stop.runProgram(ControllerProgram(), {QStringLiteral("Vellmark API Service"), QStringLiteral("-t")}, 30000);
        }
  }

  QString dir() const { return path(); }
  QString runDir() const { return runtime(); }
  QString cacheDir() const { return env().value(QStringLiteral("XDG_CACHE_HOME")); }
  QString configDir() const { return m_cfg; }

  RunResult controller(const QStringList& args, int timeoutMs = 30000) const
  {
    return runProgram(ControllerProgram(), args, timeoutMs);
  }

private:
  QString m_cfg;
};

// The service in the foreground ("-e") for the life of the object.
class ForegroundService {
public:
  ForegroundService(ServiceEnv& env, const QStringList& extraArgs = QStringList())
    : m_program(env.start(ServiceProgram(), QStringList{QStringLiteral("-e")} + extraArgs))
  {
  }
  ~ForegroundService() { m_program.stop(3000); }
  RunningProgram& program() { return m_program; }

private:
  RunningProgram m_program;
};

} // namespace JxTest
