/*
 * Holds the circle's property setters, its reading and writing in DXF and DWG form, and its
 * bounding box. Setters call assertWriteEnabled before they touch a member. Both filing pairs let
 * OdDbCurve handle its part first, so the circle's own data follows the base data.
 */
#include "OdDbCircle.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"
#include "OdError.h"
#include <cmath>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbCircle, OdDbCurve, KIT_RX_CREATOR(OdDbCircle), L"CIRCLE", nullptr)

void OdDbCircle::setCenter(const OdGePoint3d& center) { assertWriteEnabled(); m_center = center; }
void OdDbCircle::setRadius(double radius)
{
  // The radius is checked before the object is marked for writing, so a radius that checkRadius
  // throws on leaves the circle unchanged.
  checkRadius(radius);
  assertWriteEnabled();
  m_radius = radius;
}
void OdDbCircle::setThickness(double thickness) { assertWriteEnabled(); m_thickness = thickness; }
void OdDbCircle::setNormal(const OdGeVector3d& normal) { assertWriteEnabled(); m_normal = normal; }

OdResult OdDbCircle::dxfInFields(OdDbDxfFiler* pFiler)
{
  OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  dxfInSubclass(pFiler, L"AcDbCircle",
                [&](int code) { return dxfInCircleItem(pFiler, code, m_center, m_radius, m_thickness, m_normal); });
  return eOk;
}

void OdDbCircle::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  dxfOutCircle(pFiler, m_center, m_radius, m_thickness, m_normal);
}

OdResult OdDbCircle::dwgInFields(OdDbDwgFiler* pFiler)
{
  OdResult res = OdDbCurve::dwgInFields(pFiler);
  // The order centre, normal, radius, thickness must match dwgOutFields, since values carry no
  // labels.
  rdAll(pFiler, m_center, m_normal, m_radius, m_thickness);
  return res;
}

void OdDbCircle::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbCurve::dwgOutFields(pFiler);
  wrAll(pFiler, m_center, m_normal, m_radius, m_thickness);
}

// The box of a circle in any plane: its centre plus the radius times how
// far the plane reaches along each axis.
OdResult OdDbCircle::subGetGeomExtents(OdGeExtents3d& extents) const
{
  const double len = m_normal.length();
  const OdGeVector3d n = len > 0 ? m_normal * (1.0 / len) : OdGeVector3d(0, 0, 1);
  // With normal (0,0,1) and radius 5 this gives (5,5,0): no reach along the normal. The max keeps
  // rounding from handing sqrt a negative number.
  const OdGeVector3d r(m_radius * std::sqrt(std::max(0.0, 1 - n.x * n.x)), m_radius * std::sqrt(std::max(0.0, 1 - n.y * n.y)),
                       m_radius * std::sqrt(std::max(0.0, 1 - n.z * n.z)));
  extents = OdGeExtents3d(m_center - r, m_center + r);
  if (m_thickness != 0)
    extents.addExt(OdGeExtents3d(m_center - r + n * m_thickness, m_center + r + n * m_thickness));
  return eOk;
}
