/*
 * Gives access to an ellipse or elliptical arc in the drawing. No geometry is held here: reads and
 * curve evaluations go through the shared vqKitCurveQueries helpers, and edits through change() or
 * Queries::Set, which work on the kit's entity. The radii are not independent values there, since
 * the kit keeps a major axis and a ratio, so setting a radius means working out a new axis or
 * ratio.
 */
#include "vqEllipseArc_o.h"
#include "vqMathPoint_o.h"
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

// Null both when the kit object is gone and when it is not an ellipse, so one isNull() test covers
// the two.
OdDbEllipsePtr vqEllipseArc_o::read()
{
  if (IsKitObjectGone())
    return OdDbEllipsePtr();
  return OdDbEllipse::cast(GetObjectPtr(false, true).get());
}

OdDbCurvePtr vqEllipseArc_o::Curve() { return OdDbCurvePtr(read().get()); }

int vqEllipseArc_o::GetCenter(double* x, double* y, double* z)
{
  return Queries::ReadPoint<OdDbEllipse>(*this, x, y, z, [](OdDbEllipse& e) { return e.center(); });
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
  return Queries::Read<OdDbEllipse>(*this, radius, [](OdDbEllipse& e) { return e.majorAxis().length(); });
}

int vqEllipseArc_o::put_MajorRadius(double radius)
{
  // Refuses NaN and the infinities before they can reach the axis and the ratio.
  if (!std::isfinite(radius))
    return 0;
  return change([&](OdDbEllipse& e) {
    const OdGeVector3d major = e.majorAxis().normal(OdGeContext::gTol) * radius;
    // Keeping the minor radius fixed means giving set() a new ratio. With radii 10 and 4, a major
    // radius of 8 gives 4 / 8 = 0.5. The minor length must be read before set() replaces the axes.
    const double minor = e.minorAxis().length();
    // The angles are saved because set() takes parameters, and the same parameter lies at another
    // angle once the ratio changes. A parameter of 45° is at about 26.6° with a ratio of 0.5, but
    // at about 14° with 0.25.
    const double start = e.startAngle(), end = e.endAngle();
    // The kit refuses a ratio above 1: a major radius below the minor one.
    e.set(e.center(), e.normal(), major, minor / major.length(), e.startParam(), e.endParam());
    // Puts the arc's ends back at their old angles, which only works after set() has fixed the new
    // ratio.
    e.setStartAngle(start);
    e.setEndAngle(end);
    return true;
  });
}

int vqEllipseArc_o::get_MinorRadius(double* radius)
{
  return Queries::Read<OdDbEllipse>(*this, radius, [](OdDbEllipse& e) { return e.minorAxis().length(); });
}

int vqEllipseArc_o::put_MinorRadius(double radius)
{
  return change([&](OdDbEllipse& e) {
    // The major axis stays as it is: with a major radius of 10, a minor radius of 4 is stored as
    // the ratio 0.4. A radius above the major one asks for a ratio above 1.
    e.setRadiusRatio(radius / e.majorAxis().length());
    return true;
  });
}

int vqEllipseArc_o::get_RadiusRatio(double* ratio)
{
  return Queries::Read<OdDbEllipse>(*this, ratio, [](OdDbEllipse& e) { return e.radiusRatio(); });
}

int vqEllipseArc_o::put_RadiusRatio(double ratio)
{
  return Queries::Set(*this, &OdDbEllipse::setRadiusRatio, ratio);
}

int vqEllipseArc_o::get_StartAngle(double* angle)
{
  return Queries::Read<OdDbEllipse>(*this, angle, [](OdDbEllipse& e) { return e.startAngle(); });
}

int vqEllipseArc_o::put_StartAngle(double angle)
{
  return Queries::Set(*this, &OdDbEllipse::setStartAngle, angle);
}

int vqEllipseArc_o::get_EndAngle(double* angle)
{
  return Queries::Read<OdDbEllipse>(*this, angle, [](OdDbEllipse& e) { return e.endAngle(); });
}

int vqEllipseArc_o::put_EndAngle(double angle)
{
  return Queries::Set(*this, &OdDbEllipse::setEndAngle, angle);
}

int vqEllipseArc_o::GetStartPoint(double* x, double* y, double* z)
{
  // A point the kit gives none for stays at the origin.
  return Queries::ReadPoint<OdDbEllipse>(*this, x, y, z, [](OdDbEllipse& e) {
    OdGePoint3d p(0, 0, 0);
    e.getStartPoint(p);
    return p;
  });
}

int vqEllipseArc_o::GetEndPoint(double* x, double* y, double* z)
{
  return Queries::ReadPoint<OdDbEllipse>(*this, x, y, z, [](OdDbEllipse& e) {
    OdGePoint3d p(0, 0, 0);
    e.getEndPoint(p);
    return p;
  });
}

int vqEllipseArc_o::GetNormal(vqMathVector** normal)
{
  if (!normal)
    return 0;
  *normal = nullptr;
  OdDbEllipsePtr e = read();
  if (e.isNull()) {
    // The caller gets 0 and *normal stays null, having been cleared before the read.
    NimbrelAssertFuncW(L"!pArc.isNull()", L"vqEllipseArc_o", __LINE__);
    return 0;
  }
  *normal = vqMathResult(new vqMathVector_o(vqApplication_o::GetVqApplication(), e->normal()));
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
  // The form without the flag asks for the point with extend off.
  return GetClosestPointOn(x, y, z, false, px, py, pz);
}

int vqEllipseArc_o::GetEndParams(double* start, double* end) { return Queries::GetEndParams(*this, start, end); }

// The three evaluations differ in what they start from: a parameter, a point or a distance along
// the curve. The pointer after z receives the distance here but the parameter in
// EvaluateAtDistance. Both are double*, so the compiler will not notice a mix-up.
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
