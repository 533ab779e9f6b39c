#pragma once
// What the vertices of polyface and polygon meshes share: their fields and
// their filing. Not a class of its own in the class tree: each kind registers
// under OdDbVertex and names its subclass marker and the flag bits it always
// carries.
#include "OdDbVertex.h"
#include <vector>

class ODKIT_API OdDbMeshVertexBase : public OdDbVertex {
public:
  OdGePoint3d position() const { return m_position; }
  void setPosition(const OdGePoint3d& position);
  OdInt16 vertexFlags() const { return OdInt16(m_flags | m_kindFlags); }
  OdString dxfTypeName() const override { return L"VERTEX"; }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

protected:
  OdDbMeshVertexBase(const OdChar* subclass, OdInt16 kindFlags)
    : m_subclass(subclass), m_flags(kindFlags), m_kindFlags(kindFlags) {}

  const OdChar* const m_subclass;
  OdGePoint3d m_position;
  double m_startWidth = 0, m_endWidth = 0, m_bulge = 0, m_tangent = 0;
  OdInt16 m_flags;
  const OdInt16 m_kindFlags;
  std::vector<OdInt16> m_order;
};
