// The own members of the eight dimension kinds, on dimensions ezdxf made
// (the jogged one inserted through the sketch manager): points written and
// read back unchanged in world coordinates, angles kept unreduced, the
// angular kinds' points by kind, the arc symbol, the measured axis;
// refusals on a locked layer and on an erased dimension; changes that join
// the undo step being recorded; the saved drawing as ezdxf reads it, blocks drawn again.
#include "VqApiDrawing.h"
#include <vqAlignedDimension.h>
#include <vqAngularDimension.h>
#include <vqArcLengthDimension.h>
#include <vqCircle.h>
#include <vqDiameterDimension.h>
#include <vqGeneralDimension.h>
#include <vqJoggedDimension.h>
#include <vqModel.h>
#include <vqOrdinateDimension.h>
#include <vqRadialDimension.h>
#include <vqRotatedDimension.h>
#include <vqSketchManager.h>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Checks the members of the dimension kinds inside the test process, on one drawing made by this
// script. The script saves to the path it is given and prints name:handle pairs; the fixture finds
// each dimension by its name and inserts the jogged one itself. Tables of reader and writer pairs
// let the round-trip test and the refusal test walk the same members, while the remaining tests
// look at rules of single kinds. Where the stored form matters, the drawing is saved and a Python
// snippet answers about it as text.
const char kDrawing[] = R"(import sys, ezdxf
doc = ezdxf.new('R2010', setup=True)
doc.layers.add('LOCKED').lock()
msp = doc.modelspace()
out = {}
def add(name, d):
    d.render()
    out[name] = d.dimension
add('rotated', msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0)))
add('aligned', msp.add_aligned_dim(p1=(0, 20), p2=(10, 20), distance=2))
add('angular3', msp.add_angular_dim_3p(base=(5, 45), center=(0, 40), p1=(10, 40), p2=(0, 50)))
add('angular2', msp.add_angular_dim_2l(base=(5, 65), line1=((0, 60), (10, 60)), line2=((0, 60), (0, 70))))
add('arc', msp.add_arc_dim_3p(base=(40, 6), center=(40, 0), p1=(45, 0), p2=(40, 5)))
add('diameter', msp.add_diameter_dim(center=(60, 0), radius=3, angle=45))
add('radius', msp.add_radius_dim(center=(80, 0), radius=2, angle=45))
add('ordinate', msp.add_ordinate_x_dim(feature_location=(3, 4), offset=(1, 2)))
out['aligned'].dxf.dimtype = 33
out['circle'] = msp.add_circle((100, 0), 5)
doc.saveas(sys.argv[1])
print(' '.join('%s:%s' % (k, e.dxf.handle) for k, e in out.items()))
)";

const double kPi = 3.141592653589793;

using Reader = std::function<int(double*, double*, double*)>;
using Writer = std::function<int(double, double, double)>;

// A point member of one kind: its reader and its writer.
struct PointMember
{
  const char* name;
  // Answers non-zero on success and writes the three coordinates. Both functions hold a plain
  // pointer to the dimension, so an entry is good for as long as the fixture's objects are.
  Reader get;
  Writer set;
};

// Turns a read into text such as 1:(0,40,0), the result first and then the coordinates, so that
// success and values are compared in one go. A coordinate the reader leaves alone shows as -7.
// Numbers are printed with six significant digits, so exact comparisons have to use the doubles
// themselves.
QString point(Reader const& get)
{
  double x = -7, y = -7, z = -7;
  const int ok = get(&x, &y, &z);
  return QStringLiteral("%1:(%2,%3,%4)").arg(ok).arg(x).arg(y).arg(z);
}

class DimensionKinds : public VqApiDrawing
{
protected:
  // Opens the drawing, inserts the jogged dimension on the circle and fetches the others by name.
  // When it ends without a fatal failure, the dimension pointers are set and tests may use them
  // unchecked.
  void SetUp() override
  {
    open(kDrawing);
    // A fatal assertion inside open leaves that function alone, not this one, so the failure has
    // to be asked for before document is used.
    if (HasFatalFailure())
      return;
    vqModel* model = nullptr;
    ASSERT_TRUE(document->GetModel(&model));
    vqSketchManager* sketch = nullptr;
    ASSERT_TRUE(model->GetSketchManager(&sketch));
    // The first point, (103,4), lies on the circle: 3 and 4 from the centre (100,0) give the
    // radius 5. The centre is not passed as a point; it has to come from the circle.
    ASSERT_TRUE(sketch->InsertJoggedDimensionCircle(object<vqCircle>(QStringLiteral("circle"), vqCircleType),
                                                    {103, 4, 0}, {102, 1, 0}, {101, 2, 0}, QString(), &jogged));
    ASSERT_NE(jogged, nullptr);
    rotated = object<vqRotatedDimension>(QStringLiteral("rotated"), vqRotatedDimensionType);
    // The script sets this one's dimtype to 33, which is type 1, aligned, plus flag 32.
    aligned = object<vqAlignedDimension>(QStringLiteral("aligned"), vqAlignedDimensionType);
    angular3 = object<vqAngularDimension>(QStringLiteral("angular3"), vqAngularDimensionType);
    angular2 = object<vqAngularDimension>(QStringLiteral("angular2"), vqAngularDimensionType);
    arc = object<vqArcLengthDimension>(QStringLiteral("arc"), vqArcLengthDimensionType);
    diameter = object<vqDiameterDimension>(QStringLiteral("diameter"), vqDiameterDimensionType);
    radius = object<vqRadialDimension>(QStringLiteral("radius"), vqRadialDimensionType);
    ordinate = object<vqOrdinateDimension>(QStringLiteral("ordinate"), vqOrdinateDimensionType);
    ASSERT_TRUE(rotated && aligned && angular3 && angular2 && arc && diameter && radius && ordinate);
  }
  // Binds a getter and a setter of one class to one object. T is deduced from the object and from
  // both member pointers, so mixing classes does not compile. The lambdas copy the pointers, which
  // lets the result outlive this call.
  template <class T>
  static PointMember member(const char* name, T* d, int (T::*get)(double*, double*, double*),
                            int (T::*set)(double, double, double))
  {
    return {name, [=](double* x, double* y, double* z) { return (d->*get)(x, y, z); },
            [=](double x, double y, double z) { return (d->*set)(x, y, z); }};
  }
  // Every point member the kinds have that a writer may change.
  std::vector<PointMember> points()
  {
    // The angular kinds are listed twice because their points differ. The three-point one has a
    // centre but no writable line ends, the two-line one has line ends but no centre; the refused
    // combinations are left out, since the tests using this table expect a successful read of each
    // entry, and are checked in AngularPointsByKind.
    return {
      member("rotated xline1", rotated, &vqRotatedDimension::GetExtensionLine1Point, &vqRotatedDimension::SetExtensionLine1Point),
      member("rotated xline2", rotated, &vqRotatedDimension::GetExtensionLine2Point, &vqRotatedDimension::SetExtensionLine2Point),
      member("rotated dimline", rotated, &vqRotatedDimension::GetDimensionLinePoint, &vqRotatedDimension::SetDimensionLinePoint),
      member("aligned xline1", aligned, &vqAlignedDimension::GetExtensionLine1Point, &vqAlignedDimension::SetExtensionLine1Point),
      member("aligned xline2", aligned, &vqAlignedDimension::GetExtensionLine2Point, &vqAlignedDimension::SetExtensionLine2Point),
      member("aligned dimline", aligned, &vqAlignedDimension::GetDimensionLinePoint, &vqAlignedDimension::SetDimensionLinePoint),
      member("angular3 arc", angular3, &vqAngularDimension::GetArcPoint, &vqAngularDimension::SetArcPoint),
      member("angular3 line1", angular3, &vqAngularDimension::GetLine1Point, &vqAngularDimension::SetLine1Point),
      member("angular3 line2", angular3, &vqAngularDimension::GetLine2Point, &vqAngularDimension::SetLine2Point),
      member("angular3 center", angular3, &vqAngularDimension::GetCenterPoint, &vqAngularDimension::SetCenterPoint),
      member("angular2 arc", angular2, &vqAngularDimension::GetArcPoint, &vqAngularDimension::SetArcPoint),
      member("angular2 line1", angular2, &vqAngularDimension::GetLine1Point, &vqAngularDimension::SetLine1Point),
      member("angular2 line2", angular2, &vqAngularDimension::GetLine2Point, &vqAngularDimension::SetLine2Point),
      member("angular2 line1 end", angular2, &vqAngularDimension::GetLine1EndPoint, &vqAngularDimension::SetLine1EndPoint),
      member("angular2 line2 end", angular2, &vqAngularDimension::GetLine2EndPoint, &vqAngularDimension::SetLine2EndPoint),
      member("arc arc", arc, &vqArcLengthDimension::GetArcPoint, &vqArcLengthDimension::SetArcPoint),
      member("arc xline1", arc, &vqArcLengthDimension::GetExtensionLine1Point, &vqArcLengthDimension::SetExtensionLine1Point),
      member("arc xline2", arc, &vqArcLengthDimension::GetExtensionLine2Point, &vqArcLengthDimension::SetExtensionLine2Point),
      member("arc center", arc, &vqArcLengthDimension::GetCenterPoint, &vqArcLengthDimension::SetCenterPoint),
      member("diameter defining", diameter, &vqDiameterDimension::GetDefiningPoint, &vqDiameterDimension::SetDefiningPoint),
      member("diameter far", diameter, &vqDiameterDimension::GetFarDefiningPoint, &vqDiameterDimension::SetFarDefiningPoint),
      member("radius defining", radius, &vqRadialDimension::GetDefiningPoint, &vqRadialDimension::SetDefiningPoint),
      member("radius center", radius, &vqRadialDimension::GetCenterPoint, &vqRadialDimension::SetCenterPoint),
      member("jogged chord", jogged, &vqJoggedDimension::GetChordPoint, &vqJoggedDimension::SetChordPoint),
      member("jogged center", jogged, &vqJoggedDimension::GetCenterPoint, &vqJoggedDimension::SetCenterPoint),
      member("jogged override", jogged, &vqJoggedDimension::GetOverrideCenterPoint, &vqJoggedDimension::SetOverrideCenterPoint),
      member("jogged jog", jogged, &vqJoggedDimension::GetJogPoint, &vqJoggedDimension::SetJogPoint),
      member("ordinate feature", ordinate, &vqOrdinateDimension::GetFeaturePoint, &vqOrdinateDimension::SetFeaturePoint),
      member("ordinate leader", ordinate, &vqOrdinateDimension::GetLeaderPoint, &vqOrdinateDimension::SetLeaderPoint),
      member("ordinate origin", ordinate, &vqOrdinateDimension::GetOriginPoint, &vqOrdinateDimension::SetOriginPoint),
    };
  }
  // Every writer of a value the kinds have, each with the reader that
  // shows it.
  std::vector<std::pair<const char*, std::pair<std::function<int()>, std::function<QString()>>>> values()
  {
    // Wraps a reader of a double into one that gives text such as 1:0.5. The inner lambda takes
    // its own copy of get, because the parameter is gone when the text is asked for. A value left
    // unwritten shows as -7.
    auto num = [](std::function<int(double*)> get) {
      return [get] {
        double v = -7;
        const int ok = get(&v);
        return QStringLiteral("%1:%2").arg(ok).arg(v);
      };
    };
    // In each entry the first function writes and the second reads. The writers carry fixed
    // values, some picked against the known start: the ordinate dimension is made to measure X, so
    // its writer asks for Y. The enum readers start from -1, a value none of the tested answers
    // has.
    return {
      {"rotated rotation", {[=] { return rotated->put_Rotation(1); }, num([=](double* v) { return rotated->get_Rotation(v); })}},
      {"rotated oblique", {[=] { return rotated->put_ObliquingAngle(1); }, num([=](double* v) { return rotated->get_ObliquingAngle(v); })}},
      {"aligned oblique", {[=] { return aligned->put_ObliquingAngle(1); }, num([=](double* v) { return aligned->get_ObliquingAngle(v); })}},
      {"diameter leader", {[=] { return diameter->put_LeaderLength(4); }, num([=](double* v) { return diameter->get_LeaderLength(v); })}},
      {"radius leader", {[=] { return radius->put_LeaderLength(4); }, num([=](double* v) { return radius->get_LeaderLength(v); })}},
      {"jogged angle", {[=] { return jogged->put_JogAngle(1); }, num([=](double* v) { return jogged->get_JogAngle(v); })}},
      {"arc leader", {[=] { return arc->put_HasLeader(true); }, [=] { bool b = false; return QStringLiteral("%1:%2").arg(arc->get_HasLeader(&b)).arg(b); }}},
      {"arc partial", {[=] { return arc->put_IsPartial(true); }, [=] { bool b = false; return QStringLiteral("%1:%2").arg(arc->get_IsPartial(&b)).arg(b); }}},
      {"arc symbol", {[=] { return arc->put_ArcSymbolType(vqArcSymbolType_AboveDimensionText); },
                      [=] { vqArcSymbolType_e t = vqArcSymbolType_e(-1); return QStringLiteral("%1:%2").arg(arc->get_ArcSymbolType(&t)).arg(int(t)); }}},
      {"ordinate measure", {[=] { return ordinate->put_Measure(vqOrdinateDimensionMeasure_UseYAxis); },
                            [=] { vqOrdinateDimensionMeasure_e m = vqOrdinateDimensionMeasure_e(-1); return QStringLiteral("%1:%2").arg(ordinate->get_Measure(&m)).arg(int(m)); }}},
    };
  }
  // Every dimension of the fixture, as its general view.
  std::vector<vqGeneralDimension*> all()
  {
    std::vector<vqGeneralDimension*> views;
    auto add = [&](auto* d) {
      vqGeneralDimension* g = nullptr;
      // A non-fatal check, because the fatal kind returns without a value and cannot be used in a
      // function that yields one.
      EXPECT_TRUE(d->GetGeneralDimension(&g));
      views.push_back(g);
    };
    // A dimension kind added to the fixture has to be added here too, or the refusal test would
    // not erase or lock it.
    add(rotated), add(aligned), add(angular3), add(angular2), add(arc), add(diameter), add(radius), add(jogged), add(ordinate);
    return views;
  }

  // Null until SetUp fills them.
  vqRotatedDimension* rotated = nullptr;
  vqAlignedDimension* aligned = nullptr;
  // Two objects of one API class over different kinds of angular dimension; what they accept
  // differs.
  vqAngularDimension *angular3 = nullptr, *angular2 = nullptr;
  vqArcLengthDimension* arc = nullptr;
  vqDiameterDimension* diameter = nullptr;
  vqRadialDimension* radius = nullptr;
  vqJoggedDimension* jogged = nullptr;
  vqOrdinateDimension* ordinate = nullptr;
};

// Each point goes to the kit and comes back as it was given, z included;
// a null out-pointer is refused and writes none of the others.
TEST_F(DimensionKinds, PointsComeBackAsWritten)
{
  // Several entries belong to the same dimension, so the moves add up over the loop. Each entry
  // therefore starts from the point it reads at that moment, not from the script's figures.
  for (const PointMember& m : points()) {
    SCOPED_TRACE(m.name);
    const QString before = point(m.get);
    ASSERT_TRUE(before.startsWith(QLatin1String("1:"))) << qPrintable(before);
    // A point near the one it replaces keeps the dimension measurable.
    double x = 0, y = 0, z = 0;
    // Read again as doubles, since the text form above is rounded.
    ASSERT_TRUE(m.get(&x, &y, &z));
    // The three changes differ from each other, so swapped coordinates would show, and z leaves
    // the plane the drawing lies in. The checks below are exact, without a tolerance.
    EXPECT_TRUE(m.set(x + 0.25, y - 0.5, 0.125));
    double gx = -1, gy = -1, gz = -1;
    ASSERT_TRUE(m.get(&gx, &gy, &gz));
    EXPECT_EQ(gx, x + 0.25);
    EXPECT_EQ(gy, y - 0.5);
    EXPECT_EQ(gz, 0.125);
    double keep = 42;
    // The null sits once in the middle and once in front, so a reader that stores coordinates one
    // by one before testing the next pointer would overwrite keep.
    EXPECT_FALSE(m.get(&keep, nullptr, &keep));
    EXPECT_FALSE(m.get(nullptr, &keep, &keep));
    EXPECT_EQ(keep, 42);
  }
}

// Angles are kept as given, beyond a full turn too; the rotation turns
// the measured direction.
TEST_F(DimensionKinds, AnglesAreKeptUnreduced)
{
  // The second point moves from 10 to 20 first; the measurement below depends on this and on the
  // rotation together.
  ASSERT_TRUE(rotated->SetExtensionLine2Point(20, 0, 0));
  ASSERT_TRUE(rotated->put_Rotation(0.5));
  ASSERT_TRUE(rotated->put_ObliquingAngle(7));
  ASSERT_TRUE(aligned->put_ObliquingAngle(0.5));
  ASSERT_TRUE(jogged->put_JogAngle(0.7));
  double rotation = 0, oblique = 0, alignedOblique = 0, jog = 0, measured = 0;
  ASSERT_TRUE(rotated->get_Rotation(&rotation));
  ASSERT_TRUE(rotated->get_ObliquingAngle(&oblique));
  ASSERT_TRUE(aligned->get_ObliquingAngle(&alignedOblique));
  ASSERT_TRUE(jogged->get_JogAngle(&jog));
  EXPECT_EQ(rotation, 0.5);
  EXPECT_EQ(oblique, 7.0) << "not reduced to 7 - 2 pi";
  EXPECT_EQ(alignedOblique, 0.5);
  EXPECT_EQ(jog, 0.7) << "radians, not degrees";
  vqGeneralDimension* view = nullptr;
  ASSERT_TRUE(rotated->GetGeneralDimension(&view));
  ASSERT_TRUE(view->get_Measurement(&measured));
  // The points are 20 apart along X and the measured direction is turned by 0.5, so the result is
  // 20 * cos(0.5), about 17.55. The oblique angle has no part in it.
  EXPECT_NEAR(measured, 20 * std::cos(0.5), 1e-9);
  double x = 0, y = 0, z = 0;
  ASSERT_TRUE(aligned->GetExtensionLine1Point(&x, &y, &z));
  // Leaning the extension lines leaves the points they start from where the script put them.
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(0, 20, 0));
  EXPECT_FALSE(rotated->get_Rotation(nullptr));
  EXPECT_FALSE(jogged->get_JogAngle(nullptr));
  // The file holds degrees: 0.5 * 180 / pi = 28.6479, and 7 gives 401.0705, still more than a full
  // turn after saving.
  EXPECT_EQ(savedSays(QStringLiteral("r = d.entitydb['%1']; a = d.entitydb['%2']\n"
                                     "print(tuple(r.dxf.defpoint3), round(r.dxf.angle, 4), round(r.dxf.oblique_angle, 4), "
                                     "round(a.dxf.oblique_angle, 4))")
                        .arg(handles["rotated"], handles["aligned"])),
            QStringLiteral("(20.0, 0.0, 0.0) 28.6479 401.0705 28.6479"));
}

// The two angular kinds: the type, the points by kind, the writers of a
// point the kind has not (0, nothing changed).
TEST_F(DimensionKinds, AngularPointsByKind)
{
  vqAngularDimensionType_e type = vqAngularDimensionType_e(0);
  ASSERT_TRUE(angular3->get_Type(&type));
  EXPECT_EQ(type, vqAngularDimensionType_3Point);
  ASSERT_TRUE(angular2->get_Type(&type));
  EXPECT_EQ(type, vqAngularDimensionType_2Line);
  EXPECT_FALSE(angular2->get_Type(nullptr));
  EXPECT_EQ(point([=](double* x, double* y, double* z) { return angular3->GetCenterPoint(x, y, z); }),
            QStringLiteral("1:(0,40,0)"));
  // The text would show -7 if the refused reader left the values alone; the zeros mean that it
  // clears the point before answering 0.
  EXPECT_EQ(point([=](double* x, double* y, double* z) { return angular2->GetCenterPoint(x, y, z); }),
            QStringLiteral("0:(0,0,0)"))
    << "a two-line dimension has no centre";
  const QString line1 = point([=](double* x, double* y, double* z) { return angular3->GetLine1Point(x, y, z); });
  EXPECT_EQ(line1, QStringLiteral("1:(10,40,0)"));
  // With three points there is one point on each line, so the end readers answer with it instead
  // of failing. The matching writers further down do fail, so a readable end does not mean a
  // writable one.
  EXPECT_EQ(point([=](double* x, double* y, double* z) { return angular3->GetLine1EndPoint(x, y, z); }), line1);
  EXPECT_EQ(point([=](double* x, double* y, double* z) { return angular3->GetLine2EndPoint(x, y, z); }),
            point([=](double* x, double* y, double* z) { return angular3->GetLine2Point(x, y, z); }));
  // The end of line2 as the script gave it, (0,70), not its start at (0,60).
  EXPECT_EQ(point([=](double* x, double* y, double* z) { return angular2->GetLine2EndPoint(x, y, z); }),
            QStringLiteral("1:(0,70,0)"));
  // Each kind is asked to write the points that belong to the other one.
  EXPECT_FALSE(angular3->SetLine1EndPoint(1, 2, 3));
  EXPECT_FALSE(angular3->SetLine2EndPoint(1, 2, 3));
  EXPECT_FALSE(angular2->SetCenterPoint(1, 2, 3));
  EXPECT_EQ(point([=](double* x, double* y, double* z) { return angular3->GetLine1Point(x, y, z); }), line1)
    << "nothing changed";
  // A point this kind does have is still accepted after the refusals.
  EXPECT_TRUE(angular3->SetArcPoint(6, 46, 0));
  EXPECT_EQ(point([=](double* x, double* y, double* z) { return angular3->GetArcPoint(x, y, z); }),
            QStringLiteral("1:(6,46,0)"));
}

// The arc symbol (0 to 2, kept as the dimension's own DIMARCSYM), the
// leader and the partial flag, as ezdxf reads them back.
TEST_F(DimensionKinds, ArcLengthSymbolLeaderAndPart)
{
  // Starts as true, so false below has to come from the reader.
  bool partial = true;
  ASSERT_TRUE(arc->get_IsPartial(&partial));
  EXPECT_FALSE(partial);
  vqArcSymbolType_e symbol = vqArcSymbolType_e(-1);
  ASSERT_TRUE(arc->get_ArcSymbolType(&symbol));
  EXPECT_EQ(symbol, vqArcSymbolType_None) << "the style's value (ezdxf's curved style holds 2)";
  ASSERT_TRUE(arc->put_ArcSymbolType(vqArcSymbolType_AboveDimensionText));
  // 3 is the first value past the range; the read that follows shows that the 1 written before is
  // still there.
  EXPECT_FALSE(arc->put_ArcSymbolType(vqArcSymbolType_e(3))) << "the kit refuses a place it has not";
  ASSERT_TRUE(arc->get_ArcSymbolType(&symbol));
  EXPECT_EQ(symbol, vqArcSymbolType_AboveDimensionText);
  ASSERT_TRUE(arc->put_HasLeader(true));
  bool leader = false;
  ASSERT_TRUE(arc->get_HasLeader(&leader));
  EXPECT_TRUE(leader);
  EXPECT_FALSE(arc->get_HasLeader(nullptr));
  // Switching the leader on gives the saved entity a first leader point. The symbol is read
  // through override(), which looks at the dimension's own settings, so the 1 does not come from
  // the style.
  EXPECT_EQ(savedSays(QStringLiteral("a = d.entitydb['%1']\n"
                                     "print(a.dxftype(), a.dxf.leader_point1 is not None, a.override().get('dimarcsym'))")
                        .arg(handles["arc"])),
            QStringLiteral("ARC_DIMENSION True 1"));
}

// 1 measures X; 2, and a value outside the two, Y (type bit 64 clear).
TEST_F(DimensionKinds, OrdinateMeasuredAxis)
{
  const struct
  {
    // The dimension starts on X. 0 moves it to Y, 1 and 2 go back and forth, the second 1 returns
    // it to X, and so the final 7 has to change the axis again to read as 2.
    int given, read, bit;
  } cases[] = {{0, 2, 0}, {1, 1, 64}, {2, 2, 0}, {1, 1, 64}, {7, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    ASSERT_TRUE(ordinate->put_Measure(vqOrdinateDimensionMeasure_e(c.given)));
    vqOrdinateDimensionMeasure_e m = vqOrdinateDimensionMeasure_e(0);
    ASSERT_TRUE(ordinate->get_Measure(&m));
    EXPECT_EQ(int(m), c.read);
  }
  // Saved after the last case, 7, which left Y as the measured axis; bit 64 marks X and is
  // therefore clear.
  EXPECT_EQ(savedSays(QStringLiteral("print(d.entitydb['%1'].dxf.dimtype & 64)").arg(handles["ordinate"])),
            QStringLiteral("0"));
}

// The leader lengths go to the kit as given, 0 and negative too; the
// radius dimension's centre.
TEST_F(DimensionKinds, LeaderLengthsAndCentres)
{
  // The lengths are written in turn to the same two dimensions, so 0 has to replace 3 and not be
  // taken for no value given.
  for (double length : {3.0, 0.0, -1.5}) {
    SCOPED_TRACE(length);
    // Starting from 99 shows that both readers write, also when the length is 0.
    double d = 99, r = 99;
    ASSERT_TRUE(diameter->put_LeaderLength(length));
    ASSERT_TRUE(radius->put_LeaderLength(length));
    ASSERT_TRUE(diameter->get_LeaderLength(&d));
    ASSERT_TRUE(radius->get_LeaderLength(&r));
    EXPECT_EQ(d, length);
    EXPECT_EQ(r, length);
  }
  EXPECT_EQ(point([=](double* x, double* y, double* z) { return radius->GetCenterPoint(x, y, z); }),
            QStringLiteral("1:(80,0,0)"));
  // This is the centre of the circle the dimension was inserted on, which SetUp did not pass as a
  // point.
  EXPECT_EQ(point([=](double* x, double* y, double* z) { return jogged->GetCenterPoint(x, y, z); }),
            QStringLiteral("1:(100,0,0)"));
  ASSERT_TRUE(jogged->put_JogAngle(0.7));
  // Counts by type in the model space, since the jogged dimension came from the program and has no
  // entry among the script's handles.
  EXPECT_EQ(savedSays(QStringLiteral("j = [e for e in d.modelspace() if e.dxftype() == 'LARGE_RADIAL_DIMENSION']\n"
                                     "print(len(j))")),
            QStringLiteral("1"));
}

// The dimension's block is built again after a change: the saved block of
// the rotated dimension reaches its new second point.
TEST_F(DimensionKinds, BlockIsDrawnAgainAfterAChange)
{
  // Takes the largest x among the ends of the lines in the block that the dimension refers to. The
  // handle is filled in at each use, so one question serves before and after the change.
  const QString reach = QStringLiteral(
    "r = d.entitydb['%1']\n"
    "xs = [p[0] for e in d.blocks[r.dxf.geometry] if e.dxftype() == 'LINE' for p in (e.dxf.start, e.dxf.end)]\n"
    "print(round(max(xs), 6))");
  // The start value: the second point is at x = 10. Without this the 20 below could have been
  // there from the beginning.
  EXPECT_EQ(savedSays(reach.arg(handles["rotated"])).toDouble(), 10.0);
  ASSERT_TRUE(rotated->SetExtensionLine2Point(20, 0, 0));
  EXPECT_EQ(savedSays(reach.arg(handles["rotated"])).toDouble(), 20.0);
  // The far point starts near x = 57.9 (60 less 3 * cos 45 degrees). 55 lies left of it, so the
  // smallest x reaches 55 only if the lines are drawn anew.
  ASSERT_TRUE(diameter->SetFarDefiningPoint(55, -4, 0));
  EXPECT_EQ(savedSays(QStringLiteral("r = d.entitydb['%1']\n"
                                     "xs = [p[0] for e in d.blocks[r.dxf.geometry] if e.dxftype() == 'LINE' for p in (e.dxf.start, e.dxf.end)]\n"
                                     "print(round(min(xs), 6))")
                        .arg(handles["diameter"])).toDouble(),
            55.0)
    << "the diameter's block too";
}

// On a locked layer and on an erased dimension every writer of every kind
// answers 0 and the values stay; the readers still answer.
TEST_F(DimensionKinds, LockedAndErasedRefuseEveryWriter)
{
  // The order matters: the second pass brings the erased dimensions back before it moves them to
  // the locked layer, so that the lock alone can be the reason for a refusal there.
  for (const char* how : {"erased", "locked"}) {
    SCOPED_TRACE(how);
    for (vqGeneralDimension* d : all()) {
      if (!strcmp(how, "locked"))
        ASSERT_TRUE(d->put_Erased(false) && d->put_Layer(QStringLiteral("LOCKED")));
      else
        ASSERT_TRUE(d->put_Erased(true));
    }
    // The tables are built again in each pass, but over the same dimension objects.
    for (const PointMember& m : points()) {
      SCOPED_TRACE(m.name);
      const QString before = point(m.get);
      EXPECT_TRUE(before.startsWith(QLatin1String("1:"))) << qPrintable(before);
      // The drawing is flat, so a write of z = 3 that got through would show in the text compared
      // next.
      EXPECT_EQ(m.set(1, 2, 3), 0);
      EXPECT_EQ(point(m.get), before);
    }
    for (auto const& v : values()) {
      SCOPED_TRACE(v.first);
      // Kept from before the write attempt, because the value need not equal what the script or
      // the program gave at first.
      const QString before = v.second.second();
      EXPECT_TRUE(before.startsWith(QLatin1String("1:"))) << qPrintable(before);
      // The nested pair holds the writer as first and the reader as second.
      EXPECT_EQ(v.second.first(), 0);
      EXPECT_EQ(v.second.second(), before);
    }
  }
}

// A change opens no undo step of its own: the changes join the step being
// recorded, and one undo takes them back together, none of the step before.
TEST_F(DimensionKinds, ChangesJoinTheStepBeingRecorded)
{
  // Opens the first step; the next StartUndoRecord closes it off, so the two halves below can be
  // told apart.
  db()->StartUndoRecord(CJxString());
  ASSERT_TRUE(radius->SetCenterPoint(81, 0, 0));
  ASSERT_TRUE(ordinate->put_Measure(vqOrdinateDimensionMeasure_UseYAxis));
  db()->StartUndoRecord(CJxString());
  ASSERT_TRUE(radius->SetCenterPoint(82, 0, 0));
  ASSERT_TRUE(ordinate->put_Measure(vqOrdinateDimensionMeasure_UseXAxis));
  // One undo has to take back both changes of the second step, from 82 to 81 and from X to Y. If
  // each writer opened its own step, the centre would stay at 82; if the two steps ran together,
  // the centre would fall back to 80 and the axis to X.
  db()->undo();
  vqOrdinateDimensionMeasure_e m = vqOrdinateDimensionMeasure_e(0);
  ASSERT_TRUE(ordinate->get_Measure(&m));
  EXPECT_EQ(m, vqOrdinateDimensionMeasure_UseYAxis);
  EXPECT_EQ(point([=](double* x, double* y, double* z) { return radius->GetCenterPoint(x, y, z); }),
            QStringLiteral("1:(81,0,0)"));
}

} // namespace
