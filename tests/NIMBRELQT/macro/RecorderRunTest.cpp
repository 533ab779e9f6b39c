// The action recorder in headless runs of the program, worked through its
// interface by a test add-in (JxRecorderTestApp): what a start while
// recording changes, the records that prompts and the layer control leave,
// a playback that a script cancels, and the layer control's change played
// back, read from the saved drawing with ezdxf.
#include "JxProgramRun.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const char* const kQuestion = "No value was recorded when you pressed the Enter key.";

QString addIn() { return QStringLiteral("(xload \"" TS_BIN_DIR "/JxRecorderTestApp.so\")\n"); }

// The records (recstop) wrote, after "@@".
QString records(const QString& out)
{
  const int at = out.indexOf(QLatin1String("@@"));
  if (at < 0)
    return QStringLiteral("<no records written>");
  const int end = out.indexOf(QLatin1Char('\n'), at);
  return out.mid(at + 2, end < 0 ? -1 : end - at - 2).trimmed();
}

class RecorderRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    newDrawing();
  }
  // Two lines of colour BYLAYER, and the layer L1.
  void newDrawing() const
  {
    JxTest::RunResult made;
    run.python(QStringLiteral("import ezdxf\n"
                              "d = ezdxf.new('R2010')\n"
                              "d.layers.add('L1')\n"
                              "d.modelspace().add_line((0, 0), (10, 0))\n"
                              "d.modelspace().add_line((0, 5), (10, 5))\n"
                              "d.saveas('a.dxf')\n"),
               {}, &made);
    ASSERT_TRUE(made.ended()) << made.describe();
  }
  JxTest::RunResult script(const QString& text) const
  {
    return run.runScript(run.filePath(QStringLiteral("a.dxf")), addIn() + text);
  }
  QString actions() const { return run.home() + QStringLiteral("/.config/Nimbrel/Tessarine/0.1.0/Actions"); }
  void writeMacro(const QString& name, const QByteArray& body) const
  {
    QDir().mkpath(actions());
    QFile f(actions() + QLatin1Char('/') + name + QStringLiteral(".am"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<macro name=\"" + name.toUtf8() + "\">\n" + body + "</macro>\n");
  }
  QString drawing(const QString& code) const
  {
    JxTest::RunResult read;
    const QString out = run.python(QStringLiteral("import ezdxf\nd = ezdxf.readfile('a.dxf')\n") + code, {}, &read);
    return read.ended() ? out.trimmed() : QString::fromStdString(read.describe());
  }
  JxTest::ProgramRun run;
};

struct RecordCase {
  const char* what;
  const char* script;    // after the add-in is loaded
  const char* expected;  // what (recstop) wrote
  int questions;         // how many times the question about Enter alone was asked
  const char* state;     // what (recstate) answered, or nothing
};

// The keyword lists are those the drawing's user-input object holds when
// the input ends: none for the layer control's.
const RecordCase kRecords[] = {
  {"a start while recording takes the new flag and type; the prompts are heard once",
   "(recstart 1 3)\n(recstart 0 9)\n(recstate)\n(getdist \"D: \")\n5.5\n(recstop)\n",
   "[2 5100 5001:5.5 /]", 0, "rec=1 det=0 type=9"},
  {"an orientation answer is an angle",
   "(recstart 1 0)\n(getorient \"O: \")\n45\n(recstop)\n", "[3 5100 5004:0.785398 /]", 0, nullptr},
  {"Enter alone at a keyword prompt with a default asks, and replays as Enter",
   "(recstart 1 0)\nKWDEFAULT\n\n(recstop)\n",
   "KWDEFAULT{[7 5100 5005:\"\" Alpha,Beta,Gamma/_Alpha,_Beta,_Gamma]}", 1, nullptr},
  {"a keyword typed at the same prompt asks nothing",
   "(recstart 1 0)\nKWDEFAULT\nB\n(recstop)\n",
   "KWDEFAULT{[7 5100 -5005:\"_Beta\" Alpha,Beta,Gamma/_Alpha,_Beta,_Gamma]}", 0, nullptr},
  {"the layer control: the layer command with its option, the layer and the closing keyword",
   "(recstart 1 0)\n(reclayer \"L1\" \"_SET\")\n(reclayerend)\n(recstop)\n",
   "_-LAYER{[7 5100 -5005:\"_SET\" /] [6 5100 5005:\"L1\" /] [7 -5005 5005:\"\" /]}",
   0, nullptr},
  {"a property change reported through the recorder's interface is recorded by its category and name",
   "(recstart 0 0)\n(recprop (entlast) \"General\" \"Layer\" \"L1\")\n(recstop)\n", "(property General/Layer)", 0, nullptr},
  {"a command run at another one's prompt yields its name as it is, between the outer one's answers",
   "(recstart 0 0)\n_LINE\n0,0\n'_SETVAR\nUSERI1\n7\n5,5\n\n(recdata)\n",
   "5005:\"LINE\" 5009:0,0,0 5005:\"SETVAR\" 5005:\"USERI1\" 5010:7 5009:5,5,0 5000:kind0", 0, nullptr},
};

class RecorderRecords : public RecorderRun, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecorderRecords, PromptsAndControlsLeaveTheirRecords)
{
  const RecordCase& c = GetParam();
  const JxTest::RunResult r = script(QString::fromUtf8(c.script));
  ASSERT_TRUE(r.ended()) << c.what << "\n" << r.describe();
  QString got = records(r.out);
  // Only the records of the case: the detailed recording's objects and
  // variables are not among them.
  got.remove(QStringLiteral(" (other)"));
  got.remove(QStringLiteral("(other) "));
  EXPECT_EQ(got.toStdString(), std::string(c.expected)) << c.what << "\n" << r.describe();
  EXPECT_EQ(r.err.count(QLatin1String(kQuestion)), c.questions) << c.what << "\n" << r.describe();
  if (c.state) {
    EXPECT_TRUE(r.out.contains(QLatin1String(c.state))) << c.what << "\n" << r.describe();
  }
}

INSTANTIATE_TEST_SUITE_P(Records, RecorderRecords, ::testing::ValuesIn(kRecords));

// A cancel typed by a script at a prompt that a macro left waiting ends
// the playback: the rest of the macro does not play and no completion line
// is written. A cancel the macro itself plays does not end it.
TEST_F(RecorderRun, ACancelFromOutsideTheMacroEndsItsPlayback)
{
  const QByteArray circle =
    "    <action type=\"command\" name=\"CIRCLE\">\n"
    "        <action type=\"input\" mode=\"0\" raw_input=\"0,0\" result=\"AAATkQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==\" "
    "return_status=\"5100\"/>\n"
    "        <action type=\"input\" mode=\"2\" raw_input=\"5\" result=\"AAATiUAUAAAAAAAA\" return_status=\"5100\"/>\n"
    "    </action>\n";
  const QByteArray lineWaiting =
    "    <action type=\"command\" name=\"LINE\">\n"
    "        <action type=\"input\" mode=\"0\" raw_input=\"0,0\" result=\"AAATkQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==\" "
    "return_status=\"5100\"/>\n"
    "        <action type=\"input\" mode=\"0\" raw_input=\"1,1\" result=\"AAATkT/wAAAAAAAAP/AAAAAAAAAAAAAAAAAAAA==\" "
    "return_status=\"5100\"/>\n"
    "    </action>\n";
  const QByteArray lineCancelled =
    "    <action type=\"command\" name=\"LINE\">\n"
    "        <action type=\"input\" mode=\"0\" raw_input=\"0,0\" result=\"AAATkQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==\" "
    "return_status=\"5100\"/>\n"
    "        <action type=\"input\" mode=\"0\" return_status=\"-5002\"/>\n"
    "    </action>\n";
  writeMacro(QStringLiteral("waits"), lineWaiting + circle);
  writeMacro(QStringLiteral("cancels"), lineCancelled + circle);

  // The script's cancel ends the macro's command, as it ends any command
  // it cancels: the script stops there, before the drawing is saved.
  struct {
    const char* macro;
    bool completed;
    bool circle;
  } cases[] = {{"waits", false, false}, {"cancels", true, true}};
  for (const auto& c : cases) {
    const JxTest::RunResult r = script(QStringLiteral("%1\n^C\n").arg(QLatin1String(c.macro)));
    ASSERT_FALSE(r.timedOut) << c.macro << "\n" << r.describe();
    EXPECT_TRUE(r.out.contains(QLatin1String("\n: LINE"))) << c.macro << "\n" << r.describe();
    EXPECT_EQ(r.out.contains(QStringLiteral("** Play of \"%1\" macro completed. **").arg(QLatin1String(c.macro))),
              c.completed)
      << c.macro << "\n" << r.describe();
    EXPECT_EQ(r.out.contains(QLatin1String("\n: CIRCLE")), c.circle) << c.macro << "\n" << r.describe();
  }
}

// A layer picked in the layer control while a macro records: played, the
// layer command makes it current again.
TEST_F(RecorderRun, ALayerControlChangeIsPlayedBack)
{
  const JxTest::RunResult r = script(QStringLiteral(
    "_RECORDMACRO\n(reclayer \"L1\" \"_SET\")\n(setvar \"CLAYER\" \"L1\")\n(reclayerend)\n"
    "_STOPMACRO\nchanges\n"
    "(setvar \"CLAYER\" \"0\")\n"
    "changes\n_QSAVE\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("** Play of \"changes\" macro completed. **"))) << r.describe();
  EXPECT_FALSE(r.out.contains(QLatin1String("during playing"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("\n: _-LAYER"))) << r.describe();
  EXPECT_EQ(drawing(QStringLiteral("print(d.header.get('$CLAYER'))\n")).toStdString(), "L1") << r.describe();
}

// A property change recorded through the recorder's interface, kept in the
// macro's file and played in a later run of the program on the lines
// selected when the macro starts: a value the lines take is set on both; one
// they refuse, or a property they do not have, is asked about as an error of
// the step and leaves them as they were.
TEST_F(RecorderRun, APropertyChangeIsPlayedOnTheSelectedObjects)
{
  const struct {
    const char* what;
    const char* macro;
    const char* name;   // the property of category General
    const char* value;  // as LISP reads it
    const char* colours;
    bool asked;
  } cases[] = {
    {"a colour index is set on every selected line", "colourred", "Color", "1", "1;1", false},
    {"a colour the property refuses", "colourword", "Color", "\"red\"", "256;256", true},
    {"a property the lines do not have", "nosuch", "Nosuch", "1", "256;256", true},
  };
  for (const auto& c : cases) {
    newDrawing();
    const JxTest::RunResult recorded = script(QStringLiteral("_RECORDMACRO\n(recprop (entlast) \"General\" \"%1\" %2)\n"
                                                             "_STOPMACRO\n%3\n")
                                                .arg(QLatin1String(c.name), QLatin1String(c.value), QLatin1String(c.macro)));
    ASSERT_TRUE(recorded.ended()) << c.what << "\n" << recorded.describe();
    QFile file(actions() + QLatin1Char('/') + QLatin1String(c.macro) + QStringLiteral(".am"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.what << "\n" << recorded.describe();
    const QByteArray macro = file.readAll();
    EXPECT_TRUE(macro.contains("<action type=\"property\" category=\"General\" name=\"" + QByteArray(c.name) + "\""))
      << c.what << "\n" << macro.constData();

    const JxTest::RunResult played =
      script(QStringLiteral("(sssetfirst nil (ssget \"_X\"))\n%1\n(sssetfirst nil nil)\n_QSAVE\n").arg(QLatin1String(c.macro)));
    ASSERT_TRUE(played.ended()) << c.what << "\n" << played.describe();
    EXPECT_TRUE(played.out.contains(QStringLiteral("** Play of \"%1\" macro completed. **").arg(QLatin1String(c.macro))))
      << c.what << "\n" << played.describe();
    EXPECT_EQ(played.err.contains(QStringLiteral("'%1' action during playing.").arg(QLatin1String(c.macro))), c.asked)
      << c.what << "\n" << played.describe();
    EXPECT_EQ(drawing(QStringLiteral("print(';'.join(str(e.dxf.color) for e in d.modelspace().query('LINE')))\n"))
                .toStdString(),
              std::string(c.colours))
      << c.what << "\n" << played.describe();
  }
}

} // namespace
