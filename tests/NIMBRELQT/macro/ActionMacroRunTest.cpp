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
  QString circles() const
  {
    return run.python(QStringLiteral("import ezdxf\n"
                                     "d = ezdxf.readfile('a.dxf')\n"
                                     "print(';'.join('%g,%g r%g' % (e.dxf.center.x, e.dxf.center.y, e.dxf.radius) "
                                     "for e in d.modelspace().query('CIRCLE')))\n"))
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
  // The answers typed at LINE's prompts, with the points they gave, and
  // the Enter that ended it.
  EXPECT_TRUE(first.contains("<action type=\"input\" mode=\"0\" raw_input=\"0,0\" result=\"" +
                             QByteArray(kOrigin) + "\" return_status=\"5100\"/>"))
    << first.constData();
  EXPECT_TRUE(first.contains("raw_input=\"10,0\" result=\"AAATkUAkAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==\""))
    << first.constData();
  EXPECT_TRUE(first.contains("<action type=\"input\" mode=\"0\" return_status=\"5000\"/>")) << first.constData();

  const JxTest::RunResult played = script(QStringLiteral("actionmacro001\n_QSAVE\n"));
  ASSERT_FALSE(played.timedOut) << played.describe();
  EXPECT_TRUE(played.out.contains(QLatin1String("** Play of \"ActionMacro001\" macro completed. **")))
    << played.describe();
  EXPECT_EQ(lines(), QStringLiteral("0,0-10,0;0,0-10,0")) << "the recorded points drew a second line";
  EXPECT_EQ(run.python(QStringLiteral("import ezdxf\n"
                                      "d = ezdxf.readfile('a.dxf')\n"
                                      "a = d.audit()\n"
                                      "print(len(a.errors))\n"))
              .trimmed(),
            QStringLiteral("0"))
    << "the saved drawing audits clean";

  // The default names count from 1 in every run: the first is in use, and
  // said so, and the next one is offered.
  const JxTest::RunResult again = script(QStringLiteral("_RECORDMACRO\nLINE 1,1 2,2\n\n_STOPMACRO\n\n\n"));
  ASSERT_TRUE(again.ended()) << again.describe();
  EXPECT_TRUE(again.out.contains(QLatin1String("A macro named \"ActionMacro001\" exists already."))) << again.describe();
  EXPECT_TRUE(again.out.contains(QLatin1String("Macro name <ActionMacro002>:"))) << again.describe();
  EXPECT_FALSE(read(QStringLiteral("ActionMacro002.am")).isEmpty()) << again.describe();
  EXPECT_EQ(read(QStringLiteral("ActionMacro001.am")), first);

  ASSERT_TRUE(QFile::remove(actions() + QStringLiteral("/ActionMacro001.am")));
  const JxTest::RunResult gone = script(QStringLiteral("actionmacro001\n"));
  EXPECT_TRUE(gone.out.contains(QLatin1String("Unrecognized command ACTIONMACRO001")) ||
              gone.out.contains(QLatin1String("Unrecognized command actionmacro001")))
    << gone.describe();
}

// The answers of other prompt kinds: a variable's name typed at a string
// prompt, a keyword typed at a point prompt, and Enter alone at a prompt
// with a default, which headless takes the first answer of the question:
// Enter again at playback, so that the default of that moment applies.
TEST_F(ActionMacroRun, StringKeywordAndDefaultAnswersAreRecordedAndReplayed)
{
  const JxTest::RunResult recorded = script(QStringLiteral(
    "(setvar \"FILEDIA\" 0)\nCIRCLE 1,1 2\n_RECORDMACRO\nSETVAR\nCMDECHO\n0\nCIRCLE\n5,5\n\nCIRCLE\n2P\n0,0\n4,0\n"
    "_STOPMACRO\n\n"));
  ASSERT_TRUE(recorded.ended()) << recorded.describe();
  const QByteArray macro = read(QStringLiteral("ActionMacro001.am"));
  ASSERT_FALSE(macro.isEmpty()) << recorded.describe();
  const struct {
    const char* what;
    const char* text;
  } inputs[] = {
    {"the variable name", "mode=\"6\" raw_input=\"CMDECHO\" result=\"AAATjQAAAA4AQwBNAEQARQBDAEgATw==\" return_status=\"5100\""},
    {"the keyword 2P", "mode=\"7\" result=\"AAATjQAAAAQAMgBQ\" return_status=\"-5005\""},
    {"the first end of the diameter", "mode=\"0\" raw_input=\"0,0\""},
    {"the centre 5,5", "mode=\"0\" raw_input=\"5,5\" result=\"AAATkUAUAAAAAAAAQBQAAAAAAAAAAAAAAAAAAA==\""},
    {"Enter at the radius", "mode=\"2\" result=\"AAATjQAAAAA=\" return_status=\"5100\""},
  };
  for (const auto& input : inputs)
    EXPECT_TRUE(macro.contains(input.text)) << input.what << ":\n" << macro.constData();
  EXPECT_TRUE(recorded.err.contains(QLatin1String("No value was recorded when you pressed the Enter key."))) << recorded.describe();

  // Played into a new drawing with a radius of 3 as the default: the
  // circle at 5,5 takes the default of the moment, not the 2 of the
  // recording.
  run.python(QStringLiteral("import ezdxf\nezdxf.new().saveas('a.dxf')\n"));
  const JxTest::RunResult played = script(QStringLiteral(
    "(setvar \"CMDECHO\" 1)\nCIRCLE 9,9 3\nactionmacro001\n(princ (strcat \"\\nECHO=\" (itoa (getvar \"CMDECHO\"))))\n_QSAVE\n"));
  ASSERT_TRUE(played.ended()) << played.describe();
  EXPECT_TRUE(played.out.contains(QLatin1String("ECHO=0"))) << played.describe();
  const QString circles = run.python(QStringLiteral("import ezdxf\n"
                                                   "d = ezdxf.readfile('a.dxf')\n"
                                                   "print(';'.join('%g,%g r%g' % (e.dxf.center.x, e.dxf.center.y, "
                                                   "e.dxf.radius) for e in d.modelspace().query('CIRCLE')))\n"))
                            .trimmed();
  EXPECT_EQ(circles, QStringLiteral("9,9 r3;5,5 r3;2,0 r2"));
}

// A macro file's steps are played into the drawing: its line is there
// again. Each record sent is echoed on a fresh line with CMDLNTEXT as it
// is, an empty one included.
TEST_F(ActionMacroRun, PlayedMacroDrawsItsLineAgain)
{
  writeMacro(QStringLiteral("DrawLine.am"), QString::fromLatin1(kLineMacro).arg(QStringLiteral("DrawLine"), kOrigin).toUtf8());
  const struct {
    const char* prompt;
    const char* echo;
  } cases[] = {{"Befehl", "\nBefehl: _LINE"}, {"", "\n: _LINE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prompt);
    run.python(QStringLiteral("import ezdxf\nezdxf.new().saveas('a.dxf')\n"));
    const JxTest::RunResult r =
      script(QStringLiteral("(setvar \"CMDLNTEXT\" \"%1\")\ndrawline\n_QSAVE\n").arg(QLatin1String(c.prompt)));
    ASSERT_TRUE(r.ended()) << r.describe();
    EXPECT_TRUE(r.out.contains(QLatin1String("** Play of \"DrawLine\" macro completed. **"))) << r.describe();
    EXPECT_TRUE(r.out.contains(QLatin1String(c.echo))) << r.describe();
    EXPECT_EQ(lines(), QStringLiteral("0,0-10,0"));
  }
}

// A selection made at the prompt of _DELETE with a window given by its keyword and
// a pick keeps its steps and their points in the file, and its play makes
// the same selection again in a drawing as it was: the two lines the steps
// took go, the third stays.
TEST_F(ActionMacroRun, ASelectionKeepsItsStepsAndIsMadeAgainWhenPlayed)
{
  const QString make = QStringLiteral("import ezdxf\nd = ezdxf.new()\nm = d.modelspace()\n"
                                      "m.add_line((0, 0), (1, 1))\nm.add_line((5, 5), (6, 6))\nm.add_line((10, 10), (11, 11))\n"
                                      "d.saveas('a.dxf')\n");
  run.python(make);
  const JxTest::RunResult recorded =
    script(QStringLiteral("_RECORDMACRO\n_DELETE\nW\n-1,-1\n2,2\n5.5,5.5\n\n_STOPMACRO\nPICKED\n"));
  ASSERT_TRUE(recorded.ended()) << recorded.describe();
  const QByteArray file = read(QStringLiteral("PICKED.am"));
  ASSERT_FALSE(file.isEmpty()) << recorded.describe();
  // One "interaction" per step, one "point" per point: the window with its
  // two corners, then the pick with its point.
  const int selection = file.indexOf("<action type=\"selection\" mode=\"2\"");
  ASSERT_GE(selection, 0) << file.constData();
  const int window = file.indexOf("<interaction mode=\"2\">", selection);
  const int pick = file.indexOf("<interaction mode=\"0\">", selection);
  ASSERT_GE(window, 0) << file.constData();
  ASSERT_GT(pick, window) << file.constData();
  EXPECT_EQ(file.mid(window, pick - window).count("<point data="), 2) << file.constData();
  EXPECT_EQ(file.mid(pick, file.indexOf("</interaction>", pick) - pick).count("<point data="), 1) << file.constData();

  run.python(make);
  const JxTest::RunResult played = script(QStringLiteral("picked\n_QSAVE\n"));
  ASSERT_TRUE(played.ended()) << played.describe();
  EXPECT_TRUE(played.out.contains(QLatin1String("** Play of \"PICKED\" macro completed. **"))) << played.describe();
  EXPECT_FALSE(played.out.contains(QLatin1String("Unrecognized command"))) << played.describe();
  EXPECT_EQ(lines(), QStringLiteral("10,10-11,11")) << played.describe();
}

// Played steps meet the drawing as it is at playback: a pick where nothing
// lies any more finds nothing and the answers after it keep their places
// (the next command of the script runs as typed); a group chosen at the
// prompt is named right after its keyword, not at the prompt before it.
TEST_F(ActionMacroRun, SelectionStepsKeepTheirPlaceAgainstTheDrawingAtPlayback)
{
  const char* three = "import ezdxf\nd = ezdxf.new()\nm = d.modelspace()\n"
                      "a = m.add_line((0, 0), (1, 1))\nb = m.add_line((5, 5), (6, 6))\nc = m.add_line((10, 10), (11, 11))\n"
                      "d.groups.new('GA').extend([a])\nd.groups.new('GB').extend([c])\nd.saveas('a.dxf')\n";
  const struct {
    const char* what;
    const char* name;
    const char* steps;       // typed at the selection prompt of _ERASE
    const char* playedOn;    // the drawing at playback
    const char* left;        // its lines afterwards
  } cases[] = {
    {"a pick where nothing lies at playback", "MISSED", "0.5,0.5\n",
     "import ezdxf\nd = ezdxf.new()\nm = d.modelspace()\nm.add_line((100, 100), (101, 101))\n"
     "m.add_line((-100, -100), (-101, -101))\nd.saveas('a.dxf')\n",
     "100,100-101,101;-100,-100--101,-101;3,3-4,4"},
    {"a group named after its keyword", "NAMED", "_GROUP\nGB\n", three, "0,0-1,1;5,5-6,6;3,3-4,4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    run.python(QString::fromLatin1(three));
    const JxTest::RunResult recorded = script(QStringLiteral("_RECORDMACRO\n_ERASE\n%1\n_STOPMACRO\n%2\n")
                                                .arg(QString::fromLatin1(c.steps), QString::fromLatin1(c.name)));
    ASSERT_TRUE(recorded.ended()) << recorded.describe();
    run.python(QString::fromLatin1(c.playedOn));
    const JxTest::RunResult played =
      script(QStringLiteral("%1\nLINE 3,3 4,4\n\n_QSAVE\n").arg(QString::fromLatin1(c.name).toLower()));
    ASSERT_TRUE(played.ended()) << played.describe();
    EXPECT_TRUE(played.out.contains(QStringLiteral("** Play of \"%1\" macro completed. **").arg(QString::fromLatin1(c.name))))
      << played.describe();
    EXPECT_FALSE(played.out.contains(QLatin1String("Invalid selection"))) << played.describe();
    EXPECT_EQ(lines(), QString::fromLatin1(c.left)) << played.describe();
  }
}

// A command typed transparently at a prompt of the recorded one is played
// at that prompt as a transparent command again: it runs there, and the
// recorded command takes its own answers after it.
TEST_F(ActionMacroRun, ACommandRunInsideAnotherIsPlayedInsideItAgain)
{
  const JxTest::RunResult recorded =
    script(QStringLiteral("_RECORDMACRO\n_LINE\n0,0\n'_SETVAR\nUSERI1\n7\n5,5\n\n_STOPMACRO\nINSIDE\n"));
  ASSERT_TRUE(recorded.ended()) << recorded.describe();
  run.python(QStringLiteral("import ezdxf\nezdxf.new().saveas('a.dxf')\n"));
  const JxTest::RunResult played =
    script(QStringLiteral("(setvar \"USERI1\" 0)\ninside\n(princ (strcat \"\\nUSERI1=\" (itoa (getvar \"USERI1\"))))\n_QSAVE\n"));
  ASSERT_TRUE(played.ended()) << played.describe();
  EXPECT_TRUE(played.out.contains(QLatin1String("USERI1=7"))) << played.describe();
  EXPECT_FALSE(played.out.contains(QLatin1String("Point or option keyword required"))) << played.describe();
  EXPECT_EQ(lines(), QStringLiteral("0,0-5,5")) << played.describe();
}

// Played files go on as their input goes: answers left when their command
// has ended run as the next command; a selection step of a method the
// program does not know answers with Enter; a record that yields no input
// (a failed selection, a played macro's command with nothing in it) sends
// none and is no error; and a step that fails is asked about in the
// application's box, whose headless answer, Yes, plays on.
TEST_F(ActionMacroRun, PlayedInputGoesOnAsItWouldTyped)
{
  const char* circleAt10 = "<action type=\"input\" mode=\"0\" result=\"AAATkUAkAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==\" "
                           "return_status=\"5100\"/>";
  const struct {
    const char* what;
    const char* name;
    QString body;          // the actions of the file
    const char* circles;   // the circles drawn
    bool error;            // the failed step asked about
  } cases[] = {
    {"answers after the end of LINE run as CIRCLE", "Extra",
     QStringLiteral("<action type=\"command\" name=\"_LINE\">"
                    "<action type=\"input\" mode=\"0\" result=\"%1\" return_status=\"5100\"/>%2"
                    "<action type=\"input\" mode=\"0\" return_status=\"5000\"/>"
                    "<action type=\"input\" mode=\"6\" result=\"AAATjQAAAAwAQwBJAFIAQwBMAEU=\" return_status=\"5100\"/>%2"
                    "<action type=\"input\" mode=\"2\" result=\"AAATiUAUAAAAAAAA\" return_status=\"5100\"/></action>")
       .arg(QLatin1String(kOrigin), QLatin1String(circleAt10)),
     "10,0 r5", false},
    {"a step of method 13 ends ERASE's selection", "Odd",
     QStringLiteral("<action type=\"command\" name=\"_ERASE\"><action type=\"selection\" mode=\"2\" return_status=\"5100\">"
                    "<interaction mode=\"13\"/></action></action>"
                    "<action type=\"command\" name=\"_CIRCLE\">"
                    "<action type=\"input\" mode=\"0\" result=\"%1\" return_status=\"5100\"/>"
                    "<action type=\"input\" mode=\"2\" result=\"AAATiUAQAAAAAAAA\" return_status=\"5100\"/></action>")
       .arg(QLatin1String(kOrigin)),
     "0,0 r4", false},
    {"a failed selection sends nothing and the play goes on", "Err",
     QStringLiteral("<action type=\"selection\" mode=\"2\" return_status=\"-5001\"/>"
                    "<action type=\"command\" name=\"_CIRCLE\">%1"
                    "<action type=\"input\" mode=\"2\" result=\"AAATiUAAAAAAAAAA\" return_status=\"5100\"/></action>")
       .arg(QLatin1String(circleAt10)),
     "10,0 r2", false},
    {"a played macro's command with nothing in it sends nothing", "Empty",
     QStringLiteral("<action type=\"command\" name=\"Inner\" action_macro=\"1\"/>"
                    "<action type=\"command\" name=\"_CIRCLE\">%1"
                    "<action type=\"input\" mode=\"2\" result=\"AAATiUAAAAAAAAAA\" return_status=\"5100\"/></action>")
       .arg(QLatin1String(circleAt10)),
     "10,0 r2", false},
    {"a pick step without its point is asked about, and Yes plays on", "Fails",
     QStringLiteral("<action type=\"command\" name=\"_ERASE\"><action type=\"selection\" mode=\"2\" return_status=\"5100\">"
                    "<interaction mode=\"0\"/></action></action>"
                    "<action type=\"command\" name=\"_CIRCLE\">%1"
                    "<action type=\"input\" mode=\"2\" result=\"AAATiUAAAAAAAAAA\" return_status=\"5100\"/></action>")
       .arg(QLatin1String(circleAt10)),
     "10,0 r2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    run.python(QStringLiteral("import ezdxf\nezdxf.new().saveas('a.dxf')\n"));
    writeMacro(QStringLiteral("%1.am").arg(QLatin1String(c.name)),
               QStringLiteral("<macro name=\"%1\">%2</macro>").arg(QLatin1String(c.name), c.body).toUtf8());
    const JxTest::RunResult r = script(QStringLiteral("%1\n_QSAVE\n").arg(QString::fromLatin1(c.name).toLower()));
    ASSERT_TRUE(r.ended()) << r.describe();
    EXPECT_EQ(circles(), QString::fromLatin1(c.circles)) << r.describe();
    // The question goes through the application's message box, titled
    // with the application's name.
    EXPECT_EQ(r.err.contains(QStringLiteral("[Tessarine] En error occured with '%1' action during playing.\n"
                                            " Would you like to continue playing anyway?")
                               .arg(QLatin1String(c.name))),
              c.error)
      << r.describe();
    EXPECT_FALSE(r.out.contains(QLatin1String("during playing"))) << r.describe();
    EXPECT_TRUE(r.out.contains(QStringLiteral("** Play of \"%1\" macro completed. **").arg(QLatin1String(c.name))))
      << r.describe();
  }
}

// A pick step without its point keeps its command from being sent: after
// the question the playback ends, the recorder is no longer playing and the
// next LINE gets its own points.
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

// A played step that closes the drawing ends the playback there: the steps
// recorded after it are not sent anywhere, and the run goes on to its end.
TEST_F(ActionMacroRun, AStepThatClosesTheDrawingEndsThePlayback)
{
  QByteArray text = QString::fromLatin1(kLineMacro).arg(QStringLiteral("Closer"), kOrigin).toUtf8();
  text.replace("<macro name=\"Closer\">\n", "<macro name=\"Closer\">\n    <action type=\"command\" name=\"_CLOSE\"/>\n");
  writeMacro(QStringLiteral("Closer.am"), text);
  const JxTest::RunResult r = script(QStringLiteral("closer\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  // Echoed after the prompt CMDLNTEXT gives, empty by default.
  EXPECT_TRUE(r.out.contains(QLatin1String("\n: _CLOSE"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("** Play of \"Closer\" macro completed. **"))) << r.describe();
  EXPECT_FALSE(r.out.contains(QLatin1String("_LINE"))) << r.describe();
  EXPECT_EQ(lines(), QString());
}

// A recording follows its own drawing: what is done in a second drawing
// opened meanwhile is not recorded, and what is done back in the first is.
TEST_F(ActionMacroRun, ARecordingSkipsWhatIsDoneInAnotherDrawing)
{
  run.python(QStringLiteral("import ezdxf\nezdxf.new().saveas('b.dxf')\n"));
  const JxTest::RunResult r = script(QStringLiteral("(setvar \"FILEDIA\" 0)\n_RECORDMACRO\n_OPEN\n%1\nLINE 0,0 5,5\n\n_QSAVE\n"
                                                    "_CLOSE\nCIRCLE 1,1 2\n_STOPMACRO\nTWO\n_QSAVE\n")
                                       .arg(run.filePath(QStringLiteral("b.dxf"))));
  ASSERT_TRUE(r.ended()) << r.describe();
  const QByteArray file = read(QStringLiteral("TWO.am"));
  ASSERT_FALSE(file.isEmpty()) << r.describe();
  EXPECT_FALSE(file.contains("name=\"LINE\"")) << file.constData();
  EXPECT_FALSE(file.contains("_QSAVE")) << file.constData();
  EXPECT_FALSE(file.contains("_CLOSE")) << file.constData();
  EXPECT_TRUE(file.contains("<action type=\"command\" name=\"CIRCLE\">\n        <action type=\"input\" mode=\"0\" "
                            "raw_input=\"1,1\"")) << file.constData();
  EXPECT_TRUE(file.contains("<action type=\"command\" name=\"_OPEN\">")) << file.constData();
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

// The names asked for at _STOPMACRO: the default one counts up with every
// recording whatever the macros are called; a name in use (in any letters)
// is said to be so and asked again; a long name is a name like any other;
// a name that no file can bear is refused and asked again.
TEST_F(ActionMacroRun, TheNamesAskedForWhenARecordingStops)
{
  const QString longName(70, QLatin1Char('N'));
  const QString record = QStringLiteral("_RECORDMACRO\nLINE 0,0 %1,%1\n\n_STOPMACRO\n");
  const JxTest::RunResult r =
    script(record.arg(1) + QStringLiteral("foo\n") + record.arg(2) + QStringLiteral("FOO\n\n") + record.arg(3) + longName +
           QStringLiteral("\n") + record.arg(4) + QStringLiteral("a/b\n%1\n").arg(QString(300, QLatin1Char('x'))) +
           QStringLiteral("x..y\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  const struct {
    const char* what;
    QString text;
  } said[] = {
    {"the first default", QStringLiteral("Macro name <ActionMacro001>: foo")},
    {"the next default after foo", QStringLiteral("Macro name <ActionMacro002>: FOO")},
    {"a name in use", QStringLiteral("A macro named \"FOO\" exists already.")},
    {"the third default", QStringLiteral("Macro name <ActionMacro003>: ") + longName},
    {"a separator", QStringLiteral("\"a/b\" is not a valid macro name.")},
    {"a name too long for a file", QStringLiteral("\"%1\" is not a valid macro name.").arg(QString(300, QLatin1Char('x')))},
  };
  for (const auto& s : said)
    EXPECT_TRUE(r.out.contains(s.text)) << s.what << ": " << r.describe();
  EXPECT_EQ(QDir(actions()).entryList(QDir::Files, QDir::Name),
            (QStringList{QStringLiteral("ActionMacro002.am"), longName + QStringLiteral(".am"), QStringLiteral("foo.am"),
                         QStringLiteral("x..y.am")}))
    << r.describe();
  EXPECT_TRUE(read(longName + QStringLiteral(".am")).contains(QStringLiteral("<macro name=\"%1\">").arg(longName).toUtf8()));
}

// At the end of a run every macro is written to the file its name gives in
// the action folder of that moment: one read from a file of another name
// and one written by hand alike.
TEST_F(ActionMacroRun, EveryMacroIsWrittenUnderItsNameAtTheEnd)
{
  writeMacro(QStringLiteral("renamed.am"), QString::fromLatin1(kLineMacro).arg(QStringLiteral("Other"), kOrigin).toUtf8());
  writeMacro(QStringLiteral("Hand.am"), "<macro name=\"Hand\"><action type=\"command\" name=\"_LINE\"/></macro>");
  const QString elsewhere = run.filePath(QStringLiteral("elsewhere"));
  const JxTest::RunResult r = script(QStringLiteral("(setvar \"ACTPATH\" \"%1\")\n").arg(elsewhere));
  ASSERT_TRUE(r.ended()) << r.describe();
  const struct {
    const char* file;
    const char* holds;
  } written[] = {
    {"Other.am", "<macro name=\"Other\">\n    <action type=\"command\" name=\"_LINE\">"},
    {"Hand.am", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<macro name=\"Hand\">\n    <action type=\"command\" name=\"_LINE\"/>"},
  };
  for (const auto& w : written) {
    QFile f(elsewhere + QLatin1Char('/') + QLatin1String(w.file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << w.file << ": " << r.describe();
    EXPECT_TRUE(f.readAll().contains(w.holds)) << w.file;
  }
}

// The manager as an add-in calls it: Play queues the name and returns at
// once, the macro playing after the caller; a copy onto a name whose file
// exists is refused and leaves the file; a copy to a new name is written
// under that name at the end; and a macro that deletes itself as its first
// step plays on to its end.
TEST_F(ActionMacroRun, TheManagerAsAnAddInCallsIt)
{
  writeMacro(QStringLiteral("DrawLine.am"), QString::fromLatin1(kLineMacro).arg(QStringLiteral("DrawLine"), kOrigin).toUtf8());
  // A file no macro was read from: it ends halfway.
  const QByteArray other = "<macro name=\"Other\"><action";
  writeMacro(QStringLiteral("Other.am"), other);
  // Its first step is the LISP that deletes it; then a circle.
  writeMacro(QStringLiteral("Selfdel.am"),
             "<macro name=\"Selfdel\"><action type=\"input\" mode=\"6\" "
             "result=\"AAATjQAAACoAKABtAGEAYwBkAGUAbABlAHQAZQAgACIAcwBlAGwAZgBkAGUAbAAiACk=\" return_status=\"5100\"/>"
             "<action type=\"command\" name=\"_CIRCLE\"><action type=\"input\" mode=\"0\" "
             "result=\"AAATkQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==\" return_status=\"5100\"/>"
             "<action type=\"input\" mode=\"2\" result=\"AAATiUAIAAAAAAAA\" return_status=\"5100\"/></action></macro>");
  const JxTest::RunResult r = script(
    QStringLiteral("(xload \"%1\")\n"
                   "(progn (macplay \"drawline\") (princ \"\\n[lisp done]\") (princ))\n"
                   "(princ \"\\n[next line]\")\n"
                   "(princ (strcat \"\\nONTO=\" (vl-princ-to-string (maccopy \"DrawLine\" \"Other\"))))\n"
                   "(princ (strcat \"\\nNEW=\" (vl-princ-to-string (maccopy \"DrawLine\" \"Copied\"))))\n"
                   "selfdel\n(princ \"\\n[after selfdel]\")\n_QSAVE\n")
      .arg(QStringLiteral(TS_BIN_DIR "/JxMacroTestApp.so")));
  ASSERT_TRUE(r.ended()) << r.describe();
  const int after = r.out.indexOf(QLatin1String("[lisp done]"));
  const int played = r.out.indexOf(QLatin1String("** Play of \"DrawLine\" macro completed. **"));
  ASSERT_GE(after, 0) << r.describe();
  EXPECT_GT(played, after) << "the macro played inside Play: " << r.describe();
  EXPECT_LT(played, r.out.indexOf(QLatin1String("[next line]"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("ONTO=nil"))) << r.describe();
  EXPECT_EQ(read(QStringLiteral("Other.am")), other);
  EXPECT_TRUE(r.out.contains(QLatin1String("NEW=T"))) << r.describe();
  EXPECT_TRUE(read(QStringLiteral("Copied.am")).contains("<macro name=\"Copied\">\n    <action type=\"command\" name=\"_LINE\">"))
    << read(QStringLiteral("Copied.am")).constData();
  EXPECT_TRUE(r.out.contains(QLatin1String("** Play of \"Selfdel\" macro completed. **"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("[after selfdel]"))) << r.describe();
  EXPECT_FALSE(QFile::exists(actions() + QStringLiteral("/Selfdel.am")));
  EXPECT_EQ(lines(), QStringLiteral("0,0-10,0"));
  EXPECT_EQ(circles(), QStringLiteral("0,0 r3"));
}

// With ACTPATH emptied during the run there is no action folder: a copy,
// a rename and a delete change the macros alone, no file is touched, and
// ACTPATH stays empty; the renamed macro plays under its new name.
TEST_F(ActionMacroRun, WithoutAnActionFolderTheManagerTouchesNoFile)
{
  writeMacro(QStringLiteral("DrawLine.am"), QString::fromLatin1(kLineMacro).arg(QStringLiteral("DrawLine"), kOrigin).toUtf8());
  const QByteArray hand = "<macro name=\"Hand\"><action type=\"command\" name=\"_CIRCLE\"><action type=\"input\" mode=\"0\" "
                          "result=\"AAATkQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==\" return_status=\"5100\"/>"
                          "<action type=\"input\" mode=\"2\" result=\"AAATiUAIAAAAAAAA\" return_status=\"5100\"/></action></macro>";
  writeMacro(QStringLiteral("Hand.am"), hand);
  writeMacro(QStringLiteral("Other.am"), QString::fromLatin1(kLineMacro).arg(QStringLiteral("Other"), kOrigin).toUtf8());
  const QString file = QStringLiteral("(if (findfile \"%1/%2.am\") \"%2\" \"-\")").arg(actions());
  const JxTest::RunResult r = script(
    QStringLiteral("(xload \"%1\")\n(setvar \"ACTPATH\" \"\")\n"
                   "(princ (strcat \"\\nCOPY=\" (vl-princ-to-string (maccopy \"DrawLine\" \"Copied\"))))\n"
                   "(princ (strcat \"\\nRENAME=\" (vl-princ-to-string (macrename \"Hand\" \"Renamed\"))))\n"
                   "(princ (strcat \"\\nLEFT=\" (itoa (macdelete \"Other\"))))\n"
                   "(princ (strcat \"\\nACTPATH=[\" (getvar \"ACTPATH\") \"]\"))\n"
                   "(princ (strcat \"\\nFILES=\" %2 \" \" %3 \" \" %4 \" \" %5 \" \" %6))\n"
                   "renamed\n_QSAVE\n")
      .arg(QStringLiteral(TS_BIN_DIR "/JxMacroTestApp.so"), file.arg(QStringLiteral("DrawLine")),
           file.arg(QStringLiteral("Copied")), file.arg(QStringLiteral("Hand")), file.arg(QStringLiteral("Renamed")),
           file.arg(QStringLiteral("Other"))));
  ASSERT_TRUE(r.ended()) << r.describe();
  const char* said[] = {"COPY=T", "RENAME=T", "LEFT=3", "ACTPATH=[]", "FILES=DrawLine - Hand - Other",
                        "** Play of \"Renamed\" macro completed. **"};
  for (const char* text : said)
    EXPECT_TRUE(r.out.contains(QLatin1String(text))) << text << ": " << r.describe();
  EXPECT_EQ(circles(), QStringLiteral("0,0 r3"));
}

} // namespace

// The action folder is ACTPATH: the default one is stored there from the
// start, and a folder set there is where the next recording is saved.
TEST_F(ActionMacroRun, TheActionFolderIsActpath)
{
  const QString show = QStringLiteral("(progn (princ (strcat \"\\nACTPATH=\" (getvar \"ACTPATH\") \"|\")) (princ))\n");
  const QString elsewhere = run.filePath(QStringLiteral("elsewhere"));
  const JxTest::RunResult r = script(show + QStringLiteral("_RECORDMACRO\nLINE 0,0 10,0\n\n_STOPMACRO\n\n") + show +
                                     QStringLiteral("(setvar \"ACTPATH\" \"%1\")\n_RECORDMACRO\nLINE 1,1 2,2\n\n"
                                                    "_STOPMACRO\nOTHER\n")
                                       .arg(elsewhere));
  ASSERT_TRUE(r.ended()) << r.describe();
  const QString folder = QStringLiteral("ACTPATH=") + actions() + QStringLiteral("/|");
  EXPECT_EQ(r.out.count(folder), 2) << r.describe();
  EXPECT_FALSE(read(QStringLiteral("ActionMacro001.am")).isEmpty()) << r.describe();
  EXPECT_TRUE(QFile::exists(elsewhere + QStringLiteral("/OTHER.am"))) << r.describe();
  EXPECT_FALSE(QFile::exists(actions() + QStringLiteral("/OTHER.am")));
}
