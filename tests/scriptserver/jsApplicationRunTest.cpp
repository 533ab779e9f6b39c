// The script server in the program itself: headless `tessarine plan.dxf`
// with the add-in listed in its add-in configuration folder, driven by the
// Python client (protocol_cases.py) over real loopback sockets. The client
// gets the application through the client layer of the interface library;
// the handshake, framing, null and limit rows hold against it, and the
// program runs on after them.
#include "ScriptServerProgram.h"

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
  // A NUL byte: the error, the stream closed, nothing after it run.
  Run("nul");
  EXPECT_TRUE(Running()) << Said();
  Run("handshake_forms");
  // Asked to end, the program disconnects the add-in, which lets go of the
  // application's wrapper, and ends normally.
  ExpectToEndNormallyWhenAsked();
}

// A client sends a command that waits for its next point and leaves: the
// command is cancelled, the next client is answered within a second, and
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

} // namespace
