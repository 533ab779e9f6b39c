#include "CJxLoopbackPeer.h"
#include <QAbstractSocket>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QtEndian>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// An address as the kernel's tables print it: the bytes of the address in
// network order read as host-order 32-bit words, each in eight hexadecimal
// digits ("0100007F" for 127.0.0.1 on this machine), the port in four
// after a colon.
QByteArray wordsText(const Q_IPV6ADDR& a)
{
  QByteArray text;
  for (int w = 0; w < 4; ++w) {
    // Each word is the four bytes in memory order, read as a host-order
    // integer and printed.
    quint32 word = 0;
    std::memcpy(&word, &a.c[4 * w], 4);
    text += QByteArray::number(word, 16).rightJustified(8, '0').toUpper();
  }
  return text;
}

QByteArray portText(quint16 port) { return QByteArray::number(port, 16).rightJustified(4, '0').toUpper(); }

// The forms an address takes in the tables: /proc/net/tcp for IPv4 (a
// mapped IPv6 address included), /proc/net/tcp6 for IPv6 and for IPv4
// sockets of dual-stack listeners.
struct Forms {
  QByteArray v4;   // empty when the address has no IPv4 form
  QByteArray v6;
};

Forms formsOf(const QHostAddress& address)
{
  Forms f;
  bool isV4 = false;
  const quint32 v4 = address.toIPv4Address(&isV4);
  if (isV4) {
    Q_IPV6ADDR mapped = {};
    mapped.c[10] = 0xff;
    mapped.c[11] = 0xff;
    const quint32 network = qToBigEndian(v4);
    std::memcpy(&mapped.c[12], &network, 4);
    f.v6 = wordsText(mapped);
    quint32 memoryOrder = 0;
    std::memcpy(&memoryOrder, &network, 4);
    f.v4 = QByteArray::number(memoryOrder, 16).rightJustified(8, '0').toUpper();
  } else {
    f.v6 = wordsText(address.toIPv6Address());
  }
  return f;
}

// The uid in the table's line whose local and remote columns are the ones
// given; -1 when there is none. A line whose inode is 0 names no socket of
// any process: a connection whose end has been closed (its uid column then
// reads 0 in the time-wait state, as if root owned it); it has no owner.
long search(const char* table, const QByteArray& local, const QByteArray& remote)
{
  if (local.isEmpty() || remote.isEmpty())
    return -1;
  QFile f(QString::fromLatin1(table));
  if (!f.open(QIODevice::ReadOnly))
    return -1;
  const QByteArray all = f.readAll();
  for (const QByteArray& line : all.split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    // sl local rem st tx:rx tr:when retrnsmt uid timeout inode ...
    if (fields.size() < 10)
      continue;
    if (fields.at(1) == local && fields.at(2) == remote && fields.at(9) != "0") {
      bool ok = false;
      const long uid = fields.at(7).toLong(&ok);
      return ok ? uid : -1;
    }
  }
  return -1;
}

} // namespace

long CJxLoopbackPeer::OwnerOf(const QHostAddress& peerAddress, quint16 peerPort, const QHostAddress& localAddress,
                              quint16 localPort)
{
  const Forms peer = formsOf(peerAddress);
  const Forms here = formsOf(localAddress);
  if (!peer.v4.isEmpty() && !here.v4.isEmpty()) {
    const long uid = search("/proc/net/tcp", peer.v4 + ':' + portText(peerPort), here.v4 + ':' + portText(localPort));
    if (uid >= 0)
      return uid;
  }
  return search("/proc/net/tcp6", peer.v6 + ':' + portText(peerPort), here.v6 + ':' + portText(localPort));
}

long CJxLoopbackPeer::PeerUid(const QAbstractSocket& socket)
{
  return OwnerOf(socket.peerAddress(), socket.peerPort(), socket.localAddress(), socket.localPort());
}

namespace {

bool isOwnUid(long uid) { return uid >= 0 && (uid == long(::getuid()) || uid == 0); }

} // namespace

bool CJxLoopbackPeer::IsOwnUser(const QAbstractSocket& socket)
{
  return isOwnUid(PeerUid(socket));
}

bool CJxLoopbackPeer::IsOwnUser(qintptr socketDescriptor)
{
  sockaddr_storage peer{}, local{};
  socklen_t peerSize = sizeof peer, localSize = sizeof local;
  if (::getpeername(int(socketDescriptor), reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0
      || ::getsockname(int(socketDescriptor), reinterpret_cast<sockaddr*>(&local), &localSize) != 0)
    return false;
  const QHostAddress peerAddress(reinterpret_cast<const sockaddr*>(&peer));
  const QHostAddress localAddress(reinterpret_cast<const sockaddr*>(&local));
  auto portOf = [](const sockaddr_storage& a) {
    return a.ss_family == AF_INET6 ? ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port)
                                   : ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
  };
  return isOwnUid(OwnerOf(peerAddress, portOf(peer), localAddress, portOf(local)));
}
