// An add-in's C functions typed as LISP into the real program run headless:
// a drawing opened in place of the active one while the function runs,
// forged entity names, a cancelled evaluation, unloads, the use counts of
// selection sets, ssget of point chains and given prompts, removals that leave nothing to undo, a layer given a
// linetype the drawing lacks, a toolbar unloaded before the program ends,
// the helpers the program exports to add-ins, the zoom to the extents,
// the file dialog's answer, command names translated and the reactors an
// add-in leaves registered when it is unloaded.
#include "JxCheckedRun.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class HostAddInRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(program.valid()); }

  // The drawing: a layer NEWL, a line and two circles in model space.
  void makeDrawing(const QString& name = QStringLiteral("plan.dxf"))
  {
    JxTest::CheckedPython(program, QStringLiteral("import ezdxf\ndoc = ezdxf.new('R2010')\n"
                                                  "doc.layers.add('NEWL')\nmsp = doc.modelspace()\n"
                                                  "msp.add_line((0, 0), (1, 1))\nmsp.add_circle((5, 5), 2)\n"
                                                  "msp.add_circle((9, 9), 1)\ndoc.saveas('%1')\n")
                                    .arg(name));
  }

  // Loads the add-in, types the lines and ends the program.
  JxTest::RunResult run(const QStringList& lines)
  {
    makeDrawing();
    QString script = QStringLiteral("(xload \"%1\")\n").arg(QStringLiteral(TS_BIN_DIR "/JxHostTestApp.so"));
    for (const QString& l : lines)
      script += l + QLatin1Char('\n');
    script += QStringLiteral("_EXIT\n");
    QFile f(program.filePath(QStringLiteral("run.scr")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    f.close();
    return program.startApplication(startArgs + QStringList{QStringLiteral("-b"), QStringLiteral("run.scr"),
                                                            QStringLiteral("plan.dxf")})
      .finish(60000);
  }
  // What the program is started with before its script.
  QStringList startArgs;

  // The line printed after the line echoed, blank lines left out.
  static QString after(const QString& out, const QString& line)
  {
    QStringList kept;
    for (const QString& l : out.split(QLatin1Char('\n')))
      if (!l.trimmed().isEmpty())
        kept << l;
    const int i = kept.indexOf(line);
    return i >= 0 && i + 1 < kept.size() ? kept[i + 1] : QStringLiteral("<nothing after %1>").arg(line);
  }

  struct Case {
    QString line, shown;
  };
  void check(const std::vector<Case>& cases, const QStringList& extra = QStringList())
  {
    QStringList lines;
    for (const Case& c : cases)
      lines << c.line;
    lines << extra;
    const JxTest::RunResult r = run(lines);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    for (const Case& c : cases)
      if (!c.shown.isNull())
        EXPECT_EQ(after(r.out, c.line).toStdString(), c.shown.toStdString()) << c.line.toStdString() << "\n"
                                                                            << r.out.toStdString();
  }

  // Runs each call printed between angle brackets and expects the texts
  // printed, in order (the echoes of the typed lines left out); answers
  // the run for further checks.
  struct Printed {
    const char* call;
    QString shown;
  };
  JxTest::RunResult expectPrinted(const std::vector<Printed>& rows)
  {
    QStringList lines;
    for (const Printed& row : rows)
      lines << QStringLiteral("(progn (princ (strcat \"<\" %1 \">\")) (princ))").arg(QLatin1String(row.call));
    const JxTest::RunResult r = run(lines);
    EXPECT_TRUE(r.ended()) << r.describe();
    QStringList answers;
    for (const QString& piece : r.out.split(QLatin1Char('<')).mid(1))
      if (!piece.startsWith(QLatin1Char('"')))
        answers << piece.left(piece.indexOf(QLatin1Char('>')));
    QStringList expected;
    for (const Printed& row : rows)
      expected << row.shown;
    EXPECT_EQ(answers, expected) << r.describe();
    return r;
  }

  JxTest::ProgramRun program;
};

} // namespace

// The function that puts another drawing in place of the active one runs
// on, and the add-in stays loaded with the same LISP engine.
TEST_F(HostAddInRun, AFunctionOpeningADrawingInPlaceGoesOnAndTheAddInStays)
{
  makeDrawing(QStringLiteral("other.dxf"));
  const QString other = program.filePath(QStringLiteral("other.dxf"));
  check({{QStringLiteral("(setq kept 7)"), QStringLiteral("7")},
         {QStringLiteral("(hostropen \"%1\")").arg(other), QStringLiteral("(5100 \"%1\")").arg(other)},
         {QStringLiteral("(hosttwice 21)"), QStringLiteral("42")},
         {QStringLiteral("!kept"), QStringLiteral("7")},
         {QStringLiteral("(sslength (ssget \"X\"))"), QStringLiteral("3")}});
}

// An entity name no drawing handed out reaches nothing: entget answers
// nothing, entgetx nothing with ERRNO 2.
TEST_F(HostAddInRun, AForgedEntityNameAnswersNothing)
{
  check({{QStringLiteral("(hostforgedname)"), QStringLiteral("(1 1 2)")},
         {QStringLiteral("(hosttwice 2)"), QStringLiteral("4")}});
}

TEST_F(HostAddInRun, ACancelledEvaluationAndAnUnloadOfAModuleNeverLoadedAreErrors)
{
  check({{QStringLiteral("(hostinvokecancel)"), QString()},
         {QStringLiteral("^C"), QString()},
         {QStringLiteral("(hostdrxunload \"/nonexistent/none.tx\")"), QStringLiteral("-5001")},
         {QStringLiteral("(hostdrxunload \"%1\")").arg(program.filePath(QStringLiteral("never.tx"))),
          QStringLiteral("-5001")}});
  // The cancel's answer follows the prompt and the engine's message.
  const JxTest::RunResult r = run({QStringLiteral("(hostinvokecancel)"), QStringLiteral("^C")});
  EXPECT_TRUE(r.out.contains(QStringLiteral("(-5002 1)"))) << r.out.toStdString();
}

// A set enters with count 0; a free destroys a set whose count is 1 or
// less and lowers a higher one.
TEST_F(HostAddInRun, SelectionSetsGoAtTheFreeTheirUseCountGives)
{
  check({{QStringLiteral("(hostssfrees 0)"), QStringLiteral("1")},
         {QStringLiteral("(hostssfrees 1)"), QStringLiteral("1")},
         {QStringLiteral("(hostssfrees 2)"), QStringLiteral("2")},
         {QStringLiteral("(hostssfrees 3)"), QStringLiteral("3")}});
}

// ssget of a polygon reads its vertices from 3D point items alone: a chain
// whose fourth vertex is a 2D item is the triangle of the first three,
// which holds only the circle at (9,9), in the wide and the narrow form.
// Prompts given with ":$" in the narrow form are shown, and with a polygon
// method the polygon is asked for, not read from the prompts.
TEST_F(HostAddInRun, PolygonChainsStopAtTheFirstItemNoPointAndGivenPromptsAreNoChain)
{
  const JxTest::RunResult r = run({QStringLiteral("(hostssgetchain)"),
                                   QStringLiteral("(princ (list \"PROMPTS\" (hostssgetprompts \"_:$\")))"),
                                   QStringLiteral("9,8"), QString(),
                                   QStringLiteral("(princ (list \"POLYGON\" (hostssgetprompts \":$CP\")))"),
                                   QStringLiteral("-1,-2"), QStringLiteral("20,-2"), QStringLiteral("20,30"),
                                   QStringLiteral("-1,30"), QString()});
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(after(r.out, QStringLiteral("(hostssgetchain)")).toStdString(), "(1 1)") << r.describe();
  EXPECT_EQ(after(r.out, QStringLiteral("(princ (list \"PROMPTS\" (hostssgetprompts \"_:$\")))")).toStdString(),
            "Pick some: 9,8")
    << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("(PROMPTS 1)"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("(POLYGON 3)"))) << r.describe();
}

// Erasing a set's members, the whole model space or only the history
// leaves no undo step that brings anything back.
TEST_F(HostAddInRun, RemovalsDiscardTheUndoHistory)
{
  check({{QStringLiteral("(hostremove)"), QStringLiteral("5100")},
         {QStringLiteral("(command \"_UNDO\" 1)"), QString()},
         {QStringLiteral("(setq left (sslength (ssget \"X\")))"), QStringLiteral("1")},
         {QStringLiteral("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 2.0 2.0 0.0)))"), QString()},
         {QStringLiteral("(hostremdelall)"), QStringLiteral("5100")},
         {QStringLiteral("(command \"_UNDO\" 1)"), QString()},
         {QStringLiteral("(setq kept (sslength (ssget \"X\")))"), QStringLiteral("2")},
         {QStringLiteral("(hostremoveall)"), QStringLiteral("5100")},
         {QStringLiteral("(command \"_UNDO\" 1)"), QString()},
         {QStringLiteral("(ssget \"X\")"), QStringLiteral("nil")}});
}

TEST_F(HostAddInRun, ALayerGivenALinetypeTheDrawingLacksIsRefusedAndKeepsItsOwn)
{
  check({{QStringLiteral("(hosttblmod \"NOSUCHLTYPE\")"), QStringLiteral("-5001")},
         {QStringLiteral("(strcase (cdr (assoc 6 (tblsearch \"LAYER\" \"NEWL\"))))"), QStringLiteral("\"CONTINUOUS\"")},
         {QStringLiteral("(hosttblmod \"Continuous\")"), QStringLiteral("5100")}});
}

// The program ends cleanly after an add-in unloaded the Macro toolbar.
TEST_F(HostAddInRun, AToolbarUnloadedByAnAddInLeavesTheProgramEndingCleanly)
{
  check({{QStringLiteral("(hostpalunload \"Macro\")"), QStringLiteral("5100")},
         {QStringLiteral("(progn (hostpalunload \"Macro\"))"), QStringLiteral("-5001")}});
}

// G_ERROR, krti_addrefW, krti_releaseW, oddbEntGetEx,
// oddbEntGetExWithDefaults, oddbEntModEx, MergeXData, IsLegacyClass and
// HasSubclassMarkers bind when the add-in loads.
TEST_F(HostAddInRun, TheEntityDataHelpersAreReachableByAnAddIn)
{
  check({{QStringLiteral("(hostexports)"), QStringLiteral("(1 1 1 1 1 1 1 1 1)")}});
}

// An add-in written to the kernel library's names builds, links and gets
// their answers in the program: makeUpper upper-cases its text in place,
// GetAllocatedMemory of the process is the memory MEMORYSIZE reports (read
// a moment apart), the drawing's variable dictionary gives the
// HPTRANSPARENCY set there (nothing before), and language 2 is English.
TEST_F(HostAddInRun, TheKernelLibrarysNamesAnswerAnAddInAsTheProgramDoes)
{
  check({{QStringLiteral("(nth 2 (hostkernelnames \"x\"))"), QStringLiteral("nil")},
         {QStringLiteral("(setvar \"HPTRANSPARENCY\" \"40\")"), QString()},
         {QStringLiteral("(setq k (hostkernelnames \"plan-b 7x\") m (getvar \"MEMORYSIZE\"))"), QString()},
         {QStringLiteral("(list (nth 0 k) (nth 2 k) (nth 3 k))"), QStringLiteral("(\"PLAN-B 7X\" \"40\" \"English\")")},
         {QStringLiteral("(and (> m 0) (> (nth 1 k) 0) (< (abs (- (nth 1 k) m)) 67108864))"), QStringLiteral("T")}});
}

// An outside library reaches the view command tests of undo grouping and
// registers the vertex classes in the kit's place, by their names alone.
TEST_F(HostAddInRun, TheVertexClassesAndViewCommandTestsAreReachableByAnAddIn)
{
  check({{QStringLiteral("(hostvertexclasses)"), QStringLiteral("(1 1 0 1 1 1 1)")}});
}

// The program's gate objects are bound by an add-in by their names, and
// each is the gate its library uses.
TEST_F(HostAddInRun, TheGateObjectsAreReachableByAnAddIn)
{
  check({{QStringLiteral("(hostgates)"), QStringLiteral("(1 1 1 1)")}});
}

// A kit command's prompts and messages are written as it gives them: one
// without a line feed of its own goes on the current line.
TEST_F(HostAddInRun, AKitCommandsTextsKeepTheLineFeedsItGives)
{
  const JxTest::RunResult r = run({QStringLiteral("HOSTKITASK"), QStringLiteral("7"), QStringLiteral("pen")});
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("\n[count<2>: 7\n[counted 7][of ten][name: pen\n[named pen]")))
    << r.out.toStdString();
}

// From a command, the wide name translation gives a global name's local
// name and a local name's global one; the narrow one the global name
// either way. LISP's getcname answers as a name is typed: a local name
// gives the global one with its underscore.
TEST_F(HostAddInRun, CommandNamesTranslateBetweenGlobalAndLocal)
{
  const struct {
    const char* name;
    const char* shown;
  } rows[] = {
    {"HOSTCNAMES", "[cname HOSTCNAMES W 5100 HOSTNAMEN A 5100 HOSTCNAMES]"},
    {"_HOSTCNAMES", "[cname _HOSTCNAMES W 5100 HOSTNAMEN A 5100 HOSTCNAMES]"},
    {"HOSTNAMEN", "[cname HOSTNAMEN W 5100 HOSTCNAMES A 5100 HOSTCNAMES]"},
    {"LINE", "[cname LINE W 5100 LINE A 5100 LINE]"},
    {"_LINE", "[cname _LINE W 5100 LINE A 5100 LINE]"},
    {"W3NOCOMMAND", "[cname W3NOCOMMAND W -5001 <null> A -5001 <null>]"},
  };
  const std::vector<Case> lisp = {
    {QStringLiteral("(getcname \"HOSTNAMEN\")"), QStringLiteral("\"_HOSTCNAMES\"")},
    {QStringLiteral("(getcname \"HOSTCNAMES\")"), QStringLiteral("\"HOSTNAMEN\"")},
    {QStringLiteral("(getcname \"_hostcnames\")"), QStringLiteral("\"HOSTNAMEN\"")},
    {QStringLiteral("(getcname \"LINE\")"), QStringLiteral("\"_LINE\"")},
    {QStringLiteral("(getcname \"W3NOCOMMAND\")"), QStringLiteral("nil")},
  };
  QStringList lines;
  for (const auto& row : rows)
    lines << QStringLiteral("HOSTCNAMES") << QLatin1String(row.name);
  for (const Case& c : lisp)
    lines << c.line;
  const JxTest::RunResult r = run(lines);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(r.exitCode, 0) << r.describe();
  for (const auto& row : rows)
    EXPECT_TRUE(r.out.contains(QLatin1String(row.shown))) << row.shown << "\n" << r.out.toStdString();
  for (const Case& c : lisp)
    EXPECT_EQ(after(r.out, c.line).toStdString(), c.shown.toStdString()) << c.line.toStdString();
}

// An add-in unloaded with its reactors still registered (document manager,
// editor, command stack, its drawing) and its file dialog answer still set:
// they go with it and are told on standard error, so that a new drawing, a
// command and the file dialog afterwards call none of them, and the
// program ends cleanly.
TEST_F(HostAddInRun, ReactorsAnAddInLeftRegisteredGoWhenItIsUnloaded)
{
  const JxTest::RunResult r =
    run({QStringLiteral("(hostwatch)"), QStringLiteral("LINE 0,0 1,1 "), QStringLiteral("_QSAVE"),
         QStringLiteral("(xunload \"%1\")").arg(QStringLiteral(TS_BIN_DIR "/JxHostTestApp.so")), QStringLiteral("_NEW"),
         QStringLiteral("_REGEN"), QStringLiteral("(getfiled \"Pick\" \"\" \"dwg\" 0)"),
         QStringLiteral("(princ \"\\n<after>\")")});
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(r.signal, 0) << r.describe();
  EXPECT_EQ(r.exitCode, 0) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("<after>"))) << r.describe();
  // Heard while loaded...
  EXPECT_TRUE(r.err.contains(QStringLiteral("[watched editor command]"))) << r.describe();
  EXPECT_TRUE(r.err.contains(QStringLiteral("[watched stack command]"))) << r.describe();
  EXPECT_TRUE(r.err.contains(QStringLiteral("[watched drawing appended]"))) << r.describe();
  // ...and nothing after: the only new drawing and file dialog came later.
  EXPECT_FALSE(r.err.contains(QStringLiteral("[watched document"))) << r.describe();
  EXPECT_FALSE(r.err.contains(QStringLiteral("[watched file dialog]"))) << r.describe();
  for (const char* kind : {"reactor of the document manager", "reactor of the editor", "reactor of the command stack",
                           "reactor of a drawing", "file dialog answer"})
    EXPECT_TRUE(r.err.contains(QStringLiteral("A %1 of ").arg(QLatin1String(kind)))) << kind << "\n" << r.describe();
}

// graphscr answers -5001, a missing file has size 0, and a support path
// given again in another case is refused.
TEST_F(HostAddInRun, ScreenFilesAndSupportPathsAnswerAsDocumented)
{
  check({{QStringLiteral("(hostscreenfiles \"%1/sub\")").arg(program.path()),
          QStringLiteral("(-5001 5100 0 5100 -5001)")}});
}


// Points an add-in gives a command under group codes are taken as points,
// from the variadic call and from a ready chain, whose items keep their code.
TEST_F(HostAddInRun, PointsGivenUnderGroupCodesDrawTheLine)
{
  check({{QStringLiteral("(setq codes (hostgrouppoints))"), QString()},
         {QStringLiteral("(progn codes)"), QStringLiteral("(5100 5100 10)")},
         {QStringLiteral("(sslength (ssget \"X\" '((0 . \"LINE\"))))"), QStringLiteral("3")},
         {QStringLiteral("(mapcar '(lambda (g) (cdr (assoc g (entget (entlast))))) '(10 11))"),
          QStringLiteral("((3.0 4.0 0.0) (4.0 6.0 0.0))")}});
}

// The automation helper's paper-space pick takes the point it is given,
// asks nothing and leaves the points as they were: a hit selects the line,
// a miss answers -5001 with the set empty.
TEST_F(HostAddInRun, ThePaperSpacePickUsesThePointGiven)
{
  check({{QStringLiteral("(setq hit (hostpapersel 0.5 0.5))"), QString()},
         {QStringLiteral("(list (car hit) (cadr hit) (equal (caddr hit) (ssname (ssget \"X\" '((0 . \"LINE\"))) 0)) "
                         "(cadddr hit))"),
          QStringLiteral("(5100 1 T 1)")},
         {QStringLiteral("(hostpapersel 20.0 20.0)"), QStringLiteral("(-5001 0 nil 1)")},
         {QStringLiteral("(hosttwice 2)"), QStringLiteral("4")}});
}

// The program run offscreen gives the ids its platform has for the main
// window and the drawing area.
TEST_F(HostAddInRun, TheWindowHandlesAreGivenOffscreen)
{
  check({{QStringLiteral("(hostgethandle)"), QStringLiteral("(5100 1 1)")}});
}

// In a layout a view record given for viewport 0 is applied and answers
// 5100; one given for viewport 1 is refused and leaves the record.
TEST_F(HostAddInRun, AViewRecordSetInALayoutIsApplied)
{
  check({{QStringLiteral("(setvar \"TILEMODE\" 0)"), QString()},
         {QStringLiteral("(hostsetview \"PSV\" 10.0 0)"), QStringLiteral("5100")},
         {QStringLiteral("(cdr (assoc 40 (tblsearch \"VIEW\" \"PSV\")))"), QStringLiteral("10.0")},
         {QStringLiteral("(hostsetview \"PSV\" 12.0 1)"), QStringLiteral("-5001")},
         {QStringLiteral("(progn (cdr (assoc 40 (tblsearch \"VIEW\" \"PSV\"))))"), QStringLiteral("10.0")}});
}

// The support-file search as the drawing kit asks it, with a support folder
// given at the start and the fonts folder set to an empty one (in a first
// run, kept by the profile), so that the shipped standard font is not
// found. A search for any kind of file takes a folder of the name (never a
// pipe); a font search passes over such a folder. A missing "txt" is
// reported; the standard font's own name is not.
TEST_F(HostAddInRun, TheSupportSearchTakesFoldersOnlyWhereAnyFileWillDoAndReportsMissingFonts)
{
  const QDir sup(program.filePath(QStringLiteral("sup")));
  for (const char* name : {"fold.dat", "fold7.dat", "fold8.dat", "txt.shx"})
    ASSERT_TRUE(QDir().mkpath(sup.filePath(QLatin1String(name))));
  ASSERT_TRUE(QDir().mkpath(program.filePath(QStringLiteral("nofonts"))));
  program.writeFile(QStringLiteral("fonts.scr"), QStringLiteral("(setenv \"CADFONT\" \"%1\")\n_EXIT\n")
                                                   .arg(program.filePath(QStringLiteral("nofonts"))));
  const JxTest::RunResult emptied = program.run({QStringLiteral("-b"), QStringLiteral("fonts.scr")});
  ASSERT_TRUE(emptied.ended()) << emptied.describe();
  ASSERT_EQ(::mkfifo(QFile::encodeName(sup.filePath(QStringLiteral("pipe.dat"))).constData(), 0600), 0);
  startArgs = QStringList{QStringLiteral("-s"), sup.path()};
  // In this order: a font search first, so that no earlier hit is remembered.
  const std::vector<Printed> rows = {
    {"(hostfindfile \"TXT.SHX\" 1 1)", QString()},
    {"(hostfindfile \"txt.shx\" 2 1)", QString()},
    {"(hostfindfile \"txt\" 1 1)", QString()},
    {"(hostfindfile \"txt.shx\" 0 1)", sup.filePath(QStringLiteral("txt.shx"))},
    {"(hostfindfile \"fold.dat\" 0 1)", sup.filePath(QStringLiteral("fold.dat"))},
    {"(hostfindfile \"fold7.dat\" 7 1)", sup.filePath(QStringLiteral("fold7.dat"))},
    {"(hostfindfile \"fold8.dat\" 8 1)", QString()},
    {"(hostfindfile \"pipe.dat\" 0 1)", QString()},
  };
  const JxTest::RunResult r = expectPrinted(rows);
  ASSERT_TRUE(r.ended());
  EXPECT_EQ(r.out.count(QStringLiteral("File not found - txt\n")), 1) << r.describe();
  EXPECT_EQ(r.out.count(QStringLiteral("File not found - TXT.SHX")), 0) << r.describe();
  EXPECT_EQ(r.out.count(QStringLiteral("File not found - txt.shx")), 0) << r.describe();
  EXPECT_EQ(r.out.count(QStringLiteral("File not found - fold8.dat")), 1) << r.describe();
  EXPECT_EQ(r.out.count(QStringLiteral("File not found - pipe.dat")), 1) << r.describe();
}

// The standard fonts ship with the program, compiled into shape fonts in
// its fonts folder: the system lists them among the available shape fonts,
// the drawing kit's text style of the drawing's Standard style (font "txt")
// loads the shipped txt.shx, and the support search finds both.
TEST_F(HostAddInRun, TheStandardFontsShipInTheFontsFolder)
{
  const QString fonts = QDir::cleanPath(QStringLiteral(TS_BIN_DIR "/../Fonts"));
  const std::vector<Printed> rows = {
    {"(vl-princ-to-string (hostfonts 1))", QStringLiteral("(simplex.shx txt.shx)")},
    {"(hoststylefont \"Standard\")", fonts + QStringLiteral("/txt.shx")},
    {"(hostfindfile \"simplex.shx\" 1 1)", fonts + QStringLiteral("/simplex.shx")},
    {"(hostfindfile \"txt\" 1 1)", fonts + QStringLiteral("/txt.shx")},
  };
  const JxTest::RunResult r = expectPrinted(rows);
  ASSERT_TRUE(r.ended());
  EXPECT_EQ(r.out.count(QStringLiteral("File not found")), 0) << r.describe();
}

// The host interface's entity pick answered with an empty line: an error
// when the caller's initget asks for an answer, otherwise nothing picked.
TEST_F(HostAddInRun, AnEmptyAnswerToTheEntityPickIsAnErrorOnlyWhenAnAnswerIsRequired)
{
  const QString pick = QStringLiteral("(progn (princ (strcat \"<\" (itoa (hostentselrc)) \">\")) (princ))");
  const JxTest::RunResult r = run({QStringLiteral("(initget 1)"), pick, QString(), pick, QString()});
  ASSERT_TRUE(r.ended()) << r.describe();
  QStringList answers;
  for (const QString& piece : r.out.split(QLatin1Char('<')).mid(1))
    if (!piece.startsWith(QLatin1Char('"')))
      answers << piece.left(piece.indexOf(QLatin1Char('>')));
  EXPECT_EQ(answers, (QStringList{QStringLiteral("-5001"), QStringLiteral("-5005")})) << r.describe();
}

// A command run by LISP waits through the modal input loop while the
// command's input still holds its point: the point answers at once, the
// command ends and so does the program.
TEST_F(HostAddInRun, TheInputLoopOfAContinuousCommandTakesTheInputItHolds)
{
  const JxTest::RunResult r = run({QStringLiteral("(command \"HOSTLOOP\" '(1.0 2.0))"), QStringLiteral("(hosttwice 4)")});
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(r.out.count(QStringLiteral("[loop 5100 5009 1,2]")), 1) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("\n8"))) << r.describe();
}

// The zoom to the extents, from LISP and as the ZOOM command's option,
// centres the view on the drawing however often it is asked, and takes in
// what was drawn just before (in the same expression, before any redraw).
// The host interface's zoom leaves a margin of 1.02 around the drawing.
TEST_F(HostAddInRun, TheZoomToTheExtentsCentresOnTheDrawingAsItIsNow)
{
  const auto line = [](int top) {
    return QStringLiteral("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 0.0 %1.0 0.0)))").arg(top);
  };
  // Each step prints its number, VIEWSIZE and VIEWCTR on a line of its own
  // (a command's prompts come between).
  const auto view = [](int n) { return QStringLiteral("(list %1 (getvar \"VIEWSIZE\") (getvar \"VIEWCTR\"))").arg(n); };
  const QString zoomCommand = QStringLiteral("(command \"_ZOOM\" \"_E\")");
  // The drawing's circles reach x 10; the lines given make it taller.
  const struct {
    QString line;
    const char* shown;
  } steps[] = {
    {line(1000), nullptr},
    {QStringLiteral("(progn (zoomext) %1)").arg(view(1)), "(1 1020.0 (5.0 500.0 0.0))"},
    {QStringLiteral("(progn (zoomext) %1)").arg(view(2)), "(2 1020.0 (5.0 500.0 0.0))"},
    {QStringLiteral("(progn (zoomext) %1)").arg(view(3)), "(3 1020.0 (5.0 500.0 0.0))"},
    {QStringLiteral("(progn %1 (zoomext) %2)").arg(line(3000), view(4)), "(4 3060.0 (5.0 1500.0 0.0))"},
    {QStringLiteral("(progn %1 %2 %3)").arg(line(6000), zoomCommand, view(5)), "(5 6250.0 (5.0 3000.0 0.0))"},
    {line(9000), nullptr},
    {QStringLiteral("(progn %1 %2)").arg(zoomCommand, view(6)), "(6 9375.0 (5.0 4500.0 0.0))"},
  };
  QStringList lines;
  for (const auto& step : steps)
    lines << step.line;
  const JxTest::RunResult r = run(lines);
  ASSERT_TRUE(r.ended()) << r.describe();
  const QStringList output = r.out.split(QLatin1Char('\n'));
  for (const auto& step : steps)
    if (step.shown)
      EXPECT_TRUE(output.contains(QLatin1String(step.shown))) << step.shown << "\n" << r.describe();
}

// The file dialog of the host interface answered with a path: the suffix
// rule compares with the default name's own suffix (none without a default
// name or when it has none), and with flag 8 the path searched for goes
// into the storage the caller's result buffer holds, cut to 515 characters;
// a buffer without storage, and the narrow form, get storage of their own.
TEST_F(HostAddInRun, TheFileDialogsPathKeepsItsSuffixRuleAndFillsTheCallersStorage)
{
  const QString folder = program.filePath(QStringLiteral("ff"));
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
  QFile found(folder + QStringLiteral("/sub/chosen.dwg"));
  ASSERT_TRUE(found.open(QIODevice::WriteOnly));
  found.close();
  QString longPath = folder;
  for (int i = 0; i < 60; ++i)
    longPath += QStringLiteral("/abcdefghi");
  const QString chosen = folder + QStringLiteral("/chosen"), inSub = found.fileName();
  const auto call = [&](const QString& path, const QString& defaultName, int flags, const char* storage) {
    return QStringLiteral("(hostgetfiled %1 %2 \"dwg\" %3 \"%4\")")
      .arg(path, defaultName.isNull() ? QStringLiteral("nil") : QLatin1Char('"') + defaultName + QLatin1Char('"'))
      .arg(flags)
      .arg(QLatin1String(storage));
  };
  const auto quoted = [](const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); };
  const auto answer = [](const char* how, const QString& path) {
    return QStringLiteral("\"%1 %2 %3\"").arg(QLatin1String(how)).arg(path.size()).arg(path);
  };
  const QString def = folder + QStringLiteral("/def.dwg");
  check({// No default name, or one without suffix: nothing to append.
         {call(quoted(chosen), QString(), 0, "none"), answer("5100 new", chosen)},
         {call(quoted(chosen), folder + QStringLiteral("/noext"), 0, "none"), answer("5100 new", chosen)},
         // A default name's suffix is appended to a name without one.
         {call(quoted(chosen), def, 0, "none"), answer("5100 new", chosen + QStringLiteral(".dwg"))},
         // Without a default suffix another type is still refused.
         {call(quoted(chosen + QStringLiteral(".txt")), QString(), 0, "none"), answer("-5001 new", QString())},
         // Flag 8: into the caller's storage; without storage, a copy.
         {call(quoted(inSub), def, 8, "own"), answer("5100 own", inSub)},
         {call(quoted(inSub), def, 8, "none"), answer("5100 new", inSub)},
         {call(quoted(inSub), def, 8, "narrow"), answer("5100 new", inSub)},
         {QStringLiteral("(setq long %1)").arg(quoted(longPath)), QString()},
         {call(QStringLiteral("long"), def, 12, "own"), answer("5100 own", longPath.left(515))}});
}
