// Dimensions: what they measure against ezdxf's measurements of the same
// drawing, their elevation and transforms, the graphics of their blocks
// made again, and where the style places a linear dimension's text.
#include "DbTestKit.h"
#include <OdDbAlignedDimension.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDimStyleTableRecord.h>
#include <OdDbDimension.h>
#include <OdDbMText.h>
#include <OdDbObjectIterator.h>
#include <OdDbRotatedDimension.h>
#include <OdError.h>
#include <gtest/gtest.h>
#include <cmath>
#include <sstream>

namespace {

using Kit = DbTestKit;
const double kPi = 3.14159265358979323846;

// One dimension as the script lists it. The value is in degrees for the angular kinds, 2 and 5,
// and a drawing length or coordinate for the others.
struct Measured {
  std::string handle;
  int kind;
  double value;
};

class DimensionTest : public ::testing::Test {
protected:
  // Makes a fresh drawing for each test, so a test may change its dimensions freely. ezdxf's
  // measurements are taken from the same file that the kit then reads.
  void SetUp() override
  {
    bool ok = false;
    const std::string made = Kit::dxftool("dims '" + in.string() + "' R2018", &ok);
    ASSERT_TRUE(ok) << made;
    std::istringstream is(Kit::dxftool("measurements '" + in.string() + "'", &ok));
    ASSERT_TRUE(ok);
    Measured m;
    // Stops at the first line that does not parse, so output of another form gives a shorter list,
    // not an error.
    while (is >> m.handle >> m.kind >> m.value)
      expected.push_back(m);
    db = Kit::services().readFile(Kit::odPath(in));
  }
  // Handles come as text from the script. The default mode is for looking only; tests that
  // transform a dimension or remake its block ask for kForWrite.
  OdDbDimensionPtr dimension(const std::string& handle, OdDb::OpenMode mode = OdDb::kForRead)
  {
    return OdDbDimension::cast(db->getOdDbObjectId(OdDbHandle(handle.c_str())).safeOpenObject(mode).get());
  }
  // Declared before the path below, whose initializer calls dir.path: members are initialized in
  // the order of their declaration.
  Kit::TempDir dir;
  std::filesystem::path in = dir.path("dims.dxf");
  std::vector<Measured> expected;
  OdDbDatabasePtr db;
};

TEST_F(DimensionTest, EveryKindMeasuresAsEzdxfDoes)
{
  // The loops of this fixture pass without checking anything when the list is empty, so the count
  // is pinned here.
  ASSERT_EQ(expected.size(), 7u);
  for (const Measured& m : expected) {
    SCOPED_TRACE(m.handle + " kind " + std::to_string(m.kind));
    OdDbDimensionPtr d = dimension(m.handle);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->dimensionKind(), m.kind);
    double value = -1;
    ASSERT_EQ(d->measurement(value), eOk);
    const bool angular = m.kind == 2 || m.kind == 5;
    // The kit measures angles in radians, so an expected 90 is compared as about 1.5708; lengths
    // are compared as they stand.
    EXPECT_NEAR(value, angular ? m.value * kPi / 180 : m.value, 1e-9);
  }
}

TEST_F(DimensionTest, BlocksMadeAgainShowTheMeasurementAndStaySound)
{
  for (const Measured& m : expected) {
    SCOPED_TRACE(m.handle);
    OdDbDimensionPtr d = dimension(m.handle, OdDb::kForWrite);
    const OdDbObjectId before = d->dimBlockId();
    ASSERT_EQ(d->recomputeDimBlock(), eOk);
    EXPECT_EQ(d->dimBlockId(), before);  // the same block, its contents new
    double value = 0;
    d->measurement(value);
    EXPECT_DOUBLE_EQ(d->measurement(), value);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(d->dimBlockId().safeOpenObject().get());
    int texts = 0, others = 0;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr e = it->entity();
      if (OdDbMText* t = dynamic_cast<OdDbMText*>(e.get())) {
        ++texts;
        EXPECT_FALSE(t->contents().isEmpty());
      } else
        ++others;
    }
    // Exactly one text: a block that was added to without being emptied first would hold two.
    EXPECT_EQ(texts, 1);
    EXPECT_GE(others, 2);
  }
  // The linear one says 3.0000 with the standard's four decimals... or the
  // style's: the text holds the measurement's digits.
  OdDbDimensionPtr first = dimension(expected[0].handle);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(first->dimBlockId().safeOpenObject().get());
  // The search from position 0 asks whether the text begins with 3, so "3.00" and "3.0000" both
  // pass and "13" does not.
  bool found = false;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    if (OdDbMText* t = dynamic_cast<OdDbMText*>(it->entity().get()))
      found = std::string(t->contents().toUtf8()).rfind("3", 0) == 0;
  EXPECT_TRUE(found);
  // The dimension and its block are closed before the drawing is written.
  first.release();
  block.release();
  const auto out = dir.path("out.dxf");
  db->writeFile(Kit::odPath(out), OdDb::kDxf, OdDb::vAC32);
  const Kit::Audit audit = Kit::audit(out);
  EXPECT_EQ(audit.errors, 0) << audit.text;
}

TEST_F(DimensionTest, TransformsAndElevationKeepWhatIsMeasured)
{
  for (const Measured& m : expected) {
    SCOPED_TRACE(m.handle);
    OdDbDimensionPtr d = dimension(m.handle, OdDb::kForWrite);
    double before = 0, after = 0;
    ASSERT_EQ(d->measurement(before), eOk);
    // A new matrix is the identity, so only the entries that differ are set: a turn of 0.6 radians
    // about z and a shift of 5 along x. Neither changes a length or an angle.
    OdGeMatrix3d turn;
    turn.entry[0][0] = turn.entry[1][1] = std::cos(0.6);
    turn.entry[0][1] = -std::sin(0.6);
    turn.entry[1][0] = std::sin(0.6);
    turn.entry[0][3] = 5;
    // An ordinate measures along the drawing's axes, which do not turn.
    if (m.kind != 6) {
      ASSERT_EQ(d->transformBy(turn), eOk);
      ASSERT_EQ(d->measurement(after), eOk);
      EXPECT_NEAR(after, before, 1e-9);
    }
    // Applied on top of the turn. A length of 3 becomes 6, while an angle keeps its value because
    // all three axes grow alike.
    OdGeMatrix3d twice;
    twice.entry[0][0] = twice.entry[1][1] = twice.entry[2][2] = 2;
    ASSERT_EQ(d->transformBy(twice), eOk);
    ASSERT_EQ(d->measurement(after), eOk);
    const bool angular = m.kind == 2 || m.kind == 5;
    EXPECT_NEAR(after, angular ? before : 2 * before, 1e-9);
    // Moving the dimension to another height must leave the already doubled measurement alone.
    d->setElevation(3);
    EXPECT_NEAR(d->elevation(), 3, 1e-12);
    ASSERT_EQ(d->measurement(after), eOk);
    EXPECT_NEAR(after, angular ? before : 2 * before, 1e-9);
    // Stretches x only. Lengths would then change by a factor that depends on their direction, and
    // the kit refuses such a transform for every kind listed.
    OdGeMatrix3d squash;
    squash.entry[0][0] = 3;
    EXPECT_EQ(d->transformBy(squash), eNotApplicable);
  }
}

// The text of an aligned dimension with the default position: the middle
// of the dimension line, on it, above or below by the gap and half the
// text's height as DIMTAD says, turned with the line to read from the left
// or from below, or horizontal by DIMTIH; in the entity and in its block.
TEST(Dimensions, TheStylePlacesALinearDimensionsText)
{
  // tad and tih go into the style; first and second are the measured points and line is a point on
  // the dimension line. text and angle are what the kit must arrive at, the angle in radians.
  struct Case {
    const char* what;
    int tad;
    bool tih;
    OdGePoint3d first, second, line;
    OdGePoint3d text;
    double angle;
  };
  // The distance from the line to the middle of the text: the gap 0.625 and half the height 2.5
  // make 1.875, so the text above a line at y = 5 sits at 6.875.
  const double up = 0.625 + 2.5 / 2;
  // In the slanted case the measured middle (3,4) moves by (-4,3) to (-1,7) on the line; 1.875
  // along the normal (-0.8,0.6) then gives (-2.5,8.125). Measured leftwards, the text keeps its
  // side and angle. Horizontal text across an upright line stays on it, with no offset despite tad
  // 1.
  const Case cases[] = {
    {"on the line", 0, false, {0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {5, 5, 0}, 0},
    {"above", 1, false, {0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {5, 5 + up, 0}, 0},
    {"below", 4, false, {0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {5, 5 - up, 0}, 0},
    {"outside, the points below", 2, false, {0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {5, 5 + up, 0}, 0},
    {"outside, the points above", 2, false, {0, 0, 0}, {10, 0, 0}, {0, -5, 0}, {5, -5 - up, 0}, 0},
    {"measured leftwards", 1, false, {10, 0, 0}, {0, 0, 0}, {0, 5, 0}, {5, 5 + up, 0}, 0},
    {"upright, read from below", 1, false, {0, 0, 0}, {0, 10, 0}, {-5, 0, 0}, {-5 - up, 5, 0}, kPi / 2},
    {"upright, horizontal text", 1, true, {0, 0, 0}, {0, 10, 0}, {-5, 0, 0}, {-5, 5, 0}, 0},
    {"slanted", 1, false, {0, 0, 0}, {6, 8, 0}, {-4, 3, 0}, {-1 - 0.8 * up, 7 + 0.6 * up, 0}, std::atan2(8.0, 6.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes the standard style, so each gets a drawing of its own.
    OdDbDatabasePtr db = Kit::services().createDatabase();
    {
      OdDbDimStyleTableRecordPtr style =
        OdDbDimStyleTableRecord::cast(db->getDimStyleStandardId().safeOpenObject(OdDb::kForWrite).get());
      style->setDimtad(OdInt16(c.tad));
      style->setDimtih(c.tih);
      style->setDimgap(0.625);
      style->setDimtxt(2.5);
    }
    OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
    OdDbAlignedDimensionPtr dim = OdDbAlignedDimension::createObject();
    dim->setDimensionStyle(db->getDimStyleStandardId());
    dim->setXLine1Point(c.first);
    dim->setXLine2Point(c.second);
    dim->setDimLinePoint(c.line);
    // Has to come before the block is made, which needs a database.
    space->appendOdDbEntity(dim.get());
    ASSERT_EQ(dim->recomputeDimBlock(), eOk);
    EXPECT_TRUE(dim->textPosition().isEqualTo(c.text, OdGeTol(1e-9)))
      << dim->textPosition().x << " " << dim->textPosition().y;
    // The position is checked in the block as well, since the entity's own value would not show
    // text drawn elsewhere.
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(dim->dimBlockId().safeOpenObject().get());
    int texts = 0;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      if (OdDbMText* t = dynamic_cast<OdDbMText*>(it->entity().get())) {
        ++texts;
        EXPECT_TRUE(t->location().isEqualTo(c.text, OdGeTol(1e-9))) << t->location().x << " " << t->location().y;
        // The remainder folds full turns away, so a rotation of 2 pi matches 0; text turned upside
        // down, off by pi, still fails.
        EXPECT_NEAR(std::remainder(t->rotation() - c.angle, 2 * kPi), 0, 1e-9) << t->rotation();
      }
    EXPECT_EQ(texts, 1);
    // A text put where the user wants it stays there.
    dim->useSetTextPosition();
    dim->setTextPosition(OdGePoint3d(1, 2, 0));
    ASSERT_EQ(dim->recomputeDimBlock(), eOk);
    EXPECT_EQ(dim->textPosition(), OdGePoint3d(1, 2, 0));
  }
}

TEST(Dimensions, DegeneratePointsMeasureNothing)
{
  OdDbRotatedDimensionPtr d = OdDbRotatedDimension::createObject();
  // Starts at a value that is not the answer, so the 0 below proves that measurement wrote it.
  // Coinciding points are no error, but the block cannot be made because the dimension is in no
  // database.
  double v = -1;
  ASSERT_EQ(d->measurement(v), eOk);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(d->recomputeDimBlock(), eNoDatabase);
}

} // namespace
