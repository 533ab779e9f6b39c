// Times the program from its start to an idle event loop, headless: the
// program runs with -perfmon and is asked to quit as soon as it is up; the
// report of its timing scopes gives the time to the end of the start-up
// (main::pMainWindow->show), and the wall clock gives the whole run.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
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
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
  const QString program = QStringLiteral(TS_BIN_DIR "/tessarine");
  std::vector<double> toShown, whole;
  for (int i = 0; i < runs; ++i) {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(program, {QStringLiteral("-perfmon"), QStringLiteral("-nologo")});
    p.waitForStarted();
    // Ask it to quit once its handler is installed (the handler acts when
    // the event loop runs, so the whole start-up happens first).
    const pid_t pid = pid_t(p.processId());
    while (p.state() == QProcess::Running && !catchesTerm(pid))
      QThread::usleep(200);
    ::kill(pid, SIGTERM);
    p.waitForFinished(60000);
    whole.push_back(clock.nsecsElapsed() / 1e6);
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    double startup = 0;
    for (const QString& scope : {QStringLiteral("main::application.initialize"), QStringLiteral("main::registerResource"),
                                 QStringLiteral("main::splash.showMessage"), QStringLiteral("main::InitializeDWGDirect"),
                                 QStringLiteral("main::jxMFCUIImpl, jxExtendedApiImpl"), QStringLiteral("main::pMainWindow"),
                                 QStringLiteral("main::CJxDriverBlacklist"), QStringLiteral("main::jxMFCUIImpl.Initialize"),
                                 QStringLiteral("main::pMainWindow->show")}) {
      const QRegularExpression re(QRegularExpression::escape(scope) + QStringLiteral(" ([0-9.]+) ms"));
      const auto m = re.match(err);
      if (m.hasMatch())
        startup += m.captured(1).toDouble();
    }
    toShown.push_back(startup);
  }
  auto median = [](std::vector<double> v) { std::sort(v.begin(), v.end()); return v[v.size() / 2]; };
  std::printf("runs: %d\n", runs);
  std::printf("start-up steps to the shown main window (median): %.1f ms\n", median(toShown));
  std::printf("whole process, start to exit after an immediate quit request (median): %.1f ms\n", median(whole));
  return 0;
}
