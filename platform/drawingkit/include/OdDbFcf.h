#pragma once
// A feature control frame (the file's TOLERANCE): the text of its boxes,
// with the frame codes ("%%v" between boxes, "^J" between the two rows,
// "{\Fgdt;x}" for a symbol), placed at a point in a plane, sized by its
// dimension style.
#include "OdDbEntity.h"

class ODKIT_API OdDbFcf : public OdDbEntity {
  KIT_RX_DECLARE(OdDbFcf)
public:
  OdString text() const { return m_text; }
  void setText(const OdString& text);
  OdGePoint3d location() const { return m_location; }
  void setLocation(const OdGePoint3d& location);
  OdGeVector3d normal() const { return m_normal; }
  OdGeVector3d direction() const { return m_direction; }
  // The plane's normal and the direction of the rows; both are made unit
  // vectors, the direction square to the normal. A zero vector, or a
  // direction along the normal, raises eInvalidInput.
  void setOrientation(const OdGeVector3d& normal, const OdGeVector3d& direction);
  // The dimension style; null until the frame is in a drawing or given
  // one, then the drawing's DIMSTYLE.
  OdDbObjectId dimensionStyle() const { return m_styleId; }
  void setDimensionStyle(const OdDbObjectId& styleId);
  // The text height and box gap of the style (DIMTXT and DIMGAP, times
  // DIMSCALE when it is not 0).
  double textHeight() const;
  double gap() const;
  OdDbObjectId textStyle() const;
  // The rows of boxes: each box's text with the frame codes taken out.
  std::vector<std::vector<OdString>> rows() const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  void subAppendedToDatabase() override;

private:
  OdString m_text;
  OdGePoint3d m_location;
  OdGeVector3d m_normal{0, 0, 1}, m_direction{1, 0, 0};
  OdDbObjectId m_styleId;
};
typedef OdSmartPtr<OdDbFcf> OdDbFcfPtr;
