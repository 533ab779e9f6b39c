// The cost of math through the client wrappers, in one run of a started
// application: 100,000 times two CreatePoint, their Distance and the
// deletion of what came back, through the client wrappers (the math
// utility's wrapper, each result a new wrapper, every wrapper deleted)
// against the same calls made on the API module's math objects directly
// (the utility behind the interface object, each point deleted). Goal:
// within 3 times.
//
// The math objects behind the wrappers go with their last wrappers, so the
// client pass's deletions free them as the direct pass frees its own.
// Each figure is the median ratio of paired rounds (both passes back to
// back, in alternating order) by the thread's processor time; every pass
// checks the sum of its distances.
//
//   bench_vqmath [--rounds N] [--smoke]     (--smoke: 10,000 times, three rounds)
#include "CJxApplication.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxModules.h"
#include "JxBenchCheck.h"
#include "JxTestHome.h"
#include <CJxResources.h>
#include <CJxVQAPIManager.h>
#include <vqApplication.h>
#include <vqInterfaceClient.h>
#include <vqMathPoint.h>
#include <vqMathUtility.h>
#include <vqinterface.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

int g_times = 100000;

double expectedSum()
{
  double sum = 0;
  for (int i = 0; i < g_times; ++i)
    sum += 5.0 * (1 + i % 3);
  return sum;
}

// The direct pass on the module's objects; answers the sum of the distances.
__attribute__((noinline)) double directPass(vqMathUtility* utility)
{
  double sum = 0;
  for (int i = 0; i < g_times; ++i) {
    const double k = 1 + i % 3;
    vqMathPoint* a = nullptr;
    vqMathPoint* b = nullptr;
    utility->CreatePoint(i, 0, 0, &a);
    utility->CreatePoint(i + 3 * k, 4 * k, 0, &b);
    vqMathPoint* onA = nullptr;
    vqMathPoint* onB = nullptr;
    double d = 0;
    utility->Distance(a, b, &onA, &onB, &d);
    sum += d;
    if (onA != a)
      delete onA;
    if (onB != b)
      delete onB;
    delete a;
    delete b;
  }
  return sum;
}

// The same through the wrappers: the module's points go with their last
// wrappers, as the direct pass deletes its own.
__attribute__((noinline)) double clientPass(vqMathUtility_c* utility)
{
  double sum = 0;
  for (int i = 0; i < g_times; ++i) {
    const double k = 1 + i % 3;
    vqMathPoint_c* a = nullptr;
    vqMathPoint_c* b = nullptr;
    utility->CreatePoint(i, 0, 0, &a);
    utility->CreatePoint(i + 3 * k, 4 * k, 0, &b);
    vqMathPoint_c* onA = nullptr;
    vqMathPoint_c* onB = nullptr;
    double d = 0;
    utility->Distance(a, b, &onA, &onB, &d);
    sum += d;
    delete onA;
    delete onB;
    delete a;
    delete b;
  }
  return sum;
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
  int rounds = 11;
  if (JxBench::TakeSmoke(argc, argv)) {
    rounds = 3;
    g_times = 10000;
  }
  rounds = JxBench::PositiveOption(argc, argv, "--rounds", rounds);
  static char arg0[] = TS_BIN_DIR "/bench_vqmath";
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
  vqMathUtility* utilityFace = nullptr;
  if (!face || !face->getVqApplicationI()->GetMathUtility(&utilityFace) || !utilityFace) {
    JxBench::Fail("the automation interface gave no math utility");
    status = 1;
  } else {
    // the module's utility: the interface object is a child of it
    auto* module = static_cast<vqMathUtility*>(utilityFace->getVqParent());
    vqApplication_c* application = vqInterface::getVqApplicationC(face->getVqApplicationI());
    vqMathUtility_c* utility = nullptr;
    if (!JxBench::Check(module && application && application->GetMathUtility(&utility) == 1 && utility,
                        "no math utility's wrapper")) {
      status = 1;
    } else {
      const double expected = expectedSum();
      std::vector<double> direct, client, ratios;
      for (int r = 0; r < rounds && status == 0; ++r) {
        double td = 0, tc = 0, sumD = 0, sumC = 0;
        for (int half = 0; half < 2; ++half) {
          const bool directNow = (half == 0) == (r % 2 == 0);
          const double t0 = JxBench::ThreadSeconds();
          if (directNow)
            sumD = directPass(module);
          else
            sumC = clientPass(utility);
          (directNow ? td : tc) = JxBench::ThreadSeconds() - t0;
        }
        if (!JxBench::Check(sumD == expected, "the direct pass added up to another sum") ||
            !JxBench::Check(sumC == expected, "the client pass added up to another sum")) {
          status = 1;
          break;
        }
        direct.push_back(td);
        client.push_back(tc);
        ratios.push_back(tc / td);
      }
      if (status == 0) {
        JxBench::AtMost(std::to_string(g_times) + " times CreatePoint x2, Distance, deletes by the client wrappers",
                        median(client) * 1e3, "the module", median(direct) * 1e3, 3, median(ratios));
      }
    }
    delete utility;
    delete application;
  }
  if (manager)
    manager->UninitVqApi();
  app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl()->Destroy();
  app->UninitializeDWGDirect();
  delete app;
  lisp.Unload();
  SetJxResources(nullptr);
  delete resources;
  return status ? status : JxBench::Status();
}
