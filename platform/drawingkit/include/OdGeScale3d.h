/*
 * Holds three independent factors, each 1 by default, and compares them exactly, without a
 * tolerance.
 */
#pragma once
// Scale factors along x, y and z.
#include "OdTypes.h"

class OdGeScale3d {
public:
  double sx = 1, sy = 1, sz = 1;
  OdGeScale3d() = default;
  // Explicit, so a plain number is not silently converted to a uniform scale.
  explicit OdGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  OdGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}
  bool operator==(const OdGeScale3d& s) const { return sx == s.sx && sy == s.sy && sz == s.sz; }
  bool operator!=(const OdGeScale3d& s) const { return !(*this == s); }
};
