#pragma once
// A dictionary with a default entry (the plot-style-name dictionary).
#include "OdDbDictionary.h"

class ODKIT_API OdDbDictionaryWithDefault : public OdDbDictionary {
  KIT_RX_DECLARE(OdDbDictionaryWithDefault)
public:
  OdDbObjectId defaultId() const { return m_defaultId; }
  void setDefaultId(const OdDbObjectId& id);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdDbObjectId m_defaultId;
};
typedef OdSmartPtr<OdDbDictionaryWithDefault> OdDbDictionaryWithDefaultPtr;
