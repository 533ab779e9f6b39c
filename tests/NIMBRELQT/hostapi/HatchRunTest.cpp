// Hatches made by an add-in through the automation helper, in the real
// program run headless with a LISP script on a drawing of ezdxf: nested
// squares given out of order, separate hatches of two circles, a solid
// fill around a point with an island, and the calls that must add nothing;
// the saved drawing read back by ezdxf and audited.
#include "JxCheckedRun.h"
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

class HatchRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(program.valid()); }

  JxTest::RunResult run(const QString& script, const QString& drawing)
  {
    QFile f(program.filePath(QStringLiteral("hatch.scr")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    f.close();
    return program.startApplication({QStringLiteral("-b"), QStringLiteral("hatch.scr"), drawing}).finish(90000);
  }

  // The value printed after the line that typed the expression (a missing
  // pattern file's report passed over).
  static QString after(const QString& out, const QString& line)
  {
    QStringList kept;
    for (const QString& l : out.split(QLatin1Char('\n')))
      if (!l.trimmed().isEmpty() && !l.startsWith(QLatin1String("File not found - ")))
        kept << l.trimmed();
    const int i = kept.indexOf(line);
    return i >= 0 && i + 1 < kept.size() ? kept[i + 1] : QStringLiteral("<nothing after %1>").arg(line);
  }

  JxTest::ProgramRun program;
};

// Squares A > B > C, two circles apart, a square holding a circle, two
// lines meeting at one end; their handles in that order.
const char* const kDrawing =
  "import ezdxf\n"
  "doc = ezdxf.new('R2010')\n"
  "msp = doc.modelspace()\n"
  "def square(x0, y0, x1, y1):\n"
  "    return msp.add_lwpolyline([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], close=True)\n"
  "a = square(0, 0, 100, 100)\n"
  "b = square(10, 10, 90, 90)\n"
  "c = square(20, 20, 80, 80)\n"
  "c1 = msp.add_circle((200, 50), 10)\n"
  "c2 = msp.add_circle((300, 50), 10)\n"
  "s = square(400, 0, 500, 100)\n"
  "hole = msp.add_circle((450, 50), 10)\n"
  "l1 = msp.add_line((600, 0), (650, 0))\n"
  "l2 = msp.add_line((650, 0), (650, 50))\n"
  "doc.saveas('hatch.dxf')\n"
  "print(' '.join(e.dxf.handle for e in (a, b, c, c1, c2, s, hole, l1, l2)))\n";

// What ezdxf reads of the saved drawing: per hatch, its pattern, solid
// flag, angle and its loops (type flags and source handles).
const char* const kRead =
  "import ezdxf, sys\n"
  "from ezdxf import audit\n"
  "doc = ezdxf.readfile('hatch.dxf')\n"
  "for h in doc.modelspace().query('HATCH'):\n"
  "    loops = ' '.join('%d:%s' % (p.path_type_flags, ','.join(p.source_boundary_objects)) for p in h.paths)\n"
  "    print('%s solid=%d angle=%g assoc=%d loops=%s' % (h.dxf.pattern_name, h.dxf.solid_fill,\n"
  "          h.dxf.get('pattern_angle', 0), h.dxf.associative, loops))\n"
  "auditor = doc.audit()\n"
  "print('audit', len(auditor.errors), len(auditor.fixes))\n"
  "print('left', ' '.join(sorted(e.dxf.handle for e in doc.modelspace() if e.dxftype() != 'HATCH')))\n";

} // namespace

TEST_F(HatchRun, AnAddInsHatchesThroughTheHelperAreNestedTypedAndSaved)
{
  const QStringList h = JxTest::CheckedPython(program, QString::fromLatin1(kDrawing)).trimmed().split(QLatin1Char(' '));
  ASSERT_EQ(h.size(), 9);
  const QString app = QStringLiteral(TS_BIN_DIR "/JxHatchTestApp.so");
  struct Row {
    QString lisp, printed;
  } const rows[] = {
    {QStringLiteral("(hatchents (list e1 e3 e2) \"ANSI31\" (- (/ pi 2)) 1)"), QStringLiteral("1")},
    {QStringLiteral("(getvar \"HPANG\")"), QStringLiteral("4.71239")},
    {QStringLiteral("(setvar \"HPSEPARATE\" 1)"), QStringLiteral("1")},
    {QStringLiteral("(hatchents (list e4 e5) \"ANSI31\" 0 1)"), QStringLiteral("2")},
    {QStringLiteral("(setvar \"HPSEPARATE\" 0)"), QStringLiteral("0")},
    {QStringLiteral("(hatchpoints (list '(410 10)) \"SOLID\" 0 1)"), QStringLiteral("1")},
    {QStringLiteral("(hatchpoints (list '(-500 -500)) \"SOLID\" 0 1)"), QStringLiteral("0")},
    {QStringLiteral("(hatchents (list e8 e9) \"SOLID\" 0 1)"), QStringLiteral("0")},
    {QStringLiteral("(hatchents (list e1) \"NOSUCH\" 0 1)"), QStringLiteral("0")},
    {QStringLiteral("(getvar \"HPNAME\")"), QStringLiteral("\"SOLID\"")},
  };
  // e1 to e9: the entities in drawing order.
  QString script = QStringLiteral("(xload \"%1\")\n(setq e1 (entnext))\n").arg(app);
  for (int i = 2; i <= 9; ++i)
    script += QStringLiteral("(setq e%1 (entnext e%2))\n").arg(i).arg(i - 1);
  for (const Row& r : rows)
    script += r.lisp + QLatin1Char('\n');
  const JxTest::RunResult r = run(script + QStringLiteral("_QSAVE\n_EXIT\n"), QStringLiteral("hatch.dxf"));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  for (const Row& row : rows)
    EXPECT_EQ(after(r.out, row.lisp).toStdString(), row.printed.toStdString()) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("File not found - NOSUCH.pat"))) << "an unknown name is looked for as a file";

  const QStringList read = JxTest::CheckedPython(program, QString::fromLatin1(kRead)).trimmed().split(QLatin1Char('\n'));
  ASSERT_EQ(read.size(), 6) << read.join(QLatin1Char('\n')).toStdString();
  // A external, C default, B outermost; the pattern turned to 270 degrees.
  EXPECT_EQ(read[0].toStdString(), QStringLiteral("ANSI31 solid=0 angle=270 assoc=1 loops=3:%1 2:%2 18:%3")
                                     .arg(h[0], h[2], h[1]).toStdString());
  EXPECT_EQ(read[1].toStdString(), QStringLiteral("ANSI31 solid=0 angle=0 assoc=1 loops=1:%1").arg(h[3]).toStdString());
  EXPECT_EQ(read[2].toStdString(), QStringLiteral("ANSI31 solid=0 angle=0 assoc=1 loops=1:%1").arg(h[4]).toStdString());
  // The square from the point, the circle its island.
  EXPECT_EQ(read[3].toStdString(),
            QStringLiteral("SOLID solid=1 angle=0 assoc=1 loops=7:%1 22:%2").arg(h[5], h[6]).toStdString());
  EXPECT_EQ(read[4].toStdString(), "audit 0 0");
  QStringList all = h;
  all.sort();
  EXPECT_EQ(read[5].toStdString(), ("left " + all.join(QLatin1Char(' '))).toStdString()) << "no entity was erased";
}
