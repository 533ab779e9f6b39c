#pragma once
// Writes a database as an ASCII DXF file of R12 or later.
#include "OdDb.h"
#include "OdStreamBuf.h"
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class OdDbDatabase;
class OdDbDxfWriteFiler;
class OdDbStub;
class OdDbObject;
class OdRxClass;
class OdDbPolyline;
class OdDbMText;
class OdDbCurve;
class OdDbDatabaseImpl;

class OdDbDxfWriter {
public:
  // Raises eNotImplementedYet for versions before R12.
  static void write(OdDbDatabase* db, OdStreamBuf* stream, OdDb::DwgVersion version, int precision);

private:
  OdDbDxfWriter(OdDbDatabase* db, OdDbDxfWriteFiler* filer, OdDb::DwgVersion version);
  void writeHeader();
  void writeClasses();
  void writeTables();
  void completeBlocks();
  void writeBlocks();
  void writeEntities();
  void writeObjects();
  void writeRawSections(int afterSection);
  void writeEntity(OdDbStub* stub);
  void leaveOut(const OdDbObject* obj);
  void writeSpread(const std::vector<OdDbStub*>& list, size_t helpers);
  void writeLostSequenceEnd(OdDbStub* owner, const OdDbObject* obj);
  void reserveVertexHandles();
  void writeOldPolyline(OdDbStub* stub, const OdDbPolyline* pline);
  void writeOldText(const OdDbMText* text);
  void writeCurveAsPolyline(const OdDbCurve* curve);
  void beginSection(const char* name);
  void endSection();
  OdDbDatabaseImpl* impl() const;

  // What the writer needs to know of a class: its type line and whether
  // entities follow an entity of it.
  struct ClassInfo {
    std::string typeLine;
    int kind = 0;   // 0 plain, 1 polyline, 2 block reference, 3 proxy, 4 lightweight polyline, 5 multi-line text
  };
  const ClassInfo& infoOf(const OdDbObject* obj);

  OdDbDatabase* m_db;
  OdDbDxfWriteFiler* m_filer;
  OdDb::DwgVersion m_version;
  std::unordered_map<const OdRxClass*, ClassInfo> m_classInfo;
  const OdRxClass* m_lastClass = nullptr;
  const ClassInfo* m_lastInfo = nullptr;
  // The next of the handles kept for the vertices of polylines of old files.
  OdUInt64 m_nextHandle = 0;
  // The entities the version has no form for, by DXF type name.
  std::map<std::string, unsigned> m_leftOut;
};
