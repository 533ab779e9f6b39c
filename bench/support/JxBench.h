#pragma once
// The Google Benchmark programs' side of JxBenchCheck.h: the library's flags
// read with the program's own defaults first, "--smoke" standing for the
// library's brief flags (--benchmark_min_time=0.01 --benchmark_repetitions=1),
// a case that fails marked with Fail(state, ...), and a status that is not 0
// when any case failed (the library itself always ends with 0).
#include "JxBenchCheck.h"
#include <benchmark/benchmark.h>
#include <initializer_list>
#include <memory>

namespace JxBench {

// The brief run's flags: each case at least once and for 0.01 s, once.
inline const std::vector<std::string>& SmokeFlags()
{
  static const std::vector<std::string> flags = {"--benchmark_min_time=0.01", "--benchmark_repetitions=1"};
  return flags;
}

// Marks the running case failed; what names the case ("ReadPoint: ...") and
// says what went wrong. The caller leaves the case's loop (break) right
// after. A case's own SkipWithError is caught too, with the case's name.
inline void Fail(benchmark::State& state, const std::string& what)
{
  state.SkipWithError(what.c_str());
  Fail(what);
}

// Reads the library's flags: the program's defaults, then the brief run's
// flags with --smoke, then the command line's, so that a later one wins.
// Answers false (after saying so) on an argument nobody knows.
inline bool Initialize(int* argc, char** argv, std::initializer_list<const char*> defaults = {})
{
  TakeSmoke(*argc, argv);
  static std::vector<std::string> words;
  static std::vector<char*> pointers;
  words.assign(argv, argv + *argc);
  words.insert(words.begin() + 1, defaults.begin(), defaults.end());
  if (Smoke())
    words.insert(words.begin() + 1 + long(defaults.size()), SmokeFlags().begin(), SmokeFlags().end());
  pointers.clear();
  for (std::string& w : words)
    pointers.push_back(&w[0]);
  pointers.push_back(nullptr);
  int count = int(words.size());
  benchmark::Initialize(&count, pointers.data());
  return !benchmark::ReportUnrecognizedArguments(count, pointers.data());
}

// Hands every report to the display reporter and records the cases that
// ended in an error, by name.
class CheckingReporter : public benchmark::BenchmarkReporter {
public:
  explicit CheckingReporter(benchmark::BenchmarkReporter* display) : m_display(display) {}
  bool ReportContext(const Context& context) override { return m_display->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override
  {
    for (const Run& run : runs)
      if (run.error_occurred)
        named(run.benchmark_name(), run.error_message);
    m_display->ReportRuns(runs);
  }
  void Finalize() override { m_display->Finalize(); }

private:
  // A failure Fail(state, ...) recorded already names its case.
  static void named(const std::string& name, const std::string& message)
  {
    Failures& s = Shared();
    {
      std::lock_guard<std::mutex> hold(s.lock);
      for (const std::string& known : s.what)
        if (known == message)
          return;
    }
    Fail(name + ": " + message);
  }

  benchmark::BenchmarkReporter* m_display;
};

// Runs the cases the flags select through the display reporter (the
// library's own by default) and answers the program's status.
inline int Run(benchmark::BenchmarkReporter* display = nullptr)
{
  CheckingReporter checking(display ? display : benchmark::CreateDefaultDisplayReporter());
  if (benchmark::RunSpecifiedBenchmarks(&checking) == 0 && !benchmark::GetBenchmarkFilter().empty())
    Fail("no case matches the filter \"" + benchmark::GetBenchmarkFilter() + "\"");
  return Status();
}

} // namespace JxBench

// A main for a program that needs nothing of its own.
#define JXBENCH_MAIN()                                                                                                 \
  int main(int argc, char** argv)                                                                                      \
  {                                                                                                                    \
    if (!JxBench::Initialize(&argc, argv))                                                                             \
      return 1;                                                                                                        \
    return JxBench::Run();                                                                                             \
  }
