// The selection manager and its filter in a started application, on a
// drawing made by ezdxf: windows and crossing windows, filtered or not,
// pick exactly the entities that Python finds from their geometry; an
// active filter keeps its kinds only, telling 2D from 3D polylines; a
// polygon of a partial point is refused; the previous selection keeps its
// pick points and leaves the main selection alone; the main selection's
// changes reach the registered receiver; an empty coordinate list leaves
// the selection to the user until the running command is aborted.
#include "VqApiStartedApplication.h"
#include "VqMathStubs.h"
#include "CJxDocumentManagerImpl.h"
#include <CJxDocument.h>
#include <CJxSelectionSet.h>
#include <CJxUserIO.h>
#include <CJxSystemServices.h>
#include <CJxDatabase.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <vqDocument.h>
#include <vqModel.h>
#include <vqSketchManager.h>
#include <vqSelectionFilter.h>
#include <vqSelectionManager.h>
#include <vqSelectionManagerEvents.h>
#include <QDir>
#include <QProcess>
#include <QTimer>
#include <QTemporaryDir>
#include <algorithm>

namespace {

using Env = VqApiStartedApplication;

CJxDocumentManagerImpl& documents() { return *Env::app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl(); }

// Writes the drawing and prints, per window of the table, the handles that
// lie inside it and those inside or crossing it, from the entities' own
// geometry (curves flattened finely), each list sorted.
const char* kDrawing = R"PY(
import sys, ezdxf, math
from ezdxf import path
doc = ezdxf.new('R2010')
msp = doc.modelspace()
msp.add_line((0, 0), (4, 0))
msp.add_line((10, 10), (14, 13))
msp.add_circle((20, 5), 2)
msp.add_circle((5, 20), 1.5)
msp.add_arc((30, 30), 3, 0, 90)
msp.add_lwpolyline([(0, 30), (5, 35), (10, 30)])
msp.add_polyline2d([(12, 0), (16, 4), (20, 0)])
msp.add_polyline3d([(25, 10, 0), (28, 14, 2), (31, 10, 0)])
msp.add_line((-5, 8), (40, 8))
doc.saveas(sys.argv[1])
windows = [(-1, -1, 21, 15), (3, 3, 23, 33), (-6, 4, 41, 21), (11, -1, 32, 15)]
def inside(p, w):
    return w[0] <= p[0] <= w[2] and w[1] <= p[1] <= w[3]
def seg_hits(a, b, w):
    if inside(a, w) or inside(b, w):
        return True
    x0, y0, x1, y1 = w
    edges = [((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)), ((x0, y1), (x0, y0))]
    def cross(p, q, r, s):
        d = (q[0]-p[0])*(s[1]-r[1]) - (q[1]-p[1])*(s[0]-r[0])
        if d == 0:
            return False
        t = ((r[0]-p[0])*(s[1]-r[1]) - (r[1]-p[1])*(s[0]-r[0])) / d
        u = ((r[0]-p[0])*(q[1]-p[1]) - (r[1]-p[1])*(q[0]-p[0])) / d
        return 0 <= t <= 1 and 0 <= u <= 1
    return any(cross(a, b, r, s) for r, s in edges)
for w in windows:
    win, crs = [], []
    for e in msp:
        pts = [(v.x, v.y) for v in path.make_path(e).flattening(0.001)]
        if all(inside(p, w) for p in pts):
            win.append(e.dxf.handle)
        if any(seg_hits(pts[i], pts[i + 1], w) for i in range(len(pts) - 1)):
            crs.append(e.dxf.handle)
    print(' '.join(sorted(win)) + '|' + ' '.join(sorted(crs)))
for e in msp:
    print(e.dxftype() + ' ' + e.dxf.handle)
)PY";

struct Window {
  double x0, y0, x1, y1;
};
const Window kWindows[] = {{-1, -1, 21, 15}, {3, 3, 23, 33}, {-6, 4, 41, 21}, {11, -1, 32, 15}};

class CountingEvents final : public vqSelectionManagerEvents
{
public:
  int SelectionChangedNotify() override { return ++changed; }
  int SelectionPreNotify() override { return ++pre; }
  int changed = 0;
  int pre = 0;
};

class SelectionManager : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Env::started);
    app = Env::Application();
    ASSERT_NE(app, nullptr);
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("plan.dxf"));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kDrawing), path});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    expected = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(expected.size(), 4 + 9);
    host = documents().OpenDocument(CJxString(path), nullptr, 0, OdString());
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(app->GetActiveDocument(&document));
    ASSERT_TRUE(document->GetSelectionManager(&manager));
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->GetSelectionFilter(&filter));
  }
  void TearDown() override
  {
    if (host)
      documents().CloseDocument(host);
  }
  // The handles of the previous selection, sorted and joined.
  QString previousHandles()
  {
    QList<long> types;
    QList<vqObject*> objects;
    EXPECT_TRUE(manager->GetSelectedObjects(vqSelectionSetType_Previous, &types, &objects));
    QStringList handles;
    for (vqObject* o : objects) {
      QString h;
      EXPECT_NE(o, nullptr);
      if (o && document->GetHandleFromObject(o, &h))
        handles << h.toUpper();
    }
    std::sort(handles.begin(), handles.end());
    return handles.join(QLatin1Char(' '));
  }
  QString handleOf(const char* dxfType, int nth = 0)
  {
    for (int i = 4; i < expected.size(); ++i) {
      const QStringList parts = expected[i].split(QLatin1Char(' '));
      if (parts[0] == QLatin1String(dxfType) && nth-- == 0)
        return parts[1];
    }
    return QString();
  }

  vqApplication* app = nullptr;
  QTemporaryDir dir;
  QStringList expected;
  CJxDocument* host = nullptr;
  vqDocument* document = nullptr;
  vqSelectionManager* manager = nullptr;
  vqSelectionFilter* filter = nullptr;
};

TEST_F(SelectionManager, WindowsAndCrossingWindowsPickWhatTheGeometrySays)
{
  for (int i = 0; i < 4; ++i) {
    const Window& w = kWindows[i];
    const QStringList want = expected[i].split(QLatin1Char('|'));
    HeldPoint a(w.x0, w.y0, 0), b(w.x1, w.y1, 0);
    for (bool crossing : {false, true}) {
      SCOPED_TRACE(testing::Message() << "window " << i << (crossing ? " crossing" : ""));
      bool selected = true;
      const QString wanted = want[crossing ? 1 : 0];
      EXPECT_EQ(manager->SelectByWindow(&a, &b, crossing, &selected), wanted.isEmpty() ? 0 : 1);
      EXPECT_EQ(selected, !wanted.isEmpty());
      EXPECT_EQ(previousHandles().toStdString(), wanted.toStdString());
    }
  }
}

TEST_F(SelectionManager, AnActiveFilterKeepsItsKindsOnlyAndTellsPolylinesApart)
{
  HeldPoint a(-6, -1, 0), b(41, 41, 0);
  // Everything lies inside this window.
  bool selected = false;
  ASSERT_TRUE(manager->SelectByWindow(&a, &b, false, &selected));
  long count = 0;
  ASSERT_TRUE(manager->GetSelectedObjectCount(vqSelectionSetType_Previous, &count));
  EXPECT_EQ(count, 9);

  ASSERT_TRUE(filter->AddEntityType(vqPolyLineType));
  // Inactive: no effect.
  ASSERT_TRUE(manager->SelectByWindow(&a, &b, false, &selected));
  ASSERT_TRUE(manager->GetSelectedObjectCount(vqSelectionSetType_Previous, &count));
  EXPECT_EQ(count, 9);

  ASSERT_TRUE(filter->put_Active(true));
  ASSERT_TRUE(manager->SelectByWindow(&a, &b, false, &selected));
  QStringList polylines{handleOf("LWPOLYLINE"), handleOf("POLYLINE", 0)};
  std::sort(polylines.begin(), polylines.end());
  EXPECT_EQ(previousHandles().toStdString(), polylines.join(QLatin1Char(' ')).toStdString());

  // A type added after use is honoured by the next selection; the 3D
  // polyline comes in only now.
  ASSERT_TRUE(filter->AddEntityType(vqPolyLine3DType));
  ASSERT_TRUE(manager->SelectByWindow(&a, &b, true, &selected));
  polylines << handleOf("POLYLINE", 1);
  std::sort(polylines.begin(), polylines.end());
  EXPECT_EQ(previousHandles().toStdString(), polylines.join(QLatin1Char(' ')).toStdString());

  // Circles alone in a window holding none: nothing, and false.
  ASSERT_TRUE(filter->Clear());
  ASSERT_TRUE(filter->AddEntityType(vqCircleType));
  ASSERT_TRUE(filter->put_Active(true));
  HeldPoint c(-1, -1, 0), d(5, 1, 0);
  selected = true;
  EXPECT_FALSE(manager->SelectByWindow(&c, &d, true, &selected));
  EXPECT_FALSE(selected);
  ASSERT_TRUE(manager->GetSelectedObjectCount(vqSelectionSetType_Previous, &count));
  EXPECT_EQ(count, 0);

  // The sketch manager's listing reads the same filter as its classes.
  vqModel* model = nullptr;
  vqSketchManager* sketch = nullptr;
  ASSERT_TRUE(document->GetModel(&model));
  ASSERT_TRUE(model->GetSketchManager(&sketch));
  QList<long> types;
  QList<vqObject*> entities;
  ASSERT_TRUE(sketch->GetEntities(filter, {}, &types, &entities));
  EXPECT_EQ(types, (QList<long>{vqCircleType, vqCircleType}));
  filter->Clear();
  types.clear();
  entities.clear();
  ASSERT_TRUE(sketch->GetEntities(filter, {}, &types, &entities));
  EXPECT_EQ(types.size(), 9);
}

TEST_F(SelectionManager, PolygonsFencesAndPointsCheckTheirInputAndKeepPickPoints)
{
  bool selected = true;
  const QList<double> eight{0, 0, 0, 1, 1, 1, 2, 2};
  EXPECT_FALSE(manager->SelectByPolygon(eight, false, &selected));
  EXPECT_FALSE(selected);
  EXPECT_FALSE(manager->SelectByCrossline(eight, &selected));
  EXPECT_FALSE(manager->SelectByPoint(nullptr, &selected));
  HeldPoint p(2, 0, 0);
  EXPECT_FALSE(manager->SelectByPoint(&p, nullptr));

  // A fence across the long line and the first circle.
  const QList<double> fence{21, -1, 0, 21, 9, 0};
  ASSERT_TRUE(manager->SelectByCrossline(fence, &selected));
  QStringList crossed{handleOf("LINE", 2), handleOf("CIRCLE", 0)};
  std::sort(crossed.begin(), crossed.end());
  EXPECT_EQ(previousHandles().toStdString(), crossed.join(QLatin1Char(' ')).toStdString());
  QList<double> points{99};
  ASSERT_TRUE(manager->GetPickPoints(vqSelectionSetType_Previous, &points));
  EXPECT_EQ(points, (QList<double>{99, 21, -1, 0, 21, 9, 0}));

  // A window polygon around the first line only.
  const QList<double> square{-1, -1, 0, 5, -1, 0, 5, 1, 0, -1, 1, 0};
  ASSERT_TRUE(manager->SelectByPolygon(square, false, &selected));
  EXPECT_EQ(previousHandles().toStdString(), handleOf("LINE", 0).toStdString());

  // A pick on the first line; the main selection stays as it was.
  ASSERT_TRUE(manager->SelectByPoint(&p, &selected));
  EXPECT_TRUE(selected);
  EXPECT_EQ(previousHandles().toStdString(), handleOf("LINE", 0).toStdString());
  points.clear();
  ASSERT_TRUE(manager->GetPickPoints(vqSelectionSetType_Previous, &points));
  EXPECT_EQ(points, (QList<double>{2, 0, 0}));
  CJxSelectionSet* main = host->GetJxUserIO()->GetJxMainSelection();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->GetLength(), 0);

  ASSERT_TRUE(manager->ClearSelections(vqSelectionSetType_Previous));
  long count = -1;
  ASSERT_TRUE(manager->GetSelectedObjectCount(vqSelectionSetType_Previous, &count));
  EXPECT_EQ(count, 0);
  vqObjectType_e type = vqObjectUndefinedType;
  vqObject* object = reinterpret_cast<vqObject*>(1);
  EXPECT_FALSE(manager->GetSelectedObject(vqSelectionSetType_Previous, 0, &type, &object));
  EXPECT_EQ(object, nullptr);
}

TEST_F(SelectionManager, AnEmptyCoordinateListAsksTheUserUntilTheRunningCommandIsAborted)
{
  // No command runs: the selection waits for the user outside any. Aborting
  // the running command answers it; should the abort not, a cancel typed
  // after many turns ends the wait, and the test fails.
  CJxUserIO* io = host->GetJxUserIO();
  ASSERT_NE(io, nullptr);
  int turns = 0, aborts = 0;
  bool typedCancel = false;
  QTimer tick;
  tick.setInterval(0);
  QObject::connect(&tick, &QTimer::timeout, [&]() {
    if (!io->IsPending())
      return;
    if (aborts == 0) {
      ++aborts;
      EXPECT_TRUE(app->AbortRunningCommand());
    } else if (++turns == 2000 && !typedCancel) {
      typedCancel = true;
      CJxSystemServices::CJxExpressionParserData data;
      Env::app->GetJxSystemServicesImpl()->SendStringToExecute(host, &data, OdResBuf::newRb(-5002));
    }
  });
  tick.start();
  for (const bool crossline : {true, false}) {
    aborts = turns = 0;
    typedCancel = false;
    bool selected = true;
    const QList<double> none;
    EXPECT_FALSE(crossline ? manager->SelectByCrossline(none, &selected) : manager->SelectByPolygon(none, true, &selected));
    EXPECT_FALSE(selected);
    EXPECT_EQ(aborts, 1) << "the selection never waited";
    EXPECT_FALSE(typedCancel) << "aborting the running command left the selection waiting";
    EXPECT_FALSE(io->IsPending());
  }
  tick.stop();
  // Nothing waits now: aborting again changes nothing, and a selection runs.
  EXPECT_TRUE(app->AbortRunningCommand());
  bool selected = false;
  ASSERT_TRUE(manager->SelectByCrossline({21, -1, 0, 21, 9, 0}, &selected));
  EXPECT_TRUE(selected);
}

TEST_F(SelectionManager, PropertiesAndEventsOfTheMainSelection)
{
  bool paper = true;
  long options = 0;
  ASSERT_TRUE(manager->get_PaperSpaceSelectionEnabled(&paper));
  EXPECT_FALSE(paper);
  ASSERT_TRUE(manager->get_RemoveOptions(&options));
  EXPECT_EQ(options, 121);
  vqSelectionManager* again = nullptr;
  ASSERT_TRUE(document->GetSelectionManager(&again));
  EXPECT_EQ(again, manager);
  EXPECT_TRUE(manager->IsSame(again));

  CountingEvents events;
  ASSERT_TRUE(manager->RegisterEvents(&events));
  CJxSelectionSet* main = host->GetJxUserIO()->GetJxMainSelection();
  ASSERT_NE(main, nullptr);
  CJxDatabase* db = host->GetJxDatabase();
  OdDbObjectId first, second;
  {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
    OdDbObjectIteratorPtr it = space->newIterator();
    first = it->objectId();
    it->step();
    second = it->objectId();
  }
  // Each entity appended to the main selection is announced once.
  EXPECT_TRUE(main->Add(first));
  EXPECT_TRUE(main->Add(second));
  EXPECT_EQ(events.changed, 2);
  // A clear announces nothing; the next selection step is announced at its
  // start and its end.
  main->Clear();
  EXPECT_EQ(events.changed, 2);
  EXPECT_EQ(events.pre, 0);
  main->BeginSelection(CJxSelectionData(CJxSelectionData::kIds, OdArray<OdGePoint3d>()));
  EXPECT_EQ(events.pre, 1);
  main->Add(first);
  main->EndSelection();
  EXPECT_EQ(events.pre, 1);
  EXPECT_EQ(events.changed, 3);
  EXPECT_FALSE(manager->UnRegisterEvents(&events));
  main->Clear();
  main->Add(second);
  EXPECT_EQ(events.changed, 3);
  main->Clear();
}

} // namespace
