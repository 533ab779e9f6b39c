/*
 * Keeps a face as four corner points and one integer for its hidden edges, reached by index;
 * filing, extents and transformation override the entity's own methods.
 */
#pragma once
// A three- or four-sided face in space (the file's 3DFACE).
#include "OdDbEntity.h"

class ODKIT_API OdDbFace : public OdDbEntity {
  KIT_RX_DECLARE(OdDbFace)
public:
  OdResult getVertexAt(OdUInt16 index, OdGePoint3d& point) const;
  OdResult setVertexAt(OdUInt16 index, const OdGePoint3d& point);
  bool isEdgeVisibleAt(OdUInt16 index) const;
  void makeEdgeVisibleAt(OdUInt16 index);
  void makeEdgeInvisibleAt(OdUInt16 index);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult transformBy(const OdGeMatrix3d& xform) override;

private:
  // Always four slots: no corner count is stored, so a three-sided face fills them too.
  OdGePoint3d m_points[4];
  // Zero, the starting value, hides no edge.
  OdInt16 m_invisibleEdges = 0;
};
typedef OdSmartPtr<OdDbFace> OdDbFacePtr;
