#include "OdDbSolid.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbGeometry.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbSolid, OdDbEntity, KIT_RX_CREATOR(OdDbSolid), L"SOLID", nullptr)

OdResult OdDbSolid::getPointAt(OdUInt16 index, OdGePoint3d& point) const
{
  if (index > 3)
    return eInvalidIndex;
  point = m_points[index];
  return eOk;
}

OdResult OdDbSolid::setPointAt(OdUInt16 index, const OdGePoint3d& point)
{
  if (index > 3)
    return eInvalidIndex;
  assertWriteEnabled();
  m_points[index] = point;
  return eOk;
}

void OdDbSolid::setThickness(double thickness) { assertWriteEnabled(); m_thickness = thickness; }
void OdDbSolid::setNormal(const OdGeVector3d& normal) { assertWriteEnabled(); m_normal = normal; }

OdResult OdDbSolid::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  pFiler->atSubclassData(L"AcDbTrace");
  bool fourth = false;
  while (!pFiler->atEOF() && !pFiler->atSubclassMarker()) {
    const int code = pFiler->nextItem();
    switch (code) {
    case 10: case 11: case 12: case 13:
      m_points[code - 10] = pFiler->rdPoint3d();
      fourth = fourth || code == 13;
      break;
    case 39: m_thickness = pFiler->rdDouble(); break;
    case 210: m_normal = pFiler->rdVector3d(); break;
    default:
      if (!pFiler->keepItem())
        return eOk;
    }
  }
  if (!fourth)
    m_points[3] = m_points[2];
  return eOk;
}

void OdDbSolid::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbTrace");
  for (int i = 0; i < 4; ++i)
    pFiler->wrPoint3d(10 + i, m_points[i]);
  pFiler->wrDoubleOpt(39, m_thickness);
  pFiler->wrVector3dOpt(210, m_normal);
}

OdResult OdDbSolid::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbEntity::dwgInFields(pFiler);
  rdAll(pFiler, m_points[0], m_points[1], m_points[2], m_points[3], m_normal, m_thickness);
  return res;
}

void OdDbSolid::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbEntity::dwgOutFields(pFiler);
  wrAll(pFiler, m_points[0], m_points[1], m_points[2], m_points[3], m_normal, m_thickness);
}

OdResult OdDbSolid::getGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  for (const OdGePoint3d& p : m_points)
    extents.addPoint(OdDbGeometry::ocsToWcs(p, m_normal));
  return eOk;
}
