#pragma once
// A named record of a symbol table (layer, linetype, block...). Names are
// unique in their table without regard to case.
#include "OdDbObject.h"

class ODKIT_API OdDbSymbolTableRecord : public OdDbObject {
  KIT_RX_DECLARE(OdDbSymbolTableRecord)
public:
  OdDbSymbolTableRecord();
  ~OdDbSymbolTableRecord() override;

  OdString getName() const { return m_name; }
  // Raises eInvalidSymTableRecName for an empty or invalid name and
  // eDuplicateRecordName when the table holds another record of the name.
  virtual void setName(const OdString& name);
  // Bits of group 70 of the file: 16 depends on an external reference, 32
  // resolved, 64 referenced.
  OdInt16 flags() const { return m_flags; }
  void setFlags(OdInt16 flags);
  bool isDependent() const { return (m_flags & 16) != 0; }
  bool isResolved() const { return (m_flags & 32) != 0; }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;
  void audit(OdDbAuditInfo* pAuditInfo) override;

  // True for a name a record may have (no <>/\":;?*|,=` and no control
  // characters, not empty, at most 255 characters); a backslash only as the
  // start of a character escape, "\U+XXXX" or "\M+nXXXX".
  static bool isValidName(const OdString& name);

protected:
  // Filing of the name and flags only; records whose subclass comes
  // between file them themselves.
  void dxfOutNameAndFlags(OdDbDxfFiler* pFiler) const;
  // The name and flags read from a file (no checks, no index update).
  void setNameRaw(const OdString& name) { m_name = name; }
  void setFlagsRaw(OdInt16 flags) { m_flags = flags; }

private:
  friend class OdDbSymbolTable;
  OdString m_name;
  OdInt16 m_flags = 0;
};
typedef OdSmartPtr<OdDbSymbolTableRecord> OdDbSymbolTableRecordPtr;
