/*
 * Catches fatal signals, names the crash on standard error, runs the application's call-back under
 * a time limit, lists the attached files and ends the process with the signal it caught. Install
 * fills the shared State and puts onFatalSignal on a stack of its own; AddFile and SetTimeLimit
 * change the same State, which the handler reads later. The first crash claims crashSignal, and
 * that claim decides what a nested crash or a crash on a second thread does. Uninstall puts back
 * the earlier signal actions.
 */
#include "CJxCrashManager.h"
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

// Everything the handler touches lives in fixed storage made at install:
// in the handler only async-signal-safe calls are made (write, sigaction,
// pthread_sigmask, raise, alarm, syscall), nothing is allocated.
namespace {

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
const int kSignalCount = int(sizeof(kSignals) / sizeof(kSignals[0]));
// The handler's own stack: a stack overflow leaves none to run on.
const size_t kAltStackSize = size_t(4) << 20;

const size_t kTextSize = 1024;
const size_t kPathSize = 4096;
const size_t kDescriptionSize = 128;
const int kMaxFiles = 64;

struct AttachedFile {
  char path[kPathSize];
  char description[kDescriptionSize];
};

// previous[i] belongs to kSignals[i]. altStack is the base of the whole mapping, guard page
// included, not the address given to sigaltstack. A crashSignal of 0 means that no crash has been
// claimed.
struct State {
  bool installed = false;
  CJxCrashManager::Callback callback = nullptr;
  void* context = nullptr;
  pid_t mainThread = 0;
  unsigned timeLimit = 10;
  struct sigaction previous[kSignalCount];
  stack_t previousAltStack;
  void* altStack = nullptr;
  size_t altStackMapped = 0;
  char program[kTextSize], version[kTextSize], product[kTextSize], vendor[kTextSize], address[kTextSize];
  AttachedFile files[kMaxFiles];
  std::atomic<int> fileCount{0};
  std::atomic<int> crashSignal{0};
  std::atomic<pid_t> handlingThread{0};
};

State& state()
{
  // Install comes here before it sets the handler, so the object exists by the time a signal needs
  // it.
  static State s;
  return s;
}

pid_t currentThread() { return pid_t(::syscall(SYS_gettid)); }

// Copies what fits and always ends the text; false means it was cut. With a capacity of 4, "abc"
// fits, while "abcd" leaves "abc" and gives false. A null text counts as empty and succeeds.
bool copyText(char* target, size_t capacity, const char* text)
{
  size_t n = 0;
  if (text)
    while (text[n] && n + 1 < capacity) {
      target[n] = text[n];
      ++n;
    }
  target[n] = '\0';
  return !text || text[n] == '\0';
}

void writeAll(int fd, const char* data, size_t size) { JxCrashWriteAll(fd, data, size); }

void say(const char* text) { writeAll(STDERR_FILENO, text, std::strlen(text)); }

// Done by hand because printf is not async-signal-safe. The digits come out last first: 139 gives
// 9, 3, 1 and is turned round before writing.
void sayNumber(long value)
{
  char digits[24];
  int n = 0;
  const bool negative = value < 0;
  // Subtracting as unsigned gives the right size even for the smallest long, whose negation would
  // overflow.
  unsigned long v = negative ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    digits[n++] = char('0' + v % 10);
    v /= 10;
  } while (v && n < 22);
  if (negative)
    digits[n++] = '-';
  char text[24];
  for (int i = 0; i < n; ++i)
    text[i] = digits[n - 1 - i];
  writeAll(STDERR_FILENO, text, size_t(n));
}

// The signal's default action ends the process: the handler is taken
// away, the signal unblocked for this thread and sent to it again.
[[noreturn]] void endWith(int signal)
{
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  // raise would only leave a blocked signal pending and return, so it is unblocked first.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  // Not reached for the fatal signals; a status that still says which.
  ::_exit(128 + signal);
}

// Runs when the call-back takes too long, and ends with the crash's own signal so that the exit
// status still names it.
void onTimeLimit(int)
{
  say("The crash report ran out of time; the program ends now.\n");
  const int signal = state().crashSignal.load();
  endWith(signal ? signal : SIGABRT);
}

void writeReport()
{
  State& s = state();
  say("Files of the crash report:\n");
  const int count = s.fileCount.load();
  for (int i = 0; i < count; ++i) {
    say("  ");
    say(s.files[i].path);
    if (s.files[i].description[0]) {
      say(" (");
      say(s.files[i].description);
      say(")");
    }
    say("\n");
  }
  if (count == 0)
    say("  none\n");
  if (s.address[0]) {
    say("Please send them to ");
    say(s.address);
    say(".\n");
  }
}

void sayCrash(int signal)
{
  State& s = state();
  say("\n");
  // The product's name comes first, then the program's, then a general word, as Install may have
  // been given empty texts.
  say(s.product[0] ? s.product : (s.program[0] ? s.program : "The program"));
  if (s.version[0]) {
    say(" ");
    say(s.version);
  }
  if (s.vendor[0]) {
    say(" (");
    say(s.vendor);
    say(")");
  }
  say(" crashed: ");
  const char* name = CJxCrashManager::SignalName(signal);
  say(name ? name : "signal");
  say(" (");
  sayNumber(signal);
  say(").\n");
}

void onFatalSignal(int signal, siginfo_t* info, void*)
{
  State& s = state();
  // On Linux abort and raise send with SI_TKILL, so a thread's own abort is not passed on below
  // but reported where it happened.
  const pid_t self = currentThread();
  // A signal sent to the process from outside may reach any thread; the
  // report belongs on the thread that runs the application.
  if (info && (info->si_code == SI_USER || info->si_code == SI_QUEUE) && self != s.mainThread &&
      s.crashSignal.load() == 0 && s.mainThread != 0)
    if (::syscall(SYS_tgkill, ::getpid(), s.mainThread, signal) == 0)
      return;

  // The exchange succeeds only while crashSignal is 0, so one crash wins. When it fails, first
  // receives the winner's signal: after a SIGSEGV, a SIGABRT in the call-back still ends the
  // process with SIGSEGV.
  int first = 0;
  if (!s.crashSignal.compare_exchange_strong(first, signal)) {
    // The call-back itself crashed: the first crash ends the process now.
    if (s.handlingThread.load() == self)
      endWith(first);
    // Another thread crashed meanwhile: it waits for the report's end,
    // which ends the process.
    for (;;)
      ::pause();
  }
  s.handlingThread.store(self);
  sayCrash(signal);

  // A limit of 0 sets no alarm, and the call-back may run for as long as it likes.
  if (s.timeLimit > 0) {
    struct sigaction alarmAction;
    std::memset(&alarmAction, 0, sizeof alarmAction);
    alarmAction.sa_handler = onTimeLimit;
    sigemptyset(&alarmAction.sa_mask);
    alarmAction.sa_flags = SA_ONSTACK;
    ::sigaction(SIGALRM, &alarmAction, nullptr);
    // With SIGALRM blocked in this thread the alarm might not be taken, and a stuck call-back
    // would hold the process.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGALRM);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::alarm(s.timeLimit);
  }
  if (s.callback)
    s.callback(s.context);
  ::alarm(0);
  // Written after the call-back, so files it adds with AddFile are listed too.
  writeReport();
  endWith(signal);
}

void freeAltStack()
{
  State& s = state();
  if (!s.altStack)
    return;
  stack_t current;
  // The earlier stack is put back only if ours is still the calling thread's; its start lies one
  // page above the base, past the guard page.
  if (::sigaltstack(nullptr, &current) == 0 && current.ss_sp == static_cast<char*>(s.altStack) + sysconf(_SC_PAGESIZE))
    ::sigaltstack(&s.previousAltStack, nullptr);
  ::munmap(s.altStack, s.altStackMapped);
  s.altStack = nullptr;
  s.altStackMapped = 0;
}

} // namespace

// Called again while installed, it replaces the identity, call-back, context and main thread and
// leaves the stack, handlers and file list alone. Overlong identity texts are cut without failing.
// The context is kept as a plain pointer, so it must stay valid while installed.
bool CJxCrashManager::Install(const Identity& identity, Callback callback, void* context)
{
  State& s = state();
  copyText(s.program, kTextSize, identity.program);
  copyText(s.version, kTextSize, identity.version);
  copyText(s.product, kTextSize, identity.product);
  copyText(s.vendor, kTextSize, identity.vendor);
  copyText(s.address, kTextSize, identity.address);
  s.callback = callback;
  s.context = context;
  s.mainThread = currentThread();
  if (s.installed)
    return true;

  // The stack, with a guard page below it.
  const size_t page = size_t(sysconf(_SC_PAGESIZE));
  // With 4096-byte pages this is 4194304 + 4096 = 4198400 bytes; the guard is the lowest page
  // because the stack grows downwards.
  const size_t mapped = kAltStackSize + page;
  void* base = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                      -1, 0);
  if (base == MAP_FAILED)
    return false;
  ::mprotect(base, page, PROT_NONE);
  stack_t stack;
  stack.ss_sp = static_cast<char*>(base) + page;
  stack.ss_size = kAltStackSize;
  stack.ss_flags = 0;
  // sigaltstack acts on the calling thread alone, so Install belongs on the thread that runs the
  // application.
  if (::sigaltstack(&stack, &s.previousAltStack) != 0) {
    ::munmap(base, mapped);
    return false;
  }
  s.altStack = base;
  s.altStackMapped = mapped;

  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = onFatalSignal;
  sigemptyset(&action.sa_mask);
  // Not deferred: a crash of the call-back itself comes back to the
  // handler, which ends the process with the first signal.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  for (int i = 0; i < kSignalCount; ++i) {
    if (::sigaction(kSignals[i], &action, &s.previous[i]) != 0) {
      // If the third signal fails (i = 2), entries 0 and 1 are put back; the later ones were not
      // yet changed.
      for (int j = 0; j < i; ++j)
        ::sigaction(kSignals[j], &s.previous[j], nullptr);
      freeAltStack();
      return false;
    }
  }
  // The list starts empty with a new installation, so files have to be added after Install.
  s.fileCount.store(0);
  s.installed = true;
  return true;
}

void CJxCrashManager::Uninstall()
{
  State& s = state();
  if (!s.installed)
    return;
  // The handlers go before the stack: a signal arriving in between must not be sent to unmapped
  // memory. The identity, file list and time limit stay in State.
  for (int i = 0; i < kSignalCount; ++i)
    ::sigaction(kSignals[i], &s.previous[i], nullptr);
  freeAltStack();
  s.callback = nullptr;
  s.context = nullptr;
  s.installed = false;
}

bool CJxCrashManager::IsInstalled() const { return state().installed; }

bool CJxCrashManager::AddFile(const char* path, const char* description)
{
  State& s = state();
  if (!path || !path[0])
    return false;
  const int index = s.fileCount.load();
  if (index >= kMaxFiles)
    return false;
  AttachedFile& file = s.files[index];
  // A path or description that does not fit is refused, not cut. The slot stays uncounted, and the
  // next call fills it anew.
  if (!copyText(file.path, kPathSize, path) || !copyText(file.description, kDescriptionSize, description))
    return false;
  // Raised only once the entry is complete, so a crash during AddFile does not list a half-written
  // one.
  s.fileCount.store(index + 1);
  return true;
}

int CJxCrashManager::GetFileCount() const { return state().fileCount.load(); }

void CJxCrashManager::SetTimeLimit(unsigned seconds) { state().timeLimit = seconds; }
unsigned CJxCrashManager::GetTimeLimit() const { return state().timeLimit; }

// Already set while the call-back runs, so it can ask here which signal is being handled; 0 before
// a crash.
int CJxCrashManager::GetCrashSignal() const { return state().crashSignal.load(); }

const char* CJxCrashManager::SignalName(int signal)
{
  // The names are literals, so the handler can use them without allocating.
  switch (signal) {
  case SIGSEGV: return "SIGSEGV";
  case SIGBUS: return "SIGBUS";
  case SIGFPE: return "SIGFPE";
  case SIGILL: return "SIGILL";
  case SIGABRT: return "SIGABRT";
  default: return nullptr;
  }
}

CJxCrashManager* GetCrashManager()
{
  static CJxCrashManager s_manager;
  return &s_manager;
}

void JxCrashWriteAll(int fd, const char* data, size_t size)
{
  // write may take only part of the data: if 60 of 100 bytes go out, the next round sends the
  // other 40. An interrupted call is repeated; another error, or a write of nothing, ends the loop
  // without a report.
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return;
    data += n;
    size -= size_t(n);
  }
}
