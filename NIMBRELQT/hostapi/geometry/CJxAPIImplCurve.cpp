// Questions about one curve entity through the host interface: its area,
// ends, parameters, distances along it, derivatives, closest points and
// whether it is closed or periodic. Every answer is the kit's curve's; a
// name of anything else (a text, an erased entity) answers -5001 with the
// output untouched.
#include "CJxAPIImpl.h"
#include <OdDbCurve.h>

namespace {
// Opens the curve a name stands for and asks it; 5100 when the kit
// answered eOk.
template <class Ask> int askCurve(CJxAPIImpl& api, const krt_name name, const void* out, Ask ask)
{
  // The output arrives as an untyped pointer, so this one null check serves both double and int
  // results. The callbacks write through it without testing it again, so it has to come before ask
  // runs.
  if (!api.GetJxDatabase() || !out)
    return kRtError;
  OdDbObjectId id;
  // A lookup that succeeds can still leave a null id, so both the return code and the id are
  // tested before anything is opened.
  if (CJxAPI::GetObjectId(name, id) != kRtNormal || id.isNull())
    return kRtError;
  // The smart pointer keeps the entity open until the function returns. The bare curve pointer
  // taken from it below owns nothing, so object must stay in scope for as long as ask uses the
  // curve.
  OdDbObjectPtr object = id.openObject(OdDb::kForRead);
  const OdDbCurve* curve = object.isNull() ? nullptr : OdDbCurve::cast(object.get()).get();
  // One test covers two cases: the id did not open, or it opened as an object that is not a curve.
  if (!curve)
    return kRtError;
  // The kit's own result code ends here. Callers see only success or failure, so a callback has to
  // return eOk for its output to count.
  return ask(*curve) == eOk ? kRtNormal : kRtError;
}

// Writes the value only when the kit found it.
template <class Value, class Query> OdResult into(Value& target, Query query)
{
  // The query fills this zeroed local instead of the target, so a kit call that writes something
  // and then fails cannot leave a partial value in the caller's variable.
  Value v{};
  const OdResult rc = query(v);
  if (rc == eOk)
    target = v;
  // The kit's code is handed back unchanged because askCurve decides success from it.
  return rc;
}
} // namespace

int CJxAPIImpl::krt_curve_getarea(const krt_name name, double* area)
{
  // The reset comes before any check, so it also happens on calls that are then refused. The other
  // entry points here keep the same order.
  ResetVUDUZEZ();
  // The output pointer is passed twice over: as an argument for the null check and by capture for
  // the write. It is dereferenced only inside the callback, which runs after askCurve has found it
  // non-null.
  return askCurve(*this, name, area, [&](const OdDbCurve& c) {
    return into(*area, [&](double& v) { return c.getArea(v); });
  });
}

int CJxAPIImpl::krt_curve_getclosestpointto(const krt_name name, const double* point, int extend, double* out)
{
  ResetVUDUZEZ();
  // askCurve checks only the output, so an input pointer has to be tested before the callback
  // reads coordinates through it.
  if (!point)
    return kRtError;
  return askCurve(*this, name, out, [&](const OdDbCurve& c) {
    OdGePoint3d p;
    // Any non-zero extend counts as true. The kit's answer goes into the local p first and is
    // copied to out as x, y and z only on eOk, so out needs room for three doubles.
    const OdResult rc = c.getClosestPointTo(GetPoint3D(point), p, extend != 0);
    if (rc == eOk)
      GetPointKRT(p, out);
    return rc;
  });
}

// Each use defines one complete member function, so NAME must match a declaration in the class and
// QUERY must be a const curve method that fills a double and returns a result code. Queries of
// another shape need one of the later macros. Each macro is undefined after its last use to keep
// it out of the rest of the file.
#define JX_CURVE_DOUBLE(NAME, QUERY)                                                                \
  int CJxAPIImpl::NAME(const krt_name name, double* out)                                            \
  {                                                                                                 \
    ResetVUDUZEZ();                                                                                 \
    return askCurve(*this, name, out, [&](const OdDbCurve& c) {                                     \
      return into(*out, [&](double& v) { return c.QUERY(v); });                                     \
    });                                                                                             \
  }
// The parameters answered here are on the curve's own scale, the one krt_curve_getpointatparam and
// krt_curve_getdistatparam take as input. They need not start at 0 or equal a length.
JX_CURVE_DOUBLE(krt_curve_getstartparam, getStartParam)
JX_CURVE_DOUBLE(krt_curve_getendparam, getEndParam)
#undef JX_CURVE_DOUBLE

#define JX_CURVE_POINT(NAME, QUERY)                                                                 \
  int CJxAPIImpl::NAME(const krt_name name, double* out)                                            \
  {                                                                                                 \
    ResetVUDUZEZ();                                                                                 \
    return askCurve(*this, name, out, [&](const OdDbCurve& c) {                                     \
      OdGePoint3d p;                                                                                \
      const OdResult rc = c.QUERY(p);                                                               \
      if (rc == eOk)                                                                                \
        GetPointKRT(p, out);                                                                        \
      return rc;                                                                                    \
    });                                                                                             \
  }
JX_CURVE_POINT(krt_curve_getstartpoint, getStartPoint)
JX_CURVE_POINT(krt_curve_getendpoint, getEndPoint)
#undef JX_CURVE_POINT

// A double in, a double out.
#define JX_CURVE_BY_VALUE(NAME, QUERY)                                                              \
  int CJxAPIImpl::NAME(const krt_name name, double value, double* out)                              \
  {                                                                                                 \
    ResetVUDUZEZ();                                                                                 \
    return askCurve(*this, name, out, [&](const OdDbCurve& c) {                                     \
      return into(*out, [&](double& v) { return c.QUERY(value, v); });                              \
    });                                                                                             \
  }
JX_CURVE_BY_VALUE(krt_curve_getdistatparam, getDistAtParam)
JX_CURVE_BY_VALUE(krt_curve_getparamatdist, getParamAtDist)
#undef JX_CURVE_BY_VALUE

// A point in, a double out.
#define JX_CURVE_AT_POINT(NAME, QUERY)                                                              \
  int CJxAPIImpl::NAME(const krt_name name, const double* point, double* out)                       \
  {                                                                                                 \
    ResetVUDUZEZ();                                                                                 \
    if (!point)                                                                                     \
      return kRtError;                                                                              \
    return askCurve(*this, name, out, [&](const OdDbCurve& c) {                                     \
      return into(*out, [&](double& v) { return c.QUERY(GetPoint3D(point), v); });                 \
    });                                                                                             \
  }
JX_CURVE_AT_POINT(krt_curve_getdistatpoint, getDistAtPoint)
JX_CURVE_AT_POINT(krt_curve_getparamatpoint, getParamAtPoint)
#undef JX_CURVE_AT_POINT

// A double in, a point or vector out.
#define JX_CURVE_POINT_BY_VALUE(NAME, QUERY, TYPE)                                                  \
  int CJxAPIImpl::NAME(const krt_name name, double value, double* out)                              \
  {                                                                                                 \
    ResetVUDUZEZ();                                                                                 \
    return askCurve(*this, name, out, [&](const OdDbCurve& c) {                                     \
      TYPE p;                                                                                       \
      const OdResult rc = c.QUERY(value, p);                                                        \
      if (rc == eOk)                                                                                \
        GetPointKRT(p, out);                                                                        \
      return rc;                                                                                    \
    });                                                                                             \
  }
JX_CURVE_POINT_BY_VALUE(krt_curve_getpointatdist, getPointAtDist, OdGePoint3d)
JX_CURVE_POINT_BY_VALUE(krt_curve_getpointatparam, getPointAtParam, OdGePoint3d)
JX_CURVE_POINT_BY_VALUE(krt_curve_getfirstderiv, getFirstDeriv, OdGeVector3d)
JX_CURVE_POINT_BY_VALUE(krt_curve_getsecondderiv, getSecondDeriv, OdGeVector3d)
#undef JX_CURVE_POINT_BY_VALUE

int CJxAPIImpl::krt_curve_isclosed(const krt_name name, int* closed)
{
  ResetVUDUZEZ();
  // The kit's answer is a plain bool with no result code, so the callback returns eOk itself. The
  // call can then fail only in askCurve's checks, and an open curve is a success with 0 written.
  return askCurve(*this, name, closed, [&](const OdDbCurve& c) {
    *closed = c.isClosed() ? 1 : 0;
    return eOk;
  });
}

int CJxAPIImpl::krt_curve_isperiodic(const krt_name name, int* periodic)
{
  ResetVUDUZEZ();
  // The flag is normalised to exactly 1 or 0, so callers may compare it with either value.
  return askCurve(*this, name, periodic, [&](const OdDbCurve& c) {
    *periodic = c.isPeriodic() ? 1 : 0;
    return eOk;
  });
}

int CJxAPIImpl::krt_curve_isplanar(const krt_name name, int* planar)
{
  ResetVUDUZEZ();
  // Written directly instead of through into, since there is no failing query whose value would
  // have to be held back.
  return askCurve(*this, name, planar, [&](const OdDbCurve& c) {
    *planar = c.isPlanar() ? 1 : 0;
    return eOk;
  });
}

int CJxAPIImpl::krt_curve_getclosestpointtoprojection(const krt_name name, const double* point,
                                                      const double* direction, int extend, double* out)
{
  ResetVUDUZEZ();
  // Both input arrays are read inside the callback, three doubles each, so both are tested here.
  if (!point || !direction)
    return kRtError;
  return askCurve(*this, name, out, [&](const OdDbCurve& c) {
    OdGePoint3d p;
    // The extra vector selects the kit's overload that works along a direction, unlike
    // krt_curve_getclosestpointto. The direction is passed on as given, without scaling it to unit
    // length or testing it for zero length; what comes of such a vector is the kit's result code.
    const OdResult rc =
      c.getClosestPointTo(GetPoint3D(point), OdGeVector3d(direction[0], direction[1], direction[2]), p, extend != 0);
    if (rc == eOk)
      GetPointKRT(p, out);
    return rc;
  });
}
