// ssget "X" with a filter of class and layer pattern over 100,000 entities
// of a real document (half of them lines, a quarter of those on a layer
// the pattern takes), through the host interface as an add-in calls it and
// as the LISP expression, against a bare loop over model space that tests
// the class and the layer name with the kit's wildcard match. Every case
// checks the count it found. Goal: ssget within 3 times the bare loop, both
// ways, by the medians of five repetitions.
#include "HostTestSupport.h"
#include "JxBench.h"
#include <CJxAPI.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbCircle.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdUtWcMatch.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace {
const int kEntities = 100000;
const int kExpected = kEntities / 2 / 4;  // lines on "A1"

CJxDocumentImpl* g_doc = nullptr;
void setUpDrawing()
{
  g_doc = JxHostTest::NewDocument();
  CJxDatabase* db = g_doc->GetJxDatabase();
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
  for (const wchar_t* name : {L"A1", L"B", L"C", L"D"}) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    layer->setLinetypeObjectId(db->getLinetypeContinuousId());
    layers->add(layer);
  }
  layers.release();
  const wchar_t* const names[] = {L"A1", L"B", L"C", L"D"};
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  for (int k = 0; k < kEntities; ++k) {
    OdDbEntityPtr e;
    if (k % 2 == 0) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(OdGePoint3d(k, 0, 0));
      line->setEndPoint(OdGePoint3d(k, 1, 0));
      e = line;
    } else {
      OdDbCirclePtr circle = OdDbCircle::createObject();
      circle->setCenter(OdGePoint3d(k, 5, 0));
      circle->setRadius(0.5);
      e = circle;
    }
    e->setDatabaseDefaults(db);
    e->setLayer(OdString(names[(k / 2) % 4]));
    space->appendOdDbEntity(e);
  }
}

void BM_BareLoop(benchmark::State& state)
{
  int found = 0;
  for (auto _ : state) {
    found = 0;
    OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::cast(g_doc->GetJxDatabase()->getModelSpaceId().safeOpenObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr e = it->entity();
      if (e.isNull() || !e->isKindOf(OdDbLine::desc()))
        continue;
      if (odutWcMatch(e->layer().makeUpper(), OdString(L"A*")))
        ++found;
    }
    benchmark::DoNotOptimize(found);
  }
  if (found != kExpected)
    JxBench::Fail(state, "BM_BareLoop: found " + std::to_string(found));
}

void BM_HostSSGet(benchmark::State& state)
{
  CJxAPI* api = g_doc->GetKRTWrapper();
  wchar_t line[] = L"LINE", layer[] = L"A*";
  krt_resbufW filter[2] = {};
  filter[0].restype = 0;
  filter[0].resval.rstring = line;
  filter[0].rbnext = &filter[1];
  filter[1].restype = 8;
  filter[1].resval.rstring = layer;
  int found = 0;
  for (auto _ : state) {
    krt_name ss = {0, 0};
    found = 0;
    if (api->krt_ssgetW(L"X", nullptr, nullptr, filter, ss) == 5100) {
      api->krt_sslength(ss, &found);
      api->krt_ssfree(ss);
    }
  }
  if (found != kExpected)
    JxBench::Fail(state, "BM_HostSSGet: found " + std::to_string(found));
}

void BM_LispSSGet(benchmark::State& state)
{
  std::wstring found;
  for (auto _ : state)
    found = JxHostTest::Text(
      JxHostTest::Evaluate(g_doc, L"(sslength (ssget \"X\" '((0 . \"LINE\") (8 . \"A*\"))))"));
  // The integer's item: "<type>:<value>".
  const std::wstring want = L":" + std::to_wstring(kExpected);
  if (found.size() < want.size() || found.compare(found.size() - want.size(), want.size(), want) != 0)
    JxBench::Fail(state, "BM_LispSSGet: found " + std::string(found.begin(), found.end()));
}

BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostSSGet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LispSSGet)->Unit(benchmark::kMillisecond);

const JxBench::AfterCases goals([] {
  JxBench::AtMostCases("ssget through the host interface", "BM_HostSSGet", "the bare loop", "BM_BareLoop", 3);
  JxBench::AtMostCases("ssget through LISP", "BM_LispSSGet", "the bare loop", "BM_BareLoop", 3);
});
} // namespace

int main(int argc, char** argv)
{
  if (!JxBench::Initialize(&argc, argv, {"--benchmark_min_time=0.5", "--benchmark_repetitions=5"}))
    return 1;
  HostApplication application;
  application.SetUp();
  if (!HostApplication::app) {
    std::fprintf(stderr, "the application did not start\n");
    return 1;
  }
  setUpDrawing();
  const int status = JxBench::Run();
  application.TearDown();
  return status;
}
