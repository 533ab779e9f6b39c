/*
 * Ties a dimension to the geometry it measures through a fixed row of point reference slots, where
 * an empty slot means no reference. The association flags are not stored but worked out from the
 * filled slots, one bit for each. References go in and out as copies, so a caller never shares one
 * with the association. DXF and DWG use the flags to tell which slots the references that follow
 * belong to.
 */
#include "OdDbDimAssoc.h"
#include "OdDbDwgFiler.h"
#include "OdDbDxfFiler.h"
#include "OdDbDxfFiling.h"
#include "OdError.h"

using namespace OdDbFiling;

KIT_RX_DEFINE(OdDbOsnapPointRef, OdRxObject, KIT_RX_CREATOR(OdRxObjectImpl<OdDbOsnapPointRef>))
KIT_RX_DEFINE_DXF(OdDbDimAssoc, OdDbObject, KIT_RX_CREATOR(OdDbDimAssoc), L"DIMASSOC", L"ObjectDBX Classes")

void OdDbOsnapPointRef::copyFrom(const OdRxObject* pSource)
{
  // A null source fails the cast as well, and throws. clone and copyOf rely on this member list,
  // so a new member has to be added here too.
  const OdDbOsnapPointRef* s = dynamic_cast<const OdDbOsnapPointRef*>(pSource);
  if (!s)
    throw OdError(eNotThatKindOfClass);
  m_type = s->m_type;
  m_nearParam = s->m_nearParam;
  m_point = s->m_point;
  m_main = s->m_main;
  m_second = s->m_second;
  m_mainSubent = s->m_mainSubent;
  m_mainMarker = s->m_mainMarker;
  m_secondSubent = s->m_secondSubent;
  m_secondMarker = s->m_secondMarker;
  m_mainXref = s->m_mainXref;
  m_secondXref = s->m_secondXref;
  m_hasLast = s->m_hasLast;
}

OdRxObjectPtr OdDbOsnapPointRef::clone() const
{
  OdDbOsnapPointRefPtr c = createObject();
  c->copyFrom(this);
  return OdRxObjectPtr(c.get());
}

namespace {

// Null stays null, which lets setPointRef empty a slot.
OdDbOsnapPointRefPtr copyOf(const OdDbOsnapPointRef* ref)
{
  if (!ref)
    return OdDbOsnapPointRefPtr();
  OdDbOsnapPointRefPtr c = OdDbOsnapPointRef::createObject();
  c->copyFrom(ref);
  return c;
}

} // namespace

void OdDbDimAssoc::setDimObjId(const OdDbObjectId& id)
{
  assertWriteEnabled();
  m_dimension = id;
}

// Bit k stands for slot k: references in slots 0 and 2 give 1 + 4 = 5.
int OdDbDimAssoc::assocFlag() const
{
  int flags = 0;
  for (int k = 0; k < kMaxPointRefs; ++k)
    if (!m_refs[k].isNull())
      flags |= 1 << k;
  return flags;
}

// Can only empty slots. A set bit over an empty slot creates nothing, so assocFlag may afterwards
// return less than was passed.
void OdDbDimAssoc::setAssocFlag(int flags)
{
  assertWriteEnabled();
  for (int k = 0; k < kMaxPointRefs; ++k)
    if (!(flags & (1 << k)))
      m_refs[k] = OdDbOsnapPointRefPtr();
}

// Changing the returned reference has no effect on the association until it is handed back through
// setPointRef. A slot out of range gives null.
OdDbOsnapPointRefPtr OdDbDimAssoc::pointRef(int k) const
{
  assertReadEnabled();
  if (k < 0 || k >= kMaxPointRefs)
    return OdDbOsnapPointRefPtr();
  return copyOf(m_refs[k].get());
}

OdResult OdDbDimAssoc::setPointRef(int k, const OdDbOsnapPointRef* ref)
{
  if (k < 0 || k >= kMaxPointRefs)
    return eInvalidIndex;
  assertWriteEnabled();
  m_refs[k] = copyOf(ref);
  return eOk;
}

void OdDbDimAssoc::setTransSpatial(bool value)
{
  assertWriteEnabled();
  m_transSpatial = value;
}

// The mark makes a type of 0 that was set on purpose differ from one never set; dxfOutFields
// writes group 71 for the former.
void OdDbDimAssoc::setRotatedDimType(OdInt16 type)
{
  assertWriteEnabled();
  m_rotatedType = type;
  m_hasRotatedType = true;
}

OdResult OdDbDimAssoc::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Slots the incoming data does not mention must end up empty, not keep what they held.
  for (OdDbOsnapPointRefPtr& r : m_refs)
    r = OdDbOsnapPointRefPtr();
  // The references follow in the order of the bits the flags set; one
  // without a bit takes the next free place.
  int fileFlags = 0;
  int next = -1;
  OdDbOsnapPointRef* current = nullptr;
  // Flags of 5 send the first reference to slot 0 and the second to slot 2. A third finds no
  // further bit and takes the first empty slot, 1. Null means that every slot is taken.
  auto place = [&]() -> OdDbOsnapPointRef* {
    int k = next + 1;
    while (k < kMaxPointRefs && !(fileFlags & (1 << k)))
      ++k;
    if (k >= kMaxPointRefs)
      for (k = 0; k < kMaxPointRefs && !m_refs[k].isNull(); ++k) {
      }
    if (k >= kMaxPointRefs)
      return nullptr;
    next = k;
    m_refs[k] = OdDbOsnapPointRef::createObject();
    return m_refs[k].get();
  };
  dxfInSubclass(pFiler, L"AcDbDimAssoc", [&](int code) {
    // Each group 1 starts a new reference; its text is read past and not checked.
    if (code == 1) {
      pFiler->rdString();
      current = place();
      return current != nullptr;
    }
    // Until the first reference starts, groups belong to the association itself. The flags in 90
    // must therefore come before it, or place has no bits to go by.
    if (!current) {
      switch (code) {
      case 330: m_dimension = pFiler->rdObjectId(); return true;
      case 90: fileFlags = pFiler->rdInt32(); return true;
      case 70: m_transSpatial = pFiler->rdInt16() != 0; return true;
      case 71: m_rotatedType = pFiler->rdInt16(); m_hasRotatedType = true; return true;
      default: return false;
      }
    }
    switch (code) {
    case 72: current->setOsnapType(OdDbOsnapPointRef::OsnapType(pFiler->rdInt16())); break;
    case 331: current->mainEntityIds().append(pFiler->rdObjectId()); break;
    case 73: current->setMainSubentType(pFiler->rdInt16()); break;
    case 91: current->setMainGsMarker(pFiler->rdInt32()); break;
    case 301: current->setMainXrefHandle(pFiler->rdString()); break;
    case 40: current->setNearPointParam(pFiler->rdDouble()); break;
    case 10: current->setPoint(pFiler->rdPoint3d()); break;
    case 332: current->intersectEntityIds().append(pFiler->rdObjectId()); break;
    case 74: current->setIntersectSubentType(pFiler->rdInt16()); break;
    case 92: current->setIntersectGsMarker(pFiler->rdInt32()); break;
    case 302: current->setIntersectXrefHandle(pFiler->rdString()); break;
    case 75: current->setHasLastPointRef(pFiler->rdInt16() != 0); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDbDimAssoc::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbDimAssoc");
  pFiler->wrObjectId(330, m_dimension);
  pFiler->wrInt32(90, assocFlag());
  pFiler->wrInt16(70, m_transSpatial ? 1 : 0);
  // A nonzero type is written even without the mark.
  if (m_hasRotatedType || m_rotatedType != 0)
    pFiler->wrInt16(71, m_rotatedType);
  for (const OdDbOsnapPointRefPtr& r : m_refs) {
    if (r.isNull())
      continue;
    pFiler->wrString(1, L"AcDbOsnapPointRef");
    pFiler->wrInt16(72, OdInt16(r->osnapType()));
    for (const OdDbObjectId& id : r->mainEntityIds())
      pFiler->wrObjectId(331, id);
    pFiler->wrInt16(73, OdInt16(r->mainSubentType()));
    pFiler->wrInt32(91, r->mainGsMarker());
    if (!r->mainXrefHandle().isEmpty())
      pFiler->wrString(301, r->mainXrefHandle());
    pFiler->wrDouble(40, r->nearPointParam());
    pFiler->wrPoint3d(10, r->point());
    // The second entity's groups 74 and 92 are written as a pair, and only if something about that
    // entity is set. Its ids do not depend on this test, being a loop that may be empty.
    const bool second = !r->intersectEntityIds().isEmpty() || r->intersectSubentType() != 0 ||
                        r->intersectGsMarker() != 0;
    for (const OdDbObjectId& id : r->intersectEntityIds())
      pFiler->wrObjectId(332, id);
    if (second) {
      pFiler->wrInt16(74, OdInt16(r->intersectSubentType()));
      pFiler->wrInt32(92, r->intersectGsMarker());
    }
    if (!r->intersectXrefHandle().isEmpty())
      pFiler->wrString(302, r->intersectXrefHandle());
    pFiler->wrInt16(75, r->hasLastPointRef() ? 1 : 0);
  }
}

namespace {

// The count goes first, as rdIds needs it to know where the ids end.
void wrIds(OdDbDwgFiler* f, const OdArray<OdDbObjectId>& ids)
{
  f->wrInt32(OdInt32(ids.size()));
  for (const OdDbObjectId& id : ids)
    f->wrSoftPointerId(id);
}

void rdIds(OdDbDwgFiler* f, OdArray<OdDbObjectId>& ids)
{
  ids.clear();
  const OdInt32 n = f->rdInt32();
  // A count below 0 or above 1048576 is taken as damaged data and stops the reading before any id
  // is appended.
  if (n < 0 || n > (1 << 20))
    throw OdError(eInvalidFiler);
  for (OdInt32 i = 0; i < n; ++i)
    ids.append(f->rdSoftPointerId());
}

} // namespace

OdResult OdDbDimAssoc::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbObject::dwgInFields(pFiler);
  m_dimension = pFiler->rdSoftPointerId();
  m_transSpatial = pFiler->rdBool();
  m_rotatedType = pFiler->rdInt16();
  m_hasRotatedType = pFiler->rdBool();
  // The flags alone say which slots have data, so they must be read before the first reference.
  const OdInt32 flags = pFiler->rdInt32();
  for (int k = 0; k < kMaxPointRefs; ++k) {
    // Emptied before the test, so a slot without its bit loses what it held.
    m_refs[k] = OdDbOsnapPointRefPtr();
    if (!(flags & (1 << k)))
      continue;
    // The fields carry no codes, so their order must stay that of dwgOutFields. The slot is filled
    // only once the whole reference has been read.
    OdDbOsnapPointRefPtr r = OdDbOsnapPointRef::createObject();
    r->setOsnapType(OdDbOsnapPointRef::OsnapType(pFiler->rdInt16()));
    r->setNearPointParam(pFiler->rdDouble());
    r->setPoint(pFiler->rdPoint3d());
    rdIds(pFiler, r->mainEntityIds());
    r->setMainSubentType(pFiler->rdInt32());
    r->setMainGsMarker(pFiler->rdInt32());
    r->setMainXrefHandle(pFiler->rdString());
    rdIds(pFiler, r->intersectEntityIds());
    r->setIntersectSubentType(pFiler->rdInt32());
    r->setIntersectGsMarker(pFiler->rdInt32());
    r->setIntersectXrefHandle(pFiler->rdString());
    r->setHasLastPointRef(pFiler->rdBool());
    m_refs[k] = r;
  }
  // An error of the base class comes before the filer's own status.
  return res != eOk ? res : pFiler->filerStatus();
}

void OdDbDimAssoc::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbObject::dwgOutFields(pFiler);
  pFiler->wrSoftPointerId(m_dimension);
  pFiler->wrBool(m_transSpatial);
  pFiler->wrInt16(m_rotatedType);
  pFiler->wrBool(m_hasRotatedType);
  pFiler->wrInt32(assocFlag());
  // Goes through the slots in the order of their bits and skips the empty ones, in step with the
  // flags written just above.
  for (const OdDbOsnapPointRefPtr& r : m_refs) {
    if (r.isNull())
      continue;
    pFiler->wrInt16(OdInt16(r->osnapType()));
    pFiler->wrDouble(r->nearPointParam());
    pFiler->wrPoint3d(r->point());
    wrIds(pFiler, r->mainEntityIds());
    pFiler->wrInt32(r->mainSubentType());
    pFiler->wrInt32(r->mainGsMarker());
    pFiler->wrString(r->mainXrefHandle());
    wrIds(pFiler, r->intersectEntityIds());
    pFiler->wrInt32(r->intersectSubentType());
    pFiler->wrInt32(r->intersectGsMarker());
    pFiler->wrString(r->intersectXrefHandle());
    pFiler->wrBool(r->hasLastPointRef());
  }
}
