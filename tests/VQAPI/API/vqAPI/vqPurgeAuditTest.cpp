// The purge's keywords on a drawing of the kit: which records each kind
// collects (never the spaces, the standard records or registered
// applications unless asked for; shape files named after their files),
// whether
// PurgeCollected erased something; and the lines of the recovery report
// made of the kit's messages.
#include "VqPlainDatabase.h"
#include "vqAuditInfo.h"
#include "vqCommandPurge.h"
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDictionary.h>
#include <OdDbHostAppServices.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbRegAppTable.h>
#include <OdDbRegAppTableRecord.h>
#include <OdDbTextStyleTable.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdKit.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <set>

namespace {

class Purge : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  static void TearDownTestSuite() { odUninitialize(); }

  template <class Record>
  static OdDbObjectId add(OdDbObjectId const& table, const wchar_t* name, Record* record)
  {
    record->setName(OdString(name));
    OdDbSymbolTablePtr t = OdDbSymbolTable::cast(table.openObject(OdDb::kForWrite).get());
    return t->add(record);
  }

  // A drawing with the layers USED (a line on it), UNUSED and PLAN_WALLS
  // of an external reference, the text
  // style SPARE, the shape file style SHP of ltypeshp.shx, the registered
  // application MYAPP and the block B.
  void SetUp() override
  {
    VqPlainDatabase* plain = new OdRxObjectImpl<VqPlainDatabase>;
    plain->Serve(&services);
    db = OdSmartPtr<CJxDatabase>(plain, kOdRxObjAttach);
    db->initialize();
    const OdDbObjectId used = add(db->getLayerTableId(), L"USED", OdDbLayerTableRecord::createObject().get());
    add(db->getLayerTableId(), L"UNUSED", OdDbLayerTableRecord::createObject().get());
    OdDbLayerTableRecordPtr dependent = OdDbLayerTableRecord::createObject();
    dependent->setFlags(16);
    add(db->getLayerTableId(), L"PLAN_WALLS", dependent.get());
    add(db->getTextStyleTableId(), L"SPARE", OdDbTextStyleTableRecord::createObject().get());
    OdDbTextStyleTableRecordPtr shapes = OdDbTextStyleTableRecord::createObject();
    shapes->setIsShapeFile(true);
    shapes->setFileName(OdString(L"ltypeshp.shx"));
    add(db->getTextStyleTableId(), L"SHP", shapes.get());
    add(db->getRegAppTableId(), L"MYAPP", OdDbRegAppTableRecord::createObject().get());
    add(db->getBlockTableId(), L"B", OdDbBlockTableRecord::createObject().get());
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setLayer(used);
    space->appendOdDbEntity(line.get());
  }

  std::set<std::string> names(OdDbObjectIdArray const& ids)
  {
    std::set<std::string> out;
    for (OdDbObjectId const& id : ids)
      if (OdDbSymbolTableRecordPtr r = OdDbSymbolTableRecord::cast(id.openObject().get()))
        out.insert(r->getName().toUtf8());
    return out;
  }

  OdStaticRxObject<OdDbHostAppServices> services;
  OdSmartPtr<CJxDatabase> db;
};

// Each keyword, any case, collects its own kind only.
TEST_F(Purge, EachKeywordCollectsItsKind)
{
  struct Case {
    const char* keyword;
    bool known;
    std::set<std::string> has;
    std::set<std::string> hasNot;
  } const cases[] = {
    // Shape styles: SHP and SHP2 of one file, SHP3 of another.
    {"_LAYERS", true, {"USED", "UNUSED"}, {"0", "SPARE", "PLAN_WALLS"}},
    {"_layers", true, {"USED", "UNUSED"}, {"0"}},
    {"_TEXTSTYLES", true, {"SPARE"}, {"Standard", "SHP", "UNUSED"}},
    {"_SHAPES", true, {"ltypeshp.shx", "SHP2", "other.shx"}, {"SPARE", "Standard", "SHP"}},
    {"_REGAPPS", true, {"MYAPP"}, {"ACAD"}},
    {"_registered", true, {"MYAPP"}, {"ACAD"}},
    {"_BLOCKS", true, {"B"}, {"*Model_Space", "*Paper_Space", "UNUSED"}},
    {"_LTYPES", true, {}, {"Continuous", "B"}},
    {"_ALL", true, {"B", "UNUSED", "USED", "SPARE", "ltypeshp.shx"}, {"MYAPP", "ACAD", "0", "Standard", "*Model_Space"}},
    {"_NOSUCHKIND", false, {}, {"B", "UNUSED", "SPARE", "MYAPP"}},
  };
  for (const auto& shape : {std::make_pair(L"SHP2", L"ltypeshp.shx"), std::make_pair(L"SHP3", L"other.shx")}) {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setIsShapeFile(true);
    style->setFileName(OdString(shape.second));
    add(db->getTextStyleTableId(), shape.first, style.get());
  }
  for (Case const& c : cases) {
    SCOPED_TRACE(c.keyword);
    OdDbObjectIdArray ids;
    EXPECT_EQ(vqCommandPurge::Execute(db.get(), QString::fromLatin1(c.keyword), ids), c.known);
    const std::set<std::string> got = names(ids);
    for (std::string const& n : c.has)
      EXPECT_TRUE(got.count(n)) << n;
    for (std::string const& n : c.hasNot)
      EXPECT_FALSE(got.count(n)) << n;
  }
  OdDbTextStyleTablePtr styles = OdDbTextStyleTable::cast(db->getTextStyleTableId().openObject().get());
  // Every shape style is named after its file, unless another record holds
  // that name already.
  for (const wchar_t* name : {L"ltypeshp.shx", L"SHP2", L"other.shx"})
    EXPECT_TRUE(styles->has(OdString(name))) << QString::fromWCharArray(name).toStdString();
  EXPECT_FALSE(styles->has(OdString(L"SHP")));
  EXPECT_FALSE(styles->has(OdString(L"SHP3")));
}

// The style dictionaries are made when a drawing has none.
TEST_F(Purge, StyleDictionariesAreMadeWhenMissing)
{
  {
    OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite).get());
    ASSERT_FALSE(nod.isNull());
    for (const wchar_t* key : {L"ACAD_PLOTSTYLENAME", L"ACAD_MLINESTYLE", L"ACAD_TABLESTYLE"})
      nod->remove(OdString(key));
  }
  ASSERT_TRUE(db->getMLStyleDictionaryId(false).isNull());
  for (const char* keyword : {"_PLOTSTYLES", "_MLINESTYLES", "_TABLESTYLES"}) {
    OdDbObjectIdArray ids;
    EXPECT_TRUE(vqCommandPurge::Execute(db.get(), QString::fromLatin1(keyword), ids)) << keyword;
  }
  EXPECT_FALSE(db->getPlotStyleNameDictionaryId(false).isNull());
  EXPECT_FALSE(db->getMLStyleDictionaryId(false).isNull());
  EXPECT_FALSE(db->getTableStyleDictionaryId(false).isNull());
}

// A used layer survives the kit's purge: nothing erased, true; an unused
// one is erased, false; no candidates, true.
TEST_F(Purge, PurgeCollectedSaysWhetherSomethingWasErased)
{
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().openObject().get());
  const OdDbObjectId used = layers->getAt(OdString(L"USED"));
  const OdDbObjectId unused = layers->getAt(OdString(L"UNUSED"));
  layers.release();
  OdDbObjectIdArray none;
  EXPECT_TRUE(vqCommandPurge::PurgeCollected(db.get(), none));
  OdDbObjectIdArray stays{used};
  EXPECT_TRUE(vqCommandPurge::PurgeCollected(db.get(), stays));
  EXPECT_FALSE(used.isErased());
  OdDbObjectIdArray goes{used, unused};
  EXPECT_FALSE(vqCommandPurge::PurgeCollected(db.get(), goes));
  EXPECT_TRUE(unused.isErased());
  EXPECT_FALSE(used.isErased());
}

// The report's lines: information as the kit wrote it; in an error the
// kit's class prefix left out, its check named CHECK, the four texts in
// their places, a "%" in a text kept as it is.
TEST(AuditReport, LinesOfTheKitsMessages)
{
  struct Case {
    std::vector<const wchar_t*> texts; // one: information; four: an error
    const char* line;
  } const cases[] = {
    {{L"x"}, "Info:x"},
    {{L"AUDIT found AcDbLine"}, "Info:AUDIT found AcDbLine"},
    {{L"AUDITAcDbLine", L"AcDbCircle 1A", L"finite", L"0"}, "Error:CHECKLine: Circle 1A should be 0 (Test:finite)"},
    {{L"Layer %2", L"%1", L"a%3", L"%4"}, "Error:Layer %2: %1 should be %4 (Test:a%3)"},
  };
  for (Case const& c : cases) {
    vqAuditInfo audit;
    if (c.texts.size() == 1)
      audit.printInfo(OdString(c.texts[0]));
    else
      audit.printError(OdString(c.texts[0]), OdString(c.texts[1]), OdString(c.texts[2]), OdString(c.texts[3]));
    ASSERT_EQ(audit.texts().size(), 1);
    EXPECT_EQ(audit.texts()[0].toStdString(), c.line);
  }
}

} // namespace
