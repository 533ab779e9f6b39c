#pragma once
// Runs the real vqHttpApiService and vqHttpApiController of the build as
// child processes, each test in a private control folder
// (XDG_RUNTIME_DIR) and configuration folder.
#include "QtServiceControl.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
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

struct RunResult {
  int exitCode = -1;
  bool finished = false;
  QByteArray out;
  QByteArray err;
};

class ServiceEnv {
public:
  ServiceEnv()
  {
    m_run = m_dir.path() + QStringLiteral("/run");
    m_cfg = m_dir.path() + QStringLiteral("/cfg");
    QDir().mkpath(m_run);
    QDir().mkpath(m_cfg);
    ::chmod(QFile::encodeName(m_run).constData(), 0700);
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_run);
    m_env.insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), m_cfg);
    m_env.remove(QStringLiteral("QTSERVICE_RUN"));
  }

  // A service a test left running in this control folder ends with it.
  ~ServiceEnv()
  {
    const QString folder = m_env.value(QStringLiteral("XDG_RUNTIME_DIR")) + QStringLiteral("/qtservice-")
                           + QString::number(::geteuid());
    for (const QFileInfo& lock : QDir(folder).entryInfoList({QStringLiteral("*.lock")}, QDir::Files))
      if (serviceLockHeld(lock.filePath()))
        controller({QStringLiteral("Vellmark API Service"), QStringLiteral("-t")});
  }

  QString dir() const { return m_dir.path(); }
  QString runDir() const { return m_run; }
  QString configDir() const { return m_cfg; }
  QProcessEnvironment& env() { return m_env; }

  // Runs a program to its end, bounded.
  RunResult run(const QString& program, const QStringList& args, int timeoutMs = 30000,
                const QByteArray& input = QByteArray())
  {
    QProcess p;
    p.setProcessEnvironment(m_env);
    p.start(program, args);
    RunResult r;
    if (!p.waitForStarted(5000))
      return r;
    if (!input.isEmpty())
      p.write(input);
    p.closeWriteChannel();
    r.finished = p.waitForFinished(timeoutMs);
    if (!r.finished) {
      p.kill();
      p.waitForFinished(2000);
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
  }

  RunResult controller(const QStringList& args, int timeoutMs = 30000)
  {
    return run(ControllerProgram(), args, timeoutMs);
  }

private:
  QTemporaryDir m_dir;
  QString m_run;
  QString m_cfg;
  QProcessEnvironment m_env;
};

// The service in the foreground ("-e") for the life of the object.
class ForegroundService {
public:
  ForegroundService(ServiceEnv& env, const QStringList& extraArgs = QStringList())
  {
    m_process.setProcessEnvironment(env.env());
    m_process.start(ServiceProgram(), QStringList{QStringLiteral("-e")} + extraArgs);
    m_process.waitForStarted(5000);
  }
  ~ForegroundService()
  {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.terminate();
      if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
      }
    }
  }
  QProcess& process() { return m_process; }

private:
  QProcess m_process;
};

} // namespace JxTest
