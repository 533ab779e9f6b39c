#pragma once
// The length along an arc (the file's ARC_DIMENSION): about the centre
// (15) from the first (13) to the second extension line point (14), the
// dimension arc through the arc point (10); a partial one measures a part
// of its arc. A leader (16 to 17) may carry the text.
#include "OdDbDimension.h"

class ODKIT_API OdDbArcDimension : public OdDbDimension {
  KIT_RX_DECLARE(OdDbArcDimension)
public:
  OdDbArcDimension() : OdDbDimension(5) {}
  OdString dxfTypeName() const override { return L"ARC_DIMENSION"; }
  int dimensionKind() const override { return 5; }
  int geometryKind() const override { return 8; }
  OdGePoint3d arcPoint() const { return dimLinePoint(); }
  void setArcPoint(const OdGePoint3d& point) { setDimLinePoint(point); }
  OdGePoint3d xLine1Point() const { return subPoint(13); }
  void setXLine1Point(const OdGePoint3d& point) { setSubPoint(13, point); }
  OdGePoint3d xLine2Point() const { return subPoint(14); }
  void setXLine2Point(const OdGePoint3d& point) { setSubPoint(14, point); }
  OdGePoint3d centerPoint() const { return subPoint(15); }
  void setCenterPoint(const OdGePoint3d& point) { setSubPoint(15, point); }
  OdGePoint3d leader1Point() const { return subPoint(16); }
  void setLeader1Point(const OdGePoint3d& point) { setSubPoint(16, point); }
  OdGePoint3d leader2Point() const { return m_leader2; }
  void setLeader2Point(const OdGePoint3d& point);
  bool isPartial() const { return m_partial; }
  void setIsPartial(bool partial);
  bool hasLeader() const { return m_hasLeader; }
  void setHasLeader(bool hasLeader);
  // Where the arc symbol goes (DIMARCSYM: 0 before the text, 1 above it,
  // 2 none): the dimension's own value, kept as ACAD's DSTYLE data as the
  // files keep it, or else its style's. A value outside 0 to 2 is refused
  // (eInvalidInput).
  OdInt16 arcSymbolType() const;
  void setArcSymbolType(OdInt16 type);
  // The parameters of the measured part on the arc, in radians.
  double arcStartParam() const { return m_startParam; }
  void setArcStartParam(double param);
  double arcEndParam() const { return m_endParam; }
  void setArcEndParam(double param);

  OdResult transformBy(const OdGeMatrix3d& xform) override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

protected:
  const OdChar* subclassName() const override { return L"AcDbArcDimension"; }
  bool subclassHolds(int code) const override;
  bool subclassNeeds(int code) const override;
  bool ownsItem(int code) const override;
  void readOwnItem(OdDbDxfFiler* pFiler, int code) override;
  void writeOwnItem(OdDbDxfFiler* pFiler, int code, bool read, bool fresh) const override;

private:
  OdGePoint3d m_leader2;
  double m_startParam = 0, m_endParam = 0;
  bool m_partial = false, m_hasLeader = false;
};
typedef OdSmartPtr<OdDbArcDimension> OdDbArcDimensionPtr;
