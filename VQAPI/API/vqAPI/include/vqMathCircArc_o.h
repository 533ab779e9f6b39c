#pragma once
// vqMathCircArc_o: a circular arc of the automation interface, a full
// circle included (type id 107). It holds its kit arc by value.
#include "vqMathArcImpl.h"

class vqMathEllipArc_o;

class vqMathCircArc_o : public vqMathArcImpl<vqMathCircArc_d, OdGeCircArc3d>
{
public:
  explicit vqMathCircArc_o(vqObject* parent);
  // From the first point through the second to the third.
  vqMathCircArc_o(vqObject* parent, vqMathPoint* first, vqMathPoint* second, vqMathPoint* third);
  vqMathCircArc_o(vqObject* parent, vqMathPoint* center, vqMathVector* normal, vqMathVector* refVector, double radius,
                  double startAngle, double endAngle);
  // The full circle.
  vqMathCircArc_o(vqObject* parent, vqMathPoint* center, vqMathVector* normal, double radius);
  ~vqMathCircArc_o() override;

  int IsSame(vqMathCircArc* other) override;
  int GetRefVector(vqMathVector** refVector) override;
  int SetAxes(vqMathVector* normal, vqMathVector* refVector) override;
  // The point on the line first, then the one on this arc.
  int GetClosestPointToLinearObject(vqMathLine* line, vqMathPoint** onLine, vqMathPoint** onThis) override;
  int IntersectWithCircArc(vqMathCircArc* arc, vqMathPoint** point1, vqMathPoint** point2, long* count) override;
  int get_Radius(double* radius) override;
  int put_Radius(double radius) override;
};

// The closest points of two math arcs, circular or elliptical: the point
// on the other arc, then the one on this arc; false (both null) for two
// concentric circles in one plane and on a kit error. Both arcs are math
// arcs of the module.
int vqMathArcsClosestPoints(vqObject* maker, vqObject* thisArc, vqObject* otherArc, vqMathPoint** onOther,
                            vqMathPoint** onThis);
