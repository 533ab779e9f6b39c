#pragma once
// An ellipse or elliptical arc: centre, major axis (from the centre),
// ratio of the minor to the major axis, start and end parameters.
#include "OdDbCurve.h"

class ODKIT_API OdDbEllipse : public OdDbCurve {
  KIT_RX_DECLARE(OdDbEllipse)
public:
  OdGePoint3d center() const { return m_center; }
  void setCenter(const OdGePoint3d& center);
  OdGeVector3d majorAxis() const { return m_majorAxis; }
  OdGeVector3d minorAxis() const;
  double radiusRatio() const { return m_ratio; }
  OdGeVector3d normal() const { return m_normal; }
  // Raises eInvalidInput unless 0 < ratio <= 1 and the axis is not zero.
  void set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& majorAxis, double radiusRatio,
           double startAngle = 0.0, double endAngle = 6.283185307179586);
  double startParam() const { return m_startParam; }
  double endParam() const { return m_endParam; }
  void setStartParam(double param);
  void setEndParam(double param);
  bool isClosed() const override;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  std::unique_ptr<OdDbCurveGeom> curveGeom(OdResult& status) const override;

private:
  OdGePoint3d m_center;
  OdGeVector3d m_majorAxis{1, 0, 0};
  OdGeVector3d m_normal{0, 0, 1};
  double m_ratio = 1;
  double m_startParam = 0;
  double m_endParam = 6.283185307179586;
};
typedef OdSmartPtr<OdDbEllipse> OdDbEllipsePtr;
