#pragma once
// A point of a curve with the parameter at which the curve reaches it.
#include "OdGePoint3d.h"

class OdGeCurve3d;

class ODKIT_API OdGePointOnCurve3d {
public:
  OdGePointOnCurve3d() = default;
  OdGePointOnCurve3d(const OdGeCurve3d& curve, double parameter) : m_curve(&curve), m_param(parameter) {}
  const OdGeCurve3d* curve() const { return m_curve; }
  double parameter() const { return m_param; }
  // The point of the curve at the parameter; the origin without a curve.
  OdGePoint3d point() const;
  OdGePointOnCurve3d& setCurve(const OdGeCurve3d& curve)
  {
    m_curve = &curve;
    return *this;
  }
  OdGePointOnCurve3d& setParameter(double parameter)
  {
    m_param = parameter;
    return *this;
  }

private:
  const OdGeCurve3d* m_curve = nullptr;
  double m_param = 0;
};
