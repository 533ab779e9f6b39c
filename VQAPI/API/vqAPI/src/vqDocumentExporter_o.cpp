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

// The model's faceted surfaces (3D faces and meshes) as triangles; the kit
// models no solids, so a drawing of solids alone writes nothing.
int vqDocumentExporter_o::ExportToStl(QString const& path, bool* success)
{
  if (!success)
    return 0;
  vqDocument_o* doc = dynamic_cast<vqDocument_o*>(getVqParent());
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!doc || !db)
    return 0;
  *success = false;
  try {
    CJxExportSettings settings(db->currentLayoutId(), nullptr, path, false);
    *success = CJxExport::Export(CJxExport::kStl, settings);
  } catch (const OdError&) {
    return 0;
  }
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
