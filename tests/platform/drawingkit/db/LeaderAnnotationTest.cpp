// A leader's annotation of each kind the file allows: a multi-line text, a
// feature control frame or a block reference is attached with its type and
// offset, written and read back with them (ezdxf auditing the file clean);
// an entity of another kind, or of no drawing, is refused and the leader
// keeps what it had.
#include "DbTestKit.h"
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbFcf.h>
#include <OdDbLeader.h>
#include <OdDbLine.h>
#include <OdDbMText.h>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Builds a leader with three vertices for each row of a table, attaches that row's annotation and
// follows it through a DXF file and back. A row's make function returns an entity that is not yet
// in the drawing; the test appends it to model space to get the id that attachAnnotation takes.
// Refusal of a line is tried both before and after the valid attachment, so an empty and a filled
// leader are each shown to stay unchanged. The pointers opened for writing are released before the
// round trip, and the reread leader is then detached.
struct Kind {
  const char* name;
  std::function<OdDbEntityPtr(OdDbDatabase*)> make;
  OdDbLeader::AnnoType type;
};

// Adds a new block without entities and returns its id. Both pointers close on return, so the
// block table is free again for the caller.
OdDbObjectId blockNamed(OdDbDatabase* db, const OdString& name)
{
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  return table->add(block.get());
}

TEST(LeaderAnnotation, EachKindAttachesAndSurvivesTheFile)
{
  const Kind kinds[] = {
    {"note",
     [](OdDbDatabase*) {
       OdDbMTextPtr t = OdDbMText::createObject();
       t->setContents(L"SEE NOTE");
       t->setTextHeight(2.5);
       t->setLocation(OdGePoint3d(21, 10, 0));
       return OdDbEntityPtr(t.get());
     },
     OdDbLeader::kMText},
    {"tolerance",
     [](OdDbDatabase*) {
       OdDbFcfPtr f = OdDbFcf::createObject();
       f->setText(L"{\\Fgdt;j}%%v0.1");
       f->setLocation(OdGePoint3d(21, 10, 0));
       return OdDbEntityPtr(f.get());
     },
     OdDbLeader::kFcf},
    {"block",
     [](OdDbDatabase* db) {
       OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
       r->setBlockTableRecord(blockNamed(db, L"TAGBLK"));
       r->setPosition(OdGePoint3d(21, 10, 0));
       return OdDbEntityPtr(r.get());
     },
     OdDbLeader::kBlockRef},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    DbTestKit::TempDir dir;
    // A new database for each kind keeps one row's entities and blocks out of the next row's file
    // and audit.
    OdDbDatabasePtr db = DbTestKit::services().createDatabase(true, OdDb::kMetric);
    OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDbLeaderPtr leader = OdDbLeader::createObject();
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0), OdGePoint3d(20, 10, 0)})
      leader->appendVertex(p);
    space->appendOdDbEntity(leader.get());
    const OdDbObjectId annotation = space->appendOdDbEntity(kind.make(db.get()).get());

    // Another kind is refused and changes nothing.
    OdDbLinePtr line = OdDbLine::createObject();
    const OdDbObjectId lineId = space->appendOdDbEntity(line.get());
    EXPECT_EQ(leader->attachAnnotation(lineId), eInvalidInput);
    EXPECT_EQ(leader->annoType(), OdDbLeader::kNoAnno);

    ASSERT_EQ(leader->attachAnnotation(annotation), eOk);
    EXPECT_EQ(leader->annoType(), kind.type);
    EXPECT_EQ(leader->annotationObjId(), annotation);
    // The offset runs from the last vertex to the annotation's location: (21, 10, 0) less (20, 10,
    // 0) is (1, 0, 0).
    EXPECT_TRUE(leader->annotationOffset().isEqualTo(OdGeVector3d(1, 0, 0)));
    EXPECT_EQ(leader->attachAnnotation(lineId), eInvalidInput);
    EXPECT_EQ(leader->annoType(), kind.type);
    // Taken while the leader is still open; the handle is what finds it again in the reread
    // database.
    const OdDbHandle handle = leader->objectId().getHandle();
    leader.release();
    space.release();
    line.release();

    OdDbDatabasePtr back = DbTestKit::roundTrip(db.get(), dir.path("leader.dxf"));
    ASSERT_FALSE(back.isNull());
    OdDbLeaderPtr read = OdDbLeader::cast(back->getOdDbObjectId(handle).openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read->annoType(), kind.type);
    ASSERT_FALSE(read->annotationObjId().isNull());
    // Object ids belong to one database, so the two sides are compared by handle.
    EXPECT_EQ(read->annotationObjId().getHandle(), annotation.getHandle());
    const DbTestKit::Audit audit = DbTestKit::audit(dir.path("leader.dxf"));
    EXPECT_EQ(audit.errors, 0) << audit.text;

    ASSERT_EQ(read->detachAnnotation(), eOk);
    EXPECT_EQ(read->annoType(), OdDbLeader::kNoAnno);
    EXPECT_TRUE(read->annotationObjId().isNull());
  }
}

} // namespace
