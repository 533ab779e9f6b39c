// The properties few entities carry, kept apart from the common ones: a
// material and a plot style of their own, a colour's book and name, a
// light-weight polyline's widths and vertex identifiers. Each must follow
// its entity through copies, the file and undo, and one entity's change
// must not reach another.
#include "DbTestKit.h"
#include <OdCmColor.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDictionary.h>
#include <OdDbLine.h>
#include <OdDbPlaceHolder.h>
#include <OdDbPolyline.h>
#include <OdGeMatrix3d.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kit = DbTestKit;

std::string utf8(const OdString& s) { return s.toUtf8(); }

// The entry is a bare placeholder, even where a test uses it as a material: the checks need an
// object with an id and a handle, not a real material.
OdDbObjectId addEntry(OdDbDatabase* db, OdDbObjectId dictionaryId, const OdString& name)
{
  OdDbDictionaryPtr dict = OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForWrite).get());
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so don't
  // compile in a function that returns one.
  EXPECT_FALSE(dict.isNull());
  OdDbPlaceHolderPtr entry = OdDbPlaceHolder::createObject();
  return dict->setAt(name, entry.get());
}

// Gives the entity the database's defaults and puts it in model space. The defaults overwrite
// properties such as colour and linetype scale, so the tests set those after this call. The
// caller's pointer stays usable, and the id returned is what finds the entity again once that
// pointer is gone.
OdDbObjectId append(OdDbDatabase* db, OdDbEntity* entity)
{
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  entity->setDatabaseDefaults(db);
  return space->appendOdDbEntity(entity);
}

// The handle as text, the form the file uses. Ids belong to one database, so an object read back
// is matched by its handle. A null id gives "0".
std::string handleOf(const OdDbObjectId& id) { return utf8(id.getHandle().ascii()); }

// The value of the group in the object's pairs, or "" without it.
std::string valueIn(const std::vector<Kit::Pair>& pairs, int code)
{
  // The first match wins. A group that repeats, such as 40 for a polyline's vertices, can thus be
  // tested for presence here but not for its later values.
  for (const Kit::Pair& p : pairs)
    if (p.code == code)
      return p.value;
  return std::string();
}

TEST(EntityProperties, MaterialAndPlotStyleFollowTheirEntityThroughCopiesTheFileAndUndo)
{
  Kit::TempDir dir;
  OdDbDatabasePtr db = Kit::services().createDatabase();
  const OdDbObjectId thick = addEntry(db.get(), db->getPlotStyleNameDictionaryId(false), L"Thick");
  const OdDbObjectId steel = addEntry(db.get(), db->getNamedObjectsDictionaryId(), L"STEEL");
  // A null id would equal the "not set" expectation, and the checks below could then pass with
  // nothing set at all.
  ASSERT_FALSE(thick.isNull());
  ASSERT_FALSE(steel.isNull());
  struct Case {
    const char* what;
    bool material;
    bool plotStyle;
  };
  // The four combinations of the two flags. ids is filled in the same order, so ids[i] belongs to
  // cases[i] and ids[3] is the line with both.
  const Case cases[] = {{"neither", false, false}, {"a material", true, false}, {"a plot style", false, true},
                        {"both", true, true}};
  std::vector<OdDbObjectId> ids;
  for (const Case& c : cases) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 1, 0));
    // Appended before the plot style is set, as that is given by name and the name is looked up in
    // the dictionary of the line's database.
    ids.push_back(append(db.get(), line.get()));
    if (c.material)
      line->setMaterial(steel);
    if (c.plotStyle) {
      EXPECT_EQ(line->setPlotStyleName(OdString(L"Thick")), eOk);
    }
  }
  // A copy of the properties carries both; changing one leaves the other.
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    OdDbLinePtr from = OdDbLine::cast(ids[i].openObject().get());
    // The copy is never appended to the database, so what it reports can have come from nowhere
    // but setPropertiesFrom.
    OdDbLinePtr copy = OdDbLine::createObject();
    copy->setPropertiesFrom(from.get());
    EXPECT_EQ(copy->materialId(), cases[i].material ? steel : OdDbObjectId());
    // Starts out null, so a line whose plot style is by layer must leave it null.
    OdDbObjectId style;
    EXPECT_EQ(copy->getPlotStyleNameId(style), cases[i].plotStyle ? OdDb::kPlotStyleNameById : OdDb::kPlotStyleNameByLayer);
    EXPECT_EQ(style, cases[i].plotStyle ? thick : OdDbObjectId());
    // Cleared in every case, also where no material was set; there it must change nothing.
    copy->setMaterial(OdDbObjectId());
    EXPECT_EQ(copy->getPlotStyleNameId(style), cases[i].plotStyle ? OdDb::kPlotStyleNameById : OdDb::kPlotStyleNameByLayer)
        << "dropping the material keeps the plot style";
    EXPECT_EQ(from->materialId(), cases[i].material ? steel : OdDbObjectId()) << "the copy's change is its own";
  }

  // The file: 347 and 390 only where they are set, naming the right objects.
  db->writeFile(Kit::odPath(dir.path("props.dxf")), OdDb::kDxf, OdDb::vAC27);
  const std::vector<Kit::Pair> all = Kit::pairs(Kit::readText(dir.path("props.dxf")));
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    // Narrows the whole file's pairs to this line's own, so another line's 347 or 390 can't be
    // taken for this one's.
    const std::vector<Kit::Pair> pairs = Kit::objectPairs(all, handleOf(ids[i]));
    // With no pairs at all, the "" expected for an unset property would match by accident.
    ASSERT_FALSE(pairs.empty());
    EXPECT_EQ(valueIn(pairs, 347), cases[i].material ? handleOf(steel) : std::string());
    EXPECT_EQ(valueIn(pairs, 390), cases[i].plotStyle ? handleOf(thick) : std::string());
  }
  OdDbDatabasePtr back = Kit::services().readFile(Kit::odPath(dir.path("props.dxf")));
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    OdDbLinePtr line = OdDbLine::cast(back->getOdDbObjectId(ids[i].getHandle()).openObject().get());
    ASSERT_FALSE(line.isNull());
    EXPECT_EQ(handleOf(line->materialId()), cases[i].material ? handleOf(steel) : std::string("0"));
    EXPECT_EQ(utf8(line->plotStyleName()), cases[i].plotStyle ? "Thick" : "ByLayer");
  }

  // Undo gives back what a step took away.
  db->startUndoRecord();
  {
    // The inner block lets go of the line opened for writing before undo runs; below it is opened
    // afresh, to read the restored state.
    OdDbLinePtr both = OdDbLine::cast(ids[3].openObject(OdDb::kForWrite).get());
    both->setMaterial(OdDbObjectId());
    EXPECT_EQ(both->setPlotStyleName(OdString(L"ByLayer")), eOk);
  }
  // Goes back to the mark set by startUndoRecord. Creating the line and setting it up came before
  // that mark, so they stay.
  db->undo();
  OdDbLinePtr both = OdDbLine::cast(ids[3].openObject().get());
  EXPECT_EQ(both->materialId(), steel);
  EXPECT_EQ(utf8(both->plotStyleName()), "Thick");
}

TEST(EntityProperties, AColoursNamesStayWithEachCopy)
{
  OdCmColor named = OdCmColor::fromRGB(10, 20, 30);
  named.setNames(L"Red 11", L"Book");
  struct Case {
    const char* what;
    OdCmColor (*make)(const OdCmColor& source);
  };
  // Each entry makes its colour from the same source by another route. The lambdas capture
  // nothing, which is what lets them be plain function pointers.
  const Case cases[] = {
      {"copied", [](const OdCmColor& s) { return OdCmColor(s); }},
      {"assigned over a named one",
       [](const OdCmColor& s) {
         // The target has a name and no book beforehand, so the assignment must replace the old
         // name and not just fill an empty colour.
         OdCmColor c;
         c.setNames(L"Other");
         c = s;
         return c;
       }},
      {"moved from a copy",
       [](const OdCmColor& s) {
         // The source is const and shared by all cases, so a copy of it is moved from.
         OdCmColor c(s);
         OdCmColor moved(std::move(c));
         return moved;
       }},
      {"assigned to itself",
       [](const OdCmColor& s) {
         OdCmColor c(s);
         // The reference makes c both sides of the assignment. Code that dropped the old names
         // before taking the new ones would lose them here.
         OdCmColor& same = c;
         c = same;
         return c;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdCmColor copy = c.make(named);
    EXPECT_TRUE(copy == named);
    EXPECT_EQ(utf8(copy.colorName()), "Red 11");
    EXPECT_EQ(utf8(copy.bookName()), "Book");
    // Given without a book, so the old "Book" must go too and not stay beside "Blue".
    copy.setNames(L"Blue");
    EXPECT_EQ(utf8(copy.colorName()), "Blue");
    EXPECT_TRUE(copy.bookName().isEmpty());
    EXPECT_EQ(utf8(named.colorName()), "Red 11") << "a copy's new names are its own";
    // An empty name takes the names away altogether, which hasNames reports.
    copy.setNames(OdString());
    EXPECT_FALSE(copy.hasNames());
    EXPECT_TRUE(named.hasNames());
  }
  // Names outlive the colour they were given to.
  OdCmColor kept;
  {
    // Gone at the end of the block, so kept can't rely on anything that first alone owned.
    OdCmColor first = OdCmColor::fromIndex(3);
    first.setNames(L"Green", L"Set");
    kept = first;
  }
  EXPECT_EQ(utf8(kept.bookName()), "Set");
  EXPECT_EQ(utf8(kept.colorName()), "Green");
}

// A named colour, a linetype scale other than 1 and a material share the
// entity's record of rare properties: each set, changed or cleared alone
// leaves the others, through copies, the file and undo.
TEST(EntityProperties, ANamedColourALinetypeScaleAndAMaterialKeepApartInTheirSharedRecord)
{
  Kit::TempDir dir;
  OdDbDatabasePtr db = Kit::services().createDatabase();
  const OdDbObjectId steel = addEntry(db.get(), db->getNamedObjectsDictionaryId(), L"STEEL");
  OdCmColor named = OdCmColor::fromRGB(10, 20, 30);
  named.setNames(L"Red 11", L"Book");
  struct Case {
    const char* what;
    bool namedColour;
    double scale;
    bool material;
  };
  // Scales such as 2.5 and 0.25 are exact in binary, so they can be compared with EXPECT_EQ even
  // after the file. ids[4], used for undo below, is "all three".
  const Case cases[] = {{"none", false, 1.0, false},        {"a named colour", true, 1.0, false},
                        {"a scale", false, 2.5, false},      {"a material", false, 1.0, true},
                        {"all three", true, 0.25, true},     {"a scale and a material", false, 3.0, true}};
  std::vector<OdDbObjectId> ids;
  for (const Case& c : cases) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 1, 0));
    ids.push_back(append(db.get(), line.get()));
    if (c.namedColour)
      line->setColor(named);
    else
      line->setColorIndex(5);
    if (c.scale != 1.0)
      line->setLinetypeScale(c.scale);
    if (c.material)
      line->setMaterial(steel);
  }
  // Checks all three properties at once, so that a change to one that disturbs another shows up.
  // It serves the original, the copy and the line after undo.
  auto expectCase = [&](const OdDbEntity* e, const Case& c) {
    const OdCmColor colour = e->color();
    EXPECT_EQ(colour.hasNames(), c.namedColour);
    if (c.namedColour) {
      EXPECT_TRUE(colour == named);
      EXPECT_EQ(utf8(colour.bookName()), "Book");
    } else {
      EXPECT_EQ(colour.colorIndex(), 5);
    }
    EXPECT_EQ(e->linetypeScale(), c.scale);
    EXPECT_EQ(handleOf(e->materialId()), c.material ? handleOf(steel) : std::string("0"));
  };
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    OdDbLinePtr from = OdDbLine::cast(ids[i].openObject().get());
    expectCase(from.get(), cases[i]);
    OdDbLinePtr copy = OdDbLine::createObject();
    copy->setPropertiesFrom(from.get());
    expectCase(copy.get(), cases[i]);
    // Each cleared alone: the others stay, and the original keeps all.
    copy->setColor(OdCmColor::fromIndex(5));
    EXPECT_FALSE(copy->color().hasNames());
    EXPECT_EQ(copy->linetypeScale(), cases[i].scale);
    // The order matters: the colour's names went first, now the scale, and the material must
    // outlast both.
    copy->setLinetypeScale(1.0);
    EXPECT_EQ(copy->materialId(), cases[i].material ? steel : OdDbObjectId());
    copy->setMaterial(OdDbObjectId());
    // By now all three have been cleared. Setting the colour again must not bring back an old
    // scale or material: for "all three" the scale must read 1.0, not 0.25.
    copy->setColor(named);
    EXPECT_EQ(copy->linetypeScale(), 1.0);
    EXPECT_TRUE(copy->materialId().isNull());
    EXPECT_TRUE(copy->color() == named);
    expectCase(from.get(), cases[i]);
  }

  // The file: 430 and 48 only where set, and back as they were.
  db->writeFile(Kit::odPath(dir.path("rare.dxf")), OdDb::kDxf, OdDb::vAC27);
  const std::vector<Kit::Pair> all = Kit::pairs(Kit::readText(dir.path("rare.dxf")));
  OdDbDatabasePtr back = Kit::services().readFile(Kit::odPath(dir.path("rare.dxf")));
  for (size_t i = 0; i < ids.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const std::vector<Kit::Pair> pairs = Kit::objectPairs(all, handleOf(ids[i]));
    ASSERT_FALSE(pairs.empty());
    // The book comes first, then a dollar sign and the colour's name, though setNames takes them
    // the other way round.
    EXPECT_EQ(valueIn(pairs, 430), cases[i].namedColour ? "Book$Red 11" : "");
    EXPECT_EQ(valueIn(pairs, 48).empty(), cases[i].scale == 1.0);
    OdDbLinePtr line = OdDbLine::cast(back->getOdDbObjectId(ids[i].getHandle()).openObject().get());
    ASSERT_FALSE(line.isNull());
    EXPECT_EQ(line->color().hasNames(), cases[i].namedColour);
    EXPECT_EQ(line->linetypeScale(), cases[i].scale);
    EXPECT_EQ(handleOf(line->materialId()), cases[i].material ? handleOf(steel) : std::string("0"));
  }

  // Undo gives back what a step took away.
  db->startUndoRecord();
  {
    OdDbLinePtr line = OdDbLine::cast(ids[4].openObject(OdDb::kForWrite).get());
    line->setColor(OdCmColor::fromIndex(5));
    line->setLinetypeScale(1.0);
    line->setMaterial(OdDbObjectId());
  }
  db->undo();
  OdDbLinePtr restored = OdDbLine::cast(ids[4].openObject().get());
  expectCase(restored.get(), cases[4]);
}

// Two numbers per vertex, start then end, so three vertices give six. A vertex's pair begins at
// twice its index.
std::vector<double> widthsOf(const OdDbPolyline* p)
{
  std::vector<double> out;
  for (unsigned i = 0; i < p->numVerts(); ++i) {
    double s = 0, e = 0;
    p->getWidthsAt(i, s, e);
    out.push_back(s);
    out.push_back(e);
  }
  return out;
}

TEST(PolylineLists, WidthsAndIdentifiersFollowTheVerticesThroughEditsCopiesAndTheFile)
{
  struct Case {
    const char* what;
    void (*edit)(OdDbPolyline* p);
    std::vector<double> widths;   // start, end per vertex
    // True if a vertex still has a width after the edit. This can differ from written, as the last
    // three cases show.
    bool hasWidth;
    bool written;                 // widths (40, 41) in the file
  };
  const Case cases[] = {
      {"none", [](OdDbPolyline*) {}, {0, 0, 0, 0, 0, 0}, false, false},
      {"one vertex's set", [](OdDbPolyline* p) { p->setWidthsAt(1, 2, 3); }, {0, 0, 2, 3, 0, 0}, true, true},
      {"a vertex added with widths before the others",
       [](OdDbPolyline* p) { p->addVertexAt(0, OdGePoint2d(-1, 0), 0, 4, 5); }, {4, 5, 0, 0, 0, 0, 0, 0}, true, true},
      {"the vertex with widths removed",
       [](OdDbPolyline* p) {
         // Taking away the one vertex with widths leaves {0, 0, 0, 0}: hasWidth turns false, yet
         // the file still has the zero widths.
         p->setWidthsAt(2, 1, 1);
         p->removeVertexAt(2);
       },
       {0, 0, 0, 0}, false, true},
      {"a constant width over the vertices' own, and a new vertex's own",
       [](OdDbPolyline* p) {
         // The constant width replaces the 1 and 2 set just before. The vertex added at index 3
         // then brings its own 3 and 4, and the widths are per vertex again.
         p->setWidthsAt(0, 1, 2);
         p->setConstantWidth(0.5);
         p->addVertexAt(3, OdGePoint2d(9, 9), 0, 3, 4);
       },
       {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 3, 4}, true, true},
      {"a constant width alone",
       [](OdDbPolyline* p) {
         // The vertex's own widths are gone, so 40 and 41 aren't written, but reading the file
         // back must still give 0.5 for every vertex.
         p->setWidthsAt(0, 1, 2);
         p->setConstantWidth(0.5);
       },
       {0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, true, false},
  };
  Kit::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OdDbDatabasePtr db = Kit::services().createDatabase();
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    p->addVertexAt(0, OdGePoint2d(0, 0));
    p->addVertexAt(1, OdGePoint2d(4, 0), 0.5);
    p->addVertexAt(2, OdGePoint2d(4, 4));
    // Every edit starts from these three vertices without widths, in a database of its own.
    c.edit(p.get());
    EXPECT_EQ(widthsOf(p.get()), c.widths);
    EXPECT_EQ(p->hasWidth(), c.hasWidth);
    const OdDbObjectId id = append(db.get(), p.get());

    OdDbPolylinePtr copy = OdDbPolyline::cast(p->clone().get());
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(widthsOf(copy.get()), c.widths);
    // Doubling the size doubles the widths of the copy, not the original's.
    EXPECT_EQ(copy->transformBy(OdGeMatrix3d::scaling(2)), eOk);
    std::vector<double> doubled = c.widths;
    for (double& w : doubled)
      w *= 2;
    EXPECT_EQ(widthsOf(copy.get()), doubled);
    EXPECT_EQ(widthsOf(p.get()), c.widths);
    // Lets go of the polyline before the database is written; from here on it is known by id.
    p.release();

    // Writes the file and reads it back. The next line reads the same file as text, so this must
    // come first.
    OdDbDatabasePtr back = Kit::roundTrip(db.get(), dir.path("pline.dxf"));
    const std::vector<Kit::Pair> pairs = Kit::objectPairs(Kit::pairs(Kit::readText(dir.path("pline.dxf"))), handleOf(id));
    EXPECT_EQ(!valueIn(pairs, 40).empty(), c.written) << "widths are written once a vertex has had them";
    OdDbPolylinePtr read = OdDbPolyline::cast(back->getOdDbObjectId(id.getHandle()).openObject().get());
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(widthsOf(read.get()), c.widths);
  }

  // Vertex identifiers (group 91) go with their vertices.
  OdDbDatabasePtr db = Kit::services().createDatabase();
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  p->addVertexAt(0, OdGePoint2d(0, 0));
  p->addVertexAt(1, OdGePoint2d(1, 0), 0, -1, -1, 7);
  // Inserted in front, so the others move up by one: 5 is at index 0, the vertex without an
  // identifier at 1, and 7 at 2.
  p->addVertexAt(0, OdGePoint2d(-1, 0), 0, -1, -1, 5);
  const OdDbObjectId id = append(db.get(), p.get());
  const std::vector<OdInt32> expected = {5, 0, 7};
  for (unsigned i = 0; i < 3; ++i)
    EXPECT_EQ(p->getVertexIdentifierAt(i), expected[i]);
  // Removes the vertex without an identifier, so 7 moves down from index 2 to 1 and must take its
  // place beside the right vertex.
  p->removeVertexAt(1);
  EXPECT_EQ(p->getVertexIdentifierAt(0), 5);
  EXPECT_EQ(p->getVertexIdentifierAt(1), 7);
  p.release();
  OdDbDatabasePtr back = Kit::roundTrip(db.get(), dir.path("ids.dxf"));
  OdDbPolylinePtr read = OdDbPolyline::cast(back->getOdDbObjectId(id.getHandle()).openObject().get());
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read->getVertexIdentifierAt(0), 5);
  EXPECT_EQ(read->getVertexIdentifierAt(1), 7);
}

} // namespace
