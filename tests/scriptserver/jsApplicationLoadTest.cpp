// What one client can make the program hold is bounded: 500 idle
// handshake connections, ten connections of 60 MiB of unfinished requests
// each, a client that never reads its replies. Each run loads the program
// for a few seconds (label "heavy"); the bounds leave room for a busy
// machine.
#include "ScriptServerProgram.h"

namespace {

using namespace jsProgramTest;
using ScriptServerUnderLoad = ScriptServerInTheProgram;

TEST_F(ScriptServerUnderLoad, IdleHandshakesKeepTheOpenFilesFewAndTheDrawingIsSaved)
{
  WriteServerConfig(Webservice(m_auth, m_request));
  ASSERT_TRUE(Start(m_auth)) << Said();
  RunWith("idle_handshakes", {QStringLiteral("--drawing"), m_run.filePath(QStringLiteral("plan.dxf"))});
  EXPECT_TRUE(Running()) << Said();
}

TEST_F(ScriptServerUnderLoad, LargeUnfinishedRequestsAreBoundOverAllConnections)
{
  WriteServerConfig(Webservice(m_auth, m_request));
  ASSERT_TRUE(Start(m_auth)) << Said();
  RunWith("large_unfinished", {});
  EXPECT_TRUE(Running()) << Said();
}

TEST_F(ScriptServerUnderLoad, AClientThatNeverReadsIsHeldBack)
{
  WriteServerConfig(Webservice(m_auth, m_request));
  ASSERT_TRUE(Start(m_auth)) << Said();
  RunWith("unread_replies", {});
  EXPECT_TRUE(Running()) << Said();
}

} // namespace
