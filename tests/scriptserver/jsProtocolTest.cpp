// The script server over real loopback sockets, driven by a Python client
// (socket, hashlib, json): the handshake, the one connection a grant admits,
// the framing, the null replies, the limits, the numbers and texts of
// replies, one request at a time, and a request that throws.
#include "ScriptServerTestKit.h"
#include "jsDepotManager.h"
#include "jsRpcServer.h"
#include "jsServer.h"
#include "myApplication.h"
#include "vqAuthServer.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextCodec>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ProtocolTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_auth = jsTest::FreePort();
    do
      m_request = jsTest::FreePort();
    while (m_request == m_auth);
  }
  void TearDown() override
  {
    jsDisconnectAddin();
    jsTest::WriteConfig(QString());
  }

  void Start(QString const& sharedText = QString())
  {
    // A free port may be taken by another test between the probe and the
    // server's listen: then the server starts on two others.
    for (int attempt = 0; attempt < 5; ++attempt) {
      jsTest::WriteConfig(m_auth, m_request, sharedText);
      if (jsTest::Connect())
        return;
      jsDisconnectAddin();
      SetUp();
    }
    FAIL() << "the script server did not start on free ports";
  }

  void Run(char const* scenario, QString const& sharedText = QString())
  {
    QStringList args{QString::fromLatin1(scenario), QStringLiteral("--auth"), QString::number(m_auth),
                     QStringLiteral("--request"), QString::number(m_request)};
    if (!sharedText.isEmpty())
      args << QStringLiteral("--text") << sharedText;
    const jsTest::ClientRun run = jsTest::RunClient(args);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
  }

  int m_auth = 0;
  int m_request = 0;
};

TEST_F(ProtocolTest, HexDigestIsDeniedRawDigestGrantedThenTheApplicationAndReleaseAll)
{
  Start();
  Run("handshake_forms");
  EXPECT_EQ(getDepotManager()->depotCount(), 0);
}

TEST_F(ProtocolTest, ConfiguredSharedTextRefusesTheBuiltInOne)
{
  const QString text = QStringLiteral("another text of 22 chr");
  Start(text);
  Run("shared_text", text);
}

TEST_F(ProtocolTest, RequestPortIsClosedBeforeAGrant)
{
  Start();
  Run("before_grant");
}

TEST_F(ProtocolTest, OneGrantAdmitsOneConnection)
{
  Start();
  Run("one_connection_per_grant");
}

TEST_F(ProtocolTest, FramingFollowsTheJsonValues)
{
  Start();
  Run("framing");
}

TEST_F(ProtocolTest, UndispatchableRequestsAndForeignDepotsAnswerNullFunctionsAClassLacksTheError)
{
  Start();
  Run("null_replies");
}

TEST_F(ProtocolTest, AReplyOfMegabytesInThousandsOfReadsIsReadInOnePass)
{
  Start();
  Run("large_reply");
}

TEST_F(ProtocolTest, TooDeepAndTooLargeRequestsGetTheirErrorsAndTheServerGoesOn)
{
  Start();
  Run("limits");
}

TEST_F(ProtocolTest, NumbersAndTextsOfRepliesInUtf8WhateverTheLocale)
{
  // A local 8-bit encoding that can't carry the texts: replies are UTF-8 all the same.
  QTextCodec* before = QTextCodec::codecForLocale();
  QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
  Start();
  Run("number_replies");
  QTextCodec::setCodecForLocale(before);
}

TEST_F(ProtocolTest, ARequestWaitsWhileAnotherRuns)
{
  Start();
  Run("one_at_a_time");
}

TEST_F(ProtocolTest, ANulByteEndsARequestsTextAndTheConnectionGoesOn)
{
  Start();
  Run("nul");
  // The client has gone: so have the depots of its connections.
  QElapsedTimer t;
  t.start();
  while (getDepotManager()->depotCount() > 0 && t.elapsed() < 5000) {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  EXPECT_EQ(getDepotManager()->depotCount(), 0);
}

// A request waiting as a prompt does, whose peer leaves, or left before it
// started: the running command is cancelled, the next request answered.
TEST_F(ProtocolTest, APeerThatGoesAwayCancelsTheCommandItsRequestWaitsOn)
{
  jsTest::Link::aborts = 0;
  jsTest::Link::promptsCancelled = 0;
  Start();
  Run("abandoned_prompt");
  EXPECT_EQ(jsTest::Link::promptsCancelled, 2);
  EXPECT_EQ(jsTest::Link::aborts, 2);
}

TEST_F(ProtocolTest, AGrantAdmitsAConnectionFromItsPeersAddressOnly)
{
  Start();
  Run("grant_bound_to_address");
}

TEST_F(ProtocolTest, HandshakeConnectionsAreCappedAndThoseNotGrantedInTimeClosed)
{
  Start();
  myApp->server()->handshakeServer()->setLimits(3, 3000);
  Run("handshake_limits");
}

// The bound over the unfinished requests of all connections, made small:
// the largest holder is ended with the size error, the others go on, and
// nothing stays counted once the connections are gone.
TEST_F(ProtocolTest, UnfinishedRequestsAreBoundOverAllConnections)
{
  Start();
  jsRpcServer* requests = myApp->server()->requestServer();
  jsRpcServer::Limits limits;
  limits.heldBytes = 8 * 1024 * 1024;
  requests->setLimits(limits);
  Run("request_bounds");
  QElapsedTimer t;
  t.start();
  while ((requests->heldBytes() != 0 || requests->connectionCount() != 0) && t.elapsed() < 15000) {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  EXPECT_EQ(requests->heldBytes(), 0);
}

TEST_F(ProtocolTest, AConnectionIsNotReadWhileItsRepliesPileUp)
{
  Start();
  jsRpcServer::Limits limits;
  limits.unsentBytes = 1024 * 1024;
  myApp->server()->requestServer()->setLimits(limits);
  Run("reply_backlog");
}

TEST_F(ProtocolTest, AnExceptionEndsOnlyItsRequest)
{
  Start();
  Run("exception");
}

TEST_F(ProtocolTest, AConnectionsDepotsDieWithIt)
{
  Start();
  const int before = jsTest::Wrapper::live;
  Run("handshake_forms"); // its depot released by releaseAll
  Run("framing");         // its three depots left open, the connection closed
  QElapsedTimer t; // the closes reach the server through its event loop
  t.start();
  while (getDepotManager()->depotCount() > 0 && t.elapsed() < 5000) {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  EXPECT_EQ(getDepotManager()->depotCount(), 0);
  EXPECT_EQ(jsTest::Wrapper::live, before);
}

} // namespace
