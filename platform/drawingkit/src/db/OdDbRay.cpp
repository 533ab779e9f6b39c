#include "OdDbRay.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbRay, OdDbCurve, KIT_RX_CREATOR(OdDbRay), L"RAY", nullptr)

void OdDbRay::setBasePoint(const OdGePoint3d& point) { assertWriteEnabled(); m_base = point; }
void OdDbRay::setUnitDir(const OdGeVector3d& direction) { assertWriteEnabled(); m_dir = direction; }

OdResult OdDbRay::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInBaseAndDirection(pFiler, L"AcDbRay", m_base, m_dir);
  return eOk;
}

void OdDbRay::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  dxfOutBaseAndDirection(pFiler, L"AcDbRay", m_base, m_dir);
}

OdResult OdDbRay::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbCurve::dwgInFields(pFiler);
  rdAll(pFiler, m_base, m_dir);
  return res;
}

void OdDbRay::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbCurve::dwgOutFields(pFiler);
  wrAll(pFiler, m_base, m_dir);
}

OdResult OdDbRay::getGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  return eInvalidExtents;
}
