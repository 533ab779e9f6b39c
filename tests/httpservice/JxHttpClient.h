#pragma once
// A plain HTTP client for tests of the local HTTP service: raw bytes out,
// replies cut by their Content-Length. Its waits let the event loop run, so
// the service may live in the same thread.
#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QMap>
#include <QTcpSocket>
#include <QTest>

namespace JxTest {

struct HttpReply {
  bool complete = false;
  QByteArray statusLine;
  QMap<QByteArray, QByteArray> headers;  // by lower-case name
  QByteArray headerBlock;
  QByteArray body;
  QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
  bool has(const QByteArray& name) const { return headers.contains(name.toLower()); }
};

class HttpClient {
public:
  // Whether the connection was made (the service may have closed it again
  // by the time this returns).
  bool connectTo(quint16 port, int timeoutMs = 5000)
  {
    QObject::connect(&m_socket, &QTcpSocket::connected, [this]() { m_connected = true; });
    QObject::connect(&m_socket, &QAbstractSocket::stateChanged, [this](QAbstractSocket::SocketState state) {
      if (state == QAbstractSocket::UnconnectedState && m_connected && m_closedAt < 0)
        m_closedAt = Now();
    });
    m_socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    return waitFor([this]() { return m_connected; }, timeoutMs);
  }

  void send(const QByteArray& bytes)
  {
    m_socket.write(bytes);
    m_socket.flush();
  }

  // The next whole reply; complete is false when none came in time.
  HttpReply read(int timeoutMs = 10000)
  {
    HttpReply reply;
    waitFor([&]() { return take(&reply); }, timeoutMs);
    return reply;
  }

  HttpReply exchange(const QByteArray& bytes, int timeoutMs = 10000)
  {
    send(bytes);
    return read(timeoutMs);
  }

  // Whether the service closes the connection within the time.
  bool waitClosed(int timeoutMs = 5000)
  {
    return waitFor(
      [this]() {
        m_buffer += m_socket.readAll();
        return m_socket.state() == QAbstractSocket::UnconnectedState;
      },
      timeoutMs);
  }

  // Bytes received and not yet taken as a reply.
  QByteArray pending()
  {
    m_buffer += m_socket.readAll();
    return m_buffer;
  }

  QTcpSocket& socket() { return m_socket; }

  // When the connection was seen to close, on the clock of Now(); -1 while
  // it is open. Taken as the close arrives (within the wait that sees it),
  // so a lower bound on it holds however slow the machine.
  qint64 closedAt() const { return m_closedAt; }

  // Milliseconds on the monotonic clock, whole: a stamp to measure from.
  static qint64 Now()
  {
    QElapsedTimer clock;
    clock.start();
    return clock.msecsSinceReference();
  }

  template <typename F>
  static bool waitFor(F done, int timeoutMs)
  {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
      if (clock.elapsed() > timeoutMs)
        return false;
      QTest::qWait(2);
    }
    return true;
  }

private:
  bool take(HttpReply* reply)
  {
    m_buffer += m_socket.readAll();
    const int end = m_buffer.indexOf("\r\n\r\n");
    if (end < 0)
      return false;
    HttpReply r;
    r.headerBlock = m_buffer.left(end + 4);
    const QList<QByteArray> lines = m_buffer.left(end).split('\n');
    r.statusLine = lines.first().trimmed();
    for (int i = 1; i < lines.size(); ++i) {
      const int colon = lines[i].indexOf(':');
      if (colon > 0)
        r.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
    }
    const int length = r.header("Content-Length").toInt();
    if (m_buffer.size() < end + 4 + length)
      return false;
    r.body = m_buffer.mid(end + 4, length);
    m_buffer.remove(0, end + 4 + length);
    r.complete = true;
    *reply = r;
    return true;
  }

  QTcpSocket m_socket;
  QByteArray m_buffer;
  bool m_connected = false;
  qint64 m_closedAt = -1;
};

// A POST of body with the given origin (none when null) to the service at
// port, in one piece.
inline QByteArray PostRequest(quint16 port, const QByteArray& body, const QByteArray& origin,
                              const QByteArray& extraHeaders = QByteArray())
{
  QByteArray r = "POST / HTTP/1.1\r\nHost: localhost:" + QByteArray::number(port) + "\r\n";
  if (!origin.isNull())
    r += "Origin: " + origin + "\r\n";
  r += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
  r += extraHeaders;
  r += "\r\n" + body;
  return r;
}

inline QByteArray GetRequest(quint16 port, const QByteArray& path, const QByteArray& extraHeaders = QByteArray())
{
  return "GET " + path + " HTTP/1.1\r\nHost: localhost:" + QByteArray::number(port) + "\r\n" + extraHeaders + "\r\n";
}

} // namespace JxTest
