#pragma once
// vqMathUtility_o: the factory of the automation interface's math objects
// (type id 74): points, vectors, lines, planes, circular and elliptical
// arcs and transforms, and the distance between two of them.
#include <vqMathUtility_d.h>

class vqMathUtility_o : public vqMathUtility_d
{
public:
  explicit vqMathUtility_o(vqObject* parent);
  ~vqMathUtility_o() override;

  int IsSame(vqMathUtility* other) override;
  // At least 16 numbers, row by row; more are ignored.
  int CreateTransform(QList<double> const& numbers, vqMathTransform** result) override;
  int CreateTransformRotation(vqMathPoint* center, vqMathVector* axis, double angle,
                              vqMathTransform** result) override;
  int CreateTransformMirroringAboutPoint(vqMathPoint* point, vqMathTransform** result) override;
  int CreateTransformMirroringAboutLine(vqMathLine* line, vqMathTransform** result) override;
  int CreateTransformMirroringAboutPlane(vqMathPlane* plane, vqMathTransform** result) override;
  int CreateTransformProjection(vqMathPlane* plane, vqMathVector* direction, vqMathTransform** result) override;
  // A scale of 0 or less is refused.
  int CreateTransformScaling(vqMathPoint* center, double scale, vqMathTransform** result) override;
  int CreateTransformTranslation(vqMathVector* vector, vqMathTransform** result) override;
  int CreatePoint(double x, double y, double z, vqMathPoint** result) override;
  int CreateVector(double x, double y, double z, vqMathVector** result) override;
  // Any type value is taken; one other than ray or bounded is unbounded.
  int CreateLine(double x1, double y1, double z1, double x2, double y2, double z2, vqMathLineType_e type,
                 vqMathLine** result) override;
  int CreateLineByPointAndDirection(double x, double y, double z, vqMathVector* direction, vqMathLineType_e type,
                                    vqMathLine** result) override;
  int CreateXYPlane(vqMathPlane** result) override;
  int CreateYZPlane(vqMathPlane** result) override;
  int CreateZXPlane(vqMathPlane** result) override;
  int CreatePlaneByNormal(vqMathPoint* origin, vqMathVector* normal, vqMathPlane** result) override;
  int CreatePlaneByUV(vqMathPoint* origin, vqMathVector* u, vqMathVector* v, vqMathPlane** result) override;
  // A point against a point, line, plane or arc (either way round), and
  // lines and arcs against each other: the distance and the nearest points,
  // the first on the first object (a point argument comes back as itself).
  int Distance(vqObject* first, vqObject* second, vqMathPoint** point1, vqMathPoint** point2,
               double* result) override;
  int CreateCircle(vqMathPoint* center, vqMathVector* normal, double radius, vqMathCircArc** result) override;
  int CreateCircArc(vqMathPoint* center, vqMathVector* normal, vqMathVector* refVector, double radius,
                    double startAngle, double endAngle, vqMathCircArc** result) override;
  // False when two of the three points are the same.
  int CreateCircArcBy3Points(vqMathPoint* start, vqMathPoint* through, vqMathPoint* end,
                             vqMathCircArc** result) override;
  int CreateEllipse(vqMathPoint* center, vqMathVector* majorAxis, vqMathVector* minorAxis, double majorRadius,
                    double minorRadius, vqMathEllipArc** result) override;
  int CreateEllipArc(vqMathPoint* center, vqMathVector* majorAxis, vqMathVector* minorAxis, double majorRadius,
                     double minorRadius, double startAngle, double endAngle, vqMathEllipArc** result) override;
  // The full circle through the three points (two of them the same: false).
  int CreateCircleBy3Points(vqMathPoint* first, vqMathPoint* second, vqMathPoint* third,
                            vqMathCircArc** result) override;
  // The line's point nearest the point, within the line's bounds.
  vqMathPoint* ClosestPointTo(vqMathLine* line, vqMathPoint* point);
};
