// Dimension associations on a drawing of the kit alone: associate_dimension
// checks what it measures before it touches a record and moves the
// reactors when it associates again; the copy updater carries copied
// associations over to copied geometry (swapping an arc's ends for mirror
// images), keeps them on geometry that was not copied and drops one that
// names nothing; a custom arrow is named only when the drawing has it.
#include "VqApiQtApplication.h"
#include "VqPlainDatabase.h"
#include "vqDimAssocUpdater.h"
#include "vqDimStyleUtility.h"
#include "vqDocument_o.h"
#include "vqSketchManager_o.h"
#include "vqUtility.h"
#include <OdDbArc.h>
#include <OdDbArcDimension.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbDictionary.h>
#include <OdDbDimAssoc.h>
#include <OdDbHostAppServices.h>
#include <OdDbIdMapping.h>
#include <OdDbLine.h>
#include <OdDbRadialDimension.h>
#include <OdKit.h>
#include <memory>

namespace {

class KitAssociations : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  static void TearDownTestSuite() { odUninitialize(); }
  void SetUp() override
  {
    VqPlainDatabase* plain = new OdRxObjectImpl<VqPlainDatabase>;
    plain->Serve(&services);
    db = OdSmartPtr<CJxDatabase>(plain, kOdRxObjAttach);
    db->initialize();
  }
  void TearDown() override { db.release(); }

  OdDbObjectId append(OdDbEntity* e)
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    e->setDatabaseDefaults(db.get());
    return space->appendOdDbEntity(e);
  }
  OdDbObjectId circle(double x)
  {
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setCenter(OdGePoint3d(x, 0, 0));
    c->setRadius(2);
    return append(c.get());
  }
  OdDbObjectId arc()
  {
    OdDbArcPtr a = OdDbArc::createObject();
    a->setCenter(OdGePoint3d(0, 0, 0));
    a->setRadius(3);
    a->setStartAngle(0);
    a->setEndAngle(1.5707963267948966);
    return append(a.get());
  }
  OdDbObjectId line()
  {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setEndPoint(OdGePoint3d(5, 0, 0));
    return append(l.get());
  }
  template <class K>
  OdDbObjectId dimension()
  {
    OdSmartPtr<K> d = K::createObject();
    return append(d.get());
  }
  // The association record of the dimension; null when it has none.
  static OdDbDimAssocPtr record(OdDbObjectId const& dim)
  {
    OdDbObjectPtr d = dim.openObject();
    if (d.isNull() || d->extensionDictionary().isNull())
      return OdDbDimAssocPtr();
    OdDbDictionaryPtr dict = OdDbDictionary::cast(d->extensionDictionary().openObject().get());
    return dict.isNull() ? OdDbDimAssocPtr() : OdDbDimAssoc::cast(dict->getAt(L"ACAD_DIMASSOC", OdDb::kForRead).get());
  }
  static bool reacts(OdDbObjectId const& object, OdDbObjectId const& reactor)
  {
    OdDbObjectPtr o = object.openObject();
    return !o.isNull() && o->hasPersistentReactor(reactor);
  }
  // The copies of the ids in model space, reported to an updater, which
  // is then applied.
  std::vector<OdDbObjectId> copy(std::vector<OdDbObjectId> const& ids, bool mirrored = false)
  {
    OdDbIdMapping map;
    OdDbObjectIdArray list(ids.begin(), ids.end());
    db->deepCloneObjects(list, db->getModelSpaceId(), map, false);
    vqDimAssocUpdater updater(mirrored);
    std::vector<OdDbObjectId> copies;
    for (OdDbObjectId const& id : ids) {
      OdDbIdPair pair(id);
      EXPECT_TRUE(map.compute(pair));
      copies.push_back(pair.value());
      updater.addCopy(id.openObject(), pair.value().openObject(OdDb::kForWrite));
    }
    updater.updateDimAssocs();
    return copies;
  }

  OdStaticRxObject<OdDbHostAppServices> services;
  OdSmartPtr<CJxDatabase> db;
};

// A radius on a line is no association: no record is made, and an
// existing one is not cleared. Associated again with another circle, the
// record is reused and only the new circle reacts to it.
TEST_F(KitAssociations, KindsAreCheckedBeforeTheRecordIsTouched)
{
  const OdDbObjectId dim = dimension<OdDbRadialDimension>(), l = line(), c1 = circle(0), c2 = circle(10);
  vqSketchManager_o::associate_dimension(dim, l, OdDbObjectId(), nullptr, nullptr);
  EXPECT_TRUE(record(dim).isNull());
  OdDbObjectPtr d = dim.openObject();
  EXPECT_TRUE(d->extensionDictionary().isNull());
  d.release();

  vqSketchManager_o::associate_dimension(dim, c1, OdDbObjectId(), nullptr, nullptr);
  OdDbDimAssocPtr first = record(dim);
  ASSERT_FALSE(first.isNull());
  const OdDbObjectId recordId = first->objectId();
  EXPECT_EQ(first->assocFlag(), 2);
  EXPECT_EQ(first->dimObjId(), dim);
  first.release();
  EXPECT_TRUE(reacts(c1, recordId));
  EXPECT_TRUE(reacts(dim, recordId));

  vqSketchManager_o::associate_dimension(dim, l, OdDbObjectId(), nullptr, nullptr);
  OdDbDimAssocPtr kept = record(dim);
  ASSERT_FALSE(kept.isNull());
  EXPECT_EQ(kept->assocFlag(), 2);
  EXPECT_EQ(kept->pointRef(1)->mainEntityIds().front(), c1);
  kept.release();

  vqSketchManager_o::associate_dimension(dim, c2, OdDbObjectId(), nullptr, nullptr);
  OdDbDimAssocPtr again = record(dim);
  ASSERT_FALSE(again.isNull());
  EXPECT_EQ(again->objectId(), recordId);
  EXPECT_EQ(again->pointRef(1)->mainEntityIds().front(), c2);
  EXPECT_EQ(again->pointRef(1)->point(), OdGePoint3d(10, 0, 0));
  again.release();
  EXPECT_FALSE(reacts(c1, recordId));
  EXPECT_TRUE(reacts(c2, recordId));
  EXPECT_EQ(OdDbObjectPtr(dim.openObject())->getPersistentReactors().size(), 1u);
}

// The updater's cases: copied with the geometry, the copy's record names
// the copied circle, which reacts to it and not to the source's record;
// copied alone it names the source circle; a mirrored copy of an arc's
// association swaps start and end; a record without references leaves the
// copy unassociated.
TEST_F(KitAssociations, CopyUpdaterCases)
{
  const OdDbObjectId dim = dimension<OdDbRadialDimension>(), c = circle(0);
  vqSketchManager_o::associate_dimension(dim, c, OdDbObjectId(), nullptr, nullptr);
  const OdDbObjectId sourceRecord = record(dim)->objectId();

  const std::vector<OdDbObjectId> both = copy({dim, c});
  OdDbDimAssocPtr copied = record(both[0]);
  ASSERT_FALSE(copied.isNull());
  EXPECT_NE(copied->objectId(), sourceRecord);
  EXPECT_EQ(copied->dimObjId(), both[0]);
  EXPECT_EQ(copied->pointRef(1)->mainEntityIds().front(), both[1]);
  EXPECT_TRUE(reacts(both[1], copied->objectId()));
  EXPECT_FALSE(reacts(both[1], sourceRecord));
  EXPECT_TRUE(reacts(both[0], copied->objectId()));
  EXPECT_TRUE(reacts(c, sourceRecord));
  copied.release();

  const std::vector<OdDbObjectId> alone = copy({dim});
  OdDbDimAssocPtr lone = record(alone[0]);
  ASSERT_FALSE(lone.isNull());
  EXPECT_EQ(lone->pointRef(1)->mainEntityIds().front(), c);
  EXPECT_TRUE(reacts(alone[0], lone->objectId()));
  lone.release();

  const OdDbObjectId arcDim = dimension<OdDbArcDimension>(), a = arc();
  vqSketchManager_o::associate_dimension(arcDim, a, OdDbObjectId(), nullptr, nullptr);
  for (bool mirrored : {false, true}) {
    const std::vector<OdDbObjectId> made = copy({arcDim, a}, mirrored);
    OdDbDimAssocPtr r = record(made[0]);
    ASSERT_FALSE(r.isNull());
    EXPECT_EQ(r->pointRef(0)->osnapType(), mirrored ? OdDbOsnapPointRef::kOsSnapEnd : OdDbOsnapPointRef::kOsSnapStart);
    EXPECT_EQ(r->pointRef(1)->osnapType(), mirrored ? OdDbOsnapPointRef::kOsSnapStart : OdDbOsnapPointRef::kOsSnapEnd);
    EXPECT_EQ(r->pointRef(2)->osnapType(), OdDbOsnapPointRef::kOsSnapCen);
    EXPECT_EQ(r->pointRef(0)->mainEntityIds().front(), made[1]);
  }

  // No references: the copy no longer reacts to its record.
  OdDbDimAssocPtr emptied = OdDbDimAssoc::cast(sourceRecord.openObject(OdDb::kForWrite).get());
  emptied->setAssocFlag(0);
  emptied.release();
  const std::vector<OdDbObjectId> bare = copy({dim, c});
  OdDbDimAssocPtr none = record(bare[0]);
  ASSERT_FALSE(none.isNull());
  EXPECT_FALSE(reacts(bare[0], none->objectId()));
}

// A custom arrow is named when the drawing has its block, not when the
// block is erased or missing.
TEST_F(KitAssociations, CustomArrowNeedsItsBlock)
{
  vqDocument_o document(nullptr, nullptr, db);
  auto name = [&](const char* custom) {
    return vqUtility::ConvertOdStringToQString(vqDimStyleUtility::getArrowName(
      vqDimensionArrowType_Custom, QString::fromLatin1(custom), &document));
  };
  EXPECT_TRUE(name("Tick").isEmpty());
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"Tick");
  const OdDbObjectId id = table->add(block.get());
  block.release();
  table.release();
  EXPECT_EQ(name("Tick"), QStringLiteral("Tick"));
  EXPECT_EQ(vqUtility::ConvertOdStringToQString(vqDimStyleUtility::getArrowName(id)), QStringLiteral("Tick"));
  OdDbObjectPtr(id.openObject(OdDb::kForWrite))->erase(true);
  EXPECT_TRUE(name("Tick").isEmpty());
}

} // namespace
