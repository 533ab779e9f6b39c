#pragma once
// vqMathPoint_o: a 3D point of the automation interface (type id 76). The
// kit value is public: the module's other objects read it directly.
#include <OdGePoint3d.h>
#include <vqMathPoint_d.h>

class vqMathPoint_o : public vqMathPoint_d
{
public:
  explicit vqMathPoint_o(vqObject* parent);
  vqMathPoint_o(vqObject* parent, double x, double y, double z);
  ~vqMathPoint_o() override;

  int IsSame(vqMathPoint* other) override;
  int GetPosition(double* x, double* y, double* z) override;
  int SetPosition(double x, double y, double z) override;
  int Add(vqMathPoint* point) override;
  int Subtract(vqMathPoint* point) override;
  // centre + factor * (this - centre), any factor.
  int ScalePoint(vqMathPoint* center, double factor) override;
  int TransformBy(vqMathTransform* transform) override;
  int ConvertToVector(vqMathVector** vector) override;

  OdGePoint3d m_point;
};

// The owner of a math result: the API application object, or, where none
// runs, the object that made the result.
vqObject* vqMathResultParent(vqObject* maker);

// A math value made for one result: the caller takes it, so it goes with
// the last wrapper that refers to it (or with its owner, if never wrapped).
template <class T> T* vqMathResult(T* value)
{
  value->setVqFreedWithLastLink(true);
  return value;
}
