// The vqHttpApiService program against clients that would drive or starve
// it, with plain sockets on 127.0.0.1 and a stand-in script server: another
// local user's connections, connections that trickle their requests in,
// large files asked for at once, a configuration file others could change.
#include "JxFakeScriptServer.h"
#include "JxHttpClient.h"
#include "JxQtApp.h"
#include "JxServiceRun.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

using JxTest::FakeScriptServer;
using JxTest::ForegroundService;
using JxTest::ServiceEnv;

namespace {

// A plain socket connected from the address to 127.0.0.1:port; -1 when it
// could not be. No Qt: it is used in a child process as well.
int connectFrom(const char* from, quint16 port)
{
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return -1;
  sockaddr_in here = {};
  here.sin_family = AF_INET;
  ::inet_pton(AF_INET, from, &here.sin_addr);
  sockaddr_in to = {};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&here), sizeof here) != 0
      || ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool sendAll(int fd, const char* data, size_t size)
{
  while (size > 0) {
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0)
      return false;
    data += n;
    size -= size_t(n);
  }
  return true;
}

// What became of a request sent on a connection of its own.
enum Outcome { ClosedWithoutReply = 0, Replied = 1, NoAnswer = 2, NotConnected = 3 };

Outcome sendAndWatch(quint16 port, const QByteArray& request, bool closeAtOnce)
{
  const int fd = connectFrom("127.0.0.1", port);
  if (fd < 0)
    return NotConnected;
  const bool sent = sendAll(fd, request.constData(), size_t(request.size()));
  if (closeAtOnce) {
    // Sent and gone before the service has looked at the connection.
    ::close(fd);
    return sent ? ClosedWithoutReply : NotConnected;
  }
  timeval wait = {10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  char byte;
  const ssize_t n = ::recv(fd, &byte, 1, 0);
  const int error = errno;
  ::close(fd);
  if (n > 0)
    return Replied;
  if (n == 0 || error == ECONNRESET)
    return ClosedWithoutReply;
  return NoAnswer;
}

// Whether the service has taken every connection made to its port: none
// waits in its listening socket's queue or half-open. A busy service takes
// a burst of connections more slowly than they come, and one it has not yet
// taken holds no place.
bool allTaken(quint16 port)
{
  QFile table(QStringLiteral("/proc/net/tcp"));
  if (!table.open(QIODevice::ReadOnly))
    return true;
  const QByteArray local = ":" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
  table.readLine();
  while (!table.atEnd()) {
    const QList<QByteArray> f = table.readLine().simplified().split(' ');
    if (f.size() < 5 || !f[1].endsWith(local))
      continue;
    if (f[3] == "03")
      return false;
    if (f[3] == "0A" && f[4].split(':').value(1).toInt(nullptr, 16) != 0)
      return false;
  }
  return true;
}

qint64 msSince(const QElapsedTimer& clock)
{
  return clock.elapsed();
}

class ServiceGuardTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    JxTest::EnsureApp();
    m_root = m_env.dir() + QStringLiteral("/web");
    QDir().mkpath(m_root);
    write(m_root + QStringLiteral("/index.html"), "<!doctype html><title>t</title>\n");
  }

  static void write(const QString& path, const QByteArray& bytes)
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  std::unique_ptr<ForegroundService> startService(const QString& extra = QString())
  {
    m_port = JxTest::FreePort();
    EXPECT_TRUE(
      JxTest::WriteServiceConfig(m_env.configDir(), m_peer.authPort(), m_peer.requestPort(), m_port, m_root, extra));
    auto service = std::make_unique<ForegroundService>(m_env);
    EXPECT_TRUE(JxTest::WaitListening(m_port, 10000));
    return service;
  }

  QByteArray origin() const { return "http://localhost:" + QByteArray::number(m_port); }

  ServiceEnv m_env;
  FakeScriptServer m_peer;
  QString m_root;
  quint16 m_port = 0;
};

// Another local user gets nothing: a trusted page's POST, a GET, and a POST
// sent by a client that leaves at once are closed without a reply, nothing
// reaches the script server and nothing is dumped. The service's own user
// is served as before.
TEST_F(ServiceGuardTest, AnotherUsersConnectionsAreClosedWithoutAReply)
{
  struct passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || !nobody)
    GTEST_SKIP() << "needs root rights to act as another user (\"nobody\")";
  const QString dump = m_env.dir() + QStringLiteral("/dump.bin");
  auto service = startService(QStringLiteral("    <debugDump file=\"%1\"/>\n").arg(dump));
  ASSERT_TRUE(JxTest::HttpClient::waitFor([this]() { return m_peer.requestConnections() == 1; }, 10000));

  const QByteArray body = "{\"functionName\":\"getApplication\",\"owner\":{\"type\":\"jsScriptManager\",\"macroId\":0,"
                          "\"id\":0},\"args\":[]}";
  const QByteArray post = JxTest::PostRequest(m_port, body, origin());
  const struct {
    const char* name;
    QByteArray request;
    bool closeAtOnce;
  } cases[] = {
    {"a trusted POST", post, false},
    {"a GET", JxTest::GetRequest(m_port, "/index.html"), false},
    {"a trusted POST of a client that leaves at once", post, true},
  };
  const pid_t pid = pid_t(service->program().pid());
  for (const auto& c : cases) {
    const quint16 port = m_port;
    // The client that leaves does so before the service accepts: its end
    // is then closed when the service looks it up.
    if (c.closeAtOnce)
      ::kill(pid, SIGSTOP);
    const int outcome = JxTest::RunAsTestUser([&]() { return int(sendAndWatch(port, c.request, c.closeAtOnce)); });
    if (c.closeAtOnce) {
      ::usleep(100 * 1000);
      ::kill(pid, SIGCONT);
    }
    EXPECT_EQ(outcome, int(ClosedWithoutReply)) << c.name;
  }
  // Time for anything that got in to reach the script server.
  QTest::qWait(500);
  EXPECT_TRUE(m_peer.requests().isEmpty()) << qPrintable(m_peer.requests().join(QLatin1Char('\n')));
  EXPECT_FALSE(QFile::exists(dump));

  JxTest::HttpClient own;
  ASSERT_TRUE(own.connectTo(m_port));
  EXPECT_EQ(own.exchange(post).body, QByteArray("{\"id\":1,\"macroId\":7,\"type\":\"vqApplication\"}"));
  EXPECT_EQ(m_peer.requests(), QStringList({QString::fromUtf8(body)}));
  EXPECT_TRUE(QFile::exists(dump));
}

// 64 connections, spread over eight addresses so that they take every
// place the service has, each sending a byte of its request header every
// 0.8 s: the bytes do not keep them, each is closed once its request has
// not arrived whole within the request time (shortened here to 5 s from
// the service's 30 s), and a normal GET, tried again while it is turned
// away, is answered then.
TEST_F(ServiceGuardTest, SlowClientsCannotKeepANormalRequestOut)
{
  const int requestMs = 5000;
  m_env.env().insert(QStringLiteral("TESSARINE_HTTP_REQUEST_TIMEOUT_MS"), QString::number(requestMs));
  auto service = startService();

  struct Slow {
    int fd = -1;
    qint64 firstByte = 0;
    qint64 closedAt = -1;
  };
  std::vector<Slow> slow(64);
  const QByteArray header = "GET /index.html HTTP/1.1\r\nX-Slow: " + QByteArray(100, 'a');
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < int(slow.size()); ++i) {
    const QByteArray from = "127.0.0." + QByteArray::number(1 + i / 8);
    slow[size_t(i)].fd = connectFrom(from.constData(), m_port);
    ASSERT_GE(slow[size_t(i)].fd, 0) << from.constData();
    slow[size_t(i)].firstByte = msSince(clock);
    ASSERT_TRUE(sendAll(slow[size_t(i)].fd, header.constData(), 1));
  }
  // The normal client comes once the service holds all 64 (the guard only
  // ends a hang).
  for (int waited = 0; !allTaken(m_port) && waited < 60000; waited += 20)
    QTest::qWait(20);
  ASSERT_TRUE(allTaken(m_port)) << "the service did not take the 64 connections in a minute";
  // Whether the service has closed the connection (without a reply).
  auto closed = [](int fd) {
    char byte;
    const ssize_t n = ::recv(fd, &byte, 1, MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
  };
  auto allClosed = [&slow]() {
    return std::all_of(slow.begin(), slow.end(), [](const Slow& s) { return s.closedAt >= 0; });
  };
  qint64 answeredAt = -1;
  int turnedAway = 0;
  int sent = 1;
  qint64 nextDrip = 800;
  // The loop's bound only guards against a hang: a slow machine may take
  // its time over the rounds.
  while (msSince(clock) < 120000 && (answeredAt < 0 || !allClosed())) {
    if (msSince(clock) >= nextDrip) {
      for (Slow& s : slow)
        if (s.closedAt < 0 && !sendAll(s.fd, header.constData() + sent % header.size(), 1))
          s.closedAt = msSince(clock);
      ++sent;
      nextDrip += 800;
    }
    for (Slow& s : slow)
      if (s.closedAt < 0 && closed(s.fd))
        s.closedAt = msSince(clock);
    if (answeredAt < 0) {
      // The normal client: one GET on a new connection; turned away, it
      // tries again a little later.
      JxTest::HttpClient normal;
      if (normal.connectTo(m_port)) {
        const JxTest::HttpReply r = normal.exchange(JxTest::GetRequest(m_port, "/index.html"), 200);
        if (r.complete) {
          answeredAt = msSince(clock);
          EXPECT_EQ(r.body, QByteArray("<!doctype html><title>t</title>\n"));
        } else {
          ++turnedAway;
        }
      }
    }
    QTest::qWait(20);
  }
  for (Slow& s : slow)
    ::close(s.fd);
  EXPECT_GT(answeredAt, 0) << "no answer while slow clients hold the service";
  // The places were taken until the request time ran out (the first slow
  // request's time began after the clock's start)...
  EXPECT_GE(answeredAt, requestMs - 1);
  EXPECT_GT(turnedAway, 0);
  // ... and each slow one was closed, its dripping bytes notwithstanding,
  // not before its time ran out (measured from a stamp before its first
  // byte, whole milliseconds on both clocks). That bytes which trickle do
  // not start a request's time again is the daemon's own test.
  const auto inTime = std::count_if(slow.begin(), slow.end(), [](const Slow& s) {
    return s.closedAt >= 0 && s.closedAt - s.firstByte >= requestMs - 1;
  });
  EXPECT_EQ(inTime, long(slow.size()));
}

// Four GETs of a 200 MB file at once: every byte arrives (the same hash)
// and the service stays small, the file going out in blocks.
TEST_F(ServiceGuardTest, FourLargeFilesAtOnceKeepTheServiceSmall)
{
  const qint64 size = 200LL * 1000 * 1000 + 17;
  QCryptographicHash expected(QCryptographicHash::Md5);
  {
    QFile f(m_root + QStringLiteral("/large.bin"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QRandomGenerator random(28);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 left = size; left > 0;) {
      random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
      const int n = int(std::min<qint64>(left, block.size()));
      ASSERT_EQ(f.write(block.constData(), n), n);
      expected.addData(block.constData(), n);
      left -= n;
    }
  }
  auto service = startService();
  const qint64 pid = service->program().pid();

  struct Get {
    int fd = -1;
    QByteArray head;
    qint64 length = -1;
    qint64 received = 0;
    bool done = false;
    QCryptographicHash hash{QCryptographicHash::Md5};
  };
  std::vector<std::unique_ptr<Get>> gets;
  for (int i = 0; i < 4; ++i) {
    auto g = std::make_unique<Get>();
    g->fd = connectFrom("127.0.0.1", m_port);
    ASSERT_GE(g->fd, 0);
    const QByteArray request = JxTest::GetRequest(m_port, "/large.bin");
    ASSERT_TRUE(sendAll(g->fd, request.constData(), size_t(request.size())));
    gets.push_back(std::move(g));
  }
  QElapsedTimer clock;
  clock.start();
  std::vector<char> buffer(256 * 1024);
  int open = 4;
  while (open > 0 && clock.elapsed() < 120000) {
    std::vector<pollfd> fds;
    for (const auto& g : gets)
      fds.push_back({g->fd, short(g->done ? 0 : POLLIN), 0});
    ::poll(fds.data(), fds.size(), 1000);
    for (size_t i = 0; i < gets.size(); ++i) {
      Get& g = *gets[i];
      if (g.done || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
        continue;
      const ssize_t n = ::recv(g.fd, buffer.data(), buffer.size(), 0);
      if (n <= 0) {
        g.done = true;
        --open;
        continue;
      }
      const char* data = buffer.data();
      size_t count = size_t(n);
      if (g.length < 0) {
        g.head.append(data, int(count));
        const int end = g.head.indexOf("\r\n\r\n");
        if (end < 0)
          continue;
        const int at = g.head.indexOf("Content-Length: ");
        g.length = at >= 0 ? g.head.mid(at + 16, g.head.indexOf('\r', at) - at - 16).toLongLong() : 0;
        const QByteArray rest = g.head.mid(end + 4);
        g.hash.addData(rest);
        g.received += rest.size();
      } else {
        g.hash.addData(data, int(count));
        g.received += qint64(count);
      }
      if (g.received >= g.length) {
        g.done = true;
        --open;
      }
    }
  }
  for (const auto& g : gets) {
    EXPECT_TRUE(g->head.startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_EQ(g->length, size);
    EXPECT_EQ(g->received, size);
    EXPECT_EQ(g->hash.result().toHex(), expected.result().toHex());
    ::close(g->fd);
  }
  // The most the service ever held in memory.
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  ASSERT_TRUE(status.open(QIODevice::ReadOnly));
  qint64 peakKb = -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:"))
      peakKb = line.mid(6).trimmed().split(' ').first().toLongLong();
  ASSERT_GT(peakKb, 0);
  EXPECT_LT(peakKb, 100 * 1000) << "the service reached " << peakKb << " kB";
}

} // namespace
