#pragma once
// An unbounded plane: an origin and two axes in it. Made from an origin
// and a normal, its axes follow the arbitrary-axis rule of drawings.
#include "OdGeMatrix3d.h"
#include "OdGePlanarEnt.h"

class OdGeLine3d;

class ODKIT_API OdGePlane : public OdGePlanarEnt {
public:
  // The XY plane.
  OdGePlane() : OdGePlanarEnt(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0)) {}
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
    : OdGePlanarEnt(origin, uAxis, vAxis) {}
  // The plane through the point with the normal, its axes by the
  // arbitrary-axis rule; a normal of zero length throws OdError
  // (eInvalidInput), as set() does.
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal);
  // The plane through three points: the origin, and the ends of its two
  // axes.
  OdGePlane(const OdGePoint3d& uPoint, const OdGePoint3d& origin, const OdGePoint3d& vPoint)
    : OdGePlanarEnt(origin, uPoint - origin, vPoint - origin) {}

  OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& normal);
  OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
  {
    setFrame(origin, uAxis, vAxis);
    return *this;
  }
  OdGePlane& set(const OdGePoint3d& uPoint, const OdGePoint3d& origin, const OdGePoint3d& vPoint)
  {
    setFrame(origin, uPoint - origin, vPoint - origin);
    return *this;
  }
  // The origin and the two axes.
  void get(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const
  {
    getCoordSystem(origin, uAxis, vAxis);
  }
  // The distance from the plane, positive on the side the normal points to.
  double signedDistanceTo(const OdGePoint3d& point) const { return normal().dotProduct(point - pointOnPlane()); }
  // Turns the plane over: the second axis flips, the first stays.
  OdGePlane& reverseNormal();
  // The line both planes share: false for parallel planes.
  bool intersectWith(const OdGePlane& plane, OdGeLine3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  using OdGePlanarEnt::intersectWith;

  OdGe::EntityId type() const override { return OdGe::kPlane; }
  bool isKindOf(OdGe::EntityId kind) const override
  {
    return kind == OdGe::kPlane || OdGePlanarEnt::isKindOf(kind);
  }
  OdGeEntity3d* copy() const override { return new OdGePlane(*this); }
  // The same point set: coplanar, whatever the origins, axes and sides.
  bool isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol = OdGeContext::gTol) const override;

  static const OdGePlane kXYPlane, kYZPlane, kZXPlane;
};
