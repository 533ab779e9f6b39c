// The function reference the build writes from the wire table
// (gen_reference.py): every row of the table, under its class and in its
// order, every link leading to a heading of the file; rows rendered as a
// script author reads them; a table the wrappers' generator refuses
// refused here too, with nothing written.
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both paths are built from TS_SOURCE_DIR when the test is compiled, so the source tree has to be
// present when the tests run, not only the built program.
const QString kGenerator = QStringLiteral(TS_SOURCE_DIR "/scriptserver/wrappers/gen_reference.py");
const QString kCatalogue = QStringLiteral(TS_SOURCE_DIR "/VQAPI/API/catalogue");

// A file that can't be opened and an empty one both give an empty string. Callers that must tell
// them apart need another sign, which is why generate() records written separately.
QString text(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The function names of the table of each "## " section, in order.
QMap<QString, QStringList> tables(const QString& reference)
{
  // The first cell has to be one name in backticks, so a table's title row without backticks and
  // its dashed separator are passed over. From "| `GetModel` | — |" it captures GetModel.
  static const QRegularExpression row(QStringLiteral("^\\| `([^`]+)` \\|"));
  QMap<QString, QStringList> out;
  QString section;
  for (const QString& line : reference.split(QLatin1Char('\n'))) {
    // A "### " heading doesn't start a section here, as its third character is not a space. A
    // section without rows gets no entry in the map, so the map's size counts the sections that
    // list functions.
    if (line.startsWith(QLatin1String("## ")))
      section = line.mid(3);
    const QRegularExpressionMatch m = row.match(line);
    if (m.hasMatch())
      out[section] << m.captured(1);
  }
  return out;
}

// The exit code stays -1 when the temporary folder can't be made or the generator crashes, which
// matches neither the 0 nor the 1 the tests expect.
struct Generated {
  int exitCode = -1;
  QString said, reference;
  bool written = false;
};

// Runs the generator on a table made of the heading line and the given rows. The folder and all in
// it go when dir leaves scope, so whatever a test needs is copied into the result first.
Generated generate(const QByteArray& rows)
{
  QTemporaryDir dir;
  Generated g;
  if (!dir.isValid())
    return g;
  QFile table(dir.filePath(QStringLiteral("wire.tsv")));
  table.open(QIODevice::WriteOnly);
  table.write("# class\twire\tmethod\targs\treply\tnotes\n" + rows);
  // Closing flushes the buffered rows to disk; the generator, a separate process, could otherwise
  // read a table cut short.
  table.close();
  const QString out = dir.filePath(QStringLiteral("doc/script-functions.md"));
  QProcess p;
  // Error output joins standard output, so said holds a refusal's reason whichever channel it was
  // printed to.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("/usr/bin/python3"), {kGenerator, table.fileName(), kCatalogue, out});
  p.waitForFinished(60000);
  g.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  g.said = QString::fromUtf8(p.readAll());
  g.written = QFile::exists(out);
  g.reference = text(out);
  return g;
}

TEST(jsReference, TheBuiltReferenceListsEveryRowOfTheWireTableUnderItsClass)
{
  const QString reference = text(QStringLiteral(JS_REFERENCE_FILE));
  ASSERT_FALSE(reference.isEmpty()) << "the build wrote no " << JS_REFERENCE_FILE;
  QMap<QString, QStringList> wire;
  QStringList order;
  for (const QString& line : text(QStringLiteral(TS_SOURCE_DIR "/scriptserver/wrappers/wire.tsv")).split('\n')) {
    if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
      continue;
    const QStringList cells = line.split(QLatin1Char('\t'));
    ASSERT_GE(cells.size(), 2) << qPrintable(line);
    // QMap sorts its keys, so the order in which classes first appear is kept apart in a list.
    if (!wire.contains(cells.at(0)))
      order << cells.at(0);
    wire[cells.at(0)] << cells.at(1);
  }
  ASSERT_GT(order.size(), 10);
  const QMap<QString, QStringList> listed = tables(reference);
  EXPECT_EQ(listed.value(QStringLiteral("jsScriptManager")), QStringList{QStringLiteral("getApplication")});
  // The lists are compared in order, so a row that is missing, added or moved fails under its
  // class name.
  for (const QString& cls : order)
    EXPECT_EQ(listed.value(cls), wire.value(cls)) << qPrintable(cls);
  // The one table more is that of jsScriptManager, checked above. The loop looks up the wire
  // table's classes alone and would not notice a surplus table.
  EXPECT_EQ(listed.size(), order.size() + 1) << "a table of a class the wire table doesn't have";

  // Every link leads to a heading ("## vqLine" is "#vqline").
  QSet<QString> anchors;
  static const QRegularExpression heading(QStringLiteral("^#{2,3} (\\S+)$"), QRegularExpression::MultilineOption);
  for (auto it = heading.globalMatch(reference); it.hasNext();)
    anchors.insert(it.next().captured(1).toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
  // A heading of several words doesn't match the pattern above, so this anchor is added by hand.
  anchors.insert(QStringLiteral("every-other-class"));
  static const QRegularExpression link(QStringLiteral("\\]\\(#([^)]+)\\)"));
  int links = 0;
  for (auto it = link.globalMatch(reference); it.hasNext(); ++links) {
    const QString target = it.next().captured(1);
    EXPECT_TRUE(anchors.contains(target)) << "a link to #" << qPrintable(target) << " leads nowhere";
  }
  // Without a lower bound, a reference with no links at all would pass the loop.
  EXPECT_GT(links, 100);
  EXPECT_TRUE(reference.contains(QStringLiteral("`vqRunCommand_Succeeded` 0"))) << "the enumerations' names";
}

TEST(jsReference, RowsReadAsTheirArgumentsRepliesAndRules)
{
  struct Case {
    const char* row;
    const char* line;
  } const cases[] = {
    {"vqLine\tGetFirstPoint\tGetFirstPoint\t-\tX:double,Y:double,Z:double\t",
     "| `GetFirstPoint` | — | {\"X\": number, \"Y\": number, \"Z\": number} |  |"},
    {"vqApplication\tRunCommand\tRunCommand\tCommandString:string,HideCommandTitle:bool\t"
     "return:vqRunCommandError_e\tcommand untouched",
     "| `RunCommand` | 0. CommandString: string<br>1. HideCommandTitle: true or false | "
     "[vqRunCommandError_e](#vqruncommanderror_e) | off with `allowCommands=\"0\"`; a failed call replies \"\" "
     "for the result |"},
    {"vqApplication\tGetDocuments\tGetDocuments\t-\treturn:list object\t", "| `GetDocuments` | — | array of references |  |"},
    {"vqApplication\tGetPrintManager\tGetPrintManager\t-\treturn:vqPrintManager\t",
     "| `GetPrintManager` | — | reference to `vqPrintManager` |  |"},
    {"vqLine\tput_Layer\tput_Layer\tNewVal:string\t-\t", "| `put_Layer` | 0. NewVal: string | null |  |"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const Generated g = generate(QByteArray(c.row) + '\n');
    ASSERT_EQ(g.exitCode, 0) << qPrintable(g.said);
    // The newline added to the expected text makes the match reach the end of the row, so further
    // text in the last cell fails.
    EXPECT_TRUE(g.reference.contains(QString::fromUtf8(c.line) + QLatin1Char('\n'))) << qPrintable(g.reference);
  }
  // A class that has rows links from others; one that has none doesn't.
  const Generated both = generate("vqApplication\tGetActiveDocument\tGetActiveDocument\t-\treturn:vqDocument\t\n"
                                  "vqDocument\tGetModel\tGetModel\t-\treturn:vqModel\t\n");
  ASSERT_EQ(both.exitCode, 0) << qPrintable(both.said);
  // vqDocument has a row in this table and so a heading to link to; vqModel has none and stays a
  // plain name.
  EXPECT_TRUE(both.reference.contains(QStringLiteral("| `GetActiveDocument` | — | reference to [vqDocument](#vqdocument) |")));
  EXPECT_TRUE(both.reference.contains(QStringLiteral("| `GetModel` | — | reference to `vqModel` |")));
  EXPECT_TRUE(both.reference.contains(QStringLiteral("(119 classes: `release` only)")));
}

TEST(jsReference, ATableTheWrappersCannotTakeIsRefusedAndNothingWritten)
{
  const Generated g = generate("vqLine\tGetFirstPointX\tGetFirstPointX\t-\t-\t\n");
  // Python also exits with 1 on an uncaught exception, so the message is checked too, to tell a
  // refusal from a broken script.
  EXPECT_EQ(g.exitCode, 1);
  EXPECT_TRUE(g.said.contains(QStringLiteral("the client has no method GetFirstPointX"))) << qPrintable(g.said);
  EXPECT_FALSE(g.written);
}

} // namespace
