// The profile manager's operations in the real program run headless, called
// from LISP through a test add-in: the backup copy a first save makes and a
// reset brings back, copies and renames onto the same profile in another
// letter case, a delete that cannot remove the folder, and a reset and an
// import by a name in another letter case.
#include "JxCheckedRun.h"
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class ProfileManagerRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(program.valid());
    // A first start makes the profiles folder and the profile Default.
    writeFile(program.filePath(QStringLiteral("exit.scr")), "_EXIT\n");
    const JxTest::RunResult r = program.run({QStringLiteral("-b"), QStringLiteral("exit.scr")});
    ASSERT_TRUE(r.ended()) << r.describe();
    ASSERT_FALSE(profiles().isEmpty()) << "no profiles folder after the first start";
    ASSERT_TRUE(QFileInfo(profiles() + QStringLiteral("/Default/profile.xml")).isFile());
  }

  static void writeFile(const QString& path, const QByteArray& text)
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(text);
  }

  // The folder that holds the profiles' folders.
  QString profiles() const
  {
    QDirIterator it(program.home() + QStringLiteral("/.config"), {QStringLiteral("profile_fixed.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    return it.hasNext() ? QFileInfo(it.next()).path() : QString();
  }

  // Loads the add-in, types the lines, takes its reactor off and ends the
  // program; answers what it printed.
  JxTest::RunResult run(const QStringList& lines)
  {
    QString script = QStringLiteral("(xload \"%1\")\n").arg(QStringLiteral(TS_BIN_DIR "/JxProfileTestApp.so"));
    for (const QString& l : lines)
      script += l + QLatin1Char('\n');
    script += QStringLiteral("(pm \"rmreactor\")\n_EXIT\n");
    writeFile(program.filePath(QStringLiteral("run.scr")), script.toUtf8());
    return program.run({QStringLiteral("-b"), QStringLiteral("run.scr")});
  }

  // The "[pm]" lines the add-in printed, in order.
  static QStringList pmLines(const QString& out)
  {
    QStringList lines;
    for (const QString& l : out.split(QLatin1Char('\n'))) {
      const int at = l.indexOf(QLatin1String("[pm] "));
      if (at >= 0)
        lines << l.mid(at + 5).trimmed();
    }
    return lines;
  }

  // The value of a setting of a profile file, as the file holds it; "<none>"
  // when the file or the setting is missing.
  static QString setting(const QString& file, const QString& path)
  {
    QFile f(file);
    QDomDocument document;
    if (!f.open(QIODevice::ReadOnly) || !document.setContent(&f))
      return QStringLiteral("<none>");
    QDomElement e = document.documentElement();
    for (const QString& step : path.split(QLatin1Char('/'))) {
      QDomElement found;
      for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (c.attribute(QStringLiteral("name")) == step)
          found = c;
      if (found.isNull())
        return QStringLiteral("<none>");
      e = found;
    }
    return e.attribute(QStringLiteral("value"));
  }

  JxTest::ProgramRun program;
};

} // namespace

// A profile without a backup copy gets one from its first save, on disk at
// once; a second save in the same session leaves it, so that a reset brings
// back the first save's preferences, and the copy keeps them.
TEST_F(ProfileManagerRun, TheFirstSaveMakesTheBackupCopyAndAResetBringsItBack)
{
  const QString copy = profiles() + QStringLiteral("/Default/profile_copy.xml");
  ASSERT_TRUE(QFile::remove(copy));
  const JxTest::RunResult r =
    run({QStringLiteral("(setenv \"MAXARRAY\" \"500\")"), QStringLiteral("(pm \"save\" \"Default\")"),
         QStringLiteral("(princ (if (findfile \"%1\") \"[copy there]\" \"[copy missing]\"))").arg(copy),
         QStringLiteral("(setenv \"MAXARRAY\" \"700\")"), QStringLiteral("(pm \"save\" \"Default\")"),
         QStringLiteral("(pm \"reset\" \"Default\")"),
         QStringLiteral("(princ (strcat \"[after reset \" (getenv \"MAXARRAY\") \"]\"))")});
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(pmLines(r.out),
            QStringList({"save Default rc=0", "save Default rc=0", "reset Default rc=0", "rmreactor"}))
    << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QLatin1String("[copy there]"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QLatin1String("[after reset 500]"))) << r.out.toStdString();
  EXPECT_EQ(setting(copy, QStringLiteral("preferences_system/maxarray")).toStdString(), "500");
}

// Operations on a profile by a name in another letter case, and a delete
// whose folder cannot go: what each answered, the notices in order, the
// profiles listed afterwards and the folders left.
struct ManagerCase {
  const char* name;
  QStringList lines;      // typed after the add-in is loaded
  QStringList printed;    // the add-in's lines, in order
  QStringList folders;    // the profiles' folders after the run
  QStringList absent;     // files of the profiles' folder that must not be there
};
void PrintTo(const ManagerCase& c, std::ostream* os) { *os << c.name; }

class ProfileManagerCase : public ProfileManagerRun, public ::testing::WithParamInterface<ManagerCase> {};

TEST_P(ProfileManagerCase, AnswersNotifiesAndLeavesTheFolders)
{
  const ManagerCase& c = GetParam();
  QStringList lines;
  for (const QString& l : c.lines)
    lines << QString(l).replace(QLatin1String("@PROFILES@"), profiles());
  const JxTest::RunResult r = run(lines);
  ASSERT_TRUE(r.ended()) << r.describe();
  QStringList expected = c.printed;
  expected << QStringLiteral("rmreactor");
  EXPECT_EQ(pmLines(r.out).join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
  QStringList folders = QDir(profiles()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  EXPECT_EQ(folders.join(QLatin1Char('|')).toStdString(), c.folders.join(QLatin1Char('|')).toStdString());
  for (const QString& file : c.absent)
    EXPECT_FALSE(QFileInfo::exists(profiles() + QLatin1Char('/') + file)) << file.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileManagerCase, ::testing::Values(
  // The source is saved under its own name first; only then does the
  // profile take the new name, its folder following.
  ManagerCase{"CopyOntoTheCurrentProfileInAnotherCase",
              {"(pm \"addreactor\")", "(pm \"copy\" \"default\" \"Default\" \"new desc\")", "(pm \"log\")",
               "(pm \"list\")", "(pm \"cur\")"},
              {"addreactor", "copy default<-Default rc=0",
               "log cWillBeSaved:Default cSaved:Default cWillBeSaved:default cSaved:default", "list [default]",
               "cur default"},
              {"default"}},
  ManagerCase{"RenameInAnotherCase",
              {"(pm \"copy\" \"Work\" \"Default\" \"\")", "(pm \"addreactor\")",
               "(pm \"rename\" \"WORK\" \"Work\" \"\")", "(pm \"log\")", "(pm \"list\")"},
              {"copy Work<-Default rc=0", "addreactor", "rename WORK<-Work rc=0",
               "log WillBeSaved:Work Saved:Work WillBeSaved:WORK Saved:WORK", "list [Default|WORK]"},
              {"Default", "WORK"}},
  // A folder that holds a file of the user's cannot be removed: the delete
  // fails, the profile stays out of the list, and its files are not written
  // again.
  ManagerCase{"DeleteWhoseFolderCannotBeRemoved",
              {"(pm \"copy\" \"Stuck\" \"Default\" \"\")",
               "(setq f (open \"@PROFILES@/Stuck/extra.txt\" \"w\")) (write-line \"mine\" f) (close f)",
               "(pm \"delete\" \"Stuck\")", "(pm \"list\")", "(pm \"save\" \"Stuck\")"},
              {"copy Stuck<-Default rc=0", "delete Stuck rc=366", "list [Default]", "save Stuck rc=359"},
              {"Default", "Stuck"},
              {"Stuck/profile.xml", "Stuck/profile_copy.xml"}},
  // A profile imported onto by its name in another letter case takes that
  // name; its folder follows, no second one is made.
  ManagerCase{"ImportOntoAProfileInAnotherCase",
              {"(pm \"copy\" \"Other\" \"Default\" \"\")",
               "(pm \"import\" \"other\" \"@PROFILES@/Default/profile.xml\" \"imported\")", "(pm \"list\")"},
              {"copy Other<-Default rc=0", "import other rc=0", "list [Default|other]"},
              {"Default", "other"}},
  // The current profile takes the name it is reset by.
  ManagerCase{"ResetOfTheCurrentProfileByAnotherCase",
              {"(pm \"addreactor\")", "(pm \"reset\" \"default\")", "(pm \"log\")", "(pm \"list\")", "(pm \"cur\")"},
              {"addreactor", "reset default rc=0", "log cWillBeReset:default cReset:default", "list [default]",
               "cur default"},
              {"default"}}),
  [](const ::testing::TestParamInfo<ManagerCase>& i) { return std::string(i.param.name); });

// An add-in that leaves its reactor registered is unloaded with the drawing
// that loaded it; the exit after that tells the reactors no more of it and
// ends normally; while loaded, it is still told.
TEST_F(ProfileManagerRun, AReactorLeftByAnUnloadedAddInIsNotCalledAtTheExit)
{
  const QString load = QStringLiteral("(xload \"%1\")\n").arg(QStringLiteral(TS_BIN_DIR "/JxProfileTestApp.so"));
  for (const QString& script : {load + QStringLiteral("(pm \"addreactor\")\n_EXIT\n"),
                                load + QStringLiteral("(pm \"addreactor\")\n(pm \"save\" \"Default\")\n_EXIT\n")}) {
    SCOPED_TRACE(script.toStdString());
    writeFile(program.filePath(QStringLiteral("left.scr")), script.toUtf8());
    const JxTest::RunResult r = program.run({QStringLiteral("-b"), QStringLiteral("left.scr")});
    EXPECT_TRUE(r.ended(0)) << r.describe();
    EXPECT_TRUE(pmLines(r.out).contains(QStringLiteral("addreactor"))) << r.describe();
  }
}
