// The program run as a child process, headless, with its own HOME.
#include "JxProgramRun.h"
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <unistd.h>

namespace {

// Runs the program; with askToQuit it is sent SIGTERM (the user's quit
// request) as soon as it can take it: the request is acted on when the
// event loop runs, so the whole start-up happens first.
JxTest::RunResult runProgram(const JxTest::ProgramRun& run, const QString& program, const QStringList& args,
                             bool askToQuit = false)
{
  JxTest::RunningProgram p = run.start(program, args);
  if (askToQuit && p.waitForHandler(SIGTERM))
    p.signal(SIGTERM);
  return p.finish(60000);
}

QString program() { return JxTest::ProgramRun::binary(QStringLiteral("tessarine")); }

// Whether the run ended by itself, not by a signal or the time-out.
bool endedNormally(const JxTest::RunResult& r) { return !r.timedOut && r.signal == 0; }

TEST(ProgramRun, VersionPrintsFourLinesAndExits)
{
  JxTest::ProgramRun run;
  const JxTest::RunResult r = runProgram(run, program(), {QStringLiteral("--version")});
  ASSERT_TRUE(endedNormally(r)) << r.describe();
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, QStringLiteral("Version Information:\n"
                                  "Product version: 2015.0.1.22\n"
                                  "File version: 13.0.0.56621\n"
                                  "Date:  2014-10-07 19:05:33 +0200 (Tue, 07 Oct 2014)\n"));
  // No window, no port: nothing was created in the user's folders.
  EXPECT_TRUE(QDir(run.home() + QStringLiteral("/.config")).isEmpty());
  EXPECT_TRUE(QDir(run.runtime()).isEmpty());
}

TEST(ProgramRun, NimbrelArgsReplaceTheCommandLine)
{
  JxTest::ProgramRun run;
  run.env().insert(QStringLiteral("NimbrelArgs"), QStringLiteral("--version"));
  const JxTest::RunResult r = runProgram(run, program(), {QStringLiteral("-nologo")});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.out.startsWith(QStringLiteral("Version Information:\n")));
}

TEST(ProgramRun, NimbrelArgsNameAScriptAndADrawingWithAnEscapedBlank)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), run.filePath(QStringLiteral("a b.dxf"))));
  run.writeFile(QStringLiteral("s.scr"), QStringLiteral("(princ (strcat \"[\" (getvar \"DWGNAME\") \"]\"))\n"));
  run.env().insert(QStringLiteral("NimbrelArgs"), QStringLiteral("-nologo -b s.scr a\\ b.dxf "));
  const JxTest::RunResult r = runProgram(run, program(), {});
  ASSERT_TRUE(endedNormally(r)) << r.describe();
  EXPECT_EQ(r.exitCode, 0) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("[a b.dxf]"))) << r.describe();
}

// The text has no length limit, nor the number of arguments: 25,000 empty
// ones (75,000 bytes) before the switches still leave them in force.
TEST(ProgramRun, ALongNimbrelArgsIsSplitWhole)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), run.filePath(QStringLiteral("a b.dxf"))));
  run.writeFile(QStringLiteral("s.scr"), QStringLiteral("(princ (strcat \"[\" (getvar \"DWGNAME\") \"]\"))\n"));
  QString value = QStringLiteral("-nologo ");
  for (int i = 0; i < 25000; ++i)
    value += QStringLiteral("\"\" ");
  value += QString(5000, QLatin1Char(' ')) + QStringLiteral("-b s.scr a\\ b.dxf");
  ASSERT_GT(value.size(), 80000);
  run.env().insert(QStringLiteral("NimbrelArgs"), value);
  const JxTest::RunResult r = runProgram(run, program(), {QStringLiteral("--version")});
  ASSERT_TRUE(endedNormally(r)) << r.describe();
  EXPECT_EQ(r.exitCode, 0) << r.describe();
  EXPECT_FALSE(r.out.contains(QStringLiteral("Version Information"))) << "the command line was used";
  EXPECT_TRUE(r.out.contains(QStringLiteral("[a b.dxf]"))) << r.describe();
  EXPECT_FALSE(r.err.contains(QStringLiteral("NimbrelArgs"))) << r.err.toStdString();
}

TEST(ProgramRun, HeadlessStartRunsTheLoopAndShutsDownWithTimings)
{
  JxTest::ProgramRun run;
  const JxTest::RunResult r = runProgram(run, program(), {QStringLiteral("-perfmon"), QStringLiteral("-nologo")}, true);
  ASSERT_TRUE(endedNormally(r)) << r.describe();
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  for (const char* scopeName : {"main::startup", "main::application.initialize", "main::registerResource",
                                "main::splash.showMessage", "main::InitializeDWGDirect",
                                "main::jxMFCUIImpl, jxExtendedApiImpl", "main::pMainWindow",
                                "main::CJxDriverBlacklist", "main::jxMFCUIImpl.Initialize",
                                "main::pMainWindow->show"})
    EXPECT_TRUE(r.err.contains(QString::fromLatin1(scopeName) + QLatin1Char(' '))) << scopeName << "\n" << r.err.toStdString();
  // Without the no-logo switch the splash is painted; with it, never.
  EXPECT_FALSE(r.err.contains(QStringLiteral("main::doSplash")));
  EXPECT_FALSE(r.err.contains(QStringLiteral("Failed to load modules")));
}

// A fontconfig that knows no font: the user is warned once and the start
// goes on to the loop; with the system's fonts nothing is said.
TEST(ProgramRun, NoFontsAreWarnedOfAndTheStartGoesOn)
{
  const QString warning = QStringLiteral("Failed to load the \"fontconfig\" module.\n"
                                         "The consequence is that some fonts are not available.\n");
  JxTest::ProgramRun run;
  run.writeFile(QStringLiteral("fonts.conf"),
                QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><cachedir>%1</cachedir></fontconfig>\n")
                  .arg(run.filePath(QStringLiteral("fc-cache"))));
  run.env().insert(QStringLiteral("FONTCONFIG_FILE"), run.filePath(QStringLiteral("fonts.conf")));
  run.writeFile(QStringLiteral("s.scr"), QStringLiteral("(princ \"[started]\")\n_EXIT\n"));
  const JxTest::RunResult r = runProgram(run, program(), {QStringLiteral("-nologo"), QStringLiteral("-b"),
                                                          run.filePath(QStringLiteral("s.scr"))});
  ASSERT_TRUE(endedNormally(r)) << r.describe();
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.err.count(warning), 1) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("[started]")) || r.err.contains(QStringLiteral("[started]")))
    << r.out.toStdString();

  JxTest::ProgramRun plain;
  const JxTest::RunResult q = runProgram(plain, program(), {QStringLiteral("-nologo")}, true);
  ASSERT_TRUE(endedNormally(q)) << q.describe();
  EXPECT_FALSE(q.err.contains(QStringLiteral("fontconfig"))) << q.err.toStdString();
}

// A file of the user's configuration that the user cannot write stops the
// start: the message names it, nothing starts, and the status is 0.
TEST(ProgramRun, AFileOfTheConfigurationTheUserCannotWriteStopsTheStart)
{
  JxTest::ProgramRun run(JxTest::RunAs::TestUser);
  ASSERT_TRUE(run.valid());
  if (::geteuid() == 0 && !run.asTestUser())
    GTEST_SKIP() << "no user without the rights of root to run as";
  run.writeFile(QStringLiteral("exit.scr"), QStringLiteral("_EXIT\n"));
  const JxTest::RunResult first = run.run({QStringLiteral("-b"), QStringLiteral("exit.scr")});
  ASSERT_TRUE(endedNormally(first) && first.exitCode == 0) << first.describe();
  QDirIterator it(run.home() + QStringLiteral("/.config"), {QStringLiteral("profile_fixed.xml")}, QDir::Files,
                  QDirIterator::Subdirectories);
  ASSERT_TRUE(it.hasNext()) << "the first start made the user's folders";
  const QString locked = it.next();
  ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

  const JxTest::RunResult r = run.run({QStringLiteral("-b"), QStringLiteral("exit.scr")});
  ASSERT_TRUE(endedNormally(r)) << r.describe();
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.err.contains(QStringLiteral("[Configuration path error] Make following folder write enabled:\n") +
                             QFileInfo(locked).absoluteFilePath()))
    << r.describe();
  EXPECT_FALSE(r.out.contains(QStringLiteral("_EXIT"))) << "no script ran: " << r.describe();
}

TEST(ProgramRun, TimingsAreNotRecordedWithoutTheSwitch)
{
  JxTest::ProgramRun run;
  const JxTest::RunResult r = runProgram(run, program(), {QStringLiteral("-nologo")}, true);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(r.err.contains(QStringLiteral("main::startup")));
}

TEST(ProgramRun, ASecondStartWithADrawingHandsItToTheRunningInstance)
{
  JxTest::ProgramRun run;
  const QString drawing = run.filePath(QStringLiteral("plan.dxf"));
  QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), drawing);
  JxTest::RunningProgram first = run.start(program(), {QStringLiteral("-nologo")});
  ASSERT_TRUE(first.started()) << first.describe();
  // The first instance listens once its start is done.
  const QString socket = run.runtime() + QStringLiteral("/tessarine-%1/CAD_Application.sock").arg(::getuid());
  ASSERT_TRUE(first.waitUntil([&] { return QFile::exists(socket); }, 10000)) << first.describe();

  const JxTest::RunResult second = runProgram(run, program(), {drawing});
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_FALSE(second.out.contains(QStringLiteral("._DOCINIT"))) << "the second start opened the drawing itself";

  // The first instance opened it: an open drawing is locked.
  const QString lock = drawing + QStringLiteral(".lck");
  const bool opened = first.waitUntil([&] { return QFile::exists(lock); }, 10000);
  const JxTest::RunResult firstRun = first.stop(20000);
  EXPECT_TRUE(opened) << firstRun.describe();
  EXPECT_FALSE(QFile::exists(lock)) << "closing the drawing unlocks it";
}

// The first file of the name under the folder, searched through its tree.
QString findFile(const QString& folder, const QString& name)
{
  QDirIterator it(folder, {name}, QDir::Files, QDirIterator::Subdirectories);
  return it.hasNext() ? it.next() : QString();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

QByteArray readBytes(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Settings and alias files that no file of ours is (nested without end,
// entities that expand a few bytes into gigabytes, empty): every start
// keeps the settings files aside as ".corrupt", starts from the defaults and
// ends normally, and the next save writes good files in their place; an
// alias file that does not parse adds nothing and stays as it is.
TEST(ProgramRun, HostileSettingsFilesAreKeptAsideAndAliasFilesLeftAtTheStart)
{
  JxTest::ProgramRun run;
  ASSERT_EQ(runProgram(run, program(), {QStringLiteral("-nologo")}, true).exitCode, 0);
  const QString config = run.home() + QStringLiteral("/.config");
  const QString profile = findFile(config, QStringLiteral("profile.xml"));
  const QString fixed = findFile(config, QStringLiteral("profile_fixed.xml"));
  const QString aliases = findFile(config, QStringLiteral("aliases.xml"));
  ASSERT_FALSE(profile.isEmpty());
  ASSERT_FALSE(fixed.isEmpty());
  ASSERT_FALSE(aliases.isEmpty());

  const QByteArray nested = "<settings>" + QByteArray("<group name=\"g\">").repeated(100000) +
                            QByteArray("</group>").repeated(100000) + "</settings>";
  QByteArray laughs = "<!DOCTYPE aliases [<!ENTITY l0 \"LINE\">";
  for (int i = 1; i <= 9; ++i)
    laughs += "<!ENTITY l" + QByteArray::number(i) + " \"" +
              QByteArray("&l" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
  laughs += "]><aliases><record alias=\"L\" command=\"&l9;\"/></aliases>";
  writeBytes(profile, nested);
  writeBytes(fixed, QByteArray());
  writeBytes(aliases, laughs);

  const JxTest::RunResult r = runProgram(run, program(), {QStringLiteral("-nologo")}, true);
  EXPECT_TRUE(endedNormally(r)) << r.describe();
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(readBytes(profile + QStringLiteral(".corrupt")), nested);
  EXPECT_TRUE(QFileInfo::exists(fixed + QStringLiteral(".corrupt")));
  EXPECT_TRUE(readBytes(profile).contains("<settings>")) << "the profile was written anew";
  EXPECT_EQ(readBytes(aliases), laughs) << "the alias file stays as it is";
  EXPECT_FALSE(QFileInfo::exists(aliases + QStringLiteral(".corrupt")));

  // And the start after that finds good files.
  const JxTest::RunResult again = runProgram(run, program(), {QStringLiteral("-nologo")}, true);
  EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(profile + QStringLiteral(".corrupt1")));
}

// A copy of the installed program with one module file removed.
class InstalledCopy : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(copy.isValid());
    const QDir bin(QStringLiteral(TS_BIN_DIR));
    for (const QFileInfo& fi : bin.entryInfoList(QDir::Files)) {
      const QString name = fi.fileName();
      if (name == QLatin1String("tessarine") || name.endsWith(QLatin1String(".so")) ||
          name.endsWith(QLatin1String(".tx")) || name.endsWith(QLatin1String(".rcc"))) {
        ASSERT_TRUE(QFile::copy(fi.canonicalFilePath(), copy.filePath(name))) << name.toStdString();
      }
    }
  }
  QTemporaryDir copy;
  JxTest::ProgramRun run;
};

TEST_F(InstalledCopy, MissingRequiredModuleEndsTheStart)
{
  ASSERT_TRUE(QFile::remove(copy.filePath(QStringLiteral("JXCurves.tx"))));
  const JxTest::RunResult r = runProgram(run, copy.filePath(QStringLiteral("tessarine")), {QStringLiteral("-nologo")}, true);
  ASSERT_TRUE(endedNormally(r)) << r.describe();
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.err.contains(QStringLiteral("Failed to load modules. The application will close.\n"
                                            "Please reinstall the application."))) << r.err.toStdString();
}

TEST_F(InstalledCopy, MissingCharacterMapEndsTheStart)
{
  QFile::remove(copy.filePath(QStringLiteral("JxCharMap.tx")));
  QFile::remove(copy.filePath(QStringLiteral("libJxCharMap.so")));
  const JxTest::RunResult r = runProgram(run, copy.filePath(QStringLiteral("tessarine")), {QStringLiteral("-nologo")}, true);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.err.contains(QStringLiteral("Please reinstall the application."))) << r.err.toStdString();
}

TEST_F(InstalledCopy, MissingEditionModuleFileEndsTheStart)
{
  QFile ini(copy.filePath(QStringLiteral("product.ini")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("EditionModule=JxEditionPro.tx\n");
  ini.close();
  const JxTest::RunResult r = runProgram(run, copy.filePath(QStringLiteral("tessarine")), {QStringLiteral("-nologo")}, true);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.err.contains(QStringLiteral("Failed to load modules."))) << r.err.toStdString();
}

// The open dialog's filter index 5 stands for the product's own drawing
// format when the product file names one, and for ".dwg" when it names none;
// the add-in of the host interface's tests reads the extension.
TEST_F(InstalledCopy, TheOpenFilterOfTheProductsOwnFormatAnswersItsExtension)
{
  const QString script = run.filePath(QStringLiteral("ext.scr"));
  QFile scr(script);
  ASSERT_TRUE(scr.open(QIODevice::WriteOnly));
  scr.write(QStringLiteral("(xload \"%1\")\n"
                           "(setvar \"OPENFILTERINDEX\" 5)\n(progn (princ (strcat \"<\" (hostopenext) \">\")) (princ))\n"
                           "(setvar \"OPENFILTERINDEX\" 4)\n(progn (princ (strcat \"<\" (hostopenext) \">\")) (princ))\n"
                           "_EXIT\n")
              .arg(QStringLiteral(TS_BIN_DIR "/JxHostTestApp.so"))
              .toUtf8());
  scr.close();
  struct {
    QByteArray product;
    QString shown;
  } rows[] = {
    {"NativeDrawingExtension=.tsd\n", QStringLiteral("<.tsd><.dwt>")},
    {"", QStringLiteral("<.dwg><.dwt>")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.product.toStdString());
    QFile ini(copy.filePath(QStringLiteral("product.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(row.product);
    ini.close();
    const JxTest::RunResult r =
      runProgram(run, copy.filePath(QStringLiteral("tessarine")), {QStringLiteral("-b"), script});
    ASSERT_TRUE(r.ended()) << r.describe();
    QString answers;
    for (const QString& piece : r.out.split(QLatin1Char('<')).mid(1))
      if (!piece.startsWith(QLatin1Char('"')))
        answers += QLatin1Char('<') + piece.left(piece.indexOf(QLatin1Char('>')) + 1);
    EXPECT_EQ(answers, row.shown) << r.describe();
  }
}

TEST_F(InstalledCopy, MissingOptionalModulesStartSilently)
{
  // None of the optional modules is shipped; the start must not complain.
  const JxTest::RunResult r = runProgram(run, copy.filePath(QStringLiteral("tessarine")), {QStringLiteral("-nologo")}, true);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(r.err.contains(QStringLiteral("Failed to load modules"))) << r.err.toStdString();
}

} // namespace
