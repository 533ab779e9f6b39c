// How far entities reach: the box of each kind, a block reference placed
// as its entities are (turned, scaled, mirrored, in arrays), and the
// extents a written file carries in $EXTMIN and $EXTMAX.
#include "DbTestKit.h"
#include <OdDbArc.h>
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdDbPolyline.h>
#include <OdDbText.h>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <sstream>

namespace {

using Kit = DbTestKit;
const double kPi = 3.14159265358979323846;

OdDbBlockTableRecordPtr modelSpace(OdDbDatabase* db)
{
  return OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
}

OdDbObjectId append(OdDbBlockTableRecord* space, OdDbEntity* entity)
{
  entity->setDatabaseDefaults(space->database());
  return space->appendOdDbEntity(entity);
}

OdDbLinePtr line(const OdGePoint3d& a, const OdGePoint3d& b)
{
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(a);
  l->setEndPoint(b);
  return l;
}

OdDbCirclePtr circle(const OdGePoint3d& c, double r)
{
  OdDbCirclePtr e = OdDbCircle::createObject();
  e->setCenter(c);
  e->setRadius(r);
  return e;
}

// A block "B" with its origin at (5,0): a line from (5,0) to (15,0) and a
// circle of radius 2 about (10,5); with a tagged attribute definition far
// away at (100,100), and a constant one at (10,-10) when asked.
OdDbObjectId makeBlock(OdDbDatabase* db, bool constantDefinition = false)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"B");
  block->setOrigin(OdGePoint3d(5, 0, 0));
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
  const OdDbObjectId id = table->add(block);
  append(block, line(OdGePoint3d(5, 0, 0), OdGePoint3d(15, 0, 0)));
  append(block, circle(OdGePoint3d(10, 5, 0), 2));
  OdSmartPtr<OdDbAttributeDefinition> tag = OdDbAttributeDefinition::createObject();
  tag->setDatabaseDefaults(db);
  tag->setTag(L"NAME");
  tag->setPosition(OdGePoint3d(100, 100, 0));
  block->appendOdDbEntity(tag);
  if (constantDefinition) {
    OdSmartPtr<OdDbAttributeDefinition> fixed = OdDbAttributeDefinition::createObject();
    fixed->setDatabaseDefaults(db);
    fixed->setTag(L"FIXED");
    fixed->setConstant(true);
    fixed->setPosition(OdGePoint3d(10, -10, 0));
    block->appendOdDbEntity(fixed);
  }
  return id;
}

void expectBox(const OdGeExtents3d& box, const OdGePoint3d& lo, const OdGePoint3d& hi, const char* what)
{
  ASSERT_TRUE(box.isValidExtents()) << what;
  EXPECT_TRUE(box.minPoint().isEqualTo(lo, OdGeTol(1e-9)))
    << what << ": min " << box.minPoint().x << "," << box.minPoint().y << "," << box.minPoint().z;
  EXPECT_TRUE(box.maxPoint().isEqualTo(hi, OdGeTol(1e-9)))
    << what << ": max " << box.maxPoint().x << "," << box.maxPoint().y << "," << box.maxPoint().z;
}

// A reference to B and the box its entities take, worked out by hand.
struct ReferenceCase {
  const char* name;
  std::function<void(OdDbBlockReference*)> place;
  OdGePoint3d lo, hi;
};

class ReferenceExtents : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceExtents, AreTheBoxOfTheBlocksEntitiesPlaced)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  const OdDbObjectId block = makeBlock(db);
  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  ref->setBlockTableRecord(block);
  GetParam().place(ref.get());
  append(modelSpace(db), ref);
  OdGeExtents3d box;
  ASSERT_EQ(ref->getGeomExtents(box), eOk);
  expectBox(box, GetParam().lo, GetParam().hi, GetParam().name);
}

// In block coordinates (origin moved to 0,0) the line runs from (0,0) to
// (10,0) and the circle of radius 2 lies about (5,5).
INSTANTIATE_TEST_SUITE_P(Placings, ReferenceExtents, ::testing::Values(
  ReferenceCase{"Moved", [](OdDbBlockReference* r) { r->setPosition(OdGePoint3d(100, 50, 0)); },
                OdGePoint3d(100, 50, 0), OdGePoint3d(110, 57, 0)},
  ReferenceCase{"ScaledAndMirrored", [](OdDbBlockReference* r) {
                  r->setPosition(OdGePoint3d(0, 0, 0));
                  r->setScaleFactors(OdGeScale3d(-2, 3, 1));
                }, OdGePoint3d(-20, 0, 0), OdGePoint3d(0, 21, 0)},
  // Turned a quarter: line up the y axis, circle about (-5,5).
  ReferenceCase{"TurnedAQuarter", [](OdDbBlockReference* r) { r->setRotation(kPi / 2); },
                OdGePoint3d(-7, 0, 0), OdGePoint3d(0, 10, 0)},
  // Turned 30 degrees: the line ends at (10cos30, 10sin30); the circle's
  // centre is (5cos30-5sin30, 5sin30+5cos30), its box two either side.
  ReferenceCase{"TurnedThirtyDegrees", [](OdDbBlockReference* r) { r->setRotation(kPi / 6); },
                OdGePoint3d(5 * std::cos(kPi / 6) - 5 * std::sin(kPi / 6) - 2, 0, 0),
                OdGePoint3d(10 * std::cos(kPi / 6), 5 * std::sin(kPi / 6) + 5 * std::cos(kPi / 6) + 2, 0)},
  // An array of three columns 20 apart and two rows 30 apart, turned a
  // quarter: columns go up y, rows go to -x.
  ReferenceCase{"ArrayTurnedAQuarter", [](OdDbBlockReference* r) {
                  r->setRotation(kPi / 2);
                  r->setArray(3, 2, 20, 30);
                }, OdGePoint3d(-37, 0, 0), OdGePoint3d(0, 50, 0)}),
  [](const ::testing::TestParamInfo<ReferenceCase>& i) { return std::string(i.param.name); });

TEST(Extents, AnAttributeDefinitionCountsInAReferenceOnlyWhenConstant)
{
  OdDbDatabasePtr db = Kit::services().createDatabase();
  const OdDbObjectId block = makeBlock(db, true);
  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  ref->setBlockTableRecord(block);
  append(modelSpace(db), ref);
  OdGeExtents3d box;
  ASSERT_EQ(ref->getGeomExtents(box), eOk);
  // The constant one at (10,-10) of the block is at (5,-10); the tagged one
  // at (100,100) is not shown.
  expectBox(box, OdGePoint3d(0, -10, 0), OdGePoint3d(10, 7, 0), "constant definition");
}

TEST(Extents, ATextReachesThePointsItIsPlacedBy)
{
  OdSmartPtr<OdDbText> text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(3, 4, 0));
  text->setAlignmentPoint(OdGePoint3d(9, 4, 0));
  OdGeExtents3d box;
  ASSERT_EQ(text->getGeomExtents(box), eOk);
  expectBox(box, OdGePoint3d(3, 4, 0), OdGePoint3d(3, 4, 0), "left aligned");
  text->setHorizontalMode(OdDb::kTextRight);
  ASSERT_EQ(text->getGeomExtents(box), eOk);
  expectBox(box, OdGePoint3d(3, 4, 0), OdGePoint3d(9, 4, 0), "right aligned");
}

// The three numbers of a point variable in the file's HEADER.
OdGePoint3d headerPoint(const std::string& text, const std::string& name)
{
  const std::vector<Kit::Pair> all = Kit::pairs(text);
  for (size_t i = 0; i + 3 < all.size(); ++i)
    if (all[i].code == 9 && all[i].value == name)
      return OdGePoint3d(std::stod(all[i + 1].value), std::stod(all[i + 2].value), std::stod(all[i + 3].value));
  ADD_FAILURE() << name << " is not in the file";
  return OdGePoint3d();
}

TEST(Extents, AWrittenFileCarriesTheModelSpacesExtentsAndAnEmptyOneTheEmptyBox)
{
  Kit::TempDir dir;
  OdDbDatabasePtr db = Kit::services().createDatabase();
  db->writeFile(Kit::odPath(dir.path("empty.dxf")), OdDb::kDxf, OdDb::vAC27);
  const std::string empty = Kit::readText(dir.path("empty.dxf"));
  EXPECT_EQ(headerPoint(empty, "$EXTMIN"), OdGePoint3d(1e20, 1e20, 1e20));
  EXPECT_EQ(headerPoint(empty, "$EXTMAX"), OdGePoint3d(-1e20, -1e20, -1e20));

  OdDbBlockTableRecordPtr ms = modelSpace(db);
  append(ms, line(OdGePoint3d(-5, 2, 0), OdGePoint3d(40, 8, 1)));
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(10, 10, 0));
  arc->setRadius(5);
  arc->setStartAngle(kPi / 6);    // over the top: reaches y = 15
  arc->setEndAngle(kPi * 5 / 6);
  append(ms, arc);
  OdDbPolylinePtr pl = OdDbPolyline::createObject();
  pl->addVertexAt(0, OdGePoint2d(0, 0), 1);   // a half circle turning left, below the chord to y = -3
  pl->addVertexAt(1, OdGePoint2d(6, 0));
  append(ms, pl);
  ms.release();
  db->writeFile(Kit::odPath(dir.path("some.dxf")), OdDb::kDxf, OdDb::vAC27);
  const std::string some = Kit::readText(dir.path("some.dxf"));
  EXPECT_TRUE(headerPoint(some, "$EXTMIN").isEqualTo(OdGePoint3d(-5, -3, 0), OdGeTol(1e-12)));
  EXPECT_TRUE(headerPoint(some, "$EXTMAX").isEqualTo(OdGePoint3d(40, 15, 1), OdGeTol(1e-12)));
  EXPECT_EQ(db->getEXTMAX(), headerPoint(some, "$EXTMAX")) << "the drawing keeps what it wrote";
  // Paper space has nothing: its box stays empty.
  EXPECT_EQ(headerPoint(some, "$PEXTMIN"), OdGePoint3d(1e20, 1e20, 1e20));
}

// A hatch is kept as it came: the extents its file gave are kept in the
// box, which grows with what is added.
TEST(Extents, WhatTheKitKeepsUnmeasuredKeepsTheExtentsTheFileGave)
{
  Kit::TempDir dir;
  std::ostringstream file;
  file << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$EXTMIN\n10\n-100\n20\n-50\n30\n0\n9\n$EXTMAX\n10\n200\n20\n"
          "150\n30\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
          "0\nHATCH\n5\n40\n8\n0\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n1\n93\n4\n"
          "72\n1\n10\n-100\n20\n-50\n11\n200\n21\n-50\n72\n1\n10\n200\n20\n-50\n11\n200\n21\n150\n"
          "72\n1\n10\n200\n20\n150\n11\n-100\n21\n150\n72\n1\n10\n-100\n20\n150\n11\n-100\n21\n-50\n97\n0\n75\n0\n76\n1\n98\n0\n"
          "0\nLINE\n5\n41\n8\n0\n10\n0\n20\n0\n30\n0\n11\n300\n21\n10\n31\n0\n0\nENDSEC\n0\nEOF\n";
  Kit::writeText(dir.path("hatch.dxf"), file.str());
  OdDbDatabasePtr db = Kit::services().readFile(Kit::odPath(dir.path("hatch.dxf")));
  db->writeFile(Kit::odPath(dir.path("again.dxf")), OdDb::kDxf, OdDb::vAC27);
  const std::string again = Kit::readText(dir.path("again.dxf"));
  EXPECT_TRUE(headerPoint(again, "$EXTMIN").isEqualTo(OdGePoint3d(-100, -50, 0), OdGeTol(1e-12)));
  EXPECT_TRUE(headerPoint(again, "$EXTMAX").isEqualTo(OdGePoint3d(300, 150, 0), OdGeTol(1e-12)));
}

// A block "P" of lines, circles and arcs only (no attribute definition):
// its placings are measured as the plain kinds are.
OdDbObjectId makePlainBlock(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"P");
  block->setOrigin(OdGePoint3d(1, 1, 0));
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
  const OdDbObjectId id = table->add(block);
  append(block, line(OdGePoint3d(-3, -1, 0), OdGePoint3d(4, 2, 0)));
  append(block, circle(OdGePoint3d(2, 3, 0), 1.5));
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(0, 0, 0));
  arc->setRadius(2.75);
  arc->setStartAngle(0.3);
  arc->setEndAngle(2.1);
  append(block, arc);
  return id;
}

// A large space is measured in parts at once: what it reaches is what its
// entities reach, each measured alone, wherever in the space the entities
// that reach farthest stand and whichever kind they are (texts and turned
// placings of a plain block among them).
TEST(Extents, ALargeSpaceReachesWhatItsEntitiesReachWhereverTheFarthestStand)
{
  const size_t kMany = 30000;
  struct Case {
    const char* what;
    size_t at;   // where the far-reaching entities are appended among the many
  };
  const Case cases[] = {{"first", 0}, {"in the middle", kMany / 2}, {"last", kMany}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kit::TempDir dir;
    OdDbDatabasePtr db = Kit::services().createDatabase();
    db->disableUndoRecording(true);
    const OdDbObjectId block = makeBlock(db);
    const OdDbObjectId plain = makePlainBlock(db);
    OdDbBlockTableRecordPtr ms = modelSpace(db);
    unsigned seed = 7;
    auto next = [&seed]() {
      seed = seed * 1103515245u + 12345u;
      return double((seed >> 8) & 0xFFFF) / 65536.0 * 100.0;
    };
    auto farthest = [&]() {
      append(ms, circle(OdGePoint3d(-500, 3, 0), 10.25));              // the least x
      OdDbArcPtr arc = OdDbArc::createObject();                         // over the top: the most y
      arc->setCenter(OdGePoint3d(40, 700, 0));
      arc->setRadius(33.125);
      arc->setStartAngle(kPi / 3);
      arc->setEndAngle(kPi * 2 / 3);
      append(ms, arc);
      OdDbPolylinePtr pl = OdDbPolyline::createObject();                // bulging down: the least y
      pl->addVertexAt(0, OdGePoint2d(10, -300), 1);
      pl->addVertexAt(1, OdGePoint2d(16, -300));
      append(ms, pl);
      append(ms, line(OdGePoint3d(0, 0, -4.5), OdGePoint3d(1, 1, 6.75)));  // the least and most z
      OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();  // the most x
      ref->setBlockTableRecord(block);
      ref->setPosition(OdGePoint3d(900, 0, 0));
      append(ms, ref);
      OdDbTextPtr text = OdDbText::createObject();                      // the most x
      text->setPosition(OdGePoint3d(1200, 5, 0));
      text->setTextString(L"far");
      append(ms, text);
      OdDbBlockReferencePtr turned = OdDbBlockReference::createObject(); // the least y, turned
      turned->setBlockTableRecord(plain);
      turned->setPosition(OdGePoint3d(20, -900, 0));
      turned->setRotation(0.7);
      turned->setScaleFactors(OdGeScale3d(2.5, 2.5, 2.5));
      append(ms, turned);
    };
    for (size_t i = 0; i <= kMany; ++i) {
      if (i == c.at)
        farthest();
      if (i == kMany)
        break;
      const OdGePoint3d p(next(), next(), 0);
      switch (i % 6) {
      case 0: append(ms, line(p, p + OdGeVector3d(next() / 10, next() / 10, 0))); break;
      case 1: append(ms, circle(p, 1 + next() / 50)); break;
      case 2: {
        OdDbArcPtr a = OdDbArc::createObject();
        a->setCenter(p);
        a->setRadius(1 + next() / 50);
        a->setStartAngle(next() / 20);
        a->setEndAngle(next() / 20 + 0.5);
        append(ms, a);
        break;
      }
      case 3: {
        OdDbPolylinePtr pl = OdDbPolyline::createObject();
        for (unsigned v = 0; v < 5; ++v)
          pl->addVertexAt(v, OdGePoint2d(p.x + next() / 25, p.y + next() / 25), v % 2 ? 0.4 : 0.0);
        append(ms, pl);
        break;
      }
      case 4: {
        OdDbTextPtr t = OdDbText::createObject();
        t->setPosition(p);
        t->setHeight(2.5);
        t->setTextString(L"t");
        append(ms, t);
        break;
      }
      default: {
        OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
        r->setBlockTableRecord(plain);
        r->setPosition(p);
        r->setRotation(next() / 30);
        append(ms, r);
        break;
      }
      }
    }
    // Each entity measured by itself, one after the other.
    OdGeExtents3d expected;
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
      OdGeExtents3d e;
      if (it->entity()->getGeomExtents(e) == eOk)
        expected.addExt(e);
    }
    ms.release();
    ASSERT_TRUE(expected.isValidExtents());
    EXPECT_LT(expected.minPoint().x, -500);
    EXPECT_EQ(expected.maxPoint().x, 1200);
    EXPECT_LT(expected.minPoint().y, -890);
    db->writeFile(Kit::odPath(dir.path("large.dxf")), OdDb::kDxf, OdDb::vAC27);
    const OdGePoint3d lo = db->getEXTMIN(), hi = db->getEXTMAX();
    EXPECT_EQ(lo.x, expected.minPoint().x);
    EXPECT_EQ(lo.y, expected.minPoint().y);
    EXPECT_EQ(lo.z, expected.minPoint().z);
    EXPECT_EQ(hi.x, expected.maxPoint().x);
    EXPECT_EQ(hi.y, expected.maxPoint().y);
    EXPECT_EQ(hi.z, expected.maxPoint().z);
    const std::string text = Kit::readText(dir.path("large.dxf"));
    EXPECT_TRUE(headerPoint(text, "$EXTMIN").isEqualTo(lo, OdGeTol(1e-12)));
    EXPECT_TRUE(headerPoint(text, "$EXTMAX").isEqualTo(hi, OdGeTol(1e-12)));
  }
}

} // namespace
