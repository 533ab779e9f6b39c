// Hooks that pull the ground from under their own delivery, under
// AddressSanitizer: the command's and the tracker's client layer (with their
// interface objects and event managers) are compiled here with the
// sanitizer, and their registrations replace the library's when the test
// starts. A hook deletes its wrapper family, closes the raising object or
// closes the object an event argument stands for; nothing freed is touched.
#include "vqInterfaceTestSupport.h"

#include <vqCommand_c.h>
#include <vqCommand_p.h>
#include <vqMathPoint_c.h>
#include <vqTracker_c.h>
#include <vqTracker_p.h>

#include <vqCommandEvents.h>
#include <vqTrackerEvents.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string g_told;
std::function<void(int)> g_during;
std::vector<vqMathPoint_c*> g_points;

void hook(void* data)
{
  const int n = *static_cast<int*>(data);
  g_told += std::to_string(n);
  if (g_during)
    g_during(n);
}

void pointHook(void* data, vqMathPoint_c* point)
{
  g_points.push_back(point);
  hook(data);
}

struct Scene
{
  Scene()
  {
    vqTestLog::get().reset(&root);
    g_told.clear();
    g_during = nullptr;
  }
  ~Scene()
  {
    g_during = nullptr;
    for (vqMathPoint_c* p : g_points)
      delete p;
    g_points.clear();
    vqTestLog::get().reset(nullptr);
  }
  template <class C>
  C* wrapper(vqObjectType_e type, vqObject** implementation)
  {
    *implementation = vqMakeTestImplementation(type);
    (*implementation)->setVqParent(&root);
    return static_cast<C*>(vqGetVqObjectC(type, vqGetVqObjectI(type, *implementation)));
  }

  vqObject root;
  int data[4] = {0, 1, 2, 3};
};

TEST(ClientEventAsan, TheCommandsAndTrackersClientLayerIsTheSanitizedOne)
{
  Scene s;
  vqObject* implementation = nullptr;
  vqCommand_c* command = s.wrapper<vqCommand_c>(vqCommandType, &implementation);
  EXPECT_NE(dynamic_cast<vqCommand_p*>(command->getPIMPL()), nullptr);
  delete command;
}

TEST(ClientEventAsan, AHookDeletingItsFamilyEndsThatFamilysDeliveryOnly)
{
  for (int deleter = 0; deleter < 3; ++deleter) {
    SCOPED_TRACE("hook " + std::to_string(deleter) + " deletes the family");
    Scene s;
    vqObject* implementation = nullptr;
    vqCommand_c* mine = s.wrapper<vqCommand_c>(vqCommandType, &implementation);
    vqCommand_c* other = static_cast<vqCommand_c*>(vqGetVqObjectC(vqCommandType, vqGetVqObjectIbyC(mine)));
    for (int i : {0, 1, 2})
      mine->RegisterEvent(vqCommand_ExecuteNotify_id, &s.data[i], reinterpret_cast<void*>(&hook));
    other->RegisterEvent(vqCommand_ExecuteNotify_id, &s.data[3], reinterpret_cast<void*>(&hook));
    g_during = [&](int n) {
      if (n == deleter) {
        delete mine;
        mine = nullptr;
      }
    };
    static_cast<vqCommandEvents*>(vqTestListenerOf(implementation))->ExecuteNotify();
    // Newest first: 2, 1, 0; the deleting hook is the family's last.
    EXPECT_EQ(g_told, std::string("210").substr(0, 3 - deleter) + "3");
    delete mine;
    delete other;
  }
}

TEST(ClientEventAsan, AHookDeletingItsFamilyInANestedDeliveryEndsBoth)
{
  Scene s;
  vqObject* implementation = nullptr;
  vqCommand_c* mine = s.wrapper<vqCommand_c>(vqCommandType, &implementation);
  auto* listener = static_cast<vqCommandEvents*>(vqTestListenerOf(implementation));
  for (int i : {0, 1})
    mine->RegisterEvent(vqCommand_ExecuteNotify_id, &s.data[i], reinterpret_cast<void*>(&hook));
  int depth = 0;
  g_during = [&](int n) {
    if (n == 1 && depth == 0) {
      ++depth;
      listener->ExecuteNotify();
    } else if (n == 0) {
      delete mine;
      mine = nullptr;
    }
  };
  listener->ExecuteNotify();
  // Outer 1, inner 1 then 0 (which deletes): the outer one ends with it.
  EXPECT_EQ(g_told, "110");
}

// A wrapper the library hands out shares one block with its private part
// (and the link's end): the wrapper, a copy of it and the object behind them
// go in every order, the survivors answering as they should, and nothing of
// the block is touched once it is freed.
TEST(ClientEventAsan, AFamilysMembersAndItsObjectGoInAnyOrder)
{
  // o: the wrapper handed out, c: a copy of it, x: the object closed
  for (const char* order : {"ocx", "oxc", "cox", "cxo", "xoc", "xco"}) {
    SCOPED_TRACE(order);
    Scene s;
    vqObject* implementation = nullptr;
    vqCommand_c* original = s.wrapper<vqCommand_c>(vqCommandType, &implementation);
    vqCommand_c* copy = new vqCommand_c(original);
    ASSERT_EQ(original->RegisterEvent(vqCommand_ExecuteNotify_id, &s.data[0], reinterpret_cast<void*>(&hook)), 1);
    bool closed = false;
    for (const char* step = order; *step; ++step) {
      if (*step == 'o') {
        delete original;
        original = nullptr;
      } else if (*step == 'c') {
        delete copy;
        copy = nullptr;
      } else {
        delete implementation;
        implementation = nullptr;
        closed = true;
      }
      for (vqCommand_c* w : {original, copy})
        if (w) {
          EXPECT_EQ(w->put_LastError(vqRunCommand_Canceled), closed ? 2 : kTestStatus) << "after " << *step;
        }
      if (!closed) {
        g_told.clear();
        static_cast<vqCommandEvents*>(vqTestListenerOf(implementation))->ExecuteNotify();
        // The hook lives as long as a wrapper of its family does.
        EXPECT_EQ(g_told, original || copy ? "0" : "") << "after " << *step;
      }
    }
  }
}

TEST(ClientEventAsan, AHookClosingTheCommandEndsTheDelivery)
{
  Scene s;
  vqObject* implementation = nullptr;
  vqCommand_c* mine = s.wrapper<vqCommand_c>(vqCommandType, &implementation);
  for (int i : {0, 1, 2})
    mine->RegisterEvent(vqCommand_ExecuteNotify_id, &s.data[i], reinterpret_cast<void*>(&hook));
  g_during = [&](int n) {
    if (n == 2)
      delete implementation;
  };
  static_cast<vqCommandEvents*>(vqTestListenerOf(implementation))->ExecuteNotify();
  EXPECT_EQ(g_told, "2");
  EXPECT_EQ(mine->UnRegisterEvent(vqCommand_ExecuteNotify_id, &s.data[0], reinterpret_cast<void*>(&hook)), 2);
  delete mine;
}

TEST(ClientEventAsan, AHookClosingTheEventsPointLeavesTheOthersAPointThatAnswersTwo)
{
  Scene s;
  vqObject* implementation = nullptr;
  vqTracker_c* tracker = s.wrapper<vqTracker_c>(vqTrackerType, &implementation);
  for (int i : {0, 1, 2})
    tracker->RegisterEvent(vqTracker_UpdateNotify_id, &s.data[i], reinterpret_cast<void*>(&pointHook));
  vqObject* point = vqMakeTestImplementation(vqMathPointType);
  point->setVqParent(&s.root);
  g_during = [&](int n) {
    if (n == 1)
      delete point;
  };
  static_cast<vqTrackerEvents*>(vqTestListenerOf(implementation))->UpdateNotify(static_cast<vqMathPoint*>(point));
  EXPECT_EQ(g_told, "210");
  ASSERT_EQ(g_points.size(), 3u);
  double x, y, z;
  for (vqMathPoint_c* p : g_points)
    EXPECT_EQ(p->GetPosition(&x, &y, &z), 2);
  delete tracker;
}

} // namespace
