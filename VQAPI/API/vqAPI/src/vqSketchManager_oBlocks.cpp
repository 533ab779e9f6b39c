// The sketch manager's blocks, external references, pictures and embedded
// objects, and the detaching of references and pictures.
#include "vqSketchManager_o.h"
#include "vqSketchManager_oMake.h"
#include "vqBlockInstance_o.h"
#include "vqDbObject.h"
#include "vqReferenceImage_o.h"
#include "vqUtility.h"
#include <CJxFileData.h>
#include <CJxVQAPIManager.h>
#include <NimbrelAssert.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbDictionary.h>
#include <OdDbObjectIterator.h>
#include <OdDbRasterImage.h>
#include <OdDbRasterImageDef.h>
#include <OdDbSymbolTableIterator.h>
#include <OdDbXRefMan.h>
#include <OdError.h>
#include <OdGePlane.h>
#include <vqExternalReference.h>
#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace {

OdString od(QString const& text) { return vqUtility::ConvertQStringToOdString(text); }
QString qt(OdString const& text) { return vqUtility::ConvertOdStringToQString(text); }

// The kit's own assertion text for a guard that could not undo its attach.
void reportAssert(const wchar_t* text, int line) { NimbrelAssertFuncW(text, L"" __FILE__, line); }

} // namespace

// Takes a newly attached external reference away again unless the insert
// that needed it released it.
class CJxSmartXRef
{
public:
  CJxSmartXRef() = default;
  // Copying is ruled out because two guards owning the same block would both detach it.
  CJxSmartXRef(CJxSmartXRef const&) = delete;
  CJxSmartXRef& operator=(CJxSmartXRef const&) = delete;
  ~CJxSmartXRef()
  {
    // A guard that took nothing, took a reference that was there before, or was released leaves
    // the drawing alone; the id tests also cover an attach that gave back a null id.
    if (!m_owning || m_id.isNull() || !m_id.isValid())
      return;
    try {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_id.openObject(OdDb::kForWrite).get());
      if (block.isNull())
        return;
      OdDbXRefMan::unload(block.get());
      const OdResult eResult = OdDbXRefMan::detach(block.get());
      if (eResult != eOk)
        reportAssert(L"eOk == eResult", __LINE__);
    } catch (const OdError&) {
      // A destructor throws nothing on: the report is all.
      reportAssert(L"0", __LINE__);
    }
  }
  // With owning false the guard holds the id but its destructor does nothing. That is how a
  // reference the drawing already had survives a failed insert.
  void take(OdDbObjectId const& id, bool owning)
  {
    m_id = id;
    m_owning = owning;
  }
  // Called as the last step of a successful insert; each earlier return leaves ownership in place,
  // so the destructor takes the new reference away.
  void release() { m_owning = false; }

private:
  OdDbObjectId m_id;
  bool m_owning = false;
};

// Gives the file name without its drawing extension, keeping inner dots: "plan.v2.dwg" splits into
// three parts, loses the last and becomes "plan.v2". A name without a dwg or dxf ending goes
// through baseName, which cuts at the first dot, so "plan.v2.txt" becomes "plan".
QString vqSketchManager_o::getBlockName(QString const& path)
{
  const QFileInfo info(path);
  QStringList parts = info.fileName().split(QLatin1Char('.'));
  const QString last = parts.last();
  if (parts.size() > 1 && (last.compare(QLatin1String("dwg"), Qt::CaseInsensitive) == 0 ||
                           last.compare(QLatin1String("dxf"), Qt::CaseInsensitive) == 0)) {
    parts.removeLast();
    return parts.join(QLatin1Char('.'));
  }
  return info.baseName();
}

// Finds the folder that relative paths are resolved against. The file data's name comes first and
// the database's own file name stands in when that is empty; with neither the result is empty, and
// regularFile then refuses relative paths.
QString vqSketchManager_o::drawingFolder()
{
  CJxDatabase* db = GetDatabase();
  if (!db)
    return QString();
  QString file;
  if (CJxFileData* data = db->GetFileData())
    file = data->GetFileName().toQString();
  if (file.isEmpty())
    file = qt(db->getFilename());
  if (file.isEmpty())
    return QString();
  return QFileInfo(file).absolutePath();
}

namespace {

// The drawing's own file name, without its folder.
QString ownFileName(CJxDatabase* db)
{
  // Unlike drawingFolder this does not fall back on the database's file name. An empty result
  // makes InsertExternalReference skip its test for a self reference.
  QString file;
  if (CJxFileData* data = db->GetFileData())
    file = data->GetFileName().toQString();
  return QFileInfo(file).fileName();
}

// The path resolved in the folder, when it names a regular file; empty
// otherwise (and for a relative path of a drawing without a folder).
QString regularFile(QString const& path, QString const& folder)
{
  if (path.isEmpty())
    return QString();
  QString full = path;
  // An absolute path is taken as it is and the folder plays no part. A relative one such as
  // "refs/a.dwg" in the folder "/work" becomes "/work/refs/a.dwg".
  if (QFileInfo(path).isRelative()) {
    if (folder.isEmpty())
      return QString();
    full = QDir(folder).filePath(path);
  }
  const QFileInfo info(full);
  // A folder exists too, so isFile is tested as well; otherwise the path of a directory would pass
  // as a file to attach.
  if (!info.exists() || !info.isFile())
    return QString();
  return info.absoluteFilePath();
}

// The same file, whatever path leads to it.
bool sameFile(QString const& a, QString const& b)
{
  // Canonical paths have links and ".." steps resolved, so two spellings of one file compare
  // equal. For a file that does not exist Qt returns an empty string, and the emptiness test keeps
  // two missing files from counting as the same.
  const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
  return !ca.isEmpty() && ca == cb;
}

// Whether the picture definition is shown by an image of the drawing.
bool definitionUsed(OdDbDatabase* db, OdDbObjectId const& defId)
{
  // Searches the entities of the records in the block table, not just the current space, since a
  // picture may sit in another layout or inside a block definition. It stops at the first image
  // that points to the definition.
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
  if (table.isNull())
    return false;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecordId().openObject().get());
    if (block.isNull())
      continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbRasterImagePtr image = OdDbRasterImage::cast(e->objectId().openObject().get());
      if (!image.isNull() && image->imageDefId() == defId)
        return true;
    }
  }
  return false;
}

} // namespace

// Attaches the file as an external reference, or reuses the one the drawing has for it, and places
// one instance. Answers 1 with *instance set, or 0 with *instance null once the pointer itself has
// been accepted. Position, scale and rotation go to the reference unchanged, without the unit
// factor and user coordinate system that insertBlock applies.
int vqSketchManager_o::InsertExternalReference(QString const& pathName, double insertX, double insertY,
                                               double insertZ, double scale, double rotation,
                                               vqBlockInstance** instance)
{
  if (!instance)
    return 0;
  *instance = nullptr;
  CJxDatabase* db = GetDatabase();
  if (!db)
    return 0;
  // A drawing refers to no file of its own name, wherever it lies.
  const QString own = ownFileName(db);
  if (!own.isEmpty() && QFileInfo(pathName).fileName() == own)
    return 0;
  // From here on the absolute path is used for the attach and the comparisons, so the result does
  // not depend on the process's working directory.
  const QString resolved = regularFile(pathName, drawingFolder());
  if (resolved.isEmpty())
    return 0;
  const QString suffix = QFileInfo(pathName).suffix().toUpper();
  if (suffix != QLatin1String("DWG") && suffix != QLatin1String("DXF"))
    return 0;
  // Declared outside the try so that it outlives the handler: when a later step throws, the catch
  // returns 0 and the guard then detaches what was attached.
  CJxSmartXRef guard;
  try {
    const QString baseName = getBlockName(resolved);
    const OdDb::UnitsValue units = OdDb::UnitsValue(db->getINSUNITS());
    OdDbObjectId blockId;
    // The reference of this file under its name; a reference of that name
    // to another file gives way to the first free name "name_2", "name_3"...
    for (int n = 1; n < 10000 && blockId.isNull(); ++n) {
      // For "A.dwg" the names tried are "A", "A_2", "A_3" and so on. If "A" already refers to an
      // A.dwg in another folder, this file is attached as "A_2", and a second insert of it finds
      // "A_2" again and reuses it.
      const QString name = n == 1 ? baseName : QStringLiteral("%1_%2").arg(baseName).arg(n);
      OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForRead).get());
      if (table.isNull())
        return 0;
      const OdDbObjectId existing = table->getAt(od(name));
      // The table is let go before the attach, which has to add a record to it.
      table.release();
      if (existing.isNull()) {
        blockId = OdDbXRefManExt::addNewXRefDefBlock(db, od(resolved), od(name), false, OdString());
        // The guard takes the block before anything is checked, so that each of the returns below
        // also undoes the attach.
        guard.take(blockId, true);
        OdDbBlockTableRecordPtr made = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite).get());
        if (made.isNull())
          return 0;
        made->setBlockInsertUnits(units);
        // A drawing the kit cannot read (a DWG file here) is no reference.
        if (made->xrefStatus() != OdDbBlockTableRecord::kXrfResolved)
          return 0;
        break;
      }
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(existing.openObject(OdDb::kForWrite).get());
      if (block.isNull())
        return 0;
      // An ordinary block holding the plain file name ends the insert, while one holding a
      // numbered name is just passed over and the next number is tried.
      if (!block->isFromExternalReference()) {
        if (n == 1)
          return 0;
        continue;
      }
      // The stored path may be relative, so it is resolved in the drawing's folder first. A
      // reference whose file is gone resolves to an empty path, matches nothing, and the loop
      // moves on to the next name.
      if (!sameFile(regularFile(qt(block->pathName()), drawingFolder()), resolved))
        continue;
      // Units are filled in just where the reused reference has none; units it already carries are
      // kept, since earlier instances rely on the same definition.
      if (block->blockInsertUnits() == OdDb::kUnitsUndefined && units != OdDb::kUnitsUndefined)
        block->setBlockInsertUnits(units);
      blockId = existing;
      guard.take(blockId, false);
    }
    if (blockId.isNull())
      return 0;
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setDatabaseDefaults(db, true);
    reference->setBlockTableRecord(blockId);
    reference->setScaleFactors(OdGeScale3d(scale, scale, scale));
    reference->setRotation(rotation);
    reference->setPosition(OdGePoint3d(insertX, insertY, insertZ));
    *instance = createVqObject<vqBlockInstance_o>(reference, CJxString(L"InsertExternalReference"));
    // No instance was made, so the guard still owns a newly attached reference and detaches it on
    // return; a reused one stays.
    if (!*instance)
      return 0;
    guard.release();
    return 1;
  } catch (const OdError&) {
    *instance = nullptr;
    return 0;
  }
}

int vqSketchManager_o::InsertBlock(QString const& blockName, double insertX, double insertY, double insertZ,
                                   double scale, double rotation, vqBlockInstance** instance)
{
  // One factor serves all three axes, so the uniform scaling test in insertBlock cannot turn this
  // call down.
  vqSketchManager* self = this;
  return self->InsertBlock2(blockName, insertX, insertY, insertZ, scale, scale, scale, rotation, instance);
}

int vqSketchManager_o::InsertBlock2(QString const& blockName, double insertX, double insertY, double insertZ,
                                    double scaleX, double scaleY, double scaleZ, double rotation,
                                    vqBlockInstance** instance)
{
  if (!instance || blockName.isEmpty())
    return 0;
  *instance = nullptr;
  try {
    // The name may be that of a block in the drawing or of a file; the helper settles which and
    // hands back the definition's id, null when there is none.
    const OdDbObjectId blockId = vqUtility::getBlockDefinitionIdFromTableOrFile(blockName, GetDatabase());
    if (blockId.isNull())
      return 0;
    return insertBlock(instance, blockId, OdGePoint3d(insertX, insertY, insertZ), rotation, scaleX, scaleY, scaleZ);
  } catch (const OdError&) {
    *instance = nullptr;
    return 0;
  }
}

// Places a reference to an existing definition. The caller must pass a valid instance pointer and
// have set it to null, because the early returns here do not write to it.
int vqSketchManager_o::insertBlock(vqBlockInstance** instance, OdDbObjectId const& blockId, OdGePoint3d const& point,
                                   double rotation, double scaleX, double scaleY, double scaleZ)
{
  CJxDatabase* db = GetDatabase();
  if (!db)
    return 0;
  try {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForRead).get());
    if (block.isNull())
      return 0;
    const OdDb::UnitsValue blockUnits = block->blockInsertUnits();
    const OdDb::UnitsValue drawingUnits = OdDb::UnitsValue(db->getINSUNITS());
    // Without units on either side there is nothing to convert and the factor stays 1. Otherwise
    // the requested scales are multiplied by the ratio of block unit to drawing unit: a scale of 2
    // with a ratio of 0.001 gives 0.002.
    double f = 1;
    if (blockUnits != OdDb::kUnitsUndefined && drawingUnits != OdDb::kUnitsUndefined)
      f = vqUtility::GetUnitScalingFactor(blockUnits) / vqUtility::GetUnitScalingFactor(drawingUnits);
    const OdGeScale3d scale(scaleX * f, scaleY * f, scaleZ * f);
    // The tolerance grows with the largest scale, so rounding in big factors does not look like a
    // difference: for scales of 2000 it is 2e-7, for scales up to 1 it is 1e-10.
    const double tol = 1e-10 * std::max({1.0, std::fabs(scale.sx), std::fabs(scale.sy), std::fabs(scale.sz)});
    // A definition that demands uniform scaling refuses unequal factors. The signs count too:
    // scales of 1, -1 and 1 differ by 2 and are refused.
    if (block->blockScaling() && (std::fabs(scale.sx - scale.sy) > tol || std::fabs(scale.sx - scale.sz) > tol))
      return 0;
    const bool attributes = block->hasAttributeDefinitions();
    block.release();
    // Model space and paper space have a user coordinate system each; TILEMODE tells which of the
    // two is current.
    const bool model = db->getTILEMODE();
    const OdGePlane plane(model ? db->getUCSORG() : db->getPUCSORG(), model ? db->getUCSXDIR() : db->getPUCSXDIR(),
                          model ? db->getUCSYDIR() : db->getPUCSYDIR());
    const OdGeMatrix3d w = OdGeMatrix3d::worldToPlane(plane);
    // The point comes in world coordinates and is moved into the plane, so that rotation and scale
    // act along the user axes. With the origin at (10,0,0) and world axes, (12,3,0) becomes
    // (2,3,0).
    OdGePoint3d placed = point;
    placed.transformBy(w);
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setDatabaseDefaults(db, true);
    reference->setBlockTableRecord(blockId);
    reference->setRotation(rotation);
    reference->setScaleFactors(scale);
    reference->setPosition(placed);
    // Must follow the rotation, scale and position, which were set in plane coordinates. It
    // carries the whole reference back to the world, so the point of the example lands on (12,3,0)
    // again.
    reference->transformBy(w.inverse());
    OdDbObjectId id;
    *instance = createVqObject<vqBlockInstance_o>(reference, CJxString(L"InsertBlock"), &id);
    bool temporary = false;
    if (vqApplication_o* app = vqApplication_o::GetVqApplication())
      app->get_TemporaryEntityMode(&temporary);
    // Attributes are synchronized just for an instance that is in the drawing: a temporary one has
    // no place there, and a definition without attribute definitions has nothing to pass on.
    if (!temporary && !id.isNull() && attributes)
      if (CJxVQAPIHelper* helper = GetVQAPIHelper()) {
        OdArray<OdDbObjectId> ids;
        ids.push_back(blockId);
        helper->SynchronizeBlockAttributes(ids);
      }
    return *instance ? 1 : 0;
  } catch (const OdError&) {
    *instance = nullptr;
    return 0;
  }
}

int vqSketchManager_o::InsertPicture(QString const& pathName, double insertX, double insertY, double insertZ,
                                     double scale, double rotation, vqReferenceImage** image)
{
  if (!image)
    return 0;
  *image = nullptr;
  CJxDatabase* db = GetDatabase();
  // Without a space to draw in the insert stops here, before a picture definition is added that
  // nothing would show.
  if (!db || GetBlockTableRecord().isNull())
    return 0;
  const QString resolved = regularFile(pathName, drawingFolder());
  if (resolved.isEmpty())
    return 0;
  try {
    OdDbDictionaryPtr dictionary =
      OdDbDictionary::cast(OdDbRasterImageDef::createImageDictionary(db).openObject(OdDb::kForWrite).get());
    if (dictionary.isNull())
      return 0;
    // The definition under the picture's name; a definition of that name
    // for another file leaves its entry alone and the new one takes the
    // first free name "name_2", "name_3"...
    const QString baseName = QFileInfo(pathName).completeBaseName();
    OdDbObjectId defId;
    QString key;
    for (int n = 1; n < 10000 && key.isEmpty(); ++n) {
      const QString candidate = n == 1 ? baseName : QStringLiteral("%1_%2").arg(baseName).arg(n);
      const OdDbObjectId existing = dictionary->getAt(od(candidate));
      if (existing.isNull()) {
        key = candidate;
        break;
      }
      OdDbRasterImageDefPtr old = OdDbRasterImageDef::cast(existing.openObject(OdDb::kForWrite).get());
      // An entry is reused when it names the same file and its image is in memory or can be loaded
      // now. An entry failing either test is passed over, so "logo.png" from a second folder is
      // stored as "logo_2".
      if (!old.isNull() && sameFile(qt(old->sourceFileName()), resolved) && (old->image() || old->load() == eOk)) {
        defId = existing;
        key = candidate;
      }
    }
    if (key.isEmpty())
      return 0;
    if (defId.isNull()) {
      OdDbRasterImageDefPtr def = OdDbRasterImageDef::createObject();
      // The definition enters the dictionary before it gets its file and is loaded. If the load
      // fails, both the object and its entry are taken out again, so no dead name stays behind.
      defId = dictionary->setAt(od(key), def.get());
      def->setSourceFileName(od(resolved));
      if (def->load() != eOk) {
        def->erase(true);
        dictionary->remove(od(key));
        return 0;
      }
    }
    dictionary.release();
    OdDbRasterImageDefPtr def = OdDbRasterImageDef::cast(defId.openObject(OdDb::kForRead).get());
    if (def.isNull())
      return 0;
    const bool model = db->getTILEMODE();
    const OdGeVector3d x = model ? db->getUCSXDIR() : db->getPUCSXDIR();
    const OdGeVector3d y = model ? db->getUCSYDIR() : db->getPUCSYDIR();
    // The rotation turns about the normal of the user coordinate system. It is applied to
    // direction vectors only, so the insertion point stays where it is.
    const OdGeMatrix3d r = OdGeMatrix3d::rotation(rotation, x.crossProduct(y));
    const OdGeVector2d pixels = def->size();
    const OdGeVector2d resolution = def->resolutionMMPerPixel();
    const double w = pixels.x, h = pixels.y;
    // Written as a negated test so that a NaN size is refused along with zero and negative ones;
    // the width is also a divisor below.
    if (!(w > 0 && h > 0))
      return 0;
    const double widthMM = w * resolution.x, heightMM = h * resolution.y;
    const OdDb::UnitsValue units = OdDb::UnitsValue(db->getINSUNITS());
    // Without a usable resolution or drawing unit the picture is one unit wide and keeps its
    // proportions. With square pixels, 400 by 200 gives a = 1 and b = 0.5, and a scale of 3 then
    // makes a frame of 3 by 1.5.
    double a = 1, b = heightMM / widthMM;
    if (def->resolutionUnits() != OdDbRasterImageDef::kNone && units != OdDb::kUnitsUndefined) {
      a = vqUtility::transformMMToUnit(widthMM, heightMM, units, true);
      b = vqUtility::transformMMToUnit(widthMM, heightMM, units, false);
    }
    def.release();
    OdGeVector3d u = x, v = y;
    u.transformBy(r);
    v.transformBy(r);
    // The frame spans the whole picture: a by b drawing units times Scale.
    OdDbRasterImagePtr picture = OdDbRasterImage::createObject();
    picture->setDatabaseDefaults(db, true);
    picture->setImageDefId(defId);
    // The two vectors carry direction and length of the frame's edges at once, so rotation, size
    // and scale all enter here.
    if (!picture->setOrientation(OdGePoint3d(insertX, insertY, insertZ), u * (a * scale), v * (b * scale)))
      return 0;
    picture->setDisplayOpt(OdDbRasterImage::kShow, true);
    picture->setDisplayOpt(OdDbRasterImage::kShowUnAligned, true);
    picture->setDisplayOpt(OdDbRasterImage::kClip, true);
    picture->setVisibility(OdDb::kVisible);
    *image = createVqObject<vqReferenceImage_o>(picture, CJxString(L"InsertPicture"));
    return *image ? 1 : 0;
  } catch (const OdError&) {
    *image = nullptr;
    return 0;
  }
}

// The output pointer is not written, so the caller keeps whatever it held.
int vqSketchManager_o::InsertEmbeddedObjectFromFile(QString const&, bool, bool, vqEmbeddedObject**)
{
  // The sketch manager makes no embedded objects.
  return 0;
}

// The return value tells whether the request could be carried out and *detached whether a
// reference went away. A name the block table does not know gives 1 with *detached false.
int vqSketchManager_o::DetachExternalReference(vqExternalReference* reference, bool* detached)
{
  if (!reference || !detached)
    return 0;
  *detached = false;
  QString name;
  reference->get_Name(&name);
  CJxDatabase* db = GetDatabase();
  if (!db)
    return 0;
  try {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForRead).get());
    if (table.isNull())
      return 0;
    const OdDbObjectId id = table->getAt(od(name));
    table.release();
    if (id.isNull())
      return 1;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite).get());
    if (block.isNull())
      return 0;
    *detached = OdDbXRefMan::detach(block.get()) == eOk;
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqSketchManager_o::DetachReferenceImage(vqReferenceImage* image, bool* erased)
{
  if (!image || !erased)
    return 0;
  *erased = false;
  // The interface and vqDbObject are separate bases of the implementing object, so the way to the
  // other base is a dynamic_cast, which yields null for an image not built on it.
  vqDbObject* object = dynamic_cast<vqDbObject*>(static_cast<vqObject*>(image));
  if (!object)
    return 0;
  try {
    OdDbRasterImagePtr picture = OdDbRasterImage::cast(object->GetObjectPtr(true, false).get());
    if (picture.isNull())
      return 0;
    const OdDbObjectId defId = picture->imageDefId();
    // The definition is opened for write before the picture is erased, so a definition that will
    // not open ends the call with the picture still in place.
    OdDbObjectPtr def = defId.openObject(OdDb::kForWrite);
    if (def.isNull())
      return 0;
    // The database is fetched while the picture is still held, because the search for other images
    // below needs it after the release.
    OdDbDatabase* db = picture->database();
    *erased = picture->erase(true) == eOk;
    picture.release();
    // The definition goes only with the last picture that shows it.
    if (db && !definitionUsed(db, defId)) {
      const OdResult eRes = def->erase(true);
      if (eRes != eOk)
        reportAssert(L"eRes == eOk", __LINE__);
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}
