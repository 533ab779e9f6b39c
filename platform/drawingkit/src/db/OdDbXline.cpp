#include "OdDbXline.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbXline, OdDbCurve, KIT_RX_CREATOR(OdDbXline), L"XLINE", nullptr)

void OdDbXline::setBasePoint(const OdGePoint3d& point) { assertWriteEnabled(); m_base = point; }
void OdDbXline::setUnitDir(const OdGeVector3d& direction) { assertWriteEnabled(); m_dir = direction; }

OdResult OdDbXline::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  pFiler->atSubclassData(L"AcDbXline");
  while (!pFiler->atEOF() && !pFiler->atSubclassMarker()) {
    switch (pFiler->nextItem()) {
    case 10: m_base = pFiler->rdPoint3d(); break;
    case 11: m_dir = pFiler->rdVector3d(); break;
    default:
      if (!pFiler->keepItem())
        return eOk;
    }
  }
  return eOk;
}

void OdDbXline::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbXline");
  pFiler->wrPoint3d(10, m_base);
  pFiler->wrVector3d(11, m_dir);
}

OdResult OdDbXline::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbCurve::dwgInFields(pFiler);
  rdAll(pFiler, m_base, m_dir);
  return res;
}

void OdDbXline::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbCurve::dwgOutFields(pFiler);
  wrAll(pFiler, m_base, m_dir);
}

OdResult OdDbXline::getGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  return eInvalidExtents;
}
