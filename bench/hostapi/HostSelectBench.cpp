// ssget "X" with a filter of class and layer pattern over 100,000 entities
// of a real document (half of them lines, a quarter of those on a layer
// the pattern takes), through the host interface as an add-in calls it and
// as the LISP expression, against a bare loop over model space that tests
// the class and the layer name with the kit's wildcard match. Every case
// checks the count it found. Goal: ssget within 3 times the bare loop, both
// ways, timed in turns by BM_Paired (the medians of five repetitions).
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
#include <utility>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// One pass of each way; each answers the entities it found.
int bareLoop()
{
  int found = 0;
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(g_doc->GetJxDatabase()->getModelSpaceId().safeOpenObject().get());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr e = it->entity();
    if (e.isNull() || !e->isKindOf(OdDbLine::desc()))
      continue;
    if (odutWcMatch(e->layer().makeUpper(), OdString(L"A*")))
      ++found;
  }
  return found;
}

int hostSSGet()
{
  CJxAPI* api = g_doc->GetKRTWrapper();
  wchar_t line[] = L"LINE", layer[] = L"A*";
  krt_resbufW filter[2] = {};
  filter[0].restype = 0;
  filter[0].resval.rstring = line;
  filter[0].rbnext = &filter[1];
  filter[1].restype = 8;
  filter[1].resval.rstring = layer;
  krt_name ss = {0, 0};
  int found = 0;
  if (api->krt_ssgetW(L"X", nullptr, nullptr, filter, ss) == 5100) {
    api->krt_sslength(ss, &found);
    api->krt_ssfree(ss);
  }
  return found;
}

int lispSSGet()
{
  const std::wstring found =
    JxHostTest::Text(JxHostTest::Evaluate(g_doc, L"(sslength (ssget \"X\" '((0 . \"LINE\") (8 . \"A*\"))))"));
  // The integer's item: "<type>:<value>".
  const size_t colon = found.rfind(L':');
  return colon == std::wstring::npos ? -1 : std::atoi(std::string(found.begin() + long(colon) + 1, found.end()).c_str());
}

typedef int (*Pass)();

void BM_Pass(benchmark::State& state, const char* name, Pass pass)
{
  int found = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(std::as_const(found = pass()));
  if (found != kExpected)
    JxBench::Fail(state, std::string(name) + ": found " + std::to_string(found));
}

// The three in turn each iteration, the first of them taking turns, so
// that what else the machine does weighs on all alike; the counters are
// the milliseconds of each an iteration.
void BM_Paired(benchmark::State& state)
{
  const Pass passes[3] = {bareLoop, hostSSGet, lispSSGet};
  double ms[3] = {0, 0, 0};
  long round = 0;
  bool right = true;
  for (auto _ : state) {
    for (int k = 0; k < 3; ++k) {
      const int which = int((round + k) % 3);
      const auto t = std::chrono::steady_clock::now();
      right = passes[which]() == kExpected && right;
      ms[which] += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    }
    ++round;
  }
  const double n = double(std::max<long>(round, 1));
  state.counters["bare_ms"] = ms[0] / n;
  state.counters["host_ms"] = ms[1] / n;
  state.counters["lisp_ms"] = ms[2] / n;
  if (!right)
    JxBench::Fail(state, "BM_Paired: a pass found other than " + std::to_string(kExpected));
}

BENCHMARK_CAPTURE(BM_Pass, BareLoop, "BM_BareLoop", bareLoop)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pass, HostSSGet, "BM_HostSSGet", hostSSGet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pass, LispSSGet, "BM_LispSSGet", lispSSGet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paired)->Unit(benchmark::kMillisecond);

const JxBench::AfterCases goals([] {
  const double bare = JxBench::CaseCounter("BM_Paired", "bare_ms");
  if (std::isnan(bare))
    return;
  JxBench::AtMost("ssget through the host interface", JxBench::CaseCounter("BM_Paired", "host_ms"), "the bare loop",
                  bare, 3);
  JxBench::AtMost("ssget through LISP", JxBench::CaseCounter("BM_Paired", "lisp_ms"), "the bare loop", bare, 3);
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
