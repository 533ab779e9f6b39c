#pragma once
// An elliptical arc in space: centre, major and minor axes (unit vectors)
// with their radii, and the parameters of its ends; the point of a
// parameter t is centre + major radius cos t along the major axis + minor
// radius sin t along the minor axis, running from the start to the end
// parameter.
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"
#include <cmath>

class OdGeEllipArc3d {
public:
  OdGeEllipArc3d() = default;
  OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                 double majorRadius, double minorRadius, double startParam, double endParam)
  {
    set(center, majorAxis, minorAxis, majorRadius, minorRadius, startParam, endParam);
  }
  OdGeEllipArc3d& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                      double majorRadius, double minorRadius, double startParam, double endParam)
  {
    m_center = center;
    m_major = unit(majorAxis);
    m_minor = unit(minorAxis);
    m_majorRadius = majorRadius;
    m_minorRadius = minorRadius;
    m_start = startParam;
    m_end = endParam;
    return *this;
  }
  OdGePoint3d center() const { return m_center; }
  OdGeVector3d majorAxis() const { return m_major; }
  OdGeVector3d minorAxis() const { return m_minor; }
  double majorRadius() const { return m_majorRadius; }
  double minorRadius() const { return m_minorRadius; }
  double startAng() const { return m_start; }
  double endAng() const { return m_end; }
  OdGePoint3d evalPoint(double t) const
  {
    return m_center + m_major * (m_majorRadius * std::cos(t)) + m_minor * (m_minorRadius * std::sin(t));
  }

private:
  static OdGeVector3d unit(const OdGeVector3d& v)
  {
    const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l > 0 ? OdGeVector3d(v.x / l, v.y / l, v.z / l) : v;
  }
  OdGePoint3d m_center;
  OdGeVector3d m_major{1, 0, 0}, m_minor{0, 1, 0};
  double m_majorRadius = 1, m_minorRadius = 1, m_start = 0, m_end = 6.283185307179586;
};
