// The view of a drawing: zooms about the pointer with the wheel and to the
// extents, pans with the middle button, keeps its centre and height in the
// drawing (VIEWCTR, VIEWSIZE) so that a new view shows the same, turns a
// pixel into a drawing point for the input layer, and repaints after a
// change of the drawing only where the changed entity lay and lies.
#include "RenderTestKit.h"
#include <CJxDisplayContext.h>
#include <CJxDisplayDeviceImpl.h>
#include <CJxDrawingView.h>
#include <CJxInputContext.h>
#include <CJxInputPointManagerImpl.h>
#include <CJxDocument.h>
#include <OdDbCircle.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdDbPoint.h>
#include <OdDbViewportTable.h>
#include <OdDbViewportTableRecord.h>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace RenderTest;

namespace {

// Drives a display device over small drawings and checks the view's centre and height, the pixels
// drawn and the region waiting to be repainted. Input arrives as Qt events sent to the drawing
// view or as direct calls to the device. The repaint tests share one order: paint once so that
// nothing is stale, change an entity and close it, call FlushChanges, read the invalid region,
// then paint again. The picture from paintAll must then equal the one from capture.
OdDbObjectId addLine(OdDbDatabase* db, double x0, double y0, double x1, double y1)
{
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(OdGePoint3d(x0, y0, 0));
  l->setEndPoint(OdGePoint3d(x1, y1, 0));
  return Append(db, l.get());
}

OdDbObjectId addCircle(OdDbDatabase* db, double x, double y, double r)
{
  OdDbCirclePtr c = OdDbCircle::createObject();
  c->setCenter(OdGePoint3d(x, y, 0));
  c->setRadius(r);
  return Append(db, c.get());
}

// Read from the drawing's system variables and not from the device, so the tests see what was
// really stored.
OdGePoint3d viewCenterOf(OdDbDatabase* db) { return db->getSysVar(L"VIEWCTR")->getPoint3d(); }
double viewSizeOf(OdDbDatabase* db) { return db->getSysVar(L"VIEWSIZE")->getDouble(); }

// What the device keeps after painting its whole window.
QImage paintAll(CJxDisplayDeviceImpl& device)
{
  // QImage leaves its pixels uninitialised, so the device has to fill the whole rectangle for two
  // pictures to compare equal.
  QImage image(device.GetWidth(), device.GetHeight(), QImage::Format_RGB32);
  QPainter painter(&image);
  device.Paint(painter, image.rect());
  return image;
}

// Goes through Capture instead of Paint; the tests use the result as the reference which the kept
// picture has to match.
QImage capture(CJxDisplayDeviceImpl& device)
{
  QImage image(device.GetWidth(), device.GetHeight(), QImage::Format_RGB32);
  device.Capture(image);
  return image;
}

// A device bound to the drawing view of a display context, 400 by 300.
struct ShownDrawing {
  // The entities are in the drawing before the device gets it, and the view has its size before it
  // is bound. The line gives the extents (0,0) to (100,50); the circle lies inside them.
  ShownDrawing() : db(NewDrawing()), context(CJxDisplayContext::CreateDisplayContext(CJxDisplayContext::kPlain))
  {
    addLine(db.get(), 0, 0, 100, 50);
    addCircle(db.get(), 50, 25, 10);
    view()->resize(400, 300);
    device.Bind(context.get());
    device.SetDatabase(db.get());
  }
  CJxDrawingView* view() const { return context->GetDrawingView(); }
  CJxViewImpl& v() { return device.View(); }
  // The order of these members matters: the constructor needs the first two, and destruction runs
  // backwards, so the device goes while the context and the drawing still exist.
  OdDbDatabasePtr db;
  std::unique_ptr<CJxDisplayContext> context;
  CJxDisplayDeviceImpl device;
};

// One turn of the wheel: its delta, the pixel under the pointer, and what the view height must be
// multiplied by.
struct WheelCase {
  int delta;
  QPoint at;
  double factor;   // of the height shown
};

class WheelZoom : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelZoom, KeepsThePointUnderThePointer)
{
  const WheelCase& c = GetParam();
  ShownDrawing s;
  s.v().SetCenterAndHeight(OdGePoint2d(40, 20), 60);
  // The point held still is the middle of the pixel, not its corner. With 300 pixels for a height
  // of 60, one notch takes a pixel from 0.2 to 0.16 units, so measuring at the corner would show a
  // shift of 0.02, far above the tolerance.
  const QPointF middle = QPointF(c.at) + QPointF(0.5, 0.5);
  const OdGePoint3d before = s.v().PixelToWorld(middle);
  QWheelEvent wheel(QPointF(c.at), s.view()->mapToGlobal(c.at), QPoint(), QPoint(0, c.delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(s.view(), &wheel);
  const OdGePoint3d after = s.v().PixelToWorld(middle);
  EXPECT_NEAR(after.x, before.x, 1e-9);
  EXPECT_NEAR(after.y, before.y, 1e-9);
  // One notch forward gives 60 / 1.25 = 48, one notch back gives 75.
  EXPECT_NEAR(s.v().GetViewHeight(), 60 * c.factor, 1e-9);
}

// A delta of 240 counts as two notches, so the factor applies twice: 60 / 1.5625 = 38.4. Pixels at
// and near the window's edges show that the anchor need not be near the centre.
INSTANTIATE_TEST_SUITE_P(Turns, WheelZoom,
                         ::testing::Values(WheelCase{120, QPoint(123, 77), 1 / 1.25},
                                           WheelCase{-120, QPoint(5, 290), 1.25},
                                           WheelCase{240, QPoint(399, 0), 1 / (1.25 * 1.25)},
                                           WheelCase{120, QPoint(200, 150), 1 / 1.25}));

TEST(ZoomExtents, TheWholeDrawingFillsTheWindow)
{
  ShownDrawing s;
  // Starts far from the drawing and at a tiny height, so the result can come only from the
  // extents.
  s.v().SetCenterAndHeight(OdGePoint2d(-500, 900), 3);
  s.device.ZoomExtents();
  // The line from (0,0) to (100,50) is the extents: twice as wide as high,
  // so the width of the window less its margins holds it.
  const QPointF lo = s.v().WorldToPixel(OdGePoint3d(0, 0, 0)), hi = s.v().WorldToPixel(OdGePoint3d(100, 50, 0));
  // 100 units fill 384 of the 400 pixels, which is 3.84 pixels per unit. The height of 50 then
  // takes 192 of 300 pixels, so the width is what limits the zoom.
  EXPECT_NEAR(hi.x() - lo.x(), 400 * 0.96, 0.5);
  EXPECT_NEAR((lo.y() + hi.y()) / 2, 150, 0.5);
  EXPECT_NEAR((lo.x() + hi.x()) / 2, 200, 0.5);
  const QImage image = paintAll(s.device);
  // Looks one pixel inward along the line, since its very end may round to a neighbouring pixel.
  // Pixel y grows downwards, so inward from the lower left end is minus y.
  EXPECT_TRUE(ColorNear(image, lo + QPointF(1, -1), kAnyColor, 2));
  EXPECT_TRUE(ColorNear(image, hi + QPointF(-1, 1), kAnyColor, 2));
}

TEST(ZoomExtents, AnEmptyDrawingShowsItsLimits)
{
  OdDbDatabasePtr db = NewDrawing();
  db->setLIMMIN(OdGePoint2d(0, 0));
  db->setLIMMAX(OdGePoint2d(420, 297));
  CJxDisplayDeviceImpl device;
  device.SetDatabase(db.get());
  // No view is bound here, so the window size has to be set by hand. It has the proportions of the
  // limits, whose middle is (210, 148.5).
  device.SetSize(QSize(420, 297));
  device.ZoomExtents();
  EXPECT_NEAR(device.View().GetCenter().x, 210, 1e-9);
  EXPECT_NEAR(device.View().GetCenter().y, 148.5, 1e-9);
}

TEST(Pan, MiddleButtonDragMovesTheDrawingWithThePointer)
{
  ShownDrawing s;
  s.v().SetCenterAndHeight(OdGePoint2d(50, 25), 80);
  const QImage before = paintAll(s.device);
  // The drawing point in the middle of the pixel that the press will hit; after the drag it must
  // lie under the pixel of the release.
  const OdGePoint3d grabbed = s.v().PixelToWorld(QPointF(100.5, 100.5));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
  QApplication::sendEvent(s.view(), &press);
  // A move event names no button of its own; the held middle button is in the buttons argument,
  // and that is what marks it as part of a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(130, 80), Qt::NoButton, Qt::MiddleButton, Qt::NoModifier);
  QApplication::sendEvent(s.view(), &move);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(130, 80), Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(s.view(), &release);
  // The pointer leaves before the pictures are taken, so both show a view with no pointer over it.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(s.view(), &leave);
  // The drag went 30 pixels right and 20 up, from (100,100) to (130,80), and the grabbed point
  // must have gone exactly as far.
  const OdGePoint3d there = s.v().PixelToWorld(QPointF(130.5, 80.5));
  EXPECT_NEAR(there.x, grabbed.x, 1e-9);
  EXPECT_NEAR(there.y, grabbed.y, 1e-9);
  EXPECT_NEAR(s.v().GetViewHeight(), 80, 1e-12);
  // The picture kept moved with it and shows what a fresh drawing shows.
  const QImage after = paintAll(s.device);
  // Guards the comparison below: if nothing was drawn or nothing moved, two equal pictures would
  // prove little.
  EXPECT_NE(after, before);
  EXPECT_EQ(after, capture(s.device));
}

TEST(Pan, AMoveOfTheViewPansBySetView)
{
  ShownDrawing s;
  s.v().SetCenterAndHeight(OdGePoint2d(50, 25), 80);
  CJxView* view = s.device.GetActiveJxView();
  // The active view must be the very object that View() returns, or the setView call below would
  // change something the test does not read.
  ASSERT_EQ(view, &s.v());
  const OdGeVector3d d(7, -3, 0);
  // Position and target move by the same vector, so direction and scale stay while the centre goes
  // from (50,25) to (57,22).
  view->setView(view->position() + d, view->target() + d, view->upVector(), view->fieldWidth(), view->fieldHeight());
  EXPECT_NEAR(s.v().GetCenter().x, 57, 1e-12);
  EXPECT_NEAR(s.v().GetCenter().y, 22, 1e-12);
  EXPECT_NEAR(s.v().GetViewHeight(), 80, 1e-12);
  // These extents are measured from the view's centre: the drawing runs from x 0 to 100 and the
  // centre is at 57, so they run from -57 to 43.
  OdGeExtents3d eye;
  ASSERT_TRUE(view->viewExtents(eye));
  EXPECT_NEAR(eye.minPoint().x, -57 - 0, 1e-9);
  EXPECT_NEAR(eye.maxPoint().x, 100 - 57, 1e-9);
}

TEST(DrawingView, ZoomsAndPansAreKeptInTheDrawingAndShownAgain)
{
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("view.dxf"));
  QImage first;
  {
    // The block ends the life of this device and drawing before the file is read back, so the last
    // comparison rests on the file alone.
    ShownDrawing s;
    s.device.ZoomExtents();
    // A notch and a pan after the zoom give a view which the extents alone would not produce, so a
    // device that merely zooms to extents on opening fails.
    s.device.Wheel(QPointF(120, 90), 120);
    s.device.Pan(QPoint(-15, 9));
    const OdGePoint2d c = s.v().GetCenter();
    EXPECT_NEAR(viewCenterOf(s.db).x, c.x, 1e-9);
    EXPECT_NEAR(viewCenterOf(s.db).y, c.y, 1e-9);
    EXPECT_NEAR(viewSizeOf(s.db), s.v().GetViewHeight(), 1e-9);
    first = capture(s.device);
    s.db->writeFile(OdString(file.toStdWString().c_str()), OdDb::kDxf, OdDb::vAC27);
    // Another view of the same drawing shows the same.
    CJxDisplayDeviceImpl again;
    // Pictures are compared pixel by pixel, so each further device needs the same 400 by 300
    // window as the first.
    again.SetSize(QSize(400, 300));
    again.SetDatabase(s.db.get());
    EXPECT_EQ(capture(again), first);
  }
  // And so does the drawing read back.
  OdDbDatabasePtr read = Services().readFile(OdString(file.toStdWString().c_str()));
  CJxDisplayDeviceImpl reopened;
  reopened.SetSize(QSize(400, 300));
  reopened.SetDatabase(read.get());
  EXPECT_EQ(capture(reopened), first);
}

TEST(DrawingView, AZoomIsNoStepToUndo)
{
  ShownDrawing s;
  // Passing false switches undo recording on; without a recorded step there would be nothing for
  // undo() to take back.
  s.db->disableUndoRecording(false);
  s.db->startUndoRecord();
  const OdDbObjectId added = addLine(s.db.get(), 0, 50, 100, 0);
  // The zoom falls in the same undo record as the new line, so undo() would take it back as well
  // if the view's change were recorded.
  s.device.Wheel(QPointF(200, 150), 120);
  const OdGePoint3d zoomed = viewCenterOf(s.db);
  const double size = viewSizeOf(s.db);
  s.db->undo();
  // An undone append may leave the id marked as erased or impossible to open; either one shows
  // that the undo took place.
  EXPECT_TRUE(added.isErased() || added.openObject().isNull());
  // Compared exactly, since a view that was left alone has nothing to recompute.
  EXPECT_EQ(viewCenterOf(s.db), zoomed);
  EXPECT_EQ(viewSizeOf(s.db), size);
}

TEST(DrawingView, AChangeOfTheDrawingsOwnViewIsShown)
{
  ShownDrawing s;
  {
    // The table and its record are smart pointers in a block of their own, so the record is closed
    // and its change complete before the view is asked.
    OdDbViewportTablePtr table = OdDbViewportTable::cast(s.db->getViewportTableId().safeOpenObject().get());
    OdDbViewportTableRecordPtr vp =
        OdDbViewportTableRecord::cast(table->getAt(L"*Active").safeOpenObject(OdDb::kForWrite).get());
    vp->setCenterPoint(OdGePoint2d(10, 12));
    vp->setHeight(20);
  }
  // FlushChanges is not called here: asking the view must be enough to get the drawing's new
  // centre and height.
  EXPECT_EQ(s.v().GetCenter(), OdGePoint2d(10, 12));
  EXPECT_EQ(s.v().GetViewHeight(), 20);
}

// The input layer's view of the pointer: a document whose display device
// is the one under test, and its pointer side.
class ViewDocument : public CJxDocument {
public:
  // The document lives on the test's stack, so counting references must not delete it.
  void addRef() override {}
  void release() override {}
  CJxDatabase* GetJxDatabase() const override { return nullptr; }
  CJxUserIO* GetJxUserIO() override { return nullptr; }
  QWidget* GetOverallWindow() const override { return window; }
  QWidget* GetDocumentWindow() const override { return window; }
  bool IsCommandOutputSuppressed() const override { return false; }
  bool IsValid() const override { return true; }
  QWidget* window = nullptr;
};

class PointerSide : public CJxInputPointManagerImpl {
public:
  // The base class is built before the context, which is a member of this class, so the context
  // can be used only after construction.
  explicit PointerSide(CJxDocument* document) : CJxInputPointManagerImpl(document), context(document) {}
  CJxInputContext* GetCurrentInputContext() override { return &context; }
  const CJxInputContext* GetCurrentInputContext() const override { return &context; }
  int GetInputContextCount() const override { return 1; }
  bool IsPending() const override { return true; }
  CJxExpressionParser* GetParameterParser() const override { return nullptr; }
  CJxInputContext context;
};

struct ClickCase {
  QPoint at;
  OdGePoint2d center;
  double height;
};

class Click : public ::testing::TestWithParam<ClickCase> {};

TEST_P(Click, IsTheDrawingPointUnderThePixel)
{
  const ClickCase& c = GetParam();
  ShownDrawing s;
  s.v().SetCenterAndHeight(c.center, c.height);
  ViewDocument document;
  document.window = s.view();
  // Links the document to the device under test; the pointer side is given only the document and
  // has to find the view through it.
  document.SetJxDisplayDevice(&s.device);
  PointerSide pointer(&document);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(c.at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  EXPECT_TRUE(pointer.IsPickInView(c.at));
  // The press is handed over directly and not sent through QApplication, so the result depends on
  // this event alone.
  pointer.UpdateTrackers(&press);
  // 300 pixels show the height: the middle of the pixel, measured from the
  // window's centre, with y upwards.
  const double unit = c.height / 300;
  const OdGePoint3d p = pointer.GetFinalCursorPoint();
  EXPECT_NEAR(p.x, c.center.x + (c.at.x() + 0.5 - 200) * unit, 1e-9);
  EXPECT_NEAR(p.y, c.center.y - (c.at.y() + 0.5 - 150) * unit, 1e-9);
  EXPECT_EQ(pointer.GetHitTestInfo().GetPointerPosition(), c.at);
  // Pixels run from 0 to 399 across, so 400 is the first one outside on the right and -1 the first
  // on the left.
  EXPECT_FALSE(pointer.IsPickInView(QPoint(400, 10)));
  EXPECT_FALSE(pointer.IsPickInView(QPoint(-1, 10)));
}

// The last row puts a pixel of 0.00001 units a million units from the origin, where lost precision
// in the conversion would show first.
INSTANTIATE_TEST_SUITE_P(Pixels, Click,
                         ::testing::Values(ClickCase{QPoint(0, 0), OdGePoint2d(0, 0), 300},
                                           ClickCase{QPoint(199, 149), OdGePoint2d(50, 25), 60},
                                           ClickCase{QPoint(399, 299), OdGePoint2d(-1e6, 3e5), 0.003}));

// After a change of the drawing only the changed entity's area waits to be
// drawn again, and what is drawn then is what a fresh picture shows.
struct ChangeCase {
  const char* name;
  // Gets the drawing and the id of the left line; each entry uses only what it needs.
  std::function<void(OdDbDatabase*, OdDbObjectId)> change;
};

class Invalidation : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(Invalidation, CoversOnlyTheChangedEntity)
{
  OdDbDatabasePtr db = NewDrawing();
  const OdDbObjectId left = addLine(db.get(), 10, 10, 30, 20);
  const OdDbObjectId right = addCircle(db.get(), 80, 40, 5);
  CJxDisplayDeviceImpl device;
  device.SetSize(QSize(400, 200));
  device.SetDatabase(db.get());
  // 200 pixels for 50 units is 4 pixels per unit, and the window shows exactly (0,0) to (100,50).
  // The line from (10,10) to (30,20) thus runs from pixel (40,160) to (120,120).
  device.View().SetCenterAndHeight(OdGePoint2d(50, 25), 50);
  // The first paint empties the invalid region, so what is found there later comes from the change
  // alone.
  paintAll(device);
  EXPECT_TRUE(device.GetInvalidRegion().isEmpty());

  GetParam().change(db.get(), left);
  // Turns the changes gathered so far into invalid areas; the region is read only after this.
  device.FlushChanges();
  const QRegion stale = device.GetInvalidRegion();
  ASSERT_FALSE(stale.isEmpty());
  // Where the line lay and lies (it ends up no further than (40,30)).
  const QPointF a = device.View().WorldToPixel(OdGePoint3d(10, 10, 0));
  const QPointF b = device.View().WorldToPixel(OdGePoint3d(30, 20, 0));
  // Drawing y and pixel y run against each other, so the rectangle has to be normalised. Taking a
  // pixel off each side allows for rounding.
  EXPECT_TRUE(stale.contains(QRect(a.toPoint(), b.toPoint()).normalized().adjusted(1, 1, -1, -1)));
  const QRect covered = stale.boundingRect();
  const QPointF far = device.View().WorldToPixel(OdGePoint3d(40, 30, 0));
  // Four pixels, one drawing unit, are allowed beyond (40,30), which lies at pixel (160,80): the
  // region may reach 164 on the right and 76 at the top.
  EXPECT_LE(covered.right(), far.x() + 4);
  EXPECT_GE(covered.top(), far.y() - 4);
  // The circle on the right is not touched.
  const QPointF c0 = device.View().WorldToPixel(OdGePoint3d(75, 45, 0)), c1 = device.View().WorldToPixel(OdGePoint3d(85, 35, 0));
  EXPECT_FALSE(stale.intersects(QRect(c0.toPoint(), c1.toPoint())));
  // The bounding box must stay under 16000 of the window's 80000 pixels, so invalidating the whole
  // window fails.
  EXPECT_LT(covered.width() * covered.height(), 400 * 200 / 5);
  EXPECT_EQ(paintAll(device), capture(device));
  EXPECT_TRUE(device.GetInvalidRegion().isEmpty());
  (void)right;
}

// Each entry opens its object through a local smart pointer, which closes it when the lambda ends
// and so before the test flushes. The moved end goes to (40,30), the furthest point the test
// allows for.
INSTANTIATE_TEST_SUITE_P(Changes, Invalidation, ::testing::Values(
  ChangeCase{"Moved", [](OdDbDatabase*, OdDbObjectId id) {
    OdDbLinePtr l = OdDbLine::cast(id.safeOpenObject(OdDb::kForWrite).get());
    l->setEndPoint(OdGePoint3d(40, 30, 0));
  }},
  ChangeCase{"Erased", [](OdDbDatabase*, OdDbObjectId id) { id.safeOpenObject(OdDb::kForWrite)->erase(); }},
  ChangeCase{"Recoloured", [](OdDbDatabase*, OdDbObjectId id) {
    OdDbEntityPtr e = OdDbEntity::cast(id.safeOpenObject(OdDb::kForWrite).get());
    e->setColorIndex(1);
  }},
  ChangeCase{"NewEntityBesideIt", [](OdDbDatabase* db, OdDbObjectId) { addLine(db, 15, 12, 25, 18); }}),
  [](const ::testing::TestParamInfo<ChangeCase>& i) { return std::string(i.param.name); });

// An entity whose box has no width or no height (a line along an axis, a
// point) is drawn again where it lies, not at the window's corner: the
// picture kept after the change is the one a fresh paint makes.
struct FlatCase {
  const char* name;
  // A factory and not an entity, because the test appends the result to its own drawing.
  std::function<OdDbEntityPtr()> make;
  std::vector<OdGePoint3d> on;   // drawing points the entity covers
};

class FlatBox : public ::testing::TestWithParam<FlatCase> {};

TEST_P(FlatBox, IsDrawnWhereItLiesWhenAppendedOrMoved)
{
  OdDbDatabasePtr db = NewDrawing();
  addCircle(db.get(), 80, 40, 5);
  CJxDisplayDeviceImpl device;
  device.SetSize(QSize(400, 200));
  device.SetDatabase(db.get());
  device.View().SetCenterAndHeight(OdGePoint2d(50, 25), 50);
  paintAll(device);

  OdDbEntityPtr entity = GetParam().make();
  const OdDbObjectId id = Append(db.get(), entity.get());
  // Lets go of the entity so that it is closed, and the append complete, before the flush.
  entity.release();
  device.FlushChanges();
  const QRegion stale = device.GetInvalidRegion();
  for (const OdGePoint3d& p : GetParam().on)
    EXPECT_TRUE(stale.contains(device.View().WorldToPixel(p).toPoint())) << p.x << "," << p.y;
  const QImage kept = paintAll(device);
  EXPECT_TRUE(kept == capture(device)) << "the kept picture differs from a fresh one";
  for (const OdGePoint3d& p : GetParam().on)
    EXPECT_TRUE(ColorNear(kept, device.View().WorldToPixel(p), 0xFFFFFF, 1)) << p.x << "," << p.y;

  // Moved off its line: drawn at its new place, gone from the old one.
  OdDbEntityPtr moved = OdDbEntity::cast(id.safeOpenObject(OdDb::kForWrite).get());
  OdGeMatrix3d up;
  // Both parts of the shift are needed: 12 units up, 48 pixels, takes a horizontal line off its
  // old place, and 5 units sideways, 20 pixels, does the same for a vertical one.
  const OdGeVector3d by(5, 12, 0);
  up.setToTranslation(by);
  ASSERT_EQ(moved->transformBy(up), eOk);
  moved.release();
  device.FlushChanges();
  const QImage after = paintAll(device);
  EXPECT_TRUE(after == capture(device)) << "the kept picture differs from a fresh one";
  for (const OdGePoint3d& p : GetParam().on) {
    // A trace at the old place would mean that only the new box was repainted and not the old one
    // as well.
    EXPECT_FALSE(ColorNear(after, device.View().WorldToPixel(p), 0xFFFFFF, 1)) << p.x << "," << p.y;
    EXPECT_TRUE(ColorNear(after, device.View().WorldToPixel(p + by), 0xFFFFFF, 1));
  }
}

// The points checked near a line's ends lie half a unit, two pixels, inside, so rounding at the
// very end does not matter.
INSTANTIATE_TEST_SUITE_P(Kinds, FlatBox, ::testing::Values(
  FlatCase{"HorizontalLine", []() {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(OdGePoint3d(10, 20, 0));
    l->setEndPoint(OdGePoint3d(60, 20, 0));
    return OdDbEntityPtr(l);
  }, {OdGePoint3d(10.5, 20, 0), OdGePoint3d(35, 20, 0), OdGePoint3d(59.5, 20, 0)}},
  FlatCase{"VerticalLine", []() {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(OdGePoint3d(30, 5, 0));
    l->setEndPoint(OdGePoint3d(30, 25, 0));
    return OdDbEntityPtr(l);
  }, {OdGePoint3d(30, 5.5, 0), OdGePoint3d(30, 15, 0), OdGePoint3d(30, 24.5, 0)}},
  FlatCase{"Point", []() {
    OdDbPointPtr p = OdDbPoint::createObject();
    p->setPosition(OdGePoint3d(20, 15, 0));
    return OdDbEntityPtr(p);
  }, {OdGePoint3d(20, 15, 0)}}),
  [](const ::testing::TestParamInfo<FlatCase>& i) { return std::string(i.param.name); });

TEST(Invalidation, ALayersChangeDrawsEverythingAgain)
{
  OdDbDatabasePtr db = NewDrawing();
  const OdDbObjectId layer = AddLayer(db.get(), L"Walls", 1);
  OdDbLinePtr l = OdDbLine::createObject();
  // Has to come before setLayer, because the defaults include the current layer and would replace
  // the one chosen here.
  l->setDatabaseDefaults(db);
  l->setLayer(layer);
  l->setEndPoint(OdGePoint3d(10, 10, 0));
  Append(db.get(), l.get());
  CJxDisplayDeviceImpl device;
  device.SetSize(QSize(100, 100));
  device.SetDatabase(db.get());
  // The line from (0,0) to (10,10) crosses the whole window, so the middle pixel (50,50) lies on
  // it.
  device.View().SetCenterAndHeight(OdGePoint2d(5, 5), 10);
  const QImage red = paintAll(device);
  EXPECT_TRUE(ColorNear(red, QPointF(50, 50), 0xFF0000, 1));
  OdDbLayerTableRecord::cast(layer.safeOpenObject(OdDb::kForWrite).get())->setColorIndex(5);
  device.FlushChanges();
  // A layer's colour can reach any entity that takes its colour from it, so the whole window is
  // expected to be stale and not just one box.
  EXPECT_EQ(device.GetInvalidRegion(), QRegion(0, 0, 100, 100));
  EXPECT_TRUE(ColorNear(paintAll(device), QPointF(50, 50), 0x0000FF, 1));
}

TEST(Invalidation, AChangeInAnotherLayoutIsNotSeen)
{
  OdDbDatabasePtr db = NewDrawing();
  addLine(db.get(), 0, 0, 10, 10);
  CJxDisplayDeviceImpl device;
  device.SetSize(QSize(100, 100));
  device.SetDatabase(db.get());
  paintAll(device);
  // The line goes into the paper space block, while the device shows the model space that the
  // other entities are appended to.
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite).get());
  OdDbLinePtr l = OdDbLine::createObject();
  l->setDatabaseDefaults(db);
  l->setEndPoint(OdGePoint3d(5, 5, 0));
  paper->appendOdDbEntity(l);
  // The line and the block are both closed before the flush, so an empty region cannot be put down
  // to an unfinished change.
  l.release();
  paper.release();
  device.FlushChanges();
  EXPECT_TRUE(device.GetInvalidRegion().isEmpty());
}

} // namespace
