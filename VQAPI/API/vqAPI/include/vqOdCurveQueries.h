#pragma once
// vqOdCurveQueries: the curve queries (length, area, parameter range,
// closest point and the three evaluations) of the curve objects whose
// geometry the kit's curve answers itself (the polylines). Null outputs are
// refused before the entity is opened; the outputs are zeroed first, and an
// entity that does not open or a kit query that fails leaves them so. The
// derivatives are appended to the lists only when every query succeeded.
//
// Object is the curve object; it gives its kit curve opened for read
// (erased ones included) with Curve(), null when it does not open.
#include <OdDbCurve.h>
#include <OdError.h>
#include <QList>

template <class Object>
struct vqOdCurveQueries
{
  static int GetLength(Object& o, double* length)
  {
    if (!length)
      return 0;
    *length = 0;
    return guarded([&](OdDbCurve const& c) {
      double end = 0, d = 0;
      if (c.getEndParam(end) != eOk || c.getDistAtParam(end, d) != eOk)
        return false;
      *length = d;
      return true;
    }, o);
  }
  static int GetArea(Object& o, double* area)
  {
    if (!area)
      return 0;
    *area = 0;
    return guarded([&](OdDbCurve const& c) {
      double a = 0;
      if (c.getArea(a) != eOk)
        return false;
      *area = a;
      return true;
    }, o);
  }
  static int GetEndParams(Object& o, double* start, double* end)
  {
    if (!start || !end)
      return 0;
    *start = *end = 0;
    return guarded([&](OdDbCurve const& c) {
      double s = 0, e = 0;
      if (c.getStartParam(s) != eOk || c.getEndParam(e) != eOk)
        return false;
      *start = s;
      *end = e;
      return true;
    }, o);
  }
  static int GetClosestPointOn(Object& o, double x, double y, double z, bool extend, double* px, double* py,
                               double* pz)
  {
    if (!px || !py || !pz)
      return 0;
    *px = *py = *pz = 0;
    return guarded([&](OdDbCurve const& c) {
      OdGePoint3d p;
      if (c.getClosestPointTo(OdGePoint3d(x, y, z), p, extend) != eOk)
        return false;
      *px = p.x;
      *py = p.y;
      *pz = p.z;
      return true;
    }, o);
  }
  static int EvaluateAtParameter(Object& o, double param, double* x, double* y, double* z, double* dist,
                                 QList<double>* first, QList<double>* second)
  {
    if (!x || !y || !z || !dist || !first || !second)
      return 0;
    *x = *y = *z = *dist = 0;
    return guarded([&](OdDbCurve const& c) {
      double s = 0, e = 0, d = 0;
      OdGePoint3d p;
      OdGeVector3d d1, d2;
      if (c.getStartParam(s) != eOk || c.getEndParam(e) != eOk || s > param || param > e)
        return false;
      if (c.getPointAtParam(param, p) != eOk || c.getDistAtParam(param, d) != eOk ||
          c.getFirstDeriv(param, d1) != eOk || c.getSecondDeriv(param, d2) != eOk)
        return false;
      *x = p.x;
      *y = p.y;
      *z = p.z;
      *dist = d;
      append(*first, d1);
      append(*second, d2);
      return true;
    }, o);
  }
  static int EvaluateAtPoint(Object& o, double x, double y, double z, double* param, double* dist,
                             QList<double>* first, QList<double>* second)
  {
    if (!param || !dist || !first || !second)
      return 0;
    *param = *dist = 0;
    return guarded([&](OdDbCurve const& c) {
      const OdGePoint3d p(x, y, z);
      double t = 0, d = 0;
      OdGeVector3d d1, d2;
      if (c.getParamAtPoint(p, t) != eOk || c.getDistAtPoint(p, d) != eOk || c.getFirstDeriv(p, d1) != eOk ||
          c.getSecondDeriv(p, d2) != eOk)
        return false;
      *param = t;
      *dist = d;
      append(*first, d1);
      append(*second, d2);
      return true;
    }, o);
  }
  static int EvaluateAtDistance(Object& o, double dist, double* x, double* y, double* z, double* param,
                                QList<double>* first, QList<double>* second)
  {
    if (!x || !y || !z || !param || !first || !second)
      return 0;
    *x = *y = *z = *param = 0;
    return guarded([&](OdDbCurve const& c) {
      double t = 0;
      OdGePoint3d p;
      OdGeVector3d d1, d2;
      if (c.getParamAtDist(dist, t) != eOk || c.getPointAtDist(dist, p) != eOk || c.getFirstDeriv(t, d1) != eOk ||
          c.getSecondDeriv(t, d2) != eOk)
        return false;
      *x = p.x;
      *y = p.y;
      *z = p.z;
      *param = t;
      append(*first, d1);
      append(*second, d2);
      return true;
    }, o);
  }

private:
  static void append(QList<double>& list, OdGeVector3d const& v) { list << v.x << v.y << v.z; }
  template <class Query>
  static int guarded(Query&& query, Object& o)
  {
    try {
      OdDbCurvePtr c = o.Curve();
      return !c.isNull() && query(*c) ? 1 : 0;
    } catch (const OdError&) {
      return 0;
    }
  }
};
