// The script server in the program itself: headless `tessarine plan.dxf`
// with the add-in listed in its add-in configuration folder, driven by the
// Python client (protocol_cases.py) over real loopback sockets. The client
// gets the application through the client layer of the interface library;
// the handshake, framing, null and limit rows hold against it, and the
// program runs on after them.
#include "ScriptServerProgram.h"
#include <QElapsedTimer>
#include <QList>
#include <csignal>

namespace {

using namespace jsProgramTest;

TEST_F(ScriptServerInTheProgram, TheClientGetsTheApplicationAndEveryRowHoldsWhileTheProgramRunsOn)
{
  WriteServerConfig(Webservice(m_auth, m_request));
  ASSERT_TRUE(Start(m_auth)) << "the handshake port did not listen:\n" << Said();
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
  // A NUL byte ends a request's text: one reply each, the connection on.
  Run("nul");
  EXPECT_TRUE(Running()) << Said();
  Run("handshake_forms");
  // Asked to end, the program disconnects the add-in, which lets go of the
  // application's wrapper, and ends normally.
  ExpectToEndNormallyWhenAsked();
}

// A client sends a command that waits for its next point and leaves: the
// command is cancelled, the next client is answered, and
// the program ends normally when asked to.
TEST_F(ScriptServerInTheProgram, AClientThatLeavesAWaitingCommandHasItCancelled)
{
  WriteServerConfig(Webservice(m_auth, m_request));
  ASSERT_TRUE(Start(m_auth)) << Said();
  Run("abandoned_command");
  Run("abandoned_command");
  EXPECT_TRUE(Running()) << Said();
  ExpectToEndNormallyWhenAsked();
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
  ASSERT_TRUE(Start(m_auth)) << Said();
  JxTest::RunningProgram httpService = m_run.start(service, {QStringLiteral("-e")});
  ASSERT_TRUE(httpService.started()) << httpService.describe();
  const bool up = httpService.waitUntil([http] { return Listening(http); }, 10000);
  EXPECT_TRUE(up) << "the HTTP service did not listen\n" << httpService.describe();
  if (up)
    Run("http_abandoned_command", m_auth, m_request, QString(), {QStringLiteral("--http"), QString::number(http)});
  httpService.stop(10000);
  ExpectToEndNormallyWhenAsked();
}

TEST_F(ScriptServerInTheProgram, AConfiguredSharedTextDeniesTheBuiltInOne)
{
  const QString text = QStringLiteral("the user's own text 22");
  WriteServerConfig(Webservice(m_auth, m_request, text));
  ASSERT_TRUE(Start(m_auth)) << Said();
  Run("shared_text", text);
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
  ASSERT_TRUE(Start(m_auth)) << Said();
  const QString theirs = m_run.filePath(QStringLiteral("home/theirs.txt"));
  const QString mine = m_run.filePath(QStringLiteral("home/mine.txt"));
  EXPECT_EQ(RunAsOtherUser("other_user_handshake"), 0);
  Run("grant");
  EXPECT_EQ(RunAsOtherUser("other_user_request", {QStringLiteral("--file"), theirs}), 0);
  RunWith("own_user_request", {QStringLiteral("--file"), mine});
  EXPECT_FALSE(QFileInfo::exists(theirs));
  EXPECT_TRUE(QFileInfo::exists(mine));
  EXPECT_TRUE(Running()) << Said();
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
  const QString outside = m_run.filePath(QStringLiteral("outside/other.dxf"));
  ASSERT_TRUE(CopyDrawing(outside));
  const QByteArray before = Contents(outside);
  ASSERT_FALSE(before.isEmpty());
  ASSERT_TRUE(Start(m_auth)) << Said();
  const QString saved = m_run.filePath(QStringLiteral("home/saved.dxf"));
  RunWith("saves_outside", {QStringLiteral("--drawing"), outside, QStringLiteral("--file"), saved});
  // a close is made after its reply: give a refused one the time it would take
  QThread::msleep(500);
  EXPECT_TRUE(Contents(outside) == before) << "the drawing outside the allowed folders was changed";
  EXPECT_TRUE(QFileInfo::exists(saved));
  EXPECT_TRUE(Running()) << Said();
}

// Changes a script makes outside any command that open no undo step of
// their own (the drawing's title, a layer's lock and activation, a new
// layer, a block definition's explode setting, a clean, new view tiles):
// each joins the step of the line drawn before it, so that one undo takes
// back both (the client checks each). The drawing saved at the end, read by
// ezdxf, holds the last title and none of the lines.
TEST_F(ScriptServerInTheProgram, ChangesOutsideAnyCommandThatOpenNoUndoStepJoinTheStepBefore)
{
  WriteServerConfig(Webservice(m_auth, m_request));
  ASSERT_TRUE(Start(m_auth)) << Said();
  const QString saved = m_run.filePath(QStringLiteral("home/changed.dxf"));
  RunWith("changes_outside_commands", {QStringLiteral("--file"), saved});
  JxTest::RunResult read;
  const QString facts =
    m_run.python(QStringLiteral("import ezdxf, sys\n"
                                "doc = ezdxf.readfile(sys.argv[1])\n"
                                "props = doc.rootdict.get('DWGPROPS')\n"
                                "print([t.value for t in props.tags if t.code == 2] if props else None)\n"
                                "print(len([l for l in doc.modelspace().query('LINE') if l.dxf.end.isclose((7, 7, 0))]))\n"
                                "print(doc.layers.get('WALLS').is_locked(), doc.header['$CLAYER'], doc.layers.has_entry('NEWL'))\n"),
                 {saved}, &read);
  EXPECT_EQ(facts.toStdString(), "['FIRST']\n0\nFalse 0 False\n") << read.describe();
  EXPECT_TRUE(Running()) << Said();
}

// Changes of entities a script makes outside any command (of dimensions,
// the common members through the general view and each kind's own; an
// entity's common members, a curve's own, an extension dictionary made)
// open no undo step of their own: each joins the step of the line drawn
// before it, and one undo takes back both (the client checks each).
TEST_F(ScriptServerInTheProgram, EntityChangesOutsideAnyCommandJoinTheStepBefore)
{
  WriteServerConfig(Webservice(m_auth, m_request));
  ASSERT_TRUE(Start(m_auth)) << Said();
  RunWith("entity_changes_outside_commands", {});
  EXPECT_TRUE(Running()) << Said();
}

// The HTTP services of this test that run (not ended, nor ended and not yet
// reaped): the service program's processes with the test's runtime folder.
QList<qint64> RunningServices(QString const& runtime)
{
  QList<qint64> pids;
  const QString program = QFileInfo(QStringLiteral(TS_BIN_DIR "/vqHttpApiService")).canonicalFilePath();
  const QByteArray mark = "XDG_RUNTIME_DIR=" + QFile::encodeName(runtime);
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool number = false;
    const qint64 pid = entry.toLongLong(&number);
    if (!number || QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != program)
      continue;
    QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!environ.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
      continue;
    const QByteArray state = stat.readAll().split(')').value(1).trimmed().left(1);
    if (environ.readAll().split('\0').contains(mark) && state != "Z" && state != "X")
      pids << pid;
  }
  return pids;
}

// The HTTP service the program has started belongs to the program. Killed
// outright, the program neither disconnects nor runs the controller to stop
// it; the service goes all the same, its port free, and
// the next start's own service listens there. The real controller and
// service run, each start in the same private control folder.
TEST_F(ScriptServerInTheProgram, TheHttpServiceEndsWithTheProgramKilledAndTheNextStartsOwnListens)
{
  if (!QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqHttpApiService")) ||
      !QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqHttpApiController")))
    GTEST_SKIP() << "the HTTP service or its controller is not built";
  int http = FreePort();
  while (http == m_auth || http == m_request)
    http = FreePort();
  WriteServerConfig(Webservice(m_auth, m_request, QString(), http));
  m_run.env().remove(QStringLiteral("TESSARINE_NO_HTTP_SERVICE"));
  // A service left behind by a failure ends with the test.
  struct LeftBehind {
    QString runtime;
    ~LeftBehind()
    {
      for (const qint64 pid : RunningServices(runtime))
        ::kill(pid_t(pid), SIGKILL);
    }
  } leftBehind{m_run.runtime()};
  qint64 before = 0;
  for (const char* start : {"the first start", "the next start"}) {
    SCOPED_TRACE(start);
    ASSERT_TRUE(Start(m_auth)) << Said();
    QList<qint64> services;
    const auto listens = [&] {
      services = RunningServices(leftBehind.runtime);
      return services.size() == 1 && services.first() != before && Listening(http);
    };
    ASSERT_TRUE(m_app->waitUntil(listens, 60000)) << "no service of this start listened\n" << Said();
    before = services.first();
    m_app->kill();
    QElapsedTimer clock;
    clock.start();
    while ((!RunningServices(leftBehind.runtime).isEmpty() || !PortFree(http)) && clock.elapsed() < 60000)
      QThread::msleep(5);
    ASSERT_TRUE(RunningServices(leftBehind.runtime).isEmpty() && PortFree(http)) << "the service outlived the program";
  }
}

// A request whose closing brace never comes, on a connection left open, is
// answered once its wait has passed (about a minute); another connection is
// served meanwhile.
TEST_F(ScriptServerInTheProgram, ARequestWhoseEndNeverComesIsAnsweredOnceItsWaitHasPassed)
{
  WriteServerConfig(Webservice(m_auth, m_request));
  ASSERT_TRUE(Start(m_auth)) << Said();
  Run("unfinished");
  EXPECT_TRUE(Running()) << Said();
}

// Without a runtime folder, the control folder in the user's cache is a
// link someone left: the controller refuses it, and the script server says
// why the HTTP service did not start, on the program's command line and in
// its log. No service listens.
TEST_F(ScriptServerInTheProgram, ARefusedControlFolderIsToldOnTheCommandLine)
{
  if (!QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqHttpApiService")) ||
      !QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqHttpApiController")))
    GTEST_SKIP() << "the HTTP service or its controller is not built";
  int http = FreePort();
  while (http == m_auth || http == m_request)
    http = FreePort();
  WriteServerConfig(Webservice(m_auth, m_request, QString(), http));
  m_run.env().remove(QStringLiteral("TESSARINE_NO_HTTP_SERVICE"));
  m_run.env().remove(QStringLiteral("XDG_RUNTIME_DIR"));
  const QString folder =
      m_run.env().value(QStringLiteral("XDG_CACHE_HOME")) + QStringLiteral("/qtservice-") + QString::number(::geteuid());
  ASSERT_TRUE(QFile::link(m_run.path(), folder));
  ASSERT_TRUE(Start(m_auth)) << Said();
  const QString told = QStringLiteral("The local HTTP service was not started: The control folder cannot be used: ") +
                       folder + QStringLiteral(" is not a folder");
  EXPECT_TRUE(Says(QStringLiteral("Script server: ") + told, 60000)) << Said();
  RunWith("last_prompt", {QStringLiteral("--expect"), told});
  EXPECT_FALSE(Listening(http));
  EXPECT_TRUE(Running()) << Said();
  ExpectToEndNormallyWhenAsked();
}

} // namespace
