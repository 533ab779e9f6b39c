/*
 * Checks that the sources of a tree include only headers that their subsystem may see: its own and
 * those of the subsystems it depends on, directly or through others. Check takes the order of the
 * layers from the top CMake list, then each layer's declared dependencies, then the owner of each
 * header, and last compares the include lines with these. Each step relies on the tables filled by
 * the one before, and the first fault found ends the check.
 */
#include "JxLayerCheck.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <set>
#include <vector>

namespace JxLayerCheck {
namespace {

struct Subsystem {
  QString name;
  QStringList depends;
  // Complete once the subsystem has been read, because lower layers are read first: with b on a
  // and c on b, c gets {a, b, c} by copying the set of b.
  std::set<QString> visible;   // itself and what it depends on, transitively
};

// A file that can't be opened reads as empty, so a missing CMake list ends up reported as one
// without the expected call.
QByteArray readFile(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The words of the first call of the command in the CMake text whose first
// word is the one given (any, when empty), comments left out; empty when
// there is none. line: where the words begin.
QStringList callWords(const QString& text, const QString& command, const QString& first, int* line)
{
  // Comments are cut but every newline is kept, so line numbers counted in this copy hold for the
  // original text.
  QString code;
  for (const QString& l : text.split(QLatin1Char('\n'))) {
    const int hash = l.indexOf(QLatin1Char('#'));
    code += (hash >= 0 ? l.left(hash) : l) + QLatin1Char('\n');
  }
  // The character before the name must not belong to a word, so looking for set does not find
  // unset(...). The words run to the first closing parenthesis and may span lines.
  const QRegularExpression call(QStringLiteral("(^|[^A-Za-z0-9_])") + QRegularExpression::escape(command) +
                                QStringLiteral("\\s*\\(([^)]*)\\)"));
  for (QRegularExpressionMatchIterator it = call.globalMatch(code); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QStringList words = m.captured(2).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty() || (!first.isEmpty() && words.first() != first))
      continue;
    if (line)
      *line = code.left(m.capturedStart(2)).count(QLatin1Char('\n')) + 1;
    return words;
  }
  return QStringList();
}

Result fault(const QString& where, const QString& what) { return Result{false, where + QStringLiteral(": ") + what}; }

} // namespace

// The keys of extra are paths relative to root. Its texts take the place of files on disk or stand
// for files that are not there, so a layout can be checked without writing it.
Result Check(const QString& root, const std::map<QString, QByteArray>& extra)
{
  const QDir base(root);
  auto contents = [&](const QString& relative) {
    auto it = extra.find(relative);
    return it != extra.end() ? it->second : readFile(base.filePath(relative));
  };

  // The order of the layers.
  const QString top = QString::fromUtf8(contents(QStringLiteral("CMakeLists.txt")));
  QStringList order = callWords(top, QStringLiteral("set"), QStringLiteral("NQ_SUBSYSTEMS"), nullptr);
  // The variable's own name is the first word, so fewer than two words means that no subsystem is
  // listed.
  if (order.size() < 2)
    return fault(QStringLiteral("CMakeLists.txt"), QStringLiteral("no set(NQ_SUBSYSTEMS ...)"));
  order.removeFirst();

  // What each subsystem declares, in that order.
  std::vector<Subsystem> subsystems;
  // Holds only the layers already read. A dependency not found in it is therefore no lower layer,
  // and the order tells whether it is a subsystem at all.
  std::map<QString, size_t> index;
  for (const QString& name : order) {
    const QString list = name + QStringLiteral("/CMakeLists.txt");
    int line = 1;
    QStringList words =
      callWords(QString::fromUtf8(contents(list)), QStringLiteral("ts_add_subsystem"), QString(), &line);
    const QString where = list + QLatin1Char(':') + QString::number(line);
    if (words.isEmpty() || words.first() != name)
      return fault(list, QStringLiteral("no ts_add_subsystem(%1 ...)").arg(name));
    Subsystem s;
    s.name = name;
    s.visible.insert(name);
    bool inDepends = false;
    for (const QString& word : words.mid(1)) {
      if (word == QLatin1String("DEPENDS") || word == QLatin1String("FOLDERS") ||
          word == QLatin1String("SOURCES") || word == QLatin1String("LIBS")) {
        // Any other keyword ends the dependencies: in (b DEPENDS a SOURCES x.cpp) only a is taken.
        inDepends = word == QLatin1String("DEPENDS");
        continue;
      }
      if (!inDepends)
        continue;
      auto lower = index.find(word);
      if (lower == index.end())
        return fault(where, order.contains(word)
                              ? QStringLiteral("%1 DEPENDS on %2, which is above it").arg(name, word)
                              : QStringLiteral("%1 DEPENDS on %2, which is no subsystem").arg(name, word));
      s.depends << word;
      // The reference stays valid through the insert because the vector grows only after this
      // loop.
      const std::set<QString>& theirs = subsystems[lower->second].visible;
      s.visible.insert(theirs.begin(), theirs.end());
    }
    index[name] = subsystems.size();
    subsystems.push_back(s);
  }

  // Every folder with a build list is a subsystem of the order.
  QStringList folders = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const auto& entry : extra)
    folders << entry.first.section(QLatin1Char('/'), 0, 0);
  // Sorted so that the same tree reports the same first fault, whether a folder came from disk or
  // from extra.
  folders.sort();
  for (const QString& folder : folders) {
    const QString list = folder + QStringLiteral("/CMakeLists.txt");
    if ((QFileInfo::exists(base.filePath(list)) || extra.count(list)) && !index.count(folder))
      return fault(list, QStringLiteral("%1 is not in NQ_SUBSYSTEMS").arg(folder));
  }

  // The files of each subsystem, and who holds which header.
  std::map<QString, QStringList> files;
  std::map<QString, QString> owner;
  // Enters a file once, even if it is both on disk and in extra. Headers are held by bare file
  // name, so two subsystems may not share one; the same name twice within a subsystem is accepted.
  auto own = [&](const QString& subsystem, const QString& relative) -> Result {
    if (files[subsystem].contains(relative))
      return Result();
    files[subsystem] << relative;
    if (!relative.endsWith(QLatin1String(".h")))
      return Result();
    const QString header = QFileInfo(relative).fileName();
    auto held = owner.find(header);
    if (held != owner.end() && held->second != subsystem)
      return fault(relative, QStringLiteral("a header of this name is in %1 too").arg(held->second));
    owner[header] = subsystem;
    return Result();
  };
  for (const QString& name : order) {
    QDirIterator it(base.filePath(name), QStringList() << QStringLiteral("*.h") << QStringLiteral("*.cpp"),
                    QDir::Files, QDirIterator::Subdirectories);
    QStringList found;
    while (it.hasNext())
      found << base.relativeFilePath(it.next());
    // The directory iterator promises no order, and the order decides which fault is reported
    // first.
    found.sort();
    for (const QString& relative : found)
      if (Result r = own(name, relative); !r.ok)
        return r;
  }
  for (const auto& entry : extra) {
    const QString subsystem = entry.first.section(QLatin1Char('/'), 0, 0);
    if (index.count(subsystem) && (entry.first.endsWith(QLatin1String(".h")) ||
                                   entry.first.endsWith(QLatin1String(".cpp"))))
      if (Result r = own(subsystem, entry.first); !r.ok)
        return r;
  }

  // The include lines, lowest layer first.
  const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*[<\"]([^>\"]+)[>\"]"));
  for (const Subsystem& s : subsystems) {
    QStringList list = files[s.name];
    list.sort();
    for (const QString& relative : list) {
      const QStringList lines = QString::fromUtf8(contents(relative)).split(QLatin1Char('\n'));
      for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = include.match(lines[i]);
        if (!m.hasMatch())
          continue;
        // Only the file name counts, so "../a/X.h" and <X.h> both look up X.h. A header that no
        // subsystem owns, such as a system one, passes.
        auto held = owner.find(QFileInfo(m.captured(1)).fileName());
        if (held == owner.end() || s.visible.count(held->second))
          continue;
        return fault(relative + QLatin1Char(':') + QString::number(i + 1),
                     QStringLiteral("includes \"%1\" of %2, which %3 does not depend on (DEPENDS %4)")
                       .arg(m.captured(1), held->second, s.name,
                            s.depends.isEmpty() ? QStringLiteral("nothing") : s.depends.join(QLatin1Char(' '))));
      }
    }
  }
  return Result();
}

} // namespace JxLayerCheck
