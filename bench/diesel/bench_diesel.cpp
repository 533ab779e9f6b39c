// The status text's DIESEL evaluation, in one run of a started application
// (kit and modules) in a private home with a new drawing open:
//
// - MODEMACRO holds five GETVAR calls; the DIESEL parser of the drawing
//   evaluates it 10,000 times, as the status bar does;
// - against 50,000 direct reads of the same five variables through the
//   drawing's getvar by name.
// Goal: the evaluations within 3 times the direct reads. Each figure is the
// median of rounds, by the thread's processor time; every round checks the
// evaluated text. A full run whose ratio misses the goal ends with status
// 1.
//
//   bench_diesel [--evaluations N] [--rounds N] [--smoke]   (--smoke: 500 evaluations, one round)
#include "CJxApplication.h"
#include "CJxDIESELParser.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxModules.h"
#include "CJxSystemServicesImpl.h"
#include "JxBenchApplication.h"
#include "JxBenchCheck.h"
#include "JxTestHome.h"
#include <CJxDatabase.h>
#include <CJxHostAppServices.h>
#include <CJxResources.h>
#include <CJxUtils.h>
#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

const wchar_t* const kNames[] = {L"CLAYER", L"ORTHOMODE", L"SNAPMODE", L"GRIDMODE", L"LTSCALE"};
const wchar_t kModeMacro[] =
  L"$(getvar,clayer) $(getvar,orthomode) $(getvar,snapmode) $(getvar,gridmode) $(getvar,ltscale)";

} // namespace

int main(int argc, char** argv)
{
  int evaluations = 10000;
  int rounds = 7;
  const bool smoke = JxBench::TakeSmoke(argc, argv);
  if (smoke) {
    evaluations = 500;
    rounds = 1;
  }
  for (int i = 1; i + 1 < argc; ++i) {
    if (QByteArray(argv[i]) == "--evaluations")
      evaluations = std::max(1, QByteArray(argv[i + 1]).toInt());
    if (QByteArray(argv[i]) == "--rounds")
      rounds = std::max(1, QByteArray(argv[i + 1]).toInt());
  }
  const int reads = evaluations * 5;

  JxBenchApplication started("bench_diesel");
  CJxApplication* app = started.App();
  int status = 0;
  CJxSystemServicesImpl& hub = *app->GetJxSystemServicesImpl();
  CJxDocument* document = hub.GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
  CJxDatabase* db = document ? document->GetJxDatabase() : nullptr;
  auto* host = dynamic_cast<CJxHostAppServices*>(hub.GetHostAppServices());
  if (!JxBench::Check(db && host, "no drawing or no host services"))
    status = 1;

  // What every evaluation must read: five values, the layer "0" first.
  std::wstring expected;
  if (status == 0) {
    host->setMODEMACRO(OdString(kModeMacro));
    CJxDIESELParser parser(document, true);
    OdResBufPtr unused;
    expected = parser.ParseString(CJxString(host->getMODEMACRO()), unused).str();
    if (!JxBench::Check(expected.find(L"$(") == std::wstring::npos && expected.find(L"$?") == std::wstring::npos &&
                          std::count(expected.begin(), expected.end(), L' ') == 4 && expected.compare(0, 2, L"0 ") == 0,
                        "the status text reads \"" + CJxString(expected).toQString().toStdString() + "\""))
      status = 1;
  }

  std::vector<double> directTimes, dieselTimes, ratios;
  for (int r = 0; r < rounds && status == 0; ++r) {
    size_t sink = 0;
    double t = JxBench::ThreadSeconds();
    for (int i = 0; i < reads; ++i) {
      OdResBufPtr value = db->getSysVar(OdString(kNames[i % 5]));
      sink += size_t(value->restype());
    }
    const double direct = JxBench::ThreadSeconds() - t;
    if (!JxBench::Check(sink > 0, "direct reads: no values"))
      status = 1;

    bool same = true;
    t = JxBench::ThreadSeconds();
    for (int i = 0; i < evaluations; ++i) {
      CJxDIESELParser parser(document, true);
      OdResBufPtr unused;
      const CJxString text = parser.ParseString(CJxString(host->getMODEMACRO()), unused);
      same = same && text.str() == expected;
    }
    const double diesel = JxBench::ThreadSeconds() - t;
    if (!JxBench::Check(same, "an evaluation read otherwise than \"" + CJxString(expected).toQString().toStdString() + "\""))
      status = 1;
    directTimes.push_back(direct);
    dieselTimes.push_back(diesel);
    ratios.push_back(diesel / std::max(direct, 1e-9));
  }
  if (status == 0 && !ratios.empty()) {
    const double ratio = JxBench::Median(ratios);
    std::printf("%d direct reads of %ls and four more: %.2f ms\n", reads, kNames[0], JxBench::Median(directTimes) * 1e3);
    JxBench::AtMost(std::to_string(evaluations) + " evaluations of MODEMACRO", JxBench::Median(dieselTimes) * 1e3,
                    std::to_string(reads) + " direct reads", JxBench::Median(directTimes) * 1e3, 3, ratio);
  }
  return status ? status : JxBench::Status();
}
