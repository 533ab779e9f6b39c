// The helpers of entities and blocks: temporary entities made resident,
// block definitions found by name or read from drawing files, layer
// overrides copied with viewports, and small tests.
#include "vqApplication_o.h"
#include "vqCircle_o.h"
#include "vqCircleArc_o.h"
#include "vqDbObject.h"
#include "vqEllipseArc_o.h"
#include "vqEntityReactor.h"
#include "vqInfiniteLine_o.h"
#include "vqLine_o.h"
#include "vqPolyLine3D_o.h"
#include "vqPolyLine_o.h"
#include "vqRay_o.h"
#include "vqSpline_o.h"
#include "vqUtility.h"
#include "vqEntity.h"
#include <CJxDatabase.h>
#include <CJxString.h>
#include <CJxSystemServices.h>
#include <CJxUnitsFormatter.h>
#include <NimbrelAssert.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbSymbolTableIterator.h>
#include <OdError.h>
#include <OdGeMatrix3d.h>
#include <OdSysVarDictionary.h>
#include <QFileInfo>
#include <cmath>

namespace {

// Each failure comes back as a null id: an empty name, a table that does not open as a block
// table, or an OdError thrown on the way. Callers therefore test only isNull(). The database is
// used unchecked, so it must be tested before the call.
OdDbObjectId blockNamed(CJxDatabase* database, QString const& name)
{
  if (name.isEmpty())
    return OdDbObjectId();
  try {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(database->getBlockTableId().safeOpenObject().get());
    if (table.isNull())
      return OdDbObjectId();
    return table->getAt(vqUtility::ConvertQStringToOdString(name), false);
  } catch (const OdError&) {
    return OdDbObjectId();
  }
}

// Reads the variable as a 16-bit integer, with 0 standing in when the dictionary gives no value. A
// result of 0 can thus mean a stored 0 or no value at all.
int sysvarInt(CJxDatabase* database, const wchar_t* name)
{
  OdResBufPtr value = odSysVarDictionary()->getValue(OdString(name), database);
  return value.isNull() ? 0 : value->getInt16();
}

} // namespace

// The refusals come first, so a false return leaves both the object and the owner block as they
// were. Only a successful append starts the changes: defaults from the owner's database, the new
// id, ownership, and a fresh reactor.
bool vqUtility::AddTemporaryEntity(vqObject* object, OdSmartPtr<OdDbBlockTableRecord> owner)
{
  vqDbObject* item = dynamic_cast<vqDbObject*>(object);
  // An object that already has an id is resident, and appending it again is refused.
  if (!item || !item->GetObjectId().isNull())
    return false;
  if (!dynamic_cast<vqEntity*>(object)) {
    NimbrelAssertFuncW(L"pObj", L"vqUtility", __LINE__);
    return false;
  }
  if (owner.isNull())
    return false;
  OdDbEntityPtr entity = OdDbEntity::cast(item->GetObjectPtr(false, false).get());
  if (entity.isNull() || !entity->objectId().isNull())
    return false;
  // The id exists only once the block has taken the entity. On a null id the wrapper has not been
  // touched yet and stays temporary.
  const OdDbObjectId id = owner->appendOdDbEntity(entity.get());
  if (id.isNull())
    return false;
  entity->setDatabaseDefaults(owner->database());
  // From here the wrapper reports an id, so a second call with the same object stops at the first
  // test.
  item->SetObjectId(id);
  // A drawing's entity now: no longer one that goes with its last wrapper.
  object->setVqFreedWithLastLink(false);
  // The reactor that binds the kit entity to its API object is made anew
  // for the resident entity, and kept by the API object, which takes it
  // off again when it goes before the entity.
  for (OdDbObjectReactor* reactor : entity->getTransientReactors())
    if (vqEntityReactor* bound = dynamic_cast<vqEntityReactor*>(reactor))
      if (bound->GetVqObject() == object) {
        // The link is cleared before the reactor comes off, and the loop ends right after the
        // removal, so it does not walk on through the reactors of an entity whose list has just
        // changed.
        bound->SetVqObject(nullptr);
        entity->removeReactor(bound);
        break;
      }
  item->AttachReactor();
  return true;
}

// Tries the cheap answers before reading a file. For "parts/bolt.v2.dwg" it looks for a block of
// that whole text, then for "bolt.v2", and only then reads the file and defines it as "bolt.v2". A
// block already in the drawing therefore wins over a file of the same name.
OdDbObjectId vqUtility::getBlockDefinitionIdFromTableOrFile(QString const& nameOrPath, CJxDatabase* database)
{
  if (!database || nameOrPath.isEmpty())
    return OdDbObjectId();
  // The whole text first: a block name may hold a dot.
  OdDbObjectId id = blockNamed(database, nameOrPath);
  if (!id.isNull())
    return id;
  const QFileInfo info(nameOrPath);
  const QString baseName = info.completeBaseName();
  id = blockNamed(database, baseName);
  if (!id.isNull())
    return id;
  // A folder may be called "parts.dwg" and would pass the suffix test below.
  if (info.isDir())
    return OdDbObjectId();
  // Upper case makes the test accept "dwg" and "Dwg" alike.
  const QString suffix = info.suffix().toUpper();
  if (suffix != QLatin1String("DWG") && suffix != QLatin1String("DXF"))
    return OdDbObjectId();
  return insertBlockFromFile(nameOrPath, baseName, database);
}

OdDbObjectId vqUtility::insertBlockFromFile(QString const& nameOrPath, QString const& blockName, CJxDatabase* database)
{
  const QFileInfo info(nameOrPath);
  if (!database || info.isDir())
    return OdDbObjectId();
  OdDbObjectId id;
  CJxSystemServices* hub = GetJxSystemServices();
  if (!hub)
    return OdDbObjectId();
  // The path is searched for as given, then by its file name alone, so a drawing whose folder part
  // does not match can still be found.
  CJxString path = hub->FindFile(CJxString(nameOrPath), false, nullptr, 0);
  if (path.isEmpty())
    path = hub->FindFile(CJxString(info.fileName()), false, nullptr, 0);
  if (path.isEmpty())
    return OdDbObjectId();
  try {
    OdSmartPtr<CJxDatabase> loaded = CJxDatabase::LoadFile(path, nullptr, OdString());
    if (loaded.isNull())
      return OdDbObjectId();
    id = database->insert(ConvertQStringToOdString(blockName), loaded.get(), true);
    if (id.isNull())
      return OdDbObjectId();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.safeOpenObject(OdDb::kForWrite).get());
    if (block.isNull())
      return OdDbObjectId();
    // The block takes the host drawing's INSUNITS, or 0 (unitless) when that variable has no
    // value. This is why the record is opened for write.
    block->setBlockInsertUnits(OdDb::UnitsValue(sysvarInt(database, L"INSUNITS")));
    return id;
  } catch (const OdError&) {
    return OdDbObjectId();
  }
}

// The map leads from each source viewport to its copy. Every layer that can be opened and is not
// hidden is visited once, and all pairs are handled while it is open for write.
void vqUtility::cloneLayerVPOverrides(OdSmartPtr<CJxDatabase> database,
                                      std::map<OdDbObjectId, OdDbObjectId> const& viewportMap)
{
  if (viewportMap.empty() || database.isNull())
    return;
  // PSTYLEMODE 0 means named plot styles; in a drawing with colour-dependent styles the plot style
  // step is left out. A missing value reads as 0 and so counts as named.
  const bool namedStyles = sysvarInt(database.get(), L"PSTYLEMODE") == 0;
  OdDbLayerTablePtr table = OdDbLayerTable::cast(database->getLayerTableId().openObject().get());
  if (table.isNull())
    return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step()) {
    OdDbObjectPtr object;
    // A layer that cannot be opened is passed over, and the remaining layers are still copied.
    if (it->getRecordId().openObject(object, OdDb::kForWrite) != eOk)
      continue;
    OdDbLayerTableRecord* layer = OdDbLayerTableRecord::cast(object.get()).get();
    if (!layer || layer->isHidden())
      continue;
    for (auto const& pair : viewportMap) {
      const OdDbObjectId& source = pair.first;
      const OdDbObjectId& copy = pair.second;
      if (source.isNull() || copy.isNull())
        continue;
      // One flag serves all the getters, each of which sets it anew, so every test must directly
      // follow its own getter. When the source has no override, the value read is dropped and the
      // copy is left alone.
      bool isOverride = false;
      const OdCmColor color = layer->color(source, isOverride);
      if (isOverride)
        layer->setColor(color, copy);
      const OdDbObjectId linetype = layer->linetypeObjectId(source, isOverride);
      if (isOverride && !linetype.isNull())
        layer->setLinetype(linetype, copy);
      const OdDb::LineWeight weight = layer->lineWeight(source, isOverride);
      if (isOverride)
        layer->setLineWeight(weight, copy);
      const OdCmTransparency transparency = layer->transparency(source, isOverride);
      if (isOverride)
        layer->setTransparency(transparency, copy);
      if (namedStyles) {
        const OdDbObjectId style = layer->plotStyleNameId(source, isOverride);
        if (isOverride)
          layer->setPlotStyleName(style, copy);
      }
    }
  }
}

namespace {

// Once a cast succeeds, answered stays true and the later calls in the chain do nothing. For a
// circle and a point off it, the circle's call returns false and the seven calls after it skip
// their casts.
template <class Curve>
bool onCurve(vqObject* object, OdGePoint3d const& point, bool& answered)
{
  Curve* curve = answered ? nullptr : dynamic_cast<Curve*>(object);
  if (!curve)
    return false;
  answered = true;
  return curve->IsPointOnCurve(point);
}

} // namespace

// Any curve of the interface answers by its own point test.
bool vqUtility::IsEntityIncludesPoint(vqObject* object, OdGePoint3d const& point)
{
  if (!object)
    return false;
  bool answered = false;
  // The result is false both for a point off the curve and for an object of none of these types.
  const bool on = onCurve<vqLine_o>(object, point, answered) || onCurve<vqCircle_o>(object, point, answered) ||
                  onCurve<vqCircleArc_o>(object, point, answered) ||
                  onCurve<vqEllipseArc_o>(object, point, answered) || onCurve<vqRay_o>(object, point, answered) ||
                  onCurve<vqInfiniteLine_o>(object, point, answered) ||
                  onCurve<vqPolyLine_o>(object, point, answered) ||
                  onCurve<vqPolyLine3D_o>(object, point, answered) || onCurve<vqSpline_o>(object, point, answered);
  return on;
}

// With no database or no formatter the point is passed through unchanged and the call still
// succeeds. Otherwise success means that the formatter returned 5100.
bool vqUtility::PointFromUCS(OdSmartPtr<CJxDatabase> database, OdGePoint3d const& in, OdGePoint3d& out)
{
  CJxUnitsFormatter* formatter = database.isNull() ? nullptr : database->GetUnitsFormatter();
  if (!formatter) {
    out = in;
    return true;
  }
  return formatter->UcsToWcs(out, in) == 5100;
}

// The reverse of PointFromUCS, with the same pass-through when there is no formatter.
bool vqUtility::PointToUCS(OdSmartPtr<CJxDatabase> database, OdGePoint3d const& in, OdGePoint3d& out)
{
  CJxUnitsFormatter* formatter = database.isNull() ? nullptr : database->GetUnitsFormatter();
  if (!formatter) {
    out = in;
    return true;
  }
  return formatter->WcsToUcs(out, in) == 5100;
}

// For the normal (0,0,1) the two systems coincide and the point comes back unchanged.
OdGePoint3d vqUtility::OcsToWcs(OdGePoint3d const& point, OdGeVector3d const& normal)
{
  return OdGeMatrix3d::planeToWorld(normal) * point;
}

// The inverse of OcsToWcs for the same normal. With (0,0,-1) the X axis is flipped, so (3,2,0)
// becomes (-3,2,0).
OdGePoint3d vqUtility::WcsToOcs(OdGePoint3d const& point, OdGeVector3d const& normal)
{
  return OdGeMatrix3d::worldToPlane(normal) * point;
}

// Bits count from 1, not 0. For value 6, bit 2 gives mask 2 and true, while bit 1 gives mask 1 and
// false.
bool vqUtility::isBitSet(int value, int bit)
{
  // Bit n is the value 2^(n-1); below bit 1 the mask is empty.
  const int mask = int(std::pow(2.0, double(bit - 1)));
  return (value & mask) == mask;
}
