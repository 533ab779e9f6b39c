/*
 * Files the fields of a mesh vertex in DXF and DWG. The DXF reader passes the AcDbVertex marker,
 * fills the members from the m_subclass section and notes each code in m_order, which the DXF
 * writer gives to writeFields. The DWG pair files the same members and m_order in a fixed
 * sequence, so the noted DXF order is kept there too.
 */
#include "OdDbMeshVertexBase.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

void OdDbMeshVertexBase::setPosition(const OdGePoint3d& position) { assertWriteEnabled(); m_position = position; }

OdResult OdDbMeshVertexBase::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbVertex::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  pFiler->atSubclassData(L"AcDbVertex");
  dxfInSubclass(pFiler, m_subclass, [&](int code) {
    switch (code) {
    case 10: m_position = pFiler->rdPoint3d(); break;
    case 40: m_startWidth = pFiler->rdDouble(); break;
    case 41: m_endWidth = pFiler->rdDouble(); break;
    case 42: m_bulge = pFiler->rdDouble(); break;
    case 50: m_tangent = pFiler->rdAngle(); break;
    case 70: m_flags = pFiler->rdInt16(); break;
    default: return false;
    }
    noteField(m_order, code);
    return true;
  });
  return eOk;
}

void OdDbMeshVertexBase::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbVertex::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbVertex");
  pFiler->wrSubclassMarker(m_subclass);
  // Zero widths, bulge and tangent are left out unless read is true; position and flags have no
  // such test.
  writeFields(m_order, {10, 40, 41, 42, 70, 50}, [&](int code, bool read) {
    switch (code) {
    case 10: pFiler->wrPoint3d(10, m_position); break;
    case 40: if (read || m_startWidth != 0) pFiler->wrDouble(40, m_startWidth); break;
    case 41: if (read || m_endWidth != 0) pFiler->wrDouble(41, m_endWidth); break;
    case 42: if (read || m_bulge != 0) pFiler->wrDouble(42, m_bulge); break;
    case 50: if (read || m_tangent != 0) pFiler->wrAngle(50, m_tangent); break;
    // The value comes from vertexFlags(), whereas the DWG pair files m_flags itself.
    case 70: pFiler->wrInt16(70, vertexFlags()); break;
    }
  });
}

OdResult OdDbMeshVertexBase::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbVertex::dwgInFields(pFiler);
  // Must name the same members in the same order as wrAll in dwgOutFields, or values land in the
  // wrong fields.
  rdAll(pFiler, m_position, m_startWidth, m_endWidth, m_bulge, m_tangent, m_flags, m_order);
  return res;
}

void OdDbMeshVertexBase::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbVertex::dwgOutFields(pFiler);
  wrAll(pFiler, m_position, m_startWidth, m_endWidth, m_bulge, m_tangent, m_flags, m_order);
}
