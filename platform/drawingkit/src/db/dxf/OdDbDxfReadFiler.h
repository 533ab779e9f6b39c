#pragma once
// Reads one object at a time from the pairs of an ASCII DXF file.
#include "OdDbDxfFiler.h"
#include "OdDbDatabase.h"
#include "OdDbDxfTokenizer.h"
#include "OdDbDxfCodec.h"
#include <vector>

class OdDbDatabaseImpl;
class OdDbAuditInfo;

// Finds the record a name of the file names, now or once the tables are read.
class OdDbDxfSymbolResolver {
public:
  virtual ~OdDbDxfSymbolResolver() = default;
  virtual void resolve(OdDb::SymbolTableKind table, std::string_view name, OdDbObjectId& target) = 0;
  // The stub of a handle the file names (made when there is none yet).
  virtual OdDbStub* stubOf(OdUInt64 handle) = 0;
};

class OdDbDxfReadFiler : public OdDbDxfFiler {
public:
  OdDbDxfReadFiler(OdDbDatabase* db, const OdDbDxfCodec& codec, OdDbDxfSymbolResolver* resolver, OdDbAuditInfo* audit);

  // The pairs of the next object (after its type line).
  void setItems(const OdDbDxfPair* items, size_t count);
  void setVersion(OdDb::DwgVersion version) { m_version = version; }
  // The stubs of the handles read come from the resolver rather than the
  // drawing itself (a filer on another thread than the drawing's).
  void setHandlesThroughResolver(bool through) { m_handlesThroughResolver = through; }

  FilerType filerType() const override { return kFileFiler; }
  OdDbDatabase* database() const override { return m_db; }
  OdDb::DwgVersion dwgVersion(OdDb::MaintReleaseVer* pMaintVer = nullptr) const override;

  bool atEOF() override { return m_pos >= m_count || m_items[m_pos].code == 1001; }
  bool atEndOfObject() override { return m_pos >= m_count; }
  using OdDbDxfFiler::atSubclassData;
  bool atSubclassData(const OdChar* subClassName) override;
  bool atSubclassMarker() override { return m_pos < m_count && m_items[m_pos].code == 100; }
  bool atExtendedData() override { return m_pos < m_count && m_items[m_pos].code == 1001; }
  bool atEmbeddedObjectStart() override { return m_pos < m_count && m_items[m_pos].code == 101; }
  int nextItem() override;
  void pushBackItem() override { m_pos = m_cur; }
  int currentCode() const override { return m_items[m_cur].code; }

  OdString rdString() override;
  bool rdBool() override;
  OdInt8 rdInt8() override;
  OdInt16 rdInt16() override;
  OdInt32 rdInt32() override;
  OdInt64 rdInt64() override;
  double rdDouble() override;
  OdGePoint2d rdPoint2d() override;
  OdGePoint3d rdPoint3d() override;
  OdDbHandle rdHandle() override;
  OdDbObjectId rdObjectId() override;
  void rdBinaryChunk(std::vector<OdUInt8>& bytes) override;
  std::string rdText() override;
  void rdSymbolId(OdDb::SymbolTableKind table, OdDbObjectId& target) override;
  bool keepItem(bool force = false) override;
  OdUInt64 itemPosition() const override { return m_pos; }

  void wrString(int, const OdString&) override { readOnly(); }
  void wrString(int, const OdChar*) override { readOnly(); }
  void wrBool(int, bool) override { readOnly(); }
  void wrInt8(int, OdInt8) override { readOnly(); }
  void wrInt16(int, OdInt16) override { readOnly(); }
  void wrInt32(int, OdInt32) override { readOnly(); }
  void wrInt64(int, OdInt64) override { readOnly(); }
  void wrDouble(int, double, int) override { readOnly(); }
  void wrPoint2d(int, const OdGePoint2d&, int) override { readOnly(); }
  void wrPoint3d(int, const OdGePoint3d&, int) override { readOnly(); }
  void wrHandle(int, const OdDbHandle&) override { readOnly(); }
  void wrBinaryChunk(int, const OdUInt8*, OdUInt32) override { readOnly(); }
  void wrText(int, const std::string&) override { readOnly(); }
  bool includesDefaultValues() const override { return false; }
  OdDbObject* currentObject() const override { return m_object; }
  OdDbAuditInfo* auditInfo() const override { return m_audit; }
  void setCurrentObject(OdDbObject* obj) override;

  void addRef() override {}
  void release() override {}

  // A value that is no number: an error of the file, or with audit
  // information a zero and a report.
  double badNumber(const OdDbDxfPair& p);
  // The pair's value as the drawing keeps it (in UTF-8), in its sound form:
  // a value its code cannot hold is repaired (OdDbDxfText::soundForm).
  std::string keptText(const OdDbDxfPair& p);
  // Puts a y of 0 after each x of a point that has none (readers take no
  // point without it), each counted as a repair.
  void completePoints(std::vector<OdDbDxfPair>& items);
  // Counts a repair for the drawing; in recovery it is reported as well.
  void repaired(OdDbDatabase::RepairedValue kind, const OdDbDxfPair& p, const OdString& what, const OdString& validation,
                const OdString& fix);

  // The value of a pair as an integer (0 for one beyond what its group
  // holds, counted as a repair) and as a number.
  OdInt64 integer(const OdDbDxfPair& p);
  double number(const OdDbDxfPair& p);

private:
  [[noreturn]] void readOnly() const;
  const OdDbDxfPair& cur() const { return m_items[m_cur]; }

  OdDbDatabase* m_db;
  OdDbDatabaseImpl* m_impl;
  OdDbDxfCodec m_codec;
  OdDbDxfSymbolResolver* m_resolver;
  OdDbAuditInfo* m_audit;
  OdDb::DwgVersion m_version = OdDb::kDHL_CURRENT;
  // The items set, with the y put in of each point that has none.
  void completePoints();
  std::vector<OdDbDxfPair> m_completed;
  const char* m_lastRepaired = nullptr;
  OdDbDatabase::RepairedValue m_lastRepair = OdDbDatabase::kNotANumber;
  const OdDbDxfPair* m_items = nullptr;
  size_t m_count = 0;
  size_t m_pos = 0;
  size_t m_cur = 0;
  OdDbObject* m_object = nullptr;
  bool m_handlesThroughResolver = false;
  bool m_inSubclass = false;
  std::string_view m_subclass;
  int m_subclassTag = 0;
  const char* m_taggedName = nullptr;
};
