#pragma once
// A diameter: from the chord point (15) through the centre to the far chord point (10).
#include "OdDbDimension.h"

class ODKIT_API OdDbDiametricDimension : public OdDbDimension {
  KIT_RX_DECLARE(OdDbDiametricDimension)
public:
  OdDbDiametricDimension() : OdDbDimension(3) {}
  int dimensionKind() const override { return 3; }
  OdGePoint3d chordPoint() const { return subPoint(15); }
  void setChordPoint(const OdGePoint3d& point) { setSubPoint(15, point); }
  OdGePoint3d farChordPoint() const { return dimLinePoint(); }
  void setFarChordPoint(const OdGePoint3d& point) { setDimLinePoint(point); }
  double leaderLength() const { return m_leaderLength; }
  void setLeaderLength(double length) { assertWriteEnabled(); m_leaderLength = length; }
  // The extension arc's start and end angle (see OdDbDimension).
  double extArcStartAngle() const { return extArcAngle(false); }
  void setExtArcStartAngle(double angle) { setExtArcAngle(false, angle); }
  double extArcEndAngle() const { return extArcAngle(true); }
  void setExtArcEndAngle(double angle) { setExtArcAngle(true, angle); }
protected:
  const OdChar* subclassName() const override { return L"AcDbDiametricDimension"; }
  bool subclassHolds(int code) const override;
  bool subclassNeeds(int code) const override;
};
typedef OdSmartPtr<OdDbDiametricDimension> OdDbDiametricDimensionPtr;
