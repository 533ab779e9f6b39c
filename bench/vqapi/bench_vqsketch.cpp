// The cost of drawing through the automation interface, measured in one
// run of a started application (kit, modules and the API module loaded by
// name, the interface started): 10,000 lines drawn with InsertLine on the
// model's sketch manager, reached through the interface library's
// forwarding objects (one undo record, one append and one bound API object
// per line), against 10,000 lines made and appended to the model space with
// the kit alone, each in an undo record of its own as InsertLine must make
// it. Goal: within 2.5 times. The same against the kit's appends without undo
// records and the calls on the module's objects directly are printed
// beside it.
//
// Each figure is the median of paired rounds, by the thread's processor
// time; every round draws into a new drawing, closed afterwards. The close
// of the drawing drawn through the interface, which frees its 10,000 bound
// API objects, is timed too. Every pass checks that the model space holds
// its lines before the drawing is closed.
//
//   bench_vqsketch [--rounds N] [--smoke]     (--smoke: 1,000 lines, one round)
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
#include <OdDbLine.h>
#include <OdDbObjectIterator.h>
#include <vqApplication.h>
#include <vqDocument.h>
#include <vqLine.h>
#include <vqModel.h>
#include <vqSketchManager.h>
#include <vqinterface.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Lines a pass draws; fewer in the brief run.
int g_lines = 10000;


CJxDocumentManagerImpl& documents(CJxApplication* app)
{
  return *app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl();
}

// The entities of the drawing's model space.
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

// One pass in a new drawing; the time of draw alone, and of the close after
// it when asked. what names the pass in a failure.
double timed(CJxApplication* app, const char* what, std::function<bool(CJxDocument*)> const& draw,
             double* closing = nullptr)
{
  CJxDocument* host = documents(app).NewDocument(CJxString(), 0, OdString(), CJxString());
  if (!JxBench::Check(host != nullptr, std::string(what) + ": no new drawing"))
    return -1;
  const double start = JxBench::ThreadSeconds();
  const bool drawn = draw(host);
  const double seconds = JxBench::ThreadSeconds() - start;
  const int count = modelSpaceCount(host);
  const bool ok = JxBench::Check(drawn, std::string(what) + ": a line was refused")
                  && JxBench::Check(count == g_lines, std::string(what) + ": the model space holds "
                                                        + std::to_string(count) + " of " + std::to_string(g_lines)
                                                        + " lines");
  const double closeStart = JxBench::ThreadSeconds();
  documents(app).CloseDocument(host);
  if (closing)
    *closing = JxBench::ThreadSeconds() - closeStart;
  return ok ? seconds : -1;
}

bool throughTheInterface(vqApplication* face)
{
  vqDocument* document = nullptr;
  vqModel* model = nullptr;
  vqSketchManager* sketch = nullptr;
  if (!face->GetActiveDocument(&document) || !document->GetModel(&model) || !model->GetSketchManager(&sketch))
    return false;
  for (int i = 0; i < g_lines; ++i) {
    vqLine* line = nullptr;
    if (!sketch->InsertLine(i, 0, 0, i, 10, 0, &line) || !line)
      return false;
  }
  return true;
}

bool withTheKit(CJxDocument* host, bool undoStepEach)
{
  CJxDatabase* db = host->GetJxDatabase();
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
  if (space.isNull())
    return false;
  for (int i = 0; i < g_lines; ++i) {
    if (undoStepEach)
      db->StartUndoRecord(CJxString(L"InsertLine"));
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db, true);
    line->setStartPoint(OdGePoint3d(i, 0, 0));
    line->setEndPoint(OdGePoint3d(i, 10, 0));
    if (space->appendOdDbEntity(line.get()).isNull())
      return false;
  }
  return true;
}


} // namespace

int main(int argc, char** argv)
{
  int rounds = 7;
  if (JxBench::TakeSmoke(argc, argv)) {
    rounds = 1;
    g_lines = 1000;
  }
  rounds = JxBench::PositiveOption(argc, argv, "--rounds", rounds);
  JxBenchApplication started("bench_vqsketch");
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
    vqApplication* implementation = static_cast<vqApplication*>(forwarding->getVqParent());
    std::vector<double> api, undoneKit, kit, ratios, plainRatios, direct, closed;
    const auto interfaced = [&](CJxDocument*) { return throughTheInterface(forwarding); };
    const auto withUndo = [](CJxDocument* h) { return withTheKit(h, true); };
    for (int r = 0; r < rounds && status == 0; ++r) {
      // Alternating order, so that neither pass always runs first.
      double a = 0, u = 0, c = 0;
      if (r % 2) {
        u = timed(app, "the kit's appends with an undo record each", withUndo);
        a = timed(app, "InsertLine through the interface", interfaced, &c);
      } else {
        a = timed(app, "InsertLine through the interface", interfaced, &c);
        u = timed(app, "the kit's appends with an undo record each", withUndo);
      }
      const double k = timed(app, "the kit's appends", [](CJxDocument* h) { return withTheKit(h, false); });
      const double d = timed(app, "InsertLine on the module's objects",
                             [&](CJxDocument*) { return throughTheInterface(implementation); });
      if (a < 0 || k < 0 || d < 0 || u < 0) {
        status = 1;
        break;
      }
      api.push_back(a);
      closed.push_back(c);
      undoneKit.push_back(u);
      kit.push_back(k);
      direct.push_back(d / u);
      ratios.push_back(a / u);
      plainRatios.push_back(a / k);
    }
    if (status == 0)
      JxBench::AtMost(std::to_string(g_lines) + " lines by InsertLine through the interface", JxBench::Median(api) * 1e3,
                      "the kit's appends with an undo record each", JxBench::Median(undoneKit) * 1e3, 2.5,
                      JxBench::Median(ratios));
    if (status == 0)
      std::printf("the same calls on the module's objects directly: ratio %.2f; against the kit's appends without "
                  "undo records (%.1f ms): ratio %.2f\n",
                  JxBench::Median(direct), JxBench::Median(kit) * 1e3, JxBench::Median(plainRatios));
    if (status == 0)
      std::printf("closing the drawing drawn through the interface: %.1f ms\n", JxBench::Median(closed) * 1e3);
  }
  if (manager)
    manager->UninitVqApi();
  return status ? status : JxBench::Status();
}
