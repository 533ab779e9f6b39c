#pragma once
// What the benchmarks of the script server share: an add-in link with an
// application object of its own, free loopback ports and the server's
// configuration file naming them, a blocking loopback client, an echo server
// on a thread of its own, and the start of a script's session (the
// handshake, then "getApplication").
#include "JxSharedText.h"
#include "jsApplicationLink.h"
#include "JxBench.h"
#include "vqInterfacePtr.h"
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace JxBenchScript {

class Application : public vqObject
{
public:
  Application() { setVqType(vqApplicationType); }
  explicit Application(Application* other) { setVqType(other->getVqType()); }
};

class Link : public jsApplicationLink
{
public:
  Link() : m_application(new Application) {}
  vqObject* newScriptApplication() override { return new Application(m_application.get()); }

private:
  vqInterfacePtr<Application> m_application;
};

inline int freePort()
{
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// A blocking loopback client.
class Client
{
public:
  explicit Client(int port)
  {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int tries = 0; ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0; ++tries) {
      if (tries > 200)
        throw std::runtime_error("cannot connect");
      ::close(m_fd);
      m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
      ::usleep(10000);
    }
    int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  ~Client() { ::close(m_fd); }
  Client(Client const&) = delete;
  Client& operator=(Client const&) = delete;
  int fd() const { return m_fd; }
  void send(std::string const& bytes)
  {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, 0);
      if (n <= 0)
        throw std::runtime_error("send failed");
      done += size_t(n);
    }
  }
  // Reads exactly count bytes.
  std::string read(size_t count)
  {
    std::string out(count, '\0');
    size_t done = 0;
    while (done < count) {
      const ssize_t n = ::recv(m_fd, &out[done], count - done, 0);
      if (n <= 0)
        throw std::runtime_error("recv failed");
      done += size_t(n);
    }
    return out;
  }
  // The reply null.
  bool readNull()
  {
    while (m_pending.size() < 4)
      m_pending += readSome();
    const bool null = m_pending.compare(0, 4, "null") == 0;
    m_pending.erase(0, 4);
    return null;
  }
  // One reply: a JSON object read up to its closing brace (the replies here
  // hold no strings with braces); what follows it stays for the next.
  std::string readObject()
  {
    for (;;) {
      int depth = 0;
      for (size_t i = 0; i < m_pending.size(); ++i) {
        depth += m_pending[i] == '{' ? 1 : m_pending[i] == '}' ? -1 : 0;
        if (depth == 0 && m_pending[i] == '}') {
          std::string out = m_pending.substr(0, i + 1);
          m_pending.erase(0, i + 1);
          return out;
        }
      }
      m_pending += readSome();
    }
  }
  // One reply of any size: the scan goes on where the last read stopped.
  std::string readLargeObject()
  {
    size_t at = 0;
    int depth = 0;
    for (;;) {
      for (; at < m_pending.size(); ++at) {
        const char c = m_pending[at];
        if (c == '{') {
          ++depth;
        } else if (c == '}' && --depth == 0) {
          std::string out = m_pending.substr(0, at + 1);
          m_pending.erase(0, at + 1);
          return out;
        }
      }
      m_pending += readSome();
    }
  }
  // Reads what one recv gives.
  std::string readSome()
  {
    char buf[65536];
    const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
    if (n <= 0)
      throw std::runtime_error("recv failed");
    return std::string(buf, size_t(n));
  }

private:
  int m_fd = -1;
  std::string m_pending;
};

// Sends every connection's bytes straight back, on an event loop of its own.
class EchoThread : public QThread
{
public:
  explicit EchoThread(int port) : m_port(port) {}
  void run() override
  {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, quint16(m_port));
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
      while (QTcpSocket* s = server.nextPendingConnection())
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->write(s->readAll()); });
    });
    exec();
  }
  int m_port;
};

// A benchmark case of round trips: each iteration sends the request and reads
// as many bytes as the reply has; other bytes fail the case with the text.
inline void roundTrips(benchmark::State& state, Client& client, std::string const& request, std::string const& reply,
                       std::string const& failure)
{
  for (auto _ : state) {
    client.send(request);
    if (client.read(reply.size()) != reply) {
      JxBench::Fail(state, failure);
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

struct Ports
{
  int auth = 0;
  int request = 0;
};

// Two free ports, named to the script server in a configuration file in the
// folder, which becomes the add-ins' configuration folder.
inline Ports configureServer(QTemporaryDir const& config)
{
  qputenv("TESSARINE_ADDIN_CONFIG_DIR", config.path().toLocal8Bit());
  Ports ports;
  ports.auth = freePort();
  ports.request = freePort();
  while (ports.request == ports.auth)
    ports.request = freePort();
  QFile file(config.filePath(QStringLiteral("vqJServerAddin.xml")));
  file.open(QIODevice::WriteOnly);
  file.write(QStringLiteral("<addinmanager><vellmark><webservice><vqJServerAddin port=\"%1\"/>"
                            "<vqJServerAuth port=\"%2\"/></webservice></vellmark></addinmanager>")
                 .arg(ports.request)
                 .arg(ports.auth)
                 .toUtf8());
  file.close();
  return ports;
}

// The handshake on the authentication port with the shared text; false (and
// said) when it is denied.
inline bool shakeHands(int authPort)
{
  Client handshake(authPort);
  const std::string salt = handshake.readSome();
  handshake.send(JxSharedText::Answer(JxSharedText::Default(), QByteArray::fromStdString(salt)).toStdString());
  if (handshake.readSome() != "Granted") {
    std::fprintf(stderr, "the handshake was denied\n");
    return false;
  }
  return true;
}

// The script's application object: its id and depot id as captures 1 and 2;
// no match (and said) when the answer holds none.
inline QRegularExpressionMatch getApplication(Client& script)
{
  script.send("{\"functionName\":\"getApplication\",\"owner\":{\"type\":\"jsScriptManager\"},\"args\":[]}");
  const QString reply = QString::fromStdString(script.readObject());
  QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\"id\":([0-9]+),\"macroId\":([0-9]+)")).match(reply);
  if (!m.hasMatch())
    std::fprintf(stderr, "getApplication answered %s\n", qPrintable(reply));
  return m;
}

} // namespace JxBenchScript
