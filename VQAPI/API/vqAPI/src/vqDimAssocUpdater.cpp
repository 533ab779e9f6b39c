/*
 * Moves the associations of copied dimensions and leaders from the source geometry to the copied
 * geometry. addCopy has to register every source and copy pair before updateDimAssocs runs,
 * because an id missing from that map is taken as geometry that was not copied. updateDimAssocs
 * then walks the pairs, hands leaders to updateLeader for their annotation, and matches the copy's
 * associations with the source's by position. Within a matched pair it rewrites the point
 * references and moves the reactors on the geometry, so that each association hears from the
 * objects it refers to.
 */
#include "vqDimAssocUpdater.h"
#include <NimbrelAssert.h>
#include <OdDbArc.h>
#include <OdDbDimAssoc.h>
#include <OdDbDimension.h>
#include <OdDbLeader.h>
#include <OdError.h>
#include <vector>

void vqDimAssocUpdater::addCopy(OdSmartPtr<OdDbObject> source, OdSmartPtr<OdDbObject> copy)
{
  if (source.isNull() || copy.isNull())
    return;
  // Keyed by the source's id, so a second copy of the same source replaces the first.
  copies[source->objectId()] = copy;
}

namespace {

// The associations among an object's persistent reactors, in order.
std::vector<OdDbObjectId> associations(OdDbObject const* object)
{
  std::vector<OdDbObjectId> out;
  for (OdDbObjectId const& id : object->getPersistentReactors()) {
    OdDbObjectPtr reactor = id.openObject();
    if (!reactor.isNull() && reactor->isKindOf(OdDbDimAssoc::desc()))
      out.push_back(id);
  }
  return out;
}

} // namespace

void vqDimAssocUpdater::updateLeader(OdDbLeader const* source, OdDbLeader* copy)
{
  // The copy holds the copy of the source's annotation where that was
  // copied too, which then reacts to the copy and not to the source; else
  // the source's annotation, which then reacts to both. The copy keeps its
  // end where it is.
  const OdDbObjectId annotation = source->annotationObjId();
  if (annotation.isNull())
    return;
  auto found = copies.find(annotation);
  const bool copied = found != copies.end() && !found->second.isNull();
  // The copied annotation can still carry the source leader as a reactor; that link is cut before
  // the copied leader attaches itself.
  if (copied && found->second->hasPersistentReactor(source->objectId())) {
    found->second->upgradeOpen();
    found->second->removePersistentReactor(source->objectId());
  }
  copy->upgradeOpen();
  copy->attachAnnotation(copied ? found->second->objectId() : annotation);
}

void vqDimAssocUpdater::updateDimAssocs()
{
  for (auto const& entry : copies) {
    OdDbObjectPtr source = entry.first.openObject();
    OdDbObjectPtr copy = entry.second;
    if (source.isNull() || copy.isNull())
      continue;
    if (OdDbLeader* leader = OdDbLeader::cast(copy.get()).get())
      if (OdDbLeaderPtr sourceLeader = OdDbLeader::cast(source.get()))
        updateLeader(sourceLeader.get(), leader);
    // Leaders go on from here too, since they can carry associations like dimensions do.
    if (!source->isKindOf(OdDbDimension::desc()) && !source->isKindOf(OdDbLeader::desc()))
      continue;
    // Paired in order among the associations alone: the copy need not
    // carry the source's other reactors (its groups, say).
    const std::vector<OdDbObjectId> copiedReactors = associations(copy.get());
    const std::vector<OdDbObjectId> sourceReactors = associations(source.get());
    if (copiedReactors.size() != sourceReactors.size())
      NimbrelAssertFuncW(L"copiedReactors.size() == sourceReactors.size()", L"vqDimAssocUpdater", __LINE__);
    // With unequal counts the surplus on the longer side is left alone: 3 copied and 2 source
    // associations give 2 pairs.
    const size_t pairs = std::min(copiedReactors.size(), sourceReactors.size());
    for (size_t i = 0; i < pairs; ++i) {
      OdDbDimAssocPtr copiedAssoc = OdDbDimAssoc::cast(copiedReactors[i].openObject().get());
      OdDbDimAssocPtr sourceAssoc = OdDbDimAssoc::cast(sourceReactors[i].openObject().get());
      if (copiedAssoc.isNull() || sourceAssoc.isNull())
        continue;
      if (copiedAssoc->assocFlag() != sourceAssoc->assocFlag())
        NimbrelAssertFuncW(L"pCopiedDimAssoc->assocFlag() == pSourceDimAssoc->assocFlag()", L"vqDimAssocUpdater",
                           __LINE__);
      const int flags = copiedAssoc->assocFlag();
      bool changed = false;
      for (int k = 0; k < OdDbDimAssoc::kMaxPointRefs; ++k) {
        // One bit for each point reference: flags of 5 visit k = 0 and k = 2 and pass over k = 1.
        if (!(flags & (1 << k)))
          continue;
        OdDbOsnapPointRefPtr copiedRef = copiedAssoc->pointRef(k);
        OdDbOsnapPointRefPtr sourceRef = sourceAssoc->pointRef(k);
        if (copiedRef.isNull() || sourceRef.isNull())
          continue;
        OdArray<OdDbObjectId> newIds;
        for (OdDbObjectId const& id : copiedRef->mainEntityIds()) {
          OdDbObjectPtr geometry = id.openObject();
          if (geometry.isNull())
            continue;
          // An arc runs counterclockwise, so mirroring exchanges its ends and a snap to the end
          // has to become a snap to the start.
          if (m_mirrored && geometry->isKindOf(OdDbArc::desc())) {
            if (copiedRef->osnapType() == OdDbOsnapPointRef::kOsSnapEnd)
              copiedRef->setOsnapType(OdDbOsnapPointRef::kOsSnapStart);
            else if (copiedRef->osnapType() == OdDbOsnapPointRef::kOsSnapStart)
              copiedRef->setOsnapType(OdDbOsnapPointRef::kOsSnapEnd);
          }
          auto found = copies.find(id);
          if (found == copies.end() || found->second.isNull()) {
            // Geometry that was not copied stays referenced, so the copied dimension remains tied
            // to the source's geometry there.
            newIds.append(id);
            continue;
          }
          const OdDbObjectId copiedGeometry = found->second->objectId();
          newIds.append(copiedGeometry);
          if (OdDbObjectPtr g = copiedGeometry.openObject(OdDb::kForWrite)) {
            // The copied geometry may have brought along the source association as a reactor; it
            // is exchanged for the copied one, and the test before adding keeps it from being
            // listed twice.
            if (g->hasPersistentReactor(sourceAssoc->objectId()))
              g->removePersistentReactor(sourceAssoc->objectId());
            if (!g->hasPersistentReactor(copiedAssoc->objectId()))
              g->addPersistentReactor(copiedAssoc->objectId());
          }
        }
        if (!newIds.isEmpty()) {
          copiedRef->mainEntityIds() = newIds;
          copiedAssoc->upgradeOpen();
          copiedAssoc->setPointRef(k, copiedRef.get());
          changed = true;
        }
      }
      // No point reference led to geometry that opens, so the copied object lets go of this
      // association.
      if (!changed)
        if (OdDbObjectPtr c = copy->objectId().openObject(OdDb::kForWrite))
          c->removePersistentReactor(copiedAssoc->objectId());
    }
  }
}
