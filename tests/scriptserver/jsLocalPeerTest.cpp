// Which accepted connections the script server takes, by the owner the
// kernel gives for the peer: its own user's, not another user's ("nobody",
// started as root), whether that peer is still there or has already gone
// (the kernel's tables show a socket past its close with the owner 0).
#include "JxRunAsUser.h"
#include "jsLocalPeer.h"
#include <QTcpServer>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// In the child: connects to the port; waits for the server to close the
// connection (stay) or closes it at once.
int ConnectAs(quint16 port, bool stay)
{
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
    return 3;
  if (stay) {
    timeval limit{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    char byte;
    if (::recv(fd, &byte, 1, 0) > 0)
      return 4;  // the server sent something
  }
  ::close(fd);
  return 0;
}

TEST(jsLocalPeer, TheUsersOwnConnectionIsTaken)
{
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  QTcpSocket client;
  client.connectToHost(QHostAddress::LocalHost, server.serverPort());
  ASSERT_TRUE(server.waitForNewConnection(5000));
  QTcpSocket* accepted = server.nextPendingConnection();
  ASSERT_TRUE(accepted);
  EXPECT_EQ(jsLocalPeer::admittedUid(*accepted), long(::getuid()));
}

TEST(jsLocalPeer, AnotherUsersConnectionIsNotTakenThereOrGone)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "a connection of another user needs root rights to be made";
  for (bool stay : {true, false}) {
    SCOPED_TRACE(stay ? "the peer is there" : "the peer has gone");
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const quint16 port = server.serverPort();
    int result = -1;
    std::thread child([&] { result = JxTest::RunAsTestUser([port, stay] { return ConnectAs(port, stay); }); });
    if (!stay)
      child.join();  // the peer closed its end before the connection is looked at
    ASSERT_TRUE(server.waitForNewConnection(10000));
    QTcpSocket* accepted = server.nextPendingConnection();
    ASSERT_TRUE(accepted);
    EXPECT_EQ(jsLocalPeer::admittedUid(*accepted), -1);
    accepted->abort();
    if (stay)
      child.join();
    EXPECT_EQ(result, 0);
  }
}

} // namespace
