// One pass over 10,000 lines of a document moves each to another layer by
// its entity list: the kit filing the object out to a chain, the layer item
// changed, the chain filed back in; the same through the host interface as
// an add-in writes it (krt_entnext, krt_entgetW, the item changed,
// krt_entmodW); and as a LISP loop in the document's engine. Each pass
// alternates between two layers so that every entmod changes something,
// and checks that every line ended on its layer. Goals: the host interface
// within 2 times the kit, the LISP loop within 4 times, by the medians of
// five repetitions.
#include "HostTestSupport.h"
#include "JxBench.h"
#include <CJxAPI.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <OdDbResBufFiling.h>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace {
const int kEntities = 10000;

CJxDocumentImpl* g_doc = nullptr;
std::vector<OdDbObjectId> g_lines;

const wchar_t* layerOfPass(int pass) { return pass % 2 ? L"B" : L"C"; }

void setUpDrawing()
{
  g_doc = JxHostTest::NewDocument();
  CJxDatabase* db = g_doc->GetJxDatabase();
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
  for (const wchar_t* name : {L"B", L"C"}) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    layer->setLinetypeObjectId(db->getLinetypeContinuousId());
    layers->add(layer);
  }
  layers.release();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  for (int k = 0; k < kEntities; ++k) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db);
    line->setStartPoint(OdGePoint3d(k, 0, 0));
    line->setEndPoint(OdGePoint3d(k, 1, 0));
    g_lines.push_back(space->appendOdDbEntity(line));
  }
}

// True when every line is on the layer.
bool allOn(const wchar_t* layer)
{
  for (const OdDbObjectId& id : g_lines)
    if (OdDbEntity::cast(id.safeOpenObject().get())->layer() != OdString(layer))
      return false;
  return true;
}

void BM_Kit(benchmark::State& state)
{
  int pass = 0;
  for (auto _ : state) {
    const OdString layer(layerOfPass(++pass));
    for (const OdDbObjectId& id : g_lines) {
      OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
      OdResBufPtr chain = OdDbResBufFiling::dxfOut(object.get());
      for (OdResBufPtr p = chain; !p.isNull(); p = p->next())
        if (p->restype() == 8)
          p->setString(layer);
      OdDbResBufFiling::dxfIn(object.get(), chain.get());
    }
  }
  if (!allOn(layerOfPass(pass)))
    JxBench::Fail(state, "BM_Kit: the kit's pass left a line behind");
}

void BM_HostInterface(benchmark::State& state)
{
  CJxAPI* api = g_doc->GetKRTWrapper();
  int pass = 0;
  for (auto _ : state) {
    const wchar_t* layer = layerOfPass(++pass);
    krt_name e = {0, 0}, next;
    const krt_name none = {0, 0};
    int rc = api->krt_entnext(none, e);
    while (rc == 5100) {
      krt_resbufW* list = api->krt_entgetW(e, false);
      for (krt_resbufW* p = list; p; p = p->rbnext)
        if (p->restype == 8) {
          api->krt_strfreeW(p->resval.rstring);
          p->resval.rstring = api->krt_strmallocW(int(std::wcslen(layer)));
          std::wcscpy(p->resval.rstring, layer);
        }
      api->krt_entmodW(list);
      api->krt_relrbW(list);
      rc = api->krt_entnext(e, next);
      e[0] = next[0];
      e[1] = next[1];
    }
  }
  if (!allOn(layerOfPass(pass)))
    JxBench::Fail(state, "BM_HostInterface: the interface's pass left a line behind");
}

void BM_Lisp(benchmark::State& state)
{
  int pass = 0;
  for (auto _ : state) {
    const std::wstring code = std::wstring(L"(progn (setq e (entnext) l \"") + layerOfPass(++pass) +
                              L"\") (while e (setq d (entget e)) (entmod (subst (cons 8 l) (assoc 8 d) d))"
                              L" (setq e (entnext e))) (princ))";
    JxHostTest::Evaluate(g_doc, code.c_str());
  }
  if (!allOn(layerOfPass(pass)))
    JxBench::Fail(state, "BM_Lisp: the LISP pass left a line behind");
}

// Each for half a second at least, five times (the program's default, see main).
BENCHMARK(BM_Kit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostInterface)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lisp)->Unit(benchmark::kMillisecond);

const JxBench::AfterCases goals([] {
  JxBench::AtMostCases("10,000 lines moved through the host interface", "BM_HostInterface",
                       "the kit filing them out and in", "BM_Kit", 2);
  JxBench::AtMostCases("the same as a LISP loop", "BM_Lisp", "the kit filing them out and in", "BM_Kit", 4);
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
  g_lines.clear();
  application.TearDown();
  return status;
}
