// Reading and writing ASCII DXF: drawings the kit makes are accepted by
// ezdxf in every version it writes, drawings ezdxf makes come back with the
// same entities, layers, blocks and handles, and what the kit does not model
// is written back as it came.
#include "DbTestKit.h"
#include <OdDbArc.h>
#include <OdDbAuditInfo.h>
#include <OdDbAttribute.h>
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbCurve.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbMText.h>
#include <OdDbObjectIterator.h>
#include <OdDbPolyline.h>
#include <OdDbProxyEntity.h>
#include <OdDbProxyObject.h>
#include <OdDbAlignedDimension.h>
#include <OdDbMInsertBlock.h>
#include <OdDbPolyFaceMesh.h>
#include <OdDbTable.h>
#include <OdDbTableStyle.h>
#include <OdDbText.h>
#include <OdDbTextStyleTable.h>
#include <OdDbTextStyleTableRecord.h>
#include <OdDbWipeout.h>
#include <OdError.h>
#include <OdKit.h>
#include <chrono>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Kit = DbTestKit;

// A drawing with a layer, the common entities and a block with an
// attribute, inserted once.
OdDbDatabasePtr makeDrawing()
{
  OdDbDatabasePtr db = Kit::services().createDatabase(true, OdDb::kMetric);
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
  walls->setName(L"WALLS");
  walls->setColorIndex(1);
  layers->add(walls);

  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(10, 5.25, 0));
  line->setLayer(L"WALLS");
  ms->appendOdDbEntity(line);
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setDatabaseDefaults(db);
  circle->setCenter(OdGePoint3d(3, 4, 0));
  circle->setRadius(2.5);
  ms->appendOdDbEntity(circle);
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setDatabaseDefaults(db);
  arc->setCenter(OdGePoint3d(-1, 1, 0));
  arc->setRadius(1);
  arc->setStartAngle(0.25);
  arc->setEndAngle(2.5);
  ms->appendOdDbEntity(arc);
  OdDbPolylinePtr pline = OdDbPolyline::createObject();
  pline->setDatabaseDefaults(db);
  pline->addVertexAt(0, OdGePoint2d(0, 0), 0.5);
  pline->addVertexAt(1, OdGePoint2d(4, 0));
  pline->addVertexAt(2, OdGePoint2d(4, 3));
  pline->setClosed(true);
  ms->appendOdDbEntity(pline);
  OdDbTextPtr text = OdDbText::createObject();
  text->setDatabaseDefaults(db);
  text->setPosition(OdGePoint3d(1, 2, 0));
  text->setHeight(0.5);
  text->setTextString(L"Grüße");
  ms->appendOdDbEntity(text);
  OdDbMTextPtr mtext = OdDbMText::createObject();
  mtext->setDatabaseDefaults(db);
  mtext->setLocation(OdGePoint3d(5, 5, 0));
  mtext->setTextHeight(0.25);
  mtext->setContents(L"First line\\PSecond line");
  ms->appendOdDbEntity(mtext);

  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbBlockTableRecordPtr door = OdDbBlockTableRecord::createObject();
  door->setName(L"DOOR");
  const OdDbObjectId doorId = blocks->add(door);
  OdDbLinePtr leaf = OdDbLine::createObject();
  leaf->setDatabaseDefaults(db);
  leaf->setEndPoint(OdGePoint3d(1, 1, 0));
  door->appendOdDbEntity(leaf);
  OdDbAttributeDefinitionPtr attdef = OdDbAttributeDefinition::createObject();
  attdef->setDatabaseDefaults(db);
  attdef->setTag(L"NUMBER");
  attdef->setPrompt(L"Door number");
  attdef->setHeight(0.2);
  door->appendOdDbEntity(attdef);

  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  ref->setDatabaseDefaults(db);
  ref->setBlockTableRecord(doorId);
  ref->setPosition(OdGePoint3d(8, 1, 0));
  ms->appendOdDbEntity(ref);
  OdDbAttributePtr att = OdDbAttribute::createObject();
  att->setDatabaseDefaults(db);
  att->setAttributeFromBlock(attdef);
  att->setTextString(L"D-12");
  att->setPosition(OdGePoint3d(8, 1, 0));
  ref->appendAttribute(att);
  return db;
}

std::vector<OdString> modelSpaceTypes(OdDbDatabase* db)
{
  std::vector<OdString> types;
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
    types.push_back(it->entity()->dxfTypeName());
  return types;
}

class NewDrawingVersions : public ::testing::TestWithParam<OdDb::DwgVersion> {};

TEST_P(NewDrawingVersions, IsAcceptedByEzdxfAndReadsBack)
{
  Kit::TempDir dir;
  const auto file = dir.path("new.dxf");
  OdDbDatabasePtr db = makeDrawing();
  db->writeFile(Kit::odPath(file), OdDb::kDxf, GetParam());

  const Kit::Audit audit = Kit::audit(file);
  EXPECT_EQ(audit.errors, 0) << audit.text;
  EXPECT_EQ(audit.fixes, 0) << audit.text;

  OdDbDatabasePtr back = Kit::services().readFile(Kit::odPath(file));
  EXPECT_EQ(back->originalFileVersion(), GetParam());
  EXPECT_EQ(modelSpaceTypes(back), modelSpaceTypes(db));
  EXPECT_FALSE(OdDbLayerTable::cast(back->getLayerTableId().safeOpenObject().get())->getAt(L"walls").isNull());
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(back->getBlockTableId().safeOpenObject().get());
  EXPECT_TRUE(blocks->has(L"DOOR"));
  EXPECT_EQ(Kit::summary(file).find("\"DOOR\": [\"ATTDEF\", \"LINE\"]") != std::string::npos, true)
      << Kit::summary(file);
}

INSTANTIATE_TEST_SUITE_P(Versions, NewDrawingVersions,
                         ::testing::Values(OdDb::vAC15, OdDb::vAC18, OdDb::vAC21, OdDb::vAC24, OdDb::vAC27,
                                           OdDb::vAC32));

TEST(DxfRoundTrip, TextOutsideTheCodePageSurvivesOldVersions)
{
  Kit::TempDir dir;
  OdDbDatabasePtr db = makeDrawing();
  {
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    OdDbTextPtr text = OdDbText::createObject();
    text->setDatabaseDefaults(db);
    text->setTextString(L"\u03A9 \u4E2D \u00E9");
    ms->appendOdDbEntity(text);
  }
  for (OdDb::DwgVersion version : {OdDb::vAC15, OdDb::vAC27}) {
    OdDbDatabasePtr back = Kit::roundTrip(db, dir.path("text.dxf"), version);
    bool found = false;
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(back->getModelSpaceId().safeOpenObject().get());
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
      if (OdDbTextPtr t = OdDbText::cast(it->entity().get()))
        found = found || t->textString() == OdString(L"\u03A9 \u4E2D \u00E9");
    EXPECT_TRUE(found) << int(version);
  }
}

struct EzdxfCase {
  const char* version;
  OdDb::DwgVersion expected;
};

class EzdxfDrawings : public ::testing::TestWithParam<EzdxfCase> {};

// The drawing ezdxf made opens, and the file written back holds the same
// entities (by handle), layers and blocks, and passes ezdxf's audit.
TEST_P(EzdxfDrawings, OpenAndSaveKeepsContent)
{
  Kit::TempDir dir;
  const auto in = dir.path("in.dxf");
  const auto out = dir.path("out.dxf");
  bool ok = false;
  const std::string made = Kit::dxftool(std::string("sample '") + in.string() + "' " + GetParam().version, &ok);
  ASSERT_TRUE(ok) << made;

  OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(in));
  EXPECT_EQ(db->originalFileVersion(), GetParam().expected);
  db->writeFile(Kit::odPath(out), OdDb::kDxf, db->originalFileVersion());

  const std::string before = Kit::summary(in);
  ASSERT_NE(before.find("\"entities\""), std::string::npos) << before;
  EXPECT_EQ(Kit::summary(out), before);
  const Kit::Audit audit = Kit::audit(out);
  EXPECT_EQ(audit.errors, 0) << audit.text;
  EXPECT_EQ(audit.fixes, 0) << audit.text;
}

// Saving what was read and reading it again changes nothing more: the
// second file is the first byte for byte.
TEST_P(EzdxfDrawings, SecondSaveIsTheSame)
{
  Kit::TempDir dir;
  const auto in = dir.path("in.dxf");
  bool ok = false;
  Kit::dxftool(std::string("sample '") + in.string() + "' " + GetParam().version, &ok);
  ASSERT_TRUE(ok);
  OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(in));
  db->writeFile(Kit::odPath(dir.path("one.dxf")), OdDb::kDxf, db->originalFileVersion());
  OdDbDatabasePtr again = Kit::services().readFile(Kit::odPath(dir.path("one.dxf")));
  again->writeFile(Kit::odPath(dir.path("two.dxf")), OdDb::kDxf, again->originalFileVersion());
  EXPECT_EQ(Kit::readText(dir.path("one.dxf")), Kit::readText(dir.path("two.dxf")));
}

// Every entity and object the kit keeps as a proxy is written back with the
// pairs it came with, byte for byte; the wipeout is the kit's own.
TEST_P(EzdxfDrawings, UnmodelledObjectsKeepTheirPairs)
{
  Kit::TempDir dir;
  const auto in = dir.path("in.dxf");
  const auto out = dir.path("out.dxf");
  bool ok = false;
  Kit::dxftool(std::string("unmodelled '") + in.string() + "' " + GetParam().version, &ok);
  ASSERT_TRUE(ok);
  OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(in));
  db->writeFile(Kit::odPath(out), OdDb::kDxf, db->originalFileVersion());

  const auto inPairs = Kit::pairs(Kit::readText(in));
  const auto outPairs = Kit::pairs(Kit::readText(out));
  std::set<std::string> proxied;
  int wipeouts = 0;
  for (const auto& [handle, type] : Kit::objectTypes(inPairs)) {
    OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(handle.c_str()));
    ASSERT_FALSE(id.isNull()) << handle << " " << type;
    OdDbObjectPtr obj = id.safeOpenObject();
    if (type == "WIPEOUT" && obj->isKindOf(OdDbWipeout::desc()))
      ++wipeouts;
    if (!obj->isKindOf(OdDbProxyEntity::desc()) && !obj->isKindOf(OdDbProxyObject::desc()))
      continue;
    proxied.insert(type);
    const auto before = Kit::objectPairs(inPairs, handle);
    const auto after = Kit::objectPairs(outPairs, handle);
    ASSERT_EQ(after.size(), before.size()) << type << " " << handle;
    for (size_t i = 0; i < before.size(); ++i)
      EXPECT_TRUE(after[i] == before[i]) << type << " " << handle << " pair " << i << ": " << before[i].code
                                         << " '" << before[i].value << "' became " << after[i].code << " '"
                                         << after[i].value << "'";
  }
  EXPECT_EQ(wipeouts, 1) << "the sample's wipeout is one of the kit's";
}

// A wipeout the kit makes from a polygon frames it (closed) in its plane,
// and the file written passes ezdxf's audit and reads back to the same
// frame; one of fewer than three points or of no area is refused.
TEST(Wipeouts, AreMadeFromTheirPolygonAndWrittenForOtherReaders)
{
  Kit::TempDir dir;
  OdDbDatabasePtr db = Kit::services().createDatabase();
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  EXPECT_EQ(wipeout->setFrom({OdGePoint2d(0, 0), OdGePoint2d(1, 1)}), eInvalidInput);
  EXPECT_EQ(wipeout->setFrom({OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(2, 0)}), eInvalidInput);
  ASSERT_EQ(wipeout->setFrom({OdGePoint2d(2, 1), OdGePoint2d(12, 1), OdGePoint2d(7, 9)}), eOk);
  const std::vector<OdGePoint3d> want{OdGePoint3d(2, 1, 0), OdGePoint3d(12, 1, 0), OdGePoint3d(7, 9, 0),
                                      OdGePoint3d(2, 1, 0)};
  auto expectFrame = [&](const OdDbWipeout& w) {
    std::vector<OdGePoint3d> frame;
    w.getVertices(frame);
    ASSERT_EQ(frame.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
      EXPECT_TRUE(frame[i].isEqualTo(want[i], OdGeTol(1e-9))) << i;
  };
  expectFrame(*wipeout);
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    model->appendOdDbEntity(wipeout.get());
  }
  const OdDbHandle handle = wipeout->objectId().getHandle();
  wipeout.release();
  const auto out = dir.path("wipeout.dxf");
  db->writeFile(Kit::odPath(out), OdDb::kDxf, OdDb::vAC24);
  const Kit::Audit audit = Kit::audit(out);
  EXPECT_EQ(audit.errors, 0) << audit.text;
  EXPECT_EQ(audit.fixes, 0) << audit.text;
  OdDbDatabasePtr again = Kit::services().readFile(Kit::odPath(out));
  OdDbWipeoutPtr read = OdDbWipeout::cast(again->getOdDbObjectId(handle).openObject().get());
  ASSERT_FALSE(read.isNull());
  expectFrame(*read);
}

INSTANTIATE_TEST_SUITE_P(Versions, EzdxfDrawings,
                         ::testing::Values(EzdxfCase{"R2000", OdDb::vAC15}, EzdxfCase{"R2007", OdDb::vAC21},
                                           EzdxfCase{"R2013", OdDb::vAC27}, EzdxfCase{"R2018", OdDb::vAC32}),
                         [](const auto& info) { return std::string(info.param.version); });

class EzdxfDimensions : public ::testing::TestWithParam<EzdxfCase> {};

// Dimensions of every kind, polyface and polygon meshes with their vertices
// and faces, an arrayed insert, multi-line text with a background, groups
// and fitted polylines are objects of their own classes, and each is
// written back pair for pair as it came, from its type to its end.
TEST_P(EzdxfDimensions, AreModelledAndWrittenBackAsTheyCame)
{
  Kit::TempDir dir;
  const auto in = dir.path("in.dxf");
  const auto out = dir.path("out.dxf");
  bool ok = false;
  const std::string made = Kit::dxftool(std::string("dims '") + in.string() + "' " + GetParam().version, &ok);
  ASSERT_TRUE(ok) << made;
  OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(in));
  db->writeFile(Kit::odPath(out), OdDb::kDxf, db->originalFileVersion());

  const auto inPairs = Kit::pairs(Kit::readText(in));
  const auto outPairs = Kit::pairs(Kit::readText(out));
  std::map<std::string, int> kinds;
  for (const auto& [handle, type] : Kit::objectTypes(inPairs)) {
    if (type != "DIMENSION" && type != "POLYLINE" && type != "VERTEX" && type != "INSERT" && type != "GROUP" &&
        type != "MTEXT")
      continue;
    OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(handle.c_str()));
    ASSERT_FALSE(id.isNull()) << handle;
    OdDbObjectPtr obj = id.safeOpenObject();
    if (type == "INSERT" && !obj->isKindOf(OdDbMInsertBlock::desc()))
      continue;
    EXPECT_FALSE(obj->isKindOf(OdDbProxyEntity::desc())) << type << " " << handle;
    ++kinds[std::string(obj->isA()->name().toUtf8())];
    const auto before = Kit::objectPairs(inPairs, handle);
    const auto after = Kit::objectPairs(outPairs, handle);
    auto text = [](const std::vector<Kit::Pair>& ps) {
      std::string t;
      for (const auto& p : ps)
        t += " " + std::to_string(p.code) + "=" + p.value;
      return t;
    };
    ASSERT_EQ(after.size(), before.size()) << type << " " << handle << ":" << text(before) << "\nbecame" << text(after);
    // ezdxf gives a vertex the polyline's block as owner; the kit gives it
    // its polyline, as the format has it.
    std::string polyline;
    if (type == "VERTEX")
      polyline = std::string(obj->ownerId().getHandle().ascii().toUtf8());
    for (size_t i = 0; i < before.size(); ++i) {
      if (type == "VERTEX" && before[i].code == 330 && after[i].code == 330 && after[i].value == polyline)
        continue;
      EXPECT_TRUE(after[i] == before[i]) << type << " " << handle << " pair " << i << ": " << before[i].code << " '"
                                         << before[i].value << "' became " << after[i].code << " '"
                                         << after[i].value << "'";
    }
  }
  // ezdxf makes its aligned dimensions as rotated ones.
  for (const char* cls : {"OdDbRotatedDimension", "OdDb2LineAngularDimension",
                          "OdDbDiametricDimension", "OdDbRadialDimension", "OdDb3PointAngularDimension",
                          "OdDbOrdinateDimension", "OdDbPolyFaceMesh", "OdDbPolyFaceMeshVertex", "OdDbFaceRecord",
                          "OdDbPolygonMesh", "OdDbPolygonMeshVertex", "OdDbMInsertBlock", "OdDbGroup", "OdDbMText",
                          "OdDb2dPolyline", "OdDb2dVertex", "OdDb3dPolyline", "OdDb3dPolylineVertex"})
    EXPECT_GT(kinds[cls], 0) << cls;
  EXPECT_EQ(kinds["OdDbFaceRecord"], 2);
  EXPECT_EQ(kinds["OdDbGroup"], 2);
  EXPECT_EQ(kinds["OdDbPolygonMeshVertex"], 6);
  EXPECT_EQ(Kit::summary(out), Kit::summary(in));
  const Kit::Audit audit = Kit::audit(out);
  EXPECT_EQ(audit.errors, 0) << audit.text;
  EXPECT_EQ(audit.fixes, 0) << audit.text;
}

INSTANTIATE_TEST_SUITE_P(Versions, EzdxfDimensions,
                         ::testing::Values(EzdxfCase{"R2000", OdDb::vAC15}, EzdxfCase{"R2018", OdDb::vAC32}),
                         [](const auto& info) { return std::string(info.param.version); });

// The meshes' faces and points, the dimensions' points and an array's
// columns come back from a drawing the kit made itself.
TEST(DxfRoundTrip, MeshesDimensionsAndArraysTheKitMakesReadBack)
{
  Kit::TempDir dir;
  OdDbDatabasePtr db = Kit::services().createDatabase(true, OdDb::kMetric);
  {
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    // Points and faces appended before the mesh is in the drawing go in with it.
    OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
    mesh->setDatabaseDefaults(db);
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(0, 3, 1)}) {
      OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
      v->setPosition(p);
      mesh->appendVertex(v);
    }
    OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
    face->setVertexAt(0, 1);
    face->setVertexAt(1, 2);
    face->setVertexAt(2, -3);
    mesh->appendFaceRecord(face);
    EXPECT_EQ(mesh->sequence().numWaiting(), 4u);
    ms->appendOdDbEntity(mesh);
    EXPECT_EQ(mesh->numVertices(), 3);
    EXPECT_EQ(mesh->numFaces(), 1);
    OdDbAlignedDimensionPtr dim = OdDbAlignedDimension::createObject();
    dim->setDatabaseDefaults(db);
    dim->setXLine1Point(OdGePoint3d(0, 0, 0));
    dim->setXLine2Point(OdGePoint3d(4, 0, 0));
    dim->setDimLinePoint(OdGePoint3d(4, 1, 0));
    dim->setDimensionStyle(db->getDimStyleStandardId());
    ms->appendOdDbEntity(dim);
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
    OdDbBlockTableRecordPtr tile = OdDbBlockTableRecord::createObject();
    tile->setName(L"TILE");
    const OdDbObjectId tileId = blocks->add(tile);
    OdDbLinePtr edge = OdDbLine::createObject();
    edge->setDatabaseDefaults(db);
    edge->setEndPoint(OdGePoint3d(1, 0, 0));
    tile->appendOdDbEntity(edge);
    OdDbMInsertBlockPtr grid = OdDbMInsertBlock::createObject();
    grid->setDatabaseDefaults(db);
    grid->setBlockTableRecord(tileId);
    grid->setArray(3, 2, 1.5, 2.0);
    ms->appendOdDbEntity(grid);
  }
  OdDbDatabasePtr back = Kit::roundTrip(db, dir.path("made.dxf"));
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(back->getModelSpaceId().safeOpenObject().get());
  int meshes = 0, dims = 0, grids = 0;
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr e = it->entity();
    if (OdDbPolyFaceMeshPtr m = OdDbPolyFaceMesh::cast(e.get())) {
      ++meshes;
      EXPECT_EQ(m->numVertices(), 3);
      EXPECT_EQ(m->numFaces(), 1);
      OdDbObjectIteratorPtr v = m->vertexIterator();
      for (int i = 0; i < 3; ++i)
        v->step();
      OdDbFaceRecordPtr f = OdDbFaceRecord::cast(v->entity().get());
      ASSERT_FALSE(f.isNull());
      OdInt16 third = 0;
      f->getVertexAt(2, third);
      EXPECT_EQ(third, -3);
    } else if (OdDbAlignedDimensionPtr d = OdDbAlignedDimension::cast(e.get())) {
      ++dims;
      EXPECT_EQ(d->xLine2Point(), OdGePoint3d(4, 0, 0));
      EXPECT_EQ(d->dimensionFlags() & 0x0F, 1);
    } else if (OdDbMInsertBlockPtr g = OdDbMInsertBlock::cast(e.get())) {
      ++grids;
      EXPECT_EQ(g->columnCount(), 3);
      EXPECT_EQ(g->rowSpacing(), 2.0);
    }
  }
  EXPECT_EQ(meshes, 1);
  EXPECT_EQ(dims, 1);
  EXPECT_EQ(grids, 1);
  const Kit::Audit audit = Kit::audit(dir.path("made.dxf"));
  EXPECT_EQ(audit.errors, 0) << audit.text;
}

// Text the kit does not understand anywhere in the file survives: a header
// variable it does not know, a class, an entity kind of its own and a whole
// section.
TEST(DxfRoundTrip, UnknownPartsOfTheFileAreKept)
{
  Kit::TempDir dir;
  const auto in = dir.path("in.dxf");
  bool ok = false;
  Kit::dxftool("sample '" + in.string() + "' R2013", &ok);
  ASSERT_TRUE(ok);
  std::string text = Kit::readText(in);
  // A header variable of another program, after $ACADVER's block.
  const size_t header = text.find("$ACADVER");
  ASSERT_NE(header, std::string::npos);
  text.insert(text.find("\n  9\n", header) + 1, "  9\n$ZZCUSTOM\n  1\nkept as it was\n 40\n1.50000\n");
  // A class and an entity of an application nobody here knows.
  const size_t classes = text.find("CLASSES\n");
  ASSERT_NE(classes, std::string::npos);
  text.insert(classes + 8, "  0\nCLASS\n  1\nWIDGET\n  2\nAcmeWidget\n  3\nAcmeApp\n 90\n0\n 91\n1\n280\n0\n281\n1\n");
  const size_t entities = text.find("ENTITIES\n");
  ASSERT_NE(entities, std::string::npos);
  const std::string widget =
      "  0\nWIDGET\n  5\nFFFF0\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcmeWidget\n 10\n1.0000\n 20\n2.5\n 30\n0\n"
      "  1\n  spaced  text  \n 90\n00012\n1071\n-7\n";
  text.insert(entities + 9, widget);
  const size_t eof = text.rfind("  0\nEOF");
  ASSERT_NE(eof, std::string::npos);
  text.insert(eof, "  0\nSECTION\n  2\nACMEDATA\n  1\nanything\n 70\n3\n  0\nENDSEC\n");
  // The model space block record's handle in this sample.
  const auto inPairs = Kit::pairs(text);
  std::string msHandle;
  for (size_t i = 0; i + 2 < inPairs.size(); ++i)
    if (inPairs[i].code == 0 && inPairs[i].value == "BLOCK_RECORD" && inPairs[i + 1].code == 5) {
      for (size_t j = i + 1; j < inPairs.size() && inPairs[j].code != 0; ++j)
        if (inPairs[j].code == 2 && inPairs[j].value == "*Model_Space")
          msHandle = inPairs[i + 1].value;
    }
  ASSERT_FALSE(msHandle.empty());
  text.replace(text.find("330\n1F\n", entities), 7, "330\n" + msHandle + "\n");
  Kit::writeText(in, text);

  OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(in));
  const auto out = dir.path("out.dxf");
  db->writeFile(Kit::odPath(out), OdDb::kDxf, OdDb::vAC27);
  const std::string written = Kit::readText(out);
  EXPECT_NE(written.find("  9\n$ZZCUSTOM\n  1\nkept as it was\n 40\n1.50000\n"), std::string::npos);
  EXPECT_NE(written.find("  0\nCLASS\n  1\nWIDGET\n  2\nAcmeWidget\n  3\nAcmeApp\n"), std::string::npos);
  EXPECT_NE(written.find("  0\nSECTION\n  2\nACMEDATA\n  1\nanything\n 70\n3\n  0\nENDSEC\n"), std::string::npos);
  const auto outPairs = Kit::pairs(written);
  const auto before = Kit::objectPairs(inPairs.empty() ? Kit::pairs(text) : Kit::pairs(text), "FFFF0");
  const auto after = Kit::objectPairs(outPairs, "FFFF0");
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(before == after);
  // The widget is an entity of model space; the handle seed is above it.
  EXPECT_GT(db->handseed(), OdDbHandle("FFFF0"));
  EXPECT_GT(OdDbHandle(Kit::headerValue(outPairs, "$HANDSEED").c_str()), OdDbHandle("FFFF0"));
}

// Handles come back as they were; new objects get handles above the seed
// and the seed written is above every handle of the file.
TEST(DxfRoundTrip, HandlesArePreservedAndNewOnesAreAboveTheSeed)
{
  Kit::TempDir dir;
  const auto in = dir.path("in.dxf");
  bool ok = false;
  Kit::dxftool("sample '" + in.string() + "' R2018", &ok);
  ASSERT_TRUE(ok);
  const auto inPairs = Kit::pairs(Kit::readText(in));
  const OdDbHandle seedBefore(OdString(Kit::headerValue(inPairs, "$HANDSEED").c_str()));

  OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(in));
  EXPECT_EQ(db->handseed(), seedBefore);
  OdDbObjectId lineId;
  {
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db);
    lineId = ms->appendOdDbEntity(line);
  }
  EXPECT_GE(lineId.getHandle(), seedBefore);
  EXPECT_GT(db->handseed(), lineId.getHandle());

  const auto out = dir.path("out.dxf");
  db->writeFile(Kit::odPath(out), OdDb::kDxf, OdDb::vAC32);
  const auto outPairs = Kit::pairs(Kit::readText(out));
  const auto inTypes = Kit::objectTypes(inPairs);
  const auto outTypes = Kit::objectTypes(outPairs);
  for (const auto& [handle, type] : inTypes) {
    auto it = outTypes.find(handle);
    ASSERT_NE(it, outTypes.end()) << handle << " " << type;
    EXPECT_EQ(it->second, type) << handle;
  }
  const OdDbHandle seedAfter(OdString(Kit::headerValue(outPairs, "$HANDSEED").c_str()));
  for (const auto& entry : outTypes)
    EXPECT_LT(OdDbHandle(entry.first.c_str()), seedAfter) << entry.first;
  EXPECT_EQ(outTypes.at(lineId.getHandle().ascii().toUtf8()), "LINE");
}

// A drawing written to a stream is the same as written to a file, so the
// host can write to a temporary file of its own and rename it.
TEST(DxfRoundTrip, WritingToAStreamEqualsWritingToAFile)
{
  Kit::TempDir dir;
  OdDbDatabasePtr db = makeDrawing();
  db->writeFile(Kit::odPath(dir.path("file.dxf")), OdDb::kDxf, OdDb::vAC24);
  {
    OdStreamBufPtr stream = odrxSystemServices()->createFile(Kit::odPath(dir.path("stream.tmp")), Oda::kFileWrite,
                                                              Oda::kShareDenyWrite, Oda::kCreateAlways);
    db->writeFile(stream.get(), OdDb::kDxf, OdDb::vAC24);
  }
  EXPECT_EQ(Kit::readText(dir.path("stream.tmp")), Kit::readText(dir.path("file.dxf")));
}

} // namespace

namespace {

// What ezdxf says of a file, without the version it was written in.
std::string contentOf(const std::string& summary) { return summary.substr(0, summary.find(", \"version\"")); }

// A drawing of R12, before block records, layouts and the objects section,
// reads with its spaces and is written as a later version.
TEST(DxfRoundTrip, R12DrawingReadsAndIsWrittenLater)
{
  Kit::TempDir dir;
  const auto in = dir.path("r12.dxf");
  bool ok = false;
  Kit::dxftool("sample12 '" + in.string() + "'", &ok);
  ASSERT_TRUE(ok);
  OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(in));
  EXPECT_EQ(db->originalFileVersion(), OdDb::vAC12);   // AC1009
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  EXPECT_EQ(ms->getName(), OdString(L"*Model_Space"));
  const auto out = dir.path("out.dxf");
  db->writeFile(Kit::odPath(out), OdDb::kDxf, OdDb::vAC15);
  EXPECT_EQ(contentOf(Kit::summary(out)), contentOf(Kit::summary(in)));
  const Kit::Audit audit = Kit::audit(out);
  EXPECT_EQ(audit.errors, 0) << audit.text;
  EXPECT_EQ(audit.fixes, 0) << audit.text;
}

// A name as a file may spell it, with control characters raw (NUL, ESC)
// or in caret form, or with bytes that are no UTF-8 character (a NUL in
// two bytes): the block's record, the block and its insert all name it,
// and are all written the same way, so that the insert still finds its
// block, in the kit and in ezdxf.
TEST(DxfRoundTrip, ABlockNamedWithControlCharactersKeepsItsInserts)
{
  struct Case {
    const char* label;
    std::string spelled;   // the name's line in the file
    OdString name;         // the name the kit reads
  };
  const Case cases[] = {
    {"raw escape and nul", std::string("M\x1b" "A\0RK", 6), OdString(std::wstring(L"M\x1b" L"A\0RK", 6))},
    {"caret form", "M^[A^@RK", OdString(std::wstring(L"M\x1b" L"A\0RK", 6))},
    {"overlong nul", "MA\xC0\x80RK", OdString(L"MA\xFFFD\xFFFDRK")},
  };
  Kit::TempDir dir;
  const auto sample = dir.path("sample.dxf");
  bool ok = false;
  Kit::dxftool("sample '" + sample.string() + "' R2013", &ok);
  ASSERT_TRUE(ok);
  const std::string text = Kit::readText(sample);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string odd = text;
    for (size_t at = odd.find("\nDOOR\n"); at != std::string::npos; at = odd.find("\nDOOR\n", at + 1))
      odd.replace(at + 1, 4, c.spelled);
    const auto in = dir.path("odd.dxf");
    Kit::writeText(in, odd);
    OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(in));
    const auto out = dir.path("out.dxf");
    db->writeFile(Kit::odPath(out), OdDb::kDxf, OdDb::vAC27);

    for (OdDbDatabasePtr d : {db, Kit::services().readFile(Kit::odPath(out))}) {
      OdDbBlockTablePtr blocks = OdDbBlockTable::cast(d->getBlockTableId().safeOpenObject().get());
      const OdDbObjectId block = blocks->getAt(c.name);
      ASSERT_FALSE(block.isNull());
      OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(d->getModelSpaceId().safeOpenObject().get());
      int inserts = 0;
      for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
        OdDbBlockReferencePtr ref = OdDbBlockReference::cast(it->objectId().safeOpenObject().get());
        if (ref.isNull())
          continue;
        ++inserts;
        EXPECT_EQ(ref->blockTableRecord(), block);
      }
      EXPECT_EQ(inserts, 2);
    }
    // Every place names the block alike.
    const std::vector<Kit::Pair> pairs = Kit::pairs(Kit::readText(out));
    std::set<std::string> spellings;
    for (size_t i = 0; i + 1 < pairs.size(); ++i)
      if (pairs[i].code == 0 && (pairs[i].value == "INSERT" || pairs[i].value == "BLOCK" || pairs[i].value == "BLOCK_RECORD"))
        for (size_t k = i + 1; k < pairs.size() && pairs[k].code != 0; ++k)
          if (pairs[k].code == 2 && pairs[k].value.find("RK") != std::string::npos)
            spellings.insert(pairs[k].value);
    EXPECT_EQ(spellings.size(), 1u);
    for (const std::string& s : spellings)
      for (unsigned char ch : s)
        EXPECT_GE(ch, 32) << "a control character in a written name";
    const std::string found = Kit::dxftool("inserts '" + out.string() + "'");
    EXPECT_EQ(found.find("false"), std::string::npos) << found;
    EXPECT_NE(found.find("true]"), found.rfind("true]")) << found;
    const Kit::Audit audit = Kit::audit(out);
    EXPECT_EQ(audit.errors, 0) << audit.text;
  }
}

// A stream of a host's over a file that answers its descriptor: the kit
// reads the drawing through a mapping of the file, not through the stream's
// reads (which only see the first bytes, to know the format).
class DescriptorStream : public OdStreamBuf {
public:
  explicit DescriptorStream(const std::filesystem::path& file) : m_fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~DescriptorStream() override { if (m_fd >= 0) ::close(m_fd); }
  int fileDescriptor() override { return m_fd; }
  bool isEof() override { return m_pos >= length(); }
  OdUInt64 tell() override { return m_pos; }
  OdUInt64 length() override
  {
    struct stat st = {};
    return ::fstat(m_fd, &st) == 0 ? OdUInt64(st.st_size) : 0;
  }
  OdUInt64 seek(OdInt64 offset, SeekType from) override
  {
    const OdInt64 base = from == kSeekFromStart ? 0 : from == kSeekFromCurrent ? OdInt64(m_pos) : OdInt64(length());
    m_pos = OdUInt64(base + offset);
    return m_pos;
  }
  void getBytes(void* buffer, OdUInt32 n) override
  {
    if (::pread(m_fd, buffer, n, off_t(m_pos)) != ssize_t(n))
      throw OdError(eEndOfFile);
    m_pos += n;
    bytesRead += n;
  }
  void putBytes(const void*, OdUInt32) override { throw OdError(eNotOpenForWrite); }
  void addRef() override {}
  void release() override {}
  OdUInt64 bytesRead = 0;

private:
  int m_fd;
  OdUInt64 m_pos = 0;
};

TEST(DxfRoundTrip, AStreamBackedByAFileIsMappedNotCopied)
{
  Kit::TempDir dir;
  const auto file = dir.path("sample.dxf");
  bool ok = false;
  Kit::dxftool("sample '" + file.string() + "' R2013", &ok);
  ASSERT_TRUE(ok);
  DescriptorStream stream(file);
  ASSERT_GE(stream.fileDescriptor(), 0);
  OdDbDatabasePtr db = Kit::services().readFile(&stream);
  EXPECT_EQ(modelSpaceTypes(db), modelSpaceTypes(Kit::services().readFile(Kit::odPath(file))));
  EXPECT_LT(stream.bytesRead, stream.length() / 4) << "the drawing was read through the stream";
}

// The least a DXF file can be: entities, nothing else.
TEST(DxfRoundTrip, EntitiesAloneMakeADrawing)
{
  Kit::TempDir dir;
  const auto in = dir.path("bare.dxf");
  Kit::writeText(in, "  0\nSECTION\n  2\nENTITIES\n"
                     "  0\nLINE\n  8\nEDGES\n 10\n0\n 20\n0\n 30\n0\n 11\n3\n 21\n4\n 31\n0\n"
                     "  0\nCIRCLE\n  8\n0\n 10\n1\n 20\n1\n 30\n0\n 40\n0.5\n"
                     "  0\nENDSEC\n  0\nEOF\n");
  OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(in));
  EXPECT_EQ(modelSpaceTypes(db), (std::vector<OdString>{L"LINE", L"CIRCLE"}));
  // The layer the line names is made.
  EXPECT_TRUE(OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject().get())->has(L"EDGES"));
  const auto out = dir.path("out.dxf");
  db->writeFile(Kit::odPath(out), OdDb::kDxf, OdDb::vAC27);
  const Kit::Audit audit = Kit::audit(out);
  EXPECT_EQ(audit.errors, 0) << audit.text;
  EXPECT_EQ(audit.fixes, 0) << audit.text;
}

// A block that a file makes hold placings of itself would be placed without
// end: the strict read refuses the file, naming the block; a recovery takes
// the placings out, reporting each, and the block measures as its own line.
// One that holds a placing of itself made in memory is measured once: the
// placing inside it adds nothing, and the drawing writes at once.
TEST(DxfRoundTrip, ABlockHoldingPlacingsOfItselfIsRefusedAndMeasuredOnce)
{
  Kit::TempDir dir;
  const auto in = dir.path("loop.dxf");
  std::string self;
  for (int i = 0; i < 3; ++i)
    self += "  0\nINSERT\n  8\n0\n  2\nLOOP\n 10\n" + std::to_string(i) + "\n 20\n0\n 30\n0\n 41\n2\n 42\n2\n 50\n30\n";
  Kit::writeText(in, "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nLOOP\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\nLOOP\n"
                     "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n" + self +
                     "  0\nENDBLK\n  8\n0\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
                     "  0\nINSERT\n  8\n0\n  2\nLOOP\n 10\n5\n 20\n5\n 30\n0\n"
                     "  0\nENDSEC\n  0\nEOF\n");
  try {
    Kit::services().readFile(Kit::odPath(in));
    FAIL() << "a block placing itself was read";
  } catch (const OdError& e) {
    EXPECT_EQ(e.code(), eBadDxfFile);
    EXPECT_EQ(e.description().toUtf8(), "Bad DXF file: the block \"LOOP\" places itself");
  }
  OdStreamBufPtr stream = odrxSystemServices()->createFile(Kit::odPath(in), Oda::kFileRead, Oda::kShareDenyWrite,
                                                           Oda::kOpenExisting);
  // What the recovery reports of the cycle.
  class CycleAudit : public OdDbAuditInfo {
  public:
    CycleAudit() { setPrintDest(kSilent); }
    void printError(const OdString& name, const OdString& value, const OdString& validation,
                    const OdString& defaultValue) override
    {
      if (value.toUtf8().find("places itself") != std::string::npos)
        lines.push_back(value.toUtf8() + " -> " + defaultValue.toUtf8());
      OdDbAuditInfo::printError(name, value, validation, defaultValue);
    }
    std::vector<std::string> lines;
  } audit;
  OdDbDatabasePtr db = Kit::services().recoverFile(stream.get(), &audit);
  ASSERT_FALSE(db.isNull());
  EXPECT_EQ(audit.lines, std::vector<std::string>(3, "the block \"LOOP\" places itself -> that placing taken out"))
    << "each placing reported";
  ASSERT_EQ(modelSpaceTypes(db), (std::vector<OdString>{L"INSERT"}));
  OdDbObjectId loop;
  {
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject().get());
    loop = blocks->getAt(L"LOOP");
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(loop.safeOpenObject().get());
    std::vector<OdString> kinds;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      kinds.push_back(it->objectId().safeOpenObject()->isA()->dxfName());
    EXPECT_EQ(kinds, (std::vector<OdString>{L"LINE"})) << "the placings of itself taken out";
  }
  db->writeFile(Kit::odPath(dir.path("out.dxf")), OdDb::kDxf, OdDb::vAC27);
  EXPECT_EQ(db->getEXTMIN(), OdGePoint3d(5, 5, 0)) << "the block's own line, placed";
  EXPECT_EQ(db->getEXTMAX(), OdGePoint3d(6, 6, 0));

  // Made in memory, turned and scaled: the placing inside adds nothing.
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(loop.safeOpenObject(OdDb::kForWrite).get());
    OdDbBlockReferencePtr inside = OdDbBlockReference::createObject();
    block->appendOdDbEntity(inside.get());
    inside->setBlockTableRecord(loop);
    inside->setPosition(OdGePoint3d(2, 0, 0));
    inside->setScaleFactors(OdGeScale3d(2, 2, 2));
    inside->setRotation(0.5);
  }
  db->writeFile(Kit::odPath(dir.path("again.dxf")), OdDb::kDxf, OdDb::vAC27);
  EXPECT_EQ(db->getEXTMIN(), OdGePoint3d(5, 5, 0));
  EXPECT_EQ(db->getEXTMAX(), OdGePoint3d(6, 6, 0));
}

// A normal a file gives without length spans no
// plane: the entity reads as lying in the world's plane and is kept.
TEST(DxfRoundTrip, ANormalWithoutLengthReadsAsTheWorldsZ)
{
  Kit::TempDir dir;
  const auto in = dir.path("flat.dxf");
  Kit::writeText(in, "  0\nSECTION\n  2\nENTITIES\n"
                     "  0\nARC\n  8\n0\n 10\n1\n 20\n1\n 30\n0\n 40\n2\n210\n0\n220\n0\n230\n0\n 50\n0\n 51\n90\n"
                     "  0\nCIRCLE\n  8\n0\n 10\n1\n 20\n1\n 30\n0\n 40\n0.5\n210\n0\n220\n0\n230\n0.0\n"
                     "  0\nENDSEC\n  0\nEOF\n");
  OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(in));
  ASSERT_EQ(modelSpaceTypes(db), (std::vector<OdString>{L"ARC", L"CIRCLE"}));
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject().get());
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbCurvePtr curve = OdDbCurve::cast(it->objectId().safeOpenObject().get());
    ASSERT_FALSE(curve.isNull());
    OdDbArcPtr arc = OdDbArc::cast(curve.get());
    OdDbCirclePtr circle = OdDbCircle::cast(curve.get());
    const OdGeVector3d normal = arc.isNull() ? circle->normal() : arc->normal();
    EXPECT_EQ(normal, OdGeVector3d(0, 0, 1));
  }
}

// What a table's row types are given (by a script's border, colour, height
// and text style functions) reads back from the file, not only the cells
// that show it; a cell's own value and style stay its own, and rows
// running up still run up.
TEST(DxfRoundTrip, ATablesRowTypeFormatsAndFlowReadBack)
{
  Kit::TempDir dir;
  OdDbDatabasePtr db = Kit::services().createDatabase(true, OdDb::kMetric);
  OdDbObjectId narrow;
  {
    OdDbTextStyleTablePtr styles =
      OdDbTextStyleTable::cast(db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite).get());
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(L"NARROW");
    narrow = styles->add(style);
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    OdDbTablePtr table = OdDbTable::createObject();
    table->setDatabaseDefaults(db);
    ms->appendOdDbEntity(table);
    table->setNumColumns(3);
    table->setNumRows(4);
    const int horizontal = OdDb::kHorzTop | OdDb::kHorzInside | OdDb::kHorzBottom;
    table->setGridVisibility(OdDb::kInvisible, horizontal, OdDb::kDataRow);
    table->setGridLineWeight(OdDb::kLnWtByBlock, horizontal, OdDb::kDataRow);
    table->setGridColor(OdCmColor::fromIndex(1), OdDb::kVertInside, OdDb::kTitleRow | OdDb::kDataRow);
    table->setContentColor(OdCmColor::fromIndex(3), OdDb::kHeaderRow);
    table->setTextHeight(2.0, OdDb::kDataRow);
    table->setTextHeight(3, 1, 4.5);
    table->setTextStyle(narrow, OdDb::kHeaderRow);
    table->setFlowDirection(OdDbTable::kBtoT);
    table->setCellStyle(2, 1, L"_HEADER");
    table->insertRows(2, 5.0);
  }
  OdDbDatabasePtr back = Kit::roundTrip(db, dir.path("table.dxf"));
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(back->getModelSpaceId().safeOpenObject().get());
  OdDbTablePtr table;
  for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done() && table.isNull(); it->step())
    table = OdDbTable::cast(it->entity().get());
  ASSERT_FALSE(table.isNull());
  EXPECT_EQ(table->flowDirection(), OdDbTable::kBtoT);
  // The cell given a style of its own moved down with its row; the new row
  // took the style of the row it was put before.
  EXPECT_EQ(table->cellStyle(3, 1), OdString(L"_HEADER"));
  EXPECT_EQ(table->cellStyleNumber(3, 1), int(OdDbTableStyle::kHeader));
  EXPECT_EQ(table->cellStyleNumber(3, 0), int(OdDbTableStyle::kData));
  EXPECT_EQ(table->cellStyle(2, 1), OdString());
  EXPECT_EQ(table->gridVisibility(OdDb::kHorzInside, OdDb::kDataRow), OdDb::kInvisible);
  EXPECT_EQ(table->gridVisibility(OdDb::kHorzTop, OdDb::kDataRow), OdDb::kInvisible);
  EXPECT_EQ(table->gridVisibility(OdDb::kVertLeft, OdDb::kDataRow), OdDb::kVisible);
  EXPECT_EQ(table->gridVisibility(OdDb::kHorzInside, OdDb::kHeaderRow), OdDb::kVisible);
  EXPECT_EQ(table->gridLineWeight(OdDb::kHorzBottom, OdDb::kDataRow), OdDb::kLnWtByBlock);
  EXPECT_EQ(table->gridColor(OdDb::kVertInside, OdDb::kTitleRow).colorIndex(), 1);
  EXPECT_EQ(table->gridColor(OdDb::kVertInside, OdDb::kDataRow).colorIndex(), 1);
  EXPECT_EQ(table->contentColor(OdDb::kHeaderRow).colorIndex(), 3);
  EXPECT_DOUBLE_EQ(table->textHeight(OdDb::kDataRow), 2.0);
  EXPECT_DOUBLE_EQ(table->textHeight(4, 1), 4.5);
  EXPECT_DOUBLE_EQ(table->textHeight(3, 0), 2.0);
  OdDbObjectId headerStyle = table->textStyle(OdDb::kHeaderRow);
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(headerStyle.openObject().get());
  ASSERT_FALSE(style.isNull());
  EXPECT_EQ(style->getName(), OdString(L"NARROW"));
  // Read back, a row type set again still drops its cells' own values.
  table->upgradeOpen();
  table->setTextHeight(1.0, OdDb::kDataRow);
  EXPECT_DOUBLE_EQ(table->textHeight(4, 1), 1.0);
  const Kit::Audit audit = Kit::audit(dir.path("table.dxf"));
  EXPECT_EQ(audit.errors, 0) << audit.text;
}

} // namespace
