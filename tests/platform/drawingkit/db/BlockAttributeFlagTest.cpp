// A block's flag 2 ("has attribute definitions") follows what the block
// holds, however it came to hold an attribute definition: appended, read
// from a file of another program that leaves the flag out, or copied with
// an inserted drawing. ezdxf reads the flag back from the saved file.
#include "DbTestKit.h"
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdGeMatrix3d.h>
#include <gtest/gtest.h>
#include <functional>

namespace {

// A drawing of R12 as a program that leaves the flag out writes it: block
// A holds an attribute definition and its BLOCK says 70 0; block L holds a
// line only.
const char* const kFlaglessR12 =
  "  0\nSECTION\n  2\nBLOCKS\n"
  "  0\nBLOCK\n  8\n0\n  2\nA\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
  "  0\nATTDEF\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n1.0\n  1\n\n  3\nTag?\n  2\nT\n 70\n0\n"
  "  0\nENDBLK\n  8\n0\n"
  "  0\nBLOCK\n  8\n0\n  2\nL\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
  "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n0.0\n 31\n0.0\n"
  "  0\nENDBLK\n  8\n0\n"
  "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n";

OdDbAttributeDefinitionPtr attributeDefinition()
{
  OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
  def->setTag(L"T");
  def->setPrompt(L"Tag?");
  def->setHeight(1);
  return def;
}

// A new block of the drawing, open for write.
OdDbBlockTableRecordPtr newBlock(OdDbDatabase* db, const wchar_t* name)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForWrite).get())->add(block.get());
  return block;
}

OdDbBlockTableRecordPtr blockOf(OdDbDatabase* db, const wchar_t* name)
{
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
  const OdDbObjectId id = table->getAt(name);
  return id.isNull() ? OdDbBlockTableRecordPtr() : OdDbBlockTableRecord::cast(id.openObject().get());
}

TEST(BlockAttributeFlag, ABlockHoldingAnAttributeDefinitionIsMarkedAndSavedSo)
{
  DbTestKit::TempDir dir;
  DbTestKit::writeText(dir.path("flagless.dxf"), kFlaglessR12);
  struct Case {
    const char* how;
    // Makes the drawing; the block to look at is "A".
    std::function<OdDbDatabasePtr()> make;
  };
  const Case cases[] = {
    {"an attribute definition appended to a new block",
     [] {
       OdDbDatabasePtr db = DbTestKit::services().createDatabase(true, OdDb::kMetric);
       newBlock(db.get(), L"A")->appendOdDbEntity(attributeDefinition().get());
       return db;
     }},
    {"a block read from a file that leaves the flag out",
     [&] { return DbTestKit::services().readFile(DbTestKit::odPath(dir.path("flagless.dxf"))); }},
    {"a drawing inserted as a block, its model space holding the definition",
     [] {
       OdDbDatabasePtr from = DbTestKit::services().createDatabase(true, OdDb::kMetric);
       OdDbBlockTableRecord::cast(from->getModelSpaceId().openObject(OdDb::kForWrite).get())
         ->appendOdDbEntity(attributeDefinition().get());
       OdDbDatabasePtr db = DbTestKit::services().createDatabase(true, OdDb::kMetric);
       db->insert(L"A", from.get());
       return db;
     }},
    {"a drawing inserted whole, its block, referenced there, copied without the flag",
     [] {
       OdDbDatabasePtr from = DbTestKit::services().createDatabase(true, OdDb::kMetric);
       OdDbObjectId source;
       {
         OdDbBlockTableRecordPtr block = newBlock(from.get(), L"A");
         block->appendOdDbEntity(attributeDefinition().get());
         block->setBlockFlags(0);
         source = block->objectId();
       }
       OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
       reference->setBlockTableRecord(source);
       OdDbBlockTableRecord::cast(from->getModelSpaceId().openObject(OdDb::kForWrite).get())
         ->appendOdDbEntity(reference.get());
       OdDbDatabasePtr db = DbTestKit::services().createDatabase(true, OdDb::kMetric);
       db->insert(OdGeMatrix3d(), from.get());
       return db;
     }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    OdDbDatabasePtr db = c.make();
    ASSERT_FALSE(db.isNull());
    {
      // A block of a line only and model space (which holds no definition
      // here, but would keep its flags anyway) stay unmarked.
      OdDbBlockTableRecordPtr lineOnly = newBlock(db.get(), L"L2");
      OdDbLinePtr line = OdDbLine::createObject();
      lineOnly->appendOdDbEntity(line.get());
    }
    OdDbBlockTableRecordPtr block = blockOf(db.get(), L"A");
    ASSERT_FALSE(block.isNull());
    EXPECT_TRUE(block->hasAttributeDefinitions());
    EXPECT_EQ(block->blockFlags() & 2, 2);
    block.release();
    const std::filesystem::path saved = dir.path("saved.dxf");
    db->writeFile(DbTestKit::odPath(saved), OdDb::kDxf, OdDb::vAC24);
    bool ok = false;
    const std::string flags = DbTestKit::dxftool("blockflags '" + saved.string() + "'", &ok);
    ASSERT_TRUE(ok) << flags;
    EXPECT_NE(flags.find("\"A\": 2"), std::string::npos) << flags;
    EXPECT_NE(flags.find("\"L2\": 0"), std::string::npos) << flags;
    EXPECT_NE(flags.find("\"*Model_Space\": 0"), std::string::npos) << flags;
    // Read again, the block keeps the flag.
    OdDbDatabasePtr again = DbTestKit::services().readFile(DbTestKit::odPath(saved));
    EXPECT_TRUE(blockOf(again.get(), L"A")->hasAttributeDefinitions());
  }
  // The line-only block of the file of the other program stays unmarked.
  OdDbDatabasePtr read = DbTestKit::services().readFile(DbTestKit::odPath(dir.path("flagless.dxf")));
  EXPECT_FALSE(blockOf(read.get(), L"L")->hasAttributeDefinitions());
}

} // namespace
