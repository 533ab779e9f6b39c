#pragma once
// A layout: the tab of model space or of a paper space, with its block, its
// limits, extents and coordinate system, and its plot settings.
#include "OdDbPlotSettings.h"

class ODKIT_API OdDbLayout : public OdDbPlotSettings {
  KIT_RX_DECLARE(OdDbLayout)
public:
  OdString getLayoutName() const { return m_name; }
  void setLayoutName(const OdString& name);
  int getTabOrder() const { return m_tabOrder; }
  void setTabOrder(int order);
  bool getTabSelected() const { return false; }
  OdDbObjectId getBlockTableRecordId() const { return m_blockId; }
  void setBlockTableRecordId(const OdDbObjectId& blockId);
  OdDbObjectId activeViewportId() const { return m_lastViewportId; }
  void setActiveViewportId(const OdDbObjectId& viewportId);
  // The viewports drawn on the layout's block, in the block's order, its own
  // overall paper-space viewport among them; none for the model layout.
  OdDbObjectIdArray getViewportArray() const;
  // The paper-space viewport that shows the whole sheet: the one numbered 1
  // among the viewports drawn on the layout's block; null when there is none.
  OdDbObjectId overallVportId() const;
  OdInt16 layoutFlags() const { return m_flags; }
  void setLayoutFlags(OdInt16 flags);
  OdGePoint2d getLimMin() const { return m_limMin; }
  OdGePoint2d getLimMax() const { return m_limMax; }
  void setLimits(const OdGePoint2d& limMin, const OdGePoint2d& limMax);
  OdGePoint3d getINSBASE() const { return m_insBase; }
  void setINSBASE(const OdGePoint3d& base);
  OdGePoint3d getEXTMIN() const { return m_extMin; }
  OdGePoint3d getEXTMAX() const { return m_extMax; }
  void setExtents(const OdGePoint3d& extMin, const OdGePoint3d& extMax);
  void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
  void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
  double elevation() const { return m_elevation; }
  void setElevation(double elevation);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdString m_name;
  OdInt32 m_tabOrder = 1;
  OdInt16 m_flags = 1;
  OdInt16 m_orthoType = 1;
  OdGePoint2d m_limMin{0, 0};
  OdGePoint2d m_limMax{12, 9};
  OdGePoint3d m_insBase;
  OdGePoint3d m_extMin{1e20, 1e20, 1e20};
  OdGePoint3d m_extMax{-1e20, -1e20, -1e20};
  OdGePoint3d m_ucsOrigin;
  OdGeVector3d m_ucsX{1, 0, 0};
  OdGeVector3d m_ucsY{0, 1, 0};
  double m_elevation = 0;
  OdDbObjectId m_blockId;
  OdDbObjectId m_lastViewportId;
  OdDbObjectId m_ucsId;
  OdDbObjectId m_baseUcsId;
};
typedef OdSmartPtr<OdDbLayout> OdDbLayoutPtr;
