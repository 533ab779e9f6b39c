// Blocks made from entities of the drawing: the entities of one space are
// copied into a new (or redefined) definition in working-plane coordinates
// with the base point at its origin; they stay, give way to one reference
// to the definition, or go. Everything is checked before the one undo
// record starts.
#include "vqBlockDefinition_o.h"
#include "vqCurrentCoordinateSystem.h"
#include "vqDbObject.h"
#include "vqDocument_o.h"
#include "vqSelectionManager_o.h"
#include "vqUtility.h"
#include <CJxDatabase.h>
#include <CJxRecentlyErased.h>
#include <CJxString.h>
#include <OdDbAttribute.h>
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbEntity.h>
#include <OdDbIdMapping.h>
#include <OdDbObjectIterator.h>
#include <OdError.h>
#include <OdGeMatrix3d.h>
#include <OdGePlane.h>

namespace {

// World to the working plane of the space: the current coordinate system's
// plane.
OdGeMatrix3d worldToWorkingPlane(CJxDatabase* db)
{
  // The third axis is the cross product of the other two, and the inverse of plane-to-world gives
  // world-to-plane. Axes that Orthonormal refuses yield the identity, so the block is then built
  // in world coordinates.
  const vqCurrentCoordinateSystem::Axes axes = vqCurrentCoordinateSystem::Current(db);
  OdGeMatrix3d toWorld;
  OdGeVector3d x = axes.x, y = axes.y;
  if (!vqCurrentCoordinateSystem::Orthonormal(x, y))
    return OdGeMatrix3d();
  toWorld.setCoordSystem(axes.origin, x, y, x.crossProduct(y));
  return toWorld.inverse();
}

} // namespace

// Surrounding blanks do not count towards the length or the check. A backslash passes only as the
// start of a "\M+" or "\U+" sequence: "A\U+00E9" is accepted, "A\B" is refused.
bool vqDocument_o::IsValidBlockName(QString const& name)
{
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty() || trimmed.size() > 32760)
    return false;
  static const QString refused = QStringLiteral("\t\"*,/:;<=>?`|") + QChar(0xB4);
  for (int i = 0; i < trimmed.size(); ++i) {
    const QChar c = trimmed[i];
    if (refused.contains(c))
      return false;
    if (c != QLatin1Char('\\'))
      continue;
    // The characters left, counting the backslash, are tested before any later index is read, so a
    // name that ends in a backslash is not read past its end.
    const int left = trimmed.size() - i;
    const bool mbcs = left >= 7 && trimmed[i + 1] == QLatin1Char('M') && trimmed[i + 2] == QLatin1Char('+') &&
                      trimmed[i + 3] >= QLatin1Char('0') && trimmed[i + 3] <= QLatin1Char('5');
    const bool unicode = left >= 6 && trimmed[i + 1] == QLatin1Char('U') && trimmed[i + 2] == QLatin1Char('+');
    if (!mbcs && !unicode)
      return false;
  }
  return true;
}

// Fills the definition and deals with the sources: disposal 0 keeps them, any other value erases
// them, and 1 also places a reference. The arguments must have been checked and the undo record
// started by CreateBlockDefinition, which also catches the OdError thrown here.
void vqDocument_o::makeBlock(int disposal, QString const& name, QString const& description, OdDbObjectIdArray& ids,
                             OdGePoint3d const& base, OdDbObjectId& blockId)
{
  CJxDatabase* db = GetJxDatabase();
  const OdString blockName = vqUtility::ConvertQStringToOdString(name);
  const OdString comments = vqUtility::ConvertQStringToOdString(description);
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForWrite).get());
  if (table.isNull())
    throw OdError(eNotApplicable);
  if (name != QLatin1String("*U"))
    db->setSysVar(L"INSNAME", OdResBuf::newRb(5005, blockName).get());
  // The anonymous name is never looked up, so "*U" makes a new block each time, while a known name
  // reuses its record and id. That keeps existing references valid when the block is redefined.
  const OdDbObjectId existing = name == QLatin1String("*U") ? OdDbObjectId() : table->getAt(blockName);
  if (!existing.isNull()) {
    blockId = existing;
    // With no entities given, an existing definition keeps its contents and comments, and only its
    // id is handed back.
    if (!ids.isEmpty()) {
      OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(existing.openObject(OdDb::kForWrite).get());
      if (record.isNull())
        throw OdError(eNotApplicable);
      record->setComments(comments);
      CJxRecentlyErased* erased = db->GetRecentlyErased();
      if (erased)
        erased->setEnabled(false);
      for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr entity = it->entity(OdDb::kForWrite);
        if (!entity.isNull())
          entity->erase(true);
      }
      if (erased)
        erased->setEnabled(true);
    }
  } else {
    // An anonymous block takes the first free "*U<n>".
    OdString recordName = blockName;
    // The first pass always replaces the bare "*U". With "*U1" and "*U2" in the table, the name
    // goes from "*U" to "*U1", "*U2" and stops at "*U3".
    if (name == QLatin1String("*U"))
      for (int n = 1; recordName == blockName || table->has(recordName); ++n)
        recordName = OdString(QStringLiteral("*U%1").arg(n).toStdWString());
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(recordName);
    record->setComments(comments);
    blockId = table->add(record.get());
  }
  // Ends the write access to the block table before entities are cloned into the record.
  table.release();

  const OdGeMatrix3d toPlane = worldToWorkingPlane(db);
  OdGePoint3d planeBase = base;
  planeBase.transformBy(toPlane);
  // The right-hand matrix applies first: world to plane, then the shift that brings the base to
  // the origin. With a plane at (10,0,0) along the world axes and base (12,3,0), the base is
  // (2,3,0) in the plane; the world point (13,3,0) becomes (3,3,0) and ends at (1,0,0).
  const OdGeMatrix3d toDefinition = OdGeMatrix3d::translation(OdGePoint3d() - planeBase) * toPlane;
  if (!ids.isEmpty()) {
    db->startTransaction();
    OdDbIdMapping mapping;
    try {
      // The clones still have the coordinates of their sources; each is moved by toDefinition in
      // the loop below.
      db->deepCloneObjects(ids, blockId, mapping, false);
      for (OdDbObjectId const& id : ids) {
        OdDbIdPair pair(id);
        // A source without a clone is skipped before the erase, so it is not lost from the
        // drawing.
        if (!mapping.compute(pair) || pair.value().isNull())
          continue;
        OdDbEntityPtr clone = OdDbEntity::cast(pair.value().openObject(OdDb::kForWrite).get());
        if (!clone.isNull())
          clone->transformBy(toDefinition);
        clone.release();
        if (disposal != 0) {
          OdDbObjectPtr source = id.openObject(OdDb::kForWrite);
          if (!source.isNull())
            source->erase(true);
        }
      }
    } catch (...) {
      // The transaction is ended on this path too, so that starts and ends stay paired before the
      // error goes on to the caller.
      db->endTransaction();
      throw;
    }
    db->endTransaction();
  }

  if (disposal == 1) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setDatabaseDefaults(db, true);
    reference->setBlockTableRecord(blockId);
    // Undoes the plane transform for orientation, so the copy lies where the sources did. The
    // position is set afterwards because this transform moves the insertion point as well.
    reference->transformBy(toPlane.inverse());
    reference->setPosition(base);
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getActiveLayoutBTRId().openObject(OdDb::kForWrite).get());
    if (space.isNull())
      throw OdError(eNotApplicable);
    space->appendOdDbEntity(reference.get());
    space.release();
    OdDbBlockTableRecordPtr definition = OdDbBlockTableRecord::cast(blockId.openObject().get());
    const OdGeMatrix3d transform = reference->blockTransform();
    for (OdDbObjectIteratorPtr it = definition->newIterator(); !it->done(); it->step()) {
      OdDbAttributeDefinitionPtr attdef = OdDbAttributeDefinition::cast(it->entity().get());
      // Constant attributes are shown from the definition itself, so the reference carries no
      // attribute for them.
      if (attdef.isNull() || attdef->isConstant())
        continue;
      OdDbAttributePtr attribute = OdDbAttribute::createObject();
      attribute->setDatabaseDefaults(db);
      attribute->setAttributeFromBlock(attdef.get());
      // The attribute takes its geometry from the definition, in block coordinates; the
      // reference's transform carries it to the place of the reference.
      attribute->transformBy(transform);
      reference->appendAttribute(attribute.get());
    }
  }
}

// Answers 1 with the wrapper in *block, or 0 with *block null. An unsuitable entity refuses the
// whole call before anything in the drawing changes. The list of longs is ignored.
int vqDocument_o::CreateBlockDefinition(QString const& name, QString const& description, double x, double y, double z,
                                        QList<long> const&, QList<vqObject*> const& entities,
                                        vqBlockDefinitionEntities_e disposal, vqBlockDefinition** block)
{
  if (!block)
    return 0;
  *block = nullptr;
  // "*U" needs its own exception because IsValidBlockName refuses the asterisk.
  if (name.isEmpty() || (name != QLatin1String("*U") && !IsValidBlockName(name)))
    return 0;
  // This range test relies on the enumeration's values being consecutive, with the preserving one
  // first and the removing one last.
  if (disposal < vqBlockDefinitionEntities_PreserveAsSeparateEntities ||
      disposal > vqBlockDefinitionEntities_RemoveFromDrawing)
    return 0;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  // The entities, of one space, none on a locked layer when they go.
  OdDbObjectIdArray ids;
  OdDbObjectId owner;
  for (vqObject* object : entities) {
    vqDbObject* entity = dynamic_cast<vqDbObject*>(object);
    if (!entity)
      return 0;
    OdDbEntityPtr kit = OdDbEntity::cast(entity->GetObjectId().openObject().get());
    if (kit.isNull() || kit->database() != db)
      return 0;
    // The first entity sets the owner that the others must share.
    if (owner.isNull())
      owner = kit->ownerId();
    else if (kit->ownerId() != owner)
      return 0;
    if (disposal != vqBlockDefinitionEntities_PreserveAsSeparateEntities && IsLayerLocked(kit->layer()))
      return 0;
    // An entity listed twice is cloned only once.
    if (ids.contains(entity->GetObjectId()))
      continue;
    ids.append(entity->GetObjectId());
  }
  // A block cannot hold itself.
  if (!owner.isNull()) {
    OdDbBlockTableRecordPtr ownerRecord = OdDbBlockTableRecord::cast(owner.openObject().get());
    if (!ownerRecord.isNull() && ownerRecord->getName() == vqUtility::ConvertQStringToOdString(name))
      return 0;
  }
  // Cleared beforehand, since selected entities may be erased below.
  vqSelectionManager* selection = nullptr;
  if (GetSelectionManager(&selection) && selection)
    selection->ClearSelections(vqSelectionSetType_Current);
  try {
    StartUndoRecord(CJxString(L"CreateBlockDefinition"));
    OdDbObjectId blockId;
    // The enumeration is shifted by one to makeBlock's numbering, where 0 keeps the sources.
    makeBlock(int(disposal) - 1, name, description, ids, OdGePoint3d(x, y, z), blockId);
    if (blockId.isNull())
      return 0;
    *block = getVqObject<vqBlockDefinition_o>(blockId, this);
    return *block != nullptr;
  } catch (const OdError&) {
    return 0;
  }
}
