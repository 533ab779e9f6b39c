#pragma once
// A single line of text: position and alignment point, height, width
// factor, oblique and rotation angles (radians), style and justification.
#include "OdDbEntity.h"
#include "OdPackedString.h"

class ODKIT_API OdDbText : public OdDbEntity {
  KIT_RX_DECLARE(OdDbText)
public:
  // Brings position and alignment point into step after the text or its
  // justification changed. The kit has no font metrics: left-aligned text
  // takes its alignment point from its position, other text keeps the
  // points it has.
  virtual void adjustAlignment(const OdDbDatabase* pDb = nullptr);

  OdGePoint3d position() const { return m_position; }
  void setPosition(const OdGePoint3d& position);
  OdGePoint3d alignmentPoint() const { return m_alignment; }
  void setAlignmentPoint(const OdGePoint3d& point);
  bool isDefaultAlignment() const { return m_horzMode == OdDb::kTextLeft && m_vertMode == OdDb::kTextBase; }
  OdString textString() const { return m_text.str(); }
  void setTextString(const OdString& text);
  // A text that names no style (a file may leave the default out) is in
  // the drawing's Standard style.
  OdDbObjectId textStyle() const;
  void setTextStyle(const OdDbObjectId& styleId);
  double height() const { return m_height; }
  void setHeight(double height);
  double widthFactor() const { return m_widthFactor; }
  void setWidthFactor(double factor);
  double oblique() const { return m_rare ? m_rare->oblique : 0.0; }
  void setOblique(double angle);
  double rotation() const { return m_rotation; }
  void setRotation(double angle);
  OdDb::TextHorzMode horizontalMode() const { return OdDb::TextHorzMode(m_horzMode); }
  void setHorizontalMode(OdDb::TextHorzMode mode);
  OdDb::TextVertMode verticalMode() const { return OdDb::TextVertMode(m_vertMode); }
  void setVerticalMode(OdDb::TextVertMode mode);
  bool isMirroredInX() const { return (m_generation & 2) != 0; }
  void mirrorInX(bool mirror);
  bool isMirroredInY() const { return (m_generation & 4) != 0; }
  void mirrorInY(bool mirror);
  double thickness() const { return m_rare ? m_rare->thickness : 0.0; }
  void setThickness(double thickness);
  OdGeVector3d normal() const { return m_rare ? m_rare->normal : OdGeVector3d(0, 0, 1); }
  void setNormal(const OdGeVector3d& normal);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // Without font metrics the kit knows the points a text is placed by: its
  // position, and its alignment point unless it is aligned by default.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

protected:
  // The AcDbText subclass; attributes file their own subclass after it and
  // the vertical mode there.
  void dxfOutTextFields(OdDbDxfFiler* pFiler, bool withVerticalMode) const;
  bool dxfInTextItem(OdDbDxfFiler* pFiler, int code);
  // Sets the plane, thickness and obliquing angle; a text with the defaults
  // of all three keeps no record of them.
  void setRare(const OdGeVector3d& normal, double thickness, double oblique);

  OdGePoint3d m_position, m_alignment;
  // Drawings hold many texts: each keeps its characters packed.
  OdPackedString m_text;
  OdDbObjectId m_styleId;
  double m_height = 0.2, m_widthFactor = 1, m_rotation = 0;
  OdInt16 m_horzMode = 0, m_vertMode = 0, m_generation = 0;
  bool m_hasAlignmentPoint = false;

private:
  // What few texts have: a plane other than the drawing's, a thickness, an
  // obliquing angle.
  struct Rare {
    OdGeVector3d normal{0, 0, 1};
    double thickness = 0;
    double oblique = 0;
  };
  std::unique_ptr<Rare> m_rare;
};
typedef OdSmartPtr<OdDbText> OdDbTextPtr;
