#pragma once
// The application's geometry extension: elliptical-arc lengths in extended
// precision and closest points on elliptical arcs by the framework's curve
// helpers; the kit's base behaviour for everything else.
#include <CJxGeExtension.h>

class CJxGeExtensionImpl : public CJxGeExtension {
public:
  // a |E(pi/2 - e, k) - E(pi/2 - s, k)| with k = sqrt(1 - b^2/a^2), Boost's
  // incomplete elliptic integral of the second kind in long double. The
  // radii are taken by size, the larger as a (the parameters shifted by a
  // quarter turn when the given minor radius is the larger), so a negative
  // or swapped radius measures the arc drawn. Boost's errors (a parameter
  // that is not finite) reach the caller as its exceptions.
  double ellipsePerimeter(const OdGeEllipArc3d& arc) override;
  // JxCurvesHelper::GetClosestPointTo of the arc, not extended.
  bool getClosestPointTo(const OdGeEllipArc3d& arc, const OdGePoint3d& point, OdGePoint3d& closest,
                         const OdGeTol& tol) const override;
  bool getClosestPointTo(const OdGeEllipArc2d& arc, const OdGePoint2d& point, OdGePoint2d& closest,
                         const OdGeTol& tol) const override;
};
