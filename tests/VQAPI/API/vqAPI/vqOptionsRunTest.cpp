// Application options, the macro manager, the file-location objects, the
// main window's object and the colour picker, called through the APITEST
// probe in the program run headless; variables read back by LISP after the
// probe.
#include "JxProgramRun.h"
#include <QDir>
#include <gtest/gtest.h>

// QStrings in failure messages as text.
inline void PrintTo(QString const& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Joins the lines into one string, so that a comparison covers number, order and wording of the
// answers at once and a failure shows both lists whole.
std::string text(QStringList const& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

// The lines of calls that answer values, without those handing out objects.
QStringList values(QStringList const& lines)
{
  // An object is answered with a mark such as "GetMainWindow 1 @87", and the search for " @" drops
  // that line. An answer of null has no such mark, so "GetElementColor 1 null" is kept: a call
  // that unexpectedly gives no object adds a line and upsets the comparison. A text value that
  // holds " @" would be dropped too.
  QStringList kept;
  for (QString const& line : lines)
    if (!line.contains(QLatin1String(" @")))
      kept << line;
  return kept;
}

// GoogleTest builds a new fixture for each test, so each has its own run object, with its own
// environment and file calls. A test writes its calls as text, probe() runs them, and the answers
// come back one line per call in the order of the calls, which is what the expected lists rely on.
class OptionsRun : public ::testing::Test {
protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on with a run that
  // is not valid.
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    // TS_VQAPI_ADDIN_DIR has to be a string literal set by the build, as it is joined to the file
    // name at compile time. The add-in must be listed before the program is started, since the
    // APITEST command in the script is the probe's.
    run.listAddin(QStringLiteral("probe.xml"), QStringLiteral(TS_VQAPI_ADDIN_DIR "/libvqApiTestProbe.so"), true);
  }

  // The probe's lines without their mark; after runs once the probe is done.
  QStringList probe(QString const& calls, JxTest::RunResult* result, QString const& after = QString())
  {
    // The probe gets its calls through a file whose path stands in TESS_APITEST, so the variable
    // has to be set before runScript starts the program. The text in after is put between the two
    // commands as it is and must end with a newline, or _EXIT would run into its last line.
    run.env().insert(QStringLiteral("TESS_APITEST"), run.writeFile(QStringLiteral("calls.txt"), calls));
    *result = run.runScript(QString(), QStringLiteral("APITEST\n") + after + QStringLiteral("_EXIT\n"));
    // This method returns a value, so an ASSERT, which needs a void function, cannot be used.
    // After a run that did not end, the lines found so far are still returned, and the caller's
    // own comparison reports what is lacking.
    EXPECT_TRUE(result->ended()) << result->describe();
    QStringList lines;
    // The program's output also holds lines that are not the probe's; just those that begin with
    // the mark count. The mark with its space is 8 characters long, hence mid(8), and trimming
    // takes off a carriage return at the end of the line as well.
    for (QString const& line : result->out.split(QLatin1Char('\n')))
      if (line.startsWith(QLatin1String("APITEST ")))
        lines << line.mid(8).trimmed();
    return lines;
  }

  // Shared by probe() and the tests: the tests take file paths from it before the run and may add
  // environment variables, which have to be in place before probe() is called.
  JxTest::ProgramRun run;
};

// An answer gives the call's name, its result, the value if one is read, and last the option
// status. The calls here show four of them: 1 for done, 2 for an enumerator the type does not have
// (Double 0 and 99), 3 for a read-only option and 4 for a value outside the range. The result
// before the status is 1 even for a refusal, so the status alone tells them apart.
TEST_F(OptionsRun, OptionsAreReadAndStoredByEnumeratorAndRefusedOutsideTheirType)
{
  // Filled by probe() through the pointer; its whole output is needed again below for the text
  // that LISP prints after the probe.
  JxTest::RunResult r;
  // Double 0 is Undefined; Int16 4 is DRAGMODE (0 to 2), Bool 7 FILEDIA,
  // String 2 LOGINNAME (read-only), Int16 24 UCSAXISANG (any 16-bit value:
  // 65581 is cut to its low 16 bits, 45).
  const QStringList lines = probe(QStringLiteral("$1 = app.GetApplicationOptions\n"
                                                 "$2 = app.GetApplicationOptions\n"
                                                 "$1.IsSame $2\n"
                                                 "$1.GetApplicationOptionDouble 0\n"
                                                 "$1.GetApplicationOptionInt16 4\n"
                                                 "$1.SetApplicationOptionInt16 4 300\n"
                                                 "$1.SetApplicationOptionInt16 4 70000\n"
                                                 "$1.GetApplicationOptionInt16 4\n"
                                                 "$1.SetApplicationOptionInt16 4 1\n"
                                                 "$1.GetApplicationOptionInt16 4\n"
                                                 "$1.SetApplicationOptionBool 7 0\n"
                                                 "$1.GetApplicationOptionBool 7\n"
                                                 "$1.SetApplicationOptionString 2 \"someone\"\n"
                                                 "$1.SetApplicationOptionDouble 99 1.5\n"
                                                 "$1.SetApplicationOptionInt16 24 65581\n"
                                                 "$1.GetApplicationOptionInt16 24\n"
                                                 "$1.SetApplicationOptionInt16 24 90\n"
                                                 "$1.GetApplicationOptionInt16 24\n"),
                                  &r,
                                  QStringLiteral("(princ (strcat \"DRAGMODE=\" (itoa (getvar \"DRAGMODE\")) "
                                                 "\" FILEDIA=\" (itoa (getvar \"FILEDIA\"))))\n"));
  // One entry for each of the 18 calls, the object lines included. DRAGMODE starts at 2. Both 300
  // and 70000, which is 4464 in its low 16 bits, lie above the limit of 2, so they get status 4
  // and the next read still gives 2. The value 1 is then taken and read back.
  const QStringList expected{
    QStringLiteral("GetApplicationOptions 1 @96"),
    QStringLiteral("GetApplicationOptions 1 @96"),
    QStringLiteral("IsSame 1"),
    QStringLiteral("GetApplicationOptionDouble 1 0 2"),
    QStringLiteral("GetApplicationOptionInt16 1 2 1"),
    QStringLiteral("SetApplicationOptionInt16 1 4"),
    QStringLiteral("SetApplicationOptionInt16 1 4"),
    QStringLiteral("GetApplicationOptionInt16 1 2 1"),
    QStringLiteral("SetApplicationOptionInt16 1 1"),
    QStringLiteral("GetApplicationOptionInt16 1 1 1"),
    QStringLiteral("SetApplicationOptionBool 1 1"),
    QStringLiteral("GetApplicationOptionBool 1 0 1"),
    QStringLiteral("SetApplicationOptionString 1 3"),
    QStringLiteral("SetApplicationOptionDouble 1 2"),
    QStringLiteral("SetApplicationOptionInt16 1 1"),
    QStringLiteral("GetApplicationOptionInt16 1 45 1"),
    QStringLiteral("SetApplicationOptionInt16 1 1"),
    QStringLiteral("GetApplicationOptionInt16 1 90 1"),
  };
  EXPECT_EQ(text(lines), text(expected)) << r.describe();
  // The probe's answers alone could come from a copy of the options. LISP reads the system
  // variables in the same session, after the probe, and so proves that the writes reached them.
  EXPECT_TRUE(r.out.contains(QStringLiteral("DRAGMODE=1 FILEDIA=0"))) << r.describe();
}

// An integer option keeps the low bits that the variable's type holds; the
// variable's own check then judges the number that results, and a refusal
// leaves the value before it.
TEST_F(OptionsRun, IntegerOptionsKeepTheLowBitsOfTheVariablesType)
{
  // Worked numbers for the table: 65539 - 65536 = 3, 70000 - 65536 = 4464 and 65538 - 65536 = 2
  // for the 16-bit variables. For SAVETIME, 4294967329 - 4294967296 = 33 is within the range, but
  // 4294967897 leaves 601, one above the limit of 600, and is refused with status 4.
  struct Case {
    const char* call;   // after "$1."
    // The order of the rows matters, because a read shows what the rows before it left. The last
    // read of SAVETIME gives 33, the number stored before the refused write.
    const char* answer; // the probe's line
  };
  // Int16 46 PICKBOX and 33 OSMODE, Int32 5 PICKADD (16-bit variables);
  // Int32 6 SAVETIME (32-bit, 0 to 600).
  const Case cases[] = {
    {"SetApplicationOptionInt16 46 9", "SetApplicationOptionInt16 1 1"},
    {"SetApplicationOptionInt16 46 65539", "SetApplicationOptionInt16 1 1"},
    {"GetApplicationOptionInt16 46", "GetApplicationOptionInt16 1 3 1"},
    {"SetApplicationOptionInt16 33 70000", "SetApplicationOptionInt16 1 1"},
    {"GetApplicationOptionInt16 33", "GetApplicationOptionInt16 1 4464 1"},
    {"SetApplicationOptionInt32 5 1", "SetApplicationOptionInt32 1 1"},
    {"SetApplicationOptionInt32 5 65538", "SetApplicationOptionInt32 1 1"},
    {"GetApplicationOptionInt32 5", "GetApplicationOptionInt32 1 2 1"},
    {"SetApplicationOptionInt32 6 4294967329", "SetApplicationOptionInt32 1 1"},
    {"GetApplicationOptionInt32 6", "GetApplicationOptionInt32 1 33 1"},
    {"SetApplicationOptionInt32 6 4294967897", "SetApplicationOptionInt32 1 4"},
    {"GetApplicationOptionInt32 6", "GetApplicationOptionInt32 1 33 1"},
  };
  // The first call hands out the options object that the other calls use as $1. Its answer is
  // removed by values(), so that the answer at index i belongs to the row at index i of the table.
  QString calls = QStringLiteral("$1 = app.GetApplicationOptions\n");
  for (Case const& c : cases)
    calls += QStringLiteral("$1.") + QString::fromLatin1(c.call) + QLatin1Char('\n');
  JxTest::RunResult r;
  const QStringList lines =
    values(probe(calls, &r,
                 QStringLiteral("(princ (strcat \"PICKBOX=\" (itoa (getvar \"PICKBOX\")) \" OSMODE=\" "
                                "(itoa (getvar \"OSMODE\")) \" PICKADD=\" (itoa (getvar \"PICKADD\")) "
                                "\" SAVETIME=\" (itoa (getvar \"SAVETIME\"))))\n")));
  // The loop below indexes both lists by the table's length, so a missing answer has to end the
  // test here, before an index runs past the end of lines. The cast keeps the comparison between
  // signed numbers.
  ASSERT_EQ(lines.size(), int(sizeof cases / sizeof cases[0])) << text(lines) << r.describe();
  // Each row is compared by itself, and a failure names the call that gave the wrong answer.
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    EXPECT_EQ(lines[int(i)], QString::fromLatin1(cases[i].answer)) << cases[i].call;
  // The values that LISP finds are the cut ones, so the variables themselves hold them and not
  // just the answers to the reads.
  EXPECT_TRUE(r.out.contains(QStringLiteral("PICKBOX=3 OSMODE=4464 PICKADD=2 SAVETIME=33"))) << r.describe();
}

// A colour comes back by index only if the index stands for exactly the colour that was put. 255 0
// 0 is index 1 and is read back as that; 254 0 0 is one step off, so it stays an RGB value and is
// not moved to the nearest index.
TEST_F(OptionsRun, ElementColoursReadBackByIndexOnlyWhenExact)
{
  JxTest::RunResult r;
  // 7 is the model background, 10 the sheet background; 99 is no element.
  const QStringList lines = probe(QStringLiteral("$1 = app.GetApplicationOptions\n"
                                                 "$2 = app.GetRGBColor 255 0 0\n"
                                                 "$3 = app.GetRGBColor 254 0 0\n"
                                                 "$1.SetElementColor 7 $2\n"
                                                 "$4 = $1.GetElementColor 7\n"
                                                 "$4.IsColorByIndex\n"
                                                 "$4.GetColorIndex\n"
                                                 "$1.SetElementColor 10 $3\n"
                                                 "$5 = $1.GetElementColor 10\n"
                                                 "$5.IsColorByIndex\n"
                                                 "$5.GetRGB\n"
                                                 "$1.GetElementColor 99\n"
                                                 "$1.SetElementColor 99 $2\n"
                                                 "$1.SetElementColor 7 null\n"),
                                  &r);
  // The lines that hand out colour objects are dropped by values(), so the list starts with the
  // first SetElementColor. An element that does not exist gives a successful call with null when
  // read, but a failed call when written; a null colour fails for an element that does exist.
  const QStringList expected{
    QStringLiteral("SetElementColor 1"), QStringLiteral("IsColorByIndex 1 1"), QStringLiteral("GetColorIndex 1 1"),
    QStringLiteral("SetElementColor 1"), QStringLiteral("IsColorByIndex 1 0"), QStringLiteral("GetRGB 1 254 0 0"),
    QStringLiteral("GetElementColor 1 null"), QStringLiteral("SetElementColor 0"), QStringLiteral("SetElementColor 0"),
  };
  EXPECT_EQ(text(values(lines)), text(expected)) << r.describe();
}

// The save folder is not fixed: the test asks the program for its user data folder and builds the
// expected path from that. The settings are put and read through the probe, then some of them are
// checked once more as system variables.
TEST_F(OptionsRun, MacroManagerKeepsItsSettingsInTheVariablesAndRestoresFileDialogs)
{
  JxTest::RunResult r;
  const QStringList lines = probe(QStringLiteral("$1 = app.GetMacroManager\n"
                                                 "$2 = app.GetMacroManager\n"
                                                 "$1.IsSame $2\n"
                                                 "$3 = app.GetSystemFiles\n"
                                                 "$3.GetUserDataPath\n"
                                                 "$1.get_SavePath\n"
                                                 "$1.put_LevelOfDetail 1\n"
                                                 "$1.get_LevelOfDetail\n"
                                                 "$1.put_Language -1\n"
                                                 "$1.get_Language\n"
                                                 "$1.put_Language 7\n"
                                                 "$1.get_Language\n"
                                                 "$1.StopMacroRecording \"nothing recorded\"\n"),
                                  &r,
                                  QStringLiteral("(princ (strcat \"APILEVEL=\" (itoa (getvar \"APILEVEL\")) "
                                                 "\" FILEDIA=\" (itoa (getvar \"FILEDIA\")) "
                                                 "\" APIPATH=\" (getvar \"APIPATH\")))\n"));
  const QStringList v = values(lines);
  // The entries of v are indexed from here on, so a wrong number of answers has to end the test
  // first.
  ASSERT_EQ(v.size(), 10) << text(lines) << r.describe();
  EXPECT_EQ(v[0], QStringLiteral("IsSame 1"));
  ASSERT_TRUE(v[1].startsWith(QLatin1String("GetUserDataPath 1 \""))) << text(lines);
  // The start of the line up to and including the opening quote is 19 characters long, and
  // chopped(1) takes off the closing quote. What is left is the bare path.
  const QString userData = v[1].mid(19).chopped(1);
  // cleanPath takes off a slash at the end, if there is one, so that the slash of the appended
  // folder name does not make two. The slash at the very end belongs to the expected answer.
  const QString savePath = QDir::cleanPath(userData) + QStringLiteral("/VQAPI Macro Projects/");
  EXPECT_EQ(v[2], QStringLiteral("get_SavePath 1 \"%1\"").arg(savePath));
  // A language of -1 is refused with 0 and the read after it still gives 0, while 7 is taken as it
  // is and read back.
  const QStringList expected{
    QStringLiteral("put_LevelOfDetail 1"), QStringLiteral("get_LevelOfDetail 1 1"),
    QStringLiteral("put_Language 0"),      QStringLiteral("get_Language 1 0"),
    QStringLiteral("put_Language 1"),      QStringLiteral("get_Language 1 7"),
    // Nothing is being recorded: the stop command fails.
    QStringLiteral("StopMacroRecording 0"),
  };
  EXPECT_EQ(text(v.mid(3)), text(expected)) << r.describe();
  // FILEDIA is on again after the stop, and the save folder was stored.
  EXPECT_TRUE(r.out.contains(QStringLiteral("APILEVEL=1 FILEDIA=1 APIPATH=") + savePath)) << r.describe();
}

// The paths are put through $1 and read through $2, which shows that both names stand for the same
// object and the same settings.
TEST_F(OptionsRun, FileLocationsAreOneObjectOverTheProfile)
{
  JxTest::RunResult r;
  // Unlike the log folder in the next test, these two are not made with mkpath here, and the put
  // is still expected to succeed.
  const QString a = run.filePath(QStringLiteral("support-a"));
  const QString b = run.filePath(QStringLiteral("support-b"));
  // The form of arg with two texts fills both places in one pass, so a percent sign within the
  // first path cannot be taken for the place of the second.
  const QStringList lines =
    probe(QStringLiteral("$1 = app.GetSystemFiles\n"
                         "$2 = app.GetSystemFiles\n"
                         "$1.IsSame $2\n"
                         "$1.get_SupportPaths\n"
                         "$1.put_SupportPaths [\"%1\" \"%2\"]\n"
                         "$2.get_SupportPaths\n"
                         "$3 = app.GetDrawingSupportFiles\n"
                         "$3.put_AlternateShxFontFile \"\"\n"
                         "$3.get_AlternateShxFontFile\n"
                         "$3.put_AlternateShapeFile \"my.shx\"\n"
                         "$3.get_AlternateShapeFile\n")
            .arg(a, b),
          &r);
  const QStringList v = values(lines);
  ASSERT_EQ(v.size(), 8) << text(lines) << r.describe();
  // The first two answers are checked by themselves, because the folders before the put depend on
  // the run's home folder and only the start of that line is known. The rest is compared as a list
  // from index 2 on.
  EXPECT_EQ(v[0], QStringLiteral("IsSame 1"));
  // The profile's support folders, then the ones put.
  EXPECT_TRUE(v[1].startsWith(QLatin1String("get_SupportPaths 1 [\"") + run.home())) << text(lines);
  // The folders are put without a slash at the end and read back with one. For the alternate font
  // file an empty name is a valid value: it is stored and read back as empty.
  const QStringList expected{
    QStringLiteral("put_SupportPaths 1"),
    QStringLiteral("get_SupportPaths 1 [\"%1/\" \"%2/\"]").arg(a, b),
    QStringLiteral("put_AlternateShxFontFile 1"),
    QStringLiteral("get_AlternateShxFontFile 1 \"\""),
    QStringLiteral("put_AlternateShapeFile 1"),
    QStringLiteral("get_AlternateShapeFile 1 \"my.shx\""),
  };
  EXPECT_EQ(text(v.mid(2)), text(expected)) << r.describe();
}

// The log folder is a system variable that takes only a folder that is
// there: another one is answered 0 through the client, the folder kept,
// and the add-in goes on.
TEST_F(OptionsRun, ALogFolderThatIsNotThereIsRefusedWithAStatus)
{
  JxTest::RunResult r;
  const QString there = run.filePath(QStringLiteral("logs"));
  // The accepted path needs a folder that is really there, so a failure to make it ends the test
  // before the program is run.
  ASSERT_TRUE(QDir().mkpath(there));
  // The parent folder is missing as well, so the program could not make this folder with a plain
  // mkdir either.
  const QString missing = run.filePath(QStringLiteral("no-such-folder/logs"));
  const QStringList lines = probe(QStringLiteral("$1 = app.GetSystemFiles\n"
                                                 "$1.put_LogFilePath \"%1\"\n"
                                                 "$1.get_LogFilePath\n"
                                                 "$1.put_LogFilePath \"%2\"\n"
                                                 "$1.get_LogFilePath\n"
                                                 "$1.put_TempPath \"%1\"\n")
                                    .arg(there, missing),
                                  &r);
  // The read after the refused put gives the first folder again. The last call, put_TempPath,
  // succeeds and shows that the refusal did not end the probe's work.
  const QStringList expected{
    QStringLiteral("put_LogFilePath 1"),
    QStringLiteral("get_LogFilePath 1 \"%1\"").arg(there),
    QStringLiteral("put_LogFilePath 0"),
    QStringLiteral("get_LogFilePath 1 \"%1\"").arg(there),
    QStringLiteral("put_TempPath 1"),
  };
  EXPECT_EQ(text(values(lines)), text(expected)) << r.describe();
  // A refused path must not leave a folder behind on the disk.
  EXPECT_FALSE(QDir(missing).exists());
}

// The calls run without a screen, so the test holds to what does not depend on one: the same
// object each time, a size read back as it was put, and refusals that leave the state before them.
TEST_F(OptionsRun, MainWindowAndColourPicker)
{
  JxTest::RunResult r;
  const QStringList lines = probe(QStringLiteral("$1 = app.GetMainWindow\n"
                                                 "$2 = app.GetMainWindow\n"
                                                 "$1.IsSame $2\n"
                                                 "$1.get_WindowState\n"
                                                 "$1.put_WindowState 5\n"
                                                 "$1.get_WindowState\n"
                                                 "$1.SetFrameSize 480 640\n"
                                                 "$1.GetFrameSize\n"
                                                 "$1.SetFrameSize -5 640\n"
                                                 "$1.GetFrameSize\n"
                                                 "$3 = app.CreateColorPicker 0 1\n"
                                                 "$3.SetParent 0\n"
                                                 "$3.SetParent 123456789\n"
                                                 "$3.GetParent 77\n"
                                                 "$3.Execute\n"),
                                  &r);
  // value(0) gives an empty text when the list is empty, where an index would run past its end.
  // That matters because this check stands before the one of the number of answers.
  EXPECT_TRUE(lines.value(0).startsWith(QLatin1String("GetMainWindow 1 @87"))) << text(lines);
  EXPECT_TRUE(lines.contains(QStringLiteral("CreateColorPicker 1 @115"))) << text(lines);
  const QStringList v = values(lines);
  ASSERT_EQ(v.size(), 12) << text(lines) << r.describe();
  // The window's first state is taken from the run and not fixed here. The same line is then
  // expected after the put of 5, which proves that the state did not change, whatever it was.
  const QString state = v.value(1);
  EXPECT_TRUE(state.startsWith(QLatin1String("get_WindowState 1 "))) << text(lines);
  const QStringList expected{
    QStringLiteral("IsSame 1"),
    state,
    // No such state: nothing changes.
    QStringLiteral("put_WindowState 1"),
    state,
    QStringLiteral("SetFrameSize 1"),
    QStringLiteral("GetFrameSize 1 480 640"),
    // A negative size is refused before anything changes.
    QStringLiteral("SetFrameSize 0"),
    QStringLiteral("GetFrameSize 1 480 640"),
    // Neither 0 nor a number that is no window of the program is a parent.
    QStringLiteral("SetParent 0"),
    QStringLiteral("SetParent 0"),
    // The picker reports no parent: the caller's value stays as it was.
    QStringLiteral("GetParent 1 77"),
    // Headless: rejected at once, never waiting.
    QStringLiteral("Execute 1 0"),
  };
  EXPECT_EQ(text(v), text(expected)) << r.describe();
}

// Destroy ends the panel but not the caller's object: $1 can still be called, and each call after
// it answers 0, with an empty name and also for a second Destroy. The second panel, $2, keeps its
// name throughout, so destroying one does not touch the other.
TEST_F(OptionsRun, PropertyControlIsADockUntilDestroyed)
{
  JxTest::RunResult r;
  const QStringList lines = probe(QStringLiteral("$1 = app.CreateCustomPropertyControl \"W3Panel\"\n"
                                                 "$1.get_Name\n"
                                                 "$1.put_Visible 1\n"
                                                 "$1.put_Visible 0\n"
                                                 "$1.get_Visible\n"
                                                 "$2 = app.CreateCustomPropertyControl2 \"W3Left\" 1 1\n"
                                                 "$2.get_Name\n"
                                                 "$1.IsSame $2\n"
                                                 "$1.Destroy\n"
                                                 "$1.get_Name\n"
                                                 "$1.put_Visible 1\n"
                                                 "$1.Destroy\n"
                                                 "$2.get_Name\n"),
                                  &r);
  // The creating lines are left out of the list below, so the first one is checked here.
  EXPECT_TRUE(lines.value(0).startsWith(QLatin1String("CreateCustomPropertyControl 1 @63"))) << text(lines);
  const QStringList expected{
    QStringLiteral("get_Name 1 \"W3Panel\""), QStringLiteral("put_Visible 1"), QStringLiteral("put_Visible 1"),
    QStringLiteral("get_Visible 1 0"),        QStringLiteral("get_Name 1 \"W3Left\""), QStringLiteral("IsSame 0"),
    QStringLiteral("Destroy 1"),              QStringLiteral("get_Name 0 \"\""),     QStringLiteral("put_Visible 0"),
    QStringLiteral("Destroy 0"),              QStringLiteral("get_Name 1 \"W3Left\""),
  };
  EXPECT_EQ(text(values(lines)), text(expected)) << r.describe();
}

// On an X server (run_on_xvfb.sh) the frame is the window system's.
TEST_F(OptionsRun, FrameSizeOnARealScreen)
{
  // The variables are read from the test's own environment, and both are needed: the xcb platform
  // and a display to connect to. Otherwise the test is reported as skipped, not as passed.
  if (qgetenv("QT_QPA_PLATFORM") != "xcb" || qgetenv("DISPLAY").isEmpty())
    GTEST_SKIP() << "an X server is needed (run_on_xvfb.sh)";
  // Sets the platform for the program that is started, which takes its environment from run; it
  // has to come before probe().
  run.env().insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  JxTest::RunResult r;
  const QStringList lines = probe(QStringLiteral("$1 = app.GetMainWindow\n"
                                                 "$1.put_WindowState 2\n"
                                                 "$1.SetFrameSize 600 800\n"
                                                 "$1.GetFrameSize\n"
                                                 "$1.SetGeometryPosition 40 30\n"
                                                 "$1.GetGeometryPosition\n"
                                                 "$1.put_WindowState 5\n"
                                                 "$1.GetFrameSize\n"),
                                  &r);
  // Size and position come back in the order in which they were put. The put of 5 answers 1, as in
  // the headless test, and the size after it is still 600 800.
  const QStringList expected{
    QStringLiteral("put_WindowState 1"),     QStringLiteral("SetFrameSize 1"),
    QStringLiteral("GetFrameSize 1 600 800"), QStringLiteral("SetGeometryPosition 1"),
    QStringLiteral("GetGeometryPosition 1 40 30"), QStringLiteral("put_WindowState 1"),
    QStringLiteral("GetFrameSize 1 600 800"),
  };
  EXPECT_EQ(text(values(lines)), text(expected)) << r.describe();
}

} // namespace
