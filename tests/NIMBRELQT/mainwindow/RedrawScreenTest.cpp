// What a command draws shows in the drawing window without a zoom or a pan.
// LINE typed into the window (keys pressed on the X server with xdotool
// under Xvfb, sent to the command line offscreen) along the axes, and run
// through LISP's command: each segment is on the screen where the view
// puts it once the command ended, and the view is the one it was before.
#include "CJxHostAppServicesImpl.h"
#include "JxMainWindowTestSupport.h"
#include "ShellFixture.h"
#include "CJxDocumentWindow.h"
#include "CJxWorkspaceImpl.h"
#include <CJxView.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <functional>


namespace {

bool onRealScreen() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

int entitiesIn(CJxDocument* document)
{
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(document->GetJxDatabase()->getModelSpaceId().safeOpenObject().get());
  int n = 0;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

class RedrawOnScreen : public ShellTest {
protected:
  void SetUp() override
  {
    window = NewMainWindowAsAtFirstStart();
    window->resize(1280, 860);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  // The picture: of the whole screen on a real display, else the window's.
  QImage picture(QPoint& origin)
  {
    QApplication::processEvents();
    QTest::qWait(300);
    if (onRealScreen()) {
      origin = QPoint(0, 0);
      return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    }
    origin = window->mapToGlobal(QPoint(0, 0));
    return window->grab().toImage();
  }
  // The sample shown in the active window, its layer 0 white (colour 7 on
  // the dark background), as the walls are.
  CJxDocumentImpl* openShown()
  {
    CJxDocumentImpl* d = openPlan();
    if (!d)
      return nullptr;
    window->activateWindow();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    OdDbLayerTableRecordPtr layer =
      OdDbLayerTableRecord::cast(d->GetJxDatabase()->getCLAYER().safeOpenObject().get());
    EXPECT_EQ(layer->colorIndex(), 7);
    if (onRealScreen()) {
      QWidget* view = d->GetOverallWindow();
      const QPoint middle = view->mapToGlobal(view->rect().center());
      QProcess::execute(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y())});
    }
    return d;
  }
  // Where the drawing point is in the picture, by the view.
public:
  static QPoint At(CJxDocumentImpl* d, const OdGePoint3d& p, const QPoint& origin)
  {
    return d->GetOverallWindow()->mapToGlobal(d->GetActiveJxView()->WorldToPixel(p).toPoint()) - origin;
  }

protected:
  static QPoint at(CJxDocumentImpl* d, const OdGePoint3d& p, const QPoint& origin) { return At(d, p, origin); }
  // Types the text into the window: keys on the X server, else the command line's.
  void type(const QString& text, bool enter)
  {
    if (onRealScreen()) {
      // "type" takes every argument after it as text: the key is a run of its own.
      if (!text.isEmpty())
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                    {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text}),
                  0);
      if (enter)
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}), 0);
    } else {
      QTest::keyClicks(commandLine(), text);
      if (enter)
        QTest::keyClick(commandLine(), Qt::Key_Return);
    }
  }
};

// The pixels of the colour on the screen within the radius of the point.
int near(const QImage& image, const QPoint& at, QRgb color, int radius)
{
  int hits = 0;
  for (int y = at.y() - radius; y <= at.y() + radius; ++y)
    for (int x = at.x() - radius; x <= at.x() + radius; ++x)
      if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == color)
        ++hits;
  return hits;
}

const QRgb kWhite = 0xFFFFFF;

// How many of the points show no pixel of the line's colour.
int missingIn(const QImage& image, CJxDocumentImpl* d, const std::vector<OdGePoint3d>& along, const QPoint& origin)
{
  int missing = 0;
  for (const OdGePoint3d& p : along)
    if (near(image, RedrawOnScreen::At(d, p, origin), kWhite, 1) == 0) {
      ++missing;
      ADD_FAILURE() << "no line at " << p.x << "," << p.y;
    }
  return missing;
}

TEST_F(RedrawOnScreen, ALineTypedAlongTheAxesShowsWithoutAZoomOrAPan)
{
  CJxDocumentImpl* d = openShown();
  ASSERT_NE(d, nullptr);
  CJxView* v = d->GetActiveJxView();
  ASSERT_NE(v, nullptr);
  // Points along the two segments, away from their ends and the plan's walls.
  std::vector<OdGePoint3d> along;
  for (double x = 700; x <= 5300; x += 200)
    along.emplace_back(x, 7500, 0);
  for (double y = 4700; y <= 7300; y += 200)
    along.emplace_back(5500, y, 0);
  QPoint origin;
  const QImage before = picture(origin);
  for (const OdGePoint3d& p : along)
    ASSERT_EQ(near(before, at(d, p, origin), kWhite, 1), 0) << "already white at " << p.x << "," << p.y;
  const OdGePoint3d centre = v->target();
  const double height = v->fieldHeight();
  const int entities = entitiesIn(d);

  // Typed as a user does, each word once its prompt shows: a space ends
  // each word, Enter the last point and the command.
  auto prompting = [d](const char* words) {
    return [d, words]() { return promptOf(d).toQString().contains(QLatin1String(words)); };
  };
  Drive({{prompting("first point"), [&]() { type(QStringLiteral("500,7500 "), false); }},
         {prompting("next point"), [&]() { type(QStringLiteral("5500,7500 "), false); }},
         {[&]() { return entitiesIn(d) == entities + 1; }, [&]() { type(QStringLiteral("5500,4500"), true); }},
         {[&]() { return entitiesIn(d) == entities + 2; }, [&]() { type(QString(), true); }}},
        [&]() { type(QStringLiteral("LINE "), false); }, 30000);
  for (int i = 0; i < 500 && !d->IsQuiescent(); ++i)
    QTest::qWait(10);
  ASSERT_EQ(entitiesIn(d), entities + 2);
  EXPECT_TRUE(d->IsQuiescent());

  // No zoom or pan came in between.
  EXPECT_EQ(v->target().x, centre.x);
  EXPECT_EQ(v->target().y, centre.y);
  EXPECT_EQ(v->fieldHeight(), height);
  const QImage after = picture(origin);
  if (onRealScreen()) {
    const QString png = QDir(QStringLiteral(TS_BIN_DIR)).filePath(QStringLiteral("redraw-screen.png"));
    ASSERT_TRUE(after.save(png));
    std::printf("screen picture: %s\n", png.toLocal8Bit().constData());
    std::fflush(stdout);
  }
  EXPECT_EQ(missingIn(after, d, along, origin), 0) << (onRealScreen() ? "keys pressed on the X server" : "keys sent offscreen");
}

TEST_F(RedrawOnScreen, ALineOfLispsCommandShowsWithoutAZoomOrAPan)
{
  // The engine is loaded before the drawing opens, which then gets its own.
  ASSERT_TRUE(services().GetJxLISPModule()->Load()) << "the LISP engine's library is missing";
  CJxDocumentImpl* d = openShown();
  ASSERT_NE(d, nullptr);
  std::vector<OdGePoint3d> along;
  for (double x = 900; x <= 4700; x += 200)
    along.emplace_back(x, 6000, 0);
  QPoint origin;
  const QImage before = picture(origin);
  for (const OdGePoint3d& p : along)
    ASSERT_EQ(near(before, at(d, p, origin), kWhite, 1), 0) << "already white at " << p.x << "," << p.y;
  const double height = d->GetActiveJxView()->fieldHeight();
  const int entities = entitiesIn(d);
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [d]() { JxSendCommand(true, d, nullptr, -5002, -5002, 5000); });
  safety.start(20000);
  type(QStringLiteral("(command \"_LINE\" \"700,6000\" \"4900,6000\" \"\")"), true);
  for (int i = 0; i < 1000 && (entitiesIn(d) != entities + 1 || !d->IsQuiescent()); ++i)
    QTest::qWait(10);
  EXPECT_TRUE(safety.isActive()) << "the expression did not end";
  ASSERT_EQ(entitiesIn(d), entities + 1);
  EXPECT_EQ(d->GetActiveJxView()->fieldHeight(), height);
  const QImage after = picture(origin);
  EXPECT_EQ(missingIn(after, d, along, origin), 0) << (onRealScreen() ? "keys pressed on the X server" : "keys sent offscreen");
}

} // namespace
