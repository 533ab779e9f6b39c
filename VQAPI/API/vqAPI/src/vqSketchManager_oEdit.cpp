// The sketch manager's editing operations: move, copy, rotate, scale,
// mirror and align the listed entities, and temporary entities.
#include "vqSketchManager_o.h"
#include "vqDbObject.h"
#include "vqDimAssocUpdater.h"
#include "vqGroupsUpdater.h"
#include "vqUtility.h"
#include <OdDbArc.h>
#include <OdDbBlockReference.h>
#include <OdDbCircle.h>
#include <OdDbCurve.h>
#include <OdDbDimension.h>
#include <OdDbEllipse.h>
#include <OdDbIdMapping.h>
#include <OdDbLeader.h>
#include <OdDbOrdinateDimension.h>
#include <OdDbShape.h>
#include <OdDbViewport.h>
#include <OdError.h>
#include <OdGeExtents3d.h>
#include <OdGePlane.h>
#include <vqEntity.h>
#include <vqMathPoint.h>

namespace {

// The flag starts as false, so when there is no application object callers take the path for
// entities that live in the drawing.
bool temporaryMode()
{
  bool temporary = false;
  if (vqApplication_o* app = vqApplication_o::GetVqApplication())
    app->get_TemporaryEntityMode(&temporary);
  return temporary;
}

// The item as an entity object, or null for null and other objects.
vqDbObject* entityItem(vqObject* item)
{
  // Both casts must succeed: the item has to be a vqEntity and also a vqDbObject. The second is a
  // run-time cast because it changes from one base to another.
  return item && dynamic_cast<vqEntity*>(item) ? dynamic_cast<vqDbObject*>(item) : nullptr;
}

// The kit entity an item holds or names, opened as asked; null when there
// is none (a locked layer refuses write).
OdDbEntityPtr kitEntity(vqDbObject* item, bool forWrite)
{
  // An error while opening becomes a null pointer, so callers need one null test for "not an
  // entity", "erased" and "refused". The entity stays open for as long as the returned smart
  // pointer lives, which is why callers keep it in a local variable during the edit.
  try {
    OdDbObjectPtr object = item->GetObjectPtr(forWrite, false);
    return OdDbEntity::cast(object.get());
  } catch (const OdError&) {
    return OdDbEntityPtr();
  }
}

// A mirrored dimension keeps reading left to right: its text turn is put
// back and its graphics rebuilt.
void mirrorOne(OdDbEntity* entity, OdGeMatrix3d const& matrix)
{
  // The rebuild has to follow the transform, since the dimension's block is drawn from the
  // dimension's data as it stands at that moment.
  entity->transformBy(matrix);
  if (OdDbDimension* dim = OdDbDimension::cast(entity).get())
    dim->recomputeDimBlock(true);
}

// A viewport whose view is clipped by a boundary entity.
bool isClippedViewport(OdDbObjectId const& id)
{
  // Any failure to open counts as "not clipped", and so does an id of some other kind of object.
  // Such an id goes on to the callers' own checks, which open it again and handle a null result
  // there.
  try {
    OdDbViewportPtr viewport = OdDbViewport::cast(id.openObject(OdDb::kForRead, false).get());
    return !viewport.isNull() && !viewport->nonRectClipEntityId().isNull();
  } catch (const OdError&) {
    return false;
  }
}

// A viewport item whose kit viewport is clipped by a boundary entity.
bool isClippedItem(vqObject* item, OdDbEntity* entity)
{
  // This variant looks at an entity that is already open, so it also serves temporary entities,
  // which have no id to open. Both the item's own type and the kit class must say viewport.
  OdDbViewport* viewport = OdDbViewport::cast(entity).get();
  return item && item->getVqType() == vqViewportType && viewport && !viewport->nonRectClipEntityId().isNull();
}

} // namespace

// A null entity or an absent document gives false, meaning "not locked". Callers therefore test
// for null first and do not rely on this answer to filter out nulls.
bool vqSketchManager_o::onLockedLayer(OdDbEntity const* entity)
{
  vqDocument_o* doc = GetvqDoc();
  return entity && doc && doc->IsLayerLocked(entity->layer());
}

// The test is all or nothing: one null item, one item that cannot be read or one entity owned by
// another block rejects the list. With ten items of which one lies in another layout, the callers
// change none of them. An empty list fails too. Locked layers are not looked at here; unlockedIds
// drops those later.
bool vqSketchManager_o::TestEntities(QList<vqObject*> const& entities)
{
  if (entities.isEmpty())
    return false;
  OdDbBlockTableRecordPtr space = GetBlockTableRecord();
  if (space.isNull())
    return false;
  const OdDbObjectId spaceId = space->objectId();
  // Just the id is needed for the comparison, so the block table record is closed before the
  // entities are opened.
  space.release();
  for (vqObject* item : entities) {
    vqDbObject* object = entityItem(item);
    if (!object)
      return false;
    OdDbEntityPtr entity = kitEntity(object, false);
    if (entity.isNull() || entity->ownerId() != spaceId)
      return false;
  }
  return true;
}

// Unlike TestEntities, this filter drops unsuitable items silently and keeps the rest in list
// order. A list whose entities are all on locked layers gives an empty array, and an item listed
// twice gives its id twice.
OdDbObjectIdArray vqSketchManager_o::unlockedIds(QList<vqObject*> const& entities, bool withoutClipped)
{
  OdDbObjectIdArray ids;
  for (vqObject* item : entities) {
    vqDbObject* object = entityItem(item);
    if (!object || object->GetObjectId().isNull())
      continue;
    // The clip test goes by id and comes before the entity is opened below, so the viewport is not
    // held open twice at once.
    if (withoutClipped && item->getVqType() == vqViewportType && isClippedViewport(object->GetObjectId()))
      continue;
    OdDbEntityPtr entity = kitEntity(object, false);
    if (!entity.isNull() && !onLockedLayer(entity.get()))
      ids.push_back(object->GetObjectId());
  }
  return ids;
}

// The copy deep-clones the whole list in one go, so that references among
// the copied entities lead to the copies.
bool vqSketchManager_o::copyTransformed(OdDbObjectIdArray const& ids, OdDbObjectId const& spaceId,
                                        OdGeMatrix3d const& matrix, bool mirror)
{
  // The caller must already have started a transaction and must catch OdError, because nothing
  // here rolls back. The result is false as soon as one entity has no usable copy, but the walk
  // continues with the others.
  CJxDatabase* db = GetDatabase();
  // A viewport clipped by a boundary is never copied; a copy of its
  // boundary is not tied to the source viewport.
  OdDbObjectIdArray order, clipped;
  for (OdDbObjectId const& id : ids)
    (isClippedViewport(id) ? clipped : order).push_back(id);
  OdDbIdMapping map;
  // The map is filled with source and copy ids, and the loop below depends on it. If the list held
  // only clipped viewports, order is empty, the clone is skipped and the function still returns
  // true.
  if (!order.empty())
    db->deepCloneObjects(order, spaceId, map, false);
  vqGroupsUpdater groups;
  vqDimAssocUpdater associations(mirror);
  std::map<OdDbObjectId, OdDbObjectId> viewports;
  bool all = true;
  // The reordering comes after the clone, so it affects just the transform walk below and not the
  // order in which the copies were created.
  odDbLeadersFirst(order);
  for (OdDbObjectId const& id : order) {
    OdDbEntityPtr source = OdDbEntity::cast(id.openObject(OdDb::kForRead, false).get());
    OdDbIdPair pair(id);
    // An id may be in the map without having been cloned, so a successful lookup is not enough;
    // isCloned must hold as well before the value is treated as a new entity that may be
    // transformed.
    if (source.isNull() || !map.compute(pair) || !pair.isCloned() || pair.value().isNull()) {
      all = false;
      continue;
    }
    OdDbEntityPtr copy = OdDbEntity::cast(pair.value().openObject(OdDb::kForWrite, false).get());
    if (copy.isNull()) {
      all = false;
      continue;
    }
    // Source and copy ids of viewports are gathered here, because the layer overrides are carried
    // over in one call after the walk.
    if (OdDbViewport::cast(source.get()).get())
      viewports[id] = pair.value();
    if (mirror)
      mirrorOne(copy.get(), matrix);
    else
      copy->transformBy(matrix);
    // A cloned boundary can still list the source viewport as a persistent reactor, since that
    // viewport was kept out of the clone. Removing the link stops changes to the copy from
    // notifying the source viewport. It is done on every copy, without first working out which one
    // is a boundary.
    for (OdDbObjectId const& viewport : clipped)
      copy->removePersistentReactor(viewport);
    groups.Add(source.get(), copy.get());
    associations.addCopy(OdDbObjectPtr(source.get()), OdDbObjectPtr(copy.get()));
  }
  // The two updaters only collect pairs during the walk. They are run once all copies are
  // transformed, so that a group or dimension can be matched against the complete set of pairs.
  associations.updateDimAssocs();
  groups.Update();
  vqUtility::cloneLayerVPOverrides(OdSmartPtr<CJxDatabase>(db), viewports);
  return all;
}

// In temporary mode the work goes to CopyNonDbEntities, which skips TestEntities because temporary
// entities have no owner to compare. The list of long values is accepted but not used.
int vqSketchManager_o::CopyEntities(double dx, double dy, double dz, QList<long> const&,
                                    QList<vqObject*> const& entities)
{
  if (temporaryMode())
    return CopyNonDbEntities(dx, dy, dz, entities);
  if (!TestEntities(entities))
    return 0;
  CJxDatabase* db = GetDatabase();
  OdDbBlockTableRecordPtr space = GetBlockTableRecord();
  if (!db || space.isNull())
    return 0;
  const OdDbObjectId spaceId = space->objectId();
  space.release();
  const OdDbObjectIdArray ids = unlockedIds(entities);
  const OdGeMatrix3d matrix = OdGeMatrix3d::translation(OdGeVector3d(dx, dy, dz));
  StartUndoRecord(CJxString(L"CopyEntities"));
  db->startTransaction();
  try {
    // The transaction is committed whatever this result is: if one of five entities gets no copy,
    // the other four copies stay and the function returns 0. Only a thrown error undoes the whole
    // copy.
    const bool all = copyTransformed(ids, spaceId, matrix, false);
    db->endTransaction();
    return all;
  } catch (const OdError&) {
    db->abortTransaction();
    return 0;
  }
}

// Entities are cloned one at a time here, since a deep clone works on object ids and a temporary
// entity has none. Unsuitable items are skipped, and the result is 1 even if nothing was copied; 0
// means no space or an error.
int vqSketchManager_o::CopyNonDbEntities(double dx, double dy, double dz, QList<vqObject*> const& entities)
{
  CJxDatabase* db = GetDatabase();
  // The space stays open through the whole loop because each copy is appended to it, unlike in
  // CopyEntities, where only its id is needed.
  OdDbBlockTableRecordPtr space = GetBlockTableRecord();
  if (!db || space.isNull())
    return 0;
  const OdGeMatrix3d matrix = OdGeMatrix3d::translation(OdGeVector3d(dx, dy, dz));
  StartUndoRecord(CJxString(L"CopyEntities"));
  db->startTransaction();
  try {
    vqGroupsUpdater groups;
    for (vqObject* item : entities) {
      vqDbObject* object = entityItem(item);
      OdDbEntityPtr entity = object ? kitEntity(object, false) : OdDbEntityPtr();
      // A copy of another drawing's entity would point at that drawing's
      // layer and style: such an entity is not copied (a temporary one,
      // of no drawing, is).
      if (entity.isNull() || onLockedLayer(entity.get()) || OfAnotherDrawing(entity.get(), db))
        continue;
      OdDbEntityPtr copy = OdDbEntity::cast(entity->clone().get());
      if (copy.isNull())
        continue;
      // The clone belongs to no database yet, so it can be moved freely and joins the space
      // already in its final place.
      copy->transformBy(matrix);
      space->appendOdDbEntity(copy.get());
      groups.Add(entity.get(), copy.get());
    }
    groups.Update();
    db->endTransaction();
    return 1;
  } catch (const OdError&) {
    db->abortTransaction();
    return 0;
  }
}

// Move, rotate, scale and 3D rotate all end here. The test argument decides whether the whole list
// must pass TestEntities; without it, unsuitable items are merely skipped. In temporary mode that
// test is left out in either case.
int vqSketchManager_o::transformEntities(QList<vqObject*> const& entities, OdGeMatrix3d const& matrix,
                                         CJxString const& label, bool test, bool withoutClipped)
{
  const bool temporary = temporaryMode();
  if (!temporary && test && !TestEntities(entities))
    return 0;
  CJxDatabase* db = GetDatabase();
  OdDbBlockTableRecordPtr space = GetBlockTableRecord();
  if (!db || space.isNull())
    return 0;
  // The record was fetched only to make sure that there is a current space, so it is closed before
  // the entities are opened for write.
  space.release();
  try {
    if (!temporary) {
      // The filter opens entities for read and closes them again; the loop below then opens each
      // one for write by its id. Locked layers are already gone by then, which keeps the write
      // opens from being refused for that reason.
      OdDbObjectIdArray ids = unlockedIds(entities, withoutClipped);
      odDbLeadersFirst(ids);
      StartUndoRecord(label);
      for (OdDbObjectId const& id : ids) {
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite, false).get());
        if (!entity.isNull())
          entity->transformBy(matrix);
      }
      return 1;
    }
    StartUndoRecord(label);
    // Temporary entities are reached through their items instead of ids, so the checks that
    // unlockedIds makes for drawing entities are repeated here on the open entity.
    for (vqObject* item : entities) {
      vqDbObject* object = entityItem(item);
      OdDbEntityPtr entity = object ? kitEntity(object, false) : OdDbEntityPtr();
      if (!entity.isNull() && !onLockedLayer(entity.get()) && !(withoutClipped && isClippedItem(item, entity.get())))
        entity->transformBy(matrix);
    }
    return 1;
  } catch (const OdError&) {
    // This function starts no transaction of its own, so entities transformed before the error
    // keep their new position although the result is 0.
    return 0;
  }
}

// The last argument is false, so clipped viewports move with the other entities, whereas copy and
// mirror leave them out.
int vqSketchManager_o::MoveEntities(double dx, double dy, double dz, QList<vqObject*> const& entities)
{
  return transformEntities(entities, OdGeMatrix3d::translation(OdGeVector3d(dx, dy, dz)),
                           CJxString(L"MoveEntities"), true, false);
}

// Rotation about the current user coordinate system's Z direction through
// the world point (pivotX, pivotY, 0).
int vqSketchManager_o::RotateEntities(double pivotX, double pivotY, double angle, QList<long> const&,
                                      QList<vqObject*> const& entities)
{
  CJxDatabase* db = GetDatabase();
  if (!db)
    return 0;
  // In the world system (1,0,0) x (0,1,0) gives (0,0,1), so a positive angle, in radians, turns
  // counterclockwise seen from above. The fallback covers axes that yield no direction, since a
  // rotation needs a nonzero axis.
  OdGeVector3d axis = db->getUCSXDIR().crossProduct(db->getUCSYDIR());
  if (axis.isZeroLength())
    axis = OdGeVector3d(0, 0, 1);
  return transformEntities(entities, OdGeMatrix3d::rotation(angle, axis, OdGePoint3d(pivotX, pivotY, 0)),
                           CJxString(L"RotateEntities"), true);
}

int vqSketchManager_o::ScaleEntities(double baseX, double baseY, double baseZ, double factor,
                                     QList<long> const&, QList<vqObject*> const& entities)
{
  // Written as a negation, the test also rejects a NaN factor, along with zero and negative ones.
  // As an example of scaling, factor 2 about (1,0,0) takes the point (3,0,0) to (5,0,0).
  if (!(factor > 0))
    return 0;
  return transformEntities(entities, OdGeMatrix3d::scaling(factor, OdGePoint3d(baseX, baseY, baseZ)),
                           CJxString(L"ScaleEntities"), true);
}

// The axis runs from the first point to the second, so swapping the points reverses the turn. The
// list is not put through TestEntities: unsuitable items are skipped and the rest are rotated.
int vqSketchManager_o::Rotate3DEntities(vqMathPoint* first, vqMathPoint* second, double angle,
                                        QList<vqObject*> const& entities)
{
  OdGePoint3d p1, p2;
  if (!positionOf(first, p1) || !positionOf(second, p2))
    return 0;
  if ((p2 - p1).isZeroLength())
    return 0;
  return transformEntities(entities, OdGeMatrix3d::rotation(angle, p2 - p1, p1), CJxString(L"Rotate3DEntities"),
                           false);
}

// The mirror plane holds the mirror line and the working plane's normal.
// The working plane here is the drawing's current user coordinate system.
int vqSketchManager_o::MirrorEntities(double x1, double y1, double z1, double x2, double y2, double z2,
                                      bool deleteSource, QList<long> const&, QList<vqObject*> const& entities)
{
  if (x1 == x2 && y1 == y2 && z1 == z2)
    return 0;
  CJxDatabase* db = GetDatabase();
  if (!db)
    return 0;
  OdGeMatrix3d plane;
  OdGeVector3d ux = db->getUCSXDIR(), uy = db->getUCSYDIR();
  OdGeVector3d uz = ux.crossProduct(uy);
  if (uz.isZeroLength())
    ux = OdGeVector3d(1, 0, 0), uy = OdGeVector3d(0, 1, 0), uz = OdGeVector3d(0, 0, 1);
  // The origin is left at zero because this matrix is used only to convert directions, which do
  // not depend on position.
  plane.setCoordSystem(OdGePoint3d(0, 0, 0), ux.normal(), uy.normal(), uz.normal());
  const OdGeMatrix3d toPlane = plane.inverse();
  OdGeVector3d d = toPlane * OdGeVector3d(x2 - x1, y2 - y1, z2 - z1);
  // Dropping the part along the working plane's normal leaves the line's direction as seen in that
  // plane. The mirror plane then stands upright on the working plane even if the two points differ
  // in height.
  d.z = 0;
  if (d.isZeroLength())
    return 0; // the line runs along the working plane's normal: no plane
  d.normalize();
  // This is the line's direction turned by a right angle within the working plane. For a line from
  // (0,0,0) to (5,0,0) in the world system, d is (1,0,0) and the normal is (0,-1,0), so the point
  // (2,3,0) is mirrored to (2,-3,0).
  const OdGeVector3d normal = plane * OdGeVector3d(d.y, -d.x, 0);
  const OdGeMatrix3d matrix = OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(x1, y1, z1), normal));
  if (temporaryMode())
    return MirrorNonDBEntities(matrix, deleteSource, entities);
  if (!TestEntities(entities))
    return 0;
  OdDbBlockTableRecordPtr space = GetBlockTableRecord();
  if (space.isNull())
    return 0;
  const OdDbObjectId spaceId = space->objectId();
  space.release();
  const OdDbObjectIdArray ids = unlockedIds(entities, true);
  StartUndoRecord(CJxString(L"MirrorEntities"));
  db->startTransaction();
  try {
    bool all = true;
    // With deleteSource the entities are mirrored in place instead of being copied and erased, so
    // they keep their ids and whatever refers to them. The first one that cannot be opened ends
    // the walk and leads to the rollback below.
    if (deleteSource) {
      for (OdDbObjectId const& id : ids) {
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite, false).get());
        if (entity.isNull()) {
          all = false;
          break;
        }
        mirrorOne(entity.get(), matrix);
      }
    } else {
      all = copyTransformed(ids, spaceId, matrix, true);
    }
    // A walk that stopped early takes back what it did.
    if (all)
      db->endTransaction();
    else
      db->abortTransaction();
    return all;
  } catch (const OdError&) {
    db->abortTransaction();
    return 0;
  }
}

int vqSketchManager_o::MirrorNonDBEntities(OdGeMatrix3d matrix, bool eraseSource, QList<vqObject*> const& entities)
{
  CJxDatabase* db = GetDatabase();
  OdDbBlockTableRecordPtr space = GetBlockTableRecord();
  if (!db || space.isNull())
    return 0;
  StartUndoRecord(CJxString(L"MirrorEntities"));
  db->startTransaction();
  try {
    vqGroupsUpdater groups;
    for (vqObject* item : entities) {
      vqDbObject* object = entityItem(item);
      OdDbEntityPtr entity = object ? kitEntity(object, false) : OdDbEntityPtr();
      if (entity.isNull() || onLockedLayer(entity.get()) || isClippedItem(item, entity.get()))
        continue;
      // Mirroring in place adds nothing to the space, so the check for another drawing is needed
      // only for the copies made below. In this mode no pairs reach the groups updater.
      if (eraseSource) {
        mirrorOne(entity.get(), matrix);
        continue;
      }
      if (vqSketchManager_o::OfAnotherDrawing(entity.get(), db))
        continue;
      OdDbEntityPtr copy = OdDbEntity::cast(entity->clone().get());
      if (copy.isNull())
        continue;
      mirrorOne(copy.get(), matrix);
      space->appendOdDbEntity(copy.get());
      groups.Add(entity.get(), copy.get());
    }
    groups.Update();
    db->endTransaction();
    return 1;
  } catch (const OdError&) {
    db->abortTransaction();
    return 0;
  }
}

int vqSketchManager_o::Mirror3DEntities(vqMathPoint* first, vqMathPoint* second, vqMathPoint* third,
                                        bool deleteSource, QList<vqObject*> const& entities)
{
  OdGePoint3d p1, p2, p3;
  if (!positionOf(first, p1) || !positionOf(second, p2) || !positionOf(third, p3))
    return 0;
  if (p1.isEqualTo(p2) || p2.isEqualTo(p3) || p1.isEqualTo(p3))
    return 0;
  // The length of this product does not matter, only its direction. The points (0,0,0), (1,0,0)
  // and (0,1,0) give (0,0,1), which mirrors (2,3,4) to (2,3,-4).
  const OdGeVector3d normal = (p2 - p1).crossProduct(p3 - p1);
  if (normal.isZeroLength())
    return 0; // three points on one line span no plane
  CJxDatabase* db = GetDatabase();
  OdDbBlockTableRecordPtr space = GetBlockTableRecord();
  if (!db || space.isNull())
    return 0;
  StartUndoRecord(CJxString(L"Mirror3DEntities"));
  const OdGeMatrix3d matrix = OdGeMatrix3d::mirroring(OdGePlane(p1, normal));
  const bool temporary = temporaryMode();
  try {
    for (vqObject* item : entities) {
      vqDbObject* object = entityItem(item);
      // Outside temporary mode an item without an id is skipped, since the path below may have to
      // erase the source from the drawing.
      if (!object || (!temporary && object->GetObjectId().isNull()))
        continue;
      OdDbEntityPtr entity = kitEntity(object, false);
      if (entity.isNull() || onLockedLayer(entity.get()) || isClippedItem(item, entity.get()))
        continue;
      // A temporary source is mirrored in place. A drawing entity is replaced by a new one
      // instead, so after Mirror3DEntities with deleteSource it has a new id, unlike after
      // MirrorEntities.
      if (temporary && deleteSource) {
        entity->transformBy(matrix);
        continue;
      }
      OdDbEntityPtr copy = OdDbEntity::cast(entity->clone().get());
      if (copy.isNull())
        continue;
      copy->transformBy(matrix);
      space->appendOdDbEntity(copy.get());
      // The source is erased only after its copy has joined the space, so an error while appending
      // leaves the source in the drawing. It was opened for read, hence the upgrade before
      // erasing.
      if (deleteSource && !temporary) {
        entity->upgradeOpen();
        entity->erase(true);
      }
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Items that are null, no entity or not open for write (a locked layer)
// are passed over.
int vqSketchManager_o::alignBy(QList<vqObject*> const& entities, std::vector<OdGeMatrix3d> const& steps)
{
  // The steps are applied to each entity one after another, so {t, r1, r2} has the effect of the
  // single matrix r2 * r1 * t. An error is caught per entity so that the remaining ones are still
  // aligned, and the result is 1 even when some were passed over.
  for (vqObject* item : entities) {
    vqDbObject* object = entityItem(item);
    OdDbEntityPtr entity = object ? kitEntity(object, true) : OdDbEntityPtr();
    if (entity.isNull())
      continue;
    try {
      for (OdGeMatrix3d const& step : steps)
        entity->transformBy(step);
    } catch (const OdError&) {
    }
  }
  return 1;
}

int vqSketchManager_o::AlignEntities1Point(vqMathPoint* source, vqMathPoint* destination,
                                           QList<vqObject*> const& entities)
{
  OdGePoint3d s, d;
  if (!positionOf(source, s) || !positionOf(destination, d))
    return 0;
  return alignBy(entities, {OdGeMatrix3d::translation(d - s)});
}

int vqSketchManager_o::AlignEntities2Point(vqMathPoint* source1, vqMathPoint* destination1, vqMathPoint* source2,
                                           vqMathPoint* destination2, bool scale, QList<vqObject*> const& entities)
{
  OdGePoint3d s1, d1, s2, d2;
  if (!positionOf(source1, s1) || !positionOf(destination1, d1) || !positionOf(source2, s2) ||
      !positionOf(destination2, d2))
    return 0;
  const OdGeVector3d vs = s2 - s1, vd = d2 - d1;
  // This brings the first source point onto the first destination point. The rotation is centred
  // on s1 and so has to act before it, which the product t * r ensures, as the right-hand factor
  // acts first.
  const OdGeMatrix3d t = OdGeMatrix3d::translation(d1 - s1);
  OdGeMatrix3d r;
  OdGeVector3d axis = vs.crossProduct(vd);
  // The angle is measured from the destination direction to the source direction about the axis,
  // so the minus sign gives the turn from source to destination. For vs (1,0,0) and vd (0,1,0) the
  // axis is (0,0,1) and the result is a quarter turn counterclockwise.
  if (!axis.isZeroLength())
    r = OdGeMatrix3d::rotation(-vd.angleTo(vs, axis), axis, s1);
  else if (vs.dotProduct(vd) < 0 && !vs.isZeroLength())
    r = OdGeMatrix3d::rotation(3.141592653589793, vs.perpVector(), s1); // opposite directions
  OdGeMatrix3d m = t * r;
  // Scaling is centred on d1, where the first point already lies, so that match is kept. With
  // source points 2 apart and destination points 6 apart the factor is 3. Without scaling, the
  // second point ends up in the direction of d2, but at its old distance of 2.
  if (scale && vs.length() > 0)
    m = OdGeMatrix3d::scaling(vd.length() / vs.length(), d1) * m;
  return alignBy(entities, {m});
}

int vqSketchManager_o::AlignEntities3Point(vqMathPoint* source1, vqMathPoint* destination1, vqMathPoint* source2,
                                           vqMathPoint* destination2, vqMathPoint* source3,
                                           vqMathPoint* destination3, QList<vqObject*> const& entities)
{
  OdGePoint3d s1, d1, s2, d2, s3, d3;
  if (!positionOf(source1, s1) || !positionOf(destination1, d1) || !positionOf(source2, s2) ||
      !positionOf(destination2, d2) || !positionOf(source3, s3) || !positionOf(destination3, d3))
    return 0;
  const OdGeMatrix3d t = OdGeMatrix3d::translation(d1 - s1);
  OdGeMatrix3d r1, r2;
  // The axis is source cross destination, so a positive turn about it carries the source direction
  // onto the destination direction.
  const OdGeVector3d axis1 = (s2 - s1).crossProduct(d2 - d1);
  if (!axis1.isZeroLength())
    r1 = OdGeMatrix3d::rotation((d2 - d1).angleTo(s2 - s1), axis1, d1);
  const OdGeVector3d w = r1 * (d3 - d1);
  const OdGeVector3d axis2 = (r1 * (s3 - s1)).crossProduct(d3 - d1);
  if (!axis2.isZeroLength())
    r2 = OdGeMatrix3d::rotation(w.angleTo(s3 - s1), axis2, d1);
  // The rotations are centred on d1, where the translation puts the first source point, so the
  // translation must stay first in the list.
  return alignBy(entities, {t, r1, r2});
}

// Builds a right-handed unit frame with its origin at p1, x towards p2 and y in the plane of the
// points on the side of p3. The points must be distinct and not on one line. For (0,0,0), (2,0,0),
// (1,1,0) the axes are (1,0,0), (0,1,0), (0,0,1).
void vqSketchManager_o::MatrixBy3Points(OdGePoint3d const& p1, OdGePoint3d const& p2, OdGePoint3d const& p3,
                                        OdGeMatrix3d& result)
{
  const OdGeVector3d x = (p2 - p1).normal();
  const OdGeVector3d y0 = (p3 - p1).normal();
  const OdGeVector3d z = x.crossProduct(y0).normal();
  // The direction to p3 is usually not perpendicular to x, so y is computed afresh from z and x,
  // which are perpendicular unit vectors.
  const OdGeVector3d y = z.crossProduct(x);
  result.setCoordSystem(p1, x, y, z);
}

int vqSketchManager_o::Align3DEntities(vqMathPoint* base1, vqMathPoint* base2, vqMathPoint* base3,
                                       vqMathPoint* destination1, vqMathPoint* destination2,
                                       vqMathPoint* destination3, QList<vqObject*> const& entities)
{
  OdGePoint3d b1, b2, b3, d1, d2, d3;
  if (!positionOf(base1, b1) || !positionOf(base2, b2) || !positionOf(base3, b3) || !positionOf(destination1, d1) ||
      !positionOf(destination2, d2) || !positionOf(destination3, d3))
    return 0;
  // Checks what MatrixBy3Points requires. The distinctness tests come first so that no zero vector
  // is normalised, and normalising makes the straight-line test depend on the angle and not on how
  // far apart the points are.
  auto spans = [](OdGePoint3d const& a, OdGePoint3d const& b, OdGePoint3d const& c) {
    return !a.isEqualTo(b) && !b.isEqualTo(c) && !a.isEqualTo(c) &&
           !(b - a).normal().crossProduct((c - a).normal()).isZeroLength();
  };
  if (!spans(b1, b2, b3) || !spans(d1, d2, d3))
    return 0;
  OdGeMatrix3d mb, md;
  MatrixBy3Points(b1, b2, b3, mb);
  MatrixBy3Points(d1, d2, d3, md);
  // The inverse expresses a point in the base frame, and md places those coordinates in the
  // destination frame. Both frames have unit axes, so nothing is scaled: a b2 lying 2 from b1
  // lands 2 from d1 towards d2, even if d2 is 5 away.
  return alignBy(entities, {md * mb.inverse()});
}

// Only the last id in the array is used. The origin stands for an empty array and for every
// failure, so a caller cannot tell these from an entity that really lies at the origin.
OdGePoint3d vqSketchManager_o::getBasePoint(OdDbObjectIdArray const& ids)
{
  if (ids.empty())
    return OdGePoint3d(0, 0, 0);
  try {
    OdDbObjectPtr object = ids.back().openObject(OdDb::kForRead, false);
    if (object.isNull())
      return OdGePoint3d(0, 0, 0);
    // Centres and insertion points are kept in the entity's own plane.
    if (OdDbCircle* circle = OdDbCircle::cast(object.get()).get())
      return vqUtility::OcsToWcs(circle->center(), circle->normal());
    if (OdDbArc* arc = OdDbArc::cast(object.get()).get())
      return vqUtility::OcsToWcs(arc->center(), arc->normal());
    if (OdDbEllipse* ellipse = OdDbEllipse::cast(object.get()).get())
      return ellipse->center();
    OdGePoint3d p;
    // Circles, arcs and ellipses are curves too, so their tests must stay above this one, or they
    // would yield a start point instead of the centre. A curve that reports no start point goes on
    // to the extents below.
    if (OdDbCurve* curve = OdDbCurve::cast(object.get()).get())
      if (curve->getStartPoint(p) == eOk)
        return p;
    if (OdDbShape* shape = OdDbShape::cast(object.get()).get())
      return vqUtility::OcsToWcs(shape->position(), shape->normal());
    if (OdDbBlockReference* ref = OdDbBlockReference::cast(object.get()).get())
      return vqUtility::OcsToWcs(ref->position(), ref->normal());
    if (OdDbOrdinateDimension* dim = OdDbOrdinateDimension::cast(object.get()).get())
      return dim->definingPoint();
    OdDbEntity* entity = OdDbEntity::cast(object.get()).get();
    // The box starts inside out, with its minimum above its maximum, so it counts as invalid
    // unless the entity really fills it. Its middle is the result: corners (0,0,0) and (4,2,0)
    // give (2,1,0).
    OdGeExtents3d ext(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
    if (entity && entity->getGeomExtents(ext) == eOk && ext.isValidExtents())
      return ext.minPoint() + (ext.maxPoint() - ext.minPoint()) * 0.5;
  } catch (const OdError&) {
  }
  return OdGePoint3d(0, 0, 0);
}

// A temporary entity joins this space through the one helper that makes
// temporary entities resident; objects already in a drawing are refused.
int vqSketchManager_o::AddTemporaryEntity(vqObject* item)
{
  try {
    OdDbBlockTableRecordPtr space = GetBlockTableRecord();
    // The helper is called only when there is a current space. A refusal by the helper, a missing
    // space and a thrown error all come back as 0.
    return !space.isNull() && vqUtility::AddTemporaryEntity(item, space) ? 1 : 0;
  } catch (const OdError&) {
    return 0;
  }
}
