#pragma once
// A shape of a shape file (the file's SHAPE): its name (group 2), placed at
// a point with a size, rotation, width factor and obliquing angle.
#include "OdDbEntity.h"
#include <vector>

class ODKIT_API OdDbShape : public OdDbEntity {
  KIT_RX_DECLARE(OdDbShape)
public:
  OdGePoint3d position() const { return m_position; }
  void setPosition(const OdGePoint3d& position);
  double size() const { return m_size; }
  void setSize(double size);
  OdString name() const { return m_name; }
  void setName(const OdString& name);
  // The shape-file text style and the number of the shape in its file
  // (the file names the shape by name alone).
  OdDbObjectId styleId() const { return m_styleId; }
  void setStyleId(const OdDbObjectId& id);
  OdInt16 shapeNumber() const { return m_shapeNumber; }
  void setShapeNumber(OdInt16 number);
  double rotation() const { return m_rotation; }
  void setRotation(double angle);
  double widthFactor() const { return m_widthFactor; }
  void setWidthFactor(double factor);
  double oblique() const { return m_oblique; }
  void setOblique(double angle);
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
  OdGePoint3d m_position;
  OdGeVector3d m_normal{0, 0, 1};
  OdString m_name;
  double m_size = 1, m_rotation = 0, m_widthFactor = 1, m_oblique = 0, m_thickness = 0;
  std::vector<OdInt16> m_order;
  OdDbObjectId m_styleId;
  OdInt16 m_shapeNumber = 0;
};
typedef OdSmartPtr<OdDbShape> OdDbShapePtr;
