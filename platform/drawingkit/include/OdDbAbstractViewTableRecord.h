#pragma once
// What views and viewport configurations share: the view (centre, height,
// width, target, direction, twist, lens, clipping, render mode) and its
// coordinate system.
#include "OdDbSymbolTableRecord.h"

class ODKIT_API OdDbAbstractViewTableRecord : public OdDbSymbolTableRecord {
  KIT_RX_DECLARE(OdDbAbstractViewTableRecord)
public:
  OdGePoint2d centerPoint() const { return m_center; }
  void setCenterPoint(const OdGePoint2d& point);
  double height() const { return m_height; }
  void setHeight(double height);
  double width() const { return m_width; }
  void setWidth(double width);
  OdGePoint3d target() const { return m_target; }
  void setTarget(const OdGePoint3d& target);
  OdGeVector3d viewDirection() const { return m_viewDirection; }
  void setViewDirection(const OdGeVector3d& direction);
  double viewTwist() const { return m_viewTwist; }
  void setViewTwist(double angle);
  double lensLength() const { return m_lensLength; }
  void setLensLength(double length);
  double frontClipDistance() const { return m_frontClip; }
  void setFrontClipDistance(double distance);
  double backClipDistance() const { return m_backClip; }
  void setBackClipDistance(double distance);
  // Bits of VIEWMODE: 1 perspective, 2 front clip, 4 back clip, 8 UCS follow,
  // 16 front clip not at the eye.
  OdInt16 viewMode() const { return m_viewMode; }
  void setViewMode(OdInt16 mode);
  bool perspectiveEnabled() const { return (m_viewMode & 1) != 0; }
  bool frontClipEnabled() const { return (m_viewMode & 2) != 0; }
  bool backClipEnabled() const { return (m_viewMode & 4) != 0; }
  OdDb::RenderMode renderMode() const { return OdDb::RenderMode(m_renderMode); }
  void setRenderMode(OdDb::RenderMode mode);
  void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
  virtual void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
  // An orthographic system (top to right) at the origin, named by its
  // kind; eInvalidInput for kind 0 or one out of range.
  virtual void setUcs(OdDb::OrthographicView view, const OdDbDatabase* database = nullptr);
  // The system of a UCS record: its origin and axes, the record named;
  // eInvalidInput for an id that opens no UCS record.
  virtual void setUcs(const OdDbObjectId& ucsId);
  // Whether the system is an orthographic one, and which.
  bool isUcsOrthographic(OdDb::OrthographicView& view, const OdDbDatabase* database = nullptr) const;
  double elevation() const { return m_elevation; }
  void setElevation(double elevation);
  OdDb::OrthographicView orthographicUcs() const { return OdDb::OrthographicView(m_orthoType); }
  void setOrthographicUcs(OdDb::OrthographicView view);
  OdDbObjectId ucsName() const { return m_ucsId; }
  void setUcsName(const OdDbObjectId& ucsId);

  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

protected:
  // The items views and viewport configurations read alike: name, flags,
  // lens and clipping, view and render modes and the coordinate system.
  // False for any other code.
  bool dxfInViewItem(OdDbDxfFiler* pFiler, int code);
  // The coordinate system (110 to 346), written alike by both.
  void dxfOutUcsFields(OdDbDxfFiler* pFiler) const;

  OdGePoint2d m_center;
  double m_height = 1;
  double m_width = 1;
  OdGePoint3d m_target;
  OdGeVector3d m_viewDirection{0, 0, 1};
  double m_viewTwist = 0;
  double m_lensLength = 50;
  double m_frontClip = 0;
  double m_backClip = 0;
  OdInt16 m_viewMode = 0;
  OdInt16 m_renderMode = 0;
  OdGePoint3d m_ucsOrigin;
  OdGeVector3d m_ucsXAxis{1, 0, 0};
  OdGeVector3d m_ucsYAxis{0, 1, 0};
  double m_elevation = 0;
  OdInt16 m_orthoType = 0;
  OdDbObjectId m_ucsId;
  OdDbObjectId m_baseUcsId;
};
typedef OdSmartPtr<OdDbAbstractViewTableRecord> OdDbAbstractViewTableRecordPtr;
