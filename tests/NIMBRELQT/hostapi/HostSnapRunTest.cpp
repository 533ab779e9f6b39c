// Object snap from LISP in the real program run headless on a drawing made
// by ezdxf: the end, middle and centre nearest a point, the first mode of a
// list that finds one, nothing outside the aperture, and "from", which is
// no snap of its own (ERRNO 72).
#include "JxCheckedRun.h"
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

TEST(HostSnapRun, OsnapFindsTheSnapOfItsModesNearThePoint)
{
  JxTest::ProgramRun program;
  ASSERT_TRUE(program.valid());
  JxTest::CheckedPython(program, QStringLiteral("import ezdxf\ndoc = ezdxf.new('R2010')\nmsp = doc.modelspace()\n"
                                                "msp.add_line((0, 0), (10, 0))\nmsp.add_circle((30, 0), 2)\n"
                                                "doc.header['$EXTMIN'] = (0, -5, 0)\ndoc.header['$EXTMAX'] = (40, 5, 0)\n"
                                                "doc.saveas('snap.dxf')\n"));
  struct Case {
    QString line, shown;
  } const cases[] = {
    {QStringLiteral("(osnap '(9.9 0.1) \"_end\")"), QStringLiteral("(10.0 0.0 0.0)")},
    {QStringLiteral("(osnap '(5.1 0.1) \"mid\")"), QStringLiteral("(5.0 0.0 0.0)")},
    {QStringLiteral("(osnap '(31.9 0.1) \"cen\")"), QStringLiteral("(30.0 0.0 0.0)")},
    {QStringLiteral("(osnap '(9.9 0.1) \"cen,end\")"), QStringLiteral("(10.0 0.0 0.0)")},
    {QStringLiteral("(osnap '(20 3) \"_end\")"), QStringLiteral("nil")},
    {QStringLiteral("(list (osnap '(9.9 0.1) \"fro\") (getvar \"ERRNO\"))"), QStringLiteral("(nil 72)")},
  };
  QString script = QStringLiteral("(zoomext)\n");
  for (const Case& c : cases)
    script += c.line + QLatin1Char('\n');
  script += QStringLiteral("_EXIT\n");
  QFile f(program.filePath(QStringLiteral("snap.scr")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(script.toUtf8());
  f.close();
  const JxTest::RunResult r =
    program.startApplication({QStringLiteral("-b"), QStringLiteral("snap.scr"), QStringLiteral("snap.dxf")}).finish(60000);
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  QStringList kept;
  for (const QString& l : r.out.split(QLatin1Char('\n')))
    if (!l.trimmed().isEmpty())
      kept << l.trimmed();
  for (const Case& c : cases) {
    const int i = kept.indexOf(c.line);
    ASSERT_GE(i, 0) << c.line.toStdString() << "\n" << r.out.toStdString();
    ASSERT_LT(i + 1, kept.size());
    EXPECT_EQ(kept[i + 1].toStdString(), c.shown.toStdString()) << c.line.toStdString();
  }
}
