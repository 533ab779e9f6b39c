// Recording, naming and playing action macros in real runs of the program:
// the macro is a file of the action folder and a command after a restart,
// and what it plays is read back from the saved drawing by ezdxf.
#include "JxProgramRun.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const char* kLineMacro =
  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
  "<macro name=\"%1\">\n"
  "    <action type=\"command\" name=\"_LINE\">\n"
  "        <action type=\"input\" mode=\"0\" raw_input=\"0,0\" result=\"%2\" return_status=\"5100\"/>\n"
  "        <action type=\"input\" mode=\"0\" raw_input=\"10,0\" result=\"AAATkUAkAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==\" "
  "return_status=\"5100\"/>\n"
  "        <action type=\"input\" mode=\"0\" return_status=\"5000\"/>\n"
  "    </action>\n"
  "</macro>\n";
const char* kOrigin = "AAATkQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==";

class ActionMacroRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    run.python(QStringLiteral("import ezdxf\nezdxf.new().saveas('a.dxf')\n"));
    ASSERT_TRUE(QFile::exists(run.filePath(QStringLiteral("a.dxf"))));
  }
  QString actions() const
  {
    return run.home() + QStringLiteral("/.config/Nimbrel/Tessarine/0.1.0/Actions");
  }
  QByteArray read(const QString& name) const
  {
    QFile f(actions() + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void writeMacro(const QString& file, const QByteArray& text) const
  {
    QDir().mkpath(actions());
    QFile f(actions() + QLatin1Char('/') + file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  JxTest::RunResult script(const QString& text) const
  {
    return run.runScript(run.filePath(QStringLiteral("a.dxf")), text);
  }
  QString lines() const
  {
    return run.python(QStringLiteral("import ezdxf\n"
                                     "d = ezdxf.readfile('a.dxf')\n"
                                     "print(';'.join('%g,%g-%g,%g' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, "
                                     "e.dxf.end.y) for e in d.modelspace().query('LINE')))\n"))
      .trimmed();
  }
  JxTest::ProgramRun run;
};

// Recorded and named in one run; in the next it is a command, and a later
// recording takes the next free name without touching the first file;
// deleted by hand, the command is gone.
TEST_F(ActionMacroRun, RecordedMacroIsAFileAndACommandAfterARestart)
{
  const JxTest::RunResult recorded =
    script(QStringLiteral("(setvar \"FILEDIA\" 0)\n_RECORDMACRO\nLINE 0,0 10,0\n\n_STOPMACRO\n\n_QSAVE\n"));
  ASSERT_TRUE(recorded.ended()) << recorded.describe();
  EXPECT_TRUE(recorded.out.contains(QLatin1String("Macro name <ActionMacro001>:"))) << recorded.describe();
  const QByteArray first = read(QStringLiteral("ActionMacro001.am"));
  ASSERT_FALSE(first.isEmpty()) << recorded.describe();
  EXPECT_TRUE(first.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<macro name=\"ActionMacro001\">"))
    << first.constData();
  EXPECT_TRUE(first.contains("type=\"command\" name=\"LINE\"")) << first.constData();
  EXPECT_FALSE(first.contains("MACRO\"")) << "the recorder's own commands are not recorded: " << first.constData();

  const JxTest::RunResult played = script(QStringLiteral("actionmacro001\n_QSAVE\n"));
  ASSERT_FALSE(played.timedOut) << played.describe();
  EXPECT_TRUE(played.out.contains(QLatin1String("** Play of \"ActionMacro001\" macro completed. **")))
    << played.describe();

  const JxTest::RunResult again = script(QStringLiteral("_RECORDMACRO\nLINE 1,1 2,2\n\n_STOPMACRO\n\n"));
  ASSERT_TRUE(again.ended()) << again.describe();
  EXPECT_FALSE(read(QStringLiteral("ActionMacro002.am")).isEmpty()) << again.describe();
  EXPECT_EQ(read(QStringLiteral("ActionMacro001.am")), first);

  ASSERT_TRUE(QFile::remove(actions() + QStringLiteral("/ActionMacro001.am")));
  const JxTest::RunResult gone = script(QStringLiteral("actionmacro001\n"));
  EXPECT_TRUE(gone.out.contains(QLatin1String("Unrecognized command ACTIONMACRO001")) ||
              gone.out.contains(QLatin1String("Unrecognized command actionmacro001")))
    << gone.describe();
}

// A macro file's steps are played into the drawing: its line is there again.
TEST_F(ActionMacroRun, PlayedMacroDrawsItsLineAgain)
{
  writeMacro(QStringLiteral("DrawLine.am"), QString::fromLatin1(kLineMacro).arg(QStringLiteral("DrawLine"), kOrigin).toUtf8());
  const JxTest::RunResult r = script(QStringLiteral("drawline\n_QSAVE\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("** Play of \"DrawLine\" macro completed. **"))) << r.describe();
  EXPECT_EQ(lines(), QStringLiteral("0,0-10,0"));
}

// A pick step without its point stops the playback before the command runs:
// the recorder is no longer playing and the next LINE gets its own points.
TEST_F(ActionMacroRun, APickStepWithoutItsPointEndsThePlaybackCleanly)
{
  QByteArray text = QString::fromLatin1(kLineMacro).arg(QStringLiteral("Broken"), kOrigin).toUtf8();
  text.replace(QByteArray("result=\"") + kOrigin + "\" ", "");
  writeMacro(QStringLiteral("Broken.am"), text);
  const JxTest::RunResult r =
    script(QStringLiteral("broken\n(princ (strcat \"\\nSTATE=\" (itoa (getvar \"ACTRECORDERSTATE\"))))\n"
                          "LINE 3,3 4,4\n\n_QSAVE\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("STATE=0"))) << r.describe();
  EXPECT_EQ(lines(), QStringLiteral("3,3-4,4"));
}

// Crafted files: a name that climbs out of the folder and a second file
// with a name in use (in other case) are not loaded, with a message each,
// and nothing is written outside the folder at the end of the run.
TEST_F(ActionMacroRun, CraftedNamesAreNotLoaded)
{
  writeMacro(QStringLiteral("Escape.am"),
             QString::fromLatin1(kLineMacro).arg(QStringLiteral("../../escape"), kOrigin).toUtf8());
  writeMacro(QStringLiteral("a1.am"), QString::fromLatin1(kLineMacro).arg(QStringLiteral("Twice"), kOrigin).toUtf8());
  writeMacro(QStringLiteral("a2.am"), QString::fromLatin1(kLineMacro).arg(QStringLiteral("TWICE"), kOrigin).toUtf8());
  writeMacro(QStringLiteral("broken.am"), "<macro name=\"Half\"><action");
  const JxTest::RunResult r = script(QStringLiteral("twice\n_QSAVE\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.err.contains(QLatin1String("not a valid macro name"))) << r.describe();
  EXPECT_TRUE(r.err.contains(QLatin1String("which is loaded already"))) << r.describe();
  EXPECT_TRUE(r.err.contains(QLatin1String("could not be read"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("** Play of \"Twice\" macro completed. **"))) << r.describe();
  EXPECT_FALSE(QFile::exists(run.home() + QStringLiteral("/.config/Nimbrel/escape.am")));
  EXPECT_FALSE(QFile::exists(QDir(actions()).absoluteFilePath(QStringLiteral("../../escape.am"))));
  EXPECT_EQ(lines(), QStringLiteral("0,0-10,0"));
}

} // namespace
