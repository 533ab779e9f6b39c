// Undo and redo of one step that holds many variable changes, in one run of
// a started application (kit, modules, LISP) in a private home:
//
// - one LISP loop sets CIRCLERAD 10,000 times (1, 2, ... 10,000), one undo
//   step; the step is undone (each record read and handed to the
//   variable's setter, which records the change for redo) and redone;
// - against 10,000 direct calls of the drawing's CIRCLERAD setter with the
//   same values, recorded in a step of their own.
// Goal: undo and redo each within 3 times the direct calls. Each figure is
// the median of rounds, by the thread's processor time. Every round checks
// the value after the loop, after the undo and after the redo.
//
//   bench_undo [--changes N] [--rounds N] [--smoke]   (--smoke: 500 changes, one round)
#include "CJxApplication.h"
#include "CJxDatabaseImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxModules.h"
#include "CJxSystemServicesImpl.h"
#include "JxBenchApplication.h"
#include "JxBenchCheck.h"
#include "JxSendCommand.h"
#include "JxTestHome.h"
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

bool near(double a, double b) { return a == b; }

// Back to the start: the value 0 and no history.
void reset(CJxDatabaseImpl* db)
{
  db->clearUndo();
  db->setCIRCLERAD(0.0);
  db->clearUndo();
}

} // namespace

int main(int argc, char** argv)
{
  int changes = 10000;
  int rounds = 7;
  if (JxBench::TakeSmoke(argc, argv)) {
    changes = 500;
    rounds = 1;
  }
  for (int i = 1; i + 1 < argc; ++i) {
    if (QByteArray(argv[i]) == "--changes")
      changes = std::max(1, QByteArray(argv[i + 1]).toInt());
    if (QByteArray(argv[i]) == "--rounds")
      rounds = std::max(1, QByteArray(argv[i + 1]).toInt());
  }

  JxBenchApplication started("bench_undo");
  CJxApplication* app = started.App();
  int status = 0;
  if (!JxBench::Check(started.Lisp().Load(), "the LISP engine's library is missing"))
    status = 1;
  CJxSystemServicesImpl& hub = *app->GetJxSystemServicesImpl();
  CJxDocument* document = status ? nullptr : hub.GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
  auto* db = document ? dynamic_cast<CJxDatabaseImpl*>(document->GetJxDatabase()) : nullptr;
  if (status == 0 && !JxBench::Check(db != nullptr, "no drawing"))
    status = 1;

  const std::wstring loop = L"(progn (setq i 0) (repeat " + std::to_wstring(changes) +
                            L" (setvar \"CIRCLERAD\" (setq i (1+ i)))) (princ))\n";
  std::vector<double> setTimes, undoTimes, redoTimes, undoRatios, redoRatios;
  for (int r = 0; r < rounds && status == 0; ++r) {
    reset(db);
    db->startUndoRecord();
    double t = JxBench::ThreadSeconds();
    for (int i = 1; i <= changes; ++i)
      db->setCIRCLERAD(double(i));
    const double direct = JxBench::ThreadSeconds() - t;
    if (!JxBench::Check(near(db->getCIRCLERAD(), double(changes)), "direct setters: wrong value"))
      status = 1;

    reset(db);
    CJxSystemServices::CJxExpressionParserData data;
    JxSendCommand(true, document, &data, 1000, loop.c_str(), 5000);
    if (!JxBench::Check(near(db->getCIRCLERAD(), double(changes)), "LISP loop: wrong value " +
                                                                       std::to_string(db->getCIRCLERAD())))
      status = 1;
    if (!JxBench::Check(db->hasUndo(), "LISP loop: no undo step"))
      status = 1;
    if (status)
      break;
    t = JxBench::ThreadSeconds();
    db->undo();
    const double undo = JxBench::ThreadSeconds() - t;
    if (!JxBench::Check(near(db->getCIRCLERAD(), 0.0), "undo: wrong value " + std::to_string(db->getCIRCLERAD())))
      status = 1;
    if (!JxBench::Check(db->hasRedo(), "undo: nothing to redo")) {
      status = 1;
      break;
    }
    t = JxBench::ThreadSeconds();
    db->redo();
    const double redo = JxBench::ThreadSeconds() - t;
    if (!JxBench::Check(near(db->getCIRCLERAD(), double(changes)), "redo: wrong value " +
                                                                       std::to_string(db->getCIRCLERAD())))
      status = 1;
    setTimes.push_back(direct);
    undoTimes.push_back(undo);
    redoTimes.push_back(redo);
    undoRatios.push_back(undo / std::max(direct, 1e-9));
    redoRatios.push_back(redo / std::max(direct, 1e-9));
  }
  if (status == 0 && !setTimes.empty()) {
    std::printf("%d direct CIRCLERAD setter calls: %.2f ms\n", changes, JxBench::Median(setTimes) * 1e3);
    const std::string direct = std::to_string(changes) + " direct setter calls";
    JxBench::AtMost("undo of the step of " + std::to_string(changes) + " changes", JxBench::Median(undoTimes) * 1e3,
                    direct, JxBench::Median(setTimes) * 1e3, 3, JxBench::Median(undoRatios));
    JxBench::AtMost("redo of it", JxBench::Median(redoTimes) * 1e3, direct, JxBench::Median(setTimes) * 1e3, 3,
                    JxBench::Median(redoRatios));
  }
  return status ? status : JxBench::Status();
}
