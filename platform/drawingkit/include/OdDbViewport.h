#pragma once
// A viewport of a paper-space layout: its box on the paper and the model
// view it shows.
#include "OdDbEntity.h"
#include "OdGeVector2d.h"
#include <vector>

class ODKIT_API OdDbViewport : public OdDbEntity {
  KIT_RX_DECLARE(OdDbViewport)
public:
  // The standard scales of group 75: a paper length to a model length.
  enum StandardScaleType {
    kScaleToFit = 0, kCustomScale = 1, k1_1 = 2, k1_2 = 3, k1_4 = 4, k1_5 = 5, k1_8 = 6, k1_10 = 7, k1_16 = 8,
    k1_20 = 9, k1_30 = 10, k1_40 = 11, k1_50 = 12, k1_100 = 13, k2_1 = 14, k4_1 = 15, k8_1 = 16, k10_1 = 17,
    k100_1 = 18, k1_128in_1ft = 19, k1_64in_1ft = 20, k1_32in_1ft = 21, k1_16in_1ft = 22, k3_32in_1ft = 23,
    k1_8in_1ft = 24, k3_16in_1ft = 25, k1_4in_1ft = 26, k3_8in_1ft = 27, k1_2in_1ft = 28, k3_4in_1ft = 29,
    k1in_1ft = 30, k1and1_2in_1ft = 31, k3in_1ft = 32, k6in_1ft = 33, k1ft_1ft = 34
  };
  enum ShadePlotType { kAsDisplayed = 0, kWireframe = 1, kHidden = 2, kRendered = 3 };
  // The paper-to-model factor of a standard scale from 2 up; 0 for the
  // others.
  static double standardScaleFactor(int type);

  OdGePoint3d centerPoint() const { return m_center; }
  void setCenterPoint(const OdGePoint3d& point);
  // Moves the frame and scales it evenly; the view it shows stays. A
  // turn, a mirror or an uneven scaling of the frame is not applicable.
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  double width() const { return m_width; }
  void setWidth(double width);
  double height() const { return m_height; }
  void setHeight(double height);
  // 1 for the paper-space viewport of a layout itself.
  OdInt16 number() const { return m_number; }
  OdInt16 status() const { return m_status; }
  bool isOn() const { return m_status > 0 && (m_statusFlags & 0x20000) == 0; }
  void setOn();
  void setOff();
  OdGePoint2d viewCenter() const { return m_viewCenter; }
  void setViewCenter(const OdGePoint2d& point);
  OdGePoint3d viewTarget() const { return m_viewTarget; }
  void setViewTarget(const OdGePoint3d& target);
  OdGeVector3d viewDirection() const { return m_viewDirection; }
  void setViewDirection(const OdGeVector3d& direction);
  double viewHeight() const { return m_viewHeight; }
  void setViewHeight(double height);
  double twistAngle() const { return m_twist; }
  void setTwistAngle(double angle);
  double lensLength() const { return m_lensLength; }
  void setLensLength(double length);
  double frontClipDistance() const { return m_frontClip; }
  double backClipDistance() const { return m_backClip; }
  OdDb::RenderMode renderMode() const { return OdDb::RenderMode(m_renderMode); }
  void setRenderMode(OdDb::RenderMode mode);
  OdInt32 statusFlags() const { return m_statusFlags; }
  void setStatusFlags(OdInt32 flags);
  OdString plotStyleSheet() const { return m_styleSheet; }
  void setPlotStyleSheet(const OdString& name);
  double customScale() const { return m_viewHeight != 0 ? m_height / m_viewHeight : 1.0; }
  // Sets the scale (above 0) and makes the viewport custom-scaled.
  void setCustomScale(double scale);
  StandardScaleType standardScale() const { return StandardScaleType(m_standardScale); }
  // A standard scale from 2 up sets the view height that gives it.
  void setStandardScale(StandardScaleType type);
  bool isLocked() const { return (m_statusFlags & 0x4000) != 0; }
  void setLocked();
  void setUnlocked();
  ShadePlotType shadePlot() const { return ShadePlotType(m_shadePlot); }
  OdResult setShadePlot(ShadePlotType type);
  bool isUcsSavedWithViewport() const { return m_ucsPerViewport; }
  void setUcsPerViewport(bool perViewport);
  // The entity of the sheet whose outline cuts the view (group 340), and
  // whether the cut is on (status bit 65536).
  OdDbObjectId nonRectClipEntityId() const { return m_clipBoundary; }
  void setNonRectClipEntityId(const OdDbObjectId& id);
  bool isNonRectClipOn() const { return (m_statusFlags & 0x10000) != 0 && !m_clipBoundary.isNull(); }
  void setNonRectClipOn();
  void setNonRectClipOff();
  const std::vector<OdDbObjectId>& frozenLayers() const { return m_frozenLayers; }
  void setFrozenLayers(const std::vector<OdDbObjectId>& layers);
  void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
  void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  // R12's form: the frame's place, size, status and number, and the view
  // in the viewport's extended data of the application ACAD ("MVIEW").
  void dxfOutFields_R12(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

protected:
  void dxfInClearLists(OdDbDxfFiler* pFiler) override;

private:
  // A viewport appended to a block takes a number none of the block's
  // other viewports has.
  friend class OdDbBlockTableRecord;
  // A new sheet's paper is the one viewport made with number 1.
  friend OdDbObjectId odDbAddPaperViewport(class OdDbDatabase* db, class OdDbBlockTableRecord* block,
                                           const class OdDbLayout& layout);

  OdGePoint3d m_center;
  double m_width = 0, m_height = 0;
  OdGePoint2d m_viewCenter;
  OdGePoint2d m_snapBase;
  OdGeVector2d m_snapSpacing{0.5, 0.5}, m_gridSpacing{0.5, 0.5};
  OdGeVector3d m_viewDirection{0, 0, 1};
  OdGePoint3d m_viewTarget;
  double m_lensLength = 50, m_frontClip = 0, m_backClip = 0, m_viewHeight = 1, m_snapAngle = 0, m_twist = 0;
  OdInt16 m_status = 1, m_number = 2, m_circleSides = 1000, m_renderMode = 0, m_ucsIcon = 3, m_orthoType = 0;
  OdInt16 m_shadePlot = 0, m_gridMajor = 5, m_standardScale = 0;
  OdInt32 m_statusFlags = 32864;
  bool m_ucsPerViewport = true;
  double m_elevation = 0;
  OdGePoint3d m_ucsOrigin;
  OdGeVector3d m_ucsX{1, 0, 0}, m_ucsY{0, 1, 0};
  OdString m_styleSheet;
  std::vector<OdDbObjectId> m_frozenLayers;
  OdDbObjectId m_clipBoundary, m_ucsId, m_baseUcsId;
};
typedef OdSmartPtr<OdDbViewport> OdDbViewportPtr;
