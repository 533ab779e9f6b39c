// The generators' shared module, through the generators as the build runs
// them: an output is rewritten only when its text changes, a table is read
// the one way (comments, blank lines, the header row, line numbers that count
// every line), and the list mode names exactly the files the same call
// writes.
#include "JxProgramRun.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Runs the Python generators as separate processes and judges them by exit code, output text and
// the files they leave. The small helpers write, read, date and list files, and generate() starts
// a script below the source folder. Two tests drive the messages generator, one for leaving
// unchanged output alone and one for how tables are read or refused. The parameterised test calls
// each listed generator twice with the same arguments, first with --list and then for real, and
// compares the two sets of paths.
const QString kSource = QStringLiteral(TS_SOURCE_DIR);

// Runs a generator of the tree (a path below the source folder) with the
// build's interpreter.
JxTest::RunResult generate(const JxTest::ProgramRun& run, const QString& script, const QStringList& args)
{
  return run.runProgram(QStringLiteral(TS_PYTHON), QStringList{kSource + "/" + script} + args, 120000);
}

bool writeFile(const QString& path, const QByteArray& data)
{
  QFile f(path);
  // A short write or an error (-1) differs from the size and counts as failure. Opening with
  // WriteOnly empties an existing file first.
  return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readFile(const QString& path)
{
  QFile f(path);
  // A file that cannot be opened gives the same empty array as an empty file, so callers must look
  // for expected content to tell success.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool setModified(const QString& path, const QDateTime& time)
{
  QFile f(path);
  // Qt sets a file time only through an open file. ReadWrite keeps the contents, where WriteOnly
  // alone would truncate them.
  return f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime);
}

// Every file below folder, as absolute paths.
QSet<QString> filesBelow(const QString& folder)
{
  QSet<QString> files;
  // Hidden files are included so that a leftover temporary file with a leading dot is seen too.
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext())
    files.insert(QFileInfo(it.next()).absoluteFilePath());
  return files;
}

} // namespace

TEST(TsGen, AnOutputIsRewrittenOnlyWhenItsTextChanges)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString out = run.filePath("out/JxKitMessages.h");
  const QStringList args{kSource + "/NIMBRELQT/kitservices/messages.tsv", out};
  JxTest::RunResult r = generate(run, "NIMBRELQT/kitservices/gen_messages.py", args);
  ASSERT_TRUE(r.ended()) << r.describe();
  const QByteArray text = readFile(out);
  ASSERT_TRUE(text.contains("inline constexpr unsigned kCount")) << text.toStdString();

  // Made as any file of this process: the same permissions.
  ASSERT_TRUE(writeFile(run.filePath("reference"), "x"));
  // A temporary file created private to its owner and then renamed would keep its tighter
  // permissions and differ here. The reference file lies outside the out folder, so the listing at
  // the end does not count it.
  EXPECT_EQ(QFileInfo(out).permissions(), QFileInfo(run.filePath("reference")).permissions());

  // A time far in the past cannot be confused with a rewrite made moments later, and whole seconds
  // survive file systems that store coarse times.
  const QDateTime past = QDateTime::fromSecsSinceEpoch(1000000000);
  ASSERT_TRUE(setModified(out, past));
  r = generate(run, "NIMBRELQT/kitservices/gen_messages.py", args);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(QFileInfo(out).lastModified(), past) << "an unchanged output was written again";
  EXPECT_EQ(readFile(out), text);

  // Only the output is altered while the table stays the same, so the generator must compare with
  // the text on disk to notice.
  ASSERT_TRUE(writeFile(out, text + "// changed by hand\n"));
  // Has to follow the write, which itself sets the time to now. Without it the later check that
  // the time moved on would prove nothing.
  ASSERT_TRUE(setModified(out, past));
  r = generate(run, "NIMBRELQT/kitservices/gen_messages.py", args);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(readFile(out), text);
  EXPECT_GT(QFileInfo(out).lastModified(), past);
  // Renamed into place: no temporary file stays beside it.
  EXPECT_EQ(filesBelow(run.filePath("out")), QSet<QString>{QFileInfo(out).absoluteFilePath()});
}

TEST(TsGen, TablesAreReadOneWay)
{
  struct Case
  {
    const char* what;
    QByteArray table;
    int exitCode;
    const char* found; // in the output when it succeeds, in the errors when not
  };
  const Case cases[] = {
    {"comments, blank lines, the header row and DOS line ends",
     "# The texts.\r\n\r\n#code\tkind\ttext\textra1\textra2\r\n0\tnone\t\t\t\r\n  \t \r\n  # indented\r\n"
     "1\ttr\tA text\t\t\r\n",
     0, "kCount = 2"},
    {"a table without a header row", "# The texts.\n0\tnone\t\t\t\n", 0, "kCount = 1"},
    {"a header row naming other columns", "# The texts.\n#code\tkind\ttext\textra2\textra1\n0\tnone\t\t\t\n", 1,
     "messages.tsv:2: the header row names the columns code, kind, text, extra2, extra1"},
    {"a row short of a cell, its line counted with the comments and blanks", "# The texts.\n\n0\tnone\t\t\n", 1,
     "messages.tsv:3: expected 5 columns, found 4"},
    {"text that is not UTF-8", "# The texts.\n0\tnone\t\t\t\n1\ttr\tA \xff text\t\t\n", 1,
     "messages.tsv:3: not UTF-8 text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Constructed inside the loop so that each case has a run of its own. An output left by an
    // earlier case would make the check for a refused table fail.
    JxTest::ProgramRun run;
    ASSERT_TRUE(run.valid());
    ASSERT_TRUE(writeFile(run.filePath("messages.tsv"), c.table));
    const QString out = run.filePath("JxKitMessages.h");
    const JxTest::RunResult r =
      generate(run, "NIMBRELQT/kitservices/gen_messages.py", {run.filePath("messages.tsv"), out});
    // EXPECT rather than ASSERT, so one failing case does not keep the remaining ones from
    // running.
    EXPECT_TRUE(r.ended(c.exitCode)) << r.describe();
    if (c.exitCode == 0) {
      EXPECT_TRUE(readFile(out).contains(c.found)) << readFile(out).toStdString();
    } else {
      EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.found))) << r.describe();
      // A refusal must happen before anything is put at the output path.
      EXPECT_FALSE(QFile::exists(out));
    }
  }
}

// Every generator with a list mode: its arguments, with {out} standing for a
// fresh folder.
struct ListedGenerator
{
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* script;
  QStringList args;
};

class TsGenList : public ::testing::TestWithParam<ListedGenerator>
{
};

TEST_P(TsGenList, TheListNamesExactlyTheFilesWritten)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString out = run.filePath("out");
  QStringList args;
  // The loop takes each argument by value because replace() edits the string in place and the
  // parameter is constant.
  for (QString a : GetParam().args)
    args << a.replace("{source}", kSource).replace("{out}", out);

  // The list call comes first: after the real run the out folder exists, and the check that
  // listing writes nothing could not be made.
  const JxTest::RunResult listed = generate(run, GetParam().script, QStringList{"--list"} + args);
  ASSERT_TRUE(listed.ended()) << listed.describe();
  EXPECT_FALSE(QFileInfo::exists(out)) << "the list mode wrote";
  // A newline after each path leaves one empty last element: "a\nb\n" splits into "a", "b" and "".
  // Empty output also gives one empty element, which stands for a list of no files.
  const QStringList lines = listed.out.split('\n');
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.last(), QString()) << "every path ends its line";
  QSet<QString> named;
  for (const QString& line : lines.mid(0, lines.size() - 1))
    named.insert(line);
  // The set drops duplicates, so a repeated path makes it smaller than the number of lines without
  // the empty last one.
  EXPECT_EQ(named.size(), lines.size() - 1) << "a path named twice";

  const JxTest::RunResult written = generate(run, GetParam().script, args);
  ASSERT_TRUE(written.ended()) << written.describe();
  // Paths are compared as text with absolute ones, so a relative path in the list would be
  // reported both as written but not listed and as listed but not written.
  const QSet<QString> files = filesBelow(out);
  for (const QString& f : files - named)
    ADD_FAILURE() << "written, not listed: " << f.toStdString();
  for (const QString& f : named - files)
    ADD_FAILURE() << "listed, not written: " << f.toStdString();
}

// Every output argument must lie at or below {out}, since files written elsewhere would not be
// found by the comparison. A generator with several output folders gets one subfolder for each.
INSTANTIATE_TEST_SUITE_P(
  Generators, TsGenList,
  ::testing::Values(
    ListedGenerator{"style_lists", "platform/commands/gen_style_lists.py",
                    {"{source}/platform/commands/style_lists.tsv", "{out}"}},
    ListedGenerator{"command_images", "NIMBRELQT/uicustom/resources/gen_icons.py",
                    {"{source}/NIMBRELQT/uicustom/resources/icons.tsv",
                     "{source}/NIMBRELQT/uicustom/resources/pictures.tsv",
                     "{source}/NIMBRELQT/uicustom/resources/iconmapping.xml", "{out}"}},
    ListedGenerator{"preference_interfaces", "platform/kernel/tables/gen_preferences.py",
                    {"interfaces", "{source}/platform/kernel/tables/preferences.tsv", "{out}"}},
    ListedGenerator{"preference_classes", "platform/kernel/tables/gen_preferences.py",
                    {"classes", "{source}/platform/kernel/tables/preferences.tsv", "{out}"}},
    ListedGenerator{"catalogue", "VQAPI/API/catalogue/gen_catalogue.py",
                    {"{source}/VQAPI/API/catalogue", "{out}/types", "{out}/interfaces", "{out}/tests"}},
    ListedGenerator{"defaults", "VQAPI/API/vqAPI/gen_defaults.py", {"{source}/VQAPI/API/catalogue", "{out}"}},
    ListedGenerator{"interface_objects", "VQAPI/API/vqInterface/gen_interface.py",
                    {"{source}/VQAPI/API/catalogue", "{source}/VQAPI/API/vqInterface/exceptions.tsv", "{out}/lib",
                     "{out}/tests"}},
    ListedGenerator{"client_layer", "VQAPI/API/vqInterface/gen_client.py",
                    {"{source}/VQAPI/API/catalogue", "{source}/VQAPI/API/vqInterface/exceptions.tsv",
                     "{source}/VQAPI/API/vqInterface/departures.tsv", "{out}/include", "{out}/lib", "{out}/tests"}}),
  [](const ::testing::TestParamInfo<ListedGenerator>& info) { return std::string(info.param.name); });
