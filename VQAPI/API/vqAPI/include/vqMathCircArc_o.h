#pragma once
// vqMathCircArc_o: a circular arc of the automation interface, a full
// circle included (type id 107). It holds its kit arc by value.
#include <OdGeCircArc3d.h>
#include <vqMathCircArc_d.h>

class vqMathEllipArc_o;

class vqMathCircArc_o : public vqMathCircArc_d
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
  int GetLength(double* length) override;
  int GetNormal(vqMathVector** normal) override;
  int GetRefVector(vqMathVector** refVector) override;
  int GetStartPoint(vqMathPoint** point) override;
  int GetEndPoint(vqMathPoint** point) override;
  int GetPlane(vqMathPlane** plane) override;
  int SetAxes(vqMathVector* normal, vqMathVector* refVector) override;
  int GetClosestPointTo(vqMathPoint* point, vqMathPoint** result) override;
  // The point on the line first, then the one on this arc.
  int GetClosestPointToLinearObject(vqMathLine* line, vqMathPoint** onLine, vqMathPoint** onThis) override;
  // The point on the other arc first, then the one on this arc; false for
  // two circles about one centre in one plane.
  int GetClosestPointToCircArc(vqMathCircArc* arc, vqMathPoint** onOther, vqMathPoint** onThis) override;
  int GetClosestPointToEllipArc(vqMathEllipArc* arc, vqMathPoint** onOther, vqMathPoint** onThis) override;
  int GetClosestPointToPlane(vqMathPlane* plane, vqMathPoint** onPlane, vqMathPoint** onThis) override;
  // 1 with a count of 0 and no points when they do not meet.
  int IntersectWithLinearObject(vqMathLine* line, vqMathPoint** point1, vqMathPoint** point2, long* count) override;
  int IntersectWithCircArc(vqMathCircArc* arc, vqMathPoint** point1, vqMathPoint** point2, long* count) override;
  int IntersectWithPlane(vqMathPlane* plane, vqMathPoint** point1, vqMathPoint** point2, long* count) override;
  int TransformBy(vqMathTransform* transform) override;
  int get_Center(vqMathPoint** center) override;
  int put_Center(vqMathPoint* center) override;
  int get_StartAngle(double* angle) override;
  // The end angle stays.
  int put_StartAngle(double angle) override;
  int get_EndAngle(double* angle) override;
  // The start angle stays.
  int put_EndAngle(double angle) override;
  int get_Radius(double* radius) override;
  int put_Radius(double radius) override;

  OdGeCircArc3d m_arc;
};

// The closest points of two math arcs, circular or elliptical: the point
// on the other arc, then the one on this arc; false (both null) for two
// concentric circles in one plane and on a kit error. Both arcs are math
// arcs of the module.
int vqMathArcsClosestPoints(vqObject* maker, vqObject* thisArc, vqObject* otherArc, vqMathPoint** onOther,
                            vqMathPoint** onThis);
