/*
 * Answers what lies under a pixel and what kind of thing it is. UnderPointer turns the pixel into
 * a world point and an aperture in drawing units, then leaves the search to a selection set. Its
 * ids can go on to CommonClass and CommonDxfName, which open the objects one by one. The queries
 * about block definitions go through one helper that fetches the reference's definition record.
 * Nothing is kept between calls, so they may come in any order.
 */
#include "CJxHitTestObjects.h"
#include "CJxSelectionSetImpl.h"
#include <CJxDatabase.h>
#include <CJxDocument.h>
#include <CJxView.h>
#include <OdDbBlockReference.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbDatabase.h>
#include <OdDbDictionary.h>
#include <OdDbEntity.h>
#include <OdDbHostAppServices.h>
#include <OdDbObjectIterator.h>
#include <OdResBuf.h>
#include <OdRxClass.h>
#include <vector>

OdArray<OdDbObjectId> CJxHitTestObjects::UnderPointer(CJxDocument* document, const QPoint& pixel, bool single)
{
  OdArray<OdDbObjectId> found;
  OdDbDatabase* db = document ? document->GetJxDatabase() : nullptr;
  const CJxView* view = document ? document->GetActiveJxView() : nullptr;
  // The negated test also stops a pixel size that is not a number.
  if (!db || !view || !(view->GetPixelSize() > 0))
    return found;
  OdDbHostAppServices* host = odDbHostServicesOf(db);
  // The pick box counts pixels: 3 pixels at 0.5 drawing units each give an aperture of 1.5.
  const double aperture = (host ? host->getPICKBOX() : 3) * view->GetPixelSize();
  CJxSelectionSetImpl set(db);
  set.SelectByPoint(view->PixelToWorld(QPointF(pixel) + QPointF(0.5, 0.5)), aperture, single);
  return set.GetIdArray();
}

OdRxClass* CJxHitTestObjects::CommonClass(const OdArray<OdDbObjectId>& ids)
{
  OdRxClass* common = nullptr;
  for (unsigned int i = 0; i < ids.size(); ++i) {
    OdDbObjectPtr object = ids[i].openObject();
    if (object.isNull())
      return nullptr;
    OdRxClass* own = object->isA();
    if (!common) {
      common = own;
      continue;
    }
    // Climbs until the object's own class derives from the candidate: a line followed by a circle
    // climbs from OdDbLine to OdDbCurve. Later objects can only move it further up.
    while (common && !own->isDerivedFrom(common))
      common = common->myParent();
    if (!common)
      return nullptr;
  }
  return common;
}

CJxString CJxHitTestObjects::CommonDxfName(const OdArray<OdDbObjectId>& ids)
{
  OdRxClass* common = CommonClass(ids);
  if (!common)
    return CJxString();
  OdString name;
  for (unsigned int i = 0; i < ids.size(); ++i) {
    OdDbObjectPtr object = ids[i].openObject();
    const OdString own = object->dxfTypeName();
    if (i == 0)
      name = own;
    else if (name != own) {
      // An empty name marks the disagreement, so the fallback below takes the name of the common
      // class.
      name = OdString();
      break;
    }
  }
  if (name.isEmpty())
    name = common->dxfName();
  return CJxString(name);
}

bool CJxHitTestObjects::HasAttributes(const OdDbBlockReference& reference)
{
  OdDbObjectIteratorPtr it = reference.attributeIterator();
  // A fresh iterator stands on the first attribute, so being done at once means there is none.
  return !it.isNull() && !it->done();
}

namespace {
OdDbBlockTableRecordPtr definitionOf(const OdDbBlockReference& reference)
{
  return OdDbBlockTableRecord::cast(reference.blockTableRecord().openObject().get());
}
} // namespace

bool CJxHitTestObjects::IsExternalReference(const OdDbBlockReference& reference)
{
  OdDbBlockTableRecordPtr definition = definitionOf(reference);
  return !definition.isNull() && definition->isFromExternalReference();
}

OdDbObjectId CJxHitTestObjects::DynamicBlockId(const OdDbBlockReference& reference)
{
  OdDbBlockTableRecordPtr definition = definitionOf(reference);
  if (definition.isNull())
    return OdDbObjectId();
  // An anonymous representation names the dynamic block it shows.
  const OdResBufPtr data = definition->xData(OdString(L"AcDbBlockRepBTag"));
  // Group 1005 holds a handle, looked up in the definition's own database. A handle that finds no
  // object lets the walk go on.
  for (OdResBufPtr rb = data; !rb.isNull(); rb = rb->next())
    if (rb->restype() == 1005 && definition->database()) {
      const OdDbObjectId id = definition->database()->getOdDbObjectId(OdDbHandle(rb->getHandle()));
      if (!id.isNull())
        return id;
    }
  // The dynamic block itself keeps its parameters in its dictionary.
  OdDbDictionaryPtr extension = OdDbDictionary::cast(definition->extensionDictionary().openObject().get());
  if (!extension.isNull() && extension->has(OdString(L"ACAD_ENHANCEDBLOCK")))
    return definition->objectId();
  return OdDbObjectId();
}

CJxString CJxHitTestObjects::BlockName(const OdDbBlockReference& reference)
{
  OdDbBlockTableRecordPtr definition = definitionOf(reference);
  return definition.isNull() ? CJxString() : CJxString(definition->getName());
}

bool CJxHitTestObjects::HasXData(const OdDbObject& object, const CJxString& application)
{
  OdResBufPtr data = object.xData(OdString(application.c_str()));
  return !data.isNull();
}
