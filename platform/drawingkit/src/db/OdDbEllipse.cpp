/*
 * Stores an elliptical arc as a centre, a normal, a major axis vector, a ratio of minor to major
 * radius and two end parameters; the minor axis is not stored but derived from the others.
 * Parameters are what is kept, filed and used for points and extents. Angles from the centre are
 * converted to and from them with the ratio, so a new ratio also changes the parameters. The DXF
 * and DWG methods file the base class first and then the same six values.
 */
#include "OdDbEllipse.h"
#include "OdDbDxfFiler.h"
#include "OdDbFiling.h"
#include "OdDbDxfFiling.h"
#include "OdDbGeometry.h"
#include "OdError.h"
#include <cmath>

using namespace OdDbFiling;

KIT_RX_DEFINE_DXF(OdDbEllipse, OdDbCurve, KIT_RX_CREATOR(OdDbEllipse), L"ELLIPSE", nullptr)

void OdDbEllipse::setCenter(const OdGePoint3d& center) { assertWriteEnabled(); m_center = center; }

// Turns the major axis a quarter turn about the normal and scales it by the ratio. With normal
// (0,0,1), major axis (4,0,0) and ratio 0.5 it gives (0,2,0).
OdGeVector3d OdDbEllipse::minorAxis() const
{
  return OdDbGeometry::cross(OdDbGeometry::unit(m_normal), m_majorAxis) * m_ratio;
}

void OdDbEllipse::set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& majorAxis, double radiusRatio,
                      double startParam, double endParam)
{
  // Written as a negated range so that a NaN ratio is refused too. The tests come before any
  // assignment, so a refused call leaves the ellipse as it was.
  if (!(radiusRatio > 0 && radiusRatio <= 1) || majorAxis.length() == 0 || normal.length() == 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_center = center;
  m_normal = normal;
  m_majorAxis = majorAxis;
  m_ratio = radiusRatio;
  m_startParam = startParam;
  m_endParam = endParam;
}

void OdDbEllipse::setRadiusRatio(double ratio)
{
  if (!(ratio > 0 && ratio <= 1))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  // The arc keeps the directions of its ends from the centre.
  const double start = startAngle(), end = endAngle();
  // The end angles had to be read before this line, since the old parameters mean those directions
  // only together with the old ratio.
  m_ratio = ratio;
  m_startParam = paramAtAngle(ratio, start);
  m_endParam = paramAtAngle(ratio, end);
}

namespace {

// Angles and parameters agree on the axes: there no rounding is wanted.
bool onAnAxis(double value)
{
  // Counts quarter turns: pi gives 2 and lies on an axis, pi/4 gives 0.5 and does not.
  const double quarters = value / (OdDbGeometry::kPi / 2);
  return std::isfinite(quarters) && std::nearbyint(quarters) == quarters;
}

} // namespace

// The atan2 gives the direction within one turn; the remainder reduces its difference from param
// to at most half a turn, so whole turns in param survive. With ratio 0.5, 2 pi + 0.7854 becomes 2
// pi + 0.4636.
double OdDbEllipse::angleAtParam(double ratio, double param)
{
  if (ratio == 1 || onAnAxis(param) || !std::isfinite(param))
    return param;
  return param + std::remainder(std::atan2(ratio * std::sin(param), std::cos(param)) - param, OdDbGeometry::k2Pi);
}

// Inverse of angleAtParam, with the ratio moved to the cosine: at ratio 0.5 the angle 0.4636 gives
// the parameter 0.7854. A ratio that is not above zero returns the angle unchanged.
double OdDbEllipse::paramAtAngle(double ratio, double angle)
{
  if (ratio == 1 || onAnAxis(angle) || !std::isfinite(angle) || !(ratio > 0))
    return angle;
  return angle + std::remainder(std::atan2(std::sin(angle), ratio * std::cos(angle)) - angle, OdDbGeometry::k2Pi);
}

void OdDbEllipse::setStartAngle(double angle)
{
  if (!std::isfinite(angle))
    throw OdError(eInvalidInput);
  setStartParam(paramAtAngle(m_ratio, angle));
}

void OdDbEllipse::setEndAngle(double angle)
{
  if (!std::isfinite(angle))
    throw OdError(eInvalidInput);
  setEndParam(paramAtAngle(m_ratio, angle));
}

OdResult OdDbEllipse::getStartPoint(OdGePoint3d& point) const
{
  // Parameter 0 is the tip of the major axis and pi/2 the tip of the minor axis.
  point = m_center + m_majorAxis * std::cos(m_startParam) + minorAxis() * std::sin(m_startParam);
  return eOk;
}

OdResult OdDbEllipse::getEndPoint(OdGePoint3d& point) const
{
  point = m_center + m_majorAxis * std::cos(m_endParam) + minorAxis() * std::sin(m_endParam);
  return eOk;
}

void OdDbEllipse::setStartParam(double param) { assertWriteEnabled(); m_startParam = param; }
void OdDbEllipse::setEndParam(double param) { assertWriteEnabled(); m_endParam = param; }
// Closed means one full turn forward: 0 to 2 pi is closed, equal parameters are not.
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
    // False tells the caller that the code was not taken here.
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
  // The values carry no codes, so this list must keep the order of the one in dwgOutFields.
  rdAll(pFiler, m_center, m_majorAxis, m_normal, m_ratio, m_startParam, m_endParam);
  return res;
}

void OdDbEllipse::dwgOutFields(OdDbDwgFiler* pFiler) const
{
  OdDbCurve::dwgOutFields(pFiler);
  wrAll(pFiler, m_center, m_majorAxis, m_normal, m_ratio, m_startParam, m_endParam);
}

OdResult OdDbEllipse::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents = OdGeExtents3d();
  OdDbGeometry::addArcExtents(extents, m_center, m_majorAxis, minorAxis(), m_startParam, m_endParam);
  return eOk;
}
