// Single-line notes, tolerance frames, groups and records of a drawing made
// by ezdxf, through the interface objects of a started application: the
// fifteen justifications kept in place, moves of mirrored and aligned
// texts, a frame's own style values saved and read back, group members and
// their order, explosion of an unnamed group, and the typed items of a
// record as ezdxf reads them back.
#include "VqApiDrawing.h"
#include "VqMathStubs.h"
#include <vqColor.h>
#include <vqGroup.h>
#include <vqMathPoint.h>
#include <vqSimpleNote.h>
#include <vqTolerance.h>
#include <vqXRecord.h>
#include <OdDbText.h>
#include <OdDbFcf.h>
#include <memory>

namespace {

// Drives notes, tolerance frames, groups and records through the interface calls and checks the
// outcome from a second side as well. The Python script builds the drawing and prints a
// name:handle pair for each entry of its out dictionary; the fixture opens that drawing for each
// test, and the helpers look objects up by those names through handles. A test changes an object,
// reads it back through the getters, then compares with the kit's own database object or with what
// a Python snippet prints from the saved drawing through savedSays. Refused calls are mixed in
// with accepted ones, so a refusal that still wrote something would show in the later readings.
const char kDrawing[] = R"(import sys, ezdxf
doc = ezdxf.new('R2010')
doc.layers.add('LOCKED').lock()
doc.styles.add('NARROW', font='arial.ttf')
doc.dimstyles.new('FRAMES')
msp = doc.modelspace()
out = {}
out['label'] = msp.add_text('Label', dxfattribs={'insert': (1, 2, 0), 'height': 2.5})
out['mirrored'] = msp.add_text('M', dxfattribs={'insert': (0, 0), 'height': 1, 'text_generation_flag': 6})
out['aligned'] = msp.add_text('A', dxfattribs={'insert': (0, 0), 'align_point': (10, 0), 'halign': 3, 'height': 1})
out['locked'] = msp.add_text('L', dxfattribs={'insert': (0, 0), 'layer': 'LOCKED'})
out['tol'] = msp.new_entity('TOLERANCE', dxfattribs={'content': '{\\Fgdt;j}%%v0.1', 'insert': (5, 5, 0), 'dimstyle': 'Standard'})
l1 = msp.add_line((0, 0), (1, 0))
l2 = msp.add_line((0, 1), (1, 1))
circle = msp.add_circle((20, 0), 2)
apart = msp.add_circle((30, 0), 1)
g = doc.groups.new('G1')
g.set_data([l1, l2])
doc.groups.new('OTHER').set_data([apart])
doc.groups.new().set_data([apart])
out['l1'], out['l2'], out['circle'], out['apart'] = l1, l2, circle, apart
recs = doc.rootdict.add_new_dict('MYRECS')
rec = recs.add_xrecord('R')
rec.reset([(1, 'a'), (40, 1.5), (1002, '{'), (70, 5), (1002, '}')])
empty = recs.add_xrecord('E')
out['rec'], out['empty'] = rec, empty
out['layer0'] = doc.layers.get('0')
doc.saveas(sys.argv[1])
print(' '.join(k + ':' + e.dxf.handle for k, e in out.items()))
)";

class NotesGroupsRecords : public VqApiDrawing
{
protected:
  // Runs before each test of the fixture, so a test may move, explode or empty the script's
  // objects without regard to the other tests.
  void SetUp() override { open(kDrawing); }
  // The name has to be the out key of a TEXT entity: label, mirrored, aligned or locked.
  vqSimpleNote* note(const char* name) { return object<vqSimpleNote>(QString::fromLatin1(name), vqSimpleNoteType); }
  // Goes round the interface objects: the handle's text becomes an object id of the database, and
  // the object opened from it is cast to the kit's text class, giving null for an object of
  // another class. The caller holds the smart pointer for one loop pass only, so the test does not
  // keep the object open while the next justification is written.
  OdDbTextPtr kitText(const char* name)
  {
    return OdDbText::cast(db()->getOdDbObjectId(OdDbHandle(CJxString(handles[QString::fromLatin1(name)]).c_str()))
                            .openObject()
                            .get());
  }
  // For objects whose type the caller does not care about, such as a layer handed to a group. A
  // failed lookup leaves the result null and the test goes on, so a caller that needs the object
  // has to check it.
  vqObject* any(const char* name)
  {
    vqObjectType_e type = vqObjectUndefinedType;
    vqObject* found = nullptr;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so does not
    // compile in a function that returns one.
    EXPECT_TRUE(document->GetObjectByHandle(handles[QString::fromLatin1(name)], &type, &found)) << name;
    return found;
  }
  // Finds by name and not by handle, since the script does not print the groups' handles. The
  // result is null when the lookup fails.
  vqGroup* group(QString const& name)
  {
    vqGroup* g = nullptr;
    EXPECT_TRUE(document->GetGroup(name, &g)) << qPrintable(name);
    return g;
  }
};

// The point starts at 1e9 on each axis, so a getter that answers true without writing leaves a
// point that near() rejects.
OdGePoint3d alignment(vqSimpleNote* n)
{
  OdGePoint3d p(1e9, 1e9, 1e9);
  EXPECT_TRUE(n->GetAlignmentPoint(&p.x, &p.y, &p.z));
  return p;
}

// Uses the same far-off start value as alignment(). Under Left this point is the anchor; under the
// other justifications the tests look to the alignment point as well.
OdGePoint3d position(vqSimpleNote* n)
{
  OdGePoint3d p(1e9, 1e9, 1e9);
  EXPECT_TRUE(n->GetPosition(&p.x, &p.y, &p.z));
  return p;
}

// Gives the bytes 0 to n - 1. It is used for the longest binary item a record takes, 127 bytes,
// and for one byte more.
QList<unsigned char> bytesOf(int n)
{
  QList<unsigned char> bytes;
  for (int i = 0; i < n; ++i)
    bytes.append((unsigned char)(i));
  return bytes;
}

// Moved points are computed, so they are compared within 1e-9 and not bit by bit.
bool near(OdGePoint3d const& a, OdGePoint3d const& b) { return a.distanceTo(b) < 1e-9; }

// Each pass goes back to Left at (1, 2, 0), sets one justification and checks it three ways: the
// interface getter, the two alignment modes of the kit's text, and the anchor, which has to be the
// old position.
TEST_F(NotesGroupsRecords, FifteenJustificationsKeepTheAnchor)
{
  struct Case
  {
    int justification, horizontal, vertical;
  };
  // Values 1 to 6 vary the horizontal mode on the baseline, vertical 0. From 7 on they run in
  // threes through top 3, middle 2 and bottom 1: horizontal is (j - 7) % 3 and vertical is 3 - (j
  // - 7) / 3. For 11 that gives 4 % 3 = 1 and 3 - 1 = 2, for 15 it gives 2 and 1.
  const Case cases[] = {{1, 0, 0},  {2, 1, 0},  {3, 2, 0},  {4, 3, 0},  {5, 4, 0},
                        {6, 5, 0},  {7, 0, 3},  {8, 1, 3},  {9, 2, 3},  {10, 0, 2},
                        {11, 1, 2}, {12, 2, 2}, {13, 0, 1}, {14, 1, 1}, {15, 2, 1}};
  vqSimpleNote* n = note("label");
  ASSERT_NE(n, nullptr);
  for (const Case& c : cases) {
    // From left each time, so the anchor is the text's position (1, 2, 0).
    ASSERT_TRUE(n->put_Justify(vqTextJustification_Left));
    ASSERT_TRUE(n->SetPosition(1, 2, 0));
    ASSERT_TRUE(n->put_Justify(vqTextJustification_e(c.justification))) << c.justification;
    // 0 is outside the fifteen values, so a getter that wrote nothing could not pass for a right
    // answer.
    vqTextJustification_e read = vqTextJustification_e(0);
    ASSERT_TRUE(n->get_Justify(&read));
    EXPECT_EQ(int(read), c.justification);
    OdDbTextPtr t = kitText("label");
    EXPECT_EQ(int(t->horizontalMode()), c.horizontal) << c.justification;
    EXPECT_EQ(int(t->verticalMode()), c.vertical) << c.justification;
    // A left text is anchored at its position, so the alignment point is compared for the other
    // fourteen only.
    if (c.justification != 1) {
      EXPECT_TRUE(near(alignment(n), OdGePoint3d(1, 2, 0))) << c.justification;
    }
  }
  // From centre to right the alignment point stays.
  ASSERT_TRUE(n->put_Justify(vqTextJustification_Center));
  // The loop always left from Left, where the anchor comes from the position. Here neither side is
  // Left, so the existing alignment point itself has to be carried over.
  const OdGePoint3d before = alignment(n);
  ASSERT_TRUE(n->put_Justify(vqTextJustification_Right));
  EXPECT_TRUE(near(alignment(n), before));
  // 0 and 16 are the direct neighbours of the valid range 1 to 15; -1 adds a negative value.
  for (int bad : {0, 16, -1}) {
    EXPECT_FALSE(n->put_Justify(vqTextJustification_e(bad))) << bad;
  }
  vqTextJustification_e read = vqTextJustification_e(0);
  ASSERT_TRUE(n->get_Justify(&read));
  EXPECT_EQ(read, vqTextJustification_Right) << "a refused value changes nothing";
}

// Takes one note through justification, spacing and text style, each with a refused value beside
// an accepted one, and reads the saved drawing at the end.
TEST_F(NotesGroupsRecords, DoneRowForTheNote)
{
  vqSimpleNote* n = note("label");
  ASSERT_TRUE(n->put_Justify(vqTextJustification_MiddleCenter));
  EXPECT_TRUE(near(alignment(n), OdGePoint3d(1, 2, 0)));
  EXPECT_FALSE(n->put_Justify(vqTextJustification_e(16)));
  EXPECT_FALSE(n->put_Spacing(0));
  EXPECT_FALSE(n->put_Spacing(-1));
  // 0.5 has an exact binary form, so the reading can be compared with EXPECT_EQ.
  ASSERT_TRUE(n->put_Spacing(0.5));
  double spacing = 0;
  ASSERT_TRUE(n->get_Spacing(&spacing));
  EXPECT_EQ(spacing, 0.5);
  // The script gives the label no style, so the current name is read first and serves as the
  // reference after the refused put.
  QString style;
  ASSERT_TRUE(n->get_TextStyle(&style));
  EXPECT_FALSE(n->put_TextStyle(QStringLiteral("NOSUCH")));
  QString still;
  ASSERT_TRUE(n->get_TextStyle(&still));
  EXPECT_EQ(still, style);
  ASSERT_TRUE(n->put_TextStyle(QStringLiteral("NARROW")));
  // The 1 and 2 are the horizontal and vertical modes that the fifteen-value table lists for 11,
  // middle centre. Spacing comes back as the text's width factor, 0.5, and the align point is the
  // position the note had before it was justified.
  EXPECT_EQ(savedSays(QStringLiteral("t = d.entitydb['%1']\nprint(t.dxf.halign, t.dxf.valign, t.dxf.width, t.dxf.style, "
                                     "tuple(t.dxf.align_point))")
                        .arg(handles[QStringLiteral("label")])),
            QStringLiteral("1 2 0.5 NARROW (1.0, 2.0, 0.0)"));
}

// A text drawn backwards or upside down has to move by exactly the offset asked for, (5, -3), with
// its alignment point going along. The aligned text follows other rules and is checked after the
// loop.
TEST_F(NotesGroupsRecords, MovesOfMirroredAndAlignedTexts)
{
  struct Case
  {
    bool backwards, upsideDown;
    int justification;
  };
  // All cases run on the same note, each starting where the one before left it, with both flags
  // set anew in every pass.
  const Case cases[] = {{true, true, 1}, {true, false, 11}, {false, true, 15}, {true, true, 3}};
  vqSimpleNote* n = note("mirrored");
  for (const Case& c : cases) {
    ASSERT_TRUE(n->put_Justify(vqTextJustification_e(c.justification)));
    ASSERT_TRUE(n->put_Backwards(c.backwards));
    ASSERT_TRUE(n->put_UpsideDown(c.upsideDown));
    // Both points are read after the three puts, so whatever those do to the points stays out of
    // the comparison and only SetPosition is measured.
    const OdGePoint3d p = position(n), a = alignment(n);
    ASSERT_TRUE(n->SetPosition(p.x + 5, p.y - 3, 0));
    EXPECT_TRUE(near(position(n), p + OdGeVector3d(5, -3, 0))) << c.justification;
    if (c.justification != 1) {
      EXPECT_TRUE(near(alignment(n), a + OdGeVector3d(5, -3, 0))) << c.justification;
    }
    // Both start as the opposite of the expected value, so a getter that does not write is caught.
    bool b = !c.backwards, u = !c.upsideDown;
    ASSERT_TRUE(n->get_Backwards(&b));
    ASSERT_TRUE(n->get_UpsideDown(&u));
    EXPECT_EQ(b, c.backwards) << c.justification;
    EXPECT_EQ(u, c.upsideDown) << c.justification;
  }
  // An aligned text moves only the start of its baseline; a new alignment
  // point keeps the baseline's length and direction.
  vqSimpleNote* a = note("aligned");
  vqTextJustification_e j = vqTextJustification_e(0);
  ASSERT_TRUE(a->get_Justify(&j));
  ASSERT_EQ(j, vqTextJustification_Aligned);
  // The baseline runs from (0, 0) to (10, 0). Moving its start to (2, 0) leaves the end alone and
  // shortens it to 8.
  ASSERT_TRUE(a->SetPosition(2, 0, 0));
  EXPECT_TRUE(near(position(a), OdGePoint3d(2, 0, 0)));
  EXPECT_TRUE(near(alignment(a), OdGePoint3d(10, 0, 0)));
  // The point given becomes the start of the baseline. With the length of 8 left by the move
  // above, the end lands at (0, 5) + (8, 0) = (8, 5).
  ASSERT_TRUE(a->SetAlignmentPoint(0, 5, 0));
  EXPECT_TRUE(near(position(a), OdGePoint3d(0, 5, 0)));
  EXPECT_TRUE(near(alignment(a), OdGePoint3d(8, 5, 0)));
  // A left text moves to the point.
  vqSimpleNote* left = note("label");
  // The label has not been touched in this test and is still left-justified, so the point given
  // becomes its position.
  ASSERT_TRUE(left->SetAlignmentPoint(4, 4, 0));
  EXPECT_TRUE(near(position(left), OdGePoint3d(4, 4, 0)));
}

// The text lies on the locked layer: getters answer true, while each setter tried answers false
// and the contents stay as the script wrote them.
TEST_F(NotesGroupsRecords, LockedNoteReadsButRefusesChanges)
{
  vqSimpleNote* n = note("locked");
  double h = -1;
  EXPECT_TRUE(n->get_Height(&h));
  EXPECT_FALSE(n->put_Height(3));
  EXPECT_FALSE(n->put_Justify(vqTextJustification_Middle));
  EXPECT_FALSE(n->SetPosition(9, 9, 0));
  EXPECT_FALSE(n->put_Contents(QStringLiteral("x")));
  QString text;
  ASSERT_TRUE(n->get_Contents(&text));
  EXPECT_EQ(text, QStringLiteral("L"));
  // This check and the next are not about the lock: a null output is refused, and so is a zero
  // vector as normal, which has no direction. The second uses the unlocked label, so the lock
  // cannot be the cause of the refusal.
  EXPECT_FALSE(n->GetNormal(nullptr));
  HeldVector zero(0, 0, 0);
  EXPECT_FALSE(note("label")->SetNormal(&zero));
}

// Values set on the frame itself are kept as DSTYLE overrides in its ACAD extended data: the name,
// an opening brace, code and value pairs, a closing brace. The slices from 2 and from 3 therefore
// pair codes with values: 140 text height, 40 scale, 340 text style handle, 178 text colour, 176
// dimension line colour. The last part reopens the file to see them through the interface again.
TEST_F(NotesGroupsRecords, ToleranceOwnStyleValuesSavedAndReopened)
{
  auto* t = object<vqTolerance>(QStringLiteral("tol"), vqToleranceType);
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->put_TextHeight(0));
  EXPECT_FALSE(t->put_TextHeight(-1));
  ASSERT_TRUE(t->put_TextHeight(3.5));
  double h = 0;
  ASSERT_TRUE(t->get_TextHeight(&h));
  EXPECT_EQ(h, 3.5);
  EXPECT_FALSE(t->put_DimensionScaleFactor(-1));
  EXPECT_TRUE(t->put_DimensionScaleFactor(0)) << "0 is a scale to the viewport";
  ASSERT_TRUE(t->put_DimensionScaleFactor(2));
  QString text;
  ASSERT_TRUE(t->get_Text(&text));
  // The raw C++ string hands Python two backslashes and Python makes one of them, so the stored
  // text has a single backslash, as does this literal.
  EXPECT_EQ(text, QStringLiteral("{\\Fgdt;j}%%v0.1"));
  // The ^J between the two frames has to read back as these same two characters.
  ASSERT_TRUE(t->put_Text(QStringLiteral("{\\Fgdt;n}%%v0.2^J{\\Fgdt;a}")));
  ASSERT_TRUE(t->get_Text(&text));
  EXPECT_EQ(text, QStringLiteral("{\\Fgdt;n}%%v0.2^J{\\Fgdt;a}"));
  EXPECT_FALSE(t->put_DimensionStyle(QStringLiteral("NOSUCH")));
  QString style;
  ASSERT_TRUE(t->get_DimensionStyle(&style));
  EXPECT_EQ(style, QStringLiteral("Standard"));
  // The style is changed after height and scale were set. Both still stand in the saved overrides
  // beside FRAMES, so a change of style must not drop the frame's own values.
  ASSERT_TRUE(t->put_DimensionStyle(QStringLiteral("FRAMES")));
  ASSERT_TRUE(t->get_DimensionStyle(&style));
  EXPECT_EQ(style, QStringLiteral("FRAMES"));
  EXPECT_FALSE(t->put_TextStyle(QStringLiteral("NOSUCH")));
  ASSERT_TRUE(t->put_TextStyle(QStringLiteral("NARROW")));
  ASSERT_TRUE(t->get_TextStyle(&style));
  EXPECT_EQ(style, QStringLiteral("NARROW"));
  vqColor *a = nullptr, *b = nullptr;
  ASSERT_TRUE(t->get_TextColor(&a));
  ASSERT_TRUE(t->get_TextColor(&b));
  // The caller owns each colour it gets, so both are handed to smart pointers that delete them
  // even when a later assertion ends the test.
  std::unique_ptr<vqObject> ownA(a), ownB(b);
  EXPECT_NE(a, b) << "a new colour on every call";
  ASSERT_TRUE(a->SetColorByIndex(3));
  ASSERT_TRUE(t->put_TextColor(a));
  // The same colour object is changed after it was given to the text. The saved file must still
  // show 3 for the text and 5 for the line, which means put_TextColor takes the value and does not
  // follow the object.
  ASSERT_TRUE(a->SetColorByIndex(5));
  ASSERT_TRUE(t->put_DimensionLineColor(a));
  EXPECT_FALSE(t->put_TextColor(nullptr));
  // Unlike the colours, this is one object returned on both calls, so the test does not delete it.
  vqDimensionStyleUserData *u1 = nullptr, *u2 = nullptr;
  ASSERT_TRUE(t->GetDimensionStyleUserData(&u1));
  ASSERT_TRUE(t->GetDimensionStyleUserData(&u2));
  EXPECT_NE(u1, nullptr);
  EXPECT_EQ(u1, u2);
  // Other readers see the values as the frame's DSTYLE overrides.
  EXPECT_EQ(savedSays(QStringLiteral("t = d.entitydb['%1']\nx = t.get_xdata('ACAD')\n"
                                     "v = [tag.value for tag in x]\nprint(t.dxf.dimstyle, v[0], "
                                     "dict(zip(v[2:-1:2], v[3:-1:2])))")
                        .arg(handles[QStringLiteral("tol")])),
            QStringLiteral("FRAMES DSTYLE {140: 3.5, 40: 2.0, 340: '%1', 178: 3, 176: 5}")
              .arg(savedSays(QStringLiteral("print(d.styles.get('NARROW').dxf.handle)"))));
  // And so does the next start.
  const QString saved = dir.filePath(QStringLiteral("saved.dxf"));
  // The drawing was saved by the savedSays call above and has to exist by now. Closing the
  // document ends the use of the document and tolerance pointers, so both are fetched again after
  // the reopening; the handles still fit because the file keeps them.
  documents().CloseDocument(host);
  host = documents().OpenDocument(CJxString(saved), nullptr, 0, OdString());
  ASSERT_NE(host, nullptr);
  ASSERT_TRUE(app->GetActiveDocument(&document));
  t = object<vqTolerance>(QStringLiteral("tol"), vqToleranceType);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->get_TextHeight(&h));
  EXPECT_EQ(h, 3.5);
  double scale = 0;
  ASSERT_TRUE(t->get_DimensionScaleFactor(&scale));
  EXPECT_EQ(scale, 2);
  ASSERT_TRUE(t->get_TextStyle(&style));
  EXPECT_EQ(style, QStringLiteral("NARROW"));
  vqColor* c = nullptr;
  ASSERT_TRUE(t->get_TextColor(&c));
  std::unique_ptr<vqObject> ownC(c);
  long index = 0;
  ASSERT_TRUE(c->GetColorIndex(&index));
  EXPECT_EQ(index, 3);
}

// Walks one group through adding, looking up, renaming and reordering. The saved order is taken
// from the raw file: the pair with code 5 and the group's handle marks the start, the next code 0
// the end, and the 340 pairs between them are the members in order.
TEST_F(NotesGroupsRecords, GroupMembersOrderAndNames)
{
  vqGroup* g = group(QStringLiteral("G1"));
  ASSERT_NE(g, nullptr);
  vqObject* layer = any("layer0");
  vqObject* circle = any("circle");
  ASSERT_NE(layer, nullptr);
  // G1 starts with l1 and l2. The layer is no entity and the null is no object; both are passed
  // over without failing the call.
  ASSERT_TRUE(g->AddEntities({layer, nullptr, circle}));
  long count = 0;
  ASSERT_TRUE(g->GetEntitiesCount(&count));
  EXPECT_EQ(count, 3) << "only the circle is added";
  // Starting from true shows that the output is set to false even though the call itself answers
  // false for an object that is no entity.
  bool has = true;
  EXPECT_FALSE(g->HasEntity(layer, &has));
  EXPECT_FALSE(has);
  has = true;
  // A real entity outside the group is a valid question, so here the answer is true and only the
  // output says no.
  EXPECT_TRUE(g->HasEntity(any("apart"), &has));
  EXPECT_FALSE(has);
  // The 7 has to be replaced by -1, so a caller that ignores the false answer does not go on with
  // an old index.
  long index = 7;
  EXPECT_FALSE(g->GetIndex(any("apart"), &index));
  EXPECT_EQ(index, -1);
  ASSERT_TRUE(g->GetIndex(circle, &index));
  // New members go to the end: l1 is 0, l2 is 1, the circle 2.
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(g->Rename(QStringLiteral("A=B")));
  EXPECT_FALSE(g->Rename(QStringLiteral("A*")));
  EXPECT_FALSE(g->Rename(QStringLiteral("OTHER"))) << "the name is taken";
  EXPECT_FALSE(g->Rename(QStringLiteral("G1"))) << "its own name too";
  ASSERT_TRUE(g->Rename(QStringLiteral("G2")));
  QString name;
  ASSERT_TRUE(g->get_Name(&name));
  EXPECT_EQ(name, QStringLiteral("G2"));
  // With three members the valid positions are 0 to 2. Negative ones are refused here, those past
  // the end in the lines below.
  EXPECT_FALSE(g->Reorder(0, -1, 1));
  EXPECT_FALSE(g->InsertEntitiesAt(-1, {any("apart")}));
  EXPECT_FALSE(g->RemoveEntityAt(-1));
  EXPECT_FALSE(g->RemoveEntityAt(3)) << "past the end: the kit refuses";
  EXPECT_FALSE(g->Reorder(2, 3, 1)) << "past the end: the kit refuses";
  // l1 l2 c, l2 l1 c, back to l1 l2 c, reversed c l2 l1.
  ASSERT_TRUE(g->Reorder(0, 1, 1));
  ASSERT_TRUE(g->Reorder(0, 1, 1));
  ASSERT_TRUE(g->ReverseOrder());
  // Starting from c l2 l1 this gives c apart l2 l1; the layer is passed over again. Removing
  // position 1 then restores the order expected in the file.
  ASSERT_TRUE(g->InsertEntitiesAt(1, {any("apart"), layer}));
  ASSERT_TRUE(g->GetIndex(any("apart"), &index));
  EXPECT_EQ(index, 1);
  ASSERT_TRUE(g->RemoveEntityAt(1));
  ASSERT_TRUE(g->put_Description(QStringLiteral("two lines and a circle")));
  ASSERT_TRUE(g->put_Selectable(false));
  QList<long> types;
  QList<vqObject*> members;
  ASSERT_TRUE(g->GetEntities(&types, &members));
  ASSERT_EQ(members.size(), 3);
  // Compares pointers: the group has to hand out the same interface object that the lookup by
  // handle gave earlier.
  EXPECT_EQ(members[0], circle);
  // ezdxf keeps a group's members as a set: the order is read from the
  // file's own pairs.
  EXPECT_EQ(savedSays(QStringLiteral("g = d.groups.get('G2')\nh = {'%1': 'l1', '%2': 'l2', '%3': 'circle'}\n"
                                     "lines = open(sys.argv[1]).read().split('\\n')\n"
                                     "pairs = [(lines[i].strip(), lines[i + 1].strip()) for i in range(0, len(lines) - 1, 2)]\n"
                                     "at = pairs.index(('5', g.dxf.handle))\n"
                                     "end = next(i for i in range(at, len(pairs)) if pairs[i][0] == '0')\n"
                                     "print(' '.join(h[v] for c, v in pairs[at:end] if c == '340'), g.dxf.description, "
                                     "g.dxf.selectable, 'G1' in d.groups)")
                        .arg(handles[QStringLiteral("l1")], handles[QStringLiteral("l2")],
                             handles[QStringLiteral("circle")])),
            QStringLiteral("circle l2 l1 two lines and a circle 0 False"));
}

// Exploding erases the group and leaves its members in the drawing. The circle named apart belongs
// to both exploded groups and still has to be alive afterwards, with G1 the one group left.
TEST_F(NotesGroupsRecords, ExplodingAnUnnamedGroupKeepsItsMembers)
{
  QList<vqGroup*> groups;
  ASSERT_TRUE(document->GetGroups(&groups));
  vqGroup* unnamed = nullptr;
  for (vqGroup* g : groups) {
    bool u = false;
    // The flag counts only when the getter succeeded.
    if (g->get_Unnamed(&u) && u)
      unnamed = g;
  }
  ASSERT_NE(unnamed, nullptr);
  EXPECT_FALSE(unnamed->Rename(QStringLiteral("NAMED")));
  ASSERT_TRUE(unnamed->Explode());
  bool erased = false;
  // The interface object outlives the group it stands for: it can still be asked whether it is
  // erased, while questions about the members answer false.
  ASSERT_TRUE(unnamed->get_Erased(&erased));
  EXPECT_TRUE(erased);
  long count = 0;
  EXPECT_FALSE(unnamed->GetEntitiesCount(&count));
  ASSERT_TRUE(group(QStringLiteral("OTHER"))->Explode());
  EXPECT_EQ(savedSays(QStringLiteral("print(sorted(name for name, g in d.groups), "
                                     "d.entitydb['%1'].dxftype(), d.entitydb['%1'].is_alive)")
                        .arg(handles[QStringLiteral("apart")])),
            QStringLiteral("['G1'] CIRCLE True"));
}

// Counts in items, not in raw tags: the script's five tags are three items, since the tags from
// one brace to the other form a single one. The comparison with the saved file goes by tags again
// and lists seven of them.
TEST_F(NotesGroupsRecords, DoneRowForTheRecord)
{
  auto* r = object<vqXRecord>(QStringLiteral("rec"), vqXRecordType);
  ASSERT_NE(r, nullptr);
  long count = 0;
  ASSERT_TRUE(r->GetDataCount(&count));
  EXPECT_EQ(count, 3) << "a brace group is one item";
  vqCustomDataType_e type = vqCustomDataType_Unknown;
  ASSERT_TRUE(r->GetDataType(2, &type));
  EXPECT_EQ(type, vqCustomDataType_CustomData);
  // The marker of a group is the code of its opening brace tag.
  long marker = 0;
  ASSERT_TRUE(r->GetDataMarker(2, &marker));
  EXPECT_EQ(marker, 1002);
  EXPECT_FALSE(r->InsertDoubleData(0, 1, 1.5)) << "code 1 holds text";
  // With three items, index 3 appends and 4 would leave a gap, so 4 is refused and the next line
  // succeeds.
  EXPECT_FALSE(r->InsertInteger16Data(4, 70, 7)) << "past the end";
  ASSERT_TRUE(r->InsertInteger16Data(3, 70, 7));
  // 70000 is above 32767, the largest signed 16-bit value; the 7 stored before has to survive.
  EXPECT_FALSE(r->SetInteger16Data(3, 70000));
  long v = 0;
  ASSERT_TRUE(r->GetInteger16Data(3, &v));
  EXPECT_EQ(v, 7);
  ASSERT_TRUE(r->InsertStringData(4, 1, QStringLiteral("{")));
  ASSERT_TRUE(r->GetDataType(4, &type));
  EXPECT_EQ(type, vqCustomDataType_CustomData) << "a brace under code 1 opens a group from the next call on";
  // Preset to another type, so Unknown can only come from the call.
  type = vqCustomDataType_String;
  EXPECT_TRUE(r->GetDataType(9, &type)) << "the record was read";
  EXPECT_EQ(type, vqCustomDataType_Unknown);
  QString text = QStringLiteral("x");
  EXPECT_TRUE(r->GetStringData(9, &text));
  EXPECT_TRUE(text.isEmpty());
  double d = 9;
  // A getter of the wrong kind answers true with a zeroed output, while the setter of the wrong
  // kind below is refused.
  EXPECT_TRUE(r->GetDoubleData(0, &d)) << "a text item";
  EXPECT_EQ(d, 0);
  EXPECT_FALSE(r->SetDoubleData(0, 2.0));
  // Five items are held, 0 to 4, so 5 is the first index past the end.
  EXPECT_FALSE(r->Delete(5));
  EXPECT_EQ(savedSays(QStringLiteral("x = d.entitydb['%1']\nprint(' '.join('(%d %s)' % (t.code, t.value) for t in x.tags))")
                        .arg(handles[QStringLiteral("rec")])),
            QStringLiteral("(1 a) (40 1.5) (1002 {) (70 5) (1002 }) (70 7) (1 {)"));
  // Item 2 is the brace group. Its three tags go together, and five items become four.
  ASSERT_TRUE(r->Delete(2));
  ASSERT_TRUE(r->GetDataCount(&count));
  EXPECT_EQ(count, 4) << "the whole group goes";
  ASSERT_TRUE(r->Empty());
  ASSERT_TRUE(r->GetDataCount(&count));
  EXPECT_EQ(count, 0);
}

// Fills the empty record with one item of each kind, checks type, marker and value, then tries
// values that must be refused and makes sure the nine items are still there.
TEST_F(NotesGroupsRecords, RecordItemTypes)
{
  auto* r = object<vqXRecord>(QStringLiteral("empty"), vqXRecordType);
  ASSERT_NE(r, nullptr);
  HeldPoint at(1, 2, 3);
  // 255 would turn up as another value if the bytes passed through a signed type.
  const QList<unsigned char> bytes{1, 2, 255};
  // Each index equals the number of items so far, so every insert appends and the index matches
  // the row of the table below.
  ASSERT_TRUE(r->InsertStringData(0, 1, QStringLiteral("text")));
  ASSERT_TRUE(r->InsertInteger16Data(1, 70, -5));
  ASSERT_TRUE(r->InsertInteger32Data(2, 90, 100000));
  ASSERT_TRUE(r->InsertDoubleData(3, 40, 2.5));
  ASSERT_TRUE(r->InsertPointData(4, 10, &at));
  ASSERT_TRUE(r->InsertByteData(5, 310, bytes));
  ASSERT_TRUE(r->InsertHandle(6, 320, QStringLiteral("1F")));
  ASSERT_TRUE(r->InsertInteger8Data(7, 280, -3));
  // 2^40 does not fit into 32 bits, so a cut on the way in, out or to the file would show.
  ASSERT_TRUE(r->InsertInteger64Data(8, 160, 1LL << 40));
  struct Case
  {
    long index, marker;
    vqCustomDataType_e type;
  };
  const Case cases[] = {{0, 1, vqCustomDataType_String},       {1, 70, vqCustomDataType_Integer16},
                        {2, 90, vqCustomDataType_Integer32},   {3, 40, vqCustomDataType_Double},
                        {4, 10, vqCustomDataType_Point},       {5, 310, vqCustomDataType_BinaryData},
                        {6, 320, vqCustomDataType_Handle},     {7, 280, vqCustomDataType_Integer8},
                        {8, 160, vqCustomDataType_Integer64}};
  for (const Case& c : cases) {
    vqCustomDataType_e type = vqCustomDataType_Unknown;
    long marker = 0;
    ASSERT_TRUE(r->GetDataType(c.index, &type));
    ASSERT_TRUE(r->GetDataMarker(c.index, &marker));
    EXPECT_EQ(type, c.type) << c.index;
    EXPECT_EQ(marker, c.marker) << c.index;
  }
  long v = 0;
  long long w = 0;
  ASSERT_TRUE(r->GetInteger16Data(1, &v));
  EXPECT_EQ(v, -5);
  ASSERT_TRUE(r->GetInteger8Data(7, &v));
  EXPECT_EQ(v, -3);
  ASSERT_TRUE(r->GetInteger64Data(8, &w));
  EXPECT_EQ(w, 1LL << 40);
  QList<unsigned char> read{9};
  ASSERT_TRUE(r->GetByteData(5, &read));
  // The extra parentheses are needed: without them the preprocessor would split the macro's
  // arguments at the commas inside the braces.
  EXPECT_EQ(read, (QList<unsigned char>{9, 1, 2, 255})) << "appended behind what the list held";
  vqMathPoint* p = nullptr;
  ASSERT_TRUE(r->GetPointData(4, &p));
  // The point is handed over to the caller, who deletes it.
  std::unique_ptr<vqObject> ownP(p);
  double x = 0, y = 0, z = 0;
  ASSERT_TRUE(p->GetPosition(&x, &y, &z));
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(1, 2, 3));
  vqMathPoint* q = nullptr;
  // For an item that is no point the call still makes a point, at the origin, and the caller owns
  // that one too.
  EXPECT_TRUE(r->GetPointData(0, &q)) << "not a point";
  std::unique_ptr<vqObject> ownQ(q);
  ASSERT_NE(q, nullptr);
  // The three variables still hold 1, 2, 3 from the first point, so the zeros have to be written
  // by this call.
  ASSERT_TRUE(q->GetPosition(&x, &y, &z));
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(0, 0, 0));
  // Refused: too wide, too long, the wrong class, no point.
  EXPECT_FALSE(r->InsertInteger8Data(0, 280, 300));
  // 2^33 is beyond the 32-bit range, and 128 bytes below is one more than a binary item holds.
  EXPECT_FALSE(r->SetInteger32Data(2, 1LL << 33));
  EXPECT_FALSE(r->SetByteData(5, bytesOf(128)));
  EXPECT_TRUE(r->SetByteData(5, bytesOf(127)));
  // Code 1 holds text, so a handle does not go under it.
  EXPECT_FALSE(r->InsertHandle(0, 1, QStringLiteral("1F")));
  EXPECT_FALSE(r->InsertHandle(9, 320, QStringLiteral("no handle"))) << "not filed as the null handle";
  EXPECT_FALSE(r->SetHandle(6, QStringLiteral("")));
  QString handle;
  ASSERT_TRUE(r->GetHandleData(6, &handle));
  EXPECT_EQ(handle, QStringLiteral("1F")) << "the handle item reads back as written";
  EXPECT_FALSE(r->SetPointData(4, nullptr));
  EXPECT_FALSE(r->GetPointData(4, nullptr));
  // Refused inserts must not leave an item behind, so the count is still that of the nine accepted
  // ones.
  long count = 0;
  ASSERT_TRUE(r->GetDataCount(&count));
  EXPECT_EQ(count, 9);
  EXPECT_EQ(savedSays(QStringLiteral("x = d.entitydb['%1']\nprint(' '.join(str(t.code) for t in x.tags), "
                                     "x.tags[1].value, x.tags[8].value)")
                        .arg(handles[QStringLiteral("empty")])),
            QStringLiteral("1 70 90 40 10 310 320 280 160 -5 1099511627776"));
}

// Every getter reads the record and answers true for an index outside its
// items, its output cleared; only a record that does not open answers false.
TEST_F(NotesGroupsRecords, RecordGettersOutsideTheItemsAnswerTrueWithClearedOutputs)
{
  // The record has items 0 to 2, so the indices tried are one below, the first one past the end
  // and one far past it.
  auto* r = object<vqXRecord>(QStringLiteral("rec"), vqXRecordType);
  ASSERT_NE(r, nullptr);
  for (long index : {-1L, 3L, 9L}) {
    // Each output starts with something other than its cleared value, so clearing can be told from
    // not writing.
    long marker = 7, i8 = 7, i16 = 7, i32 = 7;
    long long i64 = 7;
    double real = 7;
    QString text = QStringLiteral("kept"), handle = QStringLiteral("kept");
    vqCustomDataType_e type = vqCustomDataType_Double;
    // Bytes are appended to the list, so cleared means here that the 9 is still its only element.
    QList<unsigned char> bytes{9};
    vqMathPoint* point = nullptr;
    // Each row makes the call and then looks at the output. That works because a braced
    // initialiser is evaluated from left to right; as arguments of a function the two could run in
    // either order.
    const struct {
      const char* name;
      int answer;
      bool cleared;
    } cases[] = {
      {"GetDataMarker", r->GetDataMarker(index, &marker), marker == 0},
      {"GetDataType", r->GetDataType(index, &type), type == vqCustomDataType_Unknown},
      {"GetInteger8Data", r->GetInteger8Data(index, &i8), i8 == 0},
      {"GetInteger16Data", r->GetInteger16Data(index, &i16), i16 == 0},
      {"GetInteger32Data", r->GetInteger32Data(index, &i32), i32 == 0},
      {"GetInteger64Data", r->GetInteger64Data(index, &i64), i64 == 0},
      {"GetDoubleData", r->GetDoubleData(index, &real), real == 0},
      {"GetStringData", r->GetStringData(index, &text), text.isEmpty()},
      {"GetHandleData", r->GetHandleData(index, &handle), handle.isEmpty()},
      {"GetByteData", r->GetByteData(index, &bytes), bytes == QList<unsigned char>{9}},
      {"GetPointData", r->GetPointData(index, &point), point != nullptr},
    };
    // Taken over only after the table has run, since the pointer is null until GetPointData fills
    // it.
    std::unique_ptr<vqObject> ownPoint(point);
    for (const auto& c : cases) {
      EXPECT_EQ(c.answer, 1) << c.name << " at " << index;
      EXPECT_TRUE(c.cleared) << c.name << " at " << index;
    }
    double x = 1, y = 1, z = 1;
    ASSERT_NE(point, nullptr);
    ASSERT_TRUE(point->GetPosition(&x, &y, &z));
    EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(0, 0, 0)) << index;
  }
  // Has to come last, as the record cannot be read after this. The point getter then makes no
  // point, so nothing has to be deleted.
  ASSERT_TRUE(r->put_Erased(true));
  QString text;
  EXPECT_FALSE(r->GetStringData(0, &text)) << "an erased record is not read";
  vqMathPoint* none = nullptr;
  EXPECT_FALSE(r->GetPointData(9, &none));
  EXPECT_EQ(none, nullptr);
}

} // namespace
