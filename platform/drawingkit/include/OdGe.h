#pragma once
// The kit's geometry library: the status its operations report and the
// kinds of its entities.
#include "OdTypes.h"

namespace OdGe {
// What an operation found wrong with its input; kOk when nothing.
enum ErrorCondition {
  kOk = 0,
  k0This = 1,                          // this object has zero length
  k0Arg1 = 2,                          // the first argument has zero length
  k0Arg2 = 3,                          // the second argument has zero length
  kPerpendicularArg1Arg2 = 4,
  kEqualArg1Arg2 = 5,
  kEqualArg1Arg3 = 6,
  kEqualArg2Arg3 = 7,
  kLinearlyDependentArg1Arg2Arg3 = 8,  // the points lie on one line
  kArg1TooBig = 9,
  kArg1OnThis = 10,
  kArg1InsideThis = 11,
  kNonCoplanarGeometry = 12,
  kDegenerateGeometry = 13,
  kSingularPoint = 14
};

// The classes of geometric entities, for type() and isKindOf().
enum EntityId {
  kEntity3d = 0,
  kCurve3d,
  kLinearEnt3d,
  kLine3d,
  kLineSeg3d,
  kRay3d,
  kSurface,
  kPlanarEnt,
  kPlane,
  kEllipArc3d,
  kCurve2d,
  kLineSeg2d,
  kCircArc2d,
  kEllipArc2d,
  kNurbCurve2d
};
}
