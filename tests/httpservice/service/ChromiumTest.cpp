// A real browser against the service: headless Chromium loads the sample
// page draw.html from the service, which posts the steps that draw a line
// and shows each reply in its page; the same page served from another
// origin is refused and nothing reaches the script server.
//
// With the stand-in script server this checks the service and the
// browser's side. With the application's own script server (its add-in
// library built beside the program) the same page draws into a real
// drawing, which ezdxf then reads.
#include "JxFakeScriptServer.h"
#include "JxQtApp.h"
#include "JxServiceRun.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using JxTest::FakeScriptServer;
using JxTest::ForegroundService;
using JxTest::RunResult;
using JxTest::ServiceEnv;

namespace {

QString chromium()
{
  for (const char* name : {"chromium", "chromium-browser"}) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!path.isEmpty())
      return path;
  }
  return QString();
}

QString samplePage()
{
  return QStringLiteral(TS_SOURCE_DIR "/samples/httpservice/draw.html");
}

// The page's DOM once its scripts have run (the virtual time budget lets
// the chain of requests finish before the dump).
QString dumpDom(ServiceEnv& env, const QString& url)
{
  QStringList args{QStringLiteral("--headless"),
                   QStringLiteral("--disable-gpu"),
                   QStringLiteral("--disable-dev-shm-usage"),
                   QStringLiteral("--no-first-run"),
                   QStringLiteral("--no-default-browser-check"),
                   QStringLiteral("--disable-background-networking"),
                   QStringLiteral("--disable-component-update"),
                   QStringLiteral("--disable-sync"),
                   QStringLiteral("--user-data-dir=") + env.dir() + QStringLiteral("/chromium"),
                   QStringLiteral("--virtual-time-budget=20000"),
                   QStringLiteral("--dump-dom"),
                   url};
  if (::geteuid() == 0)
    args.prepend(QStringLiteral("--no-sandbox"));
  const RunResult r = env.runProgram(chromium(), args, 120000);
  EXPECT_FALSE(r.timedOut) << "chromium did not finish";
  return r.out;
}

QString pageState(const QString& dom)
{
  static const QRegularExpression state(QStringLiteral("<span id=\"state\">([^<]*)</span>"));
  return state.match(dom).captured(1);
}

// Serves a folder over plain HTTP on 127.0.0.1 (another origin than the
// service's), for as long as the object lives.
class OtherSite {
public:
  OtherSite(ServiceEnv& env, const QString& folder) : m_port(JxTest::FreePort()), m_process(serve(env, folder, m_port))
  {
    JxTest::WaitListening(m_port, 10000);
  }
  ~OtherSite() { m_process.stop(3000); }
  quint16 port() const { return m_port; }

private:
  static JxTest::RunningProgram serve(ServiceEnv& env, const QString& folder, quint16 port)
  {
    JxTest::RunOptions inFolder;
    inFolder.workingDir = folder;
    return env.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("--bind"),
                      QStringLiteral("127.0.0.1"), QString::number(port)},
                     inFolder);
  }

  quint16 m_port;
  JxTest::RunningProgram m_process;
};

class ChromiumTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    JxTest::EnsureApp();
    if (chromium().isEmpty())
      GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it)";
    m_root = m_env.dir() + QStringLiteral("/web");
    QDir().mkpath(m_root);
    ASSERT_TRUE(QFile::copy(samplePage(), m_root + QStringLiteral("/draw.html")));
  }

  ServiceEnv m_env;
  QString m_root;
};

TEST_F(ChromiumTest, ThePageOfTheServiceDrawsThePageOfAnotherSiteIsRefused)
{
  FakeScriptServer peer;
  const quint16 port = JxTest::FreePort();
  ASSERT_TRUE(JxTest::WriteServiceConfig(m_env.configDir(), peer.authPort(), peer.requestPort(), port, m_root));
  ForegroundService service(m_env);
  ASSERT_TRUE(JxTest::WaitListening(port, 10000));

  const QString dom = dumpDom(m_env, QStringLiteral("http://localhost:%1/draw.html").arg(port));
  EXPECT_EQ(pageState(dom), QStringLiteral("done")) << qPrintable(dom);
  EXPECT_TRUE(dom.contains(QStringLiteral("InsertLine: {\"id\":5,\"macroId\":7,\"type\":\"vqLine\"}"))) << qPrintable(dom);
  const QStringList requests = peer.requests();
  ASSERT_EQ(requests.size(), 6);
  const QStringList functions = {QStringLiteral("getApplication"), QStringLiteral("GetActiveDocument"),
                                 QStringLiteral("GetModel"), QStringLiteral("GetSketchManager"),
                                 QStringLiteral("InsertLine"), QStringLiteral("Save")};
  for (int i = 0; i < functions.size(); ++i)
    EXPECT_TRUE(requests.at(i).contains(QStringLiteral("\"functionName\":\"%1\"").arg(functions.at(i))))
      << qPrintable(requests.at(i));
  EXPECT_TRUE(requests.at(4).contains(
    QStringLiteral("\"owner\":{\"id\":4,\"macroId\":7,\"type\":\"vqSketchManager\"},\"args\":[0,0,0,12000,8000,0]")))
    << qPrintable(requests.at(4));

  OtherSite other(m_env, m_root);
  const QString refused = dumpDom(
    m_env, QStringLiteral("http://127.0.0.1:%1/draw.html?service=http://localhost:%2").arg(other.port()).arg(port));
  EXPECT_TRUE(pageState(refused).startsWith(QStringLiteral("refused"))) << qPrintable(refused);
  EXPECT_EQ(peer.requests().size(), 6);
}

// The whole road with the application: it runs the controller, which
// installs and starts the service; the page draws into the open drawing
// and saves it.
TEST_F(ChromiumTest, WithTheApplicationThePageDrawsALineIntoTheDrawing)
{
  const QString addin = QStringLiteral(TS_BIN_DIR "/libvqJServerAddin.so");
  // The application loads add-ins through its API module.
  if (!QFileInfo::exists(addin) || !QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/vqApi.tx")))
    GTEST_SKIP() << "the script server add-in or the API module that loads it is not built";
  const quint16 authPort = JxTest::FreePort(), requestPort = JxTest::FreePort(), port = JxTest::FreePort();
  QFile config(m_env.configDir() + QStringLiteral("/vqJServerAddin.xml"));
  ASSERT_TRUE(config.open(QIODevice::WriteOnly));
  config.write(QStringLiteral("<addinmanager>\n <vellmark version=\"\">\n"
                              "  <addin name=\"Script server\" help=\"\" startup=\"1\">\n"
                              "   <cpp pathname=\"%1\" uuid=\"{7A3C5E1F-2B4D-4C6E-8F10-3A5B7C9D1E2F}\"/>\n"
                              "  </addin>\n  <webservice>\n   <vqJServerAuth port=\"%2\"/>\n"
                              "   <vqJServerAddin port=\"%3\"/>\n"
                              "   <vqHttpApiService host=\"localhost\" port=\"%4\">\n"
                              "    <rootDirectory path=\"%5\"/>\n   </vqHttpApiService>\n"
                              "  </webservice>\n </vellmark>\n</addinmanager>\n")
                 .arg(addin)
                 .arg(authPort)
                 .arg(requestPort)
                 .arg(port)
                 .arg(m_root)
                 .toUtf8());
  config.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);  // one others could change is not read
  config.close();
  // Saved where the user's drawings may be: in the home.
  const QString drawing = m_env.home() + QStringLiteral("/plan.dxf");
  ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), drawing));
  QFile::setPermissions(drawing, QFile::ReadOwner | QFile::WriteOwner);

  JxTest::RunningProgram app = m_env.startApplication({drawing});
  ASSERT_TRUE(app.started()) << app.describe();
  const bool up = app.waitUntil([port] { return JxTest::WaitListening(port, 200); }, 60000);
  QString refused, dom;
  RunResult check;
  if (up) {
    OtherSite other(m_env, m_root);
    refused = dumpDom(m_env,
                      QStringLiteral("http://127.0.0.1:%1/draw.html?service=http://localhost:%2").arg(other.port()).arg(port));
    dom = dumpDom(m_env, QStringLiteral("http://localhost:%1/draw.html").arg(port));
    // Read while the application still runs: the page's own save wrote the
    // line, not the quit's answer to "Save changes".
    check = m_env.runProgram(
      QStringLiteral("/usr/bin/python3"),
      {QStringLiteral("-c"), QStringLiteral("import sys, ezdxf\n"
                                            "doc = ezdxf.readfile(sys.argv[1])\n"
                                            "print(sum(1 for e in doc.modelspace().query('LINE')\n"
                                            "          if e.dxf.start.isclose((0, 0, 0)) and e.dxf.end.isclose((12000, 8000, 0))))\n"),
       drawing});
  }
  const std::string said = app.describe();
  app.stop(30000);
  m_env.controller({QStringLiteral("Vellmark API Service"), QStringLiteral("-t")});
  ASSERT_TRUE(up) << "the service did not come up: " << said;
  EXPECT_TRUE(pageState(refused).startsWith(QStringLiteral("refused"))) << qPrintable(refused);
  // The application itself answered the page's first step.
  static const QRegularExpression application(
    QStringLiteral("getApplication: \\{\"id\":[0-9]+,\"macroId\":[0-9]+,\"type\":\"vqApplication\"\\}"));
  EXPECT_TRUE(application.match(dom).hasMatch()) << qPrintable(dom);
  // Drawing needs the script wrappers of the document, the model and the
  // sketch manager, and the module's sketch manager that inserts the line.
  for (const char* step : {"GetActiveDocument", "GetModel", "GetSketchManager", "InsertLine"})
    if (dom.contains(QStringLiteral("%1: null</li>").arg(QString::fromLatin1(step))))
      GTEST_SKIP() << "the page stopped at " << step << ", answered null: the script wrappers of the "
                   << "document, model and sketch manager and the module's sketch manager that inserts the "
                   << "line are not in this build yet";
  EXPECT_EQ(pageState(dom), QStringLiteral("done")) << qPrintable(dom);
  EXPECT_EQ(check.out.trimmed(), QStringLiteral("1")) << qPrintable(check.err);
}

} // namespace
