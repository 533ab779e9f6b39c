// The event interfaces: notifications in slot order and the event ids under
// which add-ins register hooks.
#include "CatalogueTestSupport.h"

#include <vqCatalogue.h>
#include <vqCatalogueNames.h>

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Checks two numberings of the event interfaces against each other: the slot, which is a
// notification's position in the compiled interface and in events, and the id under which a hook
// is registered. This helper finds an interface by its exact name and returns null when there is
// none. In the document family the two orders differ, so its slots are compared with a written
// list, while in the other families the id is slot plus one. The id names and their enumeration
// tables are then tied back to the same entries.
const vqCatalogueEventInterface* eventInterface(const char* name)
{
  for (const vqCatalogueEventInterface& e : vqCatalogueEventInterfaces)
    if (std::strcmp(e.name, name) == 0)
      return &e;
  return nullptr;
}

} // namespace

// Ids follow neither the slots nor the order of this list. Because add-ins register by these
// numbers, a notification may move to another slot only if its id stays the same.
static_assert(vqDocument_ObjectModifyNotify_id == 5 && vqDocument_ObjectEraseNotify_id == 6
                && vqDocument_ObjectAppendNotify_id == 7 && vqDocument_CommandOptionDoubleChangeNotify_id == 16
                && vqDocument_ActiveSheetChangeNotify_id == 15 && vqDocument_FileSavePostNotify_id == 3
                && vqDocument_FileSavePostNotify2_id == 18,
              "document event ids");
static_assert(vqApplication_FileNewNotify_id == 1 && vqApplication_DestroyNotify_id == 4
                && vqApplication_OnIdleNotify_id == 14 && vqSelectionManager_SelectionPreNotify_id == 2
                && vqCommand_ExecuteNotify_id == 1 && vqCustomPropertyControl_SizeChangedNotify_id == 1
                && vqTracker_UpdateNotify_id == 1 && vqLispFunction_ExecuteFunctionNotify_id == 1,
              "event ids of the other families");
// A virtual destructor would take entries in the virtual table and could move the notifications
// behind it, which the slot checks below count on. Without one, an object must not be deleted
// through a pointer to the interface.
static_assert(!std::has_virtual_destructor<vqDocumentEvents>::value && std::is_polymorphic<vqDocumentEvents>::value,
              "event interfaces have no virtual destructor");

TEST(CatalogueEvents, SevenFamiliesRaisedByTheirClasses)
{
  struct Row
  {
    const char* name;
    vqObjectType_e raisedBy;
    unsigned count;
  };
  const Row rows[] = {
    {"vqApplicationEvents", vqApplicationType, 14}, {"vqDocumentEvents", vqDocumentType, 18},
    {"vqSelectionManagerEvents", vqSelectionManagerType, 2}, {"vqCommandEvents", vqCommandType, 1},
    {"vqCustomPropertyControlEvents", vqCustomPropertyControlType, 1}, {"vqTrackerEvents", vqTrackerType, 1},
    {"vqLispFunctionEvents", vqLispFunctionType, 1},
  };
  // Together with the seven different names found below, this count rules out a further family.
  ASSERT_EQ(vqCatalogueEventInterfaceCount, 7u);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const vqCatalogueEventInterface* e = eventInterface(r.name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->raisedBy, r.raisedBy);
    EXPECT_EQ(e->count, r.count);
    // The link has to hold both ways: the interface names its class by type id, and the class at
    // that id minus one names the interface.
    EXPECT_STREQ(vqCatalogueClasses[r.raisedBy - 1].events, r.name);
  }
}

TEST(CatalogueEvents, DocumentEventsAreFoundByIdNotBySlot)
{
  // Slot -> id of the document family.
  const int ids[18] = {1, 2, 3, 4, 16, 8, 9, 10, 11, 12, 13, 14, 15, 5, 7, 6, 17, 18};
  const vqCatalogueEventInterface& doc = *eventInterface("vqDocumentEvents");
  ASSERT_EQ(doc.count, 18u);
  for (unsigned s = 0; s < 18; ++s)
    EXPECT_EQ(doc.events[s].id, ids[s]) << doc.events[s].name;
  EXPECT_STREQ(doc.events[13].name, "ObjectModifyNotify");
  EXPECT_EQ(doc.events[13].id, 5);
  EXPECT_STREQ(doc.events[4].name, "CommandOptionDoubleChangeNotify");
  EXPECT_EQ(doc.events[4].id, 16);
  // Slot 14 is the fourteenth entry of the compiled interface.
  EXPECT_EQ(vtableIndex(&vqDocumentEvents::ObjectModifyNotify), 13);
  // The same position as in events, where entry 4 is this notification: the catalogue rows follow
  // the compiled interface and not the ids.
  EXPECT_EQ(vtableIndex(&vqDocumentEvents::CommandOptionDoubleChangeNotify), 4);
  EXPECT_EQ(vtableIndex(&vqDocumentEvents::DestroyNotify), 0);
}

TEST(CatalogueEvents, OtherFamiliesNumberTheirSlotsFromOne)
{
  for (const vqCatalogueEventInterface& e : vqCatalogueEventInterfaces) {
    if (std::strcmp(e.name, "vqDocumentEvents") == 0)
      continue;
    // Here the slot from 0 gives the id by adding one: OnIdleNotify has id 14 and position 13 in
    // the virtual table.
    for (unsigned s = 0; s < e.count; ++s)
      EXPECT_EQ(e.events[s].id, static_cast<int>(s + 1)) << e.name << "::" << e.events[s].name;
  }
  EXPECT_EQ(vtableIndex(&vqApplicationEvents::OnIdleNotify), 13);
}

TEST(CatalogueEvents, IdNamesAreClassMethodAndIdAndTheirTablesRunByValue)
{
  for (const vqCatalogueEventInterface& e : vqCatalogueEventInterfaces) {
    const std::string cls = vqCatalogueClasses[e.raisedBy - 1].name;
    // Both names are put together from the class name: "vqDocument" leads to the table
    // "vqDocumentEvent_id_e" and to ids such as "vqDocument_ObjectModifyNotify_id".
    const vqEnumTable* t = vqFindEnumTable((cls + "Event_id_e").c_str());
    ASSERT_NE(t, nullptr) << cls;
    ASSERT_EQ(t->count, e.count);
    for (unsigned s = 0; s < e.count; ++s) {
      EXPECT_EQ(std::string(e.events[s].idName), cls + "_" + e.events[s].name + "_id");
      int value = 0;
      EXPECT_TRUE(vqEnumValueOf(*t, e.events[s].idName, &value));
      EXPECT_EQ(value, e.events[s].id);
    }
    // The enumeration table runs by id and not by slot, so entry i holds i + 1 even for the
    // document. CommandOptionDoubleChangeNotify is entry 15 there but entry 4 in events.
    for (unsigned i = 0; i < t->count; ++i)
      EXPECT_EQ(t->names[i].value, static_cast<int>(i + 1)) << t->names[i].name;
    EXPECT_EQ(vqEnumNameOf(*t, 0), nullptr);
  }
  const vqEnumTable& doc = vqEnumTableOf<vqDocumentEvent_id_e>();
  EXPECT_STREQ(doc.names[13].name, "vqDocument_CommandOptionPoint3DChangeNotify_id");
  EXPECT_STREQ(doc.names[14].name, "vqDocument_ActiveSheetChangeNotify_id");
  EXPECT_STREQ(doc.names[15].name, "vqDocument_CommandOptionDoubleChangeNotify_id");
}

TEST(CatalogueEvents, NotificationArguments)
{
  const vqCatalogueEventInterface& app = *eventInterface("vqApplicationEvents");
  // Arguments are compared as text, so const behind the type and one blank after the comma are
  // part of what is expected. The index into events is the slot, not the id.
  EXPECT_STREQ(app.events[1].params, "QString const&, vqDocumentOpenOption_e");
  EXPECT_STREQ(app.events[5].params, "QString const&, vqDocument*");
  const vqCatalogueEventInterface& doc = *eventInterface("vqDocumentEvents");
  EXPECT_STREQ(doc.events[14].name, "ObjectAppendNotify");
  EXPECT_STREQ(doc.events[14].params, "vqObject*, bool");
  EXPECT_STREQ(doc.events[17].params, "QString const&");
  EXPECT_STREQ(eventInterface("vqTrackerEvents")->events[0].params, "vqMathPoint*");
}
