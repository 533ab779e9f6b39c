// VIEWPORT's polygonal viewports, headless on a drawing ezdxf wrote: the
// points given make a closed polyline on the sheet that clips a new
// viewport over its extents; too few points, or points that make no area,
// make nothing. ezdxf reads and audits the saved drawing. MODELMODE,
// SHEETMODE and ACTIVATEVIEWPORT set CVPORT, and LINE draws into the model
// or onto the sheet as they say. New viewports frame the model, and ZOOM
// worked through a viewport changes that viewport's view.
#include "JxProgramRun.h"
#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>

namespace {

TEST(ViewportCommandRun, APolygonClipsTheNewViewportAndTooFewPointsMakeNone)
{
  struct Case
  {
    const char* what;
    const char* points; // the input after "_P", a line each
    const char* expected; // what ezdxf reads of the sheet
  } cases[] = {
      {"four points, closed", "20,20\n120,20\n120,90\n20,90\n_C\n",
       "clipped 1 outline 4 closed 1 centre 70.0 55.0 size 100.0 70.0"},
      {"three points, ended by an empty input", "0,0\n50,0\n25,40\n\n",
       "clipped 1 outline 3 closed 1 centre 25.0 20.0 size 50.0 40.0"},
      {"two points", "0,0\n50,0\n\n", "clipped 0 outline 0"},
      {"points on one line", "0,0\n10,0\n20,0\n\n", "clipped 0 outline 0"},
  };
  for (Case const& c : cases) {
    JxTest::ProgramRun run;
    ASSERT_TRUE(run.valid());
    const QString drawing = run.filePath(QStringLiteral("sheet.dxf"));
    JxTest::RunResult made;
    run.python(QStringLiteral("import ezdxf, sys\nezdxf.new('R2010').saveas(sys.argv[1])\n"), {drawing}, &made);
    ASSERT_TRUE(made.ended()) << made.describe();
    const JxTest::RunResult r = run.runScript(
        drawing, QStringLiteral("TILEMODE\n0\n_VIEWPORT\n_P\n%1_QSAVE\n_EXIT\n").arg(QLatin1String(c.points)));
    ASSERT_TRUE(r.ended()) << c.what << "\n" << r.describe();
    JxTest::RunResult read;
    const QString seen = run.python(
        QStringLiteral("import ezdxf, sys\n"
                       "doc = ezdxf.readfile(sys.argv[1])\n"
                       "assert not doc.audit().has_errors, 'audit'\n"
                       "sheet = doc.layouts.get('Layout1')\n"
                       "outlines = {p.dxf.handle: p for p in sheet.query('LWPOLYLINE')}\n"
                       "clipped = [v for v in sheet.query('VIEWPORT')\n"
                       "           if v.dxf.flags & 65536 and v.dxf.get('clipping_boundary_handle') in outlines]\n"
                       "out = 'clipped %d' % len(clipped)\n"
                       "if clipped:\n"
                       "    v = clipped[0]\n"
                       "    p = outlines[v.dxf.clipping_boundary_handle]\n"
                       "    out += ' outline %d closed %d centre %.1f %.1f size %.1f %.1f' % (len(p), p.closed,\n"
                       "        v.dxf.center.x, v.dxf.center.y, v.dxf.width, v.dxf.height)\n"
                       "else:\n"
                       "    out += ' outline %d' % len(outlines)\n"
                       "print(out)\n"),
        {drawing}, &read);
    EXPECT_TRUE(read.ended() && read.exitCode == 0) << c.what << "\n" << read.describe();
    EXPECT_EQ(seen.trimmed().toStdString(), c.expected) << c.what << "\n" << r.out.toStdString();
    if (QByteArray(c.expected).endsWith("outline 0"))
      EXPECT_TRUE(r.out.contains(QStringLiteral("The points make no area; no viewport is made."))) << c.what;
  }
}

// A sheet of two viewports: on its paper CVPORT is 1; MODELMODE works in
// the model through the first (CVPORT its number), where LINE draws;
// SHEETMODE goes back to the paper, where LINE draws on the sheet;
// ACTIVATEVIEWPORT takes a viewport's number and refuses one the sheet
// lacks.
TEST(ViewportCommandRun, MODELMODEAndSHEETMODEChooseWhereLINEDraws)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString drawing = run.filePath(QStringLiteral("sheet.dxf"));
  JxTest::RunResult made;
  run.python(QStringLiteral("import ezdxf, sys\n"
                            "doc = ezdxf.new('R2010')\n"
                            "s = doc.layouts.get('Layout1')\n"
                            "s.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units='mm')\n"
                            "for n, x in ((2, 80), (3, 220)):\n"
                            "    s.add_viewport(center=(x, 105), size=(100, 100), view_center_point=(0, 0),\n"
                            "                   view_height=100).dxf.id = n\n"
                            "doc.layouts.set_active_layout('Layout1')\n"
                            "doc.header['$TILEMODE'] = 0\n"
                            "doc.saveas(sys.argv[1])\n"),
             {drawing}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const QString show = QStringLiteral("(princ (strcat \"CVPORT=\" (itoa (getvar \"CVPORT\")) \"\\n\"))\n");
  const JxTest::RunResult r = run.runScript(
    drawing, show + QStringLiteral("_MODELMODE\n") + show + QStringLiteral("_LINE\n1,1\n5,5\n\n_SHEETMODE\n") + show +
               QStringLiteral("_LINE\n7,7\n9,9\n\n_ACTIVATEVIEWPORT\n3\n") + show +
               QStringLiteral("_ACTIVATEVIEWPORT\n9\n") + show + QStringLiteral("_QSAVE\n_EXIT\n"));
  ASSERT_TRUE(r.ended()) << r.describe();
  QStringList shown;
  for (const QString& line : r.out.split(QLatin1Char('\n')))
    if (line.trimmed().startsWith(QLatin1String("CVPORT=")))
      shown << line.trimmed();
  EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(), "CVPORT=1 CVPORT=2 CVPORT=1 CVPORT=3 CVPORT=3")
    << r.out.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("The sheet has no viewport 9 that is on."))) << r.out.toStdString();
  JxTest::RunResult read;
  const QString seen = run.python(
    QStringLiteral("import ezdxf, sys\n"
                   "doc = ezdxf.readfile(sys.argv[1])\n"
                   "for name, space in (('model', doc.modelspace()), ('sheet', doc.layouts.get('Layout1'))):\n"
                   "    for l in space.query('LINE'):\n"
                   "        print(name, '%g,%g-%g,%g' % (l.dxf.start.x, l.dxf.start.y, l.dxf.end.x, l.dxf.end.y))\n"),
    {drawing}, &read);
  EXPECT_TRUE(read.ended() && read.exitCode == 0) << read.describe();
  EXPECT_EQ(seen.trimmed().toStdString(), "model 1,1-5,5\nsheet 7,7-9,9")
    << seen.toStdString() << "\n" << r.out.toStdString();
}

// SETVAR CVPORT is undone and redone like any other change: on a sheet the
// viewport worked in comes back, on the model tab the number the tiled
// viewport had.
TEST(ViewportCommandRun, ChangesOfCVPORTAreUndoneAndRedone)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString drawing = run.filePath(QStringLiteral("sheet.dxf"));
  JxTest::RunResult made;
  run.python(QStringLiteral("import ezdxf, sys\n"
                            "doc = ezdxf.new('R2010')\n"
                            "s = doc.layouts.get('Layout1')\n"
                            "s.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units='mm')\n"
                            "for n, x in ((2, 80), (3, 220)):\n"
                            "    s.add_viewport(center=(x, 105), size=(100, 100), view_center_point=(0, 0),\n"
                            "                   view_height=100).dxf.id = n\n"
                            "doc.layouts.set_active_layout('Layout1')\n"
                            "doc.header['$TILEMODE'] = 0\n"
                            "doc.saveas(sys.argv[1])\n"),
             {drawing}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  const struct {
    const char* where;
    const char* before;  // the script that leads there
    const char* value;   // the CVPORT set
    const char* seen;    // CVPORT before, set, undone, redone
  } cases[] = {
    {"on the sheet", "", "3", "1 3 1 3"},
    {"on the model tab", "_SETVAR\nTILEMODE\n1\n", "5", "2 5 2 5"},
  };
  const QString show = QStringLiteral("(princ (strcat \"CVPORT=\" (itoa (getvar \"CVPORT\")) \"\\n\"))\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    const JxTest::RunResult r = run.runScript(
      drawing, QString::fromLatin1(c.before) + show + QStringLiteral("_SETVAR\nCVPORT\n%1\n").arg(QLatin1String(c.value)) +
                 show + QStringLiteral("_U\n") + show + QStringLiteral("_REDO\n") + show + QStringLiteral("_EXIT\n"));
    ASSERT_TRUE(r.ended()) << r.describe();
    QStringList shown;
    for (const QString& line : r.out.split(QLatin1Char('\n')))
      if (line.trimmed().startsWith(QLatin1String("CVPORT=")))
        shown << line.trimmed().mid(7);
    EXPECT_EQ(shown.join(QLatin1Char(' ')).toStdString(), c.seen) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Undo SETVAR"))) << r.out.toStdString();
  }
}

} // namespace

namespace {

// A model of 100,000 entities (lines and circles over 20,000 by 10,000
// units from (5000,2000)) that leaves its extents unset, as ezdxf writes
// them: 1e20 and -1e20.
const char* const kLargeModel =
  "import ezdxf, sys\n"
  "doc = ezdxf.new('R2010')\n"
  "msp = doc.modelspace()\n"
  "for i in range(50000):\n"
  "    x, y = 5000 + (i % 250) * 80, 2000 + (i // 250) * 50\n"
  "    msp.add_line((x, y), (x + 80, y + 50))\n"
  "    msp.add_circle((x + 40, y + 25), 10)\n"
  "doc.saveas(sys.argv[1])\n";

// The model a viewport shows, as ezdxf reads the saved sheet: left, bottom,
// right, top, per viewport but the sheet's own.
const char* const kShownModel =
  "import ezdxf, sys\n"
  "doc = ezdxf.readfile(sys.argv[1])\n"
  "assert not doc.audit().has_errors, 'audit'\n"
  "for v in doc.layouts.get('Layout1').query('VIEWPORT'):\n"
  "    if v.dxf.id == 1: continue\n"
  "    h = v.dxf.view_height; w = h * v.dxf.width / v.dxf.height\n"
  "    c = v.dxf.view_center_point\n"
  "    print('%.3f %.3f %.3f %.3f' % (c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2))\n";

} // namespace

// The viewport a sheet gets when first made current, and one VIEWPORT
// fits onto it, show the whole model of a drawing that leaves its extents
// unset (the sample plan, and a drawing of 100,000 entities): the model's
// measured extents, with little room to spare.
TEST(ViewportCommandRun, NewViewportsFrameTheModelsMeasuredExtents)
{
  struct Case {
    const char* what;
    bool large;
    double left, bottom, right, top;  // the model's geometry
  } cases[] = {
    {"the sample plan", false, 0, 0, 12000, 8000},
    {"100,000 entities", true, 5000, 2000, 25000, 12000},
  };
  for (Case const& c : cases) {
    JxTest::ProgramRun run;
    ASSERT_TRUE(run.valid());
    const QString drawing = run.filePath(QStringLiteral("model.dxf"));
    if (c.large) {
      JxTest::RunResult made;
      run.python(QString::fromLatin1(kLargeModel), {drawing}, &made);
      ASSERT_TRUE(made.ended()) << made.describe();
    } else {
      ASSERT_TRUE(QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), drawing));
      QFile::setPermissions(drawing, QFile::ReadOwner | QFile::WriteOwner);
    }
    const JxTest::RunResult r =
      run.runScript(drawing, QStringLiteral("TILEMODE\n0\n_VIEWPORT\n_Fit\n_QSAVE\n_EXIT\n"), 180000);
    ASSERT_TRUE(r.ended()) << c.what << "\n" << r.describe();
    JxTest::RunResult read;
    const QStringList shown =
      run.python(QString::fromLatin1(kShownModel), {drawing}, &read).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_TRUE(read.ended()) << c.what << "\n" << read.describe();
    ASSERT_EQ(shown.size(), 2) << c.what << ": the first viewport and the fitted one\n" << r.out.toStdString();
    for (const QString& line : shown) {
      const QStringList v = line.split(QLatin1Char(' '));
      ASSERT_EQ(v.size(), 4) << line.toStdString();
      const double l = v[0].toDouble(), b = v[1].toDouble(), rt = v[2].toDouble(), t = v[3].toDouble();
      EXPECT_TRUE(l <= c.left && b <= c.bottom && rt >= c.right && t >= c.top)
        << c.what << ": the whole model is shown, not " << line.toStdString();
      // The tighter side holds the model with at most a tenth to spare.
      const double fill = std::max((c.right - c.left) / (rt - l), (c.top - c.bottom) / (t - b));
      EXPECT_GT(fill, 0.9) << c.what << ": " << line.toStdString();
    }
  }
}

// ZOOM worked in the model through a viewport: every option changes that
// viewport's view (its saved view centre and height) and not the sheet;
// on the sheet's paper the same ZOOM leaves the viewport alone. The
// viewport is 160 by 80 on the paper, the model a line from (0,0) to
// (100,50) within limits of 200 by 60 (set before).
TEST(ViewportCommandRun, ZOOMWorkedThroughAViewportChangesThatViewportsView)
{
  JxTest::ProgramRun run;
  ASSERT_TRUE(run.valid());
  const QString drawing = run.filePath(QStringLiteral("sheet.dxf"));
  JxTest::RunResult made;
  run.python(QStringLiteral("import ezdxf, sys\n"
                            "doc = ezdxf.new('R2010')\n"
                            "doc.modelspace().add_line((0, 0), (100, 50))\n"
                            "s = doc.layouts.get('Layout1')\n"
                            "s.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units='mm')\n"
                            "s.add_viewport(center=(150, 100), size=(160, 80), view_center_point=(0, 0),\n"
                            "               view_height=100).dxf.id = 2\n"
                            "doc.layouts.set_active_layout('Layout1')\n"
                            "doc.header['$TILEMODE'] = 0\n"
                            "doc.saveas(sys.argv[1])\n"),
             {drawing}, &made);
  ASSERT_TRUE(made.ended()) << made.describe();
  struct Row {
    const char* input;     // after _ZOOM, a line each
    const char* expected;  // the viewport's view centre and height then
  } rows[] = {
    {"_W\n10,10\n30,20\n", "20.0000,15.0000 10.0000"},
    {"_P\n", "0.0000,0.0000 100.0000"},
    {"2x\n", "0.0000,0.0000 50.0000"},
    {"1xp\n", "0.0000,0.0000 80.0000"},
    {"_E\n", "50.0000,25.0000 52.0833"},
    {"_A\n", "100.0000,30.0000 100.0000"},
    {"2\n", "100.0000,30.0000 50.0000"},
    {"_C\n40,20\n25\n", "40.0000,20.0000 25.0000"},
    {"_C\n40,20\n2x\n", "40.0000,20.0000 12.5000"},
    {"_S\n0.5x\n", "40.0000,20.0000 25.0000"},
    {"5,5\n25,15\n", "15.0000,10.0000 10.0000"},
    {"2xq\n", "15.0000,10.0000 5.0000"},
    {"3q\n_Extents\n", "50.0000,25.0000 52.0833"},
    {"_O\n50,25\n\n", "50.0000,25.0000 50.0000"},
    {"\n", "50.0000,25.0000 52.0833"},
  };
  const QString show = QStringLiteral(
    "(progn (setq d (entget (ssname (ssget \"X\" '((0 . \"VIEWPORT\") (69 . 2))) 0)))"
    " (princ (strcat \"\\nVIEW=\" (rtos (car (cdr (assoc 12 d))) 2 4) \",\" (rtos (cadr (cdr (assoc 12 d))) 2 4)"
    " \" \" (rtos (cdr (assoc 45 d)) 2 4) \" SHEET=\" (rtos (getvar \"VIEWSIZE\") 2 4))) (princ))\n");
  QString script = QStringLiteral("(setvar \"LIMMIN\" '(0.0 0.0))\n(setvar \"LIMMAX\" '(200.0 60.0))\n_MODELMODE\n") + show;
  for (const Row& row : rows)
    script += QStringLiteral("_ZOOM\n") + QLatin1String(row.input) + show;
  script += QStringLiteral("_SHEETMODE\n_ZOOM\n_W\n0,0\n10,10\n") + show + QStringLiteral("_QSAVE\n_EXIT\n");
  const JxTest::RunResult r = run.runScript(drawing, script);
  ASSERT_TRUE(r.ended()) << r.describe();
  QStringList views, sheets;
  for (const QString& line : r.out.split(QLatin1Char('\n')))
    if (line.trimmed().startsWith(QLatin1String("VIEW="))) {
      const QString text = line.trimmed().mid(5);
      views << text.section(QLatin1String(" SHEET="), 0, 0);
      sheets << text.section(QLatin1String(" SHEET="), 1);
    }
  ASSERT_EQ(views.size(), int(std::size(rows)) + 2) << r.out.toStdString();
  EXPECT_EQ(views.first(), QStringLiteral("0.0000,0.0000 100.0000"));
  for (size_t i = 0; i < std::size(rows); ++i)
    EXPECT_EQ(views[int(i) + 1].toStdString(), rows[i].expected) << "ZOOM " << rows[i].input;
  EXPECT_EQ(views.last(), views[views.size() - 2]) << "ZOOM on the paper leaves the viewport's view";
  const QString sheetViews = sheets.join(QLatin1Char(' '));
  sheets.removeDuplicates();
  EXPECT_EQ(sheets.size(), 1) << "the drawing's own view never changed: " << sheetViews.toStdString();
  EXPECT_TRUE(r.out.contains(QStringLiteral("Requires a point, a scale factor (nX or nXP) or an option keyword.")))
    << r.out.toStdString();
  // The view the last zoom in the viewport left is the one saved.
  JxTest::RunResult read;
  const QString saved = run.python(QStringLiteral("import ezdxf, sys\n"
                                                  "doc = ezdxf.readfile(sys.argv[1])\n"
                                                  "v = [v for v in doc.layouts.get('Layout1').query('VIEWPORT')"
                                                  " if v.dxf.id == 2][0]\n"
                                                  "c = v.dxf.view_center_point\n"
                                                  "print('%.4f,%.4f %.4f' % (c.x, c.y, v.dxf.view_height))\n"),
                                   {drawing}, &read);
  EXPECT_EQ(saved.trimmed().toStdString(), rows[std::size(rows) - 1].expected) << read.describe();
}

// EXTMIN and EXTMAX say how far the drawing reaches once ZOOM Extents, ZOOM
// All or REGEN has measured it: a new drawing's empty extents do not stay.
TEST(ViewportCommandRun, ZoomToTheExtentsAndRegenMeasureTheDrawing)
{
  const struct
  {
    const char* command;
    const char* expected;
  } rows[] = {
      {"_ZOOM\n_E", "EXT=(0.0 0.0 0.0)(10.0 20.0 0.0)"},
      {"_ZOOM\n_A", "EXT=(0.0 0.0 0.0)(10.0 20.0 0.0)"},
      {"_REGEN", "EXT=(0.0 0.0 0.0)(10.0 20.0 0.0)"},
  };
  for (const auto& row : rows) {
    JxTest::ProgramRun run;
    ASSERT_TRUE(run.valid());
    const JxTest::RunResult r = run.runScript(
        QString(), QStringLiteral("_LINE\n0,0\n10,20\n\n%1\n"
                                  "(princ (strcat \"EXT=\" (vl-princ-to-string (getvar \"EXTMIN\"))"
                                  " (vl-princ-to-string (getvar \"EXTMAX\"))))\n_QUIT\n_Y\n")
                       .arg(QLatin1String(row.command)));
    ASSERT_TRUE(r.ended()) << r.describe();
    QString seen;
    for (const QString& line : r.out.split(QLatin1Char('\n')))
      if (line.contains(QLatin1String("EXT=(")))
        seen = line.mid(line.indexOf(QLatin1String("EXT=("))).section(QLatin1Char('"'), 0, 0);
    EXPECT_EQ(seen.toStdString(), row.expected) << row.command << "\n" << r.out.toStdString();
  }
}
