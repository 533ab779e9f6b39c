/*
 * Keeps the ids of the point entities made in each registered drawing, and shows, hides, erases or
 * offers them for object tracking. AddDatabase must come first, since Add, Show, Hide and Clear do
 * nothing for a drawing without a list. Add puts a point on the JX_POINTS_LAYER layer and records
 * its id; Show and AddTempPoints send the ids through offer, which passes visible points to the
 * document's input point manager. Clear erases the entities, empties the list and has Erase remove
 * the stored dictionary.
 */
#include "CJxInferencePointManagerImpl.h"
#include <CJxDocument.h>
#include <CJxDocumentManager.h>
#include <CJxHitTestInfoImpl.h>
#include <CJxInputPointManagerImpl.h>
#include <CJxSystemServices.h>
#include <CJxUserIO.h>
#include <CJxView.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbDictionary.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbPoint.h>
#include <OdDbRegAppTable.h>
#include <OdDbRegAppTableRecord.h>
#include <OdResBuf.h>

namespace {

// The kit opens objects of a drawing it was handed as const.
OdDbDatabase* writable(const OdDbDatabase* database) { return const_cast<OdDbDatabase*>(database); }

} // namespace

void CJxInferencePointManagerImpl::AddDatabase(const OdDbDatabase* database)
{
  // A drawing already registered keeps its list, because emplace does not replace an entry; null
  // is refused, so it is never a key.
  if (database)
    m_points.emplace(database, OdArray<OdDbObjectId>());
}

void CJxInferencePointManagerImpl::RemoveDatabase(const OdDbDatabase* database) { m_points.erase(database); }

bool CJxInferencePointManagerImpl::GetEntities(const OdDbDatabase* database, OdArray<OdDbObjectId>*& ids)
{
  auto it = m_points.find(database);
  // The pointer leads into the map itself: changes through it change the list, and it dangles
  // after RemoveDatabase.
  ids = it == m_points.end() ? nullptr : &it->second;
  return ids != nullptr;
}

void CJxInferencePointManagerImpl::Add(const OdDbDatabase* database, const OdGePoint3d& position)
{
  // Since null is never a key, this look-up also stops a null drawing before it is used below.
  auto it = m_points.find(database);
  if (it == m_points.end())
    return;
  OdDbDatabase* db = writable(database);

  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForWrite).get());
  if (layers.isNull())
    return;
  OdDbObjectId layerId = layers->getAt(JX_POINTS_LAYER);
  if (layerId.isNull()) {
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(JX_POINTS_LAYER);
    layerId = layers->add(record);
  }
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(layerId.openObject(OdDb::kForWrite).get());
  if (layer.isNull())
    return;
  // These are set on each Add, not just for a new layer, so a layer that was frozen, unlocked or
  // turned off since is put back.
  layer->setIsFrozen(false);
  layer->setIsLocked(true);
  layer->setIsOff(false);

  OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(db->getRegAppTableId().openObject(OdDb::kForWrite).get());
  if (apps.isNull())
    return;
  // The application name must be registered in the drawing before extended data under it is
  // attached to the point.
  if (apps->getAt(JX_POINTS_XDATA_APP).isNull()) {
    OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
    app->setName(JX_POINTS_XDATA_APP);
    apps->add(app);
  }

  OdDbPointPtr point = OdDbPoint::createObject();
  // The defaults come first because they include the layer, which the next call then replaces.
  point->setDatabaseDefaults(db);
  point->setLayer(layerId, true);
  point->setPosition(position);
  OdResBufPtr xdata = OdResBuf::newRb(1001, OdString(JX_POINTS_XDATA_APP));
  // The application's name alone marks the point as the manager's.
  point->setXData(xdata.get(), true);

  // Where the drawing's new entities go: model space while a viewport of
  // the sheet is worked in.
  OdDbBlockTableRecordPtr space =
    OdDbBlockTableRecord::cast(db->currentSpaceId().openObject(OdDb::kForWrite).get());
  // Without a space the point joins neither the drawing nor the list, though the layer and
  // application name made above remain.
  if (space.isNull())
    return;
  // The id recorded is the one that appending to the space gives the point.
  it->second.push_back(space->appendOdDbEntity(point));
}

bool CJxInferencePointManagerImpl::offer(const OdDbObjectId& id, const CJxView* view,
                                         CJxHitTestInfoImpl* hitTest) const
{
  // True here means go on to the next id, also when this one is passed over as hidden or not a
  // point.
  OdDbPointPtr point = OdDbPoint::cast(id.openObject().get());
  if (point.isNull() || point->visibility() != OdDb::kVisible)
    return true;
  // A pointer whose cursor is hidden takes no tracking points.
  if (!hitTest || hitTest->GetCursorDisableCount() > 0)
    return true;
  // The view's coordinate system: eye coordinates with an inverse.
  if (!view || view->worldToEyeTransform().isSingular())
    return false;
  CJxDocument* document = hitTest->GetDocument();
  // A document whose user input object is of another class gives null, and the point is passed
  // over without ending the loop.
  CJxInputPointManagerImpl* manager =
    document ? dynamic_cast<CJxInputPointManagerImpl*>(document->GetJxUserIO()) : nullptr;
  if (manager) {
    const CJxOsnapPointImpl base(CJxOsnapPoint::kNode, point->position());
    manager->AddOtrackBasePoint(&base, false);
  }
  return true;
}

void CJxInferencePointManagerImpl::AddTempPoints(const OdDbDatabase* database, const CJxView* view,
                                                 CJxHitTestInfoImpl* hitTest)
{
  auto it = m_points.find(database);
  if (it == m_points.end())
    return;
  for (const OdDbObjectId& id : it->second)
    if (!offer(id, view, hitTest))
      return;
}

void CJxInferencePointManagerImpl::Show(const OdDbDatabase* database, const CJxView* view)
{
  auto it = m_points.find(database);
  if (it == m_points.end())
    return;
  CJxSystemServices* services = GetJxSystemServices();
  CJxDocumentManager* documents = services ? services->GetJxDocumentManager() : nullptr;
  CJxDocument* document = documents ? documents->GetJxDocument(database) : nullptr;
  CJxInputPointManagerImpl* manager =
    document ? dynamic_cast<CJxInputPointManagerImpl*>(document->GetJxUserIO()) : nullptr;
  // If any link from the services to the input manager is null, hitTest is null too: the points
  // are still made visible but not offered.
  CJxHitTestInfoImpl* hitTest = manager ? &manager->GetHitTestInfo() : nullptr;
  for (const OdDbObjectId& id : it->second) {
    OdDbEntityPtr point = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    if (point.isNull())
      continue;
    point->setVisibility(OdDb::kVisible, true);
    // The write access is given up before offer opens the same entity for reading and checks the
    // visibility just set.
    point.release();
    if (hitTest && !offer(id, view, hitTest))
      return;
  }
}

void CJxInferencePointManagerImpl::Hide(const OdDbDatabase* database)
{
  auto it = m_points.find(database);
  if (it == m_points.end())
    return;
  // The ids stay in the list, so a later Show can bring the same points back.
  for (const OdDbObjectId& id : it->second) {
    OdDbEntityPtr point = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    if (!point.isNull())
      point->setVisibility(OdDb::kInvisible, true);
  }
}

void CJxInferencePointManagerImpl::Clear(const OdDbDatabase* database)
{
  auto it = m_points.find(database);
  if (it == m_points.end())
    return;
  for (const OdDbObjectId& id : it->second) {
    OdDbObjectPtr point = id.openObject(OdDb::kForWrite);
    if (!point.isNull())
      point->erase();
  }
  // Only the ids go; the drawing stays registered, which Erase checks for and a later Add relies
  // on.
  it->second.clear();
  Erase(database);
}

void CJxInferencePointManagerImpl::Erase(const OdDbDatabase* database)
{
  if (m_points.find(database) == m_points.end())
    return;
  OdDbDictionaryPtr named =
    OdDbDictionary::cast(writable(database)->getNamedObjectsDictionaryId().openObject().get());
  if (named.isNull())
    return;
  const OdDbObjectId dictionaryId = named->getAt(JX_INFERENCE_POINTS);
  if (dictionaryId.isNull())
    return;
  named.release();
  OdDbDictionaryPtr points = OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForWrite).get());
  if (points.isNull())
    return;
  // Keys are gathered during the walk and removed after it, so the dictionary does not lose
  // entries under its running iterator.
  OdArray<OdString> keys;
  for (OdDbDictionaryIteratorPtr entry = points->newIterator(); !entry->done(); entry->next()) {
    OdDbObjectPtr object = entry->getObject(OdDb::kForWrite);
    if (!object.isNull())
      object->erase();
    // The key is noted even when its object could not be opened, so that entry is removed as well.
    keys.push_back(entry->name());
  }
  for (const OdString& key : keys)
    points->remove(key);
  points->erase();
}
