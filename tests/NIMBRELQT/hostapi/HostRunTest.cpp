// LISP typed into the real program run headless with a -b script: printed
// values, errors that leave the next line running, read-only variables,
// commands defined from LISP, a C function of an add-in with the command
// notifications it hears, input in a moved UCS, a loop that the quit
// request stops, and entity lists walked, changed and made from LISP with
// the saved drawing read back by another reader.
#include "JxCheckedRun.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <csignal>

namespace {

class HostRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(program.valid()); }

  void write(const QString& name, const QString& text)
  {
    QFile f(program.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
  }

  QString python(const QString& code) { return JxTest::CheckedPython(program, code); }

  // Runs the script (on a drawing when one is named); killed after the
  // time-out. With quitWhenShown the quit request (SIGTERM) is sent once
  // the output shows that text.
  JxTest::RunResult run(const QString& script, const QString& drawing = QString(), const QString& quitWhenShown = QString(),
                        const QString& scriptName = QStringLiteral("run.scr"))
  {
    write(scriptName, script);
    QStringList args{QStringLiteral("-b"), scriptName};
    if (!drawing.isEmpty())
      args << drawing;
    JxTest::RunningProgram p = program.startApplication(args);
    if (!quitWhenShown.isEmpty()) {
      p.waitForOutput(quitWhenShown, 20000);
      p.ended(200);
      p.signal(SIGTERM);
    }
    return p.finish(60000);
  }

  void makeDrawing()
  {
    python(QStringLiteral("import ezdxf\ndoc = ezdxf.new('R2010')\ndoc.modelspace().add_line((0, 0), (1, 1))\n"
                          "doc.saveas('plan.dxf')\n"));
  }

  // The output lines, blank ones left out.
  static QStringList lines(const QString& out)
  {
    QStringList all = out.split(QLatin1Char('\n'));
    QStringList kept;
    for (const QString& l : all)
      if (!l.trimmed().isEmpty())
        kept << l;
    return kept;
  }

  // The line that follows the first line equal to the given one.
  static QString after(const QStringList& output, const QString& line)
  {
    const int i = output.indexOf(line);
    return i >= 0 && i + 1 < output.size() ? output[i + 1] : QStringLiteral("<nothing after %1>").arg(line);
  }

  JxTest::ProgramRun program;
};

} // namespace

TEST_F(HostRun, TypedLispPrintsItsValueAndAnErrorLeavesTheNextLineRunning)
{
  struct Case {
    QString line, shown;
  };
  const Case cases[] = {
    {QStringLiteral("(+ 1 2)"), QStringLiteral("3")},
    {QStringLiteral("(/ 7 2.0)"), QStringLiteral("3.5")},
    {QStringLiteral("(strcat \"a\" \"b\")"), QStringLiteral("\"ab\"")},
    {QStringLiteral("(setq a (list 1 \"x\" 2.5))"), QStringLiteral("(1 \"x\" 2.5)")},
    {QStringLiteral("!a"), QStringLiteral("(1 \"x\" 2.5)")},
    {QStringLiteral("(quote abc)"), QStringLiteral("ABC")},
    {QStringLiteral("(cdr '(1))"), QStringLiteral("nil")},
    {QStringLiteral("(foo)"), QStringLiteral("; error: no function FOO")},
    {QStringLiteral("(car 5)"), QStringLiteral("; error: bad argument type: consp 5")},
    {QStringLiteral("(+ 1 \"a\")"), QStringLiteral("; error: bad argument type: numberp: \"a\"")},
    {QStringLiteral("(/ 1 0)"), QStringLiteral("; error: divide by zero")},
    {QStringLiteral("(car (list 1 2)"), QStringLiteral("; error: malformed list on input")},
    {QStringLiteral("(defun deep (n) (deep (1+ n)))"), QStringLiteral("DEEP")},
    {QStringLiteral("(deep 0)"), QStringLiteral("; error: LISP stack overflow: nesting too deep")},
    {QStringLiteral("(princ \"<b>x</b> & y\")"), QStringLiteral("<b>x</b> & y\"<b>x</b> & y\"")},
  };
  QString script;
  int n = 0;
  for (const Case& c : cases)
    script += c.line + QStringLiteral("\n(setq n%1 %1)\n").arg(++n);
  script += QStringLiteral("_EXIT\n");
  const JxTest::RunResult r = run(script);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList output = lines(r.out);
  n = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(after(output, c.line).toStdString(), c.shown.toStdString()) << c.line.toStdString() << "\n"
                                                                          << r.out.toStdString();
    // The line after it ran.
    ++n;
    EXPECT_EQ(after(output, QStringLiteral("(setq n%1 %1)").arg(n)).toStdString(), std::to_string(n))
      << c.line.toStdString();
  }
}

// distof reads back the engineering and architectural texts rtos writes;
// a decimal reading (the mode given, or LUNITS 2) refuses the marks.
TEST_F(HostRun, DistofReadsTheFeetAndInchTextsRtosWrites)
{
  struct Case {
    QString line, shown;
  };
  const Case cases[] = {
    {QStringLiteral("(distof (rtos 14.5 4 2) 4)"), QStringLiteral("14.5")},
    {QStringLiteral("(distof (rtos 14.5 3 2) 3)"), QStringLiteral("14.5")},
    {QStringLiteral("(distof \"1'2.5\\\"\" 3)"), QStringLiteral("14.5")},
    {QStringLiteral("(distof \"3.25\" 4)"), QStringLiteral("3.25")},
    {QStringLiteral("(distof \"1'-2 1/2\\\"\" 2)"), QStringLiteral("nil")},
    {QStringLiteral("(distof \"x\" 4)"), QStringLiteral("nil")},
    {QStringLiteral("(distof (rtos 14.5 4 2))"), QStringLiteral("nil")},
  };
  QString script;
  for (const Case& c : cases)
    script += c.line + QLatin1Char('\n');
  const JxTest::RunResult r = run(script + QStringLiteral("_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList output = lines(r.out);
  for (const Case& c : cases)
    EXPECT_EQ(after(output, c.line).toStdString(), c.shown.toStdString()) << c.line.toStdString() << "\n"
                                                                          << r.out.toStdString();
}

TEST_F(HostRun, ReadOnlyVariablesSayWhyAndLispGoesOn)
{
  makeDrawing();
  const JxTest::RunResult r = run(QStringLiteral("(setvar \"DWGNAME\" \"x\")\n(setvar \"ltscale\" 2)\n(getvar \"LTSCALE\")\n"
                                      "_QSAVE\n_EXIT\n"),
                       QStringLiteral("plan.dxf"));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList output = lines(r.out);
  EXPECT_EQ(after(output, QStringLiteral("(setvar \"DWGNAME\" \"x\")")).toStdString(), "DWGNAME is read only.");
  EXPECT_EQ(after(output, QStringLiteral("DWGNAME is read only.")).toStdString(), "nil");
  EXPECT_EQ(after(output, QStringLiteral("(getvar \"LTSCALE\")")).toStdString(), "2.0");
}

// A command whose LISP function fails ends with an error: the script that
// ran it stops there, as at any failing command (status 3).
TEST_F(HostRun, CommandsDefinedFromLispRunByNameAndTheirErrorsStopTheScript)
{
  const JxTest::RunResult r = run(QStringLiteral("(defun c:hello () (princ \"hello from lisp\") (princ))\nHELLO\n"
                                      "(defun c:bad () (car 5))\nBAD\n(princ \"after bad\")\n_EXIT\n"));
  ASSERT_EQ(r.exitCode, 3) << r.err.toStdString();
  const QStringList output = lines(r.out);
  EXPECT_EQ(after(output, QStringLiteral("HELLO")).toStdString(), "hello from lisp");
  EXPECT_EQ(after(output, QStringLiteral("BAD")).toStdString(), "; error: bad argument type: consp 5");
  EXPECT_FALSE(r.out.contains(QStringLiteral("after bad"))) << r.out.toStdString();
  EXPECT_FALSE(r.out.contains(QStringLiteral("(C:HELLO)")));
}

TEST_F(HostRun, AnAddInsCFunctionRunsAndItHearsEachCommandOnce)
{
  const QString app = QStringLiteral(TS_BIN_DIR "/JxHostTestApp.so");
  makeDrawing();
  const JxTest::RunResult r = run(QStringLiteral("(xload \"%1\")\n(hosttwice 21)\n(hosttwice \"ab\")\n(hostprint)\n"
                                      "_LINE\n0,0\n5,5\n\n(command \"_LINE\" \"1,1\" \"2,2\" \"\")\n_QSAVE\n_EXIT\n")
                         .arg(app),
                       QStringLiteral("plan.dxf"));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList output = lines(r.out);
  EXPECT_EQ(after(output, QStringLiteral("(hosttwice 21)")).toStdString(), "42");
  EXPECT_EQ(after(output, QStringLiteral("(hosttwice \"ab\")")).toStdString(), "\"abab\"");
  // The wide formatted text shows its markup characters as they are; the
  // narrow form and both prompt forms hand theirs to the rich-text command
  // line, which renders them.
  const struct {
    const char* before;
    const char* shown;
  } written[] = {
    {"(hostprint)", "narrow a 1"},
    {"narrow a 1", "wide <i>b</i> & c 2"},
    {"wide <i>b</i> & c 2", "prompt w & x"},
    {"prompt w & x", "prompt a <y"},
  };
  for (const auto& w : written)
    EXPECT_EQ(after(output, QLatin1String(w.before)).toStdString(), w.shown) << r.out.toStdString();
  // A note before and after each command: the two lines, the save; the
  // _EXIT unloads the add-in before it ends.
  EXPECT_EQ(r.out.count(QStringLiteral("[10:LINE]")), 2) << r.out.toStdString();
  EXPECT_EQ(r.out.count(QStringLiteral("[10:_QSAVE]")), 1) << r.out.toStdString();
  EXPECT_EQ(r.out.count(QStringLiteral("[11:5000]")), 3) << r.out.toStdString();
  EXPECT_EQ(r.out.count(QStringLiteral("[10:")), 4) << r.out.toStdString();
}

TEST_F(HostRun, MenuRequestsFromLispAndFromAnAddInReachTheMenuFunction)
{
  const QString app = QStringLiteral(TS_BIN_DIR "/JxHostTestApp.so");
  makeDrawing();
  // Served (5100) only by a DIESEL text with a value; an empty one is an
  // error; a request the menus do not serve (5000) is none either.
  struct Case {
    QString line, shown;
  } const cases[] = {
    {QStringLiteral("(menucmd \"M=$(+,1,2)\")"), QStringLiteral("T")},
    {QStringLiteral("(menucmd \"M=$(if,0,yes)\")"), QStringLiteral("nil")},
    {QStringLiteral("(menucmd \"P1=+POP1\")"), QStringLiteral("nil")},
    {QStringLiteral("(hostmenucmd \"M=$(if,1,yes)\")"), QStringLiteral("5100")},
    {QStringLiteral("(hostmenucmd \"M=$(if,0,yes)\")"), QStringLiteral("-5001")},
    {QStringLiteral("(hostmenucmd \"P1=+POP1\")"), QStringLiteral("-5001")},
    {QStringLiteral("(hostmenucmd \"\")"), QStringLiteral("-5001")},
  };
  QString script = QStringLiteral("(xload \"%1\")\n").arg(app);
  for (const Case& c : cases)
    script += c.line + QLatin1Char('\n');
  const JxTest::RunResult r = run(script + QStringLiteral("_EXIT\n"), QStringLiteral("plan.dxf"));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList output = lines(r.out);
  for (const Case& c : cases)
    EXPECT_EQ(after(output, c.line).toStdString(), c.shown.toStdString()) << r.out.toStdString();
}

TEST_F(HostRun, PointsAnswerInTheDrawingsUcs)
{
  python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "doc.header['$UCSORG'] = (10, 20, 0)\n"
    "doc.saveas('ucs.dxf')\n"));
  const JxTest::RunResult r = run(QStringLiteral("(setq p (getpoint \"Pick: \"))\n*10,20\n(setq q (getpoint))\n1,2\n"
                                      "(command \"_LINE\" q '(3 2) \"\")\n_QSAVE\n_EXIT\n"),
                       QStringLiteral("ucs.dxf"));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("(0.0 0.0 0.0)"))) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("(1.0 2.0 0.0)"))) << r.out.toStdString();
  const QString line = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('ucs.dxf')\n"
    "for e in doc.modelspace().query('LINE'):\n"
    "    print('%.1f,%.1f-%.1f,%.1f' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))\n"));
  EXPECT_EQ(line.trimmed(), QStringLiteral("11.0,22.0-13.0,22.0"));
}

TEST_F(HostRun, TheQuitRequestStopsALoopAndTheProgramEnds)
{
  const JxTest::RunResult r = run(QStringLiteral("(princ \"looping\")\n(while t (setq i 1))\n"), QString(),
                       QStringLiteral("looping"));
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
}

TEST_F(HostRun, AWalkMovesEveryLineAndReplacesOneApplicationsDataKeepingTheOther)
{
  python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "doc.appids.new('APP1')\n"
    "doc.appids.new('APP2')\n"
    "msp = doc.modelspace()\n"
    "for i in range(3):\n"
    "    msp.add_line((i, 0), (i, 1), dxfattribs={'layer': 'A'})\n"
    "c = msp.add_circle((5, 5), 2)\n"
    "c.set_xdata('APP1', [(1000, 'old')])\n"
    "c.set_xdata('APP2', [(1000, 'keep'), (1040, 2.5)])\n"
    "msp.add_line((9, 9), (8, 8), dxfattribs={'layer': 'A'})\n"
    "doc.saveas('plan.dxf')\n"));
  const JxTest::RunResult r = run(QStringLiteral(
                         "(setq e (entnext) n 0)\n"
                         "(while e (setq d (entget e)) (if (= (cdr (assoc 0 d)) \"LINE\") (progn (entmod (subst "
                         "'(8 . \"B\") (assoc 8 d) d)) (setq n (1+ n)))) (if (= (cdr (assoc 0 d)) \"CIRCLE\") (setq "
                         "c e)) (setq e (entnext e)))\n"
                         "(princ n)\n"
                         "(entmod (append (entget c) '((-3 (\"APP1\" (1000 . \"new\") (1070 . 7))))))\n"
                         "(cdr (assoc -3 (entget c '(\"APP*\"))))\n"
                         "_QSAVE\n_EXIT\n"),
                       QStringLiteral("plan.dxf"), QString(), QStringLiteral("walk.scr"));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList output = lines(r.out);
  EXPECT_EQ(after(output, QStringLiteral("(princ n)")).toStdString(), "44");
  EXPECT_EQ(after(output, QStringLiteral("(cdr (assoc -3 (entget c '(\"APP*\"))))")).toStdString(),
            "((\"APP1\" (1000 . \"new\") (1070 . 7)) (\"APP2\" (1000 . \"keep\") (1040 . 2.5)))");
  const QString read = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('plan.dxf')\n"
    "msp = doc.modelspace()\n"
    "print(sorted(set(e.dxf.layer for e in msp.query('LINE'))), len(msp.query('LINE')))\n"
    "c = msp.query('CIRCLE')[0]\n"
    "print([(t.code, t.value) for t in c.get_xdata('APP1')])\n"
    "print([(t.code, t.value) for t in c.get_xdata('APP2')])\n"
    "print(c.dxf.layer, c.dxf.radius)\n"
    "a = doc.audit()\n"
    "print(len(a.errors), len(a.fixes))\n"));
  EXPECT_EQ(read.toStdString(), "['B'] 4\n"
                                "[(1000, 'new'), (1070, 7)]\n"
                                "[(1000, 'keep'), (1040, 2.5)]\n"
                                "0 2.0\n"
                                "0 0\n");
}

// The entity's own groups appended to its list, as programs change a
// layer, a colour or the visibility, take effect on every kind of entity:
// entget gives each once, with its new value, and ezdxf reads them back.
TEST_F(HostRun, AppendedLayerColourVisibilityAndWeightTakeEffectOnEveryKind)
{
  python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2010')\n"
    "doc.layers.add('B')\n"
    "msp = doc.modelspace()\n"
    "msp.add_line((0, 0), (10, 0))\n"
    "msp.add_circle((5, 5), 2)\n"
    "msp.add_arc((5, 5), 3, 0, 90)\n"
    "msp.add_lwpolyline([(0, 0), (1, 1), (2, 0)])\n"
    "msp.add_text('t')\n"
    "msp.add_mtext('m')\n"
    "msp.add_point((1, 1))\n"
    "msp.add_ellipse((0, 0), major_axis=(4, 0), ratio=0.5)\n"
    "doc.saveas('kinds.dxf')\n"));
  const JxTest::RunResult r = run(QStringLiteral(
                         "(defun eights (l) (if l (+ (if (= (car (car l)) 8) 1 0) (eights (cdr l))) 0))\n"
                         "(setq e (entnext) n 0 once 0)\n"
                         "(while e (entmod (append (entget e) '((8 . \"B\") (62 . 1) (60 . 1) (370 . 50)))) "
                         "(setq n (1+ n)) (if (and (= (eights (entget e)) 1) "
                         "(equal (assoc 8 (entget e)) '(8 . \"B\")) (equal (assoc 60 (entget e)) '(60 . 1))) "
                         "(setq once (1+ once))) (setq e (entnext e)))\n"
                         "(princ (list \"KINDS\" n once))\n"
                         "_QSAVE\n_EXIT\n"),
                       QStringLiteral("kinds.dxf"), QString(), QStringLiteral("kinds.scr"));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("(KINDS 8 8)"))) << r.out.toStdString();
  const QString read = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('kinds.dxf')\n"
    "for e in doc.modelspace():\n"
    "    print(e.dxftype(), e.dxf.layer, e.dxf.get('color'), e.dxf.get('invisible'), e.dxf.get('lineweight'))\n"));
  const QStringList kinds = read.trimmed().split(QLatin1Char('\n'));
  EXPECT_EQ(kinds.size(), 8) << read.toStdString();
  for (const QString& kind : kinds)
    EXPECT_TRUE(kind.endsWith(QStringLiteral(" B 1 1 50"))) << kind.toStdString();
}

TEST_F(HostRun, EntityMakerSequencesAreReadBackByAnotherReader)
{
  // Each list on its own line; the name of what the sequences made is
  // printed where a later check reads it.
  const QString script = QStringLiteral(
    // A 3D polyline: nothing is in the drawing before its SEQEND.
    "(entmake '((0 . \"POLYLINE\") (70 . 8)))\n"
    "(entmake '((0 . \"VERTEX\") (70 . 32) (10 0.0 0.0 0.0)))\n"
    "(entmake '((0 . \"VERTEX\") (70 . 32) (10 1.0 0.0 1.0)))\n"
    "(entmake '((0 . \"VERTEX\") (70 . 32) (10 1.0 1.0 2.0)))\n"
    "(entlast)\n"
    "(cdr (assoc 0 (entget (entmakex '((0 . \"SEQEND\"))))))\n"
    // A polyface mesh: three mesh vertices and one face.
    "(entmake '((0 . \"POLYLINE\") (70 . 64) (71 . 3) (72 . 1)))\n"
    "(entmake '((0 . \"VERTEX\") (70 . 192) (10 0.0 0.0 0.0)))\n"
    "(entmake '((0 . \"VERTEX\") (70 . 192) (10 4.0 0.0 0.0)))\n"
    "(entmake '((0 . \"VERTEX\") (70 . 192) (10 0.0 4.0 0.0)))\n"
    "(entmake '((0 . \"VERTEX\") (70 . 128) (10 0.0 0.0 0.0) (71 . 1) (72 . 2) (73 . 3)))\n"
    "(entmake '((0 . \"SEQEND\")))\n"
    // Refusals: a polyline without vertices, a LINE inside a polyline; the
    // next LINE is made as usual.
    "(entmake '((0 . \"POLYLINE\")))\n"
    "(entmake '((0 . \"SEQEND\")))\n"
    "(entmake '((0 . \"POLYLINE\")))\n"
    "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 5.0 5.0 0.0)))\n"
    "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 6.0 6.0 0.0)))\n"
    // A block with an attribute definition, then a reference with two
    // attributes.
    "(entmake '((0 . \"BLOCK\") (2 . \"A\") (10 0.0 0.0 0.0) (70 . 2)))\n"
    "(entmake '((0 . \"ATTDEF\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"d\") (3 . \"Tag?\") (2 . \"TAG\") (70 . 0)))\n"
    "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))\n"
    "(entmake '((0 . \"ENDBLK\")))\n"
    "(entmake '((0 . \"INSERT\") (66 . 1) (2 . \"A\") (10 3.0 3.0 0.0)))\n"
    "(entmake '((0 . \"ATTRIB\") (10 3.0 3.0 0.0) (40 . 1.0) (1 . \"v1\") (2 . \"TAG\") (70 . 0)))\n"
    "(entmake '((0 . \"ATTRIB\") (10 3.0 4.0 0.0) (40 . 1.0) (1 . \"v2\") (2 . \"TAG2\") (70 . 0)))\n"
    "(cdr (assoc 0 (entget (entmakex '((0 . \"SEQEND\"))))))\n"
    // An arrayed reference, closed by the next list.
    "(entmake '((0 . \"INSERT\") (2 . \"A\") (10 9.0 3.0 0.0) (70 . 3) (71 . 2) (44 . 5.0) (45 . 5.0)))\n"
    "(entmake '((0 . \"ENDBLK\")))\n"
    // A redefinition keeps only its own members.
    "(entmake '((0 . \"BLOCK\") (2 . \"R\") (10 0.0 0.0 0.0)))\n"
    "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))\n"
    "(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))\n"
    "(entmake '((0 . \"ENDBLK\")))\n"
    "(entmake '((0 . \"BLOCK\") (2 . \"R\") (10 0.0 0.0 0.0)))\n"
    "(entmake '((0 . \"ARC\") (10 0.0 0.0 0.0) (40 . 1.0) (50 . 0.0) (51 . 1.0)))\n"
    "(entmake '((0 . \"ENDBLK\")))\n"
    // A member that fails: the ENDBLK is refused and R stays as it was.
    "(entmake '((0 . \"BLOCK\") (2 . \"R\") (10 0.0 0.0 0.0)))\n"
    "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))\n"
    "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0) (-3 (\"NOSUCHAPP\" (1000 . \"x\")))))\n"
    "(entmake '((0 . \"ENDBLK\")))\n"
    // A nested BLOCK abandons the definition, whose members are not given
    // to the next one.
    "(entmake '((0 . \"BLOCK\") (2 . \"C\") (10 0.0 0.0 0.0)))\n"
    "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))\n"
    "(entmake '((0 . \"BLOCK\") (2 . \"D\") (10 0.0 0.0 0.0)))\n"
    "(entmake '((0 . \"BLOCK\") (2 . \"E\") (10 0.0 0.0 0.0)))\n"
    // A table record in the middle leaves the definition open.
    "(entmake '((0 . \"LAYER\") (2 . \"NEWLAYER\") (70 . 0) (62 . 1) (6 . \"CONTINUOUS\")))\n"
    "(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))\n"
    "(entmake '((0 . \"ENDBLK\")))\n"
    // A record whose list fails is not left behind.
    "(entmake '((0 . \"LAYER\") (2 . \"BADLAYER\") (70 . 0) (62 . 1) (6 . \"NOSUCHLTYPE\")))\n"
    "(tblsearch \"LAYER\" \"BADLAYER\")\n"
    "(entmake '((0 . \"ENDBLK\")))\n"
    "_SAVEAS\n%1\n_EXIT\n")
                           .arg(program.filePath(QStringLiteral("made.dxf")));
  const JxTest::RunResult r = run(script);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList output = lines(r.out);
  struct Shown {
    const char *line, *shown;
  };
  const Shown shown[] = {
    {"(entlast)", "nil"},
    {"(cdr (assoc 0 (entget (entmakex '((0 . \"SEQEND\"))))))", "\"POLYLINE\""},
    {"(entmake '((0 . \"SEQEND\")))", "((0 . \"SEQEND\"))"},
    {"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 5.0 5.0 0.0)))", "nil"},
    {"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 6.0 6.0 0.0)))",
     "((0 . \"LINE\") (10 0.0 0.0 0.0) (11 6.0 6.0 0.0))"},
    {"(entmake '((0 . \"BLOCK\") (2 . \"D\") (10 0.0 0.0 0.0)))", "nil"},
    {"(tblsearch \"LAYER\" \"BADLAYER\")", "nil"},
  };
  for (const Shown& s : shown)
    EXPECT_EQ(after(output, QString::fromUtf8(s.line)).toStdString(), s.shown) << s.line << "\n" << r.out.toStdString();
  // Every ENDBLK answers with its block's name, or nil when refused.
  QStringList ends;
  for (int i = 0; i + 1 < output.size(); ++i)
    if (output[i] == QStringLiteral("(entmake '((0 . \"ENDBLK\")))"))
      ends << output[i + 1];
  EXPECT_EQ(ends.join(QLatin1Char(' ')).toStdString(), "\"A\" nil \"R\" \"R\" nil \"E\" nil");

  const QString read = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('made.dxf')\n"
    "msp = doc.modelspace()\n"
    "for e in msp:\n"
    "    t = e.dxftype()\n"
    "    if t == 'POLYLINE':\n"
    "        print(t, e.get_mode(), [tuple(v.dxf.location) for v in e.vertices])\n"
    "    elif t == 'INSERT':\n"
    "        print(t, e.dxf.name, e.dxf.column_count, e.dxf.row_count, [(a.dxf.tag, a.dxf.text) for a in e.attribs])\n"
    "    else:\n"
    "        print(t)\n"
    "for b in ('A', 'R', 'C', 'D', 'E'):\n"
    "    print(b, [e.dxftype() for e in doc.blocks.get(b)] if b in doc.blocks else None)\n"
    "print(doc.layers.get('NEWLAYER').dxf.color, doc.layers.has_entry('BADLAYER'))\n"
    "a = doc.audit()\n"
    "print(len(a.errors), len(a.fixes))\n"));
  EXPECT_EQ(read.toStdString(),
            "POLYLINE AcDb3dPolyline [(0.0, 0.0, 0.0), (1.0, 0.0, 1.0), (1.0, 1.0, 2.0)]\n"
            "POLYLINE AcDbPolyFaceMesh [(0.0, 0.0, 0.0), (4.0, 0.0, 0.0), (0.0, 4.0, 0.0), (0.0, 0.0, 0.0)]\n"
            "LINE\n"
            "INSERT A 1 1 [('TAG', 'v1'), ('TAG2', 'v2')]\n"
            "INSERT A 3 2 []\n"
            "A ['ATTDEF', 'LINE']\n"
            "R ['ARC']\n"
            "C None\n"
            "D None\n"
            "E ['CIRCLE']\n"
            "1 False\n"
            "0 0\n");
}

// The add-in walks the current space from the current entity (the one last
// changed), finds objects by handle, checks and refreshes entities, and
// asks the interface's plane geometry; every answer as LISP sees it.
// entnext walks into what a main entity owns, as drawings of other
// programs list it: a polyline's vertices and its SEQEND, a block
// reference's attributes and their SEQEND, then the next entity; from a
// vertex it goes on to the next vertex, from a SEQEND past the owner.
TEST_F(HostRun, EntnextStepsThroughVerticesAndAttributes)
{
  const QString script = QStringLiteral(
    "(entmake '((0 . \"BLOCK\") (2 . \"A\") (10 0.0 0.0 0.0) (70 . 2)))\n"
    "(entmake '((0 . \"ATTDEF\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"d\") (3 . \"Tag?\") (2 . \"TAG\") (70 . 0)))\n"
    "(entmake '((0 . \"ENDBLK\")))\n"
    "(entmake '((0 . \"POLYLINE\") (70 . 8)))\n"
    "(entmake '((0 . \"VERTEX\") (70 . 32) (10 0.0 0.0 0.0)))\n"
    "(entmake '((0 . \"VERTEX\") (70 . 32) (10 1.0 0.0 1.0)))\n"
    "(entmake '((0 . \"SEQEND\")))\n"
    "(entmake '((0 . \"INSERT\") (66 . 1) (2 . \"A\") (10 3.0 3.0 0.0)))\n"
    "(entmake '((0 . \"ATTRIB\") (10 3.0 3.0 0.0) (40 . 1.0) (1 . \"v1\") (2 . \"TAG\") (70 . 0)))\n"
    "(entmake '((0 . \"SEQEND\")))\n"
    "(entmake '((0 . \"INSERT\") (2 . \"A\") (10 9.0 3.0 0.0)))\n"
    "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 5.0 5.0 0.0)))\n"
    "(progn (setq jx-e (entnext) jx-walk \"WALK:\") (while jx-e (setq jx-walk (strcat jx-walk \" \" (cdr (assoc 0 "
    "(entget jx-e)))) jx-e (entnext jx-e))) (princ (strcat \"\\n\" jx-walk)) (princ))\n"
    // From the second vertex: the SEQEND, then the INSERT.
    "(progn (setq jx-v (entnext (entnext (entnext (entnext))))) (princ (strcat \"\\nFROM:\" (cdr (assoc 0 (entget jx-v))) \" \" "
    "(cdr (assoc 0 (entget (entnext jx-v)))) \" \" (cdr (assoc 0 (entget (entnext (entnext jx-v))))))) (princ))\n"
    "_QSAVE\n_EXIT\n");
  makeDrawing();
  const JxTest::RunResult r = run(script, QStringLiteral("plan.dxf"));
  ASSERT_TRUE(r.ended()) << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("WALK: LINE POLYLINE VERTEX VERTEX SEQEND INSERT ATTRIB SEQEND INSERT LINE")))
    << r.describe();
  EXPECT_TRUE(r.out.contains(QLatin1String("FROM:VERTEX SEQEND INSERT"))) << r.describe();
}

TEST_F(HostRun, AnAddInWalksFindsAndChecksEntitiesAndAsksThePlaneGeometry)
{
  const QString app = QStringLiteral(TS_BIN_DIR "/JxHostTestApp.so");
  python(QStringLiteral("import ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n"
                        "for i in range(3): msp.add_line((i, 0), (i, 1))\n"
                        "doc.saveas('plan.dxf')\n"));
  struct Case {
    const char* what;
    const char* lisp;
    const char* shown;
  } const cases[] = {
    {"first, last, next and previous of the current entity, itself, an unknown position",
     "(list (equal (hostentpos 0) e1) (equal (hostentpos 1) e3) (equal (hostentpos 2) e3) (equal (hostentpos 2) e3)"
     " (equal (hostentpos 3) e1) (equal (hostentpos 4) e2) (hostentpos 5))",
     "(T T T T T T -5001)"},
    {"by handle; a handle of nothing, not one at all", "(list (equal (hosthandent h3) e3) (hosthandent \"FFFFF\") (hosthandent \"xyz\"))",
     "(T -5001 -5001)"},
    {"an entity, a layer (ERRNO 2), no name (ERRNO 2)",
     "(list (hostentcheck e1) (hostentcheck (tblobjname \"LAYER\" \"0\")) (hostentcheck nil))",
     "((5100 0) (-5001 2) (-5001 2))"},
    {"refreshed; no name", "(list (hostentupd e1) (hostentupd nil))", "(5100 -5001)"},
    {"the current entity erased is an entity still, but no handle finds it",
     "(progn (entdel e2) (list (car (hostentcheck e2)) (hosthandent h2)))", "(5100 -5001)"},
    {"the first entity of the space once the current one is gone", "(equal (hostentpos 4) e1)", "T"},
    // Points of reals: a list of integers reaches an add-in as a list.
    {"angles near and on the axes, a diagonal",
     "(list (equal (hostangle '(0.0 0.0 0.0) '(-1.0 1e-11 0.0)) pi 1e-12)"
     " (equal (hostangle '(0.0 0.0 0.0) '(0.0 -1.0 0.0)) (* 1.5 pi) 1e-12)"
     " (equal (hostangle '(1.0 1.0 0.0) '(2.0 2.0 5.0)) (/ pi 4) 1e-12) (hostangle '(0.0 0.0 0.0) '(1.0 -1e-11 0.0)))",
     "(T T T 0.0)"},
    {"a distance in space", "(hostdistance '(1.0 2.0 3.0) '(4.0 6.0 15.0))", "13.0"},
    {"a point at an angle and a distance, its z kept",
     "(equal (hostpolar '(1.0 1.0 7.0) (/ pi 2) 2.0) '(1.0 3.0 7.0) 1e-12)", "T"},
    {"configuration values are taken; no settings file is named",
     "(hostconf)", "(5100 5100 -5001 \"\")"},
  };
  QString script = QStringLiteral("(xload \"%1\")\n"
                                  "(setq e1 (entnext) e2 (entnext e1) e3 (entnext e2))\n"
                                  "(setq h2 (cdr (assoc 5 (entget e2))) h3 (cdr (assoc 5 (entget e3))))\n"
                                  "(progn (entmod (entget e2)) (princ))\n")
                     .arg(app);
  for (const Case& c : cases)
    script += QString::fromLatin1(c.lisp) + QLatin1Char('\n');
  const JxTest::RunResult r = run(script + QStringLiteral("_EXIT\n"), QStringLiteral("plan.dxf"));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList output = lines(r.out);
  for (const Case& c : cases)
    EXPECT_EQ(after(output, QString::fromLatin1(c.lisp)).toStdString(), c.shown) << c.what << "\n" << r.out.toStdString();
}

TEST_F(HostRun, TheViewportShowingTheWholeSheetIsNotErasedFromLisp)
{
  python(QStringLiteral("import ezdxf\ndoc = ezdxf.new('R2010')\nsheet = doc.layout('Layout1')\n"
                        "sheet.reset_main_viewport()\n"
                        "sheet.add_viewport(center=(5, 5), size=(4, 4), view_center_point=(0, 0), view_height=10)\n"
                        "doc.saveas('sheet.dxf')\n"));
  // The drawing holds the two viewports alone.
  const QString pick = QStringLiteral("(progn (setq e (entnext)) (while e (if (= (cdr (assoc 69 (entget e))) 1)"
                                      " (setq whole e) (setq other e)) (setq e (entnext e))) (princ))");
  // Erasing the other viewport twice takes it away and brings it back.
  const QString erase = QStringLiteral("(list (entdel whole) (equal (entdel other) other) (equal (entdel other) other)"
                                       " (cdr (assoc 69 (entget whole))))");
  const JxTest::RunResult r = run(QStringLiteral("(setvar \"TILEMODE\" 0)\n") + pick + QLatin1Char('\n') + erase +
                                      QStringLiteral("\n_EXIT\n"),
                                  QStringLiteral("sheet.dxf"));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(after(lines(r.out), erase).toStdString(), "(nil T T 1)") << r.out.toStdString();
}

TEST_F(HostRun, AColourVariableTakesItsTextAndReadsAsItsIndex)
{
  makeDrawing();
  struct Case {
    const char *lisp, *shown;
  } const cases[] = {
    {"(setvar \"CECOLOR\" \"3\")", "\"3\""},
    {"(list (getvar \"CECOLOR\") (getvar \"ERRNO\"))", "(3 0)"},
    {"(setvar \"cecolor\" \"bylayer\")", "\"bylayer\""},
    {"(getvar \"CECOLOR\")", "256"},
    {"(setvar \"CECOLOR\" \"ByBlock\")", "\"ByBlock\""},
    {"(getvar \"cecolor\")", "0"},
    {"(setvar \"CECOLOR\" 5)", "5"},
    {"(getvar \"CEColor\")", "5"},
  };
  QString script;
  for (const Case& c : cases)
    script += QString::fromLatin1(c.lisp) + QLatin1Char('\n');
  // A text that names no colour is refused and the colour stays.
  script += QStringLiteral("(setvar \"CECOLOR\" \"green\")\n(getvar \"cecolor\")\n_EXIT\n");
  const JxTest::RunResult r = run(script, QStringLiteral("plan.dxf"));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList output = lines(r.out);
  for (const Case& c : cases)
    EXPECT_EQ(after(output, QString::fromLatin1(c.lisp)).toStdString(), c.shown) << c.lisp << "\n" << r.out.toStdString();
  const int refused = output.indexOf(QStringLiteral("(setvar \"CECOLOR\" \"green\")"));
  ASSERT_GE(refused, 0);
  ASSERT_LT(refused + 3, output.size());
  EXPECT_TRUE(output[refused + 1].startsWith(QLatin1String("; error"))) << r.out.toStdString();
  EXPECT_EQ(output[refused + 3].toStdString(), "5") << r.out.toStdString();
}

// Angles in entity lists are radians, whatever the kind: what entmake and
// entmod are given, entget gives back, and the saved drawing holds the
// same angles in degrees as its format has them (an ellipse's parameters
// are radians there too).
TEST_F(HostRun, AnglesOfEntityListsAreRadiansAndTheDrawingHoldsThemInDegrees)
{
  struct Case {
    const char* made;   // the lists, the angled one last
    const char* groups; // the groups entget is asked for, each printed
    const char* shown;  // what entget gives
    const char* read;   // what ezdxf reads of the saved entity
  };
  const Case cases[] = {
    {"(entmake '((0 . \"TEXT\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"made\") (50 . 0.5) (51 . 0.25)))", "50 51",
     "0.500000 0.250000", "TEXT made 28.6479 14.3239"},
    {"(entmake '((0 . \"TEXT\") (10 0.0 5.0 0.0) (40 . 1.0) (1 . \"changed\")))"
     " (entmod (append (entget (entlast)) '((50 . 1.0) (51 . -0.25))))",
     "50 51", "1.000000 -0.250000", "TEXT changed 57.2958 -14.3239"},
    {"(entmake '((0 . \"ARC\") (10 0.0 0.0 0.0) (40 . 1.0) (50 . 0.5) (51 . 1.0)))", "50 51",
     "0.500000 1.000000", "ARC 28.6479 57.2958"},
    {"(entmake '((0 . \"POINT\") (10 1.0 1.0 0.0) (50 . 0.25)))", "50", "0.250000", "POINT 14.3239"},
    {"(entmake '((0 . \"BLOCK\") (2 . \"B\") (10 0.0 0.0 0.0) (70 . 2)))"
     " (entmake '((0 . \"ATTDEF\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"d\") (3 . \"p\") (2 . \"T\") (70 . 0)))"
     " (entmake '((0 . \"ENDBLK\")))"
     " (entmake '((0 . \"INSERT\") (66 . 1) (2 . \"B\") (10 3.0 3.0 0.0) (50 . 0.5)))"
     " (setq ins (entlast))"
     " (entmake '((0 . \"ATTRIB\") (10 3.0 3.0 0.0) (40 . 1.0) (1 . \"v\") (2 . \"T\") (70 . 0) (50 . 0.5) (51 . 0.25)))"
     " (entmake '((0 . \"SEQEND\"))) (setq e ins)",
     "50", "0.500000", "INSERT B 28.6479 ATTRIB 28.6479 14.3239"},
    {"(entmake '((0 . \"ELLIPSE\") (10 0.0 0.0 0.0) (11 2.0 0.0 0.0) (40 . 0.5) (41 . 0.5) (42 . 1.0)))", "41 42",
     "0.500000 1.000000", "ELLIPSE 0.5000 1.0000"},
  };
  QString script;
  for (const Case& c : cases) {
    script += QString::fromUtf8(c.made) + QLatin1Char('\n');
    QString print = QStringLiteral("(progn (if (not e) (setq e (entlast))) (princ \"\\n[angles]\")");
    for (const QString& g : QString::fromUtf8(c.groups).split(QLatin1Char(' ')))
      print += QStringLiteral(" (princ \" \") (princ (rtos (cdr (assoc %1 (entget e))) 2 6))").arg(g);
    script += print + QStringLiteral(" (setq e nil) (princ))\n");
  }
  script += QStringLiteral("_SAVEAS\n%1\n_EXIT\n").arg(program.filePath(QStringLiteral("angles.dxf")));
  const JxTest::RunResult r = run(script);
  ASSERT_EQ(r.exitCode, 0) << r.describe();

  QStringList shown;
  for (const QString& line : lines(r.out))
    if (line.startsWith(QLatin1String("[angles] ")))
      shown << line.mid(9);
  const QString read = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.readfile('angles.dxf')\n"
    "for e in doc.modelspace():\n"
    "    t = e.dxftype()\n"
    "    if t == 'TEXT':\n"
    "        print(t, e.dxf.text, '%.4f %.4f' % (e.dxf.rotation, e.dxf.oblique))\n"
    "    elif t == 'ARC':\n"
    "        print(t, '%.4f %.4f' % (e.dxf.start_angle, e.dxf.end_angle))\n"
    "    elif t == 'POINT':\n"
    "        print(t, '%.4f' % e.dxf.angle)\n"
    "    elif t == 'INSERT':\n"
    "        print(t, e.dxf.name, '%.4f' % e.dxf.rotation, ' '.join('ATTRIB %.4f %.4f' % (a.dxf.rotation, "
    "a.dxf.oblique) for a in e.attribs))\n"
    "    elif t == 'ELLIPSE':\n"
    "        print(t, '%.4f %.4f' % (e.dxf.start_param, e.dxf.end_param))\n"));
  const QStringList saved = read.trimmed().split(QLatin1Char('\n'));
  ASSERT_EQ(shown.size(), int(std::size(cases))) << r.out.toStdString();
  ASSERT_EQ(saved.size(), int(std::size(cases))) << read.toStdString();
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(shown[int(i)].toStdString(), cases[i].shown) << cases[i].made;
    EXPECT_EQ(saved[int(i)].toStdString(), cases[i].read) << cases[i].made;
  }
}
