// The script server's own cost per request: a trivial request (a function
// the application lacks, answered with the "no such function" error) over
// one kept-open loopback
// connection, against an echo server on the same kind of event loop that
// sends the request's bytes straight back. Both servers run on a thread of
// their own; the client is a plain blocking socket.
//
// Then, in paired rounds (median of five; each goal judged, a brief run's
// ten times looser):
// - a request answered with 100,000 and 200,000 objects, the way
//   GetEntities answers (the objects' type ids as a list of whole numbers
//   and the objects themselves, each stored in the script's depot), against
//   a bare server on the same kind of event loop that answers the same
//   request with the reply bytes the script server sent: at least 0.1 of its
//   rate, and 200,000 within 2.2 times 100,000;
// - a request of 100,000 numbers read by the server's JSON reader (from its
//   UTF-8 bytes, as a request comes), against QJsonDocument::fromJson of the
//   same bytes: within 3 times;
// - the add-in's end with 1,000,000 objects still held: under 0.5 s, beside
//   deleting as many bare objects.
// Then the real program over a drawing of 100,000 entities (DrawingCases.cpp):
// GetEntities against the bare C echo of its reply, at least 0.2 of its rate,
// with the script releasing everything before each call and with the script
// keeping every reference it was handed (100,000 and 1,000,000 held), the
// call with 1,000,000 held within 1.25 times the call with none; a held
// reference at most 150 bytes, with up to 600,000 and from 1,000,000 to
// 2,000,000 held.
#include "DrawingCases.h"
#include "JxBench.h"
#include "JxBenchScriptLink.h"
#include "JxSharedText.h"
#include "jsApplicationLink.h"
#include "jsCommand.h"
#include "jsMethodWrappers.h"
#include "jsResult.h"
#include "myApplication.h"
#include "vqInterfacePtr.h"
#include "vqJasonParser.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <algorithm>
#include <atomic>
#include <memory>
#include <unistd.h>
#include <vector>
#include <vqLongArray.h>
#include <vqObjectPtrArray.h>

namespace {

using namespace JxBenchScript;

// An object a reply hands out, as a client wrapper of a line would be.
class Entity : public vqObject
{
public:
  Entity() { setVqType(vqLineType); }
};

// What GetEntities does with the client layer's answer: the count asked
// for of new objects and their type ids, as two outputs.
QVariant makeEntities(jsCommand& command, vqObject*)
{
  long count = 0;
  if (!command.getArgumentLong(0, QStringLiteral("Count"), count))
    return command.getArgumentError();
  vqLongArray types;
  vqObjectPtrArray entities;
  for (long i = 0; i < count; ++i) {
    types.add(long(vqLineType));
    entities.add(new Entity);
  }
  jsResult reply(command, 1);
  reply.addArgumentOut(QStringLiteral("EntityTypeLongArray"), types);
  reply.addArgumentOut(QStringLiteral("EntitiesArray"), entities);
  return reply;
}

// The script server on a thread of its own, as on the application's GUI thread.
class ServerThread : public QThread
{
public:
  ServerThread(int auth, int request) : m_auth(auth), m_request(request) {}
  void run() override
  {
    jsMethodWrappers::add(vqApplicationType, QStringLiteral("MakeEntities"), &makeEntities);
    jsConnectAddin(new Link, jsAddinOptions());
    exec();
    QElapsedTimer clock;
    clock.start();
    jsDisconnectAddin();
    m_disconnectSeconds = double(clock.nsecsElapsed()) * 1e-9;
  }
  int m_auth;
  int m_request;
  std::atomic<double> m_disconnectSeconds{0};
};

// Answers every message of a connection with the reply bytes it was given;
// a message is what one request's bytes are, however they arrive.
class ReplyThread : public QThread
{
public:
  ReplyThread(int port, std::string request) : m_port(port), m_request(std::move(request)) {}
  void setReply(std::string const& reply) { m_reply = QByteArray::fromStdString(reply); }
  void run() override
  {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, quint16(m_port));
    const int size = int(m_request.size());
    QObject::connect(&server, &QTcpServer::newConnection, [&server, this, size] {
      while (QTcpSocket* s = server.nextPendingConnection()) {
        auto pending = std::make_shared<int>(0);
        QObject::connect(s, &QTcpSocket::readyRead, s, [s, this, size, pending] {
          *pending += int(s->readAll().size());
          for (; *pending >= size; *pending -= size)
            s->write(m_reply);
        });
      }
    });
    exec();
  }
  int m_port;
  std::string m_request;
  QByteArray m_reply;
};

// Reads one JSON object or array from the client: up to where its outer
// bracket closes (the replies here hold no bracket in a string).
std::string readMessage(int fd)
{
  std::string out;
  long depth = 0;
  bool started = false;
  std::vector<char> buf(1 << 18);
  for (;;) {
    const ssize_t n = ::recv(fd, buf.data(), buf.size(), 0);
    if (n <= 0)
      throw std::runtime_error("recv failed");
    for (ssize_t i = 0; i < n; ++i) {
      const char c = buf[size_t(i)];
      if (c == '{' || c == '[') {
        ++depth;
        started = true;
      } else if (c == '}' || c == ']') {
        --depth;
      }
    }
    out.append(buf.data(), size_t(n));
    if (started && depth == 0)
      return out;
  }
}

double seconds(QElapsedTimer const& clock)
{
  return double(clock.nsecsElapsed()) * 1e-9;
}

// How often "id" appears: the objects of a reply.
long countIds(std::string const& reply)
{
  long count = 0;
  for (size_t at = reply.find("\"id\":"); at != std::string::npos; at = reply.find("\"id\":", at + 5))
    ++count;
  return count;
}

std::string g_request;
std::string g_reply;
Client* g_script = nullptr;
Client* g_echo = nullptr;

void BM_ScriptServerTrivialRequest(benchmark::State& state)
{
  roundTrips(state, *g_script, g_request, g_reply,
             "BM_ScriptServerTrivialRequest: the reply is not the server's error for a missing function");
}
BENCHMARK(BM_ScriptServerTrivialRequest)->UseRealTime();

void BM_LoopbackEchoOfTheSameBytes(benchmark::State& state)
{
  roundTrips(state, *g_echo, g_request, g_request, "BM_LoopbackEchoOfTheSameBytes: the echo is not the request");
}
BENCHMARK(BM_LoopbackEchoOfTheSameBytes)->UseRealTime();


// ---- Large replies and requests, in paired rounds ----

struct Owner
{
  int id = 0;
  int macroId = 0;
};

// Opens a depot: the application's reference.
Owner openApplication(Client& client)
{
  client.send("{\"functionName\":\"getApplication\",\"owner\":{\"type\":\"jsScriptManager\"},\"args\":[]}");
  const QString reply = QString::fromStdString(readMessage(client.fd()));
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("\"id\":([0-9]+),\"macroId\":([0-9]+)")).match(reply);
  Owner o;
  if (m.hasMatch()) {
    o.id = m.captured(1).toInt();
    o.macroId = m.captured(2).toInt();
  }
  return o;
}

std::string ownerText(Owner const& o)
{
  return "\"owner\":{\"id\":" + std::to_string(o.id) + ",\"macroId\":" + std::to_string(o.macroId)
         + ",\"type\":\"vqApplication\"}";
}

// Deletes the depot with its objects; the reply is null.
bool releaseAll(Client& client, Owner const& o)
{
  client.send("{\"functionName\":\"releaseAll\"," + ownerText(o) + ",\"args\":[]}");
  return client.read(4) == "null";
}

std::string entitiesRequest(Owner const& o, long count)
{
  return "{\"functionName\":\"MakeEntities\"," + ownerText(o) + ",\"args\":[" + std::to_string(count) + "]}";
}

bool entitiesReplyHolds(std::string const& reply, long count)
{
  const std::string head = "{\"EntitiesArray\":[{\"id\":";
  return reply.size() > head.size() + 2 && reply.compare(0, head.size(), head) == 0 && countIds(reply) == count
         && reply.find("],\"EntityTypeLongArray\":[") != std::string::npos
         && reply.compare(reply.size() - 2, 2, "]}") == 0;
}

// Calls of the script server for count objects: seconds a call; each call's
// depot is released afterwards, untimed. reply is the last reply. A first
// call, untimed, brings the memory of that size in (a size's first call
// after a smaller one pays for it alone).
double scriptCalls(Client& client, long count, int calls, std::string* reply)
{
  double total = 0;
  for (int c = -1; c < calls; ++c) {
    const Owner o = openApplication(client);
    if (!JxBench::Check(o.id > 0, "MakeEntities: getApplication gave no application"))
      return -1;
    const std::string request = entitiesRequest(o, count);
    QElapsedTimer clock;
    clock.start();
    client.send(request);
    *reply = readMessage(client.fd());
    if (c >= 0)
      total += seconds(clock);
    if (!JxBench::Check(entitiesReplyHolds(*reply, count),
                        "MakeEntities: the reply is not " + std::to_string(count) + " object references"))
      return -1;
    if (!JxBench::Check(releaseAll(client, o), "MakeEntities: releaseAll did not answer null"))
      return -1;
  }
  return total / calls;
}

// The bare server answering the same request with the same bytes; its
// first call untimed as well.
double bareCalls(int port, std::string const& request, std::string const& reply, int calls)
{
  ReplyThread bare(port, request);
  bare.setReply(reply);
  bare.start();
  double total = 0;
  {
    Client client(port);
    for (int c = -1; c < calls; ++c) {
      QElapsedTimer clock;
      clock.start();
      client.send(request);
      const std::string got = readMessage(client.fd());
      if (c >= 0)
        total += seconds(clock);
      if (!JxBench::Check(got == reply, "the bare server's reply is not the bytes it was given"))
        break;
    }
  }
  bare.quit();
  bare.wait();
  return total / calls;
}

std::string numbersRequest(int count)
{
  std::string text = "{\"functionName\":\"SetValues\",\"owner\":{\"id\":1,\"macroId\":1,\"type\":\"vqApplication\"},"
                     "\"args\":[[";
  for (int i = 0; i < count; ++i) {
    if (i)
      text += ',';
    text += std::to_string(1000 + i % 9000) + '.' + std::to_string(10 + i % 90);
  }
  return text + "]]}";
}

// Seconds a read of the request by the server's reader (from its UTF-8
// bytes, as a request comes) and by QJsonDocument::fromJson.
double readNumbers(QByteArray const& bytes, int count, int reads)
{
  QElapsedTimer clock;
  clock.start();
  for (int r = 0; r < reads; ++r) {
    bool ok = false;
    const QVariant v = vqJasonParser::parse(QString::fromUtf8(bytes), &ok);
    const QVariantList args = v.toMap().value(QStringLiteral("args")).toList();
    if (!JxBench::Check(ok && args.size() == 1 && args.at(0).toList().size() == count,
                        "the server's reader did not give the request's numbers"))
      return -1;
  }
  return seconds(clock) / reads;
}

double readNumbersBare(QByteArray const& bytes, int count, int reads)
{
  QElapsedTimer clock;
  clock.start();
  for (int r = 0; r < reads; ++r) {
    const QJsonDocument d = QJsonDocument::fromJson(bytes);
    if (!JxBench::Check(d.isObject() && d.object().value(QStringLiteral("args")).toArray().at(0).toArray().size() == count,
                        "QJsonDocument did not read the request's numbers"))
      return -1;
  }
  return seconds(clock) / reads;
}

// Paired rounds of the large cases; false when a check failed.
bool largeCases(Client& script, int barePort)
{
  const bool smoke = JxBench::Smoke();
  const int rounds = smoke ? 1 : 5;
  const long small = smoke ? 1000 : 100000;
  const int calls = smoke ? 1 : 5;
  std::vector<double> ratios, growths, bareGrowths, scriptRates, bareRates, oneTimes, twoTimes, parseRatios, parseTimes,
    bareParseTimes;
  const std::string numbers = numbersRequest(int(small));
  const QByteArray numberBytes = QByteArray::fromStdString(numbers);
  for (int r = 0; r < rounds; ++r) {
    std::string reply;
    std::string reply2;
    const double one = scriptCalls(script, small, calls, &reply);
    if (one < 0)
      return false;
    const Owner o = openApplication(script);
    const double bare = bareCalls(barePort, entitiesRequest(o, small), reply, calls);
    releaseAll(script, o);
    const double two = scriptCalls(script, 2 * small, calls, &reply2);
    if (bare < 0 || two < 0)
      return false;
    const Owner o2 = openApplication(script);
    const double bare2 = bareCalls(barePort, entitiesRequest(o2, 2 * small), reply2, calls);
    releaseAll(script, o2);
    bareGrowths.push_back(bare2 / bare);
    const double mine = readNumbers(numberBytes, int(small), smoke ? 1 : 20);
    const double theirs = readNumbersBare(numberBytes, int(small), smoke ? 1 : 20);
    if (mine < 0 || theirs < 0)
      return false;
    scriptRates.push_back(1 / one);
    bareRates.push_back(1 / bare);
    ratios.push_back(bare / one);
    growths.push_back(two / one);
    oneTimes.push_back(one);
    twoTimes.push_back(two);
    parseTimes.push_back(mine);
    bareParseTimes.push_back(theirs);
    parseRatios.push_back(mine / theirs);
    if (r == 0)
      std::printf("a reply of %ld objects: %.1f MB\n", small, double(reply.size()) / 1e6);
  }
  using JxBench::Median;
  std::printf("%ld objects in a reply: median of %d rounds\n", small, rounds);
  JxBench::Judge({std::to_string(small) + " objects in a reply", Median(scriptRates), "the bare server of the same bytes",
                  Median(bareRates), 0.1, JxBench::Sense::AtLeast, "calls/s", Median(ratios)});
  JxBench::AtMost(std::to_string(2 * small) + " objects in a reply", Median(twoTimes) * 1e3,
                  std::to_string(small) + " objects", Median(oneTimes) * 1e3, 2.2, Median(growths));
  std::printf("the bare server's replies of %ld objects against %ld: %.2f times\n", 2 * small, small,
              Median(bareGrowths));
  JxBench::AtMost("a request of " + std::to_string(small) + " numbers (" + std::to_string(numberBytes.size() / 1000)
                    + " KB) read",
                  Median(parseTimes) * 1e3, "QJsonDocument::fromJson", Median(bareParseTimes) * 1e3, 3,
                  Median(parseRatios));
  return true;
}

// Fills a depot with a million objects (ten replies), left held for the
// add-in's end.
bool holdMany(Client& script, long total)
{
  const Owner o = openApplication(script);
  const long step = std::min(total, 100000L);
  for (long held = 0; held < total; held += step) {
    script.send(entitiesRequest(o, step));
    if (!JxBench::Check(entitiesReplyHolds(readMessage(script.fd()), step), "the objects to hold were not handed out"))
      return false;
  }
  return true;
}

// Deleting as many bare objects as the depot held: the reference of the end.
double bareDeletes(long count)
{
  std::vector<vqObject*> objects;
  objects.reserve(size_t(count));
  for (long i = 0; i < count; ++i)
    objects.push_back(new Entity);
  QElapsedTimer clock;
  clock.start();
  for (vqObject* object : objects)
    delete object;
  return seconds(clock);
}

} // namespace

int main(int argc, char** argv)
{
  // The drawing behind the program's script server, made before any thread.
  const bool smoke = [&] {
    for (int i = 1; i < argc; ++i)
      if (std::strcmp(argv[i], "--smoke") == 0)
        return true;
    return false;
  }();
  const int drawingEntities = smoke ? 2000 : 100000;
  QTemporaryDir drawingFolder;
  const std::string drawing = drawingFolder.filePath(QStringLiteral("drawing.dxf")).toStdString();
  if (!DrawingCases::MakeDrawing(drawing.c_str(), drawingEntities))
    return JxBench::Status();
  QCoreApplication app(argc, argv);
  QTemporaryDir config;
  const Ports ports = configureServer(config);
  const int auth = ports.auth;
  const int request = ports.request;

  ServerThread server(auth, request);
  server.start();
  const int echoPort = freePort();
  EchoThread echo(echoPort);
  echo.start();

  if (!shakeHands(auth))
    return 1;
  Client script(request);
  const QRegularExpressionMatch m = getApplication(script);
  if (!m.hasMatch())
    return 1;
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
  int status = JxBench::Run();

  int barePort = freePort();
  while (barePort == auth || barePort == request || barePort == echoPort)
    barePort = freePort();
  largeCases(script, barePort);
  const long held = JxBench::Smoke() ? 10000 : 1000000;
  const bool holding = holdMany(script, held);

  DrawingCases::Run(drawing.c_str(), drawingEntities);

  g_script = nullptr;
  g_echo = nullptr;
  server.quit();
  echo.quit();
  server.wait();
  echo.wait();
  if (holding) {
    const double bare = bareDeletes(held);
    std::printf("deleting %ld bare objects: %.0f ms\n", held, bare * 1e3);
    JxBench::Judge({"the add-in's end with " + std::to_string(held) + " objects held",
                    server.m_disconnectSeconds.load() * 1e3, "", 0, 500});
  }
  status = JxBench::Status();
  // A run whose replies were wrong measured nothing: it fails.
  return status;
}
