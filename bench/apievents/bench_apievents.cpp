// The cost of an add-in listening to a drawing, measured in one run of a
// started application (kit, modules and the API module loaded by name, the
// interface started): a LISP loop appends lines with entmake in a new
// drawing while an add-in's hooks, registered through the client wrappers,
// hear every object appended and changed and the drawing becoming modified
// (each appended line handed to the hook as a wrapper of its API object),
// against the same loop in a drawing nobody listens to. Goals: 10,000 lines
// listened to within 4 times the loop unheard; 20,000 lines listened to
// within 2.2 times 10,000 (the cost of a line does not grow with the
// drawing).
//
// Each figure is the median of rounds, by the thread's processor time;
// every pass draws into a new drawing, closed afterwards. Every pass checks
// that the model space holds its lines, and a listened pass that its hook
// heard each of them.
//
//   bench_apievents [--rounds N] [--smoke]     (--smoke: 1,000 lines, one round)
#include "JxBenchApplication.h"
#include "JxBenchCheck.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxVQAPIManager.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbObjectIterator.h>
#include <vqInterfaceClient.h>
#include <vqinterface.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

double cpuSeconds()
{
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

int modelSpaceCount(CJxDocument* host)
{
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(host->GetJxDatabase()->getModelSpaceId().openObject().get());
  int count = 0;
  if (!space.isNull())
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      ++count;
  return count;
}

// What the add-in's hooks heard.
struct Heard
{
  int appended = 0;
  int changed = 0;
  int modified = 0;
};

// An object argument is the hook's own wrapper, deleted when done (as an
// add-in does).
void onAppend(void* data, vqObject* object, bool appended)
{
  if (object && appended && object->getVqType() == vqLineType)
    ++static_cast<Heard*>(data)->appended;
  delete object;
}
void onChange(void* data, vqObject* object)
{
  ++static_cast<Heard*>(data)->changed;
  delete object;
}
void onModify(void* data) { ++static_cast<Heard*>(data)->modified; }

// One pass: a new drawing, the hooks when listened, the loop timed.
double pass(JxBenchApplication& bench, vqApplication_c* client, int lines, bool listened)
{
  const std::string what = std::to_string(lines) + (listened ? " lines listened to" : " lines unheard");
  CJxDocumentManagerImpl* manager = bench.Hub().GetJxDocumentManagerImpl();
  CJxDocument* host = manager->NewDocument(CJxString(), 0, OdString(), CJxString());
  if (!JxBench::Check(host != nullptr, what + ": no new drawing"))
    return -1;
  Heard heard;
  vqDocument_c* document = nullptr;
  if (listened) {
    if (!JxBench::Check(client->GetActiveDocument(&document) == 1 && document, what + ": no document wrapper"))
      return -1;
    document->RegisterEvent(vqDocument_ObjectAppendNotify_id, &heard, reinterpret_cast<void*>(&onAppend));
    document->RegisterEvent(vqDocument_ObjectModifyNotify_id, &heard, reinterpret_cast<void*>(&onChange));
    document->RegisterEvent(vqDocument_ModifyNotify_id, &heard, reinterpret_cast<void*>(&onModify));
  }
  const QString loop =
    QStringLiteral("(repeat %1 (entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 5.0 0.0))))\n").arg(lines);
  CJxSystemServices::CJxExpressionParserData data;
  const double start = cpuSeconds();
  bench.Hub().SendStringToExecute(host, &data, OdResBuf::newRb(1000, CJxString(loop).toOdString()));
  const double seconds = cpuSeconds() - start;
  const int count = modelSpaceCount(host);
  bool ok = JxBench::Check(count == lines, what + ": the model space holds " + std::to_string(count) + " lines");
  if (listened)
    ok = JxBench::Check(heard.appended == lines, what + ": the hook heard " + std::to_string(heard.appended) +
                                                   " lines appended") &&
         JxBench::Check(heard.modified == 1, what + ": the drawing became modified " +
                                                std::to_string(heard.modified) + " times") &&
         ok;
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
  JxBenchApplication bench("bench_apievents");
  bench.Lisp().Load();
  CJxVQAPIManager* manager = GetJxVQAPIManager();
  vqInterface_x* face = manager && manager->InitVqApi() ? getVqInterface() : nullptr;
  int status = 0;
  if (!face) {
    JxBench::Fail("the automation interface did not start");
    status = 1;
  } else {
    std::unique_ptr<vqApplication_c> client(vqInterface::getVqApplicationC(face->getVqApplicationI()));
    std::vector<double> heard, unheard, twice, ratios, growth;
    for (int r = 0; r < rounds && status == 0; ++r) {
      // Alternating order, so that neither pass always runs first.
      double h = 0, u = 0;
      if (r % 2) {
        u = pass(bench, client.get(), lines, false);
        h = pass(bench, client.get(), lines, true);
      } else {
        h = pass(bench, client.get(), lines, true);
        u = pass(bench, client.get(), lines, false);
      }
      const double t = pass(bench, client.get(), 2 * lines, true);
      if (h <= 0 || u <= 0 || t <= 0) {
        status = 1;
        break;
      }
      heard.push_back(h);
      unheard.push_back(u);
      twice.push_back(t);
      ratios.push_back(h / u);
      growth.push_back(t / h);
    }
    if (status == 0) {
      JxBench::AtMost(std::to_string(lines) + " lines by entmake, listened to", JxBench::Median(heard) * 1e3,
                      "unheard", JxBench::Median(unheard) * 1e3, 4, JxBench::Median(ratios));
      JxBench::AtMost(std::to_string(2 * lines) + " lines listened to", JxBench::Median(twice) * 1e3,
                      std::to_string(lines) + " lines", JxBench::Median(heard) * 1e3, 2.2, JxBench::Median(growth));
    }
    client.reset();
  }
  if (manager)
    manager->UninitVqApi();
  return status ? status : JxBench::Status();
}
