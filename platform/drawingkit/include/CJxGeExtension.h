#pragma once
// The geometry extension: operations of the kit's geometry that the host
// application may take over. The kit asks the installed extension (or its
// own base behaviour when none is installed) for the length of elliptical
// arcs and for their closest points; a host derives from it, replaces what
// it computes better and keeps the rest.
#include "OdGeEllipArc3d.h"

class ODKIT_API CJxGeExtension {
public:
  CJxGeExtension() = default;
  virtual ~CJxGeExtension();

  // The point of the circle (centre, the normal of its plane, radius)
  // nearest to the point; the point's foot on the plane when it is the
  // centre's (any point of the circle is as near: the one along the plane's
  // x axis).
  virtual OdGePoint3d _closestPointOnCircle(const OdGePoint3d& center, const OdGeVector3d& normal, double radius,
                                            const OdGePoint3d& point) const;
  virtual OdGePoint2d _closestPointOnCircle(const OdGePoint2d& center, double radius, const OdGePoint2d& point) const;

  // The length of the elliptical arc between its start and end angles. The
  // kit's own measure (double precision); radii of either sign and in
  // either order give the length of the arc drawn.
  virtual double ellipsePerimeter(const OdGeEllipArc3d& arc);
  // The point of the arc (within its angles) nearest to the point, which
  // may lie off the arc's plane; false when the arc has no points to offer
  // (radii of no length and no centre to give).
  virtual bool getClosestPointTo(const OdGeEllipArc3d& arc, const OdGePoint3d& point, OdGePoint3d& closest,
                                 const OdGeTol& tol = OdGeContext::gTol) const;
  virtual bool getClosestPointTo(const OdGeEllipArc2d& arc, const OdGePoint2d& point, OdGePoint2d& closest,
                                 const OdGeTol& tol = OdGeContext::gTol) const;

private:
  CJxGeExtension(const CJxGeExtension&) = delete;
  CJxGeExtension& operator=(const CJxGeExtension&) = delete;
};

// The host's extension: installed at the start of the kit, removed (null)
// at its end. The getter answers null while none is installed; the kit then
// uses the base behaviour.
ODKIT_API void SetJxGeExtension(CJxGeExtension* extension);
ODKIT_API CJxGeExtension* GetJxGeExtension();
// The installed extension or the kit's base one: never null.
ODKIT_API CJxGeExtension& odgeExtension();
