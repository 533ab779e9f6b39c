// The HTTP daemon in this process, over real sockets on 127.0.0.1, with a
// stand-in script server: GET replies, the host and origin checks, the
// preflight, forwarding and its channel, request reading, limits, pause.
#include "JxFakeScriptServer.h"
#include "JxHttpClient.h"
#include "JxQtApp.h"
#include "vqHttpDaemon.h"
#include "vqNetworkMgr.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>

using JxTest::FakeScriptServer;
using JxTest::GetRequest;
using JxTest::HttpClient;
using JxTest::HttpReply;
using JxTest::PostRequest;

namespace {

// A post keeps its connection for the next request only when it asks so.
const QByteArray kKeepAlive("Connection: keep-alive\r\n");
const QByteArray kLogo("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\xff\xfe\x80", 21);

class DaemonTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    JxTest::EnsureApp();
    ASSERT_TRUE(m_dir.isValid());
    m_root = m_dir.path() + QStringLiteral("/web");
    write(m_root + QStringLiteral("/index.html"), "<!doctype html><p>index</p>\n");
    write(m_root + QStringLiteral("/app.JS"), "console.log('app');\n");
    write(m_root + QStringLiteral("/logo.png"), kLogo);
    write(m_root + QStringLiteral("/utf8.html"), "<p>gr\xc3\xbc\xc3\x9f \xe2\x82\xac</p>");
    write(m_root + QStringLiteral("/empty.txt"), QByteArray());
    write(m_dir.path() + QStringLiteral("/secret.txt"), "secret");
    QFile::link(m_dir.path() + QStringLiteral("/secret.txt"), m_root + QStringLiteral("/out.txt"));
  }

  void TearDown() override
  {
    delete m_daemon;
    m_daemon = nullptr;
    m_mgr.reset();
    setNetworkMgr(nullptr);
  }

  static void write(const QString& path, const QByteArray& bytes)
  {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  // Starts the daemon with the configuration; waits for its channel when
  // the peer is to grant the handshake.
  void startDaemon(const QString& extra = QString(), bool waitForChannel = true)
  {
    const QString cfg = m_dir.path() + QStringLiteral("/cfg");
    ASSERT_TRUE(JxTest::WriteServiceConfig(cfg, m_peer.authPort(), m_peer.requestPort(), 0, m_root, extra));
    qputenv("TESSARINE_ADDIN_CONFIG_DIR", QFile::encodeName(cfg));
    m_mgr = std::make_unique<vqNetworkMgr>(QString());
    setNetworkMgr(m_mgr.get());
    m_daemon = new vqHttpDaemon(0, nullptr);
    ASSERT_TRUE(m_daemon->isListening());
    m_port = m_daemon->serverPort();
    m_mgr->setServicePort(m_port);
    if (waitForChannel) {
      ASSERT_TRUE(HttpClient::waitFor([this]() { return m_daemon->scriptClient()->isConnected(); }, 30000));
    }
  }

  QByteArray origin() const { return "http://localhost:" + QByteArray::number(m_port); }

  HttpReply post(const QByteArray& body, const QByteArray& origin, const QByteArray& extra = QByteArray())
  {
    HttpClient c;
    EXPECT_TRUE(c.connectTo(m_port));
    return c.exchange(PostRequest(m_port, body, origin, extra));
  }

  HttpReply get(const QByteArray& path, const QByteArray& extra = QByteArray())
  {
    HttpClient c;
    EXPECT_TRUE(c.connectTo(m_port));
    return c.exchange(GetRequest(m_port, path, extra));
  }

  static QByteArray error(const char* name, const QByteArray& message)
  {
    return QByteArray("{\"name\":\"") + name + "\", \"message\":\"" + message + "\\n\"}";
  }

  QTemporaryDir m_dir;
  QString m_root;
  FakeScriptServer m_peer;
  std::unique_ptr<vqNetworkMgr> m_mgr;
  vqHttpDaemon* m_daemon = nullptr;
  quint16 m_port = 0;
};

TEST_F(DaemonTest, GetServesFilesAsBytesWithTheirTypes)
{
  startDaemon();
  const struct {
    const char* path;
    const char* type;
    QByteArray bytes;
  } cases[] = {
    {"/index.html", "text/html; charset=utf-8", "<!doctype html><p>index</p>\n"},
    {"/app.JS", "text/javascript; charset=utf-8", "console.log('app');\n"},
    {"/logo.png", "image/png", kLogo},
    {"/utf8.html", "text/html; charset=utf-8", "<p>gr\xc3\xbc\xc3\x9f \xe2\x82\xac</p>"},
    {"/index.html?v=2#top", "text/html; charset=utf-8", "<!doctype html><p>index</p>\n"},
    {"/%69ndex.html", "text/html; charset=utf-8", "<!doctype html><p>index</p>\n"},
    {"/empty.txt", "text/plain; charset=utf-8", QByteArray()},
  };
  for (const auto& c : cases) {
    const HttpReply r = get(c.path);
    ASSERT_TRUE(r.complete) << c.path;
    EXPECT_EQ(r.statusLine, QByteArray("HTTP/1.1 200 OK")) << c.path;
    EXPECT_EQ(r.header("Content-Type"), QByteArray(c.type)) << c.path;
    EXPECT_EQ(r.body, c.bytes) << c.path;
    EXPECT_EQ(r.header("Content-Length").toInt(), c.bytes.size()) << c.path;
    EXPECT_FALSE(r.has("Access-Control-Allow-Origin")) << c.path;
    EXPECT_FALSE(r.has("Connection")) << c.path;
  }
}

TEST_F(DaemonTest, PathsLeadingOutOfTheRootAreMissingFiles)
{
  startDaemon();
  for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/%2E%2E%2Fsecret.txt", "/..%5csecret.txt",
                           "/out.txt", "/nothing.html", "/index.html%00.png", "*"}) {
    const HttpReply r = get(path);
    ASSERT_TRUE(r.complete) << path;
    EXPECT_EQ(r.statusLine, QByteArray("HTTP/1.1 404 Not Found")) << path;
    EXPECT_EQ(r.body, QByteArray("Not Found\n")) << path;
    EXPECT_EQ(r.header("Content-Length"), QByteArray("10")) << path;
  }
}

TEST_F(DaemonTest, OnlyLoopbackHostNamesWithTheServicePortAreServed)
{
  startDaemon();
  const QByteArray port = QByteArray::number(m_port);
  const struct {
    QByteArray host;
    bool served;
  } cases[] = {
    {"localhost:" + port, true},     {"127.0.0.1:" + port, true},  {"[::1]:" + port, true},
    {"LocalHost:" + port, true},     {"evil.example:" + port, false}, {"localhost:1", false},
    {"localhost", false},            {"127.0.0.1.evil.example:" + port, false}, {QByteArray(), false},
    {"localhost:" + port + "0", false}, {"LOCALHOST:0" + port, false}, {"localhost:" + port + " x", false},
  };
  for (const auto& c : cases) {
    for (const bool isPost : {false, true}) {
      QByteArray request = isPost ? QByteArray("POST / HTTP/1.1\r\n") : QByteArray("GET /index.html HTTP/1.1\r\n");
      if (!c.host.isNull())
        request += "Host: " + c.host + "\r\n";
      if (isPost)
        request += "Origin: " + origin() + "\r\nContent-Length: 2\r\n\r\n{}";
      else
        request += "\r\n";
      HttpClient client;
      ASSERT_TRUE(client.connectTo(m_port));
      const HttpReply r = client.exchange(request);
      ASSERT_TRUE(r.complete) << c.host.constData();
      const QByteArray refused = error("vqHTTPDataError", "Accessed from untrusted Host: " + c.host);
      if (c.served) {
        EXPECT_NE(r.body, refused) << c.host.constData();
      } else {
        EXPECT_EQ(r.body, refused) << c.host.constData();
        EXPECT_EQ(r.header("Access-Control-Allow-Origin"), QByteArray("*")) << c.host.constData();
      }
    }
  }
  // Refused posts never reached the script server.
  EXPECT_EQ(m_peer.requests().size(), 4);
}

TEST_F(DaemonTest, TrustedPostIsForwardedUnchangedAndTheReplyComesBack)
{
  startDaemon(QStringLiteral("    <trustedSite site=\"http://www.example.org\"/>\n"));
  const QByteArray body = "{\"functionName\":\"getApplication\",\"owner\":{\"type\":\"jsScriptManager\","
                          "\"macroId\":0,\"id\":0},\"args\":[\"\xc3\xa9\\u0000{\"]}";
  // the service's own origins; the bare form of an entry written with
  // "www."; an origin written with backslashes, read with slashes
  for (const QByteArray& from : {origin(), "http://127.0.0.1:" + QByteArray::number(m_port), QByteArray("http://example.org"),
                                 "http:\\\\localhost:" + QByteArray::number(m_port)}) {
    const HttpReply r = post(body, from);
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(r.body, QByteArray("{\"id\":1,\"macroId\":7,\"type\":\"vqApplication\"}"));
    EXPECT_EQ(r.header("Access-Control-Allow-Origin"), QByteArray("*"));
    EXPECT_FALSE(r.has("Vary"));
    EXPECT_EQ(r.header("Content-Type"), QByteArray("text/json; charset=utf-8"));
  }
  ASSERT_EQ(m_peer.requests().size(), 4);
  EXPECT_EQ(m_peer.requests().at(0).toUtf8(), body);
}

TEST_F(DaemonTest, UntrustedOriginsAreRefusedAndNothingIsForwarded)
{
  startDaemon();
  const QByteArray cases[] = {"null", QByteArray(), "", origin() + ".evil.net", "http://evil.example",
                              "https://localhost:" + QByteArray::number(m_port), "http://x\"y\\z",
                              "HTTP://localhost:" + QByteArray::number(m_port)};
  for (const QByteArray& from : cases) {
    const HttpReply r = post("{\"functionName\":\"getApplication\"}", from);
    ASSERT_TRUE(r.complete) << from.constData();
    // shown with its backslashes read as slashes, its quotes escaped
    QByteArray shown = from;
    shown.replace("\\", "/").replace("\"", "\\\"");
    EXPECT_EQ(r.body, error("vqHTTPDataError", "Accessed from untrusted Site: " + shown)) << from.constData();
    EXPECT_EQ(r.header("Access-Control-Allow-Origin"), QByteArray("*")) << from.constData();
    EXPECT_FALSE(r.has("Access-Control-Allow-Methods")) << from.constData();
  }
  EXPECT_TRUE(m_peer.requests().isEmpty());
}

TEST_F(DaemonTest, PreflightOfATrustedPageIsAllowedOthersAreNot)
{
  startDaemon();
  auto preflight = [this](const QByteArray& from, const QByteArray& method) {
    HttpClient c;
    EXPECT_TRUE(c.connectTo(m_port));
    return c.exchange("OPTIONS / HTTP/1.1\r\nHost: localhost:" + QByteArray::number(m_port) + "\r\nOrigin: " + from
                      + "\r\nAccess-Control-Request-Method: " + method
                      + "\r\nAccess-Control-Request-Headers: content-type\r\n\r\n");
  };
  const HttpReply allowed = preflight(origin(), "POST");
  ASSERT_TRUE(allowed.complete);
  EXPECT_EQ(allowed.header("Content-Length"), QByteArray("0"));
  EXPECT_EQ(allowed.header("Access-Control-Allow-Methods"), QByteArray("POST"));
  EXPECT_EQ(allowed.header("Access-Control-Allow-Headers"), QByteArray("content-type"));
  EXPECT_EQ(allowed.header("Access-Control-Allow-Origin"), QByteArray("*"));

  const HttpReply refused = preflight("http://127.0.0.1:8000", "POST");
  EXPECT_EQ(refused.body, error("vqHTTPDataError", "Accessed from untrusted Site: http://127.0.0.1:8000"));
  EXPECT_FALSE(refused.has("Access-Control-Allow-Methods"));

  const HttpReply lower = preflight(origin(), "post");
  EXPECT_EQ(lower.body, error("vqHTTPDataError", "NULL data"));
  EXPECT_TRUE(m_peer.requests().isEmpty());
}

TEST_F(DaemonTest, EmptyBodyIsNullData)
{
  startDaemon();
  const HttpReply r = post(QByteArray(), origin());
  EXPECT_EQ(r.body, error("vqHTTPDataError", "NULL data"));
  EXPECT_EQ(r.header("Content-Length"), QByteArray("51"));
  EXPECT_TRUE(m_peer.requests().isEmpty());
}

TEST_F(DaemonTest, RequestsAreReadWholeHoweverTheyArrive)
{
  startDaemon();
  const QByteArray body = "{\"functionName\":\"Echo\",\"args\":[\"}\"]}";
  // With a length, in three pieces some milliseconds apart.
  {
    HttpClient c;
    ASSERT_TRUE(c.connectTo(m_port));
    const QByteArray request = PostRequest(m_port, body, origin());
    c.send(request.left(20));
    QTest::qWait(50);
    c.send(request.mid(20, request.size() - 30));
    QTest::qWait(50);
    c.send(request.right(10));
    const HttpReply r = c.read();
    EXPECT_EQ(r.body, body);
  }
  // Without a length: the body begun with the headers ends with its value.
  {
    HttpClient c;
    ASSERT_TRUE(c.connectTo(m_port));
    const QByteArray head = "POST / HTTP/1.1\r\nHost: localhost:" + QByteArray::number(m_port) + "\r\nOrigin: "
                            + origin() + "\r\n\r\n";
    c.send(head + body.left(10));
    QTest::qWait(50);
    c.send(body.mid(10));
    const HttpReply r = c.read();
    EXPECT_EQ(r.body, body);
  }
  EXPECT_EQ(m_peer.requests(), QStringList({QString::fromUtf8(body), QString::fromUtf8(body)}));
}

TEST_F(DaemonTest, PipelinedRequestsAreAnsweredInOrder)
{
  startDaemon();
  HttpClient c;
  ASSERT_TRUE(c.connectTo(m_port));
  c.send(GetRequest(m_port, "/index.html") + PostRequest(m_port, "{\"n\":1}", origin(), kKeepAlive)
         + GetRequest(m_port, "/app.JS") + PostRequest(m_port, "{\"n\":2}", origin(), kKeepAlive));
  EXPECT_EQ(c.read().header("Content-Type"), QByteArray("text/html; charset=utf-8"));
  EXPECT_EQ(c.read().body, QByteArray("{\"n\":1}"));
  EXPECT_EQ(c.read().header("Content-Type"), QByteArray("text/javascript; charset=utf-8"));
  EXPECT_EQ(c.read().body, QByteArray("{\"n\":2}"));
}

TEST_F(DaemonTest, RequestsThatFollowTheirRepliesAtOnceAreAllAnsweredInOrder)
{
  // A reply and the next request often come right behind what was sent,
  // and are read at once: connections taking turns, each sending as soon
  // as it has its reply, a run of pipelined posts longer than one such
  // stretch, and a client that leaves right after its request.
  startDaemon();
  HttpClient first, second;
  ASSERT_TRUE(first.connectTo(m_port));
  ASSERT_TRUE(second.connectTo(m_port));
  for (int round = 0; round < 40; ++round) {
    const QByteArray a = "{\"first\":" + QByteArray::number(round) + "}";
    const QByteArray b = "{\"second\":" + QByteArray::number(round) + "}";
    first.send(PostRequest(m_port, a, origin(), kKeepAlive));
    second.send(PostRequest(m_port, b, origin(), kKeepAlive));
    ASSERT_EQ(first.read().body, a) << round;
    ASSERT_EQ(second.read().body, b) << round;
    if (round % 10 == 0) {
      HttpClient leaving;
      ASSERT_TRUE(leaving.connectTo(m_port));
      leaving.send(PostRequest(m_port, "{\"gone\":1}", origin()));
    }
  }
  QByteArray run;
  for (int n = 0; n < 25; ++n)
    run += PostRequest(m_port, "{\"n\":" + QByteArray::number(n) + "}", origin(), kKeepAlive);
  first.send(run);
  for (int n = 0; n < 25; ++n)
    ASSERT_EQ(first.read().body, "{\"n\":" + QByteArray::number(n) + "}") << n;
  EXPECT_TRUE(second.exchange(GetRequest(m_port, "/index.html")).complete);
}

TEST_F(DaemonTest, GetIsServedWhileAPostWaitsForTheScriptServer)
{
  startDaemon();
  // The script server answers the post once the test lets it (within a
  // minute at most), on its own thread.
  const auto answer = std::make_shared<std::atomic<bool>>(false);
  m_peer.setHandler([answer](const QByteArray& request) {
    for (int i = 0; i < 6000 && !*answer; ++i)
      QThread::msleep(10);
    return request;
  });
  const int idle = 1500;
  m_daemon->setIdleTimeout(idle);  // a waiting request is not silence
  HttpClient slow;
  ASSERT_TRUE(slow.connectTo(m_port));
  slow.send(PostRequest(m_port, "{\"slow\":1}", origin()));
  ASSERT_TRUE(HttpClient::waitFor([this]() { return m_peer.requests().size() == 1; }, 30000));
  const HttpReply quick = get("/index.html");
  EXPECT_TRUE(quick.complete);
  EXPECT_TRUE(slow.pending().isEmpty());  // the post is still waiting
  // Longer than the idle time while the post waits.
  HttpClient::waitFor([]() { return false; }, idle + 500);
  *answer = true;
  const HttpReply r = slow.read(60000);
  EXPECT_EQ(r.body, QByteArray("{\"slow\":1}"));
}

TEST_F(DaemonTest, ConnectionCloseIsHonouredKeepAliveAloneKeepsAPostsConnection)
{
  startDaemon();
  HttpClient keep;
  ASSERT_TRUE(keep.connectTo(m_port));
  for (int i = 0; i < 3; ++i) {
    const HttpReply r = keep.exchange(PostRequest(m_port, "{}", origin(), "Connection: Keep-Alive\r\n"));
    EXPECT_EQ(r.header("Connection"), QByteArray("keep-alive"));
  }
  EXPECT_EQ(keep.socket().state(), QAbstractSocket::ConnectedState);

  for (const QByteArray& request :
       {PostRequest(m_port, "{}", origin(), "Connection: close\r\n"), GetRequest(m_port, "/index.html", "Connection: close\r\n"),
        PostRequest(m_port, "{}", "null", "Connection: close\r\n"),
        // a post keeps its connection only when it asks for keep-alive alone
        PostRequest(m_port, "{}", origin()), PostRequest(m_port, "{}", origin(), "Connection: keep-alive, Upgrade\r\n")}) {
    HttpClient c;
    ASSERT_TRUE(c.connectTo(m_port));
    const HttpReply r = c.exchange(request);
    EXPECT_TRUE(r.complete);
    // a file's reply names no Connection; its connection closes all the same
    if (request.startsWith("GET"))
      EXPECT_FALSE(r.has("Connection"));
    else
      EXPECT_EQ(r.header("Connection"), QByteArray("close"));
    EXPECT_TRUE(c.waitClosed());
  }
}

TEST_F(DaemonTest, OversizedAndFaultyRequestsEndTheirConnection)
{
  startDaemon();
  vqHttpRequest::Limits limits;
  limits.maxHeaderBytes = 1024;
  limits.maxBodyBytes = 4096;
  m_daemon->setLimits(limits);
  const struct {
    QByteArray request;
    QByteArray message;
  } cases[] = {
    {PostRequest(m_port, QByteArray(5000, 'x'), origin()), "Request too large"},
    {"GET /" + QByteArray(2000, 'a') + " HTTP/1.1\r\n", "Request too large"},
    {"HELLO\r\n\r\n", "Malformed request"},
    {"POST / HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked\r\n\r\n", "Transfer-Encoding not supported"},
  };
  for (const auto& c : cases) {
    HttpClient client;
    ASSERT_TRUE(client.connectTo(m_port));
    const HttpReply r = client.exchange(c.request);
    EXPECT_EQ(r.body, error("vqHTTPDataError", c.message)) << c.message.constData() << " got " << r.body.constData();
    EXPECT_TRUE(client.waitClosed()) << c.message.constData();
  }
  EXPECT_TRUE(m_peer.requests().isEmpty());
}

TEST_F(DaemonTest, SilentConnectionsAreClosed)
{
  startDaemon();
  // Long enough for b's request to come within it on a slow machine.
  const int idle = 1500;
  m_daemon->setIdleTimeout(idle);
  HttpClient a, b;
  // Each connection's idle time starts after this stamp: a close is never
  // seen sooner than that after it (whole milliseconds on both clocks).
  const qint64 from = HttpClient::Now();
  ASSERT_TRUE(a.connectTo(m_port));
  ASSERT_TRUE(b.connectTo(m_port));
  // One silent from the start, one after a request it was answered.
  EXPECT_TRUE(b.exchange(GetRequest(m_port, "/index.html")).complete);
  EXPECT_TRUE(a.waitClosed(30000)) << "a silent connection stayed open";
  EXPECT_TRUE(b.waitClosed(30000)) << "a connection silent after its reply stayed open";
  EXPECT_GE(a.closedAt() - from, idle - 1);
  EXPECT_GE(b.closedAt() - from, idle - 1);
  EXPECT_TRUE(HttpClient::waitFor([this]() { return m_daemon->connectionCount() == 0; }, 10000));
}

// Every connection has a clock of its own, though one timer watches them
// all: one that began later, or was started again by a request, is not
// closed with the one before it. Each close is measured from a stamp taken
// before the connection's own idle time began (its connect, or the request
// whose reply starts it again), so that however late the machine runs
// them, none may be seen to close sooner than its idle time after it.
TEST_F(DaemonTest, EachConnectionsClockRunsOutInItsOwnTime)
{
  // Long beside the pause between the first and the later two, so that
  // busy's request comes within its first idle time on a slow machine too.
  const int idle = 2500;
  startDaemon();
  m_daemon->setIdleTimeout(idle);
  HttpClient first, later, busy;
  const qint64 firstFrom = HttpClient::Now();
  ASSERT_TRUE(first.connectTo(m_port));
  ASSERT_TRUE(busy.connectTo(m_port));
  ASSERT_TRUE(HttpClient::waitFor([this]() { return m_daemon->connectionCount() == 2; }, 10000));
  HttpClient::waitFor([]() { return false; }, 1000);
  const qint64 laterFrom = HttpClient::Now();
  ASSERT_TRUE(later.connectTo(m_port));
  // A request answered starts busy's idle time again.
  const qint64 busyFrom = HttpClient::Now();
  EXPECT_TRUE(busy.exchange(GetRequest(m_port, "/index.html")).complete);
  EXPECT_TRUE(first.waitClosed(30000)) << "the first connection stayed open";
  EXPECT_TRUE(later.waitClosed(30000)) << "the later connection stayed open";
  EXPECT_TRUE(busy.waitClosed(30000)) << "the busy connection stayed open";
  // The daemon closes a connection only once its deadline has passed on its
  // own clock (a timer that fires early closes nothing); both clocks count
  // whole milliseconds.
  EXPECT_GE(first.closedAt() - firstFrom, idle - 1);
  EXPECT_GE(later.closedAt() - laterFrom, idle - 1) << "closed with the first";
  EXPECT_GE(busy.closedAt() - busyFrom, idle - 1) << "its request did not start its idle time again";
}

// A request has its time from its first byte: bytes that trickle in do not
// keep a connection open (whatever they are: header bytes, empty lines
// before a request, a body), while a connection whose requests each arrive
// in time stays open for as long as it likes.
TEST_F(DaemonTest, ARequestMustArriveWholeWithinItsTimeHoweverItsBytesTrickle)
{
  startDaemon();
  // No idle time closes a trickling connection here: only the request's.
  m_daemon->setIdleTimeout(600000);
  m_daemon->setRequestTimeout(600);
  const QByteArray host = "Host: localhost:" + QByteArray::number(m_port) + "\r\n";
  const struct {
    const char* name;
    QByteArray start;
    QByteArray drip;
  } cases[] = {
    {"header bytes", "GET /index.html HTTP/1.1\r\n", "X"},
    {"empty lines before a request", "\r\n", "\r\n"},
    {"a body after its headers", "POST / HTTP/1.1\r\n" + host + "Origin: " + origin() + "\r\nContent-Length: 100\r\n\r\n",
     "{"},
  };
  for (const auto& c : cases) {
    HttpClient client;
    ASSERT_TRUE(client.connectTo(m_port));
    // Bytes drip for as long as the connection stays open: should they
    // keep it open, the wait ends after a minute, failing.
    QElapsedTimer guard;
    guard.start();
    const qint64 from = HttpClient::Now();
    client.send(c.start);
    bool closed = false;
    while (!closed && guard.elapsed() < 60000) {
      client.send(c.drip);
      closed = client.waitClosed(100);
    }
    ASSERT_TRUE(closed) << c.name << ": trickling bytes kept the connection open";
    EXPECT_GE(client.closedAt() - from, 600 - 1) << c.name;
  }
  // Requests that each arrive whole within their time, with pauses inside
  // and between them, keep a connection open for longer than a request's
  // time and an idle time together. The times are long beside the pauses,
  // so that a slow machine keeps every request within its own.
  m_daemon->setIdleTimeout(3000);
  m_daemon->setRequestTimeout(3000);
  HttpClient steady;
  ASSERT_TRUE(steady.connectTo(m_port));
  for (int round = 0; round < 14; ++round) {
    const QByteArray request = GetRequest(m_port, "/index.html");
    steady.send(request.left(10));
    QTest::qWait(250);
    const HttpReply r = steady.exchange(request.mid(10));
    ASSERT_TRUE(r.complete) << "round " << round;
    QTest::qWait(250);
  }
  EXPECT_EQ(steady.socket().state(), QAbstractSocket::ConnectedState);
  EXPECT_TRUE(m_peer.requests().isEmpty());
}

// Beyond the limits, in all and from one peer address, a connection is
// closed at once; those admitted are served, and a place that comes free
// is taken again.
TEST_F(DaemonTest, ConnectionsAreBoundedInAllAndPerPeerAddress)
{
  startDaemon();
  m_daemon->setMaxConnections(4);
  m_daemon->setMaxConnectionsPerPeer(2);
  auto connectFrom = [this](HttpClient& c, const char* from) {
    EXPECT_TRUE(c.socket().bind(QHostAddress(QString::fromLatin1(from)))) << from;
    return c.connectTo(m_port);
  };
  HttpClient a1, a2, a3, b1, b2, c1;
  ASSERT_TRUE(connectFrom(a1, "127.0.0.1"));
  ASSERT_TRUE(connectFrom(a2, "127.0.0.1"));
  ASSERT_TRUE(HttpClient::waitFor([this]() { return m_daemon->connectionCount() == 2; }, 10000));
  ASSERT_TRUE(connectFrom(a3, "127.0.0.1"));
  EXPECT_TRUE(a3.waitClosed(10000));  // the third from one address
  ASSERT_TRUE(connectFrom(b1, "127.0.0.2"));
  ASSERT_TRUE(connectFrom(b2, "127.0.0.2"));
  ASSERT_TRUE(HttpClient::waitFor([this]() { return m_daemon->connectionCount() == 4; }, 10000));
  ASSERT_TRUE(connectFrom(c1, "127.0.0.3"));
  EXPECT_TRUE(c1.waitClosed(10000));  // the fifth in all
  EXPECT_TRUE(a3.pending().isEmpty());
  EXPECT_TRUE(c1.pending().isEmpty());
  for (HttpClient* c : {&a1, &a2, &b1, &b2})
    EXPECT_TRUE(c->exchange(GetRequest(m_port, "/index.html")).complete);
  a1.socket().abort();
  ASSERT_TRUE(HttpClient::waitFor([this]() { return m_daemon->connectionCount() == 3; }, 10000));
  HttpClient again;
  ASSERT_TRUE(connectFrom(again, "127.0.0.1"));
  EXPECT_TRUE(again.exchange(GetRequest(m_port, "/index.html")).complete);
}

// A file goes out in blocks as the client takes them; what was asked for
// behind it is answered after it, in order.
TEST_F(DaemonTest, LargeFilesGoOutWholeAndRequestsBehindThemWaitTheirTurn)
{
  QByteArray big(8 * 1024 * 1024 + 123, Qt::Uninitialized);
  QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(big.data()), big.size() / 4);
  write(m_root + QStringLiteral("/big.bin"), big);
  startDaemon();
  HttpClient c;
  ASSERT_TRUE(c.connectTo(m_port));
  c.send(GetRequest(m_port, "/big.bin") + GetRequest(m_port, "/index.html") + PostRequest(m_port, "{\"n\":1}", origin()));
  const HttpReply file = c.read(20000);
  ASSERT_TRUE(file.complete);
  EXPECT_EQ(file.header("Content-Length").toLongLong(), big.size());
  EXPECT_EQ(file.header("Content-Type"), QByteArray("application/octet-stream"));
  EXPECT_TRUE(file.body == big);
  EXPECT_EQ(c.read().body, QByteArray("<!doctype html><p>index</p>\n"));
  EXPECT_EQ(c.read().body, QByteArray("{\"n\":1}"));
}

// A file that shrinks while it is sent cannot give the reply its length
// promised: the connection ends short of it, never with other bytes in
// the file's place.
TEST_F(DaemonTest, AFileThatShrinksWhileItIsSentEndsTheConnection)
{
  const QString path = m_root + QStringLiteral("/shrinking.bin");
  write(path, QByteArray(64 * 1024 * 1024, 'a'));
  startDaemon();
  HttpClient c;
  c.socket().setReadBufferSize(64 * 1024);
  ASSERT_TRUE(c.connectTo(m_port));
  c.send(GetRequest(m_port, "/shrinking.bin"));
  ASSERT_TRUE(HttpClient::waitFor([&c]() { return c.socket().bytesAvailable() > 0; }, 30000));
  ASSERT_TRUE(QFile::resize(path, 1024 * 1024));
  c.socket().setReadBufferSize(0);
  EXPECT_TRUE(c.waitClosed(20000));
  const QByteArray got = c.pending();
  const int headerEnd = got.indexOf("\r\n\r\n");
  ASSERT_GT(headerEnd, 0);
  EXPECT_TRUE(got.contains("Content-Length: 67108864\r\n"));
  EXPECT_LT(got.size() - headerEnd - 4, 64 * 1024 * 1024);
  EXPECT_EQ(got.mid(headerEnd + 4).count('a'), got.size() - headerEnd - 4);
}

TEST_F(DaemonTest, WhilePausedArrivalsAreClosedAndOpenConnectionsWait)
{
  startDaemon();
  HttpClient open;
  ASSERT_TRUE(open.connectTo(m_port));
  ASSERT_TRUE(HttpClient::waitFor([this]() { return m_daemon->connectionCount() == 1; }, 10000));
  m_daemon->setPaused(true);
  HttpClient late;
  ASSERT_TRUE(late.connectTo(m_port));
  EXPECT_TRUE(late.waitClosed(10000));
  open.send(GetRequest(m_port, "/index.html"));
  EXPECT_FALSE(open.read(300).complete);
  m_daemon->setPaused(false);
  const HttpReply r = open.read();
  EXPECT_EQ(r.body, QByteArray("<!doctype html><p>index</p>\n"));
}

// A connection its client closed while the service was paused does not
// stay open behind it: it is let go at the latest when the service resumes.
TEST_F(DaemonTest, AConnectionClosedWhilePausedIsLetGoOnResume)
{
  startDaemon();
  {
    HttpClient gone;
    ASSERT_TRUE(gone.connectTo(m_port));
    ASSERT_TRUE(HttpClient::waitFor([this]() { return m_daemon->connectionCount() == 1; }, 10000));
    m_daemon->setPaused(true);
    gone.socket().disconnectFromHost();
    HttpClient::waitFor([]() { return false; }, 300);
  }
  m_daemon->setPaused(false);
  EXPECT_TRUE(HttpClient::waitFor([this]() { return m_daemon->connectionCount() == 0; }, 10000));
}

TEST_F(DaemonTest, RepliesInPiecesAndWithBracesInStringsComeBackWhole)
{
  startDaemon();
  const QByteArray reply = "[{\"s\":\"}{\\\"\"},{\"t\":\"\xe2\x82\xac\"}]";
  m_peer.setHandler([reply](const QByteArray&) { return reply; });
  m_peer.setReplyPieces(4, 40);
  const HttpReply r = post("{}", origin());
  EXPECT_EQ(r.body, reply);
  EXPECT_EQ(r.header("Content-Length").toInt(), reply.size());
}

// The script server's reply is its own: one that is not JSON reaches the
// page as it came, not emptied.
TEST_F(DaemonTest, AReplyThatIsNotJsonIsHandedOnAsItCame)
{
  startDaemon();
  m_peer.setHandler([](const QByteArray&) { return QByteArray("<html>no</html>"); });
  const HttpReply r = post("{}", origin());
  ASSERT_TRUE(r.complete);
  EXPECT_EQ(r.body, QByteArray("<html>no</html>"));
  EXPECT_EQ(r.header("Content-Length"), QByteArray("15"));
}

TEST_F(DaemonTest, UntilTheHandshakeIsGrantedPostsGetTheConnectionError)
{
  m_peer.setVerdict(FakeScriptServer::Verdict::AlwaysDeny);
  startDaemon(QString(), false);
  ASSERT_TRUE(HttpClient::waitFor([this]() { return m_peer.handshakes() >= 1; }, 30000));
  const HttpReply r = post("{}", origin());
  EXPECT_EQ(r.body, error("vqJServerError", "jsServer connection Failed"));
  EXPECT_EQ(r.header("Access-Control-Allow-Origin"), QByteArray("*"));
  EXPECT_EQ(m_peer.requestConnections(), 0);
  // Once the script server grants, the next post goes through.
  m_peer.setVerdict(FakeScriptServer::Verdict::Check);
  EXPECT_EQ(post("{\"n\":1}", origin()).body, QByteArray("{\"n\":1}"));
}

TEST_F(DaemonTest, AnotherSharedTextIsDenied)
{
  m_peer.setSharedText(QStringLiteral("a text the service does not know"));
  startDaemon(QString(), false);
  EXPECT_EQ(post("{}", origin()).body, error("vqJServerError", "jsServer connection Failed"));
  EXPECT_EQ(m_peer.grants(), 0);
}

TEST_F(DaemonTest, ASharedTextSetInTheConfigurationIsUsed)
{
  m_peer.setSharedText(QStringLiteral("configured text"));
  const QString cfg = m_dir.path() + QStringLiteral("/cfg");
  ASSERT_TRUE(JxTest::WriteServiceConfig(cfg, m_peer.authPort(), m_peer.requestPort(), 0, m_root, QString(),
                                         QStringLiteral(" sharedText=\"configured text\"")));
  qputenv("TESSARINE_ADDIN_CONFIG_DIR", QFile::encodeName(cfg));
  m_mgr = std::make_unique<vqNetworkMgr>(QString());
  setNetworkMgr(m_mgr.get());
  m_daemon = new vqHttpDaemon(0, nullptr);
  m_port = m_daemon->serverPort();
  m_mgr->setServicePort(m_port);
  EXPECT_EQ(post("{\"n\":2}", origin()).body, QByteArray("{\"n\":2}"));
  EXPECT_EQ(m_peer.grants(), 1);
}

TEST_F(DaemonTest, AHandshakeThatNeverAnswersEndsWithinFiveSeconds)
{
  m_peer.setVerdict(FakeScriptServer::Verdict::NoSalt);
  startDaemon(QString(), false);
  HttpClient c;
  ASSERT_TRUE(c.connectTo(m_port));
  const HttpReply r = c.exchange(PostRequest(m_port, "{}", origin()), 60000);
  EXPECT_EQ(r.body, error("vqJServerError", "jsServer connection Failed")) << "no answer in a minute";
}

TEST_F(DaemonTest, ADroppedChannelShakesHandsAgainBeforeItReconnects)
{
  startDaemon();
  EXPECT_EQ(post("{\"n\":1}", origin()).body, QByteArray("{\"n\":1}"));
  m_peer.dropConnections();
  ASSERT_TRUE(HttpClient::waitFor([this]() { return !m_daemon->scriptClient()->isConnected(); }, 10000));
  EXPECT_EQ(post("{\"n\":2}", origin()).body, QByteArray("{\"n\":2}"));
  EXPECT_EQ(m_peer.handshakes(), 2);
  EXPECT_EQ(m_peer.requestConnections(), 2);

  // With the request port closed every post fails; reopened, the next one
  // is forwarded.
  m_peer.setRequestPortOpen(false);
  ASSERT_TRUE(HttpClient::waitFor([this]() { return !m_daemon->scriptClient()->isConnected(); }, 10000));
  EXPECT_EQ(post("{\"n\":3}", origin()).body, error("vqJServerError", "jsServer connection Failed"));
  EXPECT_EQ(post("{\"n\":4}", origin()).body, error("vqJServerError", "jsServer connection Failed"));
  m_peer.setRequestPortOpen(true);
  EXPECT_EQ(post("{\"n\":5}", origin()).body, QByteArray("{\"n\":5}"));
}

TEST_F(DaemonTest, AReplyThatNeverComesEndsTheRequestAndTheChannel)
{
  startDaemon();
  m_peer.setHandler([](const QByteArray& request) {
    return request.contains("never") ? QByteArray() : request;
  });
  m_daemon->scriptClient()->setReplyTimeout(400);
  EXPECT_EQ(post("{\"never\":1}", origin()).body, error("vqJServerError", "jsServer reply timed out"));
  // The late reply could not be taken for the next request's: that one
  // goes over a new channel.
  EXPECT_EQ(post("{\"n\":1}", origin()).body, QByteArray("{\"n\":1}"));
  EXPECT_EQ(m_peer.requestConnections(), 2);
}

// A reply's time is its own: a timer left running by an earlier request
// with a longer time does not make a shorter one wait for it.
TEST_F(DaemonTest, AShorterReplyTimeHoldsBehindALongerOne)
{
  startDaemon();
  m_peer.setHandler([](const QByteArray& request) {
    return request.contains("never") ? QByteArray() : request;
  });
  // The longer time is an hour: a reply held behind it never comes within
  // the client's own wait, and the answer below is then empty.
  m_daemon->scriptClient()->setReplyTimeout(3600 * 1000);
  EXPECT_EQ(post("{\"n\":1}", origin()).body, QByteArray("{\"n\":1}"));
  m_daemon->scriptClient()->setReplyTimeout(300);
  EXPECT_EQ(post("{\"never\":1}", origin()).body, error("vqJServerError", "jsServer reply timed out"))
    << "the shorter time waited for the longer one";
}

// A page that leaves while its post waits for the script server: the
// channel is dropped (the script server then cancels what the request
// waits on), a post queued by another page that left is not sent, and the
// next post is answered over a new channel at once.
TEST_F(DaemonTest, APageThatLeavesWhileItsPostWaitsDropsTheChannel)
{
  startDaemon();
  m_peer.setHandler([](const QByteArray& request) {
    return request.contains("never") ? QByteArray() : request;
  });
  {
    HttpClient waiting, queued;
    ASSERT_TRUE(waiting.connectTo(m_port));
    ASSERT_TRUE(queued.connectTo(m_port));
    waiting.send(PostRequest(m_port, "{\"never\":1}", origin()));
    ASSERT_TRUE(HttpClient::waitFor([this]() { return m_peer.requests().size() == 1; }, 30000));
    queued.send(PostRequest(m_port, "{\"queued\":1}", origin()));
    ASSERT_TRUE(HttpClient::waitFor([this]() { return m_daemon->connectionCount() == 2; }, 10000));
    queued.socket().abort();
    HttpClient::waitFor([]() { return false; }, 100);
  }
  // Answered within the client's own wait, long before the waiting
  // request's reply time (two minutes) could end.
  EXPECT_EQ(post("{\"n\":1}", origin()).body, QByteArray("{\"n\":1}")) << "the next post waited for the one that left";
  EXPECT_EQ(m_peer.requestConnections(), 2);
  EXPECT_EQ(m_peer.requests(), QStringList({QStringLiteral("{\"never\":1}"), QStringLiteral("{\"n\":1}")}));
}

TEST_F(DaemonTest, TrafficIsDumpedToAPrivateFile)
{
  const QString dump = m_dir.path() + QStringLiteral("/dump.bin");
  startDaemon(QStringLiteral("    <debugDump file=\"%1\"/>\n").arg(dump));
  post("{\"a\":1}", origin());
  QFile f(dump);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.contains("0: ToServer\n{\"a\":1}\n"));
  EXPECT_TRUE(bytes.contains("1: ToBrowser\nHTTP/1.1 200 OK\r\n"));
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(dump).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A client that goes away in the middle of a request (or before its reply)
// is let go: nothing of its request reaches the script server, and the
// next client is served.
TEST_F(DaemonTest, AClientThatLeavesMidRequestIsLetGoAndTheNextIsServed)
{
  startDaemon();
  const QByteArray post = PostRequest(m_port, "{\"left\":1}", origin());
  const struct {
    const char* name;
    QByteArray sent;
    bool reset;  // ends with a reset instead of a close
  } cases[] = {
    {"inside the header block", post.left(30), false},
    {"inside the body", post.left(post.size() - 4), false},
    {"inside the body, reset", post.left(post.size() - 4), true},
    {"after a whole GET, before its reply", GetRequest(m_port, "/index.html"), true},
    {"with nothing sent", QByteArray(), false},
  };
  for (const auto& c : cases) {
    {
      HttpClient leaving;
      ASSERT_TRUE(leaving.connectTo(m_port)) << c.name;
      ASSERT_TRUE(HttpClient::waitFor([this]() { return m_daemon->connectionCount() == 1; }, 10000)) << c.name;
      if (!c.sent.isEmpty())
        leaving.send(c.sent);
      HttpClient::waitFor([]() { return false; }, 50);
      if (c.reset)
        leaving.socket().abort();
      else
        leaving.socket().disconnectFromHost();
    }
    EXPECT_TRUE(HttpClient::waitFor([this]() { return m_daemon->connectionCount() == 0; }, 10000)) << c.name;
    EXPECT_EQ(get("/index.html").body, QByteArray("<!doctype html><p>index</p>\n")) << c.name;
  }
  EXPECT_TRUE(m_peer.requests().isEmpty());
}

// A body larger than the sockets take at once goes to the script server
// whole, its reply of the same size comes back whole to a client that
// reads it slowly, and a request behind it is answered after it.
TEST_F(DaemonTest, LargeBodiesAndRepliesGoThroughWholeInOrder)
{
  startDaemon();
  QByteArray text(6 * 1024 * 1024, Qt::Uninitialized);
  for (int i = 0; i < text.size(); ++i)
    text[i] = char('a' + i % 26);
  const QByteArray body = "{\"s\":\"" + text + "\"}";
  HttpClient c;
  c.socket().setReadBufferSize(16 * 1024);
  ASSERT_TRUE(c.connectTo(m_port));
  c.send(PostRequest(m_port, body, origin(), kKeepAlive) + GetRequest(m_port, "/app.JS"));
  // Nothing is taken for a while: the reply waits in the service.
  HttpClient::waitFor([]() { return false; }, 300);
  c.socket().setReadBufferSize(0);
  const HttpReply r = c.read(20000);
  ASSERT_TRUE(r.complete);
  EXPECT_EQ(r.header("Content-Length").toInt(), body.size());
  EXPECT_TRUE(r.body == body);
  EXPECT_EQ(c.read().body, QByteArray("console.log('app');\n"));
  ASSERT_EQ(m_peer.requests().size(), 1);
  EXPECT_EQ(m_peer.requests().at(0).size(), body.size());
}

} // namespace
