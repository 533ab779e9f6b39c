#pragma once
// vqMathEllipArc_o: an elliptical arc of the automation interface, a full
// ellipse included (type id 108). It holds its kit arc by value.
#include "vqMathArcImpl.h"

class vqMathEllipArc_o : public vqMathArcImpl<vqMathEllipArc_d, OdGeEllipArc3d>
{
public:
  // The full ellipse.
  vqMathEllipArc_o(vqObject* parent, vqMathPoint* center, vqMathVector* majorAxis, vqMathVector* minorAxis,
                   double majorRadius, double minorRadius);
  vqMathEllipArc_o(vqObject* parent, vqMathPoint* center, vqMathVector* majorAxis, vqMathVector* minorAxis,
                   double majorRadius, double minorRadius, double startAngle, double endAngle);
  ~vqMathEllipArc_o() override;

  int IsSame(vqMathEllipArc* other) override;
  int GetMajorAxis(vqMathVector** axis) override;
  int GetMinorAxis(vqMathVector** axis) override;
  int SetAxes(vqMathVector* majorAxis, vqMathVector* minorAxis) override;
  // The point on the line first, then the one on this arc: the pair of
  // least distance.
  int GetClosestPointToLinearObject(vqMathLine* line, vqMathPoint** onLine, vqMathPoint** onThis) override;
  int get_MajorRadius(double* radius) override;
  // A major radius below the minor one is refused (0, nothing changes).
  int put_MajorRadius(double radius) override;
  int get_MinorRadius(double* radius) override;
  // A minor radius above the major one is refused (0, nothing changes).
  int put_MinorRadius(double radius) override;
};
