#include "vqBlockInstance_o.h"
#include "vqAttribute_o.h"
#include "vqBlockDefinition_o.h"
#include "vqMathVector_o.h"
#include "vqMathPoint_o.h"
#include "vqModel_o.h"
#include "vqSelectionManager_o.h"
#include "vqSheet_o.h"
#include <CJxDocument.h>
#include <CJxUserIO.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbObjectIterator.h>
#include <OdGeContext.h>
#include <OdGeMatrix3d.h>
#include <cmath>

vqBlockInstance_o::vqBlockInstance_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqBlockInstanceType);
}

vqBlockInstance_o::vqBlockInstance_o(vqObject* parent, OdSmartPtr<OdDbBlockReference> const& reference)
  : vqEntityImpl(parent, OdDbObjectPtr(reference.get()))
{
  setVqType(vqBlockInstanceType);
}

OdDbBlockReferencePtr vqBlockInstance_o::reference()
{
  if (IsKitObjectGone())
    return OdDbBlockReferencePtr();
  return OdDbBlockReference::cast(GetObjectPtr(false, true).get());
}

template <class Change>
int vqBlockInstance_o::changeReference(Change&& apply)
{
  if (IsKitObjectGone())
    return 0;
  return change([&](OdDbEntity* e) { return apply(*static_cast<OdDbBlockReference*>(e)); });
}

int vqBlockInstance_o::GetID(long* id)
{
  if (!id)
    return 0;
  *id = long(OdUInt64(GetObjectId().getHandle()));
  return 1;
}

int vqBlockInstance_o::GetBlockDefinition(vqBlockDefinition** block)
{
  if (!block)
    return 0;
  *block = nullptr;
  OdDbBlockReferencePtr r = reference();
  if (r.isNull())
    return 0;
  const OdDbObjectId blockId = r->blockTableRecord();
  r.release();
  OdDbObjectPtr record;
  if (blockId.isNull() || blockId.openObject(record, OdDb::kForRead) != eOk ||
      !record->isKindOf(OdDbBlockTableRecord::desc()))
    return 0;
  record.release();
  *block = vqDocument_o::getVqObject<vqBlockDefinition_o>(blockId, GetvqDoc());
  return *block ? 1 : 0;
}

int vqBlockInstance_o::GetAttributeInstances(QList<vqAttributeInstance*>* attributes)
{
  if (!attributes)
    return 0;
  OdDbBlockReferencePtr r = reference();
  if (r.isNull())
    return 0;
  vqDocument_o* doc = GetvqDoc();
  for (OdDbObjectIteratorPtr it = r->attributeIterator(); !it->done(); it->step()) {
    OdDbObjectPtr entry = it->entity(OdDb::kForRead, true);
    if (entry.isNull() || !entry->isKindOf(OdDbAttribute::desc()))
      continue;
    const OdDbObjectId id = entry->objectId();
    if (id.isNull()) {
      attributes->append(nullptr);
      continue;
    }
    vqObject* found = nullptr;
    vqDocument_o::FindvqObjectByPtr<vqAttribute_o>(entry, &found);
    entry.release();
    attributes->append(found ? static_cast<vqAttribute_o*>(found) : new vqAttribute_o(doc, id));
  }
  // The attributes of a temporary instance have no id yet.
  for (OdDbEntity* waiting : r->sequence().waiting())
    if (waiting && waiting->isKindOf(OdDbAttribute::desc()))
      attributes->append(nullptr);
  return 1;
}

int vqBlockInstance_o::GetWorkingSpace(vqObjectType_e* type, vqObject** space)
{
  if (!type || !space)
    return 0;
  *type = vqObjectUndefinedType;
  *space = nullptr;
  OdDbBlockReferencePtr r = reference();
  if (r.isNull())
    return 0;
  const OdDbObjectId ownerId = r->blockId();
  r.release();
  OdDbBlockTableRecordPtr owner;
  if (!ownerId.isNull())
    owner = OdDbBlockTableRecord::cast(ownerId.openObject(OdDb::kForRead).get());
  if (owner.isNull())
    return 0;
  const OdString ownerName = owner->getName();
  const bool model = ownerName == OdString(L"*Model_Space");
  // Every other space block, as the document's objects are told apart: a
  // name that begins with "*" (a layout's block or an anonymous block).
  const bool sheet = !model && !ownerName.isEmpty() && ownerName.c_str()[0] == L'*';
  owner.release();
  vqDocument_o* doc = GetvqDoc();
  if (model) {
    *type = vqModelType;
    *space = vqDocument_o::getVqObject<vqModel_o>(ownerId, doc);
  } else if (sheet) {
    *type = vqSheetType;
    *space = vqDocument_o::getVqObject<vqSheet_o>(ownerId, doc);
  } else {
    *type = vqBlockDefinitionType;
    *space = vqDocument_o::getVqObject<vqBlockDefinition_o>(ownerId, doc);
  }
  return *space ? 1 : 0;
}

int vqBlockInstance_o::GetPosition(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdDbBlockReferencePtr r = reference();
  if (r.isNull())
    return 0;
  // The kit keeps the insertion point in the instance's own plane.
  const OdGePoint3d at = vqUtility::OcsToWcs(r->position(), r->normal());
  *x = at.x;
  *y = at.y;
  *z = at.z;
  return 1;
}

int vqBlockInstance_o::SetPosition(double x, double y, double z)
{
  return changeReference([&](OdDbBlockReference& r) {
    // A move in world coordinates, which takes the attributes along.
    const OdGeVector3d step = OdGePoint3d(x, y, z) - vqUtility::OcsToWcs(r.position(), r.normal());
    return r.transformBy(OdGeMatrix3d::translation(step)) == eOk;
  });
}

double vqBlockInstance_o::UnitFactor()
{
  OdDbBlockReferencePtr r = reference();
  if (r.isNull())
    return 1;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(r->blockTableRecord().openObject(OdDb::kForRead).get());
  OdDbDatabase* db = r->objectId().isNull() ? nullptr : r->database();
  if (block.isNull() || !db)
    return 1;
  const OdDb::UnitsValue blockUnits = block->blockInsertUnits();
  OdResBufPtr insunits = db->getSysVar(L"INSUNITS");
  const OdDb::UnitsValue drawingUnits = insunits.isNull() ? OdDb::kUnitsUndefined : OdDb::UnitsValue(insunits->getInt16());
  if (blockUnits == OdDb::kUnitsUndefined || drawingUnits == OdDb::kUnitsUndefined)
    return 1;
  return vqUtility::GetUnitScalingFactor(blockUnits) / vqUtility::GetUnitScalingFactor(drawingUnits);
}

int vqBlockInstance_o::GetScales(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdDbBlockReferencePtr r = reference();
  if (r.isNull())
    return 0;
  const OdGeScale3d kit = r->scaleFactors();
  r.release();
  const double unit = UnitFactor();
  *x = kit.sx / unit;
  *y = kit.sy / unit;
  *z = kit.sz / unit;
  return 1;
}

int vqBlockInstance_o::SetScales(double x, double y, double z)
{
  if (x == 0 && y == 0 && z == 0)
    return 0;
  double ax = 0, ay = 0, az = 0;
  if (GetScales(&ax, &ay, &az) != 1)
    return 0;
  const double unit = UnitFactor();
  return changeReference([&](OdDbBlockReference& r) {
    const OdGeScale3d current = r.scaleFactors();
    // An axis given 0, or its current value, keeps its kit factor exactly.
    auto axis = [unit](double wanted, double api, double kit) { return wanted != 0 && wanted != api ? wanted * unit : kit; };
    const OdGeScale3d next(axis(x, ax, current.sx), axis(y, ay, current.sy), axis(z, az, current.sz));
    // The attributes follow by the ratio of new to current factors, along
    // the block's own axes about its insertion point.
    auto ratio = [](double now, double then) { return then != 0 ? now / then : 1.0; };
    const OdGeVector3d n = r.normal();
    const OdGeMatrix3d plane = OdGeMatrix3d::planeToWorld(n);
    const OdGePoint3d origin = plane * r.position();
    const OdGeMatrix3d frame = OdGeMatrix3d::translation(origin - OdGePoint3d::kOrigin) * plane *
                               OdGeMatrix3d::rotation(r.rotation(), OdGeVector3d(0, 0, 1));
    const OdGeMatrix3d move =
        frame *
        OdGeMatrix3d().setToScaling(
            OdGeScale3d(ratio(next.sx, current.sx), ratio(next.sy, current.sy), ratio(next.sz, current.sz))) *
        frame.inverse();
    for (OdDbObjectIteratorPtr it = r.attributeIterator(); !it->done(); it->step()) {
      OdDbEntityPtr attribute = it->entity(OdDb::kForWrite);
      if (!attribute.isNull() && attribute->transformBy(move) != eOk)
        NimbrelAssertFuncW(L"eOk == result", L"vqBlockInstance_o", __LINE__);
    }
    r.setScaleFactors(next);
    return true;
  });
}

int vqBlockInstance_o::get_Rotation(double* rotation)
{
  if (!rotation)
    return 0;
  OdDbBlockReferencePtr r = reference();
  if (r.isNull())
    return 0;
  *rotation = r->rotation();
  return 1;
}

int vqBlockInstance_o::put_Rotation(double rotation)
{
  return changeReference([&](OdDbBlockReference& r) {
    r.setRotation(rotation);
    return true;
  });
}

int vqBlockInstance_o::Explode()
{
  if (IsKitObjectGone())
    return 0;
  // The instance must open for a change (not erased, not on a locked
  // layer); an owner that does not open (a temporary instance has none) or
  // an explosion the kit refuses leaves everything as it was and is no
  // failure. The instance goes only once its pieces are in its owner.
  OdDbObjectIdArray ids;
  bool exploded = false;
  const int opened = change([&](OdDbEntity* e) {
    OdDbBlockTableRecordPtr owner;
    try {
      const OdDbObjectId ownerId = e->ownerId();
      if (!ownerId.isNull())
        owner = OdDbBlockTableRecord::cast(ownerId.openObject(OdDb::kForWrite).get());
    } catch (const OdError&) {
      owner.release();
    }
    if (owner.isNull() || e->explodeToBlock(owner.get(), &ids) != eOk)
      return true;
    exploded = e->erase(true) == eOk;
    return exploded;
  });
  if (!opened)
    return 0;
  if (!exploded)
    return 1;
  if (CJxDocument* host = GetJxDocument())
    if (CJxUserIO* io = host->GetJxUserIO())
      io->SetPreviousSelectionSet(ids);
  vqSelectionManager* selection = nullptr;
  if (vqDocument_o* doc = GetvqDoc())
    if (CJxDocument* host = doc->GetJXDocument()) {
      if (doc->GetSelectionManager(&selection) && selection)
        if (CJxUserIO* io = host->GetJxUserIO())
          static_cast<vqSelectionManager_o*>(selection)->UpdateSelection(io->GetPreviousSelectionSet());
    }
  return 1;
}

int vqBlockInstance_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = nullptr;
  OdDbBlockReferencePtr r = reference();
  if (r.isNull()) {
    NimbrelAssertFuncW(L"!BlockRef.isNull()", L"vqBlockInstance_o", __LINE__);
    return 0;
  }
  *normal = vqMathResult(new vqMathVector_o(vqMathResultParent(this), r->normal()));
  return 1;
}

int vqBlockInstance_o::SetNormal(vqMathVector* normal)
{
  OdGeVector3d n;
  if (!normal || normal->GetCoordinates(&n.x, &n.y, &n.z) != 1 || n.isZeroLength(OdGeContext::gTol))
    return 0;
  // A normal keeps the vector's direction only: it is of unit length.
  n.normalize();
  return changeReference([&](OdDbBlockReference& r) {
    // The insertion point stays where it is in the world.
    const OdGePoint3d at = vqUtility::OcsToWcs(r.position(), r.normal());
    r.setNormal(n);
    r.setPosition(vqUtility::WcsToOcs(at, n));
    return true;
  });
}
