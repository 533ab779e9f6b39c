#pragma once
// A polyline in space: its vertices are objects of their own.
#include "OdDbComplexEntity.h"
#include "OdDb3dPolylineVertex.h"

class ODKIT_API OdDb3dPolyline : public OdDbComplexEntity {
  KIT_RX_DECLARE(OdDb3dPolyline)
public:
  OdDb::Poly3dType polyType() const;
  void setPolyType(OdDb::Poly3dType type);
  bool isClosed() const override { return (m_flags & 1) != 0; }
  void makeClosed();
  void makeOpen();
  OdInt16 polylineFlags() const { return m_flags; }
  OdDbObjectId appendVertex(OdDb3dPolylineVertex* pVertex);
  OdDbObjectIteratorPtr vertexIterator() const { return subEntityIterator(); }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;

private:
  OdInt16 m_flags = 8;
  OdInt16 m_curveType = 0;
};
typedef OdSmartPtr<OdDb3dPolyline> OdDb3dPolylinePtr;
