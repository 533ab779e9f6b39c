#pragma once
// A linear dimension measured along the line between its two points.
#include "OdDbDimension.h"

class ODKIT_API OdDbAlignedDimension : public OdDbDimension {
  KIT_RX_DECLARE(OdDbAlignedDimension)
public:
  OdDbAlignedDimension() : OdDbDimension(1) {}
  int dimensionKind() const override { return 1; }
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
  bool subclassHolds(int code) const override;
  bool subclassNeeds(int code) const override;
};
typedef OdSmartPtr<OdDbAlignedDimension> OdDbAlignedDimensionPtr;
