// A set whose highlighting is enabled has its members drawn highlighted in
// the drawing window, apart from the user's selection, and plain again
// once it is disabled: the window's picture offscreen, the screen's under
// Xvfb.
#include "ShellFixture.h"
#include "CJxDocumentWindow.h"
#include <CJxHighlightedSets.h>
#include <CJxSelectionSet.h>
#include <CJxView.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <cstdlib>

namespace {

bool onRealScreen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Pixels near the highlight colour within the radius of the point.
int highlighted(const QImage& image, const QPoint& at, int radius)
{
  int hits = 0;
  for (int y = at.y() - radius; y <= at.y() + radius; ++y)
    for (int x = at.x() - radius; x <= at.x() + radius; ++x) {
      if (!image.valid(x, y))
        continue;
      const QRgb p = image.pixel(x, y);
      if (std::abs(qRed(p) - 0x4D) < 24 && std::abs(qGreen(p) - 0xA6) < 24 && std::abs(qBlue(p) - 0xFF) < 24)
        ++hits;
    }
  return hits;
}

class HighlightOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    ShellTest::SetUp();
    window->resize(1200, 800);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  void TearDown() override
  {
    SetJxSetHighlightEnabled(&set, false);
    ShellTest::TearDown();
  }
  QImage picture(QPoint& origin)
  {
    QApplication::processEvents();
    QTest::qWait(300);
    QApplication::processEvents();
    if (onRealScreen()) {
      origin = QPoint(0, 0);
      return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    }
    origin = window->mapToGlobal(QPoint(0, 0));
    return window->grab().toImage();
  }
  CJxSelectionSet set;
};

TEST_F(HighlightOnScreen, AnEnabledSetIsDrawnHighlightedAndPlainAgainOnceDisabled)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  window->activateWindow();
  CJxView* view = d->GetActiveJxView();
  ASSERT_NE(view, nullptr);
  // The first line of the model: its middle is where the highlight shows.
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().safeOpenObject().get());
  OdDbObjectId lineId;
  OdGePoint3d middle;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done() && lineId.isNull(); it->step())
    if (OdDbLinePtr line = OdDbLine::cast(it->objectId().openObject().get())) {
      lineId = line->objectId();
      middle = line->startPoint() + (line->endPoint() - line->startPoint()) / 2;
    }
  space.release();
  ASSERT_FALSE(lineId.isNull());
  ASSERT_TRUE(set.Add(lineId));
  auto at = [&](const QPoint& origin) {
    return d->GetOverallWindow()->mapToGlobal(view->WorldToPixel(middle).toPoint()) - origin;
  };

  QPoint origin;
  QImage before = picture(origin);
  EXPECT_EQ(highlighted(before, at(origin), 3), 0);
  SetJxSetHighlightEnabled(&set, true);
  QImage lit = picture(origin);
  EXPECT_GT(highlighted(lit, at(origin), 3), 0);
  SetJxSetHighlightEnabled(&set, false);
  QImage after = picture(origin);
  EXPECT_EQ(highlighted(after, at(origin), 3), 0);
}

} // namespace
