// The ellipse, spline, ray and infinite-line objects in a started
// application, reached as the sketch manager hands them out: their own
// getters and setters, checked against the saved drawing as ezdxf reads and
// evaluates it; refusals that change nothing; every change refused on a
// locked layer and undone as one step; temporary objects answering alike.
#include "VqApiStartedApplication.h"
#include "VqMathStubs.h"
#include "CJxDocumentManagerImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbEllipse.h>
#include <OdDbObjectIterator.h>
#include <OdDbRay.h>
#include <OdDbSpline.h>
#include <OdDbXline.h>
#include <vqDocument.h>
#include <vqEllipseArc.h>
#include <vqInfiniteLine.h>
#include <vqLayer.h>
#include <vqLayerManager.h>
#include <vqMathLine.h>
#include <vqMathPoint.h>
#include <vqMathVector.h>
#include <vqModel.h>
#include <vqRay.h>
#include <vqSketchManager.h>
#include <vqSpline.h>
#include <QProcess>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

// VqApiStartedApplication only declares these static members, so the program needs this one
// definition of them. A second source that defined them in the same test program would not link.
// started is false until the environment sets it, and the fixture refuses to run while it is.
CJxApplication* VqApiStartedApplication::app = nullptr;
QTemporaryDir* VqApiStartedApplication::home = nullptr;
CJxResourcesImpl* VqApiStartedApplication::resources = nullptr;
VqAddinFolder* VqApiStartedApplication::folder = nullptr;
QTemporaryFile* VqApiStartedApplication::log = nullptr;
bool VqApiStartedApplication::started = false;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new VqApiStartedApplication);

using Env = VqApiStartedApplication;

// NaN serves twice: as input that the setters must refuse, and as the starting value of outputs. A
// getter that writes nothing leaves NaN behind, and a comparison with NaN fails, so a silent
// getter cannot pass by luck.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

CJxDocumentManagerImpl& documents() { return *Env::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

// Runs the code in a Python process of its own and returns what it printed, without the final line
// break. A non-zero exit code is recorded together with the error text but does not stop the test,
// so the comparison in the caller normally fails as well.
QString pythonSays(QString const& code)
{
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), code});
  // The process has to end before its exit code and output are read. The limit is 60000
  // milliseconds, one minute.
  p.waitForFinished(60000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Seventeen significant digits bring a double back to exactly the same value when the text is read
// again. With fewer digits, the coordinates pasted into the Python code could differ from those
// the getters gave.
QString num(double v) { return QString::number(v, 'g', 17); }

// Gives each test a new document, so scripts can take the first ELLIPSE, RAY or XLINE of the model
// space and know it is the test's own. The tests draw through sketch and look at the same drawing
// from below through host.
class CurveObjects : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Env::started);
    app = Env::Application();
    ASSERT_NE(app, nullptr);
    host = documents().NewDocument(CJxString(), 0, OdString(), CJxString());
    ASSERT_NE(host, nullptr);
    // The new document is reached as the active one, so this has to follow NewDocument. From here
    // on host and document stand for the same drawing.
    ASSERT_TRUE(app->GetActiveDocument(&document));
    vqModel* model = nullptr;
    ASSERT_TRUE(document->GetModel(&model));
    ASSERT_TRUE(model->GetSketchManager(&sketch));
    ASSERT_NE(sketch, nullptr);
  }
  void TearDown() override
  {
    // TearDown also runs when an assertion in SetUp has failed, so either pointer may still be
    // null. Temporary mode belongs to the application and outlasts the document. Left on, it would
    // make the next test draw temporary objects.
    if (app)
      app->put_TemporaryEntityMode(false);
    if (host)
      documents().CloseDocument(host);
  }
  CJxDatabase* db() const { return host->GetJxDatabase(); }
  // The kit entity drawn last into the model space.
  template <class K>
  OdSmartPtr<K> last()
  {
    // Walks the whole model space and keeps the id seen last. If that entity is of another class
    // the cast gives a null pointer, so callers test the result before using it.
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db()->getModelSpaceId().openObject().get());
    OdDbObjectId id;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      id = it->objectId();
    return K::cast(id.openObject().get());
  }
  // A layer that the test locks.
  vqLayer* fixedLayer()
  {
    // The layer is handed back unlocked. Callers first put their curves on it and lock it
    // afterwards, because the lock is meant to stop the changes under test and not the
    // preparation.
    vqLayerManager* layers = nullptr;
    vqLayer* layer = nullptr;
    vqCreateObjectResult_e result = vqCreateObjectResult_Error;
    EXPECT_TRUE(document->GetLayerManager(&layers));
    EXPECT_TRUE(layers->CreateLayer(QStringLiteral("FIXED"), &layer, &result));
    return layer;
  }
  QString save(QString const& name)
  {
    // The file lies in the fixture's temporary directory. The path is returned even if saving
    // failed. Tests call this while building a script, so the file is written before Python
    // starts. Two saves in one test need different names if both files are to be kept.
    const QString path = dir.filePath(name);
    vqDocumentSaveError_e error = vqDocumentSave_GenericError;
    EXPECT_TRUE(document->SaveAs(path, vqDocumentSaveAs_R2010_ASCII_DXF, &error));
    return path;
  }

  vqApplication* app = nullptr;
  CJxDocument* host = nullptr;
  vqDocument* document = nullptr;
  vqSketchManager* sketch = nullptr;
  // Removed with its contents when the fixture object is destroyed, which is after TearDown. Saved
  // drawings therefore stay readable for the whole test body.
  QTemporaryDir dir;
};

// Starts from NaN, so a getter that fails or leaves out a coordinate makes the distance NaN and
// the caller's EXPECT_NEAR fails.
OdGePoint3d centreOf(vqEllipseArc* e)
{
  OdGePoint3d c(kNaN, kNaN, kNaN);
  EXPECT_TRUE(e->GetCenter(&c.x, &c.y, &c.z));
  return c;
}

// ---------------------------------------------------------------- ellipses

TEST_F(CurveObjects, EllipseByTheOtherAxisReadsBackThroughItsGettersAndTheFile)
{
  vqEllipseArc* ellipse = nullptr;
  // The first two points, (0, 0) and (4, 0), are the ends of one axis: the centre is (2, 0) and
  // half its length is 2. The last number, 3, is half the other axis.
  ASSERT_TRUE(sketch->InsertEllipseDistanceToOtherAxis(0, 0, 4, 0, 3, &ellipse));
  ASSERT_NE(ellipse, nullptr);
  EXPECT_NEAR(centreOf(ellipse).distanceTo(OdGePoint3d(2, 0, 0)), 0, 1e-12);
  double major = 0, minor = 0, ratio = 0, start = -1, end = -1, t0 = -1, t1 = -1;
  ASSERT_TRUE(ellipse->get_MajorRadius(&major));
  ASSERT_TRUE(ellipse->get_MinorRadius(&minor));
  ASSERT_TRUE(ellipse->get_RadiusRatio(&ratio));
  // The distance 3 is longer than the half axis 2, so the other axis becomes the major one. The
  // radii are then 3 and 2 and the ratio is 2/3, never above 1.
  EXPECT_NEAR(major, 3, 1e-12);
  EXPECT_NEAR(minor, 2, 1e-12);
  EXPECT_NEAR(ratio, 2.0 / 3, 1e-12);
  ASSERT_TRUE(ellipse->get_StartAngle(&start));
  ASSERT_TRUE(ellipse->get_EndAngle(&end));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 2 * M_PI);
  ASSERT_TRUE(ellipse->GetEndParams(&t0, &t1));
  EXPECT_EQ(t0, 0);
  EXPECT_EQ(t1, 2 * M_PI);
  // Parameter 0 lies on the major axis, at (2, -3, 0).
  double x = 0, y = 0, z = 0;
  // The major axis vector is (0, -3, 0), as the saved file shows below. From the centre (2, 0, 0)
  // it leads to (2, -3, 0).
  ASSERT_TRUE(ellipse->GetStartPoint(&x, &y, &z));
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(2, -3, 0)), 0, 1e-12);

  vqMathVector* a = nullptr;
  vqMathVector* b = nullptr;
  ASSERT_TRUE(ellipse->GetNormal(&a));
  ASSERT_TRUE(ellipse->GetNormal(&b));
  // The caller owns the vectors that GetNormal gives, so they are held here before the
  // expectations use them. Without this both would leak.
  std::unique_ptr<vqObject> ownA(a), ownB(b);
  EXPECT_NE(a, b) << "a new vector on every call";
  OdGeVector3d n;
  ASSERT_TRUE(a->GetCoordinates(&n.x, &n.y, &n.z));
  EXPECT_EQ(n, OdGeVector3d(0, 0, 1));
  EXPECT_FALSE(ellipse->GetNormal(nullptr));

  // A pointer that is not null but is never followed. It makes the null check below mean
  // something: the refused call must itself clear the output.
  vqEllipseArc* refused = reinterpret_cast<vqEllipseArc*>(this);
  // Half of the first axis would be 150 and the other half axis 1, a ratio of about 0.0067. So
  // thin an ellipse is refused.
  EXPECT_FALSE(sketch->InsertEllipseDistanceToOtherAxis(0, 0, 300, 0, 1, &refused));
  EXPECT_EQ(refused, nullptr);

  // Adding 0 after rounding turns -0.0 into 0.0, which would otherwise print differently and break
  // the text comparison. The last number printed is the count of errors that the ezdxf auditor
  // found in the file, and it must be 0.
  EXPECT_EQ(pythonSays(QStringLiteral("import ezdxf\nfrom ezdxf import recover\n"
                                      "doc, auditor = recover.readfile('%1')\n"
                                      "es = doc.modelspace().query('ELLIPSE')\ne = es[0]\n"
                                      "print(len(es), tuple(round(v, 12) + 0 for v in e.dxf.center),\n"
                                      "      tuple(round(v, 12) + 0 for v in e.dxf.major_axis), round(e.dxf.ratio, 12),\n"
                                      "      e.dxf.start_param, round(e.dxf.end_param, 15), len(auditor.errors))\n")
                          .arg(save(QStringLiteral("ellipse.dxf")))),
            QStringLiteral("1 (2.0, 0.0, 0.0) (0.0, -3.0, 0.0) 0.666666666667 0.0 6.283185307179586 0"));
}

// One change on a fresh ellipse of major radius 4 and minor radius 2 along
// the x axis, from 0.5 to 2.5 radians: what it answers and what the
// ellipse is after it.
TEST_F(CurveObjects, EllipseRadiiAndRatioChangeAsAskedOrNotAtAll)
{
  // change returns the plain int of the setter, so the test can ask for exactly 1 or 0. major and
  // ratio describe the ellipse after the call, which for a refused change is the ellipse as made.
  struct Case
  {
    const char* name;
    std::function<int(vqEllipseArc*)> change;
    bool ok;
    OdGeVector3d major;
    double ratio;
  };
  const OdGeVector3d asMade(4, 0, 0);
  // Changing one radius keeps the other. A major radius of 8 over the minor 2 gives 2/8 = 0.25,
  // and a minor radius of 1 under the major 4 gives 1/4 = 0.25. Setting the ratio keeps the major
  // axis, so 0.3 makes the minor radius 1.2. A negative major radius turns the axis vector round.
  // A ratio of 1 is the upper limit and still accepted; anything that would make the minor radius
  // the longer one is refused.
  const Case cases[] = {
    {"a major radius of 8", [](vqEllipseArc* e) { return e->put_MajorRadius(8); }, true, {8, 0, 0}, 0.25},
    {"a major radius of -8", [](vqEllipseArc* e) { return e->put_MajorRadius(-8); }, true, {-8, 0, 0}, 0.25},
    {"a minor radius of 1", [](vqEllipseArc* e) { return e->put_MinorRadius(1); }, true, asMade, 0.25},
    {"a ratio of 0.3", [](vqEllipseArc* e) { return e->put_RadiusRatio(0.3); }, true, asMade, 0.3},
    {"a ratio of 1", [](vqEllipseArc* e) { return e->put_RadiusRatio(1); }, true, asMade, 1},
    {"a major radius below the minor", [](vqEllipseArc* e) { return e->put_MajorRadius(1); }, false, asMade, 0.5},
    {"a major radius of 0", [](vqEllipseArc* e) { return e->put_MajorRadius(0); }, false, asMade, 0.5},
    {"a major radius of NaN", [](vqEllipseArc* e) { return e->put_MajorRadius(kNaN); }, false, asMade, 0.5},
    {"a minor radius above the major", [](vqEllipseArc* e) { return e->put_MinorRadius(5); }, false, asMade, 0.5},
    {"a minor radius of 0", [](vqEllipseArc* e) { return e->put_MinorRadius(0); }, false, asMade, 0.5},
    {"a ratio of 1.5", [](vqEllipseArc* e) { return e->put_RadiusRatio(1.5); }, false, asMade, 0.5},
    {"a ratio of -0.5", [](vqEllipseArc* e) { return e->put_RadiusRatio(-0.5); }, false, asMade, 0.5},
    {"a ratio of NaN", [](vqEllipseArc* e) { return e->put_RadiusRatio(kNaN); }, false, asMade, 0.5},
    {"a start angle of NaN", [](vqEllipseArc* e) { return e->put_StartAngle(kNaN); }, false, asMade, 0.5},
  };
  // Every row draws an ellipse of its own, so no row depends on what an earlier one changed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vqEllipseArc* e = nullptr;
    ASSERT_TRUE(sketch->InsertEllipseDistanceToOtherAxis(0, 0, 8, 0, 2, &e));
    // Angles other than the full turn show whether a change of radius or ratio disturbs them. They
    // have to be set before the change is made.
    ASSERT_TRUE(e->put_StartAngle(0.5));
    ASSERT_TRUE(e->put_EndAngle(2.5));
    EXPECT_EQ(c.change(e), c.ok ? 1 : 0);
    // Reads the kit entity directly, beside the object's own getters further down. A setter and a
    // getter that were wrong in the same way would agree with each other but not with the kit.
    OdDbEllipsePtr kit = last<OdDbEllipse>();
    ASSERT_FALSE(kit.isNull());
    EXPECT_NEAR((kit->majorAxis() - c.major).length(), 0, 1e-12);
    EXPECT_NEAR(kit->center().distanceTo(OdGePoint3d(4, 0, 0)), 0, 1e-12);
    EXPECT_EQ(kit->normal(), OdGeVector3d(0, 0, 1));
    // The kit pointer is let go here so that the entity is not held open while the object's own
    // getters read it.
    kit.release();
    double ratio = 0, major = 0, minor = 0, start = 0, end = 0;
    ASSERT_TRUE(e->get_RadiusRatio(&ratio));
    ASSERT_TRUE(e->get_MajorRadius(&major));
    ASSERT_TRUE(e->get_MinorRadius(&minor));
    EXPECT_NEAR(ratio, c.ratio, 1e-12);
    // The radius is the length of the axis vector and so has no sign: after a major radius of -8
    // the getter gives 8.
    EXPECT_NEAR(major, c.major.length(), 1e-12);
    EXPECT_NEAR(minor, c.major.length() * c.ratio, 1e-12);
    ASSERT_TRUE(e->get_StartAngle(&start));
    ASSERT_TRUE(e->get_EndAngle(&end));
    EXPECT_NEAR(start, 0.5, 1e-12) << "the angles stay";
    EXPECT_NEAR(end, 2.5, 1e-12);
  }
}

// Angles go to the kit and back in radians as given; the end points lie
// at those angles from the major axis, as ezdxf computes them from the
// saved parameters.
TEST_F(CurveObjects, EllipseAnglesAndEndPointsAgreeWithTheSavedParameters)
{
  vqEllipseArc* e = nullptr;
  ASSERT_TRUE(sketch->InsertEllipseArcRotation(0, 0, 0, 6, M_PI / 3, 0, M_PI, &e));
  // Three different coordinates, none of them zero, make a swapped or lost one show up in the end
  // points.
  ASSERT_TRUE(e->SetCenter(1, 2, 3));
  ASSERT_TRUE(e->put_StartAngle(0.7));
  // The end lies below the start on purpose. The direction -2.0 is the same as about 4.283, one
  // full turn further, and the getter must still give -2.0.
  ASSERT_TRUE(e->put_EndAngle(-2.0));
  double start = 0, end = 0;
  ASSERT_TRUE(e->get_StartAngle(&start));
  ASSERT_TRUE(e->get_EndAngle(&end));
  EXPECT_NEAR(start, 0.7, 1e-12);
  EXPECT_NEAR(end, -2.0, 1e-12) << "no shift into another turn, no degrees";
  OdGePoint3d s, t;
  ASSERT_TRUE(e->GetStartPoint(&s.x, &s.y, &s.z));
  ASSERT_TRUE(e->GetEndPoint(&t.x, &t.y, &t.z));
  // The evaluation at the ends of the range gives the same points; beyond
  // them it is refused.
  double t0 = 0, t1 = 0, x = 0, y = 0, z = 0, dist = 0, length = 0;
  QList<double> first, second;
  ASSERT_TRUE(e->GetEndParams(&t0, &t1));
  // dist is the length along the curve from its start: exactly 0 at t0, and at t1 the same as
  // GetLength gives.
  ASSERT_TRUE(e->EvaluateAtParameter(t0, &x, &y, &z, &dist, &first, &second));
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(s), 0, 1e-12);
  EXPECT_EQ(dist, 0);
  ASSERT_TRUE(e->EvaluateAtParameter(t1, &x, &y, &z, &dist, &first, &second));
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(t), 0, 1e-12);
  ASSERT_TRUE(e->GetLength(&length));
  EXPECT_NEAR(dist, length, 1e-9);
  EXPECT_FALSE(e->EvaluateAtParameter(t1 + 1e-6, &x, &y, &z, &dist, &first, &second));
  // Each successful evaluation appends three values to the list and does not clear it. Two
  // succeeded, giving six, and the refused third one added nothing.
  EXPECT_EQ(first.size(), 6);

  // The file holds ellipse parameters, which differ from angles unless the point lies on an axis
  // or the ratio is 1, so param_to_angle converts them first. turn brings both sides into one
  // turn, since the saved values may be whole turns away. The space after the Python percent sign
  // matters: a digit right behind it would be taken for a place marker by QString::arg.
  EXPECT_EQ(pythonSays(QStringLiteral("import ezdxf, math\nfrom ezdxf.math import Vec3\n"
                                      "from ezdxf.math.ellipse import param_to_angle\n"
                                      "e = ezdxf.readfile('%1').modelspace().query('ELLIPSE')[0]\n"
                                      "r = e.dxf.ratio\n"
                                      "def turn(a):\n    return a % (2 * math.pi)\n"
                                      "print(round(abs(turn(param_to_angle(r, e.dxf.start_param)) - turn(0.7)), 12),\n"
                                      "      round(abs(turn(param_to_angle(r, e.dxf.end_param)) - turn(-2.0)), 12),\n"
                                      "      Vec3(e.start_point).distance(Vec3(%2, %3, %4)) < 1e-9,\n"
                                      "      Vec3(e.end_point).distance(Vec3(%5, %6, %7)) < 1e-9)\n")
                          .arg(save(QStringLiteral("angles.dxf")))
                          .arg(num(s.x), num(s.y), num(s.z), num(t.x), num(t.y), num(t.z))),
            QStringLiteral("0.0 0.0 True True"));
}

TEST_F(CurveObjects, EllipseOnALockedLayerRefusesEveryChangeAndChangesJoinTheStepBeingRecorded)
{
  vqLayer* layer = fixedLayer();
  vqEllipseArc* e = nullptr;
  ASSERT_TRUE(sketch->InsertEllipseDistanceToOtherAxis(0, 0, 8, 0, 2, &e));
  // The ellipse goes onto the layer before the lock is set; the lock is then what the following
  // calls run into.
  ASSERT_TRUE(e->put_Layer(QStringLiteral("FIXED")));
  ASSERT_TRUE(layer->put_Locked(true));
  // Each value asked for here would be accepted on an unlocked layer: a major radius of 6 stays
  // above the minor 2, and a ratio of 0.2 is in range. So the refusals can only come from the
  // lock.
  EXPECT_EQ(e->SetCenter(9, 9, 9), 0);
  EXPECT_EQ(e->put_MajorRadius(6), 0);
  EXPECT_EQ(e->put_MinorRadius(1), 0);
  EXPECT_EQ(e->put_RadiusRatio(0.2), 0);
  EXPECT_EQ(e->put_StartAngle(1), 0);
  EXPECT_EQ(e->put_EndAngle(2), 0);
  double ratio = 0, start = -1;
  ASSERT_TRUE(e->get_RadiusRatio(&ratio)) << "the getters still answer";
  EXPECT_EQ(ratio, 0.5);
  ASSERT_TRUE(e->get_StartAngle(&start));
  EXPECT_EQ(start, 0);
  EXPECT_NEAR(centreOf(e).distanceTo(OdGePoint3d(4, 0, 0)), 0, 1e-12);
  ASSERT_TRUE(layer->put_Locked(false));

  // Neither change opens a step of its own: one undo takes back both.
  db()->StartUndoRecord(CJxString());
  ASSERT_TRUE(e->SetCenter(9, 9, 9));
  ASSERT_TRUE(e->put_MajorRadius(6));
  db()->undo();
  double major = 0;
  ASSERT_TRUE(e->get_MajorRadius(&major));
  EXPECT_NEAR(major, 4, 1e-12);
  EXPECT_NEAR(centreOf(e).distanceTo(OdGePoint3d(4, 0, 0)), 0, 1e-12);

  // One variable serves for all the outputs that are not null. It must still hold 7 at the end, so
  // a refused getter may not write some coordinates before it notices the null one.
  double d = 7;
  EXPECT_FALSE(e->GetCenter(&d, &d, nullptr));
  EXPECT_FALSE(e->GetStartPoint(nullptr, &d, &d));
  EXPECT_FALSE(e->get_MajorRadius(nullptr));
  EXPECT_EQ(d, 7);
}

// ----------------------------------------------------------------- splines

const QList<double> kFour = {0, 0, 0, 2, 3, 0, 5, 1, 0, 7, 4, 1};

std::vector<OdGePoint3d> controlPointsOf(vqSpline* s)
{
  // If the count cannot be read, n stays -1, the loop does not run and the result is empty. Each
  // point is checked twice, by the return value and by the success flag, which must agree.
  long n = -1;
  EXPECT_TRUE(s->GetControlPointsCount(&n));
  std::vector<OdGePoint3d> points;
  for (long i = 0; i < n; ++i) {
    OdGePoint3d p;
    bool ok = false;
    EXPECT_TRUE(s->GetControlPointCoordinate(i, &p.x, &p.y, &p.z, &ok));
    EXPECT_TRUE(ok);
    points.push_back(p);
  }
  return points;
}

// The largest distance of the saved fit points from the curve that the
// given control points and the saved knots make, as ezdxf evaluates it at
// the distinct knots; and whether the saved control points are the given.
QString fitCheck(QString const& path, std::vector<OdGePoint3d> const& control)
{
  // Writes the control points as Python tuples with full precision, so that ezdxf computes with
  // the numbers the getters gave.
  QStringList points;
  for (const OdGePoint3d& p : control)
    points << QStringLiteral("(%1, %2, %3)").arg(num(p.x), num(p.y), num(p.z));
  // The curve is built from the given control points, not the saved ones, so it fails if the
  // getters and the file disagree. The fit points are looked for at the distinct knots, because
  // the curve passes through them there. zip stops at the shorter list, which is why the lengths
  // are compared too. The query takes the last spline in the file.
  return pythonSays(QStringLiteral("import ezdxf\nfrom ezdxf.math import BSpline, Vec3\n"
                                   "s = ezdxf.readfile('%1').modelspace().query('SPLINE')[-1]\n"
                                   "mine = [Vec3(p) for p in [%2]]\n"
                                   "bs = BSpline(mine, order=s.dxf.degree + 1, knots=s.knots)\n"
                                   "at = [bs.point(k) for k in sorted(set(s.knots))]\n"
                                   "worst = max(min(Vec3(f).distance(q) for q in at) for f in s.fit_points)\n"
                                   "same = all(Vec3(a).isclose(b, abs_tol=1e-12) for a, b in zip(s.control_points, mine))\n"
                                   "print(worst <= 1e-9, same and len(mine) == len(s.control_points), len(s.fit_points))\n")
                        .arg(path, points.join(QStringLiteral(", "))));
}

TEST_F(CurveObjects, SplineThroughFourPointsPassesThroughThemAsSavedAndAsItsGettersGiveIt)
{
  vqSpline* spline = nullptr;
  ASSERT_TRUE(sketch->InsertSpline(kFour, false, 0, 0, 0, 0, 0, 0, &spline));
  long fits = -1;
  ASSERT_TRUE(spline->GetFitPointsCount(&fits));
  ASSERT_EQ(fits, 4);
  for (long i = 0; i < fits; ++i) {
    OdGePoint3d p;
    bool ok = false;
    ASSERT_TRUE(spline->GetFitPointCoordinate(i, &p.x, &p.y, &p.z, &ok));
    EXPECT_TRUE(ok);
    // The fit points come back exactly as given, so they are compared without a tolerance. The
    // list is flat: point i starts at index 3 * i.
    EXPECT_EQ(p, OdGePoint3d(kFour[int(3 * i)], kFour[int(3 * i + 1)], kFour[int(3 * i + 2)]));
  }
  const std::vector<OdGePoint3d> control = controlPointsOf(spline);
  EXPECT_EQ(control.size(), 6u) << "four points and two end tangents";
  bool closed = true;
  ASSERT_TRUE(spline->get_Closed(&closed));
  EXPECT_FALSE(closed);
  // The text means that the fit points lie on the curve, that the saved control points equal those
  // from the getters, and that four fit points were saved.
  EXPECT_EQ(fitCheck(save(QStringLiteral("spline.dxf")), control), QStringLiteral("True True 4"));

  // The curve queries through the object: the ends of the knot range pass.
  double t0 = -1, t1 = -1, x = 0, y = 0, z = 0, dist = 0;
  QList<double> first, second;
  ASSERT_TRUE(spline->GetEndParams(&t0, &t1));
  ASSERT_TRUE(spline->EvaluateAtParameter(t1, &x, &y, &z, &dist, &first, &second));
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(7, 4, 1)), 0, 1e-12);
  double param = -1;
  ASSERT_TRUE(spline->EvaluateAtPoint(5, 1, 0, &param, &dist, &first, &second)) << "a fit point is on it";
  // (5, 1, 0) is the third of four points, so its parameter lies strictly between the ends.
  EXPECT_GT(param, t0);
  EXPECT_LT(param, t1);
}

TEST_F(CurveObjects, SplinePointIndexesOutsideTheCountsAndNullOutputsAreRefused)
{
  vqSpline* spline = nullptr;
  ASSERT_TRUE(sketch->InsertSpline(kFour, false, 0, 0, 0, 0, 0, 0, &spline));
  const std::vector<OdGePoint3d> control = controlPointsOf(spline);
  const long n = long(control.size());
  struct Case
  {
    const char* name;
    bool fit;
    long index;
    bool ok;
  };
  // Both kinds of index count from 0. With six control points the last valid index is 5, and with
  // four fit points it is 3. The rows try the values on both sides of each limit.
  const Case cases[] = {
    {"the last control point", false, n - 1, true}, {"one past the control points", false, n, false},
    {"control point -1", false, -1, false},         {"the last fit point", true, 3, true},
    {"one past the fit points", true, 4, false},    {"fit point -1", true, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double x = 9, y = 9, z = 9;
    // The flag starts as the opposite of what is expected, so a method that never writes it fails
    // the check below.
    bool ok = !c.ok;
    const int got = c.fit ? spline->GetFitPointCoordinate(c.index, &x, &y, &z, &ok)
                          : spline->GetControlPointCoordinate(c.index, &x, &y, &z, &ok);
    EXPECT_EQ(got, c.ok ? 1 : 0);
    EXPECT_EQ(ok, c.ok) << "success ends equal to the result";
    // The setters are tried only with refused indexes, so the spline stays as drawn through all
    // the rows. The comparison with control after the loop depends on that. The flag goes back to
    // true first, so the setter has to write false itself.
    if (!c.ok) {
      EXPECT_EQ(x, 9);
      ok = true;
      EXPECT_EQ(c.fit ? spline->SetFitPointCoordinate(c.index, 1, 1, 1, &ok)
                      : spline->SetControlPointCoordinate(c.index, 1, 1, 1, &ok),
                0);
      EXPECT_FALSE(ok);
    }
  }
  double d = 0;
  bool ok = true;
  EXPECT_FALSE(spline->GetControlPointCoordinate(0, &d, &d, nullptr, &ok));
  EXPECT_FALSE(ok) << "a null Z is refused with success false";
  // Without a success pointer the refusal shows in the return value alone. The two setters below
  // use an index and coordinates that are valid, so the null pointer is their only reason to
  // refuse.
  EXPECT_FALSE(spline->GetFitPointCoordinate(0, &d, &d, &d, nullptr));
  EXPECT_FALSE(spline->SetFitPointCoordinate(1, 50, 50, 50, nullptr));
  EXPECT_FALSE(spline->SetControlPointCoordinate(1, 50, 50, 50, nullptr));
  EXPECT_EQ(controlPointsOf(spline), control) << "nothing changed";

  // Once a control point moves the spline has no fit points left; then
  // fit point 0 is refused.
  ASSERT_TRUE(spline->SetControlPointCoordinate(2, 3, 3, 3, &ok));
  EXPECT_TRUE(ok);
  long fits = -1;
  ASSERT_TRUE(spline->GetFitPointsCount(&fits));
  EXPECT_EQ(fits, 0);
  EXPECT_FALSE(spline->GetFitPointCoordinate(0, &d, &d, &d, &ok));
  EXPECT_FALSE(ok);
  // Only point 2 may differ. The other control points must be exactly those read before, with no
  // tolerance.
  std::vector<OdGePoint3d> moved = control;
  moved[2] = OdGePoint3d(3, 3, 3);
  EXPECT_EQ(controlPointsOf(spline), moved);
}

TEST_F(CurveObjects, SplineFitPointsMoveTheCurveWithThemAndTheChangesJoinTheStepBeingRecorded)
{
  vqSpline* spline = nullptr;
  ASSERT_TRUE(sketch->InsertSpline(kFour, false, 0, 0, 0, 0, 0, 0, &spline));
  const std::vector<OdGePoint3d> before = controlPointsOf(spline);
  double untouched = -1;
  // The tolerance a new spline starts with is not assumed here. It is read first, to be compared
  // again after the undo.
  ASSERT_TRUE(spline->get_FitTolerance(&untouched));
  db()->StartUndoRecord(CJxString());
  bool ok = false;
  // Moves the second fit point from (2, 3, 0) to (2, 5, -1). The spline keeps its four fit points,
  // unlike after a move of a control point, and the curve is made again to pass through them.
  ASSERT_TRUE(spline->SetFitPointCoordinate(1, 2, 5, -1, &ok));
  EXPECT_TRUE(ok);
  double param = 0, dist = 0, tolerance = -1;
  QList<double> first, second;
  EXPECT_TRUE(spline->EvaluateAtPoint(2, 5, -1, &param, &dist, &first, &second)) << "through the moved point";
  EXPECT_FALSE(spline->EvaluateAtPoint(2, 3, 0, &param, &dist, &first, &second)) << "no longer the old one";
  const std::vector<OdGePoint3d> after = controlPointsOf(spline);
  EXPECT_EQ(fitCheck(save(QStringLiteral("moved.dxf")), after), QStringLiteral("True True 4"));

  ASSERT_TRUE(spline->put_FitTolerance(0.5));
  ASSERT_TRUE(spline->get_FitTolerance(&tolerance));
  EXPECT_EQ(tolerance, 0.5);
  // A refused tolerance must leave the accepted 0.5 in place, which is read back below.
  EXPECT_FALSE(spline->put_FitTolerance(-1));
  EXPECT_FALSE(spline->put_FitTolerance(kNaN));
  ASSERT_TRUE(spline->get_FitTolerance(&tolerance));
  EXPECT_EQ(tolerance, 0.5);

  // Neither change opened a step of its own: one undo takes back both.
  db()->undo();
  ASSERT_TRUE(spline->get_FitTolerance(&tolerance));
  EXPECT_EQ(tolerance, untouched);
  EXPECT_EQ(controlPointsOf(spline), before);

  vqLayer* layer = fixedLayer();
  ASSERT_TRUE(spline->put_Layer(QStringLiteral("FIXED")));
  ASSERT_TRUE(layer->put_Locked(true));
  // Index 1 and the coordinates are valid, so the lock alone refuses this. ok is still true from
  // the successful call above, so false must have been written by this one.
  EXPECT_FALSE(spline->SetFitPointCoordinate(1, 9, 9, 9, &ok));
  EXPECT_FALSE(ok);
  EXPECT_FALSE(spline->SetControlPointCoordinate(1, 9, 9, 9, &ok));
  EXPECT_FALSE(spline->put_FitTolerance(1));
  EXPECT_EQ(controlPointsOf(spline), before) << "the getters answer; nothing changed";

  vqSpline* loop = nullptr;
  // Three points with the closed flag set. The first point is not repeated at the end of the list;
  // the flag alone closes the curve.
  ASSERT_TRUE(sketch->InsertSpline({0, 0, 0, 4, 0, 0, 4, 4, 0}, true, 0, 0, 0, 0, 0, 0, &loop));
  bool closed = false;
  ASSERT_TRUE(loop->get_Closed(&closed));
  EXPECT_TRUE(closed);
}

// -------------------------------------------------- rays and infinite lines

// A ray or an infinite line behind one face: its two points, the setters
// and the math line.
struct Unbounded
{
  const char* name;
  vqMathLineType_e type;
  // The two classes name their methods differently. Wrapping them as functions lets one table of
  // cases run on both. They return the plain int of the method, so the tests can compare it with 1
  // or 0.
  std::function<int(double*, double*, double*)> getFirst, getSecond;
  std::function<int(double, double, double)> setFirst, setSecond;
  std::function<int(vqMathLine**)> getLine;
  std::function<int(vqMathLine*)> putLine;

  OdGePoint3d first() const
  {
    OdGePoint3d p(kNaN, kNaN, kNaN);
    EXPECT_EQ(getFirst(&p.x, &p.y, &p.z), 1);
    return p;
  }
  OdGePoint3d second() const
  {
    OdGePoint3d p(kNaN, kNaN, kNaN);
    EXPECT_EQ(getSecond(&p.x, &p.y, &p.z), 1);
    return p;
  }
};

// The functions hold a copy of the pointer and own nothing, so the result may be used only while
// the ray exists. The overload is chosen by the pointer type, which lets a loop run over face(ray)
// and face(xline) together.
Unbounded face(vqRay* r)
{
  return {"ray",
          vqMathLineType_Ray,
          [r](double* x, double* y, double* z) { return r->GetBasePoint(x, y, z); },
          [r](double* x, double* y, double* z) { return r->GetThroughPoint(x, y, z); },
          [r](double x, double y, double z) { return r->SetBasePoint(x, y, z); },
          [r](double x, double y, double z) { return r->SetThroughPoint(x, y, z); },
          [r](vqMathLine** l) { return r->get_MathLine(l); },
          [r](vqMathLine* l) { return r->put_MathLine(l); }};
}

Unbounded face(vqInfiniteLine* i)
{
  return {"infinite line",
          vqMathLineType_Infinite,
          [i](double* x, double* y, double* z) { return i->GetFirstPoint(x, y, z); },
          [i](double* x, double* y, double* z) { return i->GetSecondPoint(x, y, z); },
          [i](double x, double y, double z) { return i->SetFirstPoint(x, y, z); },
          [i](double x, double y, double z) { return i->SetSecondPoint(x, y, z); },
          [i](vqMathLine** l) { return i->get_MathLine(l); },
          [i](vqMathLine* l) { return i->put_MathLine(l); }};
}

TEST_F(CurveObjects, RaysAndInfiniteLinesShowAPointOneUnitAlongTheirDirection)
{
  struct Case
  {
    const char* name;
    std::function<int(Unbounded const&)> change;
    bool ok;
    OdGePoint3d first, second;
  };
  // The lambdas in the table hold these two lines by reference, so they are declared before it and
  // live as long as it does. The second line has both points in the same place and so gives no
  // direction.
  HeldLine upwards(0, 0, 0, 0, 4, 0), onePoint(3, 3, 3, 3, 3, 3);
  // A direction is kept as a unit vector and the second point is the first plus that vector.
  // Asking for (3, 4, 0), at distance 5, shows (0.6, 0.8, 0). Moving the first point to (5, 5, 0)
  // keeps the direction (1, 0, 0), so the second follows to (6, 5, 0). Where both points would
  // coincide there is no direction, and the change is refused.
  const Case cases[] = {
    {"a second point ten along", [](Unbounded const& u) { return u.setSecond(10, 0, 0); }, true, {0, 0, 0}, {1, 0, 0}},
    {"a second point off the axes", [](Unbounded const& u) { return u.setSecond(3, 4, 0); }, true, {0, 0, 0},
     {0.6, 0.8, 0}},
    {"the first point moved", [](Unbounded const& u) { return u.setFirst(5, 5, 0); }, true, {5, 5, 0}, {6, 5, 0}},
    {"a second point on the first", [](Unbounded const& u) { return u.setSecond(0, 0, 0); }, false, {0, 0, 0},
     {1, 0, 0}},
    {"a second point of NaN", [](Unbounded const& u) { return u.setSecond(kNaN, 0, 0); }, false, {0, 0, 0},
     {1, 0, 0}},
    {"a math line up the y axis", [&](Unbounded const& u) { return u.putLine(&upwards); }, true, {0, 0, 0},
     {0, 1, 0}},
    {"a math line of one point", [&](Unbounded const& u) { return u.putLine(&onePoint); }, false, {0, 0, 0},
     {1, 0, 0}},
    {"no math line", [](Unbounded const& u) { return u.putLine(nullptr); }, false, {0, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    vqRay* ray = nullptr;
    vqInfiniteLine* xline = nullptr;
    // Drawn through (2, 0, 0), both objects show (1, 0, 0) as their second point from the
    // beginning. That is why the refused rows expect it.
    ASSERT_TRUE(sketch->InsertRay(0, 0, 0, 2, 0, 0, &ray));
    ASSERT_TRUE(sketch->InsertInfiniteLine(0, 0, 0, 2, 0, 0, &xline));
    for (const Unbounded& u : {face(ray), face(xline)}) {
      SCOPED_TRACE(std::string(c.name) + ", " + u.name);
      EXPECT_EQ(c.change(u), c.ok ? 1 : 0);
      EXPECT_NEAR(u.first().distanceTo(c.first), 0, 1e-12);
      EXPECT_NEAR(u.second().distanceTo(c.second), 0, 1e-12);
    }
  }
}

TEST_F(CurveObjects, RaysAndInfiniteLinesGiveMathLinesAndSaveTheirUnitDirections)
{
  vqRay* ray = nullptr;
  vqInfiniteLine* xline = nullptr;
  ASSERT_TRUE(sketch->InsertRay(1, 1, 0, 4, 5, 0, &ray));
  ASSERT_TRUE(sketch->InsertInfiniteLine(-1, 0, 2, -1, 3, 2, &xline));
  // The second points replace the directions given when drawing. The ray now runs along (0, 0, 1).
  // The line runs from (-1, 0, 2) towards (-1, -3, 6), a difference of (0, -3, 4) with length 5,
  // so its direction is (0, -0.6, 0.8).
  ASSERT_TRUE(ray->SetThroughPoint(1, 1, 7));
  ASSERT_TRUE(xline->SetSecondPoint(-1, -3, 6));
  for (const Unbounded& u : {face(ray), face(xline)}) {
    SCOPED_TRACE(u.name);
    vqMathLine* a = nullptr;
    vqMathLine* b = nullptr;
    ASSERT_EQ(u.getLine(&a), 1);
    ASSERT_EQ(u.getLine(&b), 1);
    // The math lines belong to the caller, as do the two points taken from one of them further
    // down. Each is held so that it is deleted at the end of the round.
    std::unique_ptr<vqObject> ownA(a), ownB(b);
    EXPECT_NE(a, b) << "a new math line on every call";
    // Starts with a type that neither object should have, so a GetType that wrote nothing would be
    // noticed.
    vqMathLineType_e type = vqMathLineType_Bounded;
    ASSERT_TRUE(a->GetType(&type));
    EXPECT_EQ(type, u.type);
    vqMathPoint* start = nullptr;
    vqMathPoint* end = nullptr;
    ASSERT_TRUE(a->get_StartPoint(&start));
    ASSERT_TRUE(a->get_EndPoint(&end));
    std::unique_ptr<vqObject> ownStart(start), ownEnd(end);
    OdGePoint3d s, e;
    ASSERT_TRUE(start->GetPosition(&s.x, &s.y, &s.z));
    ASSERT_TRUE(end->GetPosition(&e.x, &e.y, &e.z));
    EXPECT_NEAR(s.distanceTo(u.first()), 0, 1e-12);
    EXPECT_NEAR(e.distanceTo(u.second()), 0, 1e-12);
    EXPECT_EQ(u.getLine(nullptr), 0);
  }
  EXPECT_EQ(pythonSays(QStringLiteral("import ezdxf\nfrom ezdxf import recover\n"
                                      "doc, auditor = recover.readfile('%1')\nmsp = doc.modelspace()\n"
                                      "r = msp.query('RAY')[0]\nx = msp.query('XLINE')[0]\n"
                                      "print(tuple(r.dxf.start), tuple(round(v, 12) + 0 for v in r.dxf.unit_vector),\n"
                                      "      tuple(x.dxf.start), tuple(round(v, 12) + 0 for v in x.dxf.unit_vector),\n"
                                      "      len(auditor.errors))\n")
                          .arg(save(QStringLiteral("unbounded.dxf")))),
            QStringLiteral("(1.0, 1.0, 0.0) (0.0, 0.0, 1.0) (-1.0, 0.0, 2.0) (0.0, -0.6, 0.8) 0"));
}

TEST_F(CurveObjects, RaysAndInfiniteLinesEvaluateWithoutEnds)
{
  vqRay* ray = nullptr;
  vqInfiniteLine* xline = nullptr;
  ASSERT_TRUE(sketch->InsertRay(1, 2, 0, 1, 5, 0, &ray));
  ASSERT_TRUE(sketch->InsertInfiniteLine(0, 0, 0, 3, 4, 0, &xline));
  double x = 0, y = 0, z = 0, dist = 0;
  QList<double> first, second;
  // The direction is (3, 4, 0) / 5 and the parameter is a length along it. An infinite line
  // accepts both signs, and dist keeps the sign: at -500 it is -500.
  for (double t : {-500.0, 500.0}) {
    SCOPED_TRACE(t);
    ASSERT_TRUE(xline->EvaluateAtParameter(t, &x, &y, &z, &dist, &first, &second));
    EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(0.6 * t, 0.8 * t, 0)), 0, 1e-9);
    EXPECT_NEAR(dist, t, 1e-9) << "measured from the base point";
  }
  EXPECT_EQ(first.size(), 6) << "two evaluations, six values";
  // Indexes 3 to 5 hold the first derivative of the second evaluation, which is the unit
  // direction. The line is straight, so the second derivatives are all zero.
  EXPECT_NEAR(first[3], 0.6, 1e-15);
  EXPECT_NEAR(first[4], 0.8, 1e-15);
  EXPECT_EQ(second, (QList<double>{0, 0, 0, 0, 0, 0}));

  // Marks every output before a call that must be refused. The marks have to survive, including
  // the list entries: a refusal may neither clear the lists nor append to them.
  first = {7};
  second = {8};
  x = y = z = dist = 9;
  EXPECT_FALSE(ray->EvaluateAtParameter(-1, &x, &y, &z, &dist, &first, &second)) << "before the start";
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(9, 9, 9));
  EXPECT_EQ(dist, 9);
  EXPECT_EQ(first, QList<double>{7});
  EXPECT_EQ(second, QList<double>{8});
  ASSERT_TRUE(ray->EvaluateAtParameter(500, &x, &y, &z, &dist, &first, &second));
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(1, 502, 0)), 0, 1e-9);
  // The successful call appends the ray's direction (0, 1, 0) behind the old 7 and does not
  // replace it.
  EXPECT_EQ(first, (QList<double>{7, 0, 1, 0}));

  double t0 = -1, t1 = -1, param = 0;
  ASSERT_TRUE(ray->GetEndParams(&t0, &t1));
  EXPECT_EQ(t0, 0);
  EXPECT_EQ(t1, 1e100) << "the open end as the kit gives it";
  ASSERT_TRUE(ray->EvaluateAtDistance(2, &x, &y, &z, &param, &first, &second));
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(1, 4, 0)), 0, 1e-12);
  ASSERT_TRUE(xline->EvaluateAtPoint(-3, -4, 0, &param, &dist, &first, &second));
  // (-3, -4, 0) lies 5 units from the base point, against the direction (0.6, 0.8, 0), which makes
  // the parameter -5.
  EXPECT_NEAR(param, -5, 1e-12);
  // The fourth argument says whether the ray may be extended beyond its start. Both calls ask
  // about the same point, 9 units behind it.
  ASSERT_TRUE(ray->GetClosestPointOn(1, -7, 0, false, &x, &y, &z));
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(1, 2, 0)), 0, 1e-12) << "behind the start: the start";
  ASSERT_TRUE(ray->GetClosestPointOn(1, -7, 0, true, &x, &y, &z));
  EXPECT_NEAR(OdGePoint3d(x, y, z).distanceTo(OdGePoint3d(1, -7, 0)), 0, 1e-12) << "extended both ways";
  EXPECT_FALSE(xline->EvaluateAtParameter(0, &x, &y, &z, nullptr, &first, &second));
}

TEST_F(CurveObjects, RaysAndInfiniteLinesOnALockedLayerRefuseChangesAndAMathLineGoesBackInOneUndo)
{
  vqLayer* layer = fixedLayer();
  vqRay* ray = nullptr;
  vqInfiniteLine* xline = nullptr;
  ASSERT_TRUE(sketch->InsertRay(0, 0, 0, 1, 0, 0, &ray));
  ASSERT_TRUE(sketch->InsertInfiniteLine(0, 0, 0, 1, 0, 0, &xline));
  // The two points are exactly one unit apart, so the second comes back as given and can be
  // compared without a tolerance.
  HeldLine elsewhere(5, 5, 5, 5, 6, 5);
  for (const Unbounded& u : {face(ray), face(xline)}) {
    SCOPED_TRACE(u.name);
    // Each object gets a step of its own. A math line changes both the base point and the
    // direction, and the one undo must bring back both.
    db()->StartUndoRecord(CJxString());
    ASSERT_EQ(u.putLine(&elsewhere), 1);
    EXPECT_EQ(u.first(), OdGePoint3d(5, 5, 5));
    EXPECT_EQ(u.second(), OdGePoint3d(5, 6, 5));
    db()->undo();
    EXPECT_EQ(u.first(), OdGePoint3d(0, 0, 0)) << "both points back in one step";
    EXPECT_EQ(u.second(), OdGePoint3d(1, 0, 0));
  }
  ASSERT_TRUE(ray->put_Layer(QStringLiteral("FIXED")));
  ASSERT_TRUE(xline->put_Layer(QStringLiteral("FIXED")));
  ASSERT_TRUE(layer->put_Locked(true));
  for (const Unbounded& u : {face(ray), face(xline)}) {
    SCOPED_TRACE(u.name);
    // On an unlocked layer these values would be accepted, (0, 9, 0) being away from the first
    // point. The refusals therefore come from the lock.
    EXPECT_EQ(u.setFirst(2, 2, 2), 0);
    EXPECT_EQ(u.setSecond(0, 9, 0), 0);
    EXPECT_EQ(u.putLine(&elsewhere), 0);
    EXPECT_EQ(u.first(), OdGePoint3d(0, 0, 0)) << "the getters answer; nothing changed";
    EXPECT_EQ(u.second(), OdGePoint3d(1, 0, 0));
  }
}

// Found again by handle, each kind is the object the sketch manager gave;
// erased, it still answers its getters and refuses its changes.
TEST_F(CurveObjects, CurvesFoundAgainByHandleAndErasedOnesStillAnswer)
{
  vqEllipseArc* e = nullptr;
  vqSpline* s = nullptr;
  vqRay* r = nullptr;
  vqInfiniteLine* x = nullptr;
  ASSERT_TRUE(sketch->InsertEllipseDistanceToOtherAxis(0, 0, 8, 0, 2, &e));
  ASSERT_TRUE(sketch->InsertSpline(kFour, false, 0, 0, 0, 0, 0, 0, &s));
  ASSERT_TRUE(sketch->InsertRay(0, 0, 0, 1, 0, 0, &r));
  ASSERT_TRUE(sketch->InsertInfiniteLine(0, 0, 0, 1, 0, 0, &x));
  // Keeps the pointer from drawing as a vqObject, the same type the lookup gives, so the two can
  // be compared directly.
  struct Found
  {
    vqObject* object;
    QString handle;
    vqObjectType_e type;
  };
  QString he, hs, hr, hx;
  ASSERT_TRUE(e->get_Handle(&he));
  ASSERT_TRUE(s->get_Handle(&hs));
  ASSERT_TRUE(r->get_Handle(&hr));
  ASSERT_TRUE(x->get_Handle(&hx));
  for (const Found& f : {Found{e, he, vqEllipseArcType}, Found{s, hs, vqSplineType}, Found{r, hr, vqRayType},
                         Found{x, hx, vqInfiniteLineType}}) {
    SCOPED_TRACE(f.type);
    vqObjectType_e type = vqObjectUndefinedType;
    vqObject* found = nullptr;
    ASSERT_TRUE(document->GetObjectByHandle(f.handle, &type, &found));
    EXPECT_EQ(type, f.type);
    // The lookup must give the very object handed out before and not a second one for the same
    // entity.
    EXPECT_EQ(found, f.object);
  }

  ASSERT_TRUE(e->put_Erased(true));
  ASSERT_TRUE(s->put_Erased(true));
  double ratio = 0;
  ASSERT_TRUE(e->get_RadiusRatio(&ratio));
  EXPECT_EQ(ratio, 0.5);
  // A ratio of 0.25 is valid for this ellipse, so being erased is the only reason for the refusal.
  EXPECT_FALSE(e->put_RadiusRatio(0.25));
  long fits = 0;
  ASSERT_TRUE(s->GetFitPointsCount(&fits));
  EXPECT_EQ(fits, 4);
  bool ok = true;
  EXPECT_FALSE(s->SetFitPointCoordinate(0, 1, 1, 1, &ok));
  EXPECT_FALSE(ok);
  double length = 0;
  EXPECT_TRUE(s->GetLength(&length)) << "the queries see erased curves too";
  EXPECT_GT(length, 0);
}

// ---------------------------------------------------------- temporary ones

TEST_F(CurveObjects, TemporaryCurvesAnswerTheirGettersAndSettersAlike)
{
  // The mode must be on before the objects are inserted, since it decides what the sketch manager
  // makes. TearDown switches it off again.
  ASSERT_TRUE(app->put_TemporaryEntityMode(true));
  vqEllipseArc* e = nullptr;
  vqSpline* s = nullptr;
  vqRay* r = nullptr;
  vqInfiniteLine* x = nullptr;
  ASSERT_TRUE(sketch->InsertEllipseDistanceToOtherAxis(0, 0, 8, 0, 2, &e));
  ASSERT_TRUE(sketch->InsertSpline(kFour, false, 0, 0, 0, 0, 0, 0, &s));
  ASSERT_TRUE(sketch->InsertRay(0, 0, 0, 1, 0, 0, &r));
  ASSERT_TRUE(sketch->InsertInfiniteLine(0, 0, 0, 1, 0, 0, &x));
  // Temporary objects belong to the caller. The pointers here delete them when the test body ends,
  // which is before TearDown closes the document.
  std::unique_ptr<vqObject> ownE(e), ownS(s), ownR(r), ownX(x);
  EXPECT_EQ(e->getVqParent(), nullptr);
  ASSERT_TRUE(e->put_MajorRadius(8));
  double ratio = 0;
  ASSERT_TRUE(e->get_RadiusRatio(&ratio));
  // The ellipse was drawn with radii 4 and 2, so the new major radius of 8 gives 2/8, as for an
  // ellipse in the drawing.
  EXPECT_EQ(ratio, 0.25);
  EXPECT_FALSE(e->put_RadiusRatio(2));
  bool ok = false;
  ASSERT_TRUE(s->SetFitPointCoordinate(0, -1, -1, 0, &ok));
  OdGePoint3d p;
  ASSERT_TRUE(s->GetControlPointCoordinate(0, &p.x, &p.y, &p.z, &ok));
  EXPECT_EQ(p, OdGePoint3d(-1, -1, 0)) << "the curve starts at its first fit point";
  ASSERT_TRUE(r->SetThroughPoint(0, -5, 0));
  ASSERT_TRUE(r->GetThroughPoint(&p.x, &p.y, &p.z));
  // The point asked for was five units away; the getter gives the one that lies one unit along the
  // ray.
  EXPECT_EQ(p, OdGePoint3d(0, -1, 0));
  EXPECT_FALSE(x->SetSecondPoint(0, 0, 0));
  ASSERT_TRUE(x->SetFirstPoint(2, 0, 0));
  ASSERT_TRUE(x->GetSecondPoint(&p.x, &p.y, &p.z));
  // The refused second point left the direction at (1, 0, 0), so moving the first point to (2, 0,
  // 0) shows the second at (3, 0, 0).
  EXPECT_EQ(p, OdGePoint3d(3, 0, 0));
}

} // namespace
