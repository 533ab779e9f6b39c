// The document's lookups of API objects, its block definitions, its layer
// manager, its undo records and the layer-lock test.
#include "vqBackgrounds_o.h"
#include "vqDocument_o.h"
#include "vqApplication_o.h"
#include "vqCircleArc_o.h"
#include "vqSimpleNote_o.h"
#include "vqNote_o.h"
#include "vqEllipseArc_o.h"
#include "vqPolyLine_o.h"
#include "vqPolyLine3D_o.h"
#include "vqSpline_o.h"
#include "vqRay_o.h"
#include "vqInfiniteLine_o.h"
#include "vqFace_o.h"
#include "vqSolid_o.h"
#include "vqReferenceImage_o.h"
#include "vqPolygonMesh_o.h"
#include "vqPolyFaceMesh_o.h"
#include "vqRichLine_o.h"
#include "vqShape_o.h"
#include "vqTrace_o.h"
#include "vqEmbeddedObject_o.h"
#include "vqLeader_o.h"
#include "vqTable_o.h"
#include "vqTolerance_o.h"
#include "vqAttributeDefinition_o.h"
#include "vqAttribute_o.h"
#include "vqBlockDefinition_o.h"
#include "vqBlockInstance_o.h"
#include "vqCircle_o.h"
#include "vqDbObject.h"
#include "vqDictionary_o.h"
#include "vqXRecord_o.h"
#include "vqGroup_o.h"
#include "vqViewTile_o.h"
#include "vqLayerManager_o.h"
#include "vqTextStyleManager_o.h"
#include "vqTextStyle_o.h"
#include "vqLineStyle_o.h"
#include "vqDimensionStyleManager_o.h"
#include "vqRichLineStyleManager_o.h"
#include "vqRichLineStyle_o.h"
#include <OdDbMlineStyle.h>
#include "vqTableStyle_o.h"
#include <OdDbTableStyle.h>
#include <OdDbGroup.h>
#include "vqLineStyleManager_o.h"
#include "vqTableStyleManager_o.h"
#include "vqShapeManager_o.h"
#include "vqViewManager_o.h"
#include "vqCustomCoordinateSystemManager_o.h"
#include "vqCustomCoordinateSystem_o.h"
#include <OdDbUCSTableRecord.h>
#include "vqDrawingProperties_o.h"
#include "vqDocumentExporter_o.h"
#include "vqSelectionManager_o.h"
#include "vqLayer_o.h"
#include "vqLine_o.h"
#include "vqViewport_o.h"
#include "vqExternalReference_o.h"
#include "vqHatch_o.h"
#include "vqRegion_o.h"
#include "vqModel_o.h"
#include "vqPoint_o.h"
#include "vqAlignedDimension_o.h"
#include "vqAngularDimension_o.h"
#include "vqDiameterDimension_o.h"
#include "vqDimensionStyle_o.h"
#include "vqOrdinateDimension_o.h"
#include "vqRadialDimension_o.h"
#include "vqArcLengthDimension_o.h"
#include "vqJoggedDimension_o.h"
#include <OdDbArcDimension.h>
#include <OdDbRadialDimensionLarge.h>
#include "vqRotatedDimension_o.h"
#include "vqSheet_o.h"
#include "vqNamedView_o.h"
#include "vqUtility.h"
#include <CJxCommandContext.h>
#include <CJxDocument.h>
#include <OdDbAttribute.h>
#include <OdDbAttributeDefinition.h>
#include <OdDb2dPolyline.h>
#include <OdDbPolyline.h>
#include <OdDbArc.h>
#include <OdDbText.h>
#include <OdDbMText.h>
#include <OdDbEllipse.h>
#include <OdDbRay.h>
#include <OdDbXline.h>
#include <OdDb3dPolyline.h>
#include <OdDbSpline.h>
#include <OdDbFace.h>
#include <OdDbOle2Frame.h>
#include <OdDbSolid.h>
#include <OdDbLine.h>
#include <OdDbViewport.h>
#include <OdDbPoint.h>
#include <OdDb2LineAngularDimension.h>
#include <OdDb3PointAngularDimension.h>
#include <OdDbAlignedDimension.h>
#include <OdDbDiametricDimension.h>
#include <OdDbDimStyleTableRecord.h>
#include <OdDbOrdinateDimension.h>
#include <OdDbRadialDimension.h>
#include <OdDbRotatedDimension.h>
#include <OdDbCircle.h>
#include <OdDbBlockTable.h>
#include <OdDbBlockTableRecord.h>
#include <OdDbLayerTable.h>
#include <OdDbLayerTableRecord.h>
#include <OdDbHandle.h>
#include <OdDbDictionary.h>
#include <OdDbViewportTableRecord.h>
#include <OdError.h>

namespace {

// The object's API object of class T, its type id set: one already bound is
// found on the object in hand; a new one is made after the object is
// released.
template <class T>
vqObject* apiObjectOf(OdDbObjectPtr& object, OdDbObjectId const& id, vqDocument_o* document, vqObjectType_e t,
                      vqObjectType_e& type)
{
  type = t;
  vqObject* found = nullptr;
  vqDocument_o::FindvqObjectByPtr<T>(object, &found);
  object.release();
  return found ? found : new T(document, id);
}

} // namespace

vqObject* vqDocument_o::boundVqObject(const OdDbObject* object, vqDocument_o* document)
{
  if (!object)
    return nullptr;
  vqObject* found = nullptr;
  CJxDatabase* db = document ? document->GetJxDatabase() : nullptr;
  if (db && object->objectId() == db->getModelSpaceId())
    return FindvqObjectOn<vqModel_o>(object, &found) ? found : nullptr;
  const OdRxClass* const exact = object->isA();
  if (exact == OdDbLine::desc())
    FindvqObjectOn<vqLine_o>(object, &found);
  else if (exact == OdDbCircle::desc())
    FindvqObjectOn<vqCircle_o>(object, &found);
  else if (exact == OdDbArc::desc())
    FindvqObjectOn<vqCircleArc_o>(object, &found);
  else if (exact == OdDbPoint::desc())
    FindvqObjectOn<vqPoint_o>(object, &found);
  else if (exact == OdDbPolyline::desc())
    FindvqObjectOn<vqPolyLine_o>(object, &found);
  return found;
}

vqObject* vqDocument_o::getVqObjectById(OdDbObjectId const& id, vqDocument_o* document, vqObjectType_e& type)
{
  bool opened = false;
  return getVqObjectById(id, document, type, opened);
}

vqObject* vqDocument_o::getVqObjectById(OdDbObjectId const& id, vqDocument_o* document, vqObjectType_e& type,
                                        bool& opened)
{
  type = vqObjectUndefinedType;
  OdDbObjectPtr object;
  opened = !id.isNull() && id.openObject(object, OdDb::kForRead, true) == eOk && !object.isNull();
  if (!opened)
    return nullptr;
  // The model's space first: every change to the model notifies it, and it
  // would be tried against every class below before it is reached.
  CJxDatabase* db = document ? document->GetJxDatabase() : nullptr;
  if (db && id == db->getModelSpaceId())
    return apiObjectOf<vqModel_o>(object, id, document, vqModelType, type);
  // The commonest entities by their own class: none of them derives from a
  // class tried before its place below, so the answer is the same, without
  // the walk through every class before it.
  const OdRxClass* const exact = object->isA();
  if (exact == OdDbLine::desc())
    return apiObjectOf<vqLine_o>(object, id, document, vqLineType, type);
  if (exact == OdDbCircle::desc())
    return apiObjectOf<vqCircle_o>(object, id, document, vqCircleType, type);
  if (exact == OdDbArc::desc())
    return apiObjectOf<vqCircleArc_o>(object, id, document, vqCircleArcType, type);
  if (exact == OdDbPoint::desc())
    return apiObjectOf<vqPoint_o>(object, id, document, vqPointType, type);
  if (exact == OdDbPolyline::desc())
    return apiObjectOf<vqPolyLine_o>(object, id, document, vqPolyLineType, type);
  if (object->isKindOf(OdDbAttributeDefinition::desc()))
    return apiObjectOf<vqAttributeDefinition_o>(object, id, document, vqAttributeDefinitionType, type);
  if (object->isKindOf(OdDbAttribute::desc()))
    return apiObjectOf<vqAttribute_o>(object, id, document, vqAttributeInstanceType, type);
  if (object->isA() == OdDbBlockReference::desc()) {
    OdDbObjectPtr block;
    const OdDbObjectId blockId = static_cast<OdDbBlockReference*>(object.get())->blockTableRecord();
    const bool opens = blockId.openObject(block, OdDb::kForRead) == eOk && block->isKindOf(OdDbBlockTableRecord::desc());
    block.release();
    if (!opens) {
      object.release();
      return nullptr;
    }
    return apiObjectOf<vqBlockInstance_o>(object, id, document, vqBlockInstanceType, type);
  }
  if (object->isKindOf(OdDbTable::desc()))
    return apiObjectOf<vqTable_o>(object, id, document, vqTableType, type);
  if (object->isKindOf(OdDbFcf::desc()))
    return apiObjectOf<vqTolerance_o>(object, id, document, vqToleranceType, type);
  if (object->isKindOf(OdDbLeader::desc()))
    return apiObjectOf<vqLeader_o>(object, id, document, vqLeaderType, type);
  // Dimensions by their kind.
  if (object->isKindOf(OdDbAlignedDimension::desc()))
    return apiObjectOf<vqAlignedDimension_o>(object, id, document, vqAlignedDimensionType, type);
  if (object->isKindOf(OdDbRotatedDimension::desc()))
    return apiObjectOf<vqRotatedDimension_o>(object, id, document, vqRotatedDimensionType, type);
  if (object->isKindOf(OdDb2LineAngularDimension::desc()) || object->isKindOf(OdDb3PointAngularDimension::desc()))
    return apiObjectOf<vqAngularDimension_o>(object, id, document, vqAngularDimensionType, type);
  if (object->isKindOf(OdDbDiametricDimension::desc()))
    return apiObjectOf<vqDiameterDimension_o>(object, id, document, vqDiameterDimensionType, type);
  if (object->isKindOf(OdDbRadialDimension::desc()))
    return apiObjectOf<vqRadialDimension_o>(object, id, document, vqRadialDimensionType, type);
  if (object->isKindOf(OdDbOrdinateDimension::desc()))
    return apiObjectOf<vqOrdinateDimension_o>(object, id, document, vqOrdinateDimensionType, type);
  if (object->isKindOf(OdDbArcDimension::desc()))
    return apiObjectOf<vqArcLengthDimension_o>(object, id, document, vqArcLengthDimensionType, type);
  if (object->isKindOf(OdDbRadialDimensionLarge::desc()))
    return apiObjectOf<vqJoggedDimension_o>(object, id, document, vqJoggedDimensionType, type);
  if (object->isKindOf(OdDbDimStyleTableRecord::desc()))
    return apiObjectOf<vqDimensionStyle_o>(object, id, document, vqDimensionStyleType, type);
  if (object->isKindOf(OdDbLinetypeTableRecord::desc()))
    return apiObjectOf<vqLineStyle_o>(object, id, document, vqLineStyleType, type);
  if (object->isKindOf(OdDbTextStyleTableRecord::desc()))
    return apiObjectOf<vqTextStyle_o>(object, id, document, vqTextStyleType, type);
  if (object->isKindOf(OdDbMlineStyle::desc()))
    return apiObjectOf<vqRichLineStyle_o>(object, id, document, vqRichLineStyleType, type);
  if (object->isKindOf(OdDbTableStyle::desc()))
    return apiObjectOf<vqTableStyle_o>(object, id, document, vqTableStyleType, type);
  if (object->isKindOf(OdDbGroup::desc()))
    return apiObjectOf<vqGroup_o>(object, id, document, vqGroupType, type);
  // In this order: a kind of class first, as the kit's classes derive.
  if (object->isKindOf(OdDbLine::desc()))
    return apiObjectOf<vqLine_o>(object, id, document, vqLineType, type);
  if (object->isKindOf(OdDbPoint::desc()))
    return apiObjectOf<vqPoint_o>(object, id, document, vqPointType, type);
  if (object->isKindOf(OdDbCircle::desc()))
    return apiObjectOf<vqCircle_o>(object, id, document, vqCircleType, type);
  if (object->isKindOf(OdDbArc::desc()))
    return apiObjectOf<vqCircleArc_o>(object, id, document, vqCircleArcType, type);
  if (object->isKindOf(OdDbText::desc()))
    return apiObjectOf<vqSimpleNote_o>(object, id, document, vqSimpleNoteType, type);
  if (object->isKindOf(OdDbEllipse::desc()))
    return apiObjectOf<vqEllipseArc_o>(object, id, document, vqEllipseArcType, type);
  if (object->isKindOf(OdDbPolyline::desc()) || object->isKindOf(OdDb2dPolyline::desc()))
    return apiObjectOf<vqPolyLine_o>(object, id, document, vqPolyLineType, type);
  if (object->isKindOf(OdDbRay::desc()))
    return apiObjectOf<vqRay_o>(object, id, document, vqRayType, type);
  if (object->isKindOf(OdDbXline::desc()))
    return apiObjectOf<vqInfiniteLine_o>(object, id, document, vqInfiniteLineType, type);
  if (object->isKindOf(OdDbMText::desc()))
    return apiObjectOf<vqNote_o>(object, id, document, vqNoteType, type);
  if (object->isKindOf(OdDb3dPolyline::desc()))
    return apiObjectOf<vqPolyLine3D_o>(object, id, document, vqPolyLine3DType, type);
  if (object->isKindOf(OdDbSpline::desc()))
    return apiObjectOf<vqSpline_o>(object, id, document, vqSplineType, type);
  if (object->isKindOf(OdDbFace::desc()))
    return apiObjectOf<vqFace_o>(object, id, document, vqFaceType, type);
  if (object->isKindOf(OdDbSolid::desc()))
    return apiObjectOf<vqSolid_o>(object, id, document, vqSolidType, type);
  // Pictures, meshes, traces, rich lines and shapes.
  if (object->isKindOf(OdDbRasterImage::desc()))
    return apiObjectOf<vqReferenceImage_o>(object, id, document, vqReferenceImageType, type);
  if (object->isKindOf(OdDbPolygonMesh::desc()))
    return apiObjectOf<vqPolygonMesh_o>(object, id, document, vqPolygonMeshType, type);
  if (object->isKindOf(OdDbPolyFaceMesh::desc()))
    return apiObjectOf<vqPolyFaceMesh_o>(object, id, document, vqPolyFaceMeshType, type);
  if (object->isKindOf(OdDbTrace::desc()))
    return apiObjectOf<vqTrace_o>(object, id, document, vqTraceType, type);
  if (object->isKindOf(OdDbMline::desc()))
    return apiObjectOf<vqRichLine_o>(object, id, document, vqRichLineType, type);
  if (object->isKindOf(OdDbShape::desc()))
    return apiObjectOf<vqShape_o>(object, id, document, vqShapeType, type);
  if (object->isKindOf(OdDbOle2Frame::desc()))
    return apiObjectOf<vqEmbeddedObject_o>(object, id, document, vqEmbeddedObjectType, type);
  if (object->isKindOf(OdDbHatch::desc()))
    return apiObjectOf<vqHatch_o>(object, id, document, vqHatchType, type);
  if (object->isKindOf(OdDbRegion::desc()))
    return apiObjectOf<vqRegion_o>(object, id, document, vqRegionType, type);
  if (object->isKindOf(OdDbViewport::desc()))
    return apiObjectOf<vqViewport_o>(object, id, document, vqViewportType, type);
  if (object->isKindOf(OdDbLayerTableRecord::desc()))
    return apiObjectOf<vqLayer_o>(object, id, document, vqLayerType, type);
  if (object->isKindOf(OdDbSolidBackground::desc()))
    return apiObjectOf<vqSolidBackground_o>(object, id, document, vqSolidBackgroundType, type);
  if (object->isKindOf(OdDbGradientBackground::desc()))
    return apiObjectOf<vqGradientBackground_o>(object, id, document, vqGradientBackgroundType, type);
  if (object->isKindOf(OdDbImageBackground::desc()))
    return apiObjectOf<vqImageBackground_o>(object, id, document, vqImageBackgroundType, type);
  if (object->isKindOf(OdDbXrecord::desc()))
    return apiObjectOf<vqXRecord_o>(object, id, document, vqXRecordType, type);
  if (object->isKindOf(OdDbDictionary::desc()))
    return apiObjectOf<vqDictionary_o>(object, id, document, vqDictionaryType, type);
  if (object->isKindOf(OdDbUCSTableRecord::desc()))
    return apiObjectOf<vqCustomCoordinateSystem_o>(object, id, document, vqCustomCoordinateSystemType, type);
  if (object->isKindOf(OdDbViewportTableRecord::desc()))
    return apiObjectOf<vqViewTile_o>(object, id, document, vqViewTileType, type);
  if (OdDbViewTableRecordPtr view = OdDbViewTableRecord::cast(object.get())) {
    const bool paper = view->isPaperspaceView();
    view.release();
    if (paper)
      return apiObjectOf<vqSheetNamedView_o>(object, id, document, vqSheetNamedViewType, type);
    return apiObjectOf<vqModelNamedView_o>(object, id, document, vqModelNamedViewType, type);
  }
  if (OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(object.get())) {
    const OdString name = block->getName();
    const bool star = name.getLength() > 0 && name[0] == L'*';
    const bool external = block->isFromExternalReference();
    block.release();
    // Every record named with an asterisk other than the model space (a
    // layout's block, an anonymous block) is a sheet; external references
    // come with their own objects.
    if (star)
      return apiObjectOf<vqSheet_o>(object, id, document, vqSheetType, type);
    if (external)
      return apiObjectOf<vqExternalReference_o>(object, id, document, vqExternalReferenceType, type);
    return apiObjectOf<vqBlockDefinition_o>(object, id, document, vqBlockDefinitionType, type);
  }
  return nullptr;
}

bool vqDocument_o::HasPlotStyleName(OdString const& name, bool forEntity)
{
  CJxDatabase* db = GetJxDatabase();
  if (!db || name.isEmpty())
    return false;
  if (forEntity && (name.iCompare(L"ByLayer") == 0 || name.iCompare(L"ByBlock") == 0 || name.iCompare(L"Normal") == 0))
    return true;
  try {
    OdDbDictionaryPtr names = OdDbDictionary::cast(db->getPlotStyleNameDictionaryId(false).openObject().get());
    return !names.isNull() && !names->getAt(name).isNull();
  } catch (const OdError&) {
    return false;
  }
}

vqDictionary* vqDocument_o::getVqDictionary(OdDbObjectId const& id, vqDocument_o* document)
{
  // Without a document the object would be bound to nothing.
  if (!document)
    return nullptr;
  return getVqObject<vqDictionary_o>(id, document);
}

int vqDocument_o::GetNamedObjectsDictionary(vqDictionary** dictionary)
{
  if (!dictionary)
    return 0;
  *dictionary = nullptr;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  try {
    *dictionary = getVqObject<vqDictionary_o>(db->getNamedObjectsDictionaryId(), this);
    return *dictionary != nullptr;
  } catch (const OdError&) {
    return 0;
  }
}

int vqDocument_o::GetObjectByHandle(QString const& handle, vqObjectType_e* type, vqObject** object)
{
  if (!type || !object || handle.isEmpty())
    return 0;
  *type = vqObjectUndefinedType;
  *object = nullptr;
  const QByteArray text = handle.toLocal8Bit();
  OdUInt64 value = 0;
  if (!OdDbHandle::parse(text.constData(), size_t(text.size()), value) || value == 0)
    return 0;
  CJxDatabase* db = GetJxDatabase();
  if (!db)
    return 0;
  const OdDbObjectId id = db->getOdDbObjectId(OdDbHandle(value), false);
  if (id.isNull())
    return 1;
  vqObjectType_e found = vqObjectUndefinedType;
  if (vqObject* o = getVqObjectById(id, this, found)) {
    *object = o;
    *type = found;
  }
  return 1;
}

int vqDocument_o::GetHandleFromObject(vqObject* object, QString* handle)
{
  if (!object || !handle)
    return 0;
  handle->clear();
  vqDbObject* db = dynamic_cast<vqDbObject*>(object);
  if (!db)
    return 0;
  db->get_Handle(handle);
  return 1;
}

void vqDocument_o::StartUndoRecord(CJxString const& label)
{
  CJxDatabase* db = GetJxDatabase();
  if (!db || !vqApplication_o::GetVqApplication())
    return;
  // The command running in this document records the change itself. The
  // host document's command side is cast once, not on every change.
  if (m_pContextOf != m_pDocument) {
    m_pCommandContext = dynamic_cast<CJxCommandContext*>(m_pDocument);
    m_pContextOf = m_pDocument;
  }
  if (m_pCommandContext && m_pCommandContext->IsCommandActive())
    return;
  if (label.empty())
    db->startUndoRecord();
  else
    db->StartUndoRecord(label);
}

bool vqDocument_o::IsLayerLocked(OdString const& layerName)
{
  CJxDatabase* db = GetJxDatabase();
  if (!db || db->getLayerTableId().isNull())
    return false;
  OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject(OdDb::kForRead).get());
  if (table.isNull())
    return false;
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(table->getAt(layerName, OdDb::kForRead).get());
  return !layer.isNull() && layer->isLocked();
}

int vqDocument_o::GetModel(vqModel** model)
{
  if (!model)
    return 0;
  *model = nullptr;
  CJxDatabase* db = GetJxDatabase();
  if (!db || db->getModelSpaceId().isNull())
    return 0;
  *model = getVqObject<vqModel_o>(db->getModelSpaceId(), this);
  return *model != nullptr;
}

int vqDocument_o::GetLayerManager(vqLayerManager** manager)
{
  if (!manager)
    return 0;
  if (!m_pLayerManager)
    m_pLayerManager = new vqLayerManager_o(this);
  *manager = m_pLayerManager;
  return 1;
}

// Made on the first request for a host document, then kept.
int vqDocument_o::GetTextStyleManager(vqTextStyleManager** out)
{
  if (!out)
    return 0;
  if (!m_pTextStyleManager)
    m_pTextStyleManager = new vqTextStyleManager_o(this);
  *out = m_pTextStyleManager;
  return 1;
}

int vqDocument_o::GetDimensionStyleManager(vqDimensionStyleManager** out)
{
  if (!out)
    return 0;
  if (!m_pDimensionStyleManager)
    m_pDimensionStyleManager = new vqDimensionStyleManager_o(this);
  *out = m_pDimensionStyleManager;
  return 1;
}

int vqDocument_o::GetRichLineStyleManager(vqRichLineStyleManager** out)
{
  if (!out)
    return 0;
  if (!m_pRichLineStyleManager)
    m_pRichLineStyleManager = new vqRichLineStyleManager_o(this);
  *out = m_pRichLineStyleManager;
  return 1;
}

int vqDocument_o::GetLineStyleManager(vqLineStyleManager** out)
{
  if (!out)
    return 0;
  if (!m_pLineStyleManager)
    m_pLineStyleManager = new vqLineStyleManager_o(this);
  *out = m_pLineStyleManager;
  return 1;
}

int vqDocument_o::GetTableStyleManager(vqTableStyleManager** out)
{
  if (!out)
    return 0;
  if (!m_pTableStyleManager)
    m_pTableStyleManager = new vqTableStyleManager_o(this);
  *out = m_pTableStyleManager;
  return 1;
}

int vqDocument_o::GetShapeManager(vqShapeManager** out)
{
  if (!out)
    return 0;
  if (!m_pShapeManager)
    m_pShapeManager = new vqShapeManager_o(this);
  *out = m_pShapeManager;
  return 1;
}

int vqDocument_o::GetViewManager(vqViewManager** out)
{
  if (!out)
    return 0;
  if (!m_pViewManager)
    m_pViewManager = new vqViewManager_o(this);
  *out = m_pViewManager;
  return 1;
}

int vqDocument_o::GetCustomCoordinateSystemManager(vqCustomCoordinateSystemManager** out)
{
  if (!out)
    return 0;
  if (!m_pCustomCoordinateSystemManager)
    m_pCustomCoordinateSystemManager = new vqCustomCoordinateSystemManager_o(this);
  *out = m_pCustomCoordinateSystemManager;
  return 1;
}

int vqDocument_o::GetDrawingProperties(vqDrawingProperties** out)
{
  if (!out)
    return 0;
  if (!m_pDrawingProperties)
    m_pDrawingProperties = new vqDrawingProperties_o(this);
  *out = m_pDrawingProperties;
  return 1;
}

int vqDocument_o::GetDocumentExporter(vqDocumentExporter** out)
{
  if (!out)
    return 0;
  if (!m_pDocumentExporter)
    m_pDocumentExporter = new vqDocumentExporter_o(this);
  *out = m_pDocumentExporter;
  return 1;
}

int vqDocument_o::GetSelectionManager(vqSelectionManager** manager)
{
  if (!manager)
    return 0;
  *manager = nullptr;
  if (!m_pDocument)
    return 0;
  if (!m_pSelectionManager)
    m_pSelectionManager = new vqSelectionManager_o(this);
  *manager = m_pSelectionManager;
  return 1;
}

namespace {

OdDbBlockTablePtr blockTable(CJxDatabase* db)
{
  if (!db || db->getBlockTableId().isNull())
    return OdDbBlockTablePtr();
  return OdDbBlockTable::cast(db->getBlockTableId().openObject(OdDb::kForRead).get());
}

// Whether the block list names the record: a block of the drawing's own,
// or an anonymous one that stands for a dynamic block of another name.
bool listedBlock(OdDbBlockTableRecord* record)
{
  const OdString name = record->getName();
  if ((name.getLength() > 0 && name[0] == L'*') || record->isAnonymous()) {
    OdResBufPtr data = record->xData(OdString(L"AcDbDynamicBlockTrueName"));
    OdResBufPtr item = data.isNull() ? OdResBufPtr() : data->next();
    return !item.isNull() && item->getString() != name;
  }
  return !record->isLayout() && !record->isFromExternalReference();
}

} // namespace

int vqDocument_o::GetBlockDefinitions(QList<vqBlockDefinition*>* list)
{
  if (!list)
    return 0;
  OdDbBlockTablePtr table = blockTable(GetJxDatabase());
  if (table.isNull())
    return 0;
  std::vector<OdDbObjectId> listed;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(it->getRecord(OdDb::kForRead).get());
    if (!record.isNull() && listedBlock(record.get()))
      listed.push_back(it->getRecordId());
  }
  table.release();
  for (const OdDbObjectId& id : listed)
    if (vqBlockDefinition_o* block = getVqObject<vqBlockDefinition_o>(id, this))
      list->append(block);
  return 1;
}

int vqDocument_o::GetExternalReferences(QList<vqExternalReference*>* list)
{
  if (!list)
    return 0;
  list->clear();
  OdDbBlockTablePtr table = blockTable(GetJxDatabase());
  if (table.isNull())
    return 0;
  std::vector<OdDbObjectId> listed;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(it->getRecord(OdDb::kForRead).get());
    if (!record.isNull() && record->isFromExternalReference())
      listed.push_back(it->getRecordId());
  }
  table.release();
  for (const OdDbObjectId& id : listed)
    if (vqExternalReference_o* reference = getVqObject<vqExternalReference_o>(id, this))
      list->append(reference);
  return 1;
}

int vqDocument_o::HasBlockDefinition(QString const& name, bool* has)
{
  if (!has)
    return 0;
  *has = false;
  if (name.isEmpty())
    return 0;
  OdDbBlockTablePtr table = blockTable(GetJxDatabase());
  if (table.isNull())
    return 0;
  *has = table->has(vqUtility::ConvertQStringToOdString(name));
  return 1;
}

int vqDocument_o::GetBlockDefinition(QString const& name, vqBlockDefinition** block)
{
  if (!block)
    return 0;
  *block = nullptr;
  OdDbBlockTablePtr table = blockTable(GetJxDatabase());
  if (table.isNull())
    return 0;
  const OdDbObjectId id = table->getAt(vqUtility::ConvertQStringToOdString(name));
  table.release();
  if (id.isNull())
    return 0;
  *block = getVqObject<vqBlockDefinition_o>(id, this);
  return *block != nullptr;
}
