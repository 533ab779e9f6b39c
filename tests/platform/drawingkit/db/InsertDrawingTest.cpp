// Inserting a drawing another program wrote (python3-ezdxf through
// insert_drawing.py) as a block: the copies, the records they bring along
// and those already here, and what that program reads of the result.
#include "DbTestKit.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbSymbolTable.h>
#include <OdError.h>
#include <gtest/gtest.h>
#include <array>
#include <cstdio>

namespace {

std::string run(const std::string& args, bool& ok)
{
  const std::string command = std::string("/usr/bin/python3 '") + TS_SOURCE_DIR +
                              "/tests/platform/drawingkit/db/insert_drawing.py' " + args + " 2>&1";
  std::string out;
  ok = false;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
    out.append(buf.data(), n);
  ok = pclose(pipe) == 0;
  return out;
}

OdDbObjectId layerOf(OdDbDatabase* db, const wchar_t* name)
{
  return OdDbSymbolTable::cast(db->getLayerTableId().openObject().get())->getAt(name);
}

TEST(InsertDrawing, TheSourcesEntitiesBecomeABlockWithTheRecordsTheyNeed)
{
  DbTestKit::TempDir dir;
  bool ok = false;
  const std::filesystem::path source = dir.path("source.dxf");
  run("make '" + source.string() + "'", ok);
  ASSERT_TRUE(ok);
  OdDbDatabasePtr from = DbTestKit::services().readFile(DbTestKit::odPath(source));
  OdDbDatabasePtr to = DbTestKit::services().createDatabase(true, OdDb::kMetric);
  // A layer "SRC" here already: it stays as it is and the copies use it.
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"SRC");
    layer->setColorIndex(5);
    OdDbSymbolTable::cast(to->getLayerTableId().openObject(OdDb::kForWrite).get())->add(layer.get());
  }
  const OdDbObjectId block = to->insert(L"Imported", from.get());
  ASSERT_FALSE(block.isNull());
  EXPECT_THROW(to->insert(L"Imported", from.get()), OdError);
  EXPECT_THROW(to->insert(L"", from.get()), OdError);
  EXPECT_THROW(to->insert(L"Other", nullptr), OdError);
  // The copies belong to this drawing, the source keeps its own.
  int copies = 0;
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject().get());
  for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) {
    EXPECT_EQ(it->objectId().database(), to.get());
    ++copies;
  }
  EXPECT_EQ(copies, 4);
  EXPECT_EQ(record->origin(), OdGePoint3d(1, 2, 0));
  record.release();
  EXPECT_EQ(OdDbLayerTableRecord::cast(layerOf(to.get(), L"SRC").openObject().get())->colorIndex(), 5);

  const std::filesystem::path saved = dir.path("saved.dxf");
  to->writeFile(DbTestKit::odPath(saved), OdDb::kDxf, OdDb::vAC27);
  const std::string json = run("read '" + saved.string() + "'", ok);
  ASSERT_TRUE(ok) << json;
  EXPECT_NE(json.find("\"Imported\": {\"base\": [1.0, 2.0], \"entities\": [\"LINE:SRC:DASHED\", \"CIRCLE\", "
                      "\"POLYLINE3\", \"INSERT:B\"]}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"B\": {\"base\": [0.0, 0.0], \"entities\": [\"LINE\"]}"), std::string::npos) << json;
  EXPECT_NE(json.find("\"SRC\": 5"), std::string::npos) << json;
  // The source is unchanged: its model space holds its four entities.
  int left = 0;
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(from->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    ++left;
  EXPECT_EQ(left, 4);
}

} // namespace
