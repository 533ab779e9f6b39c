#pragma once
// vqMathUtility_o: the factory of the automation interface's math objects
// (type id 74): points, vectors, planes and transforms, and the distance
// between points, lines and planes. Arcs are not made yet: their
// operations answer 0.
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
  // Two points, a point and a line or a plane (either way round), two
  // lines: the distance and the nearest points (a point argument comes back
  // as itself).
  int Distance(vqObject* first, vqObject* second, vqMathPoint** point1, vqMathPoint** point2,
               double* result) override;
  // The line's point nearest the point, within the line's bounds.
  vqMathPoint* ClosestPointTo(vqMathLine* line, vqMathPoint* point);
};
