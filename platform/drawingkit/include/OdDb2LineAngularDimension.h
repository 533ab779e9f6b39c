#pragma once
// An angle between two lines, 13 to 14 and 15 to the definition point (10);
// the dimension arc passes through the arc point (16).
#include "OdDbDimension.h"

class ODKIT_API OdDb2LineAngularDimension : public OdDbDimension {
  KIT_RX_DECLARE(OdDb2LineAngularDimension)
public:
  OdDb2LineAngularDimension() : OdDbDimension(2) {}
  int dimensionKind() const override { return 2; }
  OdGePoint3d xLine1Start() const { return subPoint(13); }
  void setXLine1Start(const OdGePoint3d& point) { setSubPoint(13, point); }
  OdGePoint3d xLine1End() const { return subPoint(14); }
  void setXLine1End(const OdGePoint3d& point) { setSubPoint(14, point); }
  OdGePoint3d xLine2Start() const { return subPoint(15); }
  void setXLine2Start(const OdGePoint3d& point) { setSubPoint(15, point); }
  OdGePoint3d xLine2End() const { return dimLinePoint(); }
  void setXLine2End(const OdGePoint3d& point) { setDimLinePoint(point); }
  OdGePoint3d arcPoint() const { return subPoint(16); }
  void setArcPoint(const OdGePoint3d& point) { setSubPoint(16, point); }

protected:
  const OdChar* subclassName() const override { return L"AcDb2LineAngularDimension"; }
  bool subclassHolds(int code) const override;
  bool subclassNeeds(int code) const override;
};
typedef OdSmartPtr<OdDb2LineAngularDimension> OdDb2LineAngularDimensionPtr;
