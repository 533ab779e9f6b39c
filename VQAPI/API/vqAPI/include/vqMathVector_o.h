/*
 * Wraps one kit vector, held by value in a public member, for use through the automation
 * interface. Arithmetic without an output parameter has only this object to leave its outcome in,
 * while cross product and point conversion hand theirs out through a pointer.
 */
#pragma once
// vqMathVector_o: a 3D vector of the automation interface (type id 78).
#include <OdGeVector3d.h>
#include <vqMathVector_d.h>

class vqMathVector_o : public vqMathVector_d
{
public:
  explicit vqMathVector_o(vqObject* parent);
  vqMathVector_o(vqObject* parent, double x, double y, double z);
  // The member is a value, not a reference, so the vector passed in need not outlive this object.
  vqMathVector_o(vqObject* parent, const OdGeVector3d& vector);
  ~vqMathVector_o() override;

  int IsSame(vqMathVector* other) override;
  int GetCoordinates(double* x, double* y, double* z) override;
  int SetCoordinates(double x, double y, double z) override;
  int Add(vqMathVector* vector) override;
  int Subtract(vqMathVector* vector) override;
  // A factor of 0 or less is refused.
  int ScaleVector(double factor) override;
  int CrossProduct(vqMathVector* vector, vqMathVector** result) override;
  int DotProduct(vqMathVector* vector, double* result) override;
  int GetLength(double* length) override;
  // 0 for a vector of no length.
  int Normalise() override;
  int TransformBy(vqMathTransform* transform) override;
  int AngleOnPlane(vqMathPlane* plane, double* angle) override;
  int AngleTo(vqMathVector* vector, double* angle) override;
  // The answer comes through result; the returned int is separate and must not be read as it.
  int IsCodirectionalTo(vqMathVector* vector, double tolerance, bool* result) override;
  int IsParallelTo(vqMathVector* vector, double tolerance, bool* result) override;
  int IsPerpendicularTo(vqMathVector* vector, double tolerance, bool* result) override;
  int Negate() override;
  int ConvertToPoint(vqMathPoint** point) override;

  // Code that writes this directly bypasses the refusals of ScaleVector and Normalise.
  OdGeVector3d m_vector;
};
