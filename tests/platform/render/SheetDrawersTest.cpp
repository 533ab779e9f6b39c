// A sheet's viewports and raster images drawn into an image offscreen: the
// model at each viewport's scale and centre, cut to its rectangle or its
// clipping circle, nothing through a viewport that is off; pictures where
// their corners lie with their brightness, contrast, fade and clip, only
// the frame of one whose picture is missing; and the resolution a picture's
// file carries taken by a new definition.
#include "RenderTestKit.h"
#include <CJxDisplayDeviceImpl.h>
#include <CJxRasterImage.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbDictionary.h>
#include <OdDbLine.h>
#include <OdDbPolyline.h>
#include <OdDbRasterImage.h>
#include <OdDbRasterImageDef.h>
#include <OdDbSolid.h>
#include <OdDbViewport.h>
#include <OdResBuf.h>
#include <OdRxRasterServices.h>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

using namespace RenderTest;

namespace {

const QRgb kRed = 0xFF0000;

OdDbObjectId appendTo(const OdDbObjectId& block, OdDbDatabase* db, OdDbEntity* entity)
{
  OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::cast(block.safeOpenObject(OdDb::kForWrite).get());
  entity->setDatabaseDefaults(db);
  return btr->appendOdDbEntity(entity);
}

// A red filled square of the model from (0, 0) to (100, 100).
OdDbObjectId modelSquare(OdDbDatabase* db)
{
  OdDbSolidPtr s = OdDbSolid::createObject();
  s->setPointAt(0, OdGePoint3d(0, 0, 0));
  s->setPointAt(1, OdGePoint3d(100, 0, 0));
  s->setPointAt(2, OdGePoint3d(0, 100, 0));
  s->setPointAt(3, OdGePoint3d(100, 100, 0));
  s->setDatabaseDefaults(db);
  s->setColorIndex(1);
  return Append(db, s.get());
}

OdDbObjectId viewport(OdDbDatabase* db, double cx, double cy, double size, double viewHeight,
                      const OdDbObjectId& clip = OdDbObjectId(), bool on = true)
{
  OdDbViewportPtr vp = OdDbViewport::createObject();
  vp->setCenterPoint(OdGePoint3d(cx, cy, 0));
  vp->setWidth(size);
  vp->setHeight(size);
  vp->setViewCenter(OdGePoint2d(50, 50));
  vp->setViewHeight(viewHeight);
  if (!clip.isNull()) {
    vp->setNonRectClipEntityId(clip);
    vp->setNonRectClipOn();
  }
  if (!on)
    vp->setOff();
  return appendTo(db->getPaperSpaceId(), db, vp.get());
}

// The sheet from (50, 0) to (250, 200) at 2 pixels a unit.
QPointF sheetPixel(double x, double y) { return QPointF(200 + (x - 150) * 2, 200 - (y - 100) * 2); }

QImage renderSheet(OdDbDatabase* db, CJxDisplayDeviceImpl& device)
{
  device.SetDatabase(db, db->getPaperSpaceId());
  device.SetSize(QSize(400, 400));
  device.View().SetCenterAndHeight(OdGePoint2d(150, 100), 200);
  QImage image(400, 400, QImage::Format_RGB32);
  EXPECT_TRUE(device.Capture(image));
  return image;
}

struct Probe {
  const char* what;
  double x, y;
  bool red;
};

TEST(SheetViews, ViewportsShowTheModelAtTheirScaleCutToTheirOutline)
{
  OdDbDatabasePtr db = NewDrawing();
  modelSquare(db.get());
  // 1:2 about the model's (50, 50): the square lies from 75 to 125 of the
  // viewport from 60 to 140.
  viewport(db.get(), 100, 100, 80, 160);
  // 1:1 behind a circle of radius 30 about (220, 100): the square covers the
  // whole rectangle from 180 to 260, the circle cuts it.
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(220, 100, 0));
  circle->setRadius(30);
  const OdDbObjectId circleId = appendTo(db->getPaperSpaceId(), db.get(), circle.get());
  viewport(db.get(), 220, 100, 80, 80, circleId);
  // Off: its frame only.
  viewport(db.get(), 150, 30, 30, 30, OdDbObjectId(), false);
  CJxDisplayDeviceImpl device;
  const QImage image = renderSheet(db.get(), device);
  const Probe probes[] = {
    {"the middle of the 1:2 view", 100, 100, true},
    {"model x 6 at 1:2", 78, 100, true},
    {"model x -10 at 1:2", 70, 100, false},
    {"model y 94 at 1:2", 100, 122, true},
    {"model y 110 at 1:2", 100, 130, false},
    {"outside every viewport", 150, 160, false},
    {"inside the circle", 220, 100, true},
    {"inside the circle near its edge", 246, 100, true},
    {"in the clipped viewport's corner, outside the circle", 185, 65, false},
    {"inside the viewport that is off", 150, 30, false},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(ColorNear(image, sheetPixel(p.x, p.y), kRed, 1), p.red) << p.what;
  // The plain viewport and the one off show their frames; the circle is
  // the clipped one's.
  EXPECT_TRUE(ColorNear(image, sheetPixel(60, 100), kAnyColor, 1));
  EXPECT_TRUE(ColorNear(image, sheetPixel(135, 30), kAnyColor, 1));
  EXPECT_TRUE(ColorNear(image, sheetPixel(190, 100), kAnyColor, 1));
  EXPECT_FALSE(ColorNear(image, sheetPixel(180, 80), kAnyColor, 2)) << "no rectangle around the clipped view";
}

// A closed polyline cuts the view to a triangle, its bulged side included:
// the lower left half of the viewport from 60 to 140 shows the model, the
// upper right half does not, but for the arc's bulge beyond the diagonal.
TEST(SheetViews, AClosedPolylineCutsTheView)
{
  OdDbDatabasePtr db = NewDrawing();
  modelSquare(db.get());
  OdDbPolylinePtr outline = OdDbPolyline::createObject();
  outline->addVertexAt(0, OdGePoint2d(60, 60));
  outline->addVertexAt(1, OdGePoint2d(140, 60));
  // From (140, 60) to (60, 140) counter-clockwise: 17 units out beyond the
  // diagonal at its middle.
  outline->setBulgeAt(1, 0.3);
  outline->addVertexAt(2, OdGePoint2d(60, 140));
  outline->setClosed(true);
  const OdDbObjectId outlineId = appendTo(db->getPaperSpaceId(), db.get(), outline.get());
  outline.release();
  // 1:1: the square covers the whole viewport.
  viewport(db.get(), 100, 100, 80, 80, outlineId);
  CJxDisplayDeviceImpl device;
  const QImage image = renderSheet(db.get(), device);
  const Probe probes[] = {
    {"inside the triangle", 75, 75, true},
    {"just below the diagonal", 98, 98, true},
    {"in the bulge beyond the diagonal", 104, 104, true},
    {"in the upper right corner", 135, 135, false},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(ColorNear(image, sheetPixel(p.x, p.y), kRed, 1), p.red) << p.what;
}

// A layer frozen in one viewport is left out of that one alone; the layers
// it does not freeze stay in it, at each viewport's scale, cut to it.
TEST(SheetViews, ALayerFrozenInAViewportIsLeftOutOfItAlone)
{
  OdDbDatabasePtr db = NewDrawing();
  const OdDbObjectId frozen = AddLayer(db.get(), L"Frozen", 1);
  const OdDbObjectId squareId = modelSquare(db.get());
  {
    OdDbEntityPtr square = OdDbEntity::cast(squareId.safeOpenObject(OdDb::kForWrite).get());
    square->setLayer(frozen);
  }
  // A blue line across the square's middle on layer 0.
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 50, 0));
  line->setEndPoint(OdGePoint3d(100, 50, 0));
  line->setDatabaseDefaults(db.get());
  line->setColorIndex(5);
  Append(db.get(), line.get());
  viewport(db.get(), 100, 100, 80, 160);
  // 1:1: the model from 10 to 90 across.
  const OdDbObjectId second = viewport(db.get(), 200, 100, 80, 80);
  {
    OdDbViewportPtr vp = OdDbViewport::cast(second.safeOpenObject(OdDb::kForWrite).get());
    vp->setFrozenLayers({frozen});
  }
  CJxDisplayDeviceImpl device;
  const QImage image = renderSheet(db.get(), device);
  EXPECT_TRUE(ColorNear(image, sheetPixel(90, 90), kRed, 1)) << "the square in the viewport that does not freeze it";
  EXPECT_FALSE(ColorNear(image, sheetPixel(190, 90), kRed, 3)) << "the square in the viewport that freezes its layer";
  EXPECT_TRUE(ColorNear(image, sheetPixel(180, 100), 0x0000FF, 1)) << "layer 0 in the viewport that freezes another";
  EXPECT_TRUE(ColorNear(image, sheetPixel(80, 100), 0x0000FF, 1));
  // The line from the model's 0 to 100: from 75 to 125 at 1:2, the whole
  // width of the 1:1 viewport and no further.
  EXPECT_TRUE(ColorNear(image, sheetPixel(123, 100), 0x0000FF, 1));
  EXPECT_FALSE(ColorNear(image, sheetPixel(128, 100), 0x0000FF, 2)) << "the line's end at 1:2";
  EXPECT_TRUE(ColorNear(image, sheetPixel(237, 100), 0x0000FF, 1));
  EXPECT_FALSE(ColorNear(image, sheetPixel(244, 100), 0x0000FF, 2)) << "cut to the 1:1 viewport";
}

TEST(SheetViews, ChangesOfTheModelAndOfAViewportAreShown)
{
  OdDbDatabasePtr db = NewDrawing();
  modelSquare(db.get());
  const OdDbObjectId vpId = viewport(db.get(), 100, 100, 80, 160);
  CJxDisplayDeviceImpl device;
  QImage image = renderSheet(db.get(), device);
  ASSERT_TRUE(ColorNear(image, sheetPixel(100, 100), kRed, 1));
  // The view moves to the model's (300, 300), where nothing lies.
  {
    OdDbViewportPtr vp = OdDbViewport::cast(vpId.safeOpenObject(OdDb::kForWrite).get());
    vp->setViewCenter(OdGePoint2d(300, 300));
  }
  device.FlushChanges();
  ASSERT_TRUE(device.Capture(image));
  EXPECT_FALSE(ColorNear(image, sheetPixel(100, 100), kRed, 3));
  // A model line through the new centre shows up in it.
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(250, 300, 0));
    line->setEndPoint(OdGePoint3d(350, 300, 0));
    line->setDatabaseDefaults(db.get());
    line->setColorIndex(1);
    Append(db.get(), line.get());
  }
  device.FlushChanges();
  ASSERT_TRUE(device.Capture(image));
  EXPECT_TRUE(ColorNear(image, sheetPixel(100, 100), kRed, 1));
}

// Worked in through a viewport (CVPORT), the view's points are the model's
// as that viewport shows it, seen only inside it; zooms change that
// viewport's view and leave the sheet's; back on the paper (CVPORT 1) they
// are the sheet's again.
TEST(SheetViews, TheViewsPointsAreTheModelsThroughTheViewportWorkedIn)
{
  OdDbDatabasePtr db = NewDrawing();
  db->setSysVar(L"CTAB", OdResBuf::newRb(5005, OdString(L"Layout1")));
  ASSERT_FALSE(db->getTILEMODE());
  modelSquare(db.get());
  // 1:2 and 1:1 about the model's (50, 50).
  const OdDbObjectId half = viewport(db.get(), 100, 100, 80, 160);
  const OdDbObjectId whole = viewport(db.get(), 220, 100, 80, 80);
  CJxDisplayDeviceImpl device;
  renderSheet(db.get(), device);
  // The sheet's view as sheetPixel has it, once the scene made has not
  // zoomed to its extents.
  CJxViewImpl& view = device.View();
  view.SetCenterAndHeight(OdGePoint2d(150, 100), 200);
  auto number = [](const OdDbObjectId& id) { return int(OdDbViewport::cast(id.openObject().get())->number()); };
  auto workIn = [&](int n) { db->setSysVar(L"CVPORT", OdResBuf::newRb(5003, n)); };
  struct Case {
    const char* what;
    int viewport;  // 0 the paper
    double paperX, paperY;
    double modelX, modelY;
    double pixelSize;
    bool seen;
  };
  const Case cases[] = {
    {"the paper", 0, 120, 90, 120, 90, 0.5, true},
    {"the middle of the 1:2 viewport", 1, 100, 100, 50, 50, 1, true},
    {"inside the 1:2 viewport", 1, 120, 90, 90, 30, 1, true},
    {"beside the 1:2 viewport", 1, 150, 100, 150, 50, 1, false},
    {"inside the 1:1 viewport", 2, 230, 110, 60, 60, 0.5, true},
    {"in the 1:2 viewport while the 1:1 one is worked in", 2, 100, 100, -70, 50, 0.5, false},
  };
  for (const Case& c : cases) {
    workIn(c.viewport == 0 ? 1 : number(c.viewport == 1 ? half : whole));
    const OdGePoint3d model = view.PixelToWorld(sheetPixel(c.paperX, c.paperY));
    EXPECT_NEAR(model.x, c.modelX, 1e-9) << c.what;
    EXPECT_NEAR(model.y, c.modelY, 1e-9) << c.what;
    const QPointF back = view.WorldToPixel(OdGePoint3d(c.modelX, c.modelY, 0));
    EXPECT_NEAR(back.x(), sheetPixel(c.paperX, c.paperY).x(), 1e-9) << c.what;
    EXPECT_NEAR(back.y(), sheetPixel(c.paperX, c.paperY).y(), 1e-9) << c.what;
    EXPECT_DOUBLE_EQ(view.GetPixelSize(), c.pixelSize) << c.what;
    EXPECT_EQ(view.IsPointSeen(model), c.seen) << c.what;
  }
  // A zoom about the middle of the 1:2 viewport while it is worked in
  // halves the viewport's view about the model's point there; the sheet
  // keeps its view.
  workIn(number(half));
  ASSERT_TRUE(device.ZoomAt(sheetPixel(100, 100), 2, false));
  EXPECT_DOUBLE_EQ(view.GetViewHeight(), 200) << "the sheet's view stays";
  const QPointF paper = view.GetPixelMap().Unmap(sheetPixel(100, 100));
  EXPECT_NEAR(paper.x(), 100, 1e-9);
  EXPECT_NEAR(paper.y(), 100, 1e-9);
  OdDbViewportPtr zoomed = OdDbViewport::cast(half.openObject().get());
  EXPECT_DOUBLE_EQ(zoomed->viewHeight(), 80) << "the viewport's view is halved";
  zoomed.release();
  const OdGePoint3d model = view.PixelToWorld(sheetPixel(100, 100));
  EXPECT_NEAR(model.x, 50, 1e-9);
  EXPECT_NEAR(model.y, 50, 1e-9);
  EXPECT_DOUBLE_EQ(view.GetPixelSize(), 0.5) << "twice the pixels a model unit";
  // A window takes what the viewport shows of the model, now from 10 to 90
  // each way; one beside it takes nothing.
  struct Window {
    OdGePoint3d first, second;
    bool meets;
    OdGePoint3d firstSeen, secondSeen;
  };
  const Window windows[] = {
    {{0, 0, 0}, {40, 20, 0}, true, {10, 10, 0}, {40, 20, 0}},
    {{100, 120, 0}, {-200, -50, 0}, true, {90, 90, 0}, {10, 10, 0}},
    {{140, 0, 0}, {200, 20, 0}, false, {}, {}},
  };
  for (const Window& w : windows) {
    OdGePoint3d first = w.first, second = w.second;
    ASSERT_EQ(view.ClipWindow(first, second), w.meets) << w.first.x;
    if (!w.meets)
      continue;
    EXPECT_TRUE(first.isEqualTo(w.firstSeen, OdGeTol(1e-6))) << first.x << "," << first.y;
    EXPECT_TRUE(second.isEqualTo(w.secondSeen, OdGeTol(1e-6))) << second.x << "," << second.y;
  }
  workIn(1);
  OdGePoint3d first(-500, -500, 0), second(500, 500, 0);
  EXPECT_TRUE(view.ClipWindow(first, second));
  EXPECT_EQ(second.x, 500) << "the paper's windows stay as drawn";
}

// --- pictures

struct Picture {
  OdDbObjectId def, image;
};

// A picture of 100 by 50 pixels (left half grey 100, right half blue)
// placed from the origin along u and v; without a picture its definition
// names a missing file.
Picture placePicture(OdDbDatabase* db, bool withPicture, const OdGeVector3d& u = OdGeVector3d(20, 0, 0),
                     const OdGeVector3d& v = OdGeVector3d(0, 10, 0))
{
  Picture p;
  OdDbDictionaryPtr dict =
    OdDbDictionary::cast(OdDbRasterImageDef::createImageDictionary(db).safeOpenObject(OdDb::kForWrite).get());
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
  p.def = dict->setAt(withPicture ? L"GREY" : L"GONE", def.get());
  def->setSourceFileName(L"/nowhere/gone.png");
  if (withPicture) {
    QImage q(100, 50, QImage::Format_RGB32);
    q.fill(QColor(100, 100, 100));
    for (int y = 0; y < 50; ++y)
      for (int x = 50; x < 100; ++x)
        q.setPixel(x, y, qRgb(0, 0, 255));
    CJxRasterImagePtr raster = CJxRasterImage::Create();
    raster->SetImage(q, CJxRasterImage::kTakeOver);
    def->setImage(raster.get());
  } else {
    OdDbRasterImageDefPtr(def)->setResolutionMMPerPixel(OdGeVector2d(1, 1));
  }
  def.release();
  dict.release();
  OdDbRasterImagePtr image = OdDbRasterImage::createObject();
  image->setDatabaseDefaults(db);
  image->setImageDefId(p.def);
  if (!withPicture)
    image->setImageSize(OdGeVector2d(100, 50));
  image->setOrientation(OdGePoint3d(0, 0, 0), u, v);
  p.image = Append(db, image.get());
  return p;
}

// The model from (-10, -10) to (30, 30) at 10 pixels a unit.
QPointF modelPixel(double x, double y) { return QPointF(200 + (x - 10) * 10, 200 - (y - 10) * 10); }

QImage renderModel(OdDbDatabase* db)
{
  CJxDisplayDeviceImpl device;
  device.SetDatabase(db);
  device.SetSize(QSize(400, 400));
  device.View().SetCenterAndHeight(OdGePoint2d(10, 10), 40);
  QImage image(400, 400, QImage::Format_RGB32);
  EXPECT_TRUE(device.Capture(image));
  return image;
}

int greyAt(const QImage& image, double x, double y)
{
  const QPoint at = modelPixel(x, y).toPoint();
  return qRed(image.pixel(at));
}

struct ImageCase {
  const char* name;
  std::function<void(OdDbRasterImage&)> edit;
  // The red channel where the grey half lies, inside and (for a clip)
  // outside what is shown; -1 where nothing is tested.
  double insideX, insideY;
  int inside;   // exact value, or -2 for "lighter than 100", -3 for "darker"
  double outsideX, outsideY;
};

TEST(Pictures, DrawnWithTheirBrightnessContrastFadeAndClip)
{
  const ImageCase cases[] = {
    {"as it is", [](OdDbRasterImage&) {}, 5, 5, 100, 15, 5},
    {"brightness 70", [](OdDbRasterImage& i) { i.setBrightness(70); }, 5, 5, -2, -100, 0},
    {"brightness 30", [](OdDbRasterImage& i) { i.setBrightness(30); }, 5, 5, -3, -100, 0},
    {"contrast 100", [](OdDbRasterImage& i) { i.setContrast(100); }, 5, 5, -3, -100, 0},
    {"fade 100", [](OdDbRasterImage& i) { i.setFade(100); }, 5, 5, 0, -100, 0},
    // Pixel (-0.5, -0.5) is the picture's upper left corner: the triangle
    // of the upper left corner, the top middle and the lower left corner.
    {"clipped to a triangle",
     [](OdDbRasterImage& i) {
       i.setClipBoundary(OdDbRasterImage::kPoly, {OdGePoint2d(-0.5, -0.5), OdGePoint2d(49.5, -0.5), OdGePoint2d(-0.5, 49.5)});
       i.setClipped(true);
     },
     2, 8, 100, 8, 2},
    {"clipped to the upper left quarter",
     [](OdDbRasterImage& i) {
       i.setClipBoundary(OdDbRasterImage::kRect, {OdGePoint2d(-0.5, -0.5), OdGePoint2d(49.5, 24.5)});
       i.setClipped(true);
     },
     5, 7.5, 100, 5, 2.5},
    {"not shown", [](OdDbRasterImage& i) { i.setDisplayOpt(OdDbRasterImage::kShow, false); }, 5, 5, 0, -100, 0},
  };
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbDatabasePtr db = NewDrawing();
    const Picture p = placePicture(db.get(), true);
    {
      OdDbRasterImagePtr image = OdDbRasterImage::cast(p.image.safeOpenObject(OdDb::kForWrite).get());
      c.edit(*image);
    }
    const QImage shot = renderModel(db.get());
    const int inside = greyAt(shot, c.insideX, c.insideY);
    if (c.inside == -2)
      EXPECT_GT(inside, 150);
    else if (c.inside == -3)
      EXPECT_LT(inside, 90);
    else
      EXPECT_NEAR(inside, c.inside, 1);
    if (c.outsideX > -100) {
      // The blue half, or nothing where the clip leaves it out.
      const QRgb out = shot.pixel(modelPixel(c.outsideX, c.outsideY).toPoint()) & 0xFFFFFFu;
      if (c.inside == 100 && std::string(c.name) == "as it is")
        EXPECT_EQ(out, 0x0000FFu);
      else
        EXPECT_EQ(out, 0u);
    }
  }
}

TEST(Pictures, FollowTheirOrientationAndShowAFrameWithoutPicture)
{
  {
    // u along y and v along -x: the picture's left (grey) half lies low,
    // its right (blue) half high, to the left of the origin.
    OdDbDatabasePtr db = NewDrawing();
    placePicture(db.get(), true, OdGeVector3d(0, 20, 0), OdGeVector3d(-10, 0, 0));
    const QImage shot = renderModel(db.get());
    EXPECT_EQ(greyAt(shot, -5, 5), 100);
    EXPECT_EQ(shot.pixel(modelPixel(-5, 15).toPoint()) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(shot.pixel(modelPixel(5, 5).toPoint()) & 0xFFFFFFu, 0u);
  }
  {
    OdDbDatabasePtr db = NewDrawing();
    placePicture(db.get(), false);
    const QImage shot = renderModel(db.get());
    EXPECT_EQ(shot.pixel(modelPixel(5, 5).toPoint()) & 0xFFFFFFu, 0u) << "no picture inside";
    EXPECT_TRUE(ColorNear(shot, modelPixel(10, 0), kAnyColor, 1)) << "the frame's bottom";
    EXPECT_TRUE(ColorNear(shot, modelPixel(20, 5), kAnyColor, 1)) << "the frame's right side";
  }
}

// --- the resolution of a picture's file

// Qt gives every picture it writes a resolution: a PNG file without one
// has its pHYs chunk taken out.
bool savePng(const QImage& image, const QString& path, bool withResolution)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG"))
    return false;
  const int at = bytes.indexOf("pHYs");
  if (!withResolution && at >= 4)
    bytes.remove(at - 4, 4 + 4 + 9 + 4);
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct ResolutionCase {
  const char* file;
  const char* format;
  int dotsPerMetre;   // 0: the file carries none
  OdDbRasterImageDef::Units units;
};

TEST(Pictures, ANewDefinitionTakesTheResolutionItsFileCarries)
{
  OdRxRasterServicesPtr services = odrxRasterServices();
  ASSERT_FALSE(services.isNull()) << "the raster services module is not beside the tests";
  QTemporaryDir dir;
  const ResolutionCase cases[] = {
    {"dpm.png", "PNG", 3937, OdDbRasterImageDef::kCentimeter},
    {"none.png", "PNG", 0, OdDbRasterImageDef::kNone},
    {"dpi.jpg", "JPEG", 3937, OdDbRasterImageDef::kInch},
    {"dpm.bmp", "BMP", 3937, OdDbRasterImageDef::kCentimeter},
  };
  for (const ResolutionCase& c : cases) {
    SCOPED_TRACE(c.file);
    QImage q(1000, 500, QImage::Format_RGB32);
    q.fill(Qt::darkCyan);
    q.setDotsPerMeterX(c.dotsPerMetre);
    q.setDotsPerMeterY(c.dotsPerMetre);
    const QString path = dir.filePath(QString::fromLatin1(c.file));
    ASSERT_TRUE(std::string(c.format) == "PNG" ? savePng(q, path, c.dotsPerMetre != 0) : q.save(path, c.format));
    OdDbDatabasePtr db = NewDrawing();
    OdDbDictionaryPtr dict =
      OdDbDictionary::cast(OdDbRasterImageDef::createImageDictionary(db.get()).safeOpenObject(OdDb::kForWrite).get());
    OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
    dict->setAt(L"PIC", def.get());
    def->setSourceFileName(OdString(path.toStdWString().c_str()));
    ASSERT_EQ(def->load(), eOk);
    EXPECT_EQ(def->size().x, 1000);
    EXPECT_EQ(def->resolutionUnits(), c.units);
    if (c.dotsPerMetre) {
      // A JPEG keeps whole dots per inch: 100 of them, 0.254 mm a pixel.
      EXPECT_NEAR(def->resolutionMMPerPixel().x, 0.254, 1e-3);
      EXPECT_NEAR(def->resolutionMMPerPixel().y, 0.254, 1e-3);
    } else {
      EXPECT_EQ(def->resolutionMMPerPixel().x, 1.0) << "the definition's own";
    }
    // A later load keeps it, also when the file changed.
    q.setDotsPerMeterX(1000);
    q.setDotsPerMeterY(1000);
    ASSERT_TRUE(q.save(path, c.format));
    def->unload();
    ASSERT_EQ(def->load(), eOk);
    EXPECT_EQ(def->resolutionUnits(), c.units);
  }
}

} // namespace
