#pragma once
// A line through a point, infinite both ways.
#include "OdDbCurve.h"

class ODKIT_API OdDbXline : public OdDbCurve {
  KIT_RX_DECLARE(OdDbXline)
public:
  OdGePoint3d basePoint() const { return m_base; }
  void setBasePoint(const OdGePoint3d& point);
  OdGeVector3d unitDir() const { return m_dir; }
  // A direction of any length, kept as its unit vector.
  void setUnitDir(const OdGeVector3d& direction);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  std::unique_ptr<OdDbCurveGeom> curveGeom(OdResult& status) const override;

protected:
  OdGePoint3d m_base;
  OdGeVector3d m_dir{1, 0, 0};
};
typedef OdSmartPtr<OdDbXline> OdDbXlinePtr;
