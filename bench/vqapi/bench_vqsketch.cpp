// The cost of drawing through the automation interface, measured in one
// run of a started application (kit, modules and the API module loaded by
// name, the interface started): 10,000 lines drawn with InsertLine on the
// model's sketch manager, reached through the interface library's
// forwarding objects (one undo record, one append and one bound API object
// per line), against 10,000 lines made and appended to the model space with
// the kit alone. Goal: within 5 times.
//
// Each figure is the median of paired rounds, by the thread's processor
// time; every round draws into a new drawing, closed afterwards. The close
// of the drawing drawn through the interface, which frees its 10,000 bound
// API objects, is timed too.
#include "CJxApplication.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxModules.h"
#include "JxTestHome.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxResources.h>
#include <CJxVQAPIManager.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLine.h>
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

const int kLines = 10000;

double cpuSeconds()
{
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

CJxDocumentManagerImpl& documents(CJxApplication* app)
{
  return *app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl();
}

// One pass in a new drawing; the time of draw alone, and of the close after
// it when asked.
double timed(CJxApplication* app, std::function<bool(CJxDocument*)> const& draw, double* closing = nullptr)
{
  CJxDocument* host = documents(app).NewDocument(CJxString(), 0, OdString(), CJxString());
  if (!host)
    return -1;
  const double start = cpuSeconds();
  const bool ok = draw(host);
  const double seconds = cpuSeconds() - start;
  const double closeStart = cpuSeconds();
  documents(app).CloseDocument(host);
  if (closing)
    *closing = cpuSeconds() - closeStart;
  return ok ? seconds : -1;
}

bool throughTheInterface(vqApplication* face)
{
  vqDocument* document = nullptr;
  vqModel* model = nullptr;
  vqSketchManager* sketch = nullptr;
  if (!face->GetActiveDocument(&document) || !document->GetModel(&model) || !model->GetSketchManager(&sketch))
    return false;
  for (int i = 0; i < kLines; ++i) {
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
  for (int i = 0; i < kLines; ++i) {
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

double median(std::vector<double> v)
{
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
  std::unique_ptr<QTemporaryDir> home(JxTest::UsePrivateHome());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication::setOrganizationName(QStringLiteral("NimbrelBench"));
  QCoreApplication::setApplicationName(QStringLiteral("TessarineBench"));
  int rounds = 7;
  for (int i = 1; i + 1 < argc; ++i)
    if (QByteArray(argv[i]) == "--rounds")
      rounds = std::max(1, QByteArray(argv[i + 1]).toInt());
  static char arg0[] = TS_BIN_DIR "/bench_vqsketch";
  static char* args[] = {arg0, nullptr};
  static int count = 1;
  CJxExtendedApiModule extended;
  CJxMFCUIImpl ui;
  CJxLISPModule lisp;
  auto* app = new CJxApplication(count, args);
  SetApp(app);
  auto* resources = new CJxResourcesImpl(CJxString(QStringLiteral(TS_BIN_DIR)));
  SetJxResources(resources);
  app->InitializeDWGDirect(&extended, &ui, &lisp);
  lisp.Load();
  CJxVQAPIManager* manager = GetJxVQAPIManager();
  vqInterface_x* face = manager && manager->InitVqApi() ? getVqInterface() : nullptr;
  int status = 0;
  if (!face) {
    std::fprintf(stderr, "bench_vqsketch: the automation interface did not start\n");
    status = 1;
  } else {
    vqApplication* forwarding = face->getVqApplicationI();
    vqApplication* implementation = static_cast<vqApplication*>(forwarding->getVqParent());
    std::vector<double> api, kit, ratios, direct, undone, closed;
    for (int r = 0; r < rounds && status == 0; ++r) {
      // Alternating order, so that neither pass always runs first.
      double a = 0, k = 0, c = 0;
      if (r % 2) {
        k = timed(app, [](CJxDocument* h) { return withTheKit(h, false); });
        a = timed(app, [&](CJxDocument*) { return throughTheInterface(forwarding); }, &c);
      } else {
        a = timed(app, [&](CJxDocument*) { return throughTheInterface(forwarding); }, &c);
        k = timed(app, [](CJxDocument* h) { return withTheKit(h, false); });
      }
      if (a < 0 || k < 0) {
        std::fprintf(stderr, "bench_vqsketch: a pass failed\n");
        status = 1;
        break;
      }
      api.push_back(a);
      closed.push_back(c);
      kit.push_back(k);
      direct.push_back(timed(app, [&](CJxDocument*) { return throughTheInterface(implementation); }) / k);
      undone.push_back(timed(app, [](CJxDocument* h) { return withTheKit(h, true); }) / k);
      ratios.push_back(a / k);
    }
    if (status == 0)
      std::printf("%d lines: InsertLine through the interface %.1f ms, kit appends %.1f ms, ratio %.2f "
                  "(median of %d rounds; goal at most 5)\n",
                  kLines, median(api) * 1e3, median(kit) * 1e3, median(ratios), rounds);
    if (status == 0)
      std::printf("the same calls on the module's objects directly: ratio %.2f; the kit appends with an undo "
                  "record each: ratio %.2f\n",
                  median(direct), median(undone));
    if (status == 0)
      std::printf("closing the drawing drawn through the interface: %.1f ms\n", median(closed) * 1e3);
  }
  if (manager)
    manager->UninitVqApi();
  documents(app).Destroy();
  app->UninitializeDWGDirect();
  delete app;
  lisp.Unload();
  SetJxResources(nullptr);
  delete resources;
  return status;
}
