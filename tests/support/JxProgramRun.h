#pragma once
// One way to run a program of the build in a test: a private home (HOME, the
// XDG configuration, cache and data folders, a 0700 runtime folder, TMPDIR),
// headless, bounded by a time-out, with its exit code and output kept. The
// drawings it writes are read back by an outside reader (python3-ezdxf).
// A program can also run in the background (start()): the test reads what
// it says, signals it and waits for its end, every wait bounded.
#include "JxRunAsUser.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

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

// What one run has apart from the others of its harness.
struct RunOptions {
  QString workingDir;          // the harness's folder when empty
  QMap<QString, QString> env;  // variables set for this run only
  QByteArray input;            // its standard input (closed after it: a reader sees its end)
};

// Whose rights the runs of a harness have: the test's own, or the test
// user's ("nobody") when the test runs as root, for checks of what an
// ordinary user may do. Without root rights both are the test's own.
enum class RunAs { Self, TestUser };

// The time a wait of the harness gives: more in the sanitised build, whose
// programs run some times slower.
inline int ScaledTimeout(int ms)
{
#ifdef TS_SANITIZED_BUILD
  return ms > 0 ? ms * 3 : ms;
#else
  return ms;
#endif
}

namespace Detail {

// A child process that takes the test user's ids before the program starts.
class ChildProcess : public QProcess {
public:
  void becomeUser(uid_t uid, gid_t gid)
  {
    m_become = true;
    m_uid = uid;
    m_gid = gid;
  }

protected:
  void setupChildProcess() override
  {
    if (m_become && (::setgroups(0, nullptr) != 0 || ::setgid(m_gid) != 0 || ::setuid(m_uid) != 0))
      ::_exit(99);
  }

private:
  bool m_become = false;
  uid_t m_uid = 0;
  gid_t m_gid = 0;
};

} // namespace Detail

// A program started by ProgramRun::start(), running in the background; it
// is killed when the object goes.
class RunningProgram {
public:
  RunningProgram(RunningProgram&&) = default;
  RunningProgram& operator=(RunningProgram&&) = default;
  ~RunningProgram()
  {
    if (running()) {
      m_process->kill();
      m_process->waitForFinished(10000);
    }
  }

  bool started() const { return m_startError.isEmpty(); }
  pid_t pid() const { return m_process ? pid_t(m_process->processId()) : 0; }
  bool running() const { return m_process && m_process->state() != QProcess::NotRunning; }

  // What it wrote so far.
  QString out()
  {
    collect();
    return QString::fromUtf8(m_out);
  }
  QString err()
  {
    collect();
    return QString::fromUtf8(m_err);
  }
  // What it wrote so far, for a failing expectation.
  std::string describe()
  {
    collect();
    return (QStringLiteral("--- stdout:\n") + QString::fromUtf8(m_out) + QStringLiteral("\n--- stderr:\n") +
            QString::fromUtf8(m_err) + (started() ? QString() : QStringLiteral("\n") + m_startError))
      .toStdString();
  }

  // Waits, reading its output, until check() holds; false when the time
  // runs out or the program ends without it.
  bool waitUntil(const std::function<bool()>& check, int timeoutMs = 60000)
  {
    timeoutMs = ScaledTimeout(timeoutMs);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
      collect();
      if (check())
        return true;
      if (!running() || clock.elapsed() >= timeoutMs) {
        collect();
        return check();
      }
      m_process->waitForReadyRead(25);
    }
  }
  // Waits until its standard output and error together show the text the
  // number of times.
  bool waitForOutput(const QString& text, int timeoutMs = 60000, int times = 1)
  {
    const QByteArray bytes = text.toUtf8();
    return waitUntil([&] { return m_out.count(bytes) + m_err.count(bytes) >= times; }, timeoutMs);
  }
  // Waits until it handles the signal: from then on the signal is its own
  // request (SIGTERM: the quit request) rather than its death.
  bool waitForHandler(int signal = SIGTERM, int timeoutMs = 60000)
  {
    return waitUntil([&] { return catches(signal); }, timeoutMs);
  }
  // Whether it has ended, given up to the time to.
  bool ended(int withinMs = 0)
  {
    if (running())
      m_process->waitForFinished(ScaledTimeout(withinMs));
    return !running();
  }

  void signal(int signal)
  {
    if (running())
      ::kill(pid(), signal);
  }
  // Waits for its end; kills it once the time runs out. What the run did
  // (the same result again when asked again).
  RunResult finish(int timeoutMs = 60000)
  {
    if (m_finished)
      return m_result;
    m_finished = true;
    RunResult& r = m_result;
    if (!started()) {
      r.err = m_startError;
      return r;
    }
    if (!m_process->waitForFinished(ScaledTimeout(timeoutMs)) && m_process->state() != QProcess::NotRunning) {
      r.timedOut = true;
      m_process->kill();
      m_process->waitForFinished(10000);
    }
    collect();
    r.out = QString::fromUtf8(m_out);
    r.err = QString::fromUtf8(m_err);
    if (!r.timedOut) {
      if (m_process->exitStatus() == QProcess::NormalExit)
        r.exitCode = m_process->exitCode();
      else
        r.signal = m_process->exitCode() ? m_process->exitCode() : SIGKILL;
    }
    return r;
  }
  // The quit request (SIGTERM), then its end within the time.
  RunResult stop(int timeoutMs = 30000)
  {
    signal(SIGTERM);
    return finish(timeoutMs);
  }
  // Kills it at once; what it did until then.
  RunResult kill()
  {
    if (running()) {
      m_process->kill();
      m_process->waitForFinished(10000);
    }
    return finish(0);
  }

private:
  friend class ProgramRun;
  RunningProgram() : m_process(new Detail::ChildProcess) {}

  void collect()
  {
    if (!m_process)
      return;
    m_out += m_process->readAllStandardOutput();
    m_err += m_process->readAllStandardError();
  }
  // Whether the process has a handler for the signal (its caught-signals mask).
  bool catches(int signal) const
  {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid()));
    if (!running() || !status.open(QIODevice::ReadOnly))
      return false;
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("SigCgt:"))
        return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
  }

  std::unique_ptr<Detail::ChildProcess> m_process;
  QByteArray m_out, m_err;
  QString m_startError;
  bool m_finished = false;
  RunResult m_result;
};

class ProgramRun {
public:
  explicit ProgramRun(RunAs as = RunAs::Self) : m_dir(folderTemplate(as))
  {
    for (const char* sub : {"home/.config", "home/.cache", "home/.local/share", "tmp"})
      QDir().mkpath(m_dir.filePath(QLatin1String(sub)));
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert(QStringLiteral("HOME"), home());
    m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("home/.config")));
    m_env.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral("home/.cache")));
    m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("home/.local/share")));
    m_env.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
    m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    useRuntimeFolder(QStringLiteral("run"));
    // What would steer the programs from outside the test.
    m_env.remove(QStringLiteral("NimbrelArgs"));
    m_env.remove(QStringLiteral("QTSERVICE_RUN"));
    m_env.remove(QStringLiteral("QTSERVICE_OWNER"));
    if (as == RunAs::TestUser && ::geteuid() == 0) {
      ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
      if (const struct passwd* user = ::getpwnam("nobody")) {
        m_asTestUser = true;
        m_uid = user->pw_uid;
        m_gid = user->pw_gid;
        m_env.insert(QStringLiteral("USER"), QStringLiteral("nobody"));
        m_env.insert(QStringLiteral("LOGNAME"), QStringLiteral("nobody"));
      }
    }
  }

  bool valid() const { return m_dir.isValid(); }
  // Whether the runs become the test user (asked for, as root, with one to
  // become).
  bool asTestUser() const { return m_asTestUser; }
  // The test's working folder; programs start in it.
  QString path() const { return m_dir.path(); }
  QString filePath(const QString& name) const { return m_dir.filePath(name); }
  QString home() const { return m_dir.filePath(QStringLiteral("home")); }
  // The runtime folder the runs are given (XDG_RUNTIME_DIR).
  QString runtime() const { return m_env.value(QStringLiteral("XDG_RUNTIME_DIR")); }
  QProcessEnvironment& env() { return m_env; }
  const QProcessEnvironment& env() const { return m_env; }

  // Gives the runs from now on a runtime folder of that name of their own
  // (mode 0700), e.g. so that two instances at once stay two instances.
  QString useRuntimeFolder(const QString& name)
  {
    const QString folder = m_dir.filePath(name);
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    return folder;
  }

  static QString binary(const QString& name) { return QStringLiteral(TS_BIN_DIR "/") + name; }
  // A path as it is; a name: the build's program of that name, else the
  // system's one on the PATH.
  static QString locate(const QString& program)
  {
    if (program.contains(QLatin1Char('/')) || QFile::exists(binary(program)))
      return program.contains(QLatin1Char('/')) ? program : binary(program);
    const QString system = QStandardPaths::findExecutable(program);
    return system.isEmpty() ? binary(program) : system;
  }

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

  // Starts a program (see locate()) in the private environment, in the
  // background. Runs as the test user hand it the working folder first.
  RunningProgram start(const QString& program, const QStringList& args, const RunOptions& options = RunOptions()) const
  {
    RunningProgram running;
    Detail::ChildProcess& p = *running.m_process;
    QProcessEnvironment env = m_env;
    for (auto it = options.env.begin(); it != options.env.end(); ++it)
      env.insert(it.key(), it.value());
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(options.workingDir.isEmpty() ? m_dir.path() : options.workingDir);
    if (m_asTestUser) {
      GiveToTestUser(m_dir.path());
      p.becomeUser(m_uid, m_gid);
    }
    p.start(locate(program), args);
    if (!p.waitForStarted(10000)) {
      running.m_startError = QStringLiteral("could not start %1: %2").arg(program, p.errorString());
      return running;
    }
    if (!options.input.isEmpty())
      p.write(options.input);
    p.closeWriteChannel();
    return running;
  }
  // Starts the application headless without its splash picture.
  RunningProgram startApplication(const QStringList& args, const RunOptions& options = RunOptions()) const
  {
    return start(m_application, QStringList{QStringLiteral("-nologo")} + args, options);
  }

  // Runs a program to its end, killed after the time-out.
  RunResult runProgram(const QString& program, const QStringList& args, int timeoutMs = 60000,
                       const QString& workingDir = QString()) const
  {
    RunOptions options;
    options.workingDir = workingDir;
    return runProgram(program, args, timeoutMs, options);
  }
  RunResult runProgram(const QString& program, const QStringList& args, int timeoutMs, const RunOptions& options) const
  {
    return start(program, args, options).finish(timeoutMs);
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

  // The runs' add-in configuration folder (TESSARINE_ADDIN_CONFIG_DIR),
  // which only the user may enter.
  QString addinFolder()
  {
    const QString folder = m_dir.filePath(QStringLiteral("addinConfigs"));
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_env.insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), folder);
    return folder;
  }
  // Lists the add-in library in a configuration file of that name in the
  // add-in folder, one only the user may change; loaded at the start when
  // startup. Answers the file.
  QString listAddin(const QString& file, const QString& library, bool startup, const QString& name = QString())
  {
    addinFolder();
    const QString path = writeFile(
      QStringLiteral("addinConfigs/") + file,
      QStringLiteral("<addinmanager><vellmark version=\"\"><addin name=\"%1\" help=\"\" startup=\"%2\">"
                     "<cpp pathname=\"%3\" uuid=\"\"/></addin></vellmark></addinmanager>\n")
        .arg(name, startup ? QStringLiteral("1") : QStringLiteral("0"), library));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
  }

  // Runs Python (with ezdxf at hand) in the working folder; args become
  // sys.argv[1:]. Answers its standard output, with the run in result.
  // Making a drawing of 100,000 entities takes ezdxf a minute or more on a
  // busy machine: the guard against a hang is five minutes.
  QString python(const QString& code, const QStringList& args = {}, RunResult* result = nullptr) const
  {
    RunResult r = runProgram(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), code} + args, 300000);
    if (result)
      *result = r;
    return r.ended() ? r.out : QString();
  }

private:
  // The test user must reach the folder: it lies where others can pass. A
  // short name: the sockets of the runtime folder must stay within the 107
  // characters of a socket's path.
  static QString folderTemplate(RunAs as)
  {
    const QString base = as == RunAs::TestUser ? TestUserTempBase() : QDir::tempPath();
    return base + QStringLiteral("/jxr-XXXXXX");
  }

  QTemporaryDir m_dir;
  QProcessEnvironment m_env;
  QString m_application = QStringLiteral("tessarine");
  bool m_asTestUser = false;  // the runs become the test user, of these ids
  uid_t m_uid = 0;
  gid_t m_gid = 0;
};

} // namespace JxTest
