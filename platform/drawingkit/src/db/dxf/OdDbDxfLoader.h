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
#include <mutex>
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
  // The code page the texts are decoded with, in place of the file's
  // $DWGCODEPAGE; CP_UNDEFINED (the default), or a code page the mapper
  // has no table for, follows the file.
  void setGivenCodePage(OdCodePageId codePage);
  // The text load reads is that of a mapped file, told where the reader is.
  void setMappedText(OdDbMappedText* text) { m_mapped = text; }

  void resolve(OdDb::SymbolTableKind table, std::string_view name, OdDbObjectId& target) override;
  OdDbStub* stubOf(OdUInt64 handle) override;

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
  // In recovery: the groups from the pair on that stand outside any
  // section. Those that go on with a section (header variables after a
  // stray ENDSEC, the rest of a section another one interrupted, entities)
  // are read into it; the others are passed over up to the next SECTION,
  // and the objects among them counted as dropped.
  void readOutside(OdDbDxfPair p);
  // A section that groups outside any section can go on with: the one
  // another section interrupted, with the table or block it had open, or
  // the one read last.
  struct OpenSection {
    std::string name;            // upper case
    int table = -1;              // the open table (of kTables), or none
    OdDbStub* block = nullptr;   // the open block's record, its begin and name
    OdDbStub* blockBegin = nullptr;
    OdString blockName;
  };
  // How groups outside any section go on with one: the rest of a section
  // another one interrupted, groups of the section read last after its
  // ENDSEC, or objects of a section whose start is missing.
  enum class Resume { kNone, kInterrupted, kAfterItsEnd, kOutside };
  bool goesOn(const OpenSection& section, const OdDbDxfPair& p);
  void readOn(const OpenSection& section, const OdDbDxfPair& p, Resume how);
  void readHeader();
  void readHeaderVariable(const OdDbDxfPair& name);
  void readClasses();
  void readTables();
  void readTable();
  void readRecords(int table, OdDbStub* tableStub);
  void readBlocks();
  // The entities of the block up to its ENDBLK, which is made its end.
  void readBlockEntities(OdDbStub* btrStub, OdDbStub* beginStub, const OdString& name);
  void readEntities();
  // The ENTITIES section of a large file is read in two stages: a helper
  // thread makes the entities of the kinds it may read (stageable) and
  // reads them in from their pairs; this thread places them in the drawing
  // in the file's order (see OdDbDxfLoader.cpp).
  class EntityStage;
  friend class EntityStage;
  static bool stageable(const EntityType& type);
  bool mayStage() const;
  // Places the entities the stage read up to where it hands the section
  // back; raises what the stage met reading them.
  void placeStaged(EntityStage& stage);
  // Places an entity read in (readEntity's second half) into the block,
  // or into the space the entity names when there is none.
  OdDbStub* placeEntity(OdDbObject* obj, OdDbStub* block, OdUInt64 handle, bool paper);
  void readObjects();
  void readRawSection(const std::string& name);
  // The pairs of the object whose type line was read last, up to the next
  // type line.
  void collect();
  // Passes over the pairs of an object that is not kept.
  void skipObject();
  // Whether a type line starts an object (rather than marking the
  // structure: SECTION, ENDSEC, ENDTAB, EOF).
  static bool holdsObject(std::string_view type);
  // The objects of the file after the point a recovery stopped reading.
  size_t objectsAhead();
  // Reads the entity whose type line is given, with the entities that
  // belong to it, into the block; answers it (null when it was dropped).
  OdDbStub* readEntity(const OdDbDxfPair& type, OdDbStub* block);
  // The same with the entity's pairs in m_items already.
  OdDbStub* readCollected(const OdDbDxfPair& type, OdDbStub* block);
  void readFollowers(OdDbObject* owner, OdDbStub* ownerStub, const char* followerType, bool proxies);
  OdSmartPtr<OdDbObject> createObject(const std::string& dxfName, bool entity);
  OdDbStub* place(OdDbObject* obj, OdDbStub* owner) { return placeAt(obj, owner, handleOfItems()); }
  OdDbStub* placeAt(OdDbObject* obj, OdDbStub* owner, OdUInt64 handle);
  OdUInt64 handleOfItems() const { return handleOf(m_items.data(), m_items.size()); }
  static OdUInt64 handleOf(const OdDbDxfPair* items, size_t count);
  // Whether group 67 of the items puts the entity in paper space.
  static bool inPaperSpace(const OdDbDxfPair* items, size_t count);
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
  void refuseBlockCycles();
  void stopForQuit();
  void progress();
  // The progress meter alone, the reader standing at the offset.
  void meterTo(size_t offset);

  OdDbDatabase* m_db;
  OdDbDatabaseImpl* m_impl;
  OdDbAuditInfo* m_audit;
  OdDbDxfCodec m_codec;
  OdCodePageId m_givenCodePage = CP_UNDEFINED;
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
  const char* m_lastTypeText = nullptr;   // the text it was found for last
  size_t m_lastTypeSize = 0;
  std::string m_lastClassName;
  OdRxClass* m_lastClass = nullptr;
  std::vector<Fixup> m_fixups;
  // The object being read from its pairs.
  OdDbObject* m_filing = nullptr;
  void fileIn(OdDbObject* obj);
  OdDb::DwgVersion m_version = OdDb::vAC12;
  int m_sections = 0;
  // In recovery: the section read last, the sections interrupted by
  // another (innermost last), what the reader had open when it was cut,
  // the objects of the file not kept, and whether the pairs of an object
  // to be kept are being taken.
  std::string m_lastSection;
  std::vector<OpenSection> m_interrupted;
  OpenSection m_cutOpen;
  size_t m_dropped = 0;
  bool m_collecting = false;
  // Groups of a section after its ENDSEC are being read into it.
  bool m_strayRun = false;
  // While the stage runs it and this thread share the drawing's handles
  // and stubs and the names of the records (m_names, m_rawNames,
  // m_fixups, m_filing): each takes this lock to touch them.
  std::mutex m_shared;
  OdDbHostAppProgressMeter* m_meter = nullptr;
  OdDbMappedText* m_mapped = nullptr;
  size_t m_nextProgress = 0;
  size_t m_progressStep = 0;
};
