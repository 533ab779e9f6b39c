/*
 * Finds, creates, lists and deletes the layers of one drawing, and strips overrides from given
 * layers. The layer methods look ids up in the kit's layer table and hand out vqLayer_o wrappers
 * that getVqObject supplies for those ids. The override methods end in eachLayer, reached through
 * removeIn for one viewport or removeInSheets for the viewports of the sheets, with the property
 * chosen by a member function pointer. The manager stores no drawing: its parent is the document,
 * and the database is asked for on each call.
 */
#include "vqLayerManager_o.h"
#include "vqEntityReactor.h"
#include "vqDocument_o.h"
#include "vqDbObject.h"
#include "vqLayer_o.h"
#include "vqUtility.h"
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbDictionary.h>
#include <OdDbDictionaryIterator.h>
#include <OdDbLayout.h>
#include <OdDbViewport.h>
#include <OdError.h>
#include <NimbrelAssert.h>
#include <vqViewport.h>

namespace {

// Applies the change to each listed layer, opened for write through its own
// API object, in order; false at the first item that gives no layer record
// and on a kit error, the layers before it keeping their change.
template <class Change>
int eachLayer(QList<vqObject*> const& layers, Change&& change)
{
  // An empty list counts as a failure, not as a success with nothing to do.
  if (layers.isEmpty())
    return 0;
  try {
    for (vqObject* item : layers) {
      vqDbObject* object = dynamic_cast<vqDbObject*>(item);
      if (!object)
        return 0;
      // The cast gives null for a kit object of another kind, so a list with a non-layer in it
      // stops here.
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(object->GetObjectPtr(true, false).get());
      if (layer.isNull())
        return 0;
      // The smart pointer goes out of scope after each pass, so this loop holds one record at a
      // time.
      change(*layer);
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

} // namespace

vqLayerManager_o::vqLayerManager_o(vqDocument_o* document)
{
  setVqType(vqLayerManagerType);
  if (document)
    setVqParent(document);
}

vqDocument_o* vqLayerManager_o::document() const
{
  return dynamic_cast<vqDocument_o*>(getVqParent());
}

CJxDatabase* vqLayerManager_o::database() const
{
  vqDocument_o* doc = document();
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  // A database without a layer table counts as none, so callers can open getLayerTableId() without
  // testing it for null.
  return db && !db->getLayerTableId().isNull() ? db : nullptr;
}

int vqLayerManager_o::IsSame(vqLayerManager* other)
{
  if (!other)
    return 0;
  vqDocument_o* mine = document();
  vqDocument_o* theirs = dynamic_cast<vqDocument_o*>(other->getVqParent());
  // Two managers are the same when their documents are; the addresses of the managers do not
  // matter.
  return mine && theirs && mine->IsSame(theirs);
}

int vqLayerManager_o::CreateLayer(QString const& name, vqLayer** layer, vqCreateObjectResult_e* result)
{
  // After this test the outputs get their failure values at once, so a caller that gets 0 from a
  // missing database still reads Error and a null layer.
  if (!layer || !result)
    return 0;
  *result = vqCreateObjectResult_Error;
  *layer = nullptr;
  CJxDatabase* db = database();
  if (!db)
    return 0;
  try {
    const OdString kitName = vqUtility::ConvertQStringToOdString(name);
    OdDbObjectId id;
    {
      // Opened for read in a block of its own, so that the table is closed again before it is
      // opened for write further down.
      OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForRead).get());
      if (table.isNull())
        return 0;
      // The flag lets the lookup return erased records too. The test below then treats an erased
      // layer's name as free, and a new record is made.
      id = table->getAt(kitName, true);
    }
    if (!id.isNull() && !id.isErased()) {
      OdDbObjectPtr found;
      if (id.openObject(found, OdDb::kForRead) != eOk || !found->isKindOf(OdDbLayerTableRecord::desc()))
        return 0;
      // The record was opened only to test its kind; the wrapper is made from the id.
      found.release();
      *layer = vqDocument_o::getVqObject<vqLayer_o>(id, document());
      *result = vqCreateObjectResult_AlreadyExists;
      // An existing name is a success here: the caller gets that layer, and tells it from a new
      // one by the result.
      return *layer != nullptr;
    }
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
    if (table.isNull())
      return 0;
    // The record gets its name before it joins the table, which files records by name. A kit error
    // from setName or add is caught below, and both outputs go back to their failure values.
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(kitName);
    // A new layer draws continuous lines, as the drawing's own layers do.
    record->setLinetypeObjectId(db->getLinetypeContinuousId());
    id = table->add(record.get());
    // Record and table are closed before the wrapper is made, so neither is still open for write
    // at that point.
    record.release();
    table.release();
    *layer = vqDocument_o::getVqObject<vqLayer_o>(id, document());
    if (!*layer)
      return 0;
    *result = vqCreateObjectResult_Success;
    return 1;
  } catch (const OdError&) {
    *layer = nullptr;
    *result = vqCreateObjectResult_Error;
    return 0;
  }
}

int vqLayerManager_o::GetLayer(QString const& name, vqLayer** layer)
{
  if (!layer)
    return 0;
  *layer = nullptr;
  CJxDatabase* db = database();
  if (!db)
    return 0;
  try {
    OdDbObjectId id;
    {
      OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForRead).get());
      if (table.isNull())
        return 0;
      // Without the flag used in CreateLayer, erased layers are not found.
      id = table->getAt(vqUtility::ConvertQStringToOdString(name));
    }
    OdDbObjectPtr found;
    // The order matters: a null id is not opened, and found is read only after the open succeeded.
    if (id.isNull() || id.openObject(found, OdDb::kForRead) != eOk || !found->isKindOf(OdDbLayerTableRecord::desc()))
      return 0;
    found.release();
    *layer = vqDocument_o::getVqObject<vqLayer_o>(id, document());
    return *layer != nullptr;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLayerManager_o::GetActiveLayer(vqLayer** layer)
{
  if (!layer)
    return 0;
  *layer = nullptr;
  CJxDatabase* db = database();
  if (!db)
    return 0;
  try {
    // CLAYER is the drawing's header variable for the current layer.
    const OdDbObjectId id = db->getCLAYER();
    OdDbObjectPtr found;
    if (id.isNull() || id.openObject(found, OdDb::kForRead) != eOk || !found->isKindOf(OdDbLayerTableRecord::desc()))
      return 0;
    found.release();
    *layer = vqDocument_o::getVqObject<vqLayer_o>(id, document());
    return *layer != nullptr;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLayerManager_o::GetLayers(QList<vqLayer*>* layers)
{
  if (!layers)
    return 0;
  // Emptied before the database is tested, so entries from an earlier call do not survive a
  // failure.
  layers->clear();
  CJxDatabase* db = database();
  if (!db)
    return 0;
  try {
    // The ids are collected first and the table is closed, so no iterator is open while wrappers
    // are made.
    std::vector<OdDbObjectId> ids;
    {
      OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForRead).get());
      if (table.isNull())
        return 0;
      // The flags start the iterator at the first record, move it forward and skip erased layers.
      for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
        if (OdDbLayerTableRecord::cast(it->getRecord(OdDb::kForRead).get()).isNull())
          return 0;
        ids.push_back(it->getRecordId());
      }
    }
    for (const OdDbObjectId& id : ids) {
      vqLayer_o* layer = vqDocument_o::getVqObject<vqLayer_o>(id, document());
      // The wrappers appended before this point stay in the list, so its content counts only when
      // the result is 1.
      if (!layer)
        return 0;
      layers->append(layer);
    }
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

// Looks the name up, lets purge tell whether the layer is in use, and only then erases it. On a
// result of 0 removed is false.
int vqLayerManager_o::RemoveLayer(QString const& name, bool* removed)
{
  if (!removed)
    return 0;
  *removed = false;
  CJxDatabase* db = database();
  if (!db)
    return 0;
  try {
    OdDbObjectId id;
    {
      OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForRead).get());
      if (table.isNull())
        return 0;
      // An erased layer can be found here as well. It passes the next check, but the open for
      // write leaves the flag out and gives null, so the result is 0.
      id = table->getAt(vqUtility::ConvertQStringToOdString(name), true);
    }
    if (id.isNull())
      return 0;
    {
      OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::cast(id.openObject(OdDb::kForRead, true).get());
      // Dependent records come from an external reference and are not deleted from this drawing.
      if (record.isNull() || record->isDependent())
        return 0;
    }
    OdDbObjectIdArray ids;
    ids.append(id);
    // purge erases nothing itself: it takes out of the array the ids that are still referenced.
    // With one id put in, an empty array means that the layer is in use.
    db->purge(ids);
    if (ids.isEmpty())
      return 0;
    OdDbObjectPtr record = id.openObject(OdDb::kForWrite);
    if (record.isNull() || record->erase(true) != eOk)
      return 0;
    // The layer's API objects go with it: their wrappers answer gone.
    vqEntityReactor::ReleaseBound(record.get());
    *removed = true;
    return 1;
  } catch (const OdError&) {
    return 0;
  }
}

int vqLayerManager_o::RemoveAllOverrides(QList<vqObject*> const& layers)
{
  return eachLayer(layers, [](OdDbLayerTableRecord& layer) { layer.removeAllOverrides(); });
}

int vqLayerManager_o::removeIn(QList<vqObject*> const& layers, vqViewport* viewport, Removal removal)
{
  if (layers.isEmpty() || !viewport)
    return 0;
  OdDbObjectId id;
  try {
    // dynamic_cast crosses from the viewport interface to vqDbObject, and gives null when the
    // object is not of that kind.
    vqDbObject* object = dynamic_cast<vqDbObject*>(static_cast<vqObject*>(viewport));
    OdDbObjectPtr opened = object ? object->GetObjectPtr(false, false) : OdDbObjectPtr();
    if (opened.isNull() || !opened->isKindOf(OdDbViewport::desc()))
      return 0;
    // A viewport of no drawing has no overrides to lose; it is not made part
    // of the drawing for the asking.
    id = opened->objectId();
  } catch (const OdError&) {
    return 0;
  }
  if (id.isNull())
    return 0;
  // The member pointer selects the property: RemoveColorOverride, for instance, arrives here with
  // removeColorOverride.
  return eachLayer(layers, [&](OdDbLayerTableRecord& layer) { (layer.*removal)(id); });
}

bool vqLayerManager_o::sheetViewports(OdDbObjectIdArray& ids)
{
  vqDocument_o* doc = document();
  CJxDatabase* db = doc ? doc->GetJxDatabase() : nullptr;
  if (!db)
    return false;
  // The flag lets the kit create the layout dictionary when it is absent.
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId(true).openObject(OdDb::kForRead).get());
  if (layouts.isNull())
    return false;
  const OdDbObjectId model = db->getModelSpaceId();
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(true); !it->done(); it->next()) {
    OdDbLayoutPtr layout = OdDbLayout::cast(it->getObject(OdDb::kForRead).get());
    if (layout.isNull()) {
      // An entry that is not a layout is reported and skipped, so the other sheets are still
      // collected.
      NimbrelAssertFuncW(L"!pLayout.isNull()", L"vqLayerManager_o", __LINE__);
      continue;
    }
    // The model layout is no sheet, so its viewports are left out.
    if (layout->getBlockTableRecordId() == model)
      continue;
    for (const OdDbObjectId& id : layout->getViewportArray())
      ids.append(id);
  }
  // True with no ids added is a valid answer for a drawing without sheet viewports; removeInSheets
  // then still opens each layer and returns 1.
  return true;
}

int vqLayerManager_o::removeInSheets(QList<vqObject*> const& layers, Removal removal)
{
  if (layers.isEmpty())
    return 0;
  OdDbObjectIdArray viewports;
  try {
    // Collected once and used for all layers: with 4 layers and 6 viewports the removal runs 24
    // times.
    if (!sheetViewports(viewports))
      return 0;
  } catch (const OdError&) {
    return 0;
  }
  return eachLayer(layers, [&](OdDbLayerTableRecord& layer) {
    for (const OdDbObjectId& id : viewports)
      if (!id.isNull())
        (layer.*removal)(id);
  });
}

int vqLayerManager_o::RemoveViewportOverrides(QList<vqObject*> const& layers, vqViewport* viewport)
{
  // This removal drops the overrides of all properties in the viewport, unlike the single-property
  // ones below.
  return removeIn(layers, viewport, &OdDbLayerTableRecord::removeViewportOverrides);
}

int vqLayerManager_o::RemoveColorOverrides(QList<vqObject*> const& layers)
{
  return removeInSheets(layers, &OdDbLayerTableRecord::removeColorOverride);
}

int vqLayerManager_o::RemoveColorOverride(QList<vqObject*> const& layers, vqViewport* viewport)
{
  return removeIn(layers, viewport, &OdDbLayerTableRecord::removeColorOverride);
}

int vqLayerManager_o::RemoveLineStyleOverrides(QList<vqObject*> const& layers)
{
  return removeInSheets(layers, &OdDbLayerTableRecord::removeLinetypeOverride);
}

int vqLayerManager_o::RemoveLineStyleOverride(QList<vqObject*> const& layers, vqViewport* viewport)
{
  return removeIn(layers, viewport, &OdDbLayerTableRecord::removeLinetypeOverride);
}

int vqLayerManager_o::RemoveLineWeightOverrides(QList<vqObject*> const& layers)
{
  return removeInSheets(layers, &OdDbLayerTableRecord::removeLineWeightOverride);
}

int vqLayerManager_o::RemoveLineWeightOverride(QList<vqObject*> const& layers, vqViewport* viewport)
{
  return removeIn(layers, viewport, &OdDbLayerTableRecord::removeLineWeightOverride);
}

int vqLayerManager_o::RemoveTransparencyOverrides(QList<vqObject*> const& layers)
{
  return removeInSheets(layers, &OdDbLayerTableRecord::removeTransparencyOverride);
}

int vqLayerManager_o::RemoveTransparencyOverride(QList<vqObject*> const& layers, vqViewport* viewport)
{
  return removeIn(layers, viewport, &OdDbLayerTableRecord::removeTransparencyOverride);
}

int vqLayerManager_o::RemovePrintStyleOverrides(QList<vqObject*> const& layers)
{
  return removeInSheets(layers, &OdDbLayerTableRecord::removePlotStyleOverride);
}

int vqLayerManager_o::RemovePrintStyleOverride(QList<vqObject*> const& layers, vqViewport* viewport)
{
  return removeIn(layers, viewport, &OdDbLayerTableRecord::removePlotStyleOverride);
}
