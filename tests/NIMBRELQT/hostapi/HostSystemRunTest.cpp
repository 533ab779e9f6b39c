// Unit conversion from the shipped units file, environment values, the
// configuration values and the character classes, typed as LISP into the
// real program run headless on a drawing written by another program.
#include "JxCheckedRun.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so each test gets its own program object and
// folder. Runs within one test share that folder, which is how a later run can find what an
// earlier one stored.
class HostSystemRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(program.valid()); }

  // A failed open ends only this helper, not the test that called it. The file is closed when f
  // goes out of scope, so the bytes are written out before the caller goes on.
  void write(const QString& name, const QByteArray& bytes)
  {
    QFile f(program.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  // A file that can't be opened answers "<missing>", so a comparison tells it apart from a file
  // that is there but empty.
  QByteArray read(const QString& name)
  {
    QFile f(program.filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  // Makes plan.dxf and run.scr anew, then starts the program on them and waits for its end. The
  // script must end with _EXIT on a line of its own, which the callers add. The open is checked
  // with EXPECT because ASSERT can't be used in a function that returns a value.
  JxTest::RunResult run(const QString& script)
  {
    JxTest::CheckedPython(program, QStringLiteral("import ezdxf\ndoc = ezdxf.new('R2010')\n"
                                                  "doc.modelspace().add_line((0, 0), (1, 1))\ndoc.saveas('plan.dxf')\n"));
    QFile f(program.filePath(QStringLiteral("run.scr")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    // Closed before the start, since the program reads the script from disk and buffered text
    // would not be there yet.
    f.close();
    return program.startApplication({QStringLiteral("-b"), QStringLiteral("run.scr"), QStringLiteral("plan.dxf")})
      .finish(60000);
  }

  // The value printed after the line echoed, blank lines left out.
  static QString after(const QString& out, const QString& line)
  {
    QStringList kept;
    for (const QString& l : out.split(QLatin1Char('\n')))
      if (!l.trimmed().isEmpty())
        kept << l;
    // The first line equal to the echoed one counts, untrimmed. A script that types the same line
    // twice would get the first answer for both, so each checked line must be spelled differently
    // within a run.
    const int i = kept.indexOf(line);
    // The fallback text names the line, so a missing echo or answer shows up as a readable
    // mismatch instead of an index out of range.
    return i >= 0 && i + 1 < kept.size() ? kept[i + 1] : QStringLiteral("<nothing after %1>").arg(line);
  }

  JxTest::ProgramRun program;
};

TEST_F(HostSystemRun, UnitsEnvironmentConfigurationAndCharacterClassesAnswerFromLisp)
{
  // The rows run from top to bottom in one session, so later ones see what earlier ones set. W3VAR
  // is read as "x1", then emptied, then read as nil. That last read builds the name with strcat
  // only to give its echo another spelling, because after() finds the first match. Texts are
  // expected with their printed quotes.
  struct Case {
    const char *line, *shown;
  } cases[] = {
    {"(cvunit 1 \"inch\" \"cm\")", "2.54"},
    {"(cvunit 100 \"celsius\" \"fahrenheit\")", "212.0"},
    {"(cvunit 212 \"Fahrenheit\" \"CELSIUS\")", "100.0"},
    {"(cvunit 1 \"inch\" \"celsius\")", "nil"},
    {"(cvunit 1 \"foot\" \"mm\")", "304.8"},
    {"(cvunit 3 \"nosuchunit\" \"NOSUCHUNIT\")", "3.0"},
    // A unit's name is a whole word: with blanks at its ends it names none.
    {"(cvunit 3 \" inch\" \"cm\")", "nil"},
    {"(setenv \"W3VAR\" \"x1\")", "\"x1\""},
    {"(getenv \"W3VAR\")", "\"x1\""},
    {"(setenv \"W3VAR\" \"\")", "\"\""},
    {"(getenv (strcat \"W3\" \"VAR\"))", "nil"},
    {"(= (getenv \"cadsup\") (getenv \"CADSUP\") (getenv \"JCADSUP\") (getenv \"caddlg\"))", "T"},
    {"(setcfg \"AppData/W3/x\" \"v\")", "T"},
    {"(getcfg \"AppData/W3/x\")", "nil"},
    {"(setcfg \"W3/x\" \"v\")", "nil"},
    {"(toupper 97)", "65"},
    {"(isdigit 300)", "0"},
    {"(isdigit 55)", "1"},
    {"(isalpha 233)", "1"},
  };
  QString script;
  for (const Case& c : cases)
    script += QString::fromUtf8(c.line) + QLatin1Char('\n');
  // Asked outside the table because its value depends on where the program runs; only its form is
  // checked below.
  script += QStringLiteral("(getenv \"CADSUP\")\n_EXIT\n");
  const JxTest::RunResult r = run(script);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  for (const Case& c : cases)
    EXPECT_EQ(after(r.out, QString::fromUtf8(c.line)).toStdString(), c.shown) << c.line << "\n" << r.out.toStdString();
  // The support folders: a list whose elements and end hold no trailing
  // separator.
  const QString support = after(r.out, QStringLiteral("(getenv \"CADSUP\")"));
  // The printed value includes its quotes, so an empty one is already 2 characters long; more than
  // 2 means at least one folder is named.
  ASSERT_TRUE(support.startsWith(QLatin1Char('"')) && support.size() > 2) << support.toStdString();
  // The closing quote is part of the text, so a separator left at the end would show as ;" or /"
  // here. One left on an inner element would show as /; in the next check.
  EXPECT_FALSE(support.endsWith(QStringLiteral(";\"")) || support.endsWith(QStringLiteral("/\""))) << support.toStdString();
  EXPECT_FALSE(support.contains(QStringLiteral("/;"))) << support.toStdString();
}

TEST_F(HostSystemRun, FilesAreCopiedAppendedMeasuredAndNamedAndTemporaryNamesAreFree)
{
  // The sizes make the results traceable: the source has 5 bytes and the target 3. The copy
  // without a third argument is refused, the one with 1 appends and answers 5, and file_size then
  // gives 3 + 5 = 8.
  write(QStringLiteral("src.txt"), "hello");
  write(QStringLiteral("dst.txt"), "abc");
  QDir().mkpath(program.filePath(QStringLiteral("sub")));
  const QString dir = program.path();
  // Rows 11, 18, 19 and 20 are used again by index after the run, so a row added or removed before
  // them means changing those numbers. A null shown text marks a row whose answer is not compared
  // in the loop; an empty answer is written as two quotes instead.
  struct Case {
    QString line, shown;
  } cases[] = {
    {QStringLiteral("(file_copy \"%1/src.txt\" \"%1/dst.txt\")").arg(dir), QStringLiteral("nil")},
    {QStringLiteral("(file_copy \"%1/src.txt\" \"%1/dst.txt\" 1)").arg(dir), QStringLiteral("5")},
    {QStringLiteral("(file_copy \"%1/src.txt\" \"%1/new.txt\")").arg(dir), QStringLiteral("5")},
    {QStringLiteral("(file_copy \"%1/src.txt\" \"%1/sub\" 1)").arg(dir), QStringLiteral("nil")},
    {QStringLiteral("(file_size \"%1/dst.txt\")").arg(dir), QStringLiteral("8")},
    // A file that cannot be found has the size 0.
    {QStringLiteral("(file_size \"%1/missing.txt\")").arg(dir), QStringLiteral("0")},
    {QStringLiteral("(file_directory_p \"%1/sub\")").arg(dir), QStringLiteral("T")},
    {QStringLiteral("(file_delete \"%1/sub\")").arg(dir), QStringLiteral("nil")},
    {QStringLiteral("(file_rename \"%1/new.txt\" \"%1/renamed.txt\")").arg(dir), QStringLiteral("T")},
    {QStringLiteral("(file_delete \"%1/renamed.txt\")").arg(dir), QStringLiteral("T")},
    {QStringLiteral("(directory_files \"%1/sub\" nil -1)").arg(dir), QStringLiteral("(\".\" \"..\")")},
    {QStringLiteral("(directory_files \"%1\" \"*.txt\" 1)").arg(dir), QString()},
    {QStringLiteral("(filename_directory \"a\\\\b\\\\c.txt\")"), QStringLiteral("\"a/b\"")},
    {QStringLiteral("(filename_directory \"c.txt\")"), QStringLiteral("\".\"")},
    {QStringLiteral("(filename_directory \"C:\\\\c.txt\")"), QStringLiteral("\"C:/\"")},
    {QStringLiteral("(filename_base \"x.tar.gz\")"), QStringLiteral("\"x\"")},
    {QStringLiteral("(filename_extension \"x.tar.gz\")"), QStringLiteral("\"gz\"")},
    {QStringLiteral("(filename_extension \"noext\")"), QStringLiteral("\"\"")},
    {QStringLiteral("(setq t1 (filename_mktemp))"), QString()},
    {QStringLiteral("(setq t2 (filename_mktemp))"), QString()},
    {QStringLiteral("(filename_mktemp \"w3\" \"%1/sub\" \".tmp\")").arg(dir), QString()},
  };
  QString script;
  for (const Case& c : cases)
    script += c.line + QLatin1Char('\n');
  script += QStringLiteral("_EXIT\n");
  const JxTest::RunResult r = run(script);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  for (const Case& c : cases)
    if (!c.shown.isNull())
      EXPECT_EQ(after(r.out, c.line).toStdString(), c.shown.toStdString()) << c.line.toStdString() << "\n"
                                                                          << r.out.toStdString();
  // The refused copy left the target as it was; the append added the source.
  EXPECT_EQ(read(QStringLiteral("dst.txt")), QByteArray("abchello"));
  EXPECT_FALSE(QFile::exists(program.filePath(QStringLiteral("renamed.txt"))));
  // Only membership is checked, so the order of the listing is free. By this row new.txt has been
  // renamed and deleted again.
  const QString listed = after(r.out, cases[11].line);
  EXPECT_TRUE(listed.contains(QStringLiteral("\"src.txt\"")) && listed.contains(QStringLiteral("\"dst.txt\"")) &&
              !listed.contains(QStringLiteral("sub")))
    << listed.toStdString();
  // The expected folder is taken with symbolic links resolved, as the answered names are compared
  // with it character by character.
  const QString temp = QDir(program.filePath(QStringLiteral("tmp"))).canonicalPath();
  const QString t1 = after(r.out, cases[18].line), t2 = after(r.out, cases[19].line);
  // The folder is escaped because a path may hold characters with a meaning in a pattern, such as
  // a dot. Both names must fit this pattern, so the inequality below can only come from their
  // digits.
  const QRegularExpression tempName(QStringLiteral("^\"%1/\\$VL~~\\d{3,}\"$").arg(QRegularExpression::escape(temp)));
  EXPECT_TRUE(tempName.match(t1).hasMatch()) << t1.toStdString() << " under " << temp.toStdString();
  EXPECT_TRUE(tempName.match(t2).hasMatch()) << t2.toStdString();
  EXPECT_NE(t1, t2);
  const QRegularExpression patterned(QStringLiteral("^\"%1/sub/w3\\d{3,}\\.tmp\"$").arg(QRegularExpression::escape(dir)));
  EXPECT_TRUE(patterned.match(after(r.out, cases[20].line)).hasMatch()) << after(r.out, cases[20].line).toStdString();
}

// Both runs use the same program folder, so the second reads what the first left on disk. The
// calls in each script build on one another and must keep their order.
TEST_F(HostSystemRun, RegistryValuesOutliveARestartStayBelowTheirGroupAndGoWithTheirKey)
{
  const JxTest::RunResult first =
    run(QStringLiteral("(registry_write \"W3/K\" \"N\" \"1\")\n(registry_read \"W3/K\" \"N\")\n"
                       "(registry_write \"W3/K/deeper\" \"M\" \"2\")\n(registry_descendents \"W3/K\")\n"
                       "(registry_write \"/../W3up\" \"n\" \"v\")\n(registry_read \"W3up\" \"n\")\n"
                       "(registry_read \"W3/K\" \"missing\")\n_EXIT\n"));
  ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
  EXPECT_EQ(after(first.out, QStringLiteral("(registry_read \"W3/K\" \"N\")")).toStdString(), "(10 \"1\")");
  // Only the value N of the key itself is listed; M lies one key deeper and does not appear.
  EXPECT_EQ(after(first.out, QStringLiteral("(registry_descendents \"W3/K\")")).toStdString(), "(\"N\")");
  EXPECT_EQ(after(first.out, QStringLiteral("(registry_read \"W3up\" \"n\")")).toStdString(), "(10 \"v\")");
  EXPECT_EQ(after(first.out, QStringLiteral("(registry_read \"W3/K\" \"missing\")")).toStdString(), "nil");
  // The store: an INI file of the user's configuration, every entry in the
  // group "krt".
  QStringList stores;
  // The store is found by its content, not by an assumed file name: W3up is text that only this
  // test writes.
  QDirIterator it(program.filePath(QStringLiteral("home/.config")), QStringList(QStringLiteral("*.conf")), QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly) && f.readAll().contains("W3up"))
      stores << path;
  }
  ASSERT_EQ(stores.size(), 1) << stores.join(QLatin1Char(' ')).toStdString();
  QSettings store(stores.front(), QSettings::IniFormat);
  EXPECT_EQ(store.value(QStringLiteral("krt/W3up/n")).toString(), QStringLiteral("v"));
  EXPECT_EQ(store.value(QStringLiteral("krt/W3/K/N")).toString(), QStringLiteral("1"));
  // The key written as "/../W3up" must stay inside the group and not land beside it at the top
  // level.
  EXPECT_FALSE(store.contains(QStringLiteral("W3up/n")));

  const JxTest::RunResult second = run(QStringLiteral(
    "(registry_read \"W3/K\" \"N\")\n(registry_delete \"W3/K\" \"N\")\n(registry_read \"W3/K/deeper\" \"M\")\n"
    "(registry_descendents \"W3/K\")\n(registry_delete \"..\")\n_EXIT\n"));
  ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
  EXPECT_EQ(after(second.out, QStringLiteral("(registry_read \"W3/K\" \"N\")")).toStdString(), "(10 \"1\")");
  // The call names the value N, yet the next two answers show that the key W3/K goes as a whole,
  // with M in the key below it.
  EXPECT_EQ(after(second.out, QStringLiteral("(registry_delete \"W3/K\" \"N\")")).toStdString(), "T");
  EXPECT_EQ(after(second.out, QStringLiteral("(registry_read \"W3/K/deeper\" \"M\")")).toStdString(), "nil");
  EXPECT_EQ(after(second.out, QStringLiteral("(registry_descendents \"W3/K\")")).toStdString(), "nil");
  // ".." names no key: the rest of the store stays.
  EXPECT_EQ(after(second.out, QStringLiteral("(registry_delete \"..\")")).toStdString(), "nil");
  // From here on this variable hides the helper after(), so checks of printed answers must stand
  // above it.
  QSettings after(stores.front(), QSettings::IniFormat);
  EXPECT_EQ(after.value(QStringLiteral("krt/W3up/n")).toString(), QStringLiteral("v"));
}

// Values another program stored in the store read back with the kind it
// gave them: a long integer as 32 with its value, a list of texts as 11 up
// to its first empty text.
TEST_F(HostSystemRun, RegistryValuesOfOtherProgramsReadWithTheirKind)
{
  // This run is there to create the store, so that the search below has a file to find and T is a
  // value of the program's own to compare with.
  const JxTest::RunResult first = run(QStringLiteral("(registry_write \"W5\" \"T\" \"x\")\n_EXIT\n"));
  ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
  QString store;
  QDirIterator it(program.filePath(QStringLiteral("home/.config")), QStringList(QStringLiteral("*.conf")), QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly) && f.readAll().contains("W5"))
      store = path;
  }
  ASSERT_FALSE(store.isEmpty());
  {
    // The block ends this object's life before the program starts again, and sync with the status
    // check makes sure the values reached the file.
    QSettings other(store, QSettings::IniFormat);
    other.setValue(QStringLiteral("krt/W5/L"), QVariant::fromValue(long(77)));
    // The empty text in the middle ends the list for the reader: of a, empty and b only "a" is
    // answered.
    other.setValue(QStringLiteral("krt/W5/S"), QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")});
    other.sync();
    ASSERT_EQ(other.status(), QSettings::NoError);
  }
  const JxTest::RunResult second =
    run(QStringLiteral("(registry_read \"W5\" \"L\")\n(registry_read \"W5\" \"S\")\n(registry_read \"W5\" \"T\")\n_EXIT\n"));
  ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
  EXPECT_EQ(after(second.out, QStringLiteral("(registry_read \"W5\" \"L\")")).toStdString(), "(32 77)");
  EXPECT_EQ(after(second.out, QStringLiteral("(registry_read \"W5\" \"S\")")).toStdString(), "(11 \"a\")");
  EXPECT_EQ(after(second.out, QStringLiteral("(registry_read \"W5\" \"T\")")).toStdString(), "(10 \"x\")");
}

} // namespace
