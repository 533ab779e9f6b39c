// Times the program from its start to an idle event loop, headless: the
// program runs with -perfmon and is asked to quit as soon as it is up; the
// report of its timing scopes gives the time to the end of the start-up
// (main::pMainWindow->show), and the wall clock gives the whole run. Each
// run starts in a private home (the shared run helper's), as a user who
// never ran the program, and must end by itself after the request, with
// every timing scope of the start-up reported.
//
// Then, as whole processes in paired rounds: the program run headless with
// a -b script of "_EXIT" alone, in a home it ran in once before (a user's
// second start: the profile and interface files are there), against the
// bare reference bench_startup_bare (a QApplication that shows a main
// window and quits when its loop runs). Each child's wall time and peak
// memory (ru_maxrss) are taken; the medians, their ratios and the goals
// (at most 3 times the time and 1.6 times the memory) are printed, and a
// full run fails when a goal is missed. Beside them, not judged, the least
// a start can be (bench_startup_linked: the bare window with the program's
// libraries linked and its modules loaded).
//
//   bench_startup [RUNS, default 10] [--smoke]      (--smoke: one run)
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
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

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

  // The paired rounds: the program with "_EXIT" against the bare window.
  std::vector<double> program_ms, program_mb, bare_ms, bare_mb, linked_ms, linked_mb;
  {
    JxTest::ProgramRun home;
    QFile script(home.path() + QStringLiteral("/exit.scr"));
    if (!JxBench::Check(script.open(QIODevice::WriteOnly) && script.write("_EXIT\n") == 6, "writing the script"))
      return JxBench::Status();
    script.close();
    const QStringList args{QStringLiteral("-nologo"), QStringLiteral("-b"), QStringLiteral("exit.scr")};
    const QString bare = QStringLiteral(TS_BIN_DIR "/bench_startup_bare");
    const QString linked = QStringLiteral(TS_BIN_DIR "/bench_startup_linked");
    // The first start makes the user's files; the rounds are the ones after.
    const Child first = runChild(program, args, home.env(), home.path());
    if (!JxBench::Check(first.ok, "the program's first start with _EXIT: " + first.why))
      return JxBench::Status();
    for (int i = 0; i < runs; ++i) {
      const std::string run = "round " + std::to_string(i + 1);
      const Child b = runChild(bare, {}, home.env(), home.path());
      const Child t = runChild(program, args, home.env(), home.path());
      const Child l = runChild(linked, {}, home.env(), home.path());
      if (!JxBench::Check(b.ok, run + ": the bare window: " + b.why) ||
          !JxBench::Check(t.ok, run + ": the program with _EXIT: " + t.why) ||
          !JxBench::Check(l.ok, run + ": the bare window with the program's libraries and modules: " + l.why))
        return JxBench::Status();
      linked_ms.push_back(l.ms);
      linked_mb.push_back(l.peakMb);
      bare_ms.push_back(b.ms);
      bare_mb.push_back(b.peakMb);
      program_ms.push_back(t.ms);
      program_mb.push_back(t.peakMb);
    }
  }

  auto median = [](std::vector<double> v) { std::sort(v.begin(), v.end()); return v[v.size() / 2]; };
  std::printf("runs: %d\n", runs);
  std::printf("start-up steps to the shown main window (median): %.1f ms\n", median(toShown));
  std::printf("whole process, start to exit after an immediate quit request (median): %.1f ms\n", median(whole));
  const double t = median(program_ms), b = median(bare_ms), tm = median(program_mb), bm = median(bare_mb);
  std::printf("tessarine -b with _EXIT (median): %.1f ms, peak %.1f MiB\n", t, tm);
  std::printf("bare QApplication showing a window (median): %.1f ms, peak %.1f MiB\n", b, bm);
  const double l = median(linked_ms), lm = median(linked_mb);
  std::printf("the bare window with the program's libraries linked and its modules loaded (median): %.1f ms, peak "
              "%.1f MiB (%.2f and %.2f of the bare window: the least a start can be)\n",
              l, lm, l / b, lm / bm);
  std::printf("ratios: time %.2f (goal at most 3: %s), peak memory %.2f (goal at most 1.6: %s)\n", t / b,
              t / b <= 3 ? "met" : "NOT met", tm / bm, tm / bm <= 1.6 ? "met" : "NOT met");
  // The goals are judged in a full run; one round measures nothing reliably.
  if (!smoke) {
    JxBench::Check(t / b <= 3, "the program with _EXIT within 3 times the bare window's time");
    JxBench::Check(tm / bm <= 1.6, "the program with _EXIT within 1.6 times the bare window's peak memory");
  }
  return JxBench::Status();
}
