#pragma once
// vqMathTransform_o: a 4 x 4 transformation matrix of the automation
// interface (type id 75), the identity when made.
#include <OdGeMatrix3d.h>
#include <vqMathTransform_d.h>

class vqMathTransform_o : public vqMathTransform_d
{
public:
  explicit vqMathTransform_o(vqObject* parent);
  ~vqMathTransform_o() override;

  int IsSame(vqMathTransform* other) override;
  // Rows and columns 0 to 3.
  int GetElementAt(long row, long column, double* value) override;
  int SetElementAt(long row, long column, double value) override;
  // 0 for a matrix without an inverse.
  int Inverse(vqMathTransform** result) override;
  // This matrix times the argument's.
  int Multiply(vqMathTransform* transform, vqMathTransform** result) override;

  OdGeMatrix3d m_matrix;
};
