// vqHttpApiController with the real vqHttpApiService: install, start,
// status, pause, resume, command, stop and uninstall, the runs the script
// server makes, and another user's view of the service.
#include "JxFakeScriptServer.h"
#include "JxHttpClient.h"
#include "JxServiceRun.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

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

// Given to the controller as its first argument, letter for letter. File names in the control
// folder use its lower-case letters and digits alone: "Vellmark API Service" becomes
// "vellmarkapiservice", the form the socket checks below spell out.
const QString kName = QStringLiteral("Vellmark API Service");

// Compared with the controller's whole standard output, so tabs, blank lines and the last line
// break count: a change to the program's help text has to be made here too.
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

// Gives each test its own folders, configuration and port, so no test meets a service or a
// registry entry of another. The tests drive the service through controller() and look at it from
// outside with served() and the counters of m_peer.
class ControllerProgramTest : public ::testing::Test {
protected:
  // The page and the configuration have to be there before a test starts the service. A failed
  // assertion here skips the test's body, but TearDown() still runs.
  void SetUp() override
  {
    m_root = m_env.dir() + QStringLiteral("/web");
    QDir().mkpath(m_root);
    QFile f(m_root + QStringLiteral("/index.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<p>served</p>");
    f.close();
    m_port = JxTest::FreePort();
    // The same m_port goes into the configuration and into the probes of the tests, which is how
    // they know where the service they started will listen.
    ASSERT_TRUE(JxTest::WriteServiceConfig(m_env.configDir(), m_peer.authPort(), m_peer.requestPort(), m_port, m_root));
  }

  // Also runs after an assertion has ended a test early. Where the service is already stopped, the
  // controller merely reports that it was not stopped, and that result is ignored. It uses the
  // environment as the test left it, and so looks in the same control folder.
  void TearDown() override { m_env.controller({kName, QStringLiteral("-t")}); }

  RunResult controller(const QStringList& args) { return m_env.controller(args); }

  // Asks over a new connection and compares the whole body. A refused connection, an error page
  // and a reply not complete within 3 seconds all give false, the last because read() then returns
  // an empty body.
  bool served()
  {
    HttpClient c;
    if (!c.connectTo(m_port, 2000))
      return false;
    return c.exchange(JxTest::GetRequest(m_port, "/index.html"), 3000).body == "<p>served</p>";
  }

  // Declared first and so destroyed last: its destructor stops a service that still holds its
  // lock, and needs the folders for that.
  ServiceEnv m_env;
  FakeScriptServer m_peer;
  QString m_root;
  quint16 m_port = 0;
};

TEST_F(ControllerProgramTest, UsageForTooFewArgumentsOrAnUnknownOption)
{
  // In turn: no argument, help alone, help after a name, a command without its code, and an
  // unknown letter. All of them count as a request for help, hence exit code 0 and not 1.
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

// One long test, because each step starts from the state the step before it left: installed,
// running, paused, resumed, stopped, uninstalled. Steps cannot be reordered without changing the
// expected texts.
TEST_F(ControllerProgramTest, InstallStartQueryPauseResumeStopUninstall)
{
  RunResult r = controller({QStringLiteral("-i"), JxTest::ServiceProgram()});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.out.endsWith("The service was installed.\n")) << qPrintable(r.out);
  // The path in the middle depends on the test's folder, so the two ends of the output are checked
  // and not the whole.
  EXPECT_TRUE(r.out.startsWith("The service Vellmark API Service has been installed under: ")) << qPrintable(r.out);

  r = controller({kName, QStringLiteral("-v")});
  EXPECT_TRUE(r.out.startsWith("The service\n\t\"Vellmark API Service\"\n\nis installed and not running\n\n"))
    << qPrintable(r.out);

  r = controller({kName, QStringLiteral("-s")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was started.\n"));
  EXPECT_EQ(r.exitCode, 0);
  r = controller({kName, QStringLiteral("-v")});
  // The registry keeps the canonical path of the program, so a build folder reached through a link
  // would not compare equal without this.
  const QByteArray path = QFileInfo(JxTest::ServiceProgram()).canonicalFilePath().toUtf8();
  EXPECT_EQ(r.out.toUtf8(), "The service\n\t\"Vellmark API Service\"\n\nis installed and running\n\npath: " + path
                     + "\ndescription: Vellmark API HTTP service\nstartup: Manual\n");
  ASSERT_TRUE(JxTest::WaitListening(m_port, 10000));
  EXPECT_TRUE(served());
  // waitFor() lets events run in this thread between looks, which the blocking WaitListening()
  // does not. The count has to be exactly 1: one running service, one request connection.
  EXPECT_TRUE(HttpClient::waitFor([this]() { return m_peer.requestConnections() == 1; }, 10000));

  r = controller({kName, QStringLiteral("-s")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was not started.\n"));
  EXPECT_EQ(r.exitCode, 1);

  r = controller({kName, QStringLiteral("-p")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was paused.\n"));
  {
    // A paused service still accepts the connection and then closes it without being asked
    // anything. connectTo() counts a connection that is already closed again as made, so a quick
    // close does not fail the assertion.
    HttpClient late;
    ASSERT_TRUE(late.connectTo(m_port));
    EXPECT_TRUE(late.waitClosed(3000));
  }
  r = controller({kName, QStringLiteral("-r")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was resumed.\n"));
  // No wait for the port is needed here: it accepted connections throughout the pause.
  EXPECT_TRUE(served());
  r = controller({kName, QStringLiteral("-c"), QStringLiteral("5")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The command was sent to the service \"Vellmark API Service\".\n"));

  r = controller({kName, QStringLiteral("-t")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was stopped.\n"));
  EXPECT_EQ(r.exitCode, 0);
  r = controller({kName, QStringLiteral("-v")});
  EXPECT_TRUE(r.out.contains("is installed and not running\n\n")) << qPrintable(r.out);
  // Expected to use up its time, so the time is short. A refused probe returns quickly and is
  // followed by a 20 ms sleep, which leaves room for several tries within 200 ms.
  EXPECT_FALSE(JxTest::WaitListening(m_port, 200));
  r = controller({kName, QStringLiteral("-t")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was not stopped.\n"));
  EXPECT_EQ(r.exitCode, 1);

  r = controller({kName, QStringLiteral("-u")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was uninstalled.\n"));
  r = controller({kName, QStringLiteral("-v")});
  // Compared whole: once the entry is gone, the path, description and startup lines seen above are
  // gone too.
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
  // Nothing but the controller's own line: the "has been installed under" line of a first
  // installation is missing, since the entry was current and was kept.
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
  // A runtime folder both users are given, which either may write: neither
  // keeps its control folder there, each in its own cache instead.
  JxTest::TestUserTempDir shared;
  ::chmod(QFile::encodeName(shared.path()).constData(), 01777);
  // Changes the environment of every later controller run of this test, the one in TearDown()
  // included.
  m_env.env().insert(QStringLiteral("XDG_RUNTIME_DIR"), shared.path());
  // The service ends before its folder goes.
  struct Stop {
    // Declared after the shared folder and so destroyed before it, also when an assertion returns
    // early.
    std::function<void()> stop;
    ~Stop() { stop(); }
  } stop{[this]() { controller({kName, QStringLiteral("-t")}); }};
  ASSERT_EQ(controller({QStringLiteral("-i"), JxTest::ServiceProgram()}).exitCode, 0);
  ASSERT_EQ(controller({kName, QStringLiteral("-s")}).exitCode, 0);
  // The skip above leaves user id 0 as the one case, so "qtservice-0" and the ending ".root" can
  // be written out.
  const QString socket = m_env.home() + QStringLiteral("/.cache/qtservice-0/vellmarkapiservice.root");
  ASSERT_TRUE(QFile::exists(socket));
  EXPECT_TRUE(QDir(shared.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

  // Has the same runtime folder but runs as the other account, so what it fails to find is due to
  // the user and not to a different setting.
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
    // Runs in a process of the test user, whose result is this return value: 1 if the connection
    // was made, 0 if not. The zeroed address also ends the path, as the copy below brings no
    // terminating zero.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    struct sockaddr_un addr;
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(socket);
    std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
    return ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 ? 1 : 0;
  });
  EXPECT_EQ(reached, 0);

  // The owner's view shows that the other user's attempt to stop the service changed nothing.
  const RunResult mine = controller({kName, QStringLiteral("-v")});
  EXPECT_TRUE(mine.out.contains("is installed and running")) << qPrintable(mine.out);
}

// No runtime folder, and a temporary folder every account may write, in
// which another account has made the control folder's old name first (a
// link of the user's own where the test cannot act as another account):
// the service is installed, started and served all the same, from a control
// folder in the user's cache, and the planted one is left alone.
TEST_F(ControllerProgramTest, WithoutARuntimeFolderAFolderPlantedInTheTemporaryFolderStopsNothing)
{
  JxTest::TestUserTempDir shared;
  ::chmod(QFile::encodeName(shared.path()).constData(), 01777);
  m_env.env().remove(QStringLiteral("XDG_RUNTIME_DIR"));
  m_env.env().insert(QStringLiteral("TMPDIR"), shared.path());
  const QString uid = QString::number(::geteuid());
  const QString planted = shared.path() + QStringLiteral("/qtservice-") + uid;
  if (::geteuid() == 0) {
    const QByteArray path = QFile::encodeName(planted);
    ASSERT_EQ(JxTest::RunAsTestUser([&path]() { return ::mkdir(path.constData(), 0777) == 0 ? 0 : 1; }), 0);
    struct stat st;
    ASSERT_EQ(::lstat(path.constData(), &st), 0);
    // Without this the test could pass with a folder of the user's own, which would prove nothing.
    ASSERT_NE(st.st_uid, ::geteuid()) << "the folder was not made by another account";
  } else {
    const QString elsewhere = m_env.dir() + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);
    ASSERT_TRUE(QFile::link(elsewhere, planted));
  }

  RunResult r = controller({QStringLiteral("-i"), JxTest::ServiceProgram()});
  EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
  EXPECT_TRUE(r.out.endsWith("The service was installed.\n")) << qPrintable(r.out);
  // These are words of the refusal that the next test expects: the planted folder must not even
  // cause a complaint.
  EXPECT_FALSE(r.err.contains("cannot be used")) << qPrintable(r.err);
  r = controller({kName, QStringLiteral("-s")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was started.\n")) << qPrintable(r.err);
  ASSERT_TRUE(JxTest::WaitListening(m_port, 10000)) << "the service did not listen";
  EXPECT_TRUE(served());
  const QString folder = m_env.cacheDir() + QStringLiteral("/qtservice-") + uid;
  EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/QtSoftware.conf")));
  // QDir::System is needed for the socket, which QDir does not list as an ordinary file;
  // QDir::Files brings the lock. Two entries means one of each.
  EXPECT_EQ(QDir(folder).entryList({QStringLiteral("vellmarkapiservice.*")}, QDir::System | QDir::Files).size(), 2)
    << "no control socket and lock in the cache's control folder";
  // Where the planted name is a link, this lists the folder it leads to, so a file written through
  // the link would show.
  EXPECT_TRUE(QDir(planted).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
  r = controller({kName, QStringLiteral("-t")});
  EXPECT_EQ(r.out.toUtf8(), QByteArray("The service \"Vellmark API Service\" was stopped.\n"));
}

// A control folder that cannot be used is refused with its reason, which
// the controller prints with every operation it then cannot do.
TEST_F(ControllerProgramTest, EveryRefusalOfTheControlFolderIsPrintedWithItsReason)
{
  m_env.env().remove(QStringLiteral("XDG_RUNTIME_DIR"));
  const QString uid = QString::number(::geteuid());
  struct Row {
    const char* name;
    // Called in the loop and not while the table is built, so a row that is skipped never tries to
    // give a folder away.
    std::function<QString()> cache;
    const char* why; // after the cache folder's path
  };
  const Row rows[] = {
      {"a link in place of the control folder",
       [&] {
         const QString cache = m_env.dir() + QStringLiteral("/link-cache");
         QDir().mkpath(cache);
         // Open to the owner alone, so that the link is the one reason left to refuse it, whatever
         // the umask.
         QFile::setPermissions(cache, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         QFile::link(m_env.dir(), cache + QStringLiteral("/qtservice-") + uid);
         return cache;
       },
       "/qtservice-%1 is not a folder"},
      {"a cache folder all may write",
       [&] {
         const QString cache = m_env.dir() + QStringLiteral("/open-cache");
         QDir().mkpath(cache);
         ::chmod(QFile::encodeName(cache).constData(), 0777);
         return cache;
       },
       " can be changed by other users"},
      {"a cache folder of another account",
       [&] {
         const QString cache = m_env.dir() + QStringLiteral("/their-cache");
         QDir().mkpath(cache);
         JxTest::GiveToTestUser(cache);
         return cache;
       },
       " belongs to another user"},
  };
  for (const Row& row : rows) {
    if (::geteuid() != 0 && QByteArray(row.name) == "a cache folder of another account")
      continue; // needs root to make a folder of another account
    const QString cache = row.cache();
    m_env.env().insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    // For user id 1000 the first row gives the cache path followed by "/qtservice-1000 is not a
    // folder". The other rows hold no %1 and name the cache folder itself.
    const QString why = QStringLiteral("The control folder cannot be used: ") + cache +
                        QString::fromLatin1(row.why).replace(QStringLiteral("%1"), uid);
    const struct {
      QStringList args;
      QByteArray out;
    } runs[] = {
        {{QStringLiteral("-i"), JxTest::ServiceProgram()}, "The service was not installed.\n"},
        {{kName, QStringLiteral("-s")}, "The service \"Vellmark API Service\" was not started.\n"},
    };
    for (const auto& run : runs) {
      const RunResult r = controller(run.args);
      EXPECT_EQ(r.exitCode, 1) << row.name;
      EXPECT_EQ(r.out.toUtf8(), run.out) << row.name;
      EXPECT_TRUE(r.err.contains(why)) << row.name << ": " << qPrintable(r.err);
    }
    // The start was reported as failed; this checks that no service was left running behind that
    // report.
    EXPECT_FALSE(JxTest::WaitListening(m_port, 500)) << row.name << ": a service listens";
  }
}

} // namespace
