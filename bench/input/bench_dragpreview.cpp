// What a drag of selected geometry costs when it starts: the drawing file
// written for it (CJxMainTracker::WriteDragDrawing) and the preview made
// for every selected entity (CJxDraggingPreview::Create); and on each move
// of the pointer the preview placed (TransformBy of every id, then Update).
// Over the benchmark drawing of bench/dxf with all its entities selected
// and with a tenth of them, the time per entity of each step (goal: the
// large selection within 3 times the small one's per entity: the work
// grows with the selection, not with its square). Checks: the file is
// written, the preview holds each entity once, and a line's copy lies
// where the move puts it.
//
//   bench_dragpreview [--entities N] [--runs N] [--smoke]
//
// --smoke: 3,000 entities, one run.
#include "BenchDrawing.h"
#include "JxBenchCheck.h"
#include "CJxMainTracker.h"
#include <CJxDraggingPreview.h>
#include <CJxFileBuf.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdKit.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

struct Steps {
  double write = 0, create = 0, place = 0; // seconds per entity
};

// Makes and places the preview of the ids, runs times; the medians.
Steps measure(const OdArray<OdDbObjectId>& ids, int runs)
{
  std::vector<double> write, create, place;
  const OdGeVector3d by(1, 2, 0);
  QTemporaryDir folder;
  for (int r = 0; r < runs; ++r) {
    auto t = Clock::now();
    QString message;
    const QString file = CJxMainTracker::WriteDragDrawing(ids[0].database(), ids, OdGePoint3d(), folder.path() + QLatin1Char('/'), message);
    write.push_back(secondsSince(t) / ids.size());
    JxBench::Check(!file.isEmpty() && QFile(file).size() > 0, "the drag's drawing was not written: " + message.toStdString());
    QFile::remove(file);
    t = Clock::now();
    CJxDraggingPreviewPtr preview = CJxDraggingPreview::Create(ids);
    create.push_back(secondsSince(t) / ids.size());
    JxBench::Check(!preview.isNull() && preview->GetNumEntities() == int(ids.size()),
                   "the preview of " + std::to_string(ids.size()) + " ids holds " +
                     std::to_string(preview.isNull() ? -1 : preview->GetNumEntities()));
    if (preview.isNull())
      break;
    t = Clock::now();
    for (const OdDbObjectId& id : ids)
      preview->TransformBy(id, OdGeMatrix3d::translation(by));
    preview->Update();
    place.push_back(secondsSince(t) / ids.size());
    // The last line's copy lies moved from the line.
    for (int i = preview->GetNumEntities() - 1; i >= 0; --i) {
      const OdDbLine* copy = dynamic_cast<const OdDbLine*>(preview->GetEntity(i));
      if (!copy)
        continue;
      OdDbLinePtr line = OdDbLine::cast(ids[unsigned(i)].openObject().get());
      JxBench::Check(!line.isNull() && copy->startPoint() == line->startPoint() + by,
                     "a line's copy does not lie where the move puts it");
      break;
    }
  }
  return Steps{JxBench::Median(write), JxBench::Median(create), JxBench::Median(place)};
}

} // namespace

int main(int argc, char** argv)
{
  const bool smoke = JxBench::TakeSmoke(argc, argv);
  int entities = smoke ? 3000 : 300000;
  int runs = smoke ? 1 : 5;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--entities" && i + 1 < argc)
      entities = std::max(10, std::atoi(argv[++i]));
    else if (a == "--runs" && i + 1 < argc)
      runs = std::max(1, std::atoi(argv[++i]));
    else {
      std::fprintf(stderr, "usage: %s [--entities N] [--runs N] [--smoke]\n", argv[0]);
      return 2;
    }
  }
  odInitialize(OdRxSystemServicesPtr(new OdRxObjectImpl<OdRxSystemServices>, kOdRxObjAttach));
  if (!CJxDraggingPreview::desc())
    CJxDraggingPreview::rxInit();
  if (!CJxFileBuf::desc())
    CJxFileBuf::rxInit();
  {
    OdStaticRxObject<OdDbHostAppServices> services;
    OdDbDatabasePtr db = BenchDrawing::MakeDense(services, entities);
    OdArray<OdDbObjectId> all;
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step())
      all.append(it->objectId());
    OdArray<OdDbObjectId> tenth;
    for (unsigned i = 0; i < all.size() / 10; ++i)
      tenth.append(all[i]);
    const Steps small = measure(tenth, runs), large = measure(all, runs);
    std::printf("%u entities: written %.2f us, made %.2f us, placed %.2f us per entity; "
                "%u entities: written %.2f us, made %.2f us, placed %.2f us\n",
                tenth.size(), small.write * 1e6, small.create * 1e6, small.place * 1e6, all.size(), large.write * 1e6,
                large.create * 1e6, large.place * 1e6);
    JxBench::AtMost("writing the drag's drawing of all, per entity", large.write * 1e3, "of a tenth", small.write * 1e3, 3);
    JxBench::AtMost("making the preview of all, per entity", large.create * 1e3, "of a tenth", small.create * 1e3, 3);
    JxBench::AtMost("placing the preview of all, per entity", large.place * 1e3, "of a tenth", small.place * 1e3, 3);
  }
  odUninitialize();
  return JxBench::Status();
}
