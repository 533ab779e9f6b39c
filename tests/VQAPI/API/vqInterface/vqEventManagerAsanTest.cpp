// A sink that closes the object whose event it is told, under
// AddressSanitizer: the delivery ends without touching the freed event
// manager, and no later sink is told.
#include "vqInterfaceTestSupport.h"

#include <vqTracker_i.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Deletes a tracker from inside a sink's own callback, first at each of three sink positions and
// then from a nested delivery, and compares the order in which sinks were told. The sinks report
// through the action of the shared vqTestLog, whose lambda names the caller and deletes the
// tracker at the chosen one. A separate test checks that a tracker's interface object is a
// vqTracker_i.
TEST(EventManagerAsan, TheTrackersInterfaceObjectIsTheSanitizedOne)
{
  vqObject root;
  vqObject* tracker = vqMakeTestImplementation(vqTrackerType);
  tracker->setVqParent(&root);
  vqObject* face = vqGetVqObjectI(vqTrackerType, tracker);
  EXPECT_NE(dynamic_cast<vqTracker_i*>(face), nullptr);
}

TEST(EventManagerAsan, ASinkThatDestroysTheObjectEndsTheDelivery)
{
  for (int destroyer = 0; destroyer < 3; ++destroyer) {
    SCOPED_TRACE("sink " + std::to_string(destroyer) + " destroys the tracker");
    vqObject root;
    vqTestLog::get().reset(&root);
    vqObject* tracker = nullptr;
    vqTracker* face = vqTestFaceOf<vqTracker>(&root, &tracker);
    auto* manager = static_cast<vqTrackerEvents*>(vqTestListenerOf(tracker));
    ASSERT_NE(manager, nullptr);
    vqTrackerEvents_t sinks[3];
    for (auto& s : sinks)
      ASSERT_EQ(face->RegisterEvents(&s), 1);
    vqObject* point = vqMakeTestImplementation(vqMathPointType);
    // Parented to root and not to the tracker, so it outlives the deletion and can be counted
    // afterwards.
    point->setVqParent(&root);
    std::string told;
    vqTestLog::get().action = [&](vqTestCall const& call) {
      // The distance from the start of the array is the sink's index, which holds only because
      // each registered sink is an element of sinks.
      const int at = static_cast<int>(static_cast<const vqTrackerEvents_t*>(call.self) - sinks);
      told += static_cast<char>('0' + at);
      if (at == destroyer)
        delete tracker;
    };
    EXPECT_EQ(manager->UpdateNotify(static_cast<vqMathPoint*>(point)), 1);
    // With destroyer 1 this expects "01": the deleting sink is recorded, the one after it is not.
    EXPECT_EQ(told, std::string("012").substr(0, destroyer + 1));
    EXPECT_EQ(root.getVqChildren()->getSize(), 1u) << "only the point is left";
    vqTestLog::get().reset(nullptr);
  }
}

TEST(EventManagerAsan, ASinkThatDestroysTheObjectInANestedDeliveryEndsBoth)
{
  vqObject root;
  vqTestLog::get().reset(&root);
  vqObject* tracker = nullptr;
  vqTracker* face = vqTestFaceOf<vqTracker>(&root, &tracker);
  auto* manager = static_cast<vqTrackerEvents*>(vqTestListenerOf(tracker));
  vqTrackerEvents_t sinks[2];
  for (auto& s : sinks)
    face->RegisterEvents(&s);
  std::string told;
  int depth = 0;
  vqTestLog::get().action = [&](vqTestCall const& call) {
    const int at = static_cast<int>(static_cast<const vqTrackerEvents_t*>(call.self) - sinks);
    told += static_cast<char>('0' + at);
    // Without the depth check the inner delivery's sink 0 would raise another delivery, and so on
    // without end.
    if (at == 0 && depth == 0) {
      ++depth;
      manager->UpdateNotify(nullptr);
    } else if (at == 1) {
      // First reached in the inner delivery, while the outer one is still inside its call to sink
      // 0.
      delete tracker;
    }
  };
  EXPECT_EQ(manager->UpdateNotify(nullptr), 1);
  // Outer: 0, then the inner delivery 0, 1 (which destroys); the outer one
  // ends with it.
  EXPECT_EQ(told, "001");
  vqTestLog::get().reset(nullptr);
}

} // namespace
