// Copies of entities within a drawing, and the map of what became what.
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTableRecord.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbDimAssoc.h"
#include "OdDbEntityCopy.h"
#include "OdDbIdMapping.h"
#include "OdDbObjectExtra.h"
#include "OdDbPolyFaceMesh.h"
#include "OdDbPolygonMesh.h"
#include "OdDbStub.h"
#include "OdDbTable.h"
#include "OdError.h"

void OdDbIdMapping::assign(const OdDbIdPair& pair)
{
  auto it = m_pairs.find(pair.key());
  if (it == m_pairs.end())
    m_order.push_back(pair.key());
  m_pairs[pair.key()] = pair;
}

bool OdDbIdMapping::compute(OdDbIdPair& pair) const
{
  auto it = m_pairs.find(pair.key());
  if (it == m_pairs.end())
    return false;
  pair = it->second;
  return true;
}

bool OdDbIdMapping::del(const OdDbObjectId& key)
{
  if (!m_pairs.erase(key))
    return false;
  m_order.erase(std::find(m_order.begin(), m_order.end(), key));
  return true;
}

std::vector<OdDbIdPair> OdDbIdMapping::pairs() const
{
  std::vector<OdDbIdPair> out;
  for (const OdDbObjectId& k : m_order)
    out.push_back(m_pairs.at(k));
  return out;
}

namespace {

// A copy of the object's state, in no drawing, that belongs to nothing.
OdDbEntityPtr copyOf(const OdDbEntity* src)
{
  OdDbEntityPtr c = OdDbEntity::cast(src->isA()->create().get());
  if (!c)
    throw OdError(eNotThatKindOfClass);
  c->copyFrom(src);
  if (OdDbObjectExtra* x = c->extra()) {
    x->persistentReactors.clear();
    x->extensionDictionary = nullptr;
  }
  c->setOwnerId(OdDbObjectId());
  return c;
}

// The sub-entities of a sequence that are in the drawing, in order.
std::vector<OdDbObjectId> subIds(const OdDbSequence& seq)
{
  std::vector<OdDbObjectId> out;
  for (OdDbStub* s : seq.items())
    if (s->hasObject() && !s->isErased())
      out.push_back(OdDbObjectId(s));
  return out;
}

template <class Owner, class Sub> void copySubs(const Owner* src, Owner* dst, std::vector<OdDbObjectId>* from)
{
  for (const OdDbObjectId& id : subIds(src->sequence())) {
    OdDbObjectPtr o = id.safeOpenObject();
    if (const Sub* s = dynamic_cast<const Sub*>(o.get())) {
      OdDbEntityPtr c = copyOf(s);
      dst->sequence().append(dst, c);
      if (from)
        from->push_back(id);
    }
  }
  // Sub-entities still waiting in a source outside a drawing.
  for (const OdDbEntity* e : src->sequence().waiting())
    if (const Sub* s = dynamic_cast<const Sub*>(e)) {
      OdDbEntityPtr c = copyOf(s);
      dst->sequence().append(dst, c);
    }
}

// The copy gets copies of the entries of the source's extension
// dictionary; an entry that reacts to the source reacts to the copy, and a
// dimension's association names the copy as its dimension (what it
// measures stays for the caller to carry over).
void copyExtensionDictionary(const OdDbEntity* src, OdDbEntity* copy)
{
  const OdDbObjectId dictId = src->extensionDictionary();
  if (dictId.isNull())
    return;
  OdDbDictionaryPtr dict = OdDbDictionary::cast(dictId.openObject().get());
  if (dict.isNull() || dict->numEntries() == 0)
    return;
  copy->createExtensionDictionary();
  OdDbDictionaryPtr target = OdDbDictionary::cast(copy->extensionDictionary().safeOpenObject(OdDb::kForWrite).get());
  for (OdDbDictionaryIteratorPtr it = dict->newIterator(false); !it->done(); it->next()) {
    OdDbObjectPtr entry = it->objectId().openObject();
    if (entry.isNull())
      continue;
    OdDbObjectPtr c = OdDbObject::cast(entry->isA()->create().get());
    if (c.isNull())
      continue;
    c->copyFrom(entry.get());
    if (OdDbObjectExtra* x = c->extra()) {
      x->persistentReactors.clear();
      x->extensionDictionary = nullptr;
    }
    const OdDbObjectId cid = target->setAt(it->name(), c);
    if (OdDbDimAssoc* assoc = dynamic_cast<OdDbDimAssoc*>(c.get()))
      assoc->setDimObjId(copy->objectId());
    if (src->hasPersistentReactor(it->objectId()))
      copy->addPersistentReactor(cid);
  }
}

} // namespace

OdDbEntityPtr odDbCopyEntity(const OdDbEntity* src, std::vector<OdDbObjectId>* subSources)
{
  OdDbEntityPtr c = copyOf(src);
  if (auto* p2 = OdDb2dPolyline::cast(c.get()).get())
    copySubs<OdDb2dPolyline, OdDb2dVertex>(static_cast<const OdDb2dPolyline*>(src), p2, subSources);
  else if (auto* p3 = OdDb3dPolyline::cast(c.get()).get())
    copySubs<OdDb3dPolyline, OdDb3dPolylineVertex>(static_cast<const OdDb3dPolyline*>(src), p3, subSources);
  else if (auto* pm = OdDbPolygonMesh::cast(c.get()).get())
    copySubs<OdDbPolygonMesh, OdDbPolygonMeshVertex>(static_cast<const OdDbPolygonMesh*>(src), pm, subSources);
  else if (auto* pf = OdDbPolyFaceMesh::cast(c.get()).get())
    copySubs<OdDbPolyFaceMesh, OdDbEntity>(static_cast<const OdDbPolyFaceMesh*>(src), pf, subSources);
  else if (auto* br = OdDbBlockReference::cast(c.get()).get())
    copySubs<OdDbBlockReference, OdDbAttribute>(static_cast<const OdDbBlockReference*>(src), br, subSources);
  return c;
}

namespace {

// The plain copy of an owner of sub-entities, holding copies of them (in no
// drawing, until the copy goes into one).
template <class Owner, class Sub> OdRxObjectPtr cloneWithSubs(const Owner* src, OdRxObjectPtr copy)
{
  copySubs<Owner, Sub>(src, static_cast<Owner*>(copy.get()), nullptr);
  return copy;
}

} // namespace

OdRxObjectPtr OdDb2dPolyline::clone() const
{
  return cloneWithSubs<OdDb2dPolyline, OdDb2dVertex>(this, OdRxObject::clone());
}

OdRxObjectPtr OdDb3dPolyline::clone() const
{
  return cloneWithSubs<OdDb3dPolyline, OdDb3dPolylineVertex>(this, OdRxObject::clone());
}

OdRxObjectPtr OdDbPolygonMesh::clone() const
{
  return cloneWithSubs<OdDbPolygonMesh, OdDbPolygonMeshVertex>(this, OdRxObject::clone());
}

OdRxObjectPtr OdDbPolyFaceMesh::clone() const
{
  return cloneWithSubs<OdDbPolyFaceMesh, OdDbEntity>(this, OdRxObject::clone());
}

OdRxObjectPtr OdDbBlockReference::clone() const
{
  return cloneWithSubs<OdDbBlockReference, OdDbAttribute>(this, OdRxObject::clone());
}

void OdDbDatabase::deepCloneObjects(const OdDbObjectIdArray& objectIds, const OdDbObjectId& ownerId, OdDbIdMapping& idMap,
                                    bool)
{
  if (ownerId.isNull())
    throw OdError(eNullObjectId);
  if (ownerId.database() != this)
    throw OdError(eWrongDatabase);
  // Every check before the first copy: a refusal leaves the drawing as it was.
  std::vector<OdDbEntityPtr> sources;
  for (const OdDbObjectId& id : objectIds) {
    if (id.isNull())
      throw OdError(eNullObjectId);
    if (id.database() != this)
      throw OdError(eWrongDatabase);
    OdDbEntityPtr e = OdDbEntity::cast(id.safeOpenObject().get());
    if (!e)
      throw OdError(eNotThatKindOfClass);
    sources.push_back(e);
  }
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(ownerId.safeOpenObject(OdDb::kForWrite).get());
  if (!owner)
    throw OdError(eNotThatKindOfClass);

  for (const OdDbEntityPtr& src : sources) {
    std::vector<OdDbObjectId> subSources;
    OdDbEntityPtr c = odDbCopyEntity(src, &subSources);
    const OdDbObjectId cid = owner->appendOdDbEntity(c);
    idMap.assign(OdDbIdPair(src->objectId(), cid, true, true));
    copyExtensionDictionary(src, c.get());
    // A copied table makes a block of its own, so that a change of either
    // table leaves the other's drawing alone.
    if (OdDbTable* table = OdDbTable::cast(c.get()).get())
      table->makeOwnTableBlock();
    // The copy is closed here, not by its pointer going out of scope: the
    // append notifications run then, and what they raise (memory running
    // out) leaves this call like any failure instead of a destructor.
    if (subSources.empty()) {
      c.release();
      continue;
    }
    const OdDbSequence* seq = nullptr;
    if (auto* p2 = OdDb2dPolyline::cast(c.get()).get())
      seq = &p2->sequence();
    else if (auto* p3 = OdDb3dPolyline::cast(c.get()).get())
      seq = &p3->sequence();
    else if (auto* pm = OdDbPolygonMesh::cast(c.get()).get())
      seq = &pm->sequence();
    else if (auto* pf = OdDbPolyFaceMesh::cast(c.get()).get())
      seq = &pf->sequence();
    else if (auto* br = OdDbBlockReference::cast(c.get()).get())
      seq = &br->sequence();
    const std::vector<OdDbObjectId> made = seq ? subIds(*seq) : std::vector<OdDbObjectId>();
    for (size_t i = 0; i < made.size() && i < subSources.size(); ++i)
      idMap.assign(OdDbIdPair(subSources[i], made[i], true, false));
    c.release();
  }
}
