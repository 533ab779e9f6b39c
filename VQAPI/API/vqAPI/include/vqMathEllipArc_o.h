#pragma once
// vqMathEllipArc_o: an elliptical arc of the automation interface, a full
// ellipse included (type id 108). It holds its kit arc by value.
#include <OdGeEllipArc3d.h>
#include <vqMathEllipArc_d.h>

class vqMathEllipArc_o : public vqMathEllipArc_d
{
public:
  // The full ellipse.
  vqMathEllipArc_o(vqObject* parent, vqMathPoint* center, vqMathVector* majorAxis, vqMathVector* minorAxis,
                   double majorRadius, double minorRadius);
  vqMathEllipArc_o(vqObject* parent, vqMathPoint* center, vqMathVector* majorAxis, vqMathVector* minorAxis,
                   double majorRadius, double minorRadius, double startAngle, double endAngle);
  ~vqMathEllipArc_o() override;

  int IsSame(vqMathEllipArc* other) override;
  int GetLength(double* length) override;
  int GetNormal(vqMathVector** normal) override;
  int GetMajorAxis(vqMathVector** axis) override;
  int GetMinorAxis(vqMathVector** axis) override;
  int GetStartPoint(vqMathPoint** point) override;
  int GetEndPoint(vqMathPoint** point) override;
  int GetPlane(vqMathPlane** plane) override;
  int SetAxes(vqMathVector* majorAxis, vqMathVector* minorAxis) override;
  int GetClosestPointTo(vqMathPoint* point, vqMathPoint** result) override;
  // The point on the line first, then the one on this arc: the pair of
  // least distance.
  int GetClosestPointToLinearObject(vqMathLine* line, vqMathPoint** onLine, vqMathPoint** onThis) override;
  // The point on the other arc first, then the one on this arc.
  int GetClosestPointToCircArc(vqMathCircArc* arc, vqMathPoint** onOther, vqMathPoint** onThis) override;
  int GetClosestPointToEllipArc(vqMathEllipArc* arc, vqMathPoint** onOther, vqMathPoint** onThis) override;
  int GetClosestPointToPlane(vqMathPlane* plane, vqMathPoint** onPlane, vqMathPoint** onThis) override;
  // 1 with a count of 0 and no points when they do not meet.
  int IntersectWithLinearObject(vqMathLine* line, vqMathPoint** point1, vqMathPoint** point2, long* count) override;
  int IntersectWithPlane(vqMathPlane* plane, vqMathPoint** point1, vqMathPoint** point2, long* count) override;
  int TransformBy(vqMathTransform* transform) override;
  int get_Center(vqMathPoint** center) override;
  int put_Center(vqMathPoint* center) override;
  int get_StartAngle(double* angle) override;
  int put_StartAngle(double angle) override;
  int get_EndAngle(double* angle) override;
  int put_EndAngle(double angle) override;
  int get_MajorRadius(double* radius) override;
  // A major radius below the minor one is refused (0, nothing changes).
  int put_MajorRadius(double radius) override;
  int get_MinorRadius(double* radius) override;
  // A minor radius above the major one is refused (0, nothing changes).
  int put_MinorRadius(double radius) override;

  OdGeEllipArc3d m_arc;
};
