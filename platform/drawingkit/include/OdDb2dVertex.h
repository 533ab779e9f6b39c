#pragma once
// A vertex of a 2D polyline: position (z is the polyline's elevation),
// widths, bulge and tangent.
#include "OdDbVertex.h"

class ODKIT_API OdDb2dVertex : public OdDbVertex {
  KIT_RX_DECLARE(OdDb2dVertex)
public:
  OdDb::Vertex2dType vertexType() const;
  void setVertexType(OdDb::Vertex2dType type);
  OdGePoint3d position() const { return m_position; }
  void setPosition(const OdGePoint3d& position);
  double startWidth() const { return m_startWidth; }
  void setStartWidth(double width);
  double endWidth() const { return m_endWidth; }
  void setEndWidth(double width);
  double bulge() const { return m_bulge; }
  void setBulge(double bulge);
  bool isTangentUsed() const { return (m_flags & 2) != 0; }
  double tangent() const { return m_tangent; }
  void setTangent(double tangent);
  // Bits of the file's group 70.
  OdInt16 vertexFlags() const { return m_flags; }
  void setVertexFlags(OdInt16 flags);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdGePoint3d m_position;
  double m_startWidth = 0, m_endWidth = 0, m_bulge = 0, m_tangent = 0;
  OdInt32 m_identifier = 0;
  OdInt16 m_flags = 0;
};
typedef OdSmartPtr<OdDb2dVertex> OdDb2dVertexPtr;
