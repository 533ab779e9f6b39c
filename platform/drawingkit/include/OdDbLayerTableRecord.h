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

  // A drawing keeps its layer "0" (entities of other programs land on
  // it): that layer of a drawing refuses a new name with eInvalidInput.
  void setName(const OdString& name) override;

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
  // The plot style by name: an entry of the drawing's plot-style-name
  // dictionary ("ACAD_PLOTSTYLENAME"), kept in the file as the handle of
  // that entry (group 390). A layer without one answers the dictionary's
  // default entry; a layer in no drawing answers an empty name. Setting a
  // name the dictionary does not hold answers eKeyNotFound, a layer in no
  // drawing eNoDatabase; neither changes anything.
  OdString plotStyleName() const;
  OdResult setPlotStyleName(const OdString& name);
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

  // --- overrides for viewports of layouts: colour, line type, line weight,
  // transparency and plot style that the layer has in one viewport. They
  // live in the layer's extension dictionary, one record per property, as
  // drawing files keep them; the plain accessors above are not affected.
  // The getters answer the layer's own value and false in isOverride when
  // the viewport has no override. Setting one makes the layer's extension
  // dictionary (the layer must be in a drawing: eObjectNotInDatabase).
  OdCmColor color(const OdDbObjectId& viewportId, bool& isOverride) const;
  void setColor(const OdCmColor& color, const OdDbObjectId& viewportId);
  OdDbObjectId linetypeObjectId(const OdDbObjectId& viewportId, bool& isOverride) const;
  void setLinetype(const OdDbObjectId& linetypeId, const OdDbObjectId& viewportId);
  OdDb::LineWeight lineWeight(const OdDbObjectId& viewportId, bool& isOverride) const;
  void setLineWeight(OdDb::LineWeight lineWeight, const OdDbObjectId& viewportId);
  OdCmTransparency transparency(const OdDbObjectId& viewportId, bool& isOverride) const;
  void setTransparency(const OdCmTransparency& transparency, const OdDbObjectId& viewportId);
  OdDbObjectId plotStyleNameId(const OdDbObjectId& viewportId, bool& isOverride) const;
  void setPlotStyleName(const OdDbObjectId& plotStyleId, const OdDbObjectId& viewportId);
  void removeColorOverride(const OdDbObjectId& viewportId);
  void removeLinetypeOverride(const OdDbObjectId& viewportId);
  void removeLineWeightOverride(const OdDbObjectId& viewportId);
  void removeTransparencyOverride(const OdDbObjectId& viewportId);
  void removePlotStyleOverride(const OdDbObjectId& viewportId);
  // Every property's override of the viewport; of every viewport.
  void removeViewportOverrides(const OdDbObjectId& viewportId);
  void removeAllOverrides();
  bool hasOverrides(const OdDbObjectId& viewportId) const;
  bool hasAnyOverrides() const;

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
