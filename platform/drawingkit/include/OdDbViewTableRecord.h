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

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  bool m_ucsAssociated = false;
  bool m_cameraPlottable = false;
  OdDbObjectId m_background;
};
typedef OdSmartPtr<OdDbViewTableRecord> OdDbViewTableRecordPtr;
