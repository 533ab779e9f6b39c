#pragma once
// Symbol-table and dictionary lookups of one host interface object: the
// drawing it looks in and the cursors that tblnext and dictnext walk.
#include <OdDbObjectId.h>
#include <map>

class CJxAPI;
class CJxDatabase;

class CKRTTableUtils {
public:
  explicit CKRTTableUtils(CJxAPI* owner) : m_owner(owner) {}
  // The drawing the lookups go to; null leaves the one before.
  void SetDatabase(CJxDatabase* database)
  {
    if (database)
      m_database = database;
  }
  CJxDatabase* GetDatabase() const { return m_database; }
  CJxAPI* GetOwner() const { return m_owner; }
  // Forgets every cursor.
  void Clear() { m_cursors.clear(); }
  std::map<OdDbObjectId, OdDbObjectId>& Cursors() { return m_cursors; }

private:
  CJxAPI* m_owner;
  CJxDatabase* m_database = nullptr;
  // The record each table's cursor stands on, by table.
  std::map<OdDbObjectId, OdDbObjectId> m_cursors;
};
