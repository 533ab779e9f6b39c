// Client-side events: registering and unregistering hooks, the order of
// calls, hooks that change the registrations or delete their own wrapper
// family while they are called, hooks that close the object an event is
// about, null hooks, and the command's single event.
#include "vqClientTestSupport.h"

#include <vqApplicationEvents.h>
#include <vqCommandEvents.h>
#include <vqDocumentEvents.h>
#include <vqTrackerEvents.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// What the hooks of a test did, in order.
std::string g_told;
// Gets the number behind the hook's user data, after that digit has gone into g_told. A test sets
// it to change registrations or delete objects in the middle of a delivery; while it is empty the
// hooks only record.
std::function<void(int)> g_during; // run inside hook n's call

// The user data has to point to an int that still lives when the event is raised; the fixture's
// data array provides it. The digit is written before g_during runs, so a hook that deletes
// objects has already left its mark.
void told(void* data)
{
  const int n = *static_cast<int*>(data);
  g_told += std::to_string(n);
  if (g_during)
    g_during(n);
}

void executeHook(void* data)
{
  told(data);
}

// Leaves its user data unread and writes a letter, so that it can be told from executeHook when
// both are registered with the same pointer. It does not run g_during.
void otherExecuteHook(void* data)
{
  g_told += "x";
  (void)data;
}

// The hook that receives a wrapper has to delete it. They are collected here so that a test can
// look at them after the delivery, and TearDown deletes what is left.
std::vector<vqDocument_c*> g_documents;

void fileNewHook(void* data, vqDocument_c* document)
{
  told(data);
  g_documents.push_back(document);
}

std::vector<vqMathPoint_c*> g_points;

void updateHook(void* data, vqMathPoint_c* point)
{
  // The wrapper is stored before g_during gets its turn, so the list already holds it when a test
  // deletes the point underneath.
  g_points.push_back(point);
  told(data);
}

class ClientEvents : public vqClientTest
{
protected:
  void SetUp() override
  {
    vqClientTest::SetUp();
    g_told.clear();
    g_during = nullptr;
  }
  void TearDown() override
  {
    // The lambda a test put here may refer to locals of its body, which have ended by now, so it
    // is dropped before anything is deleted.
    g_during = nullptr;
    for (vqDocument_c* d : g_documents)
      delete d;
    g_documents.clear();
    for (vqMathPoint_c* p : g_points)
      delete p;
    g_points.clear();
    vqClientTest::TearDown();
  }

  vqCommand_c* command(vqObject** implementation)
  {
    return wrap<vqCommand_c>(vqCommandType, implementation);
  }
  // Runs the command as the host does: its listener is told.
  static void execute(vqObject* implementation)
  {
    // The cast is unchecked: the implementation passed in has to be a command's, with its listener
    // still there.
    static_cast<vqCommandEvents*>(vqTestListenerOf(implementation))->ExecuteNotify();
  }

  // Each element holds its own index, so a digit in g_told names the registration that was called.
  // Changing a value would break the expected strings.
  int data[4] = {0, 1, 2, 3};
  // The registration takes an untyped pointer, so the compiler cannot check that the function's
  // signature fits the event; that has to be matched by hand.
  void* hook = reinterpret_cast<void*>(&executeHook);
};

// Each row gets a command of its own, plays its steps and raises the event once. What is left
// registered, and in which order it is called, is read from the string: data 0, 1 and 2 registered
// in turn give 210.
TEST_F(ClientEvents, RegistrationsTable)
{
  struct Step
  {
    bool add;
    // Kept as a plain int so that rows can also use values such as 0 and 2, for which the execute
    // event calls nothing.
    int id;
    int dataIndex;
    void* hook;
  };
  void* other = reinterpret_cast<void*>(&otherExecuteHook);
  struct
  {
    const char* name;
    std::vector<Step> steps;
    std::string told;
  } rows[] = {
    {"one hook", {{true, 1, 0, hook}}, "0"},
    {"newest first", {{true, 1, 0, hook}, {true, 1, 1, hook}, {true, 1, 2, hook}}, "210"},
    {"the same triple twice is one registration", {{true, 1, 0, hook}, {true, 1, 0, hook}}, "0"},
    {"the same hook with two user data is two", {{true, 1, 0, hook}, {true, 1, 1, hook}}, "10"},
    {"two hooks with one user data are two", {{true, 1, 0, hook}, {true, 1, 0, other}}, "x0"},
    {"unregistering removes the triple", {{true, 1, 0, hook}, {true, 1, 1, hook}, {false, 1, 0, hook}}, "1"},
    {"unregistering another user data removes nothing", {{true, 1, 0, hook}, {false, 1, 1, hook}}, "0"},
    {"an id no event uses is stored and never called", {{true, 2, 0, hook}, {true, 0, 1, hook}}, ""},
    {"unregistering under another id removes nothing", {{true, 1, 0, hook}, {false, 2, 0, hook}}, "0"},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    vqObject* implementation = nullptr;
    vqCommand_c* c = command(&implementation);
    for (const Step& s : r.steps) {
      const auto id = static_cast<vqCommandEvent_id_e>(s.id);
      // The answer is 1 for every step, also for a repeated registration and for an unregistration
      // that finds no match. It therefore does not tell whether anything changed; only the
      // delivery below does.
      EXPECT_EQ(s.add ? c->RegisterEvent(id, &data[s.dataIndex], s.hook)
                      : c->UnRegisterEvent(id, &data[s.dataIndex], s.hook),
                1);
    }
    g_told.clear();
    execute(implementation);
    EXPECT_EQ(g_told, r.told);
  }
}

TEST_F(ClientEvents, ANullHookIsRefusedInEveryFamily)
{
  vqApplication_c* app = applicationWrapper();
  EXPECT_EQ(app->RegisterEvent(vqApplication_FileNewNotify_id, &data[0], nullptr), 0);
  EXPECT_EQ(wrap<vqDocument_c>(vqDocumentType)->RegisterEvent(vqDocument_ModifyNotify_id, &data[0], nullptr), 0);
  EXPECT_EQ(wrap<vqCommand_c>(vqCommandType)->RegisterEvent(vqCommand_ExecuteNotify_id, &data[0], nullptr), 0);
  EXPECT_EQ(wrap<vqCustomPropertyControl_c>(vqCustomPropertyControlType)
              ->RegisterEvent(vqCustomPropertyControl_SizeChangedNotify_id, &data[0], nullptr),
            0);
  EXPECT_EQ(wrap<vqLispFunction_c>(vqLispFunctionType)
              ->RegisterEvent(vqLispFunction_ExecuteFunctionNotify_id, &data[0], nullptr),
            0);
  EXPECT_EQ(wrap<vqSelectionManager_c>(vqSelectionManagerType)
              ->RegisterEvent(vqSelectionManager_SelectionChangedNotify_id, &data[0], nullptr),
            0);
  EXPECT_EQ(wrap<vqTracker_c>(vqTrackerType)->RegisterEvent(vqTracker_UpdateNotify_id, &data[0], nullptr), 0);
  // Nothing was stored: the command's event calls nothing.
  vqObject* implementation = nullptr;
  vqCommand_c* c = command(&implementation);
  EXPECT_EQ(c->RegisterEvent(vqCommand_ExecuteNotify_id, &data[0], nullptr), 0);
  execute(implementation);
  EXPECT_EQ(g_told, "");
}

TEST_F(ClientEvents, AGoneWrapperRefusesRegistrationsWithTwo)
{
  vqObject* implementation = nullptr;
  vqCommand_c* c = command(&implementation);
  delete implementation;
  // The hook and the id are valid here, so the 2 can only come from the missing object. A null
  // hook on a live wrapper is answered with 0 instead.
  EXPECT_EQ(c->RegisterEvent(vqCommand_ExecuteNotify_id, &data[0], hook), 2);
  EXPECT_EQ(c->UnRegisterEvent(vqCommand_ExecuteNotify_id, &data[0], hook), 2);
  auto* none = own(new vqCommand_c(static_cast<vqObject*>(nullptr)));
  EXPECT_EQ(none->RegisterEvent(vqCommand_ExecuteNotify_id, &data[0], hook), 2);
}

TEST_F(ClientEvents, CopiesShareTheHooksAndTheLastOneEndsThem)
{
  vqObject* implementation = nullptr;
  vqCommand_c* a = command(&implementation);
  auto* b = new vqCommand_c(a);
  ASSERT_EQ(b->RegisterEvent(vqCommand_ExecuteNotify_id, &data[0], hook), 1);
  // The second registration comes through the other wrapper, and the single 0 told below shows
  // that the shared private part still holds one triple.
  EXPECT_EQ(a->RegisterEvent(vqCommand_ExecuteNotify_id, &data[0], hook), 1) << "already there through the copy";
  delete b;
  execute(implementation);
  EXPECT_EQ(g_told, "0") << "a copy going leaves the hooks";
  // The implementation object stays alive, so the event can still be raised afterwards and has to
  // find no hooks.
  release(a);
  g_told.clear();
  execute(implementation);
  EXPECT_EQ(g_told, "") << "the last wrapper took its hooks along";
}

TEST_F(ClientEvents, WrappersObtainedApartHaveTheirOwnHooksAndEachIsCalled)
{
  vqObject* implementation = nullptr;
  vqCommand_c* a = command(&implementation);
  vqObject* face = vqGetVqObjectIbyC(a);
  // Asking for a wrapper over the interface object makes a new private part, whereas the copy
  // constructor would share the one of a.
  auto* b = own(static_cast<vqCommand_c*>(vqGetVqObjectC(vqCommandType, face)));
  EXPECT_NE(a->getPIMPL(), b->getPIMPL());
  a->RegisterEvent(vqCommand_ExecuteNotify_id, &data[0], hook);
  b->RegisterEvent(vqCommand_ExecuteNotify_id, &data[0], hook);
  b->RegisterEvent(vqCommand_ExecuteNotify_id, &data[1], hook);
  execute(implementation);
  // Family a tells 0, then family b tells 1 and 0, its newest first. Data 0 is called twice
  // because the same triple in two families is two registrations.
  EXPECT_EQ(g_told, "010") << "the families in the order they were made, each newest first";
}

TEST_F(ClientEvents, AHookThatUnregistersItselfIsCalledOnceAndNotAgain)
{
  vqObject* implementation = nullptr;
  vqCommand_c* c = command(&implementation);
  c->RegisterEvent(vqCommand_ExecuteNotify_id, &data[0], hook);
  c->RegisterEvent(vqCommand_ExecuteNotify_id, &data[1], hook);
  // In the first delivery hook 1 runs first and removes itself, then hook 0 adds data 2, which has
  // to wait. The second delivery finds 2 as the newest and then 0, which gives 20.
  g_during = [&](int n) {
    if (n == 1) {
      EXPECT_EQ(c->UnRegisterEvent(vqCommand_ExecuteNotify_id, &data[1], hook), 1);
    }
    if (n == 0)
      c->RegisterEvent(vqCommand_ExecuteNotify_id, &data[2], hook);
  };
  execute(implementation);
  EXPECT_EQ(g_told, "10") << "this delivery calls the hooks registered when it began";
  g_told.clear();
  g_during = nullptr;
  execute(implementation);
  EXPECT_EQ(g_told, "20");
}

TEST_F(ClientEvents, AHookThatDeletesItsWrapperFamilyEndsThatFamilysDelivery)
{
  vqObject* implementation = nullptr;
  vqCommand_c* a = command(&implementation);
  vqObject* face = vqGetVqObjectIbyC(a);
  auto* b = own(static_cast<vqCommand_c*>(vqGetVqObjectC(vqCommandType, face)));
  // The copy holds the same private part as a, so both have to be deleted during the delivery
  // before the hooks go.
  auto* copy = new vqCommand_c(a);
  for (int i : {0, 1, 2})
    a->RegisterEvent(vqCommand_ExecuteNotify_id, &data[i], hook);
  b->RegisterEvent(vqCommand_ExecuteNotify_id, &data[3], hook);
  // Family a calls 2, then 1, which deletes the family, so 0 is skipped; family b follows with 3.
  g_during = [&](int n) {
    if (n == 1) {
      delete copy;
      release(a); // the last of the family: its private part and hooks go
    }
  };
  execute(implementation);
  EXPECT_EQ(g_told, "213") << "hook 0 is not called; the other family still is";
  g_told.clear();
  g_during = nullptr;
  execute(implementation);
  EXPECT_EQ(g_told, "3");
}

TEST_F(ClientEvents, EachHookGetsADocumentWrapperOfItsOwn)
{
  vqApplication_c* app = applicationWrapper();
  app->RegisterEvent(vqApplication_FileNewNotify_id, &data[0], reinterpret_cast<void*>(&fileNewHook));
  app->RegisterEvent(vqApplication_FileNewNotify_id, &data[1], reinterpret_cast<void*>(&fileNewHook));
  vqObject* document = vqMakeTestImplementation(vqDocumentType);
  document->setVqParent(root);
  static_cast<vqApplicationEvents*>(vqTestListenerOf(application))->FileNewNotify(static_cast<vqDocument*>(document));
  ASSERT_EQ(g_documents.size(), 2u);
  EXPECT_NE(g_documents[0], g_documents[1]);
  EXPECT_EQ(g_documents[0]->getVqType(), vqDocumentType);
  EXPECT_EQ(g_documents[0]->IsSame(g_documents[1]), 1);
  // The deleted wrapper is also taken out of the list, or TearDown would delete it a second time.
  // Index 0 then means the second wrapper.
  delete g_documents[0];
  g_documents.erase(g_documents.begin());
  bool dirty = false;
  EXPECT_EQ(g_documents[0]->IsDirty(&dirty), kTestStatus) << "the other wrapper is unaffected";
}

TEST_F(ClientEvents, AHookThatClosesTheObjectLeavesLaterHooksAWrapperThatAnswersTwo)
{
  vqObject* implementation = nullptr;
  vqTracker_c* tracker = wrap<vqTracker_c>(vqTrackerType, &implementation);
  for (int i : {0, 1, 2})
    tracker->RegisterEvent(vqTracker_UpdateNotify_id, &data[i], reinterpret_cast<void*>(&updateHook));
  vqObject* point = vqMakeTestImplementation(vqMathPointType);
  point->setVqParent(root);
  // Hook 2 is the newest and so runs first; the point is already gone when hooks 1 and 0 are
  // called, and they still get a wrapper each.
  g_during = [&](int n) {
    if (n == 2) {
      delete point;
      point = nullptr;
    }
  };
  // The pointer is evaluated before the call, so setting the variable to null inside the hook does
  // not change what the event was given.
  static_cast<vqTrackerEvents*>(vqTestListenerOf(implementation))->UpdateNotify(static_cast<vqMathPoint*>(
    static_cast<vqObject*>(point)));
  EXPECT_EQ(g_told, "210");
  ASSERT_EQ(g_points.size(), 3u);
  for (vqMathPoint_c* p : g_points) {
    ASSERT_NE(p, nullptr);
    // A wrapper can still name its class once its object is gone; an operation such as GetPosition
    // answers 2.
    EXPECT_EQ(p->getVqType(), vqMathPointType);
  }
  double x = 0, y = 0, z = 0;
  EXPECT_EQ(g_points[0]->GetPosition(&x, &y, &z), 2) << "the point went while the first hook ran";
  EXPECT_EQ(g_points[1]->GetPosition(&x, &y, &z), 2);
  EXPECT_EQ(g_points[2]->GetPosition(&x, &y, &z), 2);
}

TEST_F(ClientEvents, AHookThatClosesTheRaisingObjectEndsTheDelivery)
{
  vqObject* implementation = nullptr;
  vqCommand_c* c = command(&implementation);
  for (int i : {0, 1, 2})
    c->RegisterEvent(vqCommand_ExecuteNotify_id, &data[i], hook);
  // Fetched before the event because hook 1 deletes the implementation while ExecuteNotify is
  // still running. Hook 2 runs, then hook 1, and the call has to return without reaching hook 0.
  vqCommandEvents* listener = static_cast<vqCommandEvents*>(vqTestListenerOf(implementation));
  g_during = [&](int n) {
    if (n == 1)
      delete implementation;
  };
  listener->ExecuteNotify();
  EXPECT_EQ(g_told, "21") << "the hook after it is not called";
  EXPECT_EQ(c->RegisterEvent(vqCommand_ExecuteNotify_id, &data[0], hook), 2);
}

TEST_F(ClientEvents, DocumentsObtainedApartAreTheSameAndKeepApartHooks)
{
  vqObject* implementation = nullptr;
  vqDocument_c* a = wrap<vqDocument_c>(vqDocumentType, &implementation);
  auto* b = own(static_cast<vqDocument_c*>(vqGetVqObjectC(vqDocumentType, vqGetVqObjectIbyC(a))));
  EXPECT_EQ(a->IsSame(b), 1);
  void* h = reinterpret_cast<void*>(&executeHook);
  a->RegisterEvent(vqDocument_ModifyNotify_id, &data[0], h);
  b->RegisterEvent(vqDocument_ModifyNotify_id, &data[1], h);
  b->RegisterEvent(vqDocument_ModifyNotify_id, &data[2], h);
  // The id is accepted although ModifyNotify does not use it, so data 3 appears in neither string
  // below.
  EXPECT_EQ(a->RegisterEvent(static_cast<vqDocumentEvent_id_e>(19), &data[3], h), 1) << "stored, never called";
  auto* events = static_cast<vqDocumentEvents*>(vqTestListenerOf(implementation));
  events->ModifyNotify();
  // The family of a was made first and tells 0; b follows with its newest, 2, and then 1.
  // Releasing b takes the last two away and leaves a's hook in place.
  EXPECT_EQ(g_told, "021");
  release(b);
  g_told.clear();
  events->ModifyNotify();
  EXPECT_EQ(g_told, "0");
}

} // namespace
