#include "jsLocalPeer.h"
#include "CJxLoopbackPeer.h"
#include <QAbstractSocket>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Whether the peer has ended its side of the connection already (our end
// has its FIN): its socket may be one the kernel no longer names an owner of.
bool peerHasClosed(QAbstractSocket const& socket)
{
  const qintptr fd = socket.socketDescriptor();
  if (fd < 0)
    return true;
  struct tcp_info info = {};
  socklen_t size = sizeof info;
  if (::getsockopt(int(fd), IPPROTO_TCP, TCP_INFO, &info, &size) != 0)
    return true;
  return info.tcpi_state != TCP_ESTABLISHED;
}
} // namespace

long jsLocalPeer::admittedUid(QAbstractSocket const& socket)
{
  // One lookup in the tables, with the rule of CJxLoopbackPeer::IsOwnUser.
  const long uid = CJxLoopbackPeer::PeerUid(socket);
  if (uid < 0 || (uid != long(::getuid()) && uid != 0))
    return -1;
  // Looked up before the state is asked: a peer that closed before the
  // lookup has its FIN here by now.
  if (uid == 0 && peerHasClosed(socket))
    return -1;
  return uid;
}
