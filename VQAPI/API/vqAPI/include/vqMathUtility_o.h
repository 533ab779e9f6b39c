#pragma once
// vqMathUtility_o: the factory of the automation interface's math objects
// (type id 74): points, vectors, planes and transforms, and the distance
// between a point and a point or a plane. Lines and arcs are not made yet:
// their operations answer 0.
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
  int CreateTransformMirroringAboutPlane(vqMathPlane* plane, vqMathTransform** result) override;
  int CreateTransformProjection(vqMathPlane* plane, vqMathVector* direction, vqMathTransform** result) override;
  // A scale of 0 or less is refused.
  int CreateTransformScaling(vqMathPoint* center, double scale, vqMathTransform** result) override;
  int CreateTransformTranslation(vqMathVector* vector, vqMathTransform** result) override;
  int CreatePoint(double x, double y, double z, vqMathPoint** result) override;
  int CreateVector(double x, double y, double z, vqMathVector** result) override;
  int CreateXYPlane(vqMathPlane** result) override;
  int CreateYZPlane(vqMathPlane** result) override;
  int CreateZXPlane(vqMathPlane** result) override;
  int CreatePlaneByNormal(vqMathPoint* origin, vqMathVector* normal, vqMathPlane** result) override;
  int CreatePlaneByUV(vqMathPoint* origin, vqMathVector* u, vqMathVector* v, vqMathPlane** result) override;
  // Two points, a point and a plane, a plane and a point: the distance and
  // the nearest points (a point argument comes back as itself).
  int Distance(vqObject* first, vqObject* second, vqMathPoint** point1, vqMathPoint** point2,
               double* result) override;
};
