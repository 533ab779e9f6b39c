// The program run headless on drawings that ezdxf writes, the APITEST
// probe calling the sketch manager: a block reference exploded into its
// lines in place, draw order through the space's draw-order table,
// hatches around an internal point and over boundaries, regions from
// closed loops of curves (DELOBJ erasing every curve offered, also one that
// closed no loop and one on a locked layer), and the recovery of a damaged drawing with its
// report. What the program saved is read back by ezdxf and audited; a
// region saved as R2013 and R2018 has its body where ezdxf finds it, and
// the program reads the same region back.
#include "VqApiProbeRun.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class AreasRun : public ::testing::Test {
protected:
  void SetUp() override { VqApiProbe::Install(run); }

  QStringList probe(QString const& drawing, QString const& calls, QString const& before = QString())
  {
    run.env().insert(QStringLiteral("TESS_APITEST"), run.writeFile(QStringLiteral("calls.txt"), calls));
    const JxTest::RunResult r = run.runScript(drawing, before + QStringLiteral("APITEST\n_EXIT\n"));
    EXPECT_TRUE(r.ended()) << r.describe();
    QStringList lines;
    for (QString const& line : r.out.split(QLatin1Char('\n')))
      if (line.startsWith(QLatin1String("APITEST ")))
        lines << line.mid(8).trimmed();
    return lines;
  }

  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  // The same as one text, for readable failures.
  std::string pythonText(QString const& code) { return python(code).join(QLatin1Char('\n')).toStdString(); }

  // ezdxf's audit of a saved drawing: its errors and fixes, "0 0" when clean.
  QString audit(QString const& file)
  {
    return python(QStringLiteral("import ezdxf\n"
                                 "doc = ezdxf.readfile('%1')\n"
                                 "a = doc.audit()\n"
                                 "print(len(a.errors), len(a.fixes))\n")
                    .arg(file))
      .value(0);
  }

  // A drawing of the settings: a block SQ of a 10 by 10 square of
  // lines inserted at (100, 0), the same square of lines at the origin on
  // layer 0, and one more square on a locked layer at (30, 0). Prints the
  // handles: reference, the four lines, the four locked lines.
  QStringList squares()
  {
    const QStringList h = python(QStringLiteral(
      "import ezdxf\n"
      "doc = ezdxf.new('R2010')\n"
      "doc.header['$INSUNITS'] = 4\n"
      "doc.header['$MEASUREMENT'] = 1\n"
      "doc.header['$DIMASSOC'] = 2\n"
      "doc.header['$FILLETRAD'] = 2\n"
      "def square(space, x, **kw):\n"
      "    p = [(x, 0), (x + 10, 0), (x + 10, 10), (x, 10)]\n"
      "    return [space.add_line(p[i], p[(i + 1) % 4], dxfattribs=kw) for i in range(4)]\n"
      "square(doc.blocks.new('SQ'), 0)\n"
      "msp = doc.modelspace()\n"
      "ref = msp.add_blockref('SQ', (100, 0))\n"
      "mine = square(msp, 0)\n"
      "doc.layers.new('FIXED').lock()\n"
      "fixed = square(msp, 30, layer='FIXED')\n"
      "doc.saveas('squares.dxf')\n"
      "print(' '.join(e.dxf.handle for e in [ref] + mine + fixed))\n"));
    return h.value(0).split(QLatin1Char(' '));
  }

  JxTest::ProgramRun run;
};

// The block reference goes and its four lines stand where it showed them;
// the line brought to the front is drawn last; ANSI31 at scale 0 is
// refused before anything is made, at scale 1 the point inside the square
// gives one hatch over it; the square's four lines make one region.
TEST_F(AreasRun, ExplodeDrawOrderHatchAndRegionOfASquare)
{
  const QStringList h = squares();
  ASSERT_EQ(h.size(), 9);
  const QStringList lines =
    probe(run.filePath(QStringLiteral("squares.dxf")),
          QStringLiteral("$1 = app.GetActiveDocument\n"
                         "$2 = $1.GetModel\n"
                         "$3 = $2.GetSketchManager\n"
                         "$4 = $1.GetObjectByHandle \"%1\"\n"
                         "$5 = $1.GetObjectByHandle \"%2\"\n"
                         "$6 = $1.GetObjectByHandle \"%3\"\n"
                         "$7 = $1.GetObjectByHandle \"%4\"\n"
                         "$8 = $1.GetObjectByHandle \"%5\"\n"
                         "$3.ExplodeEntities [$4]\n"
                         "$3.InsertHatchByInternalPoints [5 5] \"ANSI31\" 0 0\n"
                         "$9 = $3.InsertHatchByInternalPoints [5 5] \"ANSI31\" 1 0\n"
                         "$10 = $3.InsertRegion [$5 $6 $7 $8]\n"
                         "$3.BringToFrontEntities [$5]\n"
                         "$1.SaveAs \"%6\" 8\n")
            .arg(h[0], h[1], h[2], h[3], h[4], run.filePath(QStringLiteral("back.dxf"))),
          QStringLiteral("DELOBJ\n0\n"));
  ASSERT_EQ(lines.size(), 14) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines[8], QStringLiteral("ExplodeEntities 1"));
  EXPECT_EQ(lines[9], QStringLiteral("InsertHatchByInternalPoints 0 null"));
  EXPECT_EQ(lines[10], QStringLiteral("InsertHatchByInternalPoints 1 @71"));
  EXPECT_EQ(lines[11], QStringLiteral("InsertRegion 1 [@88]"));
  EXPECT_EQ(lines[12], QStringLiteral("BringToFrontEntities 1"));
  EXPECT_EQ(lines[13], QStringLiteral("SaveAs 1 0"));

  EXPECT_EQ(pythonText(QStringLiteral(
              "import ezdxf\n"
              "doc = ezdxf.readfile('back.dxf')\n"
              "msp = doc.modelspace()\n"
              "print(len(msp.query('INSERT')))\n"
              "ends = sorted((round(l.dxf.start.x, 9), round(l.dxf.start.y, 9), round(l.dxf.end.x, 9),\n"
              "               round(l.dxf.end.y, 9)) for l in msp.query('LINE') if l.dxf.start.x >= 100)\n"
              "print(ends)\n"
              "order = [e.dxf.handle for e in msp.entities_in_redraw_order()]\n"
              "print(order[-1] == '%1', order.index('%1') > order.index('%2'))\n"
              "hatches = msp.query('HATCH')\n"
              "print(len(hatches), hatches[0].dxf.pattern_name)\n"
              "from ezdxf import bbox\n"
              "b = bbox.extents([hatches[0]])\n"
              "print(*[round(v, 6) + 0 for v in (b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y)])\n"
              "print(len(msp.query('REGION')), len(msp.query('LINE')))\n")
              .arg(h[1], h[2])),
            "0\n"
            "[(100.0, 0.0, 110.0, 0.0), (100.0, 10.0, 100.0, 0.0), (110.0, 0.0, 110.0, 10.0), "
            "(110.0, 10.0, 100.0, 10.0)]\n"
            "True True\n"
            "1 ANSI31\n"
            "0.0 0.0 10.0 10.0\n"
            "1 12");
  EXPECT_EQ(audit(QStringLiteral("back.dxf")), QStringLiteral("0 0"));
}

// With DELOBJ on, every curve offered goes with the regions made: the
// square's lines, a line that closes nothing and the square on a locked
// layer, which makes a region of its own.
TEST_F(AreasRun, DelobjErasesEveryCurveOffered)
{
  const QStringList h = squares();
  ASSERT_EQ(h.size(), 9);
  const QStringList lines =
    probe(run.filePath(QStringLiteral("squares.dxf")),
          QStringLiteral("$1 = app.GetActiveDocument\n"
                         "$2 = $1.GetModel\n"
                         "$3 = $2.GetSketchManager\n"
                         "$4 = $3.InsertLine 50 0 0 60 5 0\n"
                         "$5 = $1.GetObjectByHandle \"%1\"\n"
                         "$6 = $1.GetObjectByHandle \"%2\"\n"
                         "$7 = $1.GetObjectByHandle \"%3\"\n"
                         "$8 = $1.GetObjectByHandle \"%4\"\n"
                         "$9 = $1.GetObjectByHandle \"%5\"\n"
                         "$10 = $1.GetObjectByHandle \"%6\"\n"
                         "$11 = $1.GetObjectByHandle \"%7\"\n"
                         "$12 = $1.GetObjectByHandle \"%8\"\n"
                         "$13 = $3.InsertRegion [$4 $5 $6 $7 $8 $9 $10 $11 $12]\n"
                         "$3.InsertRegion [$4]\n"
                         "$1.SaveAs \"%9\" 8\n")
            .arg(h[1], h[2], h[3], h[4], h[5], h[6], h[7], h[8])
            .arg(run.filePath(QStringLiteral("back.dxf"))),
          QStringLiteral("DELOBJ\n1\n"));
  ASSERT_EQ(lines.size(), 15) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines[12], QStringLiteral("InsertRegion 1 [@88 @88]"));
  EXPECT_EQ(lines[13], QStringLiteral("InsertRegion 0 []")) << "a lone line closes no loop";
  EXPECT_EQ(pythonText(QStringLiteral("import ezdxf\n"
                                      "doc = ezdxf.readfile('back.dxf')\n"
                                      "msp = doc.modelspace()\n"
                                      "print(len(msp.query('REGION')), sorted(l.dxf.layer for l in msp.query('LINE')))\n")),
            "2 []");
  EXPECT_EQ(audit(QStringLiteral("back.dxf")), QStringLiteral("0 0"));
}

// A coordinate that is "nan" is reported and put right: the recovery
// answers 1 with lines that are all "Error:..." or "Info:...", none of
// them naming the kit's classes or its check. The file's kind is told by
// its suffix in any case; another kind is not read.
TEST_F(AreasRun, RecoveryReportsADamagedCoordinate)
{
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "doc.modelspace().add_line((1.25, 2.5), (3, 4))\n"
                        "doc.saveas('good.dxf')\n"
                        "text = open('good.dxf').read().replace('\\n1.25\\n', '\\nnan\\n')\n"
                        "for name in ['damaged.dxf', 'damaged.DXF', 'damaged.dws']:\n"
                        "    open(name, 'w').write(text)\n"));
  struct Case {
    const char* file;
    const char* status;
  } const cases[] = {{"damaged.dxf", "1"}, {"damaged.DXF", "1"}, {"damaged.dws", "0"}};
  for (Case const& c : cases) {
    const QStringList lines =
      probe(run.filePath(QStringLiteral("good.dxf")),
            QStringLiteral("$1 = app.Recover \"%1\"\n").arg(run.filePath(QString::fromLatin1(c.file))));
    ASSERT_EQ(lines.size(), 1) << c.file;
    const QStringList words = lines[0].split(QLatin1Char(' '));
    EXPECT_EQ(words.value(1), QString::fromLatin1(c.status)) << c.file << ": " << lines[0].toStdString();
    if (QByteArray(c.status) != "1")
      continue;
    const int open = lines[0].indexOf(QLatin1Char('['));
    const int close = lines[0].lastIndexOf(QLatin1Char(']'));
    ASSERT_GT(close, open);
    const QString report = lines[0].mid(open + 1, close - open - 1);
    ASSERT_FALSE(report.isEmpty()) << "the damage is reported";
    EXPECT_TRUE(report.contains(QStringLiteral("\"Error:"))) << report.toStdString();
    for (QString const& line : report.split(QStringLiteral("\" \""))) {
      const QString text = QString(line).remove(QLatin1Char('"'));
      EXPECT_TRUE(text.startsWith(QStringLiteral("Error:")) || text.startsWith(QStringLiteral("Info:")))
        << text.toStdString();
      EXPECT_FALSE(text.contains(QStringLiteral("AcDb")) || text.contains(QStringLiteral("AUDIT")))
        << text.toStdString();
    }
  }
}

// The entities a recovery reports are those the kit's audit went through:
// the block's two as well as the three of the model space.
TEST_F(AreasRun, RecoveryCountsTheEntitiesTheAuditWentThrough)
{
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "b = doc.blocks.new('B')\n"
                        "b.add_line((0, 0), (1, 0))\n"
                        "b.add_circle((0, 0), 1)\n"
                        "msp = doc.modelspace()\n"
                        "msp.add_line((0, 0), (5, 5))\n"
                        "msp.add_line((0, 5), (5, 0))\n"
                        "msp.add_blockref('B', (10, 10))\n"
                        "doc.saveas('blocks.dxf')\n"));
  const QStringList lines =
    probe(QString(), QStringLiteral("$1 = app.Recover \"%1\"\n").arg(run.filePath(QStringLiteral("blocks.dxf"))));
  ASSERT_EQ(lines.size(), 1);
  const QStringList words = lines[0].split(QLatin1Char(' '));
  EXPECT_EQ(words.value(1), QStringLiteral("1")) << lines[0].toStdString();
  EXPECT_EQ(words.value(2), QStringLiteral("5")) << lines[0].toStdString();
}

// A wipeout read from a drawing ezdxf writes is written back as a wipeout
// with its frame (its class listed); exploded, it leaves the lines of its
// frame and goes, and the other wipeout stays. A square of lines with a
// square of lines inside makes one region with a hole, whose area is the
// outer's less the inner's; ezdxf finds one region.
TEST_F(AreasRun, WipeoutsExplodeToTheirFramesAndRegionsKeepTheirHoles)
{
  const QStringList h = python(QStringLiteral(
                              "import ezdxf\n"
                              "doc = ezdxf.new('R2010')\n"
                              "msp = doc.modelspace()\n"
                              "a = msp.add_wipeout([(0, 0), (10, 0), (10, 5), (0, 5)])\n"
                              "b = msp.add_wipeout([(20, 0), (30, 0), (25, 8)])\n"
                              "doc.saveas('wipeouts.dxf')\n"
                              "print(a.dxf.handle, b.dxf.handle)\n"))
                          .value(0)
                          .split(QLatin1Char(' '));
  ASSERT_EQ(h.size(), 2);
  const QString kept = run.filePath(QStringLiteral("kept.dxf")), exploded = run.filePath(QStringLiteral("exploded.dxf"));
  const QStringList lines = probe(run.filePath(QStringLiteral("wipeouts.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetModel\n"
                                                 "$3 = $2.GetSketchManager\n"
                                                 "$4 = $1.GetObjectByHandle \"%1\"\n"
                                                 "$1.SaveAs \"%2\" 8\n"
                                                 "$3.ExplodeEntities [$4]\n"
                                                 "$5 = $3.InsertLine 100 0 0 120 0 0\n"
                                                 "$6 = $3.InsertLine 120 0 0 120 20 0\n"
                                                 "$7 = $3.InsertLine 120 20 0 100 20 0\n"
                                                 "$8 = $3.InsertLine 100 20 0 100 0 0\n"
                                                 "$9 = $3.InsertLine 105 5 0 105 15 0\n"
                                                 "$10 = $3.InsertLine 105 15 0 115 15 0\n"
                                                 "$11 = $3.InsertLine 115 15 0 115 5 0\n"
                                                 "$12 = $3.InsertLine 115 5 0 105 5 0\n"
                                                 "$13 = $3.InsertRegion [$5 $6 $7 $8 $9 $10 $11 $12]\n"
                                                 "$13[0].GetArea 0\n"
                                                 "$13[0].GetPerimeter 0\n"
                                                 "$1.SaveAs \"%3\" 8\n")
                                    .arg(h[0], kept, exploded));
  ASSERT_EQ(lines.size(), 18) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines[3], QStringLiteral("GetObjectByHandle 1 13 @13")) << "a wipeout is a picture without one";
  EXPECT_EQ(lines[4], QStringLiteral("SaveAs 1 0"));
  EXPECT_EQ(lines[5], QStringLiteral("ExplodeEntities 1"));
  EXPECT_EQ(lines[14], QStringLiteral("InsertRegion 1 [@88]"));
  EXPECT_EQ(lines[15], QStringLiteral("GetArea 1 300"));
  EXPECT_EQ(lines[16], QStringLiteral("GetPerimeter 1 120"));
  EXPECT_EQ(lines[17], QStringLiteral("SaveAs 1 0"));

  EXPECT_EQ(pythonText(QStringLiteral(
              "import ezdxf\n"
              "doc = ezdxf.readfile('kept.dxf')\n"
              "print('classes', 'WIPEOUT' in [c.dxf.name for c in doc.classes])\n"
              "for w in doc.modelspace().query('WIPEOUT'):\n"
              "    print(w.dxf.handle == '%1', [tuple(round(c, 6) for c in v)[:2] for v in w.boundary_path_wcs()])\n")
              .arg(h[0])),
            "classes True\n"
            "True [(0.0, 0.0), (10.0, 0.0), (10.0, 5.0), (0.0, 5.0), (0.0, 0.0)]\n"
            "False [(20.0, 0.0), (30.0, 0.0), (25.0, 8.0), (20.0, 0.0)]");
  EXPECT_EQ(audit(QStringLiteral("kept.dxf")), QStringLiteral("0 0"));
  EXPECT_EQ(pythonText(QStringLiteral(
              "import ezdxf\n"
              "doc = ezdxf.readfile('exploded.dxf')\n"
              "msp = doc.modelspace()\n"
              "print('wipeouts', [w.dxf.handle == '%1' for w in msp.query('WIPEOUT')])\n"
              "print(sorted((tuple(round(c, 6) for c in l.dxf.start)[:2], tuple(round(c, 6) for c in l.dxf.end)[:2])\n"
              "             for l in msp.query('LINE') if l.dxf.start.x < 50))\n"
              "print('regions', len(msp.query('REGION')))\n")
              .arg(h[0])),
            "wipeouts [False]\n"
            "[((0.0, 0.0), (10.0, 0.0)), ((0.0, 5.0), (0.0, 0.0)), ((10.0, 0.0), (10.0, 5.0)), ((10.0, 5.0), (0.0, 5.0))]\n"
            "regions 1");
  EXPECT_EQ(audit(QStringLiteral("exploded.dxf")), QStringLiteral("0 0"));
}

// A region with a square hole made by the sketch manager in an R2018
// drawing, saved over it (R2018) and as R2013: ezdxf finds its body in the
// drawing's modeller section, one face with its outer loop and the hole,
// and audits the file clean; the program opens each file and measures the
// same region.
TEST_F(AreasRun, RegionBodiesOfR2013AndR2018ReachOtherReaders)
{
  const QStringList h = python(QStringLiteral(
    "import ezdxf\n"
    "doc = ezdxf.new('R2018')\n"
    "msp = doc.modelspace()\n"
    "def square(x, side):\n"
    "    p = [(x, x), (x + side, x), (x + side, x + side), (x, x + side)]\n"
    "    return [msp.add_line(p[i], p[(i + 1) % 4]) for i in range(4)]\n"
    "lines = square(0, 10) + square(3, 3)\n"
    "doc.saveas('holed.dxf')\n"
    "print(' '.join(e.dxf.handle for e in lines))\n")).value(0).split(QLatin1Char(' '));
  ASSERT_EQ(h.size(), 8);
  QString calls = QStringLiteral("$1 = app.GetActiveDocument\n$2 = $1.GetModel\n$3 = $2.GetSketchManager\n");
  for (int i = 0; i < 8; ++i)
    calls += QStringLiteral("$%1 = $1.GetObjectByHandle \"%2\"\n").arg(i + 4).arg(h[i]);
  calls += QStringLiteral("$12 = $3.InsertRegion [$4 $5 $6 $7 $8 $9 $10 $11]\n"
                          "$12[0].GetArea 0\n"
                          "$1.Save\n"
                          "$1.SaveAs \"%1\" 25\n")
             .arg(run.filePath(QStringLiteral("r2013.dxf")));
  const QStringList made = probe(run.filePath(QStringLiteral("holed.dxf")), calls, QStringLiteral("DELOBJ\n0\n"));
  ASSERT_EQ(made.size(), 15) << made.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(made[11], QStringLiteral("InsertRegion 1 [@88]"));
  EXPECT_EQ(made[12], QStringLiteral("GetArea 1 91"));
  EXPECT_EQ(made[13], QStringLiteral("Save 1 0"));
  EXPECT_EQ(made[14], QStringLiteral("SaveAs 1 0"));

  for (const char* file : {"holed.dxf", "r2013.dxf"}) {
    SCOPED_TRACE(file);
    const QStringList seen = python(QStringLiteral(
      "import ezdxf\n"
      "from ezdxf.acis import api\n"
      "doc = ezdxf.readfile('%1')\n"
      "r = doc.modelspace().query('REGION')[0]\n"
      "bodies = api.load_dxf(r)\n"
      "faces = [f for b in bodies for l in b.lumps() for s in l.shells() for f in s.faces()]\n"
      "print(doc.dxfversion, len(r.sat), doc.acdsdata.get_acis_data(r.dxf.handle) is not None)\n"
      "print(len(bodies), len(faces), [len(f.loops()) for f in faces],\n"
      "      [len(lp.coedges()) for f in faces for lp in f.loops()])\n"
      "print(r.dxf.handle)\n").arg(QString::fromLatin1(file)));
    ASSERT_EQ(seen.size(), 3) << seen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(seen[0], QLatin1String(file) == QLatin1String("holed.dxf") ? QStringLiteral("AC1032 0 True")
                                                                         : QStringLiteral("AC1027 0 True"));
    EXPECT_EQ(seen[1], QStringLiteral("1 1 [2] [4, 4]"));
    EXPECT_EQ(audit(QString::fromLatin1(file)), QStringLiteral("0 0"));
    const QStringList back =
      probe(run.filePath(QString::fromLatin1(file)),
            QStringLiteral("$1 = app.GetActiveDocument\n"
                           "$2 = $1.GetObjectByHandle \"%1\"\n"
                           "$2.GetArea 0\n"
                           "$2.GetPerimeter 0\n")
              .arg(seen[2]));
    ASSERT_EQ(back.size(), 4) << back.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(back[2], QStringLiteral("GetArea 1 91"));
    EXPECT_EQ(back[3], QStringLiteral("GetPerimeter 1 52"));
  }
}

} // namespace
