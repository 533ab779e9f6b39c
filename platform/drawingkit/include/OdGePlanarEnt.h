#pragma once
// A flat surface: an origin and two axes in it (the point at parameters u
// and v is origin + u x first axis + v x second axis); its normal is the
// unit vector of first axis x second axis. The tests of direction use the
// tolerance's equalVector, distances its equalPoint.
#include "OdGeSurface.h"

class OdGeLinearEnt3d;

class ODKIT_API OdGePlanarEnt : public OdGeSurface {
public:
  bool isKindOf(OdGe::EntityId kind) const override
  {
    return kind == OdGe::kPlanarEnt || OdGeSurface::isKindOf(kind);
  }
  OdGeVector3d normal() const { return m_u.crossProduct(m_v).normal(); }
  OdGePoint3d pointOnPlane() const { return m_origin; }
  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const
  {
    origin = m_origin;
    axis1 = m_u;
    axis2 = m_v;
  }
  OdGePoint3d evalPoint(double u, double v) const override { return m_origin + m_u * u + m_v * v; }
  // The foot of the perpendicular from the point.
  OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  // Parallel and one lying in the other (within equalPoint).
  bool isCoplanarTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
  // Where the line meets the plane: false when it runs along the plane
  // (even within it) or, bounded, ends before it.
  bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  OdGeEntity3d& transformBy(const OdGeMatrix3d& matrix) override;

protected:
  OdGePlanarEnt(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v)
    : m_origin(origin), m_u(u), m_v(v) {}
  void setFrame(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v)
  {
    m_origin = origin;
    m_u = u;
    m_v = v;
  }

private:
  OdGePoint3d m_origin;
  OdGeVector3d m_u, m_v;
};
