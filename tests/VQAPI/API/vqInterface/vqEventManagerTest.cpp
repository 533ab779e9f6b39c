// The event managers: every notification of the seven event interfaces from
// the generated table, delivered to two sinks with its object arguments
// converted; and deliveries during which sinks repeat, unregister, register,
// throw, raise further events or destroy the object whose event it is.
#include "vqForwardCase.h"
#include "vqInterfaceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

// Drives event managers the way a document does: a test takes an implementation object's listener,
// registers sinks through the interface object, calls a notification on the manager and reads what
// the sinks recorded in vqTestLog. The Events tests look at arguments, answers and whether a
// manager is heard. Deliveries runs a table in which a row gives the sinks' reaction and the sinks
// expected in two successive deliveries. The log is shared, so the action that refers to a test's
// locals is cleared before they go.
class Events : public vqConnectedTest
{
};

TEST_F(Events, EveryNotificationReachesEverySinkWithItsObjectsAsInterfaceObjects)
{
  const auto rows = vqEventRows();
  // Pins the size of the generated table; a lost row would otherwise only shorten the loop below
  // and still pass.
  EXPECT_EQ(rows.size(), 38u);
  for (const vqEventRow& r : rows) {
    SCOPED_TRACE(std::string(r.events) + "::" + r.name);
    {
      vqEventCase k(r, face);
      r.run(k);
    }
    // One more run for each object argument, with that one null: a row with two object arguments
    // runs three times in all.
    for (int n : r.objectArgs) {
      SCOPED_TRACE("argument " + std::to_string(n) + " null");
      vqEventCase k(r, face, n);
      r.run(k);
    }
  }
}

TEST_F(Events, AnEventWithoutSinksAnswersTrueAndMakesNoInterfaceObject)
{
  auto* manager = static_cast<vqApplicationEvents*>(vqTestListenerOf(application));
  ASSERT_NE(manager, nullptr);
  vqObject* document = vqMakeTestImplementation(vqDocumentType);
  document->setVqParent(root);
  EXPECT_EQ(manager->FileNewNotify(static_cast<vqDocument*>(document)), 1);
  // An interface object made for the document would show up here as its child.
  EXPECT_EQ(document->getVqChildren()->getSize(), 0u);
  // The call is journalled even though nobody listens.
  EXPECT_EQ(vqNewestJournalEntry(), "vqApplicationEventMgr_i::FileNewNotify");
}

TEST_F(Events, AnObjectWithoutAnIEntryReachesTheSinksAsNull)
{
  vqObject* implementation = nullptr;
  vqDocument* document = vqTestFaceOf<vqDocument>(root, &implementation);
  auto* manager = static_cast<vqDocumentEvents*>(vqTestListenerOf(implementation));
  vqDocumentEvents_t sink;
  ASSERT_EQ(document->RegisterEvents(&sink), 1);
  for (vqObjectType_e type : {vqApplicationType, vqObjectUndefinedType}) {
    vqObject object;
    object.setVqType(type);
    // Emptied on each pass, so that calls[0] belongs to this type's notification and the count
    // stays 1.
    vqTestLog::get().calls.clear();
    EXPECT_EQ(manager->ObjectEraseNotify(&object, true), 1);
    ASSERT_EQ(vqTestLog::get().calls.size(), 1u);
    EXPECT_EQ(vqTestLog::get().calls[0].args[0].object, nullptr) << "type " << type;
    EXPECT_EQ(vqTestLog::get().calls[0].args[1].integer, 1) << "the flag unchanged";
  }
  EXPECT_EQ(document->UnRegisterEvents(&sink), 1);
}

// The implementation object learns whether its listener, the event manager,
// passes events on to anybody: not while no sink is registered with it; a
// listener other than its interface object's manager always counts as heard.
TEST_F(Events, AnEventManagerIsHeardWhileASinkIsRegisteredWithIt)
{
  vqObject* implementation = nullptr;
  vqDocument* document = vqTestFaceOf<vqDocument>(root, &implementation);
  auto* manager = static_cast<vqDocumentEvents*>(vqTestListenerOf(implementation));
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(implementation->isVqListenerHeard(manager)) << "no sink yet";
  vqDocumentEvents_t stranger;
  EXPECT_TRUE(implementation->isVqListenerHeard(&stranger)) << "not the manager";
  vqDocumentEvents_t a, b;
  ASSERT_EQ(document->RegisterEvents(&a), 1);
  EXPECT_TRUE(implementation->isVqListenerHeard(manager));
  ASSERT_EQ(document->RegisterEvents(&b), 1);
  // Removes the sink registered first, so the manager must still count as heard through b alone.
  ASSERT_EQ(document->UnRegisterEvents(&a), 1);
  EXPECT_TRUE(implementation->isVqListenerHeard(manager)) << "one sink left";
  ASSERT_EQ(document->UnRegisterEvents(&b), 1);
  EXPECT_FALSE(implementation->isVqListenerHeard(manager)) << "the last sink gone";
  auto* applicationManager = static_cast<vqApplicationEvents*>(vqTestListenerOf(application));
  ASSERT_NE(applicationManager, nullptr);
  EXPECT_FALSE(application->isVqListenerHeard(applicationManager)) << "the application's manager alike";
}

// --------------------------------------------------- deliveries as a table

struct Delivery;

// One row of the table. A null act means the sinks only record. "ABC" then "BC" reads: all three
// are told at first, and A no longer the next time.
struct DeliveryCase
{
  const char* name;
  int sinks; // registered before the first delivery: A, B, C, ...
  // What a sink does when it is told (the first delivery only).
  std::function<void(Delivery&, char sink)> act;
  const char* first;  // the sinks told, in order, by the first delivery
  const char* second; // ... and by the next one
};

// The state one row works on. The sinks are owned here by plain pointer, including any a row adds,
// and are freed at the end of Table.
struct Delivery
{
  vqObject* implementation = nullptr;
  vqDocument* face = nullptr;
  vqDocumentEvents* manager = nullptr;
  std::map<char, vqDocumentEvents_t*> sinks;
  std::map<const void*, char> names;
  // While true, a told sink runs the row's act; rows and Table switch it off to get a delivery
  // that only records.
  bool firstDelivery = true;
  bool gone = false;

  // Enters the sink in both maps before the caller registers it, since the log's action looks its
  // address up with at(), which throws for an unknown one.
  vqDocumentEvents_t* add(char name)
  {
    auto* s = new vqDocumentEvents_t;
    sinks[name] = s;
    names[s] = name;
    return s;
  }
};

const DeliveryCase kDeliveries[] = {
  {"three_sinks_in_registration_order", 3, nullptr, "ABC", "ABC"},
  {"a_sink_registered_twice_is_told_once",
   1,
   [](Delivery& d, char s) {
     if (s == 'A') {
       EXPECT_EQ(d.face->RegisterEvents(d.sinks['A']), 0);
     }
   },
   "A", "A"},
  {"a_sink_that_unregisters_itself_makes_no_later_sink_miss",
   3,
   [](Delivery& d, char s) {
     // Once A is gone B moves to the front; a delivery that simply stepped on to the second
     // position would tell C next and give "AC".
     if (s == 'A') {
       EXPECT_EQ(d.face->UnRegisterEvents(d.sinks['A']), 1);
     }
   },
   "ABC", "BC"},
  {"an_earlier_sink_unregistered_by_a_later_one",
   3,
   [](Delivery& d, char s) {
     // A has had its turn, so the first delivery still reads "ABC" and the removal shows only in
     // the second.
     if (s == 'B')
       d.face->UnRegisterEvents(d.sinks['A']);
   },
   "ABC", "BC"},
  {"a_later_sink_unregistered_is_not_told",
   3,
   [](Delivery& d, char s) {
     // C is still waiting for its turn when it is removed, and must be skipped within the same
     // delivery.
     if (s == 'A')
       d.face->UnRegisterEvents(d.sinks['C']);
   },
   "AB", "AB"},
  {"unregistering_a_sink_that_is_not_registered_answers_0",
   2,
   [](Delivery& d, char s) {
     if (s == 'A') {
       vqDocumentEvents_t stranger;
       EXPECT_EQ(d.face->UnRegisterEvents(&stranger), 0);
     }
   },
   "AB", "AB"},
  {"a_sink_registered_meanwhile_is_told_after_the_others",
   3,
   [](Delivery& d, char s) {
     if (s == 'A') {
       // D joins while A is being told and still gets its turn in this delivery, after C.
       EXPECT_EQ(d.face->RegisterEvents(d.add('D')), 1);
     }
   },
   "ABCD", "ABCD"},
  {"a_sink_that_throws_leaves_the_others_told",
   3,
   [](Delivery&, char s) {
     // Throws an int, which a handler for std::exception alone would not catch.
     if (s == 'A')
       throw 5;
   },
   "ABC", "ABC"},
  {"a_further_event_raised_by_a_sink_runs_to_its_end_first",
   3,
   [](Delivery& d, char s) {
     if (s == 'A') {
       // Otherwise A would raise the event again from the inner delivery, without end. The result
       // "AABCBC" is the outer A, the inner A, B, C, then the outer B, C.
       d.firstDelivery = false; // the inner delivery acts no further
       EXPECT_EQ(d.manager->ModifyNotify(), 1);
       d.firstDelivery = true;
     }
   },
   "AABCBC", "ABC"},
  {"a_sink_that_destroys_the_document_ends_the_delivery",
   3,
   [](Delivery& d, char s) {
     if (s == 'B') {
       // Tells Table to leave face and manager alone from here on; the sinks themselves survive
       // and are still freed there.
       d.gone = true;
       delete d.implementation;
     }
   },
   "AB", ""},
};

class Deliveries : public vqConnectedTest, public ::testing::WithParamInterface<DeliveryCase>
{
};

TEST_P(Deliveries, Table)
{
  const DeliveryCase& c = GetParam();
  Delivery d;
  d.face = vqTestFaceOf<vqDocument>(root, &d.implementation);
  d.manager = static_cast<vqDocumentEvents*>(vqTestListenerOf(d.implementation));
  ASSERT_NE(d.manager, nullptr);
  for (int i = 0; i < c.sinks; ++i)
    ASSERT_EQ(d.face->RegisterEvents(d.add(static_cast<char>('A' + i))), 1);

  std::string told;
  vqTestLog::get().calls.clear();
  vqTestLog::get().action = [&](vqTestCall const& call) {
    const char name = d.names.at(call.self);
    // Recorded before act runs, so a sink that throws or destroys the document still appears in
    // told.
    told += name;
    if (c.act && d.firstDelivery)
      c.act(d, name);
  };
  EXPECT_EQ(d.manager->ModifyNotify(), 1);
  EXPECT_EQ(told, c.first);

  // For a row that destroyed the document no second delivery follows, and told stays empty to
  // match its "".
  told.clear();
  d.firstDelivery = false;
  if (!d.gone) {
    EXPECT_EQ(d.manager->ModifyNotify(), 1);
    // Unregistered before they are deleted below, so the manager keeps no pointer to a freed sink.
    // A row may have removed one already, so the answer is not checked.
    for (auto& s : d.sinks)
      d.face->UnRegisterEvents(s.second);
  }
  EXPECT_EQ(told, c.second);
  // The lambda refers to d, c and told, which end with this test, while the log lives on.
  vqTestLog::get().action = nullptr;
  for (auto& s : d.sinks)
    delete s.second;
}

INSTANTIATE_TEST_SUITE_P(Sinks, Deliveries, ::testing::ValuesIn(kDeliveries),
                         [](const ::testing::TestParamInfo<DeliveryCase>& info) { return info.param.name; });

} // namespace
