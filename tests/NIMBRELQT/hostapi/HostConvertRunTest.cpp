// Polylines fitted and straightened, entities erased and the current space
// emptied from LISP in the real program run headless on a drawing made by
// ezdxf; each saved drawing is read back by ezdxf (and audited).
#include "JxCheckedRun.h"
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Every check goes through one file, convert.dxf. SetUp writes it, run opens it and the script's
// _QSAVE stores it again, and the Python helpers read it back. A script without _QSAVE would leave
// the earlier drawing to be read.
class HostConvertRun : public ::testing::Test {
protected:
  // Six entities are drawn: one old-style polyline, three lines and two points. The counts
  // expected after erasing rest on them.
  void SetUp() override
  {
    // A fatal failure here keeps the test body from running, so no test goes on without a usable
    // program.
    ASSERT_TRUE(program.valid());
    python(QStringLiteral("import ezdxf\n"
                          "doc = ezdxf.new('R2010')\n"
                          "msp = doc.modelspace()\n"
                          "msp.add_polyline2d([(0, 0), (10, 0), (10, 10)])\n"
                          "for y in (0, 5, 9):\n"
                          "    msp.add_line((20, y), (30, y))\n"
                          "msp.add_point((40, 0))\n"
                          "msp.add_point((41, 0))\n"
                          "doc.saveas('convert.dxf')\n"));
  }
  QString python(const QString& code) { return JxTest::CheckedPython(program, code).trimmed(); }

  // Opening is checked with EXPECT because a function that returns a value cannot use ASSERT. The
  // script is closed before the start so that its buffered text is on disk when the program reads
  // it.
  JxTest::RunResult run(const QString& script)
  {
    QFile f(program.filePath(QStringLiteral("convert.scr")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    f.close();
    return program.startApplication({QStringLiteral("-b"), QStringLiteral("convert.scr"), QStringLiteral("convert.dxf")})
      .finish(60000);
  }
  // Gives the answer to an echoed expression: the next line that is not blank. Lines are trimmed
  // first, so line must be passed without surrounding blanks.
  static QString after(const QString& out, const QString& line)
  {
    QStringList kept;
    for (const QString& l : out.split(QLatin1Char('\n')))
      if (!l.trimmed().isEmpty())
        kept << l.trimmed();
    // The match is on a whole line and takes the first one, so an expression typed twice gives its
    // first answer. A missing line, or one with nothing behind it, gives the placeholder, which
    // then shows in the failed comparison.
    const int i = kept.indexOf(line);
    return i >= 0 && i + 1 < kept.size() ? kept[i + 1] : QStringLiteral("<nothing after %1>").arg(line);
  }
  // The saved polyline: its flags of a fit, then each vertex as
  // "x,y:kind" (c control, f fitted, s simple), and the audit's verdict.
  QString polyline()
  {
    // Masking with 6 keeps the two fit bits and drops others such as closed. The control bit is
    // tested before the fitted one. The untouched drawing would print "0 3 0,0:s 10,0:s 10,10:s
    // clean".
    return python(QStringLiteral(
      "import ezdxf\n"
      "doc = ezdxf.readfile('convert.dxf')\n"
      "a = doc.audit()\n"
      "p = doc.modelspace().query('POLYLINE')[0]\n"
      "kind = lambda f: 'c' if f & 16 else 'f' if f & 8 else 's'\n"
      "v = ['%g,%g:%s' % (x.dxf.location.x, x.dxf.location.y, kind(x.dxf.flags)) for x in p.vertices]\n"
      "print(p.dxf.flags & 6, len(v), ' '.join(v), 'clean' if not a.has_errors else 'audit errors')\n"));
  }

  // Each test gets a new fixture and so its own program, while the runs within one test share its
  // files.
  JxTest::ProgramRun program;
};

} // namespace

// The second run starts from the drawing the first one saved, so the two halves cannot be swapped.
TEST_F(HostConvertRun, ACatmullRomFitAddsTheFittedVerticesAndStraighteningLeavesTheThreeGiven)
{
  // The filter leaves out the lines and points. The variable lives only as long as one run, so
  // every script begins with this line.
  const QString select = QStringLiteral("(setq pl (ssname (ssget \"X\" '((0 . \"POLYLINE\"))) 0))\n");
  JxTest::RunResult r = run(select + QStringLiteral("(poly2catrom_2d pl 4 0.5)\n(poly2catrom_2d pl 4 1.5)\n_QSAVE\n_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(after(r.out, QStringLiteral("(poly2catrom_2d pl 4 0.5)")).toStdString(), "T");
  // A tension above 1 is refused before anything changes.
  EXPECT_EQ(after(r.out, QStringLiteral("(poly2catrom_2d pl 4 1.5)")).toStdString(), "nil");
  // The three given vertices (control), then the generated ones: one at
  // the start, two segments of 11 points and the end point (23), one at
  // the end: 3 + 25.
  const QString fitted = polyline();
  const QStringList parts = fitted.split(QLatin1Char(' '));
  // Stops before parts[0] and parts[1] are read from a list too short to hold them.
  ASSERT_GE(parts.size(), 3) << fitted.toStdString();
  EXPECT_EQ(parts[0].toStdString(), "2") << "the polyline is a fitted curve: " << fitted.toStdString();
  EXPECT_EQ(parts[1].toStdString(), "28") << fitted.toStdString();
  // 0,0 comes twice as a fitted vertex: once as the extra one at the start and once as the first
  // point of the first segment. The end repeats 10,10 in the same way.
  EXPECT_TRUE(fitted.startsWith(QStringLiteral("2 28 0,0:c 10,0:c 10,10:c 0,0:f 0,0:f "))) << fitted.toStdString();
  EXPECT_TRUE(fitted.endsWith(QStringLiteral("10,10:f 10,10:f clean"))) << fitted.toStdString();
  int control = 0, generated = 0;
  for (const QString& v : parts) {
    // Each true result adds one. The flags, the count and the verdict carry no kind suffix, so
    // they add to neither sum.
    control += v.endsWith(QLatin1String(":c"));
    generated += v.endsWith(QLatin1String(":f"));
  }
  EXPECT_EQ(control, 3) << fitted.toStdString();
  EXPECT_EQ(generated, 25) << fitted.toStdString();

  r = run(select + QStringLiteral("(catrom2poly_2d pl)\n(bspline2poly pl)\n_QSAVE\n_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(after(r.out, QStringLiteral("(catrom2poly_2d pl)")).toStdString(), "T");
  // A simple polyline has nothing to straighten.
  EXPECT_EQ(after(r.out, QStringLiteral("(bspline2poly pl)")).toStdString(), "nil");
  // The control marks are gone along with the 25 generated vertices: the flags are 0 and all three
  // kinds are s.
  EXPECT_EQ(polyline().toStdString(), "0 3 0,0:s 10,0:s 10,10:s clean");
}

// Fit and straightening happen in one run, so the fitted state is seen only through the T
// returned; the file shows the result of both.
TEST_F(HostConvertRun, TheKitsSplineFitIsStraightenedBackToItsFrame)
{
  const JxTest::RunResult r = run(QStringLiteral("(setvar \"SPLINESEGS\" 4)\n"
                                                 "(setq pl (ssname (ssget \"X\" '((0 . \"POLYLINE\"))) 0))\n"
                                                 "(poly2bspline pl)\n(bspline2poly pl)\n_QSAVE\n_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(after(r.out, QStringLiteral("(poly2bspline pl)")).toStdString(), "T");
  EXPECT_EQ(after(r.out, QStringLiteral("(bspline2poly pl)")).toStdString(), "T");
  EXPECT_EQ(polyline().toStdString(), "0 3 0,0:s 10,0:s 10,10:s clean");
}

// Six entities less the two points leave four, and removeall then takes those.
TEST_F(HostConvertRun, ErasedPointsAreNotSavedAndRemoveallCannotBeUndone)
{
  const JxTest::RunResult r = run(QStringLiteral(
    "(setq pts (ssget \"X\" '((0 . \"POINT\"))) i 0)\n"
    "(repeat (sslength pts) (entdel (ssname pts i)) (setq i (1+ i)))\n"
    "(sslength (ssget \"X\"))\n"
    "(removeall)\n"
    "(ssget \"X\")\n"
    "_U\n"
    "(princ (strcat \"back=\" (itoa (sslength (ssget \"X\")))))\n"
    "_QSAVE\n_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(after(r.out, QStringLiteral("(sslength (ssget \"X\"))")).toStdString(), "4");
  EXPECT_EQ(after(r.out, QStringLiteral("(removeall)")).toStdString(), "T");
  // The whole-line match matters here, since the earlier sslength line contains this same
  // expression.
  EXPECT_EQ(after(r.out, QStringLiteral("(ssget \"X\")")).toStdString(), "nil");
  // The history went with the entities: the undo brings nothing back.
  EXPECT_FALSE(r.out.contains(QStringLiteral("back=4"))) << r.out.toStdString();
  EXPECT_EQ(python(QStringLiteral("import ezdxf\n"
                                  "doc = ezdxf.readfile('convert.dxf')\n"
                                  "msp = doc.modelspace()\n"
                                  "print(len(msp.query('POINT')), len(msp.query('LINE')), len(msp.query('POLYLINE')),"
                                  " 'clean' if not doc.audit().has_errors else 'audit errors')\n"))
              .toStdString(),
            "0 0 0 clean");
}

TEST_F(HostConvertRun, ALightWeightPolylineIsFittedAsAnOldStyleOneUnderItsHandleAndOneUndoTakesItBack)
{
  // Replaces the drawing from SetUp with a single light-weight polyline, so that the unfiltered
  // ssget and modelspace()[0] both mean that entity.
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "doc.modelspace().add_lwpolyline([(0, 0), (10, 0), (10, 10)])\n"
                        "doc.saveas('convert.dxf')\n"));
  // Read before the run, because the run saves over this file.
  const QString handle = python(QStringLiteral("import ezdxf\n"
                                               "print(ezdxf.readfile('convert.dxf').modelspace()[0].dxf.handle)\n"));
  const QString select = QStringLiteral("(setq pl (ssname (ssget \"X\") 0))\n");
  JxTest::RunResult r = run(select + QStringLiteral("(poly2catrom_2d pl 4 0.5)\n_QSAVE\n_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(after(r.out, QStringLiteral("(poly2catrom_2d pl 4 0.5)")).toStdString(), "T");
  // One script reads both outcomes, as the two entity types give their vertex count differently.
  // The leading entity count would be 2 if the original stayed beside its replacement.
  const QString saved = QStringLiteral("import ezdxf\n"
                                       "doc = ezdxf.readfile('convert.dxf')\n"
                                       "e = doc.modelspace()[0]\n"
                                       "n = len(e.vertices) if e.dxftype() == 'POLYLINE' else len(e)\n"
                                       "print(len(doc.modelspace()), e.dxftype(), e.dxf.handle, n,"
                                       " 'clean' if not doc.audit().has_errors else 'audit errors')\n");
  // 28 is again the 3 control and 25 generated vertices.
  EXPECT_EQ(python(saved), QStringLiteral("1 POLYLINE %1 28 clean").arg(handle));

  // The run above saved a fitted polyline, so the undo needs a fresh drawing, and its handle is
  // read anew.
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "doc.modelspace().add_lwpolyline([(0, 0), (10, 0), (10, 10)])\n"
                        "doc.saveas('convert.dxf')\n"));
  const QString again = python(QStringLiteral("import ezdxf\n"
                                              "print(ezdxf.readfile('convert.dxf').modelspace()[0].dxf.handle)\n"));
  // A single _U must restore type, handle and the three points together; a conversion recorded as
  // several steps would be only partly undone.
  r = run(select + QStringLiteral("(poly2catrom_2d pl 4 0.5)\n_U\n_QSAVE\n_EXIT\n"));
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_EQ(python(saved), QStringLiteral("1 LWPOLYLINE %1 3 clean").arg(again));
}
