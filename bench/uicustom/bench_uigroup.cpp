// Loading and saving a large generated UI group file (3,000 definitions, 60
// menus holding 1,500 entries, 100 toolbars of 20 buttons, 400 shortcut
// keys; "--entries N" gives the menus N entries in all) against a bare pass over the same file: QXmlStreamReader reading
// every token and QXmlStreamWriter writing the elements and attributes it
// read, both ending in a file. Goal: a load and save within 3 times the
// bare pass, by BM_LoadSaveAgainstBare (both in turn, each iteration; the
// medians of five repetitions). Each pass checks
// what it made: the group its menus, toolbars and definitions, loaded and
// loaded again from the file it saved; the bare pass a file as long as the
// source's elements.
#include "CJxUIGroupImpl.h"
#include "JxBench.h"
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <chrono>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kDefinitions = 3000, kMenus = 60, kToolbars = 100, kButtons = 20, kKeys = 400;
// The entries of all menus together; "--entries N" changes it.
int g_menuEntries = 1500;

QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// The text of the group file, in the form the program writes.
QByteArray generate()
{
  QString text;
  QTextStream out(&text);
  out << "<!-- Warning! -->\n<ui>\n    <partial_file_list/>\n"
         "    <group name=\"Bench\" id=\"{0b3f0e4e-0000-4000-8000-00000000be0c}\">\n        <menus>\n";
  int uid = 0;
  const int perMenu = g_menuEntries / kMenus;
  for (int m = 0; m < kMenus; ++m) {
    out << "            <menu UID=\"ID_Mn" << m << "\" name=\"&amp;Menu " << m << "\" definition_ref=\"\" type=\"1\">\n";
    for (int e = 0; e < perMenu; ++e) {
      if (e % 10 == 9)
        out << "                <menu name=\"\" definition_ref=\"\"/>\n";
      else
        out << "                <menu UID=\"PMI_" << ++uid << "\" name=\"Entry " << e << "\" definition_ref=\"ID_D"
            << (m * perMenu + e) % kDefinitions << "\"/>\n";
    }
    out << "            </menu>\n";
  }
  out << "        </menus>\n        <toolbars>\n";
  for (int t = 0; t < kToolbars; ++t) {
    out << "            <toolbar UID=\"TTB_T" << t << "\" name=\"Toolbar " << t
        << "\" definition_ref=\"\" on_by_default=\"true\" movable=\"true\" orientation=\"4\" def_x_location=\"0\" "
           "def_y_location=\"0\" rows=\"1\" dock_row=\""
        << t % 5 << "\" dock_column=\"" << t / 5 << "\">\n";
    for (int b = 0; b < kButtons; ++b)
      out << "                <toolbar UID=\"TTB_" << ++uid << "\" name=\"Button " << b << "\" definition_ref=\"ID_D"
          << (t * kButtons + b) % kDefinitions << "\"/>\n";
    out << "            </toolbar>\n";
  }
  out << "        </toolbars>\n        <shortcut_keys>\n";
  const char* modifiers[] = {"Ctrl+", "Ctrl+Shift+", "Alt+", "Ctrl+Alt+"};
  for (int k = 0; k < kKeys; ++k)
    out << "            <shortcut uid=\"MA_" << k << "\" definition_ref=\"ID_D" << k << "\" name=\"Key " << k
        << "\" accelerator=\"" << modifiers[k % 4] << "F" << (k / 4) % 12 + 1 << ", " << char('A' + k % 26) << "\"/>\n";
  out << "        </shortcut_keys>\n        <definitions>\n";
  for (int d = 0; d < kDefinitions; ++d)
    out << "            <definition id=\"ID_D" << d << "\" name=\"Command " << d << "\" command=\"^C^C_CMD" << d
        << "\" iconRecource=\"\" iconName=\":/images/icons/command/c" << d << ".png\" smallIconName=\"\" description=\""
        << escaped(QStringLiteral("Runs command <%1>").arg(d)) << "\"/>\n";
  out << "        </definitions>\n    </group>\n</ui>\n";
  out.flush();
  return text.toUtf8();
}

struct Fixture {
  QTemporaryDir dir;
  QString source, target, bare;
  qint64 bytes = 0;
  Fixture()
  {
    source = dir.filePath(QStringLiteral("group.xml"));
    target = dir.filePath(QStringLiteral("saved.xml"));
    bare = dir.filePath(QStringLiteral("bare.xml"));
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly))
      std::abort();
    bytes = file.write(generate());
  }
};

Fixture& fixture()
{
  static Fixture f;
  return f;
}

// What a group holds, to compare with the file's text.
std::string counted(CJxUIGroupImpl& group)
{
  const unsigned menus = group.GetMenusImpl()->GetCount(), toolbars = group.GetToolbarsImpl()->GetCount();
  const unsigned definitions = group.GetUIItemDefinitionsImpl()->GetCount();
  if (menus == unsigned(kMenus) && toolbars == unsigned(kToolbars) && definitions == unsigned(kDefinitions))
    return std::string();
  return std::to_string(menus) + " menus, " + std::to_string(toolbars) + " toolbars and " +
         std::to_string(definitions) + " definitions";
}

// The load and save; what went wrong, or nothing.
std::string loadSave()
{
  Fixture& f = fixture();
  CJxUIGroupImpl group(CJxString(), CJxString(f.source));
  if (!group.LoadXML(CJxString(f.source)))
    return "the group file did not load";
  if (!group.SaveXML(CJxString(f.target)))
    return "the group file was not saved";
  const std::string held = counted(group);
  return held.empty() ? held : "the group loaded " + held;
}

// The file the group saved, loaded again.
std::string loadSaved()
{
  Fixture& f = fixture();
  CJxUIGroupImpl group(CJxString(), CJxString(f.target));
  if (!group.LoadXML(CJxString(f.target)))
    return "the saved group file does not load";
  const std::string held = counted(group);
  return held.empty() ? held : "the saved group file holds " + held;
}

// The bare pass; what went wrong, or nothing.
std::string bare()
{
  Fixture& f = fixture();
  QFile in(f.source);
  QSaveFile out(f.bare);
  if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
    return "the bare pass could not open its files";
  QXmlStreamReader reader(&in);
  QXmlStreamWriter writer(&out);
  writer.setAutoFormatting(true);
  writer.setAutoFormattingIndent(4);
  int elements = 0;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
    case QXmlStreamReader::StartElement:
      ++elements;
      writer.writeStartElement(reader.name().toString());
      writer.writeAttributes(reader.attributes());
      break;
    case QXmlStreamReader::EndElement: writer.writeEndElement(); break;
    case QXmlStreamReader::Comment: writer.writeComment(reader.text().toString()); break;
    default: break;
    }
  }
  if (reader.hasError())
    return "the bare pass did not read the file: " + reader.errorString().toStdString();
  if (!out.commit())
    return "the bare pass did not write its file";
  // Every element of the source: the menus' entries, the toolbars' buttons,
  // the keys, the definitions and the frame around them.
  const int expected = 7 + kMenus + g_menuEntries / kMenus * kMenus + kToolbars * (1 + kButtons) + kKeys + kDefinitions;
  if (elements != expected)
    return "the bare pass read " + std::to_string(elements) + " elements of " + std::to_string(expected);
  return std::string();
}

void BM_GroupLoadSave(benchmark::State& state)
{
  std::string failed;
  for (auto _ : state)
    if (!(failed = loadSave()).empty())
      break;
  if (failed.empty())
    failed = loadSaved();
  if (!failed.empty())
    JxBench::Fail(state, "BM_GroupLoadSave: " + failed);
  state.counters["bytes"] = double(fixture().bytes);
}
BENCHMARK(BM_GroupLoadSave)->Unit(benchmark::kMillisecond);

void BM_BareReadWrite(benchmark::State& state)
{
  std::string failed;
  for (auto _ : state)
    if (!(failed = bare()).empty())
      break;
  if (!failed.empty())
    JxBench::Fail(state, "BM_BareReadWrite: " + failed);
  state.counters["bytes"] = double(fixture().bytes);
}
BENCHMARK(BM_BareReadWrite)->Unit(benchmark::kMillisecond);

// Both in turn, each iteration: the milliseconds of each an iteration.
void BM_LoadSaveAgainstBare(benchmark::State& state)
{
  using clock = std::chrono::steady_clock;
  clock::duration group{}, plain{};
  std::string failed;
  for (auto _ : state) {
    const auto t0 = clock::now();
    failed = loadSave();
    const auto t1 = clock::now();
    if (failed.empty())
      failed = bare();
    const auto t2 = clock::now();
    group += t1 - t0;
    plain += t2 - t1;
    if (!failed.empty()) {
      JxBench::Fail(state, "BM_LoadSaveAgainstBare: " + failed);
      break;
    }
  }
  const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["group_ms"] = std::chrono::duration<double, std::milli>(group).count() / n;
  state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(plain).count() / n;
}
BENCHMARK(BM_LoadSaveAgainstBare)->Unit(benchmark::kMillisecond);

const JxBench::AfterCases goals([] {
  const double group = JxBench::CaseCounter("BM_LoadSaveAgainstBare", "group_ms");
  if (!std::isnan(group))
    JxBench::AtMost("load and save of the group", group, "the bare pass",
                    JxBench::CaseCounter("BM_LoadSaveAgainstBare", "bare_ms"), 3);
});

} // namespace

int main(int argc, char** argv)
{
  QTemporaryDir home;
  setenv("HOME", home.path().toLocal8Bit().constData(), 1);
  setenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit().constData(), 1);
  QCoreApplication app(argc, argv);
  for (int i = 1; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], "--entries")) {
      g_menuEntries = std::max(kMenus, std::atoi(argv[i + 1]));
      for (int j = i; j + 2 <= argc; ++j)
        argv[j] = argv[j + 2];
      argc -= 2;
      break;
    }
  if (!JxBench::Initialize(&argc, argv, {"--benchmark_repetitions=5"}))
    return 1;
  return JxBench::Run();
}
