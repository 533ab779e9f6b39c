// Writing a drawing whose objects refer to objects of another drawing (one
// still open, or one gone): the write completes with every object of the
// drawing, a reference out of it is written as no reference and a reactor
// out of it is dropped.
#include "DbTestKit.h"
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbDictionary.h>
#include <OdDbDimAssoc.h>
#include <OdDbRadialDimension.h>
#include <OdDbXrecord.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kit = DbTestKit;

std::string handleOf(const OdDbObjectId& id) { return OdString(id.getHandle().ascii()).toUtf8(); }

OdDbObjectId addCircle(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setDatabaseDefaults(db);
  circle->setCenter(OdGePoint3d(5, 0, 0));
  circle->setRadius(2);
  return space->appendOdDbEntity(circle.get());
}

OdDbObjectId addRecord(OdDbDatabase* db)
{
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  return db->addOdDbObject(record.get(), db->getNamedObjectsDictionaryId());
}

// The values of the pairs of the code within the object's application group.
std::vector<std::string> groupValues(const std::vector<Kit::Pair>& object, const std::string& group, int code)
{
  std::vector<std::string> out;
  bool inside = false;
  for (const Kit::Pair& p : object) {
    if (p.code == 102)
      inside = p.value == group;
    else if (inside && p.code == code)
      out.push_back(p.value);
  }
  return out;
}

std::vector<std::string> valuesOf(const std::vector<Kit::Pair>& object, int code)
{
  std::vector<std::string> out;
  for (const Kit::Pair& p : object)
    if (p.code == code)
      out.push_back(p.value);
  return out;
}

} // namespace

TEST(DxfForeignReferences, AWriteLeavesOutWhatIsNotOfTheDrawing)
{
  struct Case {
    const char* name;
    bool otherGone;  // the other drawing is gone before the write
  };
  for (const Case& c : {Case{"the other drawing open", false}, Case{"the other drawing gone", true}}) {
    SCOPED_TRACE(c.name);
    Kit::TempDir dir;
    OdDbDatabasePtr a = Kit::services().createDatabase();
    OdDbDatabasePtr b = Kit::services().createDatabase();
    // b's objects come after a run of others, so that no handle of b is
    // one of a.
    for (int i = 0; i < 300; ++i)
      addRecord(b);
    const OdDbObjectId foreignCircle = addCircle(b);
    const OdDbObjectId foreignRecord = addRecord(b);
    const std::string foreignHandles[] = {handleOf(foreignCircle), handleOf(foreignRecord)};

    // a's circle watched by one record of a and one of b.
    const OdDbObjectId circle = addCircle(a);
    const OdDbObjectId ownRecord = addRecord(a);
    {
      OdDbObjectPtr o = circle.safeOpenObject(OdDb::kForWrite);
      o->addPersistentReactor(ownRecord);
      o->addPersistentReactor(foreignRecord);
    }
    // A dimension of a whose association names b's circle.
    OdDbObjectId dimId, assocId;
    {
      OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(a->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
      OdDbRadialDimensionPtr dim = OdDbRadialDimension::createObject();
      dim->setDatabaseDefaults(a);
      dim->setCenter(OdGePoint3d(5, 0, 0));
      dim->setChordPoint(OdGePoint3d(7, 0, 0));
      dimId = space->appendOdDbEntity(dim.get());
      ASSERT_EQ(dim->recomputeDimBlock(), eOk);
      dim->createExtensionDictionary();
      OdDbDictionaryPtr dict = OdDbDictionary::cast(dim->extensionDictionary().safeOpenObject(OdDb::kForWrite).get());
      OdDbDimAssocPtr assoc = OdDbDimAssoc::createObject();
      assoc->setDimObjId(dimId);
      OdDbOsnapPointRefPtr ref = OdDbOsnapPointRef::createObject();
      ref->setOsnapType(OdDbOsnapPointRef::kOsSnapCen);
      ref->setPoint(OdGePoint3d(5, 0, 0));
      ref->mainEntityIds().append(foreignCircle);
      ref->setMainSubentType(3);
      assoc->setPointRef(1, ref.get());
      assocId = dict->setAt(L"ACAD_DIMASSOC", assoc.get());
      dim->addPersistentReactor(assocId);
    }
    if (c.otherGone)
      b.release();

    const auto file = dir.path("a.dxf");
    ASSERT_NO_THROW(a->writeFile(Kit::odPath(file), OdDb::kDxf, OdDb::vAC27));
    const auto all = Kit::pairs(Kit::readText(file));
    const auto circlePairs = Kit::objectPairs(all, handleOf(circle));
    ASSERT_FALSE(circlePairs.empty());
    EXPECT_EQ(groupValues(circlePairs, "{ACAD_REACTORS", 330), std::vector<std::string>{handleOf(ownRecord)});
    const auto assocPairs = Kit::objectPairs(all, handleOf(assocId));
    ASSERT_FALSE(assocPairs.empty());
    EXPECT_EQ(valuesOf(assocPairs, 331), std::vector<std::string>{"0"});
    for (const Kit::Pair& p : all)
      for (const std::string& h : foreignHandles)
        EXPECT_FALSE(p.code >= 320 && p.code < 370 && p.value == h) << p.code << " " << p.value;

    // ezdxf reads every entity of the drawing back.
    bool ok = false;
    const std::string summary = Kit::dxftool("summary '" + file.string() + "'", &ok);
    ASSERT_TRUE(ok) << summary;
    EXPECT_NE(summary.find("\"CIRCLE\": 1"), std::string::npos) << summary;
    EXPECT_NE(summary.find("\"DIMENSION\": 1"), std::string::npos) << summary;
  }
}
