#include "OdKitClasses.h"
#include "OdRxIterator.h"
#include "OdDbDwgStreamFiler.h"
#include "OdDbDxfFiler.h"
#include "OdDbObjectReactor.h"
#include "OdDbDatabaseReactor.h"
#include "OdDbTransactionReactor.h"
#include "OdDbHostAppServices2.h"
#include "OdDbUndoControllerRecord.h"
#include "OdSysVarInfo.h"
#include "OdDbFileFormat.h"
#include "OdDbBlockTable.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbTextStyleTable.h"
#include "OdDbDimStyleTable.h"
#include "OdDbViewTable.h"
#include "OdDbViewportTable.h"
#include "OdDbUCSTable.h"
#include "OdDbRegAppTable.h"
#include "OdDbDictionaryWithDefault.h"
#include "OdDbXrecord.h"
#include "OdDbGroup.h"
#include "OdDbSelectionSet.h"
#include "OdDbBackground.h"
#include "OdDbDictionaryVar.h"
#include "OdDbPlaceHolder.h"
#include "OdDbLayout.h"
#include "OdDbProxyObject.h"
#include "OdDbProxyEntity.h"
#include "OdDbBlockBegin.h"
#include "OdDbBlockEnd.h"
#include "OdDbLine.h"
#include "OdDbPoint.h"
#include "OdDbRasterImage.h"
#include "OdDbRasterImageDef.h"
#include "OdDbWipeout.h"
#include "OdDbLayoutPaperPE.h"
#include "OdDbCircle.h"
#include "OdDbArc.h"
#include "OdDbEllipse.h"
#include "OdDbHatch.h"
#include "OdDbRay.h"
#include "OdDbXline.h"
#include "OdDbRegion.h"
#include "OdDb3dSolid.h"
#include "OdDbSolid.h"
#include "OdDbSortentsTable.h"
#include "OdDbFace.h"
#include "OdDbPolyline.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbSequenceEnd.h"
#include "OdDbSpline.h"
#include "OdDbText.h"
#include "OdDbAttributeDefinition.h"
#include "OdDbMText.h"
#include "OdDbBlockReference.h"
#include "OdDbViewport.h"
#include "OdDbMInsertBlock.h"
#include "OdDbTrace.h"
#include "OdDbShape.h"
#include "OdDbPolyFaceMesh.h"
#include "OdDbPolygonMesh.h"
#include "OdDbRotatedDimension.h"
#include "OdDbAlignedDimension.h"
#include "OdDb2LineAngularDimension.h"
#include "OdDbDiametricDimension.h"
#include "OdDbRadialDimension.h"
#include "OdDb3PointAngularDimension.h"
#include "OdDbOrdinateDimension.h"
#include "OdDbMline.h"
#include "OdDbMlineStyle.h"
#include "OdDbArcDimension.h"
#include "OdDbRadialDimensionLarge.h"
#include "OdDbDimAssoc.h"
#include "OdDbFcf.h"
#include "OdDbLeader.h"
#include "OdDbTable.h"
#include "OdDbTableStyle.h"
#include "OdDbOle2Frame.h"
#include "db/dxf/OdDbAsciiDxfFormat.h"
#include "db/dxf/OdDbBinaryDxfFormat.h"
#include "db/dxf/OdDbDwgFormat.h"

void odDbRegisterSysVars();
void odDbUnregisterSysVars();

// The classes of the drawing database, parents before children.
#define OD_KIT_DB_CLASSES(X)                                                                                  \
  X(OdRxIterator) X(OdDbFiler) X(OdDbDwgFiler) X(OdDbDxfFiler) X(OdDbDwgStreamFiler) X(OdDbObjectReactor)       \
  X(OdDbDatabaseReactor) X(OdDbTransactionReactor) X(OdDbObject) X(OdDbEntity) X(OdDbCurve) X(OdDbDatabase) X(OdDbBaseHostAppServices)    \
  X(OdDbHostAppServices) X(OdDbHostAppServices2) X(OdDbUndoController) X(OdDbUndoControllerRecord)             \
  X(OdDbFileFormat) X(OdDbSymbolTable) X(OdDbSymbolTableRecord) X(OdDbSymbolTableIterator)      \
  X(OdDbObjectIterator) X(OdDbDictionaryIterator) X(OdDbBlockTable) X(OdDbLayerTable) X(OdDbLinetypeTable)      \
  X(OdDbTextStyleTable) X(OdDbDimStyleTable) X(OdDbViewTable) X(OdDbViewportTable) X(OdDbUCSTable)              \
  X(OdDbRegAppTable) X(OdDbBlockTableRecord) X(OdDbLayerTableRecord) X(OdDbLinetypeTableRecord)                 \
  X(OdDbTextStyleTableRecord) X(OdDbDimStyleTableRecord) X(OdDbAbstractViewTableRecord) X(OdDbViewTableRecord)  \
  X(OdDbViewportTableRecord) X(OdDbUCSTableRecord) X(OdDbRegAppTableRecord) X(OdDbDictionary)                   \
  X(OdDbDictionaryWithDefault) X(OdDbXrecord) X(OdDbDictionaryVar) X(OdDbPlaceHolder) X(OdDbPlotSettings)        \
  X(OdDbLayout) X(OdDbProxyObject) X(OdDbProxyEntity) X(OdDbBlockBegin) X(OdDbBlockEnd) X(OdDbLine) X(OdDbPoint) \
  X(OdDbCircle) X(OdDbArc) X(OdDbEllipse) X(OdDbRay) X(OdDbXline) X(OdDbSolid) X(OdDbFace) X(OdDbPolyline)       \
  X(OdDbVertex) X(OdDb2dVertex) X(OdDb3dPolylineVertex) X(OdDbSequenceEnd) X(OdDb2dPolyline) X(OdDb3dPolyline)   \
  X(OdDbSpline) X(OdDbText) X(OdDbAttributeDefinition) X(OdDbAttribute) X(OdDbMText) X(OdDbBlockReference)       \
  X(OdDbViewport) X(OdDbMInsertBlock) X(OdDbPolyFaceMeshVertex) X(OdDbPolygonMeshVertex) X(OdDbFaceRecord)          \
  X(OdDbPolyFaceMesh) X(OdDbPolygonMesh) X(OdDbDimension) X(OdDbRotatedDimension) X(OdDbAlignedDimension)        \
  X(OdDb2LineAngularDimension) X(OdDbDiametricDimension) X(OdDbRadialDimension) X(OdDb3PointAngularDimension)    \
  X(OdDbOrdinateDimension) X(OdDbTrace) X(OdDbShape) X(OdDbGroup) X(OdDbRasterImageDef) X(OdDbRasterImageDefReactor)  \
  X(OdDbRasterImage) X(OdDbWipeout) X(OdDbLayoutPaperPE) X(OdDbBackground) X(OdDbSolidBackground) X(OdDbGradientBackground) \
  X(OdDbImageBackground) X(OdDbHatch) \
  X(OdDbMlineStyle) X(OdDbMline) \
  X(OdDbArcDimension) X(OdDbRadialDimensionLarge) X(OdDbOsnapPointRef) X(OdDbDimAssoc) \
  X(OdDbFcf) X(OdDbLeader) X(OdDbTableStyle) X(OdDbTable) \
  X(OdDbSortentsTable) X(OdDbRegion) X(OdDb3dSolid) \
  X(OdDbOleFrame) X(OdDbOle2Frame) \
  X(OdDbSelectionSetIterator) X(OdDbSelectionSet)

namespace {
OdDbAsciiDxfFormat g_asciiDxf;
OdDbBinaryDxfFormat g_binaryDxf;
OdDbDwgFormat g_dwg;
} // namespace

void odkitRegisterDatabaseClasses()
{
#define OD_KIT_INIT(C) C::rxInit();
  OD_KIT_DB_CLASSES(OD_KIT_INIT)
#undef OD_KIT_INIT
  odDbRegisterFileFormat(&g_asciiDxf);
  odDbRegisterFileFormat(&g_binaryDxf);
  odDbRegisterFileFormat(&g_dwg);
  odDbRegisterSysVars();
}

void odkitUnregisterDatabaseClasses()
{
  odDbUnregisterSysVars();
  odDbUnregisterFileFormat(&g_dwg);
  odDbUnregisterFileFormat(&g_binaryDxf);
  odDbUnregisterFileFormat(&g_asciiDxf);
  // Children go before their parents: the reverse of the list.
  struct Uninit { void (*fn)(); };
  static const Uninit list[] = {
#define OD_KIT_UNINIT(C) {&C::rxUninit},
      OD_KIT_DB_CLASSES(OD_KIT_UNINIT)
#undef OD_KIT_UNINIT
  };
  for (size_t i = sizeof(list) / sizeof(list[0]); i-- > 0;)
    list[i].fn();
}
