#pragma once
// Which local user a loopback TCP connection comes from. The servers of the
// application (the script server, the local HTTP service) take requests
// from the application's own user only: the peer end of every connection
// they accept is looked up in the kernel's socket tables (/proc/net/tcp and
// tcp6), where the socket whose local address pair is the connection's
// peer pair names its owner.
#include "JxKernelExport.h"
#include <QHostAddress>

class QAbstractSocket;

class JXKERNEL_API CJxLoopbackPeer {
public:
  // The owner of the socket at (peer address, peer port) that is connected
  // to (local address, local port); -1 when no such socket is found.
  static long OwnerOf(const QHostAddress& peerAddress, quint16 peerPort, const QHostAddress& localAddress,
                      quint16 localPort);
  // The owner of the connection's peer end; -1 when it cannot be found.
  static long PeerUid(const QAbstractSocket& socket);
  // Whether the connection comes from this process's user or from root. A
  // peer whose owner cannot be found is not admitted.
  static bool IsOwnUser(const QAbstractSocket& socket);
  // The same for a connected socket's descriptor.
  static bool IsOwnUser(qintptr socketDescriptor);
};
