#include "OdDbLine.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbLine, OdDbCurve, KIT_RX_CREATOR(OdDbLine), L"LINE", nullptr)

void OdDbLine::setStartPoint(const OdGePoint3d& point) { assertWriteEnabled(); m_start = point; }
void OdDbLine::setEndPoint(const OdGePoint3d& point) { assertWriteEnabled(); m_end = point; }
void OdDbLine::setThickness(double thickness) { assertWriteEnabled(); m_thickness = thickness; }
void OdDbLine::setNormal(const OdGeVector3d& normal) { assertWriteEnabled(); m_normal = normal; }

OdResult OdDbLine::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDbLine", [&](int code) {
    if (code == 10)
      m_start = pFiler->rdPoint3d();
    else if (code == 11)
      m_end = pFiler->rdPoint3d();
    else
      return dxfInThicknessNormal(pFiler, code, m_thickness, m_normal);
    return true;
  });
  return eOk;
}

void OdDbLine::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbLine");
  pFiler->wrDoubleOpt(39, m_thickness);
  pFiler->wrPoint3d(10, m_start);
  pFiler->wrPoint3d(11, m_end);
  pFiler->wrVector3dOpt(210, m_normal);
}

OdResult OdDbLine::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbCurve::dwgInFields(pFiler);
  rdAll(pFiler, m_start, m_end, m_normal, m_thickness);
  return res;
}

void OdDbLine::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbCurve::dwgOutFields(pFiler);
  wrAll(pFiler, m_start, m_end, m_normal, m_thickness);
}

OdResult OdDbLine::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  extents.addPoint(m_start).addPoint(m_end);
  if (m_thickness != 0) {
    extents.addPoint(m_start + m_normal * m_thickness).addPoint(m_end + m_normal * m_thickness);
  }
  return eOk;
}
