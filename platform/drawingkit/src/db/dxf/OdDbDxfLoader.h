#pragma once
// Reads the text of an ASCII DXF file into an empty database: the header
// variables, the classes, tables, blocks, entities and objects, and the
// sections it does not know as they are.
#include "OdDbDxfReadFiler.h"
#include "OdDbDxfTokenizer.h"
#include "OdDbDxfCodec.h"
#include "OdDbDatabase.h"
#include "OdDbObject.h"
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class OdDbDatabaseImpl;
class OdDbAuditInfo;
class OdDbHostAppProgressMeter;
class OdDbMappedText;

class OdDbDxfLoader : public OdDbDxfSymbolResolver {
public:
  // With audit information the reader goes on over damage where it can,
  // reporting it there (recovery); without, damage raises OdError.
  OdDbDxfLoader(OdDbDatabase* db, OdDbAuditInfo* pAuditInfo);
  ~OdDbDxfLoader() override;
  void load(const char* data, size_t size);
  // The text load reads is that of a mapped file, told where the reader is.
  void setMappedText(OdDbMappedText* text) { m_mapped = text; }

  void resolve(OdDb::SymbolTableKind table, std::string_view name, OdDbObjectId& target) override;

private:
  struct Fixup {
    OdDb::SymbolTableKind table;
    std::string key;
    OdString name;
    OdDbObjectId* target;
    OdDbObjectPtr holder;
  };
  // What the reader knows of an entity type name of the file, found once.
  struct EntityType {
    enum Kind { kPlain, kPolyline, kAlone, kInsert, kDimension, kOutOfPlace, kNoName, kEndOfSection, kNextSection };
    std::string raw;     // as the file spells it
    OdUInt64 key = 0;    // its length and first bytes, compared first
    std::string upper;
    OdRxClass* cls = nullptr;   // null: kept whole
    Kind kind = kPlain;
  };
  const EntityType& entityType(std::string_view raw);
  struct LastName {
    std::string raw;
    OdDbStub* stub = nullptr;
  };

  void readSections();
  void readHeader();
  void readHeaderVariable(const OdDbDxfPair& name);
  void readClasses();
  void readTables();
  void readTable();
  void readBlocks();
  void readEntities();
  void readObjects();
  void readRawSection(const std::string& name);
  // The pairs of the object whose type line was read last, up to the next
  // type line.
  void collect();
  // Reads the entity whose type line is given, with the entities that
  // belong to it, into the block; answers it (null when it was dropped).
  OdDbStub* readEntity(const OdDbDxfPair& type, OdDbStub* block);
  void readFollowers(OdDbObject* owner, OdDbStub* ownerStub, const char* followerType, bool proxies);
  OdSmartPtr<OdDbObject> createObject(const std::string& dxfName, bool entity);
  OdDbStub* place(OdDbObject* obj, OdDbStub* owner);
  OdUInt64 handleOfItems() const;
  bool peekIs(int code, const char* text);
  [[noreturn]] void truncated(const char* where);
  // True (the pair given back) when the pair starts the next section or
  // ends the file: the section had no ENDSEC.
  bool sectionCut(const OdDbDxfPair& p, const char* section);
  // True (the object passed over) for a type that marks the structure of a
  // file where an entity or object was expected, or that is no name.
  bool outOfPlace(const OdDbDxfPair& p);
  // Damage the reader passes over in recovery (and stops at otherwise),
  // reported with what was done about it.
  void damaged(const OdString& what, const OdString& fix = OdString(L"passed over"));
  void nameRecord(OdDb::SymbolTableKind table, OdDbStub* record, const OdString& name);
  std::string keyOf(std::string_view raw) const;
  OdDbStub* ensureBlockTable();
  void finish();
  void applyFixups();
  void progress();

  OdDbDatabase* m_db;
  OdDbDatabaseImpl* m_impl;
  OdDbAuditInfo* m_audit;
  OdDbDxfCodec m_codec;
  std::unique_ptr<OdDbDxfTokenizer> m_tok;
  std::unique_ptr<OdDbDxfReadFiler> m_filer;
  std::vector<OdDbDxfPair> m_items;
  std::unordered_map<std::string, OdRxClass*> m_classes;
  std::unordered_map<std::string, OdDbStub*> m_names[OdDb::kNumSymbolTables];
  LastName m_last[OdDb::kNumSymbolTables];
  // Names as the file spells them (views into its text) to records.
  std::unordered_map<std::string_view, OdDbStub*> m_rawNames[OdDb::kNumSymbolTables];
  std::vector<EntityType> m_entityTypes;
  size_t m_lastEntityType = 0;
  std::string m_lastClassName;
  OdRxClass* m_lastClass = nullptr;
  std::vector<Fixup> m_fixups;
  // The object being read from its pairs.
  OdDbObject* m_filing = nullptr;
  void fileIn(OdDbObject* obj);
  OdDb::DwgVersion m_version = OdDb::vAC12;
  int m_sections = 0;
  OdDbHostAppProgressMeter* m_meter = nullptr;
  OdDbMappedText* m_mapped = nullptr;
  size_t m_nextProgress = 0;
  size_t m_progressStep = 0;
};
