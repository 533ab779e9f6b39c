// Loading and saving a profile store of 5,000 settings in the XML settings
// format, against reading every token of the same file with
// QXmlStreamReader and saving its bytes through QSaveFile. Goals: the load
// within 2 times its reference; the save within 5 times its reference (the
// store's save makes a lock file beside the file and a new file put in its
// place, and formats 5,000 keys), by the medians of five repetitions. Both
// check what was read back:
// the integer settings of the file the save wrote.
#include "CJxSettingsImpl.h"
#include "JxBench.h"
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSettings = 5000;

struct Fixture {
  QTemporaryDir dir;
  QString file;
  Fixture()
  {
    // Nothing here touches the user's own settings.
    file = dir.path() + "/profile.xml";
    CJxSettingsImpl::OnCreate();
  }
};

Fixture& fixture()
{
  static Fixture f;
  return f;
}

// The group and key of setting i, made once outside the measured loops.
struct Names {
  std::vector<CJxString> groups, keys;
  Names()
  {
    for (int i = 0; i < kSettings; ++i) {
      groups.emplace_back(QStringLiteral("preferences_group%1/sub%2").arg(i % 25).arg(i % 7));
      keys.emplace_back(QStringLiteral("Key%1").arg(i));
    }
  }
};

const Names& names()
{
  static const Names n;
  return n;
}

void fill(CJxSettingsImpl& store)
{
  const Names& n = names();
  static const QString text = QStringLiteral("/home/user/Drawings/folder;/opt/x");
  for (int i = 0; i < kSettings; ++i) {
    switch (i % 4) {
    case 0: store.Write<int>(n.groups[size_t(i)], n.keys[size_t(i)], i); break;
    case 1: store.Write<double>(n.groups[size_t(i)], n.keys[size_t(i)], i * 0.5); break;
    case 2: store.Write<QString>(n.groups[size_t(i)], n.keys[size_t(i)], text); break;
    default: store.Write<bool>(n.groups[size_t(i)], n.keys[size_t(i)], i % 3 == 0); break;
    }
  }
}

// The sum of the integer settings (every fourth one, setting i holding i)
// as read from the file.
int readIntegers(CJxSettingsImpl& store)
{
  int sum = 0;
  const Names& n = names();
  for (int i = 0; i < kSettings; i += 4)
    sum += store.Read<int>(n.groups[size_t(i)], n.keys[size_t(i)]);
  return sum;
}

int integersWritten()
{
  int sum = 0;
  for (int i = 0; i < kSettings; i += 4)
    sum += i;
  return sum;
}

void BM_SaveProfile(benchmark::State& state)
{
  Fixture& f = fixture();
  bool written = true;
  for (auto _ : state) {
    QFile::remove(f.file);
    CJxSettingsImpl store(QSettings::UserScope, CJxString(f.file), false);
    fill(store);
    benchmark::DoNotOptimize(written = store.End());
    if (!written)
      break;
  }
  CJxSettingsImpl back(QSettings::UserScope, CJxString(f.file), false);
  if (!written)
    JxBench::Fail(state, "BM_SaveProfile: the store was not written");
  else if (readIntegers(back) != integersWritten())
    JxBench::Fail(state, "BM_SaveProfile: the file read back does not hold the settings written");
}
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMillisecond);

// The reference of the save: the bytes of the same file written to a new
// file beside it and put in its place (QSaveFile), as every save ends.
void BM_BareSave(benchmark::State& state)
{
  Fixture& f = fixture();
  QByteArray bytes;
  {
    QFile::remove(f.file);
    CJxSettingsImpl store(QSettings::UserScope, CJxString(f.file), false);
    fill(store);
    store.End();
    QFile file(f.file);
    if (file.open(QIODevice::ReadOnly))
      bytes = file.readAll();
  }
  const QString copy = f.file + QStringLiteral(".bare");
  bool written = !bytes.isEmpty();
  for (auto _ : state) {
    QSaveFile file(copy);
    written = written && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written)
      break;
  }
  if (!written || QFileInfo(copy).size() != bytes.size())
    JxBench::Fail(state, "BM_BareSave: the file's bytes were not written");
}
BENCHMARK(BM_BareSave)->Unit(benchmark::kMillisecond);

void BM_LoadProfile(benchmark::State& state)
{
  Fixture& f = fixture();
  {
    QFile::remove(f.file);
    CJxSettingsImpl store(QSettings::UserScope, CJxString(f.file), false);
    fill(store);
  }
  int sum = 0;
  for (auto _ : state) {
    CJxSettingsImpl store(QSettings::UserScope, CJxString(f.file), false);
    sum = readIntegers(store);
    benchmark::DoNotOptimize(sum);
    store.End();
  }
  if (sum != integersWritten())
    JxBench::Fail(state, "BM_LoadProfile: the settings read are not those written");
}
BENCHMARK(BM_LoadProfile)->Unit(benchmark::kMillisecond);

// The reference of the load: the same file read and every token of it
// taken by QXmlStreamReader, the attributes' texts kept.
void BM_BareLoad(benchmark::State& state)
{
  Fixture& f = fixture();
  {
    QFile::remove(f.file);
    CJxSettingsImpl store(QSettings::UserScope, CJxString(f.file), false);
    fill(store);
  }
  long tokens = 0;
  for (auto _ : state) {
    QFile file(f.file);
    if (!file.open(QIODevice::ReadOnly))
      break;
    QXmlStreamReader reader(&file);
    std::vector<QString> texts;
    tokens = 0;
    while (!reader.atEnd()) {
      reader.readNext();
      ++tokens;
      for (const QXmlStreamAttribute& a : reader.attributes())
        texts.push_back(a.value().toString());
    }
    benchmark::DoNotOptimize(texts.data());
    if (reader.hasError())
      tokens = 0;
  }
  if (tokens < kSettings)
    JxBench::Fail(state, "BM_BareLoad: the file read holds " + std::to_string(tokens) + " tokens");
}
BENCHMARK(BM_BareLoad)->Unit(benchmark::kMillisecond);

const JxBench::AfterCases goals([] {
  JxBench::AtMostCases("load of a profile of 5,000 settings", "BM_LoadProfile", "the file's tokens read",
                       "BM_BareLoad", 2);
  JxBench::AtMostCases("save of it", "BM_SaveProfile", "the file's bytes saved", "BM_BareSave", 5);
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
