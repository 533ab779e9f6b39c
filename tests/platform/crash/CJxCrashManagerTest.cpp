// The crash manager in real crashes of a child process (gtest death tests):
// each fatal signal, caused as it happens in a program where that is
// possible, runs the call-back once and then ends the process with that
// very signal; a crash of the call-back, a call-back that hangs and a
// signal sent to the process from outside are handled as well.
#include <CJxCrashManager.h>
#include <gtest/gtest.h>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

// What the call-back does besides noting its run in the marker file.
enum class Then { Return, Crash, Hang };

struct Scenario {
  std::string marker;   // one "x" per run of the call-back
  Then then = Then::Return;
  pid_t mainThread = 0;  // the thread that installed the manager
};
Scenario g_scenario;

int callback(void*)
{
  const int fd = ::open(g_scenario.marker.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  const bool onMain = pid_t(::syscall(SYS_gettid)) == g_scenario.mainThread;
  (void)!::write(fd, onMain ? "x" : "o", 1);
  ::close(fd);
  GetCrashManager()->AddFile(g_scenario.marker.c_str(), "the test's marker");
  if (g_scenario.then == Then::Crash)
    ::raise(SIGABRT);
  if (g_scenario.then == Then::Hang)
    for (;;)
      ::pause();
  return 1;
}

void install()
{
  g_scenario.mainThread = pid_t(::syscall(SYS_gettid));
  CJxCrashManager::Identity identity;
  identity.program = "probe";
  identity.version = "15.0.1.22";
  identity.product = "Tessarine";
  identity.vendor = "Nimbrel";
  if (!GetCrashManager()->Install(identity, &callback, nullptr))
    std::_Exit(99);
}

#ifdef TS_SANITIZED_BUILD
// The crash signals are what this program tests: AddressSanitizer leaves them
// to it, so that a crash after Uninstall() meets the signal's own default.
extern "C" const char* __asan_default_options()
{
  return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0";
}
#endif

// Ways of crashing, each the way a program meets it: in the sanitised build
// too, as the signal, not the sanitizers' report of the fault.
#define JX_UNSANITIZED __attribute__((no_sanitize("address", "undefined")))
JX_UNSANITIZED void nullWrite()
{
  volatile int* p = nullptr;
  *p = 1;
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
int recurse(int depth)
{
  volatile char frame[512];
  frame[0] = char(depth);
  return recurse(depth + 1) + frame[0];
}
#pragma GCC diagnostic pop
void stackOverflow() { (void)recurse(0); }
JX_UNSANITIZED void divideByZero()
{
  volatile int zero = 0, seven = 7;
  volatile int n = seven / zero;
  (void)n;
}
void illegalInstruction() { __builtin_trap(); }
// A mapped file read past its end.
void busError()
{
  char name[] = "/tmp/crash-busXXXXXX";
  const int fd = ::mkstemp(name);
  ::unlink(name);
  const long page = ::sysconf(_SC_PAGESIZE);
  volatile char* p = static_cast<volatile char*>(::mmap(nullptr, size_t(page), PROT_READ, MAP_SHARED, fd, 0));
  (void)p[0];
}
void failedAssertion() { std::abort(); }
void killedFromOutside() { ::kill(::getpid(), SIGSEGV); for (;;) ::pause(); }

struct Crash {
  const char* name;
  void (*cause)();
  int signal;
};
void PrintTo(const Crash& c, std::ostream* os) { *os << c.name; }

const Crash kCrashes[] = {
  {"NullWrite", nullWrite, SIGSEGV},
  {"StackOverflow", stackOverflow, SIGSEGV},
  {"DivideByZero", divideByZero, SIGFPE},
  {"IllegalInstruction", illegalInstruction, SIGILL},
  {"BusError", busError, SIGBUS},
  {"Abort", failedAssertion, SIGABRT},
  {"KilledFromOutside", killedFromOutside, SIGSEGV},
};

class CrashManager : public ::testing::Test {
protected:
  void SetUp() override
  {
    char folder[] = "/tmp/crash-testXXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    m_folder = folder;
    g_scenario = Scenario();
    g_scenario.marker = m_folder + "/marker";
  }
  void TearDown() override
  {
    ::unlink(g_scenario.marker.c_str());
    ::rmdir(m_folder.c_str());
  }
  // The marks the call-back left: one letter a run, "x" on the thread that
  // installed the manager.
  std::string marks() const
  {
    std::string text;
    const int fd = ::open(g_scenario.marker.c_str(), O_RDONLY);
    char buffer[64];
    ssize_t n;
    while (fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0)
      text.append(buffer, size_t(n));
    if (fd >= 0)
      ::close(fd);
    return text;
  }
  std::string m_folder;
};

class CrashKinds : public CrashManager, public ::testing::WithParamInterface<Crash> {};

TEST_P(CrashKinds, RunTheCallBackOnceThenEndWithTheSignal)
{
  const Crash& c = GetParam();
  const std::string name = CJxCrashManager::SignalName(c.signal);
  EXPECT_EXIT({ install(); c.cause(); std::_Exit(0); }, ::testing::KilledBySignal(c.signal),
              "Tessarine 15.0.1.22 \\(Nimbrel\\) crashed: " + name + ".*Files of the crash report:.*" +
                g_scenario.marker + " \\(the test's marker\\)");
  EXPECT_EQ(marks(), "x");
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashKinds, ::testing::ValuesIn(kCrashes),
                         [](const ::testing::TestParamInfo<Crash>& info) { return std::string(info.param.name); });

TEST_F(CrashManager, ACrashOfTheCallBackEndsTheProcessWithTheFirstSignal)
{
  g_scenario.then = Then::Crash;
  EXPECT_EXIT({ install(); nullWrite(); std::_Exit(0); }, ::testing::KilledBySignal(SIGSEGV), "crashed: SIGSEGV");
  EXPECT_EQ(marks(), "x");
}

TEST_F(CrashManager, ACallBackThatHangsIsEndedByTheTimeLimit)
{
  g_scenario.then = Then::Hang;
  const time_t start = ::time(nullptr);
  EXPECT_EXIT(
    {
      install();
      GetCrashManager()->SetTimeLimit(1);
      nullWrite();
      std::_Exit(0);
    },
    ::testing::KilledBySignal(SIGSEGV), "ran out of time");
  EXPECT_LT(::time(nullptr) - start, 8);
  EXPECT_EQ(marks(), "x");
}

// A signal sent to the process may reach any thread that does not block
// it; the call-back runs on the thread that installed the manager.
TEST_F(CrashManager, ASignalFromOutsideIsHandledOnTheInstallingThread)
{
  EXPECT_EXIT(
    {
      install();
      std::atomic<bool> stop{false};
      std::thread other([&stop] {
        while (!stop)
          ::usleep(1000);
      });
      sigset_t set;
      sigemptyset(&set);
      sigaddset(&set, SIGSEGV);
      ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
      // Only the other thread can take it now; it hands it on.
      ::kill(::getpid(), SIGSEGV);
      ::usleep(200000);
      ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
      ::usleep(200000);
      stop = true;
      other.join();
      std::_Exit(0);
    },
    ::testing::KilledBySignal(SIGSEGV), "crashed: SIGSEGV");
  EXPECT_EQ(marks(), "x");
}

TEST_F(CrashManager, AfterUninstallACrashEndsTheProcessWithoutTheCallBack)
{
  EXPECT_EXIT(
    {
      install();
      GetCrashManager()->Uninstall();
      nullWrite();
      std::_Exit(0);
    },
    ::testing::KilledBySignal(SIGSEGV), "");
  EXPECT_EQ(marks(), "");
}

TEST_F(CrashManager, TheReportKeepsWhatFitsItsStorage)
{
  // In a child: the file table is the process's own.
  EXPECT_EXIT(
    {
      CJxCrashManager* m = GetCrashManager();
      int added = 0;
      for (int i = 0; i < 100; ++i)
        added += m->AddFile("/some/file", "a file") ? 1 : 0;
      const std::string longPath(5000, 'a');
      const bool tooLong = m->AddFile(longPath.c_str(), "long");
      const bool empty = m->AddFile("", "empty");
      std::_Exit(added == 64 && m->GetFileCount() == 64 && !tooLong && !empty ? 0 : 1);
    },
    ::testing::ExitedWithCode(0), "");
}

} // namespace
