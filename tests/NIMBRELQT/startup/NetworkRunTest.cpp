// The proxy settings across a run of the program: a start and _EXIT write
// "ProxyServerConfig.xml" in the versioned user data folder with its
// thirteen lines; a file a user wrote by hand (plain user name, a password)
// comes back with the user name scrambled and no password.
#include "JxLoopbackHttpServer.h"
#include "JxProgramRun.h"
#include <QDirIterator>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Runs of the program whose LISP sends requests through the application's
// network access manager, by an add-in built against the kernel's
// interfaces (app/JxServicesTestApp.cpp, (svcnet ...)), to a loopback
// server; no proxy of the caller's environment applies.
class NetworkRequestsRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    run.useSanitizedProgram();
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                             "no_proxy", "NO_PROXY"})
      run.env().remove(QLatin1String(name));
    ASSERT_TRUE(server.start({QStringLiteral("http")})) << server.error().toStdString();
  }
  QString loadAddin() const { return QStringLiteral("(xload \"%1\")\n").arg(QStringLiteral(TS_SERVICES_APP)); }
  // The requests the server saw of that path.
  QList<QJsonObject> requestsOf(const QString& path) const
  {
    QList<QJsonObject> seen;
    for (const QJsonObject& request : server.requests())
      if (request.value(QStringLiteral("path")).toString() == path)
        seen << request;
    return seen;
  }

  JxTest::ProgramRun run;
  JxTest::LoopbackHttpServer server;
};

// A POST's body is each field's name, '=' and its value, joined by '&',
// form-encoded: a value holding '&' or '=' adds no field of its own.
TEST_F(NetworkRequestsRun, APostSendsItsFieldsFormEncoded)
{
  struct {
    const char* fields;  // LISP arguments: names and values
    const char* body;
  } cases[] = {
    {"\"a\" \"1\" \"b\" \"2\" \"c\" \"x y\"", "a=1&b=2&c=x%20y"},
    {"\"d&e\" \"f=g\" \"q\" \"x%20y\"", "d%26e=f%3Dg&q=x%2520y"},
    {"", ""},
  };
  const int count = int(sizeof cases / sizeof cases[0]);
  QString script = loadAddin();
  for (int i = 0; i < count; ++i)
    script += QStringLiteral("(princ (strcat \"\\nPOST%1 \" (svcnet \"POST\" \"%2\" 1 %3) \"\\n\"))\n")
                .arg(i)
                .arg(server.url(QStringLiteral("/form/%1").arg(i)), QLatin1String(cases[i].fields));
  const JxTest::RunResult r = run.runScript(QString(), script + QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(cases[i].body);
    EXPECT_TRUE(r.out.contains(QStringLiteral("POST%1 err=0 body=posted\n").arg(i))) << r.describe();
    const QList<QJsonObject> seen = requestsOf(QStringLiteral("/form/%1").arg(i));
    ASSERT_EQ(seen.size(), 1) << r.describe();
    EXPECT_EQ(seen.first().value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
    EXPECT_EQ(seen.first().value(QStringLiteral("body")).toString(), QLatin1String(cases[i].body));
  }
}

// A GET that nobody waits for and nobody receives, to a server that leaves
// its first request unanswered, is ended by its watchdog (20 seconds) and
// sent once more, with its own method, and the second is answered; a POST
// sent in the same way before it is never sent twice. (The script holds
// the run meanwhile with a request without a time-out that the server
// answers when the test lets it.)
TEST_F(NetworkRequestsRun, AnUnansweredGetForNobodyIsSentAgainAndAPostIsNot)
{
  const QString script = loadAddin() +
                         QStringLiteral("(princ (strcat \"\\nPOST \" (svcnet \"POST\" \"%1\" 0 \"a\" \"1\") \"\\n\"))\n"
                                        "(princ (strcat \"\\nGET \" (svcnet \"GET\" \"%2\" 0) \"\\n\"))\n"
                                        "(princ (strcat \"\\nHELD \" (svcnet \"GET\" \"%3\" 2) \"\\n\"))\n"
                                        "_EXIT\n")
                           .arg(server.url(QStringLiteral("/silent-once/post")),
                                server.url(QStringLiteral("/silent-once/get")), server.url(QStringLiteral("/hold/run")));
  JxTest::RunningProgram program =
    run.startApplication({QStringLiteral("-b"), run.writeFile(QStringLiteral("requests.scr"), script)});
  ASSERT_TRUE(program.started()) << program.describe();
  ASSERT_TRUE(program.waitForOutput(QStringLiteral("GET sent\n"))) << program.describe();
  EXPECT_TRUE(program.out().contains(QLatin1String("POST sent\n"))) << program.describe();
  // The watchdog's 20 seconds, then the second request.
  const bool again = program.waitUntil([&] { return requestsOf(QStringLiteral("/silent-once/get")).size() >= 2; },
                                       120000);
  server.release(QStringLiteral("run"));
  const bool held = program.waitForOutput(QStringLiteral("HELD err=0 body=released run\n"), 30000);
  const JxTest::RunResult r = program.finish(60000);
  ASSERT_TRUE(again) << "the GET was not sent a second time within 120 s\n" << r.describe();
  EXPECT_TRUE(held) << r.describe();
  EXPECT_TRUE(r.ended()) << r.describe();
  for (const QJsonObject& seen : requestsOf(QStringLiteral("/silent-once/get")))
    EXPECT_EQ(seen.value(QStringLiteral("method")).toString(), QStringLiteral("GET"));
  EXPECT_EQ(requestsOf(QStringLiteral("/silent-once/get")).size(), 2) << r.describe();
  EXPECT_EQ(requestsOf(QStringLiteral("/silent-once/post")).size(), 1) << r.describe();
}

QString findSettings(const QString& home)
{
  QDirIterator it(home, {QStringLiteral("ProxyServerConfig.xml")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  return it.hasNext() ? it.next() : QString();
}

QByteArray contents(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray expectedFile(int type, const QByteArray& host, int port, const QByteArray& user)
{
  return "<proxy_config>\n"
         "  <!-- type = 0 - Proxy is determined based on the application proxy set using setApplicationProxy() -->\n"
         "  <!-- type = 1 - Socks5 proxying is used -->\n"
         "  <!-- type = 2 - No proxying is used -->\n"
         "  <!-- type = 3 - HTTP transparent proxying is used -->\n"
         "  <!-- type = 4 - Proxying for HTTP requests only -->\n"
         "  <!-- type = 5 - Proxying for FTP requests only -->\n"
         "  <type>" + QByteArray::number(type) + "</type>\n"
         "  <host>" + host + "</host>\n"
         "  <port>" + QByteArray::number(port) + "</port>\n"
         "  <user>" + user + "</user>\n"
         "  <password></password>\n"
         "</proxy_config>\n";
}

TEST(NetworkRun, ProxySettingsSurviveARunWithTheUserScrambledAndNoPassword)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  run.useSanitizedProgram();
  JxTest::RunResult result = run.runScript(QString(), QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(result.ended()) << result.describe();
  const QString settings = findSettings(run.home());
  ASSERT_FALSE(settings.isEmpty()) << result.describe();
  // The scrambled empty user name: its sum 0, inverted.
  EXPECT_EQ(contents(settings), expectedFile(0, "", 0, "/w=="));

  {
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<proxy_config>\n  <type>3</type>\n  <host>proxy.local</host>\n  <port>3128</port>\n"
               "  <user>bob</user>\n  <password>pw</password>\n</proxy_config>\n");
  }
  result = run.runScript(QString(), QStringLiteral("_EXIT\n"));
  ASSERT_TRUE(result.ended()) << result.describe();
  const QString user = run.python(QStringLiteral("import base64\n"
                                                 "b = b'bob'\n"
                                                 "s = bytes((~x) & 255 for x in b + bytes([sum(b) & 255]))\n"
                                                 "print(base64.b64encode(s).decode())\n")).trimmed();
  ASSERT_EQ(user, QStringLiteral("nZCdzA=="));
  const QByteArray written = contents(settings);
  EXPECT_EQ(written, expectedFile(3, "proxy.local", 3128, user.toLatin1()));
  EXPECT_EQ(written.count('\n'), 13);
  EXPECT_FALSE(written.contains("pw"));
  struct stat info;
  ASSERT_EQ(::stat(QFile::encodeName(settings).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

} // namespace
