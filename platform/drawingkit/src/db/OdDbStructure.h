#pragma once
// The structure every drawing has: the symbol tables with their standard
// records, model and paper space with their layouts, the named-objects
// dictionary and its standard entries.
#include "OdDb.h"
#include "OdSmartPtr.h"
#include "OdDbPaperViewport.h"
#include "OdDbObjectId.h"
#include <vector>

class OdDbDatabase;
class OdDbAuditInfo;
class OdDbObjectId;

// A new, empty symbol table of the kind.
OdSmartPtr<class OdDbSymbolTable> odDbNewSymbolTable(OdDb::SymbolTableKind kind);
// The nine symbol tables, made when missing.
void odDbEnsureTables(OdDbDatabase* db);
// Model and paper space, made when missing.
void odDbEnsureSpaces(OdDbDatabase* db);
// A new record of the name in the table (null when the name is no valid
// name), with the defaults a record of the table has.
OdDbObjectId odDbMakeRecord(OdDbDatabase* db, OdDb::SymbolTableKind table, const class OdString& name);
// The begin and end objects of the block, made when it has none.
void odDbEnsureBlockBeginEnd(OdDbDatabase* db, class OdDbBlockTableRecord* btr);
// Erases every entity of the block (each opened for write in turn).
void odDbEraseBlockEntities(class OdDbBlockTableRecord* btr);
// A new anonymous block "*<kind><n>" added to the table, n one above the
// highest such name there (the kind's letter in either case).
OdSmartPtr<class OdDbBlockTableRecord> odDbAddAnonymousBlock(class OdDbBlockTable* table, char kind,
                                                           OdDbObjectId* id);
// Gives an empty database the contents of a new drawing.
void odDbBuildNewDrawing(OdDbDatabase* db, OdDb::MeasurementValue measurement);
// Makes what a file left out (every reader calls it after reading), and
// resolves the header's names of records; with audit information what was
// made is reported there.
void odDbEnsureStructure(OdDbDatabase* db, OdDbAuditInfo* pAuditInfo);
// Checks the entities and records, repairing when the audit fixes errors.
void odDbAuditStructure(OdDbDatabase* db, OdDbAuditInfo* pAuditInfo);
// A placing of a block that closes a cycle of blocks: the block it stands
// in places, through it, a block that leads back there (itself, or one of
// the blocks that place the one it stands in).
struct OdDbBlockCycle {
  class OdDbStub* reference;    // the placing
  OdDbObjectId owner;           // the block it stands in
  OdDbObjectId placed;          // the block it places
};
// The placings that close the cycles of the drawing's blocks, one for each
// way round, in one walk of the blocks and their placings (a depth-first
// walk: without them no block leads back to itself).
std::vector<OdDbBlockCycle> odDbBlockCycles(OdDbDatabase* db);
// Makes the block the paper space of the current layout: it takes the
// name *Paper_Space and the former one the block's name.
void odDbSwapPaperSpace(OdDbDatabase* db, const OdDbObjectId& block);
