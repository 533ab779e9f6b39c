// A hatch's loop and pattern objects over a temporary kit hatch (no
// drawing, no parent): the cache of loop objects by index, the loops'
// data in both forms and their refusals, the normal, and the gradient's
// names, colours and shifts.
#include "VqMathStubs.h"
#include "vqColor_o.h"
#include "vqHatchBoundaryLoop_o.h"
#include "vqHatchPattern_o.h"
#include "vqHatch_o.h"
#include <OdDbHatch.h>
#include <OdGeEllipArc3d.h>
#include <OdKit.h>
#include <vqObjectPtrArray.h>
#include <gtest/gtest.h>

namespace {

class HatchObjects : public ::testing::Test
{
protected:
  // The kit has to be initialised before the first hatch is created; it is done once for the suite
  // and undone after its last test.
  static void SetUpTestSuite()
  {
    OdRxSystemServicesPtr services(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach);
    odInitialize(services.get());
  }
  static void TearDownTestSuite() { odUninitialize(); }

  // Three loops: a polyline with one bulge, a polyline without, and edges
  // (a line, a clockwise arc, an elliptical arc of radii 4 and 1).
  void SetUp() override
  {
    kit = OdDbHatch::createObject();
    OdGePoint2dArray v{OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 5)};
    // Bulges run parallel to the vertices: 0.5 belongs to the second one, for the stretch from
    // (10, 0) to (10, 5).
    kit->appendLoop(OdDbHatch::kExternal, v, OdGeDoubleArray{0, 0.5, 0});
    // The same vertices with the not-closed flag and bulges that are all 0, so this loop has to
    // report false for both.
    kit->appendLoop(OdDbHatch::kDefault | OdDbHatch::kNotClosed, v, OdGeDoubleArray{0, 0, 0});
    EdgeArray edges;
    edges.append(new OdGeLineSeg2d(OdGePoint2d(20, 0), OdGePoint2d(30, 0)));
    // Centre 25 and radius 5 put the ends of this half circle at x = 20 and x = 30, the ends of
    // the line above. The last argument makes it clockwise.
    edges.append(new OdGeCircArc2d(OdGePoint2d(25, 0), 5, 0, 3.14159265358979323846, OdGeVector2d(1, 0), true));
    edges.append(new OdGeEllipArc2d(OdGePoint2d(40, 0), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 4, 1, 0, 1));
    // The curves made with new are handed over with the loop and are not deleted here.
    kit->appendLoop(OdDbHatch::kDefault, edges);
    // The wrapper works on the same kit hatch, so a test can change or inspect kit directly and
    // see the effect through either.
    hatch.reset(new vqHatch_o(nullptr, kit));
  }

  vqHatchBoundaryLoop* loop(long index)
  {
    vqHatchBoundaryLoop* l = nullptr;
    // Not a fatal check, since the function returns a value: a refused index is reported and the
    // caller gets null.
    EXPECT_TRUE(hatch->GetHatchBoundaryLoop(index, &l));
    return l;
  }

  // Declared before the wrapper, so the wrapper is destroyed first.
  OdDbHatchPtr kit;
  std::unique_ptr<vqHatch_o> hatch;
};

// Index 2 first makes one object for it alone; 0 then makes another; 2
// again is the first; indices outside the loops make nothing.
TEST_F(HatchObjects, LoopObjectsAreKeptByIndex)
{
  // Starting with the last index shows that the cache does not depend on loops being asked for in
  // order.
  vqHatchBoundaryLoop* two = loop(2);
  ASSERT_TRUE(two);
  EXPECT_EQ(static_cast<vqHatchBoundaryLoop_o*>(two)->index(), 2);
  EXPECT_EQ(hatch->getVqChildren()->getSize(), 1u) << "entries 0 and 1 stay empty";
  vqHatchBoundaryLoop* zero = loop(0);
  EXPECT_NE(zero, two);
  EXPECT_EQ(loop(2), two);
  EXPECT_TRUE(two->IsSame(two));
  EXPECT_FALSE(two->IsSame(zero));
  // With three loops, 3 is the first index past the end.
  const long refused[] = {-1, 3, 100};
  for (long index : refused) {
    // Starts as a pointer that is not null, so finding null afterwards proves that the refused
    // call wrote it.
    vqHatchBoundaryLoop* l = reinterpret_cast<vqHatchBoundaryLoop*>(this);
    EXPECT_FALSE(hatch->GetHatchBoundaryLoop(index, &l)) << index;
    EXPECT_EQ(l, nullptr) << index;
  }
  EXPECT_FALSE(hatch->GetHatchBoundaryLoop(0, nullptr));
  vqHatchPattern* p1 = nullptr;
  vqHatchPattern* p2 = nullptr;
  ASSERT_TRUE(hatch->GetHatchPattern(&p1));
  ASSERT_TRUE(hatch->GetHatchPattern(&p2));
  EXPECT_EQ(p1, p2);
  // The loop object reads the hatch as it is now: a loop gone is refused.
  kit->removeLoopAt(2);
  // The object still stands for index 2, but only loops 0 and 1 are left.
  long type = 0;
  EXPECT_FALSE(two->get_Type(&type));
  // Starts at -1 so that the 0 below can only come from the call, which clears the count even as
  // it refuses.
  long count = -1;
  EXPECT_FALSE(two->GetEdgesCount(&count));
  EXPECT_EQ(count, 0);
}

// A polyline loop hands out its bulges that are not 0, in vertex order.
TEST_F(HatchObjects, PolylineLoopsGiveTheirBulgesThatAreNotZero)
{
  struct Case {
    long index;
    bool hasBulge, closed;
    QList<double> bulges;
  } const cases[] = {{0, true, true, {0.5}}, {1, false, false, {}}};
  for (Case const& c : cases) {
    vqHatchBoundaryLoop* l = loop(c.index);
    // Both flags start as the opposite of what is expected, so a call that left them alone would
    // fail.
    bool hasBulge = !c.hasBulge, closed = !c.closed;
    QList<double> coordinates, bulges;
    ASSERT_TRUE(l->GetPolyLineBoundaryLoopData(&hasBulge, &closed, &coordinates, &bulges)) << c.index;
    EXPECT_EQ(coordinates, (QList<double>{0, 0, 10, 0, 10, 5})) << c.index;
    // Stored as 0, 0.5, 0, the bulges come back as 0.5 alone: the list does not say which vertex
    // it belongs to.
    EXPECT_EQ(bulges, c.bulges) << c.index;
    EXPECT_EQ(hasBulge, c.hasBulge) << c.index;
    EXPECT_EQ(closed, c.closed) << c.index;
    // Asking a polyline loop for its edges succeeds with 0, unlike asking a loop that has been
    // removed, which is refused.
    long count = -1;
    EXPECT_TRUE(l->GetEdgesCount(&count));
    EXPECT_EQ(count, 0);
    vqHatchEdgeType_e type;
    EXPECT_FALSE(l->GetEdgeType(0, &type)) << "a polyline loop has no edges";
  }
}

TEST_F(HatchObjects, EdgesByTypeAndIndex)
{
  vqHatchBoundaryLoop* l = loop(2);
  bool hasBulge, closed;
  QList<double> coordinates, bulges;
  // The two forms exclude each other: a loop made of edges gives no polyline data.
  EXPECT_FALSE(l->GetPolyLineBoundaryLoopData(&hasBulge, &closed, &coordinates, &bulges));
  EXPECT_TRUE(coordinates.isEmpty());
  long count = 0;
  ASSERT_TRUE(l->GetEdgesCount(&count));
  EXPECT_EQ(count, 3);
  struct Case {
    long index;
    int type;   // 0: refused
  } const types[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {-1, 0}};
  // The three edges answer 1 for the line, 2 for the arc and 3 for the ellipse; 3 and -1 lie
  // outside them.
  for (Case const& c : types) {
    vqHatchEdgeType_e type = vqHatchEdgeType_e(0);
    EXPECT_EQ(l->GetEdgeType(c.index, &type), c.type ? 1 : 0) << c.index;
    if (c.type)
      EXPECT_EQ(int(type), c.type) << c.index;
  }
  double cx, cy, r, s, e, mx, my, ratio;
  bool flag = false;
  EXPECT_FALSE(l->GetArcEdgeData(0, &cx, &cy, &r, &s, &e, &flag)) << "edge 0 is a line";
  ASSERT_TRUE(l->GetArcEdgeData(1, &cx, &cy, &r, &s, &e, &flag));
  EXPECT_EQ(cx, 25);
  EXPECT_EQ(r, 5);
  EXPECT_TRUE(flag) << "the flag is the clockwise test; this arc runs clockwise";
  ASSERT_TRUE(l->GetEllipseEdgeData(2, &cx, &cy, &mx, &my, &ratio, &s, &e, &flag));
  // Minor radius over major radius: 1 / 4 = 0.25.
  EXPECT_EQ(ratio, 0.25);
  // The major axis comes back as a direction of length 1, not scaled by its radius of 4.
  EXPECT_EQ(mx, 1);
  EXPECT_FALSE(flag) << "the minor axis a quarter turn counter-clockwise from the major one";
  long degree;
  bool rational, periodic;
  QList<double> knots, points;
  EXPECT_FALSE(l->GetSplineEdgeData(2, &degree, &rational, &periodic, &knots, &points));
  double x0, y0, x1, y1;
  ASSERT_TRUE(l->GetLineEdgeData(0, &x0, &y0, &x1, &y1));
  EXPECT_EQ(QList<double>({x0, y0, x1, y1}), QList<double>({20, 0, 30, 0}));
  // One null output is enough for the whole call to be refused.
  EXPECT_FALSE(l->GetLineEdgeData(0, &x0, nullptr, &x1, &y1));
}

TEST_F(HatchObjects, NormalOfNoLengthIsRefused)
{
  // The second vector has length 2, so a normal stored without being normalised would read (0, 0,
  // 2).
  HeldVector zero(0, 0, 0), up(0, 0, 2);
  EXPECT_FALSE(hatch->SetNormal(&zero));
  EXPECT_EQ(kit->normal(), OdGeVector3d(0, 0, 1));
  EXPECT_TRUE(hatch->SetNormal(&up));
  EXPECT_EQ(kit->normal(), OdGeVector3d(0, 0, 1)) << "the vector's direction";
  ASSERT_TRUE(hatch->put_Elevation(-3));
  double elevation = 0;
  ASSERT_TRUE(hatch->get_Elevation(&elevation));
  EXPECT_EQ(elevation, -3);
}

// The nine names both ways, a name outside them refused, a name in other
// letters not recognised; the shift of centred and shifted gradients; a
// pattern hatch gives no gradient data.
TEST_F(HatchObjects, GradientNamesColoursAndShifts)
{
  vqHatchPattern* pattern = nullptr;
  ASSERT_TRUE(hatch->GetHatchPattern(&pattern));
  vqColor** none = nullptr;
  // Neither pointer starts null, so the checks after the refused call show that it cleared both.
  vqColor* c1 = reinterpret_cast<vqColor*>(this);
  vqColor* c2 = c1;
  bool centered = false;
  double angle = 0;
  EXPECT_FALSE(pattern->GetGradientData(&c1, &c2, &centered, &angle));
  EXPECT_EQ(c1, nullptr);
  EXPECT_EQ(c2, nullptr);
  (void)none;

  vqColor_o red(nullptr), blue(nullptr);
  // One colour by its components and one by index, so both kinds have to survive the way there and
  // back.
  red.SetOdColor(OdCmColor::fromRGB(255, 0, 0));
  blue.SetOdColor(OdCmColor::fromIndex(5));
  struct Shift {
    bool centered;
    double shift;
  } const shifts[] = {{true, 0.0}, {false, 1.0}};
  for (Shift const& s : shifts) {
    ASSERT_TRUE(pattern->SetGradientData(&red, &blue, s.centered, 0.5));
    EXPECT_EQ(kit->gradientShift(), s.shift);
    ASSERT_TRUE(pattern->GetGradientData(&c1, &c2, &centered, &angle));
    // The getter makes new colour objects that the caller must delete, so each pass takes
    // ownership of its pair.
    std::unique_ptr<vqColor> own1(c1), own2(c2);
    EXPECT_EQ(centered, s.centered);
    EXPECT_EQ(angle, 0.5);
    EXPECT_TRUE(static_cast<vqColor_o*>(c1)->GetOdColor() == red.GetOdColor());
    EXPECT_TRUE(static_cast<vqColor_o*>(c2)->GetOdColor() == blue.GetOdColor());
  }
  vqHatchFillType_e fill;
  ASSERT_TRUE(pattern->GetFillType(&fill));
  EXPECT_EQ(fill, vqHatchFillType_Gradient);
  QString name;
  double scale, spacing;
  vqHatchPatternType_e kind;
  // Once the hatch is a gradient, the pattern form of the data is refused, the reverse of the
  // check at the start.
  EXPECT_FALSE(pattern->GetHatchOrSolidData(&name, &angle, &scale, &kind, &spacing));

  // The order matters: a name's place in this list is the number of its style.
  const char* const names[] = {"LINEAR",        "CYLINDER",         "INVCYLINDER", "SPHERICAL", "INVSPHERICAL",
                               "HEMISPHERICAL", "INVHEMISPHERICAL", "CURVED",      "INVCURVED"};
  for (int i = 0; i < 9; ++i) {
    ASSERT_TRUE(pattern->SetGradientStyle(vqHatchGradientStyle_e(i))) << i;
    EXPECT_EQ(kit->gradientName(), OdString(QString::fromLatin1(names[i]).toStdWString().c_str())) << i;
    vqHatchGradientStyle_e style = vqHatchGradientStyle_e(-1);
    ASSERT_TRUE(pattern->GetGradientStyle(&style));
    EXPECT_EQ(int(style), i);
  }
  EXPECT_FALSE(pattern->SetGradientStyle(vqHatchGradientStyle_e(9))) << "no tenth name";
  // A refused style changes nothing, so the last name set in the loop is still there.
  EXPECT_EQ(kit->gradientName(), OdString(L"INVCURVED"));
  // Set on the kit itself, as the wrapper's setter takes only style numbers and cannot produce
  // this spelling.
  kit->setGradient(OdDbHatch::kPreDefinedGradient, OdString(L"linear"));
  // Starts at 4 because a match with LINEAR would give 0. The call succeeds but leaves the value
  // as it was.
  vqHatchGradientStyle_e style = vqHatchGradientStyle_e(4);
  ASSERT_TRUE(pattern->GetGradientStyle(&style));
  EXPECT_EQ(int(style), 4) << "a name in small letters is none of the nine";
}

// The kit's prefix and the imperial ISO ending go; a name of the drawing's
// own that holds them elsewhere comes back as stored.
TEST_F(HatchObjects, PatternNamesLoseOnlyTheKitsPrefixAndEnding)
{
  vqHatchPattern* pattern = nullptr;
  ASSERT_TRUE(hatch->GetHatchPattern(&pattern));
  // "ACAD_ISO02W100_eng" loses both ends, while "MY_ACAD_X_eng2" keeps everything, as it neither
  // starts with the one nor ends with the other. A name that is only the prefix comes back empty,
  // and the call still succeeds.
  const struct
  {
    const char* stored;
    const char* shown;
  } cases[] = {
      {"ACAD_ANSI31", "ANSI31"},         {"ACAD_ISO02W100_eng", "ISO02W100"}, {"MY_ACAD_X_eng2", "MY_ACAD_X_eng2"},
      {"MY_ACAD_X", "MY_ACAD_X"},        {"X_eng_Y", "X_eng_Y"},             {"ACAD_", ""},
  };
  for (auto const& c : cases) {
    // The stored name is set on the kit directly, and each case replaces the one before it.
    kit->setPattern(OdDbHatch::kCustomDefined, OdString(QString::fromLatin1(c.stored).toStdWString().c_str()), 0, 1,
                    OdHatchPattern());
    QString name;
    double angle = 0, scale = 0, spacing = 0;
    vqHatchPatternType_e kind = vqHatchPatternType_e(0);
    ASSERT_TRUE(pattern->GetHatchOrSolidData(&name, &angle, &scale, &kind, &spacing)) << c.stored;
    EXPECT_EQ(name, QString::fromLatin1(c.shown)) << c.stored;
  }
}

} // namespace
