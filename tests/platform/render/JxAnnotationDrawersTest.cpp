// Tolerance frames, leaders and tables drawn into an image offscreen:
// pixels where their lines and texts lie, none where they do not (inside
// a merged range of a table, beside a leader without its arrowhead).
#include "RenderTestKit.h"
#include <CJxDisplayDeviceImpl.h>
#include <OdDbFcf.h>
#include <OdDbLeader.h>
#include <OdDbTable.h>
#include <OdDbTableStyle.h>
#include <gtest/gtest.h>
#include <functional>

using namespace RenderTest;

namespace {

const QRgb kNone = 0x1, kRed = 0xFF0000;

struct Probe {
  double x, y;
  QRgb color;   // kAnyColor, a colour, or kNone for nothing painted
  int radius;
};

struct DrawCase {
  const char* name;
  std::function<void(OdDbDatabase*)> make;
  std::vector<Probe> probes;
};

// The drawing from (0,0) to (20,20) at 20 pixels a unit.
QImage render(OdDbDatabase* db, CJxDisplayDeviceImpl& device)
{
  device.SetDatabase(db);
  device.SetSize(QSize(400, 400));
  device.View().SetCenterAndHeight(OdGePoint2d(10, 10), 20);
  QImage image(400, 400, QImage::Format_RGB32);
  EXPECT_TRUE(device.Capture(image));
  return image;
}

// A table of two rows of 4 and two columns of 6 hanging from (2, 18): its
// first row merged as a title, the text "WW" in the last cell, 1.5 high.
void table(OdDbDatabase* db)
{
  const OdDbObjectId styleId = OdDbTableStyle::standardStyleOf(db, true);
  OdDbTableStylePtr style = OdDbTableStyle::cast(styleId.openObject(OdDb::kForWrite).get());
  ASSERT_FALSE(style.isNull());
  style->setTextHeight(1.5, OdDbTableStyle::kData);
  style.release();
  OdDbTablePtr t = OdDbTable::createObject();
  t->setDatabaseDefaults(db);
  t->setPosition(OdGePoint3d(2, 18, 0));
  t->setNumColumns(2);
  t->setNumRows(2);
  t->setColumnWidth(6);
  t->setRowHeight(4);
  t->setTableStyle(styleId);
  t->setCellStyle(1, -1, L"_DATA");
  t->setTextString(1, 1, L"WW");
  t->setColorIndex(1);
  Append(db, t.get());
}

void leader(OdDbDatabase* db, bool arrow)
{
  OdDbLeaderPtr l = OdDbLeader::createObject();
  l->setDatabaseDefaults(db);
  l->appendVertex(OdGePoint3d(2, 2, 0));
  l->appendVertex(OdGePoint3d(10, 10, 0));
  l->appendVertex(OdGePoint3d(16, 10, 0));
  if (!arrow)
    l->disableArrowHead();
  Append(db, l.get());
}

std::vector<DrawCase> drawCases()
{
  // The arrowhead of a metric drawing (DIMASZ 2.5) at (2, 2) along the
  // diagonal: a point 1.8 from its tip and 0.25 beside the line lies in it.
  const double along = 1.8 / 1.4142135623730951, beside = 0.25 / 1.4142135623730951;
  return {
    {"TableGridWithoutTheLinesInsideItsTitle", table,
     {{5, 18, kRed, 1},     // the top
      {5, 14, kRed, 1},     // under the title
      {14, 12, kRed, 1},    // the right side
      {8, 12, kRed, 1},     // between the data cells
      {8, 16, kNone, 4},    // none across the merged title
      {5, 12, kNone, 6},    // an empty cell
      {11, 12, kRed, 5},    // the text in the middle of its cell
      {16, 12, kNone, 10}}},
    {"LeaderPathAndArrowhead", [](OdDbDatabase* db) { leader(db, true); },
     {{6, 6, kAnyColor, 1}, {13, 10, kAnyColor, 1}, {2 + along - beside, 2 + along + beside, kAnyColor, 0},
      {13, 13, kNone, 4}}},
    {"LeaderWithoutItsArrowhead", [](OdDbDatabase* db) { leader(db, false); },
     {{6, 6, kAnyColor, 1}, {2 + along - beside, 2 + along + beside, kNone, 1}}},
    {"ToleranceBoxesAroundTheirTexts",
     [](OdDbDatabase* db) {
       // DIMTXT 2.5 of a metric drawing: rows 5 high, the first centred on
       // the location's line.
       OdDbFcfPtr f = OdDbFcf::createObject();
       f->setDatabaseDefaults(db);
       f->setText(L"{\\Fgdt;j}%%v0.05%%vA");
       f->setLocation(OdGePoint3d(2, 10, 0));
       Append(db, f.get());
     },
     {{2, 10, kAnyColor, 1}, {4, 12.5, kAnyColor, 1}, {4, 7.5, kAnyColor, 1}, {4, 15, kNone, 8},
      {2, 16, kNone, 8}}},
  };
}

class AnnotationDrawing : public ::testing::TestWithParam<DrawCase> {};

TEST_P(AnnotationDrawing, PixelsWhereTheyLie)
{
  OdDbDatabasePtr db = NewDrawing();
  GetParam().make(db.get());
  if (HasFatalFailure())
    return;
  CJxDisplayDeviceImpl device;
  const QImage image = render(db.get(), device);
  for (Probe const& p : GetParam().probes) {
    const QPointF at = device.View().WorldToPixel(OdGePoint3d(p.x, p.y, 0));
    if (p.color == kNone)
      EXPECT_FALSE(ColorNear(image, at, kAnyColor, p.radius)) << "something at (" << p.x << ", " << p.y << ")";
    else
      EXPECT_TRUE(ColorNear(image, at, p.color, p.radius)) << "nothing at (" << p.x << ", " << p.y << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnnotationDrawing, ::testing::ValuesIn(drawCases()),
                         [](::testing::TestParamInfo<DrawCase> const& info) { return info.param.name; });

} // namespace
