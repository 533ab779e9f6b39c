// The cost of unit conversion through the host interface, in one run of a
// started application (kit and modules, its first profile) in a private
// home, with a units file of its own in the profile's support folder:
//
// - 10,000 krt_cvunitW calls from the first to the last unit of a chain of
//   three relations (each with a factor, the last with an offset), against
//   10,000 look-ups of both names in a hash map of the composed factors and
//   offsets plus the multiply-add. Goal: within 10 times.
// - The units file is read once: it is removed after the first call, and
//   every later call still converts.
//
// Each figure is the median of paired rounds, by the thread's processor
// time. Every round checks each conversion's value.
//
//   bench_cvunit [--rounds N] [--smoke]   (--smoke: 1,000 calls, one round)
#include "CJxApplication.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxModules.h"
#include "CJxProfileImpl.h"
#include "CJxSystemFilesImpl.h"
#include "CJxSystemServicesImpl.h"
#include "CKRTWrapper.h"
#include "JxBenchApplication.h"
#include "JxBenchCheck.h"
#include "JxTestHome.h"
#include <CJxResources.h>
#include <CJxUtils.h>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

int g_calls = 10000;

double cpuSeconds()
{
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// 1 a = 2 b; 1 b = 3 c; 1 c = 4 d + 1: x a = 24x + 1 d.
const char kUnits[] = "; a chain of three relations\n$alpha,a\n=2 beta\n$beta,b\n=3 gamma\n$gamma,c\n=4 delta\n>1\n%delta,d\n";
double expected(double x) { return ((x * 2) * 3) * 4 + 1; }

double viaInterface(CKRTWrapper& api, const std::vector<double>& values)
{
  double sum = 0;
  const double start = cpuSeconds();
  for (double v : values) {
    double out = 0;
    if (api.krt_cvunitW(v, L"alpha", L"delta", &out) != 5100 || std::fabs(out - expected(v)) > 1e-9) {
      JxBench::Fail("krt_cvunitW answered " + std::to_string(out) + " for " + std::to_string(v));
      return -1;
    }
    sum += out;
  }
  const double t = cpuSeconds() - start;
  return sum > 0 ? t : -1;
}

struct Affine {
  double factor, offset;
};

double bare(const std::unordered_map<std::wstring, Affine>& toBase, const std::vector<double>& values)
{
  double sum = 0;
  const std::wstring from(L"alpha"), to(L"delta");
  const double start = cpuSeconds();
  for (double v : values) {
    const auto a = toBase.find(from);
    const auto b = toBase.find(to);
    if (a == toBase.end() || b == toBase.end())
      return -1;
    const double out = ((v * a->second.factor + a->second.offset) - b->second.offset) / b->second.factor;
    if (std::fabs(out - expected(v)) > 1e-9) {
      JxBench::Fail("the bare pass computed " + std::to_string(out));
      return -1;
    }
    sum += out;
  }
  const double t = cpuSeconds() - start;
  return sum > 0 ? t : -1;
}

} // namespace

int main(int argc, char** argv)
{
  int rounds = 7;
  if (JxBench::TakeSmoke(argc, argv)) {
    rounds = 1;
    g_calls = 1000;
  }
  rounds = JxBench::PositiveOption(argc, argv, "--rounds", rounds);

  JxBenchApplication started("bench_cvunit");
  CJxApplication* app = started.App();
  CJxSystemServicesImpl& hub = *app->GetJxSystemServicesImpl();
  CJxProfileImpl* profile = hub.GetJxProfileManagerImpl()->ProfileGetCurrent();

  int status = 0;
  QTemporaryDir data;
  const QString unitsFile = data.filePath(QStringLiteral("jcad.unt"));
  std::vector<double> values;
  for (int i = 0; i < g_calls; ++i)
    values.push_back(1.0 + i * 0.25);
  std::unordered_map<std::wstring, Affine> toBase;
  toBase[L"alpha"] = {24, 0};
  toBase[L"beta"] = {12, 0};
  toBase[L"gamma"] = {4, 0};
  toBase[L"delta"] = {1, -1};
  CKRTWrapper api;
  {
    QFile f(unitsFile);
    if (!profile || !f.open(QIODevice::WriteOnly) || f.write(kUnits) != qint64(sizeof kUnits - 1)) {
      JxBench::Fail("no profile or no units file");
      status = 1;
    }
  }
  if (status == 0) {
    profile->GetSystemFiles()->SetSupportPath({CJxString(data.path())});
    double out = 0;
    if (!JxBench::Check(api.krt_cvunitW(2, L"a", L"d", &out) == 5100 && std::fabs(out - expected(2)) < 1e-9,
                        "the first conversion failed: " + std::to_string(out)))
      status = 1;
    // Read once: later calls do not need the file.
    QFile::remove(unitsFile);
  }

  std::vector<double> ratios, times, bareTimes;
  for (int r = 0; r < rounds && status == 0; ++r) {
    double i, b;
    if (r % 2) {
      b = bare(toBase, values);
      i = viaInterface(api, values);
    } else {
      i = viaInterface(api, values);
      b = bare(toBase, values);
    }
    if (i < 0 || b < 0) {
      status = 1;
      break;
    }
    times.push_back(i);
    bareTimes.push_back(b);
    ratios.push_back(i / std::max(b, 1e-9));
  }
  if (status == 0)
    JxBench::AtMost(std::to_string(g_calls) + " krt_cvunitW calls along three relations", JxBench::Median(times) * 1e3,
                    "bare hash look-ups", JxBench::Median(bareTimes) * 1e3, 10, JxBench::Median(ratios));
  return status ? status : JxBench::Status();
}
