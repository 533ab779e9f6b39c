// The program run headless with add-ins in its configuration folder: the
// start connects the start-up add-ins, the end disconnects them, and every
// file that is refused says why on the command line.
#include "JxCheckedRun.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Turns a short name into the full path of a test library. "ApiTestProbe" has a file name of its
// own; "Logging" and "Sticky" lie in the same folder as the probe, under the prefix
// libvqTestAddin; any other name is looked for in the TS_VQINTERFACE_ADDIN_DIR folder. So
// "Logging" ends in /libvqTestAddinLogging.so. The path is not checked: a misspelt name falls
// through to the last return and gives the path of a file that may not exist.
QString addin(const char* name)
{
  // A QByteArray compares by content; == on the bare char pointers would compare addresses.
  const QByteArray n(name);
  if (n == "ApiTestProbe")
    return QStringLiteral(TS_VQAPI_ADDIN_DIR "/libvqApiTestProbe.so");
  if (n == "Logging" || n == "Sticky")
    return QStringLiteral(TS_VQAPI_ADDIN_DIR "/libvqTestAddin%1.so").arg(QString::fromLatin1(name));
  return QStringLiteral(TS_VQINTERFACE_ADDIN_DIR "/libvqTestAddin%1.so").arg(QString::fromLatin1(name));
}

// The smallest configuration that loads something: one add-in marked startup="1", with empty name,
// help text and uuid. The path goes into the attribute as it stands, without XML escaping, so it
// must hold no quote, ampersand or angle bracket.
QString configuration(QString const& library)
{
  return QStringLiteral("<addinmanager><vellmark version=\"\"><addin name=\"\" help=\"\" startup=\"1\">"
                        "<cpp pathname=\"%1\" uuid=\"\"/></addin></vellmark></addinmanager>\n")
    .arg(library);
}

// Each test gets a fresh fixture and so its own program run, configuration folder and log. A test
// first writes configuration files and, if it drives the probe, the calls; then it calls run()
// once, and after that reads the output, the add-ins' log or the saved drawing.
class ApiRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    // A failed assertion leaves SetUp at once, and googletest then skips the test body, so no test
    // works with an empty folder or log name.
    ASSERT_TRUE(program.valid());
    folder = program.filePath(QStringLiteral("addinConfigs"));
    // The permissions mkpath gives depend on the umask of whoever runs the tests. Setting them
    // afterwards makes the folder the owner's alone, whatever the umask is.
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    // Only the name is set here. The add-ins learn it through the environment in run(), and the
    // file need not exist when no add-in has logged.
    logFile = program.filePath(QStringLiteral("addins.log"));
  }

  // Writes one file into the configuration folder as UTF-8, replacing an earlier one of that name,
  // and returns its full path. The mode matters: a file other users can change is refused by the
  // program, so the default is 0600, and a test that wants the refusal passes 0666. It is set with
  // chmod, because the umask would take bits away from a mode given at creation.
  QString write(QString const& name, QString const& text, mode_t mode = 0600)
  {
    const QString path = folder + QLatin1Char('/') + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toUtf8());
    f.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
  }

  // Puts the folder, the log and, if there are any, the probe's calls into the program's
  // environment, saves the script as run.scr and starts the program with -b and that script. A
  // drawing, when given, follows as the last argument; without one the program opens what it opens
  // by itself. Files and calls written after this have no effect on the run.
  JxTest::RunResult run(QString const& script, QString const& drawing = QString())
  {
    program.env().insert(QStringLiteral("TESSARINE_ADDIN_CONFIG_DIR"), folder);
    program.env().insert(QStringLiteral("VQ_TEST_ADDIN_LOG"), logFile);
    // The name stays empty until callsOf() is used, so tests without the probe do not set the
    // variable.
    if (!calls.isEmpty())
      program.env().insert(QStringLiteral("TESS_APITEST"), calls);
    program.writeFile(QStringLiteral("run.scr"), script);
    QStringList args{QStringLiteral("-b"), QStringLiteral("run.scr")};
    if (!drawing.isEmpty())
      args << drawing;
    return program.run(args);
  }

  // What the add-ins wrote, in the order they wrote it. The empty part after the last line break
  // is dropped. When the file was never made, the read gives nothing and the list is empty, so a
  // test expecting lines fails on the comparison.
  QStringList logLines() const
  {
    QFile f(logFile);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  // Whether LISP typed in a script reaches the document's LISP engine.
  bool lispRuns(JxTest::RunResult const& r) const { return r.out.contains(QStringLiteral("4242")); }

  // The file of calls the APITEST probe makes.
  void callsOf(QString const& text)
  {
    // Keeping the path in the member is what makes run() hand the file to the probe, so callsOf()
    // has to come before run().
    calls = program.filePath(QStringLiteral("calls.txt"));
    QFile f(calls);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toUtf8());
  }
  // The probe's lines, without their "APITEST " mark.
  static QStringList probeLines(JxTest::RunResult const& r)
  {
    // In these tests the probe prints one line for each call, in order, so an index into this list
    // is the place of the call in the calls text, counted from 0. That is why the tests check the
    // number of lines before they use an index.
    QStringList lines;
    // The blank belongs to the mark: a line holding just the command name APITEST, as the script
    // types it, is not taken for an answer. The mark is eight characters long with its blank,
    // which is what mid(8) cuts off.
    for (QString const& line : r.out.split(QLatin1Char('\n')))
      if (line.startsWith(QLatin1String("APITEST ")))
        lines << line.mid(8).trimmed();
    return lines;
  }

  // What a Python program run by the system's interpreter (with ezdxf)
  // prints, trimmed.
  QString python(QString const& code) { return JxTest::CheckedPython(program, code).trimmed(); }

  // Owns the run's folder, files and environment; the paths below are all made with its
  // filePath().
  JxTest::ProgramRun program;
  // The program finds its add-in configuration files here through TESSARINE_ADDIN_CONFIG_DIR.
  QString folder;
  QString logFile;
  // Path of the calls file, not the calls themselves.
  QString calls;
};

TEST_F(ApiRun, AStartupAddinConnectsAtTheStartAndDisconnectsAtTheEnd)
{
  write(QStringLiteral("logging.xml"), configuration(addin("Logging")));
  // The product 4242 is not in the script's text, so finding it in the output shows that LISP
  // evaluated the line and did not merely echo it. The same line opens the other LISP scripts here
  // for lispRuns() to look for.
  const JxTest::RunResult r = run(QStringLiteral("(* 101 42)\n(vqapiaddins)\n_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  // Checked before the possible skip below, since connecting at the start and disconnecting at the
  // end do not depend on LISP. Exactly two lines also means the library was connected just once.
  EXPECT_EQ(logLines(), (QStringList{QStringLiteral("logging connect 1 1"), QStringLiteral("logging disconnect")}));
  if (!lispRuns(r))
    GTEST_SKIP() << "LISP does not run at the command line here:\n" << r.out.toStdString();
  // The answer of vqapiaddins is a LISP list, here of one quoted path.
  EXPECT_TRUE(r.out.contains(QStringLiteral("(\"%1\")").arg(addin("Logging")))) << r.out.toStdString();
}

TEST_F(ApiRun, VqapiloadRefusesAnArgumentThatIsNoText)
{
  // No configuration file is written, so the folder is empty. The exit code of 0 shows that the
  // LISP error does not stop the script: the lines after it still run, down to _EXIT.
  const JxTest::RunResult r = run(QStringLiteral("(* 101 42)\n(vqapiload 5)\n(vqapiaddins)\n_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  if (!lispRuns(r))
    GTEST_SKIP() << "LISP does not run at the command line here:\n" << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("*Error*: Invalid Arguments for vqapiload"))) << r.out.toStdString();
}

TEST_F(ApiRun, LispListsTheAddinsLastFirstAndLoadsAListedOne)
{
  // One file, three add-ins in document order; the second isn't loaded at the start.
  write(QStringLiteral("three.xml"),
        QStringLiteral("<addinmanager><vellmark version=\"\">"
                       "<addin name=\"A\" startup=\"0\"><cpp pathname=\"%1\"/></addin>"
                       "<addin name=\"B\" startup=\"0\"><cpp pathname=\"%2\"/></addin>"
                       "<addin name=\"C\" startup=\"0\"><cpp pathname=\"/no/such/libc.so\"/></addin>"
                       "</vellmark></addinmanager>")
          .arg(addin("Accepting"), addin("Logging")));
  // All three listed add-ins have startup="0", so a connection in the log can only come from
  // vqapiload. The first path loaded is listed in the file, the second, Sticky, is in no file.
  const JxTest::RunResult r = run(QStringLiteral("(* 101 42)\n(vqapiaddins)\n(vqapiload \"%1\")\n(vqapiload \"%2\")\n_EXIT\n")
                         .arg(addin("Logging"), addin("Sticky")));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  if (!lispRuns(r))
    GTEST_SKIP() << "LISP does not run at the command line here:\n" << r.out.toStdString();
  // The file lists Accepting, Logging and the missing library in this order, and the answer holds
  // them reversed. A path without a file behind it is listed like the others, so the list comes
  // from the configuration and not from what could be loaded.
  EXPECT_TRUE(r.out.contains(QStringLiteral("(\"/no/such/libc.so\" \"%1\" \"%2\")").arg(addin("Logging"), addin("Accepting"))))
    << r.out.toStdString();
  // The listed library loads; the one no file lists is asked about, and
  // without anyone to answer, not loaded.
  EXPECT_EQ(logLines(), (QStringList{QStringLiteral("logging connect 1 1"), QStringLiteral("logging disconnect")}));
  // The question goes to standard error, not to the output the other answers are in. That it was
  // not loaded shows in the log, which has no "sticky connect" line.
  EXPECT_TRUE(r.err.contains(QStringLiteral("Load the add-in library %1?").arg(addin("Sticky")))) << r.err.toStdString();
}

TEST_F(ApiRun, EveryRefusedFileLoadsNothingAndSaysWhy)
{
  // The paths of the two files that are no configuration are kept, because the check below is that
  // the output never names them.
  const QString garbage = write(QStringLiteral("garbage.xml"), QStringLiteral("not XML <"));
  const QString foreign = write(QStringLiteral("foreign.xml"), QStringLiteral("<settings/>"));
  write(QStringLiteral("missing.xml"), configuration(QStringLiteral("/no/such/folder/libmissing.so")));
  write(QStringLiteral("noentry.xml"), configuration(addin("WithoutEntry")));
  write(QStringLiteral("refusing.xml"), configuration(addin("Refusing")));
  // Well formed and naming a library that can connect, so its mode 0666 is the one reason to
  // refuse it. Sticky logs when it connects, so its absence from the log below proves that the
  // file was not used.
  const QString open = write(QStringLiteral("open.xml"), configuration(addin("Sticky")), 0666);
  // Two files naming one library: whichever is read first loads it, the other gets the message
  // that it is already loaded. The message names the library and not the file, so the test does
  // not depend on the order in which the folder is read.
  write(QStringLiteral("first.xml"), configuration(addin("Logging")));
  write(QStringLiteral("second.xml"), configuration(addin("Logging")));
  const JxTest::RunResult r = run(QStringLiteral("_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  // Files that are no add-in configuration files are passed over without a
  // word, and so are the start-up loads that fail: a missing library, one
  // without the add-in's entry, one whose entry refuses.
  for (const QString& file : {garbage, foreign})
    EXPECT_FALSE(r.out.contains(file)) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("is not an add-in configuration file"))) << r.out.toStdString();
  for (const QString& quiet : {QStringLiteral("libmissing.so"), addin("WithoutEntry"), addin("Refusing")})
    EXPECT_FALSE(r.out.contains(quiet)) << quiet.toStdString() << "\n" << r.out.toStdString();
  // Counting instead of searching: each of the two refusals has to be told once, neither missing
  // nor repeated.
  for (const QString& line :
       {QStringLiteral("%1 can be changed by other users and is not read.").arg(open),
        QStringLiteral("%1 add-in is already loaded in Vellmark.").arg(addin("Logging"))})
    EXPECT_EQ(r.out.count(line), 1) << line.toStdString() << "\n" << r.out.toStdString();
  // Of all these, the one add-in that was listed once and connects is loaded.
  EXPECT_EQ(logLines(), (QStringList{QStringLiteral("logging connect 1 1"), QStringLiteral("logging disconnect")}));
}

// A help collection that is not installed: the command fails (the host says
// so for every failed command, and the script stops there) and shows
// nothing of its own.
TEST_F(ApiRun, AHelpCollectionThatIsNotInstalledFailsShowingNothing)
{
  // The test means something only while the collection is absent from the built program's
  // resources. If it were there, the command could succeed, so the test stops here instead of
  // failing later for an unclear reason.
  ASSERT_FALSE(QFileInfo::exists(QStringLiteral(TS_BIN_DIR "/../Resources/english/vellmarkpremium.qch")));
  const JxTest::RunResult r = run(QStringLiteral("PREMIUMHELP\n_EXIT\n"));
  // A script that stops before its end gives exit code 3; the _EXIT line is not reached after the
  // failed command.
  ASSERT_EQ(r.exitCode, 3) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("The script did not run to its end"))) << r.describe();
  // Looks only at what follows the command's name, so that an earlier message cannot satisfy the
  // check. If the name is missing, indexOf gives -1 and mid returns the whole text, which then
  // fails the startsWith assertion below.
  const QString out = r.out.mid(r.out.indexOf(QStringLiteral("PREMIUMHELP")));
  ASSERT_TRUE(out.startsWith(QStringLiteral("PREMIUMHELP"))) << r.out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("The command failed."))) << r.out.toStdString();
  // The whole output is searched here, ignoring case. The echoed command PREMIUMHELP matches none
  // of the words: it has no blank as in "Premium Help" and does not contain "vellmarkpremium".
  for (const char* word : {"vellmarkpremium", "Premium Help", "not installed", "cannot be shown"})
    EXPECT_FALSE(r.out.contains(QLatin1String(word), Qt::CaseInsensitive)) << word << "\n" << r.out.toStdString();
}

TEST_F(ApiRun, OnlyTheAddinThatConnectsIsLoadedAndTheRunEndsNormally)
{
  // Four files with one start-up add-in each. Three of them do not stay connected, each in its own
  // way, and none may keep Logging from loading or change the exit code.
  write(QStringLiteral("logging.xml"), configuration(addin("Logging")));
  write(QStringLiteral("accepting.xml"), configuration(addin("Accepting")));
  write(QStringLiteral("noentry.xml"), configuration(addin("WithoutEntry")));
  write(QStringLiteral("throwing.xml"), configuration(addin("Throwing")));
  const JxTest::RunResult r = run(QStringLiteral("_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(logLines(), (QStringList{QStringLiteral("logging connect 1 1"), QStringLiteral("logging disconnect")}));
  // The add-ins that do not connect are left unloaded without a word.
  EXPECT_FALSE(r.out.contains(addin("WithoutEntry"))) << r.out.toStdString();
  // The add-in that throws must be contained by the program: the run went on to _EXIT and ended
  // with 0.
  EXPECT_FALSE(r.out.contains(addin("Throwing"))) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(addin("Accepting"))) << r.out.toStdString();
}

TEST_F(ApiRun, AnAddinRefusingItsUnloadingIsReportedAndTheRunEndsNormally)
{
  write(QStringLiteral("sticky.xml"), configuration(addin("Sticky")));
  const JxTest::RunResult r = run(QStringLiteral("_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  // Sticky is told to disconnect like any other add-in; its refusal comes on top of that and does
  // not suppress the call.
  EXPECT_EQ(logLines(), (QStringList{QStringLiteral("sticky connect 1 1"), QStringLiteral("sticky disconnect")}));
  // The message may appear on either stream, as it comes while the program is ending, so both are
  // joined before the search.
  EXPECT_TRUE((r.out + r.err).contains(
    QStringLiteral("%1 add-in did not allow its unloading and stays in memory.").arg(addin("Sticky"))))
    << r.out.toStdString() << r.err.toStdString();
}

// The probe's calls go through the client wrappers: prompts answered by the
// lines the script types after APITEST (a command runs, so no hidden one),
// refusals that never ask, and a layer made twice.
TEST_F(ApiRun, TheProbeCallsTheInterfaceAndPrintsTheAnswers)
{
  write(QStringLiteral("probe.xml"), configuration(addin("ApiTestProbe")));
  // One call to a line. "$1 =" keeps the returned object under that name for later calls, and
  // "app" is the application. Each answer repeats the method's name, then a status of 1 or 0, then
  // the values given back; "@" with a number stands for an object and null for none.
  callsOf(QStringLiteral("$1 = app.GetCommandMessage\n"
                         "$1.PromptForPoint \"Pick a point\" 1 2 3\n"
                         "$1.PromptForKeyword2 \"Go on\" \"\" [\"Yes\" \"No\"] [\"Ja\" \"Nein\"] 0 \"\"\n"
                         "$1.PromptForKeyword2 \"Go on\" \"\" [\"Yes\" \"No\"] [\"Ja\" \"Nein\" \"Vielleicht\"] 0 \"\"\n"
                         "$1.PromptForBool \"Sure\" \"Yes\" \"Yes\" 1\n"
                         "$1.PromptForAngle \"Which angle\" 7\n"
                         "$2 = app.GetActiveDocument\n"
                         "$3 = $2.GetLayerManager\n"
                         "$3.CreateLayer \"L1\"\n"
                         "$3.CreateLayer \"L1\"\n"
                         "$3.NoSuchMethod 1\n"
                         "$2.SaveAs \"%1\" 8\n")
            .arg(program.filePath(QStringLiteral("probe.dxf"))));
  // Two of the prompts ask, so the script has two answers. A refused prompt that asked after all
  // would take a line meant for another prompt, or _EXIT, and the answers below would shift.
  const JxTest::RunResult r = run(QStringLiteral("APITEST\n4,5,6\nJa\n_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  const QStringList lines = probeLines(r);
  ASSERT_EQ(lines.size(), 12) << r.out.toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("GetCommandMessage 1 @20"));
  EXPECT_EQ(lines[1], QStringLiteral("PromptForPoint 1 4 5 6 1"));
  // The user types the local word "Ja" and the caller gets the keyword "Yes" at the same place in
  // the other list. The closing 2 marks a keyword, where the point above ends in 1 for a value.
  EXPECT_EQ(lines[2], QStringLiteral("PromptForKeyword2 1 \"Yes\" 2"));
  // Three local words for two keywords cannot be paired, so the call fails before anything is
  // asked.
  EXPECT_EQ(lines[3], QStringLiteral("PromptForKeyword2 0 \"\" 0"));
  // Both words of the question are "Yes", which leaves no way to answer no; the call is refused
  // unasked.
  EXPECT_EQ(lines[4], QStringLiteral("PromptForBool 0 0 0"));
  EXPECT_EQ(lines[5], QStringLiteral("PromptForAngle 1 0 0"));
  EXPECT_EQ(lines[6], QStringLiteral("GetActiveDocument 1 @2"));
  EXPECT_EQ(lines[7], QStringLiteral("GetLayerManager 1 @33"));
  EXPECT_EQ(lines[8], QStringLiteral("CreateLayer 1 @31 1"));
  // Creating a layer that exists is no failure: a layer comes back again, and the last number
  // changes from 1 to 2 to tell the two cases apart.
  EXPECT_EQ(lines[9], QStringLiteral("CreateLayer 1 @31 2"));
  // An unknown method gives an error line of its own, and the calls after it still run, as the
  // SaveAs below shows.
  EXPECT_TRUE(lines[10].startsWith(QStringLiteral("NoSuchMethod error"))) << lines[10].toStdString();
  EXPECT_EQ(lines[11], QStringLiteral("SaveAs 1 0"));
  // The refused prompts never asked: only the point and the keyword did.
  EXPECT_TRUE(r.out.contains(QStringLiteral("Pick a point")));
  EXPECT_FALSE(r.out.contains(QStringLiteral("Sure")));
  EXPECT_FALSE(r.out.contains(QStringLiteral("Which angle")));
  EXPECT_FALSE(r.out.contains(QStringLiteral("Unrecognized command"))) << "every typed answer reached its prompt";
}

// Selections and layer removals through the probe, in the drawing the run
// opens: a polygon of a partial point selects nothing and asks nothing; a
// polygon around the line drawn selects it; the layers "0", the current one
// and one in use stay, an unused one goes.
TEST_F(ApiRun, TheProbeSelectsAndRemovesLayers)
{
  write(QStringLiteral("probe.xml"), configuration(addin("ApiTestProbe")));
  // The order prepares the removals. USED is current when the line is inserted, which puts the
  // line on it; then CUR becomes the current layer; FREE gets neither a line nor the current
  // state. The new drawing is the one the run opens, as no drawing is passed.
  callsOf(QStringLiteral("$1 = app.GetActiveDocument\n"
                         "$2 = $1.GetSelectionManager\n"
                         "$3 = $1.GetLayerManager\n"
                         "$4 = $3.CreateLayer \"USED\"\n"
                         "$4.Activate\n"
                         "$5 = $1.GetModel\n"
                         "$6 = $5.GetSketchManager\n"
                         "$6.InsertLine 0 0 0 1 1 0\n"
                         "$7 = $3.CreateLayer \"CUR\"\n"
                         "$7.Activate\n"
                         "$3.CreateLayer \"FREE\"\n"
                         "$2.SelectByPolygon [0 0 0 1 1 1 2 2] 0\n"
                         "$2.SelectByPolygon [-1 -1 0 5 -1 0 5 5 0 -1 5 0] 0\n"
                         "$2.GetSelectedObjectCount 2\n"
                         "$3.RemoveLayer \"0\"\n"
                         "$3.RemoveLayer \"CUR\"\n"
                         "$3.RemoveLayer \"USED\"\n"
                         "$3.RemoveLayer \"FREE\"\n"
                         "$1.SaveAs \"%1\" 8\n")
            .arg(program.filePath(QStringLiteral("selected.dxf"))));
  const JxTest::RunResult r = run(QStringLiteral("APITEST\n_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  const QStringList lines = probeLines(r);
  ASSERT_EQ(lines.size(), 19) << r.out.toStdString();
  // Eight numbers make two points and two thirds of a third one, which is refused.
  EXPECT_EQ(lines[11], QStringLiteral("SelectByPolygon 0 0"));
  // Twelve numbers make the four corners from (-1,-1) to (5,5), which enclose the line from (0,0)
  // to (1,1). One object is found, and the selection manager counts the same.
  EXPECT_EQ(lines[12], QStringLiteral("SelectByPolygon 1 1"));
  EXPECT_EQ(lines[13], QStringLiteral("GetSelectedObjectCount 1 1"));
  // In the order of the calls: "0", the current CUR, USED with the line on it, and FREE. Only the
  // last is removed.
  EXPECT_EQ(lines.mid(14), (QStringList{QStringLiteral("RemoveLayer 0 0"), QStringLiteral("RemoveLayer 0 0"),
                                        QStringLiteral("RemoveLayer 0 0"), QStringLiteral("RemoveLayer 1 1"),
                                        QStringLiteral("SaveAs 1 0")}))
    << r.out.toStdString();
}

// A block placed through the probe: the first placement reads the drawing
// Bolt.dxf (written by ezdxf) as the block "Bolt", the second finds it by
// its name; zero is refused once as a scale, the uniform scale then takes
// 2. Selections follow: a pick that misses says so and asks again, a
// keyword ends a selection; a point asked for with keywords comes back as
// a new math point. The saved drawing holds the block and no reference of
// it.
TEST_F(ApiRun, TheProbePlacesBlocksAndSelects)
{
  const QString made = python(QStringLiteral("import ezdxf\n"
                                             "doc = ezdxf.new('R2010')\n"
                                             "doc.modelspace().add_circle((0, 0), 1)\n"
                                             "doc.modelspace().add_line((-1, 0), (1, 0))\n"
                                             "doc.saveas('Bolt.dxf')\n"
                                             "print('made')\n"));
  ASSERT_EQ(made, QStringLiteral("made"));
  write(QStringLiteral("probe.xml"), configuration(addin("ApiTestProbe")));
  // Nothing here makes a folder "nowhere", yet the first placement succeeds: the file name leads
  // to the Bolt.dxf that ezdxf saved. The two HasBlockDefinition calls around it show the block's
  // definition arriving with that call.
  callsOf(QStringLiteral("$1 = app.GetCommandMessage\n"
                         "$2 = app.GetActiveDocument\n"
                         "$2.HasBlockDefinition \"Bolt\"\n"
                         "$1.PromptForBlockInsertion \"nowhere/Bolt.dxf\" 0 1 1 1 0 0\n"
                         "$2.HasBlockDefinition \"Bolt\"\n"
                         "$1.PromptForBlockInsertion \"Bolt\" 1 1 1 1 0 0\n"
                         "$3 = $2.GetModel\n"
                         "$4 = $3.GetSketchManager\n"
                         "$4.InsertLine 0 0 0 1 1 0\n"
                         "$1.PromptForSelection 1 \"Pick the line\" \"Nothing there\"\n"
                         "$5 = $2.GetSelectionManager\n"
                         "$5.GetSelectedObjectCount 2\n"
                         "$1.PromptForSelectionOrKeyword 0 \"Select\" \"\" [\"Later\"] [\"Later\"] 0\n"
                         "$6 = app.GetMathUtility\n"
                         "$7 = $6.CreatePoint 1 2 3\n"
                         "$8 = $6.CreateXYPlane\n"
                         "$1.PromptForPointOrKeyword \"Where\" \"\" [\"Later\"] [\"Later\"] 0 1 $7 $7 \"\" null $8\n"
                         "$2.SaveAs \"%1\" 8\n")
            .arg(program.filePath(QStringLiteral("placed.dxf"))));
  // Who takes which line: 5,5 goes to the first placement; 0,0 then 0, S and 2 to the second,
  // where S chooses the uniform scale; 9,9 misses and 0.5,0.5 hits the line from (0,0) to (1,1);
  // Later ends the second selection; 4,5,6 answers the last prompt.
  const JxTest::RunResult r = run(QStringLiteral("APITEST\n5,5\n0,0\n0\nS\n2\n9,9\n0.5,0.5\nLater\n4,5,6\n_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  const QStringList lines = probeLines(r);
  ASSERT_EQ(lines.size(), 18) << r.out.toStdString();
  EXPECT_EQ(lines[2], QStringLiteral("HasBlockDefinition 1 0"));
  // Position 5 5 0, scales 1 1 1 and rotation 0, the values passed in: this placement asks for the
  // point alone.
  EXPECT_EQ(lines[3], QStringLiteral("PromptForBlockInsertion 1 5 5 0 1 1 1 0 1"));
  EXPECT_EQ(lines[4], QStringLiteral("HasBlockDefinition 1 1"));
  // The typed 2 has become all three scales. The refused 0 left no trace in the result, only its
  // message, counted below.
  EXPECT_EQ(lines[5], QStringLiteral("PromptForBlockInsertion 1 0 0 0 2 2 2 0 1"));
  EXPECT_EQ(r.out.count(QStringLiteral("Value must be nonzero.")), 1) << r.out.toStdString();
  EXPECT_EQ(lines[9], QStringLiteral("PromptForSelection 1 1"));
  EXPECT_EQ(r.out.count(QStringLiteral("Nothing there")), 1) << r.out.toStdString();
  EXPECT_EQ(lines[11], QStringLiteral("GetSelectedObjectCount 1 1"));
  EXPECT_EQ(lines[12], QStringLiteral("PromptForSelectionOrKeyword 1 \"Later\" 2"));
  EXPECT_EQ(lines[16], QStringLiteral("PromptForPointOrKeyword 1 \"\" @76 1"));
  EXPECT_EQ(lines[17], QStringLiteral("SaveAs 1 0"));
  EXPECT_FALSE(r.out.contains(QStringLiteral("Unrecognized command"))) << "every typed answer reached its prompt";
  // The prompts hand back position, scales and rotation but insert nothing themselves, so the
  // definition is there with no INSERT using it.
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('placed.dxf')\n"
                                  "print('Bolt' in doc.blocks, len(doc.modelspace().query('INSERT')))\n")),
            QStringLiteral("True 0"));
}


// A script that ends while selections wait: each prompt is cancelled with
// a message instead of waiting for ever (the calls then end the program).
TEST_F(ApiRun, PromptsLeftWithoutInputAreCancelled)
{
  write(QStringLiteral("probe.xml"), configuration(addin("ApiTestProbe")));
  // The script has no lines after APITEST, so the calls themselves must end the program, with
  // ExitApplication in place of the usual _EXIT.
  callsOf(QStringLiteral("$1 = app.GetCommandMessage\n"
                         "$1.PromptForSelection 0 \"Select\" \"Nothing there\"\n"
                         "$1.PromptForSelection 1 \"Pick\" \"Nothing there\"\n"
                         "$1.GetLastError\n"
                         "app.ExitApplication\n"));
  const JxTest::RunResult r = run(QStringLiteral("APITEST\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  const QStringList lines = probeLines(r);
  ASSERT_EQ(lines.size(), 5) << r.out.toStdString();
  // A cancelled prompt still answers with status 1 and a selected count of 0.
  EXPECT_EQ(lines[1], QStringLiteral("PromptForSelection 1 0"));
  EXPECT_EQ(lines[2], QStringLiteral("PromptForSelection 1 0"));
  EXPECT_TRUE(r.out.contains(QStringLiteral("The script ended while a command waited for input")))
    << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("Nothing there"))) << "a cancel is no failed selection";
}

// Enter alone at a value-or-keyword prompt that offers no default (prompt
// flag 1024) is no answer: the result type is None (4) with no keyword, for
// every kind of value, also where no keyword is offered at all.
TEST_F(ApiRun, EnterAloneWithoutADefaultIsNoAnswerAtEveryValueOrKeywordPrompt)
{
  write(QStringLiteral("probe.xml"), configuration(addin("ApiTestProbe")));
  struct Case {
    const char* call;
    const char* answer;
  };
  // Most calls also pass a value, such as 7 or "dd". With flag 1024 that value must not come back:
  // the answers hold 0, an empty text or null, and then 4.
  const Case cases[] = {
    {"PromptForIntegerOrKeyword \"I\" \"err\" [\"Alpha\"] [\"Alpha\"] 1024 7 \"\" 5 0",
     "PromptForIntegerOrKeyword 1 \"\" 0 4"},
    {"PromptForIntegerOrKeyword \"I\" \"err\" [] [] 1024 7 \"\" 5 0", "PromptForIntegerOrKeyword 1 \"\" 0 4"},
    {"PromptForDoubleOrKeyword \"D\" \"err\" [\"Alpha\"] [\"Alpha\"] 1024 7 \"\" 5 0",
     "PromptForDoubleOrKeyword 1 \"\" 0 4"},
    {"PromptForDistanceOrKeyword \"Di\" \"err\" [\"Alpha\"] [\"Alpha\"] 1024 7 \"\" 5 0",
     "PromptForDistanceOrKeyword 1 \"\" 0 4"},
    {"PromptForAngleOrKeyword \"A\" \"err\" [\"Alpha\"] [\"Alpha\"] 1024 0.5 \"\" 5 0",
     "PromptForAngleOrKeyword 1 \"\" 0 4"},
    {"PromptForOrientationOrKeyword \"O\" \"err\" [\"Alpha\"] [\"Alpha\"] 1024 0.5 \"\" 5 0",
     "PromptForOrientationOrKeyword 1 \"\" 0 4"},
    {"PromptForStringOrKeyword 0 \"S\" \"err\" [\"Alpha\"] [\"Alpha\"] 1024 \"dd\" \"\" \"\" 0",
     "PromptForStringOrKeyword 1 \"\" \"\" 4"},
    {"PromptForFileNameOrKeyword \"F\" \"err\" [\"Alpha\"] [\"Alpha\"] 1024 \"dd\" \"\" \"\" 0",
     "PromptForFileNameOrKeyword 1 \"\" \"\" 4"},
    {"PromptForPointOrKeyword \"P\" \"err\" [\"Alpha\"] [\"Alpha\"] 1024 0 $2 $2 \"\" $2 $3 0",
     "PromptForPointOrKeyword 1 \"\" null 4"},
  };
  const int n = int(sizeof cases / sizeof cases[0]);
  // This local text hides the fixture's member of the same name; callsOf() below writes it to the
  // file and sets the member to the path. The point $2 and the plane $3 are made first because the
  // last case passes them.
  QString calls = QStringLiteral("$1 = app.GetCommandMessage\n"
                                 "$4 = app.GetMathUtility\n"
                                 "$2 = $4.CreatePoint 1 2 3\n"
                                 "$3 = $4.CreateXYPlane\n");
  // FILEDIA 0 makes file names be asked for at the command line and not in a dialog, so the file
  // name case can be answered by the script.
  QString script = QStringLiteral("FILEDIA\n0\nAPITEST\n");
  for (Case const& c : cases) {
    calls += QStringLiteral("$1.%1\n").arg(QLatin1String(c.call));
    // An empty script line is Enter alone; each case needs exactly one.
    script += QLatin1Char('\n');
  }
  callsOf(calls);
  const JxTest::RunResult r = run(script + QStringLiteral("_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  const QStringList lines = probeLines(r);
  // Four calls prepare the objects before the cases, so the answer of case i is at 4 + i.
  ASSERT_EQ(lines.size(), 4 + n) << r.out.toStdString();
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(lines[4 + i], QString::fromLatin1(cases[i].answer)) << cases[i].call;
}

// An add-in's command that ends the application: the modified drawing is
// saved, and the exit runs once the command is over; the script's line
// already on its way may still run, the rest of the script never does.
TEST_F(ApiRun, EndingTheApplicationFromACommandSavesAndEnds)
{
  write(QStringLiteral("probe.xml"), configuration(addin("ApiTestProbe")));
  // SaveAs gives the drawing its file first and the line is inserted afterwards. The line is
  // therefore a change that only the saving at the exit can bring into ending.dxf.
  callsOf(QStringLiteral("$1 = app.GetActiveDocument\n"
                         "$1.SaveAs \"%1\" 8\n"
                         "$2 = $1.GetModel\n"
                         "$3 = $2.GetSketchManager\n"
                         "$4 = $3.InsertLine 0 0 0 7 7 0\n"
                         "app.ExitApplication\n")
            .arg(program.filePath(QStringLiteral("ending.dxf"))));
  // The text is put together by strcat, so an echo of the script line does not contain
  // STILL-RUNNING; only running it would print that. The harmless (princ 1) before it is the line
  // that may still run.
  const JxTest::RunResult r = run(QStringLiteral("APITEST\n(princ 1)\n(princ (strcat \"STILL\" \"-RUNNING\"))\n_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  const QStringList lines = probeLines(r);
  ASSERT_EQ(lines.size(), 6) << r.out.toStdString();
  EXPECT_EQ(lines[5], QStringLiteral("ExitApplication 1"));
  EXPECT_FALSE(r.out.contains(QStringLiteral("STILL-RUNNING"))) << r.out.toStdString();
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('ending.dxf')\n"
                                  "print([tuple(e.dxf.end) for e in doc.modelspace().query('LINE')])\n")),
            QStringLiteral("[(7.0, 7.0, 0.0)]"));
}

// The application's math utility and the layer manager's override removals
// through the probe: one utility however often asked, measuring its own
// points; a removal over every sheet of the drawing the run opens is true
// for layers, false for no layers, an item that is no layer or no viewport.
TEST_F(ApiRun, TheProbeReachesTheMathUtilityAndTheOverrideRemovals)
{
  write(QStringLiteral("probe.xml"), configuration(addin("ApiTestProbe")));
  // The two points are made through $1 and $2 in turn, to show that both names reach the same
  // utility. Their distance is the 3-4-5 triangle's long side, 5.
  callsOf(QStringLiteral("$1 = app.GetMathUtility\n"
                         "$2 = app.GetMathUtility\n"
                         "$1.IsSame $2\n"
                         "$3 = $1.CreatePoint 0 0 0\n"
                         "$4 = $2.CreatePoint 3 4 0\n"
                         "$1.Distance $3 $4 null null 0\n"
                         "$5 = app.GetActiveDocument\n"
                         "$6 = $5.GetLayerManager\n"
                         "$7 = $6.CreateLayer \"A\"\n"
                         "$8 = $6.GetLayer \"0\"\n"
                         "$6.RemoveColorOverrides [$7 $8]\n"
                         "$6.RemoveAllOverrides [$7]\n"
                         "$6.RemoveColorOverrides []\n"
                         "$6.RemoveLineWeightOverrides [$7 $1]\n"
                         "$6.RemoveColorOverride [$7] null\n"
                         "$5.SaveAs \"%1\" 8\n")
            .arg(program.filePath(QStringLiteral("kept.dxf"))));
  const JxTest::RunResult r = run(QStringLiteral("APITEST\n_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  const QStringList lines = probeLines(r);
  ASSERT_EQ(lines.size(), 16) << r.out.toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("GetMathUtility 1 @74"));
  EXPECT_EQ(lines[2], QStringLiteral("IsSame 1"));
  EXPECT_EQ(lines[5], QStringLiteral("Distance 1 @76 @76 5"));
  // The fourth removal passes a real layer together with the math utility: one wrong item makes
  // the whole call answer 0. The fifth names its layer but gives null for the viewport.
  EXPECT_EQ(lines.mid(10), (QStringList{QStringLiteral("RemoveColorOverrides 1"), QStringLiteral("RemoveAllOverrides 1"),
                                        QStringLiteral("RemoveColorOverrides 0"),
                                        QStringLiteral("RemoveLineWeightOverrides 0"),
                                        QStringLiteral("RemoveColorOverride 0"), QStringLiteral("SaveAs 1 0")}))
    << r.out.toStdString();
}

// Curves drawn, measured and edited through the interface in one run on a
// drawing ezdxf made with a group G of two lines; the answers come from the
// probe's lines, the geometry from the saved drawing as ezdxf reads it.
TEST_F(ApiRun, TheProbeDrawsMeasuresAndEditsCurves)
{
  // The handles let the calls below fetch the group's two lines from the opened drawing by
  // GetObjectByHandle; they are also what group G must still hold at the end.
  const QStringList handles =
    python(QStringLiteral("import ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n"
                          "a = msp.add_line((0, 0, 0), (1, 0, 0))\nb = msp.add_line((0, 1, 0), (1, 1, 0))\n"
                          "doc.groups.new('G').extend([a, b])\ndoc.saveas('grouped.dxf')\n"
                          "print(a.dxf.handle, b.dxf.handle)\n"))
      .split(QLatin1Char(' '));
  ASSERT_EQ(handles.size(), 2);
  write(QStringLiteral("probe.xml"), configuration(addin("ApiTestProbe")));
  // Good and refused calls are mixed. Refused are radii of 1e-10, 0 and -3, a flat polyline of
  // three numbers (a point and a half), a spline through one point given twice, and an ellipse
  // with half axes 150 and 1. The last line is put on its layer before that layer is locked, so
  // that the edits after it meet a locked line.
  callsOf(QStringLiteral("$1 = app.GetActiveDocument\n"
                         "$2 = $1.GetModel\n"
                         "$3 = $2.GetSketchManager\n"
                         "$4 = $3.InsertLine 0 0 0 3 4 0\n"
                         "$4.GetLength\n"
                         "$4.EvaluateAtDistance 5\n"
                         "$3.InsertCircle 0 0 0 1e-10\n"
                         "$3.InsertCircle 0 0 0 0\n"
                         "$3.InsertCircle 0 0 0 -3\n"
                         "$3.InsertPolyline2D [1 2 3] 0\n"
                         "$3.InsertSpline [0 0 0 0 0 0] 0 0 0 0 0 0 0\n"
                         "$3.InsertEllipseDistanceToOtherAxis 0 0 4 0 3\n"
                         "$3.InsertEllipseDistanceToOtherAxis 0 0 300 0 1\n"
                         "$5 = app.GetMathUtility\n"
                         "$6 = $5.CreatePoint 0 1 0\n"
                         "$7 = $5.CreatePoint 1 0 0\n"
                         "$8 = $5.CreatePoint 0 -1 0\n"
                         "$3.InsertArcBy3Points $6 $7 $8\n"
                         "$3.InsertSpline [0 0 0 1 2 0 3 -1 0 5 1 1] 0 0 0 0 0 0 0\n"
                         "$9 = $3.InsertPolyline2D [0 0 10 0 10 5] 0\n"
                         "$9.SetSegmentAngle 0 3.141592653589793\n"
                         "$9.AddVertexAfter 0 5 0\n"
                         "$10 = $3.InsertPolyline3D [0 0 0 1 0 0 2 1 0 3 0 1 4 0 0] 0\n"
                         "$10.Split 2\n"
                         "$11 = $1.GetObjectByHandle \"%1\"\n"
                         "$12 = $1.GetObjectByHandle \"%2\"\n"
                         "$3.CopyEntities 10 0 0 [] [$11 $12]\n"
                         "$13 = $1.GetLayerManager\n"
                         "$14 = $13.CreateLayer \"LOCKED\"\n"
                         "$15 = $3.InsertLine 0 0 0 1 1 0\n"
                         "$15.put_Layer \"LOCKED\"\n"
                         "$14.put_Locked 1\n"
                         "$15.SetFirstPoint 2 2 2\n"
                         "$3.MoveEntities 5 5 0 [$15]\n"
                         "$1.SaveAs \"%3\" 8\n")
            .arg(handles[0], handles[1], program.filePath(QStringLiteral("drawn.dxf"))));
  const JxTest::RunResult r = run(QStringLiteral("APITEST\n_EXIT\n"), program.filePath(QStringLiteral("grouped.dxf")));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  const QStringList lines = probeLines(r);
  ASSERT_EQ(lines.size(), 35) << r.out.toStdString();
  // Pairs of call index and full answer. Calls that only fetch or prepare objects are left out; a
  // failure there would show in a later answer. The line to (3,4,0) has length 5, and at distance
  // 5 the curve is at its end with the direction (0.6, 0.8, 0). Moving the locked line answers 1
  // although the line stays where it is, as the saved drawing shows; SetFirstPoint on it answers
  // 0.
  const std::pair<int, const char*> expected[] = {
    {3, "InsertLine 1 @21"},
    {4, "GetLength 1 5"},
    {5, "EvaluateAtDistance 1 3 4 0 5 [0.6 0.8 0] [0 0 0]"},
    {6, "InsertCircle 0 null"},
    {7, "InsertCircle 0 null"},
    {8, "InsertCircle 0 null"},
    {9, "InsertPolyline2D 0 null"},
    {10, "InsertSpline 0 null"},
    {11, "InsertEllipseDistanceToOtherAxis 1 @26"},
    {12, "InsertEllipseDistanceToOtherAxis 0 null"},
    {17, "InsertArcBy3Points 1 @23"},
    {18, "InsertSpline 1 @66"},
    {19, "InsertPolyline2D 1 @27"},
    {20, "SetSegmentAngle 1 1"},
    {21, "AddVertexAfter 1 1"},
    {22, "InsertPolyline3D 1 @65"},
    {23, "Split 1 @65 1"},
    {24, "GetObjectByHandle 1 21 @21"},
    {25, "GetObjectByHandle 1 21 @21"},
    {26, "CopyEntities 1"},
    {31, "put_Locked 1"},
    {32, "SetFirstPoint 0"},
    {33, "MoveEntities 1"},
    {34, "SaveAs 1 0"}};
  for (auto const& e : expected)
    EXPECT_EQ(lines[e.first].toStdString(), e.second) << e.first;

  // The saved drawing, read strictly and audited by ezdxf.
  const QString found = python(QStringLiteral(
    "import ezdxf, math, subprocess, sys\n"
    "doc = ezdxf.readfile('drawn.dxf')\n"
    "auditor = doc.audit()\n"
    "cli = subprocess.run([sys.executable, '-m', 'ezdxf', 'audit', 'drawn.dxf'], capture_output=True, text=True)\n"
    "print('audit', len(auditor.errors), cli.returncode, 'No errors found.' in cli.stdout)\n"
    "msp = doc.modelspace()\n"
    "print('kinds', *(len(msp.query(k)) for k in ('LINE', 'CIRCLE', 'ELLIPSE', 'ARC', 'SPLINE', 'LWPOLYLINE', 'POLYLINE')))\n"
    "r = lambda v: tuple(round(c, 9) + 0.0 for c in v)\n"
    "e = msp.query('ELLIPSE')[0]\n"
    "print('ellipse', r(e.dxf.center), r(e.dxf.major_axis), round(e.dxf.ratio, 12))\n"
    "a = msp.query('ARC')[0]\n"
    "print('arc', r(a.dxf.center), round(a.dxf.radius, 9), round(a.dxf.start_angle, 9), round(a.dxf.end_angle, 9))\n"
    "s = msp.query('SPLINE')[0].construction_tool()\n"
    "def gap(p):\n"
    "    t0, t1 = s.knots()[0], s.knots()[-1]\n"
    "    n = 4000\n"
    "    d = lambda t: s.point(t).distance(p)\n"
    "    k = min(range(n + 1), key=lambda i: d(t0 + (t1 - t0) * i / n))\n"
    "    lo, hi = t0 + (t1 - t0) * max(k - 1, 0) / n, t0 + (t1 - t0) * min(k + 1, n) / n\n"
    "    for _ in range(200):\n"
    "        m1, m2 = lo + (hi - lo) / 3, hi - (hi - lo) / 3\n"
    "        lo, hi = (lo, m2) if d(m1) < d(m2) else (m1, hi)\n"
    "    return d((lo + hi) / 2)\n"
    "fit = [(0, 0, 0), (1, 2, 0), (3, -1, 0), (5, 1, 1)]\n"
    "print('spline', max(gap(ezdxf.math.Vec3(p)) for p in fit) < 1e-9)\n"
    "p = msp.query('LWPOLYLINE')[0]\n"
    "print('lwpolyline', [(round(x, 9) + 0.0, round(y, 9) + 0.0, round(b, 12) + 0.0) for x, y, b in p.get_points('xyb')])\n"
    "print('polylines', sorted([r(v.dxf.location) for v in q.vertices] for q in msp.query('POLYLINE')))\n"
    "groups = {name: [x.dxf.handle for x in g] for name, g in doc.groups}\n"
    "print('G', sorted(groups.get('G')))\n"
    "anon = [h for name, h in groups.items() if name.startswith('*A')]\n"
    "print('copies', [sorted(r(doc.entitydb[x].dxf.start) for x in h) for h in anon])\n"
    "print('locked', [(r(l.dxf.start), r(l.dxf.end)) for l in msp.query('LINE[layer==\"LOCKED\"]')])\n"));
  const QStringList report = found.split(QLatin1Char('\n'));
  // One entry for each print of the Python code, in its order. The ellipse's half axes are 2 and
  // 3, so the longer one becomes the major axis and the ratio is 2/3. The arc through (0,1),
  // (1,0), (0,-1) is stored counter-clockwise, from 270 to 90 degrees. A half circle has bulge
  // tan(pi/4) = 1, which stays at the first vertex when (5,0) is added after it. Both halves of
  // the split polyline hold the vertex (2,1,0).
  const QStringList wanted{
    QStringLiteral("audit 0 0 True"),
    // Lines: the group's two, their copies, the measured one and the locked
    // one; the refused circles, polyline and spline drew nothing.
    QStringLiteral("kinds 6 0 1 1 1 1 2"),
    QStringLiteral("ellipse (2.0, 0.0, 0.0) (0.0, -3.0, 0.0) 0.666666666667"),
    QStringLiteral("arc (0.0, 0.0, 0.0) 1.0 270.0 90.0"),
    QStringLiteral("spline True"),
    QStringLiteral("lwpolyline [(0.0, 0.0, 1.0), (5.0, 0.0, 0.0), (10.0, 0.0, 0.0), (10.0, 5.0, 0.0)]"),
    QStringLiteral("polylines [[(0.0, 0.0, 0.0), (1.0, 0.0, 0.0), (2.0, 1.0, 0.0)], "
                   "[(2.0, 1.0, 0.0), (3.0, 0.0, 1.0), (4.0, 0.0, 0.0)]]"),
    QStringLiteral("G ['%1', '%2']").arg(std::min(handles[0], handles[1]), std::max(handles[0], handles[1])),
    QStringLiteral("copies [[(10.0, 0.0, 0.0), (10.0, 1.0, 0.0)]]"),
    QStringLiteral("locked [((0.0, 0.0, 0.0), (1.0, 1.0, 0.0))]")};
  // The sizes must agree before the loop, which reads both lists by one index; a Python error that
  // cuts the report short stops here with the text it printed.
  ASSERT_EQ(report.size(), wanted.size()) << found.toStdString();
  for (int i = 0; i < wanted.size(); ++i)
    EXPECT_EQ(report[i].toStdString(), wanted[i].toStdString());
}

} // namespace
