#pragma once
// A straight segment from its start point (parameter 0) to its end point
// (parameter 1).
#include "OdGeLinearEnt3d.h"

class ODKIT_API OdGeLineSeg3d : public OdGeLinearEnt3d {
public:
  // From the origin to (1, 0, 0).
  OdGeLineSeg3d() : OdGeLinearEnt3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0)) {}
  OdGeLineSeg3d(const OdGePoint3d& start, const OdGePoint3d& end) : OdGeLinearEnt3d(start, end - start) {}
  // From the point to the point plus the vector.
  OdGeLineSeg3d(const OdGePoint3d& point, const OdGeVector3d& vector) : OdGeLinearEnt3d(point, vector) {}
  OdGeLineSeg3d& set(const OdGePoint3d& start, const OdGePoint3d& end)
  {
    setPointAndVector(start, end - start);
    return *this;
  }
  OdGeLineSeg3d& set(const OdGePoint3d& point, const OdGeVector3d& vector)
  {
    setPointAndVector(point, vector);
    return *this;
  }
  OdGePoint3d startPoint() const { return pointOnLine(); }
  OdGePoint3d endPoint() const { return evalPoint(1); }
  OdGePoint3d midPoint() const { return evalPoint(0.5); }
  double length() const { return parameterVector().length(); }
  // The length between two parameters (the tolerance is that of the kit's
  // curves; a segment's length is exact).
  double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const
  {
    (void)tol;
    return std::fabs(toParam - fromParam) * parameterVector().length();
  }

  OdGe::EntityId type() const override { return OdGe::kLineSeg3d; }
  bool isKindOf(OdGe::EntityId kind) const override
  {
    return kind == OdGe::kLineSeg3d || OdGeLinearEnt3d::isKindOf(kind);
  }
  OdGeEntity3d* copy() const override { return new OdGeLineSeg3d(*this); }
  bool hasStartPoint(OdGePoint3d& point) const override
  {
    point = startPoint();
    return true;
  }
  bool hasEndPoint(OdGePoint3d& point) const override
  {
    point = endPoint();
    return true;
  }
  bool isBoundedBelow() const override { return true; }
  bool isBoundedAbove() const override { return true; }
};
