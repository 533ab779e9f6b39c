/*
 * Answers questions about a block definition and changes it: name, instances, attribute
 * definitions, entities, extents, base point, insertion settings and hyperlink. Readers return 0
 * when the table record does not open; the writers other than AddTemporaryEntity pass a lambda to
 * change, which opens the record for write. The methods that list entities as wrappers gather
 * object ids first, release what they opened and only then ask vqDocument_o for the wrappers. The
 * hyperlink lies in extended data whose order blockLinkChain writes and GetHyperLink reads, so
 * those two must change together.
 */
#include "vqBlockDefinition_o.h"
#include "vqExternalReference_o.h"
#include "vqAttributeDefinition_o.h"
#include "vqBlockInstance_o.h"
#include "vqHyperLink_o.h"
#include <OdDbEntityHyperlinkPE.h>
#include <OdDbRegAppTable.h>
#include <OdError.h>
#include <OdResBuf.h>
#include "vqUtility.h"
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTable.h>
#include <OdDbObjectIterator.h>
#include <OdDbSymbolTableIterator.h>
#include <OdGeExtents3d.h>
#include <cmath>

vqBlockDefinition_o::vqBlockDefinition_o(vqObject* parent, OdDbObjectId const& id)
  : vqDbObjectImpl(parent, id)
{
  setVqType(vqBlockDefinitionType);
}

// Runs one change on the record opened for write. 1 means that apply ran without a kit error; a
// record that does not open, or that has no database, gives 0 before apply is called.
template <class Change>
int vqBlockDefinition_o::change(Change apply)
{
  try {
    // A trial read: its temporary pointer is let go at the end of the condition, so it is not
    // still held when the record is opened for write below.
    if (getObjectPtr(false, false).isNull() || !GetJxDatabase())
      return 0;
    // No undo record of its own: the change joins the step the drawing
    // is recording.
    OdDbBlockTableRecordPtr record = getObjectPtr(true, false);
    if (record.isNull())
      return 0;
    apply(record.get());
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqBlockDefinition_o::GetName(QString* name)
{
  if (!name || IsKitObjectGone())
    return 0;
  OdDbBlockTableRecordPtr record = getObjectPtr(false, false);
  if (record.isNull())
    return 0;
  *name = vqUtility::ConvertOdStringToQString(record->getName());
  return 1;
}

// Appends to the list without clearing it. A block that is used nowhere still answers 1, unlike
// GetAttributeDefinitions, which answers 0 when it finds nothing.
int vqBlockDefinition_o::GetBlockInstances(QList<vqBlockInstance*>* list)
{
  CJxDatabase* db = GetJxDatabase();
  vqDocument_o* doc = GetvqDoc();
  if (!list || !db || !doc || getObjectPtr(false, false).isNull())
    return 0;
  try {
    // The references that use this block directly, block by block in table
    // order and in each in its order.
    OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().openObject().get());
    if (table.isNull())
      return 0;
    OdDbObjectIdArray found;
    for (OdDbSymbolTableIteratorPtr blocks = table->newIterator(); !blocks->done(); blocks->step()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blocks->getRecord().get());
      if (block.isNull())
        continue;
      // Every block in the table is searched, so a reference nested in another block counts too,
      // and is listed once however often that outer block is inserted.
      for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
        OdDbBlockReferencePtr reference = OdDbBlockReference::cast(it->entity().get());
        if (!reference.isNull() && reference->blockTableRecord() == GetObjectId())
          found.append(it->objectId());
      }
    }
    // Only the ids are needed from here on, so nothing this method opened is still held while the
    // wrappers are made. An id that yields no wrapper is skipped, which can leave the list shorter
    // than found.
    table.release();
    for (OdDbObjectId const& id : found)
      if (vqBlockInstance_o* instance = vqDocument_o::getVqObject<vqBlockInstance_o>(id, doc))
        list->append(instance);
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqBlockDefinition_o::GetAttributeDefinitions(QList<vqAttributeDefinition*>* list)
{
  vqDocument_o* doc = GetvqDoc();
  OdDbBlockTableRecordPtr record = getObjectPtr(false, false);
  if (!list || !doc || record.isNull())
    return 0;
  OdDbObjectIdArray ids;
  for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step())
    if (!OdDbAttributeDefinition::cast(it->entity().get()).isNull())
      ids.append(it->objectId());
  // Let go before the wrappers are made, as the ids are enough for that.
  record.release();
  // A block without attribute definitions answers false.
  if (ids.isEmpty())
    return 0;
  for (OdDbObjectId const& id : ids)
    if (vqAttributeDefinition_o* definition = vqDocument_o::getVqObject<vqAttributeDefinition_o>(id, doc))
      list->append(definition);
  return 1;
}

int vqBlockDefinition_o::GetBoundingBox(double* x1, double* y1, double* z1, double* x2, double* y2, double* z2)
{
  if (!x1 || !y1 || !z1 || !x2 || !y2 || !z2)
    return 0;
  OdDbBlockTableRecordPtr record = getObjectPtr(false, false);
  if (record.isNull())
    return 0;
  // Starts inverted so that the first valid box replaces both corners: boxes (0, 0, 0) to (2, 1,
  // 0) and (5, 5, 0) to (6, 7, 0) give (0, 0, 0) to (6, 7, 0). When no entity yields a box, the
  // caller receives these start values, 1e20 and -1e20, with 1 returned.
  OdGeExtents3d extents(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
  for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    OdGeExtents3d one;
    // An entity that does not open, has no extents or reports an invalid box is passed over; it
    // does not fail the whole call.
    if (!entity.isNull() && entity->getGeomExtents(one) == eOk && one.isValidExtents())
      extents.addExt(one);
  }
  *x1 = extents.minPoint().x;
  *y1 = extents.minPoint().y;
  *z1 = extents.minPoint().z;
  *x2 = extents.maxPoint().x;
  *y2 = extents.maxPoint().y;
  *z2 = extents.maxPoint().z;
  return 1;
}

int vqBlockDefinition_o::get_Explodable(bool* explodable)
{
  OdDbBlockTableRecordPtr record = getObjectPtr(false, false);
  if (!explodable || record.isNull())
    return 0;
  *explodable = record->explodable();
  return 1;
}

int vqBlockDefinition_o::put_Explodable(bool explodable)
{
  return change([explodable](OdDbBlockTableRecord* record) { record->setExplodable(explodable); });
}

int vqBlockDefinition_o::get_ApplyUniformScale(bool* uniform)
{
  OdDbBlockTableRecordPtr record = getObjectPtr(false, false);
  if (!uniform || record.isNull())
    return 0;
  *uniform = record->blockScaling();
  return 1;
}

int vqBlockDefinition_o::put_ApplyUniformScale(bool uniform)
{
  return change([uniform](OdDbBlockTableRecord* record) { record->setBlockScaling(uniform); });
}

int vqBlockDefinition_o::get_BlockInsertUnits(vqBlockInsertUnits_e* units)
{
  OdDbBlockTableRecordPtr record = getObjectPtr(false, false);
  if (!units || record.isNull())
    return 0;
  *units = vqBlockInsertUnits_e(record->blockInsertUnits());
  return 1;
}

int vqBlockDefinition_o::put_BlockInsertUnits(vqBlockInsertUnits_e units)
{
  // Only the drawing format's units.
  if (units < vqBlockInsertUnits_Unitless || units > vqBlockInsertUnits_Parsecs)
    return 0;
  return change([units](OdDbBlockTableRecord* record) { record->setBlockInsertUnits(OdDb::UnitsValue(units)); });
}

// Fills two lists in step, so that an item of types describes the item of entities at the same
// place. An entity without a wrapper keeps its place as type 0 and a null pointer, which callers
// must test for. Entities follow the record's own order.
int vqBlockDefinition_o::GetEntities(QList<long>* types, QList<vqObject*>* entities)
{
  vqDocument_o* doc = GetvqDoc();
  OdDbBlockTableRecordPtr record = getObjectPtr(false, false);
  if (!types || !entities || record.isNull())
    return 0;
  OdDbObjectIdArray ids;
  for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step())
    ids.append(it->objectId());
  record.release();
  for (OdDbObjectId const& id : ids) {
    vqObjectType_e type = vqObjectUndefinedType;
    vqObject* object = vqDocument_o::getVqObjectById(id, doc, type);
    types->append(object ? long(type) : 0);
    entities->append(object);
  }
  return 1;
}

int vqBlockDefinition_o::GetBasePoint(double* x, double* y, double* z)
{
  OdDbBlockTableRecordPtr record = getObjectPtr(false, false);
  if (!x || !y || !z || record.isNull())
    return 0;
  *x = record->origin().x;
  *y = record->origin().y;
  *z = record->origin().z;
  return 1;
}

int vqBlockDefinition_o::SetBasePoint(double x, double y, double z)
{
  // NaN and infinities are refused before the record is opened for write.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  return change([x, y, z](OdDbBlockTableRecord* record) { record->setOrigin(OdGePoint3d(x, y, z)); });
}

int vqBlockDefinition_o::AddTemporaryEntity(vqObject* entity)
{
  if (!entity || getObjectPtr(false, false).isNull())
    return 0;
  try {
    // Does not go through change: the result here is what vqUtility::AddTemporaryEntity answers,
    // not merely that no error was thrown.
    OdDbBlockTableRecordPtr record = getObjectPtr(true, false);
    return !record.isNull() && vqUtility::AddTemporaryEntity(entity, record);
  } catch (const OdError&) {
    return 0;
  }
}

namespace {

// A block definition keeps its link in a chain of its own under "PE_URL":
// sub-location, "{", address, description, "{", flag, "}", "}".
OdResBufPtr blockLinkChain(vqHyperLink_o const& link)
{
  OdResBufPtr chain = OdResBuf::newRb(1001, OdDbEntityHyperlinkPE::appName());
  OdResBuf* tail = chain.get();
  // setNext moves tail on to the node just added, so each further node is hung at the end and
  // chain keeps the head.
  tail = tail->setNext(OdResBuf::newRb(1000, link.GetSubLocation().toOdString()).get());
  tail = tail->setNext(OdResBuf::newRb(1002, OdString(L"{")).get());
  tail = tail->setNext(OdResBuf::newRb(1000, link.GetAddress().toOdString()).get());
  tail = tail->setNext(OdResBuf::newRb(1000, link.GetDescription().toOdString()).get());
  tail = tail->setNext(OdResBuf::newRb(1002, OdString(L"{")).get());
  OdResBufPtr flag = OdResBuf::newRb(1071);
  flag->setInt32(link.GetFlag() ? 1 : 0);
  tail = tail->setNext(flag.get());
  tail = tail->setNext(OdResBuf::newRb(1002, OdString(L"}")).get());
  tail->setNext(OdResBuf::newRb(1002, OdString(L"}")).get());
  return chain;
}

} // namespace

int vqBlockDefinition_o::SetHyperLink(vqHyperLink* link)
{
  vqHyperLink_o* value = dynamic_cast<vqHyperLink_o*>(link);
  if (!value)
    return 0;
  const OdResBufPtr chain = blockLinkChain(*value);
  return change([&](OdDbBlockTableRecord* record) {
    // Extended data can be attached only under a registered application name, so registration
    // comes first. The throw is caught in change and comes out as 0, before the record's data is
    // touched.
    if (!odDbRegisterApp(record->database(), OdDbEntityHyperlinkPE::appName()))
      throw OdError(eInvalidRegApp);
    record->setXData(chain.get());
  });
}

int vqBlockDefinition_o::GetHyperLink(vqHyperLink** link)
{
  if (!link)
    return 0;
  OdDbBlockTableRecordPtr record = getObjectPtr(false, false);
  if (record.isNull())
    return 0;
  // Read by position (the application name at 0); the braces at 2 and 5
  // are passed over whatever they hold, and a chain that ends early leaves
  // the rest empty.
  OdString texts[5];
  bool flag = false;
  int position = 0;
  // Positions 1 to 5 fill texts[0] to texts[4], so the sub-location lands in texts[0], the address
  // in texts[2] and the description in texts[3]; 6 is the flag, and the closing braces after it
  // are not visited. A block without a link gives no chain at all, and the caller gets a link with
  // empty texts and a false flag.
  for (OdResBufPtr rb = record->xData(OdDbEntityHyperlinkPE::appName()); !rb.isNull() && position <= 6;
       rb = rb->next(), ++position) {
    if (position == 6) {
      const OdResBuf::ValueKind kind = rb->kind();
      // Either integer width is accepted, and only the value 1 counts as set, the one
      // blockLinkChain writes for true.
      flag = (kind == OdResBuf::kInt16 || kind == OdResBuf::kInt32) && rb->getInt32() == 1;
    } else if (position > 0) {
      texts[position - 1] = rb->getString();
    }
  }
  *link = new vqHyperLink_o(nullptr, CJxString(texts[2]), CJxString(texts[3]), CJxString(texts[0]), flag);
  return 1;
}

int vqBlockDefinition_o::DeleteHyperLink()
{
  OdDbBlockTableRecordPtr record = getObjectPtr(false, false);
  if (record.isNull())
    return 0;
  // Nothing to take away records nothing.
  if (!OdDbEntityHyperlinkPE::hasHyperlink(record.get()))
    return 1;
  // Released first, because change opens the same record for write.
  record.release();
  return change([](OdDbBlockTableRecord* r) { OdDbEntityHyperlinkPE::removeHyperlink(r); });
}

int vqBlockDefinition_o::GetExternalReference(vqExternalReference** reference)
{
  if (!reference)
    return 0;
  *reference = nullptr;
  if (IsKitObjectGone())
    return 0;
  // The caller's pointer is already null at this point, so an ordinary block answers 0 and leaves
  // it null.
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(GetObjectPtr(false, false).get());
  if (record.isNull() || !record->isFromExternalReference())
    return 0;
  // Let go before the wrapper is requested, which needs only the id.
  record.release();
  *reference = vqDocument_o::getVqObject<vqExternalReference_o>(GetObjectId(), GetvqDoc());
  return *reference != nullptr;
}
