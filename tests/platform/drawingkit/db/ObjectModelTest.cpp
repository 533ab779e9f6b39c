// The object model: open modes, symbol tables and their records,
// dictionaries, extended data and extension dictionaries, layouts, the
// host's database class, and every modelled entity kind surviving DXF with
// its whole state.
#include "DbTestKit.h"
#include <OdDb2dPolyline.h>
#include <OdDb2dVertex.h>
#include <OdDb3dPolyline.h>
#include <OdDb3dPolylineVertex.h>
#include <OdDbArc.h>
#include <OdDbAuditInfo.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbDictionary.h>
#include <OdDbDictionaryIterator.h>
#include <OdDbDwgStreamFiler.h>
#include <OdDbEllipse.h>
#include <OdDbFace.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLayout.h>
#include <OdDbLine.h>
#include <OdDbLinetypeTable.h>
#include <OdDbMText.h>
#include <OdDbObjectIterator.h>
#include <OdDbPoint.h>
#include <OdDbPolyline.h>
#include <OdDbRay.h>
#include <OdDbRegAppTable.h>
#include <OdDbRegAppTableRecord.h>
#include <OdDbResBufFiling.h>
#include <OdDbSolid.h>
#include <OdDbSpline.h>
#include <OdDbSymbolTableIterator.h>
#include <OdDbText.h>
#include <OdDbXline.h>
#include <OdDbXrecord.h>
#include <OdError.h>
#include <OdMemoryStream.h>
#include <gtest/gtest.h>
#include <map>

namespace {

using Kit = DbTestKit;

// Turns a thrown OdError into its code, so that a refusal can be compared like a returned result;
// eOk means that nothing was thrown. Whatever f returns is dropped, so calls that report by result
// are compared directly instead. An exception of another type passes through and fails the test.
template <class F> OdResult codeOf(F f)
{
  try {
    f();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

// The returned pointer keeps the record open. Used as a temporary, as in modelSpace(db,
// kForWrite)->appendOdDbEntity(x), it goes at the end of that statement and does not leave model
// space held for write.
OdDbBlockTableRecordPtr modelSpace(OdDbDatabase* db, OdDb::OpenMode mode = OdDb::kForRead)
{
  return OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(mode).get());
}

TEST(OpenModes, WritesNeedAnOpenForWrite)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 0, 0));   // not resident: anything goes
  // Appending makes the line resident and yields the id by which the rest of the test reaches it.
  const OdDbObjectId id = modelSpace(db, OdDb::kForWrite)->appendOdDbEntity(line);
  // The creator's pointer has to go first: while it held the line open for write, the open below
  // could not show a plain read-only state.
  line.release();

  OdDbLinePtr read = OdDbLine::cast(id.safeOpenObject().get());
  EXPECT_TRUE(read->isReadEnabled());
  EXPECT_FALSE(read->isWriteEnabled());
  EXPECT_EQ(read->openMode(), OdDb::kForRead);
  // The setter reports by throwing, hence codeOf. Had the write been let through, the result would
  // be eOk and the comparison would fail.
  EXPECT_EQ(codeOf([&] { read->setEndPoint(OdGePoint3d(2, 0, 0)); }), eNotOpenForWrite);
  // A second open at the same time, and an upgrade of the first.
  OdDbLinePtr again = OdDbLine::cast(id.safeOpenObject().get());
  // Both opens give the same object in memory, not two copies. The upgrade that follows therefore
  // happens while another reader still holds it.
  EXPECT_EQ(again.get(), read.get());
  read->upgradeOpen();
  read->setEndPoint(OdGePoint3d(2, 0, 0));
  EXPECT_TRUE(read->isModified());
  read->downgradeOpen();
  EXPECT_FALSE(read->isWriteEnabled());
  again.release();
  read.release();
  // With both pointers gone the line is opened afresh, so the new end point must have stayed in
  // the drawing and not just in an open pointer.
  EXPECT_EQ(OdDbLine::cast(id.safeOpenObject().get())->endPoint(), OdGePoint3d(2, 0, 0));

  // Erased objects open only when asked to.
  EXPECT_EQ(id.safeOpenObject(OdDb::kForWrite)->erase(), eOk);
  // The id outlives the erase and can still be asked about its object.
  EXPECT_TRUE(id.isErased());
  OdDbObjectPtr none;
  // This form of openObject returns a code and fills the pointer, where safeOpenObject hands back
  // the object itself. On failure the pointer is left null.
  EXPECT_EQ(id.openObject(none), eWasErased);
  EXPECT_TRUE(none.isNull());
  EXPECT_FALSE(id.openObject(OdDb::kForRead, true).isNull());
  // The second argument lets an erased object be opened. A second erase is answered with
  // eWasErased, while erase(false) brings the object back; both report by return value, so codeOf
  // is not needed.
  EXPECT_EQ(id.openObject(OdDb::kForWrite, true)->erase(), eWasErased);
  EXPECT_EQ(id.openObject(OdDb::kForWrite, true)->erase(false), eOk);
  EXPECT_FALSE(id.isErased());
  // A null id has its own code, so a caller can tell it from an erased object.
  EXPECT_EQ(OdDbObjectId().openObject(none), eNullObjectId);
}

// A backslash in a record's name only as a character escape, the form in
// which drawing files carry characters their code page lacks.
TEST(SymbolTables, ABackslashInANameOnlyAsACharacterEscape)
{
  struct Case { const wchar_t* name; bool valid; };
  // The accepted rows have \U+ with four hex digits in either case, or \M+ with one digit and four
  // hex digits. The refused ones are a bare backslash, too few digits, a non-hex digit, a lower
  // case u, and \M+6ABCD, which has the right length but a first digit out of range.
  for (const Case& c : {Case{L"\\U+00E9cole", true}, Case{L"a\\U+00e9b", true}, Case{L"x\\M+18140", true},
                        Case{L"\\U+0041\\U+0042", true}, Case{L"a\\b", false}, Case{L"\\", false},
                        Case{L"\\U+00", false}, Case{L"\\U+00G1", false}, Case{L"\\M+6ABCD", false},
                        Case{L"\\M+1ABC", false}, Case{L"\\u+00E9", false}})
    EXPECT_EQ(OdDbSymbolTableRecord::isValidName(c.name), c.valid) << OdString(c.name).toUtf8();
}

TEST(SymbolTables, NamesAreUniqueWithoutRegardToCase)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  // The table stays open for write through the test, because each add needs it.
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
  walls->setName(L"Walls");
  // The walls pointer is kept after the add, so the record can be renamed later through the same
  // open.
  const OdDbObjectId wallsId = layers->add(walls);
  EXPECT_EQ(layers->getAt(L"WALLS"), wallsId);
  EXPECT_TRUE(layers->has(wallsId));

  struct BadName { const wchar_t* name; OdResult code; };
  for (const BadName& b : {BadName{L"walls", eDuplicateRecordName}, BadName{L"", eEmptyRecordName},
                           BadName{L"a<b", eInvalidSymTableRecName}, BadName{L"semi;colon", eInvalidSymTableRecName}}) {
    // Each name gets a fresh record, so a refused one leaves nothing behind for the next row.
    OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
    // Setting the name and adding the record share one callable, since a bad name may be refused
    // by either step: a duplicate, for one, can be known only against a table.
    EXPECT_EQ(codeOf([&] {
                rec->setName(b.name);
                layers->add(rec);
              }),
              b.code)
        << OdString(b.name).toUtf8();
  }
  // Renaming keeps the index up to date and refuses a taken name.
  walls->setName(L"Outer walls");
  // The new name is found without regard to case, and the old one must be gone from the index. A
  // name that is not there gives a null id, not an exception.
  EXPECT_EQ(layers->getAt(L"outer WALLS"), wallsId);
  EXPECT_TRUE(layers->getAt(L"Walls").isNull());
  OdDbLayerTableRecordPtr zero = OdDbLayerTableRecord::cast(db->getLayerZeroId().safeOpenObject(OdDb::kForWrite).get());
  // The name is both taken and meant for layer "0", yet the answer is the duplicate code. The next
  // check uses a free name and gets eInvalidInput, so the two refusals stay distinct.
  EXPECT_EQ(codeOf([&] { zero->setName(L"OUTER walls"); }), eDuplicateRecordName);
  // The drawing keeps its layer "0": a free name is refused too.
  EXPECT_EQ(codeOf([&] { zero->setName(L"zero"); }), eInvalidInput);
  // Neither refusal may leave a half-done rename: the name and the drawing's id for layer "0" are
  // as before.
  EXPECT_EQ(zero->getName(), OdString(L"0"));
  EXPECT_EQ(db->getLayerZeroId(), zero->objectId());

  // Just the two ends of the walk are compared, so other layers in between would not disturb the
  // test.
  std::vector<OdString> names;
  for (OdDbSymbolTableIteratorPtr it = layers->newIterator(); !it->done(); it->step())
    names.push_back(it->getRecord()->getName());
  EXPECT_EQ(names.front(), OdString(L"0"));
  EXPECT_EQ(names.back(), OdString(L"Outer walls"));

  // A record's linetype must be of the drawing.
  OdDbLinetypeTablePtr ltypes = OdDbLinetypeTable::cast(db->getLinetypeTableId().safeOpenObject().get());
  // A newly created drawing has both linetypes without anything being loaded.
  EXPECT_TRUE(ltypes->has(L"Continuous"));
  EXPECT_TRUE(ltypes->has(L"ByLayer"));
}

TEST(Dictionaries, KeysIgnoreCaseAndIterateSorted)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  OdDbDictionaryPtr nod = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite).get());
  OdDbDictionaryPtr mine = OdDbDictionary::createObject();
  // setAt makes the new dictionary resident, returns its id and makes the named objects dictionary
  // its owner, which the next two checks confirm.
  const OdDbObjectId mineId = nod->setAt(L"MY_APP", mine);
  EXPECT_EQ(nod->getAt(L"my_app"), mineId);
  EXPECT_EQ(mine->ownerId(), db->getNamedObjectsDictionaryId());
  // The keys go in out of order, so the sorted list below cannot come from the order of insertion.
  for (const wchar_t* key : {L"zeta", L"Alpha", L"mid"}) {
    OdDbXrecordPtr x = OdDbXrecord::createObject();
    mine->setAt(key, x);
  }
  std::vector<OdString> keys;
  for (OdDbDictionaryIteratorPtr it = mine->newIterator(); !it->done(); it->next())
    keys.push_back(it->name());
  EXPECT_EQ(keys, (std::vector<OdString>{L"Alpha", L"mid", L"zeta"}));
  // Renames the key while the entry stays, so the count does not change; the new key is again
  // found in another case.
  EXPECT_TRUE(mine->setName(L"mid", L"middle"));
  EXPECT_FALSE(mine->getAt(L"MIDDLE").isNull());
  // Removing an entry returns the id of the object it named. Three keys less one leaves two, Alpha
  // and middle. An unknown key gives a null id instead of an exception.
  const OdDbObjectId removed = mine->remove(L"zeta");
  EXPECT_FALSE(removed.isNull());
  EXPECT_EQ(mine->numEntries(), 2u);
  EXPECT_TRUE(mine->remove(L"no such key").isNull());
}

TEST(ExtendedData, NeedsARegisteredApplicationAndSurvivesDxf)
{
  Kit::TempDir dir;
  OdDbDatabasePtr db = Kit::services().createDatabase();
  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(db);
  const OdDbObjectId id = modelSpace(db, OdDb::kForWrite)->appendOdDbEntity(line);

  // xdata holds the head of the chain, and last is a raw pointer to its tail. setNext returns the
  // node just linked, so each call extends the end. The application name, group 1001, has to come
  // first, as it says whose data follows.
  OdResBufPtr xdata = OdResBuf::newRb(1001, OdString(L"TESSARINE_TEST"));
  OdResBuf* last = xdata.get();
  last = last->setNext(OdResBuf::newRb(1000, OdString(L"a note")));
  last = last->setNext(OdResBuf::newRb(1040, 2.5));
  // The 16-bit value is set by its own setter after the node is made, so it is stored with the
  // type that group 1070 carries.
  OdResBufPtr n = OdResBuf::newRb(1070);
  n->setInt16(42);
  last = last->setNext(n);
  last = last->setNext(OdResBuf::newRb(1010, OdGePoint3d(1, 2, 3)));
  // The line is still open for write from its creation, so the refusal can come only from the
  // unregistered name. The same chain is accepted once the name is in the table.
  EXPECT_EQ(codeOf([&] { line->setXData(xdata); }), eInvalidRegApp);

  OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(db->getRegAppTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
  app->setName(L"TESSARINE_TEST");
  apps->add(app);
  apps.release();
  app.release();
  line->setXData(xdata);
  // An extension dictionary with a record of data.
  line->createExtensionDictionary();
  {
    // The scope closes the dictionary and its record before the drawing is written.
    OdDbDictionaryPtr ext = OdDbDictionary::cast(line->extensionDictionary().safeOpenObject(OdDb::kForWrite).get());
    OdDbXrecordPtr rec = OdDbXrecord::createObject();
    OdResBufPtr data = OdResBuf::newRb(1, OdString(L"kept"));
    // The head owns the second node, so no tail pointer is needed for a chain of two.
    data->setNext(OdResBuf::newRb(40, 0.125));
    rec->setFromRbChain(data);
    ext->setAt(L"NOTES", rec);
  }
  // The line was held for write since it was made; it is closed before the drawing is saved.
  line.release();

  OdDbDatabasePtr back = Kit::roundTrip(db, dir.path("x.dxf"));
  // An object id belongs to one database, but the handle is kept in the file, so the line is found
  // again by its handle.
  OdDbObjectPtr obj = back->getOdDbObjectId(id.getHandle()).safeOpenObject();
  OdResBufPtr got = obj->xData(L"TESSARINE_TEST");
  // Stops the test here, since the checks below would follow a null pointer.
  ASSERT_FALSE(got.isNull());
  std::vector<int> codes;
  for (OdResBufPtr rb = got; !rb.isNull(); rb = rb->next())
    codes.push_back(rb->restype());
  // Comparing the whole list of codes catches a lost, added or reordered group, where checking
  // single values would not.
  EXPECT_EQ(codes, (std::vector<int>{1001, 1000, 1040, 1070, 1010}));
  EXPECT_EQ(got->next()->getString(), OdString(L"a note"));
  // Four steps on from group 1001 pass 1000, 1040 and 1070 and reach the point in 1010.
  EXPECT_EQ(got->next()->next()->next()->next()->getPoint3d(), OdGePoint3d(1, 2, 3));
  // An application without data on the object gives a null chain, not an exception.
  EXPECT_TRUE(obj->xData(L"OTHER").isNull());

  OdDbDictionaryPtr ext = OdDbDictionary::cast(obj->extensionDictionary().safeOpenObject().get());
  ASSERT_FALSE(ext.isNull());
  // Given an open mode, getAt returns the opened object and not its id, so it can be cast at once.
  OdDbXrecordPtr rec = OdDbXrecord::cast(ext->getAt(L"NOTES", OdDb::kForRead).get());
  ASSERT_FALSE(rec.isNull());
  EXPECT_EQ(rec->rbChain()->getString(), OdString(L"kept"));
  EXPECT_DOUBLE_EQ(rec->rbChain()->next()->getDouble(), 0.125);
  // The file itself is audited as well, since the kit could read back its own mistakes without
  // noticing.
  const Kit::Audit audit = Kit::audit(dir.path("x.dxf"));
  EXPECT_EQ(audit.errors, 0) << audit.text;
}

TEST(Layouts, TheCurrentLayoutFollowsTileMode)
{
  Kit::TempDir dir;
  OdDbDatabasePtr db = Kit::services().createDatabase();
  // A new drawing starts on the Model layout, with model space as the active block.
  EXPECT_EQ(db->currentLayoutId(), db->findLayoutNamed(L"Model"));
  EXPECT_EQ(db->getActiveLayoutBTRId(), db->getModelSpaceId());
  const OdDbObjectId layout1 = db->findLayoutNamed(L"Layout1");
  ASSERT_FALSE(layout1.isNull());
  // Choosing a paper layout by name also turns TILEMODE off and makes paper space the active
  // block; the three must change together.
  db->setCurrentLayout(L"Layout1");
  EXPECT_FALSE(db->getTILEMODE());
  EXPECT_EQ(db->currentLayoutId(), layout1);
  EXPECT_EQ(db->getActiveLayoutBTRId(), db->getPaperSpaceId());
  OdDbLayoutPtr layout = OdDbLayout::cast(layout1.safeOpenObject().get());
  // The link is checked from the layout's side too: it names the same block that the database
  // calls paper space.
  EXPECT_EQ(layout->getBlockTableRecordId(), db->getPaperSpaceId());
  layout.release();
  OdDbDatabasePtr back = Kit::roundTrip(db, dir.path("l.dxf"));
  EXPECT_FALSE(back->getTILEMODE());
  // Compared by handle, because the ids of the two databases differ even for the same layout.
  EXPECT_EQ(back->currentLayoutId().getHandle(), layout1.getHandle());
}

// The host's database class is what the kit makes for new and read
// drawings alike.
class HostDrawing : public OdDbDatabase {
  KIT_RX_DECLARE(HostDrawing)
};
// The creator lets an instance be made from the class descriptor alone, which is all that
// databaseClass hands to the services.
KIT_RX_DEFINE(HostDrawing, OdDbDatabase, KIT_RX_CREATOR(HostDrawing))

TEST(HostServices, MakeDrawingsOfTheHostsClass)
{
  struct Services : OdDbHostAppServices {
    OdRxClass* databaseClass() const override { return HostDrawing::desc(); }
  };
  // The class is registered before any service asks for its descriptor, and unregistered after the
  // inner scope has destroyed every drawing of that class.
  HostDrawing::rxInit();
  {
    Kit::TempDir dir;
    // The services object lives on the stack and is declared before the drawings, so it is
    // destroyed after them; they refer back to it through appServices.
    OdStaticRxObject<Services> services;
    OdDbDatabasePtr made = services.createDatabase();
    EXPECT_TRUE(made->isKindOf(HostDrawing::desc()));
    // The drawing must point to this very object and not to the kit's shared services.
    EXPECT_EQ(made->appServices(), &services);
    made->writeFile(Kit::odPath(dir.path("h.dxf")), OdDb::kDxf, OdDb::vAC27);
    OdDbDatabasePtr read = services.readFile(Kit::odPath(dir.path("h.dxf")));
    EXPECT_TRUE(read->isKindOf(HostDrawing::desc()));
    EXPECT_EQ(read->getFilename(), Kit::odPath(dir.path("h.dxf")));
    // The file's text is recovered from memory, so the third way of getting a drawing is covered
    // besides creating and reading one. The string is declared before the stream and outlives it.
    const std::string text = Kit::readText(dir.path("h.dxf"));
    OdMemoryStreamPtr stream = OdMemoryStream::createFrom(text.data(), text.size());
    OdDbAuditInfo audit;
    // Silences the printed report; the error count is still kept and checked below.
    audit.setPrintDest(OdDbAuditInfo::kSilent);
    OdDbDatabasePtr recovered = services.recoverFile(stream, &audit);
    ASSERT_FALSE(recovered.isNull());
    EXPECT_TRUE(recovered->isKindOf(HostDrawing::desc()));
    EXPECT_EQ(audit.numErrors(), 0);
  }
  HostDrawing::rxUninit();
}

// The binary state of an entity, as the undo and copies file it.
std::vector<OdUInt8> stateOf(const OdDbObject* obj)
{
  // The object writes its own fields through a filer into memory, so two states can be compared
  // byte by byte without naming each property. Open for read is enough. Both sides of a comparison
  // must use the same kind of filer, as here.
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  OdDbDwgStreamFilerPtr filer = OdDbDwgStreamFiler::createObject(stream, obj->database(), OdDbFiler::kCopyFiler);
  obj->dwgOutFields(filer);
  return stream->bytes();
}

// Builds one entity of each kind with values away from the defaults, files each one's state, sends
// the drawing through DXF and compares the states again by handle. A property that DXF writing or
// reading drops shows up as a differing byte.
TEST(Entities, EveryKindSurvivesDxfWithItsWholeState)
{
  Kit::TempDir dir;
  OdDbDatabasePtr db = Kit::services().createDatabase();
  OdDbBlockTableRecordPtr ms = modelSpace(db, OdDb::kForWrite);
  // Works only while ms is open for write. The defaults are set before the append; the caller's
  // smart pointer still holds the entity, so it can be changed afterwards, as the two heavy
  // polylines are.
  auto add = [&](OdDbEntity* e) {
    e->setDatabaseDefaults(db);
    ms->appendOdDbEntity(e);
  };
  OdDbPointPtr point = OdDbPoint::createObject();
  point->setPosition(OdGePoint3d(1.5, -2.25, 3));
  add(point);
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  // An arc of an ellipse, from parameter 0.5 to 5.5 with axis ratio 0.4. The major axis (3, 1, 0)
  // is not along X, so its direction has to survive as well.
  ellipse->set(OdGePoint3d(5, 5, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(3, 1, 0), 0.4, 0.5, 5.5);
  add(ellipse);
  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setBasePoint(OdGePoint3d(1, 1, 0));
  // Already of unit length, 0.36 + 0.64 = 1.
  ray->setUnitDir(OdGeVector3d(0.6, 0.8, 0));
  add(ray);
  OdDbXlinePtr xline = OdDbXline::createObject();
  xline->setBasePoint(OdGePoint3d(-1, 0, 0));
  xline->setUnitDir(OdGeVector3d(0, 1, 0));
  add(xline);
  OdDbSolidPtr solid = OdDbSolid::createObject();
  // Gives (0, 0), (1, 1), (2, 4) and (3, 9), four different points, so swapped corners would be
  // noticed.
  for (OdUInt16 i = 0; i < 4; ++i)
    solid->setPointAt(i, OdGePoint3d(i, i * i, 0));
  add(solid);
  OdDbFacePtr face = OdDbFace::createObject();
  for (OdUInt16 i = 0; i < 4; ++i)
    face->setVertexAt(i, OdGePoint3d(i, 1, i * 0.5));
  // One hidden edge among visible ones shows that the flag stays with its own edge.
  face->makeEdgeInvisibleAt(2);
  add(face);
  OdDbSplinePtr spline = OdDbSpline::createObject();
  // Degree 3 with four control points needs 4 + 3 + 1 = 8 knots; four zeros and four ones clamp
  // both ends. The curve is not rational, so the list of weights is empty.
  spline->setNurbsData(3, false, false, false,
                       {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(3, 2, 0), OdGePoint3d(4, 0, 0)},
                       {0, 0, 0, 0, 1, 1, 1, 1}, {});
  add(spline);
  OdDbPolylinePtr lw = OdDbPolyline::createObject();
  // The first vertex has a bulge and two different widths while the second takes the defaults, so
  // values must stay with their vertex.
  lw->addVertexAt(0, OdGePoint2d(0, 0), 0.25, 0.1, 0.2);
  lw->addVertexAt(1, OdGePoint2d(5, 0));
  lw->setElevation(1.5);
  add(lw);
  OdDb2dPolylinePtr p2 = OdDb2dPolyline::createObject();
  // The polyline is appended first, and its vertices then go to an owner already in the drawing.
  add(p2);
  for (int i = 0; i < 3; ++i) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(OdGePoint3d(i, i % 2, 0));
    // Just the middle vertex gets a bulge, which would show if it moved to a neighbour.
    v->setBulge(i == 1 ? 0.5 : 0);
    p2->appendVertex(v);
  }
  OdDb3dPolylinePtr p3 = OdDb3dPolyline::createObject();
  add(p3);
  for (int i = 0; i < 3; ++i) {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
    // The heights 0, 2 and 4 take the polyline out of the XY plane.
    v->setPosition(OdGePoint3d(i, 0, i * 2));
    p3->appendVertex(v);
  }
  OdDbMTextPtr mtext = OdDbMText::createObject();
  mtext->setLocation(OdGePoint3d(2, 8, 0));
  mtext->setTextHeight(0.3);
  mtext->setWidth(12);
  // The contents must be split on writing and joined again without losing or doubling a character.
  mtext->setContents(std::wstring(600, L'x').c_str());   // longer than one group
  add(mtext);
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(L"aligned");
  // Centred text is placed by its alignment point, so both the mode and the point have to come
  // through.
  text->setHorizontalMode(OdDb::kTextCenter);
  text->setAlignmentPoint(OdGePoint3d(3, 3, 0));
  add(text);
  ms.release();

  // Keyed by handle, the one name for an entity that holds on both sides of the trip.
  std::map<OdUInt64, std::vector<OdUInt8>> before;
  {
    OdDbBlockTableRecordPtr m = modelSpace(db);
    for (OdDbObjectIteratorPtr it = m->newIterator(); !it->done(); it->step())
      before[OdUInt64(it->objectId().getHandle())] = stateOf(it->entity());
  }
  const auto file = dir.path("kinds.dxf");
  OdDbDatabasePtr back = Kit::roundTrip(db, file);
  OdDbBlockTableRecordPtr m = modelSpace(back);
  size_t count = 0;
  for (OdDbObjectIteratorPtr it = m->newIterator(); !it->done(); it->step(), ++count) {
    const OdUInt64 h = OdUInt64(it->objectId().getHandle());
    // An entity with an unknown handle stops the test, as there is no earlier state to compare it
    // with.
    ASSERT_TRUE(before.count(h)) << std::hex << h;
    const std::vector<OdUInt8> after = stateOf(it->entity());
    size_t at = 0;
    // Finds the first differing byte for the message. Both bounds are tested before the bytes are
    // read, so a shorter state ends the search at its end.
    while (at < after.size() && at < before[h].size() && after[at] == before[h][at])
      ++at;
    // The whole vectors are compared, so a state that is merely a prefix of the other fails too.
    // As an expectation, it lets the remaining entities be reported as well.
    EXPECT_TRUE(after == before[h]) << it->entity()->dxfTypeName().toUtf8() << ": differs from byte " << at << " of "
                                    << before[h].size() << " (now " << after.size() << ")";
  }
  // The loop sees just the entities that came back; the count catches those that did not.
  EXPECT_EQ(count, before.size());
  const Kit::Audit audit = Kit::audit(file);
  EXPECT_EQ(audit.errors, 0) << audit.text;
  // Fixes must be zero too, so a file that an audit would have to mend does not pass.
  EXPECT_EQ(audit.fixes, 0) << audit.text;
}

// One object's filing as result buffers: out, changed, and in again.
TEST(ResBufFiling, AnObjectGoesOutAndComesBackChanged)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  // The layer is made beforehand because the second chain refers to it by name.
  layer->setName(L"Edges");
  layers->add(layer);
  layers.release();
  OdDbPolylinePtr pline = OdDbPolyline::createObject();
  pline->setDatabaseDefaults(db);
  pline->addVertexAt(0, OdGePoint2d(0, 0));
  pline->addVertexAt(1, OdGePoint2d(1, 0), 0.5);
  pline->addVertexAt(2, OdGePoint2d(1, 1));
  const OdDbObjectId id = modelSpace(db, OdDb::kForWrite)->appendOdDbEntity(pline);
  // Taken after the append, so the state includes what the entity got from the drawing and can be
  // compared with its state after the filing.
  const std::vector<OdUInt8> before = stateOf(pline);
  pline.release();

  OdResBufPtr chain = OdDbResBufFiling::dxfOut(id.safeOpenObject());
  ASSERT_FALSE(chain.isNull());
  EXPECT_EQ(chain->restype(), 0);
  EXPECT_EQ(chain->getString(), OdString(L"LWPOLYLINE"));
  int points = 0;
  // One walk checks the handle in group 5 and counts group 10, which occurs once for each vertex,
  // so three are expected.
  for (OdResBufPtr rb = chain; !rb.isNull(); rb = rb->next()) {
    if (rb->restype() == 5) {
      EXPECT_EQ(rb->getHandle(), OdUInt64(id.getHandle()));
    }
    if (rb->restype() == 10)
      ++points;
  }
  EXPECT_EQ(points, 3);

  // The same chain back changes nothing.
  {
    OdDbObjectPtr obj = id.safeOpenObject(OdDb::kForWrite);
    // Filing in must replace and not add: if the vertices were appended to the old ones, the state
    // would differ from the one taken before.
    EXPECT_EQ(OdDbResBufFiling::dxfIn(obj, chain), eOk);
    EXPECT_TRUE(stateOf(obj) == before);
  }
  // A chain with another layer and two vertices replaces them.
  OdResBufPtr changed = OdResBuf::newRb(0, OdString(L"LWPOLYLINE"));
  // Built like an entity in DXF: each 100 group names the class that reads the groups after it, so
  // layer 8 belongs under AcDbEntity and the count and points under AcDbPolyline. There is no
  // handle and no owner.
  OdResBuf* last = changed.get();
  last = last->setNext(OdResBuf::newRb(100, OdString(L"AcDbEntity")));
  last = last->setNext(OdResBuf::newRb(8, OdString(L"Edges")));
  last = last->setNext(OdResBuf::newRb(100, OdString(L"AcDbPolyline")));
  OdResBufPtr count = OdResBuf::newRb(90);
  // The count agrees with the two points that follow.
  count->setInt32(2);
  last = last->setNext(count);
  last = last->setNext(OdResBuf::newRb(10, OdGePoint3d(5, 5, 0)));
  last = last->setNext(OdResBuf::newRb(10, OdGePoint3d(6, 7, 0)));
  {
    OdDbObjectPtr obj = id.safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(OdDbResBufFiling::dxfIn(obj, changed), eOk);
  }
  OdDbPolylinePtr back = OdDbPolyline::cast(id.safeOpenObject().get());
  // Two vertices, not five: the old three are gone. Index 1 is the second point of the chain, (6,
  // 7).
  EXPECT_EQ(back->numVerts(), 2u);
  OdGePoint2d p;
  back->getPointAt(1, p);
  EXPECT_EQ(p, OdGePoint2d(6, 7));
  EXPECT_EQ(back->layer(), OdString(L"Edges"));
  // The chain said nothing of owner or handle, so the polyline keeps its place in model space and
  // its id.
  EXPECT_EQ(back->ownerId(), db->getModelSpaceId());
  EXPECT_EQ(back->objectId(), id);
}

} // namespace
