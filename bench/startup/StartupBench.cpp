// Times the program from its start to its exit as a user meets it: on a
// real X server (a virtual one, Xvfb, started for the run), as whole
// processes in paired rounds, the program run with a -b script of "_EXIT"
// alone, in a home it ran in once before (a user's second start: the
// profile and interface files are there), against the bare reference
// bench_startup_bare (a QApplication that shows a main window and quits
// when its loop runs). Each child's wall time and peak memory (ru_maxrss)
// are taken; the median time is judged: at most 2 times the bare window's.
// The judged line prints figure, reference, ratio and goal; a miss makes
// the status non-zero.
//
// Beside it, reported and not judged: the same rounds headless (the
// offscreen platform, which no user meets), the least a start can be
// (bench_startup_linked: the bare window with the program's libraries
// linked and its modules loaded), and the start-up steps to the shown main
// window: the program runs headless with -perfmon and is asked to quit as
// soon as it is up; the report of its timing scopes gives the time to the
// end of the start-up (main::pMainWindow->show). Each such run starts in a
// private home (the shared run helper's), as a user who never ran the
// program, and must end by itself after the request, with every timing
// scope of the start-up reported.
//
//   bench_startup [RUNS, default 10] [--smoke]
//
// --smoke: one round, the same judging with the brief run's shared loose
// bound (at most 20 times the bare window, or within 100 ms of it: one
// round on a loaded machine can take several times another, so the brief
// run proves the judging, not the speed). Without
// Xvfb the brief run says so and skips the judged rounds; a full run
// fails.
#include "JxBenchCheck.h"
#include "JxProgramRun.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using JxBench::Median;

// One whole process: its wall time, peak memory and whether it ended
// normally within the time-out.
struct Child {
  double ms = 0;
  double peakMb = 0;
  bool ok = false;
  std::string why;
};

Child runChild(const QString& program, const QStringList& args, const QProcessEnvironment& env, const QString& dir)
{
  std::vector<QByteArray> argBytes{QFile::encodeName(program)}, envBytes;
  for (const QString& a : args)
    argBytes.push_back(a.toLocal8Bit());
  for (const QString& e : env.toStringList())
    envBytes.push_back(e.toLocal8Bit());
  std::vector<char*> argv, envp;
  for (QByteArray& a : argBytes)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  for (QByteArray& e : envBytes)
    envp.push_back(e.data());
  envp.push_back(nullptr);
  const QByteArray folder = QFile::encodeName(dir);
  Child c;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    c.why = "fork failed";
    return c;
  }
  if (pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
    }
    if (chdir(folder.constData()) != 0)
      _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage = {};
  for (;;) {
    if (wait4(pid, &status, WNOHANG, &usage) == pid)
      break;
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      c.why = "timed out after 60 s";
      return c;
    }
    QThread::usleep(200);
  }
  c.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  c.peakMb = double(usage.ru_maxrss) / 1024.0;
  c.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!c.ok)
    c.why = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status)) : "killed by a signal";
  return c;
}

// A virtual X server of the run's own: it takes a free display itself
// (-displayfd), so runs side by side never race for a number, and is ready
// once its socket takes a connection. Ended with the object.
class VirtualScreen {
public:
  VirtualScreen()
  {
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
      m_why = "no pipe for the display number";
      return;
    }
    m_pid = fork();
    if (m_pid == 0) {
      // The write end, without close-on-exec, as the server's descriptor 3.
      ::dup2(channel[1], 3);
      const int null = ::open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
      }
      execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1440x900x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    ::close(channel[1]);
    if (m_pid < 0) {
      ::close(channel[0]);
      m_why = "fork failed";
      return;
    }
    // The number, then a line end, within ten seconds.
    std::string number;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
      pollfd p{channel[0], POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0)
        continue;
      char c[16];
      const ssize_t n = ::read(channel[0], c, sizeof c);
      if (n <= 0)
        break;
      number.append(c, size_t(n));
    }
    ::close(channel[0]);
    const size_t end = number.find('\n');
    if (end == std::string::npos || end == 0) {
      m_why = "Xvfb did not name its display within 10 s (is it installed? scripts/install-deps.sh installs xvfb)";
      return;
    }
    number.resize(end);
    // Ready once its socket takes a connection.
    const std::string socketPath = "/tmp/.X11-unix/X" + number;
    while (std::chrono::steady_clock::now() < until) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
      const bool answered = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      if (fd >= 0)
        ::close(fd);
      if (answered) {
        m_display = ":" + number;
        return;
      }
      QThread::msleep(50);
    }
    m_why = "Xvfb on :" + number + " did not answer within 10 s";
  }
  ~VirtualScreen()
  {
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      int status = 0;
      ::waitpid(m_pid, &status, 0);
    }
  }
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;
  bool ready() const { return !m_display.empty(); }
  const std::string& display() const { return m_display; }
  const std::string& why() const { return m_why; }

private:
  pid_t m_pid = -1;
  std::string m_display;
  std::string m_why;
};

// Paired rounds of the program with "_EXIT" and the references, each a
// whole process in the same environment.
struct Rounds {
  std::vector<double> program_ms, program_mb, bare_ms, bare_mb, linked_ms, linked_mb;
};

// Runs the rounds in a home the program ran in once before; false (after
// recording why) when a child failed.
bool runRounds(const QProcessEnvironment& base, const char* where, int runs, bool withLinked, Rounds& r)
{
  JxTest::ProgramRun home;
  QProcessEnvironment env = home.env();
  for (const QString& name : {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY")}) {
    if (base.contains(name))
      env.insert(name, base.value(name));
  }
  QFile script(home.path() + QStringLiteral("/exit.scr"));
  if (!JxBench::Check(script.open(QIODevice::WriteOnly) && script.write("_EXIT\n") == 6, "writing the script"))
    return false;
  script.close();
  const QString program = QStringLiteral(TS_BIN_DIR "/tessarine");
  const QStringList args{QStringLiteral("-nologo"), QStringLiteral("-b"), QStringLiteral("exit.scr")};
  const QString bare = QStringLiteral(TS_BIN_DIR "/bench_startup_bare");
  const QString linked = QStringLiteral(TS_BIN_DIR "/bench_startup_linked");
  const std::string place = std::string(" (") + where + ")";
  // The first start makes the user's files; the rounds are the ones after.
  const Child first = runChild(program, args, env, home.path());
  if (!JxBench::Check(first.ok, "the program's first start with _EXIT" + place + ": " + first.why))
    return false;
  for (int i = 0; i < runs; ++i) {
    const std::string run = "round " + std::to_string(i + 1) + place;
    const Child b = runChild(bare, {}, env, home.path());
    const Child t = runChild(program, args, env, home.path());
    if (!JxBench::Check(b.ok, run + ": the bare window: " + b.why) ||
        !JxBench::Check(t.ok, run + ": the program with _EXIT: " + t.why))
      return false;
    r.bare_ms.push_back(b.ms);
    r.bare_mb.push_back(b.peakMb);
    r.program_ms.push_back(t.ms);
    r.program_mb.push_back(t.peakMb);
    if (withLinked) {
      const Child l = runChild(linked, {}, env, home.path());
      if (!JxBench::Check(l.ok, run + ": the bare window with the program's libraries and modules: " + l.why))
        return false;
      r.linked_ms.push_back(l.ms);
      r.linked_mb.push_back(l.peakMb);
    }
  }
  return true;
}

} // namespace

// Whether the process has a handler for SIGTERM (its caught-signals mask).
static bool catchesTerm(pid_t pid)
{
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly))
    return false;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("SigCgt:"))
      return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
  return false;
}

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  const bool smoke = JxBench::TakeSmoke(argc, argv);
  const int runs = smoke ? 1 : argc > 1 ? std::max(1, atoi(argv[1])) : 10;
  const QString program = QStringLiteral(TS_BIN_DIR "/tessarine");
  std::vector<double> toShown, whole;
  for (int i = 0; i < runs; ++i) {
    const std::string run = "run " + std::to_string(i + 1);
    JxTest::ProgramRun home;
    QProcess p;
    p.setProcessEnvironment(home.env());
    p.setWorkingDirectory(home.path());
    QElapsedTimer clock;
    clock.start();
    p.start(program, {QStringLiteral("-perfmon"), QStringLiteral("-nologo")});
    if (!JxBench::Check(p.waitForStarted(10000), run + ": the program did not start"))
      break;
    // Ask it to quit once its handler is installed (the handler acts when
    // the event loop runs, so the whole start-up happens first).
    const pid_t pid = pid_t(p.processId());
    while (p.state() == QProcess::Running && !catchesTerm(pid) && clock.elapsed() < 60000)
      QThread::usleep(200);
    const bool running = p.state() == QProcess::Running;
    ::kill(pid, SIGTERM);
    const bool ended = p.waitForFinished(60000);
    whole.push_back(clock.nsecsElapsed() / 1e6);
    if (!ended) {
      p.kill();
      p.waitForFinished(10000);
    }
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    double startup = 0;
    int reported = 0, scopes = 0;
    for (const QString& scope : {QStringLiteral("main::application.initialize"), QStringLiteral("main::registerResource"),
                                 QStringLiteral("main::splash.showMessage"), QStringLiteral("main::InitializeDWGDirect"),
                                 QStringLiteral("main::jxMFCUIImpl, jxExtendedApiImpl"), QStringLiteral("main::pMainWindow"),
                                 QStringLiteral("main::CJxDriverBlacklist"), QStringLiteral("main::jxMFCUIImpl.Initialize"),
                                 QStringLiteral("main::pMainWindow->show")}) {
      const QRegularExpression re(QRegularExpression::escape(scope) + QStringLiteral(" ([0-9.]+) ms"));
      const auto m = re.match(err);
      ++scopes;
      if (m.hasMatch()) {
        startup += m.captured(1).toDouble();
        ++reported;
      }
    }
    toShown.push_back(startup);
    const bool fine = JxBench::Check(running, run + ": the program ended before it was up")
                      && JxBench::Check(ended, run + ": the program did not end after the quit request")
                      && JxBench::Check(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                                        run + ": the program did not end normally after the quit request (exit "
                                          + std::to_string(p.exitCode()) + ")")
                      && JxBench::Check(reported == scopes, run + ": " + std::to_string(reported) + " of "
                                                                + std::to_string(scopes)
                                                                + " timing scopes of the start-up reported");
    if (!fine) {
      std::fprintf(stderr, "--- the program's errors:\n%s\n", qPrintable(err));
      break;
    }
  }
  if (JxBench::Failed())
    return JxBench::Status();

  // Headless rounds, reported beside the judged ones.
  Rounds headless;
  if (!runRounds(QProcessEnvironment(), "headless", runs, true, headless))
    return JxBench::Status();

  std::printf("runs: %d\n", runs);
  std::printf("start-up steps to the shown main window, headless (median): %.1f ms\n", Median(toShown));
  std::printf("whole process, start to exit after an immediate quit request, headless (median): %.1f ms\n", Median(whole));
  {
    const Rounds& r = headless;
    const double t = Median(r.program_ms), b = Median(r.bare_ms), l = Median(r.linked_ms);
    std::printf("headless, not judged: tessarine -b with _EXIT %.1f ms, peak %.1f MiB; the bare window %.1f ms, peak %.1f "
                "MiB; ratio %.2f (memory %.2f)\n",
                t, Median(r.program_mb), b, Median(r.bare_mb), t / b, Median(r.program_mb) / Median(r.bare_mb));
    std::printf("headless, the bare window with the program's libraries linked and its modules loaded (the least a "
                "start can be): %.1f ms, peak %.1f MiB (%.2f and %.2f of the bare window)\n",
                l, Median(r.linked_mb), l / b, Median(r.linked_mb) / Median(r.bare_mb));
  }

  // The judged rounds, on a real X server.
  VirtualScreen screen;
  if (!screen.ready()) {
    if (smoke) {
      std::printf("on an X server: skipped in the brief run: %s\n", screen.why().c_str());
      return JxBench::Status();
    }
    JxBench::Fail("no X server for the judged rounds: " + screen.why());
    return JxBench::Status();
  }
  QProcessEnvironment onScreen;
  onScreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  onScreen.insert(QStringLiteral("DISPLAY"), QString::fromStdString(screen.display()));
  Rounds x;
  if (!runRounds(onScreen, "on an X server", runs, false, x))
    return JxBench::Status();
  std::printf("on an X server (Xvfb %s): peak memory %.1f MiB, the bare window's %.1f MiB\n", screen.display().c_str(),
              Median(x.program_mb), Median(x.bare_mb));
  JxBench::AtMost("start-up to exit on an X server, tessarine -b with _EXIT", Median(x.program_ms),
                  "the bare window", Median(x.bare_ms), 2);
  return JxBench::Status();
}
