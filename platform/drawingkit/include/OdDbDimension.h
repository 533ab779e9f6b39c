#pragma once
// A dimension: the file's DIMENSION, of the kind its group 70 names in the
// low bits (0 rotated, 1 aligned, 2 angular by two lines, 3 diameter, 4
// radius, 5 angular by three points, 6 ordinate). The lines, arrows and
// text it shows are the entities of its anonymous block (group 2). Each
// kind is a class of its own; this part holds what they share, and the
// points and values the kinds file in their own subclass.
#include "OdDbEntity.h"
#include <vector>

class ODKIT_API OdDbDimension : public OdDbEntity {
  KIT_RX_DECLARE(OdDbDimension)
public:
  OdString dxfTypeName() const override { return L"DIMENSION"; }
  // The kind (0 to 6), as group 70 has it in its low bits.
  virtual int dimensionKind() const = 0;
  // What the dimension measures and draws: its kind, or 8 for an arc
  // length and 9 for a jogged radius (kinds of their own file types).
  virtual int geometryKind() const { return dimensionKind(); }

  // The block of the dimension's graphics; the second argument is kept for
  // the kit's callers (the block is not checked or erased).
  OdDbObjectId dimBlockId() const { return m_blockId; }
  void setDimBlockId(const OdDbObjectId& blockId, bool singleReferenced = true);
  OdDbObjectId dimensionStyle() const { return m_styleId; }
  void setDimensionStyle(const OdDbObjectId& styleId);
  // The definition point (10), the middle of the text (11).
  OdGePoint3d dimLinePoint() const { return m_defPoint; }
  void setDimLinePoint(const OdGePoint3d& point);
  OdGePoint3d textPosition() const { return m_textPosition; }
  void setTextPosition(const OdGePoint3d& point);
  // The text ("<>" stands for the measurement; empty shows it alone).
  // Whether the text stands where the dimension places it (bit 128 of the
  // dimension flags clear), or where it was put.
  bool isUsingDefaultTextPosition() const { return (m_flags & 128) == 0; }
  void useSetTextPosition();
  void useDefaultTextPosition();
  OdString dimensionText() const { return m_text; }
  void setDimensionText(const OdString& text);
  double measurement() const { return m_measurement; }
  // The measurement of the dimension's points as they now are: a length,
  // or an angle in radians for the angular kinds; eDegenerateGeometry when
  // the points give none (parallel lines of an angle, coincident points).
  OdResult measurement(double& value) const;
  // The height of the dimension's plane: the z of its definition point in
  // the plane's coordinates. Setting it moves every point of the
  // dimension to that height in its plane.
  double elevation() const;
  void setElevation(double elevation);
  // Makes the graphics again from the points, the text and the style
  // (dimension and extension lines or arcs, the text, the definition
  // points) in the dimension's block, made anonymous ("*D<n>") when it has
  // none; the measurement is measured again. The dimension must be in a
  // drawing and open for write. forceUpdate is kept for the kit's callers.
  OdResult recomputeDimBlock(bool forceUpdate = true);
  OdResult transformBy(const OdGeMatrix3d& xform) override;
  double textRotation() const { return m_textRotation; }
  void setTextRotation(double angle);
  // The angle of the dimension's horizontal direction from the X axis of
  // its coordinate system (group 51).
  double horizontalRotation() const { return m_horizontal; }
  void setHorizontalRotation(double angle);
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  // All bits of group 70 (the kind included).
  OdInt16 dimensionFlags() const { return OdInt16((m_flags & ~0x0F) | dimensionKind()); }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  // Copies of the graphics of its block, with the dimension's layer,
  // colour, line type and weight where a piece has them by block; nothing
  // (eNotApplicable) for a dimension without a block.
  OdResult subExplode(std::vector<OdSmartPtr<OdDbEntity>>& entitySet) const override;
  void subAppendedToDatabase() override;

protected:
  explicit OdDbDimension(int kind);
  // The subclass of the kind (a rotated dimension files two), and the
  // group codes its subclass holds.
  virtual const OdChar* subclassName() const = 0;
  virtual const OdChar* secondSubclassName() const { return nullptr; }
  virtual bool subclassHolds(int code) const = 0;
  // The kind's codes a new dimension files even at their defaults.
  virtual bool subclassNeeds(int code) const = 0;
  // The points of groups 12 to 16 of the kind's subclass, and its values
  // of groups 40 (leader length), 50 (rotation) and 52 (oblique angle).
  OdGePoint3d& subPoint(int code) { return m_points[code - 12]; }
  const OdGePoint3d& subPoint(int code) const { return m_points[code - 12]; }
  void setSubPoint(int code, const OdGePoint3d& point);
  double m_leaderLength = 0, m_rotation = 0, m_oblique = 0;
  // Items of the kind's subclass that the kind files itself, beyond the
  // points and values above; fresh: a new dimension, which files what its
  // kind needs.
  virtual bool ownsItem(int) const { return false; }
  virtual void readOwnItem(OdDbDxfFiler*, int) {}
  virtual void writeOwnItem(OdDbDxfFiler*, int, bool /*read*/, bool /*fresh*/) const {}
  // The extension arc of a radius, a diameter or a jogged radius: the arc
  // drawn on from the measured curve to the dimension line, from its start
  // to its end angle (radians about the centre). Files keep both as the
  // dimension's extended data of ACAD_DSTYLE_DIMRADIAL_EXTENSION (1070 387
  // with 1, then 1070 388 and 1040 the start, 1070 390 and 1040 the end);
  // 0 while none is set.
  double extArcAngle(bool end) const;
  void setExtArcAngle(bool end, double angle);
  // Sets or clears bits of the dimension flags (group 70).
  void setFlagBits(int bits, bool on);

private:
  bool readSubclassItem(OdDbDxfFiler* pFiler, int code);
  OdDbObjectId m_blockId;
  OdDbObjectId m_styleId;
  OdGePoint3d m_defPoint, m_textPosition, m_clonePoint;
  OdGePoint3d m_points[5];
  OdGeVector3d m_normal{0, 0, 1};
  OdString m_text;
  double m_spacingFactor = 1.0, m_measurement = 0, m_textRotation = 0, m_horizontal = 0;
  OdInt16 m_version = 0, m_flags = 0, m_attachment = 5, m_spacingStyle = 1, m_flip73 = 0, m_flip74 = 0, m_flip75 = 0;
  std::vector<OdInt16> m_order, m_subOrder;
};
typedef OdSmartPtr<OdDbDimension> OdDbDimensionPtr;
