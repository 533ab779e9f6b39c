// The script server in the program: headless `tessarine plan.dxf` with the
// add-in listed in a private add-in configuration folder, and the Python
// client (protocol_cases.py) run against it over real loopback sockets.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "JxRunAsUser.h"
#include "JxSharedText.h"

namespace jsProgramTest {

inline const char* const kAddin = TS_BIN_DIR "/libvqJServerAddin.so";

inline int FreePort()
{
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

inline bool Listening(int port)
{
  QTcpSocket s;
  s.connectToHost(QHostAddress::LocalHost, quint16(port));
  const bool up = s.waitForConnected(200);
  s.abort();
  return up;
}

inline bool PortFree(int port)
{
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, quint16(port));
}

// The webservice element of vqJServerAddin.xml with both ports (and the
// HTTP service's, when one is given).
inline QString Webservice(int auth, int request, QString const& sharedText = QString(), int http = 0)
{
  const QString text = sharedText.isEmpty() ? QString() : QStringLiteral(" sharedText=\"%1\"").arg(sharedText);
  const QString service =
      http ? QStringLiteral("<vqHttpApiService host=\"localhost\" port=\"%1\"/>").arg(http) : QString();
  return QStringLiteral("<webservice><vqJServerAuth port=\"%1\"%3/><vqJServerAddin port=\"%2\"/>%4</webservice>")
      .arg(auth)
      .arg(request)
      .arg(text, service);
}

class ScriptServerInTheProgram : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!QFileInfo::exists(QString::fromLatin1(kAddin)) || !QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqApi.tx")))
      GTEST_SKIP() << "the script server add-in or the API module that loads it is not built";
    ASSERT_TRUE(m_dir.isValid());
    m_folder = m_dir.filePath(QStringLiteral("addinConfigs"));
    QDir().mkpath(m_folder);
    QDir().mkpath(m_dir.filePath(QStringLiteral("home")));
    ::chmod(QFile::encodeName(m_folder).constData(), 0700);
    // The add-in is listed in a file of its own, so that each run can give
    // vqJServerAddin.xml (the ports and the shared text) or leave it out.
    Write(QStringLiteral("scriptserver.xml"),
          QStringLiteral("<addinmanager><vellmark version=\"\">"
                         "<addin name=\"Script server\" help=\"\" startup=\"1\"><cpp pathname=\"%1\" uuid=\"\"/></addin>"
                         "</vellmark></addinmanager>\n")
              .arg(QString::fromLatin1(kAddin)));
    m_auth = FreePort();
    do
      m_request = FreePort();
    while (m_request == m_auth);
  }

  void TearDown() override { Stop(); }

  void Write(QString const& name, QString const& text)
  {
    const QString path = m_folder + QLatin1Char('/') + name;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
    f.close();
    ::chmod(QFile::encodeName(path).constData(), 0600);
  }

  void WriteServerConfig(QString const& body, QString const& root = QStringLiteral("addinmanager"))
  {
    Write(QStringLiteral("vqJServerAddin.xml"),
          QStringLiteral("<%1><vellmark version=\"\">%2</vellmark></%1>\n").arg(root, body));
  }

  QProcessEnvironment Environment() const
  {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("home/.config")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral("home/.cache")));
    const QString runtime = m_dir.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime);
    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), m_folder);
    // The machine's own HTTP service is left alone.
    env.insert(QStringLiteral("TESSARINE_NO_HTTP_SERVICE"), QStringLiteral("1"));
    env.remove(QStringLiteral("NimbrelArgs"));
    return env;
  }

  // Starts headless `tessarine plan.dxf` and waits until the handshake port
  // listens; false (with what the program said) when it doesn't in 60 s.
  bool Start(int authPort)
  {
    const QString drawing = m_dir.filePath(QStringLiteral("plan.dxf"));
    QFile::remove(drawing);
    if (!QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), drawing))
      return false;
    QFile::setPermissions(drawing, QFile::ReadOwner | QFile::WriteOwner);
    m_app.setProcessEnvironment(Environment());
    m_app.setWorkingDirectory(m_dir.path());
    m_app.setProcessChannelMode(QProcess::MergedChannels);
    m_app.start(QStringLiteral(TS_BIN_DIR "/tessarine"), {drawing, QStringLiteral("-nologo")});
    if (!m_app.waitForStarted(10000))
      return false;
    for (int waited = 0; waited < 60000; waited += 250) {
      if (Listening(authPort))
        return true;
      if (m_app.waitForFinished(250))
        break;
      m_said += m_app.readAll();
    }
    m_said += m_app.readAll();
    return false;
  }

  bool Running() { return m_app.state() == QProcess::Running && !m_app.waitForFinished(100); }

  // Starts the program without waiting for a port.
  bool StartOnly()
  {
    const QString drawing = m_dir.filePath(QStringLiteral("plan.dxf"));
    QFile::remove(drawing);
    if (!QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), drawing))
      return false;
    QFile::setPermissions(drawing, QFile::ReadOwner | QFile::WriteOwner);
    m_app.setProcessEnvironment(Environment());
    m_app.setWorkingDirectory(m_dir.path());
    m_app.setProcessChannelMode(QProcess::MergedChannels);
    m_app.start(QStringLiteral(TS_BIN_DIR "/tessarine"), {drawing, QStringLiteral("-nologo")});
    return m_app.waitForStarted(10000);
  }

  // Whether the program says the text within the time (while it runs).
  bool Says(QByteArray const& text, int timeoutMs)
  {
    for (int waited = 0; waited < timeoutMs && !m_said.contains(text); waited += 100) {
      if (m_app.waitForFinished(100))
        break;
      m_said += m_app.readAll();
    }
    m_said += m_app.readAll();
    return m_said.contains(text);
  }

  void Stop()
  {
    if (m_app.state() == QProcess::NotRunning)
      return;
    ::kill(pid_t(m_app.processId()), SIGTERM);
    if (!m_app.waitForFinished(30000)) {
      m_app.kill();
      m_app.waitForFinished(5000);
    }
  }

  // Runs one scenario of protocol_cases.py against the program.
  void Run(char const* scenario, int auth, int request, QString const& sharedText = QString(),
           QStringList const& more = QStringList())
  {
    QStringList args{QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/protocol_cases.py"),
                     QString::fromLatin1(scenario),
                     QStringLiteral("--auth"),
                     QString::number(auth),
                     QStringLiteral("--request"),
                     QString::number(request),
                     QStringLiteral("--default"),
                     JxSharedText::Default()};
    if (!sharedText.isEmpty())
      args << QStringLiteral("--text") << sharedText;
    args << more;
    QProcess python;
    python.setProcessChannelMode(QProcess::MergedChannels);
    python.setWorkingDirectory(QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver"));
    python.start(QStringLiteral("/usr/bin/python3"), args);
    if (!python.waitForFinished(180000)) {
      python.kill();
      python.waitForFinished(5000);
      ADD_FAILURE() << scenario << ": the client did not finish in time";
      return;
    }
    EXPECT_EQ(python.exitCode(), 0) << scenario << ": " << python.readAll().toStdString();
  }

  void Run(char const* scenario, QString const& sharedText = QString())
  {
    Run(scenario, m_auth, m_request, sharedText);
  }

  // Runs a scenario with more arguments, the program's process id among them.
  void RunWith(char const* scenario, QStringList const& more)
  {
    Run(scenario, m_auth, m_request, QString(),
        QStringList{QStringLiteral("--pid"), QString::number(m_app.processId())} + more);
  }

  // Runs a scenario as another user than the program's ("nobody"); its exit code.
  int RunAsOtherUser(char const* scenario, QStringList const& more = QStringList())
  {
    QList<QByteArray> args{"/usr/bin/python3", TS_SOURCE_DIR "/tests/scriptserver/protocol_cases.py", scenario,
                           "--auth", QByteArray::number(m_auth), "--request", QByteArray::number(m_request),
                           "--default", JxSharedText::Default().toUtf8()};
    for (QString const& m : more)
      args << QFile::encodeName(m);
    std::vector<char*> argv;
    for (QByteArray& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    return JxTest::RunAsTestUser([&argv] {
      ::execv(argv[0], argv.data());
      return 98;
    });
  }

  // A copy of the sample drawing at the path.
  bool CopyDrawing(QString const& path)
  {
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    return QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  }

  static QByteArray Contents(QString const& path)
  {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir m_dir;
  QString m_folder;
  QProcess m_app;
  QByteArray m_said;
  int m_auth = 0;
  int m_request = 0;
};

} // namespace jsProgramTest
