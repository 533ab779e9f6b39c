#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class vqAuthClient;
class vqDirectNotifier;

// The request channel to the script server: one persistent connection to
// its request port, opened after a granted handshake (each new connection
// shakes hands first), carrying one request at a time. A request's reply is
// one JSON value, complete when its top-level value closes. The channel is
// served on its descriptor: one send of a request, one read of what came.
class vqTcpClient : public QObject {
  Q_OBJECT
public:
  enum Outcome { Replied, ConnectionFailed, ConnectionLost, TimedOut, TooLarge };

  explicit vqTcpClient(QObject* parent = nullptr);
  ~vqTcpClient() override;

  // Whether the channel is connected now.
  bool isConnected() const;
  // Opens the channel when it is not connected: handshake, then connection.
  void validate();
  // Sends a request body unchanged; finished() gives the reply. One request
  // at a time: the caller waits for finished() before the next.
  void exchange(const QByteArray& body);
  bool isBusy() const { return m_busy; }
  // Gives up the request in flight: the channel is dropped (the script
  // server then cancels what the request waits on) and its reply never
  // reported; the next exchange opens a new channel.
  void abandon();
  // Whether a request has been sent and its reply is awaited.
  bool awaitingReply() const { return m_busy && m_sent && m_state == Connected; }
  // Reads what has come on the channel, without waiting: a reply that is
  // already there is reported at once, without a turn of the event loop.
  // True when anything was read (or the channel ended).
  bool readNow() { return readData(); }

  // How long a reply may take; the channel is dropped after it, so that a
  // late reply can never be taken for the next request's.
  void setReplyTimeout(int ms) { m_replyTimeoutMs = ms; }
  static constexpr int kConnectTimeoutMs = 5000;
  static constexpr int kMaxReplyBytes = 64 * 1024 * 1024;

signals:
  void finished(vqTcpClient::Outcome outcome, const QByteArray& reply);
  // The channel was opened (true) or could not be (false).
  void validated(bool connected);

private slots:
  void onGranted(bool granted);
  void onTimeout();

private:
  void onConnected();
  void onDropped();
  bool readData();
  // The socket can take more (or, while connecting, the connection is made
  // or has failed).
  void onWritable();
  void writeData(const QByteArray& data);
  void finish(Outcome outcome, const QByteArray& reply = QByteArray());
  // Lets go of the socket.
  void closeSocket();

  enum State { Unconnected, Handshaking, Connecting, Connected };
  int m_fd = -1;  // non-blocking
  std::unique_ptr<vqDirectNotifier> m_reader;
  std::unique_ptr<vqDirectNotifier> m_writer;  // on only while connecting or bytes wait
  QByteArray m_out;  // from m_outAt on, bytes of the request the system has not taken
  int m_outAt = 0;
  QString host;
  quint16 port;
  QPointer<vqAuthClient> m_auth;
  State m_state = Unconnected;
  bool m_busy = false;
  bool m_sent = false;
  QByteArray m_request;
  QByteArray m_reply;
  QTimer m_timer;  // the connection's time, then the reply's
  QElapsedTimer m_epoch;
  qint64 m_replyDeadline = 0;  // on m_epoch, while a request is sent
  qint64 m_timerDue = 0;  // when m_timer fires, on m_epoch
  int m_replyTimeoutMs = 120000;
};
