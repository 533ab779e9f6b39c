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
  // peer of another user, or one whose owner cannot be found (among them a
  // peer that has already closed its end: its socket is no process's).
  static long admittedUid(QAbstractSocket const& socket);
};

#endif
