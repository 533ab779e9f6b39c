// The cost of a record's items through the automation interface, in one
// run of a started application: N InsertDoubleData at the end of a record
// and N GetDoubleData of them, through the interface library's forwarding
// objects, against appending and reading the same items on the kit's
// result-buffer chain of the record directly (the record's chain taken,
// the item appended at its end and the chain set back; the chain taken and
// walked to the item). Goals: at most 10 times the kit's, and 2N items
// within 2.5 times the time of N.
//
// Each figure is the median of paired rounds, by the thread's processor
// time; every round works in a new drawing, closed afterwards. Every pass
// checks the items it wrote and read.
//
//   bench_vqxrecord [--rounds N] [--smoke]     (--smoke: 500 items, one round)
#include "CJxApplication.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxModules.h"
#include "JxBenchCheck.h"
#include "JxBenchApplication.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxResources.h>
#include <CJxVQAPIManager.h>
#include <OdDbDictionary.h>
#include <OdDbXrecord.h>
#include <vqApplication.h>
#include <vqDocument.h>
#include <vqXRecord.h>
#include <vqinterface.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {


CJxDocumentManagerImpl& documents(CJxApplication* app)
{
  return *app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl();
}

// A new empty record in the drawing's named objects.
OdDbObjectId newRecord(CJxDatabase* db)
{
  OdDbDictionaryPtr root = OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite).get());
  if (root.isNull())
    return OdDbObjectId();
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  return root->setAt(OdString(L"BENCH"), record.get());
}

double value(int i) { return i * 0.5; }

bool throughTheInterface(vqApplication* face, CJxDocument* host, int items)
{
  const OdDbObjectId id = newRecord(host->GetJxDatabase());
  vqDocument* document = nullptr;
  vqObject* found = nullptr;
  vqObjectType_e type = vqObjectUndefinedType;
  if (id.isNull() || !face->GetActiveDocument(&document) ||
      !document->GetObjectByHandle(QString::fromStdWString(id.getHandle().ascii().c_str()), &type, &found) || !found)
    return false;
  auto* record = static_cast<vqXRecord*>(found);
  for (int i = 0; i < items; ++i)
    if (!record->InsertDoubleData(i, 40, value(i)))
      return false;
  for (int i = 0; i < items; ++i) {
    double v = -1;
    if (!record->GetDoubleData(i, &v) || v != value(i))
      return false;
  }
  return true;
}

bool withTheKit(CJxDocument* host, int items)
{
  const OdDbObjectId id = newRecord(host->GetJxDatabase());
  if (id.isNull())
    return false;
  for (int i = 0; i < items; ++i) {
    OdDbXrecordPtr record = OdDbXrecord::cast(id.openObject(OdDb::kForWrite).get());
    OdResBufPtr chain = record->rbChain();
    OdResBufPtr item = OdResBuf::newRb(40, value(i));
    if (chain.isNull())
      chain = item;
    else
      chain->last()->setNext(item.get());
    record->setFromRbChain(chain.get());
  }
  for (int i = 0; i < items; ++i) {
    OdDbXrecordPtr record = OdDbXrecord::cast(id.openObject().get());
    OdResBufPtr rb = record->rbChain();
    for (int k = 0; k < i && !rb.isNull(); ++k)
      rb = rb->next();
    if (rb.isNull() || rb->getDouble() != value(i))
      return false;
  }
  return true;
}

double timed(CJxApplication* app, const char* what, std::function<bool(CJxDocument*)> const& work)
{
  CJxDocument* host = documents(app).NewDocument(CJxString(), 0, OdString(), CJxString());
  if (!JxBench::Check(host != nullptr, std::string(what) + ": no new drawing"))
    return -1;
  const double start = JxBench::ThreadSeconds();
  const bool done = work(host);
  const double seconds = JxBench::ThreadSeconds() - start;
  documents(app).CloseDocument(host);
  return JxBench::Check(done, std::string(what) + ": an item was refused or read wrong") ? seconds : -1;
}


} // namespace

int main(int argc, char** argv)
{
  int rounds = 5, items = 10000;
  if (JxBench::TakeSmoke(argc, argv)) {
    rounds = 1;
    items = 500;
  }
  rounds = JxBench::PositiveOption(argc, argv, "--rounds", rounds);
  JxBenchApplication started("bench_vqxrecord");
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
    std::vector<double> api, kit, api2, ratios;
    for (int r = 0; r < rounds && status == 0; ++r) {
      const double a = timed(app, "the interface's items", [&](CJxDocument* h) { return throughTheInterface(forwarding, h, items); });
      const double k = timed(app, "the kit's chain", [&](CJxDocument* h) { return withTheKit(h, items); });
      const double a2 = timed(app, "the interface's items, twice as many",
                              [&](CJxDocument* h) { return throughTheInterface(forwarding, h, 2 * items); });
      if (a < 0 || k < 0 || a2 < 0) {
        status = 1;
        break;
      }
      api.push_back(a);
      kit.push_back(k);
      api2.push_back(a2);
      ratios.push_back(a / k);
    }
    if (status == 0) {
      JxBench::AtMost(std::to_string(items) + " items inserted and read through the interface", JxBench::Median(api) * 1e3,
                      "on the kit's chain", JxBench::Median(kit) * 1e3, 10, JxBench::Median(ratios));
      JxBench::AtMost(std::to_string(2 * items) + " items", JxBench::Median(api2) * 1e3, std::to_string(items) + " items",
                      JxBench::Median(api) * 1e3, 2.5);
    }
  }
  if (manager)
    manager->UninitVqApi();
  return status ? status : JxBench::Status();
}
