#pragma once
// What unbounded lines, rays and segments share: a point and a vector,
// the point at parameter t being pointOnLine() + t x the vector (so the
// point at parameter 1 is the second point a line was made through), the
// tests of direction against lines and planes and the intersections.
// Parameters are bounded by the kind: a segment from 0 to 1, a ray from 0.
#include "OdGeCurve3d.h"

class OdGeLine3d;
class OdGePlanarEnt;

class ODKIT_API OdGeLinearEnt3d : public OdGeCurve3d {
public:
  bool isKindOf(OdGe::EntityId kind) const override
  {
    return kind == OdGe::kLinearEnt3d || OdGeCurve3d::isKindOf(kind);
  }
  // The point the entity starts from (parameter 0).
  OdGePoint3d pointOnLine() const { return m_point; }
  // The unit vector along the entity in the sense of growing parameters.
  OdGeVector3d direction() const { return m_vector.normal(); }
  // The unbounded line through the entity, with the same parameters.
  OdGeLine3d& getLine(OdGeLine3d& line) const;

  // By direction alone (the place of the entity does not matter), within
  // the tolerance's equalVector; an entity or plane without direction
  // answers false.
  bool isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  // Parallel and on one unbounded line.
  bool isColinearTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  // The one point both entities share: false for parallel entities (also
  // when they overlap), for lines that pass each other farther apart than
  // equalPoint, and when the crossing lies beyond the end of either.
  bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  // Where the entity meets the plane: false when it runs along the plane
  // (even within it) or ends before it.
  bool intersectWith(const OdGePlanarEnt& plane, OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;

  OdGePoint3d evalPoint(double param) const override { return m_point + m_vector * param; }
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  using OdGeCurve3d::getClosestPointTo;
  // Against another linear entity: the feet of the common perpendicular
  // moved into the bounds of both; for parallel entities the nearest of
  // the pairs that start at an end (this one's start, its end, the other's
  // start, its end: the first of equally near pairs).
  void getClosestPointTo(const OdGeCurve3d& other, OdGePointOnCurve3d& pointOnThis, OdGePointOnCurve3d& pointOnOther,
                         const OdGeTol& tol = OdGeContext::gTol) const override;
  OdGeEntity3d& transformBy(const OdGeMatrix3d& matrix) override;
  bool isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol = OdGeContext::gTol) const override;

  // The parameters the entity covers.
  virtual bool isBoundedBelow() const = 0;
  virtual bool isBoundedAbove() const = 0;
  // The parameter moved into the range the entity covers.
  double clampParam(double param) const;

protected:
  OdGeLinearEnt3d(const OdGePoint3d& point, const OdGeVector3d& vector) : m_point(point), m_vector(vector) {}
  void setPointAndVector(const OdGePoint3d& point, const OdGeVector3d& vector)
  {
    m_point = point;
    m_vector = vector;
  }
  // The vector between the points at parameters 0 and 1.
  const OdGeVector3d& parameterVector() const { return m_vector; }
  friend class OdGePlanarEnt;

private:
  OdGePoint3d m_point;
  OdGeVector3d m_vector;
};
