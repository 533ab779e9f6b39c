// The owner of a loopback connection's peer, found in the kernel's socket
// tables: this process's own connections, another user's (run as that user
// where the test has root rights), both address families, and a pair that
// no socket has.
#include <sys/wait.h>
#include <unistd.h>
#include <CJxLoopbackPeer.h>
#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>

namespace {

struct App {
  App()
  {
    static int argc = 1;
    static char name[] = "test_kernel_net";
    static char* argv[] = {name, nullptr};
    app.reset(new QCoreApplication(argc, argv));
  }
  std::unique_ptr<QCoreApplication> app;
};

App& app()
{
  static App a;
  return a;
}

// Accepts one connection on the server and answers its owner as the server
// sees it.
long acceptedOwner(QTcpServer& server, bool* own = nullptr)
{
  if (!server.waitForNewConnection(5000))
    return -2;
  QTcpSocket* accepted = server.nextPendingConnection();
  const long uid = CJxLoopbackPeer::PeerUid(*accepted);
  if (own)
    *own = CJxLoopbackPeer::IsOwnUser(*accepted);
  delete accepted;
  return uid;
}

class LoopbackPeer : public ::testing::TestWithParam<QHostAddress::SpecialAddress> {
protected:
  void SetUp() override
  {
    app();
    if (!server.listen(QHostAddress(GetParam()), 0))
      GTEST_SKIP() << "no loopback address of this family here";
  }
  QTcpServer server;
};

TEST_P(LoopbackPeer, OwnConnectionsAreThisUsers)
{
  QTcpSocket client;
  client.connectToHost(server.serverAddress(), server.serverPort());
  ASSERT_TRUE(client.waitForConnected(5000));
  bool own = false;
  EXPECT_EQ(acceptedOwner(server, &own), long(::getuid()));
  EXPECT_TRUE(own);
}

// A connection made by another user's process is that user's, and is not
// admitted.
TEST_P(LoopbackPeer, AnotherUsersConnectionIsNotAdmitted)
{
  struct passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() != 0 || !nobody)
    GTEST_SKIP() << "needs root rights to act as another user";
  const QHostAddress address = server.serverAddress();
  const quint16 port = server.serverPort();
  const bool v6 = address.protocol() == QAbstractSocket::IPv6Protocol;
  const pid_t child = ::fork();
  if (child == 0) {
    // A plain socket: no Qt in the child of a Qt process.
    if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
      ::_exit(99);
    const int s = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
    int rc = -1;
    if (v6) {
      sockaddr_in6 to = {};
      to.sin6_family = AF_INET6;
      to.sin6_port = htons(port);
      to.sin6_addr = in6addr_loopback;
      rc = ::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to);
    } else {
      sockaddr_in to = {};
      to.sin_family = AF_INET;
      to.sin_port = htons(port);
      to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      rc = ::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    char byte;
    // Stays connected until the server has looked.
    if (rc == 0)
      (void)!::read(s, &byte, 1);
    ::_exit(rc == 0 ? 0 : 98);
  }
  bool own = true;
  EXPECT_EQ(acceptedOwner(server, &own), long(nobody->pw_uid));
  EXPECT_FALSE(own);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A client that connects, sends and closes before the server accepts
// leaves no socket of any process behind (in the time-wait state the
// kernel's table shows its owner as 0): it has no owner and is not
// admitted, whoever it was.
TEST_P(LoopbackPeer, AConnectionClosedBeforeItIsAcceptedHasNoOwner)
{
  const bool v6 = server.serverAddress().protocol() == QAbstractSocket::IPv6Protocol;
  const int s = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
  int rc = -1;
  if (v6) {
    sockaddr_in6 to = {};
    to.sin6_family = AF_INET6;
    to.sin6_port = htons(server.serverPort());
    to.sin6_addr = in6addr_loopback;
    rc = ::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to);
  } else {
    sockaddr_in to = {};
    to.sin_family = AF_INET;
    to.sin_port = htons(server.serverPort());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    rc = ::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  ASSERT_EQ(rc, 0);
  ASSERT_EQ(::write(s, "x", 1), 1);
  ::close(s);
  ::usleep(100 * 1000);  // the close is acknowledged meanwhile
  bool own = true;
  EXPECT_EQ(acceptedOwner(server, &own), -1);
  EXPECT_FALSE(own);
}

INSTANTIATE_TEST_SUITE_P(Families, LoopbackPeer,
                         ::testing::Values(QHostAddress::LocalHost, QHostAddress::LocalHostIPv6),
                         [](const ::testing::TestParamInfo<QHostAddress::SpecialAddress>& info) {
                           return std::string(info.param == QHostAddress::LocalHost ? "IPv4" : "IPv6");
                         });

TEST(LoopbackPeerLookup, APairNoSocketHasHasNoOwner)
{
  EXPECT_EQ(CJxLoopbackPeer::OwnerOf(QHostAddress::LocalHost, 1, QHostAddress::LocalHost, 2), -1);
  EXPECT_EQ(CJxLoopbackPeer::OwnerOf(QHostAddress::LocalHostIPv6, 1, QHostAddress::LocalHostIPv6, 2), -1);
}

} // namespace
