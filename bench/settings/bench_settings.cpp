// Loading and saving a profile store of 5,000 settings in the XML settings
// format, against the bare work of each: every token of the same file read
// by QXmlStreamReader; the same settings written as elements of their groups
// by QXmlStreamWriter through QSaveFile, each pass and its reference in
// turns. Goals: the load within 2 times its reference, the save within 4
// times (the store fills its map of 5,000 keys in lower case and, when it
// writes, looks whether the file changed meanwhile and builds the document
// of the whole map), by the medians of five repetitions. Both check what was read back:
// the integer settings of the file the save wrote.
#include "CJxSettingsImpl.h"
#include "JxBench.h"
#include "JxBenchXml.h"
#include <benchmark/benchmark.h>
#include <utility>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <chrono>
#include <cmath>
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

// One save of the store: every setting written, then the file.
bool saveProfile()
{
  Fixture& f = fixture();
  QFile::remove(f.file);
  CJxSettingsImpl store(QSettings::UserScope, CJxString(f.file), false);
  fill(store);
  return store.End();
}

// The reference of the save: the same 5,000 settings, each as the text of
// its value, written as elements of their groups by QXmlStreamWriter into a
// new file put in the place of the old one (QSaveFile), as every save ends.
bool bareSave()
{
  Fixture& f = fixture();
  const Names& n = names();
  static const QString text = QStringLiteral("/home/user/Drawings/folder;/opt/x");
  QSaveFile file(f.file + QStringLiteral(".bare"));
  if (!file.open(QIODevice::WriteOnly))
    return false;
  QXmlStreamWriter out(&file);
  out.setAutoFormatting(true);
  out.writeStartDocument();
  out.writeStartElement(QStringLiteral("settings"));
  // Setting i lies in group i % 175 of the names: the groups one after the other.
  for (int g = 0; g < 175; ++g) {
    out.writeStartElement(QStringLiteral("group"));
    out.writeAttribute(QStringLiteral("name"), n.groups[size_t(g)].toQString());
    for (int i = g; i < kSettings; i += 175) {
      out.writeStartElement(n.keys[size_t(i)].toQString());
      switch (i % 4) {
      case 0: out.writeCharacters(QString::number(i)); break;
      case 1: out.writeCharacters(QString::number(i * 0.5)); break;
      case 2: out.writeCharacters(text); break;
      default: out.writeCharacters(i % 3 == 0 ? QStringLiteral("true") : QStringLiteral("false")); break;
      }
      out.writeEndElement();
    }
    out.writeEndElement();
  }
  out.writeEndDocument();
  const qint64 bytes = file.size();
  return file.commit() && bytes > kSettings * 20;
}

// One load of the store: the file read, the integer settings summed.
int loadProfile()
{
  CJxSettingsImpl store(QSettings::UserScope, CJxString(fixture().file), false);
  const int sum = readIntegers(store);
  store.End();
  return sum;
}

// The reference of the load: the same file read and every token of it
// taken by QXmlStreamReader, the attributes' texts kept. Answers the tokens.
long bareLoad() { return JxBench::ReadXmlTokens(fixture().file); }

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Each iteration a save and its reference, the first of the pair taking
// turns; the counters are the milliseconds of each an iteration.
void BM_SaveProfile(benchmark::State& state)
{
  bool written = true, bare = true;
  double save = 0, reference = 0;
  long round = 0;
  for (auto _ : state) {
    for (int half = 0; half < 2; ++half) {
      const bool ours = (half == 0) == (round % 2 == 0);
      const Clock::time_point t = Clock::now();
      if (ours)
        written = saveProfile() && written;
      else
        bare = bareSave() && bare;
      (ours ? save : reference) += msSince(t);
    }
    ++round;
    if (!written || !bare)
      break;
  }
  state.counters["save_ms"] = save / double(std::max<long>(round, 1));
  state.counters["bare_ms"] = reference / double(std::max<long>(round, 1));
  CJxSettingsImpl back(QSettings::UserScope, CJxString(fixture().file), false);
  if (!written)
    JxBench::Fail(state, "BM_SaveProfile: the store was not written");
  else if (!bare)
    JxBench::Fail(state, "BM_SaveProfile: the bare save was not written");
  else if (readIntegers(back) != integersWritten())
    JxBench::Fail(state, "BM_SaveProfile: the file read back does not hold the settings written");
}
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMillisecond);

// Each iteration a load and its reference, in turns as the saves.
void BM_LoadProfile(benchmark::State& state)
{
  saveProfile();
  int sum = 0;
  long tokens = 0, round = 0;
  double load = 0, reference = 0;
  for (auto _ : state) {
    for (int half = 0; half < 2; ++half) {
      const bool ours = (half == 0) == (round % 2 == 0);
      const Clock::time_point t = Clock::now();
      if (ours)
        benchmark::DoNotOptimize(std::as_const(sum = loadProfile()));
      else
        benchmark::DoNotOptimize(std::as_const(tokens = bareLoad()));
      (ours ? load : reference) += msSince(t);
    }
    ++round;
  }
  state.counters["load_ms"] = load / double(std::max<long>(round, 1));
  state.counters["bare_ms"] = reference / double(std::max<long>(round, 1));
  if (sum != integersWritten())
    JxBench::Fail(state, "BM_LoadProfile: the settings read are not those written");
  else if (tokens < kSettings)
    JxBench::Fail(state, "BM_LoadProfile: the bare read took " + std::to_string(tokens) + " tokens");
}
BENCHMARK(BM_LoadProfile)->Unit(benchmark::kMillisecond);

// A paired case's goal, judged when the case ran.
void judgePaired(const char* what, const char* name, const char* figure, const char* reference, double bound)
{
  const double ours = JxBench::CaseCounter(name, figure), bare = JxBench::CaseCounter(name, "bare_ms");
  if (!std::isnan(ours))
    JxBench::AtMost(what, ours, reference, bare, bound);
}

const JxBench::AfterCases goals([] {
  judgePaired("load of a profile of 5,000 settings", "BM_LoadProfile", "load_ms", "the file's tokens read", 2);
  judgePaired("save of it", "BM_SaveProfile", "save_ms", "the same settings written bare", 4);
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
