#include "OdDbEntityWalk.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbBlockReference.h"
#include "OdDbPolyFaceMesh.h"
#include "OdDbPolygonMesh.h"

namespace {
// Polylines and meshes end with their sequence end even without vertices;
// a block reference only when it has attributes.
bool alwaysEnded(const OdDbEntity* entity) { return !entity->isKindOf(OdDbBlockReference::desc()); }

// The first live sub-entity after `after` (from the start for null), else
// the sequence end when the walk gives one.
OdDbObjectId nextIn(const OdDbSequence& sequence, const OdDbObjectId& after, bool ended)
{
  bool past = after.isNull();
  bool any = false;
  for (OdDbObjectIteratorPtr it = sequence.iterator(true); !it->done(); it->step()) {
    any = true;
    if (past)
      return it->objectId();
    past = it->objectId() == after;
  }
  if (!any && !ended)
    return OdDbObjectId();
  const OdDbObjectId end = sequence.sequenceEndId();
  return end.isNull() || end.isErased() ? OdDbObjectId() : end;
}
} // namespace

const OdDbSequence* oddbSubEntities(const OdDbEntity* entity)
{
  if (!entity)
    return nullptr;
  if (entity->isKindOf(OdDb2dPolyline::desc()))
    return &static_cast<const OdDb2dPolyline*>(entity)->sequence();
  if (entity->isKindOf(OdDb3dPolyline::desc()))
    return &static_cast<const OdDb3dPolyline*>(entity)->sequence();
  if (entity->isKindOf(OdDbPolyFaceMesh::desc()))
    return &static_cast<const OdDbPolyFaceMesh*>(entity)->sequence();
  if (entity->isKindOf(OdDbPolygonMesh::desc()))
    return &static_cast<const OdDbPolygonMesh*>(entity)->sequence();
  if (entity->isKindOf(OdDbBlockReference::desc()))
    return &static_cast<const OdDbBlockReference*>(entity)->sequence();
  return nullptr;
}

OdDbObjectId oddbSubEntNext(const OdDbObjectId& from, OdDbObjectId* owner)
{
  if (owner)
    *owner = from;
  OdDbObjectPtr object = from.isNull() ? OdDbObjectPtr() : from.openObject(OdDb::kForRead, true);
  OdDbEntityPtr entity = OdDbEntity::cast(object.get());
  if (entity.isNull())
    return OdDbObjectId();
  OdDbEntityPtr parent = OdDbEntity::cast(entity->ownerId().openObject(OdDb::kForRead, true).get());
  // A main entity (owned by a space or a block): into its own sub-entities.
  if (parent.isNull()) {
    const OdDbSequence* own = oddbSubEntities(entity.get());
    return own ? nextIn(*own, OdDbObjectId(), alwaysEnded(entity.get())) : OdDbObjectId();
  }
  // A sub-entity: the next one of its owner's.
  const OdDbSequence* sequence = oddbSubEntities(parent.get());
  if (!sequence)
    return OdDbObjectId();
  if (owner)
    *owner = parent->objectId();
  if (from == sequence->sequenceEndId())
    return OdDbObjectId();
  return nextIn(*sequence, from, alwaysEnded(parent.get()));
}
