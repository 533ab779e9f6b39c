#pragma once
// Our stand-in of the outside geometry library's planar segment: the only
// thing of that library the application names (as the element of the
// boundary engine's segment lists); none of its functions is called.
#include <OdGePoint3d.h>

namespace AECGe {
struct Segment2D {
  OdGePoint2d start, end;
  Segment2D() = default;
  Segment2D(const OdGePoint2d& a, const OdGePoint2d& b) : start(a), end(b) {}
};
} // namespace AECGe
