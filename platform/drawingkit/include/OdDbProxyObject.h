#pragma once
// An object of a kind this kit does not model, kept as the group-code pairs
// it came with (its handle, owner and reactors included) and written back
// unchanged.
#include "OdDbObject.h"
#include "OdDbDxfPairs.h"

class ODKIT_API OdDbProxyObject : public OdDbObject {
  KIT_RX_DECLARE(OdDbProxyObject)
public:
  // The type name of the file ("MATERIAL", "ACDBPLACEHOLDER"...).
  OdString originalDxfName() const { return m_dxfName; }
  void setOriginalDxfName(const OdString& name) { m_dxfName = name; }
  // The pairs after the type line, as read.
  const OdDbDxfPairs& pairs() const { return m_pairs; }
  OdString dxfTypeName() const override { return m_dxfName; }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdString m_dxfName;
  OdDbDxfPairs m_pairs;
};
typedef OdSmartPtr<OdDbProxyObject> OdDbProxyObjectPtr;
