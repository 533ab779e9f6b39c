// The cost of a pattern through the automation interface, measured in one
// run of a started application: PatternLinear of 30 rows by 30 columns of
// 20 lines on the model's sketch manager (17,980 copies: 899 placements of
// 20 entities, each placement one deep clone of the 20 and a move of every
// copy, their groups kept, one undo record) against the kit's bare
// deepCloneObjects and transformBy of the same copies into the model space.
// Goal: within 2 times.
//
// Each figure is the median of paired rounds, by the thread's processor
// time; every round works in a new drawing, closed afterwards. Every pass
// checks that the model space holds the sources and all their copies, and
// that the copy of the last placement lies where it belongs.
//
//   bench_vqpattern [--rounds N] [--smoke]     (--smoke: 5 by 5, one round)
#include "CJxApplication.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxModules.h"
#include "JxBenchCheck.h"
#include "JxBenchApplication.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxResources.h>
#include <CJxVQAPIManager.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbIdMapping.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <vqApplication.h>
#include <vqDocument.h>
#include <vqLine.h>
#include <vqModel.h>
#include <vqSketchManager.h>
#include <vqinterface.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

int g_rows = 30, g_columns = 30;
const int kEntities = 20;
const double kRowSpacing = 15, kColumnSpacing = 25;


CJxDocumentManagerImpl& documents(CJxApplication* app)
{
  return *app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl();
}

// The lines of the model space: how many, and whether one runs from the
// point given (the last placement's copy of the first source).
int modelSpaceCount(CJxDocument* host, OdGePoint3d const& expected, bool& found)
{
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(host->GetJxDatabase()->getModelSpaceId().openObject().get());
  int count = 0;
  found = false;
  if (!space.isNull())
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      ++count;
      OdDbLinePtr line = OdDbLine::cast(it->entity().get());
      if (!line.isNull() && line->startPoint().distanceTo(expected) < 1e-9)
        found = true;
    }
  return count;
}

struct Pass {
  // The sources are made before the clock starts.
  std::function<bool(CJxDocument*)> prepare, run;
};

double timed(CJxApplication* app, const char* what, Pass const& pass)
{
  CJxDocument* host = documents(app).NewDocument(CJxString(), 0, OdString(), CJxString());
  if (!JxBench::Check(host != nullptr, std::string(what) + ": no new drawing"))
    return -1;
  const bool prepared = pass.prepare(host);
  const double start = JxBench::ThreadSeconds();
  const bool ran = prepared && pass.run(host);
  const double seconds = JxBench::ThreadSeconds() - start;
  bool found = false;
  const OdGePoint3d last((g_columns - 1) * kColumnSpacing, (g_rows - 1) * kRowSpacing, 0);
  const int count = modelSpaceCount(host, last, found);
  const int expected = kEntities * g_rows * g_columns;
  const bool ok = JxBench::Check(ran, std::string(what) + ": the pattern was refused") &&
                  JxBench::Check(count == expected, std::string(what) + ": the model space holds " +
                                                       std::to_string(count) + " of " + std::to_string(expected) +
                                                       " lines") &&
                  JxBench::Check(found, std::string(what) + ": no copy at the last placement");
  documents(app).CloseDocument(host);
  return ok ? seconds : -1;
}

// The sources: 20 short lines, the first from the origin.
QList<vqObject*> g_sources;

bool sourcesThroughTheInterface(vqApplication* face)
{
  g_sources.clear();
  vqDocument* document = nullptr;
  vqModel* model = nullptr;
  vqSketchManager* sketch = nullptr;
  if (!face->GetActiveDocument(&document) || !document->GetModel(&model) || !model->GetSketchManager(&sketch))
    return false;
  for (int i = 0; i < kEntities; ++i) {
    vqLine* line = nullptr;
    if (!sketch->InsertLine(i * 0.5, 0, 0, i * 0.5, 5, 0, &line) || !line)
      return false;
    g_sources << line;
  }
  return true;
}

bool patternThroughTheInterface(vqApplication* face)
{
  vqDocument* document = nullptr;
  vqModel* model = nullptr;
  vqSketchManager* sketch = nullptr;
  if (!face->GetActiveDocument(&document) || !document->GetModel(&model) || !model->GetSketchManager(&sketch))
    return false;
  return sketch->PatternLinear(g_rows, g_columns, kRowSpacing, kColumnSpacing, 0, {}, g_sources) == 1;
}

OdDbObjectIdArray g_ids;

bool sourcesWithTheKit(CJxDocument* host)
{
  g_ids.clear();
  CJxDatabase* db = host->GetJxDatabase();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  if (space.isNull())
    return false;
  for (int i = 0; i < kEntities; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db, true);
    line->setStartPoint(OdGePoint3d(i * 0.5, 0, 0));
    line->setEndPoint(OdGePoint3d(i * 0.5, 5, 0));
    g_ids.push_back(space->appendOdDbEntity(line.get()));
  }
  return true;
}

bool copiesWithTheKit(CJxDocument* host)
{
  CJxDatabase* db = host->GetJxDatabase();
  db->StartUndoRecord(CJxString(L"PatternLinear"));
  const OdDbObjectId spaceId = db->getModelSpaceId();
  for (int i = 0; i < g_rows; ++i)
    for (int j = 0; j < g_columns; ++j) {
      if (i == 0 && j == 0)
        continue;
      const OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(j * kColumnSpacing, i * kRowSpacing, 0));
      OdDbIdMapping mapping;
      db->deepCloneObjects(g_ids, spaceId, mapping, false);
      for (OdDbObjectId const& id : g_ids) {
        OdDbIdPair pair(id);
        if (!mapping.compute(pair))
          return false;
        OdDbEntityPtr copy = OdDbEntity::cast(pair.value().openObject(OdDb::kForWrite).get());
        if (copy.isNull())
          return false;
        copy->transformBy(move);
      }
    }
  return true;
}


} // namespace

int main(int argc, char** argv)
{
  int rounds = 7;
  if (JxBench::TakeSmoke(argc, argv)) {
    rounds = 1;
    g_rows = 5;
    g_columns = 5;
  }
  rounds = JxBench::PositiveOption(argc, argv, "--rounds", rounds);
  JxBenchApplication started("bench_vqpattern");
  CJxApplication* app = started.App();
  if (!JxBench::Check(started.Lisp().Load(), "the LISP engine's library is missing"))
    return JxBench::Status();
  CJxVQAPIManager* manager = GetJxVQAPIManager();
  vqInterface_x* face = manager && manager->InitVqApi() ? getVqInterface() : nullptr;
  int status = 0;
  if (!face) {
    JxBench::Fail("the automation interface did not start");
    status = 1;
  } else {
    vqApplication* forwarding = face->getVqApplicationI();
    std::vector<double> api, kit, ratios;
    const Pass interfaced{[&](CJxDocument*) { return sourcesThroughTheInterface(forwarding); },
                          [&](CJxDocument*) { return patternThroughTheInterface(forwarding); }};
    const Pass bare{sourcesWithTheKit, copiesWithTheKit};
    for (int r = 0; r < rounds && status == 0; ++r) {
      // Alternating order, so that neither pass always runs first.
      double a = 0, k = 0;
      if (r % 2) {
        k = timed(app, "the kit's deep clones", bare);
        a = timed(app, "PatternLinear through the interface", interfaced);
      } else {
        a = timed(app, "PatternLinear through the interface", interfaced);
        k = timed(app, "the kit's deep clones", bare);
      }
      if (a < 0 || k < 0) {
        status = 1;
        break;
      }
      api.push_back(a);
      kit.push_back(k);
      ratios.push_back(a / k);
    }
    if (status == 0)
      JxBench::AtMost(std::to_string(kEntities * (g_rows * g_columns - 1)) + " copies by PatternLinear through the interface",
                      JxBench::Median(api) * 1e3, "the kit's deep clones", JxBench::Median(kit) * 1e3, 2,
                      JxBench::Median(ratios));
  }
  if (manager)
    manager->UninitVqApi();
  return status ? status : JxBench::Status();
}
