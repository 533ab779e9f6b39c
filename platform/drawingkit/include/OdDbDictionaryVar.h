#pragma once
// A named value of the drawing kept in the variables dictionary.
#include "OdDbObject.h"

class ODKIT_API OdDbDictionaryVar : public OdDbObject {
  KIT_RX_DECLARE(OdDbDictionaryVar)
public:
  OdString value() const { return m_value; }
  void setValue(const OdString& value);
  OdInt16 schema() const { return m_schema; }
  void setSchema(OdInt16 schema);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

private:
  OdString m_value;
  OdInt16 m_schema = 0;
};
typedef OdSmartPtr<OdDbDictionaryVar> OdDbDictionaryVarPtr;
