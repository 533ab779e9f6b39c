// The cost of the document's Clean(0, true) through the automation
// interface, measured in one run of a started application: a drawing of
// 100,000 lines on ten layers with 2,000 layers and 500 blocks (each with a
// line of its own) that nothing uses, against the kit's bare purge test of
// the same layers and blocks and the erase of what it keeps, on the same
// drawing made anew. Goal: within 3 times.
//
// Each figure is the median of paired rounds, by the thread's processor
// time; every pass works on a new drawing, closed afterwards, and checks
// that exactly the unused layers and blocks went.
//
//   bench_vqclean [--rounds N] [--smoke]     (--smoke: 10,000 lines, one round)
#include "CJxDocumentManagerImpl.h"
#include "JxBenchApplication.h"
#include "JxBenchCheck.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxVQAPIManager.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbSymbolTableIterator.h>
#include <vqApplication.h>
#include <vqDocument.h>
#include <vqinterface.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

int g_lines = 100000;
const int kUnusedLayers = 2000;
const int kUnusedBlocks = 500;


CJxDocumentManagerImpl& documents(CJxApplication* app)
{
  return *app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl();
}

int recordsOf(OdDbObjectId const& table)
{
  OdDbSymbolTablePtr records = OdDbSymbolTable::cast(table.openObject().get());
  int n = 0;
  for (OdDbSymbolTableIteratorPtr it = records->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

// The drawing: ten used layers holding the lines, the unused layers, and
// the unused blocks with a line on the first used layer each.
bool fill(CJxDatabase* db)
{
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
  if (layers.isNull())
    return false;
  auto layer = [&](std::wstring const& name) {
    OdDbLayerTableRecordPtr r = OdDbLayerTableRecord::createObject();
    r->setName(OdString(name.c_str()));
    return layers->add(r.get());
  };
  std::vector<OdDbObjectId> used;
  for (int i = 0; i < 10; ++i)
    used.push_back(layer(L"USED" + std::to_wstring(i)));
  for (int i = 0; i < kUnusedLayers; ++i)
    layer(L"UNUSED" + std::to_wstring(i));
  layers.release();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  for (int i = 0; i < g_lines; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db, true);
    line->setLayer(used[size_t(i % 10)]);
    line->setStartPoint(OdGePoint3d(i % 1000, i / 1000, 0));
    line->setEndPoint(OdGePoint3d(i % 1000 + 1, i / 1000, 0));
    if (space->appendOdDbEntity(line.get()).isNull())
      return false;
  }
  space.release();
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForWrite).get());
  for (int i = 0; i < kUnusedBlocks; ++i) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString((L"UNUSEDBLOCK" + std::to_wstring(i)).c_str()));
    blocks->add(block.get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db, true);
    line->setLayer(used[0]);
    line->setEndPoint(OdGePoint3d(1, 1, 0));
    block->appendOdDbEntity(line.get());
  }
  return true;
}

// One pass on a new drawing: the time of the purge alone; checks what is
// left. what names the pass in a failure.
double timed(CJxApplication* app, const char* what, std::function<bool(CJxDocument*)> const& purge)
{
  CJxDocument* host = documents(app).NewDocument(CJxString(), 0, OdString(), CJxString());
  if (!JxBench::Check(host != nullptr, std::string(what) + ": no new drawing"))
    return -1;
  CJxDatabase* db = host->GetJxDatabase();
  if (!JxBench::Check(fill(db), std::string(what) + ": the drawing was not made"))
    return -1;
  const int layersBefore = recordsOf(db->getLayerTableId()), blocksBefore = recordsOf(db->getBlockTableId());
  const double start = JxBench::ThreadSeconds();
  const bool purged = purge(host);
  const double seconds = JxBench::ThreadSeconds() - start;
  const int layersGone = layersBefore - recordsOf(db->getLayerTableId());
  const int blocksGone = blocksBefore - recordsOf(db->getBlockTableId());
  const bool ok = JxBench::Check(purged, std::string(what) + ": failed")
                  && JxBench::Check(layersGone >= kUnusedLayers && blocksGone == kUnusedBlocks,
                                    std::string(what) + ": " + std::to_string(layersGone) + " layers and "
                                      + std::to_string(blocksGone) + " blocks went");
  documents(app).CloseDocument(host);
  return ok ? seconds : -1;
}

// The bare reference: the kit's purge test of every layer and block but
// the spaces, then the erase of what it keeps.
bool withTheKit(CJxDocument* host)
{
  CJxDatabase* db = host->GetJxDatabase();
  OdDbObjectIdArray ids;
  for (OdDbObjectId table : {db->getLayerTableId(), db->getBlockTableId()}) {
    OdDbSymbolTablePtr records = OdDbSymbolTable::cast(table.openObject().get());
    for (OdDbSymbolTableIteratorPtr it = records->newIterator(); !it->done(); it->step())
      ids.push_back(it->getRecordId());
  }
  db->purge(ids);
  for (OdDbObjectId const& id : ids) {
    if (OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject().get()))
      if (block->isLayout())
        continue;
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    if (object.isNull() || object->erase() != eOk)
      return false;
  }
  return true;
}

} // namespace

int main(int argc, char** argv)
{
  int rounds = 5;
  if (JxBench::TakeSmoke(argc, argv)) {
    rounds = 1;
    g_lines = 10000;
  }
  rounds = JxBench::PositiveOption(argc, argv, "--rounds", rounds);
  JxBenchApplication started("bench_vqclean");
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
    const auto clean = [&](CJxDocument*) {
      vqDocument* document = nullptr;
      return forwarding->GetActiveDocument(&document) && document && document->Clean(0, true);
    };
    std::vector<double> api, kit, ratios;
    for (int r = 0; r < rounds && status == 0; ++r) {
      double a = 0, k = 0;
      if (r % 2) {
        k = timed(app, "the kit's purge test and erase", withTheKit);
        a = timed(app, "Clean(0, true) through the interface", clean);
      } else {
        a = timed(app, "Clean(0, true) through the interface", clean);
        k = timed(app, "the kit's purge test and erase", withTheKit);
      }
      if (a < 0 || k <= 0) {
        status = 1;
        break;
      }
      api.push_back(a);
      kit.push_back(k);
      ratios.push_back(a / k);
    }
    if (status == 0) {
      JxBench::AtMost(std::to_string(g_lines) + " lines, " + std::to_string(kUnusedLayers) + " unused layers, " +
                        std::to_string(kUnusedBlocks) + " unused blocks: Clean(0, true)",
                      JxBench::Median(api) * 1e3, "the kit's purge test and erase", JxBench::Median(kit) * 1e3, 3,
                      JxBench::Median(ratios));
    }
  }
  if (manager)
    manager->UninitVqApi();
  return status ? status : JxBench::Status();
}
