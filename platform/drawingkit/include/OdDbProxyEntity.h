#pragma once
// An entity of a kind this kit does not model (hatch, dimension, image...),
// kept as the group-code pairs it came with and written back unchanged. Its
// layer, linetype and colour are read from those pairs for display.
#include "OdDbEntity.h"
#include "OdDbDxfPairs.h"
#include <vector>

class ODKIT_API OdDbProxyEntity : public OdDbEntity {
  KIT_RX_DECLARE(OdDbProxyEntity)
public:
  OdString originalDxfName() const { return m_dxfName; }
  void setOriginalDxfName(const OdString& name) { m_dxfName = name; }
  const OdDbDxfPairs& pairs() const { return m_pairs; }
  OdString dxfTypeName() const override { return m_dxfName; }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

  // Kit-internal: entities of the file that belong to this one and follow
  // it (the vertices and SEQEND of a polyline mesh).
  std::vector<OdDbStub*>& followers() { return m_followers; }
  const std::vector<OdDbStub*>& followers() const { return m_followers; }
  OdResult erase(bool eraseIt = true) override;

private:
  OdString m_dxfName;
  OdDbDxfPairs m_pairs;
  std::vector<OdDbStub*> m_followers;
};
typedef OdSmartPtr<OdDbProxyEntity> OdDbProxyEntityPtr;
