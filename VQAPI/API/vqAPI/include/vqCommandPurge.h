#pragma once
// vqCommandPurge: the purge the document's Clean runs. Execute collects the
// named records of one kind that may go (the kind named by a purge
// keyword, without regard to case; "_ALL" for every kind but registered
// applications); PurgeCollected keeps of them what the drawing says is
// unreferenced and erases those. Model and paper spaces, layouts' blocks,
// records of external references and the drawing's standard records are
// never candidates, and collecting renames nothing.
#include <OdDbObjectId.h>
#include <OdSmartPtr.h>
#include <QString>

class CJxCommandContext;
class CJxString;
class OdDbDatabase;
class OdDbDictionary;
class OdDbSymbolTable;

class vqCommandPurge
{
public:
  // The candidates of the keyword's kind in the context's drawing appended
  // to ids; 5100 whatever was found.
  static int Execute(CJxCommandContext* context, CJxString& keyword, OdDbObjectIdArray& ids);
  // The same on a drawing; false for a keyword that names no kind.
  static bool Execute(OdDbDatabase* db, QString const& keyword, OdDbObjectIdArray& ids);
  // Every kind but registered applications.
  static void PurgeAll(OdDbDatabase* db, OdDbObjectIdArray& ids);
  // The records of a table (of the text style table, by the kind "Shapes"
  // or "TextStyle", those that hold shape files or those that do not), or
  // the entries of a dictionary, but keep and secondKeep. The database is
  // not used. The table form always answers false.
  static bool DoPurge(OdDbDatabase* db, OdSmartPtr<OdDbSymbolTable> table, CJxString const& kind,
                      OdDbObjectId keep, OdDbObjectId secondKeep, OdDbObjectIdArray& ids);
  static void DoPurge(OdDbDatabase* db, OdSmartPtr<OdDbDictionary> dictionary, CJxString const& kind,
                      OdDbObjectId keep, OdDbObjectId secondKeep, OdDbObjectIdArray& ids);
  // Erases the collected ids the drawing confirms unreferenced: true when
  // nothing was erased (also for no candidates), false when something was.
  static bool PurgeCollected(OdDbDatabase* db, OdDbObjectIdArray& ids);
  // Its two steps: keeps of the ids (each once) those the drawing says are
  // unreferenced; erases those (a block with its entities), answering how
  // many it erased.
  static void TestCollected(OdDbDatabase* db, OdDbObjectIdArray& ids);
  static int EraseTested(OdDbObjectIdArray const& ids);
};
