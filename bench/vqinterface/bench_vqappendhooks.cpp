// The cost of an add-in's append hooks on the sketch manager's inserts,
// measured in one run of a started application (kit, modules and the API
// module loaded by name, the interface started): 10,000 InsertLine calls
// through the client wrappers while two ObjectAppendNotify hooks, registered
// through the typed helper of the SDK, each receive a wrapper of every line
// (and delete it), against the same 10,000 calls with no hook registered.
// Goal: at most 1.5 times.
//
// Each figure is the median ratio of paired rounds (both passes back to back,
// in alternating order), by the thread's processor time; every pass draws
// into a new drawing, closed afterwards, and checks that each call answered
// 1 with a line and, when listened, that each hook heard every line.
//
//   bench_vqappendhooks [--rounds N] [--smoke]     (--smoke: 1,000 lines, one round)
#include "JxBenchApplication.h"
#include "JxBenchCheck.h"
#include <CJxDocument.h>
#include <CJxVQAPIManager.h>
#include <vqInterfaceClient.h>
#include <vqinterface.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

void onAppend(void* data, vqObject* object, bool appended)
{
  if (object && appended && object->getVqType() == vqLineType)
    ++*static_cast<int*>(data);
  delete object;
}

// One pass: a new drawing, the hooks when listened, the inserts timed.
double pass(JxBenchApplication& bench, vqApplication_c* client, int lines, bool listened)
{
  const std::string what = std::to_string(lines) + (listened ? " lines with two hooks" : " lines without hooks");
  CJxDocumentManagerImpl* manager = bench.Hub().GetJxDocumentManagerImpl();
  CJxDocument* host = manager->NewDocument(CJxString(), 0, OdString(), CJxString());
  if (!JxBench::Check(host != nullptr, what + ": no new drawing"))
    return -1;
  vqDocument_c* document = nullptr;
  vqModel_c* model = nullptr;
  vqSketchManager_c* sketch = nullptr;
  const bool wrapped = client->GetActiveDocument(&document) == 1 && document && document->GetModel(&model) == 1 &&
                       model && model->GetSketchManager(&sketch) == 1 && sketch;
  delete model;
  if (!JxBench::Check(wrapped, what + ": no document or sketch manager wrapper")) {
    delete sketch;
    delete document;
    manager->CloseDocument(host);
    return -1;
  }
  int heardA = 0;
  int heardB = 0;
  if (listened) {
    document->RegisterHook<vqDocument_ObjectAppendNotify_id>(&heardA, &onAppend);
    document->RegisterHook<vqDocument_ObjectAppendNotify_id>(&heardB, &onAppend);
  }
  int made = 0;
  const double start = JxBench::ThreadSeconds();
  for (int i = 0; i < lines; ++i) {
    vqLine_c* line = nullptr;
    if (sketch->InsertLine(0, double(i), 0, 10, double(i) + 5, 0, &line) == 1 && line)
      ++made;
    delete line;
  }
  const double seconds = JxBench::ThreadSeconds() - start;
  bool ok = JxBench::Check(made == lines, what + ": " + std::to_string(made) + " lines made");
  if (listened)
    ok = JxBench::Check(heardA == lines && heardB == lines,
                        what + ": the hooks heard " + std::to_string(heardA) + " and " + std::to_string(heardB)) &&
         ok;
  delete sketch;
  delete document;
  manager->CloseDocument(host);
  return ok ? seconds : -1;
}

} // namespace

int main(int argc, char** argv)
{
  int rounds = 5;
  int lines = 10000;
  if (JxBench::TakeSmoke(argc, argv)) {
    rounds = 1;
    lines = 1000;
  }
  rounds = JxBench::PositiveOption(argc, argv, "--rounds", rounds);
  JxBenchApplication bench("bench_vqappendhooks");
  CJxVQAPIManager* manager = GetJxVQAPIManager();
  vqInterface_x* face = manager && manager->InitVqApi() ? getVqInterface() : nullptr;
  int status = 0;
  if (!face) {
    JxBench::Fail("the automation interface did not start");
    status = 1;
  } else {
    std::unique_ptr<vqApplication_c> client(vqInterface::getVqApplicationC(face->getVqApplicationI()));
    std::vector<double> heard, unheard, ratios;
    for (int r = 0; r < rounds && status == 0; ++r) {
      double h = 0, u = 0;
      if (r % 2) {
        u = pass(bench, client.get(), lines, false);
        h = pass(bench, client.get(), lines, true);
      } else {
        h = pass(bench, client.get(), lines, true);
        u = pass(bench, client.get(), lines, false);
      }
      if (h <= 0 || u <= 0) {
        status = 1;
        break;
      }
      heard.push_back(h);
      unheard.push_back(u);
      ratios.push_back(h / u);
    }
    if (status == 0) {
      JxBench::AtMost(std::to_string(lines) + " InsertLine calls with two append hooks", JxBench::Median(heard) * 1e3,
                      "none", JxBench::Median(unheard) * 1e3, 1.5, JxBench::Median(ratios));
    }
    client.reset();
  }
  if (manager)
    manager->UninitVqApi();
  return status ? status : JxBench::Status();
}
