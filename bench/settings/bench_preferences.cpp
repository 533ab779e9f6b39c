// Loading all eighteen preference groups of a profile against reading the
// same keys by name, one typed read each, from the same store. Goal: a load
// within 2 times the reads, by BM_LoadAgainstReads (both in turn, each
// iteration; the medians of five repetitions).
// The profile holds values other than the defaults; the reads check that it
// holds every key saved, the load that what it loaded saves the same again.
#include "CJxPreferencesImpl.h"
#include "CJxSettingsImpl.h"
#include "JxBench.h"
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
  // Keys Save writes that the saved profile lacks (a read of one answers
  // its default).
  int missing = 0;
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
      // Not the defaults: a load that kept them would not read back so.
      for (const JxPreferenceKey& key : kJxPreferenceKeys) {
        const CJxString group(key.group), name(key.key);
        if (key.saved && !std::strcmp(key.stored, "bool"))
          writer.Write<bool>(group, name, !writer.Read<bool>(group, name));
        else if (key.saved && !std::strcmp(key.stored, "string"))
          writer.Write<QString>(group, name, writer.Read<QString>(group, name) + QStringLiteral("_b"));
      }
      writer.End();
    }
    store = std::make_unique<CJxSettingsImpl>(QSettings::UserScope, CJxString(file), false);
    for (const JxPreferenceKey& key : kJxPreferenceKeys) {
      names.emplace_back(CJxString(key.group), CJxString(key.key));
      stored.push_back(key.stored);
      missing += key.saved && !store->HasKey(names.back().first, names.back().second);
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
  // What was loaded, saved into a store of its own, reads as the profile,
  // key by key.
  QTemporaryDir dir;
  CJxSettingsImpl again(QSettings::UserScope, CJxString(dir.filePath(QStringLiteral("again.xml"))), false);
  preferences.Save(&again);
  int differ = 0;
  for (const JxPreferenceKey& key : kJxPreferenceKeys) {
    const CJxString group(key.group), name(key.key);
    differ += key.saved && again.Read<QString>(group, name) != fixture().store->Read<QString>(group, name);
  }
  if (differ)
    JxBench::Fail(state, "BM_LoadAllGroups: saved again, " + std::to_string(differ)
                             + " keys differ from the profile loaded");
}
BENCHMARK(BM_LoadAllGroups)->Unit(benchmark::kMicrosecond);

void BM_ReadKeysByName(benchmark::State& state)
{
  for (auto _ : state)
    benchmark::DoNotOptimize(readByName());
  state.counters["keys"] = double(fixture().names.size());
  if (fixture().names.empty() || fixture().missing)
    JxBench::Fail(state, "BM_ReadKeysByName: the profile lacks " + std::to_string(fixture().missing)
                             + " of the keys saved");
}
BENCHMARK(BM_ReadKeysByName)->Unit(benchmark::kMicrosecond);

// Both in turn, each iteration: the milliseconds of each an iteration.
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
  const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["load_ms"] = std::chrono::duration<double, std::milli>(load).count() / n;
  state.counters["read_ms"] = std::chrono::duration<double, std::milli>(read).count() / n;
}
BENCHMARK(BM_LoadAgainstReads)->Unit(benchmark::kMicrosecond);

const JxBench::AfterCases goals([] {
  const double load = JxBench::CaseCounter("BM_LoadAgainstReads", "load_ms");
  const double read = JxBench::CaseCounter("BM_LoadAgainstReads", "read_ms");
  if (!std::isnan(load))
    JxBench::AtMost("load of the eighteen option groups", load, "the same keys read by name", read, 2);
});

} // namespace

int main(int argc, char** argv)
{
  QTemporaryDir home;
  setenv("HOME", home.path().toLocal8Bit().constData(), 1);
  setenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit().constData(), 1);
  QCoreApplication app(argc, argv);
  if (!JxBench::Initialize(&argc, argv, {"--benchmark_repetitions=5"}))
    return 1;
  return JxBench::Run();
}
