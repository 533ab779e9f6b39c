#pragma once
// The Catmull-Rom style fit through a point list: the step of a density
// index, the tension of a segment by the ratio of its spans, and the curve
// points of the whole list.
#include <OdGePoint3d.h>
#include <vector>

namespace JxCatmullRom {
// The parameter step of a density index (0 to 6; 0.05 for any other).
double Step(int density);
// The tension of the segment P1-P2 after the span P0-P1: smaller the longer
// the previous span is against it.
double SegmentTension(const OdGePoint2d& p0, const OdGePoint2d& p1, const OdGePoint2d& p2, double tension);
// The points of every segment of four consecutive points, t from 0 by the
// step (added up) while below 1, then the last segment's third point;
// nothing when there are fewer than four points.
std::vector<OdGePoint2d> Points(const std::vector<OdGePoint2d>& p, double step, double tension);
} // namespace JxCatmullRom
