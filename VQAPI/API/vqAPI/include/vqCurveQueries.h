#pragma once
// vqCurveQueries: the curve queries of the line and circle objects (length,
// area, parameter range, closest point and the three evaluations) over the
// exact geometry their entity gives (vqCurveGeometry). Null outputs are
// refused before the entity is opened; the outputs are zeroed first, and an
// entity that does not open leaves them so. Every query opens the entity
// anew for read, erased ones included.
//
// Object is the curve object; it gives its geometry with Geometry(), empty
// when its entity does not open.
#include "vqCurveGeometry.h"
#include <optional>

template <class Object>
struct vqCurveQueries
{
  static int GetLength(Object& o, double* length)
  {
    if (!length)
      return 0;
    *length = 0;
    const std::optional<vqCurveGeometry> g = o.Geometry();
    if (!g)
      return 0;
    *length = g->distAt(g->endParam());
    return 1;
  }
  static int GetArea(Object& o, double* area)
  {
    if (!area)
      return 0;
    *area = 0;
    const std::optional<vqCurveGeometry> g = o.Geometry();
    if (!g)
      return 0;
    *area = g->area();
    return 1;
  }
  static int GetEndParams(Object& o, double* start, double* end)
  {
    if (!start || !end)
      return 0;
    *start = *end = 0;
    const std::optional<vqCurveGeometry> g = o.Geometry();
    if (!g)
      return 0;
    *start = g->startParam();
    *end = g->endParam();
    return 1;
  }
  static int GetClosestPointOn(Object& o, double x, double y, double z, bool extend, double* px, double* py,
                               double* pz)
  {
    if (!px || !py || !pz)
      return 0;
    *px = *py = *pz = 0;
    const std::optional<vqCurveGeometry> g = o.Geometry();
    if (!g)
      return 0;
    const OdGePoint3d p = g->closestPointTo(OdGePoint3d(x, y, z), extend);
    *px = p.x;
    *py = p.y;
    *pz = p.z;
    return 1;
  }
  static int EvaluateAtParameter(Object& o, double param, double* x, double* y, double* z, double* dist,
                                 QList<double>* first, QList<double>* second)
  {
    if (!x || !y || !z || !dist || !first || !second)
      return 0;
    *x = *y = *z = *dist = 0;
    const std::optional<vqCurveGeometry> g = o.Geometry();
    OdGePoint3d p;
    double d = 0;
    if (!g || !g->evaluateAtParameter(param, p, d, *first, *second))
      return 0;
    *x = p.x;
    *y = p.y;
    *z = p.z;
    *dist = d;
    return 1;
  }
  static int EvaluateAtPoint(Object& o, double x, double y, double z, double* param, double* dist,
                             QList<double>* first, QList<double>* second)
  {
    if (!param || !dist || !first || !second)
      return 0;
    *param = *dist = 0;
    const std::optional<vqCurveGeometry> g = o.Geometry();
    double t = 0, d = 0;
    if (!g || !g->evaluateAtPoint(OdGePoint3d(x, y, z), t, d, *first, *second))
      return 0;
    *param = t;
    *dist = d;
    return 1;
  }
  static int EvaluateAtDistance(Object& o, double dist, double* x, double* y, double* z, double* param,
                                QList<double>* first, QList<double>* second)
  {
    if (!x || !y || !z || !param || !first || !second)
      return 0;
    *x = *y = *z = *param = 0;
    const std::optional<vqCurveGeometry> g = o.Geometry();
    OdGePoint3d p;
    double t = 0;
    if (!g || !g->evaluateAtDistance(dist, p, t, *first, *second))
      return 0;
    *x = p.x;
    *y = p.y;
    *z = p.z;
    *param = t;
    return 1;
  }
};
