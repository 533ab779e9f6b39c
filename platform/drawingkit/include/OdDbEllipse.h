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
  // Raises eInvalidInput unless 0 < ratio <= 1 and neither the axis nor
  // the normal is zero. The start and end are taken as the curve's
  // parameters, as the file holds them.
  void set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& majorAxis, double radiusRatio,
           double startParam = 0.0, double endParam = 6.283185307179586);
  // Raises eInvalidInput unless 0 < ratio <= 1; the major axis and the
  // start and end angles stay (the parameters follow them).
  void setRadiusRatio(double ratio);
  double startParam() const { return m_startParam; }
  double endParam() const { return m_endParam; }
  void setStartParam(double param);
  void setEndParam(double param);
  // The angles of the start and end points from the major axis, counter-
  // clockwise about the normal, in radians. The parameter of a point is
  // its angle on the circle the ellipse is squashed from; the two agree
  // at the axes and on a ratio of 1, and an angle is kept in the turn of
  // its parameter (2 pi stays 2 pi).
  double startAngle() const { return angleAtParam(m_ratio, m_startParam); }
  double endAngle() const { return angleAtParam(m_ratio, m_endParam); }
  void setStartAngle(double angle);
  void setEndAngle(double angle);
  static double angleAtParam(double ratio, double param);
  static double paramAtAngle(double ratio, double angle);
  OdResult getStartPoint(OdGePoint3d& point) const override;
  OdResult getEndPoint(OdGePoint3d& point) const override;
  bool isClosed() const override;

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
  OdGeVector3d m_majorAxis{1, 0, 0};
  OdGeVector3d m_normal{0, 0, 1};
  double m_ratio = 1;
  double m_startParam = 0;
  double m_endParam = 6.283185307179586;
};
typedef OdSmartPtr<OdDbEllipse> OdDbEllipsePtr;
