#pragma once
// An angle at a centre point (15) between two points (13 and 14).
#include "OdDbDimension.h"

class ODKIT_API OdDb3PointAngularDimension : public OdDbDimension {
  KIT_RX_DECLARE(OdDb3PointAngularDimension)
public:
  OdDb3PointAngularDimension() : OdDbDimension(5) {}
  int dimensionKind() const override { return 5; }
  OdGePoint3d xLine1Point() const { return subPoint(13); }
  void setXLine1Point(const OdGePoint3d& point) { setSubPoint(13, point); }
  OdGePoint3d xLine2Point() const { return subPoint(14); }
  void setXLine2Point(const OdGePoint3d& point) { setSubPoint(14, point); }
  // The dimension arc passes through the definition point (10).
  OdGePoint3d arcPoint() const { return dimLinePoint(); }
  void setArcPoint(const OdGePoint3d& point) { setDimLinePoint(point); }
  OdGePoint3d centerPoint() const { return subPoint(15); }
  void setCenterPoint(const OdGePoint3d& point) { setSubPoint(15, point); }

protected:
  const OdChar* subclassName() const override { return L"AcDb3PointAngularDimension"; }
  bool subclassHolds(int code) const override;
  bool subclassNeeds(int code) const override;
};
typedef OdSmartPtr<OdDb3PointAngularDimension> OdDb3PointAngularDimensionPtr;
