/*
 * Derives the distance and the on-surface test from closestPointTo, so a concrete surface gets
 * both by implementing that method.
 */
#pragma once
// A surface in space, reached through two parameters.
#include "OdGeEntity3d.h"

class ODKIT_API OdGeSurface : public OdGeEntity3d {
public:
  bool isKindOf(OdGe::EntityId kind) const override
  {
    return kind == OdGe::kSurface || OdGeEntity3d::isKindOf(kind);
  }
  virtual OdGePoint3d evalPoint(double u, double v) const = 0;
  virtual OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const = 0;
  double distanceTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const
  {
    return point.distanceTo(closestPointTo(point, tol));
  }
  bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override
  {
    // The tolerance is used twice: in the closest-point call and as the largest distance,
    // inclusive, that still counts as on.
    return distanceTo(point, tol) <= tol.equalPoint();
  }
};
