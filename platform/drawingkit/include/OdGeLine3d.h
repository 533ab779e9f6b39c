/*
 * Supplies the unbounded kind of linear entity: the base class stores the point and vector and
 * evaluates parameters, while the overrides here report no bound and no end point on either side.
 */
#pragma once
// An unbounded straight line, through a point along a vector (or through
// two points, the second at parameter 1).
#include "OdGeLinearEnt3d.h"

class ODKIT_API OdGeLine3d : public OdGeLinearEnt3d {
public:
  // The x axis.
  OdGeLine3d() : OdGeLinearEnt3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0)) {}
  OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& vector) : OdGeLinearEnt3d(point, vector) {}
  // The difference is not normalized, so parameters scale with the distance: through (0, 0, 0) and
  // (4, 0, 0), parameter 0.5 gives (2, 0, 0).
  OdGeLine3d(const OdGePoint3d& point1, const OdGePoint3d& point2) : OdGeLinearEnt3d(point1, point2 - point1) {}
  OdGeLine3d& set(const OdGePoint3d& point, const OdGeVector3d& vector)
  {
    setPointAndVector(point, vector);
    return *this;
  }
  OdGeLine3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2)
  {
    setPointAndVector(point1, point2 - point1);
    return *this;
  }

  OdGe::EntityId type() const override { return OdGe::kLine3d; }
  bool isKindOf(OdGe::EntityId kind) const override
  {
    return kind == OdGe::kLine3d || OdGeLinearEnt3d::isKindOf(kind);
  }
  // The copy is allocated with new and the caller must delete it.
  OdGeEntity3d* copy() const override { return new OdGeLine3d(*this); }
  // The argument stays unwritten, so check the result before reading the point.
  bool hasStartPoint(OdGePoint3d&) const override { return false; }
  bool hasEndPoint(OdGePoint3d&) const override { return false; }
  bool isBoundedBelow() const override { return false; }
  bool isBoundedAbove() const override { return false; }

  static const OdGeLine3d kXAxis, kYAxis, kZAxis;
};
