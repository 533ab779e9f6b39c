// The wrappers of the entities and the objects attached to them where the
// entry's or element's own class matters: a dictionary's entry and entries
// come back as wrappers of their own classes (a record, a nested
// dictionary, a circle, a line), whatever type the implementation reports;
// a gone dictionary leaves the caller's own value in GetEntry's out-pointer; a
// record made by one dictionary goes into another as its implementation;
// an entity's colour comes back as a colour wrapper that reads its values;
// a group refuses an empty list of entities and a null entity, a block
// definition a null temporary entity, without reaching the implementation.
#include "vqClientTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ClientDictionary = vqClientTest;
using ClientEntity = vqClientTest;

vqObject* const kStale = reinterpret_cast<vqObject*>(0x40);

// The object an implementation's GetEntry hands out: what the test says.
void entryIs(vqObject* entry)
{
  vqTestLog::get().action = [entry](vqTestCall const& call) {
    if (call.name == "GetEntry")
      *static_cast<vqObject**>(const_cast<void*>(call.args.at(2).address)) = entry;
  };
}

TEST_F(ClientDictionary, AnEntryIsAWrapperOfItsOwnClass)
{
  vqDictionary_c* dictionary = wrap<vqDictionary_c>(vqDictionaryType);
  struct
  {
    const char* name;
    vqObjectType_e entry; // vqObjectUndefinedType: no entry
  } rows[] = {
    {"a record", vqXRecordType},
    {"a nested dictionary", vqDictionaryType},
    {"a circle", vqCircleType},
    {"no entry of that name", vqObjectUndefinedType},
  };
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    vqObject* implementation = r.entry ? vqTestLog::get().resultOf(r.entry) : nullptr;
    entryIs(implementation);
    vqObjectType_e reported = vqPointType;
    vqObject* got = kStale;
    EXPECT_EQ(dictionary->GetEntry(vqString(L"ENTRY"), &reported, &got), kTestStatus);
    // The type written is the implementation's own report (a circle's, for any entry).
    EXPECT_EQ(reported, vqTestLog::kReportedType);
    if (!implementation) {
      EXPECT_EQ(got, nullptr);
      continue;
    }
    ASSERT_NE(got, nullptr);
    ASSERT_NE(got, kStale);
    own(got);
    EXPECT_EQ(got->getVqType(), r.entry) << "by the entry's own type";
    EXPECT_EQ(vqGetVqObjectIbyC(got), vqGetVqObjectI(r.entry, implementation));
  }
}

TEST_F(ClientDictionary, AGoneDictionaryKeepsTheEntrysOutPointer)
{
  vqObject* implementation = nullptr;
  vqDictionary_c* dictionary = wrap<vqDictionary_c>(vqDictionaryType, &implementation);
  delete implementation;
  vqTestLog::get().calls.clear();
  vqObjectType_e reported = vqPointType;
  vqObject* got = kStale;
  EXPECT_EQ(dictionary->GetEntry(vqString(L"ENTRY"), &reported, &got), 2);
  EXPECT_EQ(got, kStale) << "the caller's own value is left as it was";
  EXPECT_EQ(reported, vqPointType) << "plain values are left as they were";
  EXPECT_EQ(dictionary->GetEntry(vqString(L"ENTRY"), &reported, nullptr), 0);
  EXPECT_TRUE(vqTestLog::get().calls.empty());
}

TEST_F(ClientDictionary, EntriesComeBackOfTheirOwnClassesAndNoneLeaveBothArraysEmpty)
{
  vqDictionary_c* dictionary = wrap<vqDictionary_c>(vqDictionaryType);
  vqObject* circle = vqTestLog::get().resultOf(vqCircleType);
  vqObject* record = vqTestLog::get().resultOf(vqXRecordType);
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "no entries" : "a circle and a record");
    vqTestLog::get().action = [&](vqTestCall const& call) {
      if (call.name != "GetEntries")
        return;
      auto* list = static_cast<QList<vqObject*>*>(const_cast<void*>(call.args.at(1).address));
      list->clear();
      if (!empty)
        *list << circle << record;
    };
    vqLongArray types;
    types.add(99L);
    vqObjectPtrArray entries;
    entries.add(kStale);
    EXPECT_EQ(dictionary->GetEntries(&types, &entries), kTestStatus);
    ownAll(entries);
    EXPECT_EQ(types.getSize(), 0u) << "earlier elements never remain";
    if (empty) {
      EXPECT_EQ(entries.getSize(), 0u);
      continue;
    }
    ASSERT_EQ(entries.getSize(), 2u);
    ASSERT_EQ(entries[0]->getVqType(), vqCircleType);
    ASSERT_EQ(entries[1]->getVqType(), vqXRecordType);
    // The circle answers as a circle, on the circle's implementation.
    double radius = 0;
    EXPECT_EQ(static_cast<vqCircle_c*>(entries[0])->get_Radius(&radius), kTestStatus);
    EXPECT_EQ(vqTestLog::get().count(circle, "get_Radius"), 1);
  }
}

TEST_F(ClientDictionary, ARecordOfAnotherDictionaryGoesInAsItsImplementation)
{
  vqDictionary_c* first = wrap<vqDictionary_c>(vqDictionaryType);
  vqObject* secondImplementation = nullptr;
  vqDictionary_c* second = wrap<vqDictionary_c>(vqDictionaryType, &secondImplementation);
  vqXRecord_c* record = nullptr;
  ASSERT_EQ(first->CreateXRecord(vqString(L"R"), &record), kTestStatus);
  own(record);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->getVqType(), vqXRecordType);
  EXPECT_EQ(second->SetEntry(vqString(L"R"), record), kTestStatus);
  const vqTestCall* call = vqTestLog::get().last(secondImplementation, "SetEntry");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->args.at(1).object, vqTestLog::get().resultOf(vqXRecordType));
  // The same record by name, and no object refused before any call.
  vqString name;
  EXPECT_EQ(second->GetNameOf(record, &name), kTestStatus);
  EXPECT_EQ(vqTestLog::get().last(secondImplementation, "GetNameOf")->args.at(0).object,
            vqTestLog::get().resultOf(vqXRecordType));
  const int before = vqTestLog::get().count(secondImplementation, "SetEntry");
  EXPECT_EQ(second->SetEntry(vqString(L"R"), nullptr), 0);
  EXPECT_EQ(second->GetNameOf(nullptr, &name), 0);
  EXPECT_EQ(vqTestLog::get().count(secondImplementation, "SetEntry"), before);
  EXPECT_EQ(vqTestLog::get().count(secondImplementation, "GetNameOf"), 1);
}

TEST_F(ClientEntity, TheColourOfACircleAndOfALineIsAColourWrapperOnTheColour)
{
  vqCircle_c* circle = wrap<vqCircle_c>(vqCircleType);
  vqLine_c* line = wrap<vqLine_c>(vqLineType);
  vqObject* colour = vqTestLog::get().resultOf(vqColorType);
  vqColor_c* got[2] = {nullptr, nullptr};
  ASSERT_EQ(circle->get_Color(&got[0]), kTestStatus);
  ASSERT_EQ(line->get_Color(&got[1]), kTestStatus);
  for (vqColor_c* c : got) {
    ASSERT_NE(c, nullptr);
    own(c);
    EXPECT_EQ(c->getVqType(), vqColorType);
    long red = -1, green = -1, blue = -1;
    EXPECT_EQ(c->GetRGB(&red, &green, &blue), kTestStatus);
  }
  EXPECT_EQ(vqTestLog::get().count(colour, "GetRGB"), 2);
  EXPECT_EQ(got[0]->IsSame(got[1]), 1) << "two wrappers of one colour";
  // Handed back to a line: the line's implementation receives the colour.
  vqObject* lineImplementation = nullptr;
  vqLine_c* other = wrap<vqLine_c>(vqLineType, &lineImplementation);
  EXPECT_EQ(other->put_Color(got[0]), kTestStatus);
  EXPECT_EQ(vqTestLog::get().last(lineImplementation, "put_Color")->args.at(0).object, colour);
}

// A group's list changes with an empty list answer 0 unheard, after the test
// of the connection (a gone group answers 2); a null entity of HasEntity, of
// GetIndex or of a block definition's AddTemporaryEntity answers 0 unheard,
// also on a gone wrapper; a list with a null element still reaches the group.
TEST_F(ClientEntity, AGroupRefusesAnEmptyListAndANullEntityUnheard)
{
  vqTestLog::get().writeValues = true;
  vqObject* implementation = nullptr;
  auto* group = wrap<vqGroup_c>(vqGroupType, &implementation);
  vqObject* goneImplementation = nullptr;
  auto* gone = wrap<vqGroup_c>(vqGroupType, &goneImplementation);
  delete goneImplementation;
  auto* definition = wrap<vqBlockDefinition_c>(vqBlockDefinitionType);
  vqObject* goneDefinitionImplementation = nullptr;
  auto* goneDefinition = wrap<vqBlockDefinition_c>(vqBlockDefinitionType, &goneDefinitionImplementation);
  delete goneDefinitionImplementation;
  vqObject* lineImplementation = nullptr;
  vqLine_c* line = wrap<vqLine_c>(vqLineType, &lineImplementation);
  vqObjectPtrArray none, withNull;
  withNull.add(line);
  withNull.add(static_cast<vqObject*>(nullptr));
  bool flag = true;
  long index = 7;
  struct Case
  {
    const char* name;
    std::function<int()> call;
    int status;
    bool reached;
  };
  const Case cases[] = {
    {"AddEntities []", [&] { return group->AddEntities(none); }, 0, false},
    {"InsertEntitiesAt []", [&] { return group->InsertEntitiesAt(0, none); }, 0, false},
    {"RemoveEntities []", [&] { return group->RemoveEntities(none); }, 0, false},
    {"AddEntities [] on a gone group", [&] { return gone->AddEntities(none); }, 2, false},
    {"InsertEntitiesAt [] on a gone group", [&] { return gone->InsertEntitiesAt(0, none); }, 2, false},
    {"RemoveEntities [] on a gone group", [&] { return gone->RemoveEntities(none); }, 2, false},
    {"HasEntity null", [&] { return group->HasEntity(nullptr, &flag); }, 0, false},
    {"HasEntity null on a gone group", [&] { return gone->HasEntity(nullptr, &flag); }, 0, false},
    {"GetIndex null", [&] { return group->GetIndex(nullptr, &index); }, 0, false},
    {"GetIndex null on a gone group", [&] { return gone->GetIndex(nullptr, &index); }, 0, false},
    {"AddTemporaryEntity null", [&] { return definition->AddTemporaryEntity(nullptr); }, 0, false},
    {"AddTemporaryEntity null on a gone definition", [&] { return goneDefinition->AddTemporaryEntity(nullptr); }, 0,
     false},
    {"AddEntities with a null element", [&] { return group->AddEntities(withNull); }, kTestStatus, true},
    {"HasEntity", [&] { return group->HasEntity(line, &flag); }, kTestStatus, true},
    {"AddTemporaryEntity", [&] { return definition->AddTemporaryEntity(line); }, kTestStatus, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    vqTestLog::get().calls.clear();
    EXPECT_EQ(c.call(), c.status);
    EXPECT_EQ(!vqTestLog::get().calls.empty(), c.reached) << "implementation reached";
  }
  EXPECT_TRUE(flag) << "no flag written by a refused call";
  EXPECT_EQ(index, 7) << "no index written by a refused call";
  vqTestLog::get().calls.clear();
  ASSERT_EQ(group->AddEntities(withNull), kTestStatus);
  const vqTestCall* call = vqTestLog::get().last(implementation, "AddEntities");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->args.at(0).objects, QList<vqObject*>{lineImplementation}) << "the interface object leaves the null out";
}

} // namespace
