#include "OdDbEllipse.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"
#include "OdDbGeometry.h"
#include "OdError.h"

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbEllipse, OdDbCurve, KIT_RX_CREATOR(OdDbEllipse), L"ELLIPSE", nullptr)

void OdDbEllipse::setCenter(const OdGePoint3d& center) { assertWriteEnabled(); m_center = center; }

OdGeVector3d OdDbEllipse::minorAxis() const
{
  return OdDbGeometry::cross(OdDbGeometry::unit(m_normal), m_majorAxis) * m_ratio;
}

void OdDbEllipse::set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& majorAxis, double radiusRatio,
                      double startAngle, double endAngle)
{
  if (!(radiusRatio > 0 && radiusRatio <= 1) || majorAxis.length() == 0 || normal.length() == 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_center = center;
  m_normal = normal;
  m_majorAxis = majorAxis;
  m_ratio = radiusRatio;
  m_startParam = startAngle;
  m_endParam = endAngle;
}

void OdDbEllipse::setStartParam(double param) { assertWriteEnabled(); m_startParam = param; }
void OdDbEllipse::setEndParam(double param) { assertWriteEnabled(); m_endParam = param; }
bool OdDbEllipse::isClosed() const { return std::fabs(m_endParam - m_startParam - OdDbGeometry::k2Pi) < 1e-9; }

OdResult OdDbEllipse::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDbEllipse", [&](int code) {
    switch (code) {
    case 10: m_center = pFiler->rdPoint3d(); return true;
    case 11: m_majorAxis = pFiler->rdVector3d(); return true;
    case 210: m_normal = pFiler->rdVector3d(); return true;
    case 40: m_ratio = pFiler->rdDouble(); return true;
    case 41: m_startParam = pFiler->rdDouble(); return true;
    case 42: m_endParam = pFiler->rdDouble(); return true;
    }
    return false;
  });
  return eOk;
}

void OdDbEllipse::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbEllipse");
  pFiler->wrPoint3d(10, m_center);
  pFiler->wrVector3d(11, m_majorAxis);
  pFiler->wrVector3dOpt(210, m_normal);
  pFiler->wrDouble(40, m_ratio);
  pFiler->wrDouble(41, m_startParam);
  pFiler->wrDouble(42, m_endParam);
}

OdResult OdDbEllipse::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbCurve::dwgInFields(pFiler);
  rdAll(pFiler, m_center, m_majorAxis, m_normal, m_ratio, m_startParam, m_endParam);
  return res;
}

void OdDbEllipse::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbCurve::dwgOutFields(pFiler);
  wrAll(pFiler, m_center, m_majorAxis, m_normal, m_ratio, m_startParam, m_endParam);
}

OdResult OdDbEllipse::getGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  OdDbGeometry::addArcExtents(extents, m_center, m_majorAxis, minorAxis(), m_startParam, m_endParam);
  return eOk;
}
