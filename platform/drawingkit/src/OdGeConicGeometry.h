#pragma once
// What circular and elliptical arcs share for their meetings with lines,
// planes and each other: the arc as c + a cos t X + b sin t Y for t over
// its span [lo, hi] (X, Y unit and at right angles), and a search of a
// function over that span.
#include "OdGeLinearEnt3d.h"
#include "OdGePlanarEnt.h"
#include "OdGeTol.h"
#include <functional>

namespace OdGeConic {

const double kPi = 3.14159265358979323846;
const double k2Pi = 2 * kPi;

struct Arc {
  OdGePoint3d c;
  OdGeVector3d x, y;
  double a = 0, b = 0;
  double lo = 0, hi = 0;

  OdGeVector3d normal() const { return x.crossProduct(y); }
  OdGePoint3d at(double t) const { return c + x * (a * std::cos(t)) + y * (b * std::sin(t)); }
  bool closed() const { return hi - lo >= k2Pi - 1e-12; }
  // The parameter moved into [lo, lo + 2 pi); whether it lies in the span
  // within the angle tol (counted at the ends, either side).
  double wrap(double t) const;
  bool inSpan(double t, double angleTol = 1e-9) const;
  // The parameter in the span whose point is t's when t lies in the span
  // within the angle tol; the span's nearer end otherwise.
  double intoSpan(double t) const;
};

// The parameter in [lo, hi] at which f is least: a sampling of the span,
// then each sampled minimum narrowed by golden sections. The first of
// equal minima wins.
double minimise(double lo, double hi, const std::function<double(double)>& f, int samples = 360);

// The points (at most two) where the arc meets the linear entity within
// both bounds; the count.
int meetLine(const Arc& arc, const OdGeLinearEnt3d& line, OdGePoint3d points[2], const OdGeTol& tol);
// Where the arc meets the plane; -1 when it lies in it.
int meetPlane(const Arc& arc, const OdGePlanarEnt& plane, OdGePoint3d points[2], const OdGeTol& tol);
// The arc's parameter and the line's parameter of the pair of least
// distance.
void closestToLine(const Arc& arc, const OdGeLinearEnt3d& line, double& t, double& s, const OdGeTol& tol);
// The arc's point nearest the plane.
OdGePoint3d closestToPlane(const Arc& arc, const OdGePlanarEnt& plane, const OdGeTol& tol);

} // namespace OdGeConic
