// Selection sets from LISP in the real program run headless on a drawing
// made by another writer: ssget by all, filters with groups and operators
// and their error numbers, crossing, window, fence and window polygon
// compared with what Python works out from the geometry, the set
// operations (nth member, new sets, membership, deletion), and modes
// without a method word or with prompts of their own, which ask.
#include "JxCheckedRun.h"
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

// GoogleTest builds a new fixture for each test, so each one gets its own ProgramRun. A test calls
// python() first, because that code saves plan.dxf, and then run(), which opens the drawing by its
// bare name.
class HostSelectRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(program.valid()); }

  QString python(const QString& code) { return JxTest::CheckedPython(program, code); }

  // Saves the script as select.scr, starts the program on it and returns the finished run. Script
  // and drawing are passed as bare names, so both have to lie where the program resolves relative
  // paths.
  JxTest::RunResult run(const QString& script, const QString& drawing)
  {
    QFile f(program.filePath(QStringLiteral("select.scr")));
    // EXPECT and not ASSERT, because ASSERT leaves with a plain return, which does not compile in
    // a function that returns a value.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    // Closing flushes the write buffer, so the program started next reads the whole script.
    f.close();
    return program.startApplication({QStringLiteral("-b"), QStringLiteral("select.scr"), drawing}).finish(60000);
  }

  // The value printed after the line that typed the expression.
  static QString after(const QString& out, const QString& line)
  {
    // Blank lines are dropped and the others trimmed, so the answer is the very next entry:
    // "(sslength (ssadd))", "", " 0" gives "0".
    QStringList kept;
    for (const QString& l : out.split(QLatin1Char('\n')))
      if (!l.trimmed().isEmpty())
        kept << l.trimmed();
    // indexOf compares whole entries and gives the first match, so the echoed expression has to
    // stand alone on its line and equal the script's text exactly. An expression typed twice would
    // yield its first answer.
    const int i = kept.indexOf(line);
    return i >= 0 && i + 1 < kept.size() ? kept[i + 1] : QStringLiteral("<nothing after %1>").arg(line);
  }

  // Handles printed as a LISP string, sorted: "\" 1A 2B\"" gives "1A 2B".
  static std::string handles(QString printed)
  {
    printed.remove(QLatin1Char('"'));
    // hs puts a blank before each handle, so the first part is empty and is skipped. An empty set
    // ends as an empty string, like the blank line Python prints when nothing matches.
    QStringList list = printed.split(QLatin1Char(' '), QString::SkipEmptyParts);
    // This is text order, so "10" comes before "9". Python's sorted() orders handle strings the
    // same way, which lets the two texts be compared directly.
    std::sort(list.begin(), list.end());
    return list.join(QLatin1Char(' ')).toStdString();
  }

  JxTest::ProgramRun program;
};

// Three lines, three circles (one in the plane of extrusion (0,0,-1)), two
// points, a closed square polyline, a text and a block reference; then
// what Python works out of it, one line per question.
const char* const kDrawing =
  "import ezdxf\n"
  "from ezdxf import bbox\n"
  "doc = ezdxf.new('R2010')\n"
  "for n in ('A', 'B'):\n"
  "    doc.layers.add(n)\n"
  "msp = doc.modelspace()\n"
  "msp.add_line((0, 0), (10, 0), dxfattribs={'layer': 'A'})\n"
  "msp.add_line((0, 5), (10, 5), dxfattribs={'layer': 'A', 'color': 1})\n"
  "msp.add_line((20, -5), (20, 5), dxfattribs={'color': 1})\n"
  "msp.add_circle((2, 1, 7), 0.5, dxfattribs={'layer': 'B', 'color': 1})\n"
  "msp.add_circle((0, 1, 7), 2, dxfattribs={'layer': 'A'})\n"
  "msp.add_circle((30, 30), 3, dxfattribs={'extrusion': (0, 0, -1)})\n"
  "msp.add_point((40, 0))\n"
  "msp.add_point((41, 0))\n"
  "msp.add_lwpolyline([(50, 0), (54, 0), (54, 4), (50, 4)], close=True)\n"
  "msp.add_text('hello', dxfattribs={'insert': (60, 0), 'height': 1})\n"
  "blk = doc.blocks.new('B1')\n"
  "blk.add_circle((0, 0), 1)\n"
  "msp.add_blockref('B1', (70, 0))\n"
  "doc.saveas('plan.dxf')\n"
  "def box(e):\n"
  "    b = bbox.extents([e])\n"
  "    return b.extmin, b.extmax\n"
  "def inside(e, x0, y0, x1, y1):\n"
  "    lo, hi = box(e)\n"
  "    return x0 <= lo.x and hi.x <= x1 and y0 <= lo.y and hi.y <= y1\n"
  "def touches(e, x0, y0, x1, y1):\n"
  "    lo, hi = box(e)\n"
  "    return lo.x <= x1 and x0 <= hi.x and lo.y <= y1 and y0 <= hi.y\n"
  "def show(f):\n"
  "    print(' '.join(sorted(e.dxf.handle for e in msp if f(e))))\n"
  "show(lambda e: (e.dxf.layer == 'A') != (e.dxf.get('color', 256) == 1))\n"
  "show(lambda e: touches(e, 3, -1, 6, 1))\n"
  "show(lambda e: inside(e, -3, -3, 3, 3))\n"
  "show(lambda e: touches(e, 5, -10, 5, 10))\n"
  "show(lambda e: inside(e, 45, -1, 56, 6))\n"
  "c = [e.dxf.handle for e in msp.query('CIRCLE')]\n"
  "print(c[0], c[1])\n";

} // namespace

TEST_F(HostSelectRun, SetsByModeAndFilterAreTheOnesTheGeometryGivesAndTheSetOperationsAnswer)
{
  // Entries 0 to 4 hold the handles for the XOR filter, crossing, window, fence and window
  // polygon; entry 5 holds the first two circles. The tests index by position, so a question
  // inserted earlier in kDrawing would shift them.
  const QStringList expected = python(QString::fromLatin1(kDrawing)).split(QLatin1Char('\n'));
  ASSERT_GE(expected.size(), 6);
  // Each expression has its own line because after() finds it by that line. Order matters: ss, e
  // and n serve later lines, and ssdel comes last because it alters ss. ERRNO is read after the
  // call in the same list, since list evaluates its arguments from left to right.
  const QString script = QStringLiteral(
    "(defun hs (ss / i s) (setq i 0 s \"\") (if ss (repeat (sslength ss) (setq s (strcat s \" \" (cdr (assoc 5 "
    "(entget (ssname ss i)))))) (setq i (1+ i)))) s)\n"
    "(sslength (ssget \"X\" '((0 . \"LINE\"))))\n"
    "(hs (ssget \"_X\" '((-4 . \"<XOR\") (8 . \"A\") (62 . 1) (-4 . \"XOR>\"))))\n"
    "(hs (ssget \"X\" '((-4 . \">,<,*\") (10 1.0 2.0 0.0))))\n"
    "(list (ssget \"X\" '((-4 . \"<OR\") (8 . \"A\"))) (getvar \"ERRNO\"))\n"
    "(list (ssget \"X\" '((0 . \"LINE\") (-4 . \"<OR\"))) (getvar \"ERRNO\"))\n"
    "(hs (ssget \"C\" '(3 -1) '(6 1)))\n"
    "(hs (ssget \"_W\" '(-3 -3) '(3 3)))\n"
    "(hs (ssget \"F\" '((5 -10) (5 10))))\n"
    "(hs (ssget \"_WP\" '((45 -1) (56 -1) (56 6) (45 6))))\n"
    "(setq ss (ssget \"X\" '((0 . \"LINE\"))))\n"
    "(list (ssname ss (sslength ss)) (getvar \"ERRNO\"))\n"
    "(list (ssname ss -1) (getvar \"ERRNO\"))\n"
    "(sslength (ssadd))\n"
    "(setq e (ssname ss 0) n (ssadd e (ssadd)))\n"
    "(list (sslength n) (eq (ssmemb e ss) e) (ssmemb e (ssget \"X\" '((0 . \"CIRCLE\")))))\n"
    "(progn (ssdel e ss) (list (sslength ss) (ssmemb e ss) (ssdel e ss)))\n"
    "_EXIT\n");
  const JxTest::RunResult r = run(script, QStringLiteral("plan.dxf"));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QString& out = r.out;
  EXPECT_EQ(after(out, QStringLiteral("(sslength (ssget \"X\" '((0 . \"LINE\"))))")).toStdString(), "3");
  // Layer A or colour 1, but not both: the line at y = 0 and the circle at (0,1,7) pass by layer,
  // the line at x = 20 and the circle at (2,1,7) by colour. The line at y = 5 has both and drops
  // out.
  EXPECT_EQ(handles(after(out, QStringLiteral("(hs (ssget \"_X\" '((-4 . \"<XOR\") (8 . \"A\") (62 . 1) (-4 . "
                                              "\"XOR>\"))))"))),
            expected[0].toStdString());
  // The three-part test passes the circle at (2,1,7), not the one at (0,1,7).
  const QStringList circles = expected[5].split(QLatin1Char(' '));
  ASSERT_EQ(circles.size(), 2);
  // The test reads x > 1, y < 2, any z, so z = 7 does not matter. Points of other entities can
  // pass as well, so only the two circles are looked up. Each handle is matched with its leading
  // blank and a following blank or closing quote, so "2B" is not found inside "12B".
  const QString triple = after(out, QStringLiteral("(hs (ssget \"X\" '((-4 . \">,<,*\") (10 1.0 2.0 0.0))))"));
  EXPECT_TRUE(triple.contains(QLatin1Char(' ') + circles[0] + QLatin1Char(' ')) ||
              triple.endsWith(QLatin1Char(' ') + circles[0] + QLatin1Char('"')))
    << triple.toStdString();
  EXPECT_FALSE(triple.contains(QLatin1Char(' ') + circles[1] + QLatin1Char(' ')) ||
               triple.endsWith(QLatin1Char(' ') + circles[1] + QLatin1Char('"')))
    << triple.toStdString();
  EXPECT_EQ(after(out, QStringLiteral("(list (ssget \"X\" '((-4 . \"<OR\") (8 . \"A\"))) (getvar \"ERRNO\"))"))
              .toStdString(),
            "(nil 36)");
  // Here the group opens at the very end with no test after it, and the error number differs from
  // that of the group above, which holds a test but is not closed.
  EXPECT_EQ(after(out, QStringLiteral("(list (ssget \"X\" '((0 . \"LINE\") (-4 . \"<OR\"))) (getvar \"ERRNO\"))"))
              .toStdString(),
            "(nil 38)");
  EXPECT_EQ(handles(after(out, QStringLiteral("(hs (ssget \"C\" '(3 -1) '(6 1)))"))), expected[1].toStdString());
  // Both circles at z = 7 count, as the window is judged in x and y. The larger one spans y from
  // -1 to 3 and so just reaches the window's upper edge.
  EXPECT_EQ(handles(after(out, QStringLiteral("(hs (ssget \"_W\" '(-3 -3) '(3 3)))"))), expected[2].toStdString());
  EXPECT_EQ(handles(after(out, QStringLiteral("(hs (ssget \"F\" '((5 -10) (5 10))))"))), expected[3].toStdString());
  EXPECT_EQ(handles(after(out, QStringLiteral("(hs (ssget \"_WP\" '((45 -1) (56 -1) (56 6) (45 6))))"))),
            expected[4].toStdString());
  // Three lines have indices 0 to 2, so the length itself is one past the end; it fails with the
  // same number as -1 does.
  EXPECT_EQ(after(out, QStringLiteral("(list (ssname ss (sslength ss)) (getvar \"ERRNO\"))")).toStdString(),
            "(nil 88)");
  EXPECT_EQ(after(out, QStringLiteral("(list (ssname ss -1) (getvar \"ERRNO\"))")).toStdString(), "(nil 88)");
  EXPECT_EQ(after(out, QStringLiteral("(sslength (ssadd))")).toStdString(), "0");
  EXPECT_EQ(after(out, QStringLiteral("(list (sslength n) (eq (ssmemb e ss) e) (ssmemb e (ssget \"X\" '((0 . "
                                      "\"CIRCLE\")))))"))
              .toStdString(),
            "(1 T nil)");
  // Of three lines two remain, the removed one is no longer a member, and removing it again gives
  // nil instead of an error.
  EXPECT_EQ(after(out, QStringLiteral("(progn (ssdel e ss) (list (sslength ss) (ssmemb e ss) (ssdel e ss)))"))
              .toStdString(),
            "(2 nil nil)");
}

// A mode that names no method asks for an interactive selection with the
// usual prompt; ":$" asks with the prompt given; polygons of 2D points
// select as the crossing window over the same ground does.
TEST_F(HostSelectRun, ModesWithoutAMethodAskAndPolygonsOf2DPointsSelect)
{
  const QStringList expected = python(QString::fromLatin1(kDrawing)).split(QLatin1Char('\n'));
  ASSERT_GE(expected.size(), 6);
  // Each run is a new process, so hs is defined again. The points after an ssget answer its prompt
  // and the empty line ends that selection. The picks lie on the lines at y = 0, y = 5 and x = 20,
  // which gives the counts 1, 2 and 1 checked below.
  const QString script = QStringLiteral(
    "(defun hs (ss / i s) (setq i 0 s \"\") (if ss (repeat (sslength ss) (setq s (strcat s \" \" (cdr (assoc 5 "
    "(entget (ssname ss i)))))) (setq i (1+ i)))) s)\n"
    "(setq q (ssget \"_Q\"))\n5,0\n\n"
    "(setq r (ssget \"_:R\"))\n5,5\n20,0\n\n"
    "(setq p (ssget \":$\" '(\"Pick some: \" \"Drop some: \")))\n20,0\n\n"
    "(list (sslength q) (sslength r) (sslength p))\n"
    "(hs (ssget \"CP\" '((3 -1) (6 -1) (6 1) (3 1))))\n"
    "(hs (ssget \"_WP\" '((45 -1 0) (56 -1 0) (56 6 0) (45 6 0))))\n"
    "_EXIT\n");
  const JxTest::RunResult r = run(script, QStringLiteral("plan.dxf"));
  ASSERT_TRUE(r.ended()) << r.describe();
  const QString& out = r.out;
  // The typed point is echoed behind the prompt, so the entry after the expression shows both
  // which prompt was used and that it took the point.
  EXPECT_EQ(after(out, QStringLiteral("(setq q (ssget \"_Q\"))")).toStdString(), "Select entities: 5,0");
  EXPECT_EQ(after(out, QStringLiteral("(setq r (ssget \"_:R\"))")).toStdString(), "Select entities: 5,5");
  EXPECT_EQ(after(out, QStringLiteral("(setq p (ssget \":$\" '(\"Pick some: \" \"Drop some: \")))")).toStdString(),
            "Pick some: 20,0");
  EXPECT_EQ(after(out, QStringLiteral("(list (sslength q) (sslength r) (sslength p))")).toStdString(), "(1 2 1)");
  EXPECT_EQ(handles(after(out, QStringLiteral("(hs (ssget \"CP\" '((3 -1) (6 -1) (6 1) (3 1))))"))),
            expected[1].toStdString());
  EXPECT_EQ(handles(after(out, QStringLiteral("(hs (ssget \"_WP\" '((45 -1 0) (56 -1 0) (56 6 0) (45 6 0))))"))),
            expected[4].toStdString());
}
