/*
 * Keeps a coordinate system as an origin, two axis directions and an elevation, with overrides for
 * DXF and DWG filing. No Z axis is stored; it follows from the other two.
 */
#pragma once
// A named coordinate system.
#include "OdDbSymbolTableRecord.h"

class ODKIT_API OdDbUCSTableRecord : public OdDbSymbolTableRecord {
  KIT_RX_DECLARE(OdDbUCSTableRecord)
public:
  OdGePoint3d origin() const { return m_origin; }
  void setOrigin(const OdGePoint3d& origin);
  OdGeVector3d xAxis() const { return m_xAxis; }
  void setXAxis(const OdGeVector3d& axis);
  OdGeVector3d yAxis() const { return m_yAxis; }
  void setYAxis(const OdGeVector3d& axis);
  double elevation() const { return m_elevation; }
  void setElevation(double elevation);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdGePoint3d m_origin;
  // The default axes are perpendicular unit vectors: (1, 0, 0) cross (0, 1, 0) gives Z as (0, 0,
  // 1).
  OdGeVector3d m_xAxis{1, 0, 0};
  OdGeVector3d m_yAxis{0, 1, 0};
  double m_elevation = 0;
};
typedef OdSmartPtr<OdDbUCSTableRecord> OdDbUCSTableRecordPtr;
