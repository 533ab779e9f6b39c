#pragma once
// A NURBS curve: degree, knots, control points with optional weights, and
// the fit points with their tangents when it was drawn through points.
#include "OdDbCurve.h"
#include <vector>

class ODKIT_API OdDbSpline : public OdDbCurve {
  KIT_RX_DECLARE(OdDbSpline)
public:
  int degree() const { return m_degree; }
  bool isRational() const { return (m_flags & 4) != 0; }
  bool isClosed() const override { return (m_flags & 1) != 0; }
  bool isPeriodic() const override { return (m_flags & 2) != 0; }
  bool isPlanar() const { return (m_flags & 8) != 0; }
  OdGeVector3d normal() const { return m_normal; }
  int numControlPoints() const { return int(m_controlPoints.size()); }
  OdResult getControlPointAt(int index, OdGePoint3d& point) const;
  // eInvalidIndex outside the points. A spline drawn through points is no
  // longer the curve through them once a control point moves: its fit
  // points and tangents are dropped.
  OdResult setControlPointAt(int index, const OdGePoint3d& point);
  int numFitPoints() const { return int(m_fitPoints.size()); }
  OdResult getFitPointAt(int index, OdGePoint3d& point) const;
  // Moves a fit point and draws the curve through the points again, with
  // the same tangents: eInvalidIndex outside the points, and
  // eDegenerateGeometry, with the spline unchanged, when no curve passes
  // through them (two neighbours on one place).
  OdResult setFitPointAt(int index, const OdGePoint3d& point);
  // The tolerance the curve keeps to its fit points; raises eInvalidInput
  // for a negative or non-finite value.
  double fitTolerance() const { return m_fitTol; }
  void setFitTol(double tolerance);
  double weightAt(int index) const;
  void getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic, std::vector<OdGePoint3d>& controlPoints,
                    std::vector<double>& knots, std::vector<double>& weights, double& controlPtTol, double& knotTol) const;
  // Raises eInvalidInput when the counts do not fit (knots = points +
  // degree + 1, weights empty or one per point).
  void setNurbsData(int degree, bool rational, bool closed, bool periodic, const std::vector<OdGePoint3d>& controlPoints,
                    const std::vector<double>& knots, const std::vector<double>& weights, double controlPtTol = 1e-10,
                    double knotTol = 1e-10);
  void getFitData(std::vector<OdGePoint3d>& fitPoints, int& degree, double& fitTolerance, bool& tangentsExist,
                  OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
  void setFitData(const std::vector<OdGePoint3d>& fitPoints, int degree, double fitTolerance,
                  const OdGeVector3d& startTangent, const OdGeVector3d& endTangent);
  // Bits of the file's group 70.
  OdInt16 splineFlags() const { return m_flags; }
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

protected:
  void dxfInClearLists(OdDbDxfFiler* pFiler) override;

private:
  std::vector<double> m_knots;
  std::vector<double> m_weights;
  std::vector<OdGePoint3d> m_controlPoints;
  std::vector<OdGePoint3d> m_fitPoints;
  OdGeVector3d m_normal{0, 0, 1};
  OdGeVector3d m_startTangent, m_endTangent;
  double m_knotTol = 1e-10, m_ctrlTol = 1e-10, m_fitTol = 1e-10;
  OdInt16 m_flags = 8;
  OdInt16 m_degree = 3;
  bool m_hasNormal = true;   // false when a file left it out
};
typedef OdSmartPtr<OdDbSpline> OdDbSplinePtr;
