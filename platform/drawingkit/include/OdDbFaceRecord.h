#pragma once
// A face of a polyface mesh (a VERTEX with flag 128 only): the numbers of
// up to four of the mesh's points, from 1; a negative number hides the
// edge that starts at that point, 0 ends the list.
#include "OdDbVertex.h"
#include <vector>

class ODKIT_API OdDbFaceRecord : public OdDbVertex {
  KIT_RX_DECLARE(OdDbFaceRecord)
public:
  OdResult getVertexAt(OdUInt16 faceIndex, OdInt16& vertexIndex) const;
  OdResult setVertexAt(OdUInt16 faceIndex, OdInt16 vertexIndex);
  OdString dxfTypeName() const override { return L"VERTEX"; }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdGePoint3d m_position;
  OdInt16 m_indices[4] = {0, 0, 0, 0};
  OdInt16 m_flags = 128;
  std::vector<OdInt16> m_order;
};
typedef OdSmartPtr<OdDbFaceRecord> OdDbFaceRecordPtr;
