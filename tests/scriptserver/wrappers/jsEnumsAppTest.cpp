// The enumerations end to end over the script server: the real program,
// headless with a drawing and its script server add-in, and a Python client
// (standard library only) that sends every line weight and named colour
// through a line and back, asks GetObjectType, and opens a second drawing
// with the interface's own spellings while misspelt names get the argument
// error naming their argument. The client says SKIP (exit code 77) while a
// step's object isn't given by the application yet.
#include "JxProgramRun.h"
#include "JxSharedText.h"
#include <QDir>
#include <QFile>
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

TEST(jsEnumsApp, NamesTravelExactlyBothWays)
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

  const QString drawing = home + QStringLiteral("/first.dxf");
  const QString second = home + QStringLiteral("/second.dxf");
  const JxTest::RunResult made = run.runProgram(
    QStringLiteral("/usr/bin/python3"),
    {QStringLiteral("-c"), QStringLiteral("import ezdxf, sys\nfor p in sys.argv[1:]: ezdxf.new().saveas(p)"), drawing,
     second},
    60000);
  ASSERT_EQ(made.exitCode, 0) << made.describe();

  run.env().insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), folder);
  run.env().insert(QStringLiteral("TESSARINE_NO_HTTP_SERVICE"), QStringLiteral("1"));
  JxTest::RunOptions inHome;
  inHome.workingDir = home;
  JxTest::RunningProgram app = run.startApplication({drawing}, inHome);
  ASSERT_TRUE(app.started()) << app.describe();

  const JxTest::RunResult client =
    run.runProgram(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_enums.py"), QString::number(auth),
                    QString::number(request), JxSharedText::Default(),
                    QStringLiteral(TS_SOURCE_DIR "/VQAPI/API/catalogue/enumerators.tsv"), second},
                   240000);
  const QString said = client.out + client.err;
  const JxTest::RunResult ended = app.finish(client.exitCode == 0 ? 30000 : 1000);
  const std::string log = ended.describe();
  if (client.exitCode == 77)
    GTEST_SKIP() << said.trimmed().toStdString() << "\nthe program said:\n" << log;
  ASSERT_FALSE(client.timedOut) << said.toStdString() << "\nthe program said:\n" << log;
  ASSERT_EQ(client.exitCode, 0) << said.toStdString() << "\nthe program said:\n" << log;
  EXPECT_TRUE(said.contains(QStringLiteral("OK\n"))) << said.toStdString();
  EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << log;
}

} // namespace
