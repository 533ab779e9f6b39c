#pragma once
// vqAngularDimension_o: the API object of an angular dimension
// (vqAngularDimensionType), by two lines or by three points. Each point
// member reaches the point of the kind the dimension is; a three-point
// dimension's end points read as its line points and a two-line one has no
// centre. A writer of a point the kind has not answers 0 and changes
// nothing. The readers write 0, 0, 0 before the dimension is opened.
// The members every dimension has and its general view are the dimension
// layers'.
#include "vqDimensionKind.h"
#include <OdDb2LineAngularDimension.h>
#include <OdDb3PointAngularDimension.h>
#include <vqAngularDimension_d.h>

class vqAngularDimension_o : public vqDimensionKind_o<vqAngularDimension, vqAngularDimension_d, OdDbDimension, OdDbDimension>
{
public:
  vqAngularDimension_o(vqObject* parent, OdDbObjectId const& id);
  // A temporary dimension, of no drawing.
  vqAngularDimension_o(vqObject* parent, OdSmartPtr<OdDbDimension> const& dimension);

  int get_Type(vqAngularDimensionType_e* type) override;
  int GetArcPoint(double* x, double* y, double* z) override;
  int SetArcPoint(double x, double y, double z) override;
  int GetLine1Point(double* x, double* y, double* z) override;
  int SetLine1Point(double x, double y, double z) override;
  int GetLine2Point(double* x, double* y, double* z) override;
  int SetLine2Point(double x, double y, double z) override;
  int GetLine1EndPoint(double* x, double* y, double* z) override;
  int SetLine1EndPoint(double x, double y, double z) override;
  int GetLine2EndPoint(double* x, double* y, double* z) override;
  int SetLine2EndPoint(double x, double y, double z) override;
  int GetCenterPoint(double* x, double* y, double* z) override;
  int SetCenterPoint(double x, double y, double z) override;

private:
  using TwoLine = OdDb2LineAngularDimension;
  using ThreePoint = OdDb3PointAngularDimension;
  using ReadTwo = OdGePoint3d (TwoLine::*)() const;
  using ReadThree = OdGePoint3d (ThreePoint::*)() const;
  using WriteTwo = void (TwoLine::*)(const OdGePoint3d&);
  using WriteThree = void (ThreePoint::*)(const OdGePoint3d&);
  // A null member: the kind has no such point.
  int read(double* x, double* y, double* z, ReadTwo two, ReadThree three);
  int write(OdGePoint3d const& point, WriteTwo two, WriteThree three);
};
