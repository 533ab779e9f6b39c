#pragma once
// One way to run a program of the build in a test: a private home (HOME, the
// XDG configuration, cache and data folders, a 0700 runtime folder, TMPDIR),
// headless, bounded by a time-out, with its exit code and output kept. The
// drawings it writes are read back by an outside reader (python3-ezdxf).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <string>

namespace JxTest {

struct RunResult {
  int exitCode = -1;     // the program's status; -1 when it crashed or was killed
  int signal = 0;        // the signal that ended it, when one did
  bool timedOut = false; // killed after the time-out
  QString out, err;

  bool ended(int code = 0) const { return !timedOut && signal == 0 && exitCode == code; }
  // What a failing expectation prints about the run.
  std::string describe() const
  {
    QString what = timedOut ? QStringLiteral("timed out and was killed")
                 : signal ? QStringLiteral("ended by signal %1").arg(signal)
                          : QStringLiteral("exit %1").arg(exitCode);
    return (what + QStringLiteral("\n--- stdout:\n") + out + QStringLiteral("\n--- stderr:\n") + err).toStdString();
  }
};

class ProgramRun {
public:
  ProgramRun()
  {
    for (const char* sub : {"home/.config", "home/.cache", "home/.local/share", "tmp", "run"})
      QDir().mkpath(m_dir.filePath(QLatin1String(sub)));
    QFile::setPermissions(m_dir.filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("home/.config")));
    m_env.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral("home/.cache")));
    m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("home/.local/share")));
    m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("run")));
    m_env.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
    m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_env.remove(QStringLiteral("NimbrelArgs"));
  }

  bool valid() const { return m_dir.isValid(); }
  // The test's working folder; programs start in it.
  QString path() const { return m_dir.path(); }
  QString filePath(const QString& name) const { return m_dir.filePath(name); }
  QString home() const { return m_dir.filePath(QStringLiteral("home")); }
  QProcessEnvironment& env() { return m_env; }

  static QString binary(const QString& name) { return QStringLiteral(TS_BIN_DIR "/") + name; }

  // Runs the application as built with AddressSanitizer (tessarine_asan)
  // where the build has it: a read through freed memory ends the run with
  // the sanitizer's report and status 86 instead of passing unseen.
  void useSanitizedProgram()
  {
    if (QFile::exists(binary(QStringLiteral("tessarine_asan"))))
      m_application = QStringLiteral("tessarine_asan");
  }
  bool sanitized() const { return m_application != QLatin1String("tessarine"); }
  // The application's program, as runs start it.
  QString application() const { return binary(m_application); }

  // Runs any program of the build (or a path) in the private environment.
  RunResult runProgram(const QString& program, const QStringList& args, int timeoutMs = 60000,
                       const QString& workingDir = QString()) const
  {
    QProcess p;
    p.setProcessEnvironment(m_env);
    p.setWorkingDirectory(workingDir.isEmpty() ? m_dir.path() : workingDir);
    p.start(program.contains(QLatin1Char('/')) ? program : binary(program), args);
    RunResult r;
    if (!p.waitForStarted(10000)) {
      r.err = QStringLiteral("could not start %1: %2").arg(program, p.errorString());
      return r;
    }
    if (!p.waitForFinished(timeoutMs) && p.state() == QProcess::Running) {
      r.timedOut = true;
      p.kill();
      p.waitForFinished(10000);
    }
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    if (!r.timedOut) {
      if (p.exitStatus() == QProcess::NormalExit)
        r.exitCode = p.exitCode();
      else
        r.signal = p.exitCode() ? p.exitCode() : SIGKILL;
    }
    return r;
  }

  // Runs the application headless without its splash picture.
  RunResult run(const QStringList& args, int timeoutMs = 60000, const QString& workingDir = QString()) const
  {
    return runProgram(m_application, QStringList{QStringLiteral("-nologo")} + args, timeoutMs, workingDir);
  }

  // Writes the script and runs it on the drawing (none when empty).
  RunResult runScript(const QString& drawing, const QString& script, int timeoutMs = 60000) const
  {
    const QString file = writeFile(QStringLiteral("run.scr"), script);
    QStringList args;
    if (!drawing.isEmpty())
      args << drawing;
    return run(args << QStringLiteral("-b") << file, timeoutMs);
  }

  // Writes a file into the working folder and answers its path.
  QString writeFile(const QString& name, const QByteArray& bytes) const
  {
    const QString file = m_dir.filePath(name);
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      f.write(bytes);
    return file;
  }
  QString writeFile(const QString& name, const QString& text) const { return writeFile(name, text.toUtf8()); }

  // Runs Python (with ezdxf at hand) in the working folder; args become
  // sys.argv[1:]. Answers its standard output, with the run in result.
  QString python(const QString& code, const QStringList& args = {}, RunResult* result = nullptr) const
  {
    RunResult r = runProgram(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), code} + args);
    if (result)
      *result = r;
    return r.ended() ? r.out : QString();
  }

private:
  QTemporaryDir m_dir;
  QProcessEnvironment m_env;
  QString m_application = QStringLiteral("tessarine");
};

// A run of the application in the background, for a test that acts on it
// while it runs (waits for a line of its output, sends it a signal); its
// end is answered as run() answers it. A run the test leaves is killed.
class BackgroundRun {
public:
  BackgroundRun(ProgramRun& run, const QStringList& args)
  {
    m_process.setProcessEnvironment(run.env());
    m_process.setWorkingDirectory(run.path());
    m_process.start(run.application(), QStringList{QStringLiteral("-nologo")} + args);
    if (!m_process.waitForStarted(10000))
      m_startError = QStringLiteral("could not start %1: %2").arg(run.application(), m_process.errorString());
  }
  ~BackgroundRun()
  {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished(10000);
    }
  }
  BackgroundRun(const BackgroundRun&) = delete;
  BackgroundRun& operator=(const BackgroundRun&) = delete;

  bool started() const { return m_startError.isEmpty(); }
  qint64 pid() const { return m_process.processId(); }
  // Waits until the standard output holds the text; false when the time
  // ran out or the program ended first.
  bool waitForOutput(const QString& text, int timeoutMs)
  {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
      m_out += m_process.readAllStandardOutput();
      if (QString::fromLocal8Bit(m_out).contains(text))
        return true;
      if (m_process.state() == QProcess::NotRunning || clock.elapsed() > timeoutMs)
        return false;
      m_process.waitForReadyRead(50);
    }
  }
  // Waits for the end; a program still running after the time-out is killed.
  RunResult finish(int timeoutMs)
  {
    RunResult r;
    if (!started()) {
      r.err = m_startError;
      return r;
    }
    if (!m_process.waitForFinished(timeoutMs) && m_process.state() != QProcess::NotRunning) {
      r.timedOut = true;
      m_process.kill();
      m_process.waitForFinished(10000);
    }
    r.out = QString::fromLocal8Bit(m_out + m_process.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(m_process.readAllStandardError());
    if (!r.timedOut) {
      if (m_process.exitStatus() == QProcess::NormalExit)
        r.exitCode = m_process.exitCode();
      else
        r.signal = m_process.exitCode() ? m_process.exitCode() : SIGKILL;
    }
    return r;
  }

private:
  QProcess m_process;
  QByteArray m_out;
  QString m_startError;
};

} // namespace JxTest
