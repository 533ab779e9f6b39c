/*
 * Points slides a window of four points along the list and blends each window into curve points
 * between its middle two, with a tension that SegmentTension lowers after a long previous span.
 * Step supplies the parameter increment callers can pass in.
 */
#include "JxCatmullRom.h"

double JxCatmullRom::Step(int density)
{
  static const double steps[] = {0.01, 0.02, 0.04, 0.05, 0.1, 0.2, 0.5};
  return density >= 0 && density < 7 ? steps[density] : 0.05;
}

double JxCatmullRom::SegmentTension(const OdGePoint2d& p0, const OdGePoint2d& p1, const OdGePoint2d& p2,
                                    double tension)
{
  // If P1 and P2 coincide, the ratio is infinite and gives the smallest tension. If all three
  // coincide it is NaN, every comparison fails and the tension is unchanged.
  const double r = p1.distanceTo(p0) / p2.distanceTo(p1);
  if (r > 10)
    return tension * 0.1;
  if (r > 5)
    return tension * 0.25;
  if (r > 2)
    return tension * 0.5;
  return tension;
}

std::vector<OdGePoint2d> JxCatmullRom::Points(const std::vector<OdGePoint2d>& p, double step, double tension)
{
  std::vector<OdGePoint2d> q;
  if (p.size() < 4 || step <= 0)
    return q;
  for (size_t i = 0; i + 3 < p.size(); ++i) {
    const OdGePoint2d &p0 = p[i], &p1 = p[i + 1], &p2 = p[i + 2], &p3 = p[i + 3];
    const double s = SegmentTension(p0, p1, p2, tension);
    for (double t = 0; t < 1; t += step) {
      const double t2 = t * t, t3 = t2 * t;
      // The four weights add up to 1. At t=0 only b is 1, so each segment starts exactly on p1.
      const double a = -s * t3 + 2 * s * t2 - s * t;
      const double b = (2 - s) * t3 + (s - 3) * t2 + 1;
      const double c = (s - 2) * t3 + (3 - 2 * s) * t2 + s * t;
      const double d = s * t3 - s * t2;
      q.emplace_back(p0.x * a + p1.x * b + p2.x * c + p3.x * d, p0.y * a + p1.y * b + p2.y * c + p3.y * d);
    }
  }
  // The loop stops short of t=1, so the end of the last segment is added here.
  q.push_back(p[p.size() - 2]);
  return q;
}
