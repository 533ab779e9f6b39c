// Previews for add-ins: the model space of a drawing file that is not open,
// and chosen entities of the active document, as encoded pictures or raw
// RGBA bytes.
#include "vqApplication_o.h"
#include "vqEntity.h"
#include "vqUtility.h"
#include <vqMathPoint.h>
#include <CJxDocument.h>
#include <CJxPreferences.h>
#include <CJxProfile.h>
#include <CJxProfileManager.h>
#include <CJxRasterImage.h>
#include <CJxReplacingFile.h>
#include <CJxSystemServices.h>
#include <CJxView.h>
#include <CJxViewDrawInfo.h>
#include <OdAbstractViewPE.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbHostAppServices.h>
#include <OdDbViewTable.h>
#include <OdDbViewTableRecord.h>
#include <OdError.h>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <vector>

namespace {

const int kPreviewWidth = 185;
const int kPreviewHeight = 85;

// The model space of the drawing file drawn into a 185 x 85 picture; a
// null picture when the path is no file or the drawing cannot be read. The
// drawing is read into an empty database of its own, read-only and without
// a lock on the file, and released at once. It is read by the kit's reader
// itself, not by the host's, which reports a file it cannot read on the
// command line and in message boxes and offers to recover it: a preview
// that cannot be made says so by its answer alone, and never stops the
// add-in's call on a question to the user.
QImage filePreview(QString const& path)
{
  if (!QFileInfo(path).isFile())
    return QImage();
  CJxSystemServices* hub = GetJxSystemServices();
  OdDbHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  if (!host)
    return QImage();
  try {
    OdDbDatabasePtr db = host->createDatabase(false);
    if (db.isNull())
      return QImage();
    db->readFile(vqUtility::ConvertQStringToOdString(path), false, Oda::kShareDenyNo);
    OdDbObjectPtr model = db->getModelSpaceId().openObject(OdDb::kForRead);
    if (model.isNull())
      return QImage();
    OdArray<OdGiDrawable*> drawables;
    drawables.push_back(model.get());
    OdSmartPtr<CJxRasterImage> picture =
      hub->CreateDrawablePreview(kPreviewWidth, kPreviewHeight, db.get(), drawables, nullptr);
    return picture.isNull() ? QImage() : picture->GetImage();
  } catch (const OdError&) {
    return QImage();
  }
}

// The current profile's background colour of the model space or of a sheet
// (red in the lowest byte); black and white without a profile.
unsigned int previewBackground(bool model)
{
  CJxSystemServices* hub = GetJxSystemServices();
  CJxProfileManager* profiles = hub ? hub->GetJxProfileManager() : nullptr;
  CJxProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CJxPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  CJxPreferencesDisplay* display = preferences ? preferences->Display() : nullptr;
  if (!display)
    return model ? 0x000000u : 0xFFFFFFu;
  return model ? display->GetGraphicsWinModelBackgrndColor() : display->GetGraphicsWinLayoutBackgrndColor();
}

// Whether the picture may take the name: nothing stands there yet, or a
// regular file of whatever kind (a folder, a device or a link never).
bool replaceableByBitmap(QString const& fileName)
{
  const QFileInfo info(fileName);
  if (!info.exists() && !info.isSymLink())
    return true;
  return !info.isSymLink() && info.isFile();
}

} // namespace

bool vqApplication_o::ConvertImageToFormat(QImage const& image, char const* format, QList<unsigned char>* bytes)
{
  if (!bytes)
    return false;
  QBuffer buffer;
  if (!buffer.open(QIODevice::WriteOnly))
    return false;
  QImageWriter writer(&buffer, format);
  writer.setQuality(-1);
  if (!writer.write(image))
    return false;
  const QByteArray& data = buffer.data();
  bytes->reserve(bytes->size() + data.size());
  for (char c : data)
    bytes->append(static_cast<unsigned char>(c));
  return true;
}

void vqApplication_o::ConvertImageToRGBA(QImage const& image, QList<unsigned char>* bytes)
{
  if (!bytes)
    return;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  bytes->reserve(bytes->size() + argb.width() * argb.height() * 4);
  for (int y = 0; y < argb.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      bytes->append(static_cast<unsigned char>(qRed(row[x])));
      bytes->append(static_cast<unsigned char>(qGreen(row[x])));
      bytes->append(static_cast<unsigned char>(qBlue(row[x])));
      bytes->append(static_cast<unsigned char>(qAlpha(row[x])));
    }
  }
}

int vqApplication_o::GetPreviewBitmap(QString const& path, QList<unsigned char>* bytes, bool* done)
{
  if (!done || !bytes)
    return 0;
  *done = false;
  bytes->clear();
  const QImage image = filePreview(path);
  if (image.isNull())
    return 0;
  *done = ConvertImageToFormat(image, "BMP", bytes);
  if (!*done)
    bytes->clear();
  return *done;
}

int vqApplication_o::GetPreviewBitmapFile(QString const& path, QString const& bitmapFile, bool* done)
{
  if (!done)
    return 0;
  *done = false;
  // A file at the name is replaced by the picture, whatever it held.
  if (bitmapFile.isEmpty() || !replaceableByBitmap(bitmapFile))
    return 0;
  const QImage image = filePreview(path);
  if (image.isNull())
    return 0;
  // A link at the name is replaced by the picture, never written through.
  *done = CJxReplacingFile::WriteWith(bitmapFile, [&image](QIODevice& device) {
    QImageWriter writer(&device, "BMP");
    writer.setQuality(-1);
    return writer.write(image);
  });
  return *done;
}

int vqApplication_o::GetPreviewBitmapBytes(QString const& path, vqBitmapFormat_e format, long* width, long* height,
                                           QList<unsigned char>* bytes, bool* done)
{
  if (!width || !height || !bytes || !done)
    return 0;
  *done = false;
  *width = 0;
  *height = 0;
  bytes->clear();
  const QImage image = filePreview(path);
  if (image.isNull())
    return 0;
  *width = image.width();
  *height = image.height();
  switch (format) {
  case vqBitmapFormat_RGBA:
    ConvertImageToRGBA(image, bytes);
    *done = true;
    break;
  case vqBitmapFormat_PNG: *done = ConvertImageToFormat(image.convertToFormat(QImage::Format_RGB32), "PNG", bytes); break;
  case vqBitmapFormat_JPEG: *done = ConvertImageToFormat(image, "JPG", bytes); break;
  case vqBitmapFormat_BMP: *done = ConvertImageToFormat(image, "BMP", bytes); break;
  default:
    // GIF among them: this build has no GIF writer.
    return 0;
  }
  if (!*done)
    bytes->clear();
  return *done;
}

int vqApplication_o::GetPreviewOfEntities(QList<vqObject*> const& entities, vqBitmapFormat_e format,
                                          vqPreviewRange_e range, QString const& namedView, vqMathPoint* winMin,
                                          vqMathPoint* winMax, long width, long height,
                                          QList<unsigned char>* bytes, bool* done)
{
  if (!done)
    return 0;
  *done = false;
  if (!bytes || width <= 0 || height <= 0 || entities.isEmpty())
    return 0;
  if (range == vqPreviewRange_SpecifyWindow && (!winMin || !winMax))
    return 0;
  bytes->clear();
  CJxSystemServices* hub = GetJxSystemServices();
  CJxDocument* document = ACTIVE_DOCUMENT();
  OdDbDatabase* db = document ? document->GetJxDatabase() : nullptr;
  if (!hub || !db)
    return 0;
  try {
    // Every entry must be an entity of the active drawing; the objects are
    // held for the whole call.
    std::vector<OdDbObjectPtr> held;
    OdArray<OdGiDrawable*> drawables;
    for (vqObject* object : entities) {
      vqEntity* entity = dynamic_cast<vqEntity*>(object);
      OdDbObjectPtr kit = entity ? entity->GetObjectPtr(false, false) : OdDbObjectPtr();
      if (kit.isNull())
        return 0;
      held.push_back(kit);
      drawables.push_back(kit.get());
    }
    CJxViewDrawInfo info;
    info.InitializeDatabase(db);
    bool useInfo = true;
    switch (range) {
    case vqPreviewRange_CurrentView: {
      CJxView* view = document->GetActiveJxView();
      if (!view)
        return 0;
      // The window's camera: seen along its direction, its target in the
      // middle of its field.
      info.InitializeView(view->worldToEyeTransform(), OdGePoint3d(), view->fieldWidth(), view->fieldHeight());
      break;
    }
    case vqPreviewRange_NamedView: {
      OdDbViewTablePtr views = OdDbViewTable::cast(db->getViewTableId().openObject(OdDb::kForRead).get());
      if (views.isNull())
        return 0;
      OdDbViewTableRecordPtr view =
        OdDbViewTableRecord::cast(views->getAt(vqUtility::ConvertQStringToOdString(namedView), OdDb::kForRead).get());
      if (view.isNull())
        return 0;
      // Seen from its direction with its twist (the kit's view protocol),
      // its centre and field in eye coordinates.
      info.InitializeView(OdAbstractViewPE::worldToEye(view.get()),
                          OdGePoint3d(view->centerPoint().x, view->centerPoint().y, 0), view->width(), view->height());
      info.PerspectiveFlag() = false;
      break;
    }
    case vqPreviewRange_SpecifyWindow: {
      double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
      if (!winMin->GetPosition(&a[0], &a[1], &a[2]) || !winMax->GetPosition(&b[0], &b[1], &b[2]))
        return 0;
      OdGePoint3d lo, hi;
      for (int i = 0; i < 3; ++i) {
        const double low = std::min(a[i], b[i]), high = std::max(a[i], b[i]);
        const double mid = (low + high) / 2, half = (high - low) / 2 * 1.2;
        lo[i] = mid - half;
        hi[i] = mid + half;
      }
      info.InitializeViewByExtents(OdGeExtents3d(lo, hi));
      break;
    }
    default: useInfo = false; break;
    }
    if (useInfo) {
      // Drawn on the background the current profile gives the model space
      // or a sheet, whichever the drawing shows.
      const bool model = db->getActiveLayoutBTRId() == db->getModelSpaceId();
      info.InitializePalette(previewBackground(model));
    }
    OdSmartPtr<CJxRasterImage> picture =
      hub->CreateDrawablePreview(unsigned(width), unsigned(height), db, drawables, useInfo ? &info : nullptr);
    if (picture.isNull())
      return 0;
    const QImage image = picture->GetImage();
    switch (format) {
    case vqBitmapFormat_RGBA: ConvertImageToRGBA(image, bytes); *done = true; break;
    case vqBitmapFormat_PNG: *done = ConvertImageToFormat(image, "PNG", bytes); break;
    case vqBitmapFormat_GIF: *done = ConvertImageToFormat(image, "GIF", bytes); break;
    case vqBitmapFormat_JPEG: *done = ConvertImageToFormat(image, "JPG", bytes); break;
    case vqBitmapFormat_BMP: *done = ConvertImageToFormat(image, "BMP", bytes); break;
    default: break;
    }
  } catch (const OdError&) {
    *done = false;
  }
  if (!*done)
    bytes->clear();
  return *done;
}
