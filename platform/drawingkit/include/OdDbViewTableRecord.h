#pragma once
// A named view.
#include "OdDbAbstractViewTableRecord.h"

class ODKIT_API OdDbViewTableRecord : public OdDbAbstractViewTableRecord {
  KIT_RX_DECLARE(OdDbViewTableRecord)
public:
  bool isPaperspaceView() const { return (flags() & 1) != 0; }
  void setIsPaperspaceView(bool paperspace);
  // Whether the view keeps a coordinate system of its own (the file's
  // group 72, with 110 to 346 only then). Each setUcs associates the one
  // it sets; disassociating drops it.
  bool isUcsAssociatedToView() const { return m_ucsAssociated; }
  void disassociateUcsFromView();
  void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis) override;
  void setUcs(OdDb::OrthographicView view, const OdDbDatabase* database = nullptr) override;
  void setUcs(const OdDbObjectId& ucsId) override;
  bool isCameraPlottable() const { return m_cameraPlottable; }
  void setIsCameraPlottable(bool plottable);
  // The background the view shows (a solid, gradient or image background of
  // the drawing), the null id for none: the file's group 332.
  OdDbObjectId background() const { return m_background; }
  void setBackground(const OdDbObjectId& backgroundId);
  // The view's category (the class a list of views groups it under): the
  // extended data of the application "TESSARINE_VIEW" (one text, 1000),
  // registered when a category is first given, so that the file keeps it
  // and other programs carry it along; an empty category leaves none. The
  // layout the view was made on is kept while the drawing is open.
  OdString getCategoryName() const;
  void setCategoryName(const OdString& category);
  OdDbObjectId getLayout() const { return m_layout; }
  void setLayout(const OdDbObjectId& layoutId);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  bool m_ucsAssociated = false;
  bool m_cameraPlottable = false;
  OdDbObjectId m_background;
  OdDbObjectId m_layout;
};
typedef OdSmartPtr<OdDbViewTableRecord> OdDbViewTableRecordPtr;
