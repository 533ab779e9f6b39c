#pragma once
// A circle in the plane of its normal.
#include "OdDbCurve.h"

class ODKIT_API OdDbCircle : public OdDbCurve {
  KIT_RX_DECLARE(OdDbCircle)
public:
  OdGePoint3d center() const { return m_center; }
  void setCenter(const OdGePoint3d& center);
  double radius() const { return m_radius; }
  // Raises eInvalidInput for a radius that is not positive.
  void setRadius(double radius);
  double thickness() const { return m_thickness; }
  void setThickness(double thickness);
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  bool isClosed() const override { return true; }
  // Both at the parameter 0: the centre plus the radius along the first
  // axis of the circle's plane.
  OdResult getStartPoint(OdGePoint3d& point) const override { return getPointAtParam(0.0, point); }
  OdResult getEndPoint(OdGePoint3d& point) const override { return getPointAtParam(0.0, point); }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  std::unique_ptr<OdDbCurveGeom> curveGeom(OdResult& status) const override;

protected:
  OdGePoint3d m_center;
  OdGeVector3d m_normal{0, 0, 1};
  double m_radius = 1;
  double m_thickness = 0;
};
typedef OdSmartPtr<OdDbCircle> OdDbCirclePtr;
