/*
 * Holds two components, zero by default, with exact comparison and a length from hypot, which
 * avoids overflow when squaring large values.
 */
#pragma once
// A direction or displacement in the plane.
#include "OdTypes.h"
#include <cmath>

class OdGeVector2d {
public:
  double x = 0, y = 0;
  OdGeVector2d() = default;
  OdGeVector2d(double ax, double ay) : x(ax), y(ay) {}
  double length() const { return std::hypot(x, y); }
  bool operator==(const OdGeVector2d& v) const { return x == v.x && y == v.y; }
  bool operator!=(const OdGeVector2d& v) const { return !(*this == v); }
};
