// The kit classes of the API entity types, for the selection filter and
// the object-type strings.
#include "vqUtility.h"
#include <OdDb2LineAngularDimension.h>
#include <OdDb2dPolyline.h>
#include <OdDb3PointAngularDimension.h>
#include <OdDb3dPolyline.h>
#include <OdDbAlignedDimension.h>
#include <OdDbArc.h>
#include <OdDbAttribute.h>
#include <OdDbAttributeDefinition.h>
#include <OdDbBlockReference.h>
#include <OdDbCircle.h>
#include <OdDbDiametricDimension.h>
#include <OdDbEllipse.h>
#include <OdDbFace.h>
#include <OdDbLine.h>
#include <OdDbMText.h>
#include <OdDbOrdinateDimension.h>
#include <OdDbPoint.h>
#include <OdDbPolyFaceMesh.h>
#include <OdDbPolygonMesh.h>
#include <OdDbPolyline.h>
#include <OdDbRadialDimension.h>
#include <OdDbRay.h>
#include <OdDbRotatedDimension.h>
#include <OdDbShape.h>
#include <OdDbOle2Frame.h>
#include <OdDbSolid.h>
#include <OdDbSpline.h>
#include <OdDbText.h>
#include <OdDbTrace.h>
#include <OdDbViewport.h>
#include <OdDbXline.h>

std::vector<OdRxClass*> vqUtility::vqObjectTypeToOdRxClass(vqObjectType_e type)
{
  // Raster images, rich lines, arc-length and jogged dimensions, leaders,
  // tolerances, hatches, embedded objects, regions and tables have no kit
  // class here: nothing in a drawing is of those kinds.
  switch (int(type)) {
  case 7: // block instance
  case 9: // external reference
    return {OdDbBlockReference::desc()};
  case 8:
    return {OdDbAttributeDefinition::desc()};
  case 10:
    return {OdDbAttribute::desc()};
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
  case 27:
    return {OdDbPolyline::desc(), OdDb2dPolyline::desc()};
  case 28:
    return {OdDbRay::desc()};
  case 29:
    return {OdDbXline::desc()};
  case 30:
    return {OdDbMText::desc()};
  case 52:
    return {OdDb3PointAngularDimension::desc(), OdDb2LineAngularDimension::desc()};
  case 54:
    return {OdDbAlignedDimension::desc()};
  case 55:
    return {OdDbRotatedDimension::desc()};
  case 57:
    return {OdDbDiametricDimension::desc()};
  case 58:
    return {OdDbRadialDimension::desc()};
  case 60:
    return {OdDbOrdinateDimension::desc()};
  case 65:
    return {OdDb3dPolyline::desc()};
  case 66:
    return {OdDbSpline::desc()};
  case 67:
    return {OdDbFace::desc()};
  case 68:
    return {OdDbSolid::desc()};
  case 69:
    return {OdDbPolygonMesh::desc()};
  case 70:
    return {OdDbPolyFaceMesh::desc()};
  case 93:
    return {OdDbViewport::desc()};
  case 86:
    return {OdDbOle2Frame::desc()};
  case 100:
    return {OdDbShape::desc()};
  case 111:
    return {OdDbTrace::desc()};
  default:
    return {};
  }
}
