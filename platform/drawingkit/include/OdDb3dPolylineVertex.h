#pragma once
// A vertex of a 3D polyline.
#include "OdDbVertex.h"

class ODKIT_API OdDb3dPolylineVertex : public OdDbVertex {
  KIT_RX_DECLARE(OdDb3dPolylineVertex)
public:
  OdDb::Vertex3dType vertexType() const;
  void setVertexType(OdDb::Vertex3dType type);
  OdGePoint3d position() const { return m_position; }
  void setPosition(const OdGePoint3d& position);
  OdInt16 vertexFlags() const { return m_flags; }
  OdString dxfTypeName() const override { return L"VERTEX"; }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdGePoint3d m_position;
  OdInt16 m_flags = 32;
};
typedef OdSmartPtr<OdDb3dPolylineVertex> OdDb3dPolylineVertexPtr;
