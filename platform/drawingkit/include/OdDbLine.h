/*
 * Keeps a segment as two end points, with a normal and a thickness stored beside them, and answers
 * the curve interface of OdDbCurve from these fields.
 */
#pragma once
// A line segment.
#include "OdDbCurve.h"

class ODKIT_API OdDbLine : public OdDbCurve {
  KIT_RX_DECLARE(OdDbLine)
public:
  OdGePoint3d startPoint() const { return m_start; }
  void setStartPoint(const OdGePoint3d& point);
  OdGePoint3d endPoint() const { return m_end; }
  void setEndPoint(const OdGePoint3d& point);
  double thickness() const { return m_thickness; }
  void setThickness(double thickness);
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  // The result code belongs to the inherited signature; both ends are stored, so the answer is eOk
  // even when the two points coincide.
  OdResult getStartPoint(OdGePoint3d& point) const override { point = m_start; return eOk; }
  OdResult getEndPoint(OdGePoint3d& point) const override { point = m_end; return eOk; }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // The caller owns the geometry returned; the outcome comes back separately, through status.
  std::unique_ptr<OdDbCurveGeom> curveGeom(OdResult& status) const override;

private:
  OdGePoint3d m_start, m_end;
  // Stored because two points alone do not fix a normal.
  OdGeVector3d m_normal{0, 0, 1};
  double m_thickness = 0;
};
typedef OdSmartPtr<OdDbLine> OdDbLinePtr;
