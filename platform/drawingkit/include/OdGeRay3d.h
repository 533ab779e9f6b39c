#pragma once
// A ray: from its start point along a vector without end (or from a point
// through a second one, at parameter 1).
#include "OdGeLinearEnt3d.h"

class ODKIT_API OdGeRay3d : public OdGeLinearEnt3d {
public:
  // From the origin along the x axis.
  OdGeRay3d() : OdGeLinearEnt3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0)) {}
  OdGeRay3d(const OdGePoint3d& point, const OdGeVector3d& vector) : OdGeLinearEnt3d(point, vector) {}
  OdGeRay3d(const OdGePoint3d& point1, const OdGePoint3d& point2) : OdGeLinearEnt3d(point1, point2 - point1) {}
  OdGeRay3d& set(const OdGePoint3d& point, const OdGeVector3d& vector)
  {
    setPointAndVector(point, vector);
    return *this;
  }
  OdGeRay3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2)
  {
    setPointAndVector(point1, point2 - point1);
    return *this;
  }

  OdGe::EntityId type() const override { return OdGe::kRay3d; }
  bool isKindOf(OdGe::EntityId kind) const override
  {
    return kind == OdGe::kRay3d || OdGeLinearEnt3d::isKindOf(kind);
  }
  OdGeEntity3d* copy() const override { return new OdGeRay3d(*this); }
  bool hasStartPoint(OdGePoint3d& point) const override
  {
    point = pointOnLine();
    return true;
  }
  bool hasEndPoint(OdGePoint3d&) const override { return false; }
  bool isBoundedBelow() const override { return true; }
  bool isBoundedAbove() const override { return false; }
};
