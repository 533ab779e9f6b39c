// The purge test: which of the given objects nothing in the drawing needs.
// Every object's binary filing is scanned for the hard pointers it writes
// (an entity's layer, line type, plot style and material; a layer's line
// type; a block reference's block; ...), and the header for the records it
// names (the current layer, line type, text and dimension styles ...).
// Ownership (a table's records, an extension dictionary) and soft pointers
// (an owner, a reactor) keep nothing.
#include "OdDbDatabase.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbDwgFiler.h"
#include "OdDbLayerTableRecord.h"
#include "OdDbLinetypeTableRecord.h"
#include "OdDbStub.h"
#include "OdDbSymbolTableRecord.h"
#include <unordered_set>

namespace {

// Writes nothing anywhere: notes the hard pointers.
class ReferenceScan : public OdDbDwgFiler {
public:
  explicit ReferenceScan(OdDbDatabase* db) : m_db(db) {}
  void addRef() override {}
  void release() override {}
  FilerType filerType() const override { return kPurgeFiler; }
  OdDbDatabase* database() const override { return m_db; }
  OdUInt64 tell() const override { return 0; }
  void seek(OdInt64, OdDb::FilerSeekType) override {}
  bool rdBool() override { return false; }
  OdInt8 rdInt8() override { return 0; }
  OdUInt8 rdUInt8() override { return 0; }
  OdInt16 rdInt16() override { return 0; }
  OdInt32 rdInt32() override { return 0; }
  OdInt64 rdInt64() override { return 0; }
  double rdDouble() override { return 0; }
  OdString rdString() override { return OdString(); }
  void rdBytes(void*, OdUInt32) override {}
  void* rdAddress() override { return nullptr; }
  OdDbHandle rdDbHandle() override { return OdDbHandle(); }
  OdDbObjectId rdSoftOwnershipId() override { return OdDbObjectId(); }
  OdDbObjectId rdHardOwnershipId() override { return OdDbObjectId(); }
  OdDbObjectId rdHardPointerId() override { return OdDbObjectId(); }
  OdDbObjectId rdSoftPointerId() override { return OdDbObjectId(); }
  void wrBool(bool) override {}
  void wrInt8(OdInt8) override {}
  void wrUInt8(OdUInt8) override {}
  void wrInt16(OdInt16) override {}
  void wrInt32(OdInt32) override {}
  void wrInt64(OdInt64) override {}
  void wrDouble(double) override {}
  void wrString(const OdString&) override {}
  void wrBytes(const void*, OdUInt32) override {}
  void wrAddress(const void*) override {}
  void wrDbHandle(const OdDbHandle&) override {}
  void wrSoftOwnershipId(const OdDbObjectId&) override {}
  void wrHardOwnershipId(const OdDbObjectId&) override {}
  void wrHardPointerId(const OdDbObjectId& value) override
  {
    if (!value.isNull())
      m_used.insert(static_cast<OdDbStub*>(value));
  }
  void wrSoftPointerId(const OdDbObjectId&) override {}

  std::unordered_set<OdDbStub*> m_used;

private:
  OdDbDatabase* m_db;
};

// Records every drawing keeps whatever uses them.
bool kept(OdDbObject* object)
{
  OdDbSymbolTableRecord* record = OdDbSymbolTableRecord::cast(object).get();
  if (!record)
    return false;
  const OdString name = record->getName();
  if (OdDbLayerTableRecord::cast(object).get())
    return name.iCompare(L"0") == 0 || name.iCompare(L"Defpoints") == 0;
  if (OdDbLinetypeTableRecord::cast(object).get())
    return name.iCompare(L"ByLayer") == 0 || name.iCompare(L"ByBlock") == 0 || name.iCompare(L"Continuous") == 0;
  return false;
}

} // namespace

void OdDbDatabase::purge(OdDbObjectIdArray& ids) const
{
  if (ids.isEmpty())
    return;
  OdDbDatabase* self = const_cast<OdDbDatabase*>(this);
  ReferenceScan scan(self);
  OdDbDatabaseImpl* impl = self->impl();
  for (const OdDbHeaderValue& value : impl->m_header)
    if (value.id)
      scan.m_used.insert(value.id);
  impl->m_stubs.forEach([&](OdDbStub& stub) {
    if (!stub.hasObject() || stub.isErased())
      return;
    stub.object->dwgOutFields(&scan);
  });
  OdDbObjectIdArray kept_;
  for (const OdDbObjectId& id : ids) {
    OdDbStub* stub = static_cast<OdDbStub*>(id);
    if (!stub || !stub->hasObject() || stub->isErased())
      continue;
    if (scan.m_used.count(stub) || kept(stub->object))
      continue;
    kept_.append(id);
  }
  ids = kept_;
}
