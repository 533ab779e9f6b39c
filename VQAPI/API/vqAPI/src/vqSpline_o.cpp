/*
 * Answers API queries and edits on one spline entity. Curve-wide questions such as length, closest
 * point and evaluation are forwarded to the shared vqKitCurveQueries helpers, while single control
 * and fit points are handled here. Point getters open the spline through read(); point setters
 * check the index through read() first and then edit through change(), reporting the outcome both
 * in the return value and in the success flag.
 */
#include "vqSpline_o.h"

using Queries = vqKitCurveQueries<vqSpline_o>;

vqSpline_o::vqSpline_o(vqObject* parent, OdDbObjectId const& id)
  : vqEntityImpl(parent, id)
{
  setVqType(vqSplineType);
}

vqSpline_o::vqSpline_o(vqObject* parent, OdSmartPtr<OdDbSpline> const& entity)
  : vqEntityImpl(parent, OdDbObjectPtr(entity.get()))
{
  setVqType(vqSplineType);
}

OdDbSplinePtr vqSpline_o::read()
{
  // Once the object is gone, callers get a null pointer here, so each use of read() has to test
  // for null first.
  if (IsKitObjectGone())
    return OdDbSplinePtr();
  // The cast also yields null when the object is not a spline.
  return OdDbSpline::cast(GetObjectPtr(false, true).get());
}

// The temporary from read() lives until the end of the statement, so the new pointer takes its own
// reference before the first is dropped.
OdDbCurvePtr vqSpline_o::Curve() { return OdDbCurvePtr(read().get()); }

int vqSpline_o::get_FitTolerance(double* tolerance)
{
  return Queries::Read<OdDbSpline>(*this, tolerance, [](OdDbSpline& s) { return s.fitTolerance(); });
}

int vqSpline_o::put_FitTolerance(double tolerance)
{
  return Queries::Set(*this, &OdDbSpline::setFitTol, tolerance);
}

int vqSpline_o::get_Closed(bool* closed)
{
  return Queries::Read<OdDbSpline>(*this, closed, [](OdDbSpline& s) { return s.isClosed(); });
}

int vqSpline_o::GetControlPointsCount(long* count)
{
  return Queries::Read<OdDbSpline>(*this, count, [](OdDbSpline& s) { return s.numControlPoints(); });
}

int vqSpline_o::GetFitPointsCount(long* count)
{
  return Queries::Read<OdDbSpline>(*this, count, [](OdDbSpline& s) { return s.numFitPoints(); });
}

// Indexes start at zero: with 4 control points, 0 to 3 are accepted and 4 returns 0. On failure x,
// y and z keep the caller's values.
int vqSpline_o::GetControlPointCoordinate(long index, double* x, double* y, double* z, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  if (!x || !y || !z)
    return 0;
  OdDbSplinePtr s = read();
  // The null test has to come first, because the count is read through the pointer.
  if (s.isNull() || index < 0 || index >= s->numControlPoints())
    return 0;
  OdGePoint3d p(0, 0, 0);
  s->getControlPointAt(int(index), p);
  *x = p.x;
  *y = p.y;
  *z = p.z;
  *success = true;
  return 1;
}

int vqSpline_o::GetFitPointCoordinate(long index, double* x, double* y, double* z, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  if (!x || !y || !z)
    return 0;
  OdDbSplinePtr s = read();
  if (s.isNull() || index < 0 || index >= s->numFitPoints())
    return 0;
  OdGePoint3d p(0, 0, 0);
  // Reading a fit point reports a status, which is checked before the outputs are written.
  if (s->getFitPointAt(int(index), p) != eOk)
    return 0;
  *x = p.x;
  *y = p.y;
  *z = p.z;
  *success = true;
  return 1;
}

int vqSpline_o::SetControlPointCoordinate(long index, double x, double y, double z, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  // An index outside the points records nothing.
  {
    // The block drops this pointer before change() runs, so the read access is not held during the
    // edit.
    OdDbSplinePtr s = read();
    if (s.isNull() || index < 0 || index >= s->numControlPoints())
      return 0;
  }
  // The upper bound is tested again on the spline that change() passes in; a negative index was
  // already refused above.
  const int status = change([&](OdDbSpline& s) {
    return index < s.numControlPoints() &&
           s.setControlPointAt(int(index), OdGePoint3d(x, y, z)) == eOk;
  });
  *success = status == 1;
  // Only a status of exactly 1 raises the flag; any other status is returned with success still
  // false.
  return status;
}

int vqSpline_o::SetFitPointCoordinate(long index, double x, double y, double z, bool* success)
{
  if (!success)
    return 0;
  *success = false;
  {
    OdDbSplinePtr s = read();
    if (s.isNull() || index < 0 || index >= s->numFitPoints())
      return 0;
  }
  // A refused point leaves the spline as it was: the kit changes nothing
  // when no curve passes through the points.
  const int status = change([&](OdDbSpline& s) {
    return index < s.numFitPoints() && s.setFitPointAt(int(index), OdGePoint3d(x, y, z)) == eOk;
  });
  *success = status == 1;
  return status;
}

int vqSpline_o::GetLength(double* length) { return Queries::GetLength(*this, length); }

int vqSpline_o::GetArea(double* area) { return Queries::GetArea(*this, area); }

int vqSpline_o::GetClosestPointOn(double x, double y, double z, bool extend, double* px, double* py, double* pz)
{
  return Queries::GetClosestPointOn(*this, x, y, z, extend, px, py, pz);
}

int vqSpline_o::GetClosestPointOn(double x, double y, double z, double* px, double* py, double* pz)
{
  return GetClosestPointOn(x, y, z, false, px, py, pz);
}

int vqSpline_o::GetEndParams(double* start, double* end) { return Queries::GetEndParams(*this, start, end); }

int vqSpline_o::EvaluateAtParameter(double param, double* x, double* y, double* z, double* dist, QList<double>* first,
                                    QList<double>* second)
{
  return Queries::EvaluateAtParameter(*this, param, x, y, z, dist, first, second);
}

int vqSpline_o::EvaluateAtPoint(double x, double y, double z, double* param, double* dist, QList<double>* first,
                                QList<double>* second)
{
  return Queries::EvaluateAtPoint(*this, x, y, z, param, dist, first, second);
}

int vqSpline_o::EvaluateAtDistance(double dist, double* x, double* y, double* z, double* param, QList<double>* first,
                                   QList<double>* second)
{
  return Queries::EvaluateAtDistance(*this, dist, x, y, z, param, first, second);
}

bool vqSpline_o::IsPointOnCurve(double x, double y, double z) { return Queries::IsPointOnCurve(*this, x, y, z); }
