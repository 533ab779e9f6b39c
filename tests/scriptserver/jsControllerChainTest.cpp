// The controller runs: chained without blocking, each bounded in time, the
// chain ended by a run that can't start or hangs, skipped without a program;
// and the add-in's runs to install, stop, start and, at the end, stop the
// service.
#include "JxServiceOwner.h"
#include "ScriptServerTestKit.h"
#include "jsControllerChain.h"
#include "myApplication.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A controller that logs its arguments, prints a line and fails.
QString Script(QTemporaryDir const& dir, QString const& body)
{
  const QString path = dir.filePath(QStringLiteral("vqHttpApiController"));
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(("#!/bin/sh\n" + body + "\n").toUtf8());
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

QStringList Log(QTemporaryDir const& dir)
{
  QFile f(dir.filePath(QStringLiteral("log")));
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Runs the event loop until the condition holds or ms have passed.
template <class F>
bool WaitFor(F condition, int ms = 60000)
{
  QElapsedTimer t;
  t.start();
  while (!condition() && t.elapsed() < ms) {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return condition();
}

TEST(jsControllerChain, RunsInTurnWhateverTheirExitStatus)
{
  QTemporaryDir dir;
  const QString program = Script(dir, QStringLiteral("echo \"$@\" >> '%1'\necho noise\nexit 3").arg(dir.filePath("log")));
  jsControllerChain chain(program, {{"-i", "svc"}, {"Name", "-t"}, {"Name", "-s"}}, 30000);
  QSignalSpy ended(&chain, &jsControllerChain::chainEnded);
  chain.start();
  ASSERT_TRUE(WaitFor([&] { return ended.count() == 1; }));
  EXPECT_EQ(ended.at(0).at(0).toInt(), 3);
  EXPECT_EQ(Log(dir), (QStringList{"-i svc", "Name -t", "Name -s"}));
}

TEST(jsControllerChain, AHangingRunIsKilledAndEndsTheChainWithoutBlocking)
{
  QTemporaryDir dir;
  const QString program =
      Script(dir, QStringLiteral("echo \"$@\" >> '%1'\nexec sleep 30").arg(dir.filePath("log")));
  jsControllerChain chain(program, {{"a"}, {"b"}}, 300);
  QSignalSpy ended(&chain, &jsControllerChain::chainEnded);
  chain.start();
  // The run is killed only by a timer of the event loop: had the start
  // waited for it, the chain would have ended by now.
  EXPECT_TRUE(chain.isRunning()) << "the start waited for the run";
  EXPECT_EQ(ended.count(), 0) << "the start waited for the run";
  ASSERT_TRUE(WaitFor([&] { return ended.count() == 1; }));
  EXPECT_EQ(ended.at(0).at(0).toInt(), 0);
  EXPECT_EQ(Log(dir), QStringList{"a"});
  EXPECT_FALSE(chain.isRunning());
}

TEST(jsControllerChain, NoProgramSkipsEveryRun)
{
  jsControllerChain chain(QStringLiteral("/nonexistent/vqHttpApiController"), {{"a"}}, 300);
  QSignalSpy ended(&chain, &jsControllerChain::chainEnded);
  chain.start();
  ASSERT_EQ(ended.count(), 1);
  EXPECT_EQ(ended.at(0).at(0).toInt(), 0);
}

TEST(jsControllerChain, TheAddinInstallsStopsStartsAndAtTheEndStopsTheService)
{
  QTemporaryDir dir;
  jsTest::WriteConfig(0, 0);
  jsAddinOptions options = jsAddinOptions::beside(dir.path());
  EXPECT_EQ(options.serviceProgram, dir.filePath(QStringLiteral("vqHttpApiService")));
  Script(dir, QStringLiteral("echo \"$@\" >> '%1'\necho \"owner=$QTSERVICE_OWNER\" >> '%2'")
                  .arg(dir.filePath("log"), dir.filePath("owners")));
  ASSERT_TRUE(jsConnectAddin(new jsTest::Link(new jsTest::Wrapper), options));
  // Each run of the controller starts once the one before has ended, seen
  // by the event loop: had the add-in waited for them, all three would be
  // in the log.
  EXPECT_LE(Log(dir).size(), 1) << "the add-in waited for the service's controller";
  const QStringList started{"-i " + options.serviceProgram, "Vellmark API Service -t", "Vellmark API Service -s"};
  EXPECT_TRUE(WaitFor([&] { return Log(dir).size() == 3; }));
  EXPECT_EQ(Log(dir), started);
  jsDisconnectAddin();
  EXPECT_TRUE(WaitFor([&] { return Log(dir).size() == 4; }));
  EXPECT_EQ(Log(dir), started + QStringList{"Vellmark API Service -t"});
  // The runs that start the service name this program as its owner, so that
  // the service ends with it; the stopping run needs none.
  QFile owners(dir.filePath("owners"));
  ASSERT_TRUE(owners.open(QIODevice::ReadOnly));
  const QString owner = QStringLiteral("owner=") + QString::fromLatin1(JxServiceOwner::OfThisProcess());
  EXPECT_EQ(QString::fromUtf8(owners.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{owner, owner, owner, QStringLiteral("owner=")}));
}

// What the controller refuses on the way to the service is written on the
// program's command line: its reason as it prints it on its error stream
// (the line every run prints first left out), else its result line, and a
// run that could not run; each text once, however many runs give it. A run
// that did its work is no refusal, nor a stop that finds no service.
TEST(jsControllerChain, TheAddinTellsWhatTheControllerRefused)
{
  const QString prefix = QStringLiteral("The local HTTP service was not started: ");
  const struct
  {
    const char* name;
    const char* body;
    int timeoutMs;
    QStringList told;
  } rows[] = {
      {"refused with a reason",
       "echo '(Example uses dummy settings file: /QtSoftware.conf)' >&2\n"
       "echo 'The control folder cannot be used: /c/qtservice-0 is not a folder' >&2\n"
       "echo 'The service was not done.'\nexit 1",
       30000,
       {prefix + "The control folder cannot be used: /c/qtservice-0 is not a folder"}},
      {"refused without a reason",
       "echo '(Example uses dummy settings file: /x/QtSoftware.conf)' >&2\n"
       "echo \"The service $2 was not done.\"\nexit 1",
       30000,
       {prefix + "The service vqHttpApiService was not done.", prefix + "The service -s was not done."}},
      {"done, the stop finding none",
       "echo '(Example uses dummy settings file: /x/QtSoftware.conf)' >&2\n"
       "case \"$2\" in -t) echo 'was not stopped'; exit 1;; esac\necho 'The service was done.'",
       30000,
       {}},
      {"a run that hangs", "case \"$2\" in -t) exit 0;; esac\nexec sleep 30", 300,
       {prefix + "the controller did not finish within 0.3 s"}},
  };
  for (auto const& row : rows) {
    QTemporaryDir dir;
    jsTest::WriteConfig(0, 0);
    jsAddinOptions options = jsAddinOptions::beside(dir.path());
    options.serviceProgram = QStringLiteral("vqHttpApiService");
    options.controllerTimeoutMs = row.timeoutMs;
    Script(dir, QString::fromLatin1(row.body));
    jsTest::Link::printed.clear();
    ASSERT_TRUE(jsConnectAddin(new jsTest::Link(new jsTest::Wrapper), options)) << row.name;
    QSignalSpy ended(myApp->controllerChain(), &jsControllerChain::chainEnded);
    EXPECT_TRUE(WaitFor([&] { return ended.count() == 1; })) << row.name << ": the runs did not end";
    EXPECT_EQ(jsTest::Link::printed, row.told) << row.name;
    jsDisconnectAddin();
  }
}

// No program where the add-in looks for its controller: said, once.
TEST(jsControllerChain, TheAddinTellsThatThereIsNoController)
{
  jsTest::WriteConfig(0, 0);
  jsAddinOptions options = jsAddinOptions::beside(QStringLiteral("/nonexistent"));
  jsTest::Link::printed.clear();
  ASSERT_TRUE(jsConnectAddin(new jsTest::Link(new jsTest::Wrapper), options));
  EXPECT_EQ(jsTest::Link::printed,
            QStringList{QStringLiteral("The local HTTP service was not started: there is no controller program at "
                                       "/nonexistent/vqHttpApiController")});
  jsDisconnectAddin();
}

} // namespace
