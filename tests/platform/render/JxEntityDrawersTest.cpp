// Every entity kind drawn into an image offscreen: pixels where the
// geometry lies, in the colour it takes (by entity, by layer, by block),
// none where it does not; entities on hidden layers, invisible ones and
// kinds that cannot be drawn leave the image empty.
#include "RenderTestKit.h"
#include <CJxDisplayDeviceImpl.h>
#include <OdDb2dPolyline.h>
#include <OdDb3dPolyline.h>
#include <OdDbArc.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbEllipse.h>
#include <OdDbFace.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbMText.h>
#include <OdDbPoint.h>
#include <OdDbPolyline.h>
#include <OdDbProxyEntity.h>
#include <OdDbRay.h>
#include <OdDbSolid.h>
#include <OdDbSpline.h>
#include <OdDbText.h>
#include <OdDbXline.h>
#include <gtest/gtest.h>
#include <functional>

using namespace RenderTest;

namespace {

// kNone is a marker that the test checks before comparing colours, so no probe may use 0x1 as a
// real colour.
const QRgb kRed = 0xFF0000, kGreen = 0x00FF00, kCyan = 0x00FFFF, kBlue = 0x0000FF, kMagenta = 0xFF00FF,
           kWhite = 0xFFFFFF, kNone = 0x1;

// One place to look at, in drawing units, with the radius in pixels around it. At 40 pixels a unit
// a radius of 10 reaches a quarter of a unit. Radius 0 asks for the very pixel, which suits filled
// shapes, while 1 forgives rounding on thin lines.
struct Probe {
  double x, y;
  QRgb color;   // kAnyColor, a colour, or kNone for nothing painted
  int radius;
};

// make puts the entities into an empty drawing, and probes says what the picture must show. A case
// whose probes are all kNone, or that has none, demands a picture without a single painted pixel.
struct DrawCase {
  const char* name;
  std::function<void(OdDbDatabase*)> make;
  std::vector<Probe> probes;
};

// The drawing from (0,0) to (10,10) at 40 pixels a unit.
QImage render(OdDbDatabase* db)
{
  CJxDisplayDeviceImpl device;
  device.SetDatabase(db);
  device.SetSize(QSize(400, 400));
  // Ten units over 400 pixels give the 40 pixels a unit that pixel() and the radii of the probes
  // count on, so a change here has to be made there too.
  device.View().SetCenterAndHeight(OdGePoint2d(5, 5), 10);
  QImage image(400, 400, QImage::Format_RGB32);
  EXPECT_TRUE(device.Capture(image));
  return image;
}

// Works out by hand the mapping of the view set in render(). Rows grow downwards, so y is turned
// over: (1, 4) lands at (40, 240).
QPointF pixel(double x, double y) { return QPointF(200 + (x - 5) * 40, 200 - (y - 5) * 40); }

// The line comes back without database defaults and outside any drawing. The caller either hands
// it to add() or sets the defaults and appends it itself.
OdDbEntityPtr line(double x0, double y0, double x1, double y1)
{
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(OdGePoint3d(x0, y0, 0));
  l->setEndPoint(OdGePoint3d(x1, y1, 0));
  return l;
}

// The defaults are set first because they would replace a colour or layer given earlier. For the
// same reason, cases that set a property add() doesn't know set their own defaults and call Append
// directly. A colour index of -1 and a null layer keep what the defaults gave.
void add(OdDbDatabase* db, OdDbEntityPtr e, int colorIndex = -1, OdDbObjectId layer = OdDbObjectId::kNull)
{
  e->setDatabaseDefaults(db);
  if (colorIndex >= 0)
    e->setColorIndex(OdInt16(colorIndex));
  if (!layer.isNull())
    e->setLayer(layer);
  Append(db, e.get());
}

// The chord runs from (2, 5) to (8, 5). A bulge is the tangent of a quarter of the arc's angle, so
// 1 makes a half circle of radius 3, and a positive one turns counterclockwise, here down through
// (5, 2). A width of 0 leaves the polyline thin.
OdDbPolylinePtr twoPoints(double bulge, double width)
{
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  p->addVertexAt(0, OdGePoint2d(2, 5), bulge);
  p->addVertexAt(1, OdGePoint2d(8, 5));
  if (width > 0)
    p->setConstantWidth(width);
  return p;
}

std::vector<DrawCase> drawCases()
{
  const double d = 2.1213203435596424;   // 3 cos 45 degrees
  return {
    {"LineInItsOwnColour", [](OdDbDatabase* db) { add(db, line(1, 1, 9, 1), 1); },
     {{5, 1, kRed, 1}, {1.5, 1, kRed, 1}, {5, 2, kNone, 3}, {9.5, 1, kNone, 3}}},
    {"TrueColour",
     [](OdDbDatabase* db) {
       OdDbEntityPtr l = line(1, 1, 9, 1);
       l->setDatabaseDefaults(db);
       // The parts 10, 200 and 30 are 0A, C8 and 1E in hexadecimal, the colour the probe expects.
       l->setColor(OdCmColor::fromRGB(10, 200, 30));
       Append(db, l.get());
     },
     {{5, 1, 0x0AC81E, 1}}},
    {"ByBlockOutsideABlockIsTheForeground",
     [](OdDbDatabase* db) {
       OdDbEntityPtr l = line(1, 1, 9, 1);
       l->setDatabaseDefaults(db);
       l->setColor(OdCmColor(OdCmColor::kByBlock));
       Append(db, l.get());
     },
     {{5, 1, kWhite, 1}}},
    {"CircleInTheColourOfItsLayer",
     [](OdDbDatabase* db) {
       OdDbCirclePtr c = OdDbCircle::createObject();
       c->setCenter(OdGePoint3d(5, 5, 0));
       c->setRadius(2);
       // With no colour index given, the circle takes green from its layer's colour 3. The probe
       // off the axes lies at 45 degrees, 2 times 0.7071 from the centre each way.
       add(db, c, -1, AddLayer(db, L"Walls", 3));
     },
     {{7, 5, kGreen, 1}, {5, 3, kGreen, 1}, {5 - 1.41421356, 5 + 1.41421356, kGreen, 1}, {5, 5, kNone, 10}, {6, 6, kNone, 3}}},
    {"ArcCounterClockwiseFromItsStart",
     [](OdDbDatabase* db) {
       OdDbArcPtr a = OdDbArc::createObject();
       a->setCenter(OdGePoint3d(5, 5, 0));
       a->setRadius(3);
       // A quarter circle in radians, from (8, 5) to (5, 8). Swept the other way it would cover
       // the remaining three quarters, which the two empty probes would notice.
       a->setStartAngle(0);
       a->setEndAngle(1.5707963267948966);
       add(db, a);
     },
     {{5 + d, 5 + d, kWhite, 1}, {8, 5, kWhite, 1}, {5, 8, kWhite, 1}, {5 - d, 5 - d, kNone, 3}, {2, 5, kNone, 3}}},
    {"Ellipse",
     [](OdDbDatabase* db) {
       OdDbEllipsePtr e = OdDbEllipse::createObject();
       // The major axis is 4 long and the ratio 0.5 makes the minor one 2, so the top lies at (5,
       // 7). The empty probe at (5, 9) catches a ratio that is ignored.
       e->set(OdGePoint3d(5, 5, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(4, 0, 0), 0.5);
       add(db, e);
     },
     {{9, 5, kAnyColor, 1}, {1, 5, kAnyColor, 1}, {5, 7, kAnyColor, 1}, {5, 9, kNone, 3}, {5, 5, kNone, 3}}},
    {"BulgedSegmentIsAnArc", [](OdDbDatabase* db) { add(db, twoPoints(1, 0)); },
     {{5, 2, kAnyColor, 1}, {5 - d, 5 - d, kAnyColor, 1}, {5 + d, 5 - d, kAnyColor, 1}, {5, 8, kNone, 3}, {5, 5, kNone, 3}}},
    {"WidePolylineIsFilled", [](OdDbDatabase* db) { add(db, twoPoints(0, 1)); },
     {{5, 5.35, kAnyColor, 0}, {5, 4.65, kAnyColor, 0}, {5, 5, kAnyColor, 0}, {5, 5.8, kNone, 3}}},
    {"OldStylePolylineWithWidths",
     [](OdDbDatabase* db) {
       OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
       // The polyline joins the drawing first and is then opened for writing through its id to
       // receive its vertices. A width of 0.5 about y 2 covers 1.75 to 2.25, so the probes at 1.8
       // and 2.2 lie just inside.
       add(db, p);
       OdDb2dPolylinePtr w = OdDb2dPolyline::cast(p->objectId().safeOpenObject(OdDb::kForWrite).get());
       for (double x : {2.0, 8.0}) {
         OdDb2dVertexPtr v = OdDb2dVertex::createObject();
         v->setPosition(OdGePoint3d(x, 2, 0));
         v->setStartWidth(0.5);
         v->setEndWidth(0.5);
         w->appendVertex(v);
       }
     },
     {{5, 2.2, kAnyColor, 0}, {5, 1.8, kAnyColor, 0}, {5, 3, kNone, 3}}},
    {"PolylineInSpaceSeenFromAbove",
     [](OdDbDatabase* db) {
       OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
       add(db, p);
       OdDb3dPolylinePtr w = OdDb3dPolyline::cast(p->objectId().safeOpenObject(OdDb::kForWrite).get());
       // The second vertex is 5 units higher, but seen from above the line still crosses (5, 5).
       for (const OdGePoint3d& q : {OdGePoint3d(1, 1, 0), OdGePoint3d(9, 9, 5)}) {
         OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
         v->setPosition(q);
         w->appendVertex(v);
       }
     },
     {{5, 5, kAnyColor, 1}, {1, 9, kNone, 3}}},
    {"SplineOfControlPoints",
     [](OdDbDatabase* db) {
       OdDbSplinePtr s = OdDbSpline::createObject();
       // Four control points with knots of 0 and 1, four times each, form one cubic Bezier curve.
       // Halfway, x is (0 + 3*3 + 3*6 + 9) / 8 = 4.5 and y is (0 + 3*6 + 3*6 + 0) / 8 = 4.5. The
       // empty probes lie on the control polygon, which must not be drawn.
       s->setNurbsData(3, false, false, false, {{0, 0, 0}, {3, 6, 0}, {6, 6, 0}, {9, 0, 0}}, {0, 0, 0, 0, 1, 1, 1, 1}, {});
       add(db, s);
     },
     {{4.5, 4.5, kAnyColor, 1}, {0.05, 0.05, kAnyColor, 2}, {8.95, 0.05, kAnyColor, 2}, {4.5, 6, kNone, 3}, {3, 6, kNone, 3}}},
    {"SplineThroughItsFitPoints",
     [](OdDbDatabase* db) {
       OdDbSplinePtr s = OdDbSpline::createObject();
       // Unlike control points, fit points lie on the curve itself, so the peak is painted at (5,
       // 5).
       s->setFitData({{1, 1, 0}, {5, 5, 0}, {9, 1, 0}}, 3, 0, OdGeVector3d(), OdGeVector3d());
       add(db, s);
     },
     {{5, 5, kAnyColor, 1}, {1, 1, kAnyColor, 1}, {9, 1, kAnyColor, 1}, {5, 1, kNone, 3}}},
    {"Point",
     [](OdDbDatabase* db) {
       OdDbPointPtr p = OdDbPoint::createObject();
       p->setPosition(OdGePoint3d(5, 5, 0));
       add(db, p);
     },
     {{5, 5, kAnyColor, 1}, {5.2, 5, kNone, 3}}},
    {"SolidIsFilled",
     [](OdDbDatabase* db) {
       OdDbSolidPtr s = OdDbSolid::createObject();
       // The corners of a solid go in zigzag: the third lies over the first and the fourth over
       // the second. Joined in plain index order they would give a bow tie instead of a square.
       s->setPointAt(0, OdGePoint3d(3, 3, 0));
       s->setPointAt(1, OdGePoint3d(7, 3, 0));
       s->setPointAt(2, OdGePoint3d(3, 7, 0));
       s->setPointAt(3, OdGePoint3d(7, 7, 0));
       add(db, s, 4);
     },
     {{5, 5, kCyan, 0}, {3.2, 6.8, kCyan, 0}, {2, 5, kNone, 3}}},
    {"FaceShowsItsEdges",
     [](OdDbDatabase* db) {
       OdDbFacePtr f = OdDbFace::createObject();
       // The corners of a face go round its edge, unlike those of the solid above. Its edges are
       // drawn without a filling, so the middle stays empty.
       f->setVertexAt(0, OdGePoint3d(3, 3, 0));
       f->setVertexAt(1, OdGePoint3d(7, 3, 0));
       f->setVertexAt(2, OdGePoint3d(7, 7, 0));
       f->setVertexAt(3, OdGePoint3d(3, 7, 0));
       add(db, f);
     },
     {{5, 3, kAnyColor, 1}, {7, 5, kAnyColor, 1}, {5, 5, kNone, 10}}},
    {"BlockReferenceWithColourByBlockAndLayerZero",
     [](OdDbDatabase* db) {
       OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
       OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::createObject();
       btr->setName(L"MARK");
       // The record enters the block table before its entities are appended, and the id returned
       // here is what the reference points to.
       const OdDbObjectId block = blocks->add(btr);
       OdDbEntityPtr l = line(-1, 0, 1, 0);
       l->setDatabaseDefaults(db);
       l->setColor(OdCmColor(OdCmColor::kByBlock));
       btr->appendOdDbEntity(l);
       OdDbCirclePtr c = OdDbCircle::createObject();
       c->setDatabaseDefaults(db);
       c->setRadius(1);
       btr->appendOdDbEntity(c);
       OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
       r->setBlockTableRecord(block);
       r->setPosition(OdGePoint3d(5, 5, 0));
       r->setScaleFactors(OdGeScale3d(2));
       // Doubled and turned by 90 degrees, the line runs from (5, 3) to (5, 7), and the circle has
       // radius 2. The line, by block, takes the reference's own blue, while the circle, left with
       // its defaults, takes magenta from the reference's layer. Without the turn the line would
       // paint the empty probe at (6.5, 5).
       r->setRotation(1.5707963267948966);
       add(db, r, 5, AddLayer(db, L"Doors", 6));
     },
     {{5, 6.5, kBlue, 1}, {5, 3.5, kBlue, 1}, {7, 5, kMagenta, 1}, {6.5, 5, kNone, 3}}},
    {"LayerTurnedOffShowsNothing",
     [](OdDbDatabase* db) {
       const OdDbObjectId layer = AddLayer(db, L"Hidden", 1);
       OdDbLayerTableRecordPtr l = OdDbLayerTableRecord::cast(layer.safeOpenObject(OdDb::kForWrite).get());
       l->setIsOff(true);
       // The layer is let go after the change and before the line that uses it is added and drawn.
       l.release();
       add(db, line(1, 5, 9, 5), -1, layer);
     },
     {{5, 5, kNone, 3}}},
    {"FrozenLayerShowsNothing",
     [](OdDbDatabase* db) {
       const OdDbObjectId layer = AddLayer(db, L"Frozen", 1);
       OdDbLayerTableRecordPtr l = OdDbLayerTableRecord::cast(layer.safeOpenObject(OdDb::kForWrite).get());
       l->setIsFrozen(true);
       l.release();
       add(db, line(1, 5, 9, 5), -1, layer);
     },
     {{5, 5, kNone, 3}}},
    {"InvisibleEntityShowsNothing",
     [](OdDbDatabase* db) {
       OdDbEntityPtr l = line(1, 5, 9, 5);
       l->setDatabaseDefaults(db);
       l->setVisibility(OdDb::kInvisible);
       Append(db, l.get());
     },
     {{5, 5, kNone, 3}}},
    {"InfiniteLineAndRay",
     [](OdDbDatabase* db) {
       OdDbXlinePtr x = OdDbXline::createObject();
       x->setBasePoint(OdGePoint3d(5, 5, 0));
       // The infinite line must reach both sides of the picture. The ray starts at (2, 5) and goes
       // up only, so (2, 2) behind its start stays empty.
       x->setUnitDir(OdGeVector3d(1, 0, 0));
       add(db, x);
       OdDbRayPtr r = OdDbRay::createObject();
       r->setBasePoint(OdGePoint3d(2, 5, 0));
       r->setUnitDir(OdGeVector3d(0, 1, 0));
       add(db, r);
     },
     {{0.05, 5, kAnyColor, 1}, {9.95, 5, kAnyColor, 1}, {2, 9.95, kAnyColor, 1}, {2, 2, kNone, 3}}},
    {"KindThatCannotBeDrawnIsSkipped",
     [](OdDbDatabase* db) {
       OdDbProxyEntityPtr p = OdDbProxyEntity::createObject();
       p->setOriginalDxfName(L"HATCH");
       // There are no probes for this case, so the test falls back on the whole picture being
       // unpainted.
       add(db, p);
     },
     {}},
  };
}

class EntityDrawing : public ::testing::TestWithParam<DrawCase> {};

TEST_P(EntityDrawing, PixelsWhereTheGeometryLies)
{
  const DrawCase& c = GetParam();
  OdDbDatabasePtr db = NewDrawing();
  c.make(db.get());
  const QImage image = render(db.get());
  for (const Probe& p : c.probes) {
    // An empty place means no colour at all within the radius, hence the search for kAnyColor
    // rather than for the marker.
    if (p.color == kNone) {
      EXPECT_FALSE(ColorNear(image, pixel(p.x, p.y), kAnyColor, p.radius)) << "painted at " << p.x << "," << p.y;
    } else {
      EXPECT_TRUE(ColorNear(image, pixel(p.x, p.y), p.color, p.radius)) << "not painted at " << p.x << "," << p.y;
    }
  }
  // Where no probe expects paint, the few places probed say little, so every pixel is counted.
  // This holds for the hidden layers, the invisible line and the proxy.
  bool expectsPaint = false;
  for (const Probe& p : c.probes)
    expectsPaint = expectsPaint || p.color != kNone;
  if (!expectsPaint) {
    EXPECT_EQ(PaintedPixels(image), 0);
  }
}

// The case names become test names, so they have to be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Kinds, EntityDrawing, ::testing::ValuesIn(drawCases()),
                         [](const ::testing::TestParamInfo<DrawCase>& i) { return std::string(i.param.name); });

// The painted pixels of a text form its glyphs: as high as its capitals,
// starting at its position and as long as the font makes it.
TEST(TextDrawing, GlyphsFillTheCapitalHeightFromThePosition)
{
  OdDbDatabasePtr db = NewDrawing();
  OdDbTextPtr t = OdDbText::createObject();
  t->setPosition(OdGePoint3d(1, 4, 0));
  t->setHeight(2);
  t->setTextString(L"HELLO");
  add(db.get(), t);
  const QImage image = render(db.get());
  // Starts as a null rectangle and grows by each painted pixel into the box around all the ink.
  QRect painted;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0)
        painted |= QRect(x, y, 1, 1);
  // Without ink the measurements below would mean nothing, so the test stops here.
  ASSERT_FALSE(painted.isEmpty());
  // Rows grow downwards, so the bottom of the ink is the base line, row 240. HELLO has no letter
  // that hangs below it.
  EXPECT_NEAR(painted.bottom(), pixel(1, 4).y(), 2);          // on the base line
  EXPECT_NEAR(painted.height(), 80, 8);                       // two units of capitals
  EXPECT_NEAR(painted.left(), pixel(1, 4).x(), 12);
  // The width depends on the font, so only a lower limit of 240 pixels is asked for five letters
  // 80 pixels high.
  EXPECT_GT(painted.width(), 3 * 80);                         // five letters
  EXPECT_GT(PaintedPixels(image), 2000);
}

TEST(TextDrawing, MiddleJustifiedTextIsCentredOnItsAlignmentPoint)
{
  OdDbDatabasePtr db = NewDrawing();
  OdDbTextPtr t = OdDbText::createObject();
  t->setHeight(1);
  t->setTextString(L"HHHH");
  // This mode centres the text both ways on the alignment point, and no position is set. The ink's
  // centre must therefore fall at pixel (200, 200), within a tenth of a unit.
  t->setHorizontalMode(OdDb::kTextMid);
  t->setAlignmentPoint(OdGePoint3d(5, 5, 0));
  add(db.get(), t);
  const QImage image = render(db.get());
  QRect painted;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0)
        painted |= QRect(x, y, 1, 1);
  ASSERT_FALSE(painted.isEmpty());
  EXPECT_NEAR(painted.center().x(), 200, 4);
  EXPECT_NEAR(painted.center().y(), 200, 4);
}

TEST(TextDrawing, NoteBreaksIntoItsParagraphsBelowTheTopLeftCorner)
{
  OdDbDatabasePtr db = NewDrawing();
  OdDbMTextPtr m = OdDbMText::createObject();
  m->setLocation(OdGePoint3d(1, 9, 0));
  m->setTextHeight(1);
  // The braces limit the font change to the first paragraph, and \P starts the second one. None of
  // the four capitals hangs below its base line, which keeps the gap between the bands clear.
  m->setContents(L"{\\fArial|b0;AB}\\PCD");
  add(db.get(), m);
  const QImage image = render(db.get());
  // Rows of pixels with ink: two bands of capitals, one unit high each.
  std::vector<bool> inked(400, false);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0)
        inked[size_t(y)] = true;
  EXPECT_TRUE(inked[size_t(pixel(0, 8.5).y())]);
  // The first base line is at 9 - 1 = 8 and the next lies 5/3 of the text height lower, at 6.33.
  // Half a unit above it is the middle of the second band, row 126. Its capitals end at 7.33, so
  // 7.7 falls into the gap.
  EXPECT_TRUE(inked[size_t(pixel(0, 9 - 1 - 5.0 / 3 + 0.5).y())]);
  EXPECT_FALSE(inked[size_t(pixel(0, 7.7).y())]);
  EXPECT_FALSE(inked[size_t(pixel(0, 9.3).y())]);
}

// Line weights show when the drawing shows them (LWDISPLAY).
TEST(LineWeights, WideWhenShownThinOtherwise)
{
  // The same line is drawn with the setting off and on, each time in a fresh drawing.
  for (bool shown : {false, true}) {
    OdDbDatabasePtr db = NewDrawing();
    db->setLWDISPLAY(shown);
    OdDbEntityPtr l = line(1, 5, 9, 5);
    l->setDatabaseDefaults(db);
    l->setLineWeight(OdDb::kLnWt211);
    Append(db.get(), l.get());
    const QImage image = render(db.get());
    // 2.11 mm at 96 dots an inch: 8 pixels.
    EXPECT_EQ(ColorNear(image, pixel(5, 5) + QPointF(0, 3), kAnyColor, 0), shown);
    // Eight pixels reach about 4 to each side, so 3 away is painted only when weights are shown,
    // and 7 away never is. The line itself shows in both cases.
    EXPECT_EQ(ColorNear(image, pixel(5, 5) - QPointF(0, 3), kAnyColor, 0), shown);
    EXPECT_FALSE(ColorNear(image, pixel(5, 5) + QPointF(0, 7), kAnyColor, 0));
    EXPECT_TRUE(ColorNear(image, pixel(5, 5), kAnyColor, 0));
  }
}

} // namespace
