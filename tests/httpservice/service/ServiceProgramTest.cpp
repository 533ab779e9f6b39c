// The vqHttpApiService program itself, asked by curl, with a stand-in
// script server: the table of replies a browser or a tool gets, the port
// argument, a port already taken, the settings warning of every run.
#include "JxFakeScriptServer.h"
#include "JxHttpClient.h"
#include "JxQtApp.h"
#include "JxServiceRun.h"

#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <memory>
#include <unistd.h>

using JxTest::FakeScriptServer;
using JxTest::ForegroundService;
using JxTest::RunResult;
using JxTest::ServiceEnv;

namespace {

// The tests run the real program against a scratch folder, a small web root and a configuration
// they write themselves, then compare what comes back with literal replies. The fixture's port and
// root tie the steps together: both go into the configuration before the program starts, and the
// helpers that build addresses read the same port afterwards. One path goes through curl, which
// leaves headers and body in two scratch files; the other uses raw sockets, where exact header
// blocks and the life of the connection can be seen. The fake script server's request list shows
// which posts were forwarded and which the service answered on its own.
const QByteArray kLogo("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x00\x00\x01\xff", 22);

class ServiceProgramTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    JxTest::EnsureApp();
    m_root = m_env.dir() + QStringLiteral("/web");
    QDir().mkpath(m_root);
    write(m_root + QStringLiteral("/index.html"), "<!doctype html><title>t</title>\n");
    // The upper-case suffix is deliberate: the reply table expects a JavaScript type for it, so
    // the type lookup has to ignore case. The two non-ASCII bytes are one UTF-8 character, which
    // must come back unchanged under the utf-8 charset.
    write(m_root + QStringLiteral("/app.JS"), "let a = '\xc3\xa9';\n");
    // kLogo is built with an explicit length because its zero bytes would otherwise end it early.
    // The 22 counts 21 written bytes and the literal's closing zero.
    write(m_root + QStringLiteral("/logo.png"), kLogo);
    // The secret lies one level above the web root, and out.txt inside the root is a link to it. A
    // request can thus aim outside the root by its path or by following the link, and both must
    // end in a 404.
    write(m_env.dir() + QStringLiteral("/secret.txt"), "secret");
    QFile::link(m_env.dir() + QStringLiteral("/secret.txt"), m_root + QStringLiteral("/out.txt"));
  }

  // ASSERT_TRUE returns from this helper only: when a file can't be opened the test is marked
  // failed, but SetUp() still goes on. The bytes are on disk once f goes out of scope and closes,
  // so before a service is started.
  static void write(const QString& path, const QByteArray& bytes)
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  // Starts the service in the foreground on a free port of the config.
  std::unique_ptr<ForegroundService> startService()
  {
    // The port is stored before the configuration is written, because the same number goes into
    // the file here and into url() and origin() later. A test that changes m_root has to do so
    // before this call.
    m_port = JxTest::FreePort();
    // EXPECT is used since ASSERT's bare return won't compile in a function that returns a value.
    // A failed start is therefore reported here while the caller carries on with the pointer.
    EXPECT_TRUE(JxTest::WriteServiceConfig(m_env.configDir(), m_peer.authPort(), m_peer.requestPort(), m_port, m_root));
    auto service = std::make_unique<ForegroundService>(m_env);
    EXPECT_TRUE(JxTest::WaitListening(m_port, 10000));
    return service;
  }

  // curl's answer: the header block and the body.
  struct Curl {
    QByteArray headers;
    QByteArray body;
    // Finds the first line with this name, without regard to case. Only the first colon splits, so
    // a value may hold colons itself, and trimming drops the carriage return left by the split at
    // '\n'. The status line has no colon and is passed over. A missing header gives a null array,
    // which compares equal to an empty one, so an expected empty value doesn't prove that the line
    // was sent.
    QByteArray header(const QByteArray& name) const
    {
      for (const QByteArray& line : headers.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
          return line.mid(colon + 1).trimmed();
      }
      return QByteArray();
    }
  };

  Curl curl(const QStringList& args)
  {
    const QString headers = m_env.dir() + QStringLiteral("/headers.txt");
    const QString body = m_env.dir() + QStringLiteral("/body.bin");
    // Both files are reused by every call. Removing them first means that a reply without a body
    // reads as empty instead of showing the bytes of the reply before it.
    QFile::remove(headers);
    QFile::remove(body);
    // The caller's arguments follow the fixed ones. Without curl's fail option an HTTP error
    // status still ends in exit code 0, so the check below catches transport failures and timeouts
    // while a 404 passes through to the caller.
    const RunResult r = m_env.runProgram(QStringLiteral("curl"),
                                  QStringList{QStringLiteral("-s"), QStringLiteral("--max-time"), QStringLiteral("20"),
                                              QStringLiteral("-D"), headers, QStringLiteral("-o"), body}
                                    + args);
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    Curl c;
    QFile h(headers), b(body);
    if (h.open(QIODevice::ReadOnly))
      c.headers = h.readAll();
    if (b.open(QIODevice::ReadOnly))
      c.body = b.readAll();
    return c;
  }

  // The path is put in last on purpose: "/%2e%2e/secret.txt" contains "%2", which a later arg()
  // call would take for a place marker and replace.
  QString url(const QString& path) const { return QStringLiteral("http://localhost:%1%2").arg(m_port).arg(path); }
  QString origin() const { return QStringLiteral("http://localhost:%1").arg(m_port); }

  // The reply is compared as bytes, so the space after the comma and the missing one after the
  // colons matter. The message ends in a backslash and an n, two characters that JSON reads as a
  // line break, not in a real line break.
  static QByteArray error(const char* name, const QByteArray& message)
  {
    return QByteArray("{\"name\":\"") + name + "\", \"message\":\"" + message + "\\n\"}";
  }

  ServiceEnv m_env;
  FakeScriptServer m_peer;
  QString m_root;
  // Zero until startService() or the test itself picks a port; url() and origin() give usable
  // addresses only after that.
  quint16 m_port = 0;
};

TEST_F(ServiceProgramTest, CurlTableOfReplies)
{
  if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty())
    GTEST_SKIP() << "curl is not installed (scripts/install-deps.sh installs it)";
  auto service = startService();
  // Listening for browsers doesn't yet mean being connected to the script server. A post sent
  // before that connection exists could get the connection error instead of the forwarded reply.
  ASSERT_TRUE(JxTest::HttpClient::waitFor([this]() { return m_peer.requestConnections() == 1; }, 10000));

  const struct {
    const char* path;
    const char* type;
    QByteArray bytes;
  } files[] = {
    {"/index.html", "text/html; charset=utf-8", "<!doctype html><title>t</title>\n"},
    {"/app.JS", "text/javascript; charset=utf-8", "let a = '\xc3\xa9';\n"},
    {"/logo.png", "image/png", kLogo},
  };
  for (const auto& f : files) {
    const Curl c = curl({url(QString::fromUtf8(f.path))});
    EXPECT_EQ(c.header("Content-Type"), QByteArray(f.type)) << f.path;
    EXPECT_EQ(c.body, f.bytes) << f.path;
  }

  // Four requests that must not be told apart by their reply: a plain climb out of the root, the
  // same climb percent-encoded, the link to the outside, and a file that doesn't exist. The option
  // --path-as-is keeps curl from resolving "/../" itself before sending, which would leave nothing
  // to test.
  for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/out.txt", "/nothing.html"}) {
    const Curl c = curl({QStringLiteral("--path-as-is"), url(QString::fromUtf8(path))});
    EXPECT_TRUE(c.headers.startsWith("HTTP/1.1 404 Not Found\r\n")) << path << ": " << c.headers.constData();
    EXPECT_EQ(c.body, QByteArray("Not Found\n")) << path;
  }

  // The port is the right one and only the name is foreign, so a check of the port alone would let
  // this through. The header given with -H takes the place of curl's own Host line.
  const QByteArray evilHost = "evil.example:" + QByteArray::number(m_port);
  const Curl host = curl({QStringLiteral("-H"), QStringLiteral("Host: ") + QString::fromUtf8(evilHost), url(QStringLiteral("/index.html"))});
  EXPECT_EQ(host.body, error("vqHTTPDataError", "Accessed from untrusted Host: " + evilHost));

  const QString getApplication =
    QStringLiteral("{\"functionName\":\"getApplication\",\"owner\":{\"type\":\"jsScriptManager\",\"macroId\":0,\"id\":0},\"args\":[]}");
  const Curl app = curl({QStringLiteral("-H"), QStringLiteral("Origin: ") + origin(), QStringLiteral("-H"),
                         QStringLiteral("Content-Type: application/json"), QStringLiteral("--data-binary"), getApplication,
                         url(QStringLiteral("/"))});
  EXPECT_EQ(app.body, QByteArray("{\"id\":1,\"macroId\":7,\"type\":\"vqApplication\"}"));
  EXPECT_EQ(app.header("Access-Control-Allow-Origin"), QByteArray("*"));
  // The list holds just this one text, unchanged: the file requests and the refused host before it
  // left no trace at the script server.
  EXPECT_EQ(m_peer.requests(), QStringList({getApplication}));

  const QString evil = origin() + QStringLiteral(".evil.net");
  // The first value is the four-letter text "null", which is sent as an origin. The second is a
  // null QString, for which no Origin line is sent at all; the expected message then ends right
  // after "Site: ".
  for (const QString& from : {QStringLiteral("null"), QString(), evil}) {
    QStringList args;
    if (!from.isNull())
      args << QStringLiteral("-H") << QStringLiteral("Origin: ") + from;
    const Curl c = curl(args + QStringList{QStringLiteral("--data-binary"), getApplication, url(QStringLiteral("/"))});
    EXPECT_EQ(c.body, error("vqHTTPDataError", "Accessed from untrusted Site: " + from.toUtf8())) << qPrintable(from);
  }
  // Still the one trusted post: the three refused ones were answered without being passed on.
  EXPECT_EQ(m_peer.requests().size(), 1);

  const Curl preflight = curl({QStringLiteral("-X"), QStringLiteral("OPTIONS"), QStringLiteral("-H"),
                               QStringLiteral("Origin: ") + origin(), QStringLiteral("-H"),
                               QStringLiteral("Access-Control-Request-Method: POST"), QStringLiteral("-H"),
                               QStringLiteral("Access-Control-Request-Headers: content-type"), url(QStringLiteral("/"))});
  EXPECT_EQ(preflight.header("Access-Control-Allow-Methods"), QByteArray("POST"));
  EXPECT_EQ(preflight.header("Access-Control-Allow-Headers"), QByteArray("content-type"));
  EXPECT_EQ(preflight.header("Content-Length"), QByteArray("0"));

  // With -X POST and no data option curl sends no body, which is the case answered by "NULL data".
  const Curl empty = curl({QStringLiteral("-X"), QStringLiteral("POST"), QStringLiteral("-H"),
                           QStringLiteral("Origin: ") + origin(), url(QStringLiteral("/"))});
  EXPECT_EQ(empty.body, error("vqHTTPDataError", "NULL data"));
  // The length counts the JSON as sent: 9 bytes up to the name, 15 for the name, 14 up to the
  // message, 9 for "NULL data", 2 for the backslash and n, and 2 to close, 51 in all.
  EXPECT_EQ(empty.header("Content-Length"), QByteArray("51"));
}

// The exact header block of each kind of reply, over raw sockets: a file's
// reply names no Connection and no CORS line (and its connection stays
// open); every JSON reply, errors and preflights included, allows any
// origin with "*" and names nothing else about the origin; an untrusted
// origin is shown with its backslashes read as slashes.
TEST_F(ServiceProgramTest, EachKindOfReplyHasItsHeaderLinesInOrder)
{
  auto service = startService();
  ASSERT_TRUE(JxTest::HttpClient::waitFor([this]() { return m_peer.requestConnections() == 1; }, 10000));
  const QByteArray port = QByteArray::number(m_port);
  const QByteArray trusted = origin().toUtf8();
  const QByteArray page = "<!doctype html><title>t</title>\n";
  // Content-Length is worked out from the body, so a row states only what differs. The extra lines
  // go after it and before the blank line, and each must bring its own line ending.
  auto json = [](const char* connection, const QByteArray& body, const QByteArray& extra = QByteArray()) {
    return QByteArray("HTTP/1.1 200 OK\r\nConnection: ") + connection
           + "\r\nContent-Type: text/json; charset=utf-8\r\nAccess-Control-Allow-Origin: *\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\n" + extra + "\r\n" + body;
  };
  auto preflight = [&](const QByteArray& from, const QByteArray& requested) {
    QByteArray r = "OPTIONS / HTTP/1.1\r\nHost: localhost:" + port + "\r\nOrigin: " + from
                   + "\r\nAccess-Control-Request-Method: POST\r\n";
    // A null array leaves the request line out altogether, while an empty one would send it
    // without a value. The row "preflight asking no headers" relies on the first.
    if (!requested.isNull())
      r += "Access-Control-Request-Headers: " + requested + "\r\n";
    return r + "\r\n";
  };
  const QByteArray getApplication =
    "{\"functionName\":\"getApplication\",\"owner\":{\"type\":\"jsScriptManager\",\"macroId\":0,\"id\":0},\"args\":[]}";
  const struct {
    const char* what;
    QByteArray request;
    QByteArray reply;  // header block and body
    // Must agree with the Connection value in the expected reply where there is one. File replies
    // carry no such line and count as open; the untrusted host row sends no Connection line either
    // and is still told keep-alive.
    bool staysOpen;
  } rows[] = {
    {"file", JxTest::GetRequest(m_port, "/index.html"),
     "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(page.size())
       + "\r\nX-Content-Type-Options: nosniff\r\n\r\n" + page,
     true},
    {"missing file", JxTest::GetRequest(m_port, "/nothing.html"),
     "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 10\r\n"
     "X-Content-Type-Options: nosniff\r\n\r\nNot Found\n",
     true},
    {"forwarded", JxTest::PostRequest(m_port, getApplication, trusted, "Connection: keep-alive\r\n"),
     json("keep-alive", "{\"id\":1,\"macroId\":7,\"type\":\"vqApplication\"}"), true},
    {"no body", JxTest::PostRequest(m_port, QByteArray(), trusted),
     json("close", error("vqHTTPDataError", "NULL data")), false},
    {"untrusted origin", JxTest::PostRequest(m_port, getApplication, "http:\\\\evil.example", "Connection: keep-alive\r\n"),
     json("keep-alive", error("vqHTTPDataError", "Accessed from untrusted Site: http://evil.example")), true},
    {"untrusted host", "POST / HTTP/1.1\r\nHost: evil.example:" + port + "\r\nOrigin: " + trusted
       + "\r\nContent-Length: 2\r\n\r\n{}",
     json("keep-alive", error("vqHTTPDataError", "Accessed from untrusted Host: evil.example:" + port)), true},
    {"preflight", preflight(trusted, "content-type"),
     json("close", QByteArray(), "Access-Control-Allow-Methods: POST\r\nAccess-Control-Allow-Headers: content-type\r\n"),
     false},
    {"preflight asking no headers", preflight(trusted, QByteArray()),
     json("close", QByteArray(), "Access-Control-Allow-Methods: POST\r\nAccess-Control-Allow-Headers: \r\n"), false},
    {"untrusted preflight", preflight("http://evil.example", "content-type"),
     json("close", error("vqHTTPDataError", "Accessed from untrusted Site: http://evil.example")), false},
  };
  // A new connection for each row, so that a close or leftover bytes from one reply can't affect
  // the next.
  for (const auto& row : rows) {
    JxTest::HttpClient c;
    ASSERT_TRUE(c.connectTo(m_port)) << row.what;
    const JxTest::HttpReply r = c.exchange(row.request);
    ASSERT_TRUE(r.complete) << row.what << ": " << c.pending().constData();
    EXPECT_EQ((r.headerBlock + r.body).toStdString(), row.reply.toStdString()) << row.what;
    // The promise in the header is tried out, not just read. A second request on the same socket
    // also shows that the first reply's length was right, since surplus bytes would be taken for
    // the start of the next reply.
    if (row.staysOpen) {
      // The same connection answers the next request.
      EXPECT_EQ(c.exchange(JxTest::GetRequest(m_port, "/index.html")).body, page) << row.what;
    } else {
      EXPECT_TRUE(c.waitClosed()) << row.what;
    }
  }
  // Only the trusted post reached the script server.
  EXPECT_EQ(m_peer.requests(), QStringList({QString::fromUtf8(getApplication)}));
}

// With no root folder configured the program serves the sample pages
// installed beside it and nothing else: not itself, not the other
// programs, libraries and files of the build around it.
TEST_F(ServiceProgramTest, WithoutARootOnlyTheSamplePagesAreServed)
{
  // Cleared before startService(), which writes m_root into the configuration; afterwards it would
  // have no effect on the running program.
  m_root.clear();
  auto service = startService();
  // The page is read from the source tree and compared at the end with the served one, so the
  // installed copy has to match it byte for byte.
  QFile sample(QStringLiteral(TS_SOURCE_DIR "/samples/httpservice/draw.html"));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  const struct {
    const char* path;
    const char* status;
  } rows[] = {
    {"/draw.html", "HTTP/1.1 200 OK"},
    {"/bin/tessarine", "HTTP/1.1 404 Not Found"},
    {"/bin/vqHttpApiService", "HTTP/1.1 404 Not Found"},
    {"/vqHttpApiService", "HTTP/1.1 404 Not Found"},
    {"/CMakeCache.txt", "HTTP/1.1 404 Not Found"},
    {"/build.ninja", "HTTP/1.1 404 Not Found"},
  };
  for (const auto& row : rows) {
    JxTest::HttpClient c;
    ASSERT_TRUE(c.connectTo(m_port));
    const JxTest::HttpReply r = c.exchange(JxTest::GetRequest(m_port, row.path));
    ASSERT_TRUE(r.complete) << row.path;
    EXPECT_EQ(r.statusLine, QByteArray(row.status)) << row.path;
    if (r.statusLine.contains("404")) {
      EXPECT_EQ(r.body, QByteArray("Not Found\n")) << row.path;
      EXPECT_EQ(r.header("Content-Type"), QByteArray("text/plain; charset=utf-8")) << row.path;
    }
  }
  JxTest::HttpClient c;
  ASSERT_TRUE(c.connectTo(m_port));
  EXPECT_EQ(c.exchange(JxTest::GetRequest(m_port, "/draw.html")).body, sample.readAll());
}

TEST_F(ServiceProgramTest, APortArgumentOverridesTheConfiguration)
{
  // The configuration gets a port of its own and the argument another; the wait below asks for the
  // argument's port. m_port stays zero here, so url() and origin() are of no use in this test.
  ASSERT_TRUE(JxTest::WriteServiceConfig(m_env.configDir(), m_peer.authPort(), m_peer.requestPort(), JxTest::FreePort(),
                                         m_root));
  const quint16 port = JxTest::FreePort();
  ForegroundService service(m_env, {QString::number(port)});
  EXPECT_TRUE(JxTest::WaitListening(port, 10000));
}

// No script server at all: the service runs, serves its pages, answers a
// page's POST with the connection error and says on its diagnostic output
// that it could not connect.
TEST_F(ServiceProgramTest, WithoutAScriptServerPagesAreServedAndPostsGetTheConnectionError)
{
  const quint16 absentAuth = JxTest::FreePort();
  quint16 absentRequest = JxTest::FreePort();
  // Nothing holds the first port between the calls, so a second call may return the same number;
  // the loop keeps the two apart.
  while (absentRequest == absentAuth)
    absentRequest = JxTest::FreePort();
  m_port = JxTest::FreePort();
  ASSERT_TRUE(JxTest::WriteServiceConfig(m_env.configDir(), absentAuth, absentRequest, m_port, m_root));
  // Started by hand because startService() would write the fake server's ports into the
  // configuration.
  ForegroundService service(m_env);
  ASSERT_TRUE(JxTest::WaitListening(m_port, 10000)) << service.program().describe();

  JxTest::HttpClient c;
  ASSERT_TRUE(c.connectTo(m_port));
  EXPECT_EQ(c.exchange(JxTest::GetRequest(m_port, "/index.html")).body, QByteArray("<!doctype html><title>t</title>\n"));
  EXPECT_EQ(c.exchange(JxTest::PostRequest(m_port, "{}", origin().toUtf8())).body,
            error("vqJServerError", "jsServer connection Failed"));
  // The program writes its message in its own time, so the output is polled for up to ten seconds
  // instead of being read once.
  EXPECT_TRUE(service.program().waitUntil([&service]() { return service.program().err().contains("couldn't connect"); },
                                          10000))
    << service.program().describe();
}

TEST_F(ServiceProgramTest, APortAlreadyTakenEndsTheServiceWithAnError)
{
  QTcpServer taken;
  // Port 0 lets the system choose a free one. The listener must stay alive until the program has
  // ended, as its destruction would release the port.
  ASSERT_TRUE(taken.listen(QHostAddress(QHostAddress::LocalHost), 0));
  ASSERT_TRUE(JxTest::WriteServiceConfig(m_env.configDir(), m_peer.authPort(), m_peer.requestPort(), taken.serverPort(),
                                         m_root));
  const RunResult r = m_env.runProgram(JxTest::ServiceProgram(), {QStringLiteral("-e")}, 20000);
  // Checked apart from the exit code: the program has to give up by itself and not be stopped
  // after 20 seconds.
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("Failed to bind to port " + QByteArray::number(taken.serverPort()))) << qPrintable(r.err);
}

TEST_F(ServiceProgramTest, EveryRunFirstNamesTheSettingsFile)
{
  const RunResult r = m_env.runProgram(JxTest::ServiceProgram(), {QStringLiteral("-h")});
  EXPECT_EQ(r.exitCode, 0);
  // The folder name carries the effective user id, so the expected text is put together at run
  // time; encodeName() gives the path in the bytes used for file names.
  const QByteArray expected =
    "(Example uses dummy settings file: " + QFile::encodeName(m_env.runDir()) + "/qtservice-"
    + QByteArray::number(::geteuid()) + "/QtSoftware.conf)";
  // The notice has to be the very first thing on the error output, while the help text goes to
  // standard output.
  EXPECT_TRUE(r.err.startsWith(expected)) << qPrintable(r.err);
  EXPECT_TRUE(r.out.contains("-i(nstall) [account] [password]")) << qPrintable(r.out);
}

} // namespace
