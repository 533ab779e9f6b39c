#pragma once
// The tolerances of geometric comparisons: how far apart two points may
// lie (equalPoint, a length) and two unit vectors may differ (equalVector)
// and still count as equal.
#include "OdTypes.h"

class OdGeTol {
public:
  // Both tolerances the same.
  constexpr OdGeTol(double t = 1e-10) : m_point(t), m_vector(t) {}
  constexpr OdGeTol(double pointTol, double vectorTol) : m_point(pointTol), m_vector(vectorTol) {}
  double equalPoint() const { return m_point; }
  double equalVector() const { return m_vector; }
  void setEqualPoint(double t) { m_point = t; }
  void setEqualVector(double t) { m_vector = t; }

private:
  double m_point;
  double m_vector;
};
