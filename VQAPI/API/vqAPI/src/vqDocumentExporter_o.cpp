#include "vqDocumentExporter_o.h"
#include "vqDocument_o.h"
#include "vqUtility.h"
#include <CJxDatabase.h>
#include <CJxDisplayDevice.h>
#include <CJxDocument.h>
#include <CJxExport.h>
#include <CJxVQAPIManager.h>
#include <OdDbDictionary.h>
#include <OdDbLayout.h>
#include <OdError.h>
#include <CJxCommandContext.h>
#include <CJxSelectionSet.h>
#include <CJxUserIO.h>
#include <OdDb3dSolid.h>
#include <OdDbBlockTableRecord.h>
#include <OdFileStreamBuf.h>
#include <CJxReplacingFile.h>
#include <OdRxDynamicLinker.h>
#include <OdKit.h>
#include <OdRxSystemServices.h>
#include <STLModule.h>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include "vqModel_o.h"

vqDocumentExporter_o::vqDocumentExporter_o(vqDocument_o* document)
{
  setVqType(vqDocumentExporterType);
  if (document)
    setVqParent(document);
}

int vqDocumentExporter_o::IsSame(vqDocumentExporter* other)
{
  return other && getVqParent() && other->getVqParent() == getVqParent();
}

bool vqDocumentExporter_o::ExportToRaster(QString const& path, int format)
{
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDocument* host = doc ? doc->GetJXDocument() : nullptr;
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!host || !db)
    return false;
  // The display's size; a document shown nowhere has the default window's.
  int width = 640, height = 480;
  if (CJxDisplayDevice* device = host->GetJxDisplayDevice()) {
    width = device->GetWidth();
    height = device->GetHeight();
  }
  if (width <= 0 || height <= 0)
    return false;
  try {
    CJxExportSettings settings(db->currentLayoutId(), nullptr, path, false);
    int dpiX = 96, dpiY = 96;
    CJxExport::GetScreen(dpiX, dpiY);
    settings.SetDPI(dpiX, dpiY);
    const QRectF pixels(0, 0, width, height);
    settings.SetPaperRect_mm(CJxExportSettings::ConvertUnits(pixels, CJxExportSettings::kPixels,
                                                             CJxExportSettings::kMillimeters, dpiX, dpiY));
    settings.SetPageRect_mm(CJxExportSettings::ConvertUnits(pixels, CJxExportSettings::kPixels,
                                                            CJxExportSettings::kMillimeters, dpiX, dpiY));
    return CJxExport::Export(CJxExport::_ExportFormat(format), settings);
  } catch (const OdError&) {
    return false;
  }
}

int vqDocumentExporter_o::raster(QString const& path, int format, bool* success)
{
  if (!success)
    return 0;
  *success = ExportToRaster(path, format);
  return 1;
}

int vqDocumentExporter_o::ExportToBmp(QString const& path, bool* success) { return raster(path, CJxExport::kBmp, success); }
int vqDocumentExporter_o::ExportToEmf(QString const& path, bool* success) { return raster(path, CJxExport::kEmf, success); }
int vqDocumentExporter_o::ExportToJpg(QString const& path, bool* success) { return raster(path, CJxExport::kJpg, success); }
int vqDocumentExporter_o::ExportToPng(QString const& path, bool* success) { return raster(path, CJxExport::kPng, success); }
int vqDocumentExporter_o::ExportToSvg(QString const& path, bool* success) { return raster(path, CJxExport::kSvg, success); }
int vqDocumentExporter_o::ExportToTiff(QString const& path, bool* success) { return raster(path, CJxExport::kTiff, success); }

int vqDocumentExporter_o::ExportToSld(QString const& path, bool* success) { return raster(path, CJxExport::kSld, success); }

namespace {

// The solid an id names, open for reading; null for a null id, an object
// that cannot be opened or one of another class.
OdDb3dSolidPtr solidOf(const OdDbObjectId& id)
{
  if (id.isNull())
    return OdDb3dSolidPtr();
  OdDbObjectPtr object;
  if (id.openObject(object, OdDb::kForRead) != eOk)
    return OdDb3dSolidPtr();
  return OdDb3dSolid::cast(object.get());
}

OdDb3dSolidPtr firstSolidOf(const CJxSelectionSet& set)
{
  for (int i = 0; i < set.GetLength(); ++i) {
    OdDb3dSolidPtr solid = solidOf(set.GetId(i));
    if (!solid.isNull())
      return solid;
  }
  return OdDb3dSolidPtr();
}

} // namespace

// One solid, the first the document's selection gives (else its previous
// selection, else its model space), as binary STL by the kit's module.
int vqDocumentExporter_o::ExportToStl(QString const& path, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDocument* host = doc ? doc->GetJXDocument() : nullptr;
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!host || !db)
    return 0;
  const QString fileName = CJxExportSettings(db->currentLayoutId(), nullptr, path, false).GetFileName();
  // As every export: a link at the name, or anything there that is no
  // regular file, is refused and left as it is; no file results, so false.
  const QFileInfo target(fileName);
  if (target.isSymLink() || (target.exists() && !target.isFile()))
    return 0;
  OdRxModulePtr module = odrxDynamicLinker()->loadModule(L"TD_STLExport", true);
  TD_STL_EXPORT::STLModulePtr stl(dynamic_cast<TD_STL_EXPORT::STLModule*>(module.get()));
  if (stl.isNull())
    return 0;

  OdDb3dSolidPtr solid;
  CJxCommandContext* context = dynamic_cast<CJxCommandContext*>(host);
  CJxUserIO* io = host->GetJxUserIO();
  CJxSelectionSet* main = io ? io->GetJxMainSelection() : nullptr;
  if (!main || !context)
    return 0;
  solid = firstSolidOf(*main);
  if (solid.isNull()) {
    // The previous selection, gathered into a set of the document's own.
    std::unique_ptr<CJxSelectionSet> previous(CreateSelectionSet(context));
    if (!previous)
      return 0;
    OdArray<OdGePoint3d> none;
    io->DoSSGet(CJxUserIO::eSelectPrevious, previous.get(), 0, CJxString(), CJxString(), nullptr, &none, false, 0,
                nullptr);
    solid = firstSolidOf(*previous);
  }
  if (solid.isNull()) {
    vqModel* model = nullptr;
    vqModel_o* modelObject = doc->GetModel(&model) ? dynamic_cast<vqModel_o*>(model) : nullptr;
    if (!modelObject)
      return 0;
    OdDbObjectPtr space;
    if (modelObject->GetObjectId().openObject(space, OdDb::kForRead) != eOk)
      return 0;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(space.get());
    if (block.isNull())
      return 0;
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true); solid.isNull() && !it->done(); it->step())
      solid = solidOf(it->objectId());
  }
  if (solid.isNull())
    return 0;

  // Written beside the name and renamed over it, through the file's own
  // descriptor: a body the module could not write leaves nothing, and a
  // link at the name is replaced, never written through.
  CJxReplacingFile out(fileName);
  if (!out.Open())
    return 0;
  bool written = false;
  try {
    OdStreamBufPtr file = OdFileStreamBuf::openDescriptor(out.Descriptor(), vqUtility::ConvertQStringToOdString(fileName));
    written = stl->exportSTL(db, solid.get(), file.get(), false, 0.0001) == eOk;
    static_cast<OdFileStreamBuf*>(file.get())->close();
  } catch (const OdError&) {
    written = false;
  }
  written = written && out.Commit();
  *success = written;
  return 1;
}

int vqDocumentExporter_o::ExportToPdf(QString const& path, QList<QString*> const& sheets, double width, double height,
                                      bool* success)
{
  if (!success)
    return 0;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDocument* host = doc ? doc->GetJXDocument() : nullptr;
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!host || !db)
    return 0;
  *success = false;
  try {
    CJxExportSettings settings(db->currentLayoutId(), nullptr, path, false);
    int dpiX = 96, dpiY = 96;
    CJxExport::GetScreen(dpiX, dpiY);
    settings.SetDPI(dpiX, dpiY);
    // A paper of no size is the export's to refuse.
    settings.SetPaperRect_mm(QRectF(0, 0, width, height));
    OdDbObjectIdArray layouts;
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(db->getLayoutDictionaryId(false).openObject().get());
    // The sheets named, in the order given, a repeated one again; a name
    // that is no sheet is passed over. With none left the export is still
    // asked, and writes nothing.
    for (QString const* name : sheets) {
      const OdDbObjectId id =
        name && !dictionary.isNull() ? dictionary->getAt(vqUtility::ConvertQStringToOdString(*name)) : OdDbObjectId();
      if (!id.isNull())
        layouts.push_back(id);
    }
    dictionary.release();
    // A sheet never given a viewport would print blank: the helper gives
    // it one showing the model's extents first, one undo record.
    bool empty = false;
    for (const OdDbObjectId& id : layouts) {
      OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject().get());
      empty = empty || (!layout.isNull() && layout->getBlockTableRecordId() != db->getModelSpaceId() &&
                        layout->getViewportArray().isEmpty());
    }
    if (empty) {
      if (CJxVQAPIHelper* helper = GetVQAPIHelper()) {
        doc->StartUndoRecord(CJxString(L"ExportToPdf"));
        helper->FixEmptyLayouts(layouts, db);
      }
    }
    settings.SetLayoutIdArray(layouts);
    settings.SetScaledToFit(true);
    settings.m_pagePerLayout = 1;
    *success = CJxExport::Export(CJxExport::kPdf, settings);
    return 1;
  } catch (const OdError&) {
    *success = false;
    return 0;
  }
}
