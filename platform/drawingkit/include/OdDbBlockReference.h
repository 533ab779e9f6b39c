#pragma once
// An insertion of a block: position, scale, rotation (radians), normal and
// the attributes it owns; with columns and rows a rectangular array of it.
#include "OdDbEntity.h"
#include "OdDbSequence.h"
#include "OdDbAttribute.h"
#include "OdGeScale3d.h"
#include <memory>

class OdDbBlockTableRecord;

class ODKIT_API OdDbBlockReference : public OdDbEntity {
  KIT_RX_DECLARE(OdDbBlockReference)
public:
  OdDbObjectId blockTableRecord() const { return m_blockId; }
  void setBlockTableRecord(const OdDbObjectId& blockId);
  OdGePoint3d position() const { return m_position; }
  void setPosition(const OdGePoint3d& position);
  OdGeScale3d scaleFactors() const { return m_scale; }
  // Raises eInvalidInput for a zero factor.
  void setScaleFactors(const OdGeScale3d& scale);
  double rotation() const { return m_rotation; }
  void setRotation(double angle);
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  OdDbObjectId appendAttribute(OdDbAttribute* pAttr);
  OdDbObjectIteratorPtr attributeIterator() const { return sequence().iterator(); }
  // The end of the attributes (SEQEND); the second makes one, with the
  // reference's properties, when there is none. The reference must be in a
  // drawing and open for write.
  OdDbObjectId sequenceEndId() const { return sequence().sequenceEndId(); }
  OdDbObjectId ensureSequenceEnd() { return sequence().ensureSequenceEnd(this); }
  OdUInt16 columnCount() const { return m_columns; }
  OdUInt16 rowCount() const { return m_rows; }
  double columnSpacing() const { return m_columnSpacing; }
  double rowSpacing() const { return m_rowSpacing; }
  void setArray(OdUInt16 columns, OdUInt16 rows, double columnSpacing, double rowSpacing);
  // From the block's coordinates to the drawing's: the block's origin to the
  // position, scaled, turned and set in the plane of the normal (the first
  // cell of an array).
  OdGeMatrix3d blockTransform() const;
  OdResult erase(bool eraseIt = true) override;
  void subAppendedToDatabase() override
  {
    if (m_attributes)
      m_attributes->makeResident(this);
  }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult askGeomExtents(CJxDbExtension* ext, OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  // A copy holds copies of the sub-entities, in no drawing.
  OdRxObjectPtr clone() const override;
  OdResult subExplode(std::vector<OdDbEntityPtr>& entitySet) const override;

  // Kit-internal.
  // The attributes' sequence, made when first asked for as one to change
  // (most references have no attributes).
  OdDbSequence& sequence()
  {
    if (!m_attributes)
      m_attributes.reset(new OdDbSequence);
    return *m_attributes;
  }
  const OdDbSequence& sequence() const { return m_attributes ? *m_attributes : noAttributes(); }
  // The sequence when there is one, null otherwise.
  OdDbSequence* sequenceIfAny() { return m_attributes.get(); }

private:
  OdGeMatrix3d transformFrom(const OdGePoint3d& origin, int column, int row) const;
  // The box of the block's entities in its own coordinates, made once for
  // the drawing as it stands (see OdDbBlockPlacedBox.h).
  static OdResult blockBox(const OdDbBlockTableRecord* block, OdGeExtents3d& box);
  // Adds the corners of its block's box, as it places them (first and last
  // cells), placed further by outer.
  void addPlacedBox(OdGeExtents3d& extents, const OdGeMatrix3d& outer) const;

  static const OdDbSequence& noAttributes();

  std::unique_ptr<OdDbSequence> m_attributes;
  OdDbObjectId m_blockId;
  OdGePoint3d m_position;
  OdGeScale3d m_scale;
  OdGeVector3d m_normal{0, 0, 1};
  double m_rotation = 0;
  double m_columnSpacing = 0, m_rowSpacing = 0;
  OdUInt16 m_columns = 1, m_rows = 1;
};
typedef OdSmartPtr<OdDbBlockReference> OdDbBlockReferencePtr;
