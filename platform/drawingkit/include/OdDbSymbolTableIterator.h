#pragma once
// Walks the records of a symbol table in their order.
#include "OdRxObject.h"
#include "OdRxClass.h"
#include "OdDbObjectId.h"

class OdDbSymbolTableRecord;
class OdDbSymbolTable;

class ODKIT_API OdDbSymbolTableIterator : public OdRxObject {
  KIT_RX_DECLARE(OdDbSymbolTableIterator)
public:
  OdDbSymbolTableIterator();
  ~OdDbSymbolTableIterator() override;
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  OdDbObjectId getRecordId() const;
  OdSmartPtr<OdDbSymbolTableRecord> getRecord(OdDb::OpenMode openMode = OdDb::kForRead, bool openErased = false) const;
  // Moves to the record; eKeyNotFound when the table does not hold it.
  OdResult seek(const OdDbObjectId& id);

private:
  friend class OdDbSymbolTable;
  void skip(bool forward, bool skipDeleted);
  OdSmartPtr<OdDbSymbolTable> m_table;
  OdInt64 m_index = 0;
};
typedef OdSmartPtr<OdDbSymbolTableIterator> OdDbSymbolTableIteratorPtr;
