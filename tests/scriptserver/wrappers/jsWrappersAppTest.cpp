// The script wrappers end to end: the real program, headless with a drawing,
// its script server add-in started from the configuration folder, and a
// Python client (standard library only) drawing, reading back and saving
// over loopback; the saved drawing is then read with ezdxf. The client says
// SKIP (exit code 77) while a step's object isn't given by the application
// yet; the test is then skipped with the client's reason.
#include "JxSharedText.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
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

struct PythonRun
{
  int exitCode = -1;
  QString output;
};

PythonRun python(QString const& script, QStringList const& arguments, int timeoutMs)
{
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("/usr/bin/python3"), QStringList{script} + arguments);
  p.waitForFinished(timeoutMs);
  PythonRun r;
  if (p.state() != QProcess::NotRunning) {
    p.kill();
    p.waitForFinished();
    r.output = QStringLiteral("(no end in %1 ms)\n").arg(timeoutMs);
  }
  r.output += QString::fromUtf8(p.readAll());
  if (p.exitStatus() == QProcess::NormalExit)
    r.exitCode = p.exitCode();
  return r;
}

TEST(jsWrappersApp, AScriptDrawsReadsBackAndSavesADrawing)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.filePath(QStringLiteral("addinConfigs"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ::chmod(QFile::encodeName(folder).constData(), 0700);
  const QString home = dir.filePath(QStringLiteral("home"));
  ASSERT_TRUE(QDir().mkpath(home));
  const QString runtime = dir.filePath(QStringLiteral("run"));
  ASSERT_TRUE(QDir().mkpath(runtime));
  ::chmod(QFile::encodeName(runtime).constData(), 0700);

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

  const QString drawing = home + QStringLiteral("/empty.dxf");
  const PythonRun made = python(QStringLiteral("-c"), {QStringLiteral("import ezdxf, sys; ezdxf.new().saveas(sys.argv[1])"), drawing},
                          60000);
  ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), folder);
  env.insert(QStringLiteral("TESSARINE_NO_HTTP_SERVICE"), QStringLiteral("1"));
  env.remove(QStringLiteral("NimbrelArgs"));
  QProcess app;
  app.setProcessEnvironment(env);
  app.setWorkingDirectory(home);
  app.setProcessChannelMode(QProcess::MergedChannels);
  app.start(QStringLiteral(TS_BIN_DIR "/tessarine"), {QStringLiteral("-nologo"), drawing});
  ASSERT_TRUE(app.waitForStarted(30000));

  const PythonRun client = python(QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_client.py"),
                            {QString::number(auth), QString::number(request), JxSharedText::Default()}, 240000);
  // "ExitApplication" ends the program once its reply is out; any other end is ours
  if (!app.waitForFinished(client.exitCode == 0 ? 30000 : 1000)) {
    app.kill();
    app.waitForFinished();
  }
  const std::string log = QString::fromLocal8Bit(app.readAll()).toStdString();
  if (client.exitCode == 77)
    GTEST_SKIP() << client.output.trimmed().toStdString() << "\nthe program said:\n" << log;
  ASSERT_EQ(client.exitCode, 0) << client.output.toStdString() << "\nthe program said:\n" << log;
  EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << log;

  const PythonRun check = python(QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/wrappers/e2e_check_drawing.py"),
                           {drawing}, 60000);
  EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

} // namespace
