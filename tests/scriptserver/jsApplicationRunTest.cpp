// The script server in the program itself: headless `tessarine plan.dxf`
// with the add-in listed in its add-in configuration folder, driven by the
// Python client (protocol_cases.py) over real loopback sockets. The client
// gets the application through the client layer of the interface library;
// the handshake, framing, null and limit rows hold against it, and the
// program runs on after them.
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

#include "JxRunAsUser.h"
#include "JxSharedText.h"

namespace {

const char* const kAddin = TS_BIN_DIR "/libvqJServerAddin.so";

int FreePort()
{
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

bool Listening(int port)
{
  QTcpSocket s;
  s.connectToHost(QHostAddress::LocalHost, quint16(port));
  const bool up = s.waitForConnected(200);
  s.abort();
  return up;
}

bool PortFree(int port)
{
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHost, quint16(port));
}

// The webservice element of vqJServerAddin.xml with both ports (and the
// HTTP service's, when one is given).
QString Webservice(int auth, int request, QString const& sharedText = QString(), int http = 0)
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

TEST_F(ScriptServerInTheProgram, TheClientGetsTheApplicationAndEveryRowHoldsWhileTheProgramRunsOn)
{
  WriteServerConfig(Webservice(m_auth, m_request));
  ASSERT_TRUE(Start(m_auth)) << "the handshake port did not listen:\n" << m_said.toStdString();
  // Before any grant, on the program just started.
  Run("before_grant");
  // The digest as 32 hexadecimal characters is denied, its 16 bytes are
  // granted; "getApplication" answers the reference, "releaseAll" null twice.
  Run("handshake_forms");
  Run("one_connection_per_grant");
  Run("framing");
  Run("application_null_replies");
  // 100,000 nested arrays and 65 MiB: the two errors; the server goes on.
  Run("limits");
  // A NUL byte: the error, the stream closed, nothing after it run.
  Run("nul");
  EXPECT_TRUE(Running()) << m_said.toStdString() << m_app.readAll().toStdString();
  Run("handshake_forms");
  // Asked to end, the program disconnects the add-in, which lets go of the
  // application's wrapper, and ends normally.
  Stop();
  EXPECT_EQ(m_app.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(m_app.exitCode(), 0) << m_app.readAll().toStdString();
}

// A client sends a command that waits for its next point and leaves: the
// command is cancelled, the next client is answered within a second, and
// the program ends normally when asked to.
TEST_F(ScriptServerInTheProgram, AClientThatLeavesAWaitingCommandHasItCancelled)
{
  WriteServerConfig(Webservice(m_auth, m_request));
  ASSERT_TRUE(Start(m_auth)) << m_said.toStdString();
  Run("abandoned_command");
  Run("abandoned_command");
  EXPECT_TRUE(Running()) << m_said.toStdString() << m_app.readAll().toStdString();
  Stop();
  m_said += m_app.readAll();
  EXPECT_EQ(m_app.exitStatus(), QProcess::NormalExit) << m_said.toStdString();
  EXPECT_EQ(m_app.exitCode(), 0) << m_said.toStdString();
}

// The same through the local HTTP service: a page posts the waiting command
// and leaves; the service drops its channel, the script server cancels the
// command, and the next post is answered.
TEST_F(ScriptServerInTheProgram, APageThatLeavesAWaitingCommandThroughTheHttpServiceHasItCancelled)
{
  const QString service = QStringLiteral(TS_BIN_DIR "/vqHttpApiService");
  if (!QFileInfo::exists(service))
    GTEST_SKIP() << "the HTTP service is not built";
  int http = FreePort();
  while (http == m_auth || http == m_request)
    http = FreePort();
  WriteServerConfig(Webservice(m_auth, m_request, QString(), http));
  ASSERT_TRUE(Start(m_auth)) << m_said.toStdString();
  QProcess httpService;
  httpService.setProcessEnvironment(Environment());
  httpService.setProcessChannelMode(QProcess::MergedChannels);
  httpService.start(service, {QStringLiteral("-e")});
  ASSERT_TRUE(httpService.waitForStarted(10000));
  bool up = false;
  for (int waited = 0; !up && waited < 10000; waited += 100)
    up = Listening(http) || (QThread::msleep(100), false);
  EXPECT_TRUE(up) << "the HTTP service did not listen";
  if (up)
    Run("http_abandoned_command", m_auth, m_request, QString(), {QStringLiteral("--http"), QString::number(http)});
  httpService.terminate();
  if (!httpService.waitForFinished(10000)) {
    httpService.kill();
    httpService.waitForFinished(5000);
  }
  Stop();
  m_said += m_app.readAll();
  EXPECT_EQ(m_app.exitStatus(), QProcess::NormalExit) << m_said.toStdString();
  EXPECT_EQ(m_app.exitCode(), 0) << m_said.toStdString();
}

// A configuration file of 100,000 nested elements: the program starts,
// the script server says the file cannot be read and does not listen where
// the file would have put it (which ports no file gives is the unit tests'
// business: the default ports are shared with the other tests of a parallel
// run); the program ends normally.
TEST_F(ScriptServerInTheProgram, AConfigurationNested100000DeepIsReportedAndTheDefaultsHold)
{
  WriteServerConfig(Webservice(m_auth, m_request) + QStringLiteral("<a>").repeated(100000) +
                    QStringLiteral("</a>").repeated(100000));
  ASSERT_TRUE(StartOnly());
  EXPECT_TRUE(Says("vqJServerAddin.xml cannot be read, the defaults are used", 60000)) << m_said.toStdString();
  EXPECT_TRUE(Running()) << m_said.toStdString();
  EXPECT_FALSE(Listening(m_auth));
  Stop();
  m_said += m_app.readAll();
  EXPECT_EQ(m_app.exitStatus(), QProcess::NormalExit) << m_said.toStdString();
  EXPECT_EQ(m_app.exitCode(), 0) << m_said.toStdString();
}

TEST_F(ScriptServerInTheProgram, AConfiguredSharedTextDeniesTheBuiltInOne)
{
  const QString text = QStringLiteral("the user's own text 22");
  WriteServerConfig(Webservice(m_auth, m_request, text));
  ASSERT_TRUE(Start(m_auth)) << m_said.toStdString();
  Run("shared_text", text);
}

// Which ports the program listens on, by what vqJServerAddin.xml holds.
TEST_F(ScriptServerInTheProgram, PortsFollowTheConfigurationFile)
{
  struct Row
  {
    const char* name;
    QString file;  // vqJServerAddin.xml; empty: no file
    QString root;
    int auth, request;
  };
  const int otherAuth = FreePort();
  int otherRequest = FreePort();
  while (otherRequest == otherAuth || otherRequest == m_auth || otherRequest == m_request)
    otherRequest = FreePort();
  const Row rows[] = {
    {"the later webservice element wins", Webservice(otherAuth, otherRequest) + Webservice(m_auth, m_request),
     QStringLiteral("addinmanager"), m_auth, m_request},
    {"no file: the defaults", QString(), QString(), 65535, 7775},
    {"root AddInManager: the defaults", Webservice(m_auth, m_request), QStringLiteral("AddInManager"), 65535, 7775},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.auth == 65535 && (!PortFree(65535) || !PortFree(7775))) {
      // Another program has the default ports; the row can't tell them apart.
      std::cout << "[ NOTE ] " << row.name << ": ports 65535 and 7775 are in use here; row not run\n";
      continue;
    }
    QFile::remove(m_folder + QStringLiteral("/vqJServerAddin.xml"));
    if (!row.file.isEmpty())
      WriteServerConfig(row.file, row.root);
    m_said.clear();
    ASSERT_TRUE(Start(row.auth)) << m_said.toStdString();
    Run("handshake_forms", row.auth, row.request);
    if (row.auth != otherAuth) {
      EXPECT_FALSE(Listening(otherAuth));
    }
    Stop();
  }
}

// Another user of the machine (nobody) is served nothing: the handshake
// port closes its connection before sending a salt, and its request
// connection right after a grant of the program's user is closed without a
// reply; nothing is written. The program's user, on that same grant, has
// the application write its file.
TEST_F(ScriptServerInTheProgram, AnotherUserIsServedNothingTheProgramsUserIs)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "a client of another user needs root rights to be started";
  const QStringList client{QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/protocol_cases.py"),
                           QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver/jsclient.py")};
  if (!JxTest::OthersCanReach(QStringLiteral(TS_SOURCE_DIR "/tests/scriptserver")) ||
      !(QFileInfo(client[0]).permissions() & QFileInfo(client[1]).permissions() & QFile::ReadOther))
    GTEST_SKIP() << "the test client is out of the other user's reach";
  WriteServerConfig(Webservice(m_auth, m_request));
  ASSERT_TRUE(Start(m_auth)) << m_said.toStdString();
  const QString theirs = m_dir.filePath(QStringLiteral("home/theirs.txt"));
  const QString mine = m_dir.filePath(QStringLiteral("home/mine.txt"));
  EXPECT_EQ(RunAsOtherUser("other_user_handshake"), 0);
  Run("grant");
  EXPECT_EQ(RunAsOtherUser("other_user_request", {QStringLiteral("--file"), theirs}), 0);
  RunWith("own_user_request", {QStringLiteral("--file"), mine});
  EXPECT_FALSE(QFileInfo::exists(theirs));
  EXPECT_TRUE(QFileInfo::exists(mine));
  EXPECT_TRUE(Running()) << m_said.toStdString();
}

// What one client can make the program hold is bounded. These runs load
// the program (a second or a few each); their bounds leave room for a busy
// machine.
TEST_F(ScriptServerInTheProgram, IdleHandshakesKeepTheOpenFilesFewAndTheDrawingIsSaved)
{
  WriteServerConfig(Webservice(m_auth, m_request));
  ASSERT_TRUE(Start(m_auth)) << m_said.toStdString();
  RunWith("idle_handshakes", {QStringLiteral("--drawing"), m_dir.filePath(QStringLiteral("plan.dxf"))});
  EXPECT_TRUE(Running()) << m_said.toStdString();
}

TEST_F(ScriptServerInTheProgram, LargeUnfinishedRequestsAreBoundOverAllConnections)
{
  WriteServerConfig(Webservice(m_auth, m_request));
  ASSERT_TRUE(Start(m_auth)) << m_said.toStdString();
  RunWith("large_unfinished", {});
  EXPECT_TRUE(Running()) << m_said.toStdString();
}

TEST_F(ScriptServerInTheProgram, AClientThatNeverReadsIsHeldBack)
{
  WriteServerConfig(Webservice(m_auth, m_request));
  ASSERT_TRUE(Start(m_auth)) << m_said.toStdString();
  RunWith("unread_replies", {});
  EXPECT_TRUE(Running()) << m_said.toStdString();
}

// A vqJServerAddin.xml that everyone may write is not read: the program
// says so and listens where no file would have it, not where the file says.
TEST_F(ScriptServerInTheProgram, AConfigurationEveryoneMayWriteIsNotRead)
{
  WriteServerConfig(Webservice(m_auth, m_request));
  ::chmod(QFile::encodeName(m_folder + QStringLiteral("/vqJServerAddin.xml")).constData(), 0666);
  ASSERT_TRUE(StartOnly());
  EXPECT_TRUE(Says("vqJServerAddin.xml cannot be read, the defaults are used: it can be changed by other users", 60000))
      << m_said.toStdString();
  EXPECT_TRUE(Running()) << m_said.toStdString();
  EXPECT_FALSE(Listening(m_auth));
}

// With commands off, a drawing outside the user's folders, opened and
// changed by a script, is neither saved nor saved at its close: the path
// error, and the file as it was, byte for byte.
TEST_F(ScriptServerInTheProgram, SavesOfADrawingOutsideTheAllowedFoldersAreRefused)
{
  WriteServerConfig(QStringLiteral("<webservice><vqJServerAuth port=\"%1\"/><vqJServerAddin port=\"%2\" "
                                   "allowCommands=\"0\"/></webservice>")
                        .arg(m_auth)
                        .arg(m_request));
  const QString outside = m_dir.filePath(QStringLiteral("outside/other.dxf"));
  ASSERT_TRUE(CopyDrawing(outside));
  const QByteArray before = Contents(outside);
  ASSERT_FALSE(before.isEmpty());
  ASSERT_TRUE(Start(m_auth)) << m_said.toStdString();
  const QString saved = m_dir.filePath(QStringLiteral("home/saved.dxf"));
  RunWith("saves_outside", {QStringLiteral("--drawing"), outside, QStringLiteral("--file"), saved});
  // a close is made after its reply: give a refused one the time it would take
  QThread::msleep(500);
  EXPECT_TRUE(Contents(outside) == before) << "the drawing outside the allowed folders was changed";
  EXPECT_TRUE(QFileInfo::exists(saved));
  EXPECT_TRUE(Running()) << m_said.toStdString();
}

} // namespace
