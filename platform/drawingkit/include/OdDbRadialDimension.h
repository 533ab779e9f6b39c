/*
 * Presents a radius dimension through storage inherited from the base: the centre is the dimension
 * line point, the chord point is sub-point 15, and no field is declared here.
 */
#pragma once
// A radius: from the centre (10) to the chord point (15).
#include "OdDbDimension.h"

class ODKIT_API OdDbRadialDimension : public OdDbDimension {
  KIT_RX_DECLARE(OdDbRadialDimension)
public:
  // Must stay the same number that dimensionKind() returns.
  OdDbRadialDimension() : OdDbDimension(4) {}
  int dimensionKind() const override { return 4; }
  OdGePoint3d chordPoint() const { return subPoint(15); }
  void setChordPoint(const OdGePoint3d& point) { setSubPoint(15, point); }
  OdGePoint3d center() const { return dimLinePoint(); }
  void setCenter(const OdGePoint3d& point) { setDimLinePoint(point); }
  double leaderLength() const { return m_leaderLength; }
  // The inherited field is written directly, so the write check has to come first here.
  void setLeaderLength(double length) { assertWriteEnabled(); m_leaderLength = length; }
  // The extension arc's start and end angle (see OdDbDimension).
  double extArcStartAngle() const { return extArcAngle(false); }
  // The flag picks the angle: false the start, true the end.
  void setExtArcStartAngle(double angle) { setExtArcAngle(false, angle); }
  double extArcEndAngle() const { return extArcAngle(true); }
  void setExtArcEndAngle(double angle) { setExtArcAngle(true, angle); }
protected:
  const OdChar* subclassName() const override { return L"AcDbRadialDimension"; }
  bool subclassHolds(int code) const override;
  bool subclassNeeds(int code) const override;
};
typedef OdSmartPtr<OdDbRadialDimension> OdDbRadialDimensionPtr;
