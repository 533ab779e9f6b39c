// Which accepted connections the script server takes: those of the
// application's own user (or root), by the owner the kernel's socket tables
// give for the connection's peer end (CJxLoopbackPeer). The lookup is made
// once per connection, as it is accepted, before a byte is read or written.
#ifndef JSLOCALPEER_H
#define JSLOCALPEER_H

class QAbstractSocket;

class jsLocalPeer
{
public:
  // The peer's user id when the connection is taken, -1 when it is not: a
  // peer of another user, or one whose owner cannot be found. A peer that
  // has already closed its end and reads as root is not taken either: the
  // kernel shows a socket past its close with the owner 0, whoever had it.
  static long admittedUid(QAbstractSocket const& socket);
};

#endif
