// The kit classes of the API entity types, for the selection filter and
// the object-type strings.
#include "vqUtility.h"
#include <OdDb2dPolyline.h>
#include <OdDb2LineAngularDimension.h>
#include <OdDb3dPolyline.h>
#include <OdDb3PointAngularDimension.h>
#include <OdDbAlignedDimension.h>
#include <OdDbArc.h>
#include <OdDbArcDimension.h>
#include <OdDbAttribute.h>
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockReference.h>
#include <OdDbCircle.h>
#include <OdDbDiametricDimension.h>
#include <OdDbEllipse.h>
#include <OdDbFace.h>
#include <OdDbFcf.h>
#include <OdDbHatch.h>
#include <OdDbLeader.h>
#include <OdDbLine.h>
#include <OdDbMline.h>
#include <OdDbMText.h>
#include <OdDbOle2Frame.h>
#include <OdDbOrdinateDimension.h>
#include <OdDbPoint.h>
#include <OdDbPolyFaceMesh.h>
#include <OdDbPolygonMesh.h>
#include <OdDbPolyline.h>
#include <OdDbRadialDimension.h>
#include <OdDbRadialDimensionLarge.h>
#include <OdDbRasterImage.h>
#include <OdDbRay.h>
#include <OdDbRegion.h>
#include <OdDbRotatedDimension.h>
#include <OdDbShape.h>
#include <OdDbSolid.h>
#include <OdDbSpline.h>
#include <OdDbTable.h>
#include <OdDbText.h>
#include <OdDbTrace.h>
#include <OdDbViewport.h>
#include <OdDbXline.h>

// Answers a list because one API type may cover several kit classes. A caller has to accept an
// object of any class listed, and be ready for an empty list.
std::vector<OdRxClass*> vqUtility::vqObjectTypeToOdRxClass(vqObjectType_e type)
{
  // The cast to int lets the cases be plain numbers, which must stay in step with the values of
  // vqObjectType_e.
  switch (int(type)) {
  // Both types share one kit class, so the class alone cannot tell a block instance from an
  // external reference.
  case 7: // block instance
  case 9: // external reference
    return {OdDbBlockReference::desc()};
  case 8:
    return {OdDbAttributeDefinition::desc()};
  // The attribute attached to a block reference, as against its definition under 8.
  case 10:
    return {OdDbAttribute::desc()};
  case 13:
    return {OdDbRasterImage::desc()};
  case 21:
    return {OdDbLine::desc()};
  case 22:
    return {OdDbCircle::desc()};
  case 23:
    return {OdDbArc::desc()};
  case 24:
    return {OdDbText::desc()};
  case 25:
    return {OdDbPoint::desc()};
  case 26:
    return {OdDbEllipse::desc()};
  // Lightweight and old-style 2D polylines are separate kit classes but a single API type. The 3D
  // polyline is not among them; it has its own number, 65.
  case 27:
    return {OdDbPolyline::desc(), OdDb2dPolyline::desc()};
  case 28:
    return {OdDbRay::desc()};
  case 29:
    return {OdDbXline::desc()};
  case 30:
    return {OdDbMText::desc()};
  case 39:
    return {OdDbMline::desc()};
  // Angular dimensions come in two kit classes, by three points or by two lines, and this type
  // matches either.
  case 52:
    return {OdDb3PointAngularDimension::desc(), OdDb2LineAngularDimension::desc()};
  case 54:
    return {OdDbAlignedDimension::desc()};
  case 55:
    return {OdDbRotatedDimension::desc()};
  case 56:
    return {OdDbArcDimension::desc()};
  case 57:
    return {OdDbDiametricDimension::desc()};
  case 58:
    return {OdDbRadialDimension::desc()};
  // The jogged, large-radius dimension is a class of its own and is not listed under 58.
  case 59:
    return {OdDbRadialDimensionLarge::desc()};
  case 60:
    return {OdDbOrdinateDimension::desc()};
  case 61:
    return {OdDbLeader::desc()};
  case 62:
    return {OdDbFcf::desc()};
  case 65:
    return {OdDb3dPolyline::desc()};
  case 66:
    return {OdDbSpline::desc()};
  case 67:
    return {OdDbFace::desc()};
  case 68:
    return {OdDbSolid::desc()};
  // Polygon meshes and polyface meshes are kept apart, as 69 and 70.
  case 69:
    return {OdDbPolygonMesh::desc()};
  case 70:
    return {OdDbPolyFaceMesh::desc()};
  case 71:
    return {OdDbHatch::desc()};
  case 86:
    return {OdDbOle2Frame::desc()};
  case 88:
    return {OdDbRegion::desc()};
  case 89:
    return {OdDbTable::desc()};
  case 93:
    return {OdDbViewport::desc()};
  case 100:
    return {OdDbShape::desc()};
  case 111:
    return {OdDbTrace::desc()};
  // A number without a kit class here gives an empty list, not a null entry.
  default:
    return {};
  }
}
