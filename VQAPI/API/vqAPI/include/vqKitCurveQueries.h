#pragma once
// vqKitCurveQueries: the curve queries of the curve objects whose geometry
// the kit's curve answers itself (ellipses, splines, rays, infinite lines
// and the polylines): length, area, parameter range, closest point, the
// three evaluations and the point-on-curve test, handed on as the kit
// answers them. Null outputs are refused before the entity is opened; the
// outputs are zeroed first, and an entity that does not open or a kit query
// that fails or throws leaves them so; the derivative lists are appended to
// only when every query of an evaluation succeeds. Every query opens the
// entity anew for read, erased ones included.
//
// Also the write path these objects share: a change is refused on a locked
// layer, opens the entity for write and turns a kit refusal into 0. It opens
// no undo record of its own: it joins the step being recorded.
//
// Object is the curve object; it gives its kit curve with Curve(), null
// when its entity does not open.
#include "vqDocument_o.h"
#include <OdDbCurve.h>
#include <OdError.h>
#include <QList>
#include <vqMathLine.h>
#include <vqMathPoint.h>

template <class Object>
struct vqKitCurveQueries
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
  // Both ends of the parameter range belong to it.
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

  // The evaluation of a curve without ends: every parameter is asked of the
  // kit, only one below the start parameter refused when fromStart is set,
  // and the kit's answers are taken as they come (a point it gives none
  // for stays at the origin).
  static int EvaluateUnbounded(Object& o, double param, bool fromStart, double* x, double* y, double* z,
                               double* dist, QList<double>* first, QList<double>* second)
  {
    if (!x || !y || !z || !dist || !first || !second)
      return 0;
    OdDbCurvePtr c;
    try {
      c = o.Curve();
    } catch (const OdError&) {
      return 0;
    }
    if (c.isNull())
      return 0;
    double t0 = 0;
    if (fromStart && (c->getStartParam(t0) != eOk || param < t0))
      return 0;
    OdGePoint3d p(0, 0, 0);
    OdGeVector3d d1(0, 0, 0), d2(0, 0, 0);
    double d = 0;
    c->getPointAtParam(param, p);
    c->getDistAtParam(param, d);
    c->getFirstDeriv(param, d1);
    c->getSecondDeriv(param, d2);
    *x = p.x;
    *y = p.y;
    *z = p.z;
    *dist = d;
    append(*first, d1);
    append(*second, d2);
    return 1;
  }

  // Whether the point lies on the curve, not on its extension, within the
  // kit's point tolerance.
  static bool IsPointOnCurve(Object& o, double x, double y, double z)
  {
    double px = 0, py = 0, pz = 0;
    if (o.GetClosestPointOn(x, y, z, false, &px, &py, &pz) != 1)
      return false;
    return OdGePoint3d(px, py, pz).isEqualTo(OdGePoint3d(x, y, z));
  }

  // Applies a change to the entity of the kit class K opened for write:
  // nothing is opened on a locked layer; a kit refusal gives 0.
  template <class K, class Apply>
  static int Change(Object& o, Apply&& apply)
  {
    try {
      OdSmartPtr<K> current = K::cast(o.GetObjectPtr(false, false).get());
      if (current.isNull())
        return 0;
      vqDocument_o* doc = o.GetObjectId().isNull() ? nullptr : o.GetvqDoc();
      if (doc && doc->IsLayerLocked(current->layer()))
        return 0;
      current.release();
      OdSmartPtr<K> entity = K::cast(o.GetObjectPtr(true, false).get());
      return !entity.isNull() && apply(*entity) ? 1 : 0;
    } catch (const OdError&) {
      return 0;
    }
  }

  // One value the entity of the kit class K gives, read into *out: 0 for a
  // null out or an entity that does not open, *out then left as it was.
  template <class K, class T, class Value>
  static int Read(Object& o, T* out, Value&& value)
  {
    if (!out)
      return 0;
    OdDbCurvePtr c = o.Curve();
    K* k = K::cast(c.get()).get();
    if (!k)
      return 0;
    *out = value(*k);
    return 1;
  }
  // A point the entity gives, read into x, y, z, with the same refusals.
  template <class K, class Point>
  static int ReadPoint(Object& o, double* x, double* y, double* z, Point&& point)
  {
    OdGePoint3d p(0, 0, 0);
    if (!x || !y || !z || !Read<K>(o, &p, point))
      return 0;
    *x = p.x;
    *y = p.y;
    *z = p.z;
    return 1;
  }
  // One setter of the kit class given the value, as a change.
  template <class K, class V>
  static int Set(Object& o, void (K::*set)(V), V value)
  {
    return Change<K>(o, [&](K& k) {
      (k.*set)(value);
      return true;
    });
  }

  // The start and end points of a math line, whatever its kind.
  static bool MathLinePoints(vqMathLine* line, OdGePoint3d& start, OdGePoint3d& end)
  {
    vqMathPoint* a = nullptr;
    vqMathPoint* b = nullptr;
    return line && line->get_StartPoint(&a) == 1 && line->get_EndPoint(&b) == 1 && a && b &&
           a->GetPosition(&start.x, &start.y, &start.z) == 1 && b->GetPosition(&end.x, &end.y, &end.z) == 1;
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
