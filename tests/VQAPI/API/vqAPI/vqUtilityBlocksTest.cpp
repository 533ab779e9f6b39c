// The entity and block helpers on a drawing in memory: block definitions
// found by their whole name first, then by the name before the last dot,
// and never read from a file that is no drawing; a temporary entity made
// resident and bound to its new id; the per-viewport layer overrides a copy
// of a viewport takes; the bit test.
#include "VqApiQtApplication.h"
#include "VqMathStubs.h"
#include "vqEntityReactor.h"
#include "vqLine_o.h"
#include "vqUtility.h"
#include <CJxDatabase.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbHostAppServices.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbViewport.h>
#include <OdKit.h>
#include <QDir>
#include <QTemporaryDir>
#include <set>

namespace {

// Lets a drawing live in memory with no window, file or undo history behind it: the overrides do
// nothing or hand back null, false or a fixed value. The tests don't construct it by name;
// BlocksHost names its class and createDatabase makes the instance.
class BlocksDatabase : public CJxDatabase
{
  KIT_RX_DECLARE(BlocksDatabase)
public:
  bool SaveFile(const CJxFileData*, bool) override { return false; }
  bool LockFile(bool) override { return false; }
  CJxUnitsFormatter* GetUnitsFormatter() const override { return nullptr; }
  CJxFileData* GetFileData() const override { return nullptr; }
  void* GetJxGsModel() override { return nullptr; }
  CJxRecentlyErased* GetRecentlyErased() override { return nullptr; }
  void StartUndoRecord(const CJxString&) override {}
  void ResetTime() override {}
  CJxDatabaseHistory* GetDatabaseHistory() override { return nullptr; }
  int BlockPurge(OdDbObjectId, bool) override { return 5100; }
  // Returned by reference, so the set has to be a member that outlives the call. Nothing here
  // fills it, so it stays empty.
  const std::set<OdDbObjectId>& GetBlockedPurge() const override { return m_blocked; }
  // No document window shows a drawing of its own.
  OdGsView* GetGsView(OdDbObjectId) const override { return nullptr; }

private:
  std::set<OdDbObjectId> m_blocked;
};

} // namespace

KIT_RX_DEFINE(BlocksDatabase, CJxDatabase, KIT_RX_CREATOR(OdRxObjectImpl<BlocksDatabase>))

namespace {

class BlocksHost : public OdDbHostAppServices
{
public:
  // Decides what createDatabase makes. SetUp casts the new drawing to CJxDatabase, which works
  // because BlocksDatabase derives from it.
  OdRxClass* databaseClass() const override { return BlocksDatabase::desc(); }
};

// The kit's services and the host are shared by the whole suite, while each test gets a new
// drawing, so a block named "A" in one test can't be found by another.
class BlockHelpers : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    services = new OdStaticRxObject<OdRxSystemServices>;
    odInitialize(services);
    // The base class has to be registered before BlocksDatabase, which names it as its parent. The
    // check keeps it from being registered twice if it already has a descriptor.
    if (!CJxDatabase::desc())
      CJxDatabase::rxInit();
    BlocksDatabase::rxInit();
    host = new OdStaticRxObject<BlocksHost>;
  }
  static void TearDownTestSuite()
  {
    // Runs against the order of the setup: the host goes first, then the class, then the kit, and
    // the services last because the kit works with them until odUninitialize.
    delete host;
    BlocksDatabase::rxUninit();
    odUninitialize();
    delete services;
  }
  void SetUp() override
  {
    // The tests need the default contents asked for with true: a block table, model and paper
    // space and layer zero. The cast result keeps its own reference after the temporary from
    // createDatabase is gone.
    db = CJxDatabase::cast(host->createDatabase(true).get());
    ASSERT_FALSE(db.isNull());
  }
  // Adds an empty definition and gives its id. The table and the record are let go on return, so
  // the helper under test can open them itself.
  OdDbObjectId block(const wchar_t* name)
  {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForWrite).get());
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(OdString(name));
    return table->add(record.get());
  }
  // Puts a viewport into paper space and returns only its id, which is what the layer overrides
  // are keyed by.
  OdDbObjectId viewport()
  {
    OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(db->getPaperSpaceId().openObject(OdDb::kForWrite).get());
    OdDbViewportPtr vp = OdDbViewport::createObject();
    vp->setDatabaseDefaults(db.get());
    return space->appendOdDbEntity(vp.get());
  }

  static OdRxSystemServices* services;
  static OdDbHostAppServices* host;
  OdSmartPtr<CJxDatabase> db;
};

OdRxSystemServices* BlockHelpers::services = nullptr;
OdDbHostAppServices* BlockHelpers::host = nullptr;

TEST_F(BlockHelpers, ABlockIsFoundByItsWholeNameThenByTheNameBeforeTheDot)
{
  const OdDbObjectId a = block(L"A");
  const OdDbObjectId ab = block(L"A.B");
  const OdDbObjectId bolt = block(L"Bolt");
  // "A.B" must give its own block although "A" exists too. "A.X" has no whole match, so the cut at
  // the dot gives "A". "/some/folder/Bolt.dxf" loses its folder and its suffix and gives "Bolt". A
  // null id stands for nothing found, also for the empty name.
  struct Case {
    const char* asked;
    OdDbObjectId found;
  } cases[] = {{"A.B", ab},          {"A", a},        {"A.X", a},
               {"Bolt", bolt},        {"Bolt.dwg", bolt}, {"/some/folder/Bolt.dxf", bolt},
               {"Nut", OdDbObjectId()}, {"Nut.X", OdDbObjectId()}, {"", OdDbObjectId()}};
  for (const Case& c : cases)
    EXPECT_EQ(vqUtility::getBlockDefinitionIdFromTableOrFile(QString::fromUtf8(c.asked), db.get()), c.found)
      << c.asked;
  EXPECT_TRUE(vqUtility::getBlockDefinitionIdFromTableOrFile(QStringLiteral("A"), nullptr).isNull());
}

// No block "Nut" is in the table, so neither name can be answered from there. One path has a
// drawing's suffix but is a folder, the other is a real file with the wrong content.
TEST_F(BlockHelpers, WhatIsNoDrawingFileIsNeverRead)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A folder named like a drawing, and a text file.
  QDir(dir.path()).mkdir(QStringLiteral("Nut.dxf"));
  QFile text(dir.filePath(QStringLiteral("Nut.txt")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a drawing");
  text.close();
  for (const QString& asked : {dir.filePath(QStringLiteral("Nut.dxf")), dir.filePath(QStringLiteral("Nut.txt"))})
    EXPECT_TRUE(vqUtility::getBlockDefinitionIdFromTableOrFile(asked, db.get()).isNull()) << asked.toStdString();
  // A null id alone would not show that the drawing was left as it was, so the table itself is
  // searched for the name.
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
  EXPECT_TRUE(table->getAt(OdString(L"Nut"), false).isNull()) << "nothing was inserted";
}

TEST_F(BlockHelpers, ATemporaryEntityBecomesResidentOnce)
{
  OdDbLinePtr kit = OdDbLine::createObject();
  kit->setEndPoint(OdGePoint3d(1, 1, 0));
  // The API object has no document as its parent and shares the kit line, so the id the line gets
  // later can be read through both.
  vqLine_o line(nullptr, kit);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  ASSERT_TRUE(vqUtility::AddTemporaryEntity(&line, space));
  const OdDbObjectId id = line.GetObjectId();
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(kit->objectId(), id);
  EXPECT_EQ(kit->ownerId(), db->getModelSpaceId());
  EXPECT_EQ(kit->layerId(), db->getLayerZeroId()) << "the drawing's defaults";
  // Reactors of other kinds are passed over, and one bound to a different object adds 0, so a sum
  // of 1 means exactly one binding to this line.
  int bound = 0;
  for (OdDbObjectReactor* reactor : kit->getTransientReactors())
    if (vqEntityReactor* r = dynamic_cast<vqEntityReactor*>(reactor))
      bound += r->GetVqObject() == &line ? 1 : 0;
  EXPECT_EQ(bound, 1) << "one reactor stands for the API object";
  // Once in the drawing it is no temporary entity any more.
  EXPECT_FALSE(vqUtility::AddTemporaryEntity(&line, space));
  EXPECT_EQ(line.GetObjectId(), id);
  EXPECT_FALSE(vqUtility::AddTemporaryEntity(nullptr, space));
}

TEST_F(BlockHelpers, ACopiedViewportTakesTheOverriddenPropertiesOnly)
{
  const OdDbObjectId source = viewport();
  const OdDbObjectId copy = viewport();
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(db->getLayerZeroId().openObject(OdDb::kForWrite).get());
  // The second argument names the viewport, so colour and line weight become overrides for the
  // source only. Transparency and linetype are left alone to show that nothing else is copied.
  layer->setColor(OdCmColor::fromIndex(1), source);
  layer->setLineWeight(OdDb::kLnWt050, source);
  // Assigning an empty pointer closes the layer that was open for write, so the helper can open it
  // itself. It is opened again below to read the result.
  layer = OdDbLayerTableRecordPtr();
  std::map<OdDbObjectId, OdDbObjectId> copies{{source, copy}};
  vqUtility::cloneLayerVPOverrides(db, copies);
  layer = OdDbLayerTableRecord::cast(db->getLayerZeroId().openObject().get());
  bool isOverride = false;
  EXPECT_EQ(layer->color(copy, isOverride).colorIndex(), 1);
  EXPECT_TRUE(isOverride);
  EXPECT_EQ(layer->lineWeight(copy, isOverride), OdDb::kLnWt050);
  EXPECT_TRUE(isOverride);
  // Called for its flag alone; the returned transparency doesn't matter.
  layer->transparency(copy, isOverride);
  EXPECT_FALSE(isOverride) << "no override in the source, none in the copy";
  layer->linetypeObjectId(copy, isOverride);
  EXPECT_FALSE(isOverride);
  // An empty map or no drawing changes nothing.
  vqUtility::cloneLayerVPOverrides(db, {});
  vqUtility::cloneLayerVPOverrides(OdSmartPtr<CJxDatabase>(), copies);
}

TEST(PointHelpers, WithoutAFormatterPointsStayAsTheyAre)
{
  OdGePoint3d out;
  EXPECT_TRUE(vqUtility::PointFromUCS(OdSmartPtr<CJxDatabase>(), OdGePoint3d(1, 2, 3), out));
  EXPECT_EQ(out, OdGePoint3d(1, 2, 3));
  EXPECT_TRUE(vqUtility::PointToUCS(OdSmartPtr<CJxDatabase>(), OdGePoint3d(4, 5, 6), out));
  EXPECT_EQ(out, OdGePoint3d(4, 5, 6));
}

struct BitCase {
  int value;
  int bit;
  bool set;
};

class BitTests : public ::testing::TestWithParam<BitCase>
{
};

TEST_P(BitTests, CountFromOne)
{
  EXPECT_EQ(vqUtility::isBitSet(GetParam().value, GetParam().bit), GetParam().set);
}

// Bit 1 is the lowest: 5 is 101 in binary, so bits 1 and 3 are set and 2 and 4 are not. A bit
// number below 1 counts as set, even for the value 0. In -1 all bits are set, so bit 31 is too.
INSTANTIATE_TEST_SUITE_P(Table, BitTests,
                         ::testing::Values(BitCase{5, 1, true}, BitCase{5, 2, false}, BitCase{5, 3, true},
                                           BitCase{5, 4, false}, BitCase{5, 0, true}, BitCase{0, -3, true},
                                           BitCase{0, 1, false}, BitCase{-1, 31, true}));

} // namespace
