/*
 * Stores one vertex of a 2D polyline: position, widths, bulge, tangent and flags. m_flags uses the
 * bits of DXF group 70, where 1, 8 and 16 give the vertex type and 2 says that a tangent is
 * present. The type is not stored apart, so changing the flags changes the type.
 */
#include "OdDb2dVertex.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDb2dVertex, OdDbVertex, KIT_RX_CREATOR(OdDb2dVertex), L"VERTEX", nullptr)

OdDb::Vertex2dType OdDb2dVertex::vertexType() const
{
  // If several type bits are set, the spline control bit wins, then spline fit, then curve fit.
  if (m_flags & 16) return OdDb::k2dSplineCtlVertex;
  if (m_flags & 8) return OdDb::k2dSplineFitVertex;
  if (m_flags & 1) return OdDb::k2dCurveFitVertex;
  return OdDb::k2dVertex;
}

void OdDb2dVertex::setVertexType(OdDb::Vertex2dType type)
{
  assertWriteEnabled();
  // Removes the old type but keeps the other bits, among them the tangent bit 2. Flags 10 changed
  // to a control vertex become 2 and then 18.
  m_flags &= OdInt16(~(1 | 8 | 16));
  if (type == OdDb::k2dSplineCtlVertex) m_flags |= 16;
  else if (type == OdDb::k2dSplineFitVertex) m_flags |= 8;
  else if (type == OdDb::k2dCurveFitVertex) m_flags |= 1;
}

void OdDb2dVertex::setPosition(const OdGePoint3d& position) { assertWriteEnabled(); m_position = position; }
void OdDb2dVertex::setStartWidth(double width) { assertWriteEnabled(); m_startWidth = width; }
void OdDb2dVertex::setEndWidth(double width) { assertWriteEnabled(); m_endWidth = width; }
void OdDb2dVertex::setBulge(double bulge) { assertWriteEnabled(); m_bulge = bulge; }
// Bit 2 must be set with the value, or dxfOutFields would leave the tangent out.
void OdDb2dVertex::setTangent(double tangent) { assertWriteEnabled(); m_tangent = tangent; m_flags |= 2; }
// Replaces all bits at once, so the vertex type and the tangent bit change with it.
void OdDb2dVertex::setVertexFlags(OdInt16 flags) { assertWriteEnabled(); m_flags = flags; }

OdResult OdDb2dVertex::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbVertex::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // The file has two markers in a row. The first must be passed before the second, which heads the
  // fields, can be reached.
  pFiler->atSubclassData(L"AcDbVertex");
  dxfInSubclass(pFiler, L"AcDb2dVertex", [&](int code) {
    switch (code) {
    case 10: m_position = pFiler->rdPoint3d(); break;
    case 40: m_startWidth = pFiler->rdDouble(); break;
    case 41: m_endWidth = pFiler->rdDouble(); break;
    case 42: m_bulge = pFiler->rdDouble(); break;
    case 70: m_flags = pFiler->rdInt16(); break;
    case 50: m_tangent = pFiler->rdAngle(); break;
    case 91: m_identifier = pFiler->rdInt32(); break;
    default: return false;
    }
    return true;
  });
  return eOk;
}

void OdDb2dVertex::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbVertex::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbVertex");
  pFiler->wrSubclassMarker(L"AcDb2dVertex");
  pFiler->wrPoint3d(10, m_position);
  pFiler->wrDoubleOpt(40, m_startWidth);
  pFiler->wrDoubleOpt(41, m_endWidth);
  pFiler->wrDoubleOpt(42, m_bulge);
  pFiler->wrInt16(70, m_flags);
  // A tangent of 0 is a valid direction, so the flag and not the value decides whether it is
  // written.
  if (m_flags & 2)
    pFiler->wrAngle(50, m_tangent);
  // The identifier is left out when it is 0 or when the target version is older than vAC24.
  if (m_identifier && pFiler->dwgVersion() >= OdDb::vAC24)
    pFiler->wrInt32(91, m_identifier);
}

OdResult OdDb2dVertex::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbVertex::dwgInFields(pFiler);
  // Untagged values: the order must match dwgOutFields exactly.
  rdAll(pFiler, m_position, m_startWidth, m_endWidth, m_bulge, m_tangent, m_identifier, m_flags);
  return res;
}

void OdDb2dVertex::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbVertex::dwgOutFields(pFiler);
  wrAll(pFiler, m_position, m_startWidth, m_endWidth, m_bulge, m_tangent, m_identifier, m_flags);
}
