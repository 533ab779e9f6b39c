// The cost of a detailed recording, in one run of a started application
// (kit, modules, LISP) in a private home:
//
// - a LISP loop walks the drawing's 10,000 lines and moves each to another
//   layer by its entity list (entget, subst, entmod), while the drawing's
//   action recorder records in detail (every line modified becomes an
//   object-modified record);
// - against the same loop with no recording.
// Goal: the recorded loop within 4 times the plain one. Each figure is the
// median of rounds, by the thread's processor time. Every round checks that
// every line moved, that the recording holds a record for each, and that
// once the recording stopped no line carries an attachment of the
// recorder.
//
//   bench_recorder [--lines N] [--rounds N] [--smoke]   (--smoke: 500 lines, one round)
#include "CJxActionRecorderImpl.h"
#include "CJxApplication.h"
#include "CJxDocumentImpl.h"
#include "CJxDocumentManagerImpl.h"
#include "CJxObjectAttachment.h"
#include "CJxObjectModifiedImpl.h"
#include "CJxSystemServicesImpl.h"
#include "JxBenchApplication.h"
#include "JxBenchCheck.h"
#include "JxSendCommand.h"
#include <CJxDatabase.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbLine.h>
#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

void addLayer(OdDbDatabase* db, const wchar_t* name)
{
  OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().safeOpenObject(OdDb::kForWrite).get());
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  table->add(layer.get());
}

std::vector<OdDbObjectId> addLines(OdDbDatabase* db, int n)
{
  std::vector<OdDbObjectId> ids;
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite).get());
  for (int i = 0; i < n; ++i) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setDatabaseDefaults(db);
    line->setStartPoint(OdGePoint3d(i, 0, 0));
    line->setEndPoint(OdGePoint3d(i, 1, 0));
    ids.push_back(space->appendOdDbEntity(line.get()));
  }
  return ids;
}

// How many of the lines are on the layer, and how many carry an attachment.
void count(const std::vector<OdDbObjectId>& ids, const OdString& layer, int& on, int& attached)
{
  on = attached = 0;
  for (const OdDbObjectId& id : ids) {
    OdDbEntityPtr line = OdDbEntity::cast(id.safeOpenObject(OdDb::kForRead).get());
    on += line->layer().iCompare(layer) == 0;
    attached += OdDbObjectReactor::findReactor(line.get(), CJxObjectAttachment::desc()) != nullptr;
  }
}

} // namespace

int main(int argc, char** argv)
{
  int lines = 10000;
  int rounds = 5;
  if (JxBench::TakeSmoke(argc, argv)) {
    lines = 500;
    rounds = 1;
  }
  for (int i = 1; i + 1 < argc; ++i) {
    if (QByteArray(argv[i]) == "--lines")
      lines = std::max(1, QByteArray(argv[i + 1]).toInt());
    if (QByteArray(argv[i]) == "--rounds")
      rounds = std::max(1, QByteArray(argv[i + 1]).toInt());
  }

  JxBenchApplication started("bench_recorder");
  int status = 0;
  if (!JxBench::Check(started.Lisp().Load(), "the LISP engine's library is missing"))
    status = 1;
  CJxSystemServicesImpl& hub = started.Hub();
  CJxDocument* document =
    status ? nullptr : hub.GetJxDocumentManagerImpl()->NewDocument(CJxString(), 0, OdString(), CJxString());
  auto* impl = dynamic_cast<CJxDocumentImpl*>(document);
  OdDbDatabase* db = document ? document->GetJxDatabase() : nullptr;
  if (status == 0 && !JxBench::Check(db && impl, "no drawing"))
    status = 1;
  std::vector<OdDbObjectId> ids;
  if (status == 0) {
    addLayer(db, L"EAST");
    addLayer(db, L"WEST");
    ids = addLines(db, lines);
  }

  // Every line of the drawing to the layer, by its entity list.
  auto loop = [](const char* layer) {
    return L"(progn (setq e (entnext)) (while e (setq d (entget e)) "
           L"(entmod (subst (cons 8 \"" + std::wstring(layer, layer + std::strlen(layer)) +
           L"\") (assoc 8 d) d)) (setq e (entnext e))) (princ))\n";
  };
  std::vector<double> plainTimes, recordedTimes, ratios;
  for (int r = 0; r < rounds && status == 0; ++r) {
    CJxSystemServices::CJxExpressionParserData data;
    const std::wstring east = loop("EAST"), west = loop("WEST");
    double t = JxBench::ThreadSeconds();
    JxSendCommand(true, document, &data, 1000, east.c_str(), 5000);
    const double plain = JxBench::ThreadSeconds() - t;
    int on = 0, attached = 0;
    count(ids, L"EAST", on, attached);
    if (!JxBench::Check(on == lines, "plain loop: " + std::to_string(on) + " lines moved"))
      status = 1;

    CJxActionRecorderImpl* recorder = impl->GetActionRecorderImpl();
    recorder->StartRecording(true, CJxActionRecorder::kDefault);
    t = JxBench::ThreadSeconds();
    JxSendCommand(true, document, &data, 1000, west.c_str(), 5000);
    const double recorded = JxBench::ThreadSeconds() - t;
    CJxActionList records;
    recorder->StopRecording(records);
    int modified = 0;
    for (const auto& record : records)
      modified += dynamic_cast<CJxObjectModifiedImpl*>(record.get()) != nullptr;
    count(ids, L"WEST", on, attached);
    if (!JxBench::Check(on == lines, "recorded loop: " + std::to_string(on) + " lines moved"))
      status = 1;
    if (!JxBench::Check(modified >= lines, "recorded loop: " + std::to_string(modified) + " lines recorded"))
      status = 1;
    if (!JxBench::Check(attached == 0, "after the stop " + std::to_string(attached) + " lines keep an attachment"))
      status = 1;
    plainTimes.push_back(plain);
    recordedTimes.push_back(recorded);
    ratios.push_back(recorded / std::max(plain, 1e-9));
  }
  if (status == 0 && !plainTimes.empty()) {
    std::printf("%d lines moved by entmod without recording: %.2f ms\n", lines, JxBench::Median(plainTimes) * 1e3);
    JxBench::AtMost("the same with a detailed recording", JxBench::Median(recordedTimes) * 1e3, "without recording",
                    JxBench::Median(plainTimes) * 1e3, 4, JxBench::Median(ratios));
  }
  return status ? status : JxBench::Status();
}
