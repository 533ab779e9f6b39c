// A dimension in the drawing window, on the screen (a virtual X server
// through run_on_xvfb.sh, or offscreen): its lines and arrowheads show
// where it lies, and after its own text height changes (the override a
// text option group writes) it is drawn again with its text at the new
// height. The pictures of the screen are saved beside the tests.
#include "ShellFixture.h"
#include "JxMainWindowTestSupport.h"
#include <CJxView.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDimOverrides.h>
#include <OdDbRotatedDimension.h>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <array>
#include <cstdio>

namespace {

bool onRealScreen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

bool reddish(QRgb p) { return qRed(p) > 150 && qGreen(p) < 100 && qBlue(p) < 100; }

// The rows from the highest to the lowest red pixel in the rectangle
// between two screen points; 0 when none is red.
int redHeight(const QImage& image, const QPoint& a, const QPoint& b)
{
  int top = -1, bottom = -1;
  for (int y = std::min(a.y(), b.y()); y <= std::max(a.y(), b.y()); ++y)
    for (int x = std::min(a.x(), b.x()); x <= std::max(a.x(), b.x()); ++x)
      if (image.valid(x, y) && reddish(image.pixel(x, y))) {
        if (top < 0)
          top = y;
        bottom = y;
        break;
      }
  return top < 0 ? 0 : bottom - top + 1;
}

// Red pixels on the segment between two screen points (one pixel either
// side).
int redPixelsAlong(const QImage& image, const QPoint& from, const QPoint& to)
{
  int n = 0;
  const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
  for (int i = 0; i <= steps; ++i) {
    const int x = from.x() + (to.x() - from.x()) * i / std::max(1, steps);
    const int y = from.y() + (to.y() - from.y()) * i / std::max(1, steps);
    bool red = false;
    for (int d = -1; d <= 1 && !red; ++d)
      red = (image.valid(x, y + d) && reddish(image.pixel(x, y + d))) ||
            (image.valid(x + d, y) && reddish(image.pixel(x + d, y)));
    n += red;
  }
  return n;
}

class DimensionsOnScreen : public ShellTest {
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
                                                  "doc = ezdxf.new('R2010')\n"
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
    QTest::qWait(300);
    const QImage image = onRealScreen() ? QGuiApplication::primaryScreen()->grabWindow(0).toImage()
                                        : d->GetOverallWindow()->grab().toImage();
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QLatin1String(name));
    if (image.save(png))
      std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
    return image;
  }
};

// A red rotated dimension from (2, 10) to (18, 10), its line at 12 and its
// text at (10, 16), 1 unit high by its own override; then 3 units high.
TEST_F(DimensionsOnScreen, TextShowsAtTheNewHeight)
{
  CJxDocumentImpl* d = openEmpty();
  ASSERT_NE(d, nullptr);
  CJxDatabase* db = d->GetJxDatabase();
  OdDbObjectId id;
  auto setHeight = [&](double h) {
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::cast(id.openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(dim.isNull());
    OdDbDimStyleTableRecordPtr values = OdDbDimStyleTableRecord::createObject();
    odDbGetDimstyleData(dim.get(), values.get());
    values->setDimtxt(h);
    values->setDimasz(0.8);
    odDbSetDimstyleData(dim.get(), values.get());
  };
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(space.isNull());
    OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
    dim->setDatabaseDefaults(db);
    dim->setColorIndex(1);
    dim->setXLine1Point(OdGePoint3d(2, 10, 0));
    dim->setXLine2Point(OdGePoint3d(18, 10, 0));
    dim->setDimLinePoint(OdGePoint3d(10, 12, 0));
    dim->setTextPosition(OdGePoint3d(10, 16, 0));
    dim->useSetTextPosition();
    id = space->appendOdDbEntity(dim);
    ASSERT_EQ(dim->recomputeDimBlock(), eOk);
  }
  setHeight(1);
  const QImage before = screen(d, "dimension-text-1.png");
  // The dimension line and both extension lines show.
  for (auto s : {std::array<double, 4>{3, 12, 17, 12}, {2, 10.2, 2, 11.8}, {18, 10.2, 18, 11.8}}) {
    const QPoint a = onScreen(d, s[0], s[1]), b = onScreen(d, s[2], s[3]);
    const int length = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
    EXPECT_GT(redPixelsAlong(before, a, b), length * 9 / 10) << s[0] << "," << s[1] << " to " << s[2] << "," << s[3];
  }
  // The arrowheads: red 0.3 units inside each end, 0.05 off the line.
  EXPECT_TRUE(reddish(before.pixel(onScreen(d, 2.3, 12.05))));
  EXPECT_TRUE(reddish(before.pixel(onScreen(d, 17.7, 11.95))));

  const QPoint boxA = onScreen(d, 3, 12.6), boxB = onScreen(d, 17, 21);
  const int small = redHeight(before, boxA, boxB);
  const int unit = onScreen(d, 0, 0).y() - onScreen(d, 0, 1).y();
  EXPECT_GT(small, unit / 3) << "the text 1 unit high";
  EXPECT_LT(small, unit * 3 / 2) << "the text 1 unit high";

  setHeight(3);
  const QImage after = screen(d, "dimension-text-3.png");
  const int large = redHeight(after, boxA, boxB);
  ASSERT_GT(small, 0);
  const double ratio = double(large) / small;
  EXPECT_GT(ratio, 2.5) << small << " px before, " << large << " px after";
  EXPECT_LT(ratio, 3.5) << small << " px before, " << large << " px after";
}

} // namespace
