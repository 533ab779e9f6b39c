// The script server in the real program with the drawing of every kind of
// entity open (written by ezdxf): a Python client (standard library only)
// gets all 22 entities from the model's GetEntities over loopback, each a
// reference of its own class. The client says SKIP (exit code 77) while the
// application gives no document yet; the test is then skipped with its
// reason.
#include "JxProgramRun.h"
#include "JxSharedText.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

int freePort()
{
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

void writeFile(QString const& path, QString const& text)
{
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text.toUtf8());
  f.close();
  ::chmod(QFile::encodeName(path).constData(), 0600);
}

TEST(jsEntitiesApp, AClientGetsEveryEntityAsAReferenceOfItsOwnClass)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString folder = run.filePath(QStringLiteral("addinConfigs"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ::chmod(QFile::encodeName(folder).constData(), 0700);
  const QString home = run.home();

  const int auth = freePort();
  int request = freePort();
  while (request == auth)
    request = freePort();
  writeFile(folder + QStringLiteral("/jserver.xml"),
            QStringLiteral("<addinmanager><vellmark version=\"\"><addin name=\"vqJServerAddin\" help=\"\" startup=\"1\">"
                           "<cpp pathname=\"%1\" uuid=\"\"/></addin></vellmark></addinmanager>\n")
              .arg(QStringLiteral(TS_BIN_DIR "/libvqJServerAddin.so")));
  writeFile(folder + QStringLiteral("/vqJServerAddin.xml"),
            QStringLiteral("<addinmanager><vellmark><webservice><vqJServerAddin port=\"%1\"/><vqJServerAuth port=\"%2\"/>"
                           "</webservice></vellmark></addinmanager>\n")
              .arg(request)
              .arg(auth));

  const JxTest::RunResult made = run.runProgram(
    QStringLiteral("/usr/bin/python3"),
    {QStringLiteral(TS_SOURCE_DIR "/tests/VQAPI/API/vqInterface/entities_drawing.py"), home}, 120000, home);
  const QString drawing = home + QStringLiteral("/entities.dxf");
  ASSERT_TRUE(QFileInfo::exists(drawing)) << made.describe();

  run.env().insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), folder);
  run.env().insert(QStringLiteral("TESSARINE_NO_HTTP_SERVICE"), QStringLiteral("1"));
  JxTest::RunOptions inHome;
  inHome.workingDir = home;
  JxTest::RunningProgram app = run.startApplication({drawing}, inHome);
  ASSERT_TRUE(app.started()) << app.describe();

  const JxTest::RunResult client = run.runProgram(
    QStringLiteral("/usr/bin/python3"),
    {QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/entities_client.py"), QString::number(auth),
     QString::number(request), JxSharedText::Default()},
    240000);
  const QString said = (client.timedOut ? QStringLiteral("(no end)\n") : QString()) + client.out + client.err;
  // "ExitApplication" ends the program once its reply is out; any other end is ours.
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  const std::string log = ended.describe();
  if (client.exitCode == 77)
    GTEST_SKIP() << said.trimmed().toStdString() << "\nthe program said:\n" << log;
  ASSERT_EQ(client.exitCode, 0) << said.toStdString() << "\nthe program said:\n" << log;
  EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << log;
}

} // namespace
