#include "vqRay_o.h"
#include "vqMathLine_o.h"
#include "vqMathPoint_o.h"
#include <cmath>

using Queries = vqKitCurveQueries<vqRay_o>;

namespace {

// The direction from one point to another; none when they are one point.
bool directionOf(OdGePoint3d const& from, OdGePoint3d const& to, OdGeVector3d& direction)
{
  direction = to - from;
  return std::isfinite(direction.length()) && !from.isEqualTo(to);
}

} // namespace

vqRay_o::vqRay_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqRayType);
}

vqRay_o::vqRay_o(vqObject* parent, OdSmartPtr<OdDbRay> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqRayType);
}

OdDbRayPtr vqRay_o::read()
{
  if (IsKitObjectGone())
    return OdDbRayPtr();
  return OdDbRay::cast(GetObjectPtr(false, true).get());
}

OdDbCurvePtr vqRay_o::Curve() { return OdDbCurvePtr(read().get()); }

int vqRay_o::GetBasePoint(double* x, double* y, double* z)
{
  return Queries::ReadPoint<OdDbRay>(*this, x, y, z, [](OdDbRay& l) {
    OdGePoint3d p(0, 0, 0);
    l.getStartPoint(p);
    return p;
  });
}

int vqRay_o::SetBasePoint(double x, double y, double z)
{
  return change([&](OdDbRay& l) {
    l.setBasePoint(OdGePoint3d(x, y, z));
    return true;
  });
}

int vqRay_o::GetThroughPoint(double* x, double* y, double* z)
{
  return Queries::ReadPoint<OdDbRay>(*this, x, y, z, [](OdDbRay& l) {
    OdGePoint3d p(0, 0, 0);
    l.getPointAtDist(1.0, p);
    return p;
  });
}

int vqRay_o::SetThroughPoint(double x, double y, double z)
{
  {
    OdDbRayPtr l = read();
    OdGeVector3d direction;
    if (l.isNull() || !directionOf(l->basePoint(), OdGePoint3d(x, y, z), direction))
      return 0;
  }
  return change([&](OdDbRay& l) {
    OdGeVector3d direction;
    if (!directionOf(l.basePoint(), OdGePoint3d(x, y, z), direction))
      return false;
    l.setUnitDir(direction);
    return true;
  });
}

int vqRay_o::get_MathLine(vqMathLine** line)
{
  if (!line)
    return 0;
  double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
  if (GetBasePoint(&x1, &y1, &z1) != 1 || GetThroughPoint(&x2, &y2, &z2) != 1)
    return 0;
  *line = vqMathResult(new vqMathLine_o(vqApplication_o::GetVqApplication(), x1, y1, z1, x2, y2, z2, vqMathLineType_Ray));
  return 1;
}

int vqRay_o::put_MathLine(vqMathLine* line)
{
  OdGePoint3d start, end;
  OdGeVector3d direction;
  if (!Queries::MathLinePoints(line, start, end) || !directionOf(start, end, direction))
    return 0;
  return change([&](OdDbRay& l) {
    l.setBasePoint(start);
    l.setUnitDir(direction);
    return true;
  });
}

int vqRay_o::GetLength(double* length) { return Queries::GetLength(*this, length); }

int vqRay_o::GetArea(double* area) { return Queries::GetArea(*this, area); }

int vqRay_o::GetClosestPointOn(double x, double y, double z, bool extend, double* px, double* py,
                                        double* pz)
{
  return Queries::GetClosestPointOn(*this, x, y, z, extend, px, py, pz);
}

int vqRay_o::GetClosestPointOn(double x, double y, double z, double* px, double* py, double* pz)
{
  return GetClosestPointOn(x, y, z, false, px, py, pz);
}

int vqRay_o::GetEndParams(double* start, double* end) { return Queries::GetEndParams(*this, start, end); }

int vqRay_o::EvaluateAtParameter(double param, double* x, double* y, double* z, double* dist,
                                          QList<double>* first, QList<double>* second)
{
  return Queries::EvaluateUnbounded(*this, param, true, x, y, z, dist, first, second);
}

int vqRay_o::EvaluateAtPoint(double x, double y, double z, double* param, double* dist, QList<double>* first,
                                      QList<double>* second)
{
  return Queries::EvaluateAtPoint(*this, x, y, z, param, dist, first, second);
}

int vqRay_o::EvaluateAtDistance(double dist, double* x, double* y, double* z, double* param,
                                         QList<double>* first, QList<double>* second)
{
  return Queries::EvaluateAtDistance(*this, dist, x, y, z, param, first, second);
}

bool vqRay_o::IsPointOnCurve(double x, double y, double z) { return Queries::IsPointOnCurve(*this, x, y, z); }
