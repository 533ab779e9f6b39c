#pragma once
// vqCommandPurge: the purge the document's Clean runs. Execute collects the
// named objects of one kind (by the purge option word, "_ALL" for every
// kind) that may go; PurgeCollected keeps of them what the drawing says is
// unreferenced and erases those.
#include <OdDbObjectId.h>
#include <QString>

class OdDbDatabase;

class vqCommandPurge
{
public:
  // Appends the candidates of the kind the word names; false for a word
  // that names no kind.
  static bool Execute(OdDbDatabase* db, QString const& word, OdDbObjectIdArray& ids);
  // Erases the collected ids the drawing confirms unreferenced; how many
  // it erased.
  static int PurgeCollected(OdDbDatabase* db, OdDbObjectIdArray& ids);
  // Its two steps: keeps of the ids (each once) those the drawing says are
  // unreferenced; erases those (a block with its entities).
  static void TestCollected(OdDbDatabase* db, OdDbObjectIdArray& ids);
  static int EraseTested(OdDbObjectIdArray const& ids);
};
