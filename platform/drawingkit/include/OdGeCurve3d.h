#pragma once
// A curve in space, reached through its parameter: points at parameters
// and back, the closest point to a point, and its start and end points
// when it has them.
#include "OdGeEntity3d.h"
#include "OdGePointOnCurve3d.h"

class ODKIT_API OdGeCurve3d : public OdGeEntity3d {
public:
  bool isKindOf(OdGe::EntityId kind) const override
  {
    return kind == OdGe::kCurve3d || OdGeEntity3d::isKindOf(kind);
  }
  virtual OdGePoint3d evalPoint(double param) const = 0;
  // The parameter of the curve's point closest to the point.
  virtual double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  // The curve's point closest to the point (a bounded curve's ends bound it).
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const
  {
    return evalPoint(paramOf(point, tol));
  }
  double distanceTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const
  {
    return point.distanceTo(closestPointTo(point, tol));
  }
  void getClosestPointTo(const OdGePoint3d& point, OdGePointOnCurve3d& pointOnCurve,
                         const OdGeTol& tol = OdGeContext::gTol) const
  {
    pointOnCurve = OdGePointOnCurve3d(*this, paramOf(point, tol));
  }
  // The two points by which this curve and the other come closest. The
  // kit computes it for linear entities; another pair of curves raises
  // OdError with eNotImplementedYet.
  virtual void getClosestPointTo(const OdGeCurve3d& other, OdGePointOnCurve3d& pointOnThis,
                                 OdGePointOnCurve3d& pointOnOther, const OdGeTol& tol = OdGeContext::gTol) const;
  // True with the point when the curve has a start (an end); the point is
  // left as it was otherwise.
  virtual bool hasStartPoint(OdGePoint3d& point) const = 0;
  virtual bool hasEndPoint(OdGePoint3d& point) const = 0;
  bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override
  {
    return distanceTo(point, tol) <= tol.equalPoint();
  }
};
