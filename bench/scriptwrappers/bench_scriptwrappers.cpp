// The script wrappers' rate over one kept-open loopback connection:
// "GetFirstPoint" on a line, "InsertLine" on a sketch manager, a 100 x 20
// table filled cell by cell with "SetText", a math utility's "CreatePoint",
// "Distance" and the new point's "release" in turn, and
// "GetVertexCoordinate" over the vertices of a 10,000-vertex polyline, one
// request each, against an echo server on the same kind of event loop that
// sends the request's bytes straight back (and one that answers each
// vertex request with the bytes of its reply); and "GetSelectedObjects" of
// 10,000 selected lines, against the client layer's own call on the same set
// plus an echo of the reply's bytes (at most 3 times; a brief run judges
// every goal with the shared loose bound). Both servers run on a thread of their own; the client is a
// plain blocking socket. The objects are client wrappers over the client
// layer's recording test objects, put into a depot of the script's
// connection by the server thread. Every reply is checked: the line's first
// point, a new line's reference, null for each cell, the echo of the bytes
// sent.
#include "JxBench.h"
#include "JxBenchScriptLink.h"
#include "JxSharedText.h"
#include "jsApplicationLink.h"
#include "jsCommand.h"
#include "jsMethodWrappers.h"
#include "jsResult.h"
#include "myApplication.h"
#include "vqInterfacePtr.h"
#include "vqTestImplementations.h"
#include "vqTestRecord.h"
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <map>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>
#include <vqInterfaceClient.h>
#include <vqinterface.h>
#include <vqLongArray.h>
#include <vqObjectPtrArray.h>

namespace {

using namespace JxBenchScript;

vqObject* g_root = nullptr;
constexpr long kVertices = 10000;
// What the recording selection manager answers: this many lines.
const int kSelected = 10000;
std::vector<vqObject*> g_selectedLines;
// On the server thread: the client wrapper the reference calls, and where
// the reference's calls run.
vqObject* g_selectionWrapper = nullptr;
QObject* g_serverContext = nullptr;

vqObject* recordingWrapper(vqObjectType_e type)
{
  vqObject* made = vqMakeTestImplementation(type);
  made->setVqParent(g_root);
  return vqGetVqObjectC(type, vqGetVqObjectI(type, made));
}

// A method of the benchmark's own on the application: a line and a sketch
// manager over recording objects, into the script's depot.
QVariant makeObjects(jsCommand& command, vqObject*)
{
  jsResult reply(command, 1);
  reply.addReturn(recordingWrapper(vqLineType));
  reply.addReturn(recordingWrapper(vqSketchManagerType));
  reply.addReturn(recordingWrapper(vqTableType));
  reply.addReturn(recordingWrapper(vqMathUtilityType));
  reply.addReturn(recordingWrapper(vqPolyLineType));
  reply.addReturn(recordingWrapper(vqSelectionManagerType));
  return reply;
}

// The script server on a thread of its own, as on the application's GUI
// thread, with the recording objects made there.
class ServerThread : public QThread
{
public:
  void run() override
  {
    vqObject root;
    g_root = &root;
    jsMethodWrappers::add(vqApplicationType, QStringLiteral("benchMakeObjects"), &makeObjects);
    vqTestLog& log = vqTestLog::get();
    log.reset(&root);
    log.status = 1;
    // the selection: lines of the drawing, as the selection manager lists them
    for (int i = 0; i < kSelected; ++i) {
      vqObject* line = vqMakeTestImplementation(vqLineType);
      line->setVqParent(&root);
      g_selectedLines.push_back(line);
    }
    // the recording objects keep every call; the benchmark keeps none. The
    // polyline answers vertex i at (i, 2i) for the 10,000 vertices it has.
    log.action = [](vqTestCall const& call) {
      if (call.name == "GetVertexCoordinate" && call.args.size() == 4) {
        const long i = long(call.args[0].integer);
        const bool there = i >= 0 && i < kVertices;
        *static_cast<double*>(const_cast<void*>(call.args[1].address)) = there ? double(i) : 0;
        *static_cast<double*>(const_cast<void*>(call.args[2].address)) = there ? 2.0 * double(i) : 0;
        *static_cast<bool*>(const_cast<void*>(call.args[3].address)) = there;
      } else if (call.name == "GetSelectedObjects") {
        auto* types = static_cast<QList<long>*>(const_cast<void*>(call.args.at(1).address));
        auto* objects = static_cast<QList<vqObject*>*>(const_cast<void*>(call.args.at(2).address));
        // in place of the recorder's own few results
        types->clear();
        objects->clear();
        types->reserve(kSelected);
        objects->reserve(kSelected);
        for (vqObject* line : g_selectedLines) {
          types->append(long(vqLineType));
          objects->append(line);
        }
      }
      vqTestLog::get().calls.clear();
    };
    QObject context;
    g_serverContext = &context;
    g_selectionWrapper = recordingWrapper(vqSelectionManagerType);
    vqApplication_t application;
    getVqInterface()->connect(&application);
    jsConnectAddin(new Link, jsAddinOptions());
    exec();
    delete g_selectionWrapper;
    g_selectionWrapper = nullptr;
    g_serverContext = nullptr;
    jsDisconnectAddin();
    log.reset(nullptr);
    destroyVqInterface();
    g_root = nullptr;
  }
};

// An echo server that answers each request of a known length with a reply
// of fixed bytes: the bare cost of one request and its reply on loopback.
class AnswerThread : public QThread
{
public:
  AnswerThread(int port, int requestSize, QByteArray reply) : m_port(port), m_size(requestSize), m_reply(reply) {}
  void run() override
  {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, quint16(m_port));
    QByteArray pending;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
      while (QTcpSocket* s = server.nextPendingConnection())
        QObject::connect(s, &QTcpSocket::readyRead, s, [&, s] {
          pending += s->readAll();
          while (pending.size() >= m_size) {
            pending.remove(0, m_size);
            s->write(m_reply);
          }
        });
    });
    exec();
  }
  int m_port;
  int m_size;
  QByteArray m_reply;
};

std::string g_getFirstPoint;
// The requests of the vertices, all of one length (indices 1000 to 9999 and
// back again), and what each answers.
std::vector<std::string> g_vertexRequests;
std::vector<std::string> g_vertexReplies;
Client* g_answer = nullptr;
std::string g_insertLine;
// The 2,000 "SetText" requests of a 100 x 20 table, row by row.
std::vector<std::string> g_setText;
const int kTableRows = 100;
const int kTableColumns = 20;
std::string g_mathUtility;
Client* g_script = nullptr;
Client* g_echo = nullptr;

void BM_GetFirstPoint(benchmark::State& state)
{
  for (auto _ : state) {
    g_script->send(g_getFirstPoint);
    const std::string reply = g_script->readObject();
    if (reply != "{\"X\":0,\"Y\":0,\"Z\":0}") {
      JxBench::Fail(state, "BM_GetFirstPoint: unexpected reply " + reply);
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetFirstPoint)->UseRealTime();

void BM_InsertLine(benchmark::State& state)
{
  for (auto _ : state) {
    g_script->send(g_insertLine);
    const std::string reply = g_script->readObject();
    if (reply.find("\"type\":\"vqLine\"") == std::string::npos) {
      JxBench::Fail(state, "BM_InsertLine: unexpected reply " + reply);
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InsertLine)->UseRealTime();

// One iteration fills the whole table; the items are the cells.
void BM_TableSetTextCellByCell(benchmark::State& state)
{
  for (auto _ : state) {
    for (std::string const& request : g_setText) {
      g_script->send(request);
      const std::string reply = g_script->read(4);
      if (reply != "null") {
        JxBench::Fail(state, "BM_TableSetTextCellByCell: unexpected reply " + reply);
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kTableRows * kTableColumns);
}
BENCHMARK(BM_TableSetTextCellByCell)->UseRealTime();

void BM_LoopbackEchoOfTheSetTextBytes(benchmark::State& state)
{
  for (auto _ : state) {
    for (std::string const& request : g_setText) {
      g_echo->send(request);
      if (g_echo->read(request.size()) != request) {
        JxBench::Fail(state, "BM_LoopbackEchoOfTheSetTextBytes: the echo is not the request");
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kTableRows * kTableColumns);
}
BENCHMARK(BM_LoopbackEchoOfTheSetTextBytes)->UseRealTime();

void BM_GetVertexCoordinate(benchmark::State& state)
{
  // One call first, untimed: a brief run of one timed call would otherwise
  // judge the polyline's first reading.
  g_script->send(g_vertexRequests[0]);
  if (g_script->readObject() != g_vertexReplies[0])
    JxBench::Fail(state, "BM_GetVertexCoordinate: unexpected reply to " + g_vertexRequests[0]);
  size_t i = 0;
  for (auto _ : state) {
    g_script->send(g_vertexRequests[i]);
    const std::string reply = g_script->readObject();
    if (reply != g_vertexReplies[i]) {
      JxBench::Fail(state, "BM_GetVertexCoordinate: unexpected reply " + reply + " to " + g_vertexRequests[i]);
      break;
    }
    i = (i + 1) % g_vertexRequests.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetVertexCoordinate)->UseRealTime();

void BM_LoopbackAnswerOfTheGetVertexCoordinateBytes(benchmark::State& state)
{
  roundTrips(state, *g_answer, g_vertexRequests[0], g_vertexReplies[0],
             "BM_LoopbackAnswerOfTheGetVertexCoordinateBytes: not the reply");
}
BENCHMARK(BM_LoopbackAnswerOfTheGetVertexCoordinateBytes)->UseRealTime();

void BM_LoopbackEchoOfTheGetFirstPointBytes(benchmark::State& state)
{
  roundTrips(state, *g_echo, g_getFirstPoint, g_getFirstPoint,
             "BM_LoopbackEchoOfTheGetFirstPointBytes: the echo is not the request");
}
BENCHMARK(BM_LoopbackEchoOfTheGetFirstPointBytes)->UseRealTime();

std::string g_createPoint;
std::string g_mathOwner;

// "release" of a point, whose id the reply of "CreatePoint" gave.
std::string releaseOf(std::string const& id)
{
  return "{\"functionName\":\"release\",\"owner\":{\"id\":" + id + g_mathOwner + "\"type\":\"vqMathPoint\"},\"args\":[]}";
}

// "Distance" of the point from itself.
std::string distanceOf(std::string const& point)
{
  return "{\"functionName\":\"Distance\",\"owner\":" + g_mathUtility + ",\"args\":[" + point + "," + point + "]}";
}

// The id of a reference {"id":N,...}, or the empty text.
std::string idOf(std::string const& reference)
{
  const size_t at = reference.find("\"id\":");
  if (at == std::string::npos)
    return std::string();
  const size_t from = at + 5;
  return reference.substr(from, reference.find(',', from) - from);
}

// Three requests an iteration: a new point, its distance from itself, its release.
void BM_CreatePointDistanceRelease(benchmark::State& state)
{
  for (auto _ : state) {
    g_script->send(g_createPoint);
    const std::string point = g_script->readObject();
    const std::string id = idOf(point);
    if (point.find("\"type\":\"vqMathPoint\"") == std::string::npos || id.empty()) {
      JxBench::Fail(state, "BM_CreatePointDistanceRelease: CreatePoint answered " + point);
      break;
    }
    g_script->send(distanceOf(point));
    const std::string distance = g_script->readObject();
    if (distance.find("\"Result\":") == std::string::npos) {
      JxBench::Fail(state, "BM_CreatePointDistanceRelease: Distance answered " + distance);
      break;
    }
    g_script->send(releaseOf(id));
    if (!g_script->readNull()) {
      JxBench::Fail(state, "BM_CreatePointDistanceRelease: release answered no null");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * 3);
}
// 3,334 iterations: 10,002 requests a run.
BENCHMARK(BM_CreatePointDistanceRelease)->UseRealTime()->Iterations(3334);

// The same three requests' bytes, echoed.
void BM_LoopbackEchoOfTheMathBytes(benchmark::State& state)
{
  const std::string point = "{\"id\":12345,\"macroId\":1,\"type\":\"vqMathPoint\"}";
  const std::string requests[] = {g_createPoint, distanceOf(point), releaseOf("12345")};
  for (auto _ : state) {
    for (std::string const& r : requests) {
      g_echo->send(r);
      if (g_echo->read(r.size()) != r) {
        JxBench::Fail(state, "BM_LoopbackEchoOfTheMathBytes: the echo is not the request");
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_LoopbackEchoOfTheMathBytes)->UseRealTime()->Iterations(3334);

// The selection's own depot: "releaseAll" empties it after every call (the
// 10,000 references of a reply stay there until then), and a new
// "getApplication" gives the next one.
struct SelectionDepot
{
  std::string application; // the owner of the application's requests
  std::string request;     // "GetSelectedObjects" of the current set
};
SelectionDepot g_selection;
std::string g_selectionReply; // one reply's bytes, for the echo

// A reference object of the reply's text: "id", "macroId" and "type".
QRegularExpressionMatch referenceIn(QString const& text, QString const& type)
{
  return QRegularExpression(QStringLiteral("\"id\":([0-9]+),\"macroId\":([0-9]+),\"type\":\"%1\"").arg(type)).match(text);
}

bool openSelectionDepot(Client& script)
{
  script.send("{\"functionName\":\"getApplication\",\"owner\":{\"type\":\"jsScriptManager\"},\"args\":[]}");
  const QRegularExpressionMatch app = referenceIn(QString::fromStdString(script.readObject()), QStringLiteral("vqApplication"));
  if (!app.hasMatch())
    return false;
  g_selection.application = QStringLiteral("{\"id\":%1,\"macroId\":%2,\"type\":\"vqApplication\"}")
                                .arg(app.captured(1), app.captured(2))
                                .toStdString();
  script.send("{\"functionName\":\"benchMakeObjects\",\"owner\":" + g_selection.application + ",\"args\":[]}");
  std::string made;
  while (made.empty() || made.back() != ']')
    made += script.readSome();
  const QRegularExpressionMatch manager = referenceIn(QString::fromStdString(made), QStringLiteral("vqSelectionManager"));
  if (!manager.hasMatch()) {
    fprintf(stderr, "benchMakeObjects answered %s\n", made.c_str());
    return false;
  }
  g_selection.request = QStringLiteral("{\"functionName\":\"GetSelectedObjects\",\"owner\":{\"id\":%1,\"macroId\":%2,"
                                       "\"type\":\"vqSelectionManager\"},\"args\":[\"vqSelectionSetType_Current\"]}")
                            .arg(manager.captured(1), manager.captured(2))
                            .toStdString();
  return true;
}

bool releaseSelectionDepot(Client& script)
{
  script.send("{\"functionName\":\"releaseAll\",\"owner\":" + g_selection.application + ",\"args\":[]}");
  std::string reply;
  while (reply.find("null") == std::string::npos)
    reply += script.readSome();
  if (reply != "null") {
    fprintf(stderr, "releaseAll answered %s\n", reply.c_str());
    return false;
  }
  return openSelectionDepot(script);
}

// Whether a reply holds the 10,000 lines, their types beside them.
bool holdsTheSelection(std::string const& reply)
{
  size_t lines = 0;
  for (size_t at = reply.find("\"type\":\"vqLine\""); at != std::string::npos; at = reply.find("\"type\":\"vqLine\"", at + 1))
    ++lines;
  const size_t types = reply.find("\"EntityTypeLongArray\":[");
  return lines == size_t(kSelected) && types != std::string::npos && reply.find("21,21,", types) != std::string::npos;
}

std::vector<double> g_scriptSeconds;
std::vector<double> g_referenceSeconds;

using Clock = std::chrono::steady_clock;

void BM_GetSelectedObjectsOf10000Lines(benchmark::State& state)
{
  for (auto _ : state) {
    const Clock::time_point begin = Clock::now();
    g_script->send(g_selection.request);
    const std::string reply = g_script->readLargeObject();
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    state.SetIterationTime(seconds);
    g_scriptSeconds.push_back(seconds);
    if (!holdsTheSelection(reply)) {
      JxBench::Fail(state, "BM_GetSelectedObjectsOf10000Lines: the reply does not hold the 10,000 lines: " + reply.substr(0, 200));
      break;
    }
    if (g_selectionReply.empty())
      g_selectionReply = reply;
    if (!releaseSelectionDepot(*g_script)) {
      JxBench::Fail(state, "BM_GetSelectedObjectsOf10000Lines: the depot was not released and opened again");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kSelected);
}
BENCHMARK(BM_GetSelectedObjectsOf10000Lines)->UseManualTime();

// The client layer's call on the server's thread (the wrappers it hands out
// deleted after the clock stopped), then the reply's bytes through the echo.
void BM_ClientCallAndEchoOfTheSelectionReply(benchmark::State& state)
{
  for (auto _ : state) {
    double seconds = 0;
    unsigned count = 0;
    QMetaObject::invokeMethod(
        g_serverContext,
        [&seconds, &count] {
          vqLongArray types;
          vqObjectPtrArray objects;
          const Clock::time_point begin = Clock::now();
          static_cast<vqSelectionManager_c*>(g_selectionWrapper)->GetSelectedObjects(vqSelectionSetType_Current, &types, &objects);
          seconds = std::chrono::duration<double>(Clock::now() - begin).count();
          count = types.getSize() == objects.getSize() ? objects.getSize() : 0;
          for (unsigned i = 0; i < objects.getSize(); ++i)
            delete objects[i];
        },
        Qt::BlockingQueuedConnection);
    if (count != unsigned(kSelected) || g_selectionReply.empty()) {
      JxBench::Fail(state, "BM_ClientCallAndEchoOfTheSelectionReply: the client call gave " + std::to_string(count) +
                               " lines (or no script reply to echo yet)");
      break;
    }
    const Clock::time_point begin = Clock::now();
    g_echo->send(g_selectionReply);
    const bool same = g_echo->read(g_selectionReply.size()) == g_selectionReply;
    seconds += std::chrono::duration<double>(Clock::now() - begin).count();
    state.SetIterationTime(seconds);
    g_referenceSeconds.push_back(seconds);
    if (!same) {
      JxBench::Fail(state, "BM_ClientCallAndEchoOfTheSelectionReply: the echo is not the reply");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kSelected);
}
BENCHMARK(BM_ClientCallAndEchoOfTheSelectionReply)->UseManualTime();

// The display reporter, recording each case's rate (items a second): the
// median of its repetitions, or its one run in a brief run.
class RateReporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(const std::vector<Run>& runs) override
  {
    for (const Run& run : runs) {
      const auto items = run.counters.find("items_per_second");
      if (items == run.counters.end() || run.error_occurred)
        continue;
      if (run.aggregate_name == "median" || (run.aggregate_name.empty() && !m_rates.count(run.run_name.function_name)))
        m_rates[run.run_name.function_name] = items->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double rate(std::string const& name) const
  {
    const auto it = m_rates.find(name);
    return it == m_rates.end() ? 0 : it->second;
  }

private:
  std::map<std::string, double> m_rates;
};

// Each wrapper case against the bare server of the same bytes: at least
// half its rate (a brief run's bound the shared one, a tenth of it).
void judgeRates(RateReporter const& rates)
{
  const struct {
    const char* what;
    const char* figure;
    const char* reference;
  } pairs[] = {
      {"GetFirstPoint", "BM_GetFirstPoint", "BM_LoopbackEchoOfTheGetFirstPointBytes"},
      {"SetText cell by cell", "BM_TableSetTextCellByCell", "BM_LoopbackEchoOfTheSetTextBytes"},
      {"CreatePoint, Distance and release", "BM_CreatePointDistanceRelease", "BM_LoopbackEchoOfTheMathBytes"},
      {"GetVertexCoordinate", "BM_GetVertexCoordinate", "BM_LoopbackAnswerOfTheGetVertexCoordinateBytes"},
  };
  for (const auto& p : pairs) {
    JxBench::Goal g;
    g.what = p.what;
    g.figure = rates.rate(p.figure);
    g.reference = "the bare server of the same bytes";
    g.referenceFigure = rates.rate(p.reference);
    if (g.figure <= 0 || g.referenceFigure <= 0)
      continue; // a case the filter left out
    g.bound = 0.5;
    g.sense = JxBench::Sense::AtLeast;
    g.unit = "requests/s";
    JxBench::Judge(g);
  }
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  QTemporaryDir config;
  qputenv("TESSARINE_NO_HTTP_SERVICE", "1");
  const Ports ports = configureServer(config);
  const int auth = ports.auth;
  const int request = ports.request;

  ServerThread server;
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
  const int depotId = m.captured(2).toInt();
  script.send(QStringLiteral("{\"functionName\":\"benchMakeObjects\",\"owner\":{\"id\":%1,\"macroId\":%2,"
                             "\"type\":\"vqApplication\"},\"args\":[]}")
                  .arg(m.captured(1))
                  .arg(depotId)
                  .toStdString());
  std::string made;
  while (made.empty() || made.back() != ']')
    made += script.readSome();
  const QRegularExpression ref(
      QStringLiteral("\"id\":([0-9]+),\"macroId\":[0-9]+,\"type\":\"(vqLine|vqSketchManager|vqTable|vqMathUtility|vqPolyLine)\""));
  int line = 0;
  int sketch = 0;
  int table = 0;
  int utility = 0;
  int polyline = 0;
  for (auto it = ref.globalMatch(QString::fromStdString(made)); it.hasNext();) {
    const QRegularExpressionMatch r = it.next();
    const QString type = r.captured(2);
    (type == QLatin1String("vqLine")            ? line
     : type == QLatin1String("vqSketchManager") ? sketch
     : type == QLatin1String("vqTable")         ? table
     : type == QLatin1String("vqPolyLine")      ? polyline
                                                : utility) = r.captured(1).toInt();
  }
  if (!line || !sketch || !table || !utility || !polyline) {
    fprintf(stderr, "benchMakeObjects answered %s\n", made.c_str());
    return 1;
  }
  g_getFirstPoint = QStringLiteral("{\"functionName\":\"GetFirstPoint\",\"owner\":{\"id\":%1,\"macroId\":%2,"
                                   "\"type\":\"vqLine\"},\"args\":[]}")
                        .arg(line)
                        .arg(depotId)
                        .toStdString();
  g_insertLine = QStringLiteral("{\"functionName\":\"InsertLine\",\"owner\":{\"id\":%1,\"macroId\":%2,"
                                "\"type\":\"vqSketchManager\"},\"args\":[0,0,0,10,5.5,0]}")
                     .arg(sketch)
                     .arg(depotId)
                     .toStdString();
  for (int row = 0; row < kTableRows; ++row)
    for (int column = 0; column < kTableColumns; ++column)
      g_setText.push_back(QStringLiteral("{\"functionName\":\"SetText\",\"owner\":{\"id\":%1,\"macroId\":%2,"
                                         "\"type\":\"vqTable\"},\"args\":[%3,%4,\"cell %3 %4\"]}")
                              .arg(table)
                              .arg(depotId)
                              .arg(row)
                              .arg(column)
                              .toStdString());
  g_mathUtility = QStringLiteral("{\"id\":%1,\"macroId\":%2,\"type\":\"vqMathUtility\"}")
                      .arg(utility)
                      .arg(depotId)
                      .toStdString();
  g_mathOwner = QStringLiteral(",\"macroId\":%1,").arg(depotId).toStdString();
  g_createPoint = "{\"functionName\":\"CreatePoint\",\"owner\":" + g_mathUtility + ",\"args\":[1,2.5,-3]}";
  for (long i = 1000; i < kVertices; ++i) {
    g_vertexRequests.push_back(QStringLiteral("{\"functionName\":\"GetVertexCoordinate\",\"owner\":{\"id\":%1,"
                                              "\"macroId\":%2,\"type\":\"vqPolyLine\"},\"args\":[%3]}")
                                   .arg(polyline)
                                   .arg(depotId)
                                   .arg(i)
                                   .toStdString());
    g_vertexReplies.push_back(QStringLiteral("{\"Success\":true,\"X\":%1,\"Y\":%2}").arg(i).arg(2 * i).toStdString());
  }
  const int answerPort = freePort();
  AnswerThread answer(answerPort, int(g_vertexRequests[0].size()), QByteArray::fromStdString(g_vertexReplies[0]));
  answer.start();
  Client answerClient(answerPort);
  g_answer = &answerClient;
  Client echoClient(echoPort);
  g_script = &script;
  g_echo = &echoClient;
  if (!openSelectionDepot(script)) {
    fprintf(stderr, "no selection manager for the script\n");
    return 1;
  }
  // one reply to echo before either case runs
  script.send(g_selection.request);
  g_selectionReply = script.readLargeObject();
  if (!holdsTheSelection(g_selectionReply) || !releaseSelectionDepot(script)) {
    fprintf(stderr, "GetSelectedObjects answered %.200s ... %s (%zu bytes)\n", g_selectionReply.c_str(),
            g_selectionReply.substr(g_selectionReply.size() > 200 ? g_selectionReply.size() - 200 : 0).c_str(),
            g_selectionReply.size());
    return 1;
  }

  // They alternate, so that the load of the machine falls on all alike;
  // five repetitions of a second each, unless the flags say otherwise.
  if (!JxBench::Initialize(&argc, argv,
                           {"--benchmark_min_time=1", "--benchmark_repetitions=5",
                            "--benchmark_enable_random_interleaving=true", "--benchmark_report_aggregates_only=true"}))
    return 1;
  RateReporter rates;
  JxBench::Run(&rates);
  judgeRates(rates);
  // the selection's ratio over all their calls
  if (!g_referenceSeconds.empty())
    JxBench::AtMost("GetSelectedObjects of " + std::to_string(kSelected) + " lines",
                    JxBench::Median(g_scriptSeconds) * 1e3, "the client call and the echo",
                    JxBench::Median(g_referenceSeconds) * 1e3, 3);
  const int status = JxBench::Status();

  g_script = nullptr;
  g_echo = nullptr;
  g_answer = nullptr;
  server.quit();
  echo.quit();
  answer.quit();
  server.wait();
  echo.wait();
  answer.wait();
  return status;
}
