// PrintOut of the benchmark drawing (bench/dxf: 100,000 lines, circles,
// arcs, polylines, texts and inserts) through the automation interface's
// print manager to the PDF device, fitted to A4, against the render
// library's bare paint of the same entities, fitted the same way, into a
// QPdfWriter page written to a file, in one started application. Goal:
// within 1.5 times.
//
// Each figure is the median of paired rounds (wall-clock time, the order
// of the pair alternating); each print is checked to have written a PDF
// file of some size.
//
//   bench_vqprint [--entities N] [--rounds N] [--smoke]   (--smoke: 2,000 entities, one round)
#include "BenchDrawing.h"
#include "CJxDocumentManagerImpl.h"
#include "JxBenchApplication.h"
#include "JxBenchCheck.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxGDIContext.h>
#include <CJxVQAPIManager.h>
#include <CJxViewDrawInfo.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbEntity.h>
#include <OdDbObjectIterator.h>
#include <OdGeMatrix3d.h>
#include <OdGeScale3d.h>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <vqApplication.h>
#include <vqPrintManager.h>
#include <vqinterface.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// The bare reference: every model entity drawn once by the render
// library onto an A4 page of a QPdfWriter at 300 DPI, the extents fitted
// into the page and centred.
bool barePaint(CJxDatabase* db, QString const& path)
{
  std::vector<OdDbEntityPtr> entities;
  OdGeExtents3d extents;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject().get());
    OdGeExtents3d one;
    if (entity.isNull())
      continue;
    if (entity->getGeomExtents(one) == eOk && one.isValidExtents())
      extents.addExt(one);
    entities.push_back(entity);
  }
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  QPdfWriter pdf(&file);
  pdf.setResolution(300);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter;
  if (!painter.begin(&pdf))
    return false;
  const double w = pdf.width(), h = pdf.height();
  const OdGeVector3d size = extents.maxPoint() - extents.minPoint();
  const double s = std::min(w / std::max(size.x, 1e-9), h / std::max(size.y, 1e-9));
  CJxViewDrawInfo info;
  info.InitializeDatabase(db);
  info.PerspectiveFlag() = false;
  info.InitializePalette(0xFFFFFFu);
  info.InitializeOutputSize(unsigned(w), unsigned(h));
  info.Flags() |= CJxViewDrawInfo::kOutputToImage;
  info.InitializeViewByExtents(extents);
  OdGeMatrix3d move, scale;
  move.setToTranslation(OdGeVector3d(w / 2, h / 2, 0));
  scale.setToScaling(OdGeScale3d(s, -s, 1));
  info.SetOutputTransform(move * scale);
  painter.fillRect(QRectF(0, 0, w, h), Qt::white);
  CJxGDIContext context(&painter);
  if (context.BeginDraw(info)) {
    for (OdDbEntityPtr const& entity : entities)
      context.Draw(entity.get());
    context.EndDraw();
  }
  return painter.end() && file.size() > 0;
}

} // namespace

int main(int argc, char** argv)
{
  int rounds = 5, entities = 100000;
  if (JxBench::TakeSmoke(argc, argv)) {
    rounds = 1;
    entities = 2000;
  }
  for (int i = 1; i + 1 < argc; ++i) {
    if (QByteArray(argv[i]) == "--rounds")
      rounds = std::max(1, QByteArray(argv[i + 1]).toInt());
    if (QByteArray(argv[i]) == "--entities")
      entities = std::max(1, QByteArray(argv[i + 1]).toInt());
  }
  JxBenchApplication started("bench_vqprint");
  CJxApplication* app = started.App();
  if (!JxBench::Check(started.Lisp().Load(), "the LISP engine's library is missing"))
    return JxBench::Status();
  QTemporaryDir dir;
  const QString dxf = dir.filePath(QStringLiteral("bench.dxf"));
  {
    OdDbDatabasePtr made = BenchDrawing::Make(*started.Hub().GetHostAppServices(), entities);
    made->writeFile(OdString(dxf.toStdWString().c_str()), OdDb::kDxf, OdDb::vAC24);
  }
  CJxDocumentManagerImpl& documents = *app->GetJxSystemServicesImpl()->GetJxDocumentManagerImpl();
  CJxDocument* host = documents.OpenDocument(CJxString(dxf), nullptr, 0, OdString());
  CJxVQAPIManager* manager = GetJxVQAPIManager();
  vqInterface_x* face = host && manager && manager->InitVqApi() ? getVqInterface() : nullptr;
  int status = 0;
  vqPrintManager* print = nullptr;
  if (!JxBench::Check(host != nullptr, "the drawing did not open") ||
      !JxBench::Check(face != nullptr, "the automation interface did not start") ||
      !JxBench::Check(face->getVqApplicationI()->GetPrintManager(&print) && print, "no print manager") ||
      !JxBench::Check(print->put_Printer(QStringLiteral("PDF")) && print->put_PaperSize(QStringLiteral("A4")) &&
                        print->SetPrintRange(vqPrintRange_e(1), QString(), false, 0, 0, 0, 0) &&
                        print->put_ScaleToFit(true),
                      "the print manager refused its settings")) {
    status = 1;
  } else {
    const QString out = dir.filePath(QStringLiteral("out.pdf")), bare = dir.filePath(QStringLiteral("bare.pdf"));
    std::vector<double> api, reference, ratios;
    for (int r = 0; r < rounds && status == 0; ++r) {
      double a = 0, b = 0;
      auto printOut = [&] {
        QFile::remove(out);
        const Clock::time_point t = Clock::now();
        const bool ok = print->PrintOut(1, out);
        a = secondsSince(t);
        return JxBench::Check(ok && QFileInfo(out).size() > 1000, "PrintOut wrote no PDF file");
      };
      auto paint = [&] {
        const Clock::time_point t = Clock::now();
        const bool ok = barePaint(host->GetJxDatabase(), bare);
        b = secondsSince(t);
        return JxBench::Check(ok && QFileInfo(bare).size() > 1000, "the bare paint wrote no PDF file");
      };
      const bool ok = r % 2 ? (paint() && printOut()) : (printOut() && paint());
      if (!ok || !(b > 0)) {
        status = 1;
        break;
      }
      api.push_back(a);
      reference.push_back(b);
      ratios.push_back(a / b);
    }
    if (status == 0) {
      JxBench::AtMost(std::to_string(entities) + " entities to an A4 PDF page by PrintOut", JxBench::Median(api) * 1e3,
                      "the render library's bare paint", JxBench::Median(reference) * 1e3, 1.5,
                      JxBench::Median(ratios));
    }
  }
  if (manager)
    manager->UninitVqApi();
  return status ? status : JxBench::Status();
}
