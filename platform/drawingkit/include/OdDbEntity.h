#pragma once
#include <memory>
// An object with graphics, owned by a block: layer, linetype, colour, line
// weight, plot style, material, visibility and transparency.
#include "OdDbObject.h"
#include "OdCmColor.h"
#include "OdGeExtents3d.h"
#include "OdGeMatrix3d.h"
#include <vector>

class OdDbBlockTableRecord;
class CJxDbExtension;

class ODKIT_API OdDbEntity : public OdDbObject {
  KIT_RX_DECLARE(OdDbEntity)
public:
  OdDbEntity();
  ~OdDbEntity() override;

  OdDbObjectId blockId() const { return ownerId(); }

  OdCmColor color() const;
  virtual void setColor(const OdCmColor& color, bool doSubents = true);
  OdInt16 colorIndex() const;
  virtual void setColorIndex(OdInt16 colorIndex, bool doSubents = true);

  OdString layer() const;
  OdDbObjectId layerId() const;
  // Raises eInvalidLayer when the drawing has no layer of that name.
  virtual void setLayer(const OdString& layerName, bool doSubents = true);
  virtual void setLayer(OdDbObjectId layerId, bool doSubents = true);

  OdString linetype() const;
  OdDbObjectId linetypeId() const;
  // Raises eKeyNotFound when the drawing has no linetype of that name.
  virtual void setLinetype(const OdString& linetypeName, bool doSubents = true);
  virtual void setLinetype(OdDbObjectId linetypeId, bool doSubents = true);
  double linetypeScale() const;
  virtual void setLinetypeScale(double scale, bool doSubents = true);

  OdDb::LineWeight lineWeight() const;
  virtual void setLineWeight(OdDb::LineWeight lineWeight, bool doSubents = true);

  OdDb::Visibility visibility() const;
  virtual void setVisibility(OdDb::Visibility visibility, bool doSubents = true);

  OdDbObjectId materialId() const;
  virtual void setMaterial(OdDbObjectId materialId, bool doSubents = true);

  // The plot style: by layer, by block, the dictionary's default or an
  // entry of the plot-style-name dictionary.
  OdDb::PlotStyleNameType getPlotStyleNameId(OdDbObjectId& id) const;
  virtual void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbObjectId id = OdDbObjectId::kNull, bool doSubents = true);
  OdString plotStyleName() const;
  // The plot style by name: "ByLayer", "ByBlock", an entry of the drawing's
  // plot-style-name dictionary, or "Normal" (its default) when the
  // dictionary has no entry of that name; names are compared without regard
  // to case. Any other name answers eKeyNotFound and an entity in no drawing
  // eNoDatabase; neither changes anything.
  OdResult setPlotStyleName(const OdString& name, bool doSubents = true);

  // The raw transparency value of the file (group 440); 0 when not set.
  OdInt32 transparencyValue() const;
  void setTransparencyValue(OdInt32 value);

  // Takes the current layer, linetype, colour, scale, weight, plot style and
  // material of the drawing (of its own drawing when none is given).
  void setDatabaseDefaults(OdDbDatabase* pDb = nullptr, bool doSubents = false);
  // Takes the layer, linetype, colour, scale, weight, visibility, plot
  // style, material and transparency of another entity.
  void setPropertiesFrom(const OdDbEntity* pEntity, bool doSubents = true);
  // Kit-internal: the entity has just gone into a drawing (sub-entities
  // appended before follow it).
  virtual void subAppendedToDatabase() {}

  // Whether the whole entity lies in one plane (false for a kind the kit
  // does not measure).
  virtual bool isPlanar() const { return false; }

  // The box around the entity; eInvalidExtents when it has none. With the
  // host's database extension installed the host answers, through its hook
  // of the entity's kind; without it the kit measures (subGetGeomExtents).
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  // The kit's own measurement of the box.
  virtual OdResult subGetGeomExtents(OdGeExtents3d& extents) const;
  // Kit-internal: asks the hook of the entity's kind (that of any entity
  // here).
  virtual OdResult askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const;
  // Moves, turns, scales or mirrors the entity (open for write) by the
  // matrix; eNotApplicable for a kind the kit cannot transform, or a
  // scaling that is not the same along its plane for a kind that must stay
  // round (circles, arcs, ellipses, polylines' arcs and widths, text).
  virtual OdResult transformBy(const OdGeMatrix3d& xform);
  // The simpler entities the entity is made of, in no drawing: the
  // segments of a polyline as lines and arcs (widths dropped), the entities
  // of a block reference's block placed as the reference places them (one
  // set for each cell of an array; attributes dropped). eNotApplicable,
  // with nothing given, for a kind that does not explode or a reference
  // whose scaling an entity of its block cannot take.
  // An overrule of explosion applicable to the entity (OdDbTransformOverrule)
  // explodes it instead.
  OdResult explode(std::vector<OdSmartPtr<OdDbEntity>>& entitySet) const;
  // The kind's own explosion, which explode uses without an overrule.
  virtual OdResult subExplode(std::vector<OdSmartPtr<OdDbEntity>>& entitySet) const;
  // Appends the entities of explode to the block (open for write), their
  // ids to pIds; adds nothing when explode refuses.
  OdResult explodeToBlock(OdDbBlockTableRecord* pBlock, OdDbObjectIdArray* pIds = nullptr);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  void audit(OdDbAuditInfo* pAuditInfo) override;

protected:
  // The database of a resident entity, or the one it was given defaults of.
  OdDbDatabase* defaultsDatabase() const;
  // The layer field itself, for readers that fill it in later.
  OdDbObjectId& layerIdField() { return m_layerId; }

private:
  // What few entities have: a material, a plot style of their own, a
  // colour with a book's names, a linetype scale other than 1. An entity
  // with none of them holds no record of them.
  struct Rare {
    OdDbObjectId material;
    OdDbObjectId plotStyle;
    OdCmColor namedColor;   // the colour, when it has names
    double linetypeScale = 1.0;
  };
  OdDbObjectId rareMaterial() const { return m_rare ? m_rare->material : OdDbObjectId(); }
  OdDbObjectId rarePlotStyle() const { return m_rare ? m_rare->plotStyle : OdDbObjectId(); }
  void setRareIds(OdDbObjectId material, OdDbObjectId plotStyle);
  OdCmColor colorField() const
  {
    return m_rare && m_rare->namedColor.hasNames() ? m_rare->namedColor : OdCmColor(m_color);
  }
  void setColorField(const OdCmColor& color);
  double linetypeScaleField() const { return m_rare ? m_rare->linetypeScale : 1.0; }
  void setLinetypeScaleField(double scale);
  Rare& rare();
  // Drops the record when it holds nothing but defaults.
  void tidyRare();

  OdDbObjectId m_layerId;
  OdDbObjectId m_linetypeId;
  std::unique_ptr<Rare> m_rare;
  OdCmColor::Plain m_color;
  OdInt32 m_transparency = 0;
  OdInt16 m_lineWeight = OdDb::kLnWtByLayer;
  OdUInt8 m_visibility = OdDb::kVisible;
  OdUInt8 m_plotStyleType = OdDb::kPlotStyleNameByLayer;
};
typedef OdSmartPtr<OdDbEntity> OdDbEntityPtr;
