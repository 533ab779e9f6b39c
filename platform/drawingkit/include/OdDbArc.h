#pragma once
// A circular arc, counter-clockwise from its start to its end angle
// (radians, in the plane of its normal).
#include "OdDbCurve.h"

class ODKIT_API OdDbArc : public OdDbCurve {
  KIT_RX_DECLARE(OdDbArc)
public:
  OdGePoint3d center() const { return m_center; }
  void setCenter(const OdGePoint3d& center);
  double radius() const { return m_radius; }
  void setRadius(double radius);
  double startAngle() const { return m_startAngle; }
  void setStartAngle(double angle);
  double endAngle() const { return m_endAngle; }
  void setEndAngle(double angle);
  double thickness() const { return m_thickness; }
  void setThickness(double thickness);
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  OdResult getStartPoint(OdGePoint3d& point) const override;
  OdResult getEndPoint(OdGePoint3d& point) const override;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  std::unique_ptr<OdDbCurveGeom> curveGeom(OdResult& status) const override;

private:
  OdGePoint3d m_center;
  OdGeVector3d m_normal{0, 0, 1};
  double m_radius = 1;
  double m_startAngle = 0;
  double m_endAngle = 0;
  double m_thickness = 0;
};
typedef OdSmartPtr<OdDbArc> OdDbArcPtr;
