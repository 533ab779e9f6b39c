// Times the program from its start to an idle event loop, headless: the
// program runs with -perfmon and is asked to quit as soon as it is up; the
// report of its timing scopes gives the time to the end of the start-up
// (main::pMainWindow->show), and the wall clock gives the whole run. Each
// run starts in a private home (the shared run helper's), as a user who
// never ran the program, and must end by itself after the request, with
// every timing scope of the start-up reported.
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
#include <csignal>
#include <cstdio>
#include <vector>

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
  auto median = [](std::vector<double> v) { std::sort(v.begin(), v.end()); return v[v.size() / 2]; };
  std::printf("runs: %d\n", runs);
  std::printf("start-up steps to the shown main window (median): %.1f ms\n", median(toShown));
  std::printf("whole process, start to exit after an immediate quit request (median): %.1f ms\n", median(whole));
  return JxBench::Status();
}
