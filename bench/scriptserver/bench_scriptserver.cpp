// The script server's own cost per request: a trivial request (a function
// the application lacks, answered with the "no such function" error) over
// one kept-open loopback
// connection, against an echo server on the same kind of event loop that
// sends the request's bytes straight back. Both servers run on a thread of
// their own; the client is a plain blocking socket.
#include "JxBench.h"
#include "JxSharedText.h"
#include "jsApplicationLink.h"
#include "myApplication.h"
#include "vqInterfacePtr.h"
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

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

int freePort()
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
  // Reads what one recv gives.
  std::string readSome()
  {
    char buf[4096];
    const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
    if (n <= 0)
      throw std::runtime_error("recv failed");
    return std::string(buf, size_t(n));
  }

private:
  int m_fd = -1;
};

// The script server on a thread of its own, as on the application's GUI thread.
class ServerThread : public QThread
{
public:
  ServerThread(int auth, int request) : m_auth(auth), m_request(request) {}
  void run() override
  {
    jsConnectAddin(new Link, jsAddinOptions());
    exec();
    jsDisconnectAddin();
  }
  int m_auth;
  int m_request;
};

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

std::string g_request;
std::string g_reply;
Client* g_script = nullptr;
Client* g_echo = nullptr;

void BM_ScriptServerTrivialRequest(benchmark::State& state)
{
  for (auto _ : state) {
    g_script->send(g_request);
    if (g_script->read(g_reply.size()) != g_reply) {
      JxBench::Fail(state, "BM_ScriptServerTrivialRequest: the reply is not the server's error for a missing function");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScriptServerTrivialRequest)->UseRealTime();

void BM_LoopbackEchoOfTheSameBytes(benchmark::State& state)
{
  for (auto _ : state) {
    g_echo->send(g_request);
    if (g_echo->read(g_request.size()) != g_request) {
      JxBench::Fail(state, "BM_LoopbackEchoOfTheSameBytes: the echo is not the request");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoopbackEchoOfTheSameBytes)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  QTemporaryDir config;
  qputenv("TESSARINE_ADDIN_CONFIG_DIR", config.path().toLocal8Bit());
  const int auth = freePort();
  int request = freePort();
  while (request == auth)
    request = freePort();
  QFile file(config.filePath(QStringLiteral("vqJServerAddin.xml")));
  file.open(QIODevice::WriteOnly);
  file.write(QStringLiteral("<addinmanager><vellmark><webservice><vqJServerAddin port=\"%1\"/>"
                            "<vqJServerAuth port=\"%2\"/></webservice></vellmark></addinmanager>")
                 .arg(request)
                 .arg(auth)
                 .toUtf8());
  file.close();

  ServerThread server(auth, request);
  server.start();
  const int echoPort = freePort();
  EchoThread echo(echoPort);
  echo.start();

  Client handshake(auth);
  const std::string salt = handshake.readSome();
  handshake.send(JxSharedText::Answer(JxSharedText::Default(), QByteArray::fromStdString(salt)).toStdString());
  if (handshake.readSome() != "Granted") {
    fprintf(stderr, "the handshake was denied\n");
    return 1;
  }
  Client script(request);
  script.send("{\"functionName\":\"getApplication\",\"owner\":{\"type\":\"jsScriptManager\"},\"args\":[]}");
  const QString reply = QString::fromStdString(script.readSome());
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("\"id\":([0-9]+),\"macroId\":([0-9]+)")).match(reply);
  if (!m.hasMatch()) {
    fprintf(stderr, "getApplication answered %s\n", qPrintable(reply));
    return 1;
  }
  g_request = QStringLiteral("{\"functionName\":\"NoSuchFunction\",\"owner\":{\"id\":%1,\"macroId\":%2,"
                             "\"type\":\"vqApplication\"},\"args\":[]}")
                  .arg(m.captured(1), m.captured(2))
                  .toStdString();
  g_reply = "{\"message\":\"vqApplication.NoSuchFunction: no such function\",\"name\":\"vqJServerError\"}";
  script.send(g_request);
  const std::string first = script.read(g_reply.size());
  if (first != g_reply) {
    fprintf(stderr, "the trivial request answered %s\n", first.c_str());
    return 1;
  }
  Client echoClient(echoPort);
  g_script = &script;
  g_echo = &echoClient;

  // The two alternate, so that the load of the machine falls on both alike;
  // five repetitions of a second each, unless the flags say otherwise.
  if (!JxBench::Initialize(&argc, argv,
                           {"--benchmark_min_time=1", "--benchmark_repetitions=5",
                            "--benchmark_enable_random_interleaving=true", "--benchmark_report_aggregates_only=true"}))
    return 1;
  const int status = JxBench::Run();

  g_script = nullptr;
  g_echo = nullptr;
  server.quit();
  echo.quit();
  server.wait();
  echo.wait();
  // A run whose replies were wrong measured nothing: it fails.
  return status;
}
