#include "vqEllipseArc_o.h"
#include "vqMathVector_o.h"
#include <OdGeContext.h>
#include <cmath>

using Queries = vqKitCurveQueries<vqEllipseArc_o>;

vqEllipseArc_o::vqEllipseArc_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqEllipseArcType);
}

vqEllipseArc_o::vqEllipseArc_o(vqObject* parent, OdSmartPtr<OdDbEllipse> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqEllipseArcType);
}

OdDbEllipsePtr vqEllipseArc_o::read()
{
  if (IsKitObjectGone())
    return OdDbEllipsePtr();
  return OdDbEllipse::cast(GetObjectPtr(false, true).get());
}

OdDbCurvePtr vqEllipseArc_o::Curve() { return OdDbCurvePtr(read().get()); }

int vqEllipseArc_o::GetCenter(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdDbEllipsePtr e = read();
  if (e.isNull())
    return 0;
  const OdGePoint3d c = e->center();
  *x = c.x;
  *y = c.y;
  *z = c.z;
  return 1;
}

int vqEllipseArc_o::SetCenter(double x, double y, double z)
{
  return change([&](OdDbEllipse& e) {
    e.setCenter(OdGePoint3d(x, y, z));
    return true;
  });
}

int vqEllipseArc_o::get_MajorRadius(double* radius)
{
  if (!radius)
    return 0;
  OdDbEllipsePtr e = read();
  if (e.isNull())
    return 0;
  *radius = e->majorAxis().length();
  return 1;
}

int vqEllipseArc_o::put_MajorRadius(double radius)
{
  if (!std::isfinite(radius))
    return 0;
  return change([&](OdDbEllipse& e) {
    const OdGeVector3d major = e.majorAxis().normal(OdGeContext::gTol) * radius;
    const double minor = e.minorAxis().length();
    const double start = e.startAngle(), end = e.endAngle();
    // The kit refuses a ratio above 1: a major radius below the minor one.
    e.set(e.center(), e.normal(), major, minor / major.length(), e.startParam(), e.endParam());
    e.setStartAngle(start);
    e.setEndAngle(end);
    return true;
  });
}

int vqEllipseArc_o::get_MinorRadius(double* radius)
{
  if (!radius)
    return 0;
  OdDbEllipsePtr e = read();
  if (e.isNull())
    return 0;
  *radius = e->minorAxis().length();
  return 1;
}

int vqEllipseArc_o::put_MinorRadius(double radius)
{
  return change([&](OdDbEllipse& e) {
    e.setRadiusRatio(radius / e.majorAxis().length());
    return true;
  });
}

int vqEllipseArc_o::get_RadiusRatio(double* ratio)
{
  if (!ratio)
    return 0;
  OdDbEllipsePtr e = read();
  if (e.isNull())
    return 0;
  *ratio = e->radiusRatio();
  return 1;
}

int vqEllipseArc_o::put_RadiusRatio(double ratio)
{
  return change([&](OdDbEllipse& e) {
    e.setRadiusRatio(ratio);
    return true;
  });
}

int vqEllipseArc_o::get_StartAngle(double* angle)
{
  if (!angle)
    return 0;
  OdDbEllipsePtr e = read();
  if (e.isNull())
    return 0;
  *angle = e->startAngle();
  return 1;
}

int vqEllipseArc_o::put_StartAngle(double angle)
{
  return change([&](OdDbEllipse& e) {
    e.setStartAngle(angle);
    return true;
  });
}

int vqEllipseArc_o::get_EndAngle(double* angle)
{
  if (!angle)
    return 0;
  OdDbEllipsePtr e = read();
  if (e.isNull())
    return 0;
  *angle = e->endAngle();
  return 1;
}

int vqEllipseArc_o::put_EndAngle(double angle)
{
  return change([&](OdDbEllipse& e) {
    e.setEndAngle(angle);
    return true;
  });
}

int vqEllipseArc_o::GetStartPoint(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdDbEllipsePtr e = read();
  if (e.isNull())
    return 0;
  OdGePoint3d p(0, 0, 0);
  e->getStartPoint(p);
  *x = p.x;
  *y = p.y;
  *z = p.z;
  return 1;
}

int vqEllipseArc_o::GetEndPoint(double* x, double* y, double* z)
{
  if (!x || !y || !z)
    return 0;
  OdDbEllipsePtr e = read();
  if (e.isNull())
    return 0;
  OdGePoint3d p(0, 0, 0);
  e->getEndPoint(p);
  *x = p.x;
  *y = p.y;
  *z = p.z;
  return 1;
}

int vqEllipseArc_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = nullptr;
  OdDbEllipsePtr e = read();
  if (e.isNull()) {
    NimbrelAssertFuncW(L"!pArc.isNull()", L"vqEllipseArc_o", __LINE__);
    return 0;
  }
  *normal = new vqMathVector_o(vqApplication_o::GetVqApplication(), e->normal());
  return 1;
}

int vqEllipseArc_o::GetLength(double* length) { return Queries::GetLength(*this, length); }

int vqEllipseArc_o::GetArea(double* area) { return Queries::GetArea(*this, area); }

int vqEllipseArc_o::GetClosestPointOn(double x, double y, double z, bool extend, double* px, double* py, double* pz)
{
  return Queries::GetClosestPointOn(*this, x, y, z, extend, px, py, pz);
}

int vqEllipseArc_o::GetClosestPointOn(double x, double y, double z, double* px, double* py, double* pz)
{
  return GetClosestPointOn(x, y, z, false, px, py, pz);
}

int vqEllipseArc_o::GetEndParams(double* start, double* end) { return Queries::GetEndParams(*this, start, end); }

int vqEllipseArc_o::EvaluateAtParameter(double param, double* x, double* y, double* z, double* dist,
                                        QList<double>* first, QList<double>* second)
{
  return Queries::EvaluateAtParameter(*this, param, x, y, z, dist, first, second);
}

int vqEllipseArc_o::EvaluateAtPoint(double x, double y, double z, double* param, double* dist, QList<double>* first,
                                    QList<double>* second)
{
  return Queries::EvaluateAtPoint(*this, x, y, z, param, dist, first, second);
}

int vqEllipseArc_o::EvaluateAtDistance(double dist, double* x, double* y, double* z, double* param,
                                       QList<double>* first, QList<double>* second)
{
  return Queries::EvaluateAtDistance(*this, dist, x, y, z, param, first, second);
}

bool vqEllipseArc_o::IsPointOnCurve(double x, double y, double z) { return Queries::IsPointOnCurve(*this, x, y, z); }
