// The block that follows the cursor while a block is inserted: moved with an
// overridden insertion point, scaled by two factors (mirrored, and kept on
// the base point's lines), scaled alike, turned (in a full turn); the
// rotation of an angle in a plane and back. And the API tracker's temporary entities: only entities
// in no drawing, each once.
#include "VqApiQtApplication.h"
#include "VqPlainDatabase.h"
#include "vqDocument_o.h"
#include "vqElasticInsertAngleTracker.h"
#include "vqElasticInsertScaleTracker.h"
#include "vqElasticInsertScaleUniformTracker.h"
#include "vqLine_o.h"
#include "vqTracker_o.h"
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbHostAppServices.h>
#include <OdDbLine.h>
#include <OdKit.h>
#include <cmath>
#include <memory>

namespace {

// Each test works on its own small drawing: SetUp makes a database whose block MARK holds one line
// from the origin to (1, 0, 0), and blockId names that block. The insertion tests build a tracker
// from blockId, an insertion point, scale factors and a rotation, feed it cursor points through
// setValue, and read the outcome from the block reference or the attributes it hands out. No
// window or mouse takes part; the trackers get a null first argument. The kit is started once for
// the whole suite, so databases must come and go between SetUpTestSuite and TearDownTestSuite.
class ElasticTrackers : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    // kOdRxObjAttach takes over the reference that new already holds; a plain assignment would add
    // a second one and the object would never be freed.
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  static void TearDownTestSuite() { odUninitialize(); }
  void SetUp() override
  {
    // The raw pointer is kept just long enough to call Serve, which the smart pointer's type,
    // CJxDatabase, need not offer. The host services go in before initialize, so they are in place
    // when the database fills itself.
    VqPlainDatabase* plain = new OdRxObjectImpl<VqPlainDatabase>;
    plain->Serve(&services);
    db = OdSmartPtr<CJxDatabase>(plain, kOdRxObjAttach);
    db->initialize();
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForWrite).get());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(L"MARK"));
    blockId = blocks->add(block.get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 0, 0));
    block->appendOdDbEntity(line.get());
  }
  // The database goes first, while the services member it was given still exists. OdStaticRxObject
  // isn't reference counted: it lives exactly as long as the fixture, whoever still points to it.
  void TearDown() override { db.release(); }

  // One distance covers all three coordinates. The message prints the first point, so pass the
  // actual one there and the expected one second.
  static void expectNear(OdGePoint3d const& a, OdGePoint3d const& b, const char* what)
  {
    EXPECT_NEAR(a.distanceTo(b), 0, 1e-9) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
  }

  OdStaticRxObject<OdDbHostAppServices> services;
  OdSmartPtr<CJxDatabase> db;
  OdDbObjectId blockId;
};

TEST_F(ElasticTrackers, AnOverriddenInsertionPointKeepsTheBlockAtTheCursorLessTheVector)
{
  vqElasticInsertTracker tracker(nullptr, blockId, OdGePoint3d(0, 0, 0), OdGeScale3d(1, 1, 1), 0);
  // The vector runs from the insertion point to the point held at the cursor, so the base point
  // becomes (0, 0, 0) + (1, 2, 0).
  tracker.overrideInsertionPoint(OdGeVector3d(1, 2, 0));
  EXPECT_EQ(tracker.basePoint(), OdGePoint3d(1, 2, 0));
  // The cursor at (10, 10) puts the block at (9, 8), then (-3, 4) puts it at (-4, 2). The second
  // move starts from a block already moved, so an offset that added up from move to move would
  // show here.
  for (const OdGePoint3d& cursor : {OdGePoint3d(10, 10, 0), OdGePoint3d(-3, 4, 0)}) {
    tracker.setValue(cursor);
    expectNear(tracker.getBlockReference(OdDb::kForRead)->position(), cursor - OdGeVector3d(1, 2, 0), "position");
  }
}

TEST_F(ElasticTrackers, TwoFactorsFollowTheCursorAndKeepTheLastOnTheBaseLines)
{
  // With the base point at the origin and a start scale of 1, the cursor's coordinates are the
  // expected factors themselves.
  vqElasticInsertScaleTracker tracker(nullptr, blockId, OdGePoint3d(0, 0, 0), OdGeScale3d(1, 1, 1), 0);
  struct Step
  {
    OdGePoint3d cursor;
    OdGeScale3d factors;
    const char* what;
  };
  // The order counts, as one tracker runs through all steps: the last two expect what the second
  // one left. At (5, 0) the Y offset is 0 and would flatten the block, so the whole pair stays at
  // (-2, -0.5); X doesn't become 5 on its own.
  const Step steps[] = {
    {OdGePoint3d(2, 3, 0), OdGeScale3d(2, 3, 1), "up and right"},
    {OdGePoint3d(-2, -0.5, 0), OdGeScale3d(-2, -0.5, 1), "left and below: mirrored"},
    {OdGePoint3d(5, 0, 0), OdGeScale3d(-2, -0.5, 1), "on the base point's X line: the last scale stays"},
    {OdGePoint3d(0, 7, 0), OdGeScale3d(-2, -0.5, 1), "on its Y line, too"},
  };
  for (const Step& s : steps) {
    tracker.setValue(s.cursor);
    const OdGeScale3d got = tracker.getBlockReference(OdDb::kForRead)->scaleFactors();
    EXPECT_NEAR(got.sx, s.factors.sx, 1e-12) << s.what;
    EXPECT_NEAR(got.sy, s.factors.sy, 1e-12) << s.what;
    EXPECT_NEAR(got.sz, s.factors.sz, 1e-12) << s.what;
  }
}

TEST_F(ElasticTrackers, TwoFactorsKeepTheReferencePointOnTheBasePoint)
{
  // The block's point at (1, 1) from its insertion point stays put: the
  // insertion point moves as the factors grow.
  vqElasticInsertScaleTracker tracker(nullptr, blockId, OdGePoint3d(10, 10, 0), OdGeScale3d(1, 1, 1), 0);
  tracker.overrideInsertionPoint(OdGeVector3d(1, 1, 0));
  // The base point is (10, 10) + (1, 1) = (11, 11), and the cursor lies (2, 3) from it, which
  // gives the factors 2 and 3. The vector (1, 1) grows to (2, 3), so the insertion point has to
  // step back to (9, 8) for the reference point to stay at (11, 11).
  tracker.setValue(OdGePoint3d(11 + 2, 11 + 3, 0));
  expectNear(tracker.getBlockReference(OdDb::kForRead)->position(), OdGePoint3d(11 - 2, 11 - 3, 0), "insertion point");
}

TEST_F(ElasticTrackers, OneFactorIsTheCursorsDistanceFromTheBasePoint)
{
  vqElasticInsertScaleUniformTracker tracker(nullptr, blockId, OdGePoint3d(1, 1, 0), OdGeScale3d(1, 1, 1), 0);
  // The offset is (3, 4), so the distance and thereby the factor is 5. Z is scaled as well, unlike
  // with two factors, where it stays 1.
  tracker.setValue(OdGePoint3d(4, 5, 0));
  OdDbBlockReferencePtr reference = tracker.getBlockReference(OdDb::kForRead);
  EXPECT_NEAR(reference->scaleFactors().sx, 5, 1e-12);
  EXPECT_NEAR(reference->scaleFactors().sz, 5, 1e-12);
  expectNear(reference->position(), OdGePoint3d(1, 1, 0), "the insertion point stays");
  // The distance is 0 now, and the 5 from the move before must remain. It is read through the
  // reference fetched before this move.
  tracker.setValue(OdGePoint3d(1, 1, 0));
  EXPECT_NEAR(reference->scaleFactors().sx, 5, 1e-12) << "no zero scale at the insertion point";
}

TEST_F(ElasticTrackers, TheAngleRunsCounterClockwiseFromTheXAxisInAFullTurn)
{
  // Below the X axis the angles go on past a half turn: straight down is 3/2 pi, not the -1/2 pi
  // that atan2 would give.
  const struct
  {
    OdGePoint3d cursor;
    double rotation;
  } cases[] = {{OdGePoint3d(5, 0, 0), 0},
               {OdGePoint3d(0, 5, 0), M_PI / 2},
               {OdGePoint3d(-5, 0, 0), M_PI},
               {OdGePoint3d(0, -5, 0), 3 * M_PI / 2},
               {OdGePoint3d(5, -5, 0), 7 * M_PI / 4}};
  for (const auto& c : cases) {
    // A new tracker for each case, so that no angle builds on the one before.
    vqElasticInsertAngleTracker tracker(nullptr, blockId, OdGePoint3d(0, 0, 0), OdGeScale3d(1, 1, 1), 0);
    tracker.setValue(c.cursor);
    EXPECT_NEAR(tracker.getBlockReference(OdDb::kForRead)->rotation(), c.rotation, 1e-12)
      << c.cursor.x << ", " << c.cursor.y;
  }
  // Turned about a reference point: the insertion point turns about it.
  vqElasticInsertAngleTracker tracker(nullptr, blockId, OdGePoint3d(0, 0, 0), OdGeScale3d(2, 2, 2), 0);
  tracker.overrideInsertionPoint(OdGeVector3d(1, 0, 0));
  // The base point is (1, 0), and the cursor stands straight above it: a quarter turn. The vector
  // (1, 0) becomes (0, 1), so the insertion point is (1, 0) - (0, 1) = (1, -1). The scale of 2
  // leaves the vector's length at 1, since it is a distance in the drawing and not in the block.
  tracker.setValue(OdGePoint3d(1, 5, 0));
  expectNear(tracker.getBlockReference(OdDb::kForRead)->position(), OdGePoint3d(1, -1, 0),
             "the offset turned by a quarter");
}

TEST_F(ElasticTrackers, RotationAndAngleInAPlaneAreInverse)
{
  // The second plane looks the opposite way and lies off the origin; the third is tilted against
  // all three axes.
  const OdGePlane planes[] = {OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1)),
                              OdGePlane(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, -1)),
                              OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 1, 1).normal())};
  for (const OdGePlane& plane : planes)
    for (double angle : {0.0, 0.3, M_PI / 2, 2.5, 5.9}) {
      // The rotation must lie from 0 up to but not including a full turn. The way back is compared
      // without reducing it by full turns: an angle of 0 that came back as nearly 2 pi would fail.
      const double rotation = vqElasticInsertTracker::AngleToRotation(plane, angle);
      EXPECT_GE(rotation, 0);
      EXPECT_LT(rotation, 2 * M_PI);
      EXPECT_NEAR(vqElasticInsertTracker::RotationToAngle(plane, rotation), angle, 1e-9);
    }
}

// The block carries an attribute definition at (1, 0) and a constant one:
// every tracker shows one attribute with the definition's tag and text,
// placed as the block is after each cursor move (twice at one point: the
// attribute is placed from its definition, not moved again).
TEST_F(ElasticTrackers, TheAttributesFollowTheBlockAsItMovesScalesAndTurns)
{
  {
    // The inner scope lets go of the block record and both definitions before the trackers are
    // built on the block.
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite).get());
    OdDbAttributeDefinitionPtr tagged = OdDbAttributeDefinition::createObject();
    tagged->setTag(OdString(L"NO"));
    tagged->setTextString(OdString(L"7"));
    tagged->setPosition(OdGePoint3d(1, 0, 0));
    block->appendOdDbEntity(tagged.get());
    OdDbAttributeDefinitionPtr fixed = OdDbAttributeDefinition::createObject();
    fixed->setTag(OdString(L"FIXED"));
    // A constant attribute's text belongs to the block itself, so an insertion carries no
    // attribute of its own for it.
    fixed->setConstant(true);
    block->appendOdDbEntity(fixed.get());
  }
  struct Row {
    const char* what;
    // The base class pointer lets one loop drive all four kinds of tracker.
    std::unique_ptr<vqElasticInsertTracker> tracker;
    OdGePoint3d cursor;
    OdGePoint3d attribute;
    double rotation;
  };
  const OdGePoint3d origin(0, 0, 0);
  const OdGeScale3d one(1, 1, 1);
  // The definition sits at (1, 0) in the block. Moved by (10, 10) it comes to (11, 10); with the
  // factors 2 and 3 to (2, 0), as its Y is 0; with the distance 4 to (4, 0), without turning
  // although the cursor is above; after a quarter turn to (0, 1).
  Row rows[] = {
    {"moved", std::make_unique<vqElasticInsertTracker>(nullptr, blockId, origin, one, 0), OdGePoint3d(10, 10, 0),
     OdGePoint3d(11, 10, 0), 0},
    {"scaled", std::make_unique<vqElasticInsertScaleTracker>(nullptr, blockId, origin, one, 0), OdGePoint3d(2, 3, 0),
     OdGePoint3d(2, 0, 0), 0},
    {"scaled alike", std::make_unique<vqElasticInsertScaleUniformTracker>(nullptr, blockId, origin, one, 0),
     OdGePoint3d(0, 4, 0), OdGePoint3d(4, 0, 0), 0},
    {"turned", std::make_unique<vqElasticInsertAngleTracker>(nullptr, blockId, origin, one, 0), OdGePoint3d(0, 5, 0),
     OdGePoint3d(0, 1, 0), M_PI / 2},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.what);
    // An assertion that ends the test, because the lines below read element 0.
    ASSERT_EQ(row.tracker->attributes().size(), 1u) << "the constant definition gives none";
    EXPECT_EQ(row.tracker->attributes()[0]->tag(), OdString(L"NO"));
    EXPECT_EQ(row.tracker->attributes()[0]->textString(), OdString(L"7"));
    row.tracker->setValue(row.cursor);
    // In the first row, an attribute moved on from its own last place would now stand at (21, 20)
    // instead of (11, 10).
    row.tracker->setValue(row.cursor);
    expectNear(row.tracker->attributes()[0]->position(), row.attribute, "attribute");
    EXPECT_NEAR(row.tracker->attributes()[0]->rotation(), row.rotation, 1e-12);
  }
}

// In a working plane other than the world's XY plane (a front system, one
// turned about Z) the block lies in the plane, the two factors are the
// cursor's offsets along the plane's axes and the block's X axis turns to
// the cursor.
TEST_F(ElasticTrackers, TheTrackersMeasureInTheWorkingPlane)
{
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  const struct
  {
    OdGePlane plane;
    const char* what;
  } planes[] = {
    {OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 0, 1)), "front"},
    {OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(c, s, 0), OdGeVector3d(-s, c, 0)), "turned by 30 degrees"},
  };
  // The base point lies off both planes, which pass through the origin, so the offsets have to be
  // taken from it and not from the plane's origin.
  const OdGePoint3d base(1, 2, 3);
  for (const auto& p : planes) {
    OdGePoint3d o;
    OdGeVector3d u, v;
    // The cursor points below are built from the plane's own axes u and v; o is only there because
    // the call fills it.
    p.plane.getCoordSystem(o, u, v);
    const OdGeVector3d n = p.plane.normal();

    vqElasticInsertScaleTracker scale(nullptr, blockId, base, OdGeScale3d(1, 1, 1), 0);
    scale.setWorkingPlane(p.plane);
    // In the front plane this is (3, 2, 6), an offset of (2, 0, 3) in world axes. Measured along
    // the world's Y it would be 0 and the scale would stay at 1; along the plane's axes it gives 2
    // and 3.
    scale.setValue(base + u * 2 + v * 3);
    OdDbBlockReferencePtr scaled = scale.getBlockReference(OdDb::kForRead);
    EXPECT_NEAR((scaled->normal() - n).length(), 0, 1e-12) << p.what;
    EXPECT_NEAR(scaled->scaleFactors().sx, 2, 1e-9) << p.what;
    EXPECT_NEAR(scaled->scaleFactors().sy, 3, 1e-9) << p.what;

    // A quarter turn and 225 degrees, so that one direction lies beyond the half turn.
    for (const double turn : {M_PI / 2, M_PI * 5 / 4}) {
      vqElasticInsertAngleTracker angle(nullptr, blockId, base, OdGeScale3d(1, 1, 1), 0);
      angle.setWorkingPlane(p.plane);
      const OdGeVector3d toward = u * std::cos(turn) + v * std::sin(turn);
      angle.setValue(base + toward * 4);
      OdDbBlockReferencePtr turned = angle.getBlockReference(OdDb::kForRead);
      // The block's X direction is compared in world space rather than through rotation(), so the
      // check doesn't depend on the axis from which the rotation is counted.
      const OdGeVector3d blockX = OdGeVector3d(1, 0, 0).transformBy(turned->blockTransform());
      EXPECT_NEAR((blockX.normal() - toward).length(), 0, 1e-9) << p.what << " " << turn;
      expectNear(turned->position(), base, p.what);
    }
  }
}

TEST_F(ElasticTrackers, TheApiTrackerShowsOnlyEntitiesOutsideTheDrawingEachOnce)
{
  std::unique_ptr<vqDocument_o> document = std::make_unique<vqDocument_o>(nullptr, nullptr, db);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  OdDbLinePtr kitLine = OdDbLine::createObject();
  // Appending gives the line its object id and makes it part of the drawing; the line wrapped by
  // loose is never appended.
  const OdDbObjectId resident = space->appendOdDbEntity(kitLine.get());
  auto* inDrawing = new vqLine_o(document.get(), resident);
  vqLine_o loose(nullptr, OdDbLine::createObject());

  // Declared after loose and so destroyed before it: the tracker is given the address of a local
  // object.
  vqTracker_o tracker(nullptr);
  EXPECT_FALSE(tracker.AddTemporaryEntity(inDrawing)) << "an entity of the drawing";
  EXPECT_FALSE(tracker.AddTemporaryEntity(document.get())) << "no entity";
  EXPECT_FALSE(tracker.AddTemporaryEntity(nullptr));
  EXPECT_TRUE(tracker.AddTemporaryEntity(&loose));
  EXPECT_FALSE(tracker.AddTemporaryEntity(&loose)) << "once";
  // Of the five calls above one was accepted, so the refused ones left nothing behind.
  EXPECT_EQ(tracker.temporaryEntities().size(), 1);
  EXPECT_FALSE(tracker.RemoveTemporaryEntity(document.get()));
  EXPECT_TRUE(tracker.RemoveTemporaryEntity(&loose));
  EXPECT_FALSE(tracker.RemoveTemporaryEntity(&loose));
  // Without this the document would go last, after the tracker, the loose line and the open kit
  // objects, as it was declared first.
  document.reset();
}

} // namespace
