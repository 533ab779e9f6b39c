#pragma once
// An object that holds any chain of group-code values for applications.
#include "OdDbObject.h"
#include "OdDbDxfPairs.h"

class ODKIT_API OdDbXrecord : public OdDbObject {
  KIT_RX_DECLARE(OdDbXrecord)
public:
  OdResBufPtr rbChain() const;
  // Replaces the data (codes below 1 are not allowed: eInvalidResBuf).
  void setFromRbChain(const OdResBuf* pRb);
  OdDb::DuplicateRecordCloning mergeStyle() const { return OdDb::DuplicateRecordCloning(m_mergeStyle); }
  void setMergeStyle(OdDb::DuplicateRecordCloning style);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

protected:
  void dxfInClearLists(OdDbDxfFiler* pFiler) override;

private:
  OdDbDxfPairs m_data;
  OdInt16 m_mergeStyle = OdDb::kDrcIgnore;
};
typedef OdSmartPtr<OdDbXrecord> OdDbXrecordPtr;
