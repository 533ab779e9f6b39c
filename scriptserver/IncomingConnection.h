// One accepted request connection: reads its bytes without ever waiting,
// finds where each message ends (jsMessageScanner) and hands complete
// messages to the request server one at a time. A message that nests too
// deeply is answered with an error and passed over; one that grows past the
// size limit is answered with an error and the connection is closed.
//
// A request's text ends before its first NUL byte: the bytes from the NUL
// to the end of what has come with it are dropped (a message the NUL falls
// in still ends where it would have, and its text, cut, is answered once);
// a NUL between requests takes what came with it and no reply. The
// connection goes on.
//
// A message whose end never comes is handed on as it is, as far as it came,
// once ten waits of six seconds each have passed with nothing arriving (a
// wait is ended, and the next begun, by bytes that come; they don't give
// back the waits passed), so that it is answered all the same. Other
// connections are served meanwhile.
//
// Bytes are taken from the socket only when the buffer holds no complete
// message, and they count against the request server's bound for all
// connections. While the replies the peer has not read pass their bound,
// nothing more is read: a peer that never reads is held back by TCP.
//
// The connection owns its socket and deletes it (later, through the event
// loop) only once no message of it is queued or running: a request that
// waits in a nested event loop never has its socket deleted under it.
#ifndef INCOMINGCONNECTION_H
#define INCOMINGCONNECTION_H

#include "jsMessageScanner.h"
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

class jsRpcServer;
class QTimer;

class IncomingConnection : public QObject
{
  Q_OBJECT
public:
  IncomingConnection(jsRpcServer* server, QTcpSocket* socket, quint64 key);
  ~IncomingConnection() override;

  quint64 key() const { return m_key; }
  QTcpSocket* socket() const { return m_socket; }
  // The bytes of requests this connection holds now.
  qint64 held() const { return m_held; }
  // The error reply for a message that can't be taken.
  static QByteArray errorReply(QString const& message);

public slots:
  void readData();

private slots:
  void socketClosed();

private:
  friend class jsRpcServer;
  // The request server answered this connection's message.
  void replied();
  // Takes the next message: from the buffer first, then from the socket.
  void pump();
  // Scans the buffer: false when it needs more bytes, true when it stopped
  // (a message handed on, the stream ended).
  bool scanBuffered();
  // Appends bytes read, if the bound for all connections lets it.
  bool take(QByteArray const& bytes);
  // Starts waiting for the rest of a message begun, unless a wait runs.
  void awaitRest();
  // A wait passed with nothing arriving.
  void waitPassed();
  // The message's waits are over: ended, or handed on unfinished.
  void endWaits();
  // Counts the buffer as it is now.
  void syncHeld();
  // Whether the peer leaves more replies unread than it may.
  bool repliesPiledUp() const;
  void repliesWritten();
  void send(QByteArray const& bytes);
  // Sends the error, then ends the stream: the error goes out, the writing
  // side is shut and what the peer still sends is dropped for a while.
  void closeWithError(QString const& message);
  void shutdownWriting();
  void finish();

  jsRpcServer* m_server;
  QPointer<QTcpSocket> m_socket;
  QByteArray m_buffer;
  jsMessageScanner m_scanner;
  quint64 m_key;
  bool m_waiting = false;   // a message of this connection is queued or running
  bool m_closed = false;    // the peer has gone
  bool m_skipping = false;  // passing over a message that nests too deeply
  bool m_draining = false;  // after a fatal error: reading and dropping until the peer closes
  bool m_finished = false;
  bool m_paused = false;    // not reading while its replies wait for the peer
  qint64 m_held = 0;        // the buffer's bytes as counted by the server
  QTimer* m_drainTimer = nullptr;
  QTimer* m_waitTimer = nullptr; // one wait for the rest of a message begun
  int m_waitsPassed = 0;         // the message's waits that passed empty
};

#endif
