// A drawing's recently erased objects, by the kit's own events: what a
// deleting command erased in this drawing, published when it ends well,
// kept when it is cancelled or fails, emptied by the commands that restore.
#include "DocumentTestSupport.h"
#include "CJxDatabaseImpl.h"
#include <CJxRecentlyErased.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbHostAppServices.h>
#include <OdDbLine.h>
#include <OdEdCommand.h>
#include <OdEditor.h>
#include <functional>

namespace {

// Drives the recently-erased list through editor events fired by hand. Each drawing is a fresh
// database with three lines that the tests address by index, and erases made between a command's
// start and its ending are compared, as object ids, with the list the database then publishes. The
// start has to come before the erases and the ending after them, because the list changes only at
// an ending.
struct Drawing
{
  Drawing()
  {
    OdDbDatabasePtr made = StartedApplication::app->GetJxSystemServicesImpl()->GetHostAppServices()->createDatabase();
    db = made;
    impl = dynamic_cast<CJxDatabaseImpl*>(db.get());
    for (int i = 0; i < 3; ++i) {
      OdDbBlockTableRecordPtr space =
          OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
      OdDbLinePtr line = OdDbLine::createObject();
      line->setEndPoint(OdGePoint3d(i + 1, 0, 0));
      lines.push_back(space->appendOdDbEntity(line));
    }
  }
  // The second argument of openObject lets an erased line be opened too; without it, passing false
  // to bring a line back could not work.
  void erase(int i, bool erased = true) { lines[size_t(i)].openObject(OdDb::kForWrite, true)->erase(erased); }
  // Keeps the order given, so comparing with list() checks the order of the erases as well as
  // their set.
  OdArray<OdDbObjectId> ids(std::initializer_list<int> which) const
  {
    OdArray<OdDbObjectId> out;
    for (int i : which)
      out.push_back(lines[size_t(i)]);
    return out;
  }
  OdArray<OdDbObjectId> list() const { return impl->GetRecentlyErased()->GetObjects(); }
  OdDbDatabasePtr db;
  CJxDatabaseImpl* impl = nullptr;
  std::vector<OdDbObjectId> lines;
};

enum Ending { Ended, Cancelled, Failed };

// A command as the kit's editor reports it, with what it does meanwhile.
void command(const wchar_t* name, Ending ending, const std::function<void()>& body = {})
{
  // The editor is shared and the events carry only a command name, no drawing, so every living
  // Drawing is reached by each command.
  OdEditorImpl* editor = odedEditor();
  ASSERT_NE(editor, nullptr);
  editor->fire_commandWillStart(name);
  if (body)
    body();
  if (ending == Ended)
    editor->fire_commandEnded(name);
  else if (ending == Cancelled)
    editor->fire_commandCancelled(name);
  else
    editor->fire_commandFailed(name);
}

// The order 2, 0, 1 differs from the order of creation, so a list sorted by id or by position in
// the model space would fail.
TEST(RecentlyErased, ADeleteErasingThreePublishesTheirIdsInEraseOrder)
{
  Drawing d;
  ASSERT_NE(d.impl, nullptr);
  EXPECT_TRUE(d.list().isEmpty());
  command(L"_DELETE", Ended, [&] {
    d.erase(2);
    d.erase(0);
    d.erase(1);
  });
  EXPECT_EQ(d.list(), d.ids({2, 0, 1}));
}

struct Case
{
  const char* name;
  std::function<void(Drawing& d, Drawing& other)> after;  // after a DELETE of line 0
  std::initializer_list<int> expected;
};

TEST(RecentlyErased, CommandsThatKeepChangeOrEmptyTheList)
{
  const Case cases[] = {
      {"a cancelled DELETE keeps the previous list",
       [](Drawing& d, Drawing&) { command(L"_DELETE", Cancelled, [&] { d.erase(1); }); }, {0}},
      {"a failed DELETE keeps the previous list",
       [](Drawing& d, Drawing&) { command(L"DELETE", Failed, [&] { d.erase(1); }); }, {0}},
      {"a command named without its underscore records the same",
       [](Drawing& d, Drawing&) { command(L"DELETE", Ended, [&] { d.erase(2); }); }, {2}},
      {"another drawing's DELETE erases nothing here: the list empties",
       [](Drawing&, Drawing& other) { command(L"_DELETE", Ended, [&] { other.erase(0); }); }, {}},
      {"an un-erase during a recording command adds nothing",
       [](Drawing& d, Drawing&) { command(L"_-MAKEBLOCK", Ended, [&] { d.erase(0, false); d.erase(1); }); }, {1}},
      {"an erase by another command is not collected",
       [](Drawing& d, Drawing&) { command(L"_TRIM", Ended, [&] { d.erase(1); }); }, {0}},
      {"an erase by ERASE is not collected either",
       [](Drawing& d, Drawing&) { command(L"_ERASE", Ended, [&] { d.erase(1); }); }, {0}},
      {"UNDELETE ending empties the list", [](Drawing&, Drawing&) { command(L"_UNDELETE", Ended); }, {}},
      {"UNDELETE failing empties the list too", [](Drawing&, Drawing&) { command(L"_UNDELETE", Failed); }, {}},
      {"SAVECOMPONENT cancelled empties it", [](Drawing&, Drawing&) { command(L"_SAVECOMPONENT", Cancelled); }, {}},
      {"EXPORTDRAWING records", [](Drawing& d, Drawing&) { command(L"_EXPORTDRAWING", Ended, [&] { d.erase(2); }); },
       {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both exist before the first DELETE, and new ones are made for each case, so no list carries
    // over to the next.
    Drawing d, other;
    command(L"_DELETE", Ended, [&] { d.erase(0); });
    ASSERT_EQ(d.list(), d.ids({0}));
    c.after(d, other);
    EXPECT_EQ(d.list(), d.ids(c.expected));
  }
}

TEST(RecentlyErased, RecordingSwitchedOnDirectlyCollectsUntilTheNextDeletingCommandEnds)
{
  Drawing d;
  d.impl->GetRecentlyErased()->setEnabled(true);
  d.erase(1);
  EXPECT_TRUE(d.list().isEmpty()) << "collected, not yet published";
  command(L"_DELETE", Ended, [&] { d.erase(2); });
  EXPECT_EQ(d.list(), d.ids({2})) << "a start empties what was collected before";
}

} // namespace
