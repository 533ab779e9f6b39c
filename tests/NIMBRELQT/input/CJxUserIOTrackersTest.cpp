// The trackers of the input layer: the image-size tracker's limits on a
// view turned or not, and the extended-intersection tracker's two stages
// driven directly.
#include "InputTestSupport.h"
#include "CJxCursorTrackerKeeper.h"
#include "CJxUserIOExtendedIntersectionTracker.h"
#include "CJxUserImageTracker.h"
#include <CJxView.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbLine.h>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// A tracker of someone else's in the list.
class CJxFrameTrackerStandIn : public CJxTracker {
public:
  CJxString GetName() const override { return CJxString(L"Other"); }
};

// A plan view of a given pixel size, turned about the z axis by a twist.
class TwistedView : public CJxView {
public:
  // The pixel is the size of one screen pixel in drawing units: at 0.25 the window of 800 by 600
  // pixels covers 200 by 150 units.
  TwistedView(double pixel, double twist) : m_pixel(pixel), m_twist(twist) {}
  OdGePoint3d position() const override { return OdGePoint3d(0, 0, 1); }
  OdGePoint3d target() const override { return OdGePoint3d(0, 0, 0); }
  OdGeVector3d upVector() const override { return OdGeVector3d(0, 1, 0); }
  double fieldWidth() const override { return 800 * m_pixel; }
  double fieldHeight() const override { return 600 * m_pixel; }
  bool isPerspective() const override { return false; }
  void setView(const OdGePoint3d&, const OdGePoint3d&, const OdGeVector3d&, double, double, Projection) override {}
  OdGeMatrix3d worldToEyeTransform() const override
  {
    // The twist shows only in this matrix. The up vector and the two pixel conversions ignore it,
    // so code under test has to read the turn from here.
    return OdGeMatrix3d::rotation(m_twist, OdGeVector3d(0, 0, 1), OdGePoint3d(0, 0, 0));
  }
  bool viewExtents(OdGeExtents3d&) const override { return false; }
  int GetWidth() const override { return 800; }
  int GetHeight() const override { return 600; }
  double GetPixelSize() const override { return m_pixel; }
  // Pixel rows grow downwards and drawing y grows upwards, hence the sign. At 0.25 the pixel (4,
  // 8) is the point (1, -2, 0), and WorldToPixel is the exact reverse.
  OdGePoint3d PixelToWorld(const QPointF& p) const override { return OdGePoint3d(p.x() * m_pixel, -p.y() * m_pixel, 0); }
  QPointF WorldToPixel(const OdGePoint3d& p) const override { return QPointF(p.x / m_pixel, -p.y / m_pixel); }
  bool IsPixelInView(const QPoint&) const override { return true; }
  bool IsPaperSpace() const override { return false; }
  void ZoomExtents() override {}
  void ZoomAtPixel(const QPointF&, double) override {}
  void PanPixels(const QPointF&) override {}

private:
  double m_pixel, m_twist;
};

// One selection rectangle and the image size expected of it; -1 for both sides means that the
// rectangle is refused.
struct ImageCase {
  const char* name;
  OdGePoint3d first, second;  // in pixels of an untwisted view
  double twist;
  int width, height;
};

// GoogleTest finds this by the argument's type and prints the row's name in place of the raw bytes
// of the struct.
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

class ImageSize : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageSize, MeasuresSquareRectanglesWithinTheLimits)
{
  const ImageCase& c = GetParam();
  const double pixel = 0.25;
  TwistedView view(pixel, c.twist);
  CJxUserImageTracker tracker(nullptr);
  // The table counts in pixels and the tracker takes drawing units, so 3000 pixels become 750
  // units before the tracker converts them back with the view's pixel size.
  tracker.SetCorners(OdGePoint3d(c.first.x * pixel, c.first.y * pixel, 0),
                     OdGePoint3d(c.second.x * pixel, c.second.y * pixel, 0));
  tracker.CalculateImageSize(&view);
  EXPECT_EQ(tracker.GetWidth(), c.width);
  EXPECT_EQ(tracker.GetHeight(), c.height);
}

// A side below 10 pixels refuses the whole rectangle, and 10 by 10 is taken. A width of 3000 is
// cut to 2048 while the height stays 400, so the sides are limited singly and the proportion is
// not kept. The order of the corners does not matter. Even a quarter turn is refused, although its
// sides are again parallel to the screen.
INSTANTIATE_TEST_SUITE_P(Cases, ImageSize, ::testing::Values(
  ImageCase{"TooNarrow", {0, 0, 0}, {5, 100, 0}, 0, -1, -1},
  ImageCase{"TooLow", {0, 0, 0}, {100, 9, 0}, 0, -1, -1},
  ImageCase{"SmallestTaken", {0, 0, 0}, {10, 10, 0}, 0, 10, 10},
  ImageCase{"WideCutTo2048", {0, 0, 0}, {3000, 400, 0}, 0, 2048, 400},
  ImageCase{"CornersTheOtherWayRound", {300, 200, 0}, {0, 0, 0}, 0, 300, 200},
  ImageCase{"TurnedViewIsAskew", {0, 0, 0}, {300, 200, 0}, 0.3, -1, -1},
  ImageCase{"QuarterTurnIsAskewToo", {0, 0, 0}, {300, 200, 0}, std::acos(-1.0) / 2, -1, -1}),
  [](const ::testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

class ExtendedIntersection : public ::testing::Test, public PromptFixture {
protected:
  // Adds a line to model space and returns its id, which the tests compare with the end of the
  // path the tracker found.
  OdDbObjectId line(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(a);
    l->setEndPoint(b);
    l->setDatabaseDefaults(db());
    OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject(OdDb::kForWrite).get());
    return space->appendOdDbEntity(l.get());
  }
};

TEST_F(ExtendedIntersection, TwoStagesGiveTheCrossingOfTheExtensions)
{
  // The two lines do not touch: one runs along y = 0 up to x = 10, the other along x = 100 from y
  // = 50 to 60. Only their extensions meet, at (100, 0). The pair at y = 300 and 305 is close
  // enough for one point to catch both.
  const OdDbObjectId a = line({0, 0, 0}, {10, 0, 0});
  const OdDbObjectId b = line({100, 50, 0}, {100, 60, 0});
  line({0, 300, 0}, {10, 300, 0});
  line({0, 305, 0}, {10, 305, 0});
  io().BeginInput();
  CJxUserIOExtendedIntersectionTracker tracker(nullptr, CJxOsnapPoint::kIntersection);
  // Two curves under the point give no object.
  io().SetPrimaryPoint(OdGePoint3d(5, 302, 0), false);
  tracker.UpdateInternal(&io(), nullptr);
  EXPECT_TRUE(tracker.GetFirstObject().isEmpty());
  // One unit above the first line and far from the others, so exactly one curve is found. A single
  // curve gives no crossing yet.
  io().SetPrimaryPoint(OdGePoint3d(5, 1, 0), false);
  tracker.UpdateInternal(&io(), nullptr);
  ASSERT_FALSE(tracker.GetFirstObject().isEmpty());
  EXPECT_EQ(tracker.GetFirstObject().objectIds().back(), a);
  EXPECT_FALSE(tracker.IsIntersectionFound());
  // The stage is switched only after the first object is held; the next update then looks for the
  // second curve and crosses it with the first.
  tracker.SetSecondStage(true);
  io().SetPrimaryPoint(OdGePoint3d(101, 55, 0), false);
  tracker.UpdateInternal(&io(), nullptr);
  ASSERT_TRUE(tracker.IsIntersectionFound());
  // The point lies on neither segment, which proves that both lines were extended.
  EXPECT_TRUE(tracker.GetIntersectionPoint().isEqualTo(OdGePoint3d(100, 0, 0)));
  // The manager's snap point is the crossing, found on both curves.
  const CJxOsnapPoint* snap = io().GetOsnapPoint(false);
  ASSERT_NE(snap, nullptr);
  EXPECT_EQ(snap->GetMode(), CJxOsnapPoint::kIntersection);
  EXPECT_EQ(snap->GetSecondPath().objectIds().back(), b);
  io().EndInput();
}

TEST_F(ExtendedIntersection, OtherModesDoNothing)
{
  line({0, 0, 0}, {10, 0, 0});
  io().BeginInput();
  // The same point over the same line gives an object under kIntersection, so the empty result
  // below is due to the mode alone.
  CJxUserIOExtendedIntersectionTracker tracker(nullptr, CJxOsnapPoint::kEnd);
  io().SetPrimaryPoint(OdGePoint3d(5, 1, 0), false);
  tracker.UpdateInternal(&io(), nullptr);
  EXPECT_TRUE(tracker.GetFirstObject().isEmpty());
  EXPECT_FALSE(tracker.IsIntersectionFound());
  io().EndInput();
}

// The keeper puts the cursors asked for into the prompt's list and takes
// them out when it goes; without a view they draw nothing.
TEST(CursorTrackerKeeper, AddsTheCursorsAskedForAndTakesThemOut)
{
  struct {
    bool pickbox, bigCross;
    size_t added;
  } const cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 2}};
  for (const auto& c : cases) {
    std::vector<CJxTracker*> trackers;
    CJxFrameTrackerStandIn other;
    trackers.push_back(&other);
    {
      // The keeper works on the caller's list through a pointer, and the inner block makes its
      // destructor run before the list is checked again.
      CJxCursorTrackerKeeper keeper(c.pickbox, c.bigCross, &trackers);
      EXPECT_EQ(keeper.IsAdded(), c.added > 0);
      // The size is asserted, as the lines below index into the list. The pickbox goes in before
      // the big cross: with both, they stand at 1 and 2 behind the foreign tracker.
      ASSERT_EQ(trackers.size(), 1 + c.added);
      if (c.pickbox) {
        EXPECT_EQ(trackers[1]->GetName(), CJxString(L"CJxPickboxCursor"));
      }
      if (c.bigCross) {
        EXPECT_EQ(trackers.back()->GetName(), CJxString(L"CJxBigCrossCursor"));
      }
      std::vector<OdGePoint3d> segments;
      for (CJxTracker* t : trackers)
        t->DrawTracker(segments);
      EXPECT_TRUE(segments.empty());
    }
    ASSERT_EQ(trackers.size(), 1u);
    // Only the keeper's own cursors are removed; a tracker that was there before keeps its place.
    EXPECT_EQ(trackers[0], &other);
  }
}

} // namespace
