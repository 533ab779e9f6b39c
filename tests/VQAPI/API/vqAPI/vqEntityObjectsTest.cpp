// Points, block instances and notes of a drawing made by ezdxf, through the
// interface objects of a started application: their own properties read
// and changed, changes joining the undo step being recorded, every change
// refused on a locked layer, the block instance's spaces, unit scales,
// attributes carried along and explosion, the note's justification kept in
// place, its line spacing and enumeration ranges, and what ezdxf reads
// back.
#include "VqApiDrawing.h"
#include "VqMathStubs.h"
#include <vqAttributeInstance.h>
#include <vqBlockDefinition.h>
#include <vqBlockInstance.h>
#include <vqColor.h>
#include <vqMathPoint.h>
#include <vqMathVector.h>
#include <vqNote.h>
#include <vqPoint.h>
#include <vqSelectionManager.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <functional>
#include <memory>

namespace {

// Saves the drawing to the path given as the first argument and prints one line of name:handle
// pairs. Those names are what the tests pass to point(), insert() and note() and use as keys of
// handles, so renaming a key of out breaks them. Expected numbers below rest on this geometry: box
// stands at (10, 0) with its attribute at (20, 0) and height 1, ring is scaled 2 by 1, and inch
// has scale factors of 25.4.
const char kDrawing[] = R"(import sys, ezdxf
doc = ezdxf.new('R2010')
doc.header['$INSUNITS'] = 4
doc.layers.add('LOCKED').lock()
doc.styles.add('NARROW', font='arial.ttf')
msp = doc.modelspace()
box = doc.blocks.new('BOX')
for a, b in [((0, 0), (1, 0)), ((1, 0), (1, 1)), ((1, 1), (0, 1))]:
    box.add_line(a, b)
box.add_attdef('T', (10, 0), dxfattribs={'height': 1})
ring = doc.blocks.new('RING')
ring.add_circle((0, 0), 1)
inch = doc.blocks.new('INCH')
inch.block_record.dxf.units = 1
inch.add_line((0, 0), (1, 0))
nest = doc.blocks.new('NEST')
anon = doc.blocks.new_anonymous_block()
out = {}
out['point'] = msp.add_point((1, 2, 3), dxfattribs={'thickness': 0.5})
out['lockedpoint'] = msp.add_point((4, 5, 6), dxfattribs={'layer': 'LOCKED'})
i1 = msp.add_blockref('BOX', (10, 0))
i1.add_attrib('T', 'v', (20, 0), dxfattribs={'height': 1})
out['box'] = i1
out['ring'] = msp.add_blockref('RING', (0, 0), dxfattribs={'xscale': 2, 'yscale': 1})
out['lockedbox'] = msp.add_blockref('BOX', (0, 5), dxfattribs={'layer': 'LOCKED'})
out['inch'] = msp.add_blockref('INCH', (0, 9), dxfattribs={'xscale': 25.4, 'yscale': 25.4, 'zscale': 25.4})
out['nested'] = nest.add_blockref('BOX', (0, 0))
out['inanon'] = anon.add_blockref('BOX', (0, 0))
out['insheet'] = doc.layout('Layout1').add_blockref('BOX', (0, 0))
out['note'] = msp.add_mtext('first\\Psecond', dxfattribs={'char_height': 3, 'width': 20, 'attachment_point': 1, 'insert': (0, 0)})
out['rtol'] = msp.add_mtext('r')
out['btot'] = msp.add_mtext('b')
# Right to left and bottom to top, which ezdxf's checks would not let by.
out['rtol'].dxf.unprotected_set('flow_direction', 2)
out['btot'].dxf.unprotected_set('flow_direction', 4)
out['lockednote'] = msp.add_mtext('l', dxfattribs={'layer': 'LOCKED'})
doc.saveas(sys.argv[1])
print(' '.join(k + ':' + e.dxf.handle for k, e in out.items()))
)";

class EntityObjects : public VqApiDrawing
{
protected:
  // The drawing is opened anew for each test, so changes, erasures and undo steps of one test do
  // not reach another.
  void SetUp() override { open(kDrawing); }
  vqPoint* point(const char* name) { return object<vqPoint>(QString::fromLatin1(name), vqPointType); }
  vqBlockInstance* insert(const char* name)
  {
    return object<vqBlockInstance>(QString::fromLatin1(name), vqBlockInstanceType);
  }
  vqNote* note(const char* name) { return object<vqNote>(QString::fromLatin1(name), vqNoteType); }
  // Counts the entities of the model space through the kit itself, not through the interface under
  // test. The iterator passes over erased entities, so an exploded instance drops out of the
  // count.
  size_t modelCount()
  {
    size_t n = 0;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      ++n;
    return n;
  }
};

OdGePoint3d position(vqPoint* p)
{
  // The start values lie far from any position in the drawing, so a read that fails or writes
  // nothing cannot pass for the origin. The two overloads below do the same.
  OdGePoint3d at(1e9, 1e9, 1e9);
  EXPECT_TRUE(p->GetPosition(&at.x, &at.y, &at.z));
  return at;
}

OdGePoint3d position(vqBlockInstance* b)
{
  OdGePoint3d at(1e9, 1e9, 1e9);
  EXPECT_TRUE(b->GetPosition(&at.x, &at.y, &at.z));
  return at;
}

OdGePoint3d position(vqNote* n)
{
  OdGePoint3d at(1e9, 1e9, 1e9);
  EXPECT_TRUE(n->GetPosition(&at.x, &at.y, &at.z));
  return at;
}

OdGeVector3d coordinates(vqMathVector* v)
{
  OdGeVector3d c(1e9, 1e9, 1e9);
  // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded here
  // and the test on v below keeps a null from being called.
  EXPECT_NE(v, nullptr);
  if (v) {
    EXPECT_TRUE(v->GetCoordinates(&c.x, &c.y, &c.z));
  }
  return c;
}

// Compares by distance with a tight tolerance, for positions that may have gone through
// arithmetic.
bool near(OdGePoint3d const& a, OdGePoint3d const& b) { return a.distanceTo(b) < 1e-9; }

TEST_F(EntityObjects, PointPositionThicknessAndNormal)
{
  vqPoint* p = point("point");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(near(position(p), OdGePoint3d(1, 2, 3)));
  double thickness = 0;
  ASSERT_TRUE(p->get_Thickness(&thickness));
  EXPECT_EQ(thickness, 0.5);
  vqMathPoint *a = nullptr, *b = nullptr;
  ASSERT_TRUE(p->get_MathPoint(&a));
  ASSERT_TRUE(p->get_MathPoint(&b));
  // Each call hands over a new object that the caller must delete, so both are owned here at once.
  std::unique_ptr<vqObject> ownA(a), ownB(b);
  EXPECT_NE(a, b) << "a new math point on every call";
  ASSERT_TRUE(a->SetPosition(7, 8, 9));
  EXPECT_TRUE(near(position(p), OdGePoint3d(1, 2, 3))) << "the math point is a copy";
  // The moved copy reaches the entity only through this call, which takes the point from (1, 2, 3)
  // to (7, 8, 9).
  ASSERT_TRUE(p->put_MathPoint(a));
  EXPECT_TRUE(near(position(p), OdGePoint3d(7, 8, 9)));
  ASSERT_TRUE(p->put_Thickness(-2));
  ASSERT_TRUE(p->get_Thickness(&thickness));
  EXPECT_EQ(thickness, -2) << "passed to the kit unchanged";
  // Only a vector of no length is refused: 1e-6 is short but still gives a direction. The y axis
  // is set last because the read and the saved file below expect it.
  HeldVector zero(0, 0, 0), tiny(0, 1e-6, 0), y(0, 1, 0);
  EXPECT_FALSE(p->SetNormal(&zero));
  EXPECT_FALSE(p->SetNormal(nullptr));
  ASSERT_TRUE(p->SetNormal(&tiny)) << "short but not zero";
  ASSERT_TRUE(p->SetNormal(&y));
  vqMathVector* normal = nullptr;
  ASSERT_TRUE(p->GetNormal(&normal));
  std::unique_ptr<vqObject> ownN(normal);
  EXPECT_EQ(coordinates(normal), OdGeVector3d(0, 1, 0));
  double x = 0, z = 0;
  EXPECT_FALSE(p->GetPosition(&x, nullptr, &z));
  EXPECT_FALSE(p->get_MathPoint(nullptr));
  EXPECT_FALSE(p->get_Thickness(nullptr));
  EXPECT_FALSE(p->GetNormal(nullptr));
  // The location is still (7, 8, 9) after the normal has turned to y, so a new normal does not
  // move the point.
  EXPECT_EQ(savedSays(QStringLiteral("p = d.entitydb['%1']\nprint(tuple(p.dxf.location), p.dxf.thickness, tuple(p.dxf.extrusion))")
                          .arg(handles["point"])),
            QStringLiteral("(7.0, 8.0, 9.0) -2.0 (0.0, 1.0, 0.0)"));
}

// A change of the three kinds opens no undo step of its own: the changes
// join the step being recorded, and one undo takes them back together.
TEST_F(EntityObjects, ChangesJoinTheStepBeingRecorded)
{
  vqPoint* p = point("point");
  vqBlockInstance* b = insert("box");
  vqNote* n = note("note");
  // The test opens the one step itself. If a setter opened another, a single undo() would take
  // back only the latest changes, and the point, which is changed first, would stay at (5, 5, 5).
  db()->StartUndoRecord(CJxString());
  ASSERT_TRUE(p->SetPosition(5, 5, 5));
  ASSERT_TRUE(b->SetScales(3, 3, 3));
  ASSERT_TRUE(n->put_Justify(vqNoteJustification_MiddleCenter));
  db()->undo();
  EXPECT_TRUE(near(position(n), OdGePoint3d(0, 0, 0))) << "the justification went back with its location";
  vqNoteJustification_e j = vqNoteJustification_e(0);
  ASSERT_TRUE(n->get_Justify(&j));
  EXPECT_EQ(j, vqNoteJustification_TopLeft);
  double x = 0, y = 0, z = 0;
  ASSERT_TRUE(b->GetScales(&x, &y, &z));
  EXPECT_EQ(x, 1) << "the scales went back, the attributes with them";
  QList<vqAttributeInstance*> attributes;
  ASSERT_TRUE(b->GetAttributeInstances(&attributes));
  ASSERT_EQ(attributes.size(), 1);
  EXPECT_TRUE(near(position(p), OdGePoint3d(1, 2, 3)));
}

// The changes of the three kinds, each of which a locked layer or an
// erased entity refuses.
struct Change
{
  // Printed when a row fails, since the loops in the tests go through all rows with one EXPECT.
  const char* name;
  // Gets one entity of each kind and uses the one it is about, so a single table serves all three
  // kinds. The result is the call's own answer, 0 for a refusal.
  std::function<int(vqPoint*, vqBlockInstance*, vqNote*)> run;
};

// The list is shared by the locked layer test and the erased entity test, so a row added here is
// checked in both. The values are valid ones, which leaves the entity's state as the reason for a
// refusal.
std::vector<Change> everyChange()
{
  return {
    {"point SetPosition", [](vqPoint* p, vqBlockInstance*, vqNote*) { return p->SetPosition(0, 0, 0); }},
    {"point put_MathPoint",
     [](vqPoint* p, vqBlockInstance*, vqNote*) {
       // The argument objects live on the stack for the length of the call, so a row leaves
       // nothing to delete.
       HeldPoint at(9, 9, 9);
       return p->put_MathPoint(&at);
     }},
    {"point put_Thickness", [](vqPoint* p, vqBlockInstance*, vqNote*) { return p->put_Thickness(3); }},
    {"point SetNormal",
     [](vqPoint* p, vqBlockInstance*, vqNote*) {
       HeldVector y(0, 1, 0);
       return p->SetNormal(&y);
     }},
    {"block SetPosition", [](vqPoint*, vqBlockInstance* b, vqNote*) { return b->SetPosition(1, 1, 1); }},
    {"block SetScales", [](vqPoint*, vqBlockInstance* b, vqNote*) { return b->SetScales(2, 2, 2); }},
    {"block put_Rotation", [](vqPoint*, vqBlockInstance* b, vqNote*) { return b->put_Rotation(1); }},
    {"block SetNormal",
     [](vqPoint*, vqBlockInstance* b, vqNote*) {
       HeldVector y(0, 1, 0);
       return b->SetNormal(&y);
     }},
    {"block Explode", [](vqPoint*, vqBlockInstance* b, vqNote*) { return b->Explode(); }},
    {"note put_Text", [](vqPoint*, vqBlockInstance*, vqNote* n) { return n->put_Text(QStringLiteral("x")); }},
    {"note put_Justify",
     [](vqPoint*, vqBlockInstance*, vqNote* n) { return n->put_Justify(vqNoteJustification_BottomRight); }},
    {"note put_LineSpaceFactor", [](vqPoint*, vqBlockInstance*, vqNote* n) { return n->put_LineSpaceFactor(2); }},
    {"note SetPosition", [](vqPoint*, vqBlockInstance*, vqNote* n) { return n->SetPosition(1, 1, 1); }},
    {"note put_TextStyle",
     [](vqPoint*, vqBlockInstance*, vqNote* n) { return n->put_TextStyle(QStringLiteral("NARROW")); }},
    {"note SetNormal",
     [](vqPoint*, vqBlockInstance*, vqNote* n) {
       HeldVector y(0, 1, 0);
       return n->SetNormal(&y);
     }},
  };
}

// On a locked layer every reader answers and every change is refused,
// leaving the entity as it was.
TEST_F(EntityObjects, LockedLayerRefusesEveryChange)
{
  vqPoint* p = point("lockedpoint");
  vqBlockInstance* b = insert("lockedbox");
  vqNote* n = note("lockednote");
  ASSERT_TRUE(p && b && n);
  // Taken before the loop because the table includes Explode, which could add pieces even while
  // answering 0.
  const size_t before = modelCount();
  for (const Change& c : everyChange())
    EXPECT_EQ(c.run(p, b, n), 0) << c.name;
  EXPECT_TRUE(near(position(p), OdGePoint3d(4, 5, 6)));
  EXPECT_TRUE(near(position(b), OdGePoint3d(0, 5, 0)));
  EXPECT_TRUE(near(position(n), OdGePoint3d(0, 0, 0)));
  double sx = 0, sy = 0, sz = 0;
  ASSERT_TRUE(b->GetScales(&sx, &sy, &sz));
  EXPECT_EQ(sx, 1);
  // Starts as true, the opposite of what is expected, so a getter that writes nothing would fail
  // the check below.
  bool erased = true;
  ASSERT_TRUE(b->get_Erased(&erased));
  EXPECT_FALSE(erased);
  EXPECT_EQ(modelCount(), before) << "no piece was added";
  QString text;
  ASSERT_TRUE(n->get_Text(&text));
  EXPECT_EQ(text, QStringLiteral("l"));
}

// An erased entity is still read, and refuses every change.
TEST_F(EntityObjects, ErasedEntitiesAreReadButNotChanged)
{
  vqPoint* p = point("point");
  vqBlockInstance* b = insert("box");
  vqNote* n = note("note");
  // Erasing comes first, on entities of unlocked layers, so the refusals that follow come from the
  // erasure alone.
  ASSERT_TRUE(p->put_Erased(true));
  ASSERT_TRUE(b->put_Erased(true));
  ASSERT_TRUE(n->put_Erased(true));
  for (const Change& c : everyChange())
    EXPECT_EQ(c.run(p, b, n), 0) << c.name;
  EXPECT_TRUE(near(position(p), OdGePoint3d(1, 2, 3)));
  EXPECT_TRUE(near(position(b), OdGePoint3d(10, 0, 0)));
  EXPECT_TRUE(near(position(n), OdGePoint3d(0, 0, 0)));
  vqMathVector* normal = nullptr;
  ASSERT_TRUE(p->GetNormal(&normal));
  delete normal;
  double thickness = 0;
  EXPECT_TRUE(p->get_Thickness(&thickness));
  QString text;
  ASSERT_TRUE(n->get_Text(&text));
  EXPECT_EQ(text, QStringLiteral("first\\Psecond"));
}

// The owning space by the owner's block name: model, a sheet for every
// other name that begins with "*" (a layout's block, an anonymous block),
// a block definition for a named block.
TEST_F(EntityObjects, BlockInstanceSpacesAndDefinition)
{
  struct Case
  {
    const char* name;
    vqObjectType_e type;
  };
  // One instance for each kind of owner: the model space, the block of Layout1, the named block
  // NEST and an anonymous block. All four insert BOX, so the definition's name must come out the
  // same whatever the owner is.
  for (const Case& c : {Case{"box", vqModelType}, Case{"insheet", vqSheetType}, Case{"nested", vqBlockDefinitionType},
                        Case{"inanon", vqSheetType}}) {
    SCOPED_TRACE(c.name);
    vqBlockInstance* b = insert(c.name);
    ASSERT_NE(b, nullptr);
    vqObjectType_e type = vqObjectUndefinedType;
    vqObject* space = nullptr;
    ASSERT_TRUE(b->GetWorkingSpace(&type, &space));
    EXPECT_EQ(type, c.type);
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->getVqType(), c.type);
    // Asking twice and comparing pointers shows that callers share one space object, unlike the
    // math points and normals, which are new on each call and must be deleted.
    vqObject* again = nullptr;
    ASSERT_TRUE(b->GetWorkingSpace(&type, &again));
    EXPECT_EQ(again, space) << "found again, not made anew";
    vqBlockDefinition* block = nullptr;
    ASSERT_TRUE(b->GetBlockDefinition(&block));
    QString name;
    ASSERT_TRUE(block->GetName(&name));
    EXPECT_EQ(name, QStringLiteral("BOX"));
  }
  vqBlockDefinition* nest = nullptr;
  vqObjectType_e type = vqObjectUndefinedType;
  vqObject* space = nullptr;
  ASSERT_TRUE(insert("nested")->GetWorkingSpace(&type, &space));
  ASSERT_TRUE(document->GetBlockDefinition(QStringLiteral("NEST"), &nest));
  // Both sides are compared as the common base type, so the test is on the identity of the object
  // and not on its type.
  EXPECT_EQ(space, static_cast<vqObject*>(nest));
  vqBlockInstance* b = insert("box");
  EXPECT_FALSE(b->GetWorkingSpace(nullptr, &space));
  EXPECT_FALSE(b->GetWorkingSpace(&type, nullptr));
  EXPECT_FALSE(b->GetBlockDefinition(nullptr));
  long id = 0;
  ASSERT_TRUE(b->GetID(&id));
  // The id is the handle read as a hexadecimal number: a handle of 2F would give 47.
  EXPECT_EQ(id, handles["box"].toLong(nullptr, 16));
  QList<vqAttributeInstance*> first, second;
  ASSERT_TRUE(b->GetAttributeInstances(&first));
  ASSERT_TRUE(b->GetAttributeInstances(&second));
  ASSERT_EQ(first.size(), 1);
  EXPECT_EQ(first, second) << "the same attribute objects";
  QList<vqAttributeInstance*> none;
  // An instance without attributes answers success with an empty list, not a refusal.
  ASSERT_TRUE(insert("ring")->GetAttributeInstances(&none));
  EXPECT_TRUE(none.isEmpty());
}

// Scales in the block's insertion units; the attributes follow by the
// ratio of the new factors to the current ones.
TEST_F(EntityObjects, BlockInstanceScalesCarryTheAttributes)
{
  vqBlockInstance* inch = insert("inch");
  double x = 0, y = 0, z = 0;
  // The stored factor is 25.4 and an inch is 25.4 millimetres, so the scale in the block's own
  // units is 25.4 / 25.4 = 1.
  ASSERT_TRUE(inch->GetScales(&x, &y, &z));
  EXPECT_DOUBLE_EQ(x, 1) << "25.4 of an inch block in a millimetre drawing";
  EXPECT_DOUBLE_EQ(z, 1);
  ASSERT_TRUE(inch->SetScales(x, y, z)) << "the same values keep the kit's factors";
  // The x factor becomes 2 * 25.4 = 50.8, while y and z keep 25.4. The saved file at the end of
  // the test confirms all three. With 0 on all axes nothing is left to change, and box refuses
  // that below.
  ASSERT_TRUE(inch->SetScales(2, 0, 0)) << "a 0 keeps that axis";
  vqBlockInstance* box = insert("box");
  EXPECT_FALSE(box->SetScales(0, 0, 0));
  EXPECT_FALSE(box->GetScales(&x, nullptr, &z));
  // The attribute starts 10 from the insertion point with height 1. The first call makes that 20
  // and 2, the second 40 and 4. Multiplying by the new factor each time would give 80 and 8
  // instead.
  ASSERT_TRUE(box->SetScales(2, 2, 2));
  ASSERT_TRUE(box->SetScales(4, 4, 4)) << "the attribute moves by the ratio 2, not 4";
  // Moving the instance from (10, 0) to the origin takes the attribute along from (50, 0) to (40,
  // 0), which is what the saved file shows.
  ASSERT_TRUE(box->SetPosition(0, 0, 0));
  ASSERT_TRUE(box->put_Rotation(0.5));
  double rotation = 0;
  ASSERT_TRUE(box->get_Rotation(&rotation));
  EXPECT_EQ(rotation, 0.5);
  // Turned back to 0 so that the attribute is on the x axis again when the drawing is saved.
  ASSERT_TRUE(box->put_Rotation(0));
  HeldVector zero(0, 0, 0);
  EXPECT_FALSE(box->SetNormal(&zero));
  vqMathVector* normal = nullptr;
  ASSERT_TRUE(box->GetNormal(&normal));
  std::unique_ptr<vqObject> own(normal);
  EXPECT_EQ(coordinates(normal), OdGeVector3d(0, 0, 1));
  EXPECT_EQ(savedSays(QStringLiteral("i = d.entitydb['%1']\nj = d.entitydb['%2']\na = i.attribs[0]\n"
                                     "print(j.dxf.xscale, j.dxf.yscale, j.dxf.zscale, i.dxf.xscale, tuple(i.dxf.insert), "
                                     "tuple(a.dxf.insert), a.dxf.height)")
                          .arg(handles["box"], handles["inch"])),
            QStringLiteral("50.8 25.4 25.4 4.0 (0.0, 0.0, 0.0) (40.0, 0.0, 0.0) 4.0"));
}

// An explosion replaces the instance by its pieces, which become the
// previous selection; one the kit refuses changes nothing and is no
// failure.
TEST_F(EntityObjects, BlockInstanceExplosion)
{
  vqBlockInstance* ring = insert("ring");
  const size_t before = modelCount();
  // The answer 1 does not mean that pieces were made. A caller has to look at get_Erased, or at
  // the count as done here, to know whether the instance was replaced.
  EXPECT_EQ(ring->Explode(), 1) << "a circle scaled unevenly does not explode, and that is no failure";
  EXPECT_EQ(modelCount(), before);
  bool erased = true;
  ASSERT_TRUE(ring->get_Erased(&erased));
  EXPECT_FALSE(erased);
  vqBlockInstance* box = insert("box");
  // A step of its own for the explosion, so that the one undo() below brings back the instance and
  // removes the pieces together.
  db()->StartUndoRecord(CJxString());
  ASSERT_EQ(box->Explode(), 1);
  ASSERT_TRUE(box->get_Erased(&erased));
  EXPECT_TRUE(erased);
  vqSelectionManager* selection = nullptr;
  ASSERT_TRUE(document->GetSelectionManager(&selection));
  QList<long> types;
  QList<vqObject*> objects;
  // The types and the objects come in two lists; the types alone show what the pieces are and in
  // which order, that of the block's contents.
  ASSERT_TRUE(selection->GetSelectedObjects(vqSelectionSetType_Previous, &types, &objects));
  EXPECT_EQ(types, (QList<long>{vqLineType, vqLineType, vqLineType, vqAttributeDefinitionType}))
    << "the block's three lines and its attribute definition";
  EXPECT_EQ(modelCount(), before + 4 - 1) << "four pieces in, the erased instance not counted";
  EXPECT_EQ(box->Explode(), 0) << "an erased instance";
  db()->undo();
  ASSERT_TRUE(box->get_Erased(&erased));
  EXPECT_FALSE(erased) << "the explosion went back with the step it joined";
  // The four pieces are gone and the instance counts again, so the total is that of the start.
  EXPECT_EQ(modelCount(), before);
}

TEST_F(EntityObjects, NoteLineSpacingAndBorderRanges)
{
  vqNote* n = note("note");
  struct Case
  {
    const char* name;
    std::function<int(vqNote*)> change;
    int answer;
  };
  // The rows run in order on one note, and what the accepted ones leave behind is checked after
  // the loop, so their order matters. Both limits of each range are accepted and values just
  // outside are refused. A distance is turned into a factor by the text height: at height 3 single
  // spacing is 3 * 5 / 3 = 5, so 5 is factor 1 and 1.2 is 0.24, below the least factor of 0.25.
  const std::vector<Case> cases = {
    {"factor 0.25", [](vqNote* m) { return m->put_LineSpaceFactor(0.25); }, 1},
    {"factor 4", [](vqNote* m) { return m->put_LineSpaceFactor(4); }, 1},
    {"factor 0.2499", [](vqNote* m) { return m->put_LineSpaceFactor(0.2499); }, 0},
    {"factor 4.0001", [](vqNote* m) { return m->put_LineSpaceFactor(4.0001); }, 0},
    {"border 1", [](vqNote* m) { return m->put_BackgroundBorderOffsetFactor(1); }, 1},
    {"border 5", [](vqNote* m) { return m->put_BackgroundBorderOffsetFactor(5); }, 1},
    {"border 0.99", [](vqNote* m) { return m->put_BackgroundBorderOffsetFactor(0.99); }, 0},
    {"border 5.01", [](vqNote* m) { return m->put_BackgroundBorderOffsetFactor(5.01); }, 0},
    {"distance 5 at height 3", [](vqNote* m) { return m->put_LineSpaceDistance(5); }, 1},
    {"distance 1.2 (factor 0.24)", [](vqNote* m) { return m->put_LineSpaceDistance(1.2); }, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.change(n), c.answer) << c.name;
  double factor = 0, distance = 0, border = 0;
  ASSERT_TRUE(n->get_LineSpaceFactor(&factor));
  // Factor and distance are two views of one value: the distance of 5 has replaced the factor of 4
  // accepted earlier, and the refused 1.2 has left it alone.
  EXPECT_DOUBLE_EQ(factor, 1) << "the last accepted distance";
  ASSERT_TRUE(n->get_LineSpaceDistance(&distance));
  EXPECT_DOUBLE_EQ(distance, 5);
  ASSERT_TRUE(n->get_BackgroundBorderOffsetFactor(&border));
  EXPECT_EQ(border, 5);
}

// Justification moves the anchor to the frame's point of the new
// justification, so the text stays in place.
TEST_F(EntityObjects, NoteJustificationKeepsTheTextInPlace)
{
  vqNote* n = note("note");
  ASSERT_TRUE(n->put_Justify(vqNoteJustification_MiddleCenter));
  // The frame is 20 wide and 3 high with its top left corner at the origin. Its middle is
  // therefore at (10, -1.5) and its bottom right corner, used next, at (20, -3).
  EXPECT_TRUE(near(position(n), OdGePoint3d(10, -1.5, 0))) << position(n).x << " " << position(n).y;
  vqNoteJustification_e j = vqNoteJustification_e(0);
  ASSERT_TRUE(n->get_Justify(&j));
  EXPECT_EQ(j, vqNoteJustification_MiddleCenter);
  ASSERT_TRUE(n->put_Justify(vqNoteJustification_BottomRight));
  EXPECT_TRUE(near(position(n), OdGePoint3d(20, -3, 0)));
  // Each change starts from the anchor the one before it left, so coming back to exactly (0, 0, 0)
  // shows that no shift builds up over the steps.
  ASSERT_TRUE(n->put_Justify(vqNoteJustification_TopLeft));
  EXPECT_TRUE(near(position(n), OdGePoint3d(0, 0, 0))) << "back where it began";
  ASSERT_TRUE(n->SetPosition(1, 2, 0));
  ASSERT_TRUE(n->get_Justify(&j));
  EXPECT_EQ(j, vqNoteJustification_TopLeft) << "moving keeps the justification";
}

// Flow directions read by their group, unknown enumeration values and
// unknown text styles refused with nothing written.
TEST_F(EntityObjects, NoteEnumerationsAndStyle)
{
  vqNoteDirection_e direction = vqNoteDirection_e(0);
  // The two notes hold flow directions 2 and 4, and the interface knows just horizontal and
  // vertical: right to left is read as horizontal, bottom to top as vertical.
  ASSERT_TRUE(note("rtol")->get_Direction(&direction));
  EXPECT_EQ(direction, vqNoteDirection_Horizontal);
  ASSERT_TRUE(note("btot")->get_Direction(&direction));
  EXPECT_EQ(direction, vqNoteDirection_Vertical);
  vqNote* n = note("note");
  struct Case
  {
    const char* name;
    std::function<int(vqNote*)> change;
    int answer;
  };
  // Refused values follow an accepted one for direction, and the spacing row of 3 follows Exactly,
  // so a refusal that still wrote something would show in the reads and the saved file below. WIDE
  // fails because the drawing has no such style, while NARROW is added by the script.
  const std::vector<Case> cases = {
    {"direction vertical", [](vqNote* m) { return m->put_Direction(vqNoteDirection_Vertical); }, 1},
    {"direction 7", [](vqNote* m) { return m->put_Direction(vqNoteDirection_e(7)); }, 0},
    {"justify 12", [](vqNote* m) { return m->put_Justify(vqNoteJustification_e(12)); }, 0},
    {"justify 0", [](vqNote* m) { return m->put_Justify(vqNoteJustification_e(0)); }, 0},
    {"spacing exactly", [](vqNote* m) { return m->put_LineSpacingStyle(vqNoteLineSpacingStyle_Exactly); }, 1},
    {"spacing 3", [](vqNote* m) { return m->put_LineSpacingStyle(vqNoteLineSpacingStyle_e(3)); }, 0},
    {"style WIDE (none)", [](vqNote* m) { return m->put_TextStyle(QStringLiteral("WIDE")); }, 0},
    {"style NARROW", [](vqNote* m) { return m->put_TextStyle(QStringLiteral("NARROW")); }, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.change(n), c.answer) << c.name;
  QString style, text;
  ASSERT_TRUE(n->get_TextStyle(&style));
  EXPECT_EQ(style, QStringLiteral("NARROW"));
  ASSERT_TRUE(n->get_Text(&text));
  EXPECT_EQ(text, QStringLiteral("first\\Psecond")) << "format codes read unchanged";
  ASSERT_TRUE(n->put_Text(QStringLiteral("one\\Ptwo")));
  ASSERT_TRUE(n->put_Rotation(0.25));
  ASSERT_TRUE(n->put_Width(30));
  ASSERT_TRUE(n->put_TextHeight(2));
  ASSERT_TRUE(n->put_BackgroundMask(true));
  vqColor* fill = nullptr;
  ASSERT_TRUE(app->GetRGBColor(10, 20, 30, &fill));
  ASSERT_TRUE(n->put_BackgroundFillColor(fill));
  // The null comes after a good colour, and the read that follows must still find 10, 20, 30.
  EXPECT_FALSE(n->put_BackgroundFillColor(nullptr));
  vqColor* read = nullptr;
  ASSERT_TRUE(n->get_BackgroundFillColor(&read));
  long r = 0, g = 0, b = 0;
  ASSERT_TRUE(read->GetRGB(&r, &g, &b));
  EXPECT_EQ(QList<long>({r, g, b}), QList<long>({10, 20, 30}));
  delete read;   // a value handed out without a keeper is the caller's
  vqNoteLineSpacingStyle_e spacing = vqNoteLineSpacingStyle_e(0);
  ASSERT_TRUE(n->get_LineSpacingStyle(&spacing));
  EXPECT_EQ(spacing, vqNoteLineSpacingStyle_Exactly);
  // The saved note brings the changes together: direction 3 is vertical and spacing 2 is exactly.
  // Of bg_fill just the lowest bit is looked at, the one for a fill colour. The true colour packs
  // red, green and blue into one number: 10 * 65536 + 20 * 256 + 30 = 660510.
  EXPECT_EQ(savedSays(QStringLiteral("m = d.entitydb['%1']\nprint(m.dxf.flow_direction, m.dxf.line_spacing_style, m.dxf.style, "
                                     "m.text, m.dxf.char_height, m.dxf.width, m.dxf.bg_fill & 1, m.dxf.bg_fill_true_color)")
                          .arg(handles["note"])),
            QStringLiteral("3 2 NARROW one\\Ptwo 2.0 30.0 1 %1").arg((10 << 16) | (20 << 8) | 30));
}

} // namespace
