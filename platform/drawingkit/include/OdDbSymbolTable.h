#pragma once
// A table of named records, kept in the order they were added; look-up by
// name ignores case and passes over erased records unless asked.
#include "OdDbObject.h"
#include "OdDbSymbolTableRecord.h"
#include "OdDbSymbolTableIterator.h"
#include <unordered_map>
#include <vector>

class ODKIT_API OdDbSymbolTable : public OdDbObject {
  KIT_RX_DECLARE(OdDbSymbolTable)
public:
  OdDbSymbolTable();
  ~OdDbSymbolTable() override;

  OdDbObjectId getAt(const OdString& recordName, bool getErasedRecord = false) const;
  OdDbSymbolTableRecordPtr getAt(const OdString& recordName, OdDb::OpenMode openMode, bool getErasedRecord = false) const;
  bool has(const OdString& recordName) const;
  bool has(const OdDbObjectId& id) const;
  OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipDeleted = true) const;
  // Adds the record (making it resident when it is not); raises
  // eWrongObjectType for a record of another table, eEmptyRecordName /
  // eInvalidSymTableRecName for a bad name, eDuplicateRecordName when the
  // name is taken.
  virtual OdDbObjectId add(OdDbSymbolTableRecord* pRecord);
  // The records, in order, erased ones included.
  const std::vector<OdDbStub*>& records() const { return m_records; }
  // The class of the records this table holds.
  virtual OdRxClass* recordClass() const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;
  OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
  void dwgOutFields(OdDbDwgFiler* pFiler) const override;

  // Kit-internal: keeps the name index in step with the records.
  void recordRenamed(OdDbStub* record, const OdString& oldName, const OdString& newName);
  void addRecordRaw(OdDbStub* record, const OdString& name);
  // Kit-internal: makes a record of the table the one its name finds; the
  // order of the records stays.
  void makeRecordFound(OdDbStub* record);
  // Kit-internal: the record its name finds first, erased or not; null when
  // none bears the name.
  OdDbStub* indexedRecord(const OdString& name) const;
  static std::wstring nameKey(const OdString& name);

private:
  std::vector<OdDbStub*> m_records;
  std::unordered_map<std::wstring, OdDbStub*> m_index;
};
typedef OdSmartPtr<OdDbSymbolTable> OdDbSymbolTablePtr;
