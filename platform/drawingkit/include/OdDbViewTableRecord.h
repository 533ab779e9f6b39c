#pragma once
// A named view.
#include "OdDbAbstractViewTableRecord.h"

class ODKIT_API OdDbViewTableRecord : public OdDbAbstractViewTableRecord {
  KIT_RX_DECLARE(OdDbViewTableRecord)
public:
  bool isPaperspaceView() const { return (flags() & 1) != 0; }
  void setIsPaperspaceView(bool paperspace);
  bool isUcsAssociatedToView() const { return m_ucsAssociated; }
  bool isCameraPlottable() const { return m_cameraPlottable; }
  void setIsCameraPlottable(bool plottable);
  // The background the view shows (a solid, gradient or image background of
  // the drawing), the null id for none: the file's group 332.
  OdDbObjectId background() const { return m_background; }
  void setBackground(const OdDbObjectId& backgroundId);
  // The view's category (the class a list of views groups it under) and
  // the layout it was made on; kept with the drawing while it is open.
  OdString getCategoryName() const { return m_category; }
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
  OdString m_category;
  OdDbObjectId m_layout;
};
typedef OdSmartPtr<OdDbViewTableRecord> OdDbViewTableRecordPtr;
