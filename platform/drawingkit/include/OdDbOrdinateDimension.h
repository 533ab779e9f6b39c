#pragma once
// The x or y distance (flag 64: x) of a feature point (13) from the origin (10); the leader ends at 14.
#include "OdDbDimension.h"

class ODKIT_API OdDbOrdinateDimension : public OdDbDimension {
  KIT_RX_DECLARE(OdDbOrdinateDimension)
public:
  OdDbOrdinateDimension() : OdDbDimension(6) {}
  int dimensionKind() const override { return 6; }
  OdGePoint3d definingPoint() const { return subPoint(13); }
  void setDefiningPoint(const OdGePoint3d& point) { setSubPoint(13, point); }
  OdGePoint3d leaderEndPoint() const { return subPoint(14); }
  void setLeaderEndPoint(const OdGePoint3d& point) { setSubPoint(14, point); }
  bool isUsingXAxis() const { return (dimensionFlags() & 64) != 0; }
  bool isUsingYAxis() const { return !isUsingXAxis(); }
  void useXAxis() { setFlagBits(64, true); }
  void useYAxis() { setFlagBits(64, false); }
  // The origin the feature is measured from: the definition point (10).
  OdGePoint3d origin() const { return dimLinePoint(); }
  void setOrigin(const OdGePoint3d& point) { setDimLinePoint(point); }
protected:
  const OdChar* subclassName() const override { return L"AcDbOrdinateDimension"; }
  bool subclassHolds(int code) const override;
  bool subclassNeeds(int code) const override;
};
typedef OdSmartPtr<OdDbOrdinateDimension> OdDbOrdinateDimensionPtr;
