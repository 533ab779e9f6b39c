// The sketch manager's hatches (through the automation helper) and
// regions made from closed loops of curves.
#include "vqHatch_o.h"
#include "vqRegion_o.h"
#include "vqSketchManager_o.h"
#include "vqUtility.h"
#include <CJxDocument.h>
#include <CJxVQAPIManager.h>
#include <OdDb3dPolyline.h>
#include <OdDbArc.h>
#include <OdDbCircle.h>
#include <OdDbDimension.h>
#include <OdDbEllipse.h>
#include <OdDbLine.h>
#include <OdDbPolyline.h>
#include <OdDbSpline.h>
#include <OdError.h>
#include <OdResBuf.h>
#include <OdSysVarDictionary.h>
#include <vqDbObject.h>
#include <vqEntity.h>

namespace {

bool temporaryMode()
{
  bool temporary = false;
  if (vqApplication_o* app = vqApplication_o::GetVqApplication())
    app->get_TemporaryEntityMode(&temporary);
  return temporary;
}

vqDbObject* entityOf(vqObject* item)
{
  return item && dynamic_cast<vqEntity*>(item) ? dynamic_cast<vqDbObject*>(item) : nullptr;
}

OdDbEntityPtr openEntity(vqDbObject* item, bool forWrite)
{
  try {
    return OdDbEntity::cast(item->GetObjectPtr(forWrite, false).get());
  } catch (const OdError&) {
    return OdDbEntityPtr();
  }
}

// DELOBJ of the host: whether the curves a region is made of go.
bool deleteSourceObjects(CJxDatabase* db)
{
  OdSysVarDictionary* dictionary = odSysVarDictionary();
  if (!dictionary || !dictionary->find(OdString(L"DELOBJ")))
    return false;
  try {
    OdResBufPtr value = dictionary->getValue(OdString(L"DELOBJ"), db);
    return !value.isNull() && value->getInt32() != 0;
  } catch (const OdError&) {
    return false;
  }
}

} // namespace

int vqSketchManager_o::finishHatch(OdSmartPtr<OdDbHatch> const& made, bool success, bool temporary, vqHatch** hatch)
{
  if (made.isNull() || !success)
    return 0;
  if (temporary) {
    *hatch = temporaryObject(new vqHatch_o(nullptr, made));
    return 1;
  }
  *hatch = vqDocument_o::getVqObject<vqHatch_o>(made->objectId(), GetvqDoc());
  return *hatch != nullptr;
}

int vqSketchManager_o::InsertHatchByBoundary(QList<long> const& counts, QList<double> const& points,
                                             QString const& pattern, double scale, double angle, vqHatch** hatch)
{
  if (!hatch)
    return 0;
  *hatch = nullptr;
  if (!(scale > 0))
    return 0;
  if (counts.isEmpty() || points.size() % 2 || points.size() < 6)
    return 0;
  long long needed = 0;
  for (long c : counts) {
    if (c < 0)
      return 0;
    needed += c;
  }
  if (2 * needed > points.size())
    return 0;
  vqDocument_o* doc = GetvqDoc();
  CJxDocument* host = doc ? doc->GetJXDocument() : nullptr;
  CJxDatabase* db = GetDatabase();
  CJxVQAPIHelper* helper = GetVQAPIHelper();
  OdDbBlockTableRecordPtr space = GetBlockTableRecord();
  if (!host || !db || space.isNull() || !helper)
    return 0;
  const bool temporary = temporaryMode();
  try {
    StartUndoRecord(CJxString(L"InsertHatchByBoundary"));
    OdArray<OdDbObjectId> boundary;
    int at = 0;
    for (long count : counts) {
      if (count == 0)
        continue;
      OdDbPolylinePtr loop = OdDbPolyline::createObject();
      setDefaults(*loop, db);
      for (long i = 0; i < count; ++i, at += 2)
        loop->addVertexAt(unsigned(i), OdGePoint2d(points[at], points[at + 1]), 0.0, -1.0, -1.0);
      loop->setClosed(true);
      boundary.push_back(space->appendOdDbEntity(loop.get()));
    }
    // Outside temporary-entity mode the polylines are the hatch's boundary
    // and stay, whatever the outcome,
    // with the hatch associative to them. The helper's boundary service
    // erases what it is given once its loop is in and drops the hatch's
    // associativity, which would leave the saved hatch naming erased
    // polylines; its entity service builds the same loops and keeps them.
    // A temporary hatch keeps copies of its loops, and its boundary is as
    // temporary as the hatch: the polylines serve the helper and go again,
    // so the drawing neither lists nor saves them.
    bool success = false;
    OdSmartPtr<OdDbHatch> made = helper->CreateHatchByEntities(host, space, boundary, temporary, pattern, angle, scale,
                                                               &success);
    if (temporary)
      for (OdDbObjectId const& id : boundary) {
        OdDbObjectPtr loop = id.openObject(OdDb::kForWrite);
        if (!loop.isNull() && !loop->isErased())
          loop->erase();
      }
    return finishHatch(made, success, temporary, hatch);
  } catch (const OdError&) {
    *hatch = nullptr;
    return 0;
  }
}

int vqSketchManager_o::InsertHatchByEntities(QList<vqObject*> const& entities, QString const& pattern, double scale,
                                             double angle, vqHatch** hatch)
{
  if (!hatch)
    return 0;
  *hatch = nullptr;
  if (!(scale > 0))
    return 0;
  if (entities.isEmpty())
    return 0;
  OdDbBlockTableRecordPtr space = GetBlockTableRecord();
  if (space.isNull())
    return 0;
  const OdDbObjectId spaceId = space->objectId();
  // Attribute definitions and dimensions alone bound nothing.
  bool boundsSomething = false;
  for (vqObject* item : entities) {
    const long type = item ? long(item->getVqType()) : 0;
    if (type != 8 && !(type >= 52 && type <= 60))
      boundsSomething = true;
  }
  if (!boundsSomething)
    return 0;
  OdArray<OdDbObjectId> ids;
  for (vqObject* item : entities) {
    vqDbObject* object = entityOf(item);
    if (!object)
      return 0;
    OdDbEntityPtr entity = openEntity(object, false);
    if (entity.isNull() || entity->blockId() != spaceId)
      return 0;
    vqDocument_o* doc = GetvqDoc();
    if (doc && doc->IsLayerLocked(entity->layer()))
      continue;
    if (!ids.contains(entity->objectId()))
      ids.push_back(entity->objectId());
  }
  vqDocument_o* doc = GetvqDoc();
  CJxDocument* host = doc ? doc->GetJXDocument() : nullptr;
  CJxVQAPIHelper* helper = GetVQAPIHelper();
  if (!host || !GetDatabase() || !helper || ids.empty())
    return 0;
  const bool temporary = temporaryMode();
  try {
    StartUndoRecord(CJxString(L"InsertHatchByEntities"));
    bool success = false;
    OdSmartPtr<OdDbHatch> made = helper->CreateHatchByEntities(host, space, ids, temporary, pattern, angle, scale,
                                                               &success);
    if (temporary && !made.isNull())
      made->setAssociative(false);
    return finishHatch(made, success, temporary, hatch);
  } catch (const OdError&) {
    *hatch = nullptr;
    return 0;
  }
}

int vqSketchManager_o::InsertHatchByInternalPoints(QList<double> const& points, QString const& pattern, double scale,
                                                   double angle, vqHatch** hatch)
{
  if (!hatch)
    return 0;
  *hatch = nullptr;
  if (!(scale > 0))
    return 0;
  if (points.size() % 2)
    return 0;
  vqDocument_o* doc = GetvqDoc();
  CJxDocument* host = doc ? doc->GetJXDocument() : nullptr;
  OdDbBlockTableRecordPtr space = GetBlockTableRecord();
  CJxVQAPIHelper* helper = GetVQAPIHelper();
  if (!host || !GetDatabase() || space.isNull() || !helper)
    return 0;
  QList<OdGePoint3d> inside;
  for (int i = 0; i + 1 < points.size(); i += 2)
    inside << OdGePoint3d(points[i], points[i + 1], 0);
  const bool temporary = temporaryMode();
  try {
    StartUndoRecord(CJxString(L"InsertHatchByInternalPoints"));
    bool success = false;
    OdSmartPtr<OdDbHatch> made = helper->CreateHatchByInternalPoints(host, space, inside, temporary, pattern, angle,
                                                                     scale, &success);
    if (temporary && !made.isNull())
      made->setAssociative(false);
    return finishHatch(made, success, temporary, hatch);
  } catch (const OdError&) {
    *hatch = nullptr;
    return 0;
  }
}

int vqSketchManager_o::InsertRegion(QList<vqObject*> const& entities, QList<vqRegion*>* regions)
{
  if (!regions)
    return 0;
  // The curves, each with the object it came from.
  std::vector<OdDbEntityPtr> curves;
  std::vector<vqDbObject*> sources;
  CJxDatabase* db = GetDatabase();
  for (vqObject* item : entities) {
    vqDbObject* object = entityOf(item);
    if (!object)
      continue;
    // A curve of another drawing is not one this drawing's regions are
    // made of (nor one its undo could bring back once erased).
    OdDbEntityPtr entity = openEntity(object, false);
    if (entity.isNull() || OfAnotherDrawing(entity.get(), db))
      continue;
    OdDbEntity* e = entity.get();
    if (OdDb3dPolyline::cast(e).get() || OdDbArc::cast(e).get() || OdDbCircle::cast(e).get() ||
        OdDbLine::cast(e).get() || OdDbPolyline::cast(e).get() || OdDbSpline::cast(e).get() ||
        OdDbEllipse::cast(e).get()) {
      curves.push_back(entity);
      sources.push_back(object);
    }
  }
  std::vector<OdDbRegionPtr> made;
  std::vector<bool> consumed;
  try {
    if (OdDbRegion::createFromCurves(curves, made, &consumed) != eOk || made.empty())
      return 0;
  } catch (const OdError&) {
    return 0;
  }
  OdDbBlockTableRecordPtr space = GetBlockTableRecord();
  if (!db || space.isNull())
    return 0;
  const bool temporary = temporaryMode();
  try {
    // One undo record for the regions and the curves they replace.
    if (!temporary)
      StartUndoRecord(CJxString(L"InsertRegion"));
    for (OdDbRegionPtr const& region : made) {
      region->setDatabaseDefaults(db, true);
      if (temporary) {
        regions->append(temporaryObject(new vqRegion_o(nullptr, region)));
        continue;
      }
      const OdDbObjectId id = space->appendOdDbEntity(region.get());
      if (id.isNull())
        return 0;
      if (vqRegion_o* object = vqDocument_o::getVqObject<vqRegion_o>(id, GetvqDoc()))
        regions->append(object);
    }
    space.release();
    // DELOBJ takes every curve that was offered, also one that formed no
    // region and one on a locked layer, as it was taken as a curve.
    if (!temporary && deleteSourceObjects(db))
      for (size_t i = 0; i < curves.size(); ++i) {
        curves[i]->upgradeOpen();
        curves[i]->erase();
      }
  } catch (const OdError&) {
    return 0;
  }
  return 1;
}
