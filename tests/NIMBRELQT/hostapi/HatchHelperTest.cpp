// The automation helper's hatches inside a started application, on new
// drawings: boundary data compared to 1e-10, loops validated, chained and
// nested (equal boxes, an open arc, two lines meeting at an end, a block
// reference of three squares), boundaries erased once used, hatches taken
// back when they would be too dense, the temporary mode, patterns by ISO
// and lower-case names, patterns by measurement and from a custom file,
// points inside one area, and the boundary list that a failed creation
// must not leave behind.
#include "HostTestSupport.h"
#include "CJxVQAPIHelperImpl.h"
#include <CJxHatchEngine.h>
#include <OdDbArc.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbCircle.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdDbPolyline.h>
#include <OdResBuf.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxSystemFiles.h>
#include <CJxSystemServices.h>
#include <QDir>
#include <QFile>
#include <cmath>

namespace {
::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new HostApplication);

// Each test runs on a new drawing with a helper of its own, so the boundary lists of one test do
// not reach another. The model space stays open for writing for the whole test.
class HatchHelper : public ::testing::Test {
protected:
  void SetUp() override
  {
    doc = JxHostTest::NewDocument();
    ASSERT_NE(doc, nullptr);
    db = doc->GetJxDatabase();
    space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  }

  // Appends to the given block, or to the model space when none is given. The id returned outlives
  // the caller's pointer, whose release closes the entity so that the helper can open it.
  OdDbObjectId add(OdDbEntity* e, OdDbBlockTableRecord* into = nullptr)
  {
    e->setDatabaseDefaults(db);
    return (into ? into : space.get())->appendOdDbEntity(e);
  }
  OdDbObjectId square(double x0, double y0, double x1, double y1, OdDbBlockTableRecord* into = nullptr)
  {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    p->addVertexAt(0, OdGePoint2d(x0, y0));
    p->addVertexAt(1, OdGePoint2d(x1, y0));
    p->addVertexAt(2, OdGePoint2d(x1, y1));
    p->addVertexAt(3, OdGePoint2d(x0, y1));
    p->setClosed(true);
    return add(p, into);
  }
  OdDbObjectId line(double x0, double y0, double x1, double y1, OdDbBlockTableRecord* into = nullptr)
  {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(OdGePoint3d(x0, y0, 0));
    l->setEndPoint(OdGePoint3d(x1, y1, 0));
    return add(l, into);
  }
  OdDbObjectId circle(double x, double y, double r)
  {
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setCenter(OdGePoint3d(x, y, 0));
    c->setRadius(r);
    return add(c);
  }
  int hatches() const
  {
    int n = 0;
    // The iterator skips erased entities unless told otherwise, so a hatch taken back by erasing
    // is not counted.
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      n += OdDbHatch::cast(it->entity().get()).isNull() ? 0 : 1;
    return n;
  }
  // The second argument lets an erased object be opened; without it the pointer would be null for
  // just the objects asked about.
  static bool erased(const OdDbObjectId& id) { return id.openObject(OdDb::kForRead, true)->isErased(); }
  void setVar(const wchar_t* name, double value)
  {
    OdResBufPtr rb = db->getSysVar(name);
    // The new buffer takes the type of the variable's present value, so one double serves real and
    // integer variables alike. There is no branch for a text variable.
    OdResBufPtr copy = OdResBuf::newRb(rb->restype());
    if (rb->kind() == OdResBuf::kDouble)
      copy->setDouble(value);
    else if (rb->kind() == OdResBuf::kInt16)
      copy->setInt16(OdInt16(value));
    else
      copy->setInt32(OdInt32(value));
    db->setSysVar(name, copy.get());
  }
  OdDbHatchPtr byEntities(const OdArray<OdDbObjectId>& ids, const char* pattern, bool& ok, bool temporary = false,
                          double angle = 0)
  {
    return helper.CreateHatchByEntities(doc, space, ids, temporary, QString::fromLatin1(pattern), angle, 1, &ok);
  }

  CJxDocumentImpl* doc = nullptr;
  CJxDatabase* db = nullptr;
  OdDbBlockTableRecordPtr space;
  CJxVQAPIHelperImpl helper;
};

// One loop of three vertices and bulges. dx moves the x of its first vertex alone, and flags sets
// the polyline mark and the opposite text box mark, so two loops with different flags differ in
// both.
CJxBoundaryData oneLoop(double dx, bool flags)
{
  CJxBoundaryData d;
  d.m_vertices.push_back(OdArray<OdGePoint2d>{{0 + dx, 0}, {1, 0}, {1, 1}});
  d.m_bulges.push_back(OdArray<double>{0, 0.5, 0});
  d.m_isPolyline.push_back(flags);
  d.m_isTextBox.push_back(!flags);
  d.m_sourceIds.emplace_back();
  d.m_curves.emplace_back();
  return d;
}
} // namespace

TEST(BoundaryData, EqualityLooksAtVerticesAndBulgesTo1e10)
{
  struct Case {
    double dx;
    bool otherFlags;
    bool equal;
  } const cases[] = {{0, false, true}, {2e-10, false, false}, {5e-11, false, true}, {0, true, true}};
  for (const Case& c : cases)
    EXPECT_EQ(oneLoop(0, false) == oneLoop(c.dx, c.otherFlags), c.equal) << c.dx << " " << c.otherFlags;
  CJxBoundaryData bulge = oneLoop(0, false);
  bulge.m_bulges[0][1] += 2e-10;
  EXPECT_FALSE(oneLoop(0, false) == bulge);
  // Only the vertex list grows while the other lists still hold one entry, so the number of vertex
  // loops has to be compared.
  CJxBoundaryData more = oneLoop(0, false);
  more.m_vertices.push_back(more.m_vertices[0]);
  EXPECT_FALSE(oneLoop(0, false) == more) << "another loop";
}

TEST(HatchExtents, ALineFromRightToLeftStillWidensTheBox)
{
  // The segment alone sets x, from -3 to 5, and the top at 2; the half circle above the axis
  // brings the bottom down from 1 to 0. Taking the start point as the minimum would give 5 for the
  // left side.
  OdGeLineSeg2d back(OdGePoint2d(5, 1), OdGePoint2d(-3, 2));
  OdGeCircArc2d arc(OdGePoint2d(0, 0), 1, 0, M_PI);
  // The curves are local objects, so the function must leave them to the caller.
  const OdGeExtents2d box = CJxVQAPIHelperImpl::calculateExtents(OdArray<OdGeCurve2d*>{&back, &arc});
  EXPECT_DOUBLE_EQ(box.minPoint().x, -3);
  EXPECT_DOUBLE_EQ(box.maxPoint().x, 5);
  EXPECT_DOUBLE_EQ(box.minPoint().y, 0);
  EXPECT_DOUBLE_EQ(box.maxPoint().y, 2);
}

TEST_F(HatchHelper, NestedSquaresInAnyOrderAreExternalDefaultAndOutermost)
{
  const OdDbObjectId a = square(0, 0, 100, 100), b = square(10, 10, 90, 90), c = square(20, 20, 80, 80);
  const OdArray<OdDbObjectId> orders[] = {{a, c, b}, {c, b, a}, {b, a, c}};
  // The loops come out as a, c, b for every input order: a has nothing around it and is external,
  // b lies one deep and is outermost, c lies two deep and is default.
  for (const auto& order : orders) {
    bool ok = false;
    // The temporary mode adds nothing to the drawing, so the three rounds start alike. The angle
    // of -pi/2 has to come back as 3*pi/2, both in the hatch and in HPANG.
    OdDbHatchPtr h = byEntities(order, "ANSI31", ok, true, -M_PI / 2);
    ASSERT_TRUE(ok);
    ASSERT_EQ(h->numLoops(), 3);
    const OdDbObjectId expected[] = {a, c, b};
    const OdInt32 types[] = {OdDbHatch::kExternal, OdDbHatch::kDefault, OdDbHatch::kOutermost};
    for (int i = 0; i < 3; ++i) {
      OdDbObjectIdArray ids;
      h->getAssocObjIdsAt(i, ids);
      ASSERT_EQ(ids.size(), 1u);
      EXPECT_EQ(ids[0], expected[i]) << i;
      EXPECT_EQ(h->loopTypeAt(i) & ~OdDbHatch::kPolyline, types[i]) << i;
    }
    EXPECT_NEAR(h->patternAngle(), 3 * M_PI / 2, 1e-12);
    EXPECT_NEAR(db->getSysVar(L"HPANG")->getDouble(), 3 * M_PI / 2, 1e-12);
  }
}

// An angle of more than a turn hatches at that angle, and HPANG, which
// holds one turn at most, takes the same direction within the turn.
TEST_F(HatchHelper, AnAngleOfMoreThanATurnSetsHpangWithinTheTurn)
{
  bool ok = false;
  OdDbHatchPtr h = byEntities({square(0, 0, 10, 10)}, "ANSI31", ok, true, 7.0);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(h->patternAngle(), 7.0, 1e-12);
  EXPECT_NEAR(db->getSysVar(L"HPANG")->getDouble(), 7.0 - 2 * M_PI, 1e-12);
}

// Neither box is larger, so the place in the list decides: the first becomes the inner, outermost
// loop at index 1, the second the external one at index 0.
TEST_F(HatchHelper, OfTwoEqualBoxesTheFirstTakenIsInner)
{
  const OdDbObjectId first = square(0, 0, 10, 10), second = square(0, 0, 10, 10);
  bool ok = false;
  OdDbHatchPtr h = byEntities({first, second}, "ANSI31", ok, true);
  ASSERT_TRUE(ok);
  ASSERT_EQ(h->numLoops(), 2);
  OdDbObjectIdArray ids;
  h->getAssocObjIdsAt(0, ids);
  EXPECT_EQ(ids[0], second);
  EXPECT_EQ(h->loopTypeAt(0) & OdDbHatch::kExternal, OdDbHatch::kExternal);
  h->getAssocObjIdsAt(1, ids);
  EXPECT_EQ(ids[0], first);
  EXPECT_EQ(h->loopTypeAt(1) & OdDbHatch::kOutermost, OdDbHatch::kOutermost);
}

TEST_F(HatchHelper, OpenCurvesAloneMakeALoopOnlyAsTheRulesSay)
{
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setRadius(5);
  arc->setStartAngle(0);
  arc->setEndAngle(M_PI);
  const OdDbObjectId arcId = add(arc);
  const OdDbObjectId flat = line(0, 20, 10, 20);
  const OdDbObjectId l1 = line(0, 40, 10, 40), l2 = line(10, 40, 10, 50);
  struct Case {
    OdArray<OdDbObjectId> ids;
    const char* pattern;
    bool ok;
    int loops;
  } const cases[] = {
    {{arcId}, "ANSI31", true, 1},      // an open arc with an area
    {{flat}, "ANSI31", false, 0},      // a line has none
    {{l1, l2}, "ANSI31", true, 1},     // two lines meeting at an end: one loop of both
    {{l1, l2}, "SOLID", false, 0},     // a solid fill needs the chain closed
  };
  for (const Case& c : cases) {
    // Starts as the opposite of what is expected, so a call that leaves it unset is noticed.
    bool ok = !c.ok;
    OdDbHatchPtr h = byEntities(c.ids, c.pattern, ok, true);
    EXPECT_EQ(ok, c.ok) << c.pattern << " " << c.ids.size();
    if (c.ok) {
      ASSERT_EQ(h->numLoops(), c.loops);
      OdDbObjectIdArray ids;
      h->getAssocObjIdsAt(0, ids);
      // Every curve of the chain is a source of the loop: two lines give one loop with two ids.
      EXPECT_EQ(ids.size(), c.ids.size());
    }
  }
  EXPECT_EQ(hatches(), 0);
}

TEST_F(HatchHelper, ABlockReferenceOfThreeSquaresGivesThreeLoopsOfTheReference)
{
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"THREE");
  const OdDbObjectId blockId = blocks->add(block);
  // Squares of single lines at x 0, 20 and 40, each 10 wide. Within a square each line starts
  // where the one before ends, so chaining can close it.
  for (int i = 0; i < 3; ++i) {
    const double x = i * 20;
    line(x, 0, x + 10, 0, block);
    line(x + 10, 0, x + 10, 10, block);
    line(x + 10, 10, x, 10, block);
    line(x, 10, x, 0, block);
  }
  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  ref->setBlockTableRecord(blockId);
  ref->setPosition(OdGePoint3d(100, 0, 0));
  const OdDbObjectId refId = add(ref);
  bool ok = false;
  OdDbHatchPtr h = byEntities({refId}, "ANSI31", ok, true);
  ASSERT_TRUE(ok);
  ASSERT_EQ(h->numLoops(), 3);
  for (int i = 0; i < 3; ++i) {
    OdDbObjectIdArray ids;
    h->getAssocObjIdsAt(i, ids);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], refId);
    EXPECT_EQ(h->loopTypeAt(i) & OdDbHatch::kExternal, OdDbHatch::kExternal) << "three squares side by side";
  }
  const OdGeExtents2d box = h->loopsExtents();
  // The reference moves the block by 100, so the squares reach from 0 + 100 to 40 + 10 + 100 =
  // 150.
  EXPECT_NEAR(box.minPoint().x, 100, 1e-9);
  EXPECT_NEAR(box.maxPoint().x, 150, 1e-9);
}

TEST_F(HatchHelper, ABoundaryIsErasedOnceUsedAndTheHatchIsNotAssociative)
{
  const OdDbObjectId boundary = square(0, 0, 10, 10);
  bool ok = false;
  const bool temporary = false;
  // Unlike the call by entities, which leaves its entities in place, this one uses up the
  // boundary, so the hatch has no source left to follow.
  OdDbHatchPtr h = helper.CreateHatchByBoundary(doc, space, {boundary}, temporary, QStringLiteral("ANSI31"), 0, 1, &ok);
  ASSERT_TRUE(ok);
  EXPECT_TRUE(erased(boundary));
  EXPECT_FALSE(h->associative());
  EXPECT_EQ(h->numLoops(), 1);
  EXPECT_TRUE(helper.BoundaryList().empty());
  EXPECT_EQ(hatches(), 1);
}

TEST_F(HatchHelper, AFailedBoundaryCallLeavesNothingThatALaterCallErases)
{
  const OdDbObjectId kept = square(0, 0, 10, 10);
  bool ok = true;
  const bool temporary = false;
  helper.CreateHatchByBoundary(doc, space, {kept}, temporary, QStringLiteral("NOSUCH"), 0, 1, &ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(helper.BoundaryList().empty());
  EXPECT_FALSE(erased(kept)) << "the pattern failed before any loop went in";
  // Hatching the same square again would erase it if its id had stayed in the boundary list of the
  // failed call.
  byEntities({kept}, "ANSI31", ok);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(erased(kept)) << "the user's entity stays";
  EXPECT_EQ(hatches(), 1);
}

TEST_F(HatchHelper, TooManyHatchLinesTakeTheCallsHatchesBack)
{
  // Metric ANSI31: lines 3.175 apart at 45 degrees; about 45 across the
  // square, 14 across each circle.
  setVar(L"MEASUREMENT", 1);
  const OdDbObjectId a = square(0, 0, 100, 100), b = circle(300, 0, 15), c = circle(500, 0, 15);
  struct Case {
    OdArray<OdDbObjectId> ids;
    int separate;
    bool ok;
  } const cases[] = {
    {{a}, 0, false},
    {{b, c}, 1, false},     // each circle alone fits, both together do not
    {{b}, 0, true},
  };
  // With a limit of 20 the square fails at 45 lines, one circle passes at 14, and two circles fail
  // at 28, although each would be a hatch of its own.
  setVar(L"MAXHATCHDENSITY", 20);
  for (const Case& k : cases) {
    setVar(L"HPSEPARATE", k.separate);
    bool ok = !k.ok;
    // Counted as a difference, because hatches that succeed stay in the drawing. When the second
    // circle goes over the limit, the hatch of the first has to go too.
    const int before = hatches();
    byEntities(k.ids, "ANSI31", ok);
    EXPECT_EQ(ok, k.ok) << k.ids.size();
    EXPECT_EQ(hatches() - before, k.ok ? 1 : 0);
  }
  setVar(L"HPSEPARATE", 0);
  setVar(L"MAXHATCHDENSITY", 10000000);
}

TEST_F(HatchHelper, TemporaryModeAddsNothingAndTheHatchHoldsEveryLoop)
{
  const OdDbObjectId a = circle(0, 0, 5), b = circle(100, 0, 5);
  for (int separate : {0, 1}) {
    setVar(L"HPSEPARATE", separate);
    bool ok = false;
    OdDbHatchPtr h = byEntities({a, b}, "ANSI31", ok, true);
    EXPECT_TRUE(ok);
    EXPECT_EQ(hatches(), 0);
    EXPECT_FALSE(h->isDBRO());
    EXPECT_EQ(h->numLoops(), separate ? 0 : 2) << "separate hatches go to the owner, not to the hatch returned";
  }
  // Outside the temporary mode the separate hatches do arrive in the model space, one for each
  // circle, while the hatch returned stays empty.
  setVar(L"HPSEPARATE", 1);
  bool ok = false;
  OdDbHatchPtr h = byEntities({a, b}, "ANSI31", ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(hatches(), 2);
  EXPECT_EQ(h->numLoops(), 0);
  setVar(L"HPSEPARATE", 0);
}

TEST_F(HatchHelper, PatternNamesResolveAsTheManagerListsThem)
{
  const OdDbObjectId a = square(0, 0, 10, 10);
  struct Case {
    const char* given;
    const wchar_t* stored;
    int type;
  } const cases[] = {
    {"ansi31", L"ANSI31", OdDbHatch::kPreDefined},
    {"iso02w100", L"ACAD_ISO02W100", OdDbHatch::kPreDefined},
    {"solid", L"SOLID", OdDbHatch::kPreDefined},
  };
  // The solid case has to stay last, since the failed name after the loop is expected to leave
  // HPNAME at SOLID.
  for (const Case& c : cases) {
    bool ok = false;
    OdDbHatchPtr h = byEntities({a}, c.given, ok, true);
    ASSERT_TRUE(ok) << c.given;
    EXPECT_EQ(h->patternName(), OdString(c.stored));
    EXPECT_EQ(int(h->patternType()), c.type);
    EXPECT_EQ(db->getSysVar(L"HPNAME")->getString(), OdString(c.stored));
  }
  bool ok = true;
  byEntities({a}, "NOSUCH", ok, true);
  EXPECT_FALSE(ok);
  EXPECT_EQ(db->getSysVar(L"HPNAME")->getString(), OdString(L"SOLID")) << "a failed name changes nothing";
}

TEST_F(HatchHelper, PointsFindTheirAreaWithItsIslandOnceEach)
{
  // Both points lie between the square and the circle, thus in one area. It is taken once, with
  // two loops and not four.
  const OdDbObjectId outer = square(0, 0, 100, 100), hole = circle(50, 50, 10);
  bool ok = false;
  const bool temporary = true;
  OdDbHatchPtr h = helper.CreateHatchByInternalPoints(doc, space, {OdGePoint3d(5, 5, 0), OdGePoint3d(95, 95, 0)},
                                                      temporary, QStringLiteral("SOLID"), 0, 1, &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(h->numLoops(), 2) << "the second point lies in the area found";
  EXPECT_EQ(h->loopTypeAt(0), OdDbHatch::kExternal | OdDbHatch::kPolyline | OdDbHatch::kDerived);
  EXPECT_EQ(h->loopTypeAt(1), OdDbHatch::kOutermost | OdDbHatch::kPolyline | OdDbHatch::kDerived);
  OdDbObjectIdArray ids;
  h->getAssocObjIdsAt(0, ids);
  EXPECT_EQ(ids, OdDbObjectIdArray{outer});
  h->getAssocObjIdsAt(1, ids);
  EXPECT_EQ(ids, OdDbObjectIdArray{hole});
  OdInt32 type;
  OdGePoint2dArray v;
  OdGeDoubleArray bulges;
  ASSERT_EQ(h->getLoopAt(1, type, v, bulges), eOk);
  ASSERT_EQ(v.size(), 2u) << "a whole circle takes two bulges";
  // The bulge is the tangent of a quarter of the arc's angle, so a half circle gives tan(45
  // degrees) = 1. Its sign depends on the direction of travel.
  EXPECT_NEAR(std::fabs(bulges[0]), 1, 1e-12);
  EXPECT_EQ(helper.BoundaryMap().size(), 2u);

  // Outside every area, and inside the island.
  h = helper.CreateHatchByInternalPoints(doc, space, {OdGePoint3d(-5, -5, 0)}, temporary, QStringLiteral("SOLID"), 0, 1,
                                         &ok);
  EXPECT_FALSE(ok);
  h = helper.CreateHatchByInternalPoints(doc, space, {OdGePoint3d(50, 50, 0)}, temporary, QStringLiteral("SOLID"), 0, 1,
                                         &ok);
  EXPECT_TRUE(ok);
  // From the centre of the circle the area found is the circle itself, so the square around it
  // gives no loop.
  EXPECT_EQ(h->numLoops(), 1);
}

TEST_F(HatchHelper, TheEngineClosesGapsWithinTheTolerance)
{
  line(0, 0, 10, 0);
  line(10, 0, 10, 10);
  line(10, 10, 0, 10);
  line(0, 10, 0, 0.5);  // a gap of 0.5
  CJxBoundaryData data;
  const OdGeMatrix3d world;
  // The last number is the tolerance: 0 leaves the gap open and nothing is found, 1 bridges the
  // 0.5. The failed call must leave no loop in data, as the second call fills the same object and
  // one loop is expected.
  EXPECT_FALSE(CJxHatchEngine::CalculateBoundaryData(doc, OdGePoint3d(5, 5, 0), {}, world, true, 0, data));
  EXPECT_TRUE(CJxHatchEngine::CalculateBoundaryData(doc, OdGePoint3d(5, 5, 0), {}, world, true, 1, data));
  ASSERT_EQ(data.m_vertices.size(), 1u);
  EXPECT_EQ(data.m_sourceIds[0].size(), 4u);
  // The curves in the result belong to the caller.
  for (auto& curves : data.m_curves)
    for (OdGeCurve2d* c : curves)
      delete c;
}

TEST_F(HatchHelper, PatternsComeFromTheMeasurementsFileOrACustomFileOnTheSupportPath)
{
  const OdDbObjectId a = square(0, 0, 10, 10);
  // The spacing of ANSI31's lines: an eighth of an inch, or 3.175 mm.
  struct Case {
    int measurement;
    double spacing;
  } const cases[] = {{0, 0.125}, {1, 3.175}};
  for (const Case& c : cases) {
    setVar(L"MEASUREMENT", c.measurement);
    bool ok = false;
    OdDbHatchPtr h = byEntities({a}, "ANSI31", ok, true);
    ASSERT_TRUE(ok);
    double angle, bx, by, ox, oy;
    OdGeDoubleArray dashes;
    ASSERT_EQ(h->getPatternDefinitionAt(0, angle, bx, by, ox, oy, dashes), eOk);
    // The offset vector leads from one line to the next and stands at right angles to them here,
    // so its length is the spacing.
    EXPECT_NEAR(std::hypot(ox, oy), c.spacing, 1e-9) << c.measurement;
    EXPECT_NEAR(angle, M_PI / 4, 1e-12);
  }
  // A pattern of our own in the first support folder.
  CJxProfile* profile = GetJxSystemServices()->GetJxProfileManager()->ProfileGetCurrent();
  ASSERT_NE(profile, nullptr);
  const std::vector<CJxString> support = profile->GetSystemFiles()->GetSupportPath();
  ASSERT_FALSE(support.empty());
  QFile file(QDir(support.front().toQString()).filePath(QStringLiteral("TSTRIPES.pat")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("; two families of stripes\n*TSTRIPES, Stripes\n0, 0,0, 0,2, 1,-1\n90, 0,0, 0,4\n");
  file.close();
  bool ok = false;
  // The name is given in lower case while the file is TSTRIPES.pat, so the search must not depend
  // on case.
  OdDbHatchPtr h = byEntities({a}, "tstripes", ok, true);
  // Removed before the result is checked, so that a failure there leaves no file in the support
  // folder.
  file.remove();
  ASSERT_TRUE(ok);
  EXPECT_EQ(h->patternType(), OdDbHatch::kCustomDefined);
  EXPECT_EQ(h->numPatternDefinitions(), 2);
  EXPECT_EQ(db->getSysVar(L"HPNAME")->getString(), OdString(L"tstripes")) << "a custom name stays as given";
}
