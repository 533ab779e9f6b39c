/*
 * Grows a box from points or other boxes by moving its two corners; a minimum above its maximum on
 * some axis marks it empty, and adding checks that first.
 */
#pragma once
// An axis-aligned box: empty until a point is added.
#include "OdGePoint3d.h"

class OdGeExtents3d {
public:
  OdGeExtents3d() = default;
  OdGeExtents3d(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint) : m_min(minPoint), m_max(maxPoint) {}
  const OdGePoint3d& minPoint() const { return m_min; }
  const OdGePoint3d& maxPoint() const { return m_max; }
  bool isValidExtents() const { return m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z; }
  void set(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint) { m_min = minPoint; m_max = maxPoint; }
  OdGeExtents3d& addPoint(const OdGePoint3d& p)
  {
    // The first point becomes both corners, giving a valid box of zero size.
    if (!isValidExtents()) { m_min = m_max = p; return *this; }
    if (p.x < m_min.x) m_min.x = p.x;
    if (p.y < m_min.y) m_min.y = p.y;
    if (p.z < m_min.z) m_min.z = p.z;
    if (p.x > m_max.x) m_max.x = p.x;
    if (p.y > m_max.y) m_max.y = p.y;
    if (p.z > m_max.z) m_max.z = p.z;
    return *this;
  }
  OdGeExtents3d& addExt(const OdGeExtents3d& e)
  {
    // An empty box is skipped, since adding its inverted corners would stretch this one from -1e20
    // to 1e20 on each axis.
    if (e.isValidExtents()) { addPoint(e.m_min); addPoint(e.m_max); }
    return *this;
  }

private:
  OdGePoint3d m_min{1e20, 1e20, 1e20};
  OdGePoint3d m_max{-1e20, -1e20, -1e20};
};
