// The small objects the hub makes or sets up while the kit runs: geometry
// clippers over a boundary, inside and inverted, with their refusals; the
// layout control's print configurations and layout settings; embedded
// objects' data for the clipboard.
#include "CJxSystemServicesImpl.h"
#include <CJxGeometryClipper.h>
#include <CJxLayoutControl.h>
#include <CJxPlotSettingsBase.h>
#include <QMimeData>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

CJxSystemServicesImpl& hub() { return *static_cast<CJxSystemServicesImpl*>(GetJxSystemServices()); }

typedef CJxGeometryClipper::Points Points;

Points square(double x0, double y0, double x1, double y1)
{
  return {OdGePoint2d(x0, y0), OdGePoint2d(x1, y0), OdGePoint2d(x1, y1), OdGePoint2d(x0, y1)};
}

double areaOf(const Points& ring)
{
  double twice = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const OdGePoint2d& a = ring[i];
    const OdGePoint2d& b = ring[(i + 1) % ring.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) / 2;
}

double areaOf(const std::vector<CJxGeometryClipper::Area>& areas)
{
  double total = 0;
  for (const CJxGeometryClipper::Area& area : areas) {
    total += areaOf(area.outline);
    for (const Points& hole : area.holes)
      total -= areaOf(hole);
  }
  return total;
}

// The pieces as (first x, last x) pairs along a horizontal line, sorted.
std::vector<std::pair<double, double>> spans(std::vector<Points> pieces)
{
  std::vector<std::pair<double, double>> out;
  for (const Points& piece : pieces) {
    double a = piece.front().x, b = piece.back().x;
    out.emplace_back(std::min(a, b), std::max(a, b));
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(GeometryClipper, KeepsWhatLiesInsideTheBoundaryOrOutsideWhenInverted)
{
  CJxGeometryClipperPtr clipper = hub().CreateGeometryClipper();
  ASSERT_FALSE(clipper.isNull());
  EXPECT_NE(hub().CreateGeometryClipper().get(), clipper.get());
  const Points across = {OdGePoint2d(-5, 5), OdGePoint2d(15, 5)};
  // Without a boundary everything is kept.
  EXPECT_EQ(clipper->ClipPolyline(across).size(), 1u);
  EXPECT_DOUBLE_EQ(areaOf(clipper->ClipPolygon(square(5, 5, 15, 15))), 100);

  // The boundary's turn does not matter.
  Points boundary = square(0, 0, 10, 10);
  std::reverse(boundary.begin(), boundary.end());
  ASSERT_TRUE(clipper->SetBoundary(boundary, false));
  EXPECT_TRUE(clipper->HasBoundary());
  EXPECT_EQ(spans(clipper->ClipPolyline(across)), (std::vector<std::pair<double, double>>{{0, 10}}));
  EXPECT_TRUE(clipper->ClipPolyline({OdGePoint2d(20, 20), OdGePoint2d(30, 20)}).empty());
  EXPECT_DOUBLE_EQ(areaOf(clipper->ClipPolygon(square(5, 5, 15, 15))), 25);
  EXPECT_TRUE(clipper->ClipPolygon(square(20, 20, 30, 30)).empty());

  ASSERT_TRUE(clipper->SetBoundary(square(0, 0, 10, 10), true));
  EXPECT_TRUE(clipper->IsInverted());
  EXPECT_EQ(spans(clipper->ClipPolyline(across)), (std::vector<std::pair<double, double>>{{-5, 0}, {10, 15}}));
  EXPECT_DOUBLE_EQ(areaOf(clipper->ClipPolygon(square(5, 5, 15, 15))), 75);
  // A polygon around the boundary keeps it as a hole.
  const std::vector<CJxGeometryClipper::Area> ring = clipper->ClipPolygon(square(-5, -5, 15, 15));
  ASSERT_EQ(ring.size(), 1u);
  ASSERT_EQ(ring[0].holes.size(), 1u);
  EXPECT_DOUBLE_EQ(areaOf(ring[0].holes[0]), 100);
  EXPECT_DOUBLE_EQ(areaOf(ring), 300);
}

TEST(GeometryClipper, RefusesOutlinesThatAreNoArea)
{
  CJxGeometryClipperPtr clipper = hub().CreateGeometryClipper();
  ASSERT_FALSE(clipper.isNull());
  ASSERT_TRUE(clipper->SetBoundary(square(0, 0, 10, 10), false));
  const Points bowTie = {OdGePoint2d(0, 0), OdGePoint2d(10, 10), OdGePoint2d(10, 0), OdGePoint2d(0, 10)};
  for (const Points& outline : {bowTie, Points{OdGePoint2d(0, 0), OdGePoint2d(5, 5)}, Points()}) {
    EXPECT_FALSE(clipper->SetBoundary(outline, false));
    EXPECT_FALSE(clipper->HasBoundary());
  }
  // The refused boundary leaves none: the polyline is kept whole.
  EXPECT_EQ(clipper->ClipPolyline({OdGePoint2d(-5, 5), OdGePoint2d(15, 5)}).size(), 1u);
  EXPECT_TRUE(clipper->ClipPolygon(bowTie).empty());
}

// The hub tells the layout control at its construction: this plot library
// keeps page setups with each drawing, so print configurations are no
// feature, and the layout settings of a sheet are its page setup's name.
TEST(LayoutControl, KnowsThePlotLibrarysPrintConfigurationsAndLayoutSettings)
{
  EXPECT_EQ(CJxLayoutControl::IsFeaturePrintConfigurations(), CJxPlotSettingsBase::defaultStorageType() == 4);
  CJxPlotSettingsBase_sheet2plotsettings().insert(QStringLiteral("Sheet1"), QStringLiteral("A4 portrait"));
  EXPECT_EQ(CJxLayoutControl::LayoutSettingsOf(QStringLiteral("Sheet1")), QStringLiteral("A4 portrait"));
  EXPECT_TRUE(CJxLayoutControl::LayoutSettingsOf(QStringLiteral("Sheet2")).isEmpty());
  CJxPlotSettingsBase_sheet2plotsettings().remove(QStringLiteral("Sheet1"));
}

TEST(OleClipboard, AddsNothingAndLeavesTheDataAlone)
{
  QMimeData data;
  data.setText(QStringLiteral("kept"));
  EXPECT_FALSE(hub().AddOleDataToClipboard(&data, nullptr, 0, 0));
  EXPECT_EQ(data.formats(), QStringList{QStringLiteral("text/plain")});
}

} // namespace
