// Every getter of the interface objects called with null out-parameters,
// as the client wrappers hand them on: in a started application with a
// drawing of many kinds of objects made by ezdxf, the objects are reached
// from the application object through the getters that hand out objects
// (and the drawing's objects by handle); each getter of each object reached
// then answers false and survives, except the option groups' getters and the
// XRecord's item getters that answer true without writing.
#include "VqApiDrawing.h"
#include "VqNullOuts.h"
#include <vqColor.h>
#include <vqGradientBackground.h>
#include <vqHighlightSet.h>
#include <vqMathCircArc.h>
#include <vqMathEllipArc.h>
#include <vqMathPlane.h>
#include <vqMathPoint.h>
#include <vqMathTransform.h>
#include <vqMathUtility.h>
#include <vqMathVector.h>
#include <vqSolidBackground.h>
#include <vqViewManager.h>
#include <QRegularExpression>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <typeinfo>

// Collects one interface object of each implementation class it can reach and calls the
// null-output cases listed for the object's type. The walk starts from the application, the
// document, the script's objects and some made by factories, and follows the table of reachers
// from object to object. The test compares each answer with answersTrue() and reports all
// departures together. One started application serves the program: its static members are defined
// here, which may happen only once per program, and the global test environment is registered
// during static initialisation, so it is set up before the first test.
CJxApplication* VqApiStartedApplication::app = nullptr;
QTemporaryDir* VqApiStartedApplication::home = nullptr;
CJxResourcesImpl* VqApiStartedApplication::resources = nullptr;
VqAddinFolder* VqApiStartedApplication::folder = nullptr;
QTemporaryFile* VqApiStartedApplication::log = nullptr;
bool VqApiStartedApplication::started = false;

namespace {

::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new VqApiStartedApplication);

// The entities printed at the end are the starting points of the walk. The layer L1 and the group
// G are left out of the printed names, so they can be met only through getters. The dimensions
// have to be rendered before saving, which builds the block with their geometry, and they go out
// as dim0 to dim6.
const char kDrawing[] = R"(import sys, ezdxf
doc = ezdxf.new('R2010', setup=True)
doc.layers.add('L1')
msp = doc.modelspace()
block = doc.blocks.new('B')
block.add_line((0, 0), (1, 0))
block.add_attdef('TAG', (0, 0))
out = {}
out['line'] = msp.add_line((0, 0), (1, 1))
out['circle'] = msp.add_circle((0, 0), 1)
out['arc'] = msp.add_arc((0, 0), 1, 0, 90)
out['ellipse'] = msp.add_ellipse((0, 0), (2, 0), 0.5)
out['xline'] = msp.add_xline((0, 0), (1, 0))
out['ray'] = msp.add_ray((0, 0), (1, 0))
out['polyline'] = msp.add_lwpolyline([(0, 0), (1, 0), (1, 1)])
out['polyline3d'] = msp.add_polyline3d([(0, 0, 0), (1, 0, 1), (1, 1, 2)])
out['spline'] = msp.add_spline([(0, 0), (1, 1), (2, 0), (3, 1)])
out['point'] = msp.add_point((1, 2))
out['text'] = msp.add_text('one')
out['note'] = msp.add_mtext('many')
out['face'] = msp.add_3dface([(0, 0), (1, 0), (1, 1), (0, 1)])
out['solid'] = msp.add_solid([(0, 0), (1, 0), (0, 1)])
out['trace'] = msp.add_trace([(0, 0), (1, 0), (0, 1), (1, 1)])
hatch = msp.add_hatch(color=2)
hatch.paths.add_polyline_path([(0, 0), (1, 0), (1, 1)], is_closed=True)
out['hatch'] = hatch
out['leader'] = msp.add_leader([(0, 0), (1, 1), (2, 1)])
out['tolerance'] = msp.new_entity('TOLERANCE', {'dimstyle': 'Standard', 'content': '{\\Fgdt;j}%%v0.1'})
out['mline'] = msp.add_mline([(0, 0), (2, 0), (2, 2)])
mesh = msp.add_polymesh((2, 2))
for m in range(2):
    for n in range(2):
        mesh.set_mesh_vertex((m, n), (m, n, 0))
out['mesh'] = mesh
faces = msp.add_polyface()
faces.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0)])
out['faces'] = faces
insert = msp.add_blockref('B', (5, 5))
insert.add_attrib('TAG', 'v', (5, 5))
out['insert'] = insert
dims = [msp.add_linear_dim(base=(0, 2), p1=(0, 0), p2=(10, 0)),
        msp.add_aligned_dim(p1=(0, 0), p2=(3, 4), distance=1),
        msp.add_angular_dim_2l(base=(3, 3), line1=((0, 0), (5, 0)), line2=((0, 0), (0, 5))),
        msp.add_diameter_dim(center=(20, 0), radius=2, angle=30),
        msp.add_radius_dim(center=(30, 0), radius=2, angle=30),
        msp.add_ordinate_x_dim(feature_location=(4, 4), offset=(1, 1)),
        msp.add_arc_dim_3p(base=(40, 5), center=(40, 0), p1=(42, 0), p2=(40, 2))]
for i, d in enumerate(dims):
    d.render()
    out['dim%d' % i] = d.dimension
out['viewport'] = doc.layout('Layout1').add_viewport((5, 5), (8, 6), (0, 0), 5)
xrecord = doc.rootdict.add_xrecord('NULLOUTS')
xrecord.reset([(1, 'text'), (40, 1.5)])
out['xrecord'] = xrecord
doc.groups.new('G').extend([out['line'], out['circle']])
out['attdef'] = block.query('ATTDEF')[0]
out['ucs'] = doc.ucs.new('U')
out['view'] = doc.views.new('V')
doc.saveas(sys.argv[1])
print(' '.join(k + ':' + e.dxf.handle for k, e in out.items()))
)";

// The getters that answer true for a null out-parameter, writing nothing:
// every getter of the line, fit, text and radial option groups, the arrow
// size, the linear group's numeric choices, the dual group's flag, the
// XRecord's item getters other than the point's, and the document's path.
bool answersTrue(nullouts::Case const& c)
{
  // The class decides first and the method name second, so a getter of the same name in another
  // class is not excused by accident.
  const QString cls = QString::fromLatin1(c.cls), method = QString::fromLatin1(c.method);
  if (cls == QLatin1String("vqDocument"))
    return method == QLatin1String("GetPathName");
  // For these four classes the method name does not matter. The set is static, so it is built once
  // and not for each case.
  static const std::set<QString> whole{
    QStringLiteral("vqDimensionStyleLineOptions"), QStringLiteral("vqDimensionStyleFitOptions"),
    QStringLiteral("vqDimensionStyleTextOptions"), QStringLiteral("vqDimensionStyleRadialDiameterDimensionOptions")};
  if (whole.count(cls))
    return true;
  if (cls == QLatin1String("vqDimensionStyleArrowsOptions"))
    return method == QLatin1String("get_Size");
  // The anchors at both ends let only whole names through: get_Precision matches, a longer name
  // that merely begins with it does not.
  if (cls == QLatin1String("vqDimensionStyleLinearDimensionOptions"))
    return QRegularExpression(QStringLiteral("^get_(Format|Precision|FractionalDisplay|DecimalSeparator|"
                                             "RoundToTheNearest|MeasurementScaleFactor|"
                                             "ZeroesDisplayFollowSheetDimensions)$"))
      .match(method)
      .hasMatch();
  if (cls == QLatin1String("vqDimensionStyleDualDimensionOptions"))
    return method == QLatin1String("get_Show");
  // The optional Data at the end covers both forms: GetByteData matches as Byte plus Data,
  // GetDataCount without the suffix. GetPointData matches neither and is expected to answer false.
  if (cls == QLatin1String("vqXRecord"))
    return QRegularExpression(QStringLiteral("^Get(DataCount|DataMarker|DataType|Byte|Double|Handle|Integer8|"
                                             "Integer16|Integer32|Integer64|String)(Data)?$"))
      .match(method)
      .hasMatch();
  // The rule for everything not listed above: a null output is answered with false.
  return false;
}

class NullOutPointers : public VqApiDrawing
{
protected:
  void SetUp() override { open(kDrawing); }

  // Objects no getter hands out, made by the factories: math objects, a
  // highlight set, backgrounds.
  void made(nullouts::Found const& found)
  {
    vqMathUtility* math = nullptr;
    ASSERT_TRUE(app->GetMathUtility(&math));
    // The point and vectors are asserted because the factories below take them as input. The
    // objects made from them are only expected, since found() passes over a null.
    vqMathPoint* origin = nullptr;
    vqMathVector* x = nullptr;
    vqMathVector* y = nullptr;
    ASSERT_TRUE(math->CreatePoint(0, 0, 0, &origin));
    ASSERT_TRUE(math->CreateVector(1, 0, 0, &x));
    ASSERT_TRUE(math->CreateVector(0, 1, 0, &y));
    vqMathPlane* plane = nullptr;
    vqMathTransform* move = nullptr;
    vqMathCircArc* circle = nullptr;
    vqMathEllipArc* ellipse = nullptr;
    EXPECT_TRUE(math->CreateXYPlane(&plane));
    EXPECT_TRUE(math->CreateTransformTranslation(x, &move));
    EXPECT_TRUE(math->CreateCircArc(origin, x, y, 1, 0, 1, &circle));
    EXPECT_TRUE(math->CreateEllipArc(origin, x, y, 2, 1, 0, 1, &ellipse));
    // The vector y is not handed on: it would be dropped anyway as the second object of its class
    // after x.
    for (vqObject* o : std::initializer_list<vqObject*>{origin, x, plane, move, circle, ellipse})
      found(o);
    vqObjectType_e type = vqObjectUndefinedType;
    vqObject* line = nullptr;
    EXPECT_TRUE(document->GetObjectByHandle(handles[QStringLiteral("line")], &type, &line));
    vqHighlightSet* highlight = nullptr;
    // The set is made around the script's line, looked up just before.
    EXPECT_TRUE(document->CreateHighlightSet(QList<vqObject*>{line}, &highlight));
    found(highlight);
    vqViewManager* views = nullptr;
    vqColor* red = nullptr;
    ASSERT_TRUE(document->GetViewManager(&views));
    ASSERT_TRUE(app->GetColorByIndex(1, &red));
    vqSolidBackground* solid = nullptr;
    vqGradientBackground* gradient = nullptr;
    EXPECT_TRUE(views->CreateSolidBackground(red, &solid));
    // One colour serves for all three, as only the class of the resulting object matters here.
    EXPECT_TRUE(views->CreateGradientBackground(red, red, red, false, 0, &gradient));
    found(solid);
    found(gradient);
  }

  // One object of each implementation class, reached from the application
  // object, the document and the drawing's objects, in the order found.
  std::vector<vqObject*> reach()
  {
    // A type can have several reachers, hence the multimap. It keeps addresses of the table's
    // elements, so reachers() has to return a table that outlives the loop, not a temporary.
    std::multimap<int, nullouts::Reacher const*> byType;
    for (nullouts::Reacher const& r : nullouts::reachers())
      byType.emplace(int(r.type), &r);
    std::vector<vqObject*> kept;
    // Holds the class names seen so far. This is what ends the walk: objects may lead back to each
    // other, but each class enters the queue once.
    std::set<std::string> classes;
    std::deque<vqObject*> queue;
    // Passed to each reacher as its way of reporting objects. Nulls and objects of undefined type
    // are dropped, and the first object of a class stands for all the others of it.
    auto found = [&](vqObject* o) {
      if (!o || o->getVqType() == vqObjectUndefinedType)
        return;
      // The key is the dynamic class and not the type number, so two classes that share a type
      // number are both kept. The second member of the result is true only for a name that was
      // new.
      if (classes.insert(typeid(*o).name()).second) {
        kept.push_back(o);
        queue.push_back(o);
      }
    };
    found(app);
    found(document);
    for (auto const& named : handles) {
      vqObjectType_e type = vqObjectUndefinedType;
      vqObject* o = nullptr;
      // Not fatal, so one object that cannot be found does not keep the others from being walked.
      EXPECT_TRUE(document->GetObjectByHandle(named.second, &type, &o)) << qPrintable(named.first);
      EXPECT_NE(o, nullptr) << qPrintable(named.first);
      found(o);
    }
    made(found);
    // Breadth first. The front is taken off before the reachers run, because they add to the same
    // queue through found(). A type without reachers gives an empty range and ends its branch.
    while (!queue.empty()) {
      vqObject* o = queue.front();
      queue.pop_front();
      auto range = byType.equal_range(int(o->getVqType()));
      for (auto it = range.first; it != range.second; ++it)
        it->second->reach(o, found);
    }
    return kept;
  }
};

TEST_F(NullOutPointers, EveryGetterOfEveryObjectReachedAnswersAsItsClassSays)
{
  const std::vector<vqObject*> objects = reach();
  // Cases are looked up by type number in the same way as the reachers, and the map likewise
  // points into the table.
  std::multimap<int, nullouts::Case const*> byType;
  for (nullouts::Case const& c : nullouts::cases())
    byType.emplace(int(c.type), &c);
  std::set<int> types;
  QStringList departures;
  size_t calls = 0;
  for (vqObject* o : objects) {
    types.insert(int(o->getVqType()));
    auto range = byType.equal_range(int(o->getVqType()));
    for (auto it = range.first; it != range.second; ++it) {
      nullouts::Case const& c = *it->second;
      // Turned into 1 or 0, because the case's call gives its answer as an int.
      const int expected = answersTrue(c) ? 1 : 0;
      const int answer = c.call(o);
      ++calls;
      // Departures are gathered instead of failing one by one, so a single run names each class
      // and method that differs.
      if (answer != expected)
        departures << QStringLiteral("%1::%2 (%3) answers %4")
                        .arg(QString::fromLatin1(c.cls), QString::fromLatin1(c.method),
                             QString::fromLatin1(typeid(*o).name()))
                        .arg(answer);
    }
  }
  // An object that was never reached cannot depart, so an empty list alone proves little; the
  // check of types after it makes sure the walk got far enough.
  EXPECT_TRUE(departures.isEmpty()) << departures.join(QLatin1Char('\n')).toStdString();
  // The reach covers the drawing's kinds, the option groups of a style and
  // of a dimension's overrides, and the application's services.
  for (vqObjectType_e t : {vqLineType, vqCircleType, vqHatchType, vqXRecordType, vqDimensionStyleLineOptionsType,
                           vqDimensionStyleArrowsOptionsType, vqDimensionStyleRadialDiameterDimensionOptionsType,
                           vqEntityHelperType, vqLayerType, vqSheetType})
    EXPECT_TRUE(types.count(int(t))) << "no object of type " << int(t) << " reached";
  // Recorded properties go into the test's XML report and do not make it fail.
  RecordProperty("calls", int(calls));
  // Names the classes of the table whose type was not met, each once, so the report shows what the
  // run did not cover.
  QStringList unreached;
  for (nullouts::Case const& c : nullouts::cases())
    if (!types.count(int(c.type)) && !unreached.contains(QString::fromLatin1(c.cls)))
      unreached << QString::fromLatin1(c.cls);
  RecordProperty("unreached", unreached.join(QLatin1Char(' ')).toStdString());
}

} // namespace
