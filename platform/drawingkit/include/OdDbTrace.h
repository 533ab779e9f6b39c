#pragma once
// A wide line segment of the older drawings (the file's TRACE): its four corners,
// 0 1 3 2 in drawing order, as a SOLID has them.
#include "OdDbEntity.h"

class ODKIT_API OdDbTrace : public OdDbEntity {
  KIT_RX_DECLARE(OdDbTrace)
public:
  OdResult getPointAt(OdUInt16 index, OdGePoint3d& point) const;
  OdResult setPointAt(OdUInt16 index, const OdGePoint3d& point);
  double thickness() const { return m_thickness; }
  void setThickness(double thickness);
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

private:
  OdGePoint3d m_points[4];
  OdGeVector3d m_normal{0, 0, 1};
  double m_thickness = 0;
};
typedef OdSmartPtr<OdDbTrace> OdDbTracePtr;
