// Importing a generated sectioned menu file of about 20,000 lines (menus
// with cascades and shortcut keys, mouse and tablet buttons, toolbars and
// image menus) against loading the group file the import writes, in the
// same run: the goal is an import within 2 times the load of its group
// file, and an import of 40,000 lines within 2.2 times that of 20,000.
// Each pass checks what it made: the import the counts of its menus,
// buttons and image items, the load the same counts. Medians of the runs.
//
//   bench_uiimport [--lines N] [--runs N] [--smoke]
#include "CJxUIGroupImpl.h"
#include "JxBenchCheck.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What a generated file holds: its menus' entries, the buttons and the
// image items, counted as it is written.
struct Made {
  int menus = 0, entries = 0, buttons = 0, images = 0;
};

// A sectioned menu file of about that many lines.
QByteArray generate(int lines, Made& made)
{
  QString text;
  QTextStream out(&text);
  out << "***MENUGROUP=BENCH\n";
  int written = 1, id = 0;
  // A quarter each of menus, buttons, toolbars, image menus.
  const int share = lines / 4;
  for (int pop = 1; written < share; ++pop) {
    out << "***POP" << pop << "\n**MENU" << pop << "\nID_Menu" << pop << " [&Menu " << pop << "]\n";
    written += 3;
    ++made.menus;
    for (int e = 0; e < 40 && written < share; ++e, ++written) {
      if (e % 10 == 4) {
        out << "[->Cascade " << e << "]\n";
        ++made.entries;
      } else if (e % 10 == 7) {
        out << "ID_C" << ++id << " [<-Closing " << e << "]^C^C_close" << id << "\n";
        ++made.entries;
      } else if (e % 10 == 9) {
        out << "[--]\n";
        ++made.entries;
      } else if (e % 10 == 2) {
        out << "ID_C" << ++id << " [Entry " << e << "\\tCtrl+Shift+" << char('A' + e % 26) << "]^C^C_entry" << id
            << "\n";
        ++made.entries;
      } else {
        out << "ID_C" << ++id << " [Entry " << e << "]^C^C_entry" << id << "\n";
        ++made.entries;
      }
    }
  }
  for (int aux = 1; written < 2 * share; ++aux) {
    out << (aux % 2 ? "***AUX" : "***BUTTONS") << (aux % 4) + 1 << "\n";
    ++written;
    for (int b = 0; b < 50 && written < 2 * share; ++b, ++written, ++made.buttons)
      out << "^C^C_button" << aux << "_" << b << "\n";
  }
  out << "***TOOLBARS\n";
  ++written;
  for (int t = 0; written < 3 * share; ++t) {
    out << "**TB" << t << "\nID_Tb" << t << " [_Toolbar(\"Tools " << t << "\", _Top, _Show, 0, 0, 1)]\n";
    written += 2;
    for (int b = 0; b < 20 && written < 3 * share; ++b, ++written)
      out << "ID_TbB" << t << "_" << b << " [_Button(\"Button " << b << "\", \"b16\", \"b32\")]^C^C_tool" << b << "\n";
  }
  out << "***IMAGE\n";
  ++written;
  for (int m = 0; written < lines; ++m) {
    out << "**images" << m << "\n[Pick an image]\n";
    written += 2;
    for (int i = 0; i < 30 && written < lines; ++i, ++written, ++made.images)
      out << "[lib" << m << "(img" << i << ",Image " << m << " " << i << ")]^C^C_image" << m << "_" << i << "\n";
  }
  out.flush();
  return text.toUtf8();
}

struct Counts {
  int menus = 0, buttons = 0, images = 0;
  bool operator==(const Counts& o) const { return menus == o.menus && buttons == o.buttons && images == o.images; }
};

Counts countsOf(CJxUIGroupImpl& group)
{
  Counts c;
  c.menus = int(group.GetMenusImpl()->GetCount());
  for (int i = 0; i < 4; ++i)
    c.buttons += int(group.GetMouseClicksImpl(i)->GetCount() + group.GetTabletClicksImpl(i)->GetCount());
  for (unsigned i = 0; i < group.GetImageItemsImpl()->GetCount(); ++i)
    c.images += int(group.GetImageItemsImpl()->GetItemImpl(i)->GetChildrenImpl()->GetCount());
  return c;
}

std::string text(const Counts& c)
{
  return std::to_string(c.menus) + " menus, " + std::to_string(c.buttons) + " buttons, " +
         std::to_string(c.images) + " image items";
}

struct Timing {
  double import = 0, load = 0;
};

// One size: the median import and load over the runs, each checked.
Timing measure(int lines, int runs)
{
  using clock = std::chrono::steady_clock;
  QTemporaryDir dir;
  Made made;
  const QString source = dir.filePath(QStringLiteral("bench.mnu"));
  QFile file(source);
  if (!file.open(QIODevice::WriteOnly) || file.write(generate(lines, made)) < 0)
    std::abort();
  file.close();
  const Counts expected{made.menus, made.buttons, made.images};
  const std::string size = std::to_string(lines) + " lines";
  std::vector<double> imports, loads;
  for (int run = 0; run < runs; ++run) {
    QFile::remove(dir.filePath(QStringLiteral("bench.xml")));
    const auto t0 = clock::now();
    CJxUIGroupImpl imported;
    const bool ok = imported.Load(CJxString(source));
    const auto t1 = clock::now();
    if (!JxBench::Check(ok, size + ": the import failed") ||
        !JxBench::Check(countsOf(imported) == expected,
                        size + ": the import holds " + text(countsOf(imported)) + " of " + text(expected)))
      return Timing();
    const QString written = imported.GetXMLPath().toQString();
    const auto t2 = clock::now();
    CJxUIGroupImpl loaded;
    const bool read = loaded.Load(CJxString(written));
    const auto t3 = clock::now();
    if (!JxBench::Check(read, size + ": the group file written does not load") ||
        !JxBench::Check(countsOf(loaded) == expected,
                        size + ": the group file holds " + text(countsOf(loaded)) + " of " + text(expected)))
      return Timing();
    imports.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    loads.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
  }
  return Timing{JxBench::Median(imports), JxBench::Median(loads)};
}

} // namespace

int main(int argc, char** argv)
{
  QTemporaryDir home;
  setenv("HOME", home.path().toLocal8Bit().constData(), 1);
  setenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit().constData(), 1);
  const bool smoke = JxBench::TakeSmoke(argc, argv);
  // Nothing is shown: no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  int lines = 20000, runs = 5;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--lines"))
      lines = std::max(100, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--runs"))
      runs = std::max(1, std::atoi(argv[++i]));
  }
  if (smoke) {
    lines = 2000;
    runs = 1;
  }
  const Timing one = measure(lines, runs);
  const Timing two = measure(2 * lines, runs);
  if (JxBench::Failed())
    return JxBench::Status();
  JxBench::AtMost("an import of " + std::to_string(lines) + " lines", one.import, "load of its group file", one.load, 2);
  JxBench::AtMost("an import of " + std::to_string(2 * lines) + " lines", two.import,
                  "an import of " + std::to_string(lines), one.import, 2.2);
  return JxBench::Status();
}
