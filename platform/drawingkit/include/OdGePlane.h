#pragma once
// An unbounded plane: an origin and two axes in it.
#include "OdGeMatrix3d.h"

class OdGePlane {
public:
  OdGePlane() : m_origin(OdGePoint3d::kOrigin), m_u(1, 0, 0), m_v(0, 1, 0) {}
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
    : m_origin(origin), m_u(uAxis), m_v(vAxis) {}
  // The plane through the point with the normal, its axes by the
  // arbitrary-axis rule.
  OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal) : m_origin(origin)
  {
    const OdGeMatrix3d m = OdGeMatrix3d::planeToWorld(normal);
    m_u = OdGeVector3d(m.entry[0][0], m.entry[1][0], m.entry[2][0]);
    m_v = OdGeVector3d(m.entry[0][1], m.entry[1][1], m.entry[2][1]);
  }
  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const
  {
    origin = m_origin;
    axis1 = m_u;
    axis2 = m_v;
  }
  OdGeVector3d normal() const { return OdGeMatrix3d::unit(OdGeMatrix3d::cross(m_u, m_v)); }
  OdGePoint3d pointOnPlane() const { return m_origin; }

private:
  OdGePoint3d m_origin;
  OdGeVector3d m_u, m_v;
};
