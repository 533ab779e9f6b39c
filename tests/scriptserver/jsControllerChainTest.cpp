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

} // namespace
