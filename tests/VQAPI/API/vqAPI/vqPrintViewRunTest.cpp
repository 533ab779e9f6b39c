// The print manager and the view manager through the APITEST probe in the
// program run headless on drawings ezdxf writes: printer and paper
// choice, margins, quality and scale; print-outs to the file devices, with
// the pages rendered by poppler's pdftoppm and looked at (where the
// drawing lands, how the orientation turns it); a print that cannot be
// written; named views made from a box and from the current view, and the
// predefined directions, read back by ezdxf from the saved drawing.
#include "VqApiProbeRun.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

namespace {

class PrintViewRun : public ::testing::Test {
protected:
  void SetUp() override { VqApiProbe::Install(run); }

  QStringList probe(QString const& drawing, QString const& calls) { return VqApiProbe::Calls(run, drawing, calls); }

  QStringList python(QString const& code) { return VqApiProbe::Python(run, code); }

  // The drawing of the print-outs: a line (-40, -20) to (0, -20), block
  // TAGBLK (a circle of radius 4 and attribute NO) inserted at (30, 10)
  // reading 7, a leader (0, 0) (10, 10) (20, 10) and a named view Front.
  QString drawing()
  {
    python(QStringLiteral("import ezdxf\n"
                          "doc = ezdxf.new('R2010')\n"
                          "msp = doc.modelspace()\n"
                          "msp.add_line((-40, -20), (0, -20))\n"
                          "b = doc.blocks.new('TAGBLK')\n"
                          "b.add_circle((0, 0), 4)\n"
                          "b.add_attdef('NO', (0, -6), dxfattribs={'height': 1, 'prompt': 'Number?'})\n"
                          "i = msp.add_blockref('TAGBLK', (30, 10))\n"
                          "i.add_auto_attribs({'NO': '7'})\n"
                          "msp.add_leader([(0, 0), (10, 10), (20, 10)])\n"
                          "doc.views.new('Front', dxfattribs={'direction': (0, -1, 0), 'height': 10, 'width': 20})\n"
                          "doc.saveas('print.dxf')\n"));
    return run.filePath(QStringLiteral("print.dxf"));
  }

  // The first page of a PDF file as pdftoppm renders it in grey at the
  // resolution; a null picture when that fails.
  QImage page(QString const& pdf, int dpi)
  {
    const QString out = run.filePath(QStringLiteral("page"));
    QFile::remove(out + QStringLiteral(".pgm"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                         QStringLiteral("1"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-aa"), QStringLiteral("no"), QStringLiteral("-aaVector"),
                                         QStringLiteral("no"),
                                         QStringLiteral("-gray"), QStringLiteral("-singlefile"), pdf, out});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
      ADD_FAILURE() << "pdftoppm failed: " << p.readAllStandardError().toStdString();
      return QImage();
    }
    return QImage(out + QStringLiteral(".pgm"));
  }

  static bool dark(QImage const& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

  // Whether there is a dark pixel within r pixels of (x, y).
  static bool inkNear(QImage const& image, double x, double y, int r = 2)
  {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        const int px = int(x) + dx, py = int(y) + dy;
        if (px >= 0 && py >= 0 && px < image.width() && py < image.height() && dark(image, px, py))
          return true;
      }
    return false;
  }

  // The box around the dark pixels and the middle of them.
  static QRect inkBox(QImage const& image, QPointF* centroid = nullptr)
  {
    QRect box;
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (dark(image, x, y)) {
          box |= QRect(x, y, 1, 1);
          sx += x;
          sy += y;
          ++n;
        }
    if (centroid)
      *centroid = n ? QPointF(sx / n, sy / n) : QPointF();
    return box;
  }

  JxTest::ProgramRun run;
};

// The manager's settings and refusals: the printer and paper chosen by
// name (an unknown printer or paper keeps the one there), margins that
// are negative or as long as the paper, quality levels and DPI, a display
// style out of range, the user scale.
TEST_F(PrintViewRun, PrinterPaperMarginsQualityAndScale)
{
  const QStringList lines = probe(drawing(), QStringLiteral("$1 = app.GetPrintManager\n"
                                                            "$1.get_Orientation\n"
                                                            "$1.put_Printer \"PDF\"\n"
                                                            "$1.get_Printer\n"
                                                            "$1.put_Printer \"NO SUCH PRINTER\"\n"
                                                            "$1.get_Printer\n"
                                                            "$1.get_PaperSize\n"
                                                            "$1.GetPaperSize\n"
                                                            "$1.put_PaperSize \"Letter\"\n"
                                                            "$1.put_PaperSize \"NOPE\"\n"
                                                            "$1.get_PaperSize\n"
                                                            "$1.put_PaperSize \"A4\"\n"
                                                            "$1.SetPrintMargins -1 0 0 0\n"
                                                            "$1.SetPrintMargins 150 147 0 0\n"
                                                            "$1.SetPrintMargins 0 0 100 110\n"
                                                            "$1.SetPrintMargins 10 20 5 6\n"
                                                            "$1.GetPrintMargins\n"
                                                            "$1.put_Quality -1\n"
                                                            "$1.put_Quality 3\n"
                                                            "$1.get_Quality\n"
                                                            "$1.put_Quality 50\n"
                                                            "$1.get_Quality\n"
                                                            "$1.put_Quality 600\n"
                                                            "$1.get_Quality\n"
                                                            "$1.put_ViewDisplayStyle 1\n"
                                                            "$1.put_ViewDisplayStyle 4\n"
                                                            "$1.get_ViewDisplayStyle\n"
                                                            "$1.SetUserScaleValue 1 48\n"
                                                            "$1.get_UserScale\n"
                                                            "$1.GetUserScaleValue\n"
                                                            "$1.SetStandardScale 0\n"
                                                            "$1.get_UserScale\n"
                                                            "$1.put_UseAssignedPrintStyle 0\n"
                                                            "$1.put_StyleTable \"mono.ctb\"\n"
                                                            "$1.get_StyleTable\n"
                                                            "$1.SetPrintRange 3 \"\" 0 5 6 1 2\n"
                                                            "$1.GetPrintRange\n"
                                                            "$1.SetPrintRange 2 \"\" 0 0 0 0 0\n"
                                                            "$1.GetPrintRange\n"
                                                            "$1.GetAvailablePrinters\n"));
  ASSERT_EQ(lines.size(), 40) << lines.join(QLatin1Char('\n')).toStdString();
  const QStringList head{QStringLiteral("GetPrintManager 1 @11"),
                         QStringLiteral("get_Orientation 1 1"),
                         QStringLiteral("put_Printer 1"),
                         QStringLiteral("get_Printer 1 \"PDF\""),
                         QStringLiteral("put_Printer 0"),
                         QStringLiteral("get_Printer 1 \"PDF\""),
                         QStringLiteral("get_PaperSize 1 \"A4\""),
                         QStringLiteral("GetPaperSize 1 297 210"),
                         QStringLiteral("put_PaperSize 1"),
                         QStringLiteral("put_PaperSize 0"),
                         QStringLiteral("get_PaperSize 1 \"Letter\""),
                         QStringLiteral("put_PaperSize 1"),
                         QStringLiteral("SetPrintMargins 0"),
                         QStringLiteral("SetPrintMargins 0"),
                         QStringLiteral("SetPrintMargins 0"),
                         QStringLiteral("SetPrintMargins 1"),
                         QStringLiteral("GetPrintMargins 1 10 20 5 6"),
                         QStringLiteral("put_Quality 0"),
                         QStringLiteral("put_Quality 1"),
                         QStringLiteral("get_Quality 1 3"),
                         QStringLiteral("put_Quality 1"),
                         QStringLiteral("get_Quality 1 300"),
                         QStringLiteral("put_Quality 1"),
                         QStringLiteral("get_Quality 1 600"),
                         QStringLiteral("put_ViewDisplayStyle 1"),
                         QStringLiteral("put_ViewDisplayStyle 0"),
                         QStringLiteral("get_ViewDisplayStyle 1 1"),
                         QStringLiteral("SetUserScaleValue 1"),
                         QStringLiteral("get_UserScale 1 1"),
                         QStringLiteral("GetUserScaleValue 1 1 48"),
                         QStringLiteral("SetStandardScale 1"),
                         QStringLiteral("get_UserScale 1 0"),
                         QStringLiteral("put_UseAssignedPrintStyle 1"),
                         QStringLiteral("put_StyleTable 1"),
                         QStringLiteral("get_StyleTable 1 \"\""),
                         QStringLiteral("SetPrintRange 1"),
                         QStringLiteral("GetPrintRange 1 3 \"\" 0 5 6 1 2"),
                         QStringLiteral("SetPrintRange 1"),
                         // The manager's own settings are not of model space.
                         QStringLiteral("GetPrintRange 1 2 \"\" 0 0 0 0 0")};
  EXPECT_EQ(lines.mid(0, 39), head);
  EXPECT_TRUE(lines[39].startsWith(QLatin1String("GetAvailablePrinters 1 [")));
  EXPECT_TRUE(lines[39].contains(QLatin1String("\"PDF\" \"SVG\"]"))) << lines[39].toStdString();
}

// A scale the settings cannot hold answers 0 and changes nothing, neither
// the scale nor which of the two kinds of scale is in use: a standard type
// no standard scale has, a custom scale not above zero; so does a print
// range whose window is not finite, the range before it kept whole.
TEST_F(PrintViewRun, ARefusedScaleOrWindowAnswersZeroAndKeepsTheOld)
{
  struct Case
  {
    const char* calls;
    QStringList answers;
  };
  const Case cases[] = {
    {"$1.SetStandardScale 5\n$1.SetStandardScale 999\n$1.GetStandardScale\n$1.get_UserScale\n",
     {"SetStandardScale 1", "SetStandardScale 0", "GetStandardScale 1 5 0.0078125", "get_UserScale 1 0"}},
    {"$1.SetStandardScale 5\n$1.SetStandardScale -1\n$1.GetStandardScale\n$1.get_UserScale\n",
     {"SetStandardScale 1", "SetStandardScale 0", "GetStandardScale 1 5 0.0078125", "get_UserScale 1 0"}},
    {"$1.SetUserScaleValue 1 48\n$1.SetStandardScale 999\n$1.get_UserScale\n$1.GetUserScaleValue\n",
     {"SetUserScaleValue 1", "SetStandardScale 0", "get_UserScale 1 1", "GetUserScaleValue 1 1 48"}},
    {"$1.SetStandardScale 5\n$1.SetUserScaleValue 0 48\n$1.get_UserScale\n$1.GetStandardScale\n",
     {"SetStandardScale 1", "SetUserScaleValue 0", "get_UserScale 1 0", "GetStandardScale 1 5 0.0078125"}},
    {"$1.SetUserScaleValue 1 48\n$1.SetUserScaleValue 2 -4\n$1.get_UserScale\n$1.GetUserScaleValue\n",
     {"SetUserScaleValue 1", "SetUserScaleValue 0", "get_UserScale 1 1", "GetUserScaleValue 1 1 48"}},
    {"$1.SetPrintRange 4 \"Front\" 1 5 6 1 2\n$1.SetPrintRange 5 \"\" 0 0 0 inf 9\n$1.GetPrintRange\n",
     {"SetPrintRange 1", "SetPrintRange 0", "GetPrintRange 1 4 \"Front\" 1 5 6 1 2"}},
  };
  const QString plan = drawing();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    const QStringList lines = probe(plan, QStringLiteral("$1 = app.GetPrintManager\n") + QLatin1String(c.calls));
    ASSERT_EQ(lines.size(), c.answers.size() + 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines.mid(1).join(QLatin1Char('\n')).toStdString(), c.answers.join(QLatin1Char('\n')).toStdString());
  }
}

// Print-outs to the PDF device: a ".plt" name and a ".pdf" name both give
// PDF files; no copies prints nothing and answers true; a missing folder,
// a folder and a link in the target's place answer false and leave them
// as they were. The page of p.pdf shows the drawing fitted to A4 and
// centred: the line, the block's circle and the leader's path where they
// are.
TEST_F(PrintViewRun, PrintOutWritesPdfFilesWhereItCanAndShowsTheDrawingFitted)
{
  const QString dxf = drawing();
  QDir().mkpath(run.filePath(QStringLiteral("taken.pdf")));
  QFile::link(run.filePath(QStringLiteral("print.dxf")), run.filePath(QStringLiteral("link.pdf")));
  const QStringList lines =
    probe(dxf, QStringLiteral("$1 = app.GetPrintManager\n"
                              "$1.put_Printer \"PDF\"\n"
                              "$1.put_PaperSize \"A4\"\n"
                              "$1.SetPrintRange 1 \"\" 0 0 0 0 0\n"
                              "$1.put_ScaleToFit 1\n"
                              "$1.PrintOut 1 \"%1\"\n"
                              "$1.PrintOut 1 \"%2\"\n"
                              "$1.PrintOut 0 \"%3\"\n"
                              "$1.PrintOut 1 \"%4\"\n"
                              "$1.PrintOut 1 \"%5\"\n"
                              "$1.PrintOut 1 \"%6\"\n"
                              "$1.get_Printer\n")
                .arg(run.filePath(QStringLiteral("out.plt")), run.filePath(QStringLiteral("p.pdf")),
                     run.filePath(QStringLiteral("none.pdf")), run.filePath(QStringLiteral("missing/x.pdf")),
                     run.filePath(QStringLiteral("taken.pdf")), run.filePath(QStringLiteral("link.pdf"))));
  const QStringList expected{QStringLiteral("GetPrintManager 1 @11"), QStringLiteral("put_Printer 1"),
                             QStringLiteral("put_PaperSize 1"),       QStringLiteral("SetPrintRange 1"),
                             QStringLiteral("put_ScaleToFit 1"),      QStringLiteral("PrintOut 1"),
                             QStringLiteral("PrintOut 1"),            QStringLiteral("PrintOut 1"),
                             QStringLiteral("PrintOut 0"),            QStringLiteral("PrintOut 0"),
                             QStringLiteral("PrintOut 0"),            QStringLiteral("get_Printer 1 \"PDF\"")};
  EXPECT_EQ(lines, expected);
  for (QString const& name : {QStringLiteral("out.plt"), QStringLiteral("p.pdf")}) {
    QFile f(run.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_TRUE(f.read(5) == "%PDF-") << name.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(run.filePath(QStringLiteral("none.pdf"))));
  EXPECT_FALSE(QFileInfo::exists(run.filePath(QStringLiteral("missing"))));
  EXPECT_TRUE(QFileInfo(run.filePath(QStringLiteral("taken.pdf"))).isDir());
  EXPECT_TRUE(QFileInfo(run.filePath(QStringLiteral("link.pdf"))).isSymLink());
  EXPECT_TRUE(QDir(run.filePath(QString())).entryList({QStringLiteral("*.pdf.*"), QStringLiteral(".*.pdf*")},
                                                      QDir::Files | QDir::Hidden).isEmpty());

  const int dpi = 30;
  const QImage image = page(run.filePath(QStringLiteral("p.pdf")), dpi);
  ASSERT_FALSE(image.isNull());
  const double k = dpi / 25.4;
  EXPECT_NEAR(image.width(), 210 * k, 2);
  EXPECT_NEAR(image.height(), 297 * k, 2);
  // The extents: x from -40 to 34 (the circle), y from -20 to 14; fitted
  // into the page's width and centred.
  const double x0 = -40, x1 = 34, y0 = -20, y1 = 14;
  const double s = std::min(210 / (x1 - x0), 297 / (y1 - y0));
  auto px = [&](double x, double y) {
    return QPointF((105 + (x - (x0 + x1) / 2) * s) * k, (148.5 - (y - (y0 + y1) / 2) * s) * k);
  };
  const QPointF lineMid = px(-20, -20), circleRight = px(34, 10), circleTop = px(30, 14);
  EXPECT_TRUE(inkNear(image, lineMid.x(), lineMid.y())) << "the line";
  EXPECT_TRUE(inkNear(image, circleRight.x(), circleRight.y())) << "the block's circle";
  EXPECT_TRUE(inkNear(image, circleTop.x(), circleTop.y())) << "the block's circle";
  for (QPointF const& p : {px(5, 5), px(15, 10)})
    EXPECT_TRUE(inkNear(image, p.x(), p.y())) << "the leader at " << p.x() << " " << p.y();
  const QPointF centre = px(30, 10);
  EXPECT_FALSE(inkNear(image, centre.x(), centre.y(), 1)) << "inside the circle";
  const QRect ink = inkBox(image);
  EXPECT_NEAR(ink.left(), px(x0, 0).x(), 3);
  EXPECT_NEAR(ink.right(), px(x1, 0).x(), 3);
  EXPECT_GT(ink.top(), image.height() / 4);
  EXPECT_LT(ink.bottom(), image.height() * 3 / 4);
}

// A print with a colour-dependent style table beside the drawing draws
// with its pens: on a sheet that prints line weights, red (1) prints
// magenta, green (3) at half screening (pale green), blue (5) in its own
// colour with the pen's weight of 2 mm; the pens of other colours keep the
// entity's. A table that cannot be read, or is not there, fails the print
// and writes nothing.
TEST_F(PrintViewRun, AStyleTableGivesThePrintItsPens)
{
  python(QStringLiteral(
    "import ezdxf, struct, zlib\n"
    "text = 'description=\\naci_table_available=TRUE\\nscale_factor=1.0\\napply_factor=FALSE\\nplot_style{\\n'\n"
    "for i in range(255):\n"
    "    color = struct.unpack('<i', struct.pack('<I', 0xC2FF00FF))[0] if i == 0 else -1\n"
    "    screen = 50 if i == 2 else 100\n"
    "    weight = 1 if i == 4 else 255\n"
    "    text += ' %d{\\n  name=\"Color_%d\\n  color=%d\\n  mode_color=%d\\n  screen=%d\\n  lineweight=%d\\n }\\n' % (\n"
    "        i, i + 1, color, color, screen, weight)\n"
    "text += '}\\ncustom_lineweight_table{\\n 0=0.0\\n 1=2.0\\n}\\n'\n"
    "packed = zlib.compress(text.encode())\n"
    "table = (b'PIAFILEVERSION_2.0,CTBVER1,compress\\r\\npmzlibcodec'\n"
    "         + struct.pack('<III', zlib.adler32(packed), len(text), len(packed)) + packed)\n"
    "open('pens.ctb', 'wb').write(table)\n"
    "open('broken.ctb', 'wb').write(table[:90])\n"
    "doc = ezdxf.new('R2010')\n"
    "sheet = doc.layouts.get('Layout1')\n"
    "for y, color in ((0, 1), (30, 3), (60, 5)):\n"
    "    sheet.add_line((0, y), (150, y), dxfattribs={'color': color})\n"
    "doc.layouts.set_active_layout('Layout1')\n"
    "doc.header['$TILEMODE'] = 0\n"
    "doc.saveas('pens.dxf')\n"));
  const QStringList lines = probe(run.filePath(QStringLiteral("pens.dxf")),
                                  QStringLiteral("$1 = app.GetPrintManager\n"
                                                 "$1.put_Printer \"PDF\"\n"
                                                 "$1.put_PaperSize \"A4\"\n"
                                                 "$1.SetPrintRange 1 \"\" 0 0 0 0 0\n"
                                                 "$1.put_ScaleToFit 1\n"
                                                 "$1.put_ScaleLineWeight 1\n"
                                                 "$1.put_UseAssignedPrintStyle 1\n"
                                                 "$1.put_StyleTable \"pens.ctb\"\n"
                                                 "$1.get_StyleTable\n"
                                                 "$1.PrintOut 1 \"%1\"\n"
                                                 "$1.put_StyleTable \"broken.ctb\"\n"
                                                 "$1.PrintOut 1 \"%2\"\n"
                                                 "$1.put_StyleTable \"missing.ctb\"\n"
                                                 "$1.PrintOut 1 \"%2\"\n")
                                    .arg(run.filePath(QStringLiteral("pens.pdf")),
                                         run.filePath(QStringLiteral("failed.pdf"))));
  const QStringList expected{QStringLiteral("GetPrintManager 1 @11"),  QStringLiteral("put_Printer 1"),
                             QStringLiteral("put_PaperSize 1"),        QStringLiteral("SetPrintRange 1"),
                             QStringLiteral("put_ScaleToFit 1"),       QStringLiteral("put_ScaleLineWeight 1"),
                             QStringLiteral("put_UseAssignedPrintStyle 1"), QStringLiteral("put_StyleTable 1"),
                             QStringLiteral("get_StyleTable 1 \"pens.ctb\""), QStringLiteral("PrintOut 1"),
                             QStringLiteral("put_StyleTable 1"),       QStringLiteral("PrintOut 0"),
                             QStringLiteral("put_StyleTable 1"),       QStringLiteral("PrintOut 0")};
  EXPECT_EQ(lines, expected);
  EXPECT_FALSE(QFileInfo::exists(run.filePath(QStringLiteral("failed.pdf"))));

  // The page in colour: how many rows each kind of pixel takes.
  const QString out = run.filePath(QStringLiteral("pens"));
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-aa"),
                                       QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                                       QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                       run.filePath(QStringLiteral("pens.pdf")), out});
  ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
  const QImage image(out + QStringLiteral(".png"));
  ASSERT_FALSE(image.isNull());
  struct Kind {
    const char* name;
    std::function<bool(QRgb)> is;
    int pixels = 0;
    QSet<int> rows;
  };
  Kind kinds[] = {
    {"red", [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }},
    {"magenta", [](QRgb c) { return qRed(c) > 200 && qBlue(c) > 200 && qGreen(c) < 80; }},
    {"green", [](QRgb c) { return qGreen(c) > 200 && qRed(c) < 80 && qBlue(c) < 80; }},
    {"pale green", [](QRgb c) { return qGreen(c) > 200 && qRed(c) > 100 && qRed(c) < 160 && qBlue(c) > 100 && qBlue(c) < 160; }},
    {"blue", [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 80; }},
  };
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      for (Kind& k : kinds)
        if (k.is(image.pixel(x, y))) {
          ++k.pixels;
          k.rows.insert(y);
        }
  EXPECT_EQ(kinds[0].pixels, 0) << "red prints magenta";
  EXPECT_GT(kinds[1].pixels, 100);
  EXPECT_EQ(kinds[2].pixels, 0) << "green prints screened";
  EXPECT_GT(kinds[3].pixels, 100);
  EXPECT_GT(kinds[4].pixels, 100);
  // 2 mm at 72 dots an inch: about 6 rows; the others one or two.
  EXPECT_GE(kinds[4].rows.size(), 4) << "the pen's weight";
  EXPECT_LE(kinds[1].rows.size(), 2);
  EXPECT_LE(kinds[3].rows.size(), 2);
}

// The orientation and the inversion turn the plot by the rotation table:
// on A4 (longer than wide) portrait prints unturned, landscape a quarter
// turn; on Ledger (wider than long) the other way round; inverted, half a
// turn more. A wide drawing, a line 100 long with a circle at its left
// end, shows which: the line lies across or up the page, the circle at
// one of its ends. Then the same drawing as SVG.
TEST_F(PrintViewRun, OrientationAndInversionTurnThePlot)
{
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "msp = doc.modelspace()\n"
                        "msp.add_line((0, 0), (100, 0))\n"
                        "msp.add_circle((0, 0), 6)\n"
                        "doc.saveas('wide.dxf')\n"));
  struct Case {
    const char* paper;
    int orientation;
    bool inverse;
    bool upright; // the line up the page
    char circle;  // where the circle lands: l, r, t, b
  };
  const Case cases[] = {{"A4", 1, false, false, 'l'},     {"A4", 1, true, false, 'r'},
                        {"A4", 2, false, true, 'b'},      {"A4", 2, true, true, 't'},
                        {"Ledger", 2, false, false, 'l'}, {"Ledger", 2, true, false, 'r'},
                        {"Ledger", 1, false, true, 'b'},  {"Ledger", 1, true, true, 't'}};
  QString calls = QStringLiteral("$1 = app.GetPrintManager\n"
                                 "$1.put_Printer \"PDF\"\n"
                                 "$1.SetPrintRange 1 \"\" 0 0 0 0 0\n"
                                 "$1.put_ScaleToFit 1\n");
  int n = 0;
  for (Case const& c : cases)
    calls += QStringLiteral("$1.put_PaperSize \"%1\"\n$1.put_Orientation %2\n$1.put_PrintInverse %3\n"
                            "$1.PrintOut 1 \"%4\"\n")
               .arg(QLatin1String(c.paper))
               .arg(c.orientation)
               .arg(c.inverse ? 1 : 0)
               .arg(run.filePath(QStringLiteral("turn%1.pdf").arg(n++)));
  calls += QStringLiteral("$1.put_Printer \"SVG\"\n$1.PrintOut 1 \"%1\"\n").arg(run.filePath(QStringLiteral("t.svg")));
  const QStringList lines = probe(run.filePath(QStringLiteral("wide.dxf")), calls);
  const int count = int(sizeof cases / sizeof cases[0]);
  ASSERT_EQ(lines.size(), 4 + 4 * count + 2);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(lines[4 + 4 * i], QStringLiteral("put_PaperSize 1"));
    EXPECT_EQ(lines[4 + 4 * i + 3], QStringLiteral("PrintOut 1"));
  }
  EXPECT_EQ(lines.last(), QStringLiteral("PrintOut 1"));
  n = 0;
  for (Case const& c : cases) {
    SCOPED_TRACE(n);
    const QImage image = page(run.filePath(QStringLiteral("turn%1.pdf").arg(n++)), 20);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width() < image.height(), QLatin1String(c.paper) == QLatin1String("A4"))
      << "the paper is not turned";
    QPointF mid;
    const QRect ink = inkBox(image, &mid);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_EQ(ink.height() > ink.width(), c.upright);
    const QPointF centre = QRectF(ink).center();
    switch (c.circle) {
    case 'l': EXPECT_LT(mid.x(), centre.x() - 2); break;
    case 'r': EXPECT_GT(mid.x(), centre.x() + 2); break;
    case 't': EXPECT_LT(mid.y(), centre.y() - 2); break;
    case 'b': EXPECT_GT(mid.y(), centre.y() + 2); break;
    }
  }
  QFile svg(run.filePath(QStringLiteral("t.svg")));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QByteArray text = svg.readAll();
  EXPECT_TRUE(text.contains("<svg"));
  EXPECT_TRUE(text.contains("<path") || text.contains("<polyline") || text.contains("<line"));
}

// Named views: one made from a box of two corners (three numbers each),
// a box of two numbers refused, a name that exists, a sheet view while the
// model is current; the predefined Front direction with its coordinate
// system, which becomes the drawing's current one (the API's active system
// is Front, orthographic), and an isometric one that keeps it. What was
// saved, as ezdxf reads it (audit clean).
TEST_F(PrintViewRun, NamedViewsAndPredefinedViews)
{
  const QString dxf = drawing();
  const QString saved = run.filePath(QStringLiteral("views.dxf"));
  const QString iso = run.filePath(QStringLiteral("iso.dxf"));
  const QStringList lines = probe(dxf, QStringLiteral("$1 = app.GetActiveDocument\n"
                                                      "$2 = $1.GetViewManager\n"
                                                      "$3 = $2.CreateModelNamedView \"Plan\" \"\" [0 0 0] [20 10 0]\n"
                                                      "$2.CreateModelNamedView \"Plan2\" \"\" [0 0] [20 10 0]\n"
                                                      "$2.SaveCurrentViewAsModelView \"Plan\" \"\"\n"
                                                      "$2.SaveCurrentViewAsSheetView \"S\" \"\"\n"
                                                      "$2.SaveCurrentViewAsModelView \"Here\" \"Mine\"\n"
                                                      "$2.GetModelNamedViewList\n"
                                                      "$2.GetSheetNamedViewList\n"
                                                      "$2.SetPredefinedView 11\n"
                                                      "$2.SetPredefinedView 3\n"
                                                      "$4 = $1.GetCustomCoordinateSystemManager\n"
                                                      "$5 = $4.GetActiveCustomCoordinateSystem\n"
                                                      "$5.GetName\n"
                                                      "$5.GetDefaultCustomCoordinateSystemFlag\n"
                                                      "$5.GetYAxisDirection\n"
                                                      "$1.SaveAs \"%1\" 8\n"
                                                      "$2.SetPredefinedView 7\n"
                                                      "$2.ActivateModelView \"Plan\"\n"
                                                      "$2.ActivateModelView \"Nope\"\n"
                                                      "$5.GetDefaultCustomCoordinateSystemFlag\n"
                                                      "$1.SaveAs \"%2\" 8\n")
                                         .arg(saved, iso));
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetViewManager 1 @82"),
                             QStringLiteral("CreateModelNamedView 1 @84 1"),
                             QStringLiteral("CreateModelNamedView 0 null 3"),
                             QStringLiteral("SaveCurrentViewAsModelView 0 null 2"),
                             QStringLiteral("SaveCurrentViewAsSheetView 0 null 3"),
                             QStringLiteral("SaveCurrentViewAsModelView 1 @84 1"),
                             QStringLiteral("GetModelNamedViewList 1 [\"Front\" \"Plan\" \"Here\"]"),
                             QStringLiteral("GetSheetNamedViewList 1 []"),
                             QStringLiteral("SetPredefinedView 0"),
                             QStringLiteral("SetPredefinedView 1"),
                             QStringLiteral("GetCustomCoordinateSystemManager 1 @80"),
                             QStringLiteral("GetActiveCustomCoordinateSystem 1 @81"),
                             QStringLiteral("GetName 1 \"*FRONT*\""),
                             QStringLiteral("GetDefaultCustomCoordinateSystemFlag 1 1 3"),
                             QStringLiteral("GetYAxisDirection 1 0 0 1"),
                             QStringLiteral("SaveAs 1 0"),
                             QStringLiteral("SetPredefinedView 1"),
                             QStringLiteral("ActivateModelView 1"),
                             QStringLiteral("ActivateModelView 0"),
                             QStringLiteral("GetDefaultCustomCoordinateSystemFlag 1 1 3"),
                             QStringLiteral("SaveAs 1 0")};
  EXPECT_EQ(lines, expected);
  const QString read = QStringLiteral(
    "import ezdxf\n"
    "from ezdxf.audit import Auditor\n"
    "doc = ezdxf.readfile('%1')\n"
    "a = Auditor(doc); a.run()\n"
    "print('errors', len(a.errors))\n"
    "v = doc.views.get('Plan')\n"
    "print('plan', round(v.dxf.width, 6), round(v.dxf.height, 6))\n"
    "vp = doc.viewports.get('*Active')[0]\n"
    "d = vp.dxf.direction\n"
    "print('dir', round(d.x, 6), round(d.y, 6), round(d.z, 6))\n"
    "x = vp.dxf.ucs_xaxis; y = vp.dxf.ucs_yaxis\n"
    "print('ucs', round(x.x, 6), round(x.y, 6), round(x.z, 6), round(y.x, 6), round(y.y, 6), round(y.z, 6))\n"
    "h = doc.header\n"
    "print('header', h['$UCSXDIR'], h['$UCSYDIR'], h['$UCSORG'], h['$UCSORTHOVIEW'], repr(h.get('$UCSNAME', '')))\n");
  EXPECT_EQ(python(read.arg(QStringLiteral("views.dxf"))),
            (QStringList{QStringLiteral("errors 0"), QStringLiteral("plan 20.0 10.0"),
                         QStringLiteral("dir 0.0 -1.0 0.0"), QStringLiteral("ucs 1.0 0.0 0.0 0.0 0.0 1.0"),
                         QStringLiteral("header (1.0, 0.0, 0.0) (0.0, 0.0, 1.0) (0.0, 0.0, 0.0) 3 ''")}));
  // The isometric view keeps the front coordinate system; the view Plan
  // then looks along the model's plan again.
  const QStringList after = python(read.arg(QStringLiteral("iso.dxf")));
  ASSERT_EQ(after.size(), 5);
  EXPECT_EQ(after[0], QStringLiteral("errors 0"));
  EXPECT_EQ(after[2], QStringLiteral("dir 0.0 0.0 1.0"));
  EXPECT_EQ(after[3], QStringLiteral("ucs 1.0 0.0 0.0 0.0 0.0 1.0"));
  EXPECT_EQ(after[4], QStringLiteral("header (1.0, 0.0, 0.0) (0.0, 0.0, 1.0) (0.0, 0.0, 0.0) 3 ''"));
}

// The paper list "in locale" names the same papers by the same canonical
// names as the plain list; the locale name of one is asked by that name.
TEST_F(PrintViewRun, ThePaperListInLocaleNamesTheCanonicalPapers)
{
  const QStringList lines = probe(QString(), QStringLiteral("$1 = app.GetPrintManager\n"
                                                            "$1.put_Printer \"PDF\"\n"
                                                            "$1.AvailablePaperSizes\n"
                                                            "$1.AvailablePaperSizesInLocale\n"
                                                            "$1.PaperSizeInLocale \"Letter\"\n"));
  ASSERT_EQ(lines.size(), 5) << lines.join(QLatin1Char('\n')).toStdString();
  const QString plain = lines[2].section(QLatin1Char(' '), 2);
  ASSERT_TRUE(lines[2].startsWith(QStringLiteral("AvailablePaperSizes 1 [\"")));
  EXPECT_TRUE(plain.contains(QStringLiteral("\"Letter\""))) << plain.toStdString();
  EXPECT_EQ(lines[3], QStringLiteral("AvailablePaperSizesInLocale 1 ") + plain);
  EXPECT_TRUE(lines[4].startsWith(QStringLiteral("PaperSizeInLocale 1 \"")));
  EXPECT_NE(lines[4], QStringLiteral("PaperSizeInLocale 1 \"Letter\"")) << "the locale name is the paper's own";
}

// An image background by position: centred and tiled ones take the offsets
// and scales, a stretched one fills the screen and keeps the kit's own
// offsets and scales, and a position none of the three is made with the
// offsets and scales alone.
TEST_F(PrintViewRun, AnImageBackgroundTakesWhatItsPositionUses)
{
  struct Case {
    int position;
    const char* readPosition;
    const char* values;
  };
  const Case cases[] = {{0, "0", "5 6 7 8"}, {1, "1", "0 0 1 1"}, {2, "2", "5 6 7 8"}, {7, "0", "5 6 7 8"}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.position);
    const QStringList lines =
      probe(QString(), QStringLiteral("$1 = app.GetActiveDocument\n"
                                      "$2 = $1.GetViewManager\n"
                                      "$3 = $2.CreateImageBackground \"sky.png\" %1 5 6 7 8\n"
                                      "$3.get_Position\n"
                                      "$3.get_OffsetX\n"
                                      "$3.get_OffsetY\n"
                                      "$3.get_ScaleX\n"
                                      "$3.get_ScaleY\n")
                         .arg(c.position));
    ASSERT_EQ(lines.size(), 8) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("CreateImageBackground 1 @119"));
    EXPECT_EQ(lines[3], QStringLiteral("get_Position 1 %1").arg(QLatin1String(c.readPosition)));
    const QStringList values = QString::fromLatin1(c.values).split(QLatin1Char(' '));
    EXPECT_EQ(lines.mid(4), (QStringList{QStringLiteral("get_OffsetX 1 ") + values[0],
                                          QStringLiteral("get_OffsetY 1 ") + values[1],
                                          QStringLiteral("get_ScaleX 1 ") + values[2],
                                          QStringLiteral("get_ScaleY 1 ") + values[3]}));
  }
}

// A sheet current: the predefined views and a model view are refused, a
// sheet view is saved and removed; the sheet prints its paper with the
// model seen through its viewport (a circle of radius 5 at the origin,
// shown 20 high in a viewport 100 wide at (100, 100): a circle of 25 mm
// there) and a line drawn on the paper.
TEST_F(PrintViewRun, ASheetPrintsItsPaperAndKeepsSheetViews)
{
  python(QStringLiteral("import ezdxf\n"
                        "doc = ezdxf.new('R2010')\n"
                        "doc.modelspace().add_circle((0, 0), 5)\n"
                        "sheet = doc.layouts.get('Layout1')\n"
                        "sheet.reset_main_viewport()\n"
                        "sheet.add_viewport(center=(100, 100), size=(100, 100), view_center_point=(0, 0), view_height=20)\n"
                        "sheet.add_line((10, 10), (50, 10))\n"
                        "doc.layouts.set_active_layout('Layout1')\n"
                        "doc.header['$TILEMODE'] = 0\n"
                        "doc.saveas('sheet.dxf')\n"));
  const QString pdf = run.filePath(QStringLiteral("sheet.pdf"));
  const QStringList lines = probe(run.filePath(QStringLiteral("sheet.dxf")),
                                  QStringLiteral("$1 = app.GetActiveDocument\n"
                                                 "$2 = $1.GetViewManager\n"
                                                 "$2.SetPredefinedView 3\n"
                                                 "$2.SaveCurrentViewAsModelView \"M\" \"\"\n"
                                                 "$3 = $2.SaveCurrentViewAsSheetView \"S\" \"Sheets\"\n"
                                                 "$5 = $3.GetSheet\n"
                                                 "$5.get_Name\n"
                                                 "$2.GetSheetNamedViewList\n"
                                                 "$2.GetModelNamedView \"S\"\n"
                                                 "$2.RemoveSheetNamedView $3\n"
                                                 "$2.GetSheetNamedViewList\n"
                                                 "$4 = app.GetPrintManager\n"
                                                 "$4.put_Printer \"PDF\"\n"
                                                 "$4.put_PaperSize \"A4\"\n"
                                                 "$4.SetPrintRange 2 \"\" 0 0 0 0 0\n"
                                                 "$4.put_ScaleToFit 1\n"
                                                 "$4.PrintOut 1 \"%1\"\n")
                                    .arg(pdf));
  const QStringList expected{QStringLiteral("GetActiveDocument 1 @2"),
                             QStringLiteral("GetViewManager 1 @82"),
                             QStringLiteral("SetPredefinedView 0"),
                             QStringLiteral("SaveCurrentViewAsModelView 0 null 3"),
                             QStringLiteral("SaveCurrentViewAsSheetView 1 @85 1"),
                             QStringLiteral("GetSheet 1 @4"),
                             QStringLiteral("get_Name 1 \"Layout1\""),
                             QStringLiteral("GetSheetNamedViewList 1 [\"S\"]"),
                             QStringLiteral("GetModelNamedView 0 null"),
                             QStringLiteral("RemoveSheetNamedView 1 1"),
                             QStringLiteral("GetSheetNamedViewList 1 []"),
                             QStringLiteral("GetPrintManager 1 @11"),
                             QStringLiteral("put_Printer 1"),
                             QStringLiteral("put_PaperSize 1"),
                             QStringLiteral("SetPrintRange 1"),
                             QStringLiteral("put_ScaleToFit 1"),
                             QStringLiteral("PrintOut 1")};
  EXPECT_EQ(lines, expected);
  const int dpi = 30;
  const QImage image = page(pdf, dpi);
  ASSERT_FALSE(image.isNull());
  const double k = dpi / 25.4;
  auto at = [&](double x, double y) { return QPointF(x * k, (297 - y) * k); };
  for (QPointF const& p : {at(125, 100), at(75, 100), at(100, 125), at(30, 10)})
    EXPECT_TRUE(inkNear(image, p.x(), p.y())) << p.x() << " " << p.y();
  for (QPointF const& p : {at(100, 100), at(150, 150), at(30, 50)})
    EXPECT_FALSE(inkNear(image, p.x(), p.y())) << p.x() << " " << p.y();
}

} // namespace
