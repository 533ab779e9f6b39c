#pragma once
// A layer: colour (negative in the file when the layer is off), linetype,
// line weight, plot style and material, and its frozen, locked, off and
// plot states.
#include "OdDbSymbolTableRecord.h"
#include "OdCmColor.h"
#include "OdCmTransparency.h"

class ODKIT_API OdDbLayerTableRecord : public OdDbSymbolTableRecord {
  KIT_RX_DECLARE(OdDbLayerTableRecord)
public:
  OdDbLayerTableRecord();

  bool isFrozen() const { return (flags() & 1) != 0; }
  void setIsFrozen(bool frozen);
  bool VPDFLT() const { return (flags() & 2) != 0; }
  void setVPDFLT(bool frozenInNewViewports);
  bool isLocked() const { return (flags() & 4) != 0; }
  void setIsLocked(bool locked);
  bool isOff() const { return m_off; }
  void setIsOff(bool off);
  bool isPlottable() const { return m_plottable; }
  void setIsPlottable(bool plottable);
  bool isHidden() const { return false; }

  OdCmColor color() const { return m_color; }
  void setColor(const OdCmColor& color);
  OdInt16 colorIndex() const { return m_color.colorIndex(); }
  void setColorIndex(OdInt16 index);
  OdDbObjectId linetypeObjectId() const { return m_linetypeId; }
  void setLinetypeObjectId(const OdDbObjectId& id);
  OdDb::LineWeight lineWeight() const { return OdDb::LineWeight(m_lineWeight); }
  void setLineWeight(OdDb::LineWeight lineWeight);
  OdDbObjectId plotStyleNameId() const { return m_plotStyleId; }
  void setPlotStyleName(const OdDbObjectId& id);
  OdDbObjectId materialId() const { return m_materialId; }

  // The transparency and the description, kept as drawing files keep them:
  // the extended data of "AcCmTransparency" (1071, the raw value) and of
  // "AcAecLayerStandard" (1000 empty, 1000 the text). Setting one registers
  // its application in the layer's drawing; a layer in no drawing answers
  // eNoDatabase.
  OdCmTransparency transparency() const;
  OdResult setTransparency(const OdCmTransparency& transparency);
  OdString description() const;
  OdResult setDescription(const OdString& description);
  void setMaterialId(const OdDbObjectId& id);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  void audit(OdDbAuditInfo* pAuditInfo) override;

private:
  OdCmColor m_color = OdCmColor::fromIndex(7);
  OdDbObjectId m_linetypeId;
  OdDbObjectId m_plotStyleId;
  OdDbObjectId m_materialId;
  OdInt16 m_lineWeight = OdDb::kLnWtByLwDefault;
  bool m_off = false;
  bool m_plottable = true;
};
typedef OdSmartPtr<OdDbLayerTableRecord> OdDbLayerTableRecordPtr;
