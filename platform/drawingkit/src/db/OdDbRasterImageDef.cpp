// Image definitions and their reactors: their fields as the file has them,
// and the picture read through the host's file search and the raster
// services module.
#include "OdDbRasterImageDef.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbDictionaryIterator.h"
#include "OdDbDwgFiler.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include "OdDbFiling.h"
#include "OdDbHostAppServices.h"
#include "OdError.h"
#include "OdRxRasterServices.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbRasterImageDef, OdDbObject, KIT_RX_CREATOR(OdDbRasterImageDef), L"IMAGEDEF", L"ISM")
KIT_RX_DEFINE_DXF(OdDbRasterImageDefReactor, OdDbObject, KIT_RX_CREATOR(OdDbRasterImageDefReactor),
                  L"IMAGEDEF_REACTOR", L"ISM")

namespace {
// Lookup and creation share this key, so changing it would leave the image dictionary of existing
// drawings unfound.
const OdChar* const kImageDictionary = L"ACAD_IMAGE_DICT";
}

OdString OdDbRasterImageDef::sourceFileName() const { assertReadEnabled(); return m_fileName; }
void OdDbRasterImageDef::setSourceFileName(const OdString& fileName) { assertWriteEnabled(); m_fileName = fileName; }
OdString OdDbRasterImageDef::activeFileName() const { assertReadEnabled(); return m_activeFileName; }
OdGeVector2d OdDbRasterImageDef::size() const { assertReadEnabled(); return m_size; }
OdGeVector2d OdDbRasterImageDef::resolutionMMPerPixel() const { assertReadEnabled(); return m_pixelSize; }
void OdDbRasterImageDef::setResolutionMMPerPixel(const OdGeVector2d& r) { assertWriteEnabled(); m_pixelSize = r; }
OdDbRasterImageDef::Units OdDbRasterImageDef::resolutionUnits() const { assertReadEnabled(); return Units(m_units); }
void OdDbRasterImageDef::setResolutionUnits(Units units) { assertWriteEnabled(); m_units = OdInt16(units); }
bool OdDbRasterImageDef::isLoaded() const { assertReadEnabled(); return m_loaded; }
OdGiRasterImagePtr OdDbRasterImageDef::image() const { assertReadEnabled(); return m_image; }

// Takes a picture the caller already has. The file names and the resolution stay as they are,
// unlike in load. Null drops only the picture: m_size and m_loaded keep their last values.
void OdDbRasterImageDef::setImage(const OdGiRasterImage* pImage)
{
  assertWriteEnabled();
  m_image = OdGiRasterImagePtr(pImage);
  if (pImage) {
    m_size = OdGeVector2d(pImage->pixelWidth(), pImage->pixelHeight());
    m_loaded = true;
  }
}

// Finds the file, decodes it, and only then changes the object. All checks come before the first
// assignment, so a failed load leaves the earlier picture, size, active name and loaded flag as
// they were.
OdResult OdDbRasterImageDef::load()
{
  // Reading the picture is no edit of the drawing: nothing goes to undo.
  assertWriteEnabled(false, false);
  OdDbDatabase* db = database();
  if (!db)
    return eNoDatabase;
  OdDbHostAppServices* host = db->appServices();
  if (m_fileName.isEmpty() || !host)
    return eFileNotFound;
  // The found path goes to m_activeFileName only. m_fileName keeps what the drawing wrote, so a
  // later load searches afresh.
  const OdString path = host->findFile(m_fileName, db, OdDbBaseHostAppServices::kEmbeddedImageFile);
  if (path.isEmpty())
    return eFileNotFound;
  OdRxRasterServicesPtr services = odrxRasterServices();
  if (services.isNull())
    return eNotApplicable;
  OdGiRasterImagePtr picture = services->loadRasterImage(path);
  // An empty picture counts as a failure, since its dimensions would otherwise replace a usable
  // m_size.
  if (picture.isNull() || picture->isEmpty())
    return eInvalidInput;
  m_image = picture;
  m_activeFileName = path;
  m_size = OdGeVector2d(picture->pixelWidth(), picture->pixelHeight());
  m_loaded = true;
  // A new definition takes the resolution its file carries with its first
  // picture; one read from a drawing keeps the drawing's, as does one whose
  // file carries none.
  double xDots = 0, yDots = 0;
  const OdGiRasterImage::ResolutionUnits units =
    m_resolutionKept ? OdGiRasterImage::kNone : picture->defaultResolution(xDots, yDots);
  // Set only after the line above has tested it, and set even when the picture carries no
  // resolution. From then on a reload changes the picture and its size but not m_pixelSize or
  // m_units.
  m_resolutionKept = true;
  if (units != OdGiRasterImage::kNone && xDots > 0 && yDots > 0) {
    // The dots are counted per metre whichever unit is reported: 3937 dots give 1000 / 3937, about
    // 0.254 mm per pixel. The unit only decides what m_units records.
    m_pixelSize = OdGeVector2d(1000.0 / xDots, 1000.0 / yDots);
    m_units = OdInt16(units == OdGiRasterImage::kInch ? kInch : kCentimeter);
  }
  return eOk;
}

// Always drops the picture. The loaded flag, which is filed with the drawing, changes only when
// modifyDatabase is set, so after unload(false) isLoaded can be true while image() is null.
void OdDbRasterImageDef::unload(bool modifyDatabase)
{
  if (modifyDatabase) {
    assertWriteEnabled();
    m_loaded = false;
  }
  m_image = OdGiRasterImagePtr();
}

OdDbObjectId OdDbRasterImageDef::imageDictionary(OdDbDatabase* pDb)
{
  // A null id stands for no database as well as for no named objects dictionary, so callers test
  // the id alone.
  if (!pDb)
    return OdDbObjectId();
  OdDbDictionaryPtr nod = OdDbDictionary::cast(pDb->getNamedObjectsDictionaryId().openObject().get());
  return nod.isNull() ? OdDbObjectId() : nod->getAt(kImageDictionary);
}

// Returns the dictionary that is there, or makes one. With a null database the lookup gives a null
// id, and that is what comes back.
OdDbObjectId OdDbRasterImageDef::createImageDictionary(OdDbDatabase* pDb)
{
  const OdDbObjectId existing = imageDictionary(pDb);
  if (!existing.isNull() || !pDb)
    return existing;
  // Opened for write only once the dictionary is known to be missing, so a call that finds one
  // modifies nothing.
  OdDbDictionaryPtr nod =
    OdDbDictionary::cast(pDb->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite).get());
  if (nod.isNull())
    return OdDbObjectId();
  OdDbDictionaryPtr dict = OdDbDictionary::createObject();
  return nod->setAt(kImageDictionary, dict.get());
}

namespace {
// Millimetres in one of the unit a drawing gives the pixel size in (group
// 281: 2 centimetres, 5 inches; the kit's other units alike); without a
// unit the value is taken as it is.
double millimetresPerUnit(OdInt16 units)
{
  switch (units) {
  case OdDbRasterImageDef::kCentimeter: return 10;
  case OdDbRasterImageDef::kMeter: return 1000;
  case OdDbRasterImageDef::kKilometer: return 1e6;
  case OdDbRasterImageDef::kInch: return 25.4;
  case OdDbRasterImageDef::kFoot: return 304.8;
  default: return 1;
  }
}
} // namespace

OdResult OdDbRasterImageDef::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // From here the drawing's resolution holds, and a later load will not replace it with the
  // picture's own.
  m_resolutionKept = true;
  // The pixel size is in the resolution unit, which may follow it.
  OdGePoint2d pixel(m_pixelSize.x, m_pixelSize.y);
  dxfInSubclass(pFiler, L"AcDbRasterImageDef", [&](int code) {
    switch (code) {
    case 90: m_classVersion = pFiler->rdInt32(); break;
    case 1: m_fileName = pFiler->rdString(); break;
    case 10: { const OdGePoint2d p = pFiler->rdPoint2d(); m_size = OdGeVector2d(p.x, p.y); break; }
    case 11: pixel = pFiler->rdPoint2d(); break;
    case 280: m_loaded = pFiler->rdInt16() != 0; break;
    case 281: m_units = pFiler->rdInt16(); break;
    default: return false;
    }
    return true;
  });
  // Converted only after all groups are in, because group 281 may come after group 11. A pixel of
  // 0.01 in inches becomes 0.01 * 25.4 = 0.254 mm.
  const double mm = millimetresPerUnit(m_units);
  m_pixelSize = OdGeVector2d(pixel.x * mm, pixel.y * mm);
  return eOk;
}

// The active file name is not among these groups; only the DWG form carries it.
void OdDbRasterImageDef::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbRasterImageDef");
  pFiler->wrInt32(90, m_classVersion);
  pFiler->wrString(1, m_fileName);
  pFiler->wrPoint2d(10, OdGePoint2d(m_size.x, m_size.y));
  // Back from millimetres to the filed unit: 0.254 mm with inches goes out as 0.01.
  const double mm = millimetresPerUnit(m_units);
  pFiler->wrPoint2d(11, OdGePoint2d(m_pixelSize.x / mm, m_pixelSize.y / mm));
  pFiler->wrInt16(280, m_loaded ? 1 : 0);
  pFiler->wrInt16(281, m_units);
}

OdResult OdDbRasterImageDef::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  // The picture itself is not filed: it stays with the object in memory.
  rdAll(pFiler, m_classVersion, m_fileName, m_activeFileName, m_size, m_pixelSize, m_loaded, m_units);
  m_resolutionKept = true;
  return res;
}

// The fields have no tags, so their order and types must match the list in dwgInFields exactly.
void OdDbRasterImageDef::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  wrAll(pFiler, m_classVersion, m_fileName, m_activeFileName, m_size, m_pixelSize, m_loaded, m_units);
}

OdDbObjectId OdDbRasterImageDefReactor::imageId() const { assertReadEnabled(); return m_imageId; }
void OdDbRasterImageDefReactor::setImageId(const OdDbObjectId& id) { assertWriteEnabled(); m_imageId = id; }

OdResult OdDbRasterImageDefReactor::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDbRasterImageDefReactor", [&](int code) {
    switch (code) {
    case 90: m_classVersion = pFiler->rdInt32(); break;
    case 330: m_imageId = pFiler->rdObjectId(); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbRasterImageDefReactor::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbRasterImageDefReactor");
  pFiler->wrInt32(90, m_classVersion);
  pFiler->wrObjectId(330, m_imageId);
}

OdResult OdDbRasterImageDefReactor::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  m_classVersion = pFiler->rdInt32();
  m_imageId = pFiler->rdSoftPointerId();
  return res;
}

void OdDbRasterImageDefReactor::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  pFiler->wrInt32(m_classVersion);
  pFiler->wrSoftPointerId(m_imageId);
}

// Loads the pictures of the definitions marked as loaded and returns how many came in. A drawing
// without an image dictionary gives 0.
int odDbLoadRasterImageDefs(OdDbDatabase* pDb)
{
  OdDbDictionaryPtr dict = OdDbDictionary::cast(OdDbRasterImageDef::imageDictionary(pDb).openObject().get());
  if (dict.isNull())
    return 0;
  // The ids are copied first and the dictionary is let go, so it is neither open nor being
  // iterated while the definitions are opened and changed.
  std::vector<OdDbObjectId> defs;
  for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next())
    defs.push_back(it->objectId());
  dict = OdDbDictionaryPtr();
  int loaded = 0;
  for (const OdDbObjectId& id : defs) {
    // The try stands inside the loop so that an error thrown for one definition does not keep the
    // rest from loading.
    try {
      OdDbRasterImageDefPtr def = OdDbRasterImageDef::cast(id.openObject().get());
      // A definition the drawing marks as unloaded is left so, and entries of another class are
      // passed over.
      if (def.isNull() || !def->isLoaded())
        continue;
      // load asserts write access, while openObject above was called without asking for it.
      def->upgradeOpen();
      // The file's own state of the definition stays when no picture comes.
      if (def->load() == eOk)
        ++loaded;
    } catch (const OdError&) {
    }
  }
  return loaded;
}
