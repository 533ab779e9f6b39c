// Arc-length and jogged dimensions and dimension associations between the
// kit and ezdxf (dimension_kinds.py): what ezdxf writes is read as the
// kit's classes with every value and written back unchanged; an
// association the kit makes survives ezdxf reading and writing it again,
// and the kit reads ezdxf's file back to the same record.
#include "DbTestKit.h"
#include <OdDbArcDimension.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbDictionary.h>
#include <OdDbDimAssoc.h>
#include <OdDbObjectIterator.h>
#include <OdDbRadialDimension.h>
#include <OdDbRadialDimensionLarge.h>
#include <OdDbRotatedDimension.h>
#include <OdGeMatrix3d.h>
#include <gtest/gtest.h>
#include <array>
#include <cstdio>

namespace {

using Kit = DbTestKit;

// Runs dimension_kinds.py through the shell and answers what it printed. args goes into the
// command as it is, so callers put quotes round each path themselves. ok turns true only when the
// script ran and exited with 0.
std::string tool(const std::string& args, bool& ok)
{
  // The script's error output is joined to its normal output, so a Python traceback shows in the
  // message of a failed assertion.
  const std::string command = std::string("/usr/bin/python3 '") + TS_SOURCE_DIR +
                              "/tests/platform/drawingkit/db/dimension_kinds.py' " + args + " 2>&1";
  std::string out;
  // Set before popen, so that the early return for a pipe that did not open already reports
  // failure.
  ok = false;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return out;
  std::array<char, 4096> buf;
  size_t n;
  // Reads to the end of the output before closing: the script could otherwise be stopped in the
  // middle of writing. The buffer is not terminated, hence the append by count.
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
    out.append(buf.data(), n);
  ok = pclose(pipe) == 0;
  return out;
}

// Walks model space in the iterator's order and answers the first entity that casts to K; the cast
// is null for other classes, so these are passed over. With no match the answer is a null pointer,
// which callers assert on before use.
template <class K>
OdSmartPtr<K> first(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdSmartPtr<K> k = K::cast(it->entity().get()))
      return k;
  return OdSmartPtr<K>();
}

TEST(DimensionKinds, ArcLengthAndJoggedReadAsTheirClassesAndWriteBackUnchanged)
{
  Kit::TempDir dir;
  const auto made = dir.path("made.dxf"), back = dir.path("back.dxf");
  bool ok = false;
  tool("make '" + made.string() + "'", ok);
  ASSERT_TRUE(ok);
  // ezdxf's reading of its own file is the yardstick: the same script reads the kit's file at the
  // end, and the two texts are compared whole.
  const std::string before = tool("read '" + made.string() + "'", ok);
  ASSERT_TRUE(ok) << before;

  OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(made));
  OdDbArcDimensionPtr arc = first<OdDbArcDimension>(db.get());
  ASSERT_TRUE(arc);
  EXPECT_TRUE(arc->isPartial());
  EXPECT_TRUE(arc->hasLeader());
  EXPECT_EQ(arc->centerPoint(), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(arc->xLine1Point(), OdGePoint3d(3, 0, 0));
  EXPECT_EQ(arc->leader2Point(), OdGePoint3d(2, 2, 0));
  EXPECT_DOUBLE_EQ(arc->arcEndParam(), 1.5707963267948966);
  double length = 0;
  ASSERT_EQ(arc->measurement(length), eOk);
  // The centre (0,0,0) and the first point (3,0,0) give a radius of 3, and the arc ends at a
  // quarter turn, so the length is 3 * pi/2, about 4.712.
  EXPECT_NEAR(length, 3 * 1.5707963267948966, 1e-12);
  OdDbRadialDimensionLargePtr jogged = first<OdDbRadialDimensionLarge>(db.get());
  ASSERT_TRUE(jogged);
  EXPECT_EQ(jogged->center(), OdGePoint3d(10, 0, 0));
  EXPECT_EQ(jogged->chordPoint(), OdGePoint3d(12, 0, 0));
  EXPECT_EQ(jogged->overrideCenter(), OdGePoint3d(10, 5, 0));
  EXPECT_EQ(jogged->jogPoint(), OdGePoint3d(11, 3, 0));
  EXPECT_DOUBLE_EQ(jogged->jogAngle(), 0.7853981633974483);
  ASSERT_EQ(jogged->measurement(length), eOk);
  // The radius runs from the true centre (10,0,0) to the chord point (12,0,0), which is 2. The
  // override centre (10,5,0) must not enter: measured from there it would be about 5.39.
  EXPECT_DOUBLE_EQ(length, 2);
  // Both are open for reading here and are let go before the block below opens the same entities
  // and upgrades them to writing.
  arc.release();
  jogged.release();

  // Scaled, the jogged radius keeps its jog's angle; moved, the arc length
  // takes its leader along.
  {
    OdDbRadialDimensionLargePtr j = first<OdDbRadialDimensionLarge>(db.get());
    j->upgradeOpen();
    // Scaled about the origin, the centre goes to (20,0,0) and the chord point to (24,0,0), so the
    // radius doubles from 2 to 4 while the angle, being no length, stays.
    ASSERT_EQ(j->transformBy(OdGeMatrix3d::scaling(2.0)), eOk);
    EXPECT_DOUBLE_EQ(j->jogAngle(), 0.7853981633974483);
    ASSERT_EQ(j->measurement(length), eOk);
    EXPECT_DOUBLE_EQ(length, 4);
    OdDbArcDimensionPtr a = first<OdDbArcDimension>(db.get());
    a->upgradeOpen();
    ASSERT_EQ(a->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))), eOk);
    EXPECT_EQ(a->leader2Point(), OdGePoint3d(3, 2, 0));
    ASSERT_EQ(a->measurement(length), eOk);
    EXPECT_NEAR(length, 3 * 1.5707963267948966, 1e-12);
  }
  // The transforms above changed the drawing in memory, so it is read afresh; written from the
  // changed one, the file could not match the text taken before.
  db = Kit::services().readFile(Kit::odPath(made));

  db->writeFile(Kit::odPath(back), OdDb::kDxf, OdDb::vAC24);
  const std::string after = tool("read '" + back.string() + "'", ok);
  ASSERT_TRUE(ok) << after;
  EXPECT_EQ(after, before);
  // Equality alone would also hold if both files drew the same complaints, so the first line, ten
  // characters with its line break, is pinned to zeros. The two searches below likewise prove that
  // the dimensions are listed at all.
  EXPECT_EQ(after.substr(0, 10), "audit 0 0\n");
  EXPECT_NE(after.find("ARC_DIMENSION defpoint=(0.0,4.0,0.0)"), std::string::npos) << after;
  EXPECT_NE(after.find("LARGE_RADIAL_DIMENSION defpoint=(10.0,0.0,0.0) chord_point=(12.0,0.0,0.0)"), std::string::npos)
    << after;
}

// A radius associated with its circle: ezdxf keeps the record as it reads
// and writes it; the kit reads ezdxf's file back to the same record, with
// its reactors.
TEST(DimensionKinds, AnAssociationSurvivesAnotherWriter)
{
  Kit::TempDir dir;
  const auto ours = dir.path("ours.dxf"), theirs = dir.path("theirs.dxf"), again = dir.path("again.dxf");
  OdDbDatabasePtr db = Kit::services().createDatabase();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(5, 0, 0));
  circle->setRadius(2);
  // The circle has to be in the database before it has an id for the point reference to name; the
  // same goes for the dimension and the association.
  const OdDbObjectId circleId = space->appendOdDbEntity(circle.get());
  OdDbRadialDimensionPtr dim = OdDbRadialDimension::createObject();
  dim->setDimLinePoint(OdGePoint3d(5, 0, 0));
  dim->setChordPoint(OdGePoint3d(7, 0, 0));
  const OdDbObjectId dimId = space->appendOdDbEntity(dim.get());
  // Only possible once the dimension is in a database; outside one the call answers eNoDatabase.
  ASSERT_EQ(dim->recomputeDimBlock(), eOk);
  // The dictionary is made first, since the next line opens it for writing to hold the
  // association.
  dim->createExtensionDictionary();
  OdDbDictionaryPtr dict = OdDbDictionary::cast(dim->extensionDictionary().safeOpenObject(OdDb::kForWrite).get());
  OdDbDimAssocPtr assoc = OdDbDimAssoc::createObject();
  assoc->setDimObjId(dimId);
  OdDbOsnapPointRefPtr ref = OdDbOsnapPointRef::createObject();
  ref->setOsnapType(OdDbOsnapPointRef::kOsSnapCen);
  ref->setPoint(OdGePoint3d(5, 0, 0));
  ref->mainEntityIds().append(circleId);
  ref->setMainSubentType(3);
  // Slot 1 is the one filled, and it shows as the flag 2, both in the script's 90:2 and in
  // assocFlag() further down.
  assoc->setPointRef(1, ref.get());
  const OdDbObjectId assocId = dict->setAt(L"ACAD_DIMASSOC", assoc.get());
  // The association names the dimension and the circle; the reactors are the links back from these
  // two. They need the id that setAt has just given.
  dim->addPersistentReactor(assocId);
  circle->addPersistentReactor(assocId);
  // Kept as text because the drawing is later read into another database: object ids belong to one
  // database, while the handle is what the file carries.
  const std::string handle = OdString(assocId.getHandle().ascii()).toUtf8();
  dict.release();
  assoc.release();
  dim.release();
  circle.release();
  space.release();

  db->writeFile(Kit::odPath(ours), OdDb::kDxf, OdDb::vAC24);
  bool ok = false;
  const std::string said = tool("read '" + ours.string() + "'", ok);
  ASSERT_TRUE(ok) << said;
  const std::string dimHandle = OdString(dimId.getHandle().ascii()).toUtf8();
  const std::string circleHandle = OdString(circleId.getHandle().ascii()).toUtf8();
  // The expected line is put together from the kit's own handles, so it proves that the references
  // point at this dimension and this circle, not merely that some are there.
  EXPECT_EQ(said, "audit 0 0\nDIMASSOC 100:AcDbDimAssoc 330:" + dimHandle + " 90:2 70:0 1:AcDbOsnapPointRef 72:3 331:" + circleHandle +
                    " 73:3 91:0 40:0.0 10:(5.0, 0.0, 0.0) 75:0\n");
  tool("resave '" + ours.string() + "' '" + theirs.string() + "'", ok);
  ASSERT_TRUE(ok);

  OdDbDatabasePtr read = Kit::services().readFile(Kit::odPath(theirs));
  // Looks the association up by its old handle, so a writer that renumbered it would make the test
  // fail here.
  OdDbObjectId found = read->getOdDbObjectId(OdDbHandle(handle.c_str()));
  OdDbDimAssocPtr kept = OdDbDimAssoc::cast(found.openObject().get());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->assocFlag(), 2);
  EXPECT_EQ(kept->dimObjId().getHandle(), dimId.getHandle());
  OdDbOsnapPointRefPtr r = kept->pointRef(1);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->osnapType(), OdDbOsnapPointRef::kOsSnapCen);
  ASSERT_EQ(r->mainEntityIds().size(), 1u);
  EXPECT_EQ(r->mainEntityIds()[0].getHandle(), circleId.getHandle());
  // The link back must have survived too: the circle in the new database lists the association
  // under its new id.
  EXPECT_TRUE(OdDbObjectPtr(r->mainEntityIds()[0].openObject())->hasPersistentReactor(found));
  kept.release();
  read->writeFile(Kit::odPath(again), OdDb::kDxf, OdDb::vAC24);
  // Closes the loop: after ezdxf and the kit have each written the drawing once more, the script
  // must print the very text it gave for the first file, handles included.
  EXPECT_EQ(tool("read '" + again.string() + "'", ok), said);
}

// The obliquing angle of a linear dimension stands in the common
// subclass, where ezdxf writes and reads it: read there, the kind's points
// after it are kept; changed, it is written where ezdxf finds it.
TEST(DimensionKinds, ObliquingAngleWhereOtherReadersKeepIt)
{
  Kit::TempDir dir;
  const auto made = dir.path("oblique.dxf"), back = dir.path("oblique-back.dxf");
  // One program with two modes, make and read. It stands in double quotes for the shell, so the
  // Python in it uses single quotes only.
  const std::string py = "/usr/bin/python3 -c \"import sys, ezdxf\n"
                         "if sys.argv[1] == 'make':\n"
                         "    doc = ezdxf.new('R2010', setup=True)\n"
                         "    d = doc.modelspace().add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0))\n"
                         "    d.dimension.dxf.oblique_angle = 30\n"
                         "    d.render()\n"
                         "    doc.saveas(sys.argv[2])\n"
                         "else:\n"
                         "    doc = ezdxf.readfile(sys.argv[2])\n"
                         "    d = doc.modelspace().query('DIMENSION')[0]\n"
                         "    print(len(doc.audit().errors), round(d.dxf.oblique_angle, 6), tuple(d.dxf.defpoint3))\n"
                         "\" ";
  // Checks the exit status itself instead of handing it back as tool does. It returns a string,
  // and gtest's ASSERT macros need a void function, hence EXPECT.
  auto run = [&](const std::string& args) {
    std::string out;
    FILE* pipe = popen((py + args + " 2>&1").c_str(), "r");
    if (!pipe)
      return out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
      out.append(buf.data(), n);
    EXPECT_EQ(pclose(pipe), 0) << out;
    return out;
  };
  run("make '" + made.string() + "'");
  OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(made));
  {
    // The inner block closes the dimension again before the drawing is written.
    OdDbRotatedDimensionPtr d = first<OdDbRotatedDimension>(db.get());
    ASSERT_TRUE(d);
    // ezdxf was given degrees and the kit answers radians: 30 becomes about 0.5236.
    EXPECT_NEAR(d->oblique(), 30 * 3.141592653589793 / 180, 1e-12);
    EXPECT_EQ(d->xLine2Point(), OdGePoint3d(10, 0, 0)) << "the points after the angle are read too";
    d->upgradeOpen();
    d->setOblique(0.5);
  }
  db->writeFile(Kit::odPath(back), OdDb::kDxf, OdDb::vAC24);
  // 0.5 radians are 28.64789 degrees when rounded to six decimals. The zero in front is ezdxf's
  // count of audit errors, and the point must be the one read before the angle was changed.
  EXPECT_EQ(run("read '" + back.string() + "'"), "0 28.64789 (10.0, 0.0, 0.0)\n");
}

} // namespace

