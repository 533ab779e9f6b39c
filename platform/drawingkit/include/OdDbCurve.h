#pragma once
// An entity that is a curve: start, end, closed, and the queries of its
// geometry by parameter, point and distance along it.
#include "OdDbEntity.h"
#include <memory>

class OdDbCurveGeom;

class ODKIT_API OdDbCurve : public OdDbEntity {
  KIT_RX_DECLARE(OdDbCurve)
public:
  virtual bool isClosed() const { return false; }
  virtual bool isPeriodic() const { return false; }
  virtual OdResult getStartPoint(OdGePoint3d& startPoint) const { return eNotApplicable; }
  virtual OdResult getEndPoint(OdGePoint3d& endPoint) const { return eNotApplicable; }

  // The parameters: the length from the start on lines and rays (from the
  // base point on infinite lines), the angle on circles and arcs, the
  // ellipse's own parameter, the vertex index on polylines (a fraction of
  // the segment between), the knot value on splines. The open end of a ray
  // or an infinite line is at +-1e100.
  //
  // Every query answers eNotApplicable for a curve that has no geometry to
  // ask (a kind the kit does not model, a spline with too few points),
  // eInvalidInput for a parameter or distance outside the curve or a point
  // not on it, and eNotApplicable for the length or area of an unbounded
  // curve.
  virtual OdResult getStartParam(double& startParam) const;
  virtual OdResult getEndParam(double& endParam) const;
  virtual OdResult getPointAtParam(double param, OdGePoint3d& pointOnCurve) const;
  virtual OdResult getParamAtPoint(const OdGePoint3d& pointOnCurve, double& param) const;
  virtual OdResult getDistAtParam(double param, double& dist) const;
  virtual OdResult getParamAtDist(double dist, double& param) const;
  virtual OdResult getDistAtPoint(const OdGePoint3d& pointOnCurve, double& dist) const;
  virtual OdResult getPointAtDist(double dist, OdGePoint3d& pointOnCurve) const;
  virtual OdResult getFirstDeriv(double param, OdGeVector3d& firstDeriv) const;
  virtual OdResult getFirstDeriv(const OdGePoint3d& pointOnCurve, OdGeVector3d& firstDeriv) const;
  virtual OdResult getSecondDeriv(double param, OdGeVector3d& secondDeriv) const;
  virtual OdResult getSecondDeriv(const OdGePoint3d& pointOnCurve, OdGeVector3d& secondDeriv) const;
  // The point of the curve nearest the given one; with extend the curve is
  // taken beyond its ends (a line or ray as the infinite line, an arc as its
  // circle, an elliptical arc as its ellipse, the other open curves along
  // the tangents at their ends).
  virtual OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve, bool extend = false) const;
  // The point of the curve that, seen along the direction, falls closest to
  // the given point: the curve's point nearest the line through the given
  // point along the direction. With extend, lines, rays and infinite lines
  // are taken whole, arcs as their circle or ellipse, the other open curves
  // along the tangents at their ends. eInvalidInput for a zero direction.
  virtual OdResult getClosestPointTo(const OdGePoint3d& givenPoint, const OdGeVector3d& direction,
                                     OdGePoint3d& pointOnCurve, bool extend = false) const;
  // Whether every point of the curve lies in one plane (a straight curve
  // lies in many).
  bool isPlanar() const override;
  // The area enclosed by the curve and the chord from its end to its start.
  virtual OdResult getArea(double& area) const;

  // Kit-internal: the curve's geometry for the queries; null, with the
  // reason in status, when there is none.
  virtual std::unique_ptr<OdDbCurveGeom> curveGeom(OdResult& status) const;
};
typedef OdSmartPtr<OdDbCurve> OdDbCurvePtr;
