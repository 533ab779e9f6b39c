#pragma once
// The Google Benchmark programs' side of JxBenchCheck.h: the library's flags
// read with the program's own defaults first, "--smoke" standing for the
// library's brief flags (--benchmark_min_time=0.01 --benchmark_repetitions=1),
// a case that fails marked with Fail(state, ...), the cases' times kept for
// the goals set between cases (CaseMs), and a status that is not 0 when any
// case failed or missed a goal (the library itself always ends with 0).
// A figure a case checks after its loop goes to DoNotOptimize as a constant
// (std::as_const): GCC's code for the library's in-out form loses the value
// in the sanitised build.
#include "JxBenchCheck.h"
#include <benchmark/benchmark.h>
#include <functional>
#include <initializer_list>
#include <map>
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

// The wall-clock milliseconds of one iteration of every case run, each
// repetition's, by the case's name ("BM_Kit", "getvar/int_SAVETIME").
inline std::map<std::string, std::vector<double>>& CaseTimes()
{
  static std::map<std::string, std::vector<double>> times;
  return times;
}

// Every case's counters, each repetition's, by the case's name and the
// counter's.
inline std::map<std::string, std::map<std::string, std::vector<double>>>& CaseCounters()
{
  static std::map<std::string, std::map<std::string, std::vector<double>>> counters;
  return counters;
}

// The median of a case's counter over its repetitions; not a number when
// the case did not run.
inline double CaseCounter(const std::string& name, const std::string& counter)
{
  const auto found = CaseCounters().find(name);
  if (found == CaseCounters().end() || !found->second.count(counter))
    return std::nan("");
  return Median(found->second.at(counter));
}

// The median of a case's repetitions, in milliseconds an iteration; not a
// number when the case did not run (the filter left it out).
inline double CaseMs(const std::string& name)
{
  const auto found = CaseTimes().find(name);
  return found == CaseTimes().end() ? std::nan("") : Median(found->second);
}

// A goal between two cases, judged when both ran (a filter may leave one
// out); the figures are the cases' medians. Without a reference case the
// bound is on the case's milliseconds.
inline void AtMostCases(const std::string& what, const std::string& figureCase, const std::string& reference,
                        const std::string& referenceCase, double bound)
{
  const double figure = CaseMs(figureCase), base = referenceCase.empty() ? 0 : CaseMs(referenceCase);
  if (std::isnan(figure) || std::isnan(base)) {
    std::printf("%s: not judged (%s not run)\n", what.c_str(), std::isnan(figure) ? figureCase.c_str()
                                                                                 : referenceCase.c_str());
    return;
  }
  Goal g;
  g.what = what;
  g.figure = figure;
  g.reference = reference;
  g.referenceFigure = base;
  g.bound = bound;
  Judge(g);
}

// The goals judged once the cases ran, as a program states them:
//   const JxBench::AfterCases goals([] { JxBench::AtMostCases(...); });
inline std::vector<std::function<void()>>& GoalsAfterCases()
{
  static std::vector<std::function<void()>> goals;
  return goals;
}

struct AfterCases {
  explicit AfterCases(std::function<void()> goals) { GoalsAfterCases().push_back(std::move(goals)); }
};

// Hands every report to the display reporter, keeps the cases' times and
// records the cases that ended in an error, by name.
class CheckingReporter : public benchmark::BenchmarkReporter {
public:
  explicit CheckingReporter(benchmark::BenchmarkReporter* display) : m_display(display) {}
  bool ReportContext(const Context& context) override { return m_display->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override
  {
    for (const Run& run : runs) {
      if (run.error_occurred)
        named(run.benchmark_name(), run.error_message);
      else if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        const std::string name =
          run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
        CaseTimes()[name].push_back(run.real_accumulated_time * 1e3 / double(run.iterations));
        for (const auto& counter : run.counters)
          CaseCounters()[name][counter.first].push_back(counter.second.value);
      }
    }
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
// library's own by default), judges the goals stated between cases and
// answers the program's status.
inline int Run(benchmark::BenchmarkReporter* display = nullptr)
{
  CheckingReporter checking(display ? display : benchmark::CreateDefaultDisplayReporter());
  if (benchmark::RunSpecifiedBenchmarks(&checking) == 0 && !benchmark::GetBenchmarkFilter().empty())
    Fail("no case matches the filter \"" + benchmark::GetBenchmarkFilter() + "\"");
  std::fflush(stdout);
  for (const std::function<void()>& goals : GoalsAfterCases())
    goals();
  return Status();
}

} // namespace JxBench

// A main for a program that needs nothing of its own, with the program's
// default flags if any: JXBENCH_MAIN("--benchmark_repetitions=5").
#define JXBENCH_MAIN(...)                                                                                              \
  int main(int argc, char** argv)                                                                                      \
  {                                                                                                                    \
    if (!JxBench::Initialize(&argc, argv, {__VA_ARGS__}))                                                              \
      return 1;                                                                                                        \
    return JxBench::Run();                                                                                             \
  }
