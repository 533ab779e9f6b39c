#pragma once
// The backgrounds a named view shows behind the model: a solid colour, a
// gradient of two or three colours, or a picture. Backgrounds of a drawing
// live in the named-objects dictionary's entry "ACAD_BACKGROUND"; a view
// names the one it shows (OdDbViewTableRecord::background). Colours are the
// packed colour words of OdCmColor::color() (method in the high byte).
#include "OdCmColor.h"
#include "OdDbObject.h"

class ODKIT_API OdDbBackground : public OdDbObject {
  KIT_RX_DECLARE(OdDbBackground)
public:
  // The dictionary of the drawing's backgrounds; with create made when the
  // drawing has none (else the null id).
  static OdDbObjectId backgroundDictionary(OdDbDatabase* pDb, bool create);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdInt32 m_version = 1;
};
typedef OdSmartPtr<OdDbBackground> OdDbBackgroundPtr;

class ODKIT_API OdDbSolidBackground : public OdDbBackground {
  KIT_RX_DECLARE(OdDbSolidBackground)
public:
  OdCmColor colorSolid() const;
  void setColorSolid(const OdCmColor& color);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdInt32 m_version = 1;
  OdUInt32 m_color = 0xC2000000;
};
typedef OdSmartPtr<OdDbSolidBackground> OdDbSolidBackgroundPtr;

class ODKIT_API OdDbGradientBackground : public OdDbBackground {
  KIT_RX_DECLARE(OdDbGradientBackground)
public:
  OdCmColor colorTop() const;
  void setColorTop(const OdCmColor& color);
  // A middle colour whose method is "none" makes a gradient of two colours.
  OdCmColor colorMiddle() const;
  void setColorMiddle(const OdCmColor& color);
  OdCmColor colorBottom() const;
  void setColorBottom(const OdCmColor& color);
  double horizon() const { return m_horizon; }
  void setHorizon(double horizon);
  double height() const { return m_height; }
  void setHeight(double height);
  // The gradient's rotation in radians.
  double rotation() const { return m_rotation; }
  void setRotation(double rotation);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdInt32 m_version = 1;
  OdUInt32 m_top = 0xC2000000, m_middle = 0xC2000000, m_bottom = 0xC2000000;
  double m_horizon = 0.5, m_height = 0.33, m_rotation = 0;
};
typedef OdSmartPtr<OdDbGradientBackground> OdDbGradientBackgroundPtr;

class ODKIT_API OdDbImageBackground : public OdDbBackground {
  KIT_RX_DECLARE(OdDbImageBackground)
public:
  // The picture's file as the drawing names it; the file is not read here.
  OdString imageFilename() const { return m_fileName; }
  void setImageFilename(const OdString& fileName);
  bool fitToScreen() const { return m_fitToScreen; }
  void setFitToScreen(bool fit);
  bool maintainAspectRatio() const { return m_maintainAspect; }
  void setMaintainAspectRatio(bool keep);
  bool useTiling() const { return m_tiling; }
  void setUseTiling(bool tiling);
  double xOffset() const { return m_xOffset; }
  void setXOffset(double offset);
  double yOffset() const { return m_yOffset; }
  void setYOffset(double offset);
  double xScale() const { return m_xScale; }
  void setXScale(double scale);
  double yScale() const { return m_yScale; }
  void setYScale(double scale);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdInt32 m_version = 1;
  OdString m_fileName;
  bool m_fitToScreen = false, m_maintainAspect = false, m_tiling = false;
  double m_xOffset = 0, m_yOffset = 0, m_xScale = 1, m_yScale = 1;
};
typedef OdSmartPtr<OdDbImageBackground> OdDbImageBackgroundPtr;
