// Loading all eighteen preference groups of a profile against reading the
// same keys by name, one typed read each, from the same store. The goal is
// a load within 2 times the reads; BM_LoadAgainstReads reports the ratio.
#include "CJxPreferencesImpl.h"
#include "CJxSettingsImpl.h"
#include "JxPreferenceKeys.h"
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Fixture {
  QTemporaryDir dir;
  std::unique_ptr<CJxSettingsImpl> store;
  // The names of every stored key, made once outside the measured loops.
  std::vector<std::pair<CJxString, CJxString>> names;
  std::vector<const char*> stored;
  Fixture()
  {
    CJxSettingsImpl::OnCreate();
    const QString file = dir.path() + "/profile.xml";
    {
      // A profile file holding every group, as a saved profile does.
      CJxSettingsImpl writer(QSettings::UserScope, CJxString(file), false);
      CJxPreferencesImpl preferences;
      preferences.Load(nullptr);
      preferences.Save(&writer);
      writer.End();
    }
    store = std::make_unique<CJxSettingsImpl>(QSettings::UserScope, CJxString(file), false);
    for (const JxPreferenceKey& key : kJxPreferenceKeys) {
      names.emplace_back(CJxString(key.group), CJxString(key.key));
      stored.push_back(key.stored);
    }
  }
};

Fixture& fixture()
{
  static Fixture f;
  return f;
}

void loadGroups(CJxPreferencesImpl& preferences) { preferences.Load(fixture().store.get()); }

long long readByName()
{
  Fixture& f = fixture();
  long long sum = 0;
  for (size_t i = 0; i < f.names.size(); ++i) {
    const CJxString& group = f.names[i].first;
    const CJxString& key = f.names[i].second;
    const char* kind = f.stored[i];
    if (!std::strcmp(kind, "int"))
      sum += f.store->Read<int>(group, key);
    else if (!std::strcmp(kind, "bool"))
      sum += f.store->Read<bool>(group, key);
    else if (!std::strcmp(kind, "double"))
      sum += (long long)f.store->Read<double>(group, key);
    else if (!std::strcmp(kind, "string"))
      sum += f.store->Read<QString>(group, key).size();
    else
      sum += f.store->Read<long long>(group, key);
  }
  return sum;
}

void BM_LoadAllGroups(benchmark::State& state)
{
  CJxPreferencesImpl preferences;
  for (auto _ : state) {
    loadGroups(preferences);
    benchmark::ClobberMemory();
  }
  state.counters["keys"] = double(fixture().names.size());
}
BENCHMARK(BM_LoadAllGroups)->Unit(benchmark::kMicrosecond);

void BM_ReadKeysByName(benchmark::State& state)
{
  for (auto _ : state)
    benchmark::DoNotOptimize(readByName());
  state.counters["keys"] = double(fixture().names.size());
}
BENCHMARK(BM_ReadKeysByName)->Unit(benchmark::kMicrosecond);

// Both in turn, each iteration; the counter "ratio" is load time over read
// time (the goal: at most 2).
void BM_LoadAgainstReads(benchmark::State& state)
{
  using clock = std::chrono::steady_clock;
  CJxPreferencesImpl preferences;
  clock::duration load{}, read{};
  for (auto _ : state) {
    const auto t0 = clock::now();
    loadGroups(preferences);
    const auto t1 = clock::now();
    benchmark::DoNotOptimize(readByName());
    const auto t2 = clock::now();
    load += t1 - t0;
    read += t2 - t1;
  }
  state.counters["ratio"] = read.count() ? double(load.count()) / double(read.count()) : 0.0;
}
BENCHMARK(BM_LoadAgainstReads)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
  QTemporaryDir home;
  setenv("HOME", home.path().toLocal8Bit().constData(), 1);
  setenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit().constData(), 1);
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
