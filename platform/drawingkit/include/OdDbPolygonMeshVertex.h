#pragma once
// A point of a polygon mesh (a VERTEX with flag 64); smoothed meshes add
// control and fitted points.
#include "OdDbVertex.h"
#include <vector>

class ODKIT_API OdDbPolygonMeshVertex : public OdDbVertex {
  KIT_RX_DECLARE(OdDbPolygonMeshVertex)
public:
  // 0 a simple vertex, 1 a control point, 2 a fitted point.
  int vertexType() const;
  // Kit-internal: 0 simple, 1 control point, 2 fitted point.
  void setVertexType(int type);
  OdGePoint3d position() const { return m_position; }
  void setPosition(const OdGePoint3d& position);
  OdInt16 vertexFlags() const { return OdInt16(m_flags | 64); }
  OdString dxfTypeName() const override { return L"VERTEX"; }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdGePoint3d m_position;
  double m_startWidth = 0, m_endWidth = 0, m_bulge = 0, m_tangent = 0;
  OdInt16 m_flags = 64;
  std::vector<OdInt16> m_order;
};
typedef OdSmartPtr<OdDbPolygonMeshVertex> OdDbPolygonMeshVertexPtr;
