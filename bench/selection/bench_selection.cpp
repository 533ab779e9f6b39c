// SelectByWindow over the benchmark drawing (bench/dxf: 100,000 lines,
// circles, arcs, polylines, texts and inserts) against a bare loop that
// tests the entities' extents, taken beforehand into a flat array, against
// the same window in the same run. The set selects in a scene made once, as
// a drawing view keeps it; each window is selected into an emptied set.
// Windows of a hundredth, a tenth and a half of the drawing's width;
// prints the medians, what each found and the ratio (goal: within 4; a
// miss ends the run with status 1). Each window checks what
// it found: the set holds what SelectByWindow answered, a larger window
// finds no fewer, the half of the drawing finds some; and a window around
// the whole scene selects every entity.
//
//   bench_selection [--entities N] [--runs N] [--smoke]
//
// --smoke: 2,000 entities, one run.
#include "BenchDrawing.h"
#include "JxBenchCheck.h"
#include <CJxScene.h>
#include <CJxSelectionSetImpl.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbEntity.h>
#include <OdGeExtents3d.h>
#include <OdKit.h>
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Extent {
  double x0, y0, x1, y1;
};

} // namespace

int main(int argc, char** argv)
{
  const bool smoke = JxBench::TakeSmoke(argc, argv);
  int entities = smoke ? 2000 : 100000;
  int runs = smoke ? 1 : 7;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--entities" && i + 1 < argc)
      entities = std::atoi(argv[++i]);
    else if (a == "--runs" && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr, "usage: %s [--entities N] [--runs N] [--smoke]\n", argv[0]);
      return 2;
    }
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  odInitialize(OdRxSystemServicesPtr(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach));
  int status = 0;
  {
    OdStaticRxObject<OdDbHostAppServices> services;
    OdDbDatabasePtr db = BenchDrawing::Make(services, entities);
    CJxScene scene(db.get());
    auto t = Clock::now();
    scene.Build(db->getModelSpaceId());
    std::printf("scene made in %.3f s (%zu entities with graphics)\n", secondsSince(t), scene.Count());

    std::vector<Extent> extents;
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr e = OdDbEntity::cast(it->objectId().openObject().get());
      OdGeExtents3d box;
      if (!e.isNull() && e->getGeomExtents(box) == eOk)
        extents.push_back({box.minPoint().x, box.minPoint().y, box.maxPoint().x, box.maxPoint().y});
    }
    const CJxScene::Box all = scene.Extents();
    const double width = all.maxX - all.minX, height = all.maxY - all.minY;
    const double cx = (all.minX + all.maxX) / 2, cy = (all.minY + all.maxY) / 2;
    CJxSelectionSetImpl set(db.get(), &scene);
    JxBench::Check(scene.Count() == size_t(entities), "the scene holds " + std::to_string(scene.Count()) + " of "
                                                        + std::to_string(entities) + " entities");
    int smaller = 0;
    for (double share : {0.01, 0.1, 0.5}) {
      const OdGePoint3d c1(cx - width * share / 2, cy - height * share / 2, 0);
      const OdGePoint3d c2(cx + width * share / 2, cy + height * share / 2, 0);
      std::vector<double> ours, bare;
      int found = 0, inBoxes = 0;
      for (int r = 0; r < runs; ++r) {
        set.Clear();
        t = Clock::now();
        found = set.SelectByWindow(c1, c2);
        ours.push_back(secondsSince(t));
        t = Clock::now();
        int n = 0;
        for (const Extent& e : extents)
          n += e.x0 >= c1.x && e.x1 <= c2.x && e.y0 >= c1.y && e.y1 <= c2.y;
        bare.push_back(secondsSince(t));
        inBoxes = n;
      }
      const std::string window = "window of " + std::to_string(int(share * 100)) + "%: ";
      JxBench::Check(set.GetLength() == found, window + "the set holds " + std::to_string(set.GetLength())
                                                 + " entities, SelectByWindow answered " + std::to_string(found));
      JxBench::Check(found >= smaller && found <= int(scene.Count()),
                     window + std::to_string(found) + " found, " + std::to_string(smaller) + " in the smaller window");
      JxBench::Check(share < 0.5 || (found > 0 && inBoxes > 0), window + "nothing found");
      smaller = found;
      std::printf("window of %.0f%% of the width: %d found, %d inside by extents\n", share * 100, found, inBoxes);
      JxBench::AtMost(window + "SelectByWindow", median(ours) * 1e3, "bare loop", median(bare) * 1e3, 4);
    }
    // A window a little larger than the scene holds every entity.
    set.Clear();
    const int everything = set.SelectByWindow(OdGePoint3d(all.minX - width, all.minY - height, 0),
                                              OdGePoint3d(all.maxX + width, all.maxY + height, 0));
    JxBench::Check(everything == int(scene.Count()), "a window around the scene selects "
                                                       + std::to_string(everything) + " of "
                                                       + std::to_string(scene.Count()) + " entities");
  }
  odUninitialize();
  return JxBench::Failed() ? JxBench::Status() : status;
}
