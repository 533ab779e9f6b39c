// Selections made headless from LISP through the host interface, on a
// drawing ezdxf wrote: ssget by window, crossing window, fence, all with a
// filter, and the pick-first selection a pick with no command running
// filled, which a command then takes (the saved drawing, read by ezdxf,
// shows what it erased), and single selections that end with their one
// step.
#include "JxProgramRun.h"
#include <gtest/gtest.h>

namespace {

class SelectionRun : public ::testing::Test {
protected:
  void SetUp() override
  {
    ASSERT_TRUE(run.valid());
    run.useSanitizedProgram();
    drawing = run.filePath(QStringLiteral("sel.dxf"));
    JxTest::RunResult r;
    run.python(QStringLiteral("import sys, ezdxf\n"
                              "doc = ezdxf.new('R2010')\n"
                              "msp = doc.modelspace()\n"
                              "msp.add_line((0, 0), (10, 0))\n"
                              "msp.add_line((0, 5), (10, 5))\n"
                              "msp.add_line((20, -5), (20, 5))\n"
                              "msp.add_circle((30, 0), 2)\n"
                              "doc.saveas(sys.argv[1])\n"),
               {drawing}, &r);
    ASSERT_TRUE(r.ended()) << r.describe();
  }
  QString entitiesOf(const QString& path)
  {
    JxTest::RunResult r;
    const QString out = run.python(QStringLiteral("import sys, ezdxf\n"
                                                  "doc = ezdxf.readfile(sys.argv[1])\n"
                                                  "def at(e):\n"
                                                  "    p = e.dxf.start if e.dxftype() == 'LINE' else e.dxf.center\n"
                                                  "    return '%s@%g,%g' % (e.dxftype(), p.x, p.y)\n"
                                                  "print(' '.join(sorted(at(e) for e in doc.modelspace())))\n"),
                                   {path}, &r);
    EXPECT_TRUE(r.ended()) << r.describe();
    return out.trimmed();
  }

  JxTest::ProgramRun run;
  QString drawing;
};

struct SSGetCase {
  const char* name;
  const char* expression;   // an ssget call
  const char* printed;      // what (list tag (sslength ...)) prints, or the nil of no set
};

class SSGetFromLisp : public SelectionRun, public ::testing::WithParamInterface<SSGetCase> {};

TEST_P(SSGetFromLisp, GivesTheSetOfItsMode)
{
  const SSGetCase& c = GetParam();
  const QString script = QStringLiteral("(setq s %1)\n(princ (list \"SET\" (if s (sslength s) \"none\")))\n_EXIT\n")
                           .arg(QString::fromLatin1(c.expression));
  const JxTest::RunResult r = run.runScript(drawing, script, 30000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QString::fromLatin1(c.printed))) << r.describe();
}

INSTANTIATE_TEST_SUITE_P(Modes, SSGetFromLisp, ::testing::Values(
  SSGetCase{"WindowHoldsWhatLiesInside", "(ssget \"_W\" '(-1 -1) '(11 6))", "(SET 2)"},
  SSGetCase{"CrossingTakesWhatItMeets", "(ssget \"_C\" '(5 -1) '(6 1))", "(SET 1)"},
  SSGetCase{"FenceTakesWhatItCrosses", "(ssget \"_F\" '((5 -1) (5 6) (25 6)))", "(SET 2)"},
  SSGetCase{"AllLinesByTheFilter", "(ssget \"_X\" '((0 . \"LINE\")))", "(SET 3)"},
  SSGetCase{"AllCirclesByTheFilter", "(ssget \"X\" '((0 . \"CIRCLE\")))", "(SET 1)"},
  SSGetCase{"AFilterOfAlternatives", "(ssget \"_X\" '((-4 . \"<OR\") (0 . \"CIRCLE\") (8 . \"NOSUCH\") (-4 . \"OR>\")))", "(SET 1)"},
  SSGetCase{"AWindowOverNothingGivesNoSet", "(ssget \"_W\" '(100 100) '(110 110))", "(SET none)"},
  SSGetCase{"NoPickFirstSetGivesNoSet", "(ssget \"_I\")", "(SET none)"}),
  [](const ::testing::TestParamInfo<SSGetCase>& info) { return std::string(info.param.name); });

// A single selection (":S") ends with its one step, whatever made it: a
// point, Last, ALL or Previous. Asked again, the prompt would take the next
// line of the script as its answer and the set would not be printed.
struct SingleCase {
  const char* name;
  const char* expression;  // an ssget call
  const char* answer;      // the one step
  const char* printed;
};

class SingleSSGet : public SelectionRun, public ::testing::WithParamInterface<SingleCase> {};

TEST_P(SingleSSGet, EndsWithItsOneStep)
{
  const SingleCase& c = GetParam();
  const QString script =
    QStringLiteral("(setq s %1)\n%2\n(princ (list \"SET\" (if s (sslength s) \"none\")))\n_EXIT\n")
      .arg(QString::fromLatin1(c.expression), QString::fromLatin1(c.answer));
  const JxTest::RunResult r = run.runScript(drawing, script, 30000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QString::fromLatin1(c.printed))) << r.describe();
  EXPECT_EQ(r.out.count(QStringLiteral("Select entities")), 1) << "asked once\n" << r.describe();
}

INSTANTIATE_TEST_SUITE_P(Steps, SingleSSGet, ::testing::Values(
  SingleCase{"APoint", "(ssget \"_:S\")", "5,0", "(SET 1)"},
  SingleCase{"Last", "(ssget \":S\")", "L", "(SET 1)"},
  SingleCase{"AllWithOneEntityAtATime", "(ssget \"_:S:E\")", "ALL", "(SET 4)"},
  SingleCase{"PreviousWithNoneBefore", "(ssget \":S\")", "P", "(SET none)"}),
  [](const ::testing::TestParamInfo<SingleCase>& info) { return std::string(info.param.name); });

// A pick with no command running fills the pick-first set; ssget "_I" sees
// it, and a command that selects takes it without asking, once: the next
// selection asks again.
TEST_F(SelectionRun, ThePickFirstSetIsSeenAndTakenOnce)
{
  const QString script = QStringLiteral("._MAINSELECT\n5,0\n"
                                        "(princ (list \"PICKED\" (sslength (ssget \"_I\"))))\n"
                                        "_DELETE\n"
                                        "(princ (list \"AFTER\" (if (ssget \"_I\") \"kept\" \"empty\")))\n"
                                        "_QSAVE\n_EXIT\n");
  const JxTest::RunResult r = run.runScript(drawing, script, 30000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("(PICKED 1)"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("(AFTER empty)"))) << r.describe();
  EXPECT_EQ(entitiesOf(drawing), QStringLiteral("CIRCLE@30,0 LINE@0,5 LINE@20,-5")) << r.describe();
}

struct AskedCase {
  const char* name;
  const char* script;  // typed on the drawing, before it is saved
  const char* left;    // what the saved drawing holds then
  const char* says[2]; // in the output, or null
};

class AskedSelection : public SelectionRun, public ::testing::WithParamInterface<AskedCase> {};

// A selection asked for while a command runs, answered by the script: the
// saved drawing, read by ezdxf, holds what DELETE did not take.
TEST_P(AskedSelection, TakesWhatTheAnswersSelect)
{
  const AskedCase& c = GetParam();
  const JxTest::RunResult r =
    run.runScript(drawing, QString::fromLatin1(c.script) + QStringLiteral("_QSAVE\n_EXIT\n"), 30000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_EQ(entitiesOf(drawing), QString::fromLatin1(c.left)) << r.describe();
  for (const char* said : c.says)
    if (said)
      EXPECT_TRUE(r.out.contains(QString::fromLatin1(said))) << said << "\n" << r.describe();
}

INSTANTIATE_TEST_SUITE_P(Answers, AskedSelection, ::testing::Values(
  // Without PICKAUTO a pick on nothing opens no window: the next point is a
  // pick of its own, not the window's other corner.
  AskedCase{"APickOnNothingWithoutPickAutoOpensNoWindow", "PICKAUTO\n0\n_DELETE\n200,200\n5,0\n\n",
            "CIRCLE@30,0 LINE@0,5 LINE@20,-5", {nullptr, nullptr}},
  // A single entity is picked on the press: PICKDRAG is 0 while entsel
  // asks, and has its value again after.
  AskedCase{"EntselAsksWithPickDragOff",
            "PICKDRAG\n1\n(setq e (entsel))\n(princ (list \"DURING\" (getvar \"PICKDRAG\")))\n5,0\n"
            "(princ (list \"AFTER\" (getvar \"PICKDRAG\")))\n(command \"_DELETE\" (car e) \"\")\n",
            "CIRCLE@30,0 LINE@0,5 LINE@20,-5", {"(DURING 0)", "(AFTER 1)"}},
  // An answer that is neither a point nor a keyword is refused as the
  // system's remark, and the pick that follows is taken.
  AskedCase{"AnAnswerThatIsNoPointIsAnInvalidSelection", "_DELETE\nxyz\n5,0\n\n",
            "CIRCLE@30,0 LINE@0,5 LINE@20,-5", {"\n*Invalid selection* Specify a point or ", nullptr}},
  // "Cross" names two keywords (Crossing, CRossline); an answer to the
  // choice that takes neither is refused and the selection goes on.
  AskedCase{"AChoiceAmongKeywordsThatTakesNoneAsksAgain", "_DELETE\nCross\nxyz\n5,0\n\n",
            "CIRCLE@30,0 LINE@0,5 LINE@20,-5", {"*Invalid selection* Specify a point or ", nullptr}},
  // A point typed at that choice names no keyword either: it picks nothing
  // (the line under it stays), and the pick after the refusal is taken.
  AskedCase{"APointTypedAtTheChoiceAmongKeywordsPicksNothing", "_DELETE\nCross\n5,0\n5,5\n\n",
            "CIRCLE@30,0 LINE@0,0 LINE@20,-5", {"Crossing or CRossline? ", "*Invalid selection* Specify a point or "}}),
  [](const ::testing::TestParamInfo<AskedCase>& info) { return std::string(info.param.name); });

// ssget "X" takes the whole drawing, the model's entities and the
// sheet's (its viewport among them, not its paper); ALL at the prompt of a
// command run on the sheet takes the sheet's alone: the saved drawing,
// read by ezdxf, keeps the model as it was and the sheet only its paper.
TEST_F(SelectionRun, XTakesEverySpaceAndAllTheSpaceWorkedIn)
{
  const QString sheets = run.filePath(QStringLiteral("sheets.dxf"));
  JxTest::RunResult made;
  run.python(QStringLiteral("import sys, ezdxf\n"
                            "doc = ezdxf.new('R2010')\n"
                            "msp = doc.modelspace()\n"
                            "msp.add_line((0, 0), (10, 0))\n"
                            "msp.add_line((0, 5), (10, 5))\n"
                            "msp.add_circle((30, 0), 2)\n"
                            "sheet = doc.layouts.get('Layout1')\n"
                            "sheet.page_setup(size=(420, 297), margins=(0, 0, 0, 0), units='mm')\n"
                            "sheet.add_viewport(center=(100, 100), size=(150, 100), view_center_point=(5, 0),"
                            " view_height=20)\n"
                            "sheet.add_line((10, 10), (50, 10))\n"
                            "sheet.add_line((10, 20), (50, 20))\n"
                            "doc.saveas(sys.argv[1])\n"),
             {sheets}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const QString count = QStringLiteral("(princ (list \"%1\" (sslength (ssget \"X\")) (getvar \"CTAB\")))\n");
  const QString script = count.arg(QStringLiteral("ALLSPACES")) +
                         QStringLiteral("(princ (list \"LINES\" (sslength (ssget \"X\" '((0 . \"LINE\"))))))\n"
                                        "TILEMODE\n0\n_DELETE\nALL\n\n") +
                         count.arg(QStringLiteral("AFTERSHEET")) + QStringLiteral("_QSAVE\n_EXIT\n");
  const JxTest::RunResult r = run.runScript(sheets, script, 30000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("(ALLSPACES 6 Model)"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("(LINES 4)"))) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("(AFTERSHEET 3 Layout1)"))) << r.describe();
  JxTest::RunResult read;
  const QString kept = run.python(QStringLiteral("import sys, ezdxf\n"
                                                 "doc = ezdxf.readfile(sys.argv[1])\n"
                                                 "print(len(doc.modelspace()))\n"
                                                 "print(' '.join('%s:%d' % (e.dxftype(), e.dxf.id if e.dxftype() == 'VIEWPORT' else 0)"
                                                 " for e in doc.layouts.get('Layout1')))\n"),
                                  {sheets}, &read);
  EXPECT_TRUE(read.ended()) << read.describe();
  EXPECT_EQ(kept.trimmed(), QStringLiteral("3\nVIEWPORT:1")) << read.describe() << r.describe();
}

// Selections made on a sheet: the model's two lines and circle, and on
// the sheet (its paper, number 1, written by ezdxf) a viewport onto the
// model and two lines of its own, at y 10 and 20.
const char* const kSheetDrawing = "import sys, ezdxf\n"
                                  "doc = ezdxf.new('R2010')\n"
                                  "msp = doc.modelspace()\n"
                                  "msp.add_line((0, 0), (10, 0))\n"
                                  "msp.add_line((0, 5), (10, 5))\n"
                                  "msp.add_circle((30, 0), 2)\n"
                                  "sheet = doc.layouts.get('Layout1')\n"
                                  "sheet.page_setup(size=(420, 297), margins=(0, 0, 0, 0), units='mm')\n"
                                  "sheet.add_viewport(center=(100, 100), size=(150, 100), view_center_point=(5, 0),"
                                  " view_height=20)\n"
                                  "sheet.add_line((10, 10), (50, 10))\n"
                                  "sheet.add_line((10, 20), (50, 20))\n"
                                  "doc.saveas(sys.argv[1])\n";

// What the saved drawing holds, read by ezdxf: the model's entities by
// their places, then the sheet's (a viewport by its number).
const char* const kSpacesRead = "import sys, ezdxf\n"
                                "doc = ezdxf.readfile(sys.argv[1])\n"
                                "def at(e):\n"
                                "    if e.dxftype() == 'VIEWPORT':\n"
                                "        return 'VIEWPORT:%d' % e.dxf.id\n"
                                "    p = e.dxf.start if e.dxftype() == 'LINE' else e.dxf.center\n"
                                "    return '%s@%g,%g' % (e.dxftype(), p.x, p.y)\n"
                                "print(' '.join(sorted(at(e) for e in doc.modelspace())))\n"
                                "print(' '.join(sorted(at(e) for e in doc.layouts.get('Layout1'))))\n";

struct SheetCase {
  const char* name;
  const char* script;  // typed after the sheet is shown, before the drawing is saved
  const char* model;   // what the model holds then
  const char* sheet;   // and the sheet
};

class SelectionOnASheet : public SelectionRun, public ::testing::WithParamInterface<SheetCase> {};

// The sheet shown with its paper worked on (TILEMODE 0, no viewport made
// current): DELETE's selection by window, crossing, fence and pick takes
// the sheet's own entities where the model's lie under the same points
// too, never the paper; with the viewport made current (CVPORT) it takes
// the model's as the viewport shows them.
TEST_P(SelectionOnASheet, TakesWhatTheSpaceWorkedInHolds)
{
  const SheetCase& c = GetParam();
  const QString sheets = run.filePath(QStringLiteral("sheets.dxf"));
  JxTest::RunResult made;
  run.python(QString::fromLatin1(kSheetDrawing), {sheets}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const QString script = QStringLiteral("TILEMODE\n0\n") + QString::fromLatin1(c.script) +
                         QStringLiteral("(princ (list \"SHOWN\" (getvar \"CTAB\") (getvar \"CVPORT\")))\n"
                                        "_QSAVE\n_EXIT\n");
  const JxTest::RunResult r = run.runScript(sheets, script, 30000);
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QStringLiteral("(SHOWN Layout1 "))) << r.describe();
  JxTest::RunResult read;
  const QStringList held = run.python(QString::fromLatin1(kSpacesRead), {sheets}, &read).trimmed().split(QLatin1Char('\n'));
  ASSERT_TRUE(read.ended()) << read.describe();
  ASSERT_EQ(held.size(), 2) << read.describe();
  EXPECT_EQ(held[0].trimmed(), QString::fromLatin1(c.model)) << r.describe();
  EXPECT_EQ(held[1].trimmed(), QString::fromLatin1(c.sheet)) << r.describe();
}

const char* const kModelWhole = "CIRCLE@30,0 LINE@0,0 LINE@0,5";
const char* const kSheetWhole = "LINE@10,10 LINE@10,20 VIEWPORT:1 VIEWPORT:3";

INSTANTIATE_TEST_SUITE_P(Kinds, SelectionOnASheet, ::testing::Values(
  SheetCase{"AWindowTakesTheSheetsLines", "_DELETE\nW\n0,0\n60,30\n\n", kModelWhole, "VIEWPORT:1 VIEWPORT:3"},
  SheetCase{"ACrossingOverThePaperTakesAllButThePaper", "_DELETE\nC\n-1000,-1000\n1000,1000\n\n", kModelWhole,
            "VIEWPORT:1"},
  SheetCase{"AFenceTakesTheSheetsLinesItCrosses", "_DELETE\nF\n30,0\n30,25\n\n\n", kModelWhole,
            "VIEWPORT:1 VIEWPORT:3"},
  SheetCase{"APickTakesTheSheetsLine", "_DELETE\n30,20\n\n", kModelWhole, "LINE@10,10 VIEWPORT:1 VIEWPORT:3"},
  SheetCase{"LastIsTheSheetsLast", "_DELETE\nL\n\n", kModelWhole, "LINE@10,10 VIEWPORT:1 VIEWPORT:3"},
  SheetCase{"ThroughTheViewportMadeCurrentAWindowTakesTheModels",
            "(setvar \"CVPORT\" (cdr (assoc 69 (entget (ssname (ssget \"X\" '((0 . \"VIEWPORT\"))) 0)))))\n"
            "_DELETE\nW\n-1,-1\n11,1\n\n",
            "CIRCLE@30,0 LINE@0,5", kSheetWhole},
  SheetCase{"LispWindowTakesTheSheetsLines", "(command \"_DELETE\" (ssget \"_W\" '(0 0) '(60 30)) \"\")\n",
            kModelWhole, "VIEWPORT:1 VIEWPORT:3"}),
  [](const ::testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

} // namespace
