// The operations on named selection sets: membership, adding and deleting
// members, the description of a member, the set's document, moving every
// member, the pick-first set read back, and the check of an entity name.
// A name reaches a set only through the table of the sets handed out.
#include "CJxAPIImpl.h"
#include "CJxDocumentImpl.h"
#include "CJxMainSelectionSet.h"
#include "CKRTSelectionSets.h"
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <CJxSelectionSet.h>
#include <OdDb2dVertex.h>
#include <OdDb3dPolylineVertex.h>
#include <OdDbAttribute.h>
#include <OdDbDatabase.h>
#include <OdDbEntity.h>
#include <OdDbLayout.h>
#include <OdError.h>
#include <OdGeMatrix3d.h>
#include <memory>

namespace {

// A name counts as null only when both halves are 0. The first half alone proves nothing, since
// krt_ssadd and krt_selcheck expect 0 there in every entity name.
bool isNull(const krt_name name) { return !name || (name[0] == 0 && name[1] == 0); }

// The block of the current layout: model space, or the shown sheet's.
OdDbObjectId currentSpace(OdDbDatabase* db)
{
  // When the current layout does not open as a layout, the cast gives null and model space stands
  // in for it.
  OdDbLayoutPtr layout = OdDbLayout::cast(db->currentLayoutId().openObject().get());
  return layout.isNull() ? db->getModelSpaceId() : layout->getBlockTableRecordId();
}

} // namespace

// Succeeds only when the set is held and the entity is in it. A missing set and a missing member
// both give error number 2, so a caller cannot tell them apart by it. An entity name that resolves
// to nothing fails before that number is set here.
int CJxAPIImpl::krt_ssmemb(const krt_name entity, const krt_name ss)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  OdDbObjectId id;
  if (!entity || CJxAPI::GetObjectId(entity, id) != kRtNormal)
    return kRtError;
  CJxSelectionSet* set = GetKRTSelectionSets()->GetSS(ss);
  if (set && !id.isNull() && set->IsMember(id))
    return kRtNormal;
  SetERRNO(2);
  return kRtError;
}

// The membership test does all the checking and sets the error number. Once it has passed, the
// name is known to resolve and the set to exist, so the lines after it look both up again without
// testing them.
int CJxAPIImpl::krt_ssdel(const krt_name entity, const krt_name ss)
{
  const int rc = krt_ssmemb(entity, ss);
  if (rc != kRtNormal)
    return rc;
  OdDbObjectId id;
  CJxAPI::GetObjectId(entity, id);
  GetKRTSelectionSets()->GetSS(ss)->Remove(id);
  return kRtNormal;
}

int CJxAPIImpl::krt_ssdel_all(const krt_name entity)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  return GetKRTSelectionSets()->RemoveFromAll(entity);
}

// Has three uses. Without ss it makes a new set, with ss it extends that one, and without a usable
// entity it stops once out carries the set's name. A set made here is already registered and named
// when the entity is examined, so after a later failure out still names it and the caller still
// has to free it.
int CJxAPIImpl::krt_ssadd(const krt_name entity, const krt_name ss, krt_name out)
{
  ResetVUDUZEZ();
  // The caller may pass one array as both ss and out. Clearing it then would wipe the name before
  // the set is looked up.
  if (out && out != ss)
    out[0] = out[1] = 0;
  if (!GetJxDatabase() || !out)
    return kRtError;
  // A null pointer asks for a new set, but a pointer to an all-zero name is an error.
  if (ss && isNull(ss))
    return kRtError;
  OdDbObjectId id;
  if (entity && entity[0] != 0) {
    SetERRNO(2);
    return kRtError;
  }
  // A name that does not resolve is treated like no entity at all: the set is still returned, with
  // nothing added.
  if (entity && (CJxAPI::GetObjectId(entity, id) != kRtNormal))
    id = OdDbObjectId();
  CJxSelectionSet* set = nullptr;
  if (ss) {
    set = GetKRTSelectionSets()->GetSS(ss);
    if (!set)
      return kRtError;
    out[0] = ss[0];
    out[1] = ss[1];
  } else {
    set = CreateSelectionSet(dynamic_cast<CJxCommandContext*>(GetJxDocument()));
    if (!set)
      return kRtError;
    // The set is registered before its name leaves this method, because later calls find a set
    // only through the table.
    GetKRTSelectionSets()->AddSS(set);
    CJxAPI::GetSSName(set, out);
  }
  if (id.isNull())
    return kRtNormal;
  try {
    OdDbObjectPtr object = id.openObject();
    OdDbEntityPtr e = OdDbEntity::cast(object.get());
    if (e.isNull())
      return kRtError;
    // Only entities of the current space, or the attributes and vertices
    // of one of its entities.
    const OdDbObjectId space = currentSpace(GetJxDatabase());
    bool qualifies = e->ownerId() == space;
    if (!qualifies && (OdDbAttribute::cast(e.get()).get() || OdDb2dVertex::cast(e.get()).get() ||
                       OdDb3dPolylineVertex::cast(e.get()).get())) {
      // An attribute or vertex belongs to its parent entity, not to the space, so the test goes
      // one owner further. An attribute of a block reference in model space has the reference as
      // owner, and the reference's owner is the space.
      OdDbObjectPtr owner = e->ownerId().openObject();
      qualifies = !owner.isNull() && owner->ownerId() == space;
    }
    if (!qualifies)
      return kRtError;
    set->Add(id);
    // The selection hooks hear of it; a refusal leaves it in the set.
    if (GetSelectReactor()->CallHook(id) != kRtNormal) {
      SetERRNO(94);
      return kRtError;
    }
  } catch (const OdError&) {
    return kRtError;
  }
  return kRtNormal;
}

// Returns a chain of five items: 5016 opens it, then 5003 for the method, 5006 for the member's
// name, 5003 for the sub-entity, and 5017 closes it. The index counts from 0, and the caller
// releases the chain.
int CJxAPIImpl::krt_ssnamexW(krt_resbufW** out, const krt_name ss, int index, unsigned)
{
  ResetVUDUZEZ();
  if (out)
    *out = nullptr;
  if (!GetJxDatabase() || !out)
    return kRtError;
  CJxSelectionSet* set = GetKRTSelectionSets()->GetSS(ss);
  if (!set) {
    SetERRNO(2);
    return kRtError;
  }
  if (index < 0 || index >= set->GetLength()) {
    SetERRNO(88);
    return kRtError;
  }
  // One description per member: how it was selected (0: not by a point
  // or a window the description could give), its name and no sub-entity.
  krt_name name = {0, 0};
  if (CJxAPI::GetADSName(set->GetId(index), name) != kRtNormal)
    return kRtError;
  krt_resbufW* open = krt_newrbW(5016);
  krt_resbufW* method = krt_newrbW(5003);
  krt_resbufW* member = krt_newrbW(5006);
  krt_resbufW* sub = krt_newrbW(5003);
  krt_resbufW* close = krt_newrbW(5017);
  // All five items are made before any is linked, so after a failed allocation each one is
  // released singly and out stays null.
  if (!open || !method || !member || !sub || !close) {
    for (krt_resbufW* rb : {open, method, member, sub, close})
      krt_relrbW(rb);
    return kRtError;
  }
  method->resval.rint = 0;
  member->resval.rlname[0] = name[0];
  member->resval.rlname[1] = name[1];
  sub->resval.rint = 0;
  open->rbnext = method;
  method->rbnext = member;
  member->rbnext = sub;
  sub->rbnext = close;
  *out = open;
  return kRtNormal;
}

// Runs the wide version and converts its chain. The wide chain is released on every path, so the
// caller owns only the converted one.
int CJxAPIImpl::krt_ssnamexA(krt_resbufA** out, const krt_name ss, int index, unsigned flags)
{
  if (out)
    *out = nullptr;
  krt_resbufW* wide = nullptr;
  const int rc = krt_ssnamexW(&wide, ss, index, flags);
  if (rc == kRtNormal && out)
    *out = ConvertToA(wide, 0);
  krt_relrbW(wide);
  return rc;
}

// The number comes from the current document; the set only has to be held. Cutting it to 16 bits
// gives 0 to 65535, so a success cannot be mistaken for the -1 preset on entry.
int CJxAPIImpl::krt_ssdbnr(const krt_name ss, int* document)
{
  ResetVUDUZEZ();
  if (document)
    *document = -1;
  if (!GetJxDatabase())
    return kRtError;
  if (isNull(ss)) {
    SetERRNO(2);
    return kRtError;
  }
  CJxSelectionSet* set = GetKRTSelectionSets()->GetSS(ss);
  CJxDocument* owner = GetJxDocument();
  if (!set || !owner || !document)
    return kRtError;
  *document = int(std::uint16_t(owner->GetJxNumber()));
  return kRtNormal;
}

// Moves the members one by one and stops at the first that is null, is no entity or refuses the
// matrix. Members before it have been transformed by then.
int CJxAPIImpl::krt_xformss(const krt_name ss, const double matrix[4][4])
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  CJxSelectionSet* set = GetKRTSelectionSets()->GetSS(ss);
  if (!set || !matrix) {
    SetERRNO(2);
    return kRtError;
  }
  const OdGeMatrix3d m = CJxAPI::GetMatrix3D(matrix);
  // Started once ahead of the loop and after the argument checks, so a refused call starts no
  // undo.
  StartUndo();
  for (int i = 0; i < set->GetLength(); ++i) {
    const OdDbObjectId id = set->GetId(i);
    if (id.isNull())
      return kRtError;
    OdDbEntityPtr e = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    if (e.isNull() || e->transformBy(m) != eOk)
      return kRtError;
  }
  return kRtNormal;
}

// Reports success even when there is no table to pass the name to.
int CJxAPIImpl::krti_ssinc(const krt_name ss)
{
  ResetVUDUZEZ();
  if (GetKRTSelectionSets())
    GetKRTSelectionSets()->ssinc(ss);
  return kRtNormal;
}

// Accepts a name only if its first half is 0 and it resolves to an object that opens as an entity.
// Nothing is changed or kept.
int CJxAPIImpl::krt_selcheck(const krt_name entity)
{
  ResetVUDUZEZ();
  if (!GetJxDatabase())
    return kRtError;
  if (isNull(entity) || entity[0] != 0) {
    SetERRNO(2);
    return kRtError;
  }
  OdDbObjectId id;
  if (CJxAPI::GetObjectId(entity, id) != kRtNormal || id.isNull())
    return kRtError;
  if (OdDbEntity::cast(id.openObject().get()).isNull()) {
    SetERRNO(2);
    return kRtError;
  }
  return kRtNormal;
}

// The second name is ignored; only the pick-first set is replaced.
int CJxAPIImpl::krt_sssetfirst(const krt_name ss, const krt_name) { return krt_setpreselect(ss); }

// Hands the pick-first set back as a new named set inside a 5007 item, which the caller frees like
// any other set. The gripped result is always null. An empty pick-first set is a success with
// picked left null, so callers must test the pointer as well as the return code.
int CJxAPIImpl::krt_ssgetfirstW(krt_resbufW** gripped, krt_resbufW** picked)
{
  ResetVUDUZEZ();
  if (gripped)
    *gripped = nullptr;
  if (picked)
    *picked = nullptr;
  CJxDocumentImpl* document = dynamic_cast<CJxDocumentImpl*>(GetJxDocument());
  if (!document || !GetJxDatabase())
    return -5003;
  CJxMainSelectionSet* pickFirst = document->GetJxMainSelectionSet();
  // A null picked also stops here, before a set is made that nobody could name or free.
  if (!pickFirst || pickFirst->IsEmpty() || !picked)
    return kRtNormal;
  CJxSelectionSet* set = CreateSelectionSet(dynamic_cast<CJxCommandContext*>(document));
  if (!set)
    return kRtError;
  // The new set gets its own list of ids, so the caller works on a set other than the document's
  // pick-first set.
  set->SetIdArray(pickFirst->GetIdArray(), false);
  GetKRTSelectionSets()->AddSS(set);
  krt_resbufW* item = krt_newrbW(5007);
  if (!item) {
    // Without the item the caller would never learn the name, so the set is taken out of the table
    // again.
    GetKRTSelectionSets()->RemoveSS(set);
    return kRtError;
  }
  CJxAPI::GetSSName(set, item->resval.rlname);
  *picked = item;
  return kRtNormal;
}

// Only the item that carries the name is converted. The set stays registered under that name after
// the wide item is released.
int CJxAPIImpl::krt_ssgetfirstA(krt_resbufA** gripped, krt_resbufA** picked)
{
  if (gripped)
    *gripped = nullptr;
  if (picked)
    *picked = nullptr;
  krt_resbufW* g = nullptr;
  krt_resbufW* p = nullptr;
  const int rc = krt_ssgetfirstW(&g, &p);
  if (rc == kRtNormal && picked && p)
    *picked = ConvertToA(p, 0);
  krt_relrbW(g);
  krt_relrbW(p);
  return rc;
}
