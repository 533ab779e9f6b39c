#pragma once
// What a SOLID and a TRACE share: four corners (0 1 3 2 in drawing order), a
// thickness and a normal, filed alike under the subclass AcDbTrace. Not a class
// of its own in the class tree: each kind registers under OdDbEntity, so a cast
// to one never finds the other.
#include "OdDbEntity.h"

class ODKIT_API OdDbCornerEntity : public OdDbEntity {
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

protected:
  OdDbCornerEntity() = default;

  OdGePoint3d m_points[4];
  OdGeVector3d m_normal{0, 0, 1};
  double m_thickness = 0;
};
