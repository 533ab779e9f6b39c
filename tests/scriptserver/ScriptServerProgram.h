// The script server in the program: headless `tessarine plan.dxf` with the
// add-in listed in a private add-in configuration folder, and the Python
// client (protocol_cases.py) run against it over real loopback sockets.
#pragma once

#include "JxFreePort.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "JxProgramRun.h"
#include "JxSharedText.h"

namespace jsProgramTest {

inline const char* const kAddin = TS_BIN_DIR "/libvqJServerAddin.so";

inline int FreePort()
{
  return JxTest::FreeLocalPort();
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
    ASSERT_TRUE(m_run.valid());
    m_folder = m_run.filePath(QStringLiteral("addinConfigs"));
    QDir().mkpath(m_folder);
    ::chmod(QFile::encodeName(m_folder).constData(), 0700);
    m_run.env().insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), m_folder);
    // The machine's own HTTP service is left alone.
    m_run.env().insert(QStringLiteral("TESSARINE_NO_HTTP_SERVICE"), QStringLiteral("1"));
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

  // Starts headless `tessarine plan.dxf` and waits until the handshake port
  // listens; false (with what the program said) when it doesn't in 60 s.
  bool Start(int authPort)
  {
    return StartOnly() && m_app->waitUntil([authPort] { return Listening(authPort); }, 60000);
  }

  bool Running() { return m_app && m_app->running() && !m_app->ended(100); }

  // Starts the program without waiting for a port.
  bool StartOnly()
  {
    const QString drawing = m_run.filePath(QStringLiteral("plan.dxf"));
    if (!CopyDrawing(drawing))
      return false;
    m_app = m_run.startApplication({drawing});
    return m_app->started();
  }

  // What the program said so far, for a failing expectation.
  std::string Said() { return m_app ? m_app->describe() : std::string(); }

  // Whether the program says the text within the time (while it runs).
  bool Says(QString const& text, int timeoutMs) { return m_app && m_app->waitForOutput(text, timeoutMs); }

  // Asks the program to end; how it ended.
  JxTest::RunResult Stop()
  {
    return m_app ? m_app->stop(30000) : JxTest::RunResult();
  }
  // Asks the program to end; it ends by itself, with status 0.
  void ExpectToEndNormallyWhenAsked()
  {
    const JxTest::RunResult ended = Stop();
    EXPECT_TRUE(!ended.timedOut && ended.signal == 0) << ended.describe();
    EXPECT_EQ(ended.exitCode, 0) << ended.describe();
  }

  // The arguments of one scenario of protocol_cases.py against the program.
  QStringList Scenario(char const* scenario, int auth, int request) const
  {
    return {QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/protocol_cases.py"),
            QString::fromLatin1(scenario),
            QStringLiteral("--auth"),
            QString::number(auth),
            QStringLiteral("--request"),
            QString::number(request),
            QStringLiteral("--default"),
            JxSharedText::Default()
#ifdef TS_SANITIZED_BUILD
            ,
            QStringLiteral("--no-memory")
#endif
    };
  }

  // Runs one scenario of protocol_cases.py against the program.
  void Run(char const* scenario, int auth, int request, QString const& sharedText = QString(),
           QStringList const& more = QStringList())
  {
    QStringList args = Scenario(scenario, auth, request);
    if (!sharedText.isEmpty())
      args << QStringLiteral("--text") << sharedText;
    args << more;
    const JxTest::RunResult r = m_run.runProgram(QStringLiteral("/usr/bin/python3"), args, 180000,
                                                 QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver"));
    if (r.timedOut) {
      ADD_FAILURE() << scenario << ": the client did not finish in time";
      return;
    }
    EXPECT_EQ(r.exitCode, 0) << scenario << ": " << r.describe();
  }

  void Run(char const* scenario, QString const& sharedText = QString())
  {
    Run(scenario, m_auth, m_request, sharedText);
  }

  // Runs a scenario with more arguments, the program's process id among them.
  void RunWith(char const* scenario, QStringList const& more)
  {
    Run(scenario, m_auth, m_request, QString(),
        QStringList{QStringLiteral("--pid"), QString::number(m_app ? m_app->pid() : 0)} + more);
  }

  // Runs a scenario as another user than the program's ("nobody"); its exit code.
  int RunAsOtherUser(char const* scenario, QStringList const& more = QStringList())
  {
    const JxTest::ProgramRun other(JxTest::RunAs::TestUser);
    return other.runProgram(QStringLiteral("/usr/bin/python3"), Scenario(scenario, m_auth, m_request) + more, 180000)
        .exitCode;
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

  JxTest::ProgramRun m_run;
  QString m_folder;
  std::optional<JxTest::RunningProgram> m_app;
  int m_auth = 0;
  int m_request = 0;
};

} // namespace jsProgramTest
