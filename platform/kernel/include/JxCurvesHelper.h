#pragma once
// Curve helpers of the framework: closest points on elliptical arcs.
#include "JxKernelExport.h"
#include <OdGeEllipArc3d.h>

namespace JxIntersect {
// Whether a curve counts as extended beyond its ends. An elliptical arc
// extended at either end runs on round its whole ellipse.
enum ExtendPoint { kExtendNone = 0, kExtendStart = 1, kExtendEnd = 2, kExtendBoth = 3 };
}

class JXKERNEL_API JxCurvesHelper {
public:
  // The point of the arc (the whole ellipse when extended) nearest to the
  // point, which may lie off the arc's plane; its parameter too when asked
  // (in the arc's range, or in [start, start + 2 pi) when extended). The
  // arc's radii are taken as given: either may be negative and either the
  // larger. Every point where the distance along the arc has a turning
  // point is found (sign changes of its derivative over 1024 pieces of the
  // range, then halving to machine precision) and the ends compared with
  // them. False when the point or the arc is not finite; the tolerance is
  // taken for the interface's sake (the answer is to machine precision).
  static bool GetClosestPointTo(const OdGeEllipArc3d& arc, JxIntersect::ExtendPoint extend, const OdGePoint3d& point,
                                OdGePoint3d& closest, const OdGeTol& tol, double* param = nullptr);
  static bool GetClosestPointTo(const OdGeEllipArc2d& arc, JxIntersect::ExtendPoint extend, const OdGePoint2d& point,
                                OdGePoint2d& closest, const OdGeTol& tol, double* param = nullptr);
};
