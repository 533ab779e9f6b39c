/*
 * Walks every record of the drawing's block table for references to each given block and rebuilds
 * their attributes from that block's definitions. SynchronizeAttributes gathers the definitions
 * and the reference ids, then synchronize pairs old attributes with definitions by tag, ignoring
 * case. Paired attributes are restyled with their text kept, missing ones are created and the rest
 * erased. A reference that throws is left out of the count and the work goes on with the next.
 */
#include "CJxAttributeSync.h"
#include <OdDbAttribute.h>
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbObjectIterator.h>
#include <OdDbSymbolTableIterator.h>
#include <OdError.h>
#include <map>
#include <vector>

namespace {

// Tags are compared through this on both sides, so "No" and "NO" are the same tag.
OdString upper(const OdString& text) { return text.upper(); }

// The definitions a reference carries values for, in the block's order.
std::vector<OdDbAttributeDefinitionPtr> definitionsOf(const OdDbBlockTableRecord& block)
{
  std::vector<OdDbAttributeDefinitionPtr> found;
  for (OdDbObjectIteratorPtr it = block.newIterator(); !it->done(); it->step()) {
    OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::cast(it->objectId().openObject().get());
    // A constant definition has the same text for every reference, so it needs no attribute of its
    // own and is left out here.
    if (!def.isNull() && !def->isConstant())
      found.push_back(def);
  }
  return found;
}

// Places an attribute as the definition, carried by the reference.
void placeFrom(OdDbAttribute& attribute, const OdDbAttributeDefinition& def, const OdDbBlockReference& reference)
{
  // The text is taken before the properties are copied from the definition and put back as the
  // last step, so the reference's own value outlives whatever the copying sets.
  const OdString value = attribute.textString();
  attribute.setPropertiesFrom(&def);
  attribute.setAttributeFromBlock(&def);
  if (attribute.transformBy(reference.blockTransform()) != eOk) {
    // A scaling the text cannot take: the points go where the reference
    // puts them, the rest stays as the definition has it.
    const OdGeMatrix3d to = reference.blockTransform();
    attribute.setPosition(to * def.position());
    attribute.setAlignmentPoint(to * def.alignmentPoint());
  }
  attribute.setTextString(value);
}

// With definitions NO and NAME and a reference holding no="7" and OLD="x", the first keeps "7" in
// its new place, NAME is created with the definition's text, and OLD is erased.
bool synchronize(OdDbBlockReference& reference, const std::vector<OdDbAttributeDefinitionPtr>& defs)
{
  std::map<OdString, OdDbObjectId> byTag;
  std::vector<OdDbObjectId> unmatched;
  for (OdDbObjectIteratorPtr it = reference.attributeIterator(); !it->done(); it->step()) {
    OdDbAttributePtr attribute = OdDbAttribute::cast(it->objectId().openObject().get());
    if (attribute.isNull())
      continue;
    // The emplace fails when the tag is already there, so the first attribute of a tag is the one
    // kept and later ones are erased below.
    if (!byTag.emplace(upper(attribute->tag()), it->objectId()).second)
      unmatched.push_back(it->objectId());  // a second of the same tag
  }
  for (const OdDbAttributeDefinitionPtr& def : defs) {
    auto kept = byTag.find(upper(def->tag()));
    if (kept != byTag.end()) {
      OdDbAttributePtr attribute = OdDbAttribute::cast(kept->second.openObject(OdDb::kForWrite).get());
      // Taking the entry out marks it as matched; whatever is still in the map after the loop
      // belongs to no definition. A second definition with the same tag finds nothing here and
      // gets a new attribute.
      byTag.erase(kept);
      if (!attribute.isNull())
        placeFrom(*attribute, *def, reference);
      continue;
    }
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    // The default text has to be set before placeFrom, which carries over the text it finds in the
    // attribute.
    attribute->setTextString(def->textString());
    placeFrom(*attribute, *def, reference);
    reference.appendAttribute(attribute);
  }
  for (const auto& left : byTag)
    unmatched.push_back(left.second);
  // Erasing waits until the attribute iterator above is done, so the list is not changed while it
  // is being walked.
  for (const OdDbObjectId& id : unmatched) {
    OdDbObjectPtr attribute = id.openObject(OdDb::kForWrite);
    if (!attribute.isNull())
      attribute->erase(true);
  }
  return true;
}

} // namespace

int SynchronizeAttributes(const OdArray<OdDbObjectId>& blockIds)
{
  int done = 0;
  for (const OdDbObjectId& blockId : blockIds) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
    OdDbDatabase* db = block.isNull() ? nullptr : block->database();
    // Layouts and blocks of external references are passed over, as are ids that open as no block
    // definition.
    if (!db || block->isLayout() || block->isFromExternalReference())
      continue;
    const std::vector<OdDbAttributeDefinitionPtr> defs = definitionsOf(*block);
    // The references of the block, in every block of the drawing.
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
    if (table.isNull())
      continue;
    // Ids are collected first and the references opened for writing afterwards, so no block is
    // edited while its iterator runs.
    std::vector<OdDbObjectId> references;
    for (OdDbSymbolTableIteratorPtr t = table->newIterator(); !t->done(); t->step()) {
      OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(t->getRecordId().openObject().get());
      if (owner.isNull())
        continue;
      for (OdDbObjectIteratorPtr it = owner->newIterator(); !it->done(); it->step()) {
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(it->objectId().openObject().get());
        if (!reference.isNull() && reference->blockTableRecord() == blockId)
          references.push_back(it->objectId());
      }
    }
    for (const OdDbObjectId& id : references) {
      // The try stands inside the loop so that one refused reference does not stop the others; it
      // is not counted.
      try {
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject(OdDb::kForWrite).get());
        if (!reference.isNull() && synchronize(*reference, defs))
          ++done;
      } catch (const OdError&) {
        // A reference on a locked layer, or one the kit refuses, stays.
      }
    }
  }
  return done;
}
