// A table in the drawing window, on the screen (a virtual X server through
// run_on_xvfb.sh, or offscreen): its grid shows where the table lies, with
// no line inside its merged title, and the picture of the screen is saved
// beside the tests.
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include <CJxView.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbMline.h>
#include <OdDbTable.h>
#include <OdDbFcf.h>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdio>

namespace {

bool onRealScreen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Pure red pixels on the segment between two screen points (one pixel
// either side).
int redPixelsAlong(const QImage& image, const QPoint& from, const QPoint& to)
{
  int n = 0;
  const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
  for (int i = 0; i <= steps; ++i) {
    const int x = from.x() + (to.x() - from.x()) * i / std::max(1, steps);
    const int y = from.y() + (to.y() - from.y()) * i / std::max(1, steps);
    bool red = false;
    for (int d = -1; d <= 1 && !red; ++d)
      red = (image.valid(x, y + d) && (image.pixel(x, y + d) & 0xFFFFFF) == 0xFF0000) ||
            (image.valid(x + d, y) && (image.pixel(x + d, y) & 0xFFFFFF) == 0xFF0000);
    n += red;
  }
  return n;
}

// Pixels of the colour in the rectangle between two screen points, its
// edges left out by three pixels.
int pixelsInside(const QImage& image, const QPoint& a, const QPoint& b, QRgb colour)
{
  int n = 0;
  for (int x = std::min(a.x(), b.x()) + 3; x <= std::max(a.x(), b.x()) - 3; ++x)
    for (int y = std::min(a.y(), b.y()) + 3; y <= std::max(a.y(), b.y()) - 3; ++y)
      n += image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == colour;
  return n;
}

class AnnotationsOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    window = NewMainWindowAsAtFirstStart();
    window->resize(1280, 860);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  // A drawing ezdxf writes with nothing in it, opened and shown with
  // (10, 10) in the middle and 24 units high.
  CJxDocumentImpl* openEmpty()
  {
    const QString path = dir.filePath(QStringLiteral("empty.dxf"));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import sys, ezdxf\n"
                                                  "doc = ezdxf.new('R2010', units=4)\n"
                                                  "doc.saveas(sys.argv[1])\n"),
             path});
    EXPECT_TRUE(p.waitForFinished(30000) && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    auto* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
    if (!d)
      return nullptr;
    QApplication::processEvents();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    CJxView* v = d->GetActiveJxView();
    v->setView(OdGePoint3d(10, 10, 1), OdGePoint3d(10, 10, 0), OdGeVector3d(0, 1, 0),
               24.0 * v->GetWidth() / v->GetHeight(), 24);
    QTest::qWait(100);
    return d;
  }
  QPoint onScreen(CJxDocumentImpl* d, double x, double y) const
  {
    const QPoint local = d->GetActiveJxView()->WorldToPixel(OdGePoint3d(x, y, 0)).toPoint();
    return onRealScreen() ? d->GetOverallWindow()->mapToGlobal(local) : local;
  }
  QImage screen(CJxDocumentImpl* d, const char* name)
  {
    QApplication::processEvents();
    QTest::qWait(200);
    const QImage image = onRealScreen() ? QGuiApplication::primaryScreen()->grabWindow(0).toImage()
                                        : d->GetOverallWindow()->grab().toImage();
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QLatin1String(name));
    if (image.save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
    return image;
  }
};

// A red table of two rows of 4 and two columns of 6 hanging from (4, 18),
// its first row merged as the kit makes it: every grid line shows, the one
// between the title's two cells does not.
TEST_F(AnnotationsOnScreen, ATableIsDrawnWhereItLies)
{
  CJxDocumentImpl* d = openEmpty();
  ASSERT_NE(d, nullptr);
  CJxDatabase* db = d->GetJxDatabase();
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(space.isNull());
    OdDbTablePtr table = OdDbTable::createObject();
    table->setDatabaseDefaults(db);
    table->setColorIndex(1);
    table->setPosition(OdGePoint3d(4, 18, 0));
    table->setNumColumns(2);
    table->setNumRows(2);
    table->setColumnWidth(6);
    table->setRowHeight(4);
    space->appendOdDbEntity(table);
    ASSERT_EQ(table->recomputeTableBlock(), eOk);
  }
  const QImage image = screen(d, "annotation-table.png");
  struct Segment {
    double x0, y0, x1, y1;
    bool shown;
  };
  const Segment segments[] = {
    {4, 18, 16, 18, true},  {4, 14, 16, 14, true}, {4, 10, 16, 10, true},   // across
    {4, 18, 4, 10, true},   {16, 18, 16, 10, true},                         // the sides
    {10, 14, 10, 10, true},                                                 // between the data cells
    {10, 17.5, 10, 14.5, false},                                            // inside the title
  };
  for (Segment const& s : segments) {
    const QPoint a = onScreen(d, s.x0, s.y0), b = onScreen(d, s.x1, s.y1);
    const int length = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    ASSERT_GT(length, 40);
    const int red = redPixelsAlong(image, a, b);
    if (s.shown)
      EXPECT_GT(red, length * 9 / 10) << "(" << s.x0 << ", " << s.y0 << ") to (" << s.x1 << ", " << s.y1 << ")";
    else
      EXPECT_EQ(red, 0) << "(" << s.x0 << ", " << s.y0 << ") to (" << s.x1 << ", " << s.y1 << ")";
  }
}

// A red tolerance frame at (4, 12) whose own text height (3, an override of
// its style's 0.18) sizes its first box: the box's left side runs from 3
// above to 3 below its point, its top 6 units along, where only the
// override puts them.
TEST_F(AnnotationsOnScreen, AToleranceFrameIsDrawnWhereItLies)
{
  CJxDocumentImpl* d = openEmpty();
  ASSERT_NE(d, nullptr);
  CJxDatabase* db = d->GetJxDatabase();
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(space.isNull());
    OdDbFcfPtr frame = OdDbFcf::createObject();
    frame->setDatabaseDefaults(db);
    frame->setColorIndex(1);
    frame->setLocation(OdGePoint3d(4, 12, 0));
    frame->setText(OdString(L"{\\Fgdt;j}%%v0.1"));
    space->appendOdDbEntity(frame);
    frame->setDimtxt(3);
    ASSERT_DOUBLE_EQ(frame->textHeight(), 3);
  }
  const QImage image = screen(d, "annotation-tolerance.png");
  struct Segment {
    double x0, y0, x1, y1;
  };
  const Segment segments[] = {{4, 14.8, 4, 9.2}, {4.2, 15, 9.8, 15}, {4.2, 9, 9.8, 9}};
  for (Segment const& s : segments) {
    const QPoint a = onScreen(d, s.x0, s.y0), b = onScreen(d, s.x1, s.y1);
    const int length = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    ASSERT_GT(length, 40);
    EXPECT_GT(redPixelsAlong(image, a, b), length * 9 / 10)
      << "(" << s.x0 << ", " << s.y0 << ") to (" << s.x1 << ", " << s.y1 << ")";
  }
}

} // namespace

// A red table of three rows of 4 and two columns of 6 hanging from (4, 18),
// formatted: the data row's bottom line green, the line between its cells
// hidden, a text in its first cell. The screen shows what the block holds.
TEST_F(AnnotationsOnScreen, AFormattedTableShowsItsGridAndTexts)
{
  CJxDocumentImpl* d = openEmpty();
  ASSERT_NE(d, nullptr);
  CJxDatabase* db = d->GetJxDatabase();
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(space.isNull());
    OdDbTablePtr table = OdDbTable::createObject();
    table->setDatabaseDefaults(db);
    table->setColorIndex(1);
    table->setPosition(OdGePoint3d(4, 18, 0));
    table->setNumColumns(2);
    table->setNumRows(3);
    table->setColumnWidth(6);
    table->setRowHeight(4);
    space->appendOdDbEntity(table);
    table->setGridColor(OdCmColor::fromIndex(3), OdDb::kHorzBottom, OdDb::kDataRow);
    table->setGridVisibility(OdDb::kInvisible, OdDb::kVertInside, OdDb::kDataRow);
    table->setTextString(2, 0, L"ab");
    table->setTextHeight(2, 0, 1.0);
    ASSERT_EQ(table->recomputeTableBlock(), eOk);
  }
  const QImage image = screen(d, "annotation-table-formatted.png");
  auto along = [&](double x0, double y0, double x1, double y1, QRgb colour) {
    const QPoint a = onScreen(d, x0, y0), b = onScreen(d, x1, y1);
    int n = 0;
    const int steps = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    for (int i = 0; i <= steps; ++i) {
      const int x = a.x() + (b.x() - a.x()) * i / std::max(1, steps), y = a.y() + (b.y() - a.y()) * i / std::max(1, steps);
      bool hit = false;
      for (int k = -1; k <= 1 && !hit; ++k)
        hit = (image.valid(x, y + k) && (image.pixel(x, y + k) & 0xFFFFFF) == colour) ||
              (image.valid(x + k, y) && (image.pixel(x + k, y) & 0xFFFFFF) == colour);
      n += hit;
    }
    return std::make_pair(n, steps);
  };
  const auto green = along(4.5, 6, 15.5, 6, 0x00FF00);
  EXPECT_GT(green.first, green.second * 9 / 10) << "the data row's bottom line is green";
  EXPECT_EQ(along(4.5, 6, 15.5, 6, 0xFF0000).first, 0);
  const auto between = along(10, 9.5, 10, 6.5, 0xFF0000);
  EXPECT_EQ(between.first, 0) << "the line between the data cells is hidden";
  const auto above = along(10, 13.5, 10, 10.5, 0xFF0000);
  EXPECT_GT(above.first, above.second * 9 / 10) << "the header's line between its cells shows";
  const auto side = along(4, 9.5, 4, 6.5, 0xFF0000);
  EXPECT_GT(side.first, side.second * 9 / 10);
  EXPECT_GT(pixelsInside(image, onScreen(d, 4, 10), onScreen(d, 10, 6), 0xFF0000), 20) << "the text in its cell";
  EXPECT_EQ(pixelsInside(image, onScreen(d, 10, 10), onScreen(d, 16, 6), 0xFF0000), 0) << "the empty cell";
}

// A red rich line of two elements four units apart from (4, 14) to (16, 14)
// and on to (16, 8): both elements' lines show where the kit puts them,
// and so do the caps across its two ends.
TEST_F(AnnotationsOnScreen, ARichLineIsDrawnWhereItLies)
{
  CJxDocumentImpl* d = openEmpty();
  ASSERT_NE(d, nullptr);
  CJxDatabase* db = d->GetJxDatabase();
  std::vector<OdGePoint3d> first, second;
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(space.isNull());
    OdDbMlinePtr line = OdDbMline::createObject();
    line->setDatabaseDefaults(db);
    line->setColorIndex(1);
    line->setScale(4);
    line->appendSeg(OdGePoint3d(4, 14, 0));
    line->appendSeg(OdGePoint3d(16, 14, 0));
    line->appendSeg(OdGePoint3d(16, 8, 0));
    space->appendOdDbEntity(line);
    first = line->elementPoints(0);
    second = line->elementPoints(1);
  }
  ASSERT_EQ(first.size(), 3u);
  ASSERT_EQ(second.size(), 3u);
  ASSERT_NEAR(first[0].distanceTo(second[0]), 4, 1e-9) << "the elements lie a scale apart";
  const QImage image = screen(d, "annotation-richline.png");
  auto shows = [&](const OdGePoint3d& p, const OdGePoint3d& q) {
    // The segment without its ends, where lines meet.
    const OdGePoint3d a = p + (q - p) * 0.1, b = p + (q - p) * 0.9;
    const QPoint from = onScreen(d, a.x, a.y), to = onScreen(d, b.x, b.y);
    const int length = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    EXPECT_GT(length, 20);
    EXPECT_GT(redPixelsAlong(image, from, to), length * 9 / 10)
      << "(" << p.x << ", " << p.y << ") to (" << q.x << ", " << q.y << ")";
  };
  for (const std::vector<OdGePoint3d>* element : {&first, &second})
    for (size_t i = 0; i + 1 < element->size(); ++i)
      shows((*element)[i], (*element)[i + 1]);
  shows(first.front(), second.front());
  shows(first.back(), second.back());
}
