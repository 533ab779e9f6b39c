// A drawing seen in its document window: the window's drawing view shows
// the drawing where it lies, takes the drawing's own view, and a click in
// it answers a waiting point prompt with the drawing point under the
// pointer.
#include "DocumentTestSupport.h"
#include "CJxUserIOImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "JxSendCommand.h"
#include "CJxGetPointModifier.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <CJxView.h>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QWidget>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

namespace {

CJxDocumentManagerImpl& documents() { return *StartedApplication::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

class DocumentView : public ::testing::Test {
protected:
  void TearDown() override { documents().Destroy(); }
  CJxDocumentImpl* openPlan()
  {
    const QString path = dir.filePath(QStringLiteral("plan.dxf"));
    QFile::copy(QStringLiteral(TS_SOURCE_DIR "/samples/plan.dxf"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    CJxDocumentImpl* d = dynamic_cast<CJxDocumentImpl*>(documents().OpenDocument(CJxString(path), nullptr, 0, OdString()));
    if (d) {
      QWidget* window = d->GetDocumentWindow();
      window->resize(480, 320);
      window->show();
      QApplication::processEvents();
    }
    return d;
  }
  QTemporaryDir dir;
};

bool paintedNear(const QImage& image, const QPointF& at, QRgb color, int radius = 2)
{
  for (int y = int(at.y()) - radius; y <= int(at.y()) + radius; ++y)
    for (int x = int(at.x()) - radius; x <= int(at.x()) + radius; ++x)
      if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == color)
        return true;
  return false;
}

TEST_F(DocumentView, TheWindowShowsTheDrawingWhereItLies)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  QWidget* view = d->GetOverallWindow();
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view, d->GetDocumentWindow());
  EXPECT_EQ(view->parentWidget(), d->GetDocumentWindow());
  // The view fills the window but for its scroll bars and layout tabs.
  const QRect window = d->GetDocumentWindow()->rect();
  EXPECT_TRUE(window.contains(view->geometry()));
  EXPECT_EQ(view->geometry().topLeft(), QPoint(0, 0));
  EXPECT_GT(view->width(), window.width() * 9 / 10);
  EXPECT_GT(view->height(), window.height() * 3 / 4);
  CJxView* v = d->GetActiveJxView();
  ASSERT_NE(v, nullptr);
  // The drawing's own view: its VIEWSIZE high.
  EXPECT_DOUBLE_EQ(v->fieldHeight(), d->GetJxDatabase()->getSysVar(L"VIEWSIZE")->getDouble());
  v->ZoomExtents();
  const QImage shot = view->grab().toImage();
  // Walls are white (colour 7 on the dark background), the title green.
  EXPECT_TRUE(paintedNear(shot, v->WorldToPixel(OdGePoint3d(6000, 2000, 0)), 0xFFFFFF));
  EXPECT_TRUE(paintedNear(shot, v->WorldToPixel(OdGePoint3d(9600, 5000, 0)), 0xFFFFFF));
  EXPECT_TRUE(paintedNear(shot, v->WorldToPixel(OdGePoint3d(8400, 5000, 0)), 0xFFFFFF));
  EXPECT_FALSE(paintedNear(shot, v->WorldToPixel(OdGePoint3d(9000, 5000, 0)), 0xFFFFFF, 4));
  bool title = false;
  for (double x = 500; x < 1500 && !title; x += 20)
    title = paintedNear(shot, v->WorldToPixel(OdGePoint3d(x, 8450, 0)), 0x00FF00, 3);
  EXPECT_TRUE(title);
  // A turn of the wheel is kept in the drawing.
  const double before = v->fieldHeight();
  QWheelEvent wheel(QPointF(100, 100), view->mapToGlobal(QPoint(100, 100)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &wheel);
  EXPECT_LT(v->fieldHeight(), before);
  EXPECT_DOUBLE_EQ(d->GetJxDatabase()->getSysVar(L"VIEWSIZE")->getDouble(), v->fieldHeight());
}

TEST_F(DocumentView, AClickAnswersAWaitingPointPrompt)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(documents().GetActiveDocument(), d);
  QWidget* view = d->GetOverallWindow();
  CJxView* v = d->GetActiveJxView();
  v->ZoomExtents();
  const QPoint at(120, 80);
  const QPoint global = view->mapToGlobal(at);
  if (QApplication::widgetAt(global) != view)
    GTEST_SKIP() << "the platform does not tell which window is under a point";
  bool clicked = false;
  QTimer::singleShot(0, [&]() {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(global), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    clicked = true;
  });
  // A cancel ends the wait should the click be lost.
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [d]() { JxSendCommand(true, d, nullptr, -5002, 0); });
  safety.start(5000);
  OdGePoint3d point(-1, -1, -1);
  const int rc = d->GetJxUserIOImpl()->GetPoint(CJxString(L"Specify first point:"), nullptr, nullptr, &point, nullptr,
                                                CJxString(), false, nullptr, nullptr);
  ASSERT_TRUE(clicked);
  EXPECT_EQ(rc, 5100);
  const OdGePoint3d expected = v->PixelToWorld(QPointF(at) + QPointF(0.5, 0.5));
  EXPECT_NEAR(point.x, expected.x, 1e-6);
  EXPECT_NEAR(point.y, expected.y, 1e-6);
}

// An END override typed at a waiting prompt, then a click beside a line's
// end: the pointer's snap answers with the end itself.
TEST_F(DocumentView, AClickBesideALinesEndAnswersAnEndOverrideWithTheEnd)
{
  CJxDocumentImpl* d = openPlan();
  ASSERT_NE(d, nullptr);
  QWidget* view = d->GetOverallWindow();
  CJxView* v = d->GetActiveJxView();
  v->ZoomExtents();
  // A line of its own across the view, away from the plan's lines: far
  // below the drawing's extents.
  const OdGePoint3d a = v->PixelToWorld(QPointF(100.5, 300.5)) + OdGeVector3d(0, -10 * v->fieldHeight(), 0);
  const OdGePoint3d b = v->PixelToWorld(QPointF(300.5, 300.5)) + OdGeVector3d(0, -10 * v->fieldHeight(), 0);
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(a);
  line->setEndPoint(b);
  line->setDatabaseDefaults(d->GetJxDatabase());
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(d->GetJxDatabase()->getModelSpaceId().openObject(OdDb::kForWrite).get());
  space->appendOdDbEntity(line.get());
  space.release();
  // Bring the line into the view, its end at a known pixel.
  v->setView(v->position() + (b - v->target()), b, v->upVector(), v->fieldWidth(), v->fieldHeight());
  const QPointF endPixel = v->WorldToPixel(b);
  const QPoint beside = (endPixel + QPointF(-3, 2)).toPoint();
  const QPoint global = view->mapToGlobal(beside);
  if (QApplication::widgetAt(global) != view)
    GTEST_SKIP() << "the platform does not tell which window is under a point";
  bool clicked = false;
  std::function<void(int)> clickWhenOverriding = [&](int left) {
    if (CJxGetPointModifier::StackDepth() == 0 && left > 0) {
      QTimer::singleShot(10, [&, left]() { clickWhenOverriding(left - 1); });
      return;
    }
    QMouseEvent move(QEvent::MouseMove, QPointF(beside), QPointF(global), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(beside), QPointF(global), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    clicked = true;
  };
  QTimer::singleShot(0, [&]() {
    QTimer::singleShot(0, [&]() { clickWhenOverriding(200); });
    JxSendCommand(true, d, nullptr, 1000, L"_END\n", 5000);
  });
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [d]() { JxSendCommand(true, d, nullptr, -5002, 0); });
  safety.start(5000);
  OdGePoint3d point(-1, -1, -1);
  const int rc = d->GetJxUserIOImpl()->GetPoint(CJxString(L"Specify first point:"), nullptr, nullptr, &point, nullptr,
                                                CJxString(), false, nullptr, nullptr);
  ASSERT_TRUE(clicked);
  EXPECT_EQ(rc, 5100);
  EXPECT_TRUE(point.isEqualTo(b)) << point.x << "," << point.y << " not " << b.x << "," << b.y;
  EXPECT_EQ(CJxGetPointModifier::StackDepth(), 0);
}

} // namespace
