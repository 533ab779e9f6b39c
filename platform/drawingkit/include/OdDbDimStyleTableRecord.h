#pragma once
// A dimension style: the dimension variables of the drawing header under a
// name, with the same accessors in lower case (dimtxt(), setDimtxt()).
#include "OdDbSymbolTableRecord.h"
#include "OdCmColor.h"
#include "OdDbDate.h"
#include "OdGePoint3d.h"
#include "OdGeVector2d.h"

struct OdDbHeaderValue;

class ODKIT_API OdDbDimStyleTableRecord : public OdDbSymbolTableRecord {
  KIT_RX_DECLARE(OdDbDimStyleTableRecord)
public:
  OdDbDimStyleTableRecord();
  ~OdDbDimStyleTableRecord() override;

#include "OdDbDimVarsDecl.inc"

  // Gives every variable the value of the drawing's header.
  void setFromDatabase(const OdDbDatabase* pDb);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

  // Kit-internal: the values, in the order of the dimension variables.
  OdDbHeaderValue* values() const { return m_values; }

protected:
  int dxfHandleCode() const override;

private:
  OdDbHeaderValue* m_values;
};
typedef OdSmartPtr<OdDbDimStyleTableRecord> OdDbDimStyleTableRecordPtr;
