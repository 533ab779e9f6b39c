// The grid of GRIDMODE drawn by the display device offscreen: its lines at
// GRIDUNIT (SNAPUNIT where it is 0) under the drawing, inside the limits
// unless GRIDDISPLAY lets it beyond them, thinned out when adaptive and too
// dense, none when too dense and not adaptive; switched on and off without
// drawing the drawing again; through a sheet's viewport worked in, the
// model's grid cut to that viewport.
#include "RenderTestKit.h"
#include <CJxDisplayDeviceImpl.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdDbViewport.h>
#include <OdResBuf.h>
#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

using namespace RenderTest;

namespace {

const QRgb kRed = 0xFF0000;

void setShort(OdDbDatabase* db, const wchar_t* name, int value) { db->setSysVar(name, OdResBuf::newRb(5003, value)); }
void setPoint(OdDbDatabase* db, const wchar_t* name, double x, double y)
{
  OdResBufPtr rb = OdResBuf::newRb(5002, OdGePoint3d(x, y, 0));
  db->setSysVar(name, rb.get());
}

QImage paintAll(CJxDisplayDeviceImpl& device)
{
  QImage image(device.GetWidth(), device.GetHeight(), QImage::Format_RGB32);
  QPainter painter(&image);
  device.Paint(painter, image.rect());
  return image;
}

bool painted(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFFu) != 0; }

// The columns painted along the row of the region with the fewest painted
// pixels (between the lines across), and how many pixels are painted.
struct Columns {
  std::vector<int> at;
  int pixels = 0;
};
Columns columnsIn(const QImage& image, const QRect& region)
{
  Columns c;
  int row = region.top(), fewest = region.width() + 1;
  for (int y = region.top(); y <= region.bottom(); ++y) {
    int n = 0;
    for (int x = region.left(); x <= region.right(); ++x)
      n += painted(image, x, y);
    c.pixels += n;
    if (n < fewest) {
      fewest = n;
      row = y;
    }
  }
  for (int x = region.left(); x <= region.right(); ++x)
    if (painted(image, x, row) && (x == region.left() || !painted(image, x - 1, row)))
      c.at.push_back(x);
  return c;
}

// A drawing of 400 by 300 pixels at 2 pixels a unit about (50, 50), its
// limits from (0, 0) to (100, 100), a red line across at y 50.
struct GridDrawing {
  GridDrawing() : db(NewDrawing())
  {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(OdGePoint3d(-100, 50, 0));
    l->setEndPoint(OdGePoint3d(200, 50, 0));
    l->setDatabaseDefaults(db);
    l->setColorIndex(1);
    Append(db.get(), l.get());
    db->setLIMMIN(OdGePoint2d(0, 0));
    db->setLIMMAX(OdGePoint2d(100, 100));
    device.SetDatabase(db.get());
    device.SetSize(QSize(400, 300));
    show(150);
  }
  // The view about (50, 50), written to the drawing as a zoom writes it.
  void show(double height) { ASSERT_TRUE(device.SetZoomField(OdGePoint2d(50, 50), 0, height)); }
  // The pixel column of a drawing x.
  int column(double x) const { return int(200 + (x - 50) * 2); }
  OdDbDatabasePtr db;
  CJxDisplayDeviceImpl device;
};

struct SpacingCase {
  const char* what;
  int display;             // GRIDDISPLAY
  double gridUnit;         // GRIDUNIT, both ways
  double snapUnit;         // SNAPUNIT, both ways
  double height;           // of drawing the view shows (300 pixels)
  int gap;                 // pixels between the lines drawn; 0 none
  bool beyond;             // lines beyond the limits
};

class GridSpacing : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(GridSpacing, LinesLieAtTheirSpacingWhereTheLimitsLetThem)
{
  const SpacingCase& c = GetParam();
  GridDrawing s;
  s.show(c.height);
  setShort(s.db.get(), L"GRIDDISPLAY", c.display);
  setPoint(s.db.get(), L"SNAPUNIT", c.snapUnit, c.snapUnit);
  setPoint(s.db.get(), L"GRIDUNIT", c.gridUnit, c.gridUnit);
  const QImage before = paintAll(s.device);
  EXPECT_EQ(columnsIn(before, QRect(210, 20, 100, 80)).pixels, 0) << "a grid before GRIDMODE";
  setShort(s.db.get(), L"GRIDMODE", 1);
  const QImage image = paintAll(s.device);
  // Within the limits, above the red line: drawing x 0 to 100, y 55 to 95.
  const double scale = 300 / c.height;
  const int left = int(200 - 50 * scale) + 2, right = int(200 + 50 * scale) - 2;
  const int top = int(150 - 45 * scale) + 1, bottom = int(150 - 5 * scale) - 1;
  const Columns inside = columnsIn(image, QRect(left, top, right - left, bottom - top));
  if (c.gap == 0) {
    EXPECT_EQ(inside.pixels, 0) << "a grid too dense to show was drawn";
  } else {
    ASSERT_GE(inside.at.size(), 2u) << "no grid inside the limits";
    for (size_t i = 1; i < inside.at.size(); ++i)
      EXPECT_NEAR(inside.at[i] - inside.at[i - 1], c.gap, 1) << "at column " << inside.at[i];
  }
  // Left of the limits.
  const int limit = int(200 - 50 * scale);
  if (limit > 12) {
    const Columns outside = columnsIn(image, QRect(2, top, limit - 8, bottom - top));
    EXPECT_EQ(outside.pixels > 0, c.beyond && c.gap > 0) << "beyond the limits";
  }
  // The red line stays over the grid.
  EXPECT_TRUE(ColorNear(image, QPointF(200.5, 150.5), kRed, 1)) << "the drawing over the grid";
}

INSTANTIATE_TEST_SUITE_P(
  Settings, GridSpacing,
  ::testing::Values(SpacingCase{"ten units, inside the limits", 1, 10, 0.5, 150, 20, false},
                    SpacingCase{"ten units, beyond the limits too", 3, 10, 0.5, 150, 20, true},
                    SpacingCase{"the default: beyond the limits, not thinned", 2, 10, 0.5, 150, 20, true},
                    SpacingCase{"SNAPUNIT where GRIDUNIT is 0", 1, 0, 5, 150, 10, false},
                    SpacingCase{"too dense, not adaptive: none", 0, 0.1, 0.5, 150, 0, false},
                    SpacingCase{"too dense beyond the limits, not adaptive: none", 2, 0.1, 0.5, 150, 0, false},
                    SpacingCase{"too dense, adaptive: every 125th line", 1, 0.1, 0.5, 150, 25, false},
                    SpacingCase{"thinned once zoomed out", 1, 1, 0.5, 600, 12, false}),
  [](const ::testing::TestParamInfo<SpacingCase>& info) { return "Case" + std::to_string(info.index); });

// GRIDMODE on and off draws the grid and takes it away over the picture
// the device keeps: nothing of the drawing is drawn again.
TEST(Grid, SwitchingItDrawsNothingOfTheDrawingAgain)
{
  GridDrawing s;
  setPoint(s.db.get(), L"GRIDUNIT", 10, 10);
  const QImage plain = paintAll(s.device);
  const int regenerations = s.device.GetRegenerationCount();
  for (int on : {1, 0, 1}) {
    setShort(s.db.get(), L"GRIDMODE", on);
    EXPECT_TRUE(s.device.GetInvalidRegion().isEmpty()) << "the drawing is to be drawn again for GRIDMODE " << on;
    const QImage image = paintAll(s.device);
    EXPECT_EQ(columnsIn(image, QRect(210, 70, 100, 60)).pixels > 0, on == 1) << "GRIDMODE " << on;
  }
  EXPECT_EQ(s.device.GetRegenerationCount(), regenerations);
  setShort(s.db.get(), L"GRIDMODE", 0);
  EXPECT_EQ(paintAll(s.device), plain);
}

// Worked in through a viewport of the sheet, the model's grid shows inside
// that viewport only, at the viewport's scale.
TEST(Grid, ThroughAViewportTheModelsGridIsCutToIt)
{
  OdDbDatabasePtr db = NewDrawing();
  db->setSysVar(L"CTAB", OdResBuf::newRb(5005, OdString(L"Layout1")));
  // The viewport from (60, 60) to (140, 140) of the paper shows the model
  // from 10 to 90 about (50, 50), 1:1.
  OdDbViewportPtr vp = OdDbViewport::createObject();
  vp->setCenterPoint(OdGePoint3d(100, 100, 0));
  vp->setWidth(80);
  vp->setHeight(80);
  vp->setViewCenter(OdGePoint2d(50, 50));
  vp->setViewHeight(80);
  vp->setDatabaseDefaults(db);
  OdDbBlockTableRecordPtr paper =
    OdDbBlockTableRecord::cast(db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite).get());
  const OdDbObjectId id = paper->appendOdDbEntity(vp.get());
  paper.release();
  vp.release();
  db->setLIMMIN(OdGePoint2d(-1000, -1000));
  db->setLIMMAX(OdGePoint2d(1000, 1000));
  setPoint(db.get(), L"GRIDUNIT", 5, 5);
  setShort(db.get(), L"GRIDMODE", 1);
  CJxDisplayDeviceImpl device;
  device.SetDatabase(db.get(), db->getPaperSpaceId());
  device.SetSize(QSize(400, 400));
  // Shown once (zoomed to the sheet's extents), the viewport has its
  // number; then the paper from (50, 0) to (250, 200) at 2 pixels a unit.
  paintAll(device);
  device.View().SetCenterAndHeight(OdGePoint2d(150, 100), 200);
  const int number = int(OdDbViewport::cast(id.openObject().get())->number());
  db->setSysVar(L"CVPORT", OdResBuf::newRb(5003, number));
  const QImage image = paintAll(device);
  // Inside the viewport (paper 60 to 140: pixels 20 to 180): every 5 model
  // units, 10 pixels.
  const Columns inside = columnsIn(image, QRect(40, 140, 120, 40));
  ASSERT_GE(inside.at.size(), 5u) << "no grid in the viewport";
  for (size_t i = 1; i < inside.at.size(); ++i)
    EXPECT_NEAR(inside.at[i] - inside.at[i - 1], 10, 1);
  // Beside it on the paper: nothing.
  EXPECT_EQ(columnsIn(image, QRect(230, 140, 100, 40)).pixels, 0) << "grid outside the viewport";
}

} // namespace
