// Requests per second of the trivial request through the local HTTP
// service, as a web page sends it: a trusted page's POST of a call the
// application does not know, answered null, one request after the other
// on one keep-alive connection. The user's path is the service (its own
// program, in the foreground) in front of the real program's script server
// (tessarine, headless, with the script server loaded). Against it, in the
// same run, a bare C HTTP/1.1 echo (bench_http_echo, http_echo.c: epoll,
// keep-alive) that reads the same request bytes and answers with a reply
// carrying them; it is a program of its own, so that both sides cross
// between processes alike. Goal: the user's path at least 0.33 of the
// echo's rate (judged; a miss makes the status non-zero). Beside them, for
// comparison and not judged: the service in front of a bare stand-in of
// the script server in threads of this process (the handshake, then "null"
// for every request), the echo on Qt's event loop, a bare relay on Qt's
// loop that hands each body to the stand-in and its reply back and does
// nothing else, and the bare C road: the echo's program as a relay in
// front of the stand-in (bench_http_echo --relay), four crossings between
// processes a request and no other work, the most the service's road can
// be. All take turns in short slices. Every side checks its replies: the
// services', the relays' and the road's are "null", the echoes carry the
// request's body, none fails.
//
//   bench_httpservice [seconds, default 3] [--one-cpu] [--smoke]
//
// --smoke: the shortest run, 1 s: ten slices, so that one stall of a busy
// machine in a slice of the user's path does not make the whole figure.
//
// --program-only: only the user's path (the service in front of the real
// program), for as long as asked, nothing judged: a steady load to profile.
//
// With --one-cpu every process of the run is kept on one processor: the
// figures are then what the work of each side costs, without the cost of
// waking another processor, which the service's road (four crossings per
// request: browser, service, script server, service, browser) pays twice
// as often as the echo's (two).
#include "JxBenchCheck.h"
#include "JxBenchProgram.h"
#include "JxFakeScriptServer.h"
#include "JxSharedText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <sched.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

int connectTo(quint16 port)
{
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

// Reads one reply (header block and Content-Length bytes); false when the
// connection ends first.
bool readReply(int fd, QByteArray& buffer, QByteArray* body = nullptr)
{
  for (;;) {
    const int end = buffer.indexOf("\r\n\r\n");
    if (end >= 0) {
      const int at = buffer.indexOf("Content-Length: ");
      const int length = at >= 0 && at < end ? atoi(buffer.constData() + at + 16) : 0;
      if (buffer.size() >= end + 4 + length) {
        if (body)
          *body = buffer.mid(end + 4, length);
        buffer.remove(0, end + 4 + length);
        return true;
      }
    }
    char chunk[16384];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0)
      return false;
    buffer.append(chunk, int(n));
  }
}

// One side of the comparison: its keep-alive connection and its count.
struct Side {
  int fd = -1;
  QByteArray buffer;
  QByteArray firstBody;
  long count = 0;
  qint64 nsecs = 0;
  bool failed = false;

  // Sends the request again and again for a slice of time.
  void run(const QByteArray& request, qint64 sliceNsecs)
  {
    QElapsedTimer clock;
    clock.start();
    while (!failed && clock.nsecsElapsed() < sliceNsecs) {
      if (::write(fd, request.constData(), size_t(request.size())) != request.size()
          || !readReply(fd, buffer, count == 0 ? &firstBody : nullptr)) {
        failed = true;
        break;
      }
      ++count;
    }
    nsecs += clock.nsecsElapsed();
  }
  double rate() const { return nsecs > 0 ? count / (nsecs / 1e9) : 0; }
};

// The bare echo: one connection at a time, each request answered with a
// 200 reply carrying the request's own body.
class Echo {
public:
  Echo()
  {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_listen, 4);
    socklen_t len = sizeof addr;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this]() { serve(); });
  }
  ~Echo()
  {
    ::shutdown(m_listen, SHUT_RDWR);
    ::close(m_listen);
    m_thread.join();
  }
  quint16 port() const { return m_port; }

private:
  void serve()
  {
    for (;;) {
      const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0)
        return;
      const int one = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      QByteArray buffer;
      QByteArray body;
      for (;;) {
        // A request is its header block and Content-Length bytes, as a
        // reply is; readReply cuts both.
        if (!readReply(fd, buffer, &body))
          break;
        const QByteArray reply = "HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nContent-Type: text/json; charset=utf-8\r\n"
                                 "Content-Length: "
                                 + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        if (::write(fd, reply.constData(), size_t(reply.size())) != reply.size())
          break;
      }
      ::close(fd);
    }
  }

  int m_listen;
  quint16 m_port;
  std::thread m_thread;
};


// The same echo on Qt's event loop, as the service runs on it: what the
// loop and its sockets cost, without any of the service's own work.
class QtEcho : public QTcpServer {
public:
  QtEcho() { listen(QHostAddress(QHostAddress::LocalHost), 0); }

protected:
  void incomingConnection(qintptr fd) override
  {
    auto* socket = new QTcpSocket(this);
    socket->setSocketDescriptor(fd);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    auto* buffer = new QByteArray;
    connect(socket, &QObject::destroyed, [buffer]() { delete buffer; });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer]() {
      *buffer += socket->readAll();
      const int end = buffer->indexOf("\r\n\r\n");
      if (end < 0)
        return;
      const int at = buffer->indexOf("Content-Length: ");
      const int length = at >= 0 && at < end ? atoi(buffer->constData() + at + 16) : 0;
      if (buffer->size() < end + 4 + length)
        return;
      const QByteArray body = buffer->mid(end + 4, length);
      buffer->remove(0, end + 4 + length);
      socket->write("HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nContent-Type: text/json; charset=utf-8\r\n"
                    "Content-Length: "
                    + QByteArray::number(body.size()) + "\r\n\r\n" + body);
      socket->flush();
    });
  }
};

// A bare relay on Qt's loop: every request's body goes to the script
// server and its reply comes back as the HTTP reply, with no check, no
// parsing beyond the length: the least any service in this place does.
class QtRelay : public QTcpServer {
public:
  explicit QtRelay(quint16 peerPort)
  {
    listen(QHostAddress(QHostAddress::LocalHost), 0);
    m_peer.connectToHost(QHostAddress(QHostAddress::LocalHost), peerPort);
    m_peer.waitForConnected(5000);
    m_peer.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(&m_peer, &QTcpSocket::readyRead, this, [this]() {
      const QByteArray reply = m_peer.readAll();
      if (m_client)
        m_client->write("HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nContent-Type: text/json; charset=utf-8\r\n"
                        "Content-Length: "
                        + QByteArray::number(reply.size()) + "\r\n\r\n" + reply);
      if (m_client)
        m_client->flush();
    });
  }

protected:
  void incomingConnection(qintptr fd) override
  {
    auto* socket = new QTcpSocket(this);
    socket->setSocketDescriptor(fd);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_client = socket;
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() {
      m_buffer += socket->readAll();
      const int end = m_buffer.indexOf("\r\n\r\n");
      if (end < 0)
        return;
      const int at = m_buffer.indexOf("Content-Length: ");
      const int length = at >= 0 && at < end ? atoi(m_buffer.constData() + at + 16) : 0;
      if (m_buffer.size() < end + 4 + length)
        return;
      m_peer.write(m_buffer.mid(end + 4, length));
      m_peer.flush();
      m_buffer.remove(0, end + 4 + length);
    });
  }

private:
  QTcpSocket m_peer;
  QTcpSocket* m_client = nullptr;
  QByteArray m_buffer;
};

// A listening socket on 127.0.0.1 at a port of the system's choice.
int listenLoopback(quint16* port)
{
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(fd, 4);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *port = ntohs(addr.sin_port);
  return fd;
}

// The script server reduced to what the service needs of it: the handshake
// on one port, then on the request port a reply "null" to every request
// (a request ends where its braces balance).
class BarePeer {
public:
  BarePeer()
  {
    m_auth = listenLoopback(&m_authPort);
    m_requests = listenLoopback(&m_requestPort);
    m_authThread = std::thread([this]() {
      for (;;) {
        const int fd = ::accept4(m_auth, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
          return;
        const QByteArray salt = QByteArray::number(qint64(::getpid()));
        ::write(fd, salt.constData(), size_t(salt.size()));
        char answer[16];
        const bool got = ::read(fd, answer, sizeof answer) == 16;
        const bool granted = got && QByteArray(answer, 16) == JxSharedText::Answer(JxSharedText::Default(), salt);
        const char* verdict = granted ? "Granted" : "Denied";
        ::write(fd, verdict, strlen(verdict));
        m_handshakes.push_back(fd);
      }
    });
    m_requestThread = std::thread([this]() {
      for (;;) {
        const int fd = ::accept4(m_requests, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
          return;
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        m_connected = true;
        int depth = 0;
        bool begun = false;
        char chunk[16384];
        for (;;) {
          const ssize_t n = ::read(fd, chunk, sizeof chunk);
          if (n <= 0)
            break;
          for (ssize_t i = 0; i < n; ++i) {
            if (chunk[i] == '{') {
              ++depth;
              begun = true;
            } else if (chunk[i] == '}') {
              --depth;
            }
          }
          if (begun && depth == 0) {
            begun = false;
            ::write(fd, "null", 4);
          }
        }
        ::close(fd);
      }
    });
  }
  ~BarePeer()
  {
    for (int fd : {m_auth, m_requests}) {
      ::shutdown(fd, SHUT_RDWR);
      ::close(fd);
    }
    m_authThread.join();
    m_requestThread.join();
    for (int fd : m_handshakes)
      ::close(fd);
  }
  quint16 authPort() const { return m_authPort; }
  quint16 requestPort() const { return m_requestPort; }
  bool connected() const { return m_connected; }

private:
  int m_auth, m_requests;
  quint16 m_authPort, m_requestPort;
  std::thread m_authThread, m_requestThread;
  std::vector<int> m_handshakes;
  std::atomic<bool> m_connected{false};
};

} // namespace

int main(int argc, char** argv)
{
  if (argc > 1 && std::strcmp(argv[1], "--echo") == 0) {
    // The echo program: prints its port, serves until its input closes.
    Echo echo;
    std::printf("%u\n", unsigned(echo.port()));
    std::fflush(stdout);
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    return 0;
  }
  if (argc > 2 && std::strcmp(argv[1], "--qt-relay") == 0) {
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QtRelay relay(quint16(atoi(argv[2])));
    std::printf("%u\n", unsigned(relay.serverPort()));
    std::fflush(stdout);
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&]() {
      char c;
      if (::read(0, &c, 1) <= 0)
        app.quit();
    });
    return app.exec();
  }
  if (argc > 1 && std::strcmp(argv[1], "--qt-echo") == 0) {
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QtEcho echo;
    std::printf("%u\n", unsigned(echo.serverPort()));
    std::fflush(stdout);
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&]() {
      char c;
      if (::read(0, &c, 1) <= 0)
        app.quit();
    });
    return app.exec();
  }
  QCoreApplication app(argc, argv);
  double seconds = JxBench::TakeSmoke(argc, argv) ? 1.0 : 3.0;
  bool programOnly = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--program-only") == 0) {
      programOnly = true;
    } else if (std::strcmp(argv[i], "--one-cpu") == 0) {
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(sched_getcpu(), &one);
      sched_setaffinity(0, sizeof one, &one);
    } else {
      seconds = std::max(0.2, atof(argv[i]));
    }
  }

  BarePeer peer;
  QTemporaryDir dir;
  const QString run = dir.path() + QStringLiteral("/run");
  QDir().mkpath(run);
  const quint16 port = JxTest::FreePort();
  JxTest::WriteServiceConfig(dir.path() + QStringLiteral("/cfg"), peer.authPort(), peer.requestPort(), port, dir.path());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
  env.insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), dir.path() + QStringLiteral("/cfg"));
  QProcess serviceProcess;
  serviceProcess.setProcessEnvironment(env);
  serviceProcess.start(QStringLiteral(TS_BIN_DIR "/vqHttpApiService"), {QStringLiteral("-e")});
  if (!serviceProcess.waitForStarted(5000)) {
    JxBench::Fail("the service did not start");
    return JxBench::Status();
  }
  QElapsedTimer up;
  up.start();
  while (!peer.connected() && up.elapsed() < 10000)
    QThread::msleep(10);

  const QByteArray body = "{\"functionName\":\"DoesNotExist\",\"owner\":{\"type\":\"vqApplication\",\"macroId\":1,"
                          "\"id\":1},\"args\":[]}";
  const QByteArray origin = "http://localhost:" + QByteArray::number(port);
  QByteArray request = "POST / HTTP/1.1\r\nHost: localhost:" + QByteArray::number(port) + "\r\nOrigin: " + origin
                       + "\r\nConnection: keep-alive\r\nContent-Type: application/json\r\nContent-Length: "
                       + QByteArray::number(body.size()) + "\r\n\r\n" + body;

  // The user's path: a service of its own in front of the real program's
  // script server.
  JxBench::ScriptServerProgram program;
  if (!program.start() || !program.waitUntilListening())
    return JxBench::Status();
  const QString run2 = dir.path() + QStringLiteral("/run2");
  QDir().mkpath(run2);
  const quint16 programPort = JxTest::FreePort();
  JxTest::WriteServiceConfig(dir.path() + QStringLiteral("/cfg2"), quint16(program.authPort()),
                             quint16(program.requestPort()), programPort, dir.path());
  QProcessEnvironment env2 = env;
  env2.insert(QStringLiteral("XDG_RUNTIME_DIR"), run2);
  env2.insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), dir.path() + QStringLiteral("/cfg2"));
  QProcess programService;
  programService.setProcessEnvironment(env2);
  programService.start(QStringLiteral(TS_BIN_DIR "/vqHttpApiService"), {QStringLiteral("-e")});
  if (!programService.waitForStarted(5000)) {
    JxBench::Fail("the service in front of the program did not start");
    return JxBench::Status();
  }
  QByteArray programRequest = request;
  programRequest.replace("localhost:" + QByteArray::number(port), "localhost:" + QByteArray::number(programPort));
  Side program_;
  // Answered once the service has passed the script server's handshake.
  QElapsedTimer ready;
  ready.start();
  while (program_.firstBody != "null") {
    if (ready.elapsed() > 30000) {
      JxBench::Fail("the service in front of the program did not answer null in 30 s");
      return JxBench::Status();
    }
    if (program_.fd < 0)
      program_.fd = connectTo(programPort);
    if (program_.fd >= 0
        && (::write(program_.fd, programRequest.constData(), size_t(programRequest.size())) != programRequest.size()
            || !readReply(program_.fd, program_.buffer, &program_.firstBody))) {
      ::close(program_.fd);
      program_.fd = -1;
    }
    if (program_.firstBody != "null")
      QThread::msleep(50);
  }
  program_.firstBody.clear();
  if (programOnly) {
    program_.run(programRequest, qint64(seconds * 1e9));
    std::printf("through the service to the program's script server: %.0f requests/s\n", program_.rate());
    JxBench::Check(!program_.failed, "through the service to the program: the connection failed");
    return JxBench::Status();
  }

  // The sides take turns in short slices, so that whatever else the
  // machine does weighs on all alike.
  BarePeer relayPeer, roadPeer;
  QProcess echoProcess, qtEchoProcess, relayProcess, roadProcess;
  echoProcess.start(QStringLiteral(TS_BIN_DIR "/bench_http_echo"), QStringList());
  roadProcess.start(QStringLiteral(TS_BIN_DIR "/bench_http_echo"),
                    {QStringLiteral("--relay"), QString::number(roadPeer.requestPort())});
  qtEchoProcess.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--qt-echo")});
  relayProcess.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--qt-relay"), QString::number(relayPeer.requestPort())});
  if (!echoProcess.waitForReadyRead(5000) || !qtEchoProcess.waitForReadyRead(5000)
      || !relayProcess.waitForReadyRead(5000) || !roadProcess.waitForReadyRead(5000)) {
    JxBench::Fail("the echo did not start");
    return JxBench::Status();
  }
  const quint16 echoPort = quint16(echoProcess.readLine().trimmed().toUInt());
  const quint16 qtEchoPort = quint16(qtEchoProcess.readLine().trimmed().toUInt());
  const quint16 relayPort = quint16(relayProcess.readLine().trimmed().toUInt());
  const quint16 roadPort = quint16(roadProcess.readLine().trimmed().toUInt());
  Side service, bare, qtBare, relay, road;
  service.fd = connectTo(port);
  bare.fd = connectTo(echoPort);
  qtBare.fd = connectTo(qtEchoPort);
  relay.fd = connectTo(relayPort);
  road.fd = connectTo(roadPort);
  const qint64 slice = 100 * 1000 * 1000;
  for (qint64 spent = 0; spent < qint64(seconds * 1e9) && !service.failed && !bare.failed; spent += slice) {
    service.run(request, slice / 4);
    bare.run(request, slice / 4);
    qtBare.run(request, slice / 4);
    relay.run(request, slice / 4);
    road.run(request, slice / 4);
    program_.run(programRequest, slice / 4);
  }
  ::close(service.fd);
  ::close(bare.fd);
  serviceProcess.terminate();
  if (!serviceProcess.waitForFinished(3000))
    serviceProcess.kill();
  ::close(relay.fd);
  ::close(road.fd);
  ::close(program_.fd);
  programService.terminate();
  if (!programService.waitForFinished(3000))
    programService.kill();
  for (QProcess* echo : {&echoProcess, &qtEchoProcess, &relayProcess, &roadProcess}) {
    echo->closeWriteChannel();
    if (!echo->waitForFinished(3000))
      echo->kill();
  }
  const QByteArray& serviceReply = service.firstBody;
  const double serviceRate = service.rate();
  const double echoRate = bare.rate();

  std::printf("service reply: %s\n", serviceReply.constData());
  std::printf("through the service: %.0f requests/s\n", serviceRate);
  std::printf("bare HTTP echo:      %.0f requests/s\n", echoRate);
  std::printf("the echo on Qt's loop: %.0f requests/s\n", qtBare.rate());
  std::printf("a bare relay on Qt's loop: %.0f requests/s\n", relay.rate());
  // The road's own bound: four crossings and nothing else, against the
  // echo's two.
  std::printf("the bare C road (a C relay in front of a bare script server): %.0f requests/s, %.3f of the echo (no "
              "goal)\n",
              road.rate(), bare.rate() > 0 ? road.rate() / bare.rate() : 0);
  const double share = echoRate > 0 ? serviceRate / echoRate : 0;
  std::printf("the service in front of a bare stand-in of the script server / echo: %.3f (no goal)\n", share);
  // The user's path against the bare C echo: at least a third of its rate;
  // a brief run's bound (0.02) only catches a path gone wrong.
  const double userShare = echoRate > 0 ? program_.rate() / echoRate : 0;
  const double goal = JxBench::Smoke() ? 0.02 : 0.33;
  std::printf("through the service to the program's script server: %.0f requests/s, the bare C HTTP echo %.0f/s, "
              "ratio %.3f (goal at least %.2f%s) %s\n",
              program_.rate(), echoRate, userShare, goal, JxBench::Smoke() ? ", the brief run's bound" : "",
              userShare >= goal ? "met" : "MISSED");
  JxBench::Check(userShare >= goal, "the service in front of the program is under " + std::to_string(goal)
                                      + " of the bare C HTTP echo's rate");
  const struct {
    const char* name;
    const Side& side;
    QByteArray reply;
  } sides[] = {{"through the service", service, "null"},
               {"bare HTTP echo", bare, body},
               {"the echo on Qt's loop", qtBare, body},
               {"a bare relay on Qt's loop", relay, "null"},
               {"the bare C road", road, "null"},
               {"through the service to the program", program_, "null"}};
  for (const auto& s : sides)
    JxBench::Check(!s.side.failed && s.side.count > 0 && s.side.firstBody == s.reply,
                   std::string(s.name) + ": " + (s.side.failed ? "the connection failed" : "the reply was ")
                     + (s.side.failed ? "" : s.side.firstBody.toStdString()));
  return JxBench::Status();
}
