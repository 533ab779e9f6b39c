/*
 * Holds a point's place together with the normal, thickness and angle that orient and draw it,
 * hands them out by value, and files, measures and transforms them as an entity.
 */
#pragma once
// A point.
#include "OdDbEntity.h"

class ODKIT_API OdDbPoint : public OdDbEntity {
  KIT_RX_DECLARE(OdDbPoint)
public:
  OdGePoint3d position() const { return m_position; }
  void setPosition(const OdGePoint3d& position);
  double thickness() const { return m_thickness; }
  void setThickness(double thickness);
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  // The angle of the point's x axis (radians), for point styles.
  double ecsRotation() const { return m_rotation; }
  void setEcsRotation(double angle);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;

private:
  OdGePoint3d m_position;
  // Starts as the unit z axis, so a new point faces straight up from the world xy plane until
  // setNormal, reading or a transform changes it.
  OdGeVector3d m_normal{0, 0, 1};
  double m_thickness = 0;
  double m_rotation = 0;
};
typedef OdSmartPtr<OdDbPoint> OdDbPointPtr;
