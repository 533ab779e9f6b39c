#pragma once
// What every benchmark program shares, with or without Google Benchmark:
// the brief run's switch ("--smoke": the smallest sizes, one repetition, a
// few seconds; no timing is judged) and the checks of what the cases
// computed. A failed check is printed at once, naming its case, and makes
// the program's status non-zero, in the brief run and the full one alike.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

namespace JxBench {

struct Failures {
  std::mutex lock;
  std::vector<std::string> what;
  bool smoke = false;
  std::string program = "benchmark";
};

inline Failures& Shared()
{
  static Failures failures;
  return failures;
}

// Whether the brief run was asked for (see TakeSmoke).
inline bool Smoke() { return Shared().smoke; }

// Takes "--smoke" out of the arguments and remembers it, and the program's
// name for the messages; answers whether it was there.
inline bool TakeSmoke(int& argc, char** argv)
{
  Failures& s = Shared();
  if (argc > 0 && argv[0]) {
    const char* slash = std::strrchr(argv[0], '/');
    s.program = slash ? slash + 1 : argv[0];
  }
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--smoke") == 0)
      s.smoke = true;
    else
      argv[kept++] = argv[i];
  }
  if (argc > 0) {
    argc = kept;
    argv[argc] = nullptr;
  }
  return s.smoke;
}

// Records a failed case; what names the case and what went wrong. The same
// failure is recorded once however often it happens.
inline void Fail(const std::string& what)
{
  Failures& s = Shared();
  std::lock_guard<std::mutex> hold(s.lock);
  for (const std::string& known : s.what)
    if (known == what)
      return;
  s.what.push_back(what);
  std::fprintf(stderr, "%s: FAILED: %s\n", s.program.c_str(), what.c_str());
  std::fflush(stderr);
}

// Checks a result; answers ok.
inline bool Check(bool ok, const std::string& what)
{
  if (!ok)
    Fail(what);
  return ok;
}

// The calling thread's processor time in seconds.
inline double ThreadSeconds()
{
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The whole number after the last `name` among the arguments, at least 1;
// fallback when there is none.
inline int PositiveOption(int argc, char** argv, const char* name, int fallback)
{
  int value = fallback;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0)
      value = std::max(1, std::atoi(argv[i + 1]));
  return value;
}

// The median of a run's figures (the upper one of an even count).
inline double Median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

inline bool Failed()
{
  Failures& s = Shared();
  std::lock_guard<std::mutex> hold(s.lock);
  return !s.what.empty();
}

// The program's exit status: 0 when no case failed; otherwise 1, after a
// summary of the failed cases.
inline int Status()
{
  Failures& s = Shared();
  std::lock_guard<std::mutex> hold(s.lock);
  if (s.what.empty())
    return 0;
  std::fprintf(stderr, "%s: %zu failed:\n", s.program.c_str(), s.what.size());
  for (const std::string& what : s.what)
    std::fprintf(stderr, "  %s\n", what.c_str());
  std::fflush(stderr);
  return 1;
}

} // namespace JxBench
