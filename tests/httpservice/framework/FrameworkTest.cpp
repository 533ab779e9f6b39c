// The service framework: its per-user control folder, the registry, the
// control socket and its command protocol, the lock that keeps one service
// of a name per user, and the checks that keep other users out. A small
// service of the framework (qtservice_testservice) runs as a real detached
// process.
#include "JxQtApp.h"
#include "JxProgramRun.h"
#include "JxServiceOwner.h"
#include "QtServiceControl.h"
#include "QtServiceController.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <cstring>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString kName = QStringLiteral("Jx Test Service");

QString testService()
{
  return QStringLiteral(TS_BIN_DIR "/qtservice_testservice");
}

mode_t modeOf(const QString& path)
{
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Connects to a Unix-domain socket without any check of its owner.
int rawConnect(const QString& path)
{
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  struct sockaddr_un addr;
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  const QByteArray p = QFile::encodeName(path);
  std::memcpy(addr.sun_path, p.constData(), size_t(p.size()));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// What the other end writes within the time (until it closes).
QByteArray readFor(int fd, int ms)
{
  QByteArray got;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    struct pollfd p = {fd, POLLIN, 0};
    if (::poll(&p, 1, 20) > 0) {
      char buf[64];
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0)
        break;
      got.append(buf, int(n));
    }
  }
  return got;
}

class FrameworkTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    JxTest::EnsureApp();
    ASSERT_TRUE(m_program.valid());
    // This process and the services it starts use the runs' folders.
    m_run = m_program.runtime();
    m_log = m_program.filePath(QStringLiteral("events.log"));
    m_program.env().insert(QStringLiteral("JX_TEST_SERVICE_LOG"), m_log);
    for (const char* name : {"JX_TEST_SERVICE_NAME", "JX_TEST_SERVICE_FLAGS"})
      m_program.env().remove(QString::fromLatin1(name));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_run));
    m_cache = qgetenv("XDG_CACHE_HOME");
    m_temp = qgetenv("TMPDIR");
    qputenv("JX_TEST_SERVICE_LOG", QFile::encodeName(m_log));
    qunsetenv("JX_TEST_SERVICE_NAME");
    qunsetenv("JX_TEST_SERVICE_FLAGS");
    qunsetenv("QTSERVICE_RUN");
    qunsetenv(JxServiceOwner::Variable());
  }

  void TearDown() override
  {
    qunsetenv(JxServiceOwner::Variable());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_run));
    qputenv("XDG_CACHE_HOME", m_cache);
    qputenv("TMPDIR", m_temp);
    // Whatever service a test left running ends with it.
    for (const QString& line : events())
      if (line.startsWith(QLatin1String("start "))) {
        const int pid = line.section(QLatin1Char(' '), 1, 1).toInt();
        if (pid > 0 && ::kill(pid, 0) == 0)
          ::kill(pid, SIGKILL);
      }
  }

  JxTest::RunResult runService(const QStringList& args, const QMap<QString, QString>& env = {})
  {
    JxTest::RunOptions options;
    options.env = env;
    return m_program.runProgram(testService(), args, 30000, options);
  }

  QStringList events() const
  {
    QFile f(m_log);
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  bool waitForEvent(const QString& prefix, int ms = 60000)
  {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
      for (const QString& e : events())
        if (e.startsWith(prefix))
          return true;
      QThread::msleep(20);
    }
    return false;
  }

  // Waits until no service of the name holds its lock; false when one still
  // does after the time.
  static bool waitLockFree(int ms)
  {
    QElapsedTimer clock;
    clock.start();
    while (serviceLockHeld(lockPath(kName)) && clock.elapsed() < ms)
      QThread::msleep(5);
    return !serviceLockHeld(lockPath(kName));
  }

  // The value that names a process as a service's owner.
  static QString ownerValue(qint64 pid, quint64 startTime)
  {
    return QStringLiteral("%1:%2").arg(pid).arg(startTime);
  }

  // Installs and starts the test service; true when it answers.
  bool startService(const QString& name = kName)
  {
    if (!QtServiceController::install(testService()))
      return false;
    return QtServiceController(name).start();
  }

  JxTest::ProgramRun m_program;
  QString m_run;
  QString m_log;
  QByteArray m_cache;
  QByteArray m_temp;
};

TEST(EncodeNameTest, LowerCaseLettersAndDigitsOnly)
{
  const struct {
    const char* name;
    const char* encoded;
  } cases[] = {
    {"My Service 2", "myservice2"},
    {"Vellmark API Service", "vellmarkapiservice"},
    {"a-b_c.d e", "abcde"},
    {"--- ...", ""},
    {"\xc3\x84" "BC", "bc"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(encodeName(QString::fromUtf8(c.name)), QString::fromUtf8(c.encoded)) << c.name;
}

TEST_F(FrameworkTest, TheControlFolderIsPrivateToItsUser)
{
  QString why;
  const QString folder = controlFolder(&why);
  ASSERT_EQ(folder, m_run + QStringLiteral("/qtservice-") + QString::number(::geteuid())) << qPrintable(why);
  EXPECT_EQ(modeOf(folder), mode_t(0700));
  const struct passwd* pw = ::getpwuid(::getuid());
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(socketPath(kName), folder + QStringLiteral("/jxtestservice.") + QString::fromLocal8Bit(pw->pw_name));
  EXPECT_EQ(registryFile(), folder + QStringLiteral("/QtSoftware.conf"));

  // A folder left open to others is narrowed.
  ::chmod(QFile::encodeName(folder).constData(), 0777);
  EXPECT_EQ(controlFolder(), folder);
  EXPECT_EQ(modeOf(folder), mode_t(0700));

  // A link in its place is not followed.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  const QString elsewhere = m_program.path() + QStringLiteral("/elsewhere");
  QDir().mkpath(elsewhere);
  ASSERT_TRUE(QFile::link(elsewhere, folder));
  EXPECT_TRUE(controlFolder(&why).isEmpty());
  EXPECT_TRUE(why.contains(QStringLiteral("not a folder"))) << qPrintable(why);
  EXPECT_TRUE(socketPath(kName).isEmpty());
  EXPECT_FALSE(QtServiceController::install(testService()));
  EXPECT_FALSE(QFile::exists(elsewhere + QStringLiteral("/QtSoftware.conf")));
}

// Another user made the folder first in a runtime folder all may write
// to: that runtime folder is not this user's own, so the control folder is
// made in the user's cache instead, and the planted one is left alone.
TEST_F(FrameworkTest, AFolderAnotherUserMadeFirstInASharedRuntimeFolderIsPassedBy)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root to make a folder of another user";
  JxTest::TestUserTempDir shared;
  ::chmod(QFile::encodeName(shared.path()).constData(), 01777);
  const QString planted = shared.path() + QStringLiteral("/qtservice-0");
  QDir().mkpath(planted);
  JxTest::GiveToTestUser(planted);
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(shared.path()));
  const QString cache = QFile::decodeName(qgetenv("XDG_CACHE_HOME"));
  ASSERT_FALSE(cache.isEmpty());
  QString why;
  EXPECT_EQ(controlFolder(&why), cache + QStringLiteral("/qtservice-0")) << qPrintable(why);
  EXPECT_TRUE(QtServiceController::install(testService()));
  EXPECT_TRUE(QFile::exists(cache + QStringLiteral("/qtservice-0/QtSoftware.conf")));
  EXPECT_TRUE(QDir(planted).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
  EXPECT_TRUE(QtServiceController(kName).uninstall());
}

// Without a runtime folder of the user's own (none, one not absolute, one
// others may write, a link) the control folder is in the user's cache,
// never in the temporary folder that other accounts share.
TEST_F(FrameworkTest, WithoutARuntimeFolderOfItsOwnTheUsersCacheHoldsIt)
{
  const QString cache = m_program.filePath(QStringLiteral("cache"));
  qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
  qputenv("TMPDIR", QFile::encodeName(m_program.path()));
  const QString open = m_program.filePath(QStringLiteral("open"));
  QDir().mkpath(open);
  ::chmod(QFile::encodeName(open).constData(), 01777);
  const QString linked = m_program.filePath(QStringLiteral("linked"));
  ASSERT_TRUE(QFile::link(m_run, linked));
  const char* const runtimes[] = {nullptr, "relative/path", "", "open", "linked", "missing"};
  const QString folder = cache + QStringLiteral("/qtservice-") + QString::number(::geteuid());
  for (const char* runtime : runtimes) {
    const QString name = runtime ? QString::fromLatin1(runtime) : QStringLiteral("(unset)");
    if (!runtime)
      qunsetenv("XDG_RUNTIME_DIR");
    else if (QByteArray(runtime) == "open" || QByteArray(runtime) == "linked" || QByteArray(runtime) == "missing")
      qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_program.filePath(QString::fromLatin1(runtime))));
    else
      qputenv("XDG_RUNTIME_DIR", runtime);
    QString why;
    EXPECT_EQ(controlFolder(&why), folder) << qPrintable(name) << ": " << qPrintable(why);
    EXPECT_EQ(modeOf(cache), mode_t(0700)) << qPrintable(name);
    EXPECT_EQ(modeOf(folder), mode_t(0700)) << qPrintable(name);
  }
  EXPECT_FALSE(QFileInfo::exists(m_program.filePath(QStringLiteral("qtservice-")) + QString::number(::geteuid())));
  EXPECT_FALSE(QFileInfo::exists(open + QStringLiteral("/qtservice-") + QString::number(::geteuid())));
}

// A cache folder that is not the user's own to keep it in: refused, and why.
TEST_F(FrameworkTest, ACacheFolderOthersCouldPlantInIsRefused)
{
  qunsetenv("XDG_RUNTIME_DIR");
  const QString uid = QString::number(::geteuid());
  struct Row {
    const char* name;
    std::function<QString()> make; // the cache folder
    const char* why;
  };
  const Row rows[] = {
      {"a cache folder all may write",
       [&] {
         const QString cache = m_program.filePath(QStringLiteral("open-cache"));
         QDir().mkpath(cache);
         ::chmod(QFile::encodeName(cache).constData(), 0777);
         return cache;
       },
       "can be changed by other users"},
      {"a link in place of the control folder",
       [&] {
         const QString cache = m_program.filePath(QStringLiteral("link-cache"));
         QDir().mkpath(cache);
         ::chmod(QFile::encodeName(cache).constData(), 0700);
         QFile::link(m_program.path(), cache + QStringLiteral("/qtservice-") + uid);
         return cache;
       },
       "is not a folder"},
      {"a cache folder of another user",
       [&] {
         const QString cache = m_program.filePath(QStringLiteral("their-cache"));
         QDir().mkpath(cache);
         ::chmod(QFile::encodeName(cache).constData(), 0755);
         JxTest::GiveToTestUser(cache);
         return cache;
       },
       "belongs to another user"},
  };
  for (const Row& row : rows) {
    if (::geteuid() != 0 && QByteArray(row.why) == "belongs to another user")
      continue; // needs root to make a folder of another user
    qputenv("XDG_CACHE_HOME", QFile::encodeName(row.make()));
    QString why;
    EXPECT_TRUE(controlFolder(&why).isEmpty()) << row.name;
    EXPECT_TRUE(why.contains(QLatin1String(row.why))) << row.name << ": " << qPrintable(why);
    EXPECT_TRUE(registryFile().isEmpty()) << row.name;
    EXPECT_FALSE(QtServiceController::install(testService())) << row.name;
  }
}

TEST_F(FrameworkTest, RegistryEntriesByExactNameInAPrivateFile)
{
  QtServiceController controller(kName);
  EXPECT_FALSE(controller.isInstalled());
  EXPECT_EQ(controller.startupType(), QtServiceController::AutoStart);
  EXPECT_TRUE(controller.uninstall());  // nothing to remove is no error

  EXPECT_TRUE(QtServiceController::install(testService(), QStringLiteral("account"), QStringLiteral("password")));
  EXPECT_TRUE(controller.isInstalled());
  EXPECT_FALSE(QtServiceController(QStringLiteral("jx test service")).isInstalled());
  EXPECT_EQ(controller.serviceFilePath(), QFileInfo(testService()).canonicalFilePath());
  EXPECT_EQ(controller.serviceDescription(), QStringLiteral("A service for the framework's tests"));
  EXPECT_EQ(controller.startupType(), QtServiceController::ManualStart);
  EXPECT_EQ(modeOf(registryFile()), mode_t(0600));
  QFile registry(registryFile());
  ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
  EXPECT_FALSE(registry.readAll().contains("password"));

  EXPECT_TRUE(controller.uninstall());
  EXPECT_FALSE(controller.isInstalled());
  EXPECT_FALSE(QtServiceController::install(m_program.path() + QStringLiteral("/no-such-program")));
}

// A registry that cannot be written (here a folder at its name) fails both
// ways, and the message names the service and the file, word for word.
TEST_F(FrameworkTest, ARegistryThatCannotBeWrittenIsNamedInTheMessage)
{
  const QString file = registryFile();
  ASSERT_FALSE(file.isEmpty());
  ASSERT_TRUE(QDir().mkpath(file));
  const QByteArray where = QFile::encodeName(file);
  const QByteArray name = kName.toLatin1();
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(QtServiceController::install(testService()));
  // the first line; the installer's own report of the failure follows it
  const std::string installing = ::testing::internal::GetCapturedStderr();
  const std::string line = ("Cannot install \"" + name + "\". Cannot write to: " + where + ". Check permissions.\n").toStdString();
  EXPECT_EQ(installing.substr(0, line.size()), line) << installing;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(QtServiceController(kName).uninstall());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            ("Cannot uninstall \"" + name + "\". Cannot write to: " + where + ". Check permissions.\n").toStdString());
  EXPECT_TRUE(QDir(file).removeRecursively());
}

TEST_F(FrameworkTest, InstallingKeepsACurrentEntryAndRewritesAStaleOne)
{
  const JxTest::RunResult first = runService({QStringLiteral("-i")});
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_TRUE(first.out.startsWith("The service Jx Test Service has been installed under: ")) << qPrintable(first.out);
  const JxTest::RunResult again = runService({QStringLiteral("-i"), QStringLiteral("x"), QStringLiteral("y")});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_TRUE(again.err.contains("The service Jx Test Service is already installed\n")) << qPrintable(again.err);

  {
    QSettings settings(registryFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("services/") + kName + QStringLiteral("/path"), QStringLiteral("/moved/away/prog"));
  }
  const JxTest::RunResult stale = runService({QStringLiteral("-i")});
  EXPECT_EQ(stale.exitCode, 0);
  EXPECT_TRUE(stale.out.contains("has been installed under")) << qPrintable(stale.out);
  EXPECT_EQ(QtServiceController(kName).serviceFilePath(), QFileInfo(testService()).canonicalFilePath());
}

TEST_F(FrameworkTest, ControlCommandsAreAnsweredInOrder)
{
  qputenv("JX_TEST_SERVICE_FLAGS", "1");  // Suspendable
  ASSERT_TRUE(startService());
  const QString socket = socketPath(kName);
  EXPECT_EQ(modeOf(socket) & 0777, mode_t(0600));

  const int fd = connectUnixSocket(socket);
  ASSERT_GE(fd, 0);
  const auto say = [fd](const char* text) { return ::send(fd, text, std::strlen(text), MSG_NOSIGNAL); };
  say("pause\r\nresume\r\n");
  EXPECT_EQ(readFor(fd, 300), QByteArray("truetrue"));
  say("alive");
  EXPECT_EQ(readFor(fd, 300), QByteArray());
  say("\r\n");
  EXPECT_EQ(readFor(fd, 300), QByteArray("true"));
  say("num:\r\nnum:x\r\nnum:42\r\nbogus\r\nterminat\r\n");
  EXPECT_EQ(readFor(fd, 300), QByteArray("falsetruetruefalsefalse"));
  ::close(fd);
  EXPECT_TRUE(waitForEvent(QStringLiteral("command 42")));
  const QStringList seen = events();
  EXPECT_TRUE(seen.contains(QStringLiteral("pause")));
  EXPECT_TRUE(seen.contains(QStringLiteral("resume")));
  EXPECT_TRUE(seen.contains(QStringLiteral("command 0")));

  QtServiceController controller(kName);
  EXPECT_TRUE(controller.pause());
  EXPECT_TRUE(controller.sendCommand(7));
  EXPECT_TRUE(waitForEvent(QStringLiteral("command 7")));
  EXPECT_TRUE(controller.stop());
  EXPECT_TRUE(events().contains(QStringLiteral("stop")));
  EXPECT_FALSE(controller.isRunning());
  EXPECT_FALSE(QFile::exists(socket));
  EXPECT_FALSE(serviceLockHeld(lockPath(kName)));
  EXPECT_FALSE(controller.stop());
}

TEST_F(FrameworkTest, WithoutFlagsPauseIsRefusedAndUnstoppableRefusesTerminate)
{
  qputenv("JX_TEST_SERVICE_FLAGS", "2");  // Unstoppable
  ASSERT_TRUE(startService());
  QtServiceController controller(kName);
  EXPECT_FALSE(controller.pause());
  EXPECT_FALSE(controller.resume());
  EXPECT_FALSE(controller.stop());
  EXPECT_TRUE(controller.isRunning());
  EXPECT_FALSE(events().contains(QStringLiteral("pause")));
}

TEST_F(FrameworkTest, OneServiceOfANamePerUser)
{
  ASSERT_TRUE(startService());
  QtServiceController controller(kName);
  EXPECT_FALSE(controller.start());
  // The launcher finds it answering; a service process started directly
  // finds the lock held. Neither touches the running one's socket.
  const JxTest::RunResult launcher = runService({});
  EXPECT_EQ(launcher.exitCode, 252);
  EXPECT_TRUE(launcher.err.contains("The service Jx Test Service could not start\n")) << qPrintable(launcher.err);
  const JxTest::RunResult direct = runService({}, {{QStringLiteral("QTSERVICE_RUN"), QStringLiteral("1")}});
  EXPECT_EQ(direct.exitCode, 252);
  EXPECT_TRUE(controller.isRunning());
  EXPECT_EQ(events().filter(QStringLiteral("start ")).size(), 1);
  EXPECT_TRUE(controller.stop());
}

TEST_F(FrameworkTest, TheServiceRunsDetachedWithItsArguments)
{
  ASSERT_TRUE(QtServiceController::install(testService()));
  ASSERT_TRUE(QtServiceController(kName).start({QStringLiteral("one"), QStringLiteral("two")}));
  ASSERT_TRUE(waitForEvent(QStringLiteral("start ")));
  const QString line = events().filter(QStringLiteral("start ")).first();
  EXPECT_TRUE(line.endsWith(QStringLiteral(" one two"))) << qPrintable(line);
  const int pid = line.section(QLatin1Char(' '), 1, 1).toInt();
  // A session of its own, not a child of this process, the root folder,
  // no terminal.
  EXPECT_NE(::getsid(pid), ::getsid(0));
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  ASSERT_TRUE(stat.open(QIODevice::ReadOnly));
  const QList<QByteArray> fields = stat.readAll().split(')').value(1).trimmed().split(' ');
  EXPECT_NE(fields.value(1).toInt(), int(::getpid()));  // parent
  EXPECT_EQ(fields.value(4).toInt(), 0);  // controlling terminal
  EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/cwd").arg(pid)).symLinkTarget(), QStringLiteral("/"));
  EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/fd/1").arg(pid)).symLinkTarget(), QStringLiteral("/dev/null"));
  EXPECT_TRUE(QtServiceController(kName).stop());
}

// A service that belongs to a program (QTSERVICE_OWNER, inherited through
// the launcher by the detached service) runs while that program runs and
// ends once it has ended, killed or not: its stop() runs, its
// lock and its control socket go.
TEST_F(FrameworkTest, AServiceEndsWithTheProgramItBelongsTo)
{
  QProcess owner;
  owner.start(QStringLiteral("sleep"), {QStringLiteral("60")});
  ASSERT_TRUE(owner.waitForStarted());
  qputenv(JxServiceOwner::Variable(), ownerValue(owner.processId(), JxServiceOwner::StartTime(owner.processId())).toLatin1());
  ASSERT_TRUE(startService());
  ASSERT_TRUE(waitForEvent(QStringLiteral("start ")));
  QThread::msleep(300);
  EXPECT_TRUE(QtServiceController(kName).isRunning()) << "the service ended while its program ran";

  owner.kill();
  EXPECT_TRUE(waitLockFree(60000)) << "the service outlived its program";
  EXPECT_TRUE(events().contains(QStringLiteral("stop")));
  EXPECT_FALSE(QFile::exists(socketPath(kName)));
  owner.waitForFinished(1000);
}

// A service whose program has already ended when it comes to run, or whose
// program's id names another process by now, ends at once without opening
// its control socket or starting; a value that names no program leaves the
// service running as one started by hand.
TEST_F(FrameworkTest, AServiceOfAProgramAlreadyGoneNeverStarts)
{
  QProcess ended;
  ended.start(QStringLiteral("sleep"), {QStringLiteral("60")});
  ASSERT_TRUE(ended.waitForStarted());
  const qint64 endedPid = ended.processId();
  const quint64 endedStart = JxServiceOwner::StartTime(endedPid);
  ended.kill();
  ASSERT_TRUE(ended.waitForFinished(5000));
  ASSERT_NE(endedStart, 0u);
  EXPECT_EQ(JxServiceOwner::StartTime(endedPid), 0u);

  struct Case {
    const char* name;
    QString owner;
    bool runs;
  };
  const Case cases[] = {
    {"a program that has ended", ownerValue(endedPid, endedStart), false},
    {"the id of another process", ownerValue(::getpid(), JxServiceOwner::StartTime(::getpid()) + 1), false},
    {"no start time", QString::number(::getpid()), true},
    {"not a process", QStringLiteral("none:1"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(m_log);
    JxTest::RunOptions options;
    options.env = {{QStringLiteral("QTSERVICE_RUN"), QStringLiteral("1")},
                   {QString::fromLatin1(JxServiceOwner::Variable()), c.owner}};
    JxTest::RunningProgram service = m_program.start(testService(), {}, options);
    ASSERT_TRUE(service.started()) << service.describe();
    if (c.runs) {
      EXPECT_TRUE(waitForEvent(QStringLiteral("start ")));
      EXPECT_FALSE(service.ended(300)) << service.describe();
      EXPECT_TRUE(QtServiceController(kName).stop());
      EXPECT_TRUE(service.ended(5000));
      continue;
    }
    EXPECT_TRUE(service.ended(2000)) << service.describe();
    EXPECT_EQ(service.finish(0).exitCode, 0);
    EXPECT_TRUE(events().isEmpty()) << qPrintable(events().join(QLatin1Char('\n')));
    EXPECT_FALSE(QFile::exists(socketPath(kName)));
    EXPECT_FALSE(serviceLockHeld(lockPath(kName)));
  }
}

TEST_F(FrameworkTest, InTheForegroundThereIsNoControlSocket)
{
  JxTest::RunningProgram p = m_program.start(testService(), {QStringLiteral("-e"), QStringLiteral("arg")});
  ASSERT_TRUE(p.started()) << p.describe();
  EXPECT_TRUE(waitForEvent(QStringLiteral("start ")));
  EXPECT_TRUE(events().first().endsWith(QStringLiteral(" arg")));
  EXPECT_FALSE(QtServiceController(kName).isRunning());
  p.kill();
}

TEST_F(FrameworkTest, OverlongAndBackslashNamesAreCorrectedWithAWarning)
{
  const QString longName(256, QLatin1Char('n'));
  const JxTest::RunResult r = runService({QStringLiteral("-v")}, {{QStringLiteral("JX_TEST_SERVICE_NAME"), longName}});
  EXPECT_TRUE(r.err.contains("QtService: 'name' is longer than 255 characters.")) << qPrintable(r.err);
  EXPECT_TRUE(r.out.startsWith("The service\n\t" + QByteArray(255, 'n') + "\n\t")) << qPrintable(r.out);
  const JxTest::RunResult ok = runService({QStringLiteral("-v")}, {{QStringLiteral("JX_TEST_SERVICE_NAME"), QString(255, QLatin1Char('n'))}});
  EXPECT_FALSE(ok.err.contains("QtService:")) << qPrintable(ok.err);
  const JxTest::RunResult slash = runService({QStringLiteral("-v")}, {{QStringLiteral("JX_TEST_SERVICE_NAME"), QStringLiteral("a\\b")}});
  EXPECT_TRUE(slash.err.contains("QtService: 'name' contains backslashes '\\'.")) << qPrintable(slash.err);
  EXPECT_TRUE(slash.out.contains("is not installed and not running\n\n")) << qPrintable(slash.out);
}

TEST_F(FrameworkTest, AServiceOfAnotherUserIsNotReachedAndDoesNotAnswer)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root to run a service as another user";
  JxTest::TestUserTempDir shared;
  JxTest::GiveToTestUser(shared.path());
  const QString log = shared.path() + QStringLiteral("/events.log");
  struct EndService {
    QString log;
    ~EndService()
    {
      QFile f(log);
      if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n'))
          if (line.startsWith("start ") && line.split(' ').value(1).toInt() > 0)
            ::kill(line.split(' ').value(1).toInt(), SIGKILL);
    }
  } endService{log};
  JxTest::ProgramRun other(JxTest::RunAs::TestUser);
  other.env().insert(QStringLiteral("XDG_RUNTIME_DIR"), shared.path());
  other.env().insert(QStringLiteral("JX_TEST_SERVICE_LOG"), log);
  // The test user installs and starts its own service.
  ASSERT_EQ(other.runProgram(testService(), {QStringLiteral("-i")}, 30000).exitCode, 0);
  const JxTest::RunResult started = other.runProgram(testService(), {}, 30000);
  ASSERT_EQ(started.exitCode, 0) << qPrintable(started.err);
  struct passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  const QString socket = shared.path() + QStringLiteral("/qtservice-%1/jxtestservice.nobody").arg(nobody->pw_uid);
  QElapsedTimer clock;
  clock.start();
  while (!QFile::exists(socket) && clock.elapsed() < 5000)
    QThread::msleep(20);
  ASSERT_TRUE(QFile::exists(socket));

  // This user's client refuses a listening end of another user ...
  EXPECT_EQ(connectUnixSocket(socket), -1);
  // ... and that service answers nothing to a connection of this user.
  const int fd = rawConnect(socket);
  ASSERT_GE(fd, 0);
  // (It may have closed the connection before the line is even sent.)
  ::send(fd, "alive\r\n", 7, MSG_NOSIGNAL);
  EXPECT_EQ(readFor(fd, 500), QByteArray());
  ::close(fd);

  // Its own user still reaches it, and stops it.
  const JxTest::RunResult stopped = other.runProgram(testService(), {QStringLiteral("-t")}, 30000);
  EXPECT_EQ(stopped.exitCode, 0) << qPrintable(stopped.err);
  clock.restart();
  while (QFile::exists(socket) && clock.elapsed() < 5000)
    QThread::msleep(20);
  EXPECT_FALSE(QFile::exists(socket));
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("\nstop\n"));
}

} // namespace
