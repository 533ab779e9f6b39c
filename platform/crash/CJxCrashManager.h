#pragma once
#include <cstddef>
// The crash manager of the process. Installed, it catches the fatal signals
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) on a stack of its own, runs the
// application's call-back once, bounded in time, prints its report (what
// crashed and the files the call-back attached) to standard error, and then
// lets the signal take its default action, so that the process ends as the
// crash would have ended it and its exit status shows the signal.
//
// The call-back runs in the signal handler: what it does there must be safe
// for that (plain write(2), data prepared beforehand). The time limit is the
// bound for whatever it cannot do safely: when it runs out, the signal ends
// the process where the call-back stands.

class CJxCrashManager {
public:
  typedef int (*Callback)(void* context);

  // What the report names: the program, its version, the product, its
  // vendor and where reports go. Each may be null or empty. (The report is
  // text on standard error: no window to translate, nothing sent.)
  struct Identity {
    const char* program = nullptr;
    const char* version = nullptr;
    const char* product = nullptr;
    const char* vendor = nullptr;
    const char* address = nullptr;
  };

  // Catches the fatal signals in the process; the calling thread is the one
  // the call-back runs on when the signal was sent from outside (kill).
  // False when the handlers could not be set (nothing is changed then).
  bool Install(const Identity& identity, Callback callback, void* context);
  // Gives the signals back their earlier handlers.
  void Uninstall();
  bool IsInstalled() const;

  // Attaches a file to the report. Safe in the call-back: the texts are
  // copied into storage of the manager's own. False when the report has no
  // room left or a text is too long.
  bool AddFile(const char* path, const char* description);
  int GetFileCount() const;

  // How long the call-back may run, in seconds (10 unless set; 0 for no
  // bound).
  void SetTimeLimit(unsigned seconds);
  unsigned GetTimeLimit() const;

  // The signal being handled; 0 while none is.
  int GetCrashSignal() const;

  // The name of a fatal signal ("SIGSEGV"), or null for another one.
  static const char* SignalName(int signal);
};

// The process's crash manager (one, made on first use).
CJxCrashManager* GetCrashManager();

// Writes all of the bytes with write(2), again after an interruption; stops
// at the first error. Safe inside a signal handler.
void JxCrashWriteAll(int fd, const char* data, size_t size);
