#pragma once
// Paragraph text with formatting codes, in a box of a reference width.
#include "OdDbEntity.h"
#include <vector>

class ODKIT_API OdDbMText : public OdDbEntity {
  KIT_RX_DECLARE(OdDbMText)
public:
  enum AttachmentPoint {
    kTopLeft = 1, kTopCenter = 2, kTopRight = 3, kMiddleLeft = 4, kMiddleCenter = 5, kMiddleRight = 6,
    kBottomLeft = 7, kBottomCenter = 8, kBottomRight = 9
  };
  enum FlowDirection { kLtoR = 1, kRtoL = 2, kTtoB = 3, kBtoT = 4, kByStyle = 5 };

  OdGePoint3d location() const { return m_location; }
  void setLocation(const OdGePoint3d& location);
  // The text with its formatting codes.
  OdString contents() const { return m_contents; }
  void setContents(const OdString& contents);
  double textHeight() const { return m_height; }
  void setTextHeight(double height);
  double width() const { return m_width; }
  void setWidth(double width);
  // The height of the text's box as defined (the file's 46; 0 for none).
  double definedHeight() const { return m_definedHeight; }
  void setDefinedHeight(double height);
  // The paragraph break of the contents' formatting codes.
  static OdString paragraphBreak() { return OdString(L"\\P"); }
  double actualHeight() const { return m_actualHeight; }
  double actualWidth() const { return m_actualWidth; }
  // The corners of the text's frame, top left, top right, bottom left and
  // bottom right: the actual width and height where the file has them,
  // else the defined width and one line of text, placed by the attachment.
  void getBoundingPoints(std::vector<OdGePoint3d>& points) const;
  AttachmentPoint attachment() const { return AttachmentPoint(m_attachment); }
  void setAttachment(AttachmentPoint attachment);
  FlowDirection flowDirection() const { return FlowDirection(m_flow); }
  void setFlowDirection(FlowDirection direction);
  OdGeVector3d direction() const { return m_direction; }
  void setDirection(const OdGeVector3d& direction);
  double rotation() const;
  void setRotation(double angle);
  // The style; one the file did not name is the drawing's STANDARD, the
  // format's default (written back as it came, without a name).
  OdDbObjectId textStyle() const;
  void setTextStyle(const OdDbObjectId& styleId);
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  OdInt16 lineSpacingStyle() const { return m_spacingStyle; }
  void setLineSpacingStyle(OdInt16 style);
  double lineSpacingFactor() const { return m_spacingFactor; }
  void setLineSpacingFactor(double factor);
  // The background fill behind the text: on or off, the drawing's own
  // background colour or a colour of its own (an index, or a true colour
  // as the file's 421 holds it, 0 for none), how far it reaches beyond the
  // text (1 to 5 times the text height), and its transparency (the file's
  // 441, 0 for none).
  bool backgroundFillOn() const { return (m_bgFlags & 1) != 0; }
  void setBackgroundFill(bool enable);
  bool useBackgroundColorOn() const { return (m_bgFlags & 2) != 0; }
  void setUseBackgroundColor(bool enable);
  OdInt16 backgroundFillColorIndex() const { return m_bgColor; }
  OdInt32 backgroundTrueColor() const { return m_bgTrueColor; }
  // A colour index (1 to 255) and, when not 0, a true colour.
  void setBackgroundFillColor(OdInt16 colorIndex, OdInt32 trueColor = 0);
  double getBackgroundScaleFactor() const { return m_bgScale; }
  // Raises eInvalidInput outside 1 to 5.
  void setBackgroundScaleFactor(double scale);
  OdInt32 backgroundTransparencyValue() const { return m_bgTransparency; }
  void setBackgroundTransparencyValue(OdInt32 value);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;

private:
  OdGePoint3d m_location;
  OdGeVector3d m_normal{0, 0, 1};
  OdGeVector3d m_direction{1, 0, 0};
  OdString m_contents;
  OdDbObjectId m_styleId;
  double m_height = 0.2, m_width = 0, m_definedHeight = 0, m_actualHeight = 0, m_actualWidth = 0, m_spacingFactor = 1;
  OdInt16 m_attachment = kTopLeft, m_flow = kByStyle, m_spacingStyle = 1;
  bool m_hasDirection = true;   // false when a file gave a rotation instead
  // The optional items written (all for a text made here; those of the
  // file for one read).
  enum { kHas72 = 1, kHas11 = 2, kHas73 = 4, kHas44 = 8, kHas50 = 16, kHas41 = 32 };
  OdUInt8 m_written = kHas72 | kHas11 | kHas73 | kHas44 | kHas41;
  double m_rotationRead = 0;  // the file's 50, written back while no direction is set
  // The background items, written in the order and at the place they were
  // read (after the text, after the style or at the end).
  void dxfOutBackground(OdDbDxfFiler* pFiler) const;
  enum { kBgAtEnd = 0, kBgAfterText = 1, kBgAfterStyle = 2 };
  std::vector<OdInt16> m_bgOrder;
  OdString m_bgColorName;
  double m_bgScale = 1.5;
  OdInt32 m_bgFlags = 0, m_bgTrueColor = 0, m_bgTransparency = 0;
  OdInt16 m_bgColor = 0, m_bgPlace = kBgAtEnd;
};
typedef OdSmartPtr<OdDbMText> OdDbMTextPtr;
