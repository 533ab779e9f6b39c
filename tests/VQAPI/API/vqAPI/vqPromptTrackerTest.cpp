// The API tracker as the prompts use it: the cursor point handed to its
// listener on every update, and its temporary entities drawn with it (a
// line as one segment, other curves flattened), in their order and each
// once.
#include "VqApiQtApplication.h"
#include "VqMathStubs.h"
#include "vqCircle_o.h"
#include "vqLine_o.h"
#include "vqPromptTracker.h"
#include "vqTracker_o.h"
#include <CJxInputPointManager.h>
#include <OdDbCircle.h>
#include <OdDbLine.h>
#include <OdKit.h>
#include <vqMathPoint.h>
#include <vqTrackerEvents.h>
#include <cmath>

namespace {

// Runs a vqPromptTracker on top of a vqTracker_o and watches what comes out on either side. Cursor
// supplies a settable point, and each Update of the adapter should carry it through the tracker to
// the registered Listener. DrawTracker goes the other way and fills a vector with point pairs
// taken from the tracker's temporary entities. The fixture starts the kit once for the suite and
// ends it afterwards, so kit objects may exist only inside the tests.
class KitTrackers : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  static void TearDownTestSuite() { odUninitialize(); }
};

class Cursor : public CJxInputPointManager
{
public:
  CJxExpressionParser* GetParameterParser() const override { return nullptr; }
  void UpdateTrackers(QEvent*) override {}
  OdGePoint3d GetFinalCursorPoint() const override { return point; }
  bool IsPickInView(const QPoint&) const override { return false; }
  OdGePoint3d point;
};

class Listener : public vqTrackerEvents
{
public:
  // The coordinates are copied out during the call, so the test never holds on to the point
  // object. The counter is kept even for a null point, which tells a missing call from a repeated
  // position.
  int UpdateNotify(vqMathPoint* point) override
  {
    ++updates;
    if (point)
      point->GetPosition(&x, &y, &z);
    return 1;
  }
  int updates = 0;
  double x = 0, y = 0, z = 0;
};

TEST_F(KitTrackers, EveryUpdateTellsTheListenerTheCursorPoint)
{
  vqTracker_o tracker(nullptr);
  vqPromptTracker adapter(&tracker);
  Cursor cursor;
  cursor.point = OdGePoint3d(1, 2, 3);
  adapter.Update(&cursor); // nobody listens yet
  Listener listener;
  ASSERT_TRUE(tracker.RegisterEvents(&listener));
  adapter.Update(&cursor);
  cursor.point = OdGePoint3d(4, 5, 6);
  adapter.Update(&cursor);
  // Three updates came before this line, but the first had no listener, so two count. The second
  // one replaced 1, 2, 3 with 4, 5, 6.
  EXPECT_EQ(listener.updates, 2);
  EXPECT_EQ(listener.x, 4);
  EXPECT_EQ(listener.y, 5);
  EXPECT_EQ(listener.z, 6);
  EXPECT_FALSE(tracker.UnRegisterEvents(&listener)) << "emptied, answering false";
  adapter.Update(&cursor);
  EXPECT_EQ(listener.updates, 2);
}

TEST_F(KitTrackers, TemporaryEntitiesAreDrawnInTheirOrder)
{
  OdDbLinePtr kitLine = OdDbLine::createObject();
  kitLine->setStartPoint(OdGePoint3d(0, 0, 0));
  kitLine->setEndPoint(OdGePoint3d(3, 4, 0));
  vqLine_o line(nullptr, kitLine);
  OdDbCirclePtr kitCircle = OdDbCircle::createObject();
  kitCircle->setCenter(OdGePoint3d(5, 0, 0));
  kitCircle->setRadius(2);
  vqCircle_o circle(nullptr, kitCircle);

  vqTracker_o tracker(nullptr);
  EXPECT_TRUE(tracker.AddTemporaryEntity(&line));
  EXPECT_FALSE(tracker.AddTemporaryEntity(&line)) << "each once";
  EXPECT_TRUE(tracker.AddTemporaryEntity(&circle));
  EXPECT_FALSE(tracker.AddTemporaryEntity(nullptr));
  vqPromptTracker adapter(&tracker);
  std::vector<OdGePoint3d> segments;
  adapter.DrawTracker(segments);
  // The line gives one pair and the circle 64 chords of two points each, 2 + 128 = 130. This must
  // be fatal because the indexes below depend on it.
  ASSERT_EQ(segments.size(), 2u + 2u * 64u);
  EXPECT_NEAR(segments[0].distanceTo(OdGePoint3d(0, 0, 0)), 0, 1e-9);
  EXPECT_NEAR(segments[1].distanceTo(OdGePoint3d(3, 4, 0)), 0, 1e-9);
  // From index 2 on the points are the circle's chord ends, each at the radius 2 from the centre.
  for (size_t i = 2; i < segments.size(); ++i)
    EXPECT_NEAR(segments[i].distanceTo(OdGePoint3d(5, 0, 0)), 2, 1e-9) << i;
  EXPECT_NEAR(segments[2].distanceTo(segments.back()), 0, 1e-9) << "the circle closes";

  EXPECT_TRUE(tracker.RemoveTemporaryEntity(&line));
  EXPECT_FALSE(tracker.RemoveTemporaryEntity(&line));
  // Emptied first, so that the count below is that of the second drawing alone: 128 points, the
  // circle without the line.
  segments.clear();
  adapter.DrawTracker(segments);
  EXPECT_EQ(segments.size(), 2u * 64u);
}

} // namespace
