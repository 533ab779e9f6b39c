#pragma once
// A jogged radius (the file's LARGE_RADIAL_DIMENSION): the radius from the
// centre (10) to the chord point (13), drawn from a centre shown elsewhere
// (14) with a jog (15).
#include "OdDbDimension.h"

class ODKIT_API OdDbRadialDimensionLarge : public OdDbDimension {
  KIT_RX_DECLARE(OdDbRadialDimensionLarge)
public:
  OdDbRadialDimensionLarge() : OdDbDimension(9) {}
  OdString dxfTypeName() const override { return L"LARGE_RADIAL_DIMENSION"; }
  int dimensionKind() const override { return 9; }
  OdGePoint3d center() const { return dimLinePoint(); }
  void setCenter(const OdGePoint3d& point) { setDimLinePoint(point); }
  OdGePoint3d chordPoint() const { return subPoint(13); }
  void setChordPoint(const OdGePoint3d& point) { setSubPoint(13, point); }
  OdGePoint3d overrideCenter() const { return subPoint(14); }
  void setOverrideCenter(const OdGePoint3d& point) { setSubPoint(14, point); }
  OdGePoint3d jogPoint() const { return subPoint(15); }
  void setJogPoint(const OdGePoint3d& point) { setSubPoint(15, point); }
  // The jog's angle, in radians (kept as it is when the dimension is
  // scaled).
  double jogAngle() const { return m_jogAngle; }
  void setJogAngle(double angle) { assertWriteEnabled(); m_jogAngle = angle; }
  // The extension arc's start and end angle (see OdDbDimension).
  double extArcStartAngle() const { return extArcAngle(false); }
  void setExtArcStartAngle(double angle) { setExtArcAngle(false, angle); }
  double extArcEndAngle() const { return extArcAngle(true); }
  void setExtArcEndAngle(double angle) { setExtArcAngle(true, angle); }

  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

protected:
  const OdChar* subclassName() const override { return L"AcDbRadialDimensionLarge"; }
  bool subclassHolds(int code) const override { return code == 13 || code == 14 || code == 15 || code == 40; }
  bool subclassNeeds(int code) const override { return code == 13 || code == 14 || code == 15 || code == 40; }
  bool ownsItem(int code) const override { return code == 40; }
  void readOwnItem(OdDbDxfFiler* pFiler, int code) override;
  void writeOwnItem(OdDbDxfFiler* pFiler, int code, bool read, bool fresh) const override;

private:
  double m_jogAngle = 0;
};
typedef OdSmartPtr<OdDbRadialDimensionLarge> OdDbRadialDimensionLargePtr;
