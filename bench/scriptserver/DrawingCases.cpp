// GetEntities of the model over a generated drawing in the real program,
// against the bare C echo of the same reply bytes (bench_reply_echo), in
// interleaved rounds; the memory each handed-out reference holds in the
// program while the script keeps it; GetEntities again by a script that
// keeps every reference it was handed, with none, one call's and ten calls'
// held (100,000 and 1,000,000 at the full size), and the memory a reference
// holds from one million held to two; and a small getter (GetVersion)
// against the echo of its reply, beside them.
//
// The client is the same for both sides: a blocking loopback socket whose
// replies are found by the server's own framing scanner, one pass over the
// bytes as they arrive, each reply read whole before the next request.
#include "DrawingCases.h"
#include "BenchDrawing.h"
#include "JxBenchCheck.h"
#include "JxBenchProgram.h"
#include "JxBenchScriptLink.h"
#include "jsMessageScanner.h"
#include <OdDbHostAppServices.h>
#include <OdError.h>
#include <OdKit.h>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace DrawingCases {

namespace {

using JxBenchScript::Client;

// One reply after the other off a client's socket.
class Replies
{
public:
  explicit Replies(Client& client) : m_client(client) {}
  // The next reply; empty (and failed) when the connection ends first or
  // the time runs out.
  QByteArray next(int timeoutMs = 120000)
  {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
      switch (m_scanner.scan(m_buffer)) {
      case jsMessageScanner::Complete: {
        const QByteArray reply = m_buffer.mid(m_scanner.start(), m_scanner.end() - m_scanner.start());
        m_buffer.remove(0, m_scanner.end());
        m_scanner.restart(0);
        return reply;
      }
      case jsMessageScanner::TooDeep:
        m_scanner.skipDepth();
        continue;
      case jsMessageScanner::NeedMore:
        break;
      default:
        JxBench::Fail("a reply could not be framed (too large or holding a NUL byte)");
        return QByteArray();
      }
      if (clock.elapsed() > timeoutMs) {
        JxBench::Fail("no whole reply came in " + std::to_string(timeoutMs / 1000) + " s");
        return QByteArray();
      }
      const int size = m_buffer.size();
      m_buffer.resize(size + (1 << 20));
      const ssize_t n = ::recv(m_client.fd(), m_buffer.data() + size, 1 << 20, 0);
      m_buffer.resize(size + int(n > 0 ? n : 0));
      if (n <= 0) {
        JxBench::Fail("the connection ended before a whole reply");
        return QByteArray();
      }
    }
  }
  QByteArray call(QByteArray const& request)
  {
    m_client.send(request.toStdString());
    return next();
  }

private:
  Client& m_client;
  QByteArray m_buffer;
  jsMessageScanner m_scanner;
};

double seconds(QElapsedTimer const& clock)
{
  return double(clock.nsecsElapsed()) * 1e-9;
}

// The resident memory of a process in bytes, 0 when it can't be read.
double residentBytes(qint64 pid)
{
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly))
    return 0;
  for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024;
  return 0;
}

QByteArray request(QByteArray const& function, QByteArray const& owner, QByteArray const& args = "[]")
{
  return "{\"functionName\":\"" + function + "\",\"owner\":" + owner + ",\"args\":" + args + "}";
}

// An object reference of a reply, as the text of a later request's owner;
// empty when the reply is none.
QByteArray referenceOf(QByteArray const& reply)
{
  const QJsonDocument d = QJsonDocument::fromJson(reply);
  return d.isObject() && d.object().contains(QStringLiteral("id")) ? reply : QByteArray();
}

// The handshake, once the program listens; a request connection after it.
std::unique_ptr<Client> connectTo(JxBench::ScriptServerProgram& program)
{
  if (!program.waitUntilListening())
    return nullptr;
  if (!JxBench::Check(JxBenchScript::shakeHands(program.authPort()), "the handshake was denied"))
    return nullptr;
  return std::make_unique<Client>(program.requestPort());
}

// The bare C echo of one reply's bytes (bench_reply_echo), as a process.
class Echo
{
public:
  explicit Echo(QByteArray const& reply)
  {
    QFile file(m_dir.filePath(QStringLiteral("reply")));
    file.open(QIODevice::WriteOnly);
    file.write(reply);
    file.close();
    m_process.start(QStringLiteral(TS_BIN_DIR "/bench_reply_echo"), {file.fileName()});
    if (!m_process.waitForReadyRead(10000)) {
      JxBench::Fail("the bare echo did not start");
      return;
    }
    m_client = std::make_unique<Client>(m_process.readLine().trimmed().toInt());
    m_replies = std::make_unique<Replies>(*m_client);
  }
  ~Echo()
  {
    m_replies.reset();
    m_client.reset();
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000))
      m_process.kill();
  }
  Replies* replies() { return m_replies.get(); }

private:
  QTemporaryDir m_dir;
  QProcess m_process;
  std::unique_ptr<Client> m_client;
  std::unique_ptr<Replies> m_replies;
};

QByteArray applicationOf(Replies& script)
{
  return referenceOf(script.call(request("getApplication", "{\"type\":\"jsScriptManager\",\"macroId\":0,\"id\":0}")));
}

// A script's way to the model's entities in a depot of its own: the
// application, the active document (once the program has opened it), its
// model, the sketch manager. The depot goes with releaseAll of the
// application.
struct Session
{
  QByteArray application;
  QByteArray sketch;
  QByteArray entitiesCall() const
  {
    return request("GetEntities", sketch, "[{\"id\":0,\"macroId\":0,\"type\":\"\"},[]]");
  }
  bool release(Replies& script) const { return script.call(request("releaseAll", application)) == "null"; }
};

Session openSession(Replies& script)
{
  Session none;
  const QByteArray application = applicationOf(script);
  if (!JxBench::Check(!application.isEmpty(), "getApplication gave no application"))
    return none;
  QByteArray document;
  QElapsedTimer clock;
  clock.start();
  while ((document = referenceOf(script.call(request("GetActiveDocument", application)))).isEmpty()) {
    if (clock.elapsed() > 120000) {
      JxBench::Fail("the program had no drawing open after 120 s");
      return none;
    }
    QThread::msleep(50);
  }
  const QByteArray model = referenceOf(script.call(request("GetModel", document)));
  const QByteArray sketch = model.isEmpty() ? model : referenceOf(script.call(request("GetSketchManager", model)));
  if (!JxBench::Check(!sketch.isEmpty(), "the model's sketch manager was not handed out"))
    return none;
  return Session{application, sketch};
}

// Whether the reply hands out count entity references with their types.
bool entitiesReplyHolds(QByteArray const& reply, int count)
{
  return reply.startsWith("{\"EntitiesArray\":[{\"id\":") && reply.count("\"id\":") == count
         && reply.contains("],\"EntityTypeLongArray\":[") && reply.endsWith("]}");
}

// GetEntities by a script that keeps every reference it was handed, in
// rounds of a depot each, the echo's call taking turns to come first: the
// call with none held, with one call's held and with ten calls' held, each
// beside the bare echo of its reply. The first round goes on to twenty
// calls' held, and the program's memory growth from ten calls' to twenty
// is what a reference holds with millions held (memory no earlier call left
// free for reuse).
struct Kept
{
  static const int kLevels = 3;
  std::vector<double> mine[kLevels], bare[kLevels];
  double perReference = 0;
};

bool keptRounds(JxBench::ScriptServerProgram& program, Replies& script, Replies& echo, QByteArray const& echoed,
                int entities, int rounds, Kept& kept)
{
  for (int r = 0; r < rounds; ++r) {
    const Session session = openSession(script);
    if (session.sketch.isEmpty())
      return false;
    const QByteArray call = session.entitiesCall();
    const int calls = r == 0 ? 21 : 11;
    double tenHeld = 0;
    for (int c = 0; c < calls; ++c) {
      const int level = c == 0 ? 0 : c == 1 ? 1 : c == 10 ? 2 : -1;
      const bool echoFirst = level >= 0 && (r + level) % 2 == 1;
      double bare = 0;
      auto echoCall = [&] {
        QElapsedTimer clock;
        clock.start();
        const bool same = echo.call(call) == echoed;
        bare = seconds(clock);
        return JxBench::Check(same, "the bare echo's reply is not the bytes it was given");
      };
      if (echoFirst && !echoCall())
        return false;
      QElapsedTimer clock;
      clock.start();
      const QByteArray reply = script.call(call);
      const double mine = seconds(clock);
      if (!JxBench::Check(entitiesReplyHolds(reply, entities),
                          "GetEntities with references kept: the reply is not the drawing's entities"))
        return false;
      if (level >= 0 && !echoFirst && !echoCall())
        return false;
      if (level >= 0) {
        kept.mine[level].push_back(mine);
        kept.bare[level].push_back(bare);
      }
      if (c == 10)
        tenHeld = residentBytes(program.pid());
      else if (c == 20)
        kept.perReference = (residentBytes(program.pid()) - tenHeld) / (10.0 * entities);
    }
    if (!JxBench::Check(session.release(script), "releaseAll did not answer null"))
      return false;
  }
  return true;
}

} // namespace

bool MakeDrawing(const char* path, int entities)
{
  const pid_t child = ::fork();
  if (child == 0) {
    int rc = 1;
    odInitialize(OdRxSystemServicesPtr(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach));
    {
      OdStaticRxObject<OdDbHostAppServices> services;
      try {
        BenchDrawing::Make(services, entities)->writeFile(OdString(path), OdDb::kDxf, OdDb::vAC27);
        rc = 0;
      } catch (const OdError& e) {
        std::fprintf(stderr, "generating the drawing: OdError %d\n", int(e.code()));
      }
    }
    odUninitialize();
    // The file is on the disk before anything is timed.
    const int fd = ::open(path, O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0)
      rc = 1;
    ::close(fd);
    ::_exit(rc);
  }
  int status = 0;
  return JxBench::Check(child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
                          && WEXITSTATUS(status) == 0,
                        "the drawing of " + std::to_string(entities) + " entities was not made");
}

void Run(const char* drawing, int entities)
{
  const bool smoke = JxBench::Smoke();
  JxBench::ScriptServerProgram program;
  if (!program.start(QString::fromLocal8Bit(drawing)))
    return;
  std::unique_ptr<Client> client = connectTo(program);
  if (!client)
    return;
  Replies script(*client);
  Session session = openSession(script);
  if (session.sketch.isEmpty())
    return;

  // A first call, untimed: the program makes its objects of the drawing's
  // entities once, for every later script.
  QByteArray reply = script.call(session.entitiesCall());
  if (!JxBench::Check(entitiesReplyHolds(reply, entities),
                      "GetEntities did not hand out the drawing's " + std::to_string(entities) + " entities"))
    return;
  const QByteArray echoed = reply;
  Echo echo(echoed);
  if (!echo.replies() || !JxBench::Check(session.release(script), "releaseAll did not answer null"))
    return;

  // Rounds of the two in turn; each call's references are released before
  // the next (untimed), as by a script that is done with them.
  const int rounds = smoke ? 3 : 9;
  std::vector<double> mine, bare;
  bool ok = true;
  for (int r = 0; r < rounds && ok; ++r) {
    session = openSession(script);
    const QByteArray call = session.entitiesCall();
    QElapsedTimer clock;
    clock.start();
    reply = script.call(call);
    mine.push_back(seconds(clock));
    ok = JxBench::Check(entitiesReplyHolds(reply, entities), "GetEntities: the reply is not the drawing's entities")
         && JxBench::Check(session.release(script), "releaseAll did not answer null");
    clock.restart();
    const bool same = echo.replies()->call(call) == echoed;
    bare.push_back(seconds(clock));
    ok = JxBench::Check(same, "the bare echo's reply is not the bytes it was given") && ok;
  }
  std::printf("GetEntities of %d entities: a reply of %.1f MB; medians of %d rounds\n", entities,
              double(reply.size()) / 1e6, rounds);
  JxBench::Judge({"GetEntities", 1 / JxBench::Median(mine), "the bare C echo of the same reply bytes",
                  1 / JxBench::Median(bare), 0.2, JxBench::Sense::AtLeast, "calls/s"});

  // The references of held calls: the program's memory growth between the
  // first held call (which may reuse memory freed before) and the last,
  // per reference.
  const int held = smoke ? 3 : 6;
  session = openSession(script);
  double first = 0;
  for (int c = 0; c < held; ++c) {
    if (!JxBench::Check(entitiesReplyHolds(script.call(session.entitiesCall()), entities),
                        "GetEntities: a held call's reply"))
      return;
    if (c == 0)
      first = residentBytes(program.pid());
  }
  const double perReference = (residentBytes(program.pid()) - first) / (double(held - 1) * entities);
  // A brief run's few references weigh less than the pages the program
  // touches meanwhile: its own bound only catches a reference gone wild.
  JxBench::Judge({"a handed-out reference while held", perReference, "", 0, 150, JxBench::Sense::AtMost, "bytes",
                  std::nan(""), 100000});
  JxBench::Check(session.release(script), "releaseAll did not answer null");

  // References kept between calls: a call's cost is its own whatever the
  // depot holds.
  Kept kept;
  if (!keptRounds(program, script, *echo.replies(), echoed, entities, smoke ? 1 : 5, kept))
    return;
  using JxBench::Median;
  const int heldAt[Kept::kLevels] = {0, entities, 10 * entities};
  std::vector<double> ratios[Kept::kLevels], growths;
  for (int l = 0; l < Kept::kLevels; ++l)
    for (size_t r = 0; r < kept.mine[l].size(); ++r)
      ratios[l].push_back(kept.bare[l][r] / kept.mine[l][r]);
  for (size_t r = 0; r < kept.mine[2].size(); ++r)
    growths.push_back(kept.mine[2][r] / kept.mine[0][r]);
  std::printf("GetEntities by a script that keeps what it was handed: medians of %zu rounds\n", kept.mine[0].size());
  std::printf("GetEntities with no references held: %.1f calls/s, the bare C echo %.1f/s, ratio %.3f\n",
              1 / Median(kept.mine[0]), 1 / Median(kept.bare[0]), Median(ratios[0]));
  for (int l = 1; l < Kept::kLevels; ++l)
    JxBench::Judge({"GetEntities with " + std::to_string(heldAt[l]) + " references kept", 1 / Median(kept.mine[l]),
                    "the bare C echo of the same reply bytes", 1 / Median(kept.bare[l]), 0.2, JxBench::Sense::AtLeast,
                    "calls/s", Median(ratios[l])});
  JxBench::AtMost("GetEntities with " + std::to_string(heldAt[2]) + " references kept", Median(kept.mine[2]) * 1e3,
                  "with none kept", Median(kept.mine[0]) * 1e3, 1.25, Median(growths));
  JxBench::Judge({"a handed-out reference with " + std::to_string(20 * entities) + " held", kept.perReference, "", 0,
                  150, JxBench::Sense::AtMost, "bytes", std::nan(""), 100000});

  // A small getter, beside them: many round trips in turns of a slice.
  const QByteArray versionCall = request("GetVersion", applicationOf(script));
  const QByteArray version = script.call(versionCall);
  if (!JxBench::Check(version.startsWith('"'), "GetVersion answered " + version.toStdString()))
    return;
  Echo versionEcho(version);
  if (!versionEcho.replies())
    return;
  long calls = 0, echoes = 0;
  double callTime = 0, echoTime = 0;
  const double slice = 0.05;
  for (int s = 0; s < (smoke ? 2 : 20) && ok; ++s) {
    QElapsedTimer clock;
    clock.start();
    while (seconds(clock) < slice
           && (ok = JxBench::Check(script.call(versionCall) == version, "GetVersion's reply changed")))
      ++calls;
    callTime += seconds(clock);
    clock.restart();
    while (ok && seconds(clock) < slice
           && (ok = JxBench::Check(versionEcho.replies()->call(versionCall) == version, "the echo's reply changed")))
      ++echoes;
    echoTime += seconds(clock);
  }
  if (!ok)
    return;
  std::printf("GetVersion: %.0f calls/s, the bare C echo of its reply %.0f/s, ratio %.3f (no goal)\n",
              calls / callTime, echoes / echoTime, (calls / callTime) / (echoes / echoTime));
}

} // namespace DrawingCases
