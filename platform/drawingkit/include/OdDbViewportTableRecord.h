#pragma once
// A model-space viewport configuration entry: its place on the screen,
// snap, grid and UCS icon settings and the view it shows.
#include "OdDbAbstractViewTableRecord.h"
#include "OdGeVector2d.h"

class ODKIT_API OdDbViewportTableRecord : public OdDbAbstractViewTableRecord {
  KIT_RX_DECLARE(OdDbViewportTableRecord)
public:
  OdGePoint2d lowerLeftCorner() const { return m_lowerLeft; }
  void setLowerLeftCorner(const OdGePoint2d& point);
  OdGePoint2d upperRightCorner() const { return m_upperRight; }
  void setUpperRightCorner(const OdGePoint2d& point);
  OdGePoint2d snapBase() const { return m_snapBase; }
  void setSnapBase(const OdGePoint2d& base);
  OdGeVector2d snapIncrements() const { return m_snapIncrements; }
  void setSnapIncrements(const OdGeVector2d& increments);
  OdGeVector2d gridIncrements() const { return m_gridIncrements; }
  void setGridIncrements(const OdGeVector2d& increments);
  double snapAngle() const { return m_snapAngle; }
  void setSnapAngle(double angle);
  bool isSnapEnabled() const { return m_snapOn; }
  void setSnapEnabled(bool enabled);
  bool isGridEnabled() const { return m_gridOn; }
  void setGridEnabled(bool enabled);
  bool isIsometricSnapEnabled() const { return m_snapStyle != 0; }
  void setIsometricSnapEnabled(bool enabled);
  OdInt16 snapPair() const { return m_snapPair; }
  void setSnapPair(OdInt16 pair);
  OdInt16 circleSides() const { return m_circleSides; }
  void setCircleSides(OdInt16 sides);
  bool fastZoomsEnabled() const { return m_fastZoom; }
  void setFastZoomsEnabled(bool enabled);
  // UCS icon: bit 1 on, bit 2 at origin.
  OdInt16 ucsIconSetting() const { return m_ucsIcon; }
  void setUcsIconSetting(OdInt16 setting);
  bool iconEnabled() const { return (m_ucsIcon & 1) != 0; }
  bool iconAtOrigin() const { return (m_ucsIcon & 2) != 0; }
  bool isUcsSavedWithViewport() const { return m_ucsPerViewport; }
  void setUcsPerViewport(bool perViewport);
  OdInt16 gridMajor() const { return m_gridMajor; }
  void setGridMajor(OdInt16 major);
  double aspectRatio() const { return m_aspectRatio; }
  void setAspectRatio(double ratio);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdGePoint2d m_lowerLeft{0, 0};
  OdGePoint2d m_upperRight{1, 1};
  OdGePoint2d m_snapBase;
  OdGeVector2d m_snapIncrements{0.5, 0.5};
  OdGeVector2d m_gridIncrements{0.5, 0.5};
  double m_snapAngle = 0;
  double m_aspectRatio = 1;
  OdInt16 m_circleSides = 1000;
  OdInt16 m_snapPair = 0;
  OdInt16 m_ucsIcon = 3;
  OdInt16 m_snapStyle = 0;
  OdInt16 m_gridMajor = 5;
  bool m_snapOn = false;
  bool m_gridOn = false;
  bool m_fastZoom = true;
  bool m_ucsPerViewport = true;
};
typedef OdSmartPtr<OdDbViewportTableRecord> OdDbViewportTableRecordPtr;
