#pragma once
// What every benchmark program shares, with or without Google Benchmark:
// the brief run's switch ("--smoke": the smallest sizes, one repetition, a
// few seconds), the checks of what the cases computed, and the judging of
// the goals the program states (Judge, AtMost, AtLeast). A failed check or
// a missed goal is printed at once, naming its case, and makes the
// program's status non-zero. A brief run judges every goal too, against a
// bound loosened by BriefSlack so that a loaded machine cannot break it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <mutex>
#include <string>
#include <vector>

namespace JxBench {

struct Failures {
  std::mutex lock;
  std::vector<std::string> what;
  bool smoke = false;
  std::string program = "benchmark";
  // Why this build judges no goal; empty: it judges every goal. The
  // sanitised build times and weighs its instrumentation (the program's
  // libraries several times their size, shadow memory, quarantine), never
  // the user's path: its runs show that a benchmark runs and its checks
  // hold.
#ifdef TS_SANITIZED_BUILD
  std::string buildUnjudged = "the sanitised build";
#else
  std::string buildUnjudged;
#endif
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

// Writes the file system holding path to disk, so that a timed pass does
// not wait on the writing of the pass before it. Answers whether it could.
inline bool SyncFileSystem(const std::string& path)
{
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool synced = ::syncfs(fd) == 0;
  ::close(fd);
  return synced;
}

// The median of a run's figures (the upper one of an even count).
inline double Median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// The medians of paired rounds: a figure's pass and its reference's, run
// back to back with the first of the pair alternating.
struct Paired {
  double figure = 0, reference = 0, ratio = 0;
};

// Runs rounds pairs of figure() and reference() (each answers its time)
// and answers the medians of both and of the pairs' ratios.
template <class Figure, class Reference>
Paired Interleave(int rounds, Figure figure, Reference reference)
{
  std::vector<double> f, r, ratios;
  for (int round = 0; round < rounds; ++round) {
    double a, b;
    if (round % 2) {
      b = reference();
      a = figure();
    } else {
      a = figure();
      b = reference();
    }
    f.push_back(a);
    r.push_back(b);
    ratios.push_back(b > 0 ? a / b : HUGE_VAL);
  }
  return Paired{Median(f), Median(r), Median(ratios)};
}

inline bool Failed()
{
  Failures& s = Shared();
  std::lock_guard<std::mutex> hold(s.lock);
  return !s.what.empty();
}

// How far a brief run loosens a goal: a bound on how many times larger a
// figure may be becomes that many times looser (at most 3 becomes at most
// 30, at least 0.4 becomes at least 0.04), and a time in milliseconds
// within BriefSlackMs of its bound passes too (a figure of microseconds
// that the scheduler interrupted once). A brief run times the smallest
// sizes once, on a machine CI loads with other work; it catches a figure
// gone wrong by an order of magnitude, not a drift.
constexpr double BriefSlack = 10;
constexpr double BriefSlackMs = 100;

enum class Sense { AtMost, AtLeast };

// One goal: a figure set against its reference, the ratio of the two held
// to a bound. Without a reference the bound is on the figure itself. A
// ratio given (a median of paired rounds' ratios) is judged in place of
// figure over reference.
struct Goal {
  std::string what;          // the case, as the program names it
  double figure = 0;         // in unit
  std::string reference;     // what the figure is set against; empty for none
  double referenceFigure = 0;
  double bound = 0;
  Sense sense = Sense::AtMost;
  std::string unit = "ms";
  double ratio = std::nan("");
  // A brief run's own bound, for a case whose brief size the program
  // documents as needing another than BriefSlack's (its own start outweighs
  // the work); not a number: BriefSlack's, with BriefSlackMs.
  double brief = std::nan("");
  // Why the goal is printed but not judged (a size it is not set for);
  // empty: judged.
  std::string unjudged;
};

// A figure as the goal lines print it: three significant digits, no exponent.
inline std::string Figure(double v)
{
  char text[64];
  const double a = std::fabs(v);
  std::snprintf(text, sizeof text, a >= 100 ? "%.0f" : a >= 10 ? "%.1f" : a >= 1 ? "%.2f" : "%.3g", v);
  return text;
}

// A bound as the goal lines print it: as short as it is written.
inline std::string Bound(double v)
{
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Judges a goal: prints one line (figure, reference, ratio, goal, and met
// or MISSED) and records a miss as a failure. A brief run judges the bound
// loosened by BriefSlack (or the goal's own brief bound) and says so. A
// goal not judged prints its line, with why, and records nothing. Answers
// whether the goal was met.
inline bool Judge(const Goal& g)
{
  const bool relative = !g.reference.empty();
  const double ratio = !std::isnan(g.ratio) ? g.ratio
                     : relative           ? (g.referenceFigure > 0 ? g.figure / g.referenceFigure : HUGE_VAL)
                                          : g.figure;
  const bool atMost = g.sense == Sense::AtMost;
  const bool ownBrief = !std::isnan(g.brief);
  const double bound = !Smoke() ? g.bound : ownBrief ? g.brief : atMost ? g.bound * BriefSlack : g.bound / BriefSlack;
  const bool withinMs = Smoke() && !ownBrief && atMost && g.unit == "ms";
  // A ratio that is not a number (nothing measured) meets no goal.
  bool met = atMost ? ratio <= bound : ratio >= bound;
  if (withinMs && !met && std::isfinite(g.figure))
    met = g.figure - bound * (relative ? g.referenceFigure : 1) <= BriefSlackMs;
  const std::string& unjudged = g.unjudged.empty() ? Shared().buildUnjudged : g.unjudged;
  const bool judged = unjudged.empty();
  std::string line = g.what + ": " + Figure(g.figure) + " " + g.unit;
  if (relative)
    line += "; " + g.reference + " " + Figure(g.referenceFigure) + " " + g.unit + "; ratio " + Figure(ratio);
  line += std::string(" (goal ") + (atMost ? "at most " : "at least ") + Bound(g.bound);
  if (Smoke())
    line += std::string(", brief run ") + (atMost ? "at most " : "at least ") + Bound(bound) +
            (withinMs ? " or within " + Bound(BriefSlackMs) + " ms" : "");
  if (!judged)
    line += ", not judged: " + unjudged;
  line += met ? ") met" : judged ? ") MISSED" : ") missed";
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  if (!met && judged)
    Fail(g.what + ": goal missed");
  return met;
}

// The common forms, in milliseconds: figure over reference (or the ratio
// given, a median of paired rounds' ratios) at most, or at least, bound.
// Another unit or a bound on the figure alone is a Goal of its own.
inline bool AtMost(const std::string& what, double figure, const std::string& reference, double referenceFigure,
                   double bound, double ratio = std::nan(""))
{
  return Judge(Goal{what, figure, reference, referenceFigure, bound, Sense::AtMost, "ms", ratio});
}

inline bool AtLeast(const std::string& what, double figure, const std::string& reference, double referenceFigure,
                    double bound, double ratio = std::nan(""))
{
  return Judge(Goal{what, figure, reference, referenceFigure, bound, Sense::AtLeast, "ms", ratio});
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
