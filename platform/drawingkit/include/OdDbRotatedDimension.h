#pragma once
// A linear dimension measured along a direction of its own (group 50).
#include "OdDbDimension.h"

class ODKIT_API OdDbRotatedDimension : public OdDbDimension {
  KIT_RX_DECLARE(OdDbRotatedDimension)
public:
  OdDbRotatedDimension() : OdDbDimension(0) {}
  int dimensionKind() const override { return 0; }
  OdGePoint3d xLine1Point() const { return subPoint(13); }
  void setXLine1Point(const OdGePoint3d& point) { setSubPoint(13, point); }
  OdGePoint3d xLine2Point() const { return subPoint(14); }
  void setXLine2Point(const OdGePoint3d& point) { setSubPoint(14, point); }
  // The direction measured along (rotated) and the oblique angle of the
  // extension lines, in radians.
  double rotation() const { return m_rotation; }
  void setRotation(double angle) { assertWriteEnabled(); m_rotation = angle; }
  double oblique() const { return m_oblique; }
  void setOblique(double angle) { assertWriteEnabled(); m_oblique = angle; }
protected:
  const OdChar* subclassName() const override { return L"AcDbAlignedDimension"; }
  const OdChar* secondSubclassName() const override { return L"AcDbRotatedDimension"; }
  bool subclassHolds(int code) const override;
  bool subclassNeeds(int code) const override;
};
typedef OdSmartPtr<OdDbRotatedDimension> OdDbRotatedDimensionPtr;
