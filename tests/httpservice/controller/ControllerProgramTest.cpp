// vqHttpApiController with the real vqHttpApiService: install, start,
// status, pause, resume, command, stop and uninstall, the runs the script
// server makes, and another user's view of the service.
#include "JxFakeScriptServer.h"
#include "JxHttpClient.h"
#include "JxServiceRun.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using JxTest::FakeScriptServer;
using JxTest::HttpClient;
using JxTest::RunResult;
using JxTest::ServiceEnv;

namespace {

const QString kName = QStringLiteral("Vellmark API Service");

const QByteArray kUsage =
  "controller [-i PATH | SERVICE_NAME [-v | -u | -s | -t | -p | -r | -c CODE] | -h] [-w]\n\n"
  "\t-i(nstall) PATH\t: Install the service\n"
  "\t-v(ersion)\t: Print status of the service\n"
  "\t-u(ninstall)\t: Uninstall the service\n"
  "\t-s(tart)\t: Start the service\n"
  "\t-t(erminate)\t: Stop the service\n"
  "\t-p(ause)\t: Pause the service\n"
  "\t-r(esume)\t: Resume the service\n"
  "\t-c(ommand) CODE\t: Send a command to the service\n"
  "\t-h(elp)\t\t: Print this help info\n"
  "\t-w(ait)\t\t: Wait for keypress when done\n";

class ControllerProgramTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_root = m_env.dir() + QStringLiteral("/web");
    QDir().mkpath(m_root);
    QFile f(m_root + QStringLiteral("/index.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<p>served</p>");
    f.close();
    m_port = JxTest::FreePort();
    ASSERT_TRUE(JxTest::WriteServiceConfig(m_env.configDir(), m_peer.authPort(), m_peer.requestPort(), m_port, m_root));
  }

  void TearDown() override { m_env.controller({kName, QStringLiteral("-t")}); }

  RunResult controller(const QStringList& args) { return m_env.controller(args); }

  bool served()
  {
    HttpClient c;
    if (!c.connectTo(m_port, 2000))
      return false;
    return c.exchange(JxTest::GetRequest(m_port, "/index.html"), 3000).body == "<p>served</p>";
  }

  ServiceEnv m_env;
  FakeScriptServer m_peer;
  QString m_root;
  quint16 m_port = 0;
};

TEST_F(ControllerProgramTest, UsageForTooFewArgumentsOrAnUnknownOption)
{
  const QStringList cases[] = {{}, {QStringLiteral("-h")}, {kName, QStringLiteral("-h")}, {kName, QStringLiteral("-c")},
                               {kName, QStringLiteral("-x")}};
  for (const QStringList& args : cases) {
    const RunResult r = controller(args);
    EXPECT_EQ(r.exitCode, 0) << qPrintable(args.join(' '));
    EXPECT_EQ(r.out.toUtf8(), kUsage) << qPrintable(args.join(' '));
    EXPECT_TRUE(r.err.startsWith("(Example uses dummy settings file: ")) << qPrintable(r.err);
  }
}

TEST_F(ControllerProgramTest, InstallingAMissingProgramWasNotDone)
{
  const RunResult r = controller({QStringLiteral("-i"), m_env.dir() + QStringLiteral("/missing")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service was not installed.\n"));
  EXPECT_EQ(r.exitCode, 1);
}

TEST_F(ControllerProgramTest, InstallStartQueryPauseResumeStopUninstall)
{
  RunResult r = controller({QStringLiteral("-i"), JxTest::ServiceProgram()});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.out.endsWith("The service was installed.\n")) << qPrintable(r.out);
  EXPECT_TRUE(r.out.startsWith("The service Vellmark API Service has been installed under: ")) << qPrintable(r.out);

  r = controller({kName, QStringLiteral("-v")});
  EXPECT_TRUE(r.out.startsWith("The service\n\t\"Vellmark API Service\"\n\nis installed and not running\n\n"))
    << qPrintable(r.out);

  r = controller({kName, QStringLiteral("-s")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was started.\n"));
  EXPECT_EQ(r.exitCode, 0);
  r = controller({kName, QStringLiteral("-v")});
  const QByteArray path = QFileInfo(JxTest::ServiceProgram()).canonicalFilePath().toUtf8();
  EXPECT_EQ(r.out.toUtf8(), "The service\n\t\"Vellmark API Service\"\n\nis installed and running\n\npath: " + path
                     + "\ndescription: Vellmark API HTTP service\nstartup: Manual\n");
  ASSERT_TRUE(JxTest::WaitListening(m_port, 10000));
  EXPECT_TRUE(served());
  EXPECT_TRUE(HttpClient::waitFor([this]() { return m_peer.requestConnections() == 1; }, 10000));

  r = controller({kName, QStringLiteral("-s")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was not started.\n"));
  EXPECT_EQ(r.exitCode, 1);

  r = controller({kName, QStringLiteral("-p")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was paused.\n"));
  {
    HttpClient late;
    ASSERT_TRUE(late.connectTo(m_port));
    EXPECT_TRUE(late.waitClosed(3000));
  }
  r = controller({kName, QStringLiteral("-r")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was resumed.\n"));
  EXPECT_TRUE(served());
  r = controller({kName, QStringLiteral("-c"), QStringLiteral("5")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The command was sent to the service \"Vellmark API Service\".\n"));

  r = controller({kName, QStringLiteral("-t")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was stopped.\n"));
  EXPECT_EQ(r.exitCode, 0);
  r = controller({kName, QStringLiteral("-v")});
  EXPECT_TRUE(r.out.contains("is installed and not running\n\n")) << qPrintable(r.out);
  EXPECT_FALSE(JxTest::WaitListening(m_port, 200));
  r = controller({kName, QStringLiteral("-t")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was not stopped.\n"));
  EXPECT_EQ(r.exitCode, 1);

  r = controller({kName, QStringLiteral("-u")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was uninstalled.\n"));
  r = controller({kName, QStringLiteral("-v")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service\n\t\"Vellmark API Service\"\n\nis not installed and not running\n\n"));
}

TEST_F(ControllerProgramTest, TheScriptServerRunsReplaceARunningService)
{
  ASSERT_EQ(controller({QStringLiteral("-i"), JxTest::ServiceProgram()}).exitCode, 0);
  ASSERT_EQ(controller({kName, QStringLiteral("-s")}).exitCode, 0);
  ASSERT_TRUE(JxTest::WaitListening(m_port, 10000));
  // Install (already there), stop, start, one right after the other: the
  // stop waits for the old process, so the start finds it gone.
  const RunResult install = controller({QStringLiteral("-i"), JxTest::ServiceProgram()});
  EXPECT_TRUE(install.err.contains("The service Vellmark API Service is already installed\n")) << qPrintable(install.err);
  EXPECT_EQ(install.out.toUtf8(), QByteArray("The service was installed.\n"));
  EXPECT_EQ(controller({kName, QStringLiteral("-t")}).out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was stopped.\n"));
  EXPECT_EQ(controller({kName, QStringLiteral("-s")}).out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was started.\n"));
  ASSERT_TRUE(JxTest::WaitListening(m_port, 10000));
  EXPECT_TRUE(served());
  // Each start shook hands anew.
  EXPECT_TRUE(HttpClient::waitFor([this]() { return m_peer.grants() == 2; }, 10000));
}

TEST_F(ControllerProgramTest, AnotherUserCanNeitherSeeNorStopTheService)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root to act as another user";
  // A runtime folder both users may make their control folders in.
  JxTest::TestUserTempDir shared;
  ::chmod(QFile::encodeName(shared.path()).constData(), 01777);
  m_env.env().insert(QStringLiteral("XDG_RUNTIME_DIR"), shared.path());
  // The service ends before its folder goes.
  struct Stop {
    std::function<void()> stop;
    ~Stop() { stop(); }
  } stop{[this]() { controller({kName, QStringLiteral("-t")}); }};
  ASSERT_EQ(controller({QStringLiteral("-i"), JxTest::ServiceProgram()}).exitCode, 0);
  ASSERT_EQ(controller({kName, QStringLiteral("-s")}).exitCode, 0);
  const QString socket = shared.path() + QStringLiteral("/qtservice-0/vellmarkapiservice.root");
  ASSERT_TRUE(QFile::exists(socket));

  JxTest::ProgramRun other(JxTest::RunAs::TestUser);
  other.env().insert(QStringLiteral("XDG_RUNTIME_DIR"), shared.path());
  const RunResult look = other.runProgram(JxTest::ControllerProgram(), {kName, QStringLiteral("-v")}, 30000);
  EXPECT_EQ(look.out.toUtf8(), QByteArray("The service\n\t\"Vellmark API Service\"\n\nis not installed and not running\n\n"))
    << qPrintable(look.err);
  const RunResult halt = other.runProgram(JxTest::ControllerProgram(), {kName, QStringLiteral("-t")}, 30000);
  EXPECT_EQ(halt.out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was not stopped.\n"));
  EXPECT_EQ(halt.exitCode, 1);
  // Not even the socket itself is within its reach.
  const int reached = JxTest::RunAsTestUser([&socket]() {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    struct sockaddr_un addr;
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(socket);
    std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
    return ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 ? 1 : 0;
  });
  EXPECT_EQ(reached, 0);

  const RunResult mine = controller({kName, QStringLiteral("-v")});
  EXPECT_TRUE(mine.out.contains("is installed and running")) << qPrintable(mine.out);
}

} // namespace
