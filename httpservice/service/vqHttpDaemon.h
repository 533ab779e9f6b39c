#pragma once
#include "vqHttpRequest.h"
#include "vqTcpClient.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include <algorithm>
#include <deque>

class vqHttpConnection;

// The local HTTP server: listens on 127.0.0.1, answers GET requests with
// files of the web folders and hands every other request to the POST
// handling, which forwards trusted pages' JSON bodies to the script server
// over the one request channel and returns its replies. Requests of one
// connection are answered in order; a POST waiting for the script server
// holds up only its own connection, and forwarded requests take their turn
// on the channel. Only connections of the service's own user (or root) are
// served: every other one is closed before a byte of it is read. Browser
// connections are served on their descriptors: one read of what arrived,
// one send of a whole reply, the rest kept until the socket takes it.
class vqHttpDaemon : public QTcpServer {
  Q_OBJECT
public:
  vqHttpDaemon(quint16 port, QObject* parent);
  ~vqHttpDaemon() override;

  bool paused() const { return m_paused; }
  void setPaused(bool paused);

  vqTcpClient* scriptClient() const { return m_scriptClient; }
  int connectionCount() const { return m_connections.size(); }

  // Limits, with the defaults of the service. A connection silent for the
  // idle time (before a request or while a file it is sent does not move)
  // is closed; a request must have arrived whole (its header block and its
  // body) within the request time of its first byte, however its bytes
  // trickle in.
  void setIdleTimeout(int ms) { m_idleTimeoutMs = ms; }
  void setRequestTimeout(int ms) { m_requestTimeoutMs = ms; }
  void setMaxConnections(int count) { m_maxConnections = count; }
  void setMaxConnectionsPerPeer(int count) { m_maxPerPeer = count; }
  void setLimits(const vqHttpRequest::Limits& limits) { m_limits = limits; }

  static constexpr int kIdleTimeoutMs = 30000;
  static constexpr int kRequestTimeoutMs = 30000;
  static constexpr int kMaxConnections = 64;
  static constexpr int kMaxConnectionsPerPeer = 8;
  // Files go out in blocks of this size, the next when the socket has
  // less than one block left to send.
  static constexpr int kSendBlockBytes = 64 * 1024;
  // At most this many blocks of a file go in one turn of the event loop.
  static constexpr int kBlocksPerTurn = 4;
  // At most this many reads are chased before other sockets have their turn.
  static constexpr int kChaseTurns = 8;
  // How long a turn waits for what it chases, in nanoseconds.
  static constexpr qint64 kChaseWaitNs = 30000;

protected:
  void incomingConnection(qintptr socketDescriptor) override;

private slots:
  void onScriptReply(vqTcpClient::Outcome outcome, const QByteArray& reply);
  void onClock();

private:
  struct Reply {
    bool keepAlive = true;
    bool allowPost = false;
    const QString* allowHeaders = nullptr;
  };
  struct Forward {
    QPointer<vqHttpConnection> connection;
    QByteArray body;
    Reply reply;
  };

  // Arrivals on a browser connection: what came is read and served, then
  // what follows at once is chased.
  void readFrom(vqHttpConnection* connection);
  // One read of what has arrived, served; false when nothing was there or
  // the connection ended.
  bool readNow(vqHttpConnection* connection);
  // A page's next request and the script server's reply most often come
  // right behind what was just sent: a few turns read them at once, without
  // a turn of the event loop first. Each turn tries again, giving the
  // processor to whatever waits for it in between, for a short while, as
  // long as that wait has lately been short; it stops as soon as nothing
  // comes.
  void chase(vqHttpConnection* connection);
  // One turn of chasing; false when nothing came.
  bool chaseOnce();
  // The socket can take more: what waits goes, then the next blocks of a
  // file, or the end of a closing connection's sending.
  void onWritable(vqHttpConnection* connection);
  // Hands the pieces to the system at once, as far as it takes them; the
  // rest waits for the socket to take more. False when the connection has
  // ended (the send failed).
  bool sendNow(vqHttpConnection* connection, const char* first, int firstSize, const char* second = nullptr,
               int secondSize = 0);
  // Stops sending on a closing connection once nothing waits to be sent.
  void shutDownWhenSent(vqHttpConnection* connection);
  // Forgets a connection that has ended, and closes it.
  void dropClient(vqHttpConnection* connection);
  void processRequests(vqHttpConnection* connection);
  bool hostIsTrusted(const vqHttpRequest& request) const;
  void processGet(vqHttpConnection* connection, const vqHttpRequest& request);
  void processPost(vqHttpConnection* connection, const vqHttpRequest& request);
  void writeClient(vqHttpConnection* connection, const QByteArray& data, const Reply& reply);
  void writeClientError(vqHttpConnection* connection, const QString& errType, const QString& errStr,
                        const Reply& reply);
  void finishReply(vqHttpConnection* connection, bool keepAlive);
  // Hands the socket the next blocks of the file being sent; true when
  // the whole file has been handed over.
  bool sendFileBlocks(vqHttpConnection* connection);
  void updateClock(vqHttpConnection* connection);
  // Sets the connection's clock to run out in ms.
  void startClock(vqHttpConnection* connection, int ms);
  int connectionsFrom(const QHostAddress& peer) const;
  void pumpForwards();
  void log(const QString& message);

  bool m_paused = false;
  vqTcpClient* m_scriptClient;
  QList<vqHttpConnection*> m_connections;
  std::deque<Forward> m_forwards;
  Forward m_inFlight;
  bool m_forwarding = false;
  bool m_chasing = false;
  vqHttpConnection* m_chased = nullptr;  // while chasing: the connection last answered
  // Arrivals not waited for after a wait that ran out: the next few (twice
  // as many after each further one, up to most).
  template <int most>
  struct WaitBackoff {
    int skip = 0;  // arrivals still not waited for
    int backoff = 0;  // how many the last wait that ran out set
    void hit() { skip = backoff = 0; }
    void missed()
    {
      backoff = std::min(std::max(1, 2 * backoff), most);
      skip = backoff;
    }
  };
  // How chasing waits for one kind of arrival (the script server's reply,
  // a page's next request): one that comes soon enough waits again at once.
  using ChaseWait = WaitBackoff<64>;
  ChaseWait m_replyWait;
  ChaseWait m_requestWait;
  // Chasing on a shared processor: after a yield that others held for
  // longer than kSharedYieldNs, no arrival of either kind is waited for
  // (up to 4096); each wait whose yields come back at once halves that.
  static constexpr qint64 kSharedYieldNs = 500000;
  WaitBackoff<4096> m_shared;
  qint64 m_sentAt = -1;  // when the request in flight was sent, on m_epoch in ns
  int m_idleTimeoutMs = kIdleTimeoutMs;
  int m_requestTimeoutMs = kRequestTimeoutMs;
  int m_maxConnections = kMaxConnections;
  int m_maxPerPeer = kMaxConnectionsPerPeer;
  QByteArray m_block;  // the block of a file on its way to a socket
  QByteArray m_head;  // the header block of the reply being written
  // The connections' clocks: one timer, due at the earliest deadline it
  // has been told of (a deadline can only have moved later since).
  QElapsedTimer m_epoch;
  QTimer m_clock;
  qint64 m_clockDue = -1;
  vqHttpRequest::Limits m_limits;
};

// A text as it stands inside a JSON string: quotes, backslashes and
// control characters escaped.
QString vqJsonEscape(const QString& text);
