// Crossings, conversions between coordinate systems and entity picks from
// LISP in the real program run headless on a drawing written by another
// program: inters of lines and segments, trans between the codes and an
// entity's own system and between a sheet's viewport and its sheet, entsel
// answered with a point, nentselp into a block and onto either segment of
// an old-style polyline.
#include "JxCheckedRun.h"
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <iterator>

namespace {

class HostGeometryRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(program.valid()); }

  JxTest::RunResult run(const QString& script, const QString& drawing)
  {
    QFile f(program.filePath(QStringLiteral("geometry.scr")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    f.close();
    return program.startApplication({QStringLiteral("-b"), QStringLiteral("geometry.scr"), drawing}).finish(60000);
  }

  // The value printed after the line that typed the expression.
  static QString after(const QString& out, const QString& line)
  {
    QStringList kept;
    for (const QString& l : out.split(QLatin1Char('\n')))
      if (!l.trimmed().isEmpty())
        kept << l.trimmed();
    const int i = kept.indexOf(line);
    return i >= 0 && i + 1 < kept.size() ? kept[i + 1] : QStringLiteral("<nothing after %1>").arg(line);
  }

  JxTest::ProgramRun program;
};

// A line through (25,20), a circle in the plane of extrusion (0,0,-1), a
// block of one circle referenced at (100,0) and an old-style polyline;
// then the handles: line, block circle, reference, the polyline's vertices.
const char* const kDrawing =
  "import ezdxf\n"
  "doc = ezdxf.new('R2010')\n"
  "msp = doc.modelspace()\n"
  "line = msp.add_line((20, 10), (30, 30))\n"
  "msp.add_circle((30, 30), 3, dxfattribs={'extrusion': (0, 0, -1)})\n"
  "blk = doc.blocks.new('B1')\n"
  "inner = blk.add_circle((0, 0), 1)\n"
  "ref = msp.add_blockref('B1', (100, 0))\n"
  "pl = msp.add_polyline2d([(0, 50), (10, 50), (10, 60)])\n"
  "hatch = msp.add_hatch(dxfattribs={'extrusion': (0, 1, 0)})\n"
  "hatch.paths.add_polyline_path([(200, 200), (210, 200), (210, 210)])\n"
  "doc.saveas('geometry.dxf')\n"
  "print(line.dxf.handle, inner.dxf.handle, ref.dxf.handle, ' '.join(v.dxf.handle for v in pl.vertices))\n";

} // namespace

TEST_F(HostGeometryRun, CrossingsConversionsAndPicksAnswerWhatTheGeometryGives)
{
  const QStringList handles = JxTest::CheckedPython(program, QString::fromLatin1(kDrawing))
                                .trimmed()
                                .split(QLatin1Char(' '));
  ASSERT_EQ(handles.size(), 6);
  // Rows: the expression typed, what it prints.
  struct Row {
    const char* lisp;
    QString printed;
  };
  const QString h = QStringLiteral("(cdr (assoc 5 (entget %1)))");
  const Row rows[] = {
    {"(inters '(0 0) '(10 0) '(20 -5) '(20 5))", QStringLiteral("nil")},
    {"(inters '(0 0) '(10 0) '(20 -5) '(20 5) nil)", QStringLiteral("(20.0 0.0 0.0)")},
    {"(inters '(0 0) '(10 0) '(2 0) '(20 0))", QStringLiteral("nil")},
    {"(inters '(0 0) '(10 0) '(4 -1) '(4 3))", QStringLiteral("(4.0 0.0 0.0)")},
    {"(inters '(5 0) '(5 0) '(0 0) '(10 0))", QStringLiteral("(5.0 0.0 0.0)")},
    {"(inters '(15 0) '(15 0) '(0 0) '(10 0))", QStringLiteral("nil")},
    {"(inters '(15 0) '(15 0) '(0 0) '(10 0) nil)", QStringLiteral("nil")},
    {"(setq c (ssname (ssget \"X\" '((0 . \"CIRCLE\"))) 0))", QString()},
    {"(trans '(5 2 3) c 0)", QStringLiteral("(-5.0 2.0 -3.0)")},
    {"(trans '(-5 2 -3) 0 c)", QStringLiteral("(5.0 2.0 3.0)")},
    {"(trans '(5 2 3) c '(0 0 -1))", QStringLiteral("(5.0 2.0 3.0)")},
    {"(trans '(5 2 3) '(0 0 0) 0)", QStringLiteral("nil")},
    // A hatch's system is the one of its plane.
    {"(setq ha (ssname (ssget \"X\" '((0 . \"HATCH\"))) 0))", QString()},
    {"(trans '(1 2 3) 0 ha)", QStringLiteral("(-1.0 3.0 2.0)")},
    // The code pairs: equal codes and the paper display keep the point,
    // a displacement between world and user keeps it with the world's UCS.
    {"(trans '(1 2 3) 0 0)", QStringLiteral("(1.0 2.0 3.0)")},
    {"(trans '(1 2 3) 0 1)", QStringLiteral("(1.0 2.0 3.0)")},
    {"(trans '(1 2 3) 1 0 T)", QStringLiteral("(1.0 2.0 3.0)")},
    {"(trans '(1 2 3) 0 2)", QStringLiteral("(1.0 2.0 3.0)")},
    {"(trans '(1 2 3) 2 0)", QStringLiteral("(1.0 2.0 3.0)")},
    {"(trans '(1 2 3) 1 2)", QStringLiteral("(1.0 2.0 3.0)")},
    {"(trans '(1 2 3) 0 3)", QStringLiteral("(1.0 2.0 3.0)")},
    {"(trans '(1 2 3) 1 3)", QStringLiteral("(1.0 2.0 3.0)")},
    {"(trans '(1 2 3) 3 1)", QStringLiteral("nil")},
    {"(trans '(1 2 3) 3 0)", QStringLiteral("nil")},
    {"(trans '(1 2 3) 2 3)", QStringLiteral("nil")},
    {"(trans '(1 2 3) 3 2)", QStringLiteral("nil")},
    {"(trans '(1 2 3) 0 4)", QStringLiteral("nil")},
    {"(progn (setq s (entsel)) (list (cdr (assoc 5 (entget (car s)))) (cadr s)))",
     QStringLiteral("(\"%1\" (25.0 20.0 0.0))").arg(handles[0])},
    {"(setq n (nentselp \"\" '(101 0)))", QString()},
    {"(list (cdr (assoc 5 (entget (car n)))) (caddr n) (mapcar '(lambda (e) (cdr (assoc 5 (entget e)))) (cadddr n)))",
     QStringLiteral("(\"%1\" ((1.0 0.0 0.0 100.0) (0.0 1.0 0.0 0.0) (0.0 0.0 1.0 0.0) (0.0 0.0 0.0 1.0)) (\"%2\"))")
       .arg(handles[1], handles[2])},
    {"(length (nentselp \"\" '(20 10)))", QStringLiteral("2")},
    {"(nentselp \"\" '(500 500))", QStringLiteral("nil")},
    // A pick on either segment answers the polyline's first vertex.
    {"(cdr (assoc 5 (entget (car (nentselp \"\" '(10 55))))))", QStringLiteral("\"%1\"").arg(handles[3])},
    {"(cdr (assoc 5 (entget (car (nentselp \"\" '(4 50))))))", QStringLiteral("\"%1\"").arg(handles[3])},
  };
  QString script;
  for (const Row& r : rows) {
    script += QString::fromLatin1(r.lisp) + QLatin1Char('\n');
    if (QString::fromLatin1(r.lisp).startsWith(QLatin1String("(progn (setq s (entsel))")))
      script += QStringLiteral("25,20\n");
  }
  script += QStringLiteral("_EXIT\n");
  const JxTest::RunResult result = run(script, QStringLiteral("geometry.dxf"));
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  // entsel asks with its own prompt and takes the point typed after it.
  const QString entsel = QString::fromUtf8("Specify entity\u00bb 25,20");
  for (const Row& r : rows) {
    const QString line = QString::fromLatin1(r.lisp);
    if (line.startsWith(QLatin1String("(progn (setq s (entsel))"))) {
      EXPECT_EQ(after(result.out, line).toStdString(), entsel.toStdString());
      EXPECT_EQ(after(result.out, entsel).toStdString(), r.printed.toStdString()) << r.lisp;
    } else if (!r.printed.isEmpty()) {
      EXPECT_EQ(after(result.out, line).toStdString(), r.printed.toStdString()) << r.lisp;
    }
  }
}

// The code pairs of trans under a user system turned a quarter about z
// with its origin at (10,20,0): points take the origin into account,
// displacements (the flag) only the turn.
TEST_F(HostGeometryRun, TransCodePairsFollowTheUserSystemAndTheDisplacementFlag)
{
  JxTest::CheckedPython(program, QStringLiteral("import ezdxf\n"
                                                "doc = ezdxf.new('R2010')\n"
                                                "doc.header['$UCSORG'] = (10, 20, 0)\n"
                                                "doc.header['$UCSXDIR'] = (0, 1, 0)\n"
                                                "doc.header['$UCSYDIR'] = (-1, 0, 0)\n"
                                                "doc.modelspace().add_line((0, 0), (1, 1))\n"
                                                "doc.saveas('ucs.dxf')\n"));
  struct Row {
    const char* lisp;
    const char* printed;
  };
  const Row rows[] = {
    {"(trans '(1 2 3) 0 1)", "(-18.0 9.0 3.0)"},   {"(trans '(1 2 3) 0 1 T)", "(2.0 -1.0 3.0)"},
    {"(trans '(1 2 3) 1 0)", "(8.0 21.0 3.0)"},    {"(trans '(1 2 3) 1 0 T)", "(-2.0 1.0 3.0)"},
    {"(trans '(1 2 3) 1 2)", "(8.0 21.0 3.0)"},    {"(trans '(1 2 3) 2 1 T)", "(2.0 -1.0 3.0)"},
    {"(trans '(1 2 3) 1 '(0 0 1))", "(8.0 21.0 3.0)"}, {"(trans '(8 21 3) '(0 0 1) 1)", "(1.0 2.0 3.0)"},
    {"(trans '(1 2 3) 1 1)", "(1.0 2.0 3.0)"},     {"(trans '(1 2 3) 1 3)", "(1.0 2.0 3.0)"},
  };
  QString script;
  for (const Row& r : rows)
    script += QString::fromLatin1(r.lisp) + QLatin1Char('\n');
  const JxTest::RunResult result = run(script + QStringLiteral("_EXIT\n"), QStringLiteral("ucs.dxf"));
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  for (const Row& r : rows)
    EXPECT_EQ(after(result.out, QString::fromLatin1(r.lisp)).toStdString(), r.printed) << r.lisp;
}

// The curve queries answer what the kit's curve gives; a text is no curve.
TEST_F(HostGeometryRun, CurveQueriesAnswerTheCurvesValuesAndNilForNoCurve)
{
  JxTest::CheckedPython(program, QStringLiteral("import ezdxf\n"
                                                "doc = ezdxf.new('R2010')\n"
                                                "msp = doc.modelspace()\n"
                                                "msp.add_line((0, 0), (10, 0))\n"
                                                "msp.add_circle((50, 0), 2)\n"
                                                "msp.add_text('hello', dxfattribs={'insert': (60, 0), 'height': 1})\n"
                                                "doc.saveas('curves.dxf')\n"));
  struct Row {
    const char* lisp;
    const char* printed;
  };
  const Row rows[] = {
    {"(setq l (ssname (ssget \"X\" '((0 . \"LINE\"))) 0) c (ssname (ssget \"X\" '((0 . \"CIRCLE\"))) 0) t1 "
     "(ssname (ssget \"X\" '((0 . \"TEXT\"))) 0) x nil)",
     nullptr},
    {"(curve_getdistatpoint l '(4 0 0))", "4.0"},
    {"(curve_getpointatdist l 10)", "(10.0 0.0 0.0)"},
    {"(curve_getclosestpointto l '(15 3 0))", "(10.0 0.0 0.0)"},
    {"(curve_getclosestpointto l '(15 3 0) T)", "(15.0 0.0 0.0)"},
    {"(list (curve_isclosed l) (curve_isclosed c))", "(nil T)"},
    {"(equal (curve_getarea c) (* pi 4) 1e-9)", "T"},
    {"(list (curve_getstartpoint l) (curve_getendparam l))", "((0.0 0.0 0.0) 10.0)"},
    {"(curve_getfirstderiv l 2)", "(1.0 0.0 0.0)"},
    {"(curve_getpointatdist l 11)", "nil"},
    {"(list (curve_getarea t1) (curve_isclosed t1) (curve_getstartpoint t1))", "(nil nil nil)"},
  };
  QString script;
  for (const Row& r : rows)
    script += QString::fromLatin1(r.lisp) + QLatin1Char('\n');
  const JxTest::RunResult result = run(script + QStringLiteral("_EXIT\n"), QStringLiteral("curves.dxf"));
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  for (const Row& r : rows)
    if (r.printed)
      EXPECT_EQ(after(result.out, QString::fromLatin1(r.lisp)).toStdString(), r.printed) << r.lisp;
}

// The display system of a sheet's viewport and the sheet's own, both ways:
// the viewport centred at (100,100) on the paper shows the model point
// (10,0) there at 2.5 paper units a model unit, on the paper and while the
// model is worked in through it. On the model tab there is no sheet.
TEST_F(HostGeometryRun, TransBetweenAViewportAndItsSheetFollowsTheViewportsView)
{
  JxTest::CheckedPython(program, QStringLiteral("import ezdxf\n"
                                                "doc = ezdxf.new('R2010')\n"
                                                "doc.modelspace().add_line((0, 0), (20, 0))\n"
                                                "s = doc.layouts.get('Layout1')\n"
                                                "s.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units='mm')\n"
                                                "s.add_viewport(center=(100, 100), size=(120, 100),\n"
                                                "               view_center_point=(10, 0), view_height=40).dxf.id = 2\n"
                                                "doc.saveas('viewport.dxf')\n"));
  struct Row {
    const char* lisp;
    const char* printed;
  };
  const Row rows[] = {
    {"(trans '(10 0 0) 2 3)", "nil"},
    {"TILEMODE", nullptr},
    {"0", nullptr},
    {"(trans '(10.0 0 0) 2 3)", "(100.0 100.0 0.0)"},
    {"(trans '(14 2 0) 2 3)", "(110.0 105.0 0.0)"},
    {"(trans '(110 105 0) 3 2)", "(14.0 2.0 0.0)"},
    {"_MODELMODE", nullptr},
    {"(list (getvar \"CVPORT\") (trans '(14 2 0) 2 3))", "(2 (110.0 105.0 0.0))"},
    {"(trans '(90 95 0) 3 2)", "(6.0 -2.0 0.0)"},
  };
  QString script;
  for (const Row& r : rows)
    script += QString::fromLatin1(r.lisp) + QLatin1Char('\n');
  const JxTest::RunResult result = run(script + QStringLiteral("_EXIT\n"), QStringLiteral("viewport.dxf"));
  ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
  // The first trans, on the model tab, is the first row's line.
  EXPECT_EQ(after(result.out, QString::fromLatin1(rows[0].lisp)).toStdString(), rows[0].printed);
  for (size_t i = 3; i < std::size(rows); ++i)
    if (rows[i].printed)
      EXPECT_EQ(after(result.out, QString::fromLatin1(rows[i].lisp)).toStdString(), rows[i].printed) << rows[i].lisp;
}
